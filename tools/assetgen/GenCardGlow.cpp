// The glow under the pointer round a card on the tree: a soft Sunstone halo
// that hugs the small card's edges (90 x 125, with 10 pixels round it) and
// leaves its face almost clear.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr int kCardW = 90;
constexpr int kCardH = 125;
constexpr int kMargin = 10;
constexpr double kCorner = 6.0;

// The distance of a point from the card's rounded rectangle: 0 on its edge,
// negative inside.
double EdgeDistance(double x, double y)
{
    const double hw = kCardW / 2.0 - kCorner;
    const double hh = kCardH / 2.0 - kCorner;
    const double dx = std::fabs(x - (kMargin + kCardW / 2.0)) - hw;
    const double dy = std::fabs(y - (kMargin + kCardH / 2.0)) - hh;
    const double outside = Hypot(std::max(dx, 0.0), std::max(dy, 0.0));
    return outside + std::min(std::max(dx, dy), 0.0) - kCorner;
}

}  // namespace

ASSET_GENERATOR(CardGlow)
{
    Picture glow(kCardW + 2 * kMargin, kCardH + 2 * kMargin, 0x00000000);
    for (int y = 0; y < glow.height; ++y) {
        for (int x = 0; x < glow.width; ++x) {
            const double d = EdgeDistance(x + 0.5, y + 0.5);
            // Brightest on the edge, falling off outwards over the margin and
            // quickly inwards; a faint warmth over the face.
            const double out = d >= 0 ? std::pow(std::max(0.0, 1.0 - d / kMargin), 1.6) : 0.0;
            const double in = d < 0 ? std::max(0.12, std::exp(d / 3.0)) : 0.0;
            const double coverage = std::clamp(std::max(out, in) * 0.9, 0.0, 1.0);
            const Tone c = Mix(kSunstoneLight, kSunstone, std::clamp(std::fabs(d) / kMargin, 0.0, 1.0));
            glow.Blend(x, y, c.r, c.g, c.b, coverage);
        }
    }
    return WritePng(gameDir + "images/familytree/nodeglow.png", glow);
}
