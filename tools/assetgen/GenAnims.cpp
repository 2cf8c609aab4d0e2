// Sheets of the animation configurations under cfg/anims: a four-pointed
// glint (4 x 1 frames of 32 x 32, growing and fading back), drawn on full
// transparency with per-pixel alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Assets.h"

namespace {

// One glint centred in a 32 x 32 cell: a soft core and four tapering rays.
void DrawGlint(Picture& sheet, int cellX, double size, double brightness)
{
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const double px = x + 0.5 - 16.0;
            const double py = y + 0.5 - 16.0;
            const double r = std::sqrt(px * px + py * py);
            const double core = std::max(0.0, 1.0 - r / (3.0 + 2.0 * size));
            const double reach = 14.0 * size;
            const double rayH = std::max(0.0, 1.0 - std::fabs(py) / 1.6) * std::max(0.0, 1.0 - std::fabs(px) / reach);
            const double rayV = std::max(0.0, 1.0 - std::fabs(px) / 1.6) * std::max(0.0, 1.0 - std::fabs(py) / reach);
            const double a = std::min(1.0, (core + rayH + rayV) * brightness);
            if (a <= 0.0)
                continue;
            const uint8_t alpha = static_cast<uint8_t>(std::lround(a * 255.0));
            const uint8_t warm = static_cast<uint8_t>(std::lround(200.0 + 55.0 * core));
            sheet.Set(cellX + x, y, 255, warm, static_cast<uint8_t>(std::lround(120.0 + 120.0 * core)), alpha);
        }
    }
}

}  // namespace

ASSET_GENERATOR(AnimGlint)
{
    Picture sheet(128, 32, 0x00000000);
    const double sizes[4] = {0.35, 0.6, 0.9, 0.6};
    const double light[4] = {0.6, 0.85, 1.0, 0.85};
    for (int i = 0; i < 4; ++i)
        DrawGlint(sheet, i * 32, sizes[i], light[i]);
    return WritePng(gameDir + "images/anims/glint.png", sheet);
}
