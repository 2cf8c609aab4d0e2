// The game screen's music: the family tree's theme and its expert-mode form
// in a minor key, the light string bed of the generation stories, one piece
// per generation on that generation's instrument, and one ambience loop per
// generation (waves and gulls, clocks and rivers, wind and bells). Every
// track is a seamless mono loop written as Ogg Vorbis, the pieces at
// 44100 Hz, the ambiences at 22050 Hz: the pieces' notes wrap around
// the end of the loop, and the noise of the ambiences is cross-faded from
// its tail into its head. The tracks are made side by side, one thread each,
// since together they are many minutes; each piece's repeated phrases are
// made once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Assets.h"
#include "Voices.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
// The ambiences are beds of filtered noise and a few calls and bells under
// 10 kHz: at half the pieces' rate they keep what is heard, and cost half as
// much to make and to encode. The mixer brings them up to the device's rate.
constexpr int kAmbienceRate = 22050;
// Long enough that the calls scattered over an ambience do not come round
// in a pattern one notices, short enough to encode quickly.
constexpr double kAmbienceSeconds = 40.0;
constexpr double kNyquistGuard = 18000.0;

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A loop that voices are added into; a voice running past the end goes on
// at the start, so the loop has no seam. The pieces are mono: their voices
// stand near the middle, and a second channel would double the encoding,
// the slowest part of making them, for a spread a player hardly hears.
struct Loop {
    size_t frames;
    std::vector<float> samples;

    explicit Loop(double seconds) : Loop(size_t(seconds * kRate)) {}
    explicit Loop(size_t n) : frames(n), samples(frames, 0.0f) {}

    template <typename F>
    void Add(double start, double length, F f)
    {
        size_t at = size_t(start * kRate) % frames;
        const size_t count = size_t(length * kRate);
        for (size_t i = 0; i < count; ++i) {
            samples[at] += float(f(double(i) / kRate));
            if (++at == frames) {
                at = 0;
            }
        }
    }
    // Adds count frames of a part from frame at on, the part read round
    // and round from its start: a phrase rendered once, heard where it
    // repeats.
    void Mix(const Loop& part, size_t at, size_t count)
    {
        size_t from = 0, to = at % frames;
        for (size_t i = 0; i < count; ++i) {
            samples[to] += part.samples[from];
            if (++from == part.frames) {
                from = 0;
            }
            if (++to == frames) {
                to = 0;
            }
        }
    }
    // At the music's level.
    std::vector<float> Finished(double level) const
    {
        std::vector<float> out = samples;
        LevelMusic(out, level);
        return out;
    }
};

// ---------------------------------------------------------------- instruments

// A sustained or decaying tone of a few harmonics: the reeds, pipes, bowed
// strings, glass and brass of the pieces.
struct Timbre {
    std::array<double, 6> harmonics;
    double attack;
    double decay;      // time constant; 0 holds the note
    double release;
    double vibrato;    // depth as a share of the pitch
    double tremolo;    // depth of a 5 Hz swell
    double brightness; // how fast the upper harmonics die, per harmonic
};

constexpr Timbre kConcertina{{1, .6, .7, .3, .35, .15}, .03, 0, .06, 0, .08, 0};
constexpr Timbre kOrgan{{1, .7, 0, .45, 0, .2}, .05, 0, .12, 0, 0, 0};
constexpr Timbre kWhistle{{1, .12, .05, 0, 0, 0}, .03, 0, .05, .004, 0, 0};
constexpr Timbre kFlute{{1, .25, .08, .03, 0, 0}, .06, 0, .08, .005, .03, 0};
constexpr Timbre kFiddle{{1, .5, .33, .25, .2, .16}, .06, 0, .08, .006, 0, .4};
constexpr Timbre kGlass{{1, 0, .2, 0, .05, 0}, .12, 2.5, .3, .002, .05, 0};
constexpr Timbre kBrass{{1, .7, .5, .35, .2, .1}, .05, 0, .09, .002, 0, .2};
constexpr Timbre kHorn{{1, .4, .15, .05, 0, 0}, .12, 0, .2, .002, 0, 0};
constexpr Timbre kStrings{{1, .4, .2, .1, 0, 0}, .45, 0, .45, .003, 0, 0};

// The voices are called once for each sample in turn, from t = 0 on (the
// loops' Add does so), and step their oscillators and decays (Voices.h).
using voices::Decay;
using voices::Rotor;

