// The board's sheets: for each art set 2..13 the backing (a 20 px frame
// round a dark recess) and the 13 x 11 sheet of space tiles, whose faint
// pattern runs across the whole sheet; the item sheets of every type the
// boards deal (11 x 1: at rest, three hover frames, seven hint-pulse
// frames) and the buried looks (4 x 1). Colour-keyed on magenta like the
// other sheets, except the opaque backings and tiles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Assets.h"
#include "BoardMotifs.h"
#include "Drawing.h"
#include "ItemPictures.h"
#include "TreeArt.h"
#include "FastHypot.h"

namespace {

struct Rgb {
    int r, g, b;
};

uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Rgb Shade(Rgb c, double factor, int lift = 0)
{
    return {Clamp(c.r * factor + lift), Clamp(c.g * factor + lift), Clamp(c.b * factor + lift)};
}

Rgb MixRgb(Rgb a, Rgb b, double t)
{
    return {int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
            int(std::lround(a.b + (b.b - a.b) * t))};
}

void Disc(Picture& p, double cx, double cy, double radius, Rgb c)
{
    p.FillCircle(cx, cy, radius, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
}

// A filled polygon, sampled at pixel centres inside the frame at x0.
void Polygon(Picture& p, int x0, const std::vector<std::pair<double, double>>& pts, Rgb c)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x0 + 40; ++x) {
            bool inside = false;
            const double px = x + 0.5, py = y + 0.5;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto& a = pts[i];
                const auto& b = pts[j];
                if ((a.second > py) != (b.second > py) &&
                    px < (b.first - a.first) * (py - a.second) / (b.second - a.second) + a.first)
                    inside = !inside;
            }
            if (inside) p.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        }
}

void Line(Picture& p, double x1, double y1, double x2, double y2, double width, Rgb c)
{
    const int steps = 24;
    for (int k = 0; k <= steps; ++k) Disc(p, x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps, width, c);
}

std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner, int points, double turn)
{
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + i * M_PI / points - M_PI / 2;
        const double r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// The look of an item type: its body colour and its glyph.
struct ItemLook {
    int type;
    Rgb body;
};

const ItemLook kLooks[] = {
    {2, {0xD6, 0x45, 0x3D}},
    {1, {0xE9, 0xB9, 0x49}},  {3, {0xF3, 0x9A, 0x2B}},  {4, {0xF4, 0xD0, 0x3F}},  {5, {0x3F, 0xAE, 0x6B}},
    {6, {0x3A, 0x74, 0xC9}},  {7, {0x2A, 0x2A, 0x30}},  {8, {0x9B, 0x59, 0xB6}},  {9, {0xB8, 0xD8, 0xE8}},
    {10, {0xF2, 0xA7, 0xC3}}, {12, {0xB8, 0x73, 0x33}}, {13, {0x6E, 0x7F, 0x80}}, {18, {0x8A, 0x5A, 0x32}},
    {19, {0xC8, 0xCE, 0xD8}}, {20, {0x9C, 0xB8, 0x4A}}, {21, {0xE8, 0x6A, 0x24}}, {22, {0xF4, 0xF0, 0xE8}},
    {23, {0xC9, 0x9A, 0x3C}}, {24, {0xB9, 0xE3, 0xF2}}, {25, {0x84, 0x88, 0x8C}}, {27, {0xF0, 0xC0, 0x40}},
    {28, {0x86, 0x74, 0x62}}, {30, {0x55, 0x58, 0x5C}}, {31, {0xC8, 0x9B, 0x3A}},
};

// The glyph of a type in a lighter tint, drawn about (cx, cy).
void Glyph(Picture& p, int x0, int type, double cx, double cy, Rgb body)
{
    const Rgb light = Shade(body, 1.0, 70);
    const Rgb dark = Shade(body, 0.45);
    switch (type) {
    case 3:
        Polygon(p, x0, {{cx - 6, cy - 6}, {cx + 6, cy - 6}, {cx + 6, cy + 6}, {cx - 6, cy + 6}}, light);
        Line(p, cx - 5, cy, cx + 5, cy, 1.2, Shade(body, 0.8));
        Line(p, cx, cy - 5, cx, cy + 5, 1.2, Shade(body, 0.8));
        break;
    case 4:
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            Disc(p, cx + 5 * std::cos(a), cy + 5 * std::sin(a), 3.2, light);
        }
        Disc(p, cx, cy, 2.4, Shade(body, 0.7));
        break;
    case 5:
        Polygon(p, x0, {{cx, cy - 9}, {cx + 5, cy + 1}, {cx - 5, cy + 1}}, light);
        Disc(p, cx, cy + 2, 5, light);
        break;
    case 6:
        for (int k = -8; k <= 8; ++k) Disc(p, cx + k, cy + 2.5 * std::sin(k * 0.6), 1.6, light);
        break;
    case 8:
        Polygon(p, x0, Star(cx, cy, 9, 4, 5, 0), light);
        break;
    case 9:
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3;
            Line(p, cx - 8 * std::cos(a), cy - 8 * std::sin(a), cx + 8 * std::cos(a), cy + 8 * std::sin(a), 1.1,
                 Shade(body, 0.6));
        }
        break;
    case 10:
        Disc(p, cx - 3.5, cy - 2, 4, light);
        Disc(p, cx + 3.5, cy - 2, 4, light);
        Polygon(p, x0, {{cx - 7.5, cy - 0.5}, {cx + 7.5, cy - 0.5}, {cx, cy + 8}}, light);
        break;
    case 12: {
        std::vector<std::pair<double, double>> oct;
        for (int i = 0; i < 8; ++i) oct.push_back({cx + 8 * std::cos(i * M_PI / 4 + M_PI / 8), cy + 8 * std::sin(i * M_PI / 4 + M_PI / 8)});
        Polygon(p, x0, oct, light);
        Disc(p, cx, cy, 2, dark);
        break;
    }
    case 13:
        Polygon(p, x0, {{cx, cy - 8}, {cx + 8, cy + 6}, {cx - 8, cy + 6}}, light);
        break;
    case 1:
    case 27:
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            Line(p, cx + 4 * std::cos(a), cy + 4 * std::sin(a), cx + 10 * std::cos(a), cy + 10 * std::sin(a), 1.0, light);
        }
        Disc(p, cx, cy, 4, light);
        break;
    case 7:
        Disc(p, cx, cy + 4, 7, {240, 240, 240});
        Polygon(p, x0, {{cx + 8, cy - 4}, {cx + 15, cy - 2}, {cx + 8, cy}}, {0xE0, 0xB0, 0x30});
        Disc(p, cx + 3, cy - 5, 1.8, {255, 255, 255});
        break;
    case 18:
        Disc(p, cx - 11, cy - 6, 4, Shade(body, 0.8));
        Disc(p, cx + 11, cy - 6, 4, Shade(body, 0.8));
        Disc(p, cx, cy + 4, 7, {0xE8, 0xC8, 0x98});
        Disc(p, cx - 4, cy - 4, 2, {30, 20, 10});
        Disc(p, cx + 4, cy - 4, 2, {30, 20, 10});
        break;
    case 19:
        Disc(p, cx - 1, cy, 8, light);
        Disc(p, cx + 3, cy - 2, 7, body);
        break;
    case 20:
        for (int i = 0; i < 4; ++i) Disc(p, cx + 4 * std::cos(i * M_PI / 2), cy + 4 * std::sin(i * M_PI / 2), 3.6, {0x3F, 0x9E, 0x4B});
        break;
    case 21:
        Disc(p, cx, cy + 4, 5, {0xFF, 0xD0, 0x60});
        Disc(p, cx, cy, 3.6, {0xFF, 0xE6, 0x90});
        Disc(p, cx + 1, cy - 4, 2, {0xFF, 0xF4, 0xC0});
        break;
    case 22:
        Polygon(p, x0, {{cx - 12, cy + 4}, {cx + 12, cy + 4}, {cx, cy + 13}}, {0xD9, 0xA8, 0x98});
        break;
    case 23:
        Polygon(p, x0, {{cx - 7, cy - 9}, {cx + 7, cy - 9}, {cx, cy}}, {0xF0, 0xDC, 0xA0});
        Polygon(p, x0, {{cx - 7, cy + 9}, {cx + 7, cy + 9}, {cx, cy}}, {0xF0, 0xDC, 0xA0});
        break;
    case 24:
        Line(p, cx - 3, cy - 15, cx + 3, cy - 15, 1.2, {0xC0, 0x30, 0x40});
        break;
    case 25:
        Line(p, cx, cy - 8, cx, cy + 7, 1.4, dark);
        Line(p, cx - 5, cy - 4, cx + 5, cy - 4, 1.2, dark);
        for (int k = -6; k <= 6; ++k) Disc(p, cx + k, cy + 7 - 0.12 * (36 - k * k), 1.2, dark);
        break;
    case 28:
        Disc(p, cx - 4, cy - 3, 2.5, Shade(body, 0.7));
        Disc(p, cx + 5, cy + 4, 2, Shade(body, 0.7));
        break;
    case 30:
        Line(p, cx, cy - 6, cx, cy + 3, 1.4, light);
        Polygon(p, x0, {{cx - 5, cy + 2}, {cx + 5, cy + 2}, {cx, cy + 8}}, light);
        break;
    case 31:
        Disc(p, cx - 5, cy - 5, 5, {0x6A, 0x48, 0x20});
        Disc(p, cx - 5, cy - 5, 2.5, body);
        Line(p, cx - 2, cy - 2, cx + 8, cy + 8, 1.8, {0x6A, 0x48, 0x20});
        Line(p, cx + 5, cy + 5, cx + 8, cy + 2, 1.2, {0x6A, 0x48, 0x20});
        break;
    default:
        break;
    }
}

