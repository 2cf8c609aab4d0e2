// The family tree screen's pictures: the backing (one great tree rising from
// the harbour, a branch shelf per generation), the card face, the close tab
// of a zoomed card, the generation bands, the silver and gold frames, and
// the golden vines joining each generation's cards, the falling leaves, and
// for the members drawn so far their portraits (a bust in an oval on the
// generation's colour), the puzzle backgrounds (the portrait as a pale
// sepia outline) and the puzzle pieces cut from the portrait. Sheets other
// than the frames, the vines, the leaves and the pieces are colour-keyed on
// magenta.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"
#include "TextRender.h"
#include "TreeArt.h"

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
constexpr Hue kSeaTeal = {0x2F, 0x7F, 0x86};
constexpr Hue kFoam = {0xBF, 0xE6, 0xE0};
constexpr Hue kBrick = {0xB3, 0x47, 0x2F};
constexpr Hue kMoss = {0x5E, 0x8C, 0x3A};
constexpr Hue kDusk = {0x1E, 0x2A, 0x44};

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
        return radius - std::hypot(dx, dy);
    return std::min({px - x, x + w - px, py - y, y + h - py});
}

// How far inside an ellipse a point lies, in pixels along the smaller radius.
double InsideEllipse(double px, double py, double cx, double cy, double rx, double ry)
{
    const double d = std::hypot((px - cx) / rx, (py - cy) / ry);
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
    const double length = std::hypot(x2 - x1, y2 - y1);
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

// ---------------------------------------------------------------- the backing

Hue SkyAt(double y)
{
    // From the golden sunrise over the Sunstone Court at the top, through
    // the blue and green of the middle generations, to the evening teal of
    // the harbour at the bottom; kept dark enough for the cards to stand out.
    struct Stop {
        double y;
        Hue c;
    };
    static const Stop kStops[] = {
        {0, {0xB8, 0x8A, 0x3A}},    {500, {0x6E, 0x7A, 0x8E}},  {1100, {0x2E, 0x55, 0x7E}},
        {1700, {0x2F, 0x5A, 0x3E}}, {2300, {0x24, 0x5E, 0x62}}, {2700, {0x1E, 0x2A, 0x44}},
    };
    for (size_t i = 1; i < sizeof kStops / sizeof kStops[0]; ++i)
        if (y <= kStops[i].y)
            return Mix(kStops[i - 1].c, kStops[i].c, (y - kStops[i - 1].y) / (kStops[i].y - kStops[i - 1].y));
    return kDusk;
}

Picture Backing()
{
    const int w = 800, h = 2700;
    Picture p(w, h, 0xFF000000);
    for (int y = 0; y < h; ++y) {
        const Hue sky = SkyAt(y);
        for (int x = 0; x < w; ++x) {
            // The band behind the cards stays calm; the sides carry more grain.
            const double calm = (x > 190 && x < 610) ? 0.5 : 1.0;
            Put(p, x, y, Times(sky, 1.0 + 0.04 * calm * PaperGrain(x, y)));
        }
    }
    // The sun rising behind the Sunstone Court at the top, and the first
    // stars of the evening over the harbour at the bottom.
    for (int y = 0; y < 420; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - 400, y + 0.5 - 60);
            if (d < 360) Put(p, x, y, kSunstoneLight, 0.35 * std::pow(1 - d / 360, 2));
        }
    FillEllipse(p, 400, 60, 46, 46, Mix(kSunstoneLight, kParchment, 0.3), 0.8);
    for (int i = 0; i < 90; ++i) {
        const double sx = (i * 263) % 800, sy = 2100 + (i * 137) % 470;
        if (sx > 170 && sx < 630) continue;
        FillEllipse(p, sx + 0.5, sy + 0.5, 0.9 + (i % 3) * 0.35, 0.9 + (i % 3) * 0.35, kMoonSilver,
                    0.35 + 0.3 * ((sy - 2100) / 470.0));
    }
    // The harbour: the sea and its foam at the foot of the tree, a stone quay.
    for (int y = 2600; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double wave = std::sin(x * 0.05 + y * 0.3) * 0.5 + 0.5;
            Put(p, x, y, Mix(Times(kSeaTeal, 0.7), kFoam, (y % 18 < 2 ? 0.35 : 0.05) * wave));
        }
    // The quay: two courses of dressed stone with mortar between, lit from
    // above, its blocks a little different each.
    const Hue stone = Mix(kSilverDeep, kWalnut, 0.35);
    for (int y = 2572; y < 2606; ++y) {
        const int course = y < 2589 ? 0 : 1;
        for (int x = 0; x < w; ++x) {
            const int block = (x + course * 28) / 56;
            const int bx = (x + course * 28) % 56;
            const int by = course ? y - 2589 : y - 2572;
            const bool mortar = bx < 2 || by < 2;
            const double vary = 0.9 + 0.1 * std::sin(block * 2.7 + course * 1.3);
            const double light = by < 5 ? 1.12 : by > 13 ? 0.82 : 1.0;
            Put(p, x, y, mortar ? Times(stone, 0.55) : Times(stone, vary * light * (1 + 0.04 * PaperGrain(x, y))));
        }
    }
    // Lanterns on posts along the quay, each with a warm halo.
    for (const double lx : {70.0, 250.0, 550.0, 730.0}) {
        for (int y = 2470; y < 2572; ++y)
            for (int x = int(lx) - 40; x <= int(lx) + 40; ++x) {
                const double d = std::hypot(x + 0.5 - lx, y + 0.5 - 2500);
                if (d < 40) Put(p, x, y, kSunstoneLight, 0.25 * (1 - d / 40));
            }
        Stroke(p, lx, 2510, lx, 2572, 2.2, kInk);
        FillPolygon(p, {{lx - 8, 2490}, {lx + 8, 2490}, {lx + 6, 2512}, {lx - 6, 2512}}, kInk);
        FillPolygon(p, {{lx - 5.5, 2493}, {lx + 5.5, 2493}, {lx + 4, 2509}, {lx - 4, 2509}}, kSunstoneLight);
        FillPolygon(p, {{lx - 10, 2490}, {lx + 10, 2490}, {lx, 2481}}, kInk);
    }
    // The trunk rises from roots on the quay and narrows towards the top;
    // round in the light from the left, with bark that runs up it.
    for (int y = 0; y < 2590; ++y) {
        const double roots = y > 2480 ? std::pow((y - 2480) / 110.0, 2) * 40 : 0;
        const double half = 16 + 30 * y / 2590.0 + roots;
        for (int x = int(400 - half) - 1; x <= int(400 + half) + 1; ++x) {
            const double across = (x + 0.5 - 400) / half;
            const double edge = half - std::fabs(x + 0.5 - 400);
            if (edge <= -0.5)
                continue;
            const double round = 1.08 - 0.32 * (across + 1) / 2 - 0.12 * across * across;
            const double bark = 0.9 + 0.08 * std::sin(across * 19 + std::sin(y * 0.013 + across * 3) * 2) +
                                0.05 * PaperGrain(x, y);
            Put(p, x, y, Times(kWalnut, bark * round), std::min(1.0, edge + 0.5));
        }
    }
    // A branch shelf under each generation's row of cards, with foliage at
    // its ends; the shelves grow grander going up.
    for (int g = 1; g <= 12; ++g) {
        const double rowY = 2400 - (12 - g) * 200;
        const double shelfY = rowY + 74;
        const double thick = 5 + (12 - g) * 0.4;
        for (int side = -1; side <= 1; side += 2) {
            const double endX = 400 + side * 220;
            // The bough: thick at the trunk, thinner out to its end, with a
            // lit upper edge.
            for (int pass = 0; pass < 2; ++pass)
                for (int k = 0; k < 24; ++k) {
                    const double t0 = k / 24.0, t1 = (k + 1) / 24.0;
                    const double half = thick * (1.6 - 0.8 * t0);
                    const double startX = 400 + side * (10 + 30 * shelfY / 2590.0);
                    const double x0 = startX + (endX - startX) * t0, x1 = startX + (endX - startX) * t1;
                    const double y0 = shelfY + 10 * t0 * t0, y1 = shelfY + 10 * t1 * t1;
                    if (pass == 0)
                        Stroke(p, x0, y0, x1, y1, half, Times(kWalnut, 0.85));
                    else
                        Stroke(p, x0, y0 - half * 0.5, x1, y1 - half * 0.5, half * 0.28, Times(kWalnut, 1.15));
                }
            // A twig rising from the bough, for the older generations.
            if (g <= 8) {
                const double tx = 400 + side * 150;
                Stroke(p, tx, shelfY + 4, tx + side * 34, shelfY - 30, 2 + (8 - g) * 0.3, Times(kWalnut, 0.9));
                for (int k = 0; k < 3; ++k)
                    FillEllipse(p, tx + side * (30 + k * 6), shelfY - 34 - k * 4, 11, 8,
                                Mix(Times(kMoss, 0.8), kMoss, k / 2.0), 0.95);
            }
            // The foliage: dark leaves behind, lit ones on top to the left.
            const double cx = 400 + side * 235;
            for (int k = 0; k < 7; ++k) {
                const double a = k * 0.9 + g;
                FillEllipse(p, cx + std::cos(a) * 34, shelfY - 6 + std::sin(a) * 20, 30, 20, Times(kMoss, 0.7), 0.95);
            }
            for (int k = 0; k < 5; ++k) {
                const double a = k * 1.3 + g * 0.7;
                FillEllipse(p, cx - 6 + std::cos(a) * 26, shelfY - 12 + std::sin(a) * 14, 22, 14,
                            Mix(kMoss, Times(kMoss, 1.25), (k % 2) * 0.6), 0.95);
            }
            for (int k = 0; k < 3; ++k)
                FillEllipse(p, cx - 16 + k * 14, shelfY - 22 + (k % 2) * 5, 9, 6, Times(kMoss, 1.4), 0.8);
        }
    }
    return p;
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
            const double ring = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (kPortraitSize / 2.0 + 3));
            if (ring < 2.5)
                c = Mix(c, Times(kParchmentShade, 0.8), 1.0 - ring / 2.5);
            Put(p, x, y, c, std::min(1.0, inside + 0.5));
        }
    FlattenToKey(p);
    return p;
}