auto Tone(const Timbre& tb, double freq, double length, double amp)
{
    // The harmonics below the guard, those above would fold back.
    size_t harmonics = 0;
    while (harmonics < tb.harmonics.size() && freq * double(harmonics + 1) <= kNyquistGuard) {
        ++harmonics;
    }
    return [tb, freq, length, amp, harmonics, rotor = Rotor(freq, kRate),
            dim = Decay(tb.brightness > 0 ? 1 / tb.brightness : 0, kRate), decay = Decay(tb.decay, kRate),
            swell = Rotor(5, kRate), waver = Rotor(5.2, kRate)](double t) mutable {
        double env = 1;
        if (t < tb.attack) {
            env = t / tb.attack;
        } else if (tb.decay > 0) {
            env = decay.Step();
        }
        env *= std::clamp((length - t) / tb.release, 0.0, 1.0);
        // The rotor gives the phase's sine and cosine. The vibrato, coming
        // in over the first 0.3 s, bends each step by depth sin(5.2 Hz), so
        // the pitch wavers by that share however long the note is held.
        double c = rotor.c, current = rotor.s;
        if (tb.vibrato > 0) {
            rotor.Step(2 * kPi * freq / kRate * tb.vibrato * std::min(1.0, t / 0.3) * waver.s);
            waver.Step();
        } else {
            rotor.Step();
        }
        // The harmonics by the recurrence sin((n+1)x) = 2 cos(x) sin(nx) -
        // sin((n-1)x), each dimmed by its share of the brightness decay.
        const double dimmed = dim.Step();
        double previous = 0, fade = 1, s = 0;
        for (size_t n = 0; n < harmonics; ++n) {
            s += tb.harmonics[n] * fade * current;
            const double next = 2 * c * current - previous;
            previous = current;
            current = next;
            fade *= dimmed;
        }
        double tremolo = 1;
        if (tb.tremolo > 0) {
            tremolo += tb.tremolo * swell.s;
            swell.Step();
        }
        return amp * env * tremolo * s;
    };
}

auto Pluck(double freq, double tau, double amp, double bright)
{
    return voices::Pluck(freq, tau, amp, bright, kRate);
}

auto Bell(double freq, double tau, double amp, int rate = kRate)
{
    return voices::Bell(freq, tau, amp, rate, std::min(kNyquistGuard, 0.45 * rate));
}

// A hand drum: a falling thump with a short skin slap.
auto Drum(double freq, double amp, unsigned seed)
{
    return [=](double t) {
        const double k = std::log(0.6) / 0.25;
        const double phase = freq * (std::exp(k * t) - 1) / k;
        // The slap: a hashed noise burst of a few milliseconds.
        unsigned h = unsigned(t * kRate) * 2654435761u ^ seed;
        h ^= h >> 13;
        const double noise = double(h & 0xFFFF) / 32768.0 - 1.0;
        return amp * (std::exp(-t / 0.12) * std::sin(2 * kPi * phase) + 0.25 * std::exp(-t / 0.008) * noise);
    };
}

// ---------------------------------------------------------------- the pieces

enum class Lead { kHarp, kMusicBox, kWhistle, kGlass, kFiddle, kHandbell, kOrgan, kLute, kConcertina, kFlute,
                  kBrass, kHorn, kNone };
enum class Backing { kArpeggio, kPad, kOompah, kOrganPad, kLutePicking, kHornPad };

struct Piece {
    const char* file;
    int bpm;
    int meter;           // beats to a bar
    int sub;             // melody steps to a beat
    int root;            // the key, in semitones from A4
    bool minor;
    std::array<int, 8> chords;   // scale degrees of an eight-bar phrase
    Lead lead;
    Backing backing;
    int drum;            // 0 none, 1 a tabor on the beats, 2 a slow sea drum
    bool bells;          // a bell on each phrase's downbeats
    unsigned seed;
};