// The coloured orbels each have a silhouette of their own besides their
// colour, so that a player who cannot tell the colours apart still tells
// the orbels apart: a round gem, a rounded square, a flower, a leaf, a
// banded sphere, a star, a hexagon, a heart, an octagon and a triangle.
using Outline = std::vector<std::pair<double, double>>;

Outline Around(int steps, const std::function<double(double)>& radius)
{
    Outline pts;
    for (int i = 0; i < steps; ++i) {
        const double a = i * 2 * M_PI / steps;
        const double r = radius(a);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

Outline RoundedSquare(double half, double corner)
{
    Outline pts;
    const double c = half - corner;
    const double centres[4][2] = {{c, c}, {-c, c}, {-c, -c}, {c, -c}};
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= 6; ++k) {
            const double a = (q + k / 6.0) * M_PI / 2;
            pts.push_back({centres[q][0] + corner * std::cos(a), centres[q][1] + corner * std::sin(a)});
        }
    return pts;
}

// The silhouette of a coloured orbel about its centre, inside a circle of
// radius 17: the tile's corners stay in sight round every orbel, so a gold
// space shows under whatever lies on it.
Outline FillerOutline(int type)
{
    switch (type) {
    case 3:
        return RoundedSquare(13.8, 6);
    case 4:  // five round petals about a round heart
        return Around(90, [](double a) {
            double far = 9;
            for (int i = 0; i < 5; ++i) {
                const double pa = i * 2 * M_PI / 5 - M_PI / 2;
                const double along = 10 * std::cos(a - pa), across = 10 * std::sin(a - pa);
                const double petal = 6.8;
                if (std::fabs(across) < petal) far = std::max(far, along + std::sqrt(petal * petal - across * across));
            }
            return far;
        });
    case 5: {  // a leaf, point up: a round belly whose flanks meet at the tip
        const double centre = 4, radius = 12.5, tip = -16.5;
        const double spread = std::acos(radius / (centre - tip));
        Outline pts{{0, tip}};
        for (int i = 0; i <= 40; ++i) {
            const double a = spread + (2 * M_PI - 2 * spread) * i / 40;
            pts.push_back({radius * std::sin(a), centre - radius * std::cos(a)});
        }
        return pts;
    }
    case 8:
        return Star(0, 1, 16.5, 8.3, 5, 0);
    case 9:
        return Around(6, [](double) { return 17.0; });
    case 10: {
        Outline pts;
        for (int i = 0; i < 60; ++i) {
            const double t = i * 2 * M_PI / 60;
            const double x = 16 * std::pow(std::sin(t), 3);
            const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
            pts.push_back({x * 0.97, -y * 0.97 - 0.5});
        }
        return pts;
    }
    case 12:
        return Around(8, [](double) { return 17.0; });
    case 13:
        return {{0, -16.5}, {2.5, -14.6}, {14.2, 6.7}, {12.8, 9.2}, {-12.8, 9.2}, {-14.2, 6.7}, {-2.5, -14.6}};
    default:
        return Around(64, [](double) { return 17.0; });
    }
}

// The outline scaled about the centre, turned by the tilt and placed.
Outline Placed(const Outline& shape, double scale, double cx, double cy, double tilt, double lift)
{
    Outline pts;
    const double c = std::cos(tilt), sn = std::sin(tilt);
    for (const auto& pt : shape) {
        const double x = pt.first * scale, y = pt.second * scale - lift;
        pts.push_back({cx + x * c - y * sn, cy + x * sn + y * c});
    }
    return pts;
}

void Fill(Picture& p, const Outline& pts, Rgb c, double opacity = 1.0)
{
    p.FillPolygon(pts, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), opacity);
}

