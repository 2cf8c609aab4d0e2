// Checks a WAVE file's structure before the mixer decodes it: the mixer's
// readers trust the sizes a file states and, on a file whose sizes lie, can
// loop for ever. A file that is not a WAVE file at all (an Ogg stream, say)
// is left to the mixer, which refuses what it cannot read.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class WaveFileCheck {
public:
    // Up to count bytes from at on (fewer at the end).
    using Fetch = std::function<std::string(size_t at, size_t count)>;

    // Empty when the bytes are a whole WAVE file or no WAVE file at all;
    // otherwise what is wrong with them.
    static std::string Problem(const std::string& bytes);
    // The same for a file; a file that cannot be read is left to the mixer.
    static std::string FileProblem(const std::string& path);
    // The same for bytes of the given total size, read through fetch. Only
    // the chunk headers and the format's fields are read, never the
    // samples: a long piece of music is checked as fast as a click (read
    // whole, a loader on a busy machine took seconds over it).
    static std::string Problem(size_t total, const Fetch& fetch);
};
