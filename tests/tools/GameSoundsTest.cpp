// The sounds and music the built game folder holds, as a player hears them:
// every name the data registers and the code plays is there and decodes,
// stays within its length and loudness, starts and ends without a click,
// and every loop runs from its end into its start without a jump.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;   // interleaved, -1..1: the whole sound, or a long piece's head
    std::vector<float> tail;      // a long piece's last frames, when samples holds only its head
    double seconds = 0;
};

uint32_t U32(const std::string& b, size_t at) { return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                                                       uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24; }
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// A 16-bit PCM WAV; false with the reason in why when it is anything else.
bool ReadWav(const std::string& path, Decoded& out, std::string& why)
{
    const std::string b = testsupport::ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) {
            why = "chunk " + id + " runs past the end";
            return false;
        }
        if (id == "fmt ") {
            if (U16(b, body) != 1) {
                why = "not PCM";
                return false;
            }
            out.channels = U16(b, body + 2);
            out.rate = int(U32(b, body + 4));
            bits = U16(b, body + 14);
        } else if (id == "data") {
            if (bits != 16 || out.channels < 1) {
                why = "not 16-bit PCM";
                return false;
            }
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = float(int16_t(U16(b, body + 2 * i))) / 32768.0f;
            out.seconds = double(out.samples.size()) / out.channels / out.rate;
            return true;
        }
        at = body + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

// Reads frames from where the stream stands into to, up to count frames.
bool ReadFrames(OggVorbis_File& file, int channels, size_t count, std::vector<float>& to)
{
    while (to.size() < count * size_t(channels)) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames < 0) return false;
        if (frames == 0) break;
        for (long f = 0; f < frames && to.size() < count * size_t(channels); ++f)
            for (int c = 0; c < channels; ++c) to.push_back(pcm[c][f]);
    }
    return true;
}

// An Ogg Vorbis piece: its length, its first twelve seconds (enough to
// judge its loudness) and its last tenth of a second (for the seam).
bool ReadOgg(const std::string& path, Decoded& out, std::string& why)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        why = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = int(info->rate);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    out.seconds = double(total) / out.rate;
    const ogg_int64_t tail = std::min<ogg_int64_t>(total, out.rate / 10);
    bool ok = ReadFrames(file, out.channels, size_t(12 * out.rate), out.samples);
    ok = ok && ov_pcm_seek(&file, total - tail) == 0 && ReadFrames(file, out.channels, size_t(tail), out.tail);
    ov_clear(&file);
    if (!ok) why = "a damaged stream";
    return ok;
}

struct Entry {
    std::string name, section, file;
};

// The registered sounds and music of audio.cfg; a group's numbered files
// each count as one entry of their own.
std::vector<Entry> AudioEntries(std::vector<std::string>& problems)
{
    std::vector<Entry> entries;
    std::ifstream in(std::string(GAME_DIR) + "/cfg/res/audio.cfg");
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        std::stringstream fields(line.substr(eq + 1));
        std::string file, field;
        std::getline(fields, file, ',');
        bool group = false;
        while (std::getline(fields, field, ',')) group = group || field == "group";
        if (!group) {
            entries.push_back({name, section, file});
            continue;
        }
        const size_t dot = file.rfind('.');
        int found = 0;
        for (int i = 1; i <= 10; ++i) {
            const std::string variant = file.substr(0, dot) + std::to_string(i) + file.substr(dot);
            if (!testsupport::FileExists(std::string(GAME_DIR) + "/" + variant)) continue;
            entries.push_back({name + std::to_string(i), section, variant});
            ++found;
        }
        if (found == 0) problems.push_back(name + ": no file of the group " + file);
    }
    return entries;
}

