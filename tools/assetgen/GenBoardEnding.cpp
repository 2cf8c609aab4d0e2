// The pictures of a board's end and awards: the soft shadows the grid's
// outline casts on the backing (twenty 40-pixel pieces: sixteen edges by
// the mask of solid neighbours, 8 left, 2 right, 4 below, 1 above, then
// the four corners), the free-gold button's digit strip (eleven cells for
// each of its normal, pressed and pointer-over looks: 0 to 9 and the
// sign before the count), the lesson's "help again" button and the niche
// a tablet reveal opens in the floor with the dust that rises from it.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"
#include "FastHypot.h"

namespace {

constexpr int kCell = 40;
constexpr double kReach = 14.0;     // how far a shadow falls into its cell
constexpr double kDarkest = 120.0;  // the shadow's alpha at the solid edge

// How dark the shadow is at a distance from the solid edge or corner.
double Falloff(double d)
{
    if (d >= kReach) return 0.0;
    const double t = 1.0 - d / kReach;
    return t * t;
}

void ShadowPiece(Picture& sheet, int frame)
{
    const int x0 = frame * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            double a = 0.0;
            if (frame < 16) {
                if (frame & 8) a = std::max(a, Falloff(px));
                if (frame & 2) a = std::max(a, Falloff(kCell - px));
                if (frame & 4) a = std::max(a, Falloff(kCell - py));
                if (frame & 1) a = std::max(a, Falloff(py));
            } else {
                // 16 top left, 17 top right, 18 bottom right, 19 bottom left.
                const double cx = frame == 16 || frame == 19 ? 0.0 : kCell;
                const double cy = frame == 16 || frame == 17 ? 0.0 : kCell;
                a = Falloff(Hypot(px - cx, py - cy));
            }
            if (a > 0) sheet.Set(x0 + x, y, 28, 18, 10, uint8_t(std::lround(a * kDarkest)));
        }
}

bool Shadows(const std::string& gameDir)
{
    Picture sheet(20 * kCell, kCell, 0x00000000);
    for (int frame = 0; frame < 20; ++frame) ShadowPiece(sheet, frame);
    return WritePng(gameDir + "images/board/boardshadows.png", sheet);
}

// The count on the free-gold button: a bold serif digit in each look's
// ink, the sign a small multiplication cross.
bool SpecialDigits(const std::string& gameDir)
{
    const int w = 14, h = 20;
    const std::string font = FontFile("DejaVuSerif-Bold.ttf");
    const Tone inks[3] = {kInk, Mix(kInk, kWalnut, 0.5), Mix(kSunstoneDeep, kInk, 0.4)};
    Picture strip(33 * w, h, 0x00000000);
    for (int look = 0; look < 3; ++look) {
        const Tone ink = inks[look];
        for (int cell = 0; cell < 11; ++cell) {
            const int cx = (look * 11 + cell) * w + w / 2;
            const std::string text = cell < 10 ? std::string(1, char('0' + cell)) : std::string("\xC3\x97");
            if (!DrawCentredText(strip, font, cell < 10 ? 17 : 13, text, cx, h / 2, ink.r, ink.g, ink.b)) return false;
        }
    }
    return WritePng(gameDir + "images/board/specialnums.png", strip);
}