struct MelodyNote {
    int slot;
    int slots;
    int degree;
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int DegreeToSemitone(const Piece& p, int degree)
{
    const int* scale = p.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - octave * 7;
    return p.root + scale[step] + 12 * octave;
}

// An eight-bar phrase: stepwise motion through the scale, chord tones on
// the bars' first steps, now and then a held note or a breath, and the
// last bar resting on the key note.
std::vector<MelodyNote> Phrase(const Piece& p, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    const int steps[] = {-2, -1, -1, 1, 1, 2};
    std::uniform_int_distribution<int> step(0, 5);
    const int perBar = p.meter * p.sub;
    std::vector<MelodyNote> notes;
    int degree = 4;
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = p.chords[size_t(bar)];
        if (bar == 7) {
            notes.push_back({bar * perBar, perBar, 7});
            break;
        }
        for (int s = 0; s < perBar; ++s) {
            const int slot = bar * perBar + s;
            if (s == 0) {
                // The nearest tone of the bar's chord.
                int best = degree;
                int bestDistance = 99;
                for (int octave = 0; octave <= 1; ++octave) {
                    for (int tone : {0, 2, 4}) {
                        const int d = chord + tone + 7 * octave;
                        if (std::abs(d - degree) < bestDistance) {
                            bestDistance = std::abs(d - degree);
                            best = d;
                        }
                    }
                }
                degree = best;
                notes.push_back({slot, 1, degree});
                continue;
            }
            const int roll = percent(random);
            if (roll < 28 && !notes.empty()) {
                ++notes.back().slots;   // held
                continue;
            }
            if (roll < 34) {
                continue;               // a breath
            }
            degree = std::clamp(degree + steps[step(random)], 1, 11);
            notes.push_back({slot, 1, degree});
        }
    }
    return notes;
}

// The lead instrument's note.
void PlayLead(Loop& loop, Lead lead, double start, double length, double freq)
{
    switch (lead) {
    case Lead::kHarp:
        loop.Add(start, 2.2, Pluck(freq, 0.8, 0.22, 0.35));
        break;
    case Lead::kMusicBox:
        loop.Add(start, 1.6, Pluck(freq * 2, 0.5, 0.2, 0.5));
        loop.Add(start, 0.5, Bell(freq * 4, 0.08, 0.04));
        break;
    case Lead::kWhistle:
        loop.Add(start, length, Tone(kWhistle, freq * 2, length, 0.16));
        break;
    case Lead::kGlass:
        loop.Add(start, length + 1.5, Tone(kGlass, freq * 2, length + 1.5, 0.16));
        break;
    case Lead::kFiddle:
        loop.Add(start, length, Tone(kFiddle, freq, length, 0.12));
        break;
    case Lead::kHandbell:
        loop.Add(start, 2.4, Bell(freq * 2, 0.9, 0.18));
        break;
    case Lead::kOrgan:
        loop.Add(start, length, Tone(kOrgan, freq, length, 0.12));
        break;
    case Lead::kLute:
        loop.Add(start, 1.4, Pluck(freq, 0.45, 0.22, 0.7));
        break;
    case Lead::kConcertina:
        loop.Add(start, length, Tone(kConcertina, freq, length, 0.1));
        break;
    case Lead::kFlute:
        loop.Add(start, length, Tone(kFlute, freq * 2, length, 0.16));
        break;
    case Lead::kBrass:
        loop.Add(start, length, Tone(kBrass, freq, length, 0.11));
        break;
    case Lead::kHorn:
        loop.Add(start, length, Tone(kHorn, freq / 2, length, 0.16));
        break;
    case Lead::kNone:
        break;
    }
}

// One bar of the accompaniment on the chord of that scale degree.
void PlayBacking(Loop& loop, const Piece& p, double start, double bar, double beat, int chord)
{
    const int root = DegreeToSemitone(p, chord) - 12;
    const int third = DegreeToSemitone(p, chord + 2) - 12;
    const int fifth = DegreeToSemitone(p, chord + 4) - 12;
    const double bass = Note(root - 12);
    switch (p.backing) {
    case Backing::kArpeggio:
    case Backing::kLutePicking: {
        const double tau = p.backing == Backing::kLutePicking ? 0.35 : 0.7;
        const double bright = p.backing == Backing::kLutePicking ? 0.7 : 0.3;
        loop.Add(start, 2.4, Pluck(bass, 1.0, 0.2, 0.3));
        const int tones[] = {root, third, fifth, third + 12};
        const int notesPerBar = p.meter * (p.sub > 1 ? 2 : 1);
        for (int k = 1; k < notesPerBar; ++k) {
            loop.Add(start + k * bar / notesPerBar, 1.4,
                     Pluck(Note(tones[k % 4]), tau, 0.07, bright));
        }
        break;
    }
    case Backing::kOompah:
        for (int b = 0; b < p.meter; ++b) {
            if (b % 2 == 0) {
                loop.Add(start + b * beat, beat * 0.9, Pluck(bass, 0.5, 0.2, 0.4));
            } else {
                for (int n : {root + 12, third + 12, fifth}) {
                    loop.Add(start + b * beat, beat * 0.45, Tone(kConcertina, Note(n), beat * 0.45, 0.025));
                }
            }
        }
        break;
    case Backing::kPad:
    case Backing::kOrganPad:
    case Backing::kHornPad: {
        const Timbre& tb = p.backing == Backing::kOrganPad ? kOrgan : (p.backing == Backing::kHornPad ? kHorn : kStrings);
        const double held = bar + 0.3;
        for (int n : {root, third, fifth}) {
            loop.Add(start, held, Tone(tb, Note(n), held, 0.035));
        }
        loop.Add(start, held, Tone(tb, bass, held, 0.04));
        break;
    }
    }
}

