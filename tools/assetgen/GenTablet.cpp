// The sunstone tablet on the last member's card back and the end of the
// game: the faint outline of the broken tablet, the whole tablet glowing
// with its engraved lines, the five pieces cut from that same picture (so
// that, laid in place, they are the tablet), the coronas of light that frame
// it while the game is won (warm A, pale B), the big "Congratulations!" and
// the tablet's OK button.
#include <algorithm>
#include <cmath>
#include <string>

#include "Drawing.h"
#include "TextRender.h"
#include "FastHypot.h"

namespace {

constexpr int kTabletW = 240;
constexpr int kTabletH = 130;
constexpr int kCoronaDepth = 40;

// The pieces' rectangles in the tablet, as the emperor's back puzzle lays
// them: two on the left, the tall middle one, two on the right.
struct PieceRect {
    int x, y, w, h;
};
constexpr PieceRect kPieces[5] = {
    {0, 0, 84, 65}, {0, 65, 84, 65}, {84, 0, 72, 130}, {156, 0, 84, 65}, {156, 65, 84, 65},
};

// Inside the tablet's rounded outline, with the coverage at its edge.
double TabletCoverage(double x, double y)
{
    constexpr double r = 12;
    const double cx = std::clamp(x, r, kTabletW - r);
    const double cy = std::clamp(y, r, kTabletH - r);
    const double d = r - Hypot(x - cx, y - cy);
    return std::clamp(d + 0.5, 0.0, 1.0);
}

// The whole tablet: warm sunstone with grain, a bevel, a glow in the
// middle, an engraved border and lines of script.
Picture CompleteTablet()
{
    Picture p(kTabletW, kTabletH, 0x00000000);
    for (int y = 0; y < kTabletH; ++y)
        for (int x = 0; x < kTabletW; ++x) {
            const double cover = TabletCoverage(x + 0.5, y + 0.5);
            if (cover <= 0)
                continue;
            const double glow = 1.0 - std::min(1.0, Hypot((x - kTabletW / 2.0) / 130.0, (y - kTabletH / 2.0) / 80.0));
            Tone c = Mix(kSunstoneDeep, kSunstoneLight, 0.35 + 0.55 * glow);
            const double grain = 1.0 + 0.06 * PaperNoise(x * 3, y * 3);
            c = Tone{uint8_t(std::clamp(c.r * grain, 0.0, 255.0)), uint8_t(std::clamp(c.g * grain, 0.0, 255.0)),
                     uint8_t(std::clamp(c.b * grain, 0.0, 255.0))};
            // The bevel: light along the top and left, dark along the others.
            const double lit = std::min(double(x), double(y));
            const double shade = std::min(double(kTabletW - 1 - x), double(kTabletH - 1 - y));
            const double edge = std::min(lit, shade);
            if (edge < 4)
                c = Mix(c, lit <= shade ? kSunstoneLight : kSunstoneDeep, 0.55 * (1 - edge / 4));
            p.Blend(x, y, c.r, c.g, c.b, cover);
        }
    // The engraved border and the script: strokes in a deep sunstone, each
    // with a light lip under it, as cut into the stone.
    const Tone cut = Mix(kSunstoneDeep, kInk, 0.35);
    const Tone lip = kSunstoneLight;
    auto engrave = [&](double ax, double ay, double bx, double by, double half) {
        Stroke(p, ax, ay + 1, bx, by + 1, half, lip);
        Stroke(p, ax, ay, bx, by, half, cut);
    };
    engrave(10, 10, kTabletW - 10, 10, 0.9);
    engrave(10, kTabletH - 11, kTabletW - 10, kTabletH - 11, 0.9);
    engrave(10, 10, 10, kTabletH - 11, 0.9);
    engrave(kTabletW - 10, 10, kTabletW - 10, kTabletH - 11, 0.9);
    // A small sun at the top, then five lines of script in short words.
    const double sx = kTabletW / 2.0, sy = 26;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265358979 / 6;
        engrave(sx + std::cos(a) * 6, sy + std::sin(a) * 6, sx + std::cos(a) * 10, sy + std::sin(a) * 10, 0.8);
    }
    p.FillCircle(sx, sy, 4.2, cut.r, cut.g, cut.b);
    for (int line = 0; line < 4; ++line) {
        const double y = 46 + line * 18;
        double x = 22 + (line % 2) * 6;
        int word = line * 7 + 3;
        while (x < kTabletW - 26) {
            const double len = 10 + (word * 37 % 23);
            const double end = std::min(x + len, kTabletW - 22.0);
            engrave(x, y, end, y, 1.0);
            // Small ticks above the line, like letters standing on it.
            for (double t = x + 2; t < end - 1; t += 4 + (word % 3))
                engrave(t, y - 4 - (int(t) % 3), t, y, 0.7);
            x = end + 7;
            ++word;
        }
    }
    return p;
}

