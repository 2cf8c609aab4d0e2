// The pictures of a board's end and awards: the soft shadows the grid's
// outline casts on the backing (twenty 40-pixel pieces: sixteen edges by
// the mask of solid neighbours, 8 left, 2 right, 4 below, 1 above, then
// the four corners), the free-gold button's digit strip (eleven cells for
// each of its normal, pressed and pointer-over looks: 0 to 9 and the
// sign before the count) and the lesson's "help again" button.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"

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
                a = Falloff(std::hypot(px - cx, py - cy));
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

}  // namespace

ASSET_GENERATOR(BoardEnding)
{
    bool ok = Shadows(gameDir);
    ok = SpecialDigits(gameDir) && ok;
    return ButtonSheet(gameDir + "images/board/btn_helpagain.png", 150, 40, "Help again", kParchmentButton) && ok;
}
