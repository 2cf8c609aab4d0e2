/*
 * Each of the two checks gives a reason in words, or an empty string when it finds nothing wrong;
 * both go through FileProblem before any line is read. SetAside and CopyAside share AsideName,
 * which picks a free name beside the copy. Names to tell the player gather in one list under a
 * mutex, but neither of those two adds to it: the caller passes the name to NoteKeptAside itself.
 */
#include "core/DamagedCopy.h"

#include <mutex>

#include "core/File.h"
#include "core/InputFile.h"
#include "core/ScrambledCopy.h"
#include "core/TextFormat.h"

namespace {

constexpr int kMostAsideCopies = 99;

// A copy that is there at all: a regular file of some size, readable.
wstring16 FileProblem(const wstring16& path, long smallest)
{
    if (!File::Exists(path)) return u"it is not a file that can be read";
    // With a smallest of 1, a file of 0 bytes is refused and one of 1 byte goes on to be read.
    if (File::FileSize(path) < smallest) return u"it is empty or cut short";
    return wstring16();
}

bool ReadLines(const wstring16& path, std::vector<wstring16>& lines)
{
    InputFile in(path, kEncryptionOff, kModeText);
    if (!in.OpenExactly()) return false;
    wstring16 line;
    while (in.ReadLine(line)) lines.push_back(line);
    return true;
}

// The first free name beside the copy, or empty.
wstring16 AsideName(const wstring16& path)
{
    // The names run ".damaged", ".damaged2", up to ".damaged99"; there is no ".damaged1". With all
    // of them taken the result is empty, and the callers then leave the copy where it is.
    for (int n = 1; n <= kMostAsideCopies; ++n) {
        const wstring16 aside = path + (n == 1 ? wstring16(u".damaged") : TextFormat::Format(u".damaged%d", n));
        if (!File::Present(aside)) return aside;
    }
    return wstring16();
}

}  // namespace

wstring16 DamagedCopy::PlainProblem(const wstring16& path, long smallest)
{
    wstring16 problem = FileProblem(path, smallest);
    if (!problem.empty()) return problem;
    std::vector<wstring16> lines;
    if (!ReadLines(path, lines)) return u"it cannot be read";
    bool section = false;
    for (const wstring16& line : lines) {
        for (char16 c : line) {
            // Text holds no control characters but the tab.
            if ((c < 0x20 && c != u'\t') || c == 0x7f || c == 0xfffd) return u"it holds bytes that are no text";
        }
        section = section || (!line.empty() && line[0] == u'[');
    }
    return section ? wstring16() : wstring16(u"it has no section");
}

wstring16 DamagedCopy::ScrambledProblem(const wstring16& path, long smallest)
{
    wstring16 problem = FileProblem(path, smallest);
    if (!problem.empty()) return problem;
    std::vector<wstring16> lines;
    if (!ReadLines(path, lines) || !ScrambledCopy::Open(lines)) return u"it fails its check";
    return wstring16();
}

wstring16 DamagedCopy::SetAside(const wstring16& path)
{
    const wstring16 aside = AsideName(path);
    return !aside.empty() && File::Rename(path, aside) ? aside : wstring16();
}

wstring16 DamagedCopy::CopyAside(const wstring16& path)
{
    const wstring16 aside = AsideName(path);
    return !aside.empty() && File::Copy(path, aside) ? aside : wstring16();
}

namespace {

struct KeptAside {
    std::mutex mutex;
    std::vector<wstring16> names;
};

KeptAside& Kept()
{
    static KeptAside kept;
    return kept;
}

}  // namespace

void DamagedCopy::NoteKeptAside(const wstring16& keptAs)
{
    KeptAside& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.names.push_back(keptAs);
}

std::vector<wstring16> DamagedCopy::TakeKeptAside()
{
    KeptAside& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    std::vector<wstring16> names;
    // The swap empties the shared list under the same lock, so a name noted meanwhile waits for
    // the next call and none is handed out twice.
    names.swap(kept.names);
    return names;
}