bool WritePiece(const std::string& gameDir, const Piece& p)
{
    const double beat = 60.0 / p.bpm;
    const double bar = beat * p.meter;
    // The accompaniment repeats every phrase and the melody every round of
    // its variants (phrases a and b, then both an octave higher), so one
    // round holds everything the piece has to say: a longer loop would only
    // hold the same round again, and cost as much again to encode.
    const int phrases = p.lead == Lead::kNone ? 1 : (p.lead == Lead::kHorn ? 2 : 4);
    const int bars = phrases * 8;
    Loop loop(bars * bar);
    auto phraseFrame = [&](int phrase) { return phrase == phrases ? loop.frames : size_t(phrase * 8 * bar * kRate); };
    const size_t phraseFrames = phraseFrame(1);

    // Every phrase has the same eight bars of accompaniment, so they are
    // made once, as a loop of a phrase whose ringing tails run on into its
    // start, the way they run into the next phrase.
    Loop backing(phraseFrames);
    for (int k = 0; k < 8; ++k) {
        const double start = k * bar;
        PlayBacking(backing, p, start, bar, beat, p.chords[size_t(k)]);
        for (int beatIndex = 0; beatIndex < p.meter && p.drum == 1; ++beatIndex) {
            backing.Add(start + beatIndex * beat, 0.4,
                        Drum(beatIndex == 0 ? 110 : 150, beatIndex == 0 ? 0.22 : 0.12, p.seed + unsigned(k)));
        }
        if (p.drum == 2) {
            backing.Add(start, 1.2, Drum(55, 0.35, p.seed + unsigned(k)));
        }
        if (p.bells && k % 4 == 0) {
            backing.Add(start, 4.0, Bell(Note(DegreeToSemitone(p, p.chords[size_t(k)]) + 12), 1.4, 0.06));
        }
    }
    for (int phrase = 0; phrase < phrases; ++phrase) {
        loop.Mix(backing, phraseFrame(phrase), phraseFrame(phrase + 1) - phraseFrame(phrase));
    }

    // The melody alternates two phrases, and every second strain sings an
    // octave higher: four phrases made once each, with room for the last
    // note's tail.
    const std::vector<MelodyNote> a = Phrase(p, p.seed);
    const std::vector<MelodyNote> b = Phrase(p, p.seed * 7 + 3);
    const double step = beat / p.sub;
    std::vector<Loop> melodies;
    for (int variant = 0; variant < 4; ++variant) {
        const int lift = variant >= 2 && p.lead != Lead::kHorn ? 12 : 0;
        melodies.emplace_back(phraseFrames + size_t((2 * bar + 3.0) * kRate));
        for (const MelodyNote& n : variant % 2 == 0 ? a : b) {
            const double length = n.slots * step * 0.95;
            PlayLead(melodies.back(), p.lead, n.slot * step, length, Note(DegreeToSemitone(p, n.degree) + lift));
        }
    }
    for (int phrase = 0; phrase < phrases; ++phrase) {
        const Loop& melody = melodies[size_t(phrase % 2 + ((phrase / 2) % 2) * 2)];
        loop.Mix(melody, phraseFrame(phrase), melody.frames);
    }
    // At 0.4 a mono piece encodes a tenth faster than at 0.3 (less of the
    // encoder's noise normalisation), for files a few per cent larger.
    return WriteOgg(gameDir + "music/" + p.file, loop.Finished(kMusicLevel), 1, kRate, 0.4f);
}

