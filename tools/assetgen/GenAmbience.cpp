// The living pictures of the Marrowby harbour around its boards: a gull
// gliding across the dusk with four wing beats, and the shooting star an
// idle player sees.
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Drawing.h"

namespace {

constexpr Tone kGullWhite{236, 236, 228};
constexpr Tone kGullGrey{196, 202, 208};
constexpr Tone kGullTip{48, 50, 56};
constexpr Tone kStar{255, 244, 205};

// One gull seen from the front, its wings raised by lift (-1 down .. 1 up);
// drawn symmetric so that it may glide either way.
void Gull(Picture& p, double ox, double oy, double w, double lift)
{
    const double cx = ox + w / 2, cy = oy + w * 0.22;
    // The wing tips stay inside the frame, strokes and all.
    const double span = w * 0.42, rise = lift * w * 0.16;
    for (int side : {-1, 1}) {
        const double elbowX = cx + side * span * 0.45, elbowY = cy - rise * 0.6;
        const double tipX = cx + side * span, tipY = cy - rise + w * 0.03;
        Stroke(p, cx, cy, elbowX, elbowY, w * 0.045, kGullGrey);
        Stroke(p, elbowX, elbowY, tipX, tipY, w * 0.035, kGullGrey);
        Stroke(p, elbowX + side * span * 0.3, (elbowY + tipY) / 2, tipX, tipY, w * 0.03, kGullTip);
        Stroke(p, cx, cy - w * 0.01, elbowX, elbowY - w * 0.01, w * 0.02, kGullWhite);
    }
    p.FillCircle(cx, cy, w * 0.055, kGullWhite.r, kGullWhite.g, kGullWhite.b);
}

}  // namespace

// img_ambient_gull: four frames of 40 x 20, the wings from raised to
// lowered and back.
ASSET_GENERATOR(AmbientGull)
{
    const int w = 40, h = 20;
    const double lifts[] = {1.0, 0.3, -0.5, 0.3};
    Picture sheet(w * 4, h, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        Gull(sheet, f * w, 4, w, lifts[f]);
    }
    return WritePng(gameDir + "images/ambience/gull.png", sheet);
}

// img_ambient_star: a shooting star, 64 x 10: a bright head at the left
// end and a tail that fades to the right (it falls from right to left).
ASSET_GENERATOR(AmbientShootingStar)
{
    const int w = 64, h = 10;
    Picture p(w, h, 0x00000000);
    for (int x = 4; x < w; ++x) {
        const double fade = 1.0 - double(x - 4) / (w - 4);
        const double half = 0.5 + 2.0 * fade;
        for (int y = 0; y < h; ++y) {
            const double d = std::fabs(y + 0.5 - h / 2.0);
            if (d < half) {
                p.Blend(x, y, kStar.r, kStar.g, kStar.b, fade * fade * std::min(1.0, half - d));
            }
        }
    }
    p.FillCircle(5, h / 2.0, 3.2, kStar.r, kStar.g, kStar.b);
    return WritePng(gameDir + "images/ambience/shootingstar.png", p);
}
