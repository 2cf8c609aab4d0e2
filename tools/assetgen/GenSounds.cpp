// The menu sounds, the main-menu music and the family tree's slider click and
// scrolling breeze, synthesised from sines, plucks, bells and filtered noise.
// Effects are mono 16-bit WAV at 22050 Hz; the music is a seamless stereo
// loop at 44100 Hz. Everything is tonal and enveloped, so nothing
// clicks or hisses.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Assets.h"
#include "Voices.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

// A mono buffer that voices are added into at a time in seconds.
struct Track {
    int rate;
    std::vector<float> samples;
    Track(int r, double seconds) : rate(r), samples(static_cast<size_t>(seconds * r), 0.0f) {}

    // Adds f(t) for t in [0, length) starting at the given time.
    template <typename F>
    void Add(double start, double length, F f)
    {
        size_t first = static_cast<size_t>(start * rate);
        size_t count = static_cast<size_t>(length * rate);
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            samples[first + i] += static_cast<float>(f(static_cast<double>(i) / rate));
        }
    }
    // Levelled (Assets.h) with both ends faded, so neither clicks.
    std::vector<float> Finished(double level, bool loops = false)
    {
        LevelSound(samples, 1, rate, level, loops);
        return samples;
    }
};

double Triangle(double phase)
{
    double x = phase - std::floor(phase);
    return x < 0.5 ? 4 * x - 1 : 3 - 4 * x;
}

// Linear attack, exponential decay with time constant tau.
double Envelope(double t, double attack, double tau)
{
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

// A sine whose pitch glides exponentially from f0 to f1 over the length.
auto Glide(double f0, double f1, double length, double attack, double tau, double amp)
{
    return [=](double t) {
        double k = std::log(f1 / f0) / length;
        double phase = std::fabs(k) < 1e-9 ? f0 * t : f0 * (std::exp(k * t) - 1) / k;
        double fadeOut = std::clamp((length - t) / 0.01, 0.0, 1.0);
        return amp * Envelope(t, attack, tau) * fadeOut * std::sin(2 * kPi * phase);
    };
}

// A short wooden tick: a triangle with a sine body an octave down.
auto Tick(double freq, double tau, double amp)
{
    return [=](double t) {
        double e = Envelope(t, 0.002, tau);
        return amp * e * (0.7 * Triangle(freq * t) + 0.5 * std::sin(2 * kPi * freq * 0.5 * t));
    };
}

// A bell and a plucked string or music-box tine (Voices.h), at the effects'
// rate unless a rate is given; the bell's partials stop at 10 kHz, the
// effects' Nyquist limit, above which they would fold back as a whine.
auto Bell(double freq, double tau, double amp, int rate = kEffectRate)
{
    return voices::Bell(freq, tau, amp, rate, 10000);
}

auto Pluck(double freq, double tau, double amp, double brightness, int rate = kEffectRate)
{
    return voices::Pluck(freq, tau, amp, brightness, rate);
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

bool WriteEffect(const std::string& gameDir, const std::string& file, Track& track, double level, bool loops = false)
{
    return WriteWav(gameDir + "sounds/" + file, track.Finished(level, loops), 1, kEffectRate);
}

}  // namespace

// AU_BUTTON_MOUSE_OVER: a soft tick.
ASSET_GENERATOR(ButtonMouseOver)
{
    Track t(kEffectRate, 0.06);
    t.Add(0, 0.06, Tick(1800, 0.012, 1.0));
    return WriteEffect(gameDir, "button_mouse_over.wav", t, kLevelFaint);
}

// AU_SELECT: a click.
ASSET_GENERATOR(Select)
{
    Track t(kEffectRate, 0.08);
    t.Add(0, 0.08, Tick(1200, 0.02, 1.0));
    return WriteEffect(gameDir, "select.wav", t, kLevelSoft);
}

// AU_DIALOG_SELECT: a brighter click.
ASSET_GENERATOR(DialogSelect)
{
    Track t(kEffectRate, 0.09);
    t.Add(0, 0.09, Tick(1900, 0.02, 1.0));
    t.Add(0, 0.09, Bell(3800, 0.03, 0.25));
    return WriteEffect(gameDir, "dialog_select.wav", t, kLevelSoft);
}

// AU_DIALOG_CLOSE: paper folding away, a soft falling glide with a low tap.
ASSET_GENERATOR(DialogClose)
{
    Track t(kEffectRate, 0.18);
    t.Add(0, 0.15, Glide(900, 380, 0.15, 0.01, 0.06, 0.6));
    t.Add(0.1, 0.08, Tick(300, 0.02, 0.5));
    return WriteEffect(gameDir, "dialog_close.wav", t, kLevelSoft);
}

// AU_MESSAGEBOX_OPEN: paper unfolding, a soft rising glide.
ASSET_GENERATOR(MessageBoxOpen)
{
    Track t(kEffectRate, 0.3);
    t.Add(0, 0.16, Glide(380, 900, 0.16, 0.03, 0.1, 0.5));
    t.Add(0.12, 0.18, Bell(Note(15), 0.08, 0.3));
    return WriteEffect(gameDir, "messagebox_open.wav", t, kLevelNormal);
}

// AU_STORY_DIALOG_OPEN: a curtain swish with a chime.
ASSET_GENERATOR(StoryDialogOpen)
{
    Track t(kEffectRate, 0.9);
    t.Add(0, 0.35, [](double x) {
        double vibrato = 1 + 0.01 * std::sin(2 * kPi * 9 * x);
        return Glide(300, 1100, 0.35, 0.12, 0.2, 0.3)(x * vibrato);
    });
    t.Add(0.28, 0.62, Bell(Note(15), 0.25, 0.5));   // C6
    t.Add(0.34, 0.56, Bell(Note(19), 0.22, 0.35));  // E6
    return WriteEffect(gameDir, "story_dialog_open.wav", t, kLevelNormal);
}

// AU_MENU_PLAY_BUTTON_CLICKED: a bold chime over a low drum.
ASSET_GENERATOR(MenuPlayButtonClicked)
{
    Track t(kEffectRate, 1.3);
    t.Add(0, 0.3, Glide(120, 60, 0.3, 0.003, 0.09, 1.0));
    const int chord[] = {3, 7, 10, 15};   // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        t.Add(0.01 * i, 1.25, Bell(Note(chord[i]), 0.45, 0.35));
    }
    return WriteEffect(gameDir, "menu_play_button_clicked.wav", t, kLevelBright);
}