// The niche under a revealed tablet block (200 x 200, the block's five
// cells): a recess of warm stone lit from above, darker under the rim at
// its top and left, a lit lip at the bottom and right, and in its floor a
// faint hollow the shape of a tablet, where the piece lay.
bool TabletNiche(const std::string& gameDir)
{
    const int size = 200;
    const double rim = 10.0;
    const Tone stone{150, 118, 80};
    const Tone shade{58, 40, 26};
    const Tone lit = Mix(kSunstoneLight, stone, 0.35);
    Picture p(size, size, 0x00000000);
    // The hollow: a rounded rectangle in the middle of the floor.
    const double hw = 62, hh = 44, hr = 12;
    auto hollow = [&](double x, double y) {
        const double dx = std::max(std::fabs(x - size / 2.0) - (hw - hr), 0.0);
        const double dy = std::max(std::fabs(y - size / 2.0) - (hh - hr), 0.0);
        return Hypot(dx, dy) - hr;   // below 0 inside
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Warm light falling in from above the middle.
            const double light = std::max(0.0, 1.0 - Hypot((px - size / 2.0) / 120.0, (py - 40.0) / 150.0));
            Tone c = Mix(shade, stone, 0.45 + 0.55 * light);
            c = Mix(c, lit, 0.35 * light * light);
            // The rim's shadow on the top and left walls, its lit lip below
            // and to the right.
            const double top = std::min(px, py), bottom = std::min(size - px, size - py);
            if (top < 2.5 * rim) c = Mix(shade, c, std::clamp(top / (2.5 * rim), 0.0, 1.0) * 0.6 + 0.4);
            if (bottom < rim * 0.4) c = Mix(lit, c, std::clamp(bottom / (rim * 0.4), 0.0, 1.0) * 0.5 + 0.5);
            // The hollow is a little deeper: darker, with a soft line of
            // light along its lower right edge.
            const double d = hollow(px, py);
            if (d < 0) c = Mix(shade, c, std::clamp(0.78 - d / 60.0, 0.0, 0.9));
            if (d > -3 && d < 1.5 && (px - size / 2.0) / hw + (py - size / 2.0) / hh > 0.2)
                c = Mix(lit, c, 0.55 + 0.3 * std::fabs(d + 0.75));
            const double f = 1.0 + 2.5 * PaperNoise(x / 2, y / 2) + PaperNoise(x, y);
            auto v = [f](uint8_t u) { return static_cast<uint8_t>(std::clamp(std::lround(u * f), 0L, 255L)); };
            p.Set(x, y, v(c.r), v(c.g), v(c.b));
        }
    return WritePng(gameDir + "images/board/board13inside.png", p);
}

// The dust that rises from a space of a tablet block as it sinks: six
// frames of 64 x 64, a soft cloud of stone dust (a few overlapping round
// billows, dense in the middle and thinning to nothing at the edge) that
// swells and thins away. Lit from above, a little darker below.
bool TabletDust(const std::string& gameDir)
{
    constexpr int kFrame = 64, kFrames = 6;
    const Tone light{226, 206, 170};
    const Tone deep{140, 112, 80};
    Picture sheet(kFrame * kFrames, kFrame, 0x00000000);
    struct Billow {
        double angle, reach, size;
    };
    const Billow billows[] = {{0.0, 0.0, 1.0},   {0.4, 1.1, 0.7},  {1.5, 0.9, 0.6},  {2.5, 1.2, 0.65},
                              {3.4, 1.0, 0.75},  {4.4, 1.15, 0.6}, {5.4, 0.95, 0.7}, {3.9, 0.5, 0.8}};
    for (int f = 0; f < kFrames; ++f) {
        const double t = f / double(kFrames - 1);
        const double radius = 7 + 7 * t, spread = 7 + 11 * t;
        const double strength = 0.95 * (1 - 0.8 * t);
        const double cx = kFrame / 2.0, cy = kFrame / 2.0 + 4 - 4 * t;
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                double density = 0;
                for (const Billow& b : billows) {
                    const double a = b.angle + 0.3 * t;
                    const double bx = cx + std::cos(a) * b.reach * spread;
                    const double by = cy + std::sin(a) * b.reach * spread * 0.7;
                    const double r = radius * b.size;
                    const double d2 = ((px - bx) * (px - bx) + (py - by) * (py - by)) / (r * r);
                    density += std::exp(-2.2 * d2);
                }
                const double alpha = strength * (1 - std::exp(-1.6 * density));
                if (alpha < 0.01) continue;
                const double shade = std::clamp((py - (cy - radius)) / (2.5 * radius), 0.0, 1.0);
                const Tone c = Mix(light, deep, 0.6 * shade);
                sheet.Set(f * kFrame + x, y, c.r, c.g, c.b, static_cast<uint8_t>(std::lround(alpha * 255)));
            }
    }
    return WritePng(gameDir + "images/board/tabletdust.png", sheet);
}

}  // namespace

ASSET_GENERATOR(BoardEnding)
{
    bool ok = Shadows(gameDir);
    ok = SpecialDigits(gameDir) && ok;
    ok = TabletNiche(gameDir) && ok;
    ok = TabletDust(gameDir) && ok;
    return ButtonSheet(gameDir + "images/board/btn_helpagain.png", 150, 40, "Help again", kParchmentButton) && ok;
}