// ---------------------------------------------------------------- the close tab

Picture CloseTab()
{
    Picture sheet(440, 44, 0x00000000);
    struct Look {
        Hue plate;
        Hue text;
        int drop;
    };
    const Look looks[4] = {
        {kWalnut, kParchment, 0},                          // normal
        {Times(kWalnut, 0.75), kParchmentShade, 1},        // pressed
        {Mix(kWalnut, kSunstoneDeep, 0.35), kParchment, 0},  // pointer over
        {{0x8C, 0x82, 0x78}, {0xC8, 0xC0, 0xB6}, 0},       // disabled
    };
    for (int f = 0; f < 4; ++f) {
        const int x0 = f * 110;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 110; ++x) {
                const double inside = InsideRoundRect(x + 0.5, y + 0.5, 3, 4 + looks[f].drop, 104, 36, 10);
                if (inside <= -0.5)
                    continue;
                const Hue c = inside < 2 ? Times(looks[f].plate, 0.7)
                                         : Times(looks[f].plate, 1.15 - 0.3 * y / 44.0);
                Put(sheet, x0 + x, y, c, std::min(1.0, inside + 0.5));
            }
        DrawCentredText(sheet, FontFile("DejaVuSerif-Bold.ttf"), 18, "Close", x0 + 55, 22 + looks[f].drop,
                        U8(looks[f].text.r), U8(looks[f].text.g), U8(looks[f].text.b));
    }
    FlattenToKey(sheet);
    return sheet;
}

// ---------------------------------------------------------------- the bands

