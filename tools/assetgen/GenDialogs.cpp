// The engine's dialogs: the parchment tile sheet their faces are laid out
// from (3 x 3 tiles: corners, edges and the interior of a walnut-framed
// sheet of parchment, with see-through rounded corners), the buttons of the
// message boxes and the in-game menu, the check box, a list's scroll arrows
// and slider, a setting's slider, and the lose dialog's medals, one for
// each generation.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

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
            const double depth = kCornerRadius - Hypot(px - cx, py - cy) +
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

// Four looks of a small square control, left to right. A box's are off,
// ticked, inactive off and inactive ticked; a button's (box false) normal,
// pressed, pointer over and inactive. mark draws what sits on the plate.
template <typename Mark>
Picture SmallControl(int size, bool box, Mark mark)
{
    Picture sheet(size * 4, size, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const double x = f * size;
        const bool grey = box ? f >= 2 : f == 3;
        const bool lit = !box && f == 2;
        const Tone edge = grey ? Mix(kWalnut, kParchmentShade, 0.55) : lit ? kSunstone : kWalnut;
        // Inactive looks are greyed and flat, so they read as out of reach.
        const Tone top = lit ? Mix(kParchment, kSunstoneLight, 0.45) : grey ? Mix(kParchment, kSilver, 0.7) : kParchment;
        const Tone bottom = grey ? Mix(kParchmentShade, kSilver, 0.7) : kParchmentShade;
        RoundedPlate(sheet, x + 1, 1, size - 2, size - 2, size / 5.0, top, bottom, edge, 2.0);
        mark(sheet, x, f, grey ? Mix(kInk, kParchmentShade, 0.6) : kInk);
    }
    return sheet;
}

// A strip of track: a rounded groove, filled or empty, along its length.
Picture Track(int w, int h, Tone fill, Tone edge)
{
    Picture p(w, h, 0x00000000);
    RoundedPlate(p, 0.5, 0.5, w - 1, h - 1, std::min(w, h) / 2.0, Mix(fill, kParchment, 0.2), fill, edge, 1.5);
    return p;
}

// A generation's emblem on a round parchment medal in its accent colour;
// three frames, the middle one upright, the others tilted a little.
Picture Medal(Tone accent, int points)
{
    constexpr int kSize = 96;
    constexpr double kPi = 3.14159265358979323846;
    Picture sheet(3 * kSize, kSize, 0x00000000);
    for (int f = 0; f < 3; ++f) {
        const double cx = f * kSize + kSize / 2.0;
        const double cy = kSize / 2.0;
        RoundedPlate(sheet, cx - 44, cy - 44, 88, 88, 44, kParchment, kParchmentShade, kWalnut, 3.0);
        RoundedPlate(sheet, cx - 34, cy - 34, 68, 68, 34, Mix(accent, kParchment, 0.55), Mix(accent, kParchment, 0.3),
                     Mix(accent, kInk, 0.4), 2.0);
        const double tilt = (f - 1) * 0.12;
        std::vector<std::pair<double, double>> star;
        for (int i = 0; i < 2 * points; ++i) {
            const double r = i % 2 == 0 ? 26 : 11;
            const double a = tilt - kPi / 2 + i * kPi / points;
            star.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        FillPolygon(sheet, star, Mix(accent, kInk, 0.25));
        sheet.FillCircle(cx, cy, 5, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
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

// The buttons of the options, rules and player dialogs.
ASSET_GENERATOR(SettingsDialogButtons)
{
    const std::string dir = gameDir + "images/dialogs/";
    const ButtonStyle small{kParchment, kParchmentShade, kWalnut, kWalnut, 18};
    return ButtonSheet(dir + "btn_cancel.png", 120, 40, "Cancel", kParchmentButton) &&
           ButtonSheet(dir + "btn_done.png", 120, 40, "Done", kParchmentButton) &&
           ButtonSheet(dir + "btn_next.png", 120, 40, "Next", kParchmentButton) &&
           ButtonSheet(dir + "btn_prev.png", 120, 40, "Back", kParchmentButton) &&
           ButtonSheet(dir + "btn_moreinfo.png", 40, 36, "?", kParchmentButton) &&
           ButtonSheet(dir + "btn_play.png", 120, 40, "Play", kParchmentButton) &&
           ButtonSheet(dir + "btn_newplayer.png", 150, 40, "New player", small) &&
           ButtonSheet(dir + "btn_delete.png", 120, 40, "Delete", kParchmentButton);
}

ASSET_GENERATOR(DialogSmallControls)
{
    const std::string dir = gameDir + "images/dialogs/";
    // The check box: ticked looks (1 and 3) carry the tick.
    Picture check = SmallControl(28, true, [](Picture& p, double x, int f, Tone ink) {
        if (f % 2 == 1) {
            Stroke(p, x + 7, 14, x + 12, 20, 1.8, ink);
            Stroke(p, x + 12, 20, x + 21, 8, 1.8, ink);
        }
    });
    auto arrow = [](bool up) {
        return SmallControl(20, false, [up](Picture& p, double x, int f, Tone ink) {
            const double dy = f == 1 ? 1 : 0;
            const double tip = up ? 6 + dy : 14 + dy;
            const double base = up ? 13 + dy : 7 + dy;
            FillPolygon(p, {{x + 10, tip}, {x + 15, base}, {x + 5, base}}, ink);
        });
    };
    return WritePng(dir + "checkbox.png", check) && WritePng(dir + "scroll_up.png", arrow(true)) &&
           WritePng(dir + "scroll_down.png", arrow(false)) &&
           WritePng(dir + "listslider_top.png", Track(20, 120, kParchmentShade, kWalnut)) &&
           WritePng(dir + "listslider_bottom.png", Track(20, 120, kParchmentShade, kWalnut)) &&
           WritePng(dir + "listslider_knob.png", Track(20, 20, kWalnut, kInk)) &&
           WritePng(dir + "slider_left.png", Track(200, 20, kSunstone, kSunstoneDeep)) &&
           WritePng(dir + "slider_right.png", Track(200, 20, kParchmentShade, kWalnut)) &&
           WritePng(dir + "slider_knob.png", Track(20, 20, kWalnut, kInk));
}

ASSET_GENERATOR(LoseMedals)
{
    // By image number: 14 less the generation; 1 is the last generation's.
    const Tone accents[14] = {kSunstone,          kSunstone,          kTeal,
                              Tone{181, 137, 59}, Tone{78, 125, 91},  Tone{63, 127, 184},
                              Tone{127, 178, 74}, Tone{224, 138, 60}, Tone{140, 106, 59},
                              Tone{217, 178, 76}, Tone{108, 122, 137}, Tone{183, 135, 63},
                              Tone{123, 108, 168}, kSunstone};
    for (int n = 1; n <= 13; ++n) {
        if (!WritePng(gameDir + "images/dialogs/lose" + std::to_string(n) + ".png", Medal(accents[n], 4 + n % 5)))
            return false;
    }
    return true;
}
