// The family tree screen's pictures: the card face, the close tab of a
// zoomed card, the generation bands, the silver and gold frames, and
// the golden vines joining each generation's cards and the falling leaves
// (the portraits are GenPortraits.cpp's). Sheets other than the frames, the
// vines and the leaves are colour-keyed on magenta.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"
#include "TextRender.h"
#include "TreeArt.h"
#include "FastHypot.h"

namespace {

struct Hue {
    double r, g, b;
};

constexpr Hue kInk = {0x2B, 0x1D, 0x14};
constexpr Hue kWalnut = {0x5A, 0x3A, 0x22};
constexpr Hue kParchment = {0xF3, 0xE6, 0xC8};
constexpr Hue kParchmentShade = {0xE0, 0xCB, 0xA0};
constexpr Hue kSunstone = {0xE9, 0xB9, 0x49};
constexpr Hue kSunstoneLight = {0xFF, 0xE0, 0x8A};
constexpr Hue kSunstoneDeep = {0xA8, 0x74, 0x1C};
constexpr Hue kMoonSilver = {0xC9, 0xD1, 0xD9};
constexpr Hue kSilverDeep = {0x7D, 0x8A, 0x96};
constexpr Hue kMoss = {0x5E, 0x8C, 0x3A};

// The accent colour of each generation, index = generation.
constexpr Hue kAccent[13] = {
    {0, 0, 0},          {0xE9, 0xB9, 0x49}, {0x7B, 0x6C, 0xA8}, {0xB7, 0x87, 0x3F}, {0x6C, 0x7A, 0x89},
    {0xD9, 0xB2, 0x4C}, {0xC9, 0xA8, 0x6A}, {0xD9, 0xD2, 0xC3}, {0x7F, 0xB2, 0x4A}, {0x3F, 0x7F, 0xB8},
    {0x4E, 0x7D, 0x5B}, {0xB5, 0x89, 0x3B}, {0x2F, 0x7F, 0x86},
};

uint8_t U8(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Hue Mix(Hue a, Hue b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Hue Times(Hue c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

double Luminance(Hue c)
{
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// Paper grain: a repeatable value in [-1, 1] per pixel.
double PaperGrain(int x, int y)
{
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

void Put(Picture& p, int x, int y, Hue c, double coverage = 1.0)
{
    p.Blend(x, y, U8(c.r), U8(c.g), U8(c.b), coverage);
}

// How far inside a rounded rectangle a point lies (negative: outside).
double InsideRoundRect(double px, double py, double x, double y, double w, double h, double radius)
{
    const double dx = std::max({x + radius - px, 0.0, px - (x + w - radius)});
    const double dy = std::max({y + radius - py, 0.0, py - (y + h - radius)});
    if (dx > 0 && dy > 0)
        return radius - Hypot(dx, dy);
    return std::min({px - x, x + w - px, py - y, y + h - py});
}

// How far inside an ellipse a point lies, in pixels along the smaller radius.
double InsideEllipse(double px, double py, double cx, double cy, double rx, double ry)
{
    const double d = Hypot((px - cx) / rx, (py - cy) / ry);
    return (1.0 - d) * std::min(rx, ry);
}

void FillEllipse(Picture& p, double cx, double cy, double rx, double ry, Hue c, double opacity = 1.0)
{
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double inside = InsideEllipse(x + 0.5, y + 0.5, cx, cy, rx, ry);
            if (inside > -0.5)
                Put(p, x, y, c, std::min(1.0, inside + 0.5) * opacity);
        }
}

void Stroke(Picture& p, double x1, double y1, double x2, double y2, double half, Hue c)
{
    const double length = Hypot(x2 - x1, y2 - y1);
    const int steps = std::max(1, int(length * 2));
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        p.FillCircle(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, half, U8(c.r), U8(c.g), U8(c.b));
    }
}

void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Hue c)
{
    p.FillPolygon(pts, U8(c.r), U8(c.g), U8(c.b));
}

// ---------------------------------------------------------------- the card face

constexpr int kCardW = 360;
constexpr int kCardH = 500;
constexpr int kPortraitX = 50;
constexpr int kPortraitY = 48;
constexpr int kPortraitSize = 260;

Picture CardFace()
{
    Picture p(kCardW, kCardH, 0x00000000);
    const double cx = kPortraitX + kPortraitSize / 2.0, cy = kPortraitY + kPortraitSize / 2.0;
    for (int y = 0; y < kCardH; ++y)
        for (int x = 0; x < kCardW; ++x) {
            const double inside = InsideRoundRect(x + 0.5, y + 0.5, 0, 0, kCardW, kCardH, 14);
            if (inside <= -0.5)
                continue;
            Hue c = Times(Mix(kParchment, kParchmentShade, double(y) / kCardH * 0.6),
                          1.0 + 0.04 * PaperGrain(x, y));
            if (inside < 4)
                c = kWalnut;
            else if (inside < 5.5)
                c = Mix(kWalnut, c, inside - 4);
            else if (inside >= 11 && inside < 12.5)
                c = Mix(c, kParchmentShade, 0.8);
            // A faint oval ring where the portrait sits.
            const double ring = std::fabs(Hypot(x + 0.5 - cx, y + 0.5 - cy) - (kPortraitSize / 2.0 + 3));
            if (ring < 2.5)
                c = Mix(c, Times(kParchmentShade, 0.8), 1.0 - ring / 2.5);
            Put(p, x, y, c, std::min(1.0, inside + 0.5));
        }
    FlattenToKey(p);
    return p;
}

// ---------------------------------------------------------------- the close tab

// The zoomed card's close tab: 110 x 26 a look, slim so that it fits under
// the card's lines and above the open inventory bar. The pressed look is
// the plate in sunstone, so the button's blink (between normal and
// pressed) reads plainly beside the walnut of the card's frame.
Picture CloseTab()
{
    constexpr int kW = 110, kH = 26;
    Picture sheet(4 * kW, kH, 0x00000000);
    struct Look {
        Hue plate;
        Hue text;
        int drop;
    };
    const Look looks[4] = {
        {kWalnut, kParchment, 0},                            // normal
        {kSunstone, kInk, 1},                                // pressed
        {Mix(kWalnut, kSunstoneDeep, 0.35), kParchment, 0},  // pointer over
        {{0x8C, 0x82, 0x78}, {0xC8, 0xC0, 0xB6}, 0},         // disabled
    };
    for (int f = 0; f < 4; ++f) {
        const int x0 = f * kW;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double inside = InsideRoundRect(x + 0.5, y + 0.5, 3, 1 + looks[f].drop, 104, 23, 8);
                if (inside <= -0.5)
                    continue;
                const Hue c = inside < 2 ? Times(looks[f].plate, 0.7)
                                         : Times(looks[f].plate, 1.15 - 0.3 * y / double(kH));
                Put(sheet, x0 + x, y, c, std::min(1.0, inside + 0.5));
            }
        DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), 15, "Close", x0 + 55, 12 + looks[f].drop,
                        U8(looks[f].text.r), U8(looks[f].text.g), U8(looks[f].text.b));
    }
    FlattenToKey(sheet);
    return sheet;
}