Picture Band(int generation)
{
    Picture p(336, 28, 0x00000000);
    const Hue accent = kAccent[generation];
    // A ribbon with swallow-tailed ends, clear of the frame's corners.
    const double left = 14, right = 322, top = 6, bottom = 27, notch = 9;
    FillPolygon(p, {{left, top}, {right, top}, {right - notch, (top + bottom) / 2}, {right, bottom}, {left, bottom},
                    {left + notch, (top + bottom) / 2}},
                Times(accent, 0.7));
    FillPolygon(p, {{left + 12, top + 1.5}, {right - 12, top + 1.5}, {right - 12, bottom - 1.5},
                    {left + 12, bottom - 1.5}},
                accent);
    const Hue text = Luminance(accent) > 150 ? kInk : kParchment;
    DrawCentredText(p, FontFile("DejaVuSerif-Bold.ttf"), 14, "Generation " + RomanNumeral(generation), 168,
                    int((top + bottom) / 2), U8(text.r), U8(text.g), U8(text.b));
    FlattenToKey(p);
    return p;
}

// ---------------------------------------------------------------- the frames

Picture Frame(Hue light, Hue mid, Hue deep)
{
    const int w = 344, h = 484, band = 10;
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double inside = InsideRoundRect(x + 0.5, y + 0.5, 0, 0, w, h, 8);
            if (inside <= -0.5 || inside > band + 0.5)
                continue;
            // Bright rims, a deep groove in the middle of the band.
            const double t = inside / band;
            Hue c = Mix(light, mid, std::fabs(t - 0.25) * 3);
            if (std::fabs(inside - band / 2.0) < 1.0)
                c = deep;
            if (inside < 1.0 || inside > band - 1.0)
                c = deep;
            const double coverage = std::min({1.0, inside + 0.5, band + 0.5 - inside});
            Put(p, x, y, c, coverage);
        }
    // Beads along the groove and a rosette at each corner.
    for (int x = 24; x < w - 24; x += 16) {
        FillEllipse(p, x, band / 2.0, 2.2, 2.2, light);
        FillEllipse(p, x, h - band / 2.0, 2.2, 2.2, light);
    }
    for (int y = 24; y < h - 24; y += 16) {
        FillEllipse(p, band / 2.0, y, 2.2, 2.2, light);
        FillEllipse(p, w - band / 2.0, y, 2.2, 2.2, light);
    }
    for (double cx : {6.0, w - 6.0})
        for (double cy : {6.0, h - 6.0}) {
            FillEllipse(p, cx, cy, 9, 9, deep);
            FillEllipse(p, cx, cy, 7.5, 7.5, mid);
            FillEllipse(p, cx - 1.5, cy - 1.5, 3, 3, light);
        }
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

// ---------------------------------------------------------------- portraits

enum class Hair { kShort, kLong, kBun, kWhite };
enum class Prop {
    kPencil, kLoupe, kBee, kCrown, kLever, kChalk, kKite, kOar, kFloat, kTelescope, kPane, kYarn, kWindmill, kRake,
    kCandle, kHerb, kBook, kBell, kWheat, kQuill, kLoaf, kLamp, kHammer, kCompass, kPot, kFalcon, kAnchor, kStars
};

struct Sitter {
    const char* shortId;
    int generation;
    Hue skin;
    Hue hair;
    Hue clothes;
    Hair style;
    bool beard;
    Prop prop;
};

