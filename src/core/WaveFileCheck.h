// Checks a WAVE file's structure before the mixer decodes it: the mixer's
// readers trust the sizes a file states and, on a file whose sizes lie, can
// loop for ever. A file that is not a WAVE file at all (an Ogg stream, say)
// is left to the mixer, which refuses what it cannot read.
#pragma once

#include <string>

class WaveFileCheck {
public:
    // Empty when the bytes are a whole WAVE file or no WAVE file at all;
    // otherwise what is wrong with them.
    static std::string Problem(const std::string& bytes);
    // The same for a file; a file that cannot be read is left to the mixer.
    static std::string FileProblem(const std::string& path);
};
