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
    double peak = 0.7;
    int variants = 0;     // a sound group of this many numbered files
    double step = 1.0;    // pitch factor from one variant to the next
    bool loop = false;    // a hum: no attack, no fade, whole periods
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
    case Wave::Square: return x < 0.5 ? 0.6 : -0.6;
    default: return std::sin(kTwoPi * x);
    }
}

void Render(std::vector<float>& out, const Voice& v, double pitch, bool loop)
{
    Noise noise;
    const size_t first = static_cast<size_t>(v.start * kRate);
    const size_t count = static_cast<size_t>(v.length * kRate);
    double phase = 0, low = 0, band = 0;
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
            // A band of noise about f: a low-pass minus a slower low-pass.
            const double a = std::min(1.0, kTwoPi * f / kRate);
            low += a * (noise.Next() - low);
            band += a * 0.25 * (low - band);
            s = (low - band) * 2.5;
        } else {
            phase += f / kRate;
            s = WaveAt(v.wave, phase);
        }
        out[first + i] += static_cast<float>(v.amp * env * s);
    }
}

std::vector<float> Mix(const Score& score, double pitch)
{
    std::vector<float> out(static_cast<size_t>(score.length * kRate), 0.0f);
    for (const Voice& v : score.voices) Render(out, v, pitch, score.loop);
    float top = 0;
    for (float s : out) top = std::max(top, std::fabs(s));
    const float gain = top > 0 ? static_cast<float>(score.peak / top) : 1.0f;
    for (float& s : out) s *= gain;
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

std::vector<Score> Scores()
{
    std::vector<Score> s;
    auto add = [&](Score score) { s.push_back(std::move(score)); };
    const double c5 = 523.25, e5 = 659.25, g5 = 783.99;

    add({"gemclick", 0.06, {Tone(Wave::Triangle, 1200, 1100, 0, 0.06, 0.02), Tone(Wave::Sine, 600, 600, 0, 0.05, 0.02, 0.5)}, 0.45});
    add({"gemland", 0.1, {Tone(Wave::Sine, 95, 80, 0, 0.09, 0.03), Hiss(2000, 2000, 0, 0.02, 0.001, 0.006, 0.5)}, 0.5, 4, 1.06});
    add({"orbel_mouse_over", 0.08, {Tone(Wave::Sine, 2400, 2450, 0, 0.07, 0.03), Tone(Wave::Sine, 2430, 2480, 0, 0.07, 0.03)}, 0.18, 3, 1.05});
    {
        std::vector<Voice> v;
        Marimba(v, c5, 0);
        Marimba(v, e5, 0.07);
        Marimba(v, g5, 0.14);
        add({"match", 0.45, v, 0.6});
        add({"match_more", 0.45, v, 0.6, 5, 1.0595});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Sine, c5, g5 * 2, 0, 0.4, 0.5, 0.6)};
        Chime(v, c5 * 2, 0.35, 0.3);
        Chime(v, e5 * 2, 0.35, 0.3, 0.7);
        Chime(v, g5 * 2, 0.35, 0.3, 0.6);
        add({"match_more6", 0.9, v, 0.65});
    }
    add({"mismatch", 0.24, {Tone(Wave::Triangle, 300, 290, 0, 0.1, 0.06), Tone(Wave::Triangle, 200, 190, 0.1, 0.13, 0.07)}, 0.5});
    add({"fall", 0.22, {Hiss(3000, 500, 0, 0.22, 0.02, 0.1)}, 0.35});
    {
        std::vector<Voice> v = {Tone(Wave::Sine, 880, 1760, 0, 0.5, 0.4, 0.6)};
        for (int k = 0; k < 6; ++k) Chime(v, 1400 + 250 * k, 0.06 * k, 0.08, 0.4);
        add({"lastgold", 0.7, v, 0.6});
    }
    add({"board_in", 0.5, {Hiss(500, 1600, 0, 0.5, 0.2, 0.2)}, 0.35});
    add({"board_out", 0.5, {Hiss(1600, 500, 0, 0.5, 0.05, 0.25)}, 0.35});
    add({"previewspace", 0.04, {Tone(Wave::Triangle, 2200, 2200, 0, 0.04, 0.01)}, 0.2});
    add({"buriedappear", 0.55, {Hiss(4000, 2500, 0, 0.55, 0.25, 0.25)}, 0.35});
    add({"buriedmatched", 0.2, {Hiss(1500, 1100, 0, 0.18, 0.01, 0.06), Tone(Wave::Triangle, 900, 700, 0, 0.05, 0.02, 0.4)}, 0.45});
    add({"buriedunmatched", 0.14, {Tone(Wave::Sine, 130, 100, 0, 0.12, 0.04), Hiss(900, 700, 0, 0.08, 0.002, 0.03, 0.5)}, 0.45});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 9; ++k) v.push_back(Hiss(6000, 5000, 0.05 * k + 0.01 * (k % 3), 0.03, 0.001, 0.008, 0.5 + 0.05 * k));
        add({"iceappear", 0.55, v, 0.4});
    }
    add({"icemelted", 0.45, {Tone(Wave::Sine, 1200, 400, 0, 0.12, 0.05), Hiss(5000, 3000, 0.05, 0.4, 0.05, 0.15, 0.5)}, 0.4});
    add({"iceunmatched", 0.12, {Tone(Wave::Sine, 2600, 2600, 0, 0.12, 0.03), Tone(Wave::Sine, 3900, 3900, 0, 0.08, 0.02, 0.5)}, 0.35});

    // The monkey.
    add({"monkey_clicked", 0.2, {Tone(Wave::Sine, 520, 360, 0, 0.18, 0.08), Tone(Wave::Triangle, 1040, 720, 0, 0.12, 0.04, 0.3)}, 0.5});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 7; ++k) v.push_back(Tone(Wave::Triangle, 1500 - 60 * k, 1400 - 60 * k, 0.05 * k, 0.03, 0.01));
        add({"monkey_escaped", 0.4, v, 0.4});
    }
    add({"monkey_fall", 0.45, {Tone(Wave::Sine, 1200, 300, 0, 0.45, 0.3), Tone(Wave::Triangle, 2400, 600, 0, 0.3, 0.15, 0.2)}, 0.45});
    {
        std::vector<Voice> grumpy, happy;
        for (int k = 0; k < 5; ++k) {
            grumpy.push_back(Tone(Wave::Triangle, k % 2 ? 620 : 480, k % 2 ? 560 : 430, 0.07 * k, 0.06, 0.03));
            happy.push_back(Tone(Wave::Sine, k % 2 ? 1100 : 900, k % 2 ? 1250 : 1000, 0.06 * k, 0.05, 0.025));
        }
        add({"monkey_matched_directly", 0.4, grumpy, 0.45});
        add({"monkey_matched_indirectly", 0.35, happy, 0.45});
    }
    add({"monkey_trapped", 0.2, {Hiss(3000, 2000, 0, 0.04, 0.001, 0.012), Tone(Wave::Sine, 140, 100, 0.01, 0.15, 0.05)}, 0.5});
    add({"monkey_trap_click", 0.16, {Hiss(900, 700, 0, 0.15, 0.02, 0.05)}, 0.35});

    // The magpie crow.
    add({"crow_clicked", 0.12, {Tone(Wave::Triangle, 1800, 1300, 0, 0.11, 0.05)}, 0.45});
    add({"crow_matched_directly", 0.35, {Tone(Wave::Square, 600, 430, 0, 0.25, 0.12, 0.7), Hiss(1200, 900, 0.1, 0.22, 0.02, 0.06, 0.6)}, 0.45});
    add({"crow_matched_indirectly", 0.32, {Hiss(1400, 1000, 0, 0.2, 0.02, 0.06), Tone(Wave::Sine, 1600, 2200, 0.18, 0.12, 0.05)}, 0.45});

    // The delicate bauble.
    add({"delicate_clicked", 0.1, {Tone(Wave::Sine, 3000, 3000, 0, 0.1, 0.03)}, 0.3});
    add({"delicate_falls", 0.45, {Tone(Wave::Sine, 1500, 600, 0, 0.45, 0.3)}, 0.4});
    {
        std::vector<Voice> v = {Hiss(6000, 4000, 0, 0.15, 0.002, 0.05)};
        for (int k = 0; k < 5; ++k) v.push_back(Tone(Wave::Sine, 2500 + 400 * k, 2500 + 400 * k, 0.03 + 0.04 * k, 0.06, 0.02, 0.5));
        add({"delicate_break", 0.35, v, 0.45});
    }
    add({"delicate_caught", 0.22, {Hiss(400, 300, 0, 0.12, 0.02, 0.04), Tone(Wave::Sine, 3000, 3000, 0.1, 0.1, 0.03, 0.5)}, 0.35});

    // The stones.
    add({"unswappable_clicked", 0.14, {Tone(Wave::Sine, 150, 120, 0, 0.12, 0.04), Hiss(800, 600, 0, 0.05, 0.001, 0.015, 0.6)}, 0.5});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 3; ++k) v.push_back(Tone(Wave::Sine, 140 - 15 * k, 110 - 15 * k, 0.12 * k, 0.1, 0.04));
        add({"unswappable_falls", 0.4, v, 0.5});
    }
    add({"unmatchable_clicked", 0.16, {Hiss(700, 500, 0, 0.15, 0.01, 0.05)}, 0.4});
    add({"unmatchable_falls", 0.55, {Hiss(300, 200, 0, 0.55, 0.05, 0.25), Tone(Wave::Sine, 90, 70, 0, 0.5, 0.2, 0.5)}, 0.5});
    add({"unmatchable_fly_back", 0.5, {Hiss(600, 1500, 0, 0.35, 0.1, 0.12), Tone(Wave::Sine, 120, 90, 0.38, 0.12, 0.04)}, 0.45});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 6; ++k) v.push_back(Hiss(900 - 80 * k, 700 - 80 * k, 0.05 * k, 0.06, 0.002, 0.02));
        add({"unmatchable_matched", 0.4, v, 0.45});
    }

    // The pearl and the sinking stone, with their hums.
    {
        std::vector<Voice> v;
        Chime(v, 1320, 0, 0.25);
        add({"add_dynamic_matched", 0.8, v, 0.45});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Triangle, 900, 900, 0, 0.04, 0.015), Tone(Wave::Triangle, 900, 900, 0.12, 0.04, 0.015)};
        for (int k = 0; k < 4; ++k) v.push_back(Tone(Wave::Sine, 1800 + 300 * k, 1800 + 300 * k, 0.2 + 0.05 * k, 0.1, 0.05, 0.4));
        add({"add_dynamic_item_used", 0.5, v, 0.45});
    }
    add({"add_dynamic_space_hum", 1.0, {{Wave::Sine, 220, 220, 0, 1.0, 0, 1, 1.0}, {Wave::Sine, 440, 440, 0, 1.0, 0, 1, 0.2}}, 0.18, 0, 1, true});
    {
        std::vector<Voice> v;
        Chime(v, 440, 0, 0.15);
        add({"remove_dynamic_matched", 0.6, v, 0.45});
    }
    add({"remove_dynamic_item_used", 0.6, {Tone(Wave::Sine, 400, 150, 0, 0.6, 0.3), Hiss(500, 200, 0.1, 0.45, 0.05, 0.2, 0.5)}, 0.45});
    add({"remove_dynamic_space_hum", 1.0, {{Wave::Sine, 110, 110, 0, 1.0, 0, 1, 1.0}, {Wave::Sine, 220, 220, 0, 1.0, 0, 1, 0.3}}, 0.2, 0, 1, true});
    {
        std::vector<Voice> v = {Hiss(7000, 7000, 0, 0.4, 0.39, 0.05)};
        Chime(v, 2093, 0.4, 0.3);
        add({"add_time_matched", 1.0, v, 0.45});
    }
    {
        std::vector<Voice> v;
        Chime(v, c5, 0, 0.4);
        Chime(v, e5, 0.02, 0.4, 0.8);
        Chime(v, g5, 0.04, 0.4, 0.7);
        v.push_back(Hiss(8000, 9000, 0.05, 0.6, 0.2, 0.2, 0.3));
        add({"exclusive_matched", 1.0, v, 0.5});
    }

    // Free gold and coins.
    {
        std::vector<Voice> v;
        for (int k = 0; k < 8; ++k) Chime(v, 2000 + 200 * (k % 4) + 100 * k, 0.05 * k, 0.08, 0.6);
        add({"free_gold_awarded", 0.8, v, 0.45});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Triangle, 1300, 1300, 0, 0.04, 0.015)};
        Chime(v, 1760, 0.04, 0.2);
        add({"free_gold_button", 0.5, v, 0.45});
    }
    {
        std::vector<Voice> v;
        Chime(v, 1568, 0, 0.2);
        Chime(v, 2093, 0.08, 0.2);
        add({"free_gold_matched", 0.6, v, 0.45});
    }
    add({"free_gold_off_bottom", 0.45, {Tone(Wave::Sine, 1200, 400, 0, 0.45, 0.25), Tone(Wave::Sine, 2400, 800, 0, 0.3, 0.12, 0.3)}, 0.4});
    {
        std::vector<Voice> v, g;
        Chime(v, 3000, 0, 0.12);
        Chime(g, 3200, 0, 0.15);
        add({"free_gold_ting", 0.45, v, 0.4});
        add({"gold_coin_ting", 0.5, g, 0.4});
    }
    {
        std::vector<Voice> v;
        for (int k = 0; k < 10; ++k) v.push_back({Wave::Sine, 3000.0 + 400 * (k % 5), 3200.0 + 400 * (k % 5), 0.1 * k, 0.08, 0.01, 0.03, 0.5});
        add({"free_gold_wand", 1.0, v, 0.2});
    }

    // Keys, locks, the warming orbel, tunnels and the end of swaps.
    {
        std::vector<Voice> v;
        for (int k = 0; k < 6; ++k) Chime(v, 2600 + 330 * ((k * 3) % 5), 0.035 * k, 0.05, 0.5);
        add({"keys_match", 0.45, v, 0.4});
    }
    add({"keys_unlock", 0.25, {Tone(Wave::Triangle, 1600, 1500, 0, 0.04, 0.012), Tone(Wave::Triangle, 1100, 1000, 0.1, 0.05, 0.015)}, 0.45});
    {
        std::vector<Voice> v;
        for (int k = 0; k < 5; ++k) Chime(v, 2600 - 250 * k, 0.06 * k, 0.05, 0.5);
        add({"key_off_bottom", 0.5, v, 0.4});
    }
    {
        std::vector<Voice> v;
        Chime(v, 660, 0, 0.3);
        Chime(v, 880, 0.15, 0.3);
        Chime(v, 1320, 0.3, 0.4);
        add({"lock_unlocked", 1.2, v, 0.45});
    }
    {
        std::vector<Voice> v = {Tone(Wave::Sine, 90, 50, 0, 0.4, 0.15)};
        for (int k = 0; k < 6; ++k) v.push_back(Hiss(3500, 3000, 0.05 + 0.05 * k, 0.03, 0.001, 0.01, 0.5));
        add({"warming_orbel_explodes", 0.45, v, 0.55});
    }
    add({"pass_through_tunnel", 0.35, {Hiss(700, 2000, 0, 0.35, 0.1, 0.12)}, 0.35});
    add({"zero_swaps", 0.45, {Tone(Wave::Triangle, 400, 100, 0, 0.4, 0.2), Hiss(600, 300, 0.3, 0.12, 0.002, 0.04, 0.6)}, 0.5});
    add({"gold_shimmer", 1.0, {{Wave::Sine, 880, 990, 0, 1.0, 0.4, 0.4, 0.6}, {Wave::Sine, 1320, 1480, 0, 1.0, 0.5, 0.4, 0.4}}, 0.35});

    // The end-of-board tally of the items left: rising pizzicato notes.
    add({"remaining_item", 0.2, {Tone(Wave::Triangle, 660, 660, 0, 0.2, 0.06)}, 0.45, 5, 1.1225});
    add({"remaining_item3", 0.2, {Tone(Wave::Triangle, 660, 660, 0, 0.2, 0.06)}, 0.3, 5, 1.1225});
    add({"remaining_item4", 0.2, {Tone(Wave::Triangle, 1320, 1320, 0, 0.2, 0.06)}, 0.3});
    add({"remaining_item6", 0.2, {Tone(Wave::Triangle, 1320, 1320, 0, 0.2, 0.06)}, 0.45});

    // Locks, the timer and the counters.
    add({"lock_click", 0.18, {Hiss(2500, 2200, 0, 0.05, 0.001, 0.015), Tone(Wave::Triangle, 700, 650, 0.05, 0.06, 0.02, 0.6),
                              Hiss(2300, 2000, 0.1, 0.05, 0.001, 0.015, 0.7)}, 0.4});
    add({"padlock_click", 0.2, {Tone(Wave::Triangle, 1500, 1400, 0, 0.04, 0.01), Tone(Wave::Triangle, 1300, 1200, 0.07, 0.04, 0.01),
                                Tone(Wave::Triangle, 1450, 1350, 0.14, 0.04, 0.01)}, 0.4});
    add({"tock", 0.05, {Tone(Wave::Sine, 900, 820, 0, 0.05, 0.012), Hiss(3000, 3000, 0, 0.008, 0.0005, 0.003, 0.4)}, 0.5});
    add({"timerhead4", 0.1, {Tone(Wave::Sine, 1200, 1800, 0, 0.08, 0.03)}, 0.35});
    add({"timertongue", 0.16, {Tone(Wave::Sine, 300, 900, 0, 0.15, 0.06), Tone(Wave::Triangle, 600, 1800, 0, 0.1, 0.03, 0.3)}, 0.4});
    add({"swaps_bumped", 0.12, {Tone(Wave::Triangle, 1100, 800, 0, 0.1, 0.03)}, 0.35});
    add({"silver_number_bumped", 0.12, {Tone(Wave::Triangle, 1300, 950, 0, 0.1, 0.03)}, 0.35});
    {
        std::vector<Voice> v;
        Chime(v, 988, 0, 0.15, 0.7);
        Chime(v, 1319, 0.12, 0.2, 0.7);
        add({"hint", 0.7, v, 0.3});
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
        add({kind == 0 ? "ready" : (kind == 1 ? "readyswaps" : "readylimited"), kind == 0 ? 1.0 : 1.7, v, 0.5});
    }
    // A board won, by art set: a short jingle, each set in its own key and
    // voice (bells for the harbour, pipes for the hills, brass for the sun).
    const double roots[] = {523.25, 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 493.88,
                            554.37, 622.25, 739.99, 830.61, 523.25};
    for (int set = 1; set <= 13; ++set) {
        std::vector<Voice> v;
        const double f = roots[set - 1] / 2;
        const double steps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 2.0};
        const double at[] = {0, 0.14, 0.28, 0.42, 0.62, 0.8};
        for (int k = 0; k < 6; ++k) {
            if (set % 3 == 0)
                Chime(v, f * steps[k] * 2, at[k], 0.25, 0.8);
            else if (set % 3 == 1)
                Marimba(v, f * steps[k] * 2, at[k], 0.2);
            else
                horn(v, f * steps[k], at[k], k == 5 ? 0.6 : 0.16);
        }
        static const char* const kWins[] = {"win1", "win2", "win3", "win4", "win5", "win6", "win7",
                                            "win8", "win9", "win10", "win11", "win12", "win13"};
        add({kWins[set - 1], 1.6, v, 0.55});
    }
    // The previews on a family member's card: a paper tick under the
    // pointer, a rising two-note chime when one is picked and a falling one
    // when it goes back, a pen scribble and a ding for a new check mark, and
    // a four-note fanfare when the member's last board is won.
    add({"preview_board_mouse_over", 0.08, {Tone(Wave::Triangle, 1900, 1700, 0, 0.06, 0.015), Hiss(4000, 3500, 0, 0.03, 0.001, 0.008, 0.3)}, 0.2});
    {
        std::vector<Voice> v;
        Chime(v, c5, 0, 0.15);
        Chime(v, g5, 0.1, 0.2);
        add({"preview_board_selected", 0.8, v, 0.4});
    }
    {
        std::vector<Voice> v;
        Chime(v, g5, 0, 0.15);
        Chime(v, c5, 0.1, 0.2);
        add({"preview_board_deselected", 0.8, v, 0.35});
    }
    {
        std::vector<Voice> v;
        for (int k = 0; k < 5; ++k) v.push_back(Hiss(2500 + 400 * (k % 2), 3000, 0.04 * k, 0.05, 0.005, 0.02, 0.35));
        Chime(v, e5 * 2, 0.24, 0.25);
        add({"checkmark_appears", 1.2, v, 0.4});
    }
    {
        std::vector<Voice> v;
        const double notes[] = {c5, e5, g5, c5 * 2};
        for (int k = 0; k < 4; ++k) {
            v.push_back(Tone(Wave::Triangle, notes[k], notes[k], 0.14 * k, k == 3 ? 0.9 : 0.2, k == 3 ? 0.35 : 0.1));
            Chime(v, notes[k], 0.14 * k, k == 3 ? 0.3 : 0.1, 0.5);
        }
        add({"all_character_boards_completed", 1.6, v, 0.45});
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
        double pitch = 1.0;
        for (int i = 1; i <= score.variants; ++i, pitch *= score.step)
            ok = WriteWav(base + std::to_string(i) + ".wav", Mix(score, pitch), 1, kRate) && ok;
    }
    return ok;
}