const Sitter kSitters[] = {
    {"sorelle", 12, {0xF0, 0xC8, 0xA8}, {0x96, 0x46, 0x28}, {0x2E, 0x5E, 0x78}, Hair::kLong, false, Prop::kPencil},
    {"tobren", 11, {0xE6, 0xBE, 0xA0}, {0x4E, 0x34, 0x22}, {0x6E, 0x46, 0x28}, Hair::kShort, true, Prop::kLoupe},
    {"idra", 11, {0xDC, 0xB4, 0x96}, {0xD8, 0xB4, 0x5A}, {0x5A, 0x82, 0x46}, Hair::kBun, false, Prop::kBee},
    {"aldous", 10, {0xE4, 0xBA, 0x9A}, {0x8C, 0x84, 0x7A}, {0x3E, 0x5A, 0x4A}, Hair::kShort, true, Prop::kLever},
    {"mirelle", 10, {0xF2, 0xCC, 0xB0}, {0x6A, 0x3E, 0x26}, {0x7A, 0x5A, 0x8A}, Hair::kBun, false, Prop::kChalk},
    {"juniper", 10, {0xEC, 0xC4, 0xA6}, {0xB0, 0x5A, 0x2E}, {0xC8, 0x8A, 0x2E}, Hair::kLong, false, Prop::kKite},
    {"rowan", 9, {0xDA, 0xAE, 0x8C}, {0x3A, 0x2A, 0x1E}, {0x4A, 0x5E, 0x7A}, Hair::kShort, true, Prop::kOar},
    {"hester", 9, {0xF0, 0xCA, 0xAE}, {0xD6, 0xB0, 0x6A}, {0x2E, 0x6E, 0x8E}, Hair::kLong, false, Prop::kFloat},
    {"ambrose", 9, {0xE8, 0xC0, 0x9E}, {0x5A, 0x40, 0x2A}, {0x5A, 0x3A, 0x5E}, Hair::kShort, false, Prop::kTelescope},
    {"oswin", 8, {0xE2, 0xB8, 0x98}, {0x7A, 0x52, 0x30}, {0x3E, 0x6A, 0x8A}, Hair::kShort, true, Prop::kPane},
    {"tamsin", 8, {0xF0, 0xC6, 0xA8}, {0x2E, 0x22, 0x1A}, {0xB0, 0x4A, 0x6A}, Hair::kLong, false, Prop::kYarn},
    {"ferris", 8, {0xE0, 0xB2, 0x90}, {0xB8, 0x6A, 0x2A}, {0x5E, 0x7A, 0x3A}, Hair::kShort, false, Prop::kWindmill},
    {"barnaby", 7, {0xD8, 0xA8, 0x86}, {0x4A, 0x38, 0x2A}, {0x8A, 0x82, 0x70}, Hair::kShort, true, Prop::kRake},
    {"clemence", 7, {0xF2, 0xCE, 0xB2}, {0xC8, 0x9A, 0x4E}, {0xC0, 0x6A, 0x2A}, Hair::kBun, false, Prop::kCandle},
    {"rosalind", 7, {0xEA, 0xC0, 0xA0}, {0x6E, 0x2E, 0x1E}, {0x4E, 0x7A, 0x5A}, Hair::kLong, false, Prop::kHerb},
    {"gideon", 6, {0xDE, 0xB4, 0x92}, {0x3A, 0x2C, 0x22}, {0x6A, 0x4A, 0x2A}, Hair::kShort, true, Prop::kBook},
    {"odile", 6, {0xF0, 0xCA, 0xAC}, {0x8A, 0x4A, 0x2E}, {0x7A, 0x2E, 0x4A}, Hair::kBun, false, Prop::kQuill},
    {"anselm", 6, {0xE6, 0xBC, 0x9A}, {0xA0, 0x90, 0x80}, {0x5A, 0x4A, 0x3A}, Hair::kShort, false, Prop::kBell},
    {"lucan", 5, {0xE0, 0xB4, 0x94}, {0x6A, 0x4A, 0x2A}, {0xA8, 0x8A, 0x4A}, Hair::kShort, true, Prop::kWheat},
    {"ysolde", 5, {0xF4, 0xD2, 0xB8}, {0x3E, 0x2A, 0x1E}, {0x3A, 0x4E, 0x7A}, Hair::kLong, false, Prop::kBook},
    {"fennie", 5, {0xEE, 0xC4, 0xA2}, {0xC2, 0x7A, 0x3A}, {0xD8, 0x9A, 0x3A}, Hair::kBun, false, Prop::kLoaf},
    {"jory", 4, {0xD6, 0xA6, 0x84}, {0xD0, 0xA8, 0x5A}, {0x4A, 0x5A, 0x6A}, Hair::kShort, false, Prop::kOar},
    {"maren", 4, {0xEA, 0xC2, 0xA4}, {0x5A, 0x3E, 0x2C}, {0x3A, 0x4A, 0x5A}, Hair::kLong, false, Prop::kLamp},
    {"tibald", 4, {0xD2, 0xA0, 0x7E}, {0x9A, 0x5A, 0x2A}, {0x6A, 0x5A, 0x4A}, Hair::kShort, true, Prop::kHammer},
    {"evander", 3, {0xE4, 0xBA, 0x98}, {0x4E, 0x36, 0x26}, {0x2E, 0x4E, 0x7E}, Hair::kShort, true, Prop::kCompass},
    {"sabeline", 3, {0xF0, 0xC8, 0xAA}, {0x9A, 0x3A, 0x22}, {0xD8, 0xB0, 0x3A}, Hair::kBun, false, Prop::kPot},
    {"wren", 3, {0xEC, 0xC0, 0x9E}, {0x7A, 0x50, 0x2E}, {0x6A, 0x7A, 0x4A}, Hair::kLong, false, Prop::kFalcon},
    {"corwen", 2, {0xD8, 0xA8, 0x86}, {0x2A, 0x22, 0x1E}, {0x2A, 0x3A, 0x6A}, Hair::kShort, true, Prop::kAnchor},
    {"amarelle", 2, {0xF2, 0xCE, 0xB4}, {0xE0, 0xB8, 0x5A}, {0x7A, 0x4A, 0x9A}, Hair::kLong, false, Prop::kStars},
    {"castor", 2, {0xE4, 0xBC, 0x9C}, {0x5A, 0x42, 0x30}, {0x5E, 0x5A, 0x6E}, Hair::kShort, true, Prop::kBook},
    {"emperor", 1, {0xE1, 0xB9, 0x96}, {0xEE, 0xEA, 0xE2}, {0x96, 0x28, 0x28}, Hair::kWhite, true, Prop::kCrown},
};

constexpr double kHeadX = 130, kHeadY = 112, kHeadRx = 42, kHeadRy = 50;

void DrawHair(Picture& p, const Sitter& s, bool back)
{
    if (back) {
        if (s.style == Hair::kLong)
            FillEllipse(p, kHeadX, kHeadY + 40, 60, 92, Times(s.hair, 0.85));
        if (s.style == Hair::kBun)
            FillEllipse(p, kHeadX, kHeadY - 58, 26, 20, Times(s.hair, 0.9));
        return;
    }
    // The hair over the top of the head down to a fringe line.
    for (int y = int(kHeadY - kHeadRy) - 12; y < kHeadY + 10; ++y)
        for (int x = int(kHeadX - kHeadRx) - 8; x <= int(kHeadX + kHeadRx) + 8; ++x) {
            const double inside = InsideEllipse(x + 0.5, y + 0.5, kHeadX, kHeadY - 4, kHeadRx + 6, kHeadRy + 4);
            const double fringe = kHeadY - 26 + 10 * std::cos((x - kHeadX) / kHeadRx * 1.4);
            const bool side = std::fabs(x + 0.5 - kHeadX) > kHeadRx - 8 && y < kHeadY - 4;
            if (inside > -0.5 && (y < fringe || side))
                Put(p, x, y, Times(s.hair, 1.0 + 0.05 * std::sin(x * 0.9)), std::min(1.0, inside + 0.5));
        }
}

void DrawFace(Picture& p, const Sitter& s)
{
    FillEllipse(p, kHeadX - kHeadRx, kHeadY + 6, 8, 12, Times(s.skin, 0.92));
    FillEllipse(p, kHeadX + kHeadRx, kHeadY + 6, 8, 12, Times(s.skin, 0.92));
    FillEllipse(p, kHeadX, kHeadY, kHeadRx, kHeadRy, s.skin);
    if (s.beard) {
        for (int y = int(kHeadY + 12); y < kHeadY + kHeadRy + 16; ++y)
            for (int x = int(kHeadX - kHeadRx); x <= int(kHeadX + kHeadRx); ++x) {
                const double inside = InsideEllipse(x + 0.5, y + 0.5, kHeadX, kHeadY + 22, kHeadRx - 2, kHeadRy - 6);
                if (inside > -0.5)
                    Put(p, x, y, Times(s.hair, 0.95), std::min(1.0, inside + 0.5));
            }
    }
    const Hue dark = Times(kInk, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = kHeadX + side * 16;
        FillEllipse(p, ex, kHeadY - 2, 4.2, 5.2, dark);
        FillEllipse(p, ex - 1.2, kHeadY - 3.5, 1.3, 1.3, {255, 255, 255});
        Stroke(p, ex - 7, kHeadY - 14 - side * 0.5, ex + 7, kHeadY - 14 + side * 0.5, 1.3, Times(s.hair, 0.6));
        FillEllipse(p, kHeadX + side * 27, kHeadY + 14, 8, 5, kBrick, 0.18);
    }
    Stroke(p, kHeadX, kHeadY + 2, kHeadX - 3, kHeadY + 14, 1.1, Times(s.skin, 0.75));
    for (int k = 0; k <= 12; ++k) {
        const double t = k / 12.0 * 2 - 1;
        p.FillCircle(kHeadX + t * 11, kHeadY + 26 + 4 * (1 - t * t), 1.5, U8(kBrick.r * 0.8), U8(kBrick.g * 0.8),
                     U8(kBrick.b * 0.8));
    }
}

