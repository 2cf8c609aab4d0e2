/*
 * Works on UTF-16 text unit by unit, without locale or Unicode rules except for the separator that
 * FormatNum takes from its locale. The functions share no state, and those that fill a list append
 * to it without clearing it, so the caller decides whether it starts empty. Measuring splits a
 * text at line feeds and asks SDL_ttf for the size of each line. WordWrap builds on the tokenizer
 * and on that measuring.
 */
#include "core/StringUtils.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace {

// These lie inside the range 0x21 to 0x7A that URLEncode would otherwise copy. "+" and "%" must be
// here because URLDecode gives both a meaning of their own.
const wstring16 kUrlReserved = u"\"<>%\\^[]`+$,@:;/!#?=&";

bool IsBlank(char16 c)
{
    return c == u' ' || c == u'\t';
}

Dimension MeasureLine(const wstring16& line, TTF_Font* font)
{
    int w = 0;
    int h = 0;
    // A font that could not be opened measures every text as nothing.
    if (!font) return Dimension(0, 0);
    TTF_SizeUNICODE(font, reinterpret_cast<const Uint16*>(line.c_str()), &w, &h);
    return Dimension(w, h);
}

// A text with n line feeds gives n + 1 lines: "a\n" gives "a" and an empty line, and an empty text
// gives one empty line.
void SplitLines(const wstring16& text, std::vector<wstring16>& lines)
{
    size_t start = 0;
    while (true) {
        size_t lf = text.find(u'\n', start);
        if (lf == wstring16::npos) {
            lines.push_back(text.substr(start));
            return;
        }
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

}  // namespace

// Each pass takes one token and then the whole delimiter run after it. With delimiters " -" kept,
// "a - b" gives "a", " - " and "b". Runs at either end of the text are dropped even when
// delimiters are kept.
void StringUtils::Tokenize(const wstring16& text, std::vector<wstring16>& tokens, const wstring16& delimiters,
                           bool keepDelimiters)
{
    size_t pos = text.find_first_not_of(delimiters);
    while (pos != wstring16::npos) {
        size_t end = text.find_first_of(delimiters, pos);
        tokens.push_back(text.substr(pos, end == wstring16::npos ? wstring16::npos : end - pos));
        if (end == wstring16::npos) {
            return;
        }
        size_t next = text.find_first_not_of(delimiters, end);
        if (next != wstring16::npos && keepDelimiters) {
            tokens.push_back(text.substr(end, next - end));
        }
        pos = next;
    }
}

int StringUtils::SplitString(const wstring16& text, const wstring16& separator, std::vector<wstring16>& pieces,
                             bool keepSeparator)
{
    // An empty separator counts as not found. The loop below would otherwise find it at the same
    // place forever.
    size_t first = separator.empty() ? wstring16::npos : text.find(separator);
    if (first == wstring16::npos) {
        if (text.empty()) {
            return 0;
        }
        pieces.push_back(text);
        return 1;
    }
    int count = 1;
    pieces.push_back(text.substr(0, first));
    size_t at = first;
    // Here "at" is the start of the separator before the piece being cut. "a,b,,c" gives "a", "b",
    // "" and "c", count 4; with keepSeparator it gives "a", ",b", "," and ",c".
    while (at != wstring16::npos) {
        size_t next = text.find(separator, at + separator.size());
        size_t from = keepSeparator ? at : at + separator.size();
        size_t to = next == wstring16::npos ? text.size() : next;
        pieces.push_back(text.substr(from, to - from));
        ++count;
        at = next;
    }
    return count;
}

wstring16 StringUtils::Trim(const wstring16& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    // Stopping at begin keeps a text of blanks only from running past its start; it comes out
    // empty.
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

void StringUtils::ToUpper(wstring16& text)
{
    for (char16& c : text) {
        if (c >= u'a' && c <= u'z') {
            // Upper and lower case letters lie 32 apart in ASCII.
            c = static_cast<char16>(c - 32);
        }
    }
}

void StringUtils::ToLower(wstring16& text)
{
    for (char16& c : text) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16>(c + 32);
        }
    }
}

wstring16 StringUtils::FormatNum(int n, const std::locale& locale)
{
    // Zero would leave the group list below empty and print nothing.
    if (n == 0) {
        return u"0";
    }
    // The step through unsigned char keeps a separator above 0x7F from being sign-extended: 0xA0
    // becomes 0x00A0, not 0xFFA0.
    char16 separator = static_cast<char16>(static_cast<unsigned char>(
        std::use_facet<std::numpunct<char>>(locale).thousands_sep()));
    // Counted in 64 bits: the most negative int has no 32-bit absolute value.
    long long m = n < 0 ? -static_cast<long long>(n) : n;
    // Lowest group first: 1234567 is stored as 567, 234, 1 and printed from the back.
    std::vector<int> groups;
    while (m > 0) {
        groups.push_back(static_cast<int>(m % 1000));
        m /= 1000;
    }
    wstring16 out = n < 0 ? u"-" : u"";
    char buffer[8];
    for (size_t i = groups.size(); i-- > 0;) {
        // Only the leading group goes without zero padding, so 1005 prints as 1, the separator and
        // 005.
        std::snprintf(buffer, sizeof buffer, i + 1 == groups.size() ? "%d" : "%03d", groups[i]);
        out += AsciiTo16(buffer);
        if (i > 0) {
            out.push_back(separator);
        }
    }
    return out;
}

