// The asset generator: every image and sound of the game is drawn or
// synthesised here from code, at build time. Each family of assets lives in a
// Gen*.cpp file that registers itself with ASSET_GENERATOR.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// An RGBA picture, 8 bits a channel, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Picture() = default;
    Picture(int w, int h, uint32_t argb = 0);
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // Blends a colour over the pixel with the given coverage 0..1.
    void Blend(int x, int y, uint8_t r, uint8_t g, uint8_t b, double coverage);
    void FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // An anti-aliased filled disc.
    void FillCircle(double cx, double cy, double radius, uint8_t r, uint8_t g, uint8_t b);
    // A filled polygon, anti-aliased along its edges by supersampling.
    void FillPolygon(const std::vector<std::pair<double, double>>& points, uint8_t r, uint8_t g, uint8_t b,
                     double opacity = 1.0);
    // Copies another picture in at (x, y), replacing pixels.
    void Paste(const Picture& other, int x, int y);
};

// Writes a PNG with alpha; the folders are made. False on failure.
bool WritePng(const std::string& path, const Picture& picture);
// Writes 16-bit PCM WAV, mono or stereo interleaved samples in -1..1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels = 1,
              int rate = 44100);
// Writes Ogg Vorbis, mono or stereo interleaved samples in -1..1, at a
// variable bit rate of that quality (-0.1 .. 1).
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality = 0.3f);
void MakeFolders(const std::string& path);
// Loudness levels of the sounds, the RMS (dB of full scale) of a sound's
// loudest 50 ms: one level for each kind of moment, so no sound of a kind
// jumps out of the others.
constexpr double kLevelFaint = -27;   // the pointer passing over things
constexpr double kLevelSoft = -22;    // clicks, ticks and taps
constexpr double kLevelNormal = -18;  // the moments of play
constexpr double kLevelBright = -15;  // wins, fanfares, the calls that open and close
// Scales a sound (interleaved when stereo) so its loudest 50 ms reach the
// level, keeping its peak at most maxPeak; unless it loops, its first and
// last few milliseconds are faded so neither end clicks.
// The phase (radians) at time t of a tone of frequency f whose pitch
// wavers by depth (a share of f) rate times a second: the integral of
// f (1 + depth sin(2 pi rate t)), so the waver stays as deep however long
// the note is held.
// Scales music (any channels, interleaved) so its RMS over the whole
// piece is the level (dB of full scale), its peak at most maxPeak; the
// pieces loop, so nothing is faded.
constexpr double kMusicLevel = -20;
constexpr double kAmbienceLevel = -24;
void LevelMusic(std::vector<float>& samples, double level, double maxPeak = 0.85);
inline double VibratoPhase(double f, double t, double depth, double rate)
{
    constexpr double kTwoPi = 6.28318530717958647692;
    return kTwoPi * f * t + f * depth * (1 - std::cos(kTwoPi * rate * t)) / rate;
}
// A two-pole band-pass of unit gain at its centre, about an octave and a
// half wide at q 1.25: a state-variable filter in its trapezoidal form,
// stable for a centre anywhere up to the top of the band.
struct BandPass {
    double ic1 = 0, ic2 = 0;
    double Next(double in, double centre, double rate, double q = 1.25)
    {
        constexpr double kPiHere = 3.14159265358979323846;
        const double k = 1 / q;
        const double g = std::tan(kPiHere * std::min(centre, 0.45 * rate) / rate);
        const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = in - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return k * v1;
    }
};
void LevelSound(std::vector<float>& samples, int channels, int rate, double level, bool loops = false,
                double maxPeak = 0.7);
// Turns the picture into a colour-keyed one: covered pixels (alpha 128 or
// more) opaque, the rest the magenta key.
void FlattenToKey(Picture& p);

struct AssetGenerator {
    const char* name;
    std::function<bool(const std::string& gameDir)> run;
};
std::vector<AssetGenerator>& AssetGenerators();

struct AssetRegistration {
    AssetRegistration(const char* name, std::function<bool(const std::string&)> run)
    {
        AssetGenerators().push_back({name, std::move(run)});
    }
};
#define ASSET_GENERATOR(id) \
    static bool id(const std::string& gameDir); \
    static AssetRegistration id##_registration(#id, id); \
    static bool id(const std::string& gameDir)