void DrawProp(Picture& p, const Sitter& s)
{
    switch (s.prop) {
    case Prop::kPencil:
        Stroke(p, 178, 52, 196, 104, 3.2, kSunstone);
        Stroke(p, 196, 104, 199, 112, 1.6, kInk);
        Stroke(p, 176, 48, 178, 52, 3.2, kBrick);
        break;
    case Prop::kLoupe:
        for (int a = 0; a < 64; ++a) {
            const double t = a / 64.0 * 2 * M_PI;
            p.FillCircle(kHeadX + 16 + std::cos(t) * 11, kHeadY - 2 + std::sin(t) * 11, 1.8, U8(kSunstoneDeep.r),
                         U8(kSunstoneDeep.g), U8(kSunstoneDeep.b));
        }
        Stroke(p, kHeadX + 27, kHeadY - 2, kHeadX + kHeadRx + 4, kHeadY - 6, 1.2, kInk);
        break;
    case Prop::kBee:
        FillEllipse(p, 196, 196, 9, 7, {0xF4, 0xD0, 0x3F});
        for (int k = -1; k <= 1; ++k)
            Stroke(p, 196 + k * 4, 190, 196 + k * 4, 202, 1.0, kInk);
        FillEllipse(p, 191, 186, 6, 4, {255, 255, 255}, 0.8);
        FillEllipse(p, 201, 186, 6, 4, {255, 255, 255}, 0.8);
        break;
    case Prop::kCrown: {
        std::vector<std::pair<double, double>> crown = {{90, 74}, {90, 50}};
        for (int k = 0; k < 5; ++k) {
            crown.push_back({98 + k * 16, 34});
            crown.push_back({106 + k * 16, 50});
        }
        crown.push_back({170, 50});
        crown.push_back({170, 74});
        FillPolygon(p, crown, kSunstone);
        Stroke(p, 90, 72, 170, 72, 2.5, kSunstoneDeep);
        for (int k = 0; k < 3; ++k)
            FillEllipse(p, 110 + k * 20, 62, 4, 4, kBrick);
        // A sunburst on the robe.
        for (int r = 0; r < 12; ++r) {
            const double a = r * M_PI / 6;
            Stroke(p, 130, 222, 130 + std::cos(a) * 16, 222 + std::sin(a) * 16, 1.4, kSunstoneLight);
        }
        FillEllipse(p, 130, 222, 7, 7, kSunstone);
        break;
    }
    case Prop::kLever: {
        // A lock-gate key lever over the shoulder: a shaft with a square socket.
        Stroke(p, 188, 250, 214, 70, 4.0, Times(kWalnut, 1.1));
        FillPolygon(p, {{204, 58}, {226, 62}, {222, 84}, {200, 80}}, kSilverDeep);
        FillPolygon(p, {{209, 66}, {219, 68}, {217, 77}, {207, 75}}, Times(kSilverDeep, 0.55));
        break;
    }
    case Prop::kChalk:
        // A stick of chalk held up, with a white scribble of letters beside it.
        FillPolygon(p, {{186, 196}, {210, 184}, {214, 192}, {190, 204}}, {0xF6, 0xF4, 0xEE});
        Stroke(p, 192, 150, 200, 166, 1.4, {0xF6, 0xF4, 0xEE});
        Stroke(p, 200, 166, 208, 150, 1.4, {0xF6, 0xF4, 0xEE});
        Stroke(p, 214, 150, 214, 166, 1.4, {0xF6, 0xF4, 0xEE});
        Stroke(p, 214, 150, 222, 156, 1.4, {0xF6, 0xF4, 0xEE});
        Stroke(p, 222, 156, 214, 160, 1.4, {0xF6, 0xF4, 0xEE});
        break;
    case Prop::kKite:
        // A diamond kite in the sky behind her, with its tail.
        FillPolygon(p, {{204, 30}, {228, 58}, {204, 96}, {182, 58}}, kBrick);
        FillPolygon(p, {{204, 30}, {228, 58}, {204, 58}}, kSunstone);
        FillPolygon(p, {{182, 58}, {204, 58}, {204, 96}}, kSunstone);
        Stroke(p, 204, 96, 196, 130, 0.9, kInk);
        for (int k = 0; k < 3; ++k)
            FillEllipse(p, 199 - k * 2, 108 + k * 10, 4, 2.2, kSeaTeal);
        break;
    case Prop::kOar:
        // A ferryman's oar with its notches, leaning on the shoulder.
        Stroke(p, 60, 252, 78, 60, 3.6, Times(kWalnut, 1.25));
        FillEllipse(p, 80, 54, 9, 26, Times(kWalnut, 1.25));
        for (int k = 0; k < 6; ++k)
            Stroke(p, 66 + k * 1.2, 190 - k * 12, 72 + k * 1.2, 190 - k * 12, 0.8, kInk);
        break;
    case Prop::kFloat:
        // A glass fishing float in a net, shining blue.
        FillEllipse(p, 204, 200, 20, 20, {0x5A, 0xA8, 0xD8});
        FillEllipse(p, 198, 193, 7, 6, {0xE8, 0xF6, 0xFF}, 0.8);
        for (int k = -1; k <= 1; ++k) {
            Stroke(p, 184, 200 + k * 10, 224, 200 + k * 10, 0.6, kWalnut);
            Stroke(p, 204 + k * 10, 180, 204 + k * 10, 220, 0.6, kWalnut);
        }
        break;
    case Prop::kTelescope:
        // A brass telescope raised towards the sky.
        FillPolygon(p, {{176, 168}, {226, 96}, {236, 104}, {186, 176}}, kSunstone);
        FillPolygon(p, {{222, 92}, {240, 80}, {248, 92}, {232, 106}}, kSunstoneDeep);
        FillEllipse(p, 244, 86, 5, 5, {0xCF, 0xE8, 0xF2});
        for (int k = 0; k < 3; ++k)
            p.FillCircle(150 + k * 34, 30 + (k % 2) * 12, 1.6, 255, 250, 220);
        break;
    case Prop::kPane:
        // A framed window pane, pale blue glass with a glint.
        FillPolygon(p, {{180, 150}, {236, 150}, {236, 226}, {180, 226}}, Times(kWalnut, 1.2));
        FillPolygon(p, {{185, 155}, {231, 155}, {231, 221}, {185, 221}}, {0xBF, 0xE0, 0xF0});
        Stroke(p, 208, 155, 208, 221, 1.2, Times(kWalnut, 1.2));
        Stroke(p, 189, 200, 203, 162, 1.4, {255, 255, 255});
        break;
    case Prop::kYarn:
        // A ball of bright wool with its loose thread.
        FillEllipse(p, 204, 200, 22, 22, {0xD8, 0x5A, 0x8A});
        for (int k = -2; k <= 2; ++k)
            Stroke(p, 186, 200 + k * 7 - 6, 222, 200 + k * 7 + 6, 0.8, {0xF4, 0xA8, 0xC4});
        Stroke(p, 186, 214, 170, 236, 0.9, {0xD8, 0x5A, 0x8A});
        break;
    case Prop::kWindmill: {
        // A windmill's four sails turning behind the shoulder.
        const double cx = 206, cy = 62;
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2 + 0.4, b = a + 0.35;
            FillPolygon(p, {{cx, cy}, {cx + std::cos(a) * 40, cy + std::sin(a) * 40}, {cx + std::cos(b) * 40, cy + std::sin(b) * 40}},
                        kParchment);
            Stroke(p, cx, cy, cx + std::cos(a) * 40, cy + std::sin(a) * 40, 1.2, kWalnut);
        }
        FillEllipse(p, cx, cy, 4, 4, kWalnut);
        break;
    }
    case Prop::kRake:
        // A salt rake over the shoulder: a long handle and a toothed head.
        Stroke(p, 62, 250, 86, 40, 3.0, Times(kWalnut, 1.3));
        Stroke(p, 62, 44, 112, 36, 3.0, Times(kWalnut, 1.1));
        for (int k = 0; k < 6; ++k)
            Stroke(p, 64 + k * 9.5, 44 - k * 1.5, 63 + k * 9.5, 58 - k * 1.5, 1.2, Times(kWalnut, 1.1));
        break;
    case Prop::kCandle:
        // A tall candle with its flame and a soft halo.
        FillEllipse(p, 206, 112, 26, 26, kSunstoneLight, 0.35);
        FillPolygon(p, {{198, 130}, {214, 130}, {214, 226}, {198, 226}}, {0xF4, 0xE8, 0xD0});
        FillEllipse(p, 206, 114, 5, 11, {0xF3, 0x9A, 0x2B});
        FillEllipse(p, 206, 117, 2.4, 5, kSunstoneLight);
        break;
    case Prop::kHerb:
        // A sprig of thyme and seaweed leaves.
        Stroke(p, 196, 226, 212, 140, 1.2, kMoss);
        for (int k = 0; k < 6; ++k) {
            const double y = 216 - k * 14, x = 198 + k * 2.6;
            FillEllipse(p, x - 8, y, 8, 3.5, Times(kMoss, 1.2));
            FillEllipse(p, x + 8, y - 5, 8, 3.5, Times(kMoss, 1.05));
        }
        break;
    case Prop::kBook:
        // A thick bound book held against the chest.
        FillPolygon(p, {{178, 168}, {230, 160}, {234, 226}, {182, 234}}, Times(kBrick, 0.8));
        FillPolygon(p, {{182, 172}, {226, 165}, {229, 222}, {185, 229}}, Times(kBrick, 0.95));
        Stroke(p, 188, 184, 222, 179, 1.0, kSunstone);
        Stroke(p, 190, 214, 224, 209, 1.0, kSunstone);
        break;
    case Prop::kBell:
        // A bronze bell with its clapper.
        FillPolygon(p, {{190, 80}, {222, 80}, {230, 128}, {238, 138}, {174, 138}, {182, 128}}, Times(kSunstoneDeep, 1.15));
        FillEllipse(p, 206, 80, 16, 8, Times(kSunstoneDeep, 1.15));
        FillEllipse(p, 206, 142, 5, 5, kWalnut);
        Stroke(p, 192, 96, 188, 126, 1.4, kSunstoneLight);
        break;
    case Prop::kWheat:
        // A sheaf of three wheat ears.
        for (int k = -1; k <= 1; ++k) {
            Stroke(p, 204, 236, 204 + k * 14, 150, 1.0, kSunstoneDeep);
            for (int g = 0; g < 5; ++g)
                FillEllipse(p, 204 + k * 14 * (1 - g * 0.03) - k * 1.5, 152 + g * 7, 3, 5, kSunstone);
        }
        break;
    case Prop::kQuill:
        // A feather quill raised to write.
        FillPolygon(p, {{198, 226}, {232, 120}, {240, 126}}, {0xF6, 0xF4, 0xEE});
        Stroke(p, 198, 226, 236, 122, 0.9, kSilverDeep);
        Stroke(p, 196, 230, 198, 226, 1.4, kInk);
        break;
    case Prop::kLoaf:
        // A bird-shaped loaf: a round body, a head and a beak.
        FillEllipse(p, 204, 206, 26, 16, {0xC8, 0x86, 0x3E});
        FillEllipse(p, 226, 192, 10, 9, {0xC8, 0x86, 0x3E});
        FillPolygon(p, {{234, 190}, {244, 193}, {234, 196}}, kSunstoneDeep);
        FillEllipse(p, 228, 189, 1.6, 1.6, kInk);
        Stroke(p, 190, 202, 210, 200, 1.0, Times({0xC8, 0x86, 0x3E}, 1.2));
        break;
    case Prop::kLamp:
        // A lantern with a bright lamp inside.
        FillEllipse(p, 206, 186, 30, 30, kSunstoneLight, 0.35);
        FillPolygon(p, {{192, 166}, {220, 166}, {224, 210}, {188, 210}}, Times(kSilverDeep, 0.8));
        FillPolygon(p, {{196, 170}, {216, 170}, {219, 206}, {193, 206}}, {0xFF, 0xE8, 0xA0});
        Stroke(p, 198, 166, 206, 152, 1.2, Times(kSilverDeep, 0.8));
        Stroke(p, 214, 166, 206, 152, 1.2, Times(kSilverDeep, 0.8));
        break;
    case Prop::kHammer:
        // A shipwright's mallet.
        Stroke(p, 190, 230, 220, 140, 2.6, Times(kWalnut, 1.3));
        FillPolygon(p, {{204, 128}, {238, 140}, {232, 156}, {198, 144}}, Times(kWalnut, 0.95));
        break;
    case Prop::kCompass: {
        // A compass rose: eight points around a small sun.
        const double cx = 206, cy = 64;
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4, len = k % 2 ? 16 : 30;
            FillPolygon(p, {{cx + std::cos(a) * len, cy + std::sin(a) * len}, {cx + std::cos(a + 0.5) * 6, cy + std::sin(a + 0.5) * 6},
                            {cx + std::cos(a - 0.5) * 6, cy + std::sin(a - 0.5) * 6}},
                        k % 2 ? kParchment : kSunstone);
        }
        FillEllipse(p, cx, cy, 5, 5, kBrick);
        break;
    }
    case Prop::kPot:
        // A round yellow-glazed pot.
        FillEllipse(p, 206, 204, 24, 22, {0xE8, 0xC0, 0x3A});
        FillPolygon(p, {{194, 176}, {218, 176}, {214, 186}, {198, 186}}, {0xE8, 0xC0, 0x3A});
        FillEllipse(p, 206, 176, 13, 4, Times({0xE8, 0xC0, 0x3A}, 0.7));
        Stroke(p, 188, 200, 196, 190, 1.4, {0xFF, 0xF0, 0xB0});
        break;
    case Prop::kFalcon:
        // A falcon on the shoulder, wings folded, with a letter ribbon.
        FillEllipse(p, 204, 150, 14, 22, Times(kWalnut, 1.35));
        FillEllipse(p, 206, 124, 9, 9, Times(kWalnut, 1.2));
        FillPolygon(p, {{213, 122}, {221, 126}, {213, 129}}, kSunstone);
        FillEllipse(p, 208, 121, 1.6, 1.6, kInk);
        FillPolygon(p, {{196, 168}, {212, 168}, {206, 188}}, Times(kWalnut, 0.9));
        Stroke(p, 200, 160, 190, 176, 1.2, kBrick);
        break;
    case Prop::kAnchor: {
        // A ship's anchor behind the shoulder, dark iron against the sky.
        constexpr Hue kAnchorIron = {0x3A, 0x36, 0x3E};
        Stroke(p, 206, 40, 206, 110, 2.6, kAnchorIron);
        Stroke(p, 192, 54, 220, 54, 2.2, kAnchorIron);
        FillEllipse(p, 206, 36, 6, 6, kAnchorIron);
        FillEllipse(p, 206, 36, 2.5, 2.5, Times(kAccent[2], 1.0));
        for (int k = -1; k <= 1; k += 2)
            Stroke(p, 206, 110, 206 + k * 22, 92, 2.4, kAnchorIron);
        break;
    }
    case Prop::kStars:
        // The stars she taught her pupils, scattered around her.
        for (int k = 0; k < 6; ++k) {
            const double x = 60 + (k * 37) % 150 + (k % 2) * 80, y = 28 + (k * 19) % 44;
            for (int r = 0; r < 4; ++r) {
                const double a = r * M_PI / 4;
                Stroke(p, x - std::cos(a) * 5, y - std::sin(a) * 5, x + std::cos(a) * 5, y + std::sin(a) * 5, 0.8,
                       kSunstoneLight);
            }
        }
        // A small gold circlet.
        Stroke(p, 96, 70, 164, 70, 2.0, kSunstone);
        FillEllipse(p, 130, 66, 4, 4, kSeaTeal);
        break;
    }
}