// AU_POPUPHINT: a bloop, a sine gliding 500 to 900 Hz in 120 ms.
ASSET_GENERATOR(PopupHint)
{
    Track t(kEffectRate, 0.13);
    t.Add(0, 0.12, Glide(500, 900, 0.12, 0.01, 0.06, 1.0));
    return WriteEffect(gameDir, "popuphint.wav", t, kLevelSoft);
}

// AU_KEY_CLICK: a small typewriter tick.
ASSET_GENERATOR(KeyClick)
{
    Track t(kEffectRate, 0.04);
    t.Add(0, 0.04, Tick(2500, 0.006, 1.0));
    t.Add(0.004, 0.03, Tick(900, 0.008, 0.5));
    return WriteEffect(gameDir, "key_click.wav", t, kLevelSoft);
}

// AU_GUESTBOOK_OPEN: a book's soft thump, then a page turning in light plucks.
ASSET_GENERATOR(GuestbookOpen)
{
    Track t(kEffectRate, 0.5);
    t.Add(0, 0.2, Glide(110, 65, 0.2, 0.004, 0.06, 1.0));
    for (int i = 0; i < 4; ++i) {
        t.Add(0.16 + 0.05 * i, 0.1, Pluck(2200 + 300 * i, 0.02, 0.12, 0.3));
    }
    return WriteEffect(gameDir, "guestbook_open.wav", t, kLevelNormal);
}

// AU_OPTIONS_SLIDER: the looped test tone of the sound-volume slider; whole
// periods of 440 and 660 Hz in one second, so the loop joins without a click.
ASSET_GENERATOR(OptionsSlider)
{
    std::vector<float> s(kEffectRate);
    for (int i = 0; i < kEffectRate; ++i) {
        double x = static_cast<double>(i) / kEffectRate;
        s[i] = static_cast<float>(0.3 * std::sin(2 * kPi * 440 * x) + 0.15 * std::sin(2 * kPi * 660 * x));
    }
    LevelSound(s, 1, kEffectRate, kLevelNormal, true);
    return WriteWav(gameDir + "sounds/options_slider.wav", s, 1, kEffectRate);
}

namespace {

// A stereo music loop: voices are added at a time, panned 0 (left) to 1
// (right); a voice's tail past the end wraps to the start, so the loop joins
// seamlessly.
struct StereoLoop {
    std::vector<double> left, right;
    explicit StereoLoop(double seconds)
        : left(static_cast<size_t>(seconds * kMusicRate), 0.0), right(left.size(), 0.0)
    {
    }
    template <typename F>
    void Voice(double start, double duration, double pan, F f)
    {
        const size_t frames = left.size();
        size_t first = static_cast<size_t>(start * kMusicRate);
        size_t count = static_cast<size_t>(duration * kMusicRate);
        for (size_t i = 0; i < count; ++i) {
            double v = f(static_cast<double>(i) / kMusicRate);
            size_t at = (first + i) % frames;
            left[at] += v * (1 - pan);
            right[at] += v * pan;
        }
    }
    // Interleaved samples at the music's level.
    std::vector<float> Interleaved(double level) const
    {
        std::vector<float> stereo(left.size() * 2);
        for (size_t i = 0; i < left.size(); ++i) {
            stereo[2 * i] = static_cast<float>(left[i]);
            stereo[2 * i + 1] = static_cast<float>(right[i]);
        }
        LevelMusic(stereo, level);
        return stereo;
    }
};

}  // namespace