// ---------------------------------------------------------------- the ambiences

// Seamless noise: a buffer longer than the loop by the cross-fade, whose
// tail is faded into its head. The ambience is mono (a second channel would
// double the encoding) and mixed as two channels folded into one: each bed
// is two unrelated noises, as its left and right were, and beds and voices
// are added at 1/sqrt(2), so calls stand against the beds as they did from
// the middle of two speakers.
struct Ambience {
    static constexpr double kCrossFade = 3.0;
    static constexpr size_t kEnvelopeStep = 16;
    double seconds;
    size_t frames, fade;
    std::vector<double> samples;
    std::mt19937 random;

    Ambience(double s, unsigned seed)
        : seconds(s), frames(size_t(s * kAmbienceRate)), fade(size_t(kCrossFade * kAmbienceRate)),
          samples(frames + fade, 0.0), random(seed)
    {
    }
    size_t Length() const { return frames + fade; }
    double White() { return std::uniform_real_distribution<double>(-1.0, 1.0)(random); }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }

    // Noise through a low-pass and a high-pass (one pole each, cut-offs in
    // Hz), its loudness shaped by env (time in seconds).
    template <typename Env>
    void Noise(double low, double high, double amp, Env env)
    {
        // White noise in -1..1 scaled so its power a hertz is that of
        // noise at the pieces' rate: the beds keep their loudness against
        // the calls and bells.
        const double whiteScale = std::sqrt(double(kAmbienceRate) / kRate) / 4503599627370496.0 / std::sqrt(2.0);
        const double a = 1 - std::exp(-2 * kPi * low / kAmbienceRate);
        const double hp = high > 0 ? 1 - std::exp(-2 * kPi * high / kAmbienceRate) : 0;
        for (int ch = 0; ch < 2; ++ch) {
            double lp = 0, slow = 0;
            // A whole bed of noise from a xorshift generator seeded by the
            // ambience's own: many times cheaper a sample than the twister.
            const uint64_t high = random();
            uint64_t state = (high << 32 | random()) | 1;
            // The envelopes move over tens of milliseconds at the least:
            // worked out every kEnvelopeStep samples and drawn straight in
            // between, they cost a sixteenth of their sines and searches.
            double gain = 0, next = env(0.0, ch), step = 0;
            for (size_t i = 0; i < Length(); ++i) {
                if (i % kEnvelopeStep == 0) {
                    gain = next;
                    next = env(double(i + kEnvelopeStep) / kAmbienceRate, ch);
                    step = (next - gain) / kEnvelopeStep;
                }
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                const double white = double(int64_t(state) >> 11) * whiteScale;
                lp += a * (white - lp);
                slow += hp * (lp - slow);
                samples[i] += amp * gain * (lp - slow);
                gain += step;
            }
        }
    }
    // A voice at a time.
    template <typename F>
    void Voice(double start, double length, F f)
    {
        const size_t first = size_t(start * kAmbienceRate);
        const size_t count = size_t(length * kAmbienceRate);
        for (size_t i = 0; i < count && first + i < Length(); ++i) {
            samples[first + i] += f(double(i) / kAmbienceRate) / std::sqrt(2.0);
        }
    }
    // A slow swell of the given period, fitted to a whole number of periods
    // in the loop: 0 at its trough, 1 at its crest.
    double Swell(double t, double period, double phase) const
    {
        const double cycles = std::max(1.0, std::round(seconds / period));
        return 0.5 + 0.5 * std::sin(2 * kPi * cycles * t / seconds + phase);
    }
    // The loop, its head cross-faded with the tail that runs past its end,
    // at the ambience's level. The two are unrelated noise, so the fade
    // keeps their power (sine and cosine), not their sum, even.
    std::vector<float> Finished(double level) const
    {
        std::vector<float> out(frames);
        for (size_t i = 0; i < frames; ++i) {
            double v = samples[i];
            if (i < fade) {
                const double k = kPi / 2 * double(i) / double(fade);
                v = samples[i] * std::sin(k) + samples[frames + i] * std::cos(k);
            }
            out[i] = float(v);
        }
        LevelMusic(out, level);
        return out;
    }
};