// The bust in its oval, with the soft alpha at the oval's edge kept.
Picture PortraitSoft(const Sitter& s)
{
    const int n = kPortraitSize;
    const double r = n / 2.0;
    Picture p(n, n, 0x00000000);
    const Hue accent = kAccent[s.generation];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r * 0.8) / n;
            Put(p, x, y, Mix(Mix(accent, {255, 255, 255}, 0.45), Times(accent, 0.8), d * 1.4));
        }
    DrawHair(p, s, true);
    // Shoulders with a V collar, then the neck.
    FillEllipse(p, r, n + 16, 112, 82, s.clothes);
    FillPolygon(p, {{r - 22, 184}, {r + 22, 184}, {r, 214}}, Times(s.skin, 0.9));
    FillPolygon(p, {{r - 16, kHeadY + 30}, {r + 16, kHeadY + 30}, {r + 18, 188}, {r - 18, 188}}, Times(s.skin, 0.88));
    DrawFace(p, s);
    DrawHair(p, s, false);
    DrawProp(p, s);
    // The oval: everything outside it is transparent, a walnut rim on it.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double inside = r - std::hypot(x + 0.5 - r, y + 0.5 - r);
            uint8_t* px = &p.rgba[size_t(y * n + x) * 4];
            if (inside < 3.0 && inside > -0.5) {
                const double rim = std::min(1.0, inside + 0.5);
                px[0] = U8(kWalnut.r);
                px[1] = U8(kWalnut.g);
                px[2] = U8(kWalnut.b);
                px[3] = U8(255 * rim);
            } else if (inside <= -0.5) {
                px[3] = 0;
            }
        }
    return p;
}

