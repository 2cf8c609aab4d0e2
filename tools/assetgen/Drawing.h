// Drawing helpers the pictures of the game share: the palette, paper
// backdrops, anti-aliased strokes and polygons, sparkles, rounded plates,
// buttons and lettered words set in a TrueType font.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"

struct Tone {
    uint8_t r, g, b;
};

inline constexpr Tone kInk{43, 29, 20};
inline constexpr Tone kWalnut{90, 58, 34};
inline constexpr Tone kParchment{243, 230, 200};
inline constexpr Tone kParchmentShade{224, 203, 160};
inline constexpr Tone kSunstone{233, 185, 73};
inline constexpr Tone kSunstoneLight{255, 224, 138};
inline constexpr Tone kSunstoneDeep{168, 116, 28};
inline constexpr Tone kSilver{201, 209, 217};
inline constexpr Tone kSilverDeep{125, 138, 150};
inline constexpr Tone kTeal{47, 127, 134};
inline constexpr Tone kBrick{179, 71, 47};
inline constexpr Tone kDusk{30, 42, 68};

Tone Mix(Tone a, Tone b, double t);
// Value noise of a few per cent, so large flat areas read as paper.
double PaperNoise(int x, int y);
// A vertical gradient from top to bottom with grain.
void Backdrop(Picture& p, Tone top, Tone bottom);
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);
// A round-capped stroke of the given half width, anti-aliased.
void Stroke(Picture& p, double ax, double ay, double bx, double by, double half, Tone c);
// A filled polygon in a tone.
void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Tone c, double opacity = 1.0);
void Sparkle(Picture& p, double cx, double cy, double r, Tone c);
// A rounded rectangle with a vertical gradient from top to bottom, an edge
// of the given width and colour, anti-aliased; opacity scales all of it.
void RoundedPlate(Picture& p, double x, double y, double w, double h, double radius, Tone top, Tone bottom,
                  Tone edge, double edgeWidth, double opacity = 1.0);

// How a button sheet looks: its plate's gradient and edge, its ink and the
// size of its bold serif label.
struct ButtonStyle {
    Tone top, bottom, edge, ink;
    int fontSize;
};
inline constexpr ButtonStyle kParchmentButton{kParchment, kParchmentShade, kWalnut, kWalnut, 20};
inline constexpr ButtonStyle kSunstoneButton{kSunstoneLight, kSunstoneDeep, kInk, kInk, 28};
// A button's four looks left to right (normal, pressed, pointer over,
// disabled), each a rounded plate with its label, written as a PNG with
// alpha; false when the font or the file fails.
bool ButtonSheet(const std::string& path, int w, int h, const std::string& label, const ButtonStyle& style);

// The big words of the game's announcements: the text in a chunky bold
// serif, filled with a Sunstone gradient under a light bevel and ringed by a
// Walnut outline, centred in the picture (whose ground stays see-through).
// Shrinks the letters until the text fits; false when the font fails.
bool BigWords(Picture& p, const std::string& text, int pixelSize);

// How lettered words look: the font of the package, a fill from its top to
// its foot, the light of the bevel along the upper edges and the outline.
struct LettersLook {
    const char* font;
    Tone top, bottom, bevel, edge;
    int outline;
};
inline constexpr LettersLook kBigWordsLook{"DejaVuSerif-Bold.ttf", kSunstoneLight, kSunstoneDeep, kParchment, kWalnut, 4};
// The words centred on (cx, cy), drawn over what the picture holds, shrunk
// until they are no wider than maxWidth; false when the font fails.
bool Letters(Picture& p, const std::string& text, int pixelSize, int cx, int cy, int maxWidth, const LettersLook& look);