// MUS_MAINMENU: a gentle waltz on music box, harp and strings; two strains
// of 16 bars of three beats that loop seamlessly (a note's tail past the
// end wraps to the start): the music box sings the first, a bowed string
// the second, over the same harp and string chords.
ASSET_GENERATOR(MainMenuMusic)
{
    const double beat = 60.0 / 132;
    const int bars = 32;
    const double length = bars * 3 * beat;
    StereoLoop loop(length);
    auto voice = [&](double start, double duration, double pan, auto f) { loop.Voice(start, duration, pan, f); };
    // Chord roots in semitones from A4 and their qualities, one a bar:
    // C Am F G C Am Dm G C Em F C F G C G, then
    // F G Em Am Dm G C C F G Em Am F G C G.
    const int roots[bars] = {-9, -12, -16, -14, -9, -12, -19, -14, -9, -17, -16, -9, -16, -14, -9, -14,
                             -16, -14, -17, -12, -19, -14, -9, -9, -16, -14, -17, -12, -16, -14, -9, -14};
    const bool minor[bars] = {false, true, false, false, false, true, true, false,
                              false, true, false, false, false, false, false, false,
                              false, false, true, true, true, false, false, false,
                              false, false, true, true, false, false, false, false};
    // The melody: (bar, beat, length in beats, semitones from A4).
    struct M { int bar; int beat; int beats; int note; };
    const M melody[] = {
        {0, 0, 2, 7},   {0, 2, 1, 10},  {1, 0, 2, 12},  {1, 2, 1, 7},   {2, 0, 1, 8},   {2, 1, 1, 12},
        {2, 2, 1, 15},  {3, 0, 2, 14},  {3, 2, 1, 10},  {4, 0, 2, 15},  {4, 2, 1, 10},  {5, 0, 1, 7},
        {5, 1, 1, 12},  {5, 2, 1, 15},  {6, 0, 2, 17},  {6, 2, 1, 12},  {7, 0, 3, 10},  {8, 0, 1, 7},
        {8, 1, 1, 10},  {8, 2, 1, 15},  {9, 0, 2, 14},  {9, 2, 1, 10},  {10, 0, 1, 12}, {10, 1, 1, 15},
        {10, 2, 1, 12}, {11, 0, 2, 10}, {11, 2, 1, 7},  {12, 0, 1, 8},  {12, 1, 1, 12}, {12, 2, 1, 15},
        {13, 0, 1, 14}, {13, 1, 1, 17}, {13, 2, 1, 14}, {14, 0, 1, 7},  {14, 1, 1, 10}, {14, 2, 1, 15},
        {15, 0, 2, 17}, {15, 2, 1, 14},
    };
    for (const M& m : melody) {
        double start = (m.bar * 3 + m.beat) * beat;
        voice(start, 1.6, 0.65, Pluck(Note(m.note), 0.45, 0.22, 0.5, kMusicRate));
        voice(start, 0.4, 0.65, Bell(Note(m.note + 12), 0.08, 0.04, kMusicRate));   // the tine's ring
    }
    // The second strain's bowed melody, in longer notes.
    const M bowed[] = {
        {16, 0, 2, 12}, {16, 2, 1, 10}, {17, 0, 3, 14}, {18, 0, 2, 10}, {18, 2, 1, 7},  {19, 0, 3, 12},
        {20, 0, 2, 8},  {20, 2, 1, 12}, {21, 0, 2, 17}, {21, 2, 1, 14}, {22, 0, 2, 15}, {22, 2, 1, 10},
        {23, 0, 3, 7},  {24, 0, 1, 8},  {24, 1, 1, 12}, {24, 2, 1, 15}, {25, 0, 2, 17}, {25, 2, 1, 14},
        {26, 0, 1, 10}, {26, 1, 1, 14}, {26, 2, 1, 19}, {27, 0, 3, 15}, {28, 0, 2, 12}, {28, 2, 1, 8},
        {29, 0, 1, 10}, {29, 1, 1, 14}, {29, 2, 1, 17}, {30, 0, 2, 19}, {30, 2, 1, 17}, {31, 0, 2, 14},
        {31, 2, 1, 10},
    };
    for (const M& m : bowed) {
        const double start = (m.bar * 3 + m.beat) * beat;
        const double held = m.beats * beat * 0.96;
        const double f = Note(m.note);
        voice(start, held + 0.2, 0.6,
              [=, tone = voices::WaveringTone(f, {1, 0.45, 0.25, 0.1}, 0.004, 5.5, 0.25, kMusicRate)](double t) mutable {
                  const double swell = std::min(1.0, t / 0.08) * std::clamp((held + 0.2 - t) / 0.2, 0.0, 1.0);
                  return 0.09 * swell * tone.Next();
              });
    }
    for (int bar = 0; bar < bars; ++bar) {
        double start = bar * 3 * beat;
        int root = roots[bar];
        int third = root + (minor[bar] ? 3 : 4);
        int fifth = root + 7;
        // Harp: the bass on one, the chord on two and three.
        voice(start, 1.8, 0.35, Pluck(Note(root - 12), 0.8, 0.2, 0.3, kMusicRate));
        for (int b = 1; b < 3; ++b) {
            voice(start + b * beat, 1.0, 0.3, Pluck(Note(third), 0.35, 0.07, 0.3, kMusicRate));
            voice(start + b * beat, 1.0, 0.4, Pluck(Note(fifth), 0.35, 0.07, 0.3, kMusicRate));
        }
        // Strings: a soft swelling chord across the bar, slightly detuned
        // left and right for width.
        double held = 3 * beat + 0.25;
        for (int n : {root, third, fifth}) {
            for (int side = 0; side < 2; ++side) {
                double f = Note(n) * (side ? 1.002 : 0.998);
                voice(start, held, side ? 0.85 : 0.15,
                      [=, tone = voices::WaveringTone(f, {1, 0.4, 0.2, 0}, 0.003, 5, 0, kMusicRate)](double t) mutable {
                          double swell = std::min(1.0, t / 0.35) * std::min(1.0, (held - t) / 0.3);
                          return 0.025 * swell * tone.Next();
                      });
            }
        }
    }
    return WriteWav(gameDir + "music/mainmenu.wav", loop.Interleaved(kMusicLevel), 2, kMusicRate);
}