// ---------------------------------------------------------------- the bands

// The band is read mostly on the tree, where the card is drawn at a quarter
// of its size: the ribbon takes the picture's whole height, as much as the
// room above the portrait allows (34 of the 36 pixels). Its words are
// not in the picture: the card draws them over it at the size it is shown
// (the tree's "bandTextFont" and "bandTextColor" keys), parchment on a dark
// ribbon and ink on a light one.
Picture Band(int generation)
{
    Picture p(336, 34, 0x00000000);
    const Hue accent = kAccent[generation];
    // A ribbon with swallow-tailed ends, clear of the frame's corners.
    const double left = 14, right = 322, top = 1, bottom = 33, notch = 10;
    FillPolygon(p, {{left, top}, {right, top}, {right - notch, (top + bottom) / 2}, {right, bottom}, {left, bottom},
                    {left + notch, (top + bottom) / 2}},
                Times(accent, 0.7));
    const bool lightRibbon = Luminance(accent) > 150;
    // Light words want a ribbon darker than the accent to stand out on.
    const Hue face = lightRibbon ? accent : Times(accent, 0.78);
    FillPolygon(p, {{left + 12, top + 1.5}, {right - 12, top + 1.5}, {right - 12, bottom - 1.5},
                    {left + 12, bottom - 1.5}},
                face);
    FlattenToKey(p);
    return p;
}