// The portrait as a pale sepia outline on parchment: the puzzle's picture
// while its pieces are missing.
Picture PuzzleBackground(const Picture& portrait)
{
    const int n = portrait.width;
    Picture p(n, n, 0x00000000);
    auto lum = [&](int x, int y) {
        x = std::clamp(x, 0, n - 1);
        y = std::clamp(y, 0, n - 1);
        const uint8_t* q = &portrait.rgba[size_t(y * n + x) * 4];
        return 0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2];
    };
    const Hue sepia = {0x8C, 0x64, 0x3C};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double gx = lum(x + 1, y - 1) + 2 * lum(x + 1, y) + lum(x + 1, y + 1) - lum(x - 1, y - 1) -
                              2 * lum(x - 1, y) - lum(x - 1, y + 1);
            const double gy = lum(x - 1, y + 1) + 2 * lum(x, y + 1) + lum(x + 1, y + 1) - lum(x - 1, y - 1) -
                              2 * lum(x, y - 1) - lum(x + 1, y - 1);
            const double edge = std::min(1.0, std::hypot(gx, gy) / 180.0);
            const double tone = (255 - lum(x, y)) / 255.0 * 0.18;
            const Hue c = Mix(Times(kParchment, 1.0 + 0.03 * PaperGrain(x, y)), sepia, edge * 0.8 + tone);
            uint8_t* px = &p.rgba[size_t(y * n + x) * 4];
            px[0] = U8(c.r);
            px[1] = U8(c.g);
            px[2] = U8(c.b);
            px[3] = portrait.rgba[size_t(y * n + x) * 4 + 3];
        }
    return p;
}