// MUS_OPTIONS_MUSIC_SLIDER: what the music slider plays while it is held
// and no other music plays: a short bright loop, a music-box arpeggio in C
// over a plucked bass, four bars of four beats.
ASSET_GENERATOR(OptionsMusicSlider)
{
    const double beat = 60.0 / 144;
    const int bars = 4;
    StereoLoop loop(bars * 4 * beat);
    // Chord roots in semitones from A4: C F G C.
    const int roots[bars] = {-9, -16, -14, -9};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = roots[bar];
        const int chord[4] = {root + 12, root + 16, root + 19, root + 24};
        for (int step = 0; step < 8; ++step) {
            const double start = (bar * 4 + step * 0.5) * beat;
            const int note = chord[step < 4 ? step : 7 - step];
            loop.Voice(start, 0.9, 0.3 + 0.05 * step, Pluck(Note(note), 0.4, 0.2, 0.5, kMusicRate));
            loop.Voice(start, 0.3, 0.6, Bell(Note(note + 12), 0.05, 0.03, kMusicRate));
        }
        loop.Voice(bar * 4 * beat, 1.8, 0.45, Pluck(Note(root - 12), 0.7, 0.25, 0.3, kMusicRate));
        loop.Voice((bar * 4 + 2) * beat, 1.2, 0.55, Pluck(Note(root - 5), 0.5, 0.15, 0.3, kMusicRate));
    }
    return WriteWav(gameDir + "music/options_slider.wav", loop.Interleaved(kMusicLevel), 2, kMusicRate);
}

// ---------------------------------------------------------------- the family tree

namespace {

// A paper whoosh: noise through a band-pass whose centre glides from f0 to
// f1 (two octaves up: paper is airy), swelling in and dying away, with a
// flutter like a card cutting the air.
void Whoosh(Track& t, double f0, double f1, double length)
{
    std::mt19937 random(unsigned(f0 * 7 + f1));
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    BandPass band;
    t.Add(0, length, [&](double x) {
        const double centre = 4 * f0 * std::pow(f1 / f0, x / length);
        const double flutter = 0.75 + 0.25 * std::sin(2 * kPi * 31 * x);
        const double fadeOut = std::clamp((length - x) / 0.01, 0.0, 1.0);
        return flutter * fadeOut * Envelope(x, length * 0.4, length * 0.35) * band.Next(white(random), centre, t.rate);
    });
}

}  // namespace

// AU_CHAR_CARD_SWOOPS_FORWARD: a card flies up to the player, a rising whoosh.
ASSET_GENERATOR(CardSwoopsForward)
{
    Track t(kEffectRate, 0.5);
    Whoosh(t, 240, 820, 0.46);
    return WriteEffect(gameDir, "char_card_swoops_forward.wav", t, kLevelNormal);
}