// ---------------------------------------------------------------- the frames

// A rosette of eight petals round a boss, lit from the top left.
void Rosette(Picture& p, double cx, double cy, double r, Hue light, Hue mid, Hue deep)
{
    FillEllipse(p, cx, cy, r, r, deep);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4 + M_PI / 8;
        const double px = cx + std::cos(a) * r * 0.52, py = cy + std::sin(a) * r * 0.52;
        const double lit = 0.5 - 0.5 * std::cos(a + M_PI / 4);   // petals to the top left are lit
        FillEllipse(p, px, py, r * 0.4, r * 0.4, deep);
        FillEllipse(p, px - r * 0.04, py - r * 0.04, r * 0.3, r * 0.3, Mix(light, Times(mid, 0.9), lit));
    }
    FillEllipse(p, cx, cy, r * 0.42, r * 0.42, deep);
    FillEllipse(p, cx, cy, r * 0.32, r * 0.32, mid);
    FillEllipse(p, cx - r * 0.1, cy - r * 0.1, r * 0.14, r * 0.14, light);
}

// A leaf-and-diamond ornament lying along an edge, centred on (cx, cy);
// along x when horizontal, along y otherwise.
void EdgeOrnament(Picture& p, double cx, double cy, bool horizontal, Hue light, Hue mid, Hue deep)
{
    auto at = [&](double along, double across) {
        return horizontal ? std::make_pair(cx + along, cy + across) : std::make_pair(cx + across, cy + along);
    };
    for (int side = -1; side <= 1; side += 2) {
        FillPolygon(p, {at(side * 6, 0), at(side * 22, -5), at(side * 34, 0), at(side * 22, 5)}, deep);
        FillPolygon(p, {at(side * 8, 0), at(side * 22, -3.4), at(side * 32, 0), at(side * 22, 3.4)}, side < 0 ? light : mid);
    }
    FillPolygon(p, {at(0, -9), at(8, 0), at(0, 9), at(-8, 0)}, deep);
    FillPolygon(p, {at(0, -7), at(6, 0), at(0, 7), at(-6, 0)}, mid);
    FillEllipse(p, at(-1.5, -1.5).first, at(-1.5, -1.5).second, 2.2, 2.2, light);
}

// The frame a member earns: a moulded band with bevelled rims lit from the
// top left, a row of beads in its groove, a rosette at each corner and an
// ornament at the middle of each side. The middle stays see-through.
Picture Frame(Hue light, Hue mid, Hue deep)
{
    const int w = 344, h = 484, band = 12;
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double inside = InsideRoundRect(x + 0.5, y + 0.5, 0, 0, w, h, 10);
            if (inside <= -0.5 || inside > band + 0.5)
                continue;
            // Which way the band's surface faces: the top and left sides
            // catch the light on their outer slope, the others on the inner.
            const bool litSide = std::min(x, y) < std::min(w - x, h - y);
            const double t = inside / band;
            const double slope = t < 0.35 ? (litSide ? 1.0 : -0.6) : t > 0.7 ? (litSide ? -0.6 : 1.0) : 0.2;
            Hue c = slope > 0 ? Mix(mid, light, slope) : Mix(mid, deep, -slope * 0.8);
            if (inside < 1.0 || inside > band - 1.0 || std::fabs(inside - band * 0.52) < 0.7)
                c = deep;
            const double coverage = std::min({1.0, inside + 0.5, band + 0.5 - inside});
            Put(p, x, y, Times(c, 1.0 + 0.03 * PaperGrain(x, y)), coverage);
        }
    // Beads along the groove, clear of the corners and the side ornaments.
    const double g = band * 0.52;
    auto bead = [&](double bx, double by) {
        FillEllipse(p, bx, by, 2.3, 2.3, deep);
        FillEllipse(p, bx - 0.3, by - 0.3, 1.7, 1.7, mid);
        FillEllipse(p, bx - 0.7, by - 0.7, 0.8, 0.8, light);
    };
    for (double x = 30; x < w - 30; x += 11)
        if (std::fabs(x - w / 2.0) > 40) {
            bead(x, g);
            bead(x, h - g);
        }
    for (double y = 30; y < h - 30; y += 11)
        if (std::fabs(y - h / 2.0) > 40) {
            bead(g, y);
            bead(w - g, y);
        }
    EdgeOrnament(p, w / 2.0, g, true, light, mid, deep);
    EdgeOrnament(p, w / 2.0, h - g, true, light, mid, deep);
    EdgeOrnament(p, g, h / 2.0, false, light, mid, deep);
    EdgeOrnament(p, w - g, h / 2.0, false, light, mid, deep);
    for (double cx : {11.0, w - 11.0})
        for (double cy : {11.0, h - 11.0})
            Rosette(p, cx, cy, 11, light, mid, deep);
    return p;
}

