// The engine's dialogs: the parchment tile sheet their faces are laid out
// from (3 x 3 tiles: corners, edges and the interior of a walnut-framed
// sheet of parchment, with see-through rounded corners), and the buttons of
// the message boxes and the in-game menu.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"

namespace {

constexpr int kTile = 48;
constexpr double kCornerRadius = 14;

// The frame's bands, measured inwards from the sheet's outline.
constexpr double kOutline = 2;     // ink
constexpr double kWood = 10;       // walnut, to this depth
constexpr double kGilt = 12;       // a thin sunstone line
constexpr double kShade = 14;      // parchment shade, then parchment

Tone Grain(Tone c, int x, int y, double amount)
{
    const double f = 1.0 + PaperNoise(x, y) * amount;
    auto g = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {g(c.r), g(c.g), g(c.b)};
}

// The colour at a depth inside the frame. The wood is lit from the top
// left: brighter near the outline, darker towards the parchment.
Tone FrameColour(double depth)
{
    if (depth < kOutline)
        return kInk;
    if (depth < kWood)
        return Mix(Mix(kWalnut, kParchmentShade, 0.22), Mix(kWalnut, kInk, 0.25),
                   (depth - kOutline) / (kWood - kOutline));
    if (depth < kGilt)
        return kSunstoneDeep;
    if (depth < kShade)
        return kParchmentShade;
    return kParchment;
}

// Every tile is cut from one framed sheet: the interior and the middle of
// each edge are the same along their run, so they repeat without seams
// (the grain is per pixel and has no pattern to break).
Picture ParchmentSheet()
{
    const int size = 3 * kTile;
    Picture sheet(size, size, 0x00000000);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double cx = std::clamp(px, kCornerRadius, size - kCornerRadius);
            const double cy = std::clamp(py, kCornerRadius, size - kCornerRadius);
            // Inside the rounded outline the depth is the distance to it.
            const double depth = kCornerRadius - std::hypot(px - cx, py - cy) +
                                 std::min({cx - kCornerRadius, size - kCornerRadius - cx, cy - kCornerRadius,
                                           size - kCornerRadius - cy});
            const double coverage = std::clamp(depth + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            const Tone c = Grain(FrameColour(depth), x % kTile, y % kTile, depth < kWood ? 1.4 : 0.8);
            sheet.Set(x, y, c.r, c.g, c.b, uint8_t(std::lround(coverage * 255)));
        }
    }
    return sheet;
}

}  // namespace

ASSET_GENERATOR(DialogTiles)
{
    return WritePng(gameDir + "images/dialogs/tiles_parchment.png", ParchmentSheet());
}

ASSET_GENERATOR(DialogButtons)
{
    const std::string dir = gameDir + "images/dialogs/";
    const ButtonStyle small{kParchment, kParchmentShade, kWalnut, kWalnut, 18};
    return ButtonSheet(dir + "btn_yes.png", 120, 40, "Yes", kParchmentButton) &&
           ButtonSheet(dir + "btn_no.png", 120, 40, "No", kParchmentButton) &&
           ButtonSheet(dir + "btn_ok.png", 120, 40, "OK", kParchmentButton) &&
           ButtonSheet(dir + "btn_tryagain.png", 150, 40, "Try again", small) &&
           ButtonSheet(dir + "btn_leaveboard.png", 150, 40, "Leave board", small) &&
           ButtonSheet(dir + "btn_menu_resume.png", 220, 40, "Resume", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_restart.png", 220, 40, "Restart board", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_familytree.png", 220, 40, "Family tree", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_options.png", 220, 40, "Options", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_rules.png", 220, 40, "Rules", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_mainmenu.png", 220, 40, "Main menu", kParchmentButton) &&
           ButtonSheet(dir + "btn_menu_quit.png", 220, 40, "Quit game", kParchmentButton);
}