// AU_CHAR_CARD_SWOOPS_BACK: the card goes back to the tree, a falling whoosh
// and a soft tap as it lands.
ASSET_GENERATOR(CardSwoopsBack)
{
    Track t(kEffectRate, 0.48);
    Whoosh(t, 760, 230, 0.38);
    t.Add(0.36, 0.1, Tick(520, 0.02, 0.45));
    return WriteEffect(gameDir, "char_card_swoops_back.wav", t, kLevelNormal);
}

namespace {

// A story's sound track of the story's length: a music-box melody over a
// harp's broken chords and soft strings, sixteen bars of four beats, faded
// in at the start and out at the end; with bells, a chime on every other
// bar. Chords are roots in semitones from A4 with their quality.
struct StoryChord {
    int root;
    bool minor;
};

bool StoryTrack(const std::string& path, const StoryChord (&chords)[16], bool bells)
{
    const double length = 42.0;
    const double bar = length / 16.3;
    const double beat = bar / 4;
    Track track(kEffectRate, length);
    // Melody steps within each bar, in chord tones: 0 root, 1 third, 2 fifth,
    // 3 the octave; a step of -1 rests.
    const int shapes[4][4] = {{2, 1, 0, 1}, {3, 2, 1, -1}, {1, 2, 3, 2}, {0, -1, 2, 1}};
    for (int b = 0; b < 16; ++b) {
        const StoryChord c = chords[b];
        const int tones[4] = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7, c.root + 12};
        const double start = b * bar;
        const bool last = b == 15;
        // The harp: the bass, then the chord broken upwards.
        track.Add(start, 2.4, Pluck(Note(c.root - 12), 0.9, 0.22, 0.3));
        for (int k = 0; k < 3 && !last; ++k) {
            track.Add(start + (k + 1) * beat, 1.2, Pluck(Note(tones[k]), 0.4, 0.08, 0.3));
        }
        // The music box, an octave up; the last bar holds its root.
        for (int k = 0; k < 4; ++k) {
            const int step = last ? (k == 0 ? 3 : -1) : shapes[(b + b / 4) % 4][k];
            if (step < 0) {
                continue;
            }
            const int note = tones[step] + 12;
            track.Add(start + k * beat, last ? 4.0 : 1.6, Pluck(Note(note), last ? 1.2 : 0.5, 0.16, 0.5));
            track.Add(start + k * beat, 0.5, Bell(Note(note + 12), 0.08, 0.03));
        }
        if (bells && b % 2 == 0) {
            track.Add(start, 3.0, Bell(Note(c.root + 24), 0.9, 0.06));
        }
        // Strings: the chord swelling across the bar.
        const double held = last ? 3.4 : bar + 0.3;
        for (int n : {tones[0], tones[1], tones[2]}) {
            const double f = Note(n);
            track.Add(start, held,
                      [=, tone = voices::WaveringTone(f, {1, 0.35, 0.15, 0}, 0.003, 5, 0, kEffectRate)](double t) mutable {
                          const double swell = std::min(1.0, t / 0.6) * std::clamp((held - t) / 0.5, 0.0, 1.0);
                          return 0.03 * swell * tone.Next();
                      });
        }
    }
    std::vector<float> samples = track.samples;
    LevelMusic(samples, kMusicLevel);
    // Two seconds in, three out.
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kEffectRate;
        samples[i] *= float(std::min({1.0, t / 2.0, (length - t) / 3.0}));
    }
    return WriteWav(path, samples, 1, kEffectRate);
}

}  // namespace

// AU_STORY_OPENING: the opening story's track, gentle and in a minor key.
ASSET_GENERATOR(StoryOpeningTrack)
{
    const StoryChord chords[16] = {{0, true},   {-4, false}, {3, false}, {-2, false}, {0, true},  {-4, false},
                                   {-2, false}, {-5, false}, {-4, false}, {3, false}, {-7, true}, {0, true},
                                   {-4, false}, {-2, false}, {3, false},  {3, false}};
    return StoryTrack(gameDir + "sounds/story_opening.wav", chords, false);
}

// AU_STORY_CLOSING: the closing story's track, in a major key with bells.
ASSET_GENERATOR(StoryClosingTrack)
{
    const StoryChord chords[16] = {{3, false},  {-2, false}, {0, true},   {-4, false}, {3, false},  {-2, false},
                                   {-4, false}, {-2, false}, {3, false},  {-9, true},  {-4, false}, {-2, false},
                                   {0, true},   {-4, false}, {-2, false}, {3, false}};
    return StoryTrack(gameDir + "sounds/story_closing.wav", chords, true);
}

// AU_FAMILYTREE_SLIDER_CLICK: a wooden click, a knock with a hollow body.
ASSET_GENERATOR(FamilyTreeSliderClick)
{
    Track t(kEffectRate, 0.09);
    t.Add(0, 0.09, Tick(950, 0.012, 1.0));
    t.Add(0.002, 0.08, Tick(420, 0.025, 0.6));
    return WriteEffect(gameDir, "familytree_slider_click.wav", t, kLevelSoft);
}

