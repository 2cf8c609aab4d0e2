// The text of a configuration's scrambled copy: every line shifted by a
// reversible transform keyed by its position and the line's index, closed
// by a check line that counts and sums the lines before it. Unscrambled,
// the check line is a comment, so it reads as nothing; but a copy cut short,
// emptied or overwritten no longer matches it and is never trusted. A copy
// made of a file whose last line had no line end (a file cut short) says so
// in its check line, since its own text always ends whole: read back, it
// tells of the cut as the file it was made of did.
#pragma once

#include <vector>

#include "core/FileEncoding.h"
#include "core/Text.h"

class ScrambledCopy {
public:
    static wstring16 EncryptLine(const wstring16& line, int index);
    static wstring16 DecryptLine(const wstring16& line, int index);

    // The whole file's text from lines already scrambled: each line ended
    // by CR LF, then the check line. The encoding is the one the text will
    // be written in, since the check sums what a reader will get back.
    static wstring16 Seal(const std::vector<wstring16>& scrambledLines, Encoding encoding,
                          bool madeOfCutFile = false);
    // Whether the lines of a copy, as read, end with the check line that
    // matches them; when they do, the check line is dropped from them and
    // madeOfCutFile, when given, says whether the copy was sealed as made
    // of a file cut short.
    static bool Open(std::vector<wstring16>& lines, bool* madeOfCutFile = nullptr);
    // The lines a reader gets back from the text once it is written in the
    // encoding: an 8-bit file keeps only each unit's low byte, CRs are
    // dropped and every LF ends a line.
    static std::vector<wstring16> LinesAsRead(const wstring16& text, Encoding encoding);
};
