// The board's sounds: the click and landing of items, matches and cascades,
// the special items' voices, locks, keys, coins and the hums. Each sound is
// a small score of voices (a wave gliding between two pitches under an
// attack and decay, or filtered noise) mixed into 16-bit mono WAV at
// 22050 Hz. Sound groups are written as numbered variants (x1.wav, ...),
// each a little higher than the one before. Hums loop: they have no attack
// or fade and hold a whole number of periods.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr int kRate = 22050;

enum class Wave { Sine, Triangle, Square, Noise };

// One voice of a sound. For noise the pitches set the filter's band.
struct Voice {
    Wave wave;
    double f0, f1;        // start and end pitch (Hz); the glide is exponential
    double start, length; // seconds
    double attack, decay; // attack time and decay time constant (seconds)
    double amp;
};

struct Score {
    const char* file;     // under sounds/, without ".wav"
    double length;        // seconds
    std::vector<Voice> voices;
    double level = kLevelNormal;   // loudness of the loudest 50 ms (Assets.h)
    int variants = 0;     // a sound group of this many numbered files
    double step = 1.0;    // pitch factor from one variant to the next
    bool loop = false;    // a hum: no attack, no fade, whole periods
    double first = 1.0;   // pitch factor of the first variant
};

// A deterministic noise source, so every build writes the same files.
struct Noise {
    uint32_t state = 0x2545F491u;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

double WaveAt(Wave w, double phase)
{
    const double x = phase - std::floor(phase);
    switch (w) {
    case Wave::Triangle: return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
    default: return std::sin(kTwoPi * x);
    }
}

void Render(std::vector<float>& out, const Voice& v, double pitch, bool loop)
{
    Noise noise;
    const size_t first = static_cast<size_t>(v.start * kRate);
    const size_t count = static_cast<size_t>(v.length * kRate);
    double phase = 0;
    BandPass band;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = pitch * v.f0 * std::pow(v.f1 / v.f0, t / v.length);
        double env = 1;
        if (!loop) {
            env = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / v.decay);
            env *= std::clamp((v.length - t) / 0.005, 0.0, 1.0);
        }
        double s;
        if (v.wave == Wave::Noise) {
            // A band of noise about f.
            s = band.Next(noise.Next(), f, kRate);
        } else {
            phase += f / kRate;
            if (v.wave == Wave::Square) {
                // Its odd harmonics up to 8 kHz only: a plain square's
                // upper harmonics would fold back down as a harsh whine.
                s = 0;
                const double x = kTwoPi * (phase - std::floor(phase));
                for (int h = 1; h * f < 8000; h += 2) s += 0.6 * 4 / (kTwoPi / 2) * std::sin(h * x) / h;
            } else {
                s = WaveAt(v.wave, phase);
            }
        }
        out[first + i] += static_cast<float>(v.amp * env * s);
    }
}

std::vector<float> Mix(const Score& score, double pitch)
{
    std::vector<float> out(static_cast<size_t>(score.length * kRate), 0.0f);
    for (const Voice& v : score.voices) Render(out, v, pitch, score.loop);
    LevelSound(out, 1, kRate, score.level, score.loop);
    return out;
}

// A voice shorthand: a tone that strikes and dies away.
Voice Tone(Wave w, double f0, double f1, double start, double length, double decay, double amp = 1.0)
{
    return {w, f0, f1, start, length, 0.004, decay, amp};
}
Voice Hiss(double f0, double f1, double start, double length, double attack, double decay, double amp = 1.0)
{
    return {Wave::Noise, f0, f1, start, length, attack, decay, amp};
}

// A marimba note: the fundamental with a fading fourth partial.
void Marimba(std::vector<Voice>& v, double f, double start, double decay = 0.12)
{
    v.push_back(Tone(Wave::Sine, f, f, start, 0.3, decay));
    v.push_back(Tone(Wave::Sine, f * 4, f * 4, start, 0.08, 0.02, 0.25));
}

// A small bell: inharmonic partials, the higher dying sooner.
void Chime(std::vector<Voice>& v, double f, double start, double decay = 0.3, double amp = 1.0)
{
    const double ratios[] = {1.0, 2.0, 2.76};
    const double levels[] = {1.0, 0.4, 0.2};
    for (int i = 0; i < 3; ++i)
        if (f * ratios[i] < 10000) v.push_back(Tone(Wave::Sine, f * ratios[i], f * ratios[i], start, decay * 4, decay / (i + 1), amp * levels[i]));
}

// ---------------------------------------------------------------- the win jingles' instruments