// AU_SCROLLING_LOOP: a gentle breeze through leaves, a seamless two-second
// loop. Noise is the one honest source for wind: a fixed noise buffer is
// filtered twice round, so the filters' state at the end of the kept second
// pass is their state at its start and the loop joins without a seam; the
// gusts and the rustle repeat within the loop.
ASSET_GENERATOR(ScrollingLoop)
{
    const int n = 2 * kEffectRate;
    std::mt19937 random(20260101u);
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    std::vector<double> noise(n);
    for (double& v : noise) {
        v = white(random);
    }
    // Leaf rustle: short bursts of brighter noise at fixed places.
    std::vector<double> rustle(n, 0.0);
    for (int k = 0; k < 14; ++k) {
        const int at = static_cast<int>(random() % n);
        const int length = kEffectRate / 25 + static_cast<int>(random() % (kEffectRate / 20));
        for (int i = 0; i < length; ++i) {
            const double x = static_cast<double>(i) / length;
            rustle[(at + i) % n] += std::sin(kPi * x) * std::sin(kPi * x) * (0.5 + 0.5 * std::sin(kPi * 7 * x));
        }
    }
    std::vector<float> out(n);
    double low = 0, low2 = 0, band = 0, bandLow = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kEffectRate;
            // The breeze: noise through two soft low-pass stages whose
            // opening swells and falls once a second.
            const double open = 0.035 + 0.02 * std::sin(2 * kPi * 0.5 * t) + 0.01 * std::sin(2 * kPi * t);
            low += open * (noise[i] - low);
            low2 += open * (low - low2);
            const double gust = 0.75 + 0.25 * std::sin(2 * kPi * 0.5 * t + 1.0);
            // The rustle: the same noise with its low part taken out.
            bandLow += 0.35 * (noise[i] - bandLow);
            band += 0.6 * ((noise[i] - bandLow) - band);
            if (pass == 1) {
                out[i] = static_cast<float>(6.0 * low2 * gust + 0.12 * band * rustle[i]);
            }
        }
    }
    LevelSound(out, 1, kEffectRate, kLevelFaint, true);
    return WriteWav(gameDir + "sounds/scrolling_loop.wav", out, 1, kEffectRate);
}

// ---------------------------------------------------------------- the inventory bar

// AU_INVENTORY_APPEARS: the leather satchel slides up, a low rising whoosh
// that settles with a soft tap.
ASSET_GENERATOR(InventoryAppears)
{
    Track t(kEffectRate, 0.5);
    Whoosh(t, 140, 330, 0.42);
    t.Add(0.38, 0.1, Tick(240, 0.025, 0.35));
    return WriteEffect(gameDir, "inventory_appears.wav", t, kLevelNormal);
}

// AU_INVENTORY_DISAPPEARS: the satchel slides down again.
ASSET_GENERATOR(InventoryDisappears)
{
    Track t(kEffectRate, 0.46);
    Whoosh(t, 320, 130, 0.38);
    t.Add(0.34, 0.1, Tick(180, 0.03, 0.35));
    return WriteEffect(gameDir, "inventory_disappears.wav", t, kLevelNormal);
}

// AU_PUZZLE_PIECE_MOVE_BACK: a piece nobody took slides softly back.
ASSET_GENERATOR(PuzzlePieceMoveBack)
{
    Track t(kEffectRate, 0.26);
    t.Add(0, 0.24, Glide(620, 300, 0.24, 0.02, 0.1, 0.5));
    return WriteEffect(gameDir, "puzzle_piece_move_back.wav", t, kLevelSoft);
}

// AU_CHAR_CARD_MOUSE_OVER: the pointer finds a card, a soft paper brush
// with a faint high note.
ASSET_GENERATOR(CharCardMouseOver)
{
    Track t(kEffectRate, 0.25);
    t.Add(0, 0.2, Glide(900, 1300, 0.2, 0.03, 0.06, 0.15));
    t.Add(0.02, 0.2, Bell(Note(31), 0.12, 0.12));
    return WriteEffect(gameDir, "char_card_mouse_over.wav", t, kLevelFaint);
}

// AU_CHAR_CARD_FLIPS_OVER: a card turns over, a quick papery whoosh that
// lands with a tap.
ASSET_GENERATOR(CharCardFlipsOver)
{
    Track t(kEffectRate, 0.45);
    t.Add(0, 0.3, Glide(300, 700, 0.3, 0.05, 0.12, 0.35));
    t.Add(0.28, 0.04, Tick(900, 0.008, 0.8));
    return WriteEffect(gameDir, "char_card_flips_over.wav", t, kLevelSoft);
}

