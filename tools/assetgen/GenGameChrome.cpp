// The game screen's own chrome: the "Menu" tab that hangs from the top
// border, the satchel button that opens the inventory bar, the expert-mode
// ribbon, the four thin walnut borders around the screen and the black
// picture the screen dims with.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "TextRender.h"

namespace {

constexpr int kBorderThickness = 12;
constexpr Tone kLeather{124, 76, 44};
constexpr Tone kLeatherDeep{88, 52, 30};
constexpr Tone kThread{226, 200, 150};

enum class Look { kNormal, kPressed, kOver, kDisabled };
constexpr Look kLooks[] = {Look::kNormal, Look::kPressed, Look::kOver, Look::kDisabled};

Tone Greyed(Tone c)
{
    const uint8_t v = uint8_t((c.r * 3 + c.g * 6 + c.b) / 10);
    return Mix(c, Tone{v, v, v}, 0.8);
}

// A walnut strip with the grain running along it and a lighter bevel on the
// side that faces the screen's middle.
Picture Border(int w, int h, bool horizontal, bool bevelLow)
{
    Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int across = horizontal ? y : x;
            const int along = horizontal ? x : y;
            const int thickness = horizontal ? h : w;
            // Long streaks of grain along the strip.
            const double streak = PaperNoise(along / 9, across * 7) * 2.2 + PaperNoise(along, across) * 0.8;
            Tone c = Mix(kWalnut, kInk, 0.25 + 0.15 * std::sin(across * 0.9));
            const int inner = bevelLow ? thickness - 1 - across : across;
            if (inner <= 1) {
                c = Mix(c, kSunstoneDeep, 0.45);   // the lit inner edge
            } else if (inner >= thickness - 2) {
                c = Mix(c, kInk, 0.5);             // the outer edge
            }
            const double f = 1.0 + streak;
            auto g = [f](uint8_t v) { return uint8_t(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Set(x, y, g(c.r), g(c.g), g(c.b));
        }
    }
    return p;
}

}  // namespace

// img_btn_menu: a walnut tab with "Menu" in parchment letters, hanging from
// the top border, which covers its top 12 pixels. Four looks of 96 x 40.
ASSET_GENERATOR(MenuTab)
{
    const int w = 96, h = 40;
    Picture sheet(w * 4, h, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const Look look = kLooks[f];
        Tone top = Mix(kWalnut, kSunstoneDeep, 0.2), bottom = Mix(kWalnut, kInk, 0.35), edge = kInk;
        Tone ink = kParchment;
        double dy = 0;
        if (look == Look::kPressed) {
            top = Mix(top, kInk, 0.25);
            bottom = Mix(bottom, kInk, 0.2);
            dy = 1;
        } else if (look == Look::kOver) {
            top = Mix(top, kSunstone, 0.35);
            edge = kSunstoneDeep;
            ink = kSunstoneLight;
        } else if (look == Look::kDisabled) {
            top = Greyed(top);
            bottom = Greyed(bottom);
            edge = Greyed(edge);
            ink = Mix(Greyed(ink), top, 0.5);
        }
        const double x = f * w;
        // The plate starts above the picture: only its lower corners show.
        RoundedPlate(sheet, x + 2, -14, w - 4, h + 12 + dy, 10, top, bottom, edge, 2.0);
        Stroke(sheet, x + 12, h - 5 + dy, x + w - 12, h - 5 + dy, 0.6, Mix(bottom, kSunstoneDeep, 0.5));
        if (!DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), 17, "Menu", int(x + w / 2), int(26 + dy), ink.r,
                             ink.g, ink.b)) {
            return false;
        }
    }
    return WritePng(gameDir + "images/game/btn_menu.png", sheet);
}

