// The WAVE check run before the mixer decodes a sound or a piece of music:
// whole files and files of other kinds pass, damaged WAVE files are named.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/WaveFileCheck.h"

namespace {

std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// A whole canonical file: 16-bit mono at 22050 Hz with n samples.
std::string Wave(int samples)
{
    const std::string data(size_t(samples) * 2, '\x10');
    const std::string fmt = Le16(1) + Le16(1) + Le32(22050) + Le32(44100) + Le16(2) + Le16(16);
    return "RIFF" + Le32(uint32_t(36 + data.size())) + "WAVE" + "fmt " + Le32(16) + fmt + "data" +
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
    for (const auto& row : rows) {
        const std::string problem = WaveFileCheck::Problem(row.bytes);
        if (*row.problem == 0) {
            EXPECT_EQ(problem, "") << row.what;
        } else {
            EXPECT_NE(problem.find(row.problem), std::string::npos) << row.what << ": " << problem;
        }
    }
}