// AU_PUZZLE_PIECE_ON_INVENTORY_BAR: a piece drops into the satchel, two
// muffled taps.
ASSET_GENERATOR(PuzzlePieceOnInventoryBar)
{
    Track t(kEffectRate, 0.2);
    t.Add(0, 0.1, Tick(260, 0.02, 0.6));
    t.Add(0.07, 0.12, Tick(330, 0.025, 0.4));
    return WriteEffect(gameDir, "puzzle_piece_on_inventory_bar.wav", t, kLevelSoft);
}

// AU_PUZZLE_PIECE_PLACED: a piece snaps into its place, a wooden click
// over a low knock.
ASSET_GENERATOR(PuzzlePiecePlaced)
{
    Track t(kEffectRate, 0.22);
    t.Add(0, 0.12, Tick(1400, 0.012, 0.5));
    t.Add(0.004, 0.18, Tick(220, 0.04, 0.7));
    t.Add(0.03, 0.1, Tick(900, 0.015, 0.25));
    return WriteEffect(gameDir, "puzzle_piece_placed.wav", t, kLevelNormal);
}

namespace {

// Grit: a short burst of noise, darkened by a one-pole filter (the lower
// the cut, the heavier the stone), dying away with tau.
void Grit(Track& t, double start, double length, double cut, double tau, double amp, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double k = 1.0 - std::exp(-2 * kPi * cut / t.rate);
    double low = 0;
    t.Add(start, length, [&](double at) {
        low += k * (noise(random) - low);
        return amp * Envelope(at, 0.001, tau) * low;
    });
}

}  // namespace

// AU_BOARD_SPACE_STONE_CRACKS: stone cracking, a run of sharp splits and
// a heavy grinding under them.
ASSET_GENERATOR(StoneCracks)
{
    Track t(kEffectRate, 1.1);
    Grit(t, 0, 1.0, 300, 0.35, 0.5, 7);
    const double splits[] = {0.0, 0.09, 0.16, 0.3, 0.38, 0.55, 0.71};
    for (int i = 0; i < 7; ++i)
        Grit(t, splits[i], 0.12, 2500 - 200 * i, 0.02 + 0.004 * i, 0.9 - 0.08 * i, 11 + i);
    return WriteEffect(gameDir, "board_space_stone_cracks.wav", t, kLevelNormal);
}

// AU_BOARD_SPACE_STONE_ON_STONE: two stone pieces clack together.
ASSET_GENERATOR(StoneOnStone)
{
    Track t(kEffectRate, 0.4);
    for (int i = 0; i < 2; ++i) {
        const double at = 0.11 * i;
        Grit(t, at, 0.14, 1800, 0.025, 0.8 - 0.3 * i, 31 + i);
        t.Add(at, 0.2, Tick(380 - 40 * i, 0.03, 0.5 - 0.15 * i));
    }
    return WriteEffect(gameDir, "board_space_stone_on_stone.wav", t, kLevelNormal);
}

namespace {

// A brass note: odd and even harmonics that open up after the attack, with
// a slow swell and a soft release.
auto Brass(double freq, double length, double amp)
{
    return [=](double t) {
        const double open = std::min(1.0, t / 0.08);
        const double release = std::clamp((length - t) / 0.12, 0.0, 1.0);
        double s = 0;
        for (int h = 1; h <= 6; ++h) {
            if (freq * h > 9000)
                break;
            s += std::pow(0.62, h - 1) * (h == 1 ? 1.0 : open) * std::sin(2 * kPi * freq * h * t);
        }
        return amp * std::min(1.0, t / 0.03) * release * (0.85 + 0.15 * open) * s;
    };
}

}  // namespace

// AU_TRIUMPHANT: the end of the game, bells and brass in a bright loop of
// four seconds (played looped until it fades). Whatever rings past the end
// is folded back onto the start, so the loop has no seam.
ASSET_GENERATOR(Triumphant)
{
    constexpr double kLoop = 4.0;
    Track t(kEffectRate, kLoop + 1.5);
    // C major, F, G, C: one chord a second in the brass.
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-2, 2, 5}, {-9, -5, 3}};
    for (int c = 0; c < 4; ++c)
        for (int n = 0; n < 3; ++n)
            t.Add(c * 1.0, 0.95, Brass(Note(chords[c][n]), 0.95, 0.16));
    // A fanfare figure on top and the bells that answer it.
    const int tune[] = {3, 7, 10, 15, 12, 15, 19, 15};
    for (int i = 0; i < 8; ++i)
        t.Add(0.5 * i, 0.45, Brass(Note(tune[i]), 0.45, 0.12));
    for (int i = 0; i < 4; ++i) {
        t.Add(i * 1.0, 1.4, Bell(Note(15 + (i % 2) * 4), 0.5, 0.22));
        t.Add(i * 1.0 + 0.75, 1.2, Bell(Note(22), 0.4, 0.12));
    }
    const size_t loop = size_t(kLoop * kEffectRate);
    for (size_t i = loop; i < t.samples.size(); ++i)
        t.samples[i - loop] += t.samples[i];
    t.samples.resize(loop);
    return WriteEffect(gameDir, "triumphant.wav", t, kLevelBright, true);
}

