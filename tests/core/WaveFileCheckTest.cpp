// The WAVE check run before the mixer decodes a sound or a piece of music:
// whole files and files of other kinds pass, damaged WAVE files are named,
// the same in memory and on disk, and a long file is read by its headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "TestSupport.h"
#include "core/WaveFileCheck.h"

namespace {

std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// The format chunk's fields: 16-bit mono at 22050 Hz.
std::string Format() { return Le16(1) + Le16(1) + Le32(22050) + Le32(44100) + Le16(2) + Le16(16); }

// A whole canonical file: 16-bit mono at 22050 Hz with n samples.
std::string Wave(int samples)
{
    const std::string data(size_t(samples) * 2, '\x10');
    return "RIFF" + Le32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + Le32(16) + Format() + "data" +
           Le32(uint32_t(data.size())) + data;
}

}  // namespace

TEST(WaveFileCheck, WholeAndForeignFilesPassDamagedOnesAreNamed)
{
    const std::string whole = Wave(100);
    std::string dataRenamed = whole;
    dataRenamed[39] = char(0xf4);   // "data" no longer: the samples are an unknown chunk
    std::string noChannels = whole;
    noChannels[22] = 0;
    std::string hugeFormat = whole;
    hugeFormat.replace(16, 4, Le32(0x7fffffff));
    std::string oddAlign = whole;
    oddAlign[32] = 7;
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;   // a part of the problem; empty: it passes
    } rows[] = {
        {"a whole file", whole, ""},
        {"a file cut inside its samples", whole.substr(0, 60), ""},
        {"an Ogg stream", "OggS\x00\x02 and more", ""},
        {"nothing", "", ""},
        {"the header cut short", "RIFF\x10", "cut short"},
        {"RIFF but no WAVE", "RIFF" + Le32(4) + "AVI ", "no WAVE file"},
        {"a chunk name changed", dataRenamed, "no samples"},
        {"no channels", noChannels, "channel count"},
        {"a format chunk that claims the world", hugeFormat, "runs past the end"},
        {"a block size that does not fit", oddAlign, "block size"},
        {"the samples before the format", "RIFF" + Le32(12) + "WAVE" + "data" + Le32(0), "before their format"},
        {"no format at all", "RIFF" + Le32(4) + "WAVE", "no format chunk"},
    };
    testsupport::TempDir folder;
    const std::string file = folder.Path() + "/sound.wav";
    for (const auto& row : rows) {
        testsupport::WriteFile(file, row.bytes);
        for (const std::string& problem : {WaveFileCheck::Problem(row.bytes), WaveFileCheck::FileProblem(file)}) {
            if (*row.problem == 0) {
                EXPECT_EQ(problem, "") << row.what;
            } else {
                EXPECT_NE(problem.find(row.problem), std::string::npos) << row.what << ": " << problem;
            }
        }
    }
    EXPECT_EQ(WaveFileCheck::FileProblem(folder.Path() + "/missing.wav"), "") << "left to the mixer";
}

// A piece of music minutes long is checked by its chunk headers and its
// format's fields, not read whole: read whole, the loader on a busy machine
// spent seconds on it and a quit meanwhile gave up waiting for it.
TEST(WaveFileCheck, ALongFileIsCheckedByItsHeadersAlone)
{
    const uint32_t samples = 200u << 20;
    // A short list chunk (of an odd size, so padded) before the format, as
    // some writers put.
    const std::string header = "RIFF" + Le32(4 + 12 + 24 + 8 + samples) + "WAVE" + "LIST" + Le32(3) +
                               std::string("abc\0", 4) + "fmt " + Le32(16) + Format() + "data" + Le32(samples);
    const size_t total = header.size() + samples;
    size_t read = 0;
    const std::string problem = WaveFileCheck::Problem(total, [&](size_t at, size_t count) {
        read += count;
        std::string bytes;
        for (size_t i = at; i < std::min(total, at + count); ++i) {
            bytes += i < header.size() ? header[i] : '\x10';
        }
        return bytes;
    });
    EXPECT_EQ(problem, "");
    EXPECT_LE(read, 64u);
}
