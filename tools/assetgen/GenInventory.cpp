// The inventory bar: a strip of tooled leather at the bottom of the tree
// screen (800 x 130) with a darker shelf for the reflections, its stitched
// top seam (the front image, drawn over the strip), the item panel (a dark
// inset under a see-through top where the bar's texts show) and the two
// brass scroll buttons with their four looks.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr int kBarW = 800;
constexpr int kBarH = 130;
// The pieces stand on the shelf's top edge, the mirror line, 90 pixels
// down; the 16 pixels below it hold their reflections. The open bar stands
// with its top at screen y 488, so the shelf's upper 10 pixels show above
// the screen's bottom border (y 588): the pieces are seen standing on it,
// whole, with their reflections under them, and not cut by the border.
constexpr int kMirrorLine = 90;
constexpr int kShelfDepth = 16;
constexpr int kPanelW = 660;
constexpr int kPanelH = 100;
constexpr int kInsetTop = 44;
constexpr int kButtonW = 36;
constexpr int kButtonH = 60;

constexpr Tone kLeather{124, 76, 44};
constexpr Tone kLeatherDeep{88, 52, 30};
constexpr Tone kShelf{52, 30, 18};
constexpr Tone kInset{46, 28, 17};
constexpr Tone kThread{226, 200, 150};

// Leather grain: finer and stronger than paper.
double Grain(int x, int y)
{
    return PaperNoise(x, y) * 1.6 + PaperNoise(x / 3, y / 2) * 1.2;
}

void SetGrained(Picture& p, int x, int y, Tone c, double amount, uint8_t a = 255)
{
    const double f = 1.0 + Grain(x, y) * amount;
    auto g = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(std::lround(v * f), 0L, 255L)); };
    p.Set(x, y, g(c.r), g(c.g), g(c.b), a);
}

// A row of stitches from x0 to x1 at y: short thread dashes with a shade.
void Stitches(Picture& p, double x0, double x1, double y)
{
    for (double x = x0; x + 6 <= x1; x += 10) {
        Stroke(p, x, y + 1, x + 6, y + 1, 0.9, kLeatherDeep);
        Stroke(p, x, y, x + 6, y, 0.8, kThread);
    }
}

Picture Backing()
{
    Picture p(kBarW, kBarH);
    for (int y = 0; y < kBarH; ++y) {
        // Lit from above: lighter at the top row of texts, darker below.
        const Tone row = Mix(Mix(kLeather, kParchmentShade, 0.08), kLeatherDeep, double(y) / (kBarH - 1));
        for (int x = 0; x < kBarW; ++x)
            SetGrained(p, x, y, row, 1.0);
    }
    // The shelf the pieces stand on: smooth, dark and glossy, so their
    // reflections read as on polished leather.
    for (int y = kMirrorLine; y < kMirrorLine + kShelfDepth; ++y) {
        const double t = double(y - kMirrorLine) / kShelfDepth;
        const Tone c = Mix(Mix(kShelf, kLeather, 0.25), kShelf, t);
        for (int x = 0; x < kBarW; ++x)
            SetGrained(p, x, y, c, 0.25);
    }
    Stroke(p, 0, kMirrorLine - 0.5, kBarW, kMirrorLine - 0.5, 0.5, Mix(kLeather, kThread, 0.35));
    // A tooled line under the row of texts, just above the panel's inset
    // (which starts at bar y 34), and a seam along the bottom.
    Stroke(p, 16, 31, kBarW - 16, 31, 0.6, kLeatherDeep);
    Stroke(p, 16, 32.5, kBarW - 16, 32.5, 0.5, Mix(kLeather, kParchmentShade, 0.3));
    Stitches(p, 12, kBarW - 12, kMirrorLine + kShelfDepth + 5);
    return p;
}

// The stitched top seam with a brass rivet at each end, over a see-through
// ground (the corner pixel gives the colour key, so it stays see-through).
Picture Front()
{
    Picture p(kBarW, 14, 0x00000000);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < kBarW - 1; ++x)
            SetGrained(p, x, y, Mix(kLeatherDeep, kInk, 0.3), 0.6);
    }
    Stitches(p, 24, kBarW - 24, 7);
    for (double cx : {9.0, kBarW - 9.0}) {
        p.FillCircle(cx, 7, 5, kSunstoneDeep.r, kSunstoneDeep.g, kSunstoneDeep.b);
        p.FillCircle(cx - 1, 6, 3.2, kSunstone.r, kSunstone.g, kSunstone.b);
        p.FillCircle(cx - 1.6, 5.2, 1.2, kSunstoneLight.r, kSunstoneLight.g, kSunstoneLight.b);
    }
    FlattenToKey(p);
    return p;
}

// The panel: see-through down to the inset, whose top corners are rounded
// and whose floor is the mirror line.
Picture Panel()
{
    Picture p(kPanelW, kPanelH, 0x00000000);
    constexpr double radius = 8;
    for (int y = kInsetTop; y < kPanelH; ++y) {
        for (int x = 0; x < kPanelW; ++x) {
            const double cx = std::clamp(x + 0.5, radius, kPanelW - radius);
            const double cy = std::max(y + 0.5, kInsetTop + radius);
            if (Hypot(x + 0.5 - cx, y + 0.5 - cy) > radius)
                continue;
            // An inner shadow along the top and the sides.
            const double top = std::clamp((y - kInsetTop) / 7.0, 0.0, 1.0);
            const double side = std::clamp(std::min(x, kPanelW - 1 - x) / 5.0, 0.0, 1.0);
            const Tone c = Mix(Mix(kInk, kInset, 0.45), kInset, std::min(top, side));
            SetGrained(p, x, y, c, 0.5);
        }
    }
    FlattenToKey(p);
    return p;
}

// A brass plate with an arrow pointing left (dir -1) or right (1).
bool Button(const std::string& path, int dir)
{
    Picture sheet(kButtonW * 4, kButtonH, 0x00000000);
    for (int f = 0; f < 4; ++f) {
        Tone top = kSunstoneLight;
        Tone bottom = kSunstoneDeep;
        Tone edge = kWalnut;
        Tone arrow = kInk;
        double dy = 0;
        if (f == 1) {
            top = Mix(top, kInk, 0.22);
            bottom = Mix(bottom, kInk, 0.15);
            dy = 1;
        } else if (f == 2) {
            top = Mix(top, kParchment, 0.5);
            bottom = kSunstone;
            edge = Mix(kWalnut, kSunstoneDeep, 0.5);
        } else if (f == 3) {
            top = Mix(kSilver, kWalnut, 0.3);
            bottom = Mix(kSilverDeep, kWalnut, 0.3);
            arrow = Mix(kSilverDeep, kInk, 0.3);
        }
        const double x = f * kButtonW;
        RoundedPlate(sheet, x + 2, 2 + dy, kButtonW - 4, kButtonH - 5, 9, top, bottom, edge, 2.2);
        const double cx = x + kButtonW / 2.0;
        const double cy = kButtonH / 2.0 + dy;
        FillPolygon(sheet, {{cx - 7 * dir, cy - 12}, {cx + 8 * dir, cy}, {cx - 7 * dir, cy + 12}}, arrow);
    }
    return WritePng(path, sheet);
}

}  // namespace

ASSET_GENERATOR(InventoryBar)
{
    const std::string dir = gameDir + "images/game/";
    return WritePng(dir + "inventorybacking.png", Backing()) && WritePng(dir + "inventorybackingfront.png", Front()) &&
           WritePng(dir + "inventorypanel.png", Panel()) && Button(dir + "inventorybtnleft.png", -1) &&
           Button(dir + "inventorybtnright.png", 1);
}