// The sounds that play on a loop: the mixer repeats them end to start.
bool Loops(const Entry& e)
{
    static const std::set<std::string> kLoops = {"AU_SCROLLING_LOOP", "AU_TRIUMPHANT", "AU_OPTIONS_SLIDER",
                                                 "AU_ADD_DYNAMIC_SPACE_HUM", "AU_REMOVE_DYNAMIC_SPACE_HUM",
                                                 "AU_FREE_GOLD_WAND"};
    return e.section == "Music" || kLoops.count(e.name) > 0;
}

// Length limits in seconds: short effects, with the few long ones named.
double LongestSeconds(const Entry& e)
{
    if (e.section == "Music") return 240;
    if (e.name == "AU_STORY_OPENING" || e.name == "AU_STORY_CLOSING") return 45;
    if (e.name == "AU_TRIUMPHANT") return 4.5;
    return 2.6;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -200; }

// The RMS of the loudest 50 ms (the whole sound when shorter), in dB.
double LoudestDb(const Decoded& d)
{
    const size_t window = std::max<size_t>(1, std::min(d.samples.size(), size_t(d.rate / 20) * size_t(d.channels)));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        sum += double(d.samples[i]) * d.samples[i];
        if (i >= window) sum -= double(d.samples[i - window]) * d.samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum / double(window));
    }
    return Db(std::sqrt(loudest));
}

// What is wrong with one decoded sound, or empty.
std::vector<std::string> Faults(const Entry& e, const Decoded& d)
{
    std::vector<std::string> faults;
    char text[200];
    auto fault = [&](const char* format, double a, double b = 0) {
        std::snprintf(text, sizeof text, format, a, b);
        faults.push_back(e.name + " (" + e.file + "): " + text);
    };
    const bool music = e.section == "Music";
    // The formats the mixer is given: effects mono at 22050 Hz, the game
    // screen's music (Ogg) mono, its pieces at 44100 Hz and its ambiences
    // (noise beds) at 22050 Hz, the menu's music (WAV) stereo at 44100 Hz.
    const bool ambience = e.name.rfind("MUS_AMBI_", 0) == 0;
    const bool ogg = e.file.size() > 4 && e.file.compare(e.file.size() - 4, 4, ".ogg") == 0;
    const int channels = music && !ogg ? 2 : 1;
    const int rate = !music || ambience ? 22050 : 44100;
    if (d.channels != channels || d.rate != rate) fault("%.0f channel(s) at %.0f Hz", d.channels, d.rate);
    const double seconds = d.seconds;
    if (seconds < 0.03 || seconds > LongestSeconds(e)) fault("%.2f s long, not 0.03 .. %.1f s", seconds, LongestSeconds(e));
    if (d.samples.empty()) return faults;

    double top = 0, sum = 0;
    size_t clipped = 0;
    for (float s : d.samples) {
        top = std::max(top, double(std::fabs(s)));
        sum += s;
        clipped += std::fabs(s) >= 32767.0f / 32768.0f;
    }
    if (clipped > 0) fault("%.0f sample(s) at full scale", double(clipped));
    if (Db(top) > -1.0) fault("peak %.1f dB, above -1 dB", Db(top));
    const double dc = sum / double(d.samples.size());
    if (std::fabs(dc) > 0.005) fault("DC offset %.4f", dc);
    // One loudness across the set: the pointer's faint ticks and the wins'
    // fanfares all within these bounds.
    const double loudest = LoudestDb(d);
    if (loudest < -32 || loudest > -12) fault("loudest 50 ms at %.1f dB, not -32 .. -12 dB", loudest);

    const size_t ch = size_t(d.channels);
    const size_t frames = d.samples.size() / ch;
    if (!d.tail.empty() && !Loops(e)) fault("a long piece that does not loop", 0);
    if (!Loops(e)) {
        // A sound that stops starts and ends at silence.
        for (size_t c = 0; c < ch; ++c) {
            const double first = std::fabs(d.samples[c]), last = std::fabs(d.samples[(frames - 1) * ch + c]);
            if (first > 0.01 || last > 0.01) fault("starts at %.3f, ends at %.3f (a click)", first, last);
        }
        return faults;
    }
    // A loop: the step from its last frame to its first is no bigger than
    // the steps the sound takes around it. The end and the start are laid
    // side by side, 50 ms of each.
    const std::vector<float>& end = d.tail.empty() ? d.samples : d.tail;
    const size_t near = std::min({frames, end.size() / ch, size_t(d.rate / 20)});
    for (size_t c = 0; c < ch; ++c) {
        std::vector<double> joined;
        for (size_t f = end.size() / ch - near; f < end.size() / ch; ++f) joined.push_back(end[f * ch + c]);
        for (size_t f = 0; f < near; ++f) joined.push_back(d.samples[f * ch + c]);
        double around = 0;
        for (size_t i = 0; i + 1 < joined.size(); ++i)
            if (i + 1 != near) around = std::max(around, std::fabs(joined[i + 1] - joined[i]));
        const double seam = std::fabs(joined[near] - joined[near - 1]);
        if (seam > 1.5 * around + 0.002) fault("the loop jumps by %.3f at its seam (%.3f around it)", seam, around);
    }
    return faults;
}

}  // namespace

