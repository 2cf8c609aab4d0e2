#include "core/WaveFileCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

uint32_t Read32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t Read16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The format chunk's fields the mixer decodes by: plain PCM or IEEE
// floats, one to eight channels, a rate and sample size it can convert.
// fields holds the chunk's first bytes, size is what the chunk states.
std::string FormatProblem(const std::string& fields, uint32_t size)
{
    if (size < 16) return "its format chunk is too short";
    const uint16_t format = Read16(fields, 0);
    const uint16_t channels = Read16(fields, 2);
    const uint32_t rate = Read32(fields, 4);
    const uint16_t blockAlign = Read16(fields, 12);
    const uint16_t bits = Read16(fields, 14);
    if (format != 1 && format != 3 && format != 0xfffe) return "its sample format is unknown";
    if (channels < 1 || channels > 8) return "its channel count is impossible";
    if (rate < 1000 || rate > 384000) return "its sample rate is impossible";
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return "its sample size is impossible";
    if (blockAlign != channels * (bits / 8)) return "its block size does not match its samples";
    return "";
}

}  // namespace

std::string WaveFileCheck::Problem(size_t total, const Fetch& fetch)
{
    const std::string start = fetch(0, 12);
    const size_t head = std::min<size_t>(4, start.size());
    if (start.empty() || start.compare(0, head, "RIFF", head) != 0) return "";
    // A file that begins as a WAVE file and stops before its first chunk.
    if (total < 12) return "it is cut short";
    if (start.compare(8, 4, "WAVE") != 0) return "it is a RIFF file but no WAVE file";
    bool format = false;
    size_t at = 12;
    while (at + 8 <= total) {
        const std::string header = fetch(at, 8);
        if (header.size() < 8) return "it is cut short";
        const std::string id = header.substr(0, 4);
        const uint32_t size = Read32(header, 4);
        const size_t body = at + 8;
        if (size > total - body) {
            // A data chunk may run past a file cut short; it then plays
            // what there is. Any other chunk that does is damage.
            if (id == "data" && format) return "";
            return "its " + id + " chunk runs past the end of the file";
        }
        if (id == "fmt ") {
            const std::string fields = size < 16 ? std::string() : fetch(body, 16);
            if (size >= 16 && fields.size() < 16) return "it is cut short";
            const std::string problem = FormatProblem(fields, size);
            if (!problem.empty()) return problem;
            format = true;
        } else if (id == "data") {
            return format ? "" : "its samples come before their format";
        }
        at = body + size + (size & 1);
    }
    return format ? "it has no samples" : "it has no format chunk";
}

std::string WaveFileCheck::Problem(const std::string& b)
{
    return Problem(b.size(), [&b](size_t at, size_t count) {
        return at < b.size() ? b.substr(at, count) : std::string();
    });
}

std::string WaveFileCheck::FileProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "";
    const std::streamoff end = in.tellg();
    if (end < 0) return "";
    return Problem(size_t(end), [&in](size_t at, size_t count) {
        std::string bytes(count, '\0');
        in.clear();
        in.seekg(std::streamoff(at));
        in.read(bytes.data(), std::streamsize(count));
        bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    });
}