// A gull's cry: two or three falling calls.
void Gull(Ambience& a, double at)
{
    const double f0 = a.Uniform(1100, 1500);
    const int calls = 2 + int(a.Uniform(0, 2));
    for (int c = 0; c < calls; ++c) {
        const double len = a.Uniform(0.18, 0.3);
        a.Voice(at + c * 0.32, len, [=](double t) {
            const double f = f0 * (1 - 0.3 * t / len);
            const double env = std::sin(kPi * t / len);
            const double x = 2 * kPi * f * t;
            return 0.08 * env * env * (std::sin(x) + 0.4 * std::sin(2 * x) + 0.2 * std::sin(3 * x));
        });
    }
}

void Bird(Ambience& a, double at)
{
    const int chirps = 3 + int(a.Uniform(0, 4));
    const double f0 = a.Uniform(2800, 4200);
    for (int c = 0; c < chirps; ++c) {
        const double len = a.Uniform(0.05, 0.09);
        const double up = a.Uniform(0.9, 1.4);
        a.Voice(at + c * a.Uniform(0.08, 0.14), len, [=](double t) {
            const double f = f0 * (1 + (up - 1) * t / len);
            return 0.05 * std::sin(kPi * t / len) * std::sin(2 * kPi * f * t);
        });
    }
}

void Bells(Ambience& a, double at, double freq, double amp)
{
    a.Voice(at, 5.0, Bell(freq, 1.8, amp, kAmbienceRate));
}

// Sheep or goat bells: a little cluster of clanks.
void FlockBells(Ambience& a, double at, double freq)
{
    const int clanks = 2 + int(a.Uniform(0, 3));
    for (int c = 0; c < clanks; ++c) {
        a.Voice(at + c * a.Uniform(0.15, 0.35), 1.2,
                Bell(freq * a.Uniform(0.97, 1.03), 0.25, 0.05, kAmbienceRate));
    }
}

// Waves on a shore: a low roar that swells and falls, with foam on top.
void Waves(Ambience& a, double period, double amp)
{
    a.Noise(350, 40, amp, [&a, period](double t, int ch) {
        const double s = a.Swell(t, period, ch ? 0.7 : 0.0);
        return 0.25 + 0.75 * s * s;
    });
    a.Noise(6000, 1500, amp * 0.35, [&a, period](double t, int ch) {
        const double s = a.Swell(t, period, ch ? 0.9 : 0.2);
        return s * s * s;
    });
}

void Wind(Ambience& a, double amp, double gust)
{
    a.Noise(700, 150, amp, [&a, gust](double t, int ch) {
        return 0.4 + 0.6 * a.Swell(t, gust, ch ? 1.3 : 0.0) * a.Swell(t, gust * 2.7, 0.5);
    });
}

// Water lapping against stone: short soft slaps at random.
void Lapping(Ambience& a, double rate, double amp)
{
    std::vector<double> slaps;
    for (double t = 0; t < a.seconds + Ambience::kCrossFade; t += a.Uniform(0.3, 2.0 / rate)) {
        slaps.push_back(t);
    }
    a.Noise(900, 120, amp, [slaps](double t, int) {
        double v = 0.15;
        auto it = std::upper_bound(slaps.begin(), slaps.end(), t);
        if (it != slaps.begin()) {
            const double since = t - *(it - 1);
            v += std::exp(-since / 0.12) * std::min(1.0, since / 0.02);
        }
        return v;
    });
}

using AmbienceRecipe = void (*)(Ambience&);

struct AmbienceTrack {
    const char* file;
    AmbienceRecipe recipe;
    unsigned seed;
};

// Events spread over the loop, leaving the cross-fade alone.
template <typename F>
void Scatter(Ambience& a, double every, F f)
{
    for (double t = a.Uniform(0.5, every); t < a.seconds - 3; t += a.Uniform(every * 0.6, every * 1.4)) {
        f(t);
    }
}