// A coloured orbel: its dark rim, a body lit from the top left in layers,
// the lighter mark inside it and the white glint.
void Filler(Picture& p, int type, Rgb body, double cx, double cy, double tilt)
{
    const Outline shape = FillerOutline(type);
    // A rim dark enough to hold the silhouette against the brightest
    // space (gold), whatever the body's colour: the body's own shade
    // deepened towards ink, then a band of the body in shadow.
    Fill(p, Placed(shape, 1.0, cx, cy, tilt, 0), MixRgb(Shade(body, 0.4), {0x2B, 0x1D, 0x14}, 0.45));
    Fill(p, Placed(shape, 0.92, cx, cy, tilt, 0), Shade(body, 0.62));
    for (int k = 0; k < 8; ++k)
        Fill(p, Placed(shape, 0.86 - k * 0.043, cx - k * 0.25, cy, tilt, k * 0.55), Shade(body, 0.86 + k * 0.035));
    const Rgb light = Shade(body, 1.0, 75);
    const Rgb dark = Shade(body, 0.5);
    // A mark at (dx, dy) from the centre, turned with the orbel.
    const double c = std::cos(tilt), sn = std::sin(tilt);
    auto at = [&](double dx, double dy) { return std::make_pair(cx + dx * c - dy * sn, cy + dx * sn + dy * c); };
    auto disc = [&](double dx, double dy, double r, Rgb col) {
        const auto q = at(dx, dy);
        Disc(p, q.first, q.second, r, col);
    };
    auto line = [&](double x1, double y1, double x2, double y2, double w, Rgb col) {
        const auto a = at(x1, y1), b = at(x2, y2);
        Line(p, a.first, a.second, b.first, b.second, w, col);
    };
    switch (type) {
    case 2:  // a flame licking up the gem
        disc(0, 6, 5.5, light);
        disc(0, 2, 4.2, light);
        disc(0.5, -1.5, 3.0, light);
        disc(1.2, -4.5, 1.8, light);
        disc(1.6, -6.5, 1.0, light);
        break;
    case 3:  // a cross of four petals
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            disc(6 * std::cos(a), 6 * std::sin(a), 3.6, light);
        }
        disc(0, 0, 2.6, Shade(body, 0.7));
        break;
    case 4:  // the clefts between the petals, and the flower's heart
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2 + M_PI / 5;
            line(4 * std::cos(a), 4 * std::sin(a), 10 * std::cos(a), 10 * std::sin(a), 0.9, Shade(body, 0.55));
        }
        disc(0, 0, 5, Shade({0xB0, 0x6A, 0x1C}, 1.0));
        disc(-1, -1, 2, Shade({0xE0, 0x9A, 0x3C}, 1.0));
        break;
    case 5:  // the leaf's veins
        line(0, 13, 0, -11, 1.1, light);
        line(0, 7, -6, 1, 0.9, light);
        line(0, 7, 6, 1, 0.9, light);
        line(0, 0, -5, -5, 0.8, light);
        line(0, 0, 5, -5, 0.8, light);
        break;
    case 6:  // a broad wave band across the sphere
        for (int k = -13; k <= 13; ++k) disc(k, 2 + 3 * std::sin(k * 0.5), 3.2, light);
        break;
    case 8:
        Fill(p, Placed(Star(0, 1, 7, 3.5, 5, 0), 1.0, cx, cy, tilt, 0), light);
        break;
    case 9:  // a snowflake
        for (int i = 0; i < 3; ++i) {
            const double a = i * M_PI / 3 + M_PI / 6;
            line(-11 * std::cos(a), -11 * std::sin(a), 11 * std::cos(a), 11 * std::sin(a), 1.1, dark);
        }
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 + M_PI / 6;
            const double ex = 7 * std::cos(a), ey = 7 * std::sin(a);
            line(ex, ey, ex + 3 * std::cos(a + 0.9), ey + 3 * std::sin(a + 0.9), 0.8, dark);
            line(ex, ey, ex + 3 * std::cos(a - 0.9), ey + 3 * std::sin(a - 0.9), 0.8, dark);
        }
        break;
    case 10:
        Fill(p, Placed(FillerOutline(10), 0.38, cx, cy, tilt, 0), light);
        break;
    case 12:  // the rivet
        disc(0, 0, 5, dark);
        disc(0, 0, 3.4, Shade(body, 1.1, 20));
        disc(-1, -1, 1.2, light);
        break;
    case 13:
        Fill(p, Placed(FillerOutline(13), 0.42, cx, cy, tilt, 0), light);
        break;
    default:
        break;
    }
    disc(-6, -7, 2.8, {255, 255, 255});
}

bool IsFiller(int type)
{
    return type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 8 || type == 9 || type == 10 ||
           type == 12 || type == 13;
}

// One frame of an item: its body raised by rise pixels, with a hint ring.
void Item(Picture& p, int x0, const ItemLook& look, double rise, double ring, double tiltDegrees = 0)
{
    const double cx = x0 + 20, cy = 20 - rise;
    if (ring > 0)
        for (int k = 0; k < 3; ++k) Disc(p, cx, cy, ring - k * 0.4, Shade({0xFF, 0xE0, 0x8A}, 1.0 - k * 0.05));
    const Rgb body = look.body;
    if (IsFiller(look.type)) {
        Filler(p, look.type, body, cx, cy, tiltDegrees * M_PI / 180);
        return;
    }
    if (look.type == 30) {
        for (int k = 0; k < 6; ++k) Disc(p, cx - 8 + k * 3.2, cy + 2, 9.5, Shade(body, 0.8 + k * 0.03));
    } else if (look.type == 28) {
        for (int k = 0; k < 7; ++k) Disc(p, cx + 3 * std::cos(k), cy + 3 * std::sin(k * 1.7), 12.5, Shade(body, 0.75 + k * 0.03));
    } else {
        Disc(p, cx, cy, 17, MixRgb(Shade(body, 0.4), {0x2B, 0x1D, 0x14}, 0.45));
        Disc(p, cx, cy, 15.8, Shade(body, 0.62));
        for (int k = 0; k < 8; ++k) Disc(p, cx, cy - k * 0.5, 15 - k * 0.6, Shade(body, 0.85 + k * 0.03));
    }
    Glyph(p, x0, look.type, cx, cy, body);
    Disc(p, cx - 6, cy - 7, look.type == 24 ? 4 : 2.8, {255, 255, 255});
}