// The empty place: a faint stone-coloured shape, the ghost of its script,
// and the breaks between the pieces drawn as jagged cracks.
Picture TabletOutline()
{
    Picture p(kTabletW, kTabletH, 0x00000000);
    const Tone stone = Mix(kParchmentShade, kWalnut, 0.3);
    for (int y = 0; y < kTabletH; ++y)
        for (int x = 0; x < kTabletW; ++x) {
            const double cover = TabletCoverage(x + 0.5, y + 0.5);
            if (cover <= 0)
                continue;
            const double inner = TabletCoverage(x + 0.5 - 3, y + 0.5 - 3) * TabletCoverage(x + 0.5 + 3, y + 0.5 + 3);
            // A rim, and a faint fill inside it.
            p.Blend(x, y, stone.r, stone.g, stone.b, cover * (inner > 0.5 ? 0.22 : 0.8));
        }
    // Faint rows of script, as if the engraving still showed in the floor.
    for (const double y : {26.0, 44.0, 86.0, 104.0})
        for (double x = 22; x < kTabletW - 22;) {
            const double word = 8 + std::fmod(y * 1.3 + x * 0.7, 17.0);
            Stroke(p, x, y, std::min(x + word, kTabletW - 22.0), y, 0.8, Mix(stone, kParchment, 0.5));
            x += word + 6;
        }
    // A crack from a to b: a zig-zag whose offsets repeat from the points.
    auto crack = [&](double ax, double ay, double bx, double by) {
        const double len = Hypot(bx - ax, by - ay);
        const int steps = std::max(2, int(len / 7));
        const double nx = -(by - ay) / len, ny = (bx - ax) / len;
        double px = ax, py = ay;
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            const double off = k == steps ? 0 : std::sin(k * 2.3 + ax * 0.37 + ay * 0.21) * 2.6;
            const double qx = ax + (bx - ax) * t + nx * off, qy = ay + (by - ay) * t + ny * off;
            Stroke(p, px, py, qx, qy, 1.1, Mix(stone, kWalnut, 0.35));
            px = qx;
            py = qy;
        }
    };
    for (const PieceRect& r : kPieces) {
        if (r.x > 0)
            crack(r.x, r.y + 1, r.x, r.y + r.h - 1);
        if (r.y > 0)
            crack(r.x + 1, r.y, r.x + r.w - 1, r.y);
    }
    return p;
}

// A piece: its rectangle of the whole tablet, with a darker broken edge
// where it was split from its neighbours.
Picture Piece(const Picture& tablet, const PieceRect& r)
{
    Picture p(r.w, r.h, 0x00000000);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const uint8_t* src = &tablet.rgba[size_t((r.y + y) * tablet.width + r.x + x) * 4];
            p.Set(x, y, src[0], src[1], src[2], src[3]);
        }
    const Tone crack = Mix(kSunstoneDeep, kInk, 0.45);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const bool inner = (x < 2 && r.x > 0) || (x >= r.w - 2 && r.x + r.w < kTabletW) ||
                               (y < 2 && r.y > 0) || (y >= r.h - 2 && r.y + r.h < kTabletH);
            if (inner && p.rgba[size_t(y * r.w + x) * 4 + 3] > 0)
                p.Blend(x, y, crack.r, crack.g, crack.b, 0.6);
        }
    return p;
}