wstring16 StringUtils::URLEncode(const wstring16& text)
{
    wstring16 out;
    char buffer[8];
    for (char16 c : text) {
        // A blank is below 0x21 and becomes "%20", not "+". The upper bound 0x7A is "z", so
        // braces, "|" and "~" are escaped too.
        if (kUrlReserved.find(c) != wstring16::npos || c < 0x21 || c > 0x7A) {
            std::snprintf(buffer, sizeof buffer, "%%%02X", static_cast<unsigned>(c));
            out += AsciiTo16(buffer);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string StringUtils::URLDecode(const std::string& text)
{
    // A character that is no hex digit counts as 0 and is still consumed as a digit.
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 0;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // A "%" cut off by the end of the text reads its missing digits as 0.
            int high = i + 1 < text.size() ? hex(text[i + 1]) : 0;
            int low = i + 2 < text.size() ? hex(text[i + 2]) : 0;
            out.push_back(static_cast<char>(high * 16 + low));
            // Skips the two digits, the loop itself steps over the "%". "%41" gives 4 * 16 + 1 =
            // 65, the letter A.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Takes the widest line and adds up the line heights, whereas ParseStr spaces the lines by the
// font's line skip.
Dimension StringUtils::TextDim(const wstring16& text, TTF_Font* font)
{
    std::vector<wstring16> lines;
    SplitLines(text, lines);
    Dimension size(0, 0);
    for (const wstring16& line : lines) {
        Dimension d = MeasureLine(line, font);
        size.w = std::max(size.w, d.w);
        size.h += d.h;
    }
    return size;
}

int StringUtils::ParseStr(const wstring16& text, std::vector<wstring16>& lines, Dimension& size, TTF_Font* font)
{
    std::vector<wstring16> parts;
    SplitLines(text, parts);
    size = Dimension(0, 0);
    int lastHeight = 0;
    for (const wstring16& line : parts) {
        Dimension d = MeasureLine(line, font);
        size.w = std::max(size.w, d.w);
        lastHeight = d.h;
        lines.push_back(line);
    }
    const int lineSkip = font ? TTF_FontLineSkip(font) : 0;
    // Each line but the last takes a full line skip: three lines with skip 20 and a last height of
    // 18 give 20 * 2 + 18 = 58. The count includes entries already in lines, so the height fits
    // this text only if lines was empty on entry.
    size.h = lineSkip * (static_cast<int>(lines.size()) - 1) + lastHeight;
    return static_cast<int>(lines.size());
}

int StringUtils::ParseStr(const wstring16& text, std::vector<wstring16>& lines, TTF_Font* font)
{
    Dimension size;
    return ParseStr(text, lines, size, font);
}

// Fills each line greedily with tokens, adding up widths measured token by token. Line feeds are
// not break points here.
void StringUtils::WordWrap(const wstring16& text, std::vector<wstring16>& lines, int width, TTF_Font* font)
{
    std::vector<wstring16> tokenList;
    // Blanks and hyphens come back as tokens of their own, so their widths count. A text made only
    // of them gives no tokens and no line.
    Tokenize(text, tokenList, u" -", true);
    std::deque<wstring16> tokens(tokenList.begin(), tokenList.end());
    wstring16 line;
    int lineWidth = 0;
    while (!tokens.empty()) {
        wstring16 t = tokens.front();
        tokens.pop_front();
        int w = TextDim(t, font).w;
        // The comparison is strict: a line must stay narrower than width.
        if (lineWidth + w < width) {
            line += t;
            lineWidth += w;
            continue;
        }
        lines.push_back(line);
        // A single separator that no longer fits is dropped, so the next line begins with the word
        // after it.
        if (t == u" " || t == u"-") {
            line.clear();
            lineWidth = 0;
        } else if (w > width) {
            size_t keep = t.size();
            while (keep > 1 && TextDim(t.substr(0, keep), font).w > width) {
                --keep;
            }
            // At least one character goes on each line, even one wider than
            // the whole width, so that the wrap always advances.
            line = t.substr(0, keep);
            if (keep < t.size()) {
                // The rest goes back to the front of the queue, to be measured and perhaps cut
                // again before the next word.
                tokens.push_front(t.substr(keep));
            }
            // Marks the line as full, so the next token starts a new one. With width 100 and ten
            // characters of 12 each, eight stay here (96) and the other two move on.
            lineWidth = width;
        } else {
            line = t;
            lineWidth = w;
        }
    }
    // A text that measures nothing (no font could be opened) still gives
    // its line.
    if (lineWidth > 0 || !line.empty()) {
        lines.push_back(line);
    }
}