// The accent colour of an art set: its generation's (set a is generation
// 14 - a; set 1 is a copy of 13).
Rgb Accent(int set)
{
    uint8_t rgb[3];
    GenerationAccentRgb(14 - std::clamp(set == 1 ? 13 : set, 2, 13), rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// A repeatable grain value in [-1, 1] for a pixel.
double Grain(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h & 0xFFFF) / 32767.5 - 1.0;
}

const Rgb kBrass = {0xC8, 0x9B, 0x3A};
const Rgb kWalnutRgb = {0x5A, 0x3A, 0x22};
const Rgb kStone = {0x9A, 0x96, 0x8E};

// A pixel of the backing's 20 px frame in its art set's motif: depth is how
// far the pixel lies in from the outer edge (0..19), along how far along
// the frame's side. The light comes from the top left, so the outer half
// of the top and left sides is lit and that of the others shaded.
Rgb FramePixel(int set, int x, int y, int depth, int along, bool litSide)
{
    const Rgb accent = Accent(set);
    const double bevel = depth < 3 ? (litSide ? 1.25 : 0.7) : depth > 16 ? (litSide ? 0.75 : 1.15) : 1.0;
    const double grain = 0.04 * Grain(x, y);
    Rgb c = accent;
    switch (set) {
    case 2: {  // twisted rope
        const double twist = std::sin((along + depth * 1.2) * 0.55);
        c = Shade({0xC4, 0xA0, 0x6A}, 0.8 + 0.22 * twist);
        break;
    }
    case 3: {  // brass with gear teeth along its inner edge
        const bool tooth = depth >= 14 && (along / 6) % 2 == 0;
        c = depth >= 14 && !tooth ? Shade(accent, 0.35) : Shade(kBrass, 0.9 + 0.15 * std::sin(depth * 0.5));
        break;
    }
    case 4: {  // timber lock beams, a little moss along the outer edge
        // Long soft grain along the beam, a seam between two planks.
        const double grain = std::sin(depth * 0.9 + std::sin(along * 0.031) * 2.2) * 0.05 + 0.03 * std::sin(along * 0.11 + depth);
        c = Shade({0x7A, 0x5A, 0x3A}, 0.92 + grain);
        if (depth == 10) c = Shade({0x7A, 0x5A, 0x3A}, 0.7);
        const double moss = std::sin(along * 0.045) * std::sin(along * 0.013 + 1.3) - depth * 0.07;
        if (moss > 0.2) {
            const double t = std::clamp((moss - 0.2) * 2.5, 0.0, 0.8);
            const Rgb green = Shade(accent, 1.05 + 0.08 * Grain(x, y));
            c = {int(c.r + (green.r - c.r) * t), int(c.g + (green.g - c.g) * t), int(c.b + (green.b - c.b) * t)};
        }
        break;
    }
    case 5:  // a rim of blue glass, bright along its middle
        c = Shade(accent, 0.8 + 0.5 * std::exp(-std::pow((depth - 7) / 3.5, 2)), 10);
        break;
    case 6: {  // woven wool: strands over and under, softly rounded
        const int cell = 10;
        const bool over = ((along / cell) + (depth / cell)) % 2 == 0;
        // Across a strand, its round: lighter in the middle.
        const double u = over ? (depth % cell + 0.5) / cell : (along % cell + 0.5) / cell;
        const double round = std::sin(u * M_PI);
        c = Shade(accent, (over ? 0.9 : 0.8) + 0.1 * round);
        break;
    }
    case 7:  // stone under a crust of salt
        c = Shade(kStone, 0.95);
        if (depth < 7 || Grain(x * 3, y * 5) > 0.7) c = Shade({0xF2, 0xEE, 0xE4}, 0.95);
        if (along % 46 == 0) c = Shade(kStone, 0.6);
        break;
    case 8:  // carved bookshelf wood: grain and two grooves
        c = Shade(kWalnutRgb, 1.1 + 0.1 * std::sin(along * 0.07 + depth * 0.9));
        if (depth == 6 || depth == 13) c = Shade(kWalnutRgb, 0.6);
        break;
    case 9: {  // a carving of wheat sheaves: chevrons down the frame
        const int v = std::abs((along % 16) - 8) + std::abs(depth - 10);
        c = Shade({0xB0, 0x86, 0x40}, v % 6 < 2 ? 0.7 : 1.05);
        break;
    }
    case 10:  // weathered lighthouse stone in courses
        c = Shade(kStone, 0.8 + 0.08 * Grain(x / 3, y / 3));
        if (depth == 10 || (along + (depth < 10 ? 0 : 17)) % 34 == 0) c = Shade(kStone, 0.5);
        break;
    case 11: {  // a chart's border: alternate ink and paper bars, ruled lines
        const bool inkBar = depth >= 6 && depth <= 12 && (along / 20) % 2 == 0;
        c = inkBar ? Rgb{0x2E, 0x4E, 0x7E} : Rgb{0xEA, 0xD9, 0xB0};
        if (depth == 5 || depth == 13) c = Rgb{0x5A, 0x44, 0x2A};
        break;
    }
    case 12:  // carved mountain stone
        c = Shade(Rgb{0x8E, 0x86, 0x9E}, 0.8 + 0.12 * std::sin(along * 0.09 + depth * 0.4) + 0.08 * Grain(x / 2, y / 2));
        break;
    case 13:  // white marble, veined, with a line of gold inlay
        c = Shade(Rgb{0xF2, 0xEE, 0xE6}, 0.92 + 0.06 * std::sin(along * 0.05 + 3 * std::sin(depth * 0.3 + along * 0.02)));
        if (depth == 9 || depth == 10) c = kBrass;
        break;
    default:
        break;
    }
    return Shade(c, bevel + grain);
}

// The recess of an art set at a point of the recess (520 x 440 from the
// frame's inner corner): the accent colour at 40 % brightness, its large
// motif a faint step lighter or darker, a little paper grain.
Rgb RecessPixel(int set, int x, int y)
{
    // The thin-lined motifs (rays, rhumb lines, wave crests) a little
    // stronger, so that all read about as faint.
    const double gain = set == 10 || set == 11 ? 0.22 : set == 2 ? 0.17 : 0.13;
    const double motif = RecessMotif(set, x + 0.5, y + 0.5);
    return Shade(Accent(set), 0.4 * (1 + gain * motif + 0.025 * Grain(x + 7, y + 3)));
}

// The colour of an art set's plain tiles: its accent, except where the
// accent lies close to the gold of a gold space (brass, vellum, wheat,
// chart ochre, sunstone); those tiles take a duller tone of the set (aged
// brass, worn vellum, straw, chart ink, marble), so a gold space stands
// out on every board. The bright meadow green is dulled likewise, so the
// green orbel stands out on it.
Rgb TileTone(int set)
{
    const Rgb accent = Accent(set);
    switch (set) {
    case 3: return MixRgb(accent, {0x7A, 0x80, 0x78}, 0.5);
    case 6: return MixRgb(accent, {0x6B, 0x6A, 0x50}, 0.5);   // meadow, dulled so the green Fern stands out
    case 8: return MixRgb(accent, {0x8C, 0x6A, 0x3B}, 0.45);
    case 9: return MixRgb(accent, {0x9A, 0x90, 0x78}, 0.6);
    case 11: return MixRgb(accent, {0x2E, 0x4E, 0x7E}, 0.72);
    case 13: return MixRgb({0xF5, 0xF0, 0xE6}, accent, 0.3);
    default: return accent;
    }
}

// How much of the rounded 36 x 36 tile (radius 6, centred in its 40 x 40
// frame) covers a pixel of the frame, anti-aliased along the rounding.
double TileCover(int fx, int fy)
{
    const double px = fx + 0.5, py = fy + 0.5;
    const double dx = std::max({0.0, 8.0 - px, px - 32.0}), dy = std::max({0.0, 8.0 - py, py - 32.0});
    const double outside = std::max(Hypot(dx, dy) - 6.0, std::max(std::fabs(px - 20) - 18, std::fabs(py - 20) - 18));
    return std::clamp(0.5 - outside, 0.0, 1.0);
}

// An emblem as a 40 x 40 coverage mask (its alpha), drawn in white.
using Mask = Picture;

void MaskStroke(Mask& m, double ax, double ay, double bx, double by, double half)
{
    Stroke(m, ax, ay, bx, by, half, Tone{255, 255, 255});
}

void MaskArc(Mask& m, double cx, double cy, double r, double from, double to, double half)
{
    const int steps = std::max(4, int(std::fabs(to - from) * r / 2));
    for (int k = 0; k < steps; ++k) {
        const double a0 = from + (to - from) * k / steps, a1 = from + (to - from) * (k + 1) / steps;
        MaskStroke(m, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), half);
    }
}