// A band of light along one side of the tablet, brightest towards the
// tablet and fading outwards and at its ends. horizontal: a top or bottom
// band; towardsHigh: the tablet lies at the band's high coordinate.
Picture Corona(int w, int h, bool horizontal, bool towardsHigh, Tone c, double strength)
{
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double across = horizontal ? (y + 0.5) / h : (x + 0.5) / w;
            const double along = horizontal ? (x + 0.5) / w : (y + 0.5) / h;
            const double near = towardsHigh ? across : 1.0 - across;
            const double ends = std::sin(3.14159265358979 * along);
            const double a = strength * std::pow(near, 1.6) * std::pow(ends, 0.6);
            if (a > 0.004)
                p.Set(x, y, c.r, c.g, c.b, uint8_t(std::clamp(a * 255, 0.0, 255.0)));
        }
    return p;
}

bool Coronas(const std::string& dir, const std::string& set, Tone c, double strength)
{
    const int sideH = kTabletH + 2 * kCoronaDepth;
    bool ok = WritePng(dir + "tabletcorona_" + set + "_top.png", Corona(kTabletW, kCoronaDepth, true, true, c, strength));
    ok = WritePng(dir + "tabletcorona_" + set + "_bottom.png", Corona(kTabletW, kCoronaDepth, true, false, c, strength)) && ok;
    ok = WritePng(dir + "tabletcorona_" + set + "_left.png", Corona(kCoronaDepth, sideH, false, true, c, strength)) && ok;
    ok = WritePng(dir + "tabletcorona_" + set + "_right.png", Corona(kCoronaDepth, sideH, false, false, c, strength)) && ok;
    return ok;
}

// "Congratulations!" in gold over a dark rim and a soft shadow, as large as
// fits 500 x 130.
bool BigText(const std::string& path)
{
    constexpr int w = 500, h = 130;
    const std::string font = FontFile("DejaVuSerif-Bold.ttf");
    const std::string text = "Congratulations!";
    int size = 64;
    while (size > 20 && TextWidth(font, size, text) > w - 40)
        --size;
    Picture shade(w, h, 0x00000000);
    Picture p(w, h, 0x00000000);
    const int cx = w / 2, cy = h / 2;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (dx * dx + dy * dy <= 10 &&
                !DrawCentredText(p, font, size, text, cx + dx, cy + dy + 1, kInk.r, kInk.g, kInk.b))
                return false;
    if (!DrawCentredText(shade, font, size, text, cx + 4, cy + 6, 0, 0, 0))
        return false;
    // The shadow under the rim, then the gold face in two tones.
    Picture out(w, h, 0x00000000);
    for (int i = 0; i < w * h; ++i) {
        const uint8_t a = uint8_t(shade.rgba[size_t(i) * 4 + 3] * 0.35);
        if (a)
            out.Set(i % w, i / w, 0, 0, 0, a);
    }
    for (int i = 0; i < w * h; ++i) {
        const uint8_t* src = &p.rgba[size_t(i) * 4];
        if (src[3])
            out.Blend(i % w, i / w, src[0], src[1], src[2], src[3] / 255.0);
    }
    Picture face(w, h, 0x00000000);
    if (!DrawCentredText(face, font, size, text, cx, cy, 255, 255, 255))
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = face.rgba[size_t(y * w + x) * 4 + 3];
            if (!a)
                continue;
            const Tone c = Mix(kSunstoneLight, kSunstoneDeep, std::clamp((y - cy + size * 0.4) / (size * 0.9), 0.0, 1.0));
            out.Blend(x, y, c.r, c.g, c.b, a / 255.0);
        }
    return WritePng(path, out);
}

}  // namespace

ASSET_GENERATOR(SunstoneTablet)
{
    const std::string dir = gameDir + "images/familytree/";
    const Picture tablet = CompleteTablet();
    bool ok = WritePng(dir + "tabletcomplete.png", tablet);
    ok = WritePng(dir + "tabletoutline.png", TabletOutline()) && ok;
    for (int i = 0; i < 5; ++i)
        ok = WritePng(dir + "tablet" + std::to_string(i + 1) + ".png", Piece(tablet, kPieces[i])) && ok;
    ok = Coronas(dir, "A", kSunstoneLight, 0.85) && ok;
    ok = Coronas(dir, "B", Tone{255, 250, 235}, 0.55) && ok;
    ok = BigText(gameDir + "images/game/bigtext_congratulations.png") && ok;
    // A sunstone plate with ink letters: gold on silver did not read.
    ok = ButtonSheet(dir + "tabletokbutton.png", 120, 44, "OK", kSunstoneButton) && ok;
    return ok;
}