// A note of several harmonics (levels 1/n^fall), with two copies a little
// apart in pitch for the beating of a bowed string or a reed.
void Harmonics(std::vector<Voice>& v, Wave w, double f, double start, double length, double attack, double decay,
               double amp, int count, double fall, double detune = 0)
{
    for (int n = 1; n <= count && f * n < 9000; ++n) {
        const double level = amp / std::pow(double(n), fall);
        v.push_back({w, f * n, f * n, start, length, attack, decay, level});
        if (detune > 0) v.push_back({w, f * n * (1 + detune), f * n * (1 + detune), start, length, attack, decay, level * 0.6});
    }
}

// A plucked string: a bright start whose upper harmonics die first.
void Plucked(std::vector<Voice>& v, double f, double start, double decay, double bright)
{
    v.push_back(Tone(Wave::Sine, f, f, start, decay * 5, decay));
    v.push_back(Tone(Wave::Sine, f * 2, f * 2, start, decay * 2, decay * 0.35, 0.5 * bright));
    v.push_back(Tone(Wave::Sine, f * 3, f * 3, start, decay, decay * 0.18, 0.3 * bright));
}

enum class WinVoice { HarbourBell, MusicBox, Whistle, GlassHarmonica, Fiddle, Handbells, AbbeyBells, Lute,
                      Harp, Shanty, WoodenFlute, Brass };

// One note of the jingle's instrument, held for length seconds.
void WinNote(std::vector<Voice>& v, WinVoice voice, double f, double at, double length, double amp)
{
    // Held notes die away within their length, so the closing chord ends
    // softly instead of stopping.
    const double hold = std::min(length * 3, 0.35);
    switch (voice) {
    case WinVoice::HarbourBell:   // the concertina's reeds
    case WinVoice::Shanty:
        Harmonics(v, Wave::Sine, f, at, length, 0.025, hold, amp, 5, 1.2, 0.004);
        break;
    case WinVoice::MusicBox:
        v.push_back(Tone(Wave::Sine, f * 2, f * 2, at, 0.9, 0.35, amp));
        v.push_back(Tone(Wave::Sine, f * 8, f * 8, at, 0.12, 0.03, amp * 0.15));
        break;
    case WinVoice::Whistle:
        Harmonics(v, Wave::Sine, f * 2, at, length, 0.03, hold, amp, 2, 3);
        v.push_back({Wave::Noise, f * 4, f * 4, at, length, 0.02, length * 0.5, amp * 0.04});
        break;
    case WinVoice::GlassHarmonica:
        v.push_back({Wave::Sine, f * 2, f * 2, at, length + 0.35, 0.09, 0.6, amp});
        v.push_back({Wave::Sine, f * 6, f * 6, at, length + 0.2, 0.09, 0.3, amp * 0.12});
        break;
    case WinVoice::Fiddle:
        Harmonics(v, Wave::Sine, f, at, length, 0.05, hold, amp, 6, 1.0, 0.005);
        break;
    case WinVoice::Handbells:
        Chime(v, f * 2, at, 0.35, amp);
        break;
    case WinVoice::AbbeyBells:
        Chime(v, f, at, 0.5, amp);
        v.push_back(Tone(Wave::Sine, f / 2, f / 2, at, 1.5, 0.6, amp * 0.4));   // the hum note
        break;
    case WinVoice::Lute:
        Plucked(v, f, at, 0.28, 0.9);
        break;
    case WinVoice::Harp:
        Plucked(v, f * 2, at, 0.45, 0.4);
        break;
    case WinVoice::WoodenFlute:
        for (int echo = 0; echo < 3; ++echo) {   // the hills answer twice, softer
            const double e = std::pow(0.35, echo);
            Harmonics(v, Wave::Sine, f * 2, at + 0.24 * echo, length, 0.05, hold, amp * e, 3, 2.5);
            v.push_back({Wave::Noise, f * 4, f * 4, at + 0.24 * echo, length * 0.5, 0.03, length * 0.3, amp * 0.03 * e});
        }
        break;
    case WinVoice::Brass:
        Harmonics(v, Wave::Sine, f, at, length, 0.04, hold, amp, 6, 0.9);
        break;
    }
}