void MaskFill(Mask& m, const std::vector<std::pair<double, double>>& pts) { m.FillPolygon(pts, 255, 255, 255); }

// The emblem engraved in an art set's gold space: anchor, gear, lock gate,
// glass float, windmill, salt crystal, bell, millwheel, lighthouse,
// compass, mountain and sun for the sets 2 to 13.
Mask GoldEmblem(int set)
{
    Mask m(40, 40, 0x00000000);
    const double cx = 20, cy = 20;
    switch (set) {
    case 2:  // anchor
        MaskArc(m, cx, 10.5, 2.4, 0, 2 * M_PI, 0.9);
        MaskStroke(m, cx, 13, cx, 30, 1.3);
        MaskStroke(m, 14.5, 16, 25.5, 16, 1.1);
        MaskArc(m, cx, 21, 9, 0.35, M_PI - 0.35, 1.2);
        MaskFill(m, {{9.5, 22.5}, {13.5, 22.5}, {11, 26.5}});
        MaskFill(m, {{30.5, 22.5}, {26.5, 22.5}, {29, 26.5}});
        break;
    case 3:  // gear
        MaskArc(m, cx, cy, 7.2, 0, 2 * M_PI, 1.6);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            MaskStroke(m, cx + 8 * std::cos(a), cy + 8 * std::sin(a), cx + 10.8 * std::cos(a), cy + 10.8 * std::sin(a), 1.7);
        }
        MaskArc(m, cx, cy, 2.2, 0, 2 * M_PI, 0.9);
        break;
    case 4:  // lock gate: two leaves under the balance beam
        MaskStroke(m, 8, 11, 32, 11, 1.2);
        for (const double x : {11.0, 20.0, 29.0}) MaskStroke(m, x, 13, x, 30, 1.0);
        MaskStroke(m, 11, 30, 29, 30, 1.0);
        MaskStroke(m, 11, 21, 29, 21, 0.8);
        MaskStroke(m, 11, 29, 20, 14, 0.8);
        MaskStroke(m, 29, 29, 20, 14, 0.8);
        break;
    case 5:  // glass float in its net
        MaskArc(m, cx, 21, 8.5, 0, 2 * M_PI, 1.1);
        MaskArc(m, 20, 38, 13.5, -2.25, -0.89, 0.7);
        MaskArc(m, 20, 4, 13.5, 0.89, 2.25, 0.7);
        MaskStroke(m, cx, 12.5, cx, 29.5, 0.7);
        MaskArc(m, cx, 10, 2, 0, 2 * M_PI, 0.8);
        break;
    case 6:  // windmill
        MaskFill(m, {{17.5, 19}, {22.5, 19}, {25, 31}, {15, 31}});
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + i * M_PI / 2;
            MaskStroke(m, cx, 16, cx + 11 * std::cos(a), 16 + 11 * std::sin(a), 1.5);
        }
        break;
    case 7: {  // salt crystal: a cube seen from a corner
        std::vector<std::pair<double, double>> hex;
        for (int i = 0; i < 6; ++i) hex.push_back({cx + 10 * std::cos(-M_PI / 2 + i * M_PI / 3), cy + 10 * std::sin(-M_PI / 2 + i * M_PI / 3)});
        for (int i = 0; i < 6; ++i) MaskStroke(m, hex[i].first, hex[i].second, hex[(i + 1) % 6].first, hex[(i + 1) % 6].second, 1.1);
        for (const int i : {1, 3, 5}) MaskStroke(m, cx, cy, hex[i].first, hex[i].second, 1.0);
        break;
    }
    case 8:  // bell
        MaskFill(m, {{16, 14}, {24, 14}, {25.5, 24}, {29, 28}, {11, 28}, {14.5, 24}});
        MaskArc(m, cx, 14, 4, M_PI, 2 * M_PI, 2.0);
        MaskArc(m, cx, 8.5, 1.8, 0, 2 * M_PI, 0.8);
        m.FillCircle(cx, 30.5, 2.2, 255, 255, 255);
        break;
    case 9:  // millwheel
        MaskArc(m, cx, cy, 8.5, 0, 2 * M_PI, 1.1);
        MaskArc(m, cx, cy, 2.5, 0, 2 * M_PI, 1.0);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + M_PI / 8;
            MaskStroke(m, cx + 2.5 * std::cos(a), cy + 2.5 * std::sin(a), cx + 8.5 * std::cos(a), cy + 8.5 * std::sin(a), 0.7);
            MaskStroke(m, cx + 8.5 * std::cos(a), cy + 8.5 * std::sin(a), cx + 11.5 * std::cos(a), cy + 11.5 * std::sin(a), 1.6);
        }
        break;
    case 10:  // lighthouse with its beams
        MaskFill(m, {{16.5, 31}, {23.5, 31}, {22, 15}, {18, 15}});
        MaskFill(m, {{17, 14}, {23, 14}, {23, 10.5}, {17, 10.5}});
        MaskFill(m, {{16, 10.5}, {24, 10.5}, {20, 7}});
        MaskStroke(m, 24, 12, 33, 9, 0.8);
        MaskStroke(m, 24, 12.5, 33, 15, 0.8);
        MaskStroke(m, 16, 12, 7, 9, 0.8);
        MaskStroke(m, 16, 12.5, 7, 15, 0.8);
        break;
    case 11:  // compass rose
        MaskFill(m, Star(cx, cy, 11.5, 2.6, 4, 0));
        MaskFill(m, Star(cx, cy, 6.5, 2.0, 4, M_PI / 4));
        MaskArc(m, cx, cy, 7.8, 0, 2 * M_PI, 0.6);
        break;
    case 12:  // mountains
        MaskFill(m, {{7, 30}, {17, 11}, {27, 30}});
        MaskFill(m, {{18, 30}, {25.5, 17}, {33, 30}});
        break;
    default:  // the sun
        m.FillCircle(cx, cy, 4.8, 255, 255, 255);
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            MaskStroke(m, cx + 7 * std::cos(a), cy + 7 * std::sin(a), cx + (i % 2 ? 9.5 : 11.5) * std::cos(a),
                       cy + (i % 2 ? 9.5 : 11.5) * std::sin(a), 1.0);
        }
        break;
    }
    return m;
}