// A piece cut from the portrait, with a thin parchment edge along its cuts.
Picture Piece(const Picture& portrait, int x0, int y0, int w, int h)
{
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = &portrait.rgba[size_t((y0 + y) * portrait.width + x0 + x) * 4];
            Hue c = {double(q[0]), double(q[1]), double(q[2])};
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            if (edge < 2)
                c = kParchment;
            uint8_t* px = &p.rgba[size_t(y * w + x) * 4];
            px[0] = U8(c.r);
            px[1] = U8(c.g);
            px[2] = U8(c.b);
            px[3] = q[3];
        }
    return p;
}

// The cuts of a puzzle: 2 pieces side by side, 3 side by side, or 3 by 2.
struct Cut {
    int x, y, w, h;
};

std::vector<Cut> Cuts(int pieces)
{
    if (pieces == 2)
        return {{0, 0, 130, 260}, {130, 0, 130, 260}};
    if (pieces == 3)
        return {{0, 0, 87, 260}, {87, 0, 87, 260}, {174, 0, 86, 260}};
    std::vector<Cut> cuts;
    for (int row = 0; row < 2; ++row)
        for (const Cut& c : Cuts(3))
            cuts.push_back({c.x, row * 130, c.w, 130});
    return cuts;
}

// The portrait for the card back: 100 x 125, the bust cut from the middle
// of the round portrait and shrunk (each pixel the average of the block it
// covers), inside an oval that the back's oval frame lies over.
Picture SmallPortrait(const Picture& soft)
{
    constexpr int w = 100, h = 125;
    const double scale = double(soft.height) / h;   // 260 / 125
    const double left = (soft.width - w * scale) / 2;
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = int(y * scale); sy < int((y + 1) * scale) && sy < soft.height; ++sy)
                for (int sx = int(left + x * scale); sx < int(left + (x + 1) * scale) && sx < soft.width; ++sx) {
                    const uint8_t* q = &soft.rgba[size_t(sy * soft.width + sx) * 4];
                    const double a = q[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += q[c] * a;
                    sum[3] += a;
                    ++n;
                }
            if (n == 0 || sum[3] <= 0)
                continue;
            const double oval = std::clamp(InsideEllipse(x + 0.5, y + 0.5, w / 2.0, h / 2.0, w / 2.0, h / 2.0) + 0.5,
                                           0.0, 1.0);
            uint8_t* px = &p.rgba[size_t(y * w + x) * 4];
            for (int c = 0; c < 3; ++c)
                px[c] = U8(sum[c] / sum[3]);
            px[3] = U8(255 * sum[3] / n * oval);
        }
    return p;
}

// The pieces of a member's front puzzle: none for the root, two for the
// generations nearest to her, three further up, six for the emperor.
int PieceCount(const Sitter& s)
{
    if (s.generation >= 12)
        return 0;
    if (s.generation >= 10)
        return 2;
    return s.generation == 1 ? 6 : 3;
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
    bool ok = WritePng(dir + "backingfull.png", Backing());
    ok = WritePng(dir + "nodebacking.png", CardFace()) && ok;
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

ASSET_GENERATOR(FamilyTreePortraits)
{
    const std::string dir = gameDir + "images/familytree/portraits/";
    bool ok = true;
    for (const Sitter& s : kSitters) {
        const Picture soft = PortraitSoft(s);
        Picture keyed = soft;
        FlattenToKey(keyed);
        ok = WritePng(dir + "portrait_" + s.shortId + ".png", keyed) && ok;
        ok = WritePng(dir + "portraitsmall_" + s.shortId + ".png", SmallPortrait(soft)) && ok;
        const int pieces = PieceCount(s);
        if (pieces == 0)
            continue;
        Picture background = PuzzleBackground(soft);
        FlattenToKey(background);
        ok = WritePng(dir + "pzback_" + s.shortId + ".png", background) && ok;
        int i = 1;
        for (const Cut& c : Cuts(pieces))
            ok = WritePng(dir + "pz_" + s.shortId + "_" + std::to_string(i++) + ".png", Piece(soft, c.x, c.y, c.w, c.h)) &&
                 ok;
    }
    return ok;
}