// A board's win jingle for an art set (2..13): a rising call that ends on
// a held chord, each set on its instrument and in its own key.
void WinJingle(std::vector<Voice>& v, int set)
{
    struct Set {
        WinVoice voice;
        double root;   // Hz of the key note
        bool minor;
    };
    static const Set kSets[14] = {
        {}, {},
        {WinVoice::HarbourBell, 349.23, false},    // 2 harbour bell and concertina, F
        {WinVoice::MusicBox, 392.00, false},       // 3 music box, G
        {WinVoice::Whistle, 293.66, false},        // 4 penny whistle, D
        {WinVoice::GlassHarmonica, 329.63, false}, // 5 glass harmonica, E
        {WinVoice::Fiddle, 293.66, false},         // 6 fiddle, D
        {WinVoice::Handbells, 349.23, false},      // 7 handbells, F
        {WinVoice::AbbeyBells, 261.63, false},     // 8 abbey bells, C
        {WinVoice::Lute, 329.63, true},            // 9 lute, E minor
        {WinVoice::Harp, 233.08, false},           // 10 harp over a fog-horn, B flat
        {WinVoice::Shanty, 220.00, true},          // 11 concertina shanty, A minor
        {WinVoice::WoodenFlute, 261.63, false},    // 12 wooden flute with echo, C
        {WinVoice::Brass, 261.63, false},          // 13 brass fanfare, C
    };
    const Set& k = kSets[set];
    const double third = k.minor ? 1.1892 : 1.2599;
    const double sixth = k.minor ? 1.5874 : 1.6818;
    // (time, length, pitch factor): a pick-up, a rising arpeggio, a turn and
    // the held key note an octave up.
    struct N { double at, length, step; };
    const N call[] = {{0.0, 0.12, 0.75}, {0.13, 0.12, 1.0}, {0.26, 0.12, third}, {0.39, 0.16, 1.5},
                      {0.58, 0.12, sixth}, {0.72, 0.75, 2.0}};
    const double faster = k.voice == WinVoice::Brass ? 0.85 : 1.0;
    for (const N& n : call) WinNote(v, k.voice, k.root * n.step, n.at * faster, n.length, 0.6);
    // The closing chord under the held note.
    for (double step : {1.0, third, 1.5}) WinNote(v, k.voice, k.root * step, 0.72 * faster, 0.75, 0.25);
    if (set == 2) {   // the harbour bell rings the call in and out
        Chime(v, k.root * 4, 0, 0.3, 0.35);
        Chime(v, k.root * 4, 0.72, 0.4, 0.35);
    }
    if (set == 10) {   // a soft fog-horn far out under the harp
        v.push_back({Wave::Triangle, k.root / 2, k.root / 2, 0.05, 1.5, 0.35, 1.2, 0.35});
        v.push_back({Wave::Sine, k.root, k.root, 0.05, 1.5, 0.35, 1.2, 0.2});
    }
}