const AmbienceTrack kAmbiences[] = {
    // 12: the harbour of Marrowby: waves, gulls, creaking rigging.
    {"ambi_generation12.ogg", [](Ambience& a) {
         Waves(a, 7.5, 0.5);
         Scatter(a, 6.0, [&a](double t) { Gull(a, t); });
         Scatter(a, 4.0, [&a](double t) {
             a.Voice(t, 0.6, [](double x) {
                 return 0.04 * std::sin(kPi * x / 0.6) * std::sin(2 * kPi * (140 + 40 * x) * x) *
                        (0.6 + 0.4 * std::sin(2 * kPi * 23 * x));
             });
         });
     }, 12u},
    // 11: a clock ticking by the river.
    {"ambi_generation11.ogg", [](Ambience& a) {
         a.Noise(1200, 200, 0.25, [](double, int) { return 1.0; });
         for (int s = 0; s < int(a.seconds + Ambience::kCrossFade); ++s) {
             const double f = s % 2 ? 1900 : 1500;
             a.Voice(s, 0.03, [f](double t) { return 0.25 * std::exp(-t / 0.006) * std::sin(2 * kPi * f * t); });
         }
     }, 11u},
    // 10: canal water and birds.
    {"ambi_generation10.ogg", [](Ambience& a) {
         Lapping(a, 1.2, 0.4);
         Scatter(a, 5.0, [&a](double t) { Bird(a, t); });
     }, 10u},
    // 9: the kiln's roar by the lake.
    {"ambi_generation9.ogg", [](Ambience& a) {
         a.Noise(140, 20, 0.7, [&a](double t, int ch) { return 0.7 + 0.3 * a.Swell(t, 5.0, ch); });
         Lapping(a, 0.8, 0.25);
         Scatter(a, 0.7, [&a](double t) {
             a.Voice(t, 0.02, [](double x) { return 0.05 * std::exp(-x / 0.004) * std::sin(2 * kPi * 2500 * x); });
         });
     }, 9u},
    // 8: wind on the meadow, sheep bells.
    {"ambi_generation8.ogg", [](Ambience& a) {
         Wind(a, 0.5, 6.0);
         Scatter(a, 5.0, [&a](double t) { FlockBells(a, t, 880); });
     }, 8u},
    // 7: surf on the salt flats, gulls.
    {"ambi_generation7.ogg", [](Ambience& a) {
         Waves(a, 5.5, 0.6);
         Scatter(a, 8.0, [&a](double t) { Gull(a, t); });
     }, 7u},
    // 6: the library's hush, bells far off.
    {"ambi_generation6.ogg", [](Ambience& a) {
         a.Noise(500, 60, 0.2, [](double, int) { return 1.0; });
         Scatter(a, 14.0, [&a](double t) { Bells(a, t, 330, 0.05); });
         Scatter(a, 7.0, [&a](double t) {
             a.Voice(t, 0.35, [&a](double x) { return 0.03 * std::sin(kPi * x / 0.35) * a.White(); });
         });
     }, 6u},
    // 5: the mill wheel's splash and the race.
    {"ambi_generation5.ogg", [](Ambience& a) {
         a.Noise(1500, 300, 0.3, [](double, int) { return 1.0; });
         const double turn = a.seconds / std::round(a.seconds / 1.6);
         a.Noise(4000, 600, 0.45, [turn](double t, int ch) {
             const double since = std::fmod(t + (ch ? 0.1 : 0.0), turn);
             return std::exp(-since / 0.25);
         });
     }, 5u},
    // 4: a storm: wind and heavy waves.
    {"ambi_generation4.ogg", [](Ambience& a) {
         Waves(a, 6.5, 0.6);
         Wind(a, 0.55, 4.0);
     }, 4u},
    // 3: the harbour's bustle: voices, hammers, gulls.
    {"ambi_generation3.ogg", [](Ambience& a) {
         a.Noise(900, 250, 0.3, [&a](double t, int ch) {
             return 0.5 + 0.5 * a.Swell(t, 1.3, ch) * a.Swell(t, 3.1, 0.4);
         });
         Scatter(a, 2.5, [&a](double t) {
             for (int k = 0; k < 3; ++k) {
                 a.Voice(t + k * 0.45, 0.05,
                         [](double x) { return 0.12 * std::exp(-x / 0.01) * std::sin(2 * kPi * 600 * x); });
             }
         });
         Scatter(a, 9.0, [&a](double t) { Gull(a, t); });
     }, 3u},
    // 2: mountain wind, goat bells.
    {"ambi_generation2.ogg", [](Ambience& a) {
         Wind(a, 0.45, 8.0);
         Scatter(a, 6.0, [&a](double t) { FlockBells(a, t, 1320); });
     }, 2u},
    // 1: the palace fountain and birdsong.
    {"ambi_generation1.ogg", [](Ambience& a) {
         a.Noise(4500, 900, 0.25, [&a](double t, int ch) { return 0.8 + 0.2 * a.Swell(t, 2.0, ch); });
         Scatter(a, 3.0, [&a](double t) { Bird(a, t); });
     }, 1u},
};