// img_inventoryshow: a leather satchel with a stitched flap and a brass
// buckle; four looks of 64 x 48.
ASSET_GENERATOR(InventoryShowButton)
{
    const int w = 64, h = 48;
    Picture sheet(w * 4, h, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        const Look look = kLooks[f];
        Tone body = kLeather, deep = kLeatherDeep, brass = kSunstone, thread = kThread;
        double dy = 0;
        if (look == Look::kPressed) {
            body = Mix(body, kInk, 0.2);
            deep = Mix(deep, kInk, 0.2);
            dy = 1;
        } else if (look == Look::kOver) {
            body = Mix(body, kSunstone, 0.25);
            brass = kSunstoneLight;
        } else if (look == Look::kDisabled) {
            body = Greyed(body);
            deep = Greyed(deep);
            brass = Greyed(brass);
            thread = Greyed(thread);
        }
        const double x = f * w;
        // The bag, then its flap over the top half, then the strap.
        RoundedPlate(sheet, x + 6, 14 + dy, w - 12, h - 18, 8, body, deep, kInk, 1.8);
        RoundedPlate(sheet, x + 5, 10 + dy, w - 10, 20, 7, Mix(body, kParchment, 0.12), body, kInk, 1.8);
        for (double sx = x + 11; sx + 4 <= x + w - 11; sx += 7) {
            Stroke(sheet, sx, 14 + dy, sx + 4, 14 + dy, 0.7, thread);
        }
        Stroke(sheet, x + 18, 11 + dy, x + 24, 3 + dy, 2.0, deep);
        Stroke(sheet, x + w - 18, 11 + dy, x + w - 24, 3 + dy, 2.0, deep);
        Stroke(sheet, x + 24, 3 + dy, x + w - 24, 3 + dy, 2.0, deep);
        RoundedPlate(sheet, x + w / 2.0 - 6, 24 + dy, 12, 10, 2, brass, Mix(brass, kSunstoneDeep, 0.6), kInk, 1.2);
        Stroke(sheet, x + w / 2.0, 26 + dy, x + w / 2.0, 32 + dy, 0.9, kInk);
    }
    return WritePng(gameDir + "images/game/inventoryshow.png", sheet);
}

// img_expertmodelabel: "Expert" on a Sunstone ribbon with notched ends.
// The game screen sets the picture at (57, 563), where the satchel button
// (at 14, 546, 64 wide) still covers its first 21 pixels: the ribbon starts
// further in (the picture is clear to the left of it), so it lies beside
// the satchel, not over it.
ASSET_GENERATOR(ExpertModeLabel)
{
    const int w = 120, h = 24, x0 = 26;
    Picture p(w, h, 0x00000000);
    FillPolygon(p, {{x0, 0}, {w, 0}, {w - 8, h / 2.0}, {w, h}, {x0, h}, {x0 + 8, h / 2.0}}, kSunstoneDeep);
    FillPolygon(p, {{x0 + 3, 2}, {w - 3, 2}, {w - 10, h / 2.0}, {w - 3, h - 2}, {x0 + 3, h - 2}, {x0 + 10, h / 2.0}},
                kSunstone);
    Stroke(p, x0 + 12, 4, w - 12, 4, 0.6, kSunstoneLight);
    if (!DrawCentredText(p, FontFile("DejaVuSerif-Bold.ttf"), 15, "Expert", (x0 + w) / 2, h / 2, kInk.r, kInk.g,
                         kInk.b)) {
        return false;
    }
    return WritePng(gameDir + "images/game/expertmodelabel.png", p);
}

// img_border_top, _bottom, _left, _right: thin walnut strips around the
// screen, lit on the edge that faces the middle.
ASSET_GENERATOR(ScreenBorders)
{
    const int t = kBorderThickness;
    return WritePng(gameDir + "images/game/border_top.png", Border(800, t, true, true)) &&
           WritePng(gameDir + "images/game/border_bottom.png", Border(800, t, true, false)) &&
           WritePng(gameDir + "images/game/border_left.png", Border(t, 600, false, true)) &&
           WritePng(gameDir + "images/game/border_right.png", Border(t, 600, false, false));
}

// img_level0: the screen's dimming overlay, solid black (its alpha does the
// dimming); a strip the overlay lays down again and again over the screen.
ASSET_GENERATOR(DimOverlay)
{
    return WritePng(gameDir + "images/game/level0.png", Picture(800, 8, 0xFF000000));
}