std::vector<Score> Scores()
{
    std::vector<Score> s;
    auto add = [&](Score score) { s.push_back(std::move(score)); };
    const double c5 = 523.25, e5 = 659.25, g5 = 783.99;

    add({"gemclick", 0.06, {Tone(Wave::Triangle, 1200, 1100, 0, 0.06, 0.02), Tone(Wave::Sine, 600, 600, 0, 0.05, 0.02, 0.5)}, kLevelSoft});
    add({"gemland", 0.1, {Tone(Wave::Sine, 95, 80, 0, 0.09, 0.03), Hiss(2000, 2000, 0, 0.02, 0.001, 0.006, 0.5)}, kLevelSoft, 4,
         std::pow(2.0, 4.0 / 36), false, std::pow(2.0, -2.0 / 12)});   // -2, -2/3, +2/3, +2 semitones
    add({"orbel_mouse_over", 0.08, {Tone(Wave::Sine, 2400, 2450, 0, 0.07, 0.03), Tone(Wave::Sine, 2430, 2480, 0, 0.07, 0.03)}, kLevelFaint, 3, 1.05});
    {
        std::vector<Voice> v;
        Marimba(v, c5, 0);
        Marimba(v, e5, 0.07);
        Marimba(v, g5, 0.14);
        add({"match", 0.45, v, kLevelNormal});
        // Each cascade level starts the arpeggio a semitone higher.
        add({"match_more", 0.45, v, kLevelNormal, 5, 1.0595, false, 1.0595});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Sine, c5, g5 * 2, 0, 0.4, 0.5, 0.6)};
        Chime(v, c5 * 2, 0.35, 0.3);
        Chime(v, e5 * 2, 0.35, 0.3, 0.7);
        Chime(v, g5 * 2, 0.35, 0.3, 0.6);
        add({"match_more6", 0.9, v, kLevelBright});
    }
    add({"mismatch", 0.24, {Tone(Wave::Triangle, 300, 290, 0, 0.1, 0.06), Tone(Wave::Triangle, 200, 190, 0.1, 0.13, 0.07)}, kLevelNormal});
    add({"fall", 0.22, {Hiss(3000, 500, 0, 0.22, 0.02, 0.1)}, kLevelSoft});
    {
        std::vector<Voice> v = {Tone(Wave::Sine, 880, 1760, 0, 0.5, 0.4, 0.6)};
        for (int k = 0; k < 6; ++k) Chime(v, 1400 + 250 * k, 0.06 * k, 0.08, 0.4);
        add({"lastgold", 0.7, v, kLevelNormal});
    }
    add({"board_in", 0.5, {Hiss(500, 1600, 0, 0.5, 0.2, 0.2)}, kLevelSoft});
    add({"board_out", 0.5, {Hiss(1600, 500, 0, 0.5, 0.05, 0.25)}, kLevelSoft});
    add({"previewspace", 0.04, {Tone(Wave::Triangle, 2200, 2200, 0, 0.04, 0.01)}, kLevelFaint});
    add({"buriedappear", 0.55, {Hiss(4000, 2500, 0, 0.55, 0.25, 0.25)}, kLevelSoft});
    add({"buriedmatched", 0.2, {Hiss(1500, 1100, 0, 0.18, 0.01, 0.06), Tone(Wave::Triangle, 900, 700, 0, 0.05, 0.02, 0.4)}, kLevelNormal});
    add({"buriedunmatched", 0.14, {Tone(Wave::Sine, 130, 100, 0, 0.12, 0.04), Hiss(900, 700, 0, 0.08, 0.002, 0.03, 0.5)}, kLevelNormal});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 9; ++k) v.push_back(Hiss(6000, 5000, 0.05 * k + 0.01 * (k % 3), 0.03, 0.001, 0.008, 0.5 + 0.05 * k));
        add({"iceappear", 0.55, v, kLevelNormal});
    }
    add({"icemelted", 0.45, {Tone(Wave::Sine, 1200, 400, 0, 0.12, 0.05), Hiss(5000, 3000, 0.05, 0.4, 0.05, 0.15, 0.5)}, kLevelNormal});
    add({"iceunmatched", 0.12, {Tone(Wave::Sine, 2600, 2600, 0, 0.12, 0.03), Tone(Wave::Sine, 3900, 3900, 0, 0.08, 0.02, 0.5)}, kLevelSoft});

    // The monkey.
    add({"monkey_clicked", 0.2, {Tone(Wave::Sine, 520, 360, 0, 0.18, 0.08), Tone(Wave::Triangle, 1040, 720, 0, 0.12, 0.04, 0.3)}, kLevelSoft});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 7; ++k) v.push_back(Tone(Wave::Triangle, 1500 - 60 * k, 1400 - 60 * k, 0.05 * k, 0.03, 0.01));
        add({"monkey_escaped", 0.4, v, kLevelNormal});
    }
    add({"monkey_fall", 0.45, {Tone(Wave::Sine, 1200, 300, 0, 0.45, 0.3), Tone(Wave::Triangle, 2400, 600, 0, 0.3, 0.15, 0.2)}, kLevelNormal});
    {
        std::vector<Voice> grumpy, happy;
        for (int k = 0; k < 5; ++k) {
            grumpy.push_back(Tone(Wave::Triangle, k % 2 ? 620 : 480, k % 2 ? 560 : 430, 0.07 * k, 0.06, 0.03));
            happy.push_back(Tone(Wave::Sine, k % 2 ? 1100 : 900, k % 2 ? 1250 : 1000, 0.06 * k, 0.05, 0.025));
        }
        add({"monkey_matched_directly", 0.4, grumpy, kLevelNormal});
        add({"monkey_matched_indirectly", 0.35, happy, kLevelNormal});
    }
    add({"monkey_trapped", 0.2, {Hiss(3000, 2000, 0, 0.04, 0.001, 0.012), Tone(Wave::Sine, 140, 100, 0.01, 0.15, 0.05)}, kLevelNormal});
    add({"monkey_trap_click", 0.16, {Hiss(900, 700, 0, 0.15, 0.02, 0.05)}, kLevelSoft});

    // The magpie crow.
    add({"crow_clicked", 0.12, {Tone(Wave::Triangle, 1800, 1300, 0, 0.11, 0.05)}, kLevelSoft});
    add({"crow_matched_directly", 0.35, {Tone(Wave::Square, 600, 430, 0, 0.25, 0.12, 0.7), Hiss(1200, 900, 0.1, 0.22, 0.02, 0.06, 0.6)}, kLevelNormal});
    add({"crow_matched_indirectly", 0.32, {Hiss(1400, 1000, 0, 0.2, 0.02, 0.06), Tone(Wave::Sine, 1600, 2200, 0.18, 0.12, 0.05)}, kLevelNormal});

    // The delicate bauble.
    add({"delicate_clicked", 0.1, {Tone(Wave::Sine, 3000, 3000, 0, 0.1, 0.03)}, kLevelSoft});
    add({"delicate_falls", 0.45, {Tone(Wave::Sine, 1500, 600, 0, 0.45, 0.3)}, kLevelNormal});
    {
        std::vector<Voice> v = {Hiss(6000, 4000, 0, 0.15, 0.002, 0.05)};
        for (int k = 0; k < 5; ++k) v.push_back(Tone(Wave::Sine, 2500 + 400 * k, 2500 + 400 * k, 0.03 + 0.04 * k, 0.06, 0.02, 0.5));
        add({"delicate_break", 0.35, v, kLevelNormal});
    }
    add({"delicate_caught", 0.22, {Hiss(400, 300, 0, 0.12, 0.02, 0.04), Tone(Wave::Sine, 3000, 3000, 0.1, 0.1, 0.03, 0.5)}, kLevelSoft});

    // The stones.
    add({"unswappable_clicked", 0.14, {Tone(Wave::Sine, 150, 120, 0, 0.12, 0.04), Hiss(800, 600, 0, 0.05, 0.001, 0.015, 0.6)}, kLevelSoft});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 3; ++k) v.push_back(Tone(Wave::Sine, 140 - 15 * k, 110 - 15 * k, 0.12 * k, 0.1, 0.04));
        add({"unswappable_falls", 0.4, v, kLevelNormal});
    }
    add({"unmatchable_clicked", 0.16, {Hiss(700, 500, 0, 0.15, 0.01, 0.05)}, kLevelSoft});
    add({"unmatchable_falls", 0.55, {Hiss(300, 200, 0, 0.55, 0.05, 0.25), Tone(Wave::Sine, 90, 70, 0, 0.5, 0.2, 0.5)}, kLevelNormal});
    add({"unmatchable_fly_back", 0.5, {Hiss(600, 1500, 0, 0.35, 0.1, 0.12), Tone(Wave::Sine, 120, 90, 0.38, 0.12, 0.04)}, kLevelNormal});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 6; ++k) v.push_back(Hiss(900 - 80 * k, 700 - 80 * k, 0.05 * k, 0.06, 0.002, 0.02));
        add({"unmatchable_matched", 0.4, v, kLevelNormal});
    }

    // The pearl and the sinking stone, with their hums.
    {
        std::vector<Voice> v;
        Chime(v, 1320, 0, 0.25);
        add({"add_dynamic_matched", 0.8, v, kLevelNormal});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Triangle, 900, 900, 0, 0.04, 0.015), Tone(Wave::Triangle, 900, 900, 0.12, 0.04, 0.015)};
        for (int k = 0; k < 4; ++k) v.push_back(Tone(Wave::Sine, 1800 + 300 * k, 1800 + 300 * k, 0.2 + 0.05 * k, 0.1, 0.05, 0.4));
        add({"add_dynamic_item_used", 0.5, v, kLevelNormal});
    }
    add({"add_dynamic_space_hum", 1.0, {{Wave::Sine, 220, 220, 0, 1.0, 0, 1, 1.0}, {Wave::Sine, 440, 440, 0, 1.0, 0, 1, 0.2}}, kLevelFaint, 0, 1, true});
    {
        std::vector<Voice> v;
        Chime(v, 440, 0, 0.15);
        add({"remove_dynamic_matched", 0.6, v, kLevelNormal});
    }
    add({"remove_dynamic_item_used", 0.6, {Tone(Wave::Sine, 400, 150, 0, 0.6, 0.3), Hiss(500, 200, 0.1, 0.45, 0.05, 0.2, 0.5)}, kLevelNormal});
    add({"remove_dynamic_space_hum", 1.0, {{Wave::Sine, 110, 110, 0, 1.0, 0, 1, 1.0}, {Wave::Sine, 220, 220, 0, 1.0, 0, 1, 0.3}}, kLevelFaint, 0, 1, true});
    {
        std::vector<Voice> v = {Hiss(7000, 7000, 0, 0.4, 0.39, 0.05)};
        Chime(v, 2093, 0.4, 0.3);
        add({"add_time_matched", 1.0, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        Chime(v, c5, 0, 0.4);
        Chime(v, e5, 0.02, 0.4, 0.8);
        Chime(v, g5, 0.04, 0.4, 0.7);
        v.push_back(Hiss(8000, 9000, 0.05, 0.6, 0.2, 0.2, 0.3));
        add({"exclusive_matched", 1.0, v, kLevelNormal});
    }

    // Free gold and coins.
    {
        std::vector<Voice> v;
        for (int k = 0; k < 8; ++k) Chime(v, 2000 + 200 * (k % 4) + 100 * k, 0.05 * k, 0.08, 0.6);
        add({"free_gold_awarded", 0.8, v, kLevelNormal});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Triangle, 1300, 1300, 0, 0.04, 0.015)};
        Chime(v, 1760, 0.04, 0.2);
        add({"free_gold_button", 0.5, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        Chime(v, 1568, 0, 0.2);
        Chime(v, 2093, 0.08, 0.2);
        add({"free_gold_matched", 0.6, v, kLevelNormal});
    }
    add({"free_gold_off_bottom", 0.45, {Tone(Wave::Sine, 1200, 400, 0, 0.45, 0.25), Tone(Wave::Sine, 2400, 800, 0, 0.3, 0.12, 0.3)}, kLevelNormal});
    {
        std::vector<Voice> v, g;
        Chime(v, 3000, 0, 0.12);
        Chime(g, 3200, 0, 0.15);
        add({"free_gold_ting", 0.45, v, kLevelNormal});
        add({"gold_coin_ting", 0.5, g, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        for (int k = 0; k < 10; ++k) v.push_back({Wave::Sine, 3000.0 + 400 * (k % 5), 3200.0 + 400 * (k % 5), 0.1 * k, 0.08, 0.01, 0.03, 0.5});
        add({"free_gold_wand", 1.0, v, kLevelFaint});
    }

    // Keys, locks, the warming orbel, tunnels and the end of swaps.
    {
        std::vector<Voice> v;
        for (int k = 0; k < 6; ++k) Chime(v, 2600 + 330 * ((k * 3) % 5), 0.035 * k, 0.05, 0.5);
        add({"keys_match", 0.45, v, kLevelNormal});
    }
    add({"keys_unlock", 0.25, {Tone(Wave::Triangle, 1600, 1500, 0, 0.04, 0.012), Tone(Wave::Triangle, 1100, 1000, 0.1, 0.05, 0.015)}, kLevelSoft});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 5; ++k) Chime(v, 2600 - 250 * k, 0.06 * k, 0.05, 0.5);
        add({"key_off_bottom", 0.5, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        Chime(v, 660, 0, 0.3);
        Chime(v, 880, 0.15, 0.3);
        Chime(v, 1320, 0.3, 0.4);
        add({"lock_unlocked", 1.2, v, kLevelNormal});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Sine, 90, 50, 0, 0.4, 0.15)};
        for (int k = 0; k < 6; ++k) v.push_back(Hiss(3500, 3000, 0.05 + 0.05 * k, 0.03, 0.001, 0.01, 0.5));
        add({"warming_orbel_explodes", 0.45, v, kLevelBright});
    }
    add({"pass_through_tunnel", 0.35, {Hiss(700, 2000, 0, 0.35, 0.1, 0.12)}, kLevelSoft});
    add({"zero_swaps", 0.45, {Tone(Wave::Triangle, 400, 100, 0, 0.4, 0.2), Hiss(600, 300, 0.3, 0.12, 0.002, 0.04, 0.6)}, kLevelNormal});
    {
        // The shimmer across the board: a bright pad of an A major chord
        // swelling in and out, glints of high bells on it; its close is a
        // short twinkle falling down the same chord.
        std::vector<Voice> v;
        for (double f : {880.0, 1108.7, 1318.5, 1760.0})
            v.push_back({Wave::Sine, f, f * 1.003, 0, 1.0, 0.45, 0.35, f < 1500 ? 0.5 : 0.25});
        for (int k = 0; k < 6; ++k) Chime(v, 2637.0 * (k % 2 ? 1.26 : 1.0), 0.1 + 0.13 * k, 0.06, 0.2);
        add({"gold_shimmer", 1.0, v, kLevelNormal});
        std::vector<Voice> close;
        const double down[] = {3520, 2637, 2217.5, 1760, 1318.5};
        for (int k = 0; k < 5; ++k) Chime(close, down[k], 0.055 * k, 0.05, 1.0 - 0.12 * k);
        add({"end_gold_shimmer", 0.45, close, kLevelSoft});
    }
    // The bonus tally: a coin's blip for each bonus, a fifth higher for one
    // added, and for the total a drum roll that swells into a bell.
    add({"bonus", 0.07, {Tone(Wave::Sine, 1800, 1800, 0, 0.06, 0.018), Tone(Wave::Sine, 3600, 3600, 0, 0.03, 0.008, 0.25)}, kLevelSoft});
    add({"addbonus", 0.07, {Tone(Wave::Sine, 2700, 2700, 0, 0.06, 0.018), Tone(Wave::Sine, 5400, 5400, 0, 0.03, 0.008, 0.2)}, kLevelSoft});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 14; ++k) {
            const double at = 0.04 * k;
            v.push_back(Hiss(2200, 2000, at, 0.035, 0.002, 0.012, 0.25 + 0.05 * k));
            v.push_back(Tone(Wave::Sine, 180, 150, at, 0.035, 0.012, 0.15 + 0.02 * k));
        }
        v.push_back(Tone(Wave::Sine, 120, 80, 0.56, 0.25, 0.08, 0.9));
        Chime(v, 1568, 0.56, 0.35, 0.9);
        Chime(v, 2093, 0.58, 0.3, 0.4);
        add({"hand_summary_tally2", 1.5, v, kLevelNormal});
    }
    {
        // The tablet's stone mechanism cranks round: a low grinding that
        // swells with each turn, a ratchet's slow clicks, a heavy clunk as
        // it comes to rest.
        std::vector<Voice> v = {Hiss(260, 220, 0, 2.45, 0.25, 3.0, 0.9)};
        for (int k = 0; k < 8; ++k) {
            const double at = 0.05 + 0.3 * k;
            v.push_back(Hiss(520 + 40 * (k % 3), 420, at, 0.28, 0.1, 0.12, 0.7));
            v.push_back(Hiss(2600, 2300, at + 0.22, 0.03, 0.001, 0.008, 0.8));
            v.push_back(Tone(Wave::Triangle, 620, 560, at + 0.22, 0.05, 0.015, 0.35));
        }
        v.push_back(Tone(Wave::Sine, 95, 60, 2.3, 0.2, 0.07, 0.9));
        v.push_back(Hiss(900, 600, 2.3, 0.12, 0.002, 0.04, 0.5));
        add({"board_tablet_reveal_crank", 2.5, v, kLevelNormal});
    }

    // The end-of-board tally of the items left: rising pizzicato notes, a
    // whole tone apart; past the fifth row an octave above the first. The
    // preview spaces' tally (remaining_item3 1..5) is softer. The softer
    // note past the fifth preview row has the file name of the fourth
    // note of the tally, "remaining_item4.wav", so that one file stays the
    // tally's fourth note, which every won board plays.
    add({"remaining_item", 0.2, {Tone(Wave::Triangle, 660, 660, 0, 0.2, 0.06)}, kLevelNormal, 5, 1.1225});
    add({"remaining_item3", 0.2, {Tone(Wave::Triangle, 660, 660, 0, 0.2, 0.06)}, kLevelSoft, 5, 1.1225});
    add({"remaining_item6", 0.2, {Tone(Wave::Triangle, 1320, 1320, 0, 0.2, 0.06)}, kLevelNormal});

    // Locks, the timer and the counters.
    add({"lock_click", 0.18, {Hiss(2500, 2200, 0, 0.05, 0.001, 0.015), Tone(Wave::Triangle, 700, 650, 0.05, 0.06, 0.02, 0.6),
                              Hiss(2300, 2000, 0.1, 0.05, 0.001, 0.015, 0.7)}, kLevelSoft});
    add({"padlock_click", 0.2, {Tone(Wave::Triangle, 1500, 1400, 0, 0.04, 0.01), Tone(Wave::Triangle, 1300, 1200, 0.07, 0.04, 0.01),
                                Tone(Wave::Triangle, 1450, 1350, 0.14, 0.04, 0.01)}, kLevelSoft});
    add({"tock", 0.05, {Tone(Wave::Sine, 900, 820, 0, 0.05, 0.012), Hiss(3000, 3000, 0, 0.008, 0.0005, 0.003, 0.4)}, kLevelSoft});
    add({"timerhead4", 0.1, {Tone(Wave::Sine, 1200, 1800, 0, 0.08, 0.03)}, kLevelSoft});
    add({"timertongue", 0.16, {Tone(Wave::Sine, 300, 900, 0, 0.15, 0.06), Tone(Wave::Triangle, 600, 1800, 0, 0.1, 0.03, 0.3)}, kLevelNormal});
    add({"swaps_bumped", 0.12, {Tone(Wave::Triangle, 1100, 800, 0, 0.1, 0.03)}, kLevelSoft});
    add({"silver_number_bumped", 0.12, {Tone(Wave::Triangle, 1300, 950, 0, 0.1, 0.03)}, kLevelSoft});
    {
        std::vector<Voice> v;
        Chime(v, 988, 0, 0.15, 0.7);
        Chime(v, 1319, 0.12, 0.2, 0.7);
        add({"hint", 0.7, v, kLevelSoft});
    }
    // The ready calls: three rising horn notes (a triangle with its second
    // harmonic); the swaps board adds a tick-tock, the limited one drips.
    auto horn = [](std::vector<Voice>& v, double f, double start, double length) {
        v.push_back({Wave::Triangle, f, f, start, length, 0.03, length, 0.8});
        v.push_back({Wave::Sine, f * 2, f * 2, start, length, 0.03, length * 0.6, 0.3});
    };
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<Voice> v;
        horn(v, 392.0, 0, 0.22);
        horn(v, 523.25, 0.22, 0.22);
        horn(v, 659.25, 0.44, 0.45);
        if (kind == 1)
            for (int k = 0; k < 4; ++k) v.push_back(Tone(Wave::Sine, k % 2 ? 700 : 900, k % 2 ? 650 : 840, 0.95 + 0.18 * k, 0.05, 0.012, 0.6));
        if (kind == 2)
            for (int k = 0; k < 3; ++k) v.push_back(Tone(Wave::Sine, 1400 - 150 * k, 900 - 100 * k, 0.95 + 0.22 * k, 0.12, 0.04, 0.6));
        add({kind == 0 ? "ready" : (kind == 1 ? "readyswaps" : "readylimited"), kind == 0 ? 1.0 : 1.7, v, kLevelBright});
    }
    // A board won, by art set: a jingle of about a second and a half on
    // the generation's own instrument, in the set's own key.
    for (int set = 1; set <= 13; ++set) {
        std::vector<Voice> v;
        WinJingle(v, set == 1 ? 13 : set);
        static const char* const kWins[] = {"win1", "win2", "win3", "win4", "win5", "win6", "win7",
                                            "win8", "win9", "win10", "win11", "win12", "win13"};
        add({kWins[set - 1], 1.7, v, kLevelBright});
    }
    // The previews on a family member's card: a paper tick under the
    // pointer, a rising two-note chime when one is picked and a falling one
    // when it goes back, a pen scribble and a ding for a new check mark, and
    // a four-note fanfare when the member's last board is won.
    add({"preview_board_mouse_over", 0.08, {Tone(Wave::Triangle, 1900, 1700, 0, 0.06, 0.015), Hiss(4000, 3500, 0, 0.03, 0.001, 0.008, 0.3)}, kLevelFaint});
    {
        std::vector<Voice> v;
        Chime(v, c5, 0, 0.15);
        Chime(v, g5, 0.1, 0.2);
        add({"preview_board_selected", 0.8, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        Chime(v, g5, 0, 0.15);
        Chime(v, c5, 0.1, 0.2);
        add({"preview_board_deselected", 0.8, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        for (int k = 0; k < 5; ++k) v.push_back(Hiss(2500 + 400 * (k % 2), 3000, 0.04 * k, 0.05, 0.005, 0.02, 0.35));
        Chime(v, e5 * 2, 0.24, 0.25);
        add({"checkmark_appears", 1.2, v, kLevelNormal});
    }
    {
        std::vector<Voice> v;
        const double notes[] = {c5, e5, g5, c5 * 2};
        for (int k = 0; k < 4; ++k) {
            v.push_back(Tone(Wave::Triangle, notes[k], notes[k], 0.14 * k, k == 3 ? 0.9 : 0.2, k == 3 ? 0.35 : 0.1));
            Chime(v, notes[k], 0.14 * k, k == 3 ? 0.3 : 0.1, 0.5);
        }
        add({"all_character_boards_completed", 1.6, v, kLevelBright});
    }
    return s;
}

}  // namespace

ASSET_GENERATOR(BoardSounds)
{
    bool ok = true;
    for (const Score& score : Scores()) {
        const std::string base = gameDir + "sounds/board/" + score.file;
        if (score.variants == 0) {
            ok = WriteWav(base + ".wav", Mix(score, 1.0), 1, kRate) && ok;
            continue;
        }
        double pitch = score.first;
        for (int i = 1; i <= score.variants; ++i, pitch *= score.step)
            ok = WriteWav(base + std::to_string(i) + ".wav", Mix(score, pitch), 1, kRate) && ok;
    }
    return ok;
}