bool WriteAmbience(const std::string& gameDir, const AmbienceTrack& track)
{
    Ambience a(kAmbienceSeconds, 7919u * track.seed);
    track.recipe(a);
    // A higher quality than the pieces': at this rate the encoder's noise fill
    // would otherwise lift the beds by half a decibel; the files stay smaller
    // than they were at 44100 Hz.
    return WriteOgg(gameDir + "music/" + track.file, a.Finished(kAmbienceLevel), 1, kAmbienceRate, 0.7f);
}

// Degrees of eight-bar phrases.
constexpr std::array<int, 8> kFolk{0, 3, 4, 0, 5, 3, 4, 0};
constexpr std::array<int, 8> kDance{0, 4, 0, 4, 3, 0, 4, 0};
constexpr std::array<int, 8> kAir{0, 5, 3, 4, 0, 5, 4, 0};
constexpr std::array<int, 8> kHymn{0, 3, 0, 4, 5, 3, 4, 0};

const Piece kPieces[] = {
    // The family theme: harp and wooden flute, warm.
    {"familytree.ogg", 96, 3, 2, -4, false, kFolk, Lead::kFlute, Backing::kArpeggio, 0, false, 1300u},
    // The same theme in a minor key over low brass: the expert mode's tree.
    {"generation13.ogg", 88, 3, 2, -4, true, kFolk, Lead::kHorn, Backing::kHornPad, 0, false, 1300u},
    // The bed under the generation stories.
    {"bumper.ogg", 64, 4, 1, -7, false, kAir, Lead::kNone, Backing::kPad, 0, false, 77u},
    {"generation12.ogg", 116, 2, 3, -7, false, kDance, Lead::kConcertina, Backing::kOompah, 0, false, 12u},
    {"generation11.ogg", 120, 3, 1, -2, false, kHymn, Lead::kMusicBox, Backing::kArpeggio, 0, false, 11u},
    {"generation10.ogg", 112, 4, 2, -7, false, kDance, Lead::kWhistle, Backing::kArpeggio, 1, false, 10u},
    {"generation9.ogg", 72, 3, 1, -5, true, kAir, Lead::kGlass, Backing::kPad, 0, false, 9u},
    {"generation8.ogg", 116, 4, 2, 0, false, kDance, Lead::kFiddle, Backing::kOompah, 1, false, 8u},
    {"generation7.ogg", 96, 3, 1, -4, false, kFolk, Lead::kHandbell, Backing::kPad, 0, true, 7u},
    {"generation6.ogg", 68, 4, 1, -7, true, kHymn, Lead::kOrgan, Backing::kOrganPad, 0, true, 6u},
    {"generation5.ogg", 96, 2, 3, -2, true, kFolk, Lead::kLute, Backing::kLutePicking, 1, false, 5u},
    {"generation4.ogg", 80, 4, 2, 0, true, kAir, Lead::kHarp, Backing::kPad, 2, false, 4u},
    {"generation3.ogg", 100, 4, 1, -5, true, kDance, Lead::kConcertina, Backing::kOompah, 1, false, 3u},
    {"generation2.ogg", 84, 3, 1, 3, false, kAir, Lead::kFlute, Backing::kHornPad, 0, false, 2u},
    {"generation1.ogg", 76, 4, 1, 1, false, kHymn, Lead::kBrass, Backing::kArpeggio, 1, true, 1u},
};

}  // namespace

// Every piece and ambience of the game screen, on threads of their own.
ASSET_GENERATOR(GameMusic)
{
    std::vector<std::thread> workers;
    const size_t pieces = sizeof(kPieces) / sizeof(kPieces[0]);
    const size_t ambiences = sizeof(kAmbiences) / sizeof(kAmbiences[0]);
    std::vector<char> ok(pieces + ambiences, 0);
    for (size_t i = 0; i < pieces; ++i) {
        workers.emplace_back([&, i] { ok[i] = WritePiece(gameDir, kPieces[i]); });
    }
    for (size_t i = 0; i < ambiences; ++i) {
        workers.emplace_back([&, i] { ok[pieces + i] = WriteAmbience(gameDir, kAmbiences[i]); });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    return std::all_of(ok.begin(), ok.end(), [](char v) { return v != 0; });
}