TEST(GameSounds, EverySoundAndPieceDecodesWithinItsLengthLoudnessAndSeams)
{
    std::vector<std::string> problems;
    const std::vector<Entry> entries = AudioEntries(problems);
    ASSERT_GT(entries.size(), 150u);
    for (const Entry& e : entries) {
        const std::string path = std::string(GAME_DIR) + "/" + e.file;
        if (!testsupport::FileExists(path)) {
            problems.push_back(e.name + ": " + e.file + " is missing");
            continue;
        }
        Decoded d;
        std::string why;
        const bool ogg = e.file.size() > 4 && e.file.compare(e.file.size() - 4, 4, ".ogg") == 0;
        if (!(ogg ? ReadOgg(path, d, why) : ReadWav(path, d, why))) {
            problems.push_back(e.name + " (" + e.file + "): " + why);
            continue;
        }
        for (const std::string& f : Faults(e, d)) problems.push_back(f);
    }
    std::string list;
    for (const std::string& p : problems) list += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " fault(s):\n" << list;
}

// A sound the code plays by a name nothing registers is silent.
TEST(GameSounds, EveryNameTheCodePlaysIsRegistered)
{
    std::vector<std::string> ignored;
    std::set<std::string> registered;
    for (const Entry& e : AudioEntries(ignored)) registered.insert(e.name);
    std::ifstream in(std::string(GAME_DIR) + "/cfg/res/audio.cfg");
    for (std::string line; std::getline(in, line);)
        if (line.find('=') != std::string::npos && line[0] != '#') registered.insert(line.substr(0, line.find('=')));

    std::set<std::string> missing;
    for (const char* folder : {"src", "game"}) {
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(std::string(SOURCE_DIR) + "/" + folder)) {
            if (!f.is_regular_file() || (f.path().extension() != ".cpp" && f.path().extension() != ".h")) continue;
            const std::string text = testsupport::ReadFile(f.path().string());
            // Each u"AU_..." or u"MUS_..." literal, whole.
            for (size_t at = text.find("u\""); at != std::string::npos; at = text.find("u\"", at + 2)) {
                const size_t start = at + 2;
                if (text.compare(start, 3, "AU_") != 0 && text.compare(start, 4, "MUS_") != 0) continue;
                size_t stop = start;
                while (stop < text.size() && (std::isupper(uint8_t(text[stop])) || std::isdigit(uint8_t(text[stop])) ||
                                              text[stop] == '_'))
                    ++stop;
                if (stop < text.size() && text[stop] == '"' && !registered.count(text.substr(start, stop - start)))
                    missing.insert(text.substr(start, stop - start) + " (" + f.path().filename().string() + ")");
            }
        }
    }
    std::string list;
    for (const std::string& m : missing) list += m + "\n";
    EXPECT_TRUE(missing.empty()) << "played but not registered:\n" << list;
}