// ---------------------------------------------------------------- vines and leaves

// The golden vines of generation g, painted into the backing at
// (180, row centre - 10): a marriage bar between the couple's cards (card
// centres at local x 165 and 275, y 10), then a vine from the couple down to
// the top of each of its children's cards one row below (local y 148; card
// centres at local x 55, 165, 220, 275 or 385). The cards hide all but the
// gaps between them, so the vines show where the tree joins its rows.
constexpr int kLinesW = 440;
constexpr int kLinesH = 150;

struct Vines {
    int generation;
    bool couple;                  // a marriage bar between two cards
    std::vector<double> children; // local x of the children's card centres
};

const Vines kVines[] = {
    {1, false, {275, 385}}, {2, true, {165, 55}},  {3, true, {275, 385}}, {4, true, {165, 55}},
    {5, true, {275, 385}},  {6, true, {165, 55}},  {7, true, {275, 385}}, {8, true, {275, 385}},
    {9, true, {165, 55}},   {10, true, {165}},     {11, true, {220}},     {12, false, {}},
};

// A vine stroke: a dark rim under a golden core, so it reads on the dark sky
// and on the bright one alike.
void VineStroke(Picture& p, const std::vector<std::pair<double, double>>& path, double half)
{
    for (int pass = 0; pass < 2; ++pass) {
        const Hue c = pass == 0 ? Times(kWalnut, 0.7) : kSunstone;
        const double w = pass == 0 ? half + 1.3 : half;
        for (size_t i = 1; i < path.size(); ++i)
            Stroke(p, path[i - 1].first, path[i - 1].second, path[i].first, path[i].second, w, c);
    }
}

std::vector<std::pair<double, double>> Curve(double x0, double y0, double x1, double y1)
{
    // From (x0, y0) straight down, then easing sideways to (x1, y1).
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k <= 40; ++k) {
        const double t = k / 40.0;
        const double u = 1 - t;
        const double ym = (y0 + y1) / 2 + 10;
        // A cubic from (x0, y0) through (x0, ym) and (x1, ym) to (x1, y1).
        const double x = u * u * u * x0 + 3 * u * u * t * x0 + 3 * u * t * t * x1 + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * ym + 3 * u * t * t * ym + t * t * t * y1;
        pts.push_back({x, y});
    }
    return pts;
}

void VineLeaf(Picture& p, double x, double y, double angle)
{
    const double cx = x + std::cos(angle) * 5, cy = y + std::sin(angle) * 5;
    FillEllipse(p, cx, cy, 4.5, 2.6, kMoss);
    Stroke(p, x, y, cx + std::cos(angle) * 3, cy + std::sin(angle) * 3, 0.5, Times(kMoss, 0.6));
}