double MaskAt(const Mask& m, int x, int y)
{
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
    return m.rgba[size_t((y * m.width + x) * 4 + 3)] / 255.0;
}

// A four-frame space look: frame 0 the tile, frames 1 to 3 a diagonal
// band of light sweeping across it. The tile has a dark rim, a lit bevel
// at its top left, a shade at its bottom right and, when given, its
// emblem engraved (a dark cut with a lit lower edge). Outside the tile:
// the fill colour (the board's recess, for opaque looks) or, keyed,
// transparency.
void SpaceLook(Picture& sheet, Rgb top, Rgb bottom, Rgb rim, Rgb outside, bool keyed, const Mask* emblem, Rgb cut)
{
    for (int f = 0; f < 4; ++f) {
        const int x0 = f * 40;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const double cover = TileCover(x, y);
                if (cover <= 0) {
                    if (keyed)
                        sheet.Set(x0 + x, y, 0, 0, 0, 0);
                    else
                        sheet.Set(x0 + x, y, uint8_t(outside.r), uint8_t(outside.g), uint8_t(outside.b));
                    continue;
                }
                Rgb c = MixRgb(top, bottom, (y - 2) / 35.0);
                if (emblem) {
                    c = MixRgb(c, Shade(top, 1.0, 30), 0.7 * MaskAt(*emblem, x - 1, y - 1) * (1 - MaskAt(*emblem, x, y)));
                    c = MixRgb(c, cut, 0.6 * MaskAt(*emblem, x, y));
                }
                const bool edge = TileCover(x - 1, y) < 1 || TileCover(x + 1, y) < 1 || TileCover(x, y - 1) < 1 ||
                                  TileCover(x, y + 1) < 1;
                if (edge) c = rim;
                else if (TileCover(x - 1, y - 1) < 1 || x == 3 || y == 3) c = Shade(c, 1.0, 45);
                else if (TileCover(x + 1, y + 1) < 1 || x == 36 || y == 36) c = Shade(c, 0.82);
                // The sweep: a band along x + y that moves with the frame.
                if (f > 0 && !edge) c = MixRgb(c, {255, 255, 255}, 0.55 * std::clamp(1 - std::fabs(x + y - f * 20) / 6.0, 0.0, 1.0));
                if (keyed)
                    sheet.Set(x0 + x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(std::lround(cover * 255)));
                else
                    sheet.Set(x0 + x, y, uint8_t(outside.r + (c.r - outside.r) * cover), uint8_t(outside.g + (c.g - outside.g) * cover),
                              uint8_t(outside.b + (c.b - outside.b) * cover));
            }
    }
}

