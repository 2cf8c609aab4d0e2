// The golden wand button of the board screen (4 x 1: normal, hover,
// pressed, disabled), colour-keyed on magenta: soft edges are drawn on
// transparency and then flattened to the key.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Assets.h"
#include "FastHypot.h"

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kSunstone = {0xE9, 0xB9, 0x49};
constexpr Rgb kSunstoneLight = {0xFF, 0xE0, 0x8A};
constexpr Rgb kSunstoneDeep = {0xA8, 0x74, 0x1C};
constexpr Rgb kWalnut = {0x5A, 0x3A, 0x22};

uint8_t Clamp(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Rgb Shade(Rgb c, double factor, int lift = 0)
{
    return {Clamp(c.r * factor + lift), Clamp(c.g * factor + lift), Clamp(c.b * factor + lift)};
}

// A repeatable grain value in [-1, 1] for a pixel.
double Grain(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

void Disc(Picture& p, double cx, double cy, double radius, Rgb c)
{
    p.FillCircle(cx, cy, radius, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
}

// A rounded plate with a vertical gradient, paper grain and a darker edge.
void Plate(Picture& p, int x, int y, int w, int h, int radius, Rgb fill, Rgb edge)
{
    for (int pass = 0; pass < 2; ++pass) {
        const int inset = pass == 0 ? 0 : 2;
        for (int j = y + inset; j < y + h - inset; ++j)
            for (int i = x + inset; i < x + w - inset; ++i) {
                const int cx = std::clamp(i, x + radius, x + w - 1 - radius);
                const int cy = std::clamp(j, y + radius, y + h - 1 - radius);
                const double d = Hypot(i + 0.5 - (cx + 0.5), j + 0.5 - (cy + 0.5));
                const double coverage = radius - inset + 0.5 - d;
                if (coverage <= 0) continue;
                Rgb c = edge;
                if (pass == 1) {
                    const double t = double(j - y) / h;
                    c = Shade(fill, 1.12 - 0.3 * t + 0.04 * Grain(i, j));
                }
                p.Blend(i, j, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), coverage);
            }
    }
}

void Desaturate(Picture& p, int x0, int w)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            uint8_t* px = &p.rgba[size_t(y * p.width + x) * 4];
            const uint8_t grey = Clamp((px[0] * 0.3 + px[1] * 0.59 + px[2] * 0.11) * 0.8 + 30);
            px[0] = px[1] = px[2] = grey;
        }
}

// One frame of the wand button: state 0 normal, 1 hover, 2 pressed, 3 disabled.
void WandButton(Picture& p, int x0, int state)
{
    const double light = state == 1 ? 1.15 : state == 2 ? 0.88 : 1.0;
    const int drop = state == 2 ? 2 : 0;
    Plate(p, x0 + 3, 3 + drop, 84, 54 - drop, 12, Shade(kSunstone, light), kSunstoneDeep);
    // The wand: a walnut stick rising to the right with a glowing star tip.
    for (int k = 0; k <= 30; ++k) {
        const double t = k / 30.0;
        Disc(p, x0 + 26 + 30 * t, 44 + drop - 24 * t, 2.6, Shade(kWalnut, light));
    }
    const double sx = x0 + 59, sy = 18 + drop;
    for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4;
        const double len = ray % 2 ? 5 : 9;
        for (int k = 0; k <= 8; ++k)
            Disc(p, sx + std::cos(a) * len * k / 8, sy + std::sin(a) * len * k / 8, 1.1, kSunstoneLight);
    }
    Disc(p, sx, sy, 4, Shade(kSunstoneLight, light, 10));
    if (state == 3) Desaturate(p, x0, 90);
}

}  // namespace

ASSET_GENERATOR(WandButtonSheet)
{
    Picture sheet(360, 60, 0x00000000);
    for (int state = 0; state < 4; ++state) WandButton(sheet, state * 90, state);
    FlattenToKey(sheet);
    return WritePng(gameDir + "images/board/btn_special.png", sheet);
}