// ---------------------------------------------------------------- the strips and a generation's opening

namespace {

// The clatter of a projector's gate: quick soft ticks, a little uneven.
void Clatter(Track& t, double start, double length, double rate, double amp)
{
    for (double at = start; at < start + length; at += 1.0 / rate) {
        const double wobble = 0.85 + 0.15 * std::sin(at * 37.0);
        t.Add(at, 0.02, Tick(2300 * wobble, 0.004, amp * wobble));
    }
}

}  // namespace

// AU_FILM_STRIP_MOUSE_OVER: a projector's tick.
ASSET_GENERATOR(FilmStripMouseOver)
{
    Track t(kEffectRate, 0.07);
    t.Add(0, 0.03, Tick(2400, 0.005, 1.0));
    t.Add(0.035, 0.03, Tick(2100, 0.005, 0.7));
    return WriteEffect(gameDir, "film_strip_mouse_over.wav", t, kLevelFaint);
}

// AU_FILM_STRIP_MOUSE_CLICK: a short whirr of a projector starting.
ASSET_GENERATOR(FilmStripMouseClick)
{
    Track t(kEffectRate, 0.32);
    Clatter(t, 0, 0.28, 40, 0.8);
    t.Add(0, 0.3, Glide(180, 260, 0.3, 0.05, 0.2, 0.35));
    return WriteEffect(gameDir, "film_strip_mouse_click.wav", t, kLevelSoft);
}

// AU_LOCATION_SCENE_APPEARS: a strip unrolls: a whirr that slows down and
// ends in a bright chime.
ASSET_GENERATOR(LocationSceneAppears)
{
    Track t(kEffectRate, 2.2);
    for (double at = 0, gap = 0.018; at < 1.6; at += gap, gap *= 1.035)
        t.Add(at, 0.02, Tick(2000, 0.004, 0.6));
    t.Add(0, 1.6, Glide(300, 150, 1.6, 0.1, 0.9, 0.25));
    t.Add(1.62, 0.6, Bell(Note(15), 0.35, 0.8));
    t.Add(1.66, 0.55, Bell(Note(22), 0.3, 0.45));
    return WriteEffect(gameDir, "location_scene_appears.wav", t, kLevelNormal);
}

// AU_CHAR_CARDS_APPEAR: a shimmering swell of high bells, one and a half
// seconds, as the new cards come in.
ASSET_GENERATOR(CharCardsAppear)
{
    Track t(kEffectRate, 1.6);
    const int notes[] = {12, 16, 19, 24, 28, 31, 36};
    for (int i = 0; i < 14; ++i) {
        const double at = 0.08 * i;
        const double swell = std::sin(kPi * (i + 1) / 15.0);
        t.Add(at, 1.6 - at, Bell(Note(notes[i % 7]), 0.4, 0.3 + 0.5 * swell));
    }
    return WriteEffect(gameDir, "char_cards_appear.wav", t, kLevelNormal);
}

// AU_NEW_GENERATION_OPEN: a warm major chord rising in on strings.
ASSET_GENERATOR(NewGenerationOpen)
{
    Track t(kEffectRate, 1.6);
    const int chord[] = {-9, -5, -2, 3};   // C, E, G, C
    for (int i = 0; i < 4; ++i) {
        const double f = Note(chord[i]);
        t.Add(0.12 * i, 1.6 - 0.12 * i, [=](double x) {
            const double env = std::min(1.0, x / 0.45) * std::min(1.0, (1.6 - 0.12 * i - x) / 0.4);
            const double phase = VibratoPhase(f, x, 0.004, 5.5);
            return 0.3 * env * (std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
        });
    }
    return WriteEffect(gameDir, "new_generation_open.wav", t, kLevelBright);
}

// AU_PUZZLE_PIECE_FOUND: an awarded piece pops up, a bright rising run of
// bells over a warm low note.
ASSET_GENERATOR(PuzzlePieceFound)
{
    Track t(kEffectRate, 1.4);
    t.Add(0, 0.9, Bell(Note(-9), 0.5, 0.35));   // C4
    const int run[] = {3, 7, 10, 15, 19};       // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i)
        t.Add(0.07 * i, 1.2, Bell(Note(run[i]), 0.35, 0.3));
    return WriteEffect(gameDir, "puzzle_piece_found.wav", t, kLevelBright);
}