// Four corner brackets that breathe in and out over the four frames. The
// frame's corner pixel stays clear: the member takes its colour key there.
void Brackets(Picture& sheet, Rgb colour, Rgb outline)
{
    const int in[4] = {1, 2, 3, 2};
    for (int f = 0; f < 4; ++f) {
        const int x0 = f * 40, d = in[f];
        for (int corner = 0; corner < 4; ++corner) {
            const int sx = corner % 2 ? -1 : 1, sy = corner / 2 ? -1 : 1;
            const int cx = corner % 2 ? 39 - d : d, cy = corner / 2 ? 39 - d : d;
            for (int k = 0; k < 11; ++k)
                for (int w = 0; w < 4; ++w) {
                    const bool edge = w == 0 || w == 3 || k == 10;
                    const Rgb c = edge ? outline : colour;
                    sheet.Set(x0 + cx + sx * k, cy + sy * w, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
                    sheet.Set(x0 + cx + sx * w, cy + sy * k, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
                }
        }
    }
}

}  // namespace

Picture ItemRestPicture(int type)
{
    Picture p(40, 40, 0x00000000);
    for (const ItemLook& look : kLooks)
        if (look.type == type) Item(p, 0, look, 0, 0);
    return p;
}

ASSET_GENERATOR(BoardItemSheets)
{
    const double rings[7] = {17.5, 18.1, 18.7, 19.2, 18.7, 18.1, 17.5};
    bool ok = true;
    for (const ItemLook& look : kLooks) {
        Picture sheet(440, 40, 0x00000000);
        Item(sheet, 0, look, 0, 0);
        const double tilts[3] = {-6, 0, 6};
        for (int f = 1; f <= 3; ++f) Item(sheet, f * 40, look, 1, 0, tilts[f - 1]);
        for (int f = 4; f <= 10; ++f) Item(sheet, f * 40, look, 0, rings[f - 4]);
        FlattenToKey(sheet);
        ok = WritePng(gameDir + "images/items/item" + std::to_string(look.type) + ".png", sheet) && ok;
    }
    return ok;
}

ASSET_GENERATOR(BoardBuriedSheets)
{
    const Rgb sand = {0xD9, 0xC0, 0x8C};
    bool ok = true;
    const int types[] = {0, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13};
    for (int type : types) {
        Picture sheet(160, 40, 0x00000000);
        for (int f = 0; f < 4; ++f) {
            const double shuffle = f == 0 ? 0 : (f % 2 ? 1 : -1);
            const int x0 = f * 40;
            if (type == 0) {
                Disc(sheet, x0 + 20 + shuffle, 20, 18, Shade({0xB8, 0x9E, 0x70}, 0.9));
                Line(sheet, x0 + 10, 14, x0 + 22, 22, 0.8, {0x70, 0x5A, 0x3A});
                Line(sheet, x0 + 22, 22, x0 + 30, 12, 0.8, {0x70, 0x5A, 0x3A});
                Line(sheet, x0 + 20, 24, x0 + 24, 34, 0.8, {0x70, 0x5A, 0x3A});
                continue;
            }
            Rgb body = {0xD6, 0x45, 0x3D};
            for (const ItemLook& l : kLooks)
                if (l.type == type) body = l.body;
            // The orbel itself, its own silhouette and mark, sunk to below
            // its middle: a buried orbel is told apart by shape too.
            Filler(sheet, type, body, x0 + 20 + shuffle, 19, shuffle * 0.05);
            // The sand over its lower part: a wavy surface that rises a
            // little against the orbel, a dark lip where it meets it, ripples.
            for (int x = x0 + 1; x < x0 + 39; ++x) {
                const double u = x - x0 - 20 - shuffle;
                const double surface = 26 - 2.2 * std::exp(-u * u / 120) + 0.8 * std::sin((x - x0) * 0.45 + f);
                for (int y = int(surface); y < 39; ++y) {
                    const double cover = std::clamp(y + 1 - surface, 0.0, 1.0);
                    const double ripple = 0.92 + 0.07 * std::sin((x - x0 + (y - surface) * 2.2 + f * 3) * 0.55);
                    const Rgb c = y - surface < 1.5 ? Shade(sand, 0.72) : Shade(sand, ripple);
                    if (cover >= 0.5) sheet.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
                }
            }
        }
        FlattenToKey(sheet);
        ok = WritePng(gameDir + "images/items/buried" + std::to_string(type) + ".png", sheet) && ok;
    }
    return ok;
}

ASSET_GENERATOR(BoardBackingAndSpaceSheets)
{
    bool ok = true;
    for (int set = 2; set <= 13; ++set) {
        const Rgb accent = Accent(set);
        // The recess once, for the backing and for the gaps of the tiles.
        std::vector<Rgb> recess(size_t(520 * 440));
        for (int y = 0; y < 440; ++y)
            for (int x = 0; x < 520; ++x) recess[size_t(y * 520 + x)] = RecessPixel(set, x, y);
        Picture backing(560, 480, 0xFF000000);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 560; ++x) {
                const int depth = std::min({x, y, 559 - x, 479 - y});
                Rgb c;
                if (depth < 20) {
                    // Top and bottom sides run along x, the others along y.
                    const bool horizontal = std::min(y, 479 - y) <= std::min(x, 559 - x);
                    const bool lit = horizontal ? y < 240 : x < 280;
                    c = FramePixel(set, x, y, depth, horizontal ? x : y, lit);
                } else {
                    c = recess[size_t((y - 20) * 520 + x - 20)];
                    // The recess lies under the frame: a soft shadow along its top and left.
                    const int inner = std::min(x - 20, y - 20);
                    if (inner < 6) c = Shade(c, 0.7 + 0.05 * inner);
                }
                backing.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
            }
        // Brass studs at the corners, and along the rope of the harbour.
        const int studs = set == 2 ? 14 : 2;
        for (int k = 0; k < studs; ++k) {
            const double sx = 10 + k * (540.0 / (studs - 1));
            for (const double sy : {10.0, 470.0}) {
                Disc(backing, sx, sy, 4.5, Shade(kBrass, 0.55));
                Disc(backing, sx - 0.5, sy - 0.5, 3.5, kBrass);
                Disc(backing, sx - 1.5, sy - 1.5, 1.3, Shade(kBrass, 1.2, 40));
            }
        }
        // A dark outline of a shade used nowhere else: a drop shadow takes
        // the top-left pixel's colour for the picture's background, so the
        // frame's own shades would leave holes in a preview's shadow.
        const Rgb outline = Shade(accent, 0.25);
        for (int x = 0; x < 560; ++x) {
            backing.Set(x, 0, uint8_t(outline.r), uint8_t(outline.g), uint8_t(outline.b));
            backing.Set(x, 479, uint8_t(outline.r), uint8_t(outline.g), uint8_t(outline.b));
        }
        for (int y = 0; y < 480; ++y) {
            backing.Set(0, y, uint8_t(outline.r), uint8_t(outline.g), uint8_t(outline.b));
            backing.Set(559, y, uint8_t(outline.r), uint8_t(outline.g), uint8_t(outline.b));
        }
        ok = WritePng(gameDir + "images/board/backing" + std::to_string(set) + "_1.png", backing) && ok;

        // The tiles: the accent colour at 75 % brightness, the set's
        // pattern running across the whole sheet, a light bevel along the
        // top and left and a soft darker rim; between and round the tiles
        // the recess with its motif, as the backing shows it there.
        Picture spaces(520, 440, 0xFF000000);
        const Rgb tone = TileTone(set);
        for (int y = 0; y < 440; ++y)
            for (int x = 0; x < 520; ++x) {
                const int fx = x % 40, fy = y % 40;
                const Rgb under = recess[size_t(y * 520 + x)];
                const double cover = TileCover(fx, fy);
                Rgb c = under;
                if (cover > 0) {
                    Rgb tile = Shade(tone, 0.75 * (1 + 0.08 * TilePattern(set, x + 0.5, y + 0.5) + 0.02 * Grain(x, y)));
                    // Inside the rim: the bevel's light top-left, a shade at the bottom right.
                    const bool rim = TileCover(fx - 1, fy) < 1 || TileCover(fx + 1, fy) < 1 || TileCover(fx, fy - 1) < 1 ||
                                     TileCover(fx, fy + 1) < 1;
                    if (rim) tile = Shade(tone, 0.52);
                    else if (TileCover(fx - 1, fy - 1) < 1 || fx == 3 || fy == 3) tile = Shade(tile, 1.0, 34);
                    else if (TileCover(fx + 1, fy + 1) < 1) tile = Shade(tile, 0.86);
                    c = MixRgb(under, tile, cover);
                }
                spaces.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
            }
        ok = WritePng(gameDir + "images/board/spaces" + std::to_string(set) + ".png", spaces) && ok;
    }
    return ok;
}