Picture GenerationLines(const Vines& v)
{
    Picture p(kLinesW, kLinesH, 0x00000000);
    const double top = v.couple ? 10 : 72;   // below a single card its vine starts at the card's foot
    if (v.couple)
        VineStroke(p, {{165, 10}, {275, 10}}, 2.2);
    for (double child : v.children) {
        const auto path = Curve(220, top, child, 148);
        VineStroke(p, path, 1.8);
        for (size_t i = 10; i + 6 < path.size(); i += 12)
            VineLeaf(p, path[i].first, path[i].second, (i / 12) % 2 ? -0.6 : 3.7);
    }
    if (v.children.empty()) {
        // The youngest row: a small flourish under the card, curling both ways.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<std::pair<double, double>> curl;
            for (int k = 0; k <= 30; ++k) {
                const double t = k / 30.0 * 1.6 * M_PI;
                const double r = 4 + 10 * k / 30.0;
                curl.push_back({220 + side * (12 + r * std::sin(t)), 92 - r * std::cos(t) * 0.7});
            }
            VineStroke(p, curl, 1.4);
        }
        VineStroke(p, {{220, 74}, {220, 96}}, 1.6);
    }
    return p;
}

// A tumbling leaf, eight frames of 24 x 24: the leaf turns a quarter of the
// way each frame and flattens as it shows its edge.
Picture Leaf(Hue colour)
{
    constexpr int n = 24;
    Picture p(8 * n, n, 0x00000000);
    for (int f = 0; f < 8; ++f) {
        const double angle = f * M_PI / 4;
        const double flat = 0.35 + 0.65 * std::fabs(std::cos(f * M_PI / 8));
        const double ca = std::cos(angle), sa = std::sin(angle);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Into the leaf's own frame: along the midrib (u) and across (v).
                const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
                const double u = dx * ca + dy * sa;
                const double w = (-dx * sa + dy * ca) / flat;
                const double half = 4.5 * (1 - (u / 9.5) * (u / 9.5));
                const double inside = std::min(half - std::fabs(w), 9.5 - std::fabs(u)) * flat;
                if (inside <= -0.5)
                    continue;
                const double vein = std::fabs(w) < 0.6 ? 0.7 : 1.0;
                const Hue c = Times(colour, (0.85 + 0.15 * (u + 9.5) / 19) * vein);
                Put(p, f * n + x, y, c, std::min(1.0, inside + 0.5));
            }
        // The stem.
        Stroke(p, f * n + n / 2.0 - ca * 9.5, n / 2.0 - sa * 9.5, f * n + n / 2.0 - ca * 11.5, n / 2.0 - sa * 11.5, 0.6,
               Times(colour, 0.6));
    }
    return p;
}

}  // namespace

std::string RomanNumeral(int n)
{
    static const std::pair<int, const char*> kDigits[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string out;
    for (const auto& d : kDigits)
        for (; n >= d.first; n -= d.first)
            out += d.second;
    return out;
}

void GenerationAccentRgb(int generation, uint8_t rgb[3])
{
    const Hue c = generation >= 1 && generation <= 12 ? kAccent[generation] : kAccent[0];
    rgb[0] = U8(c.r);
    rgb[1] = U8(c.g);
    rgb[2] = U8(c.b);
}

ASSET_GENERATOR(FamilyTreeScreen)
{
    const std::string dir = gameDir + "images/familytree/";
    bool ok = WritePng(dir + "nodebacking.png", CardFace());
    ok = WritePng(dir + "node_btn_close.png", CloseTab()) && ok;
    for (int g = 1; g <= 12; ++g)
        ok = WritePng(dir + "nodeband" + std::to_string(g) + ".png", Band(g)) && ok;
    ok = WritePng(dir + "charcardsilverframe.png", Frame({0xEE, 0xF2, 0xF5}, kMoonSilver, kSilverDeep)) && ok;
    ok = WritePng(dir + "charcardgoldframe.png", Frame(kSunstoneLight, kSunstone, kSunstoneDeep)) && ok;
    for (const Vines& v : kVines)
        ok = WritePng(dir + "lines" + std::to_string(v.generation) + ".png", GenerationLines(v)) && ok;
    const Hue leaves[] = {{0x6E, 0xA0, 0x3C}, {0xE2, 0xC2, 0x3A}, {0xE0, 0x8A, 0x2C}, {0xB8, 0x3A, 0x28}};
    for (int n = 1; n <= 4; ++n)
        ok = WritePng(dir + "leaf" + std::to_string(n) + ".png", Leaf(leaves[n - 1])) && ok;
    return ok;
}
