#include "core/ScrambledCopy.h"

#include <cstdint>
#include <cstdio>

namespace {

// The scrambling shifts each printable ASCII unit around the 95 printable
// characters by an amount keyed by its position in the line and the line's
// index; every other unit stays. So no line end, no byte beyond 8 bits and
// no control character is ever made, and every encoding can carry it.
constexpr int kPrintable = 95;
constexpr const char16* kCutMark = u" cut";

int ShiftFor(size_t position, int index)
{
    long long k = static_cast<long long>(position) * 31 + static_cast<long long>(index) * 17 + 53;
    return static_cast<int>(k % kPrintable);
}

wstring16 Shift(const wstring16& line, int index, bool forward)
{
    wstring16 out = line;
    for (size_t i = 0; i < out.size(); ++i) {
        char16 u = out[i];
        if (u < 0x20 || u > 0x7E) {
            continue;
        }
        int shift = ShiftFor(i, index);
        int v = u - 0x20;
        v = forward ? (v + shift) % kPrintable : (v - shift + kPrintable) % kPrintable;
        out[i] = static_cast<char16>(0x20 + v);
    }
    return out;
}

// "#check <lines> <FNV-1a of the lines>": a comment once unscrambled.
// A copy made of a file cut short adds kCutMark after it.
wstring16 CheckText(const std::vector<wstring16>& lines, size_t count)
{
    uint32_t hash = 2166136261u;
    auto mix = [&hash](uint32_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (size_t i = 0; i < count; ++i) {
        for (char16 u : lines[i]) {
            mix(u & 0xFF);
            mix(u >> 8);
        }
        mix(10);
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "#check %zu %08X", count, static_cast<unsigned>(hash));
    return AsciiTo16(buffer);
}

}  // namespace

std::vector<wstring16> ScrambledCopy::LinesAsRead(const wstring16& text, Encoding encoding)
{
    std::vector<wstring16> lines;
    wstring16 current;
    for (char16 u : text) {
        if (encoding == kEncoding8Bit) {
            u = static_cast<char16>(u & 0xFF);
        }
        if (u == 13) {
            continue;
        }
        if (u == 10) {
            lines.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(u);
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
    return lines;
}

wstring16 ScrambledCopy::EncryptLine(const wstring16& line, int index)
{
    return Shift(line, index, true);
}

wstring16 ScrambledCopy::DecryptLine(const wstring16& line, int index)
{
    return Shift(line, index, false);
}

wstring16 ScrambledCopy::Seal(const std::vector<wstring16>& scrambledLines, Encoding encoding, bool madeOfCutFile)
{
    wstring16 text;
    for (const wstring16& line : scrambledLines) {
        text += line;
        text += u"\r\n";
    }
    const std::vector<wstring16> read = LinesAsRead(text, encoding);
    wstring16 check = CheckText(read, read.size());
    if (madeOfCutFile) {
        check += kCutMark;
    }
    text += EncryptLine(check, static_cast<int>(read.size()));
    text += u"\r\n";
    return text;
}

bool ScrambledCopy::Open(std::vector<wstring16>& lines, bool* madeOfCutFile)
{
    if (lines.empty()) {
        return false;
    }
    const size_t count = lines.size() - 1;
    const wstring16 read = DecryptLine(lines.back(), static_cast<int>(count));
    const wstring16 check = CheckText(lines, count);
    const bool cut = read == check + kCutMark;
    if (read != check && !cut) {
        return false;
    }
    lines.pop_back();
    if (madeOfCutFile) {
        *madeOfCutFile = cut;
    }
    return true;
}