// The looks a space takes as the game turns it: gold in each art set's
// recess, silver, their brighter tally forms, the exclusive flash, the
// selection markers and the catcher basket.
ASSET_GENERATOR(BoardSpaceLooks)
{
    const Rgb sunLight = {0xFF, 0xE0, 0x8A}, sun = {0xE9, 0xB9, 0x49}, sunDeep = {0xA8, 0x74, 0x1C};
    const Rgb moon = {0xC9, 0xD1, 0xD9}, moonDeep = {0x7D, 0x8A, 0x96};
    bool ok = true;
    for (int set = 1; set <= 13; ++set) {
        // Bright Sunstone with a deep gold rim and the set's emblem: on
        // every set's tiles the brightest, most golden thing on the board.
        Picture gold(160, 40, 0xFF000000);
        const Mask emblem = GoldEmblem(set == 1 ? 13 : set);
        SpaceLook(gold, Shade(sunLight, 1.0, 20), sun, sunDeep, Shade(Accent(set), 0.4), false, &emblem, Shade(sunDeep, 1.05));
        ok = WritePng(gameDir + "images/board/goldspace_" + std::to_string(set) + ".png", gold) && ok;
    }
    // Silver: the moon coin's crescent watermark, a disc with a disc taken out.
    Picture silver(160, 40, 0x00000000);
    Mask crescent(40, 40, 0x00000000);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double in = std::clamp(10.5 - Hypot(x + 0.5 - 20, y + 0.5 - 20), 0.0, 1.0) *
                              std::clamp(Hypot(x + 0.5 - 24.5, y + 0.5 - 16.5) - 7.5, 0.0, 1.0);
            if (in > 0) crescent.Set(x, y, 255, 255, 255, uint8_t(std::lround(in * 255)));
        }
    SpaceLook(silver, Shade(moon, 1.0, 30), Shade(moon, 0.85), moonDeep, {0, 0, 0}, true, &crescent, moonDeep);
    FlattenToKey(silver);
    ok = WritePng(gameDir + "images/board/silverspace.png", silver) && ok;

    // The tally's brighter looks cover the whole cell, so they sit on any
    // art set's recess.
    auto whole = [&](Rgb top, Rgb bottom, Rgb edge, const char* file) {
        // The rounded tile of the other looks on a plate of its deep
        // colour, with a star of light in its middle.
        Picture four(160, 40, 0xFF000000);
        SpaceLook(four, top, bottom, edge, edge, false, nullptr, edge);
        Picture p(40, 40, 0xFF000000);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint8_t* c = &four.rgba[size_t((y * 160 + x) * 4)];
                p.Set(x, y, c[0], c[1], c[2]);
            }
        Sparkle(p, 20, 20, 9, Tone{255, 255, 255});
        return WritePng(gameDir + "images/board/" + file, p);
    };
    ok = whole(Shade(sunLight, 1.0, 30), sun, sunDeep, "goldspace2.png") && ok;
    ok = whole(Shade(moon, 1.0, 40), moon, moonDeep, "silverspace2.png") && ok;

    Picture exclusive(160, 40, 0xFF000000);
    const Rgb rose = {0xF2, 0xB0, 0x90}, roseDeep = {0xB0, 0x60, 0x50};
    Mask rays(40, 40, 0x00000000);
    MaskFill(rays, Star(20, 20, 12, 3, 8, 0));
    SpaceLook(exclusive, Shade(rose, 1.0, 30), roseDeep, Shade(roseDeep, 0.7), Shade(roseDeep, 0.5), false, &rays, sunLight);
    ok = WritePng(gameDir + "images/board/goldspace3.png", exclusive) && ok;

    Picture move(160, 40, 0x00000000), select(160, 40, 0x00000000);
    Brackets(move, {0xF3, 0xE6, 0xC8}, {0x2B, 0x1D, 0x14});
    Brackets(select, sunLight, sunDeep);
    FlattenToKey(move);
    FlattenToKey(select);
    ok = WritePng(gameDir + "images/board/markermove.png", move) && ok;
    ok = WritePng(gameDir + "images/board/markerselect.png", select) && ok;

    // The catcher column: a woven basket with its rim drawn in front.
    const Rgb walnut = {0x5A, 0x3A, 0x22};
    Picture bottom(40, 40, 0x00000000), top(40, 16, 0x00000000);
    for (int y = 8; y < 38; ++y)
        for (int x = 3; x < 37; ++x) {
            const bool weave = ((x / 5) + (y / 4)) % 2 == 0;
            const Rgb c = Shade(walnut, weave ? 1.25 : 0.95);
            bottom.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        }
    for (int y = 2; y < 12; ++y)
        for (int x = 1; x < 39; ++x) {
            const Rgb c = Shade(walnut, 1.4 - 0.05 * y);
            top.Set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        }
    FlattenToKey(bottom);
    FlattenToKey(top);
    ok = WritePng(gameDir + "images/board/catcherbottom.png", bottom) && ok;
    ok = WritePng(gameDir + "images/board/catchertop.png", top) && ok;
    return ok;
}
