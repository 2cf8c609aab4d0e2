// The family tree's backing (800 x 2700): one great tree rising from the
// harbour quay at the bottom, under the evening sky, to the golden sunrise
// over the Sunstone Court at the top. Generation g's row of cards is
// centred at y = 2400 - (12 - g) * 200; under each row a broad branch shelf
// leaves the trunk on both sides, and past the band behind the cards
// (x 190..610, kept calm: no leaves, little grain, faint clouds) it forks
// into boughs of different lengths and angles carrying leaf masses. The
// boughs grow older and grander going up. The light comes from the upper
// left: limbs and leaves are lit on that side, and the masses behind are
// darker and take on the sky's colour.
//
// Every random choice comes from one seeded sequence, so the picture is the
// same, byte for byte, on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Assets.h"
#include "BoardMotifs.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr int kW = 800;
constexpr int kH = 2700;
// The band behind the cards, and the quay at the tree's foot.
constexpr double kCalmLeft = 190, kCalmRight = 610;
constexpr double kQuayTop = 2572;
constexpr double kSeaTop = 2604;

struct Colour {
    double r, g, b;
};

Colour Lerp(Colour a, Colour b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scaled(Colour c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// Millions of pixels pass here: a half added and cut off rounds as well
// as lround for the values a colour takes, at a fraction of its cost.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

void Cover(Picture& p, int x, int y, Colour c, double coverage)
{
    p.Blend(x, y, Byte(c.r), Byte(c.g), Byte(c.b), coverage);
}

double Smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A repeatable sequence of numbers in [0, 1).
class Dice {
public:
    explicit Dice(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    double Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return (_state >> 8) / double(1u << 24);
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t _state;
};

// The lattice of the value noise along rows (below).
double LatticeValue(int i, int j, uint32_t seed)
{
    uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h >> 8) & 0xFFFF) / 65535.0;
}

// The same noise along a whole row of the picture: the lattice values
// change only where x crosses into the next cell.
void NoiseRow(double y, double cell, uint32_t seed, std::vector<double>& out)
{
    const double fy = y / cell;
    const int j = int(std::floor(fy));
    const double v = Smooth(fy - j);
    int cached = -(1 << 30);
    double a = 0, b = 0, c = 0, d = 0;
    for (size_t x = 0; x < out.size(); ++x) {
        const double fx = double(x) / cell;
        const int i = int(std::floor(fx));
        if (i != cached) {
            cached = i;
            a = LatticeValue(i, j, seed);
            b = LatticeValue(i + 1, j, seed);
            c = LatticeValue(i, j + 1, seed);
            d = LatticeValue(i + 1, j + 1, seed);
        }
        const double u = Smooth(fx - i);
        out[x] = a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
    }
}

// Paper grain in [-1, 1] per pixel.
double Grain(int x, int y) { return PaperNoise(x, y) * 25; }

// 1 inside the band behind the cards, 0 well outside it.
double Calm(double x)
{
    return Smooth((x - (kCalmLeft - 30)) / 40) * Smooth(((kCalmRight + 30) - x) / 40);
}

// ---------------------------------------------------------------- the sky

Colour SkyAt(double y)
{
    struct Stop {
        double y;
        Colour c;
    };
    // The golden sunrise over the Sunstone Court, a rose and lilac dawn, the
    // blue of the middle generations, a green dusk, and the evening teal of
    // the harbour; dark enough below the top for the cards to stand out.
    static const Stop kStops[] = {
        {0, {0xE2, 0xAE, 0x52}},    {260, {0xC9, 0x8C, 0x56}},  {620, {0x86, 0x78, 0x86}},
        {1100, {0x3A, 0x5C, 0x84}}, {1650, {0x2C, 0x5C, 0x58}}, {2150, {0x22, 0x58, 0x5E}},
        {2560, {0x1C, 0x36, 0x4A}}, {2700, {0x18, 0x2A, 0x40}},
    };
    for (size_t i = 1; i < sizeof kStops / sizeof kStops[0]; ++i)
        if (y <= kStops[i].y)
            return Lerp(kStops[i - 1].c, kStops[i].c, Smooth((y - kStops[i - 1].y) / (kStops[i].y - kStops[i - 1].y)));
    return kStops[sizeof kStops / sizeof kStops[0] - 1].c;
}

// The light that falls on the tree at a height: gold at the top, a cool
// teal in the evening below.
Colour LightAt(double y)
{
    return Lerp(Colour{0xFF, 0xD8, 0x8A}, Colour{0x9E, 0xD6, 0xC8}, Smooth((y - 300) / 1900));
}

void Sky(Picture& p)
{
    std::vector<double> calm(kW), coarse(kW), fine(kW);
    for (int x = 0; x < kW; ++x) calm[size_t(x)] = Calm(x + 0.5);
    for (int y = 0; y < kH; ++y) {
        const Colour sky = SkyAt(y);
        const Colour cloud = Lerp(Lerp(sky, LightAt(y), 0.45), Colour{0xFF, 0xF0, 0xD0}, y < 700 ? 0.3 * (1 - y / 700.0) : 0);
        // Long wisps of cloud: noise stretched along x, thinned to bands.
        NoiseRow(y * 3.2, 210, 7, coarse);
        NoiseRow(y * 3.2, 70, 11, fine);
        for (int x = 0; x < kW; ++x) {
            const size_t i = size_t(x);
            const double n = coarse[i] * 0.65 + fine[i] * 0.35;
            const double wisp = Smooth((n - 0.56) / 0.22) * (1 - 0.75 * calm[i]) * 0.55;
            Colour c = Lerp(sky, cloud, wisp);
            c = Scaled(c, 1.0 + (0.035 - 0.02 * calm[i]) * Grain(x, y));
            p.Set(x, y, Byte(c.r), Byte(c.g), Byte(c.b));
        }
    }
}

// The sun rising behind the crown, its glow and soft rays.
void Sunrise(Picture& p)
{
    const double sx = 400, sy = 58;
    // The rays by direction, looked up rather than worked out at each of
    // the half a million pixels the glow covers.
    constexpr int kRays = 4096;
    std::vector<double> rays(kRays);
    for (int k = 0; k < kRays; ++k) {
        const double a = -M_PI + 2 * M_PI * (k + 0.5) / kRays;
        rays[size_t(k)] = 0.5 + 0.5 * std::sin(a * 11 + std::sin(a * 3) * 1.5);
    }
    for (int y = 0; y < 760; ++y)
        for (int x = 0; x < kW; ++x) {
            const double dx = x + 0.5 - sx, dy = y + 0.5 - sy;
            const double d = Hypot(dx, dy);
            if (d >= 640) continue;
            const int k = std::clamp(int((std::atan2(dy, dx) + M_PI) / (2 * M_PI) * kRays), 0, kRays - 1);
            const double fall = 1 - d / 640;
            double glow = 0.42 * fall * fall * std::sqrt(fall) + 0.16 * rays[size_t(k)] * std::max(0.0, 1 - d / 560);
            glow *= 1 - 0.35 * Calm(x + 0.5) * Smooth((y - 160) / 200);
            if (glow > 0) Cover(p, x, y, Colour{0xFF, 0xE6, 0xA6}, glow);
        }
    for (int y = 0; y < 130; ++y)
        for (int x = 320; x < 480; ++x) {
            const double d = Hypot(x + 0.5 - sx, y + 0.5 - sy);
            Cover(p, x, y, Colour{0xFF, 0xF1, 0xC8}, std::clamp(47.5 - d, 0.0, 1.0) * 0.9);
        }
}

// The first stars of the evening over the harbour, fewer going up.
void Stars(Picture& p)
{
    Dice dice(41);
    for (int i = 0; i < 170; ++i) {
        const double x = dice.Range(0, kW), y = dice.Range(1500, kQuayTop - 80);
        const double fade = Smooth((y - 1500) / 700) * (1 - 0.7 * Calm(x));
        const double r = dice.Range(0.6, 1.5);
        for (int yy = int(y - 3); yy <= int(y + 3); ++yy)
            for (int xx = int(x - 3); xx <= int(x + 3); ++xx) {
                const double d = Hypot(xx + 0.5 - x, yy + 0.5 - y);
                Cover(p, xx, yy, Colour{0xDD, 0xE8, 0xF0}, std::clamp(r + 0.5 - d, 0.0, 1.0) * fade * 0.8);
            }
    }
}

// A filled shape from a polygon, in one colour.
void Shape(Picture& p, const std::vector<std::pair<double, double>>& pts, Colour c, double opacity = 1.0)
{
    p.FillPolygon(pts, Byte(c.r), Byte(c.g), Byte(c.b), opacity);
}

void Disc(Picture& p, double cx, double cy, double rx, double ry, Colour c, double opacity = 1.0)
{
    // Only the pixels along the rim need the square root: those well inside
    // are covered whole, those well outside not at all.
    const double m = std::min(rx, ry);
    const double whole = std::max(0.0, 1 - 0.5 / m), none = 1 + 0.5 / m;
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            const double q = u * u + v * v;
            if (q >= none * none) continue;
            if (q < whole * whole) {
                Cover(p, x, y, c, opacity);
                continue;
            }
            const double inside = (1 - std::sqrt(q)) * m;
            if (inside > -0.5) Cover(p, x, y, c, std::min(1.0, inside + 0.5) * opacity);
        }
}

// The Sunstone Court on its bank of cloud at the top: domes, towers and a
// colonnade standing dark against the sunrise, rimmed with gold, hazy in
// the distance and faint behind the cards.
void SunstoneCourt(Picture& p)
{
    const Colour stone = {0x8A, 0x5A, 0x46}, rim = {0xFF, 0xDC, 0x8C};
    const double base = 262;
    struct Building {
        double x, w, h;
        int kind;  // 0 tower with a spire, 1 dome, 2 colonnade
    };
    const Building kBuildings[] = {
        {6, 40, 120, 0},   {44, 70, 70, 1},   {112, 80, 44, 2},  {188, 36, 96, 0},  {222, 90, 58, 1},
        {318, 164, 40, 2}, {488, 84, 62, 1},  {570, 34, 104, 0}, {604, 84, 46, 2},  {686, 72, 78, 1},
        {756, 40, 128, 0},
    };
    for (const Building& b : kBuildings) {
        const double faint = 1 - 0.45 * Calm(b.x + b.w / 2);
        std::vector<std::pair<double, double>> outline;
        if (b.kind == 0) {
            outline = {{b.x, base}, {b.x, base - b.h}, {b.x + b.w / 2, base - b.h - 34}, {b.x + b.w, base - b.h}, {b.x + b.w, base}};
        } else if (b.kind == 1) {
            outline.push_back({b.x, base});
            for (int k = 0; k <= 20; ++k) {
                const double a = M_PI * k / 20;
                outline.push_back({b.x + b.w / 2 - std::cos(a) * b.w / 2, base - b.h * 0.55 - std::sin(a) * b.h * 0.45});
            }
            outline.push_back({b.x + b.w, base});
        } else {
            // A colonnade under its pediment.
            outline = {{b.x, base}, {b.x, base - b.h}, {b.x + b.w / 2, base - b.h - b.w * 0.16}, {b.x + b.w, base - b.h}, {b.x + b.w, base}};
        }
        Shape(p, outline, Lerp(stone, SkyAt(base - b.h), 0.2), 0.85 * faint);
        if (b.kind == 1)
            Shape(p, {{b.x + b.w / 2 - 2, base - b.h + 2}, {b.x + b.w / 2 + 2, base - b.h + 2}, {b.x + b.w / 2, base - b.h - 14}},
                  Lerp(stone, rim, 0.3), 0.85 * faint);
        // The sun catches the edges that face it.
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            const auto& a = outline[i];
            const auto& c = outline[i + 1];
            for (int k = 0; k <= 8; ++k) {
                const double x = a.first + (c.first - a.first) * k / 8, y = a.second + (c.second - a.second) * k / 8;
                Disc(p, x, y, 1.1, 1.1, rim, 0.7 * faint);
            }
        }
        if (b.kind == 2)
            for (double cx = b.x + 8; cx < b.x + b.w - 4; cx += 14)
                Shape(p, {{cx, base - b.h + 8}, {cx + 5, base - b.h + 8}, {cx + 5, base}, {cx, base}}, Lerp(stone, rim, 0.4), 0.6 * faint);
        else
            // Tall windows lit by the sun behind.
            for (double cx = b.x + b.w * 0.3; cx < b.x + b.w * 0.75; cx += b.w * 0.22)
                Shape(p, {{cx, base - b.h * 0.45}, {cx + 4, base - b.h * 0.45}, {cx + 4, base - b.h * 0.15}, {cx, base - b.h * 0.15}}, rim,
                      0.7 * faint);
    }
    // The cloud bank the court stands on.
    Dice dice(5);
    for (int i = 0; i < 46; ++i) {
        const double x = dice.Range(-20, kW + 20), y = base + dice.Range(-6, 26);
        const double faint = 1 - 0.6 * Calm(x);
        Disc(p, x, y, dice.Range(26, 60), dice.Range(10, 20), Lerp(Colour{0xF6, 0xD2, 0x96}, SkyAt(y), 0.3), 0.5 * faint);
    }
}

// The harbour town behind the quay, as the evening leaves it: dark roofs
// with lit windows on both sides, clear of the band behind the cards.
void HarbourTown(Picture& p)
{
    const Colour roof = {0x16, 0x22, 0x34}, window = {0xFF, 0xD8, 0x7A};
    Dice dice(23);
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? -6 : 626;
        const double end = side == 0 ? 176 : 806;
        while (x < end) {
            const double w = dice.Range(26, 40), h = dice.Range(34, 74);
            const Colour c = Lerp(roof, SkyAt(kQuayTop - h), 0.2);
            Shape(p, {{x, kQuayTop}, {x, kQuayTop - h}, {x + w / 2, kQuayTop - h - w * 0.45}, {x + w, kQuayTop - h}, {x + w, kQuayTop}}, c);
            for (double wy = kQuayTop - h + 10; wy < kQuayTop - 12; wy += 16)
                for (double wx = x + 6; wx < x + w - 8; wx += 12)
                    if (dice.Next() < 0.55) Shape(p, {{wx, wy}, {wx + 5, wy}, {wx + 5, wy + 7}, {wx, wy + 7}}, window, 0.85);
            x += w + dice.Range(-4, 6);
        }
    }
}

// The sea at the tree's foot with the lanterns' light on it, and the quay
// of dressed stone, lit from above, its blocks a little different each.
void Harbour(Picture& p)
{
    const Colour sea = {0x1E, 0x52, 0x5C}, foam = {0xBF, 0xE6, 0xE0}, glint = {0xFF, 0xD8, 0x7A};
    for (int y = int(kSeaTop); y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double wave = std::sin(x * 0.05 + y * 0.3 + std::sin(x * 0.013) * 2) * 0.5 + 0.5;
            Colour c = Lerp(Scaled(sea, 1 - 0.25 * (y - kSeaTop) / (kH - kSeaTop)), foam, (y % 18 < 2 ? 0.3 : 0.04) * wave);
            for (const double lx : {70.0, 250.0, 550.0, 730.0}) {
                const double across = std::fabs(x + 0.5 - lx);
                if (across < 18 && (y / 3 + int(x / 5)) % 4 == 0) c = Lerp(c, glint, 0.5 * (1 - across / 18));
            }
            p.Set(x, y, Byte(c.r), Byte(c.g), Byte(c.b));
        }
    const Colour stone = {0x6A, 0x6A, 0x6A};
    for (int y = int(kQuayTop); y < int(kSeaTop) + 2; ++y) {
        const int course = y < kQuayTop + 17 ? 0 : 1;
        for (int x = 0; x < kW; ++x) {
            const int block = (x + course * 28) / 56;
            const int bx = (x + course * 28) % 56;
            const int by = course ? y - int(kQuayTop) - 17 : y - int(kQuayTop);
            const bool mortar = bx < 2 || by < 2;
            const double vary = 0.9 + 0.1 * std::sin(block * 2.7 + course * 1.3);
            const double light = by < 5 ? 1.12 : by > 13 ? 0.82 : 1.0;
            const Colour c = mortar ? Scaled(stone, 0.55) : Scaled(stone, vary * light * (1 + 0.04 * Grain(x, y)));
            p.Set(x, y, Byte(c.r), Byte(c.g), Byte(c.b));
        }
    }
    // Lanterns on posts along the quay, each with a warm halo.
    const Colour ink = {0x2B, 0x1D, 0x14};
    for (const double lx : {70.0, 250.0, 550.0, 730.0}) {
        for (int y = 2450; y < int(kQuayTop); ++y)
            for (int x = int(lx) - 50; x <= int(lx) + 50; ++x) {
                const double d = Hypot(x + 0.5 - lx, y + 0.5 - 2500);
                if (d < 50) Cover(p, x, y, glint, 0.28 * std::pow(1 - d / 50, 1.5));
            }
        Shape(p, {{lx - 2.2, 2510}, {lx + 2.2, 2510}, {lx + 2.2, kQuayTop}, {lx - 2.2, kQuayTop}}, ink);
        Shape(p, {{lx - 8, 2490}, {lx + 8, 2490}, {lx + 6, 2512}, {lx - 6, 2512}}, ink);
        Shape(p, {{lx - 5.5, 2493}, {lx + 5.5, 2493}, {lx + 4, 2509}, {lx - 4, 2509}}, glint);
        Shape(p, {{lx - 10, 2490}, {lx + 10, 2490}, {lx, 2481}}, ink);
    }
}

// ---------------------------------------------------------------- wood

const Colour kBarkLight = {0x9A, 0x70, 0x48};
const Colour kBark = {0x5E, 0x3E, 0x26};
const Colour kBarkDeep = {0x26, 0x18, 0x10};

// How a round limb is lit at a point: across is -1..1 from one flank to the
// other, (nx, ny) the flank's outward direction for across = 1. The light
// comes from the upper left.
double LimbLight(double across, double nx, double ny)
{
    const double z = std::sqrt(std::max(0.0, 1 - across * across));
    const double lx = -0.55, ly = -0.6, lz = 0.58;
    return std::clamp(across * (nx * lx + ny * ly) + z * lz, 0.0, 1.0);
}

Colour WoodAt(double light, double y, double ridge)
{
    Colour c = light < 0.5 ? Lerp(kBarkDeep, kBark, light * 2) : Lerp(kBark, kBarkLight, (light - 0.5) * 2);
    // The sky's light on the lit flank, and the ridges of the bark.
    c = Lerp(c, LightAt(y), 0.22 * Smooth((light - 0.7) / 0.3));
    return Scaled(c, 1 - 0.16 * ridge);
}

// A tapered round limb from (ax, ay) of radius ar to (bx, by) of radius br.
void Limb(Picture& p, double ax, double ay, double ar, double bx, double by, double br, double grain)
{
    const double dx = bx - ax, dy = by - ay;
    const double len = std::max(1e-6, Hypot(dx, dy));
    const double ux = dx / len, uy = dy / len;
    // The flank for across = 1 faces (-uy, ux).
    const double nx = -uy, ny = ux;
    const double r = std::max(ar, br);
    const int x0 = int(std::floor(std::min(ax, bx) - r - 1)), x1 = int(std::ceil(std::max(ax, bx) + r + 1));
    const int y0 = int(std::floor(std::min(ay, by) - r - 1)), y1 = int(std::ceil(std::max(ay, by) + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - ax, py = y + 0.5 - ay;
            const double t = std::clamp((px * ux + py * uy) / len, 0.0, 1.0);
            const double rad = ar + (br - ar) * t;
            const double ox = px - ux * len * t, oy = py - uy * len * t;
            const double d = Hypot(ox, oy);
            const double coverage = rad + 0.5 - d;
            if (coverage <= 0) continue;
            const double across = std::clamp((ox * nx + oy * ny) / std::max(rad, 0.5), -1.0, 1.0);
            const double along = px * ux + py * uy;
            const double ridge = 0.5 + 0.5 * std::sin(across * 7 + std::sin(along * 0.06 + grain) * 1.6 + grain);
            Cover(p, x, y, WoodAt(LimbLight(across, nx, ny), y, ridge * (1 - std::fabs(across) * 0.4)), coverage);
        }
}

struct Point {
    double x, y;
};

// A bough along a gentle curve from start to end, bending by bend pixels
// to its left, tapering from r0 to r1; returns the points along it.
std::vector<Point> Bough(Picture& p, Point start, Point end, double bend, double r0, double r1, double grain)
{
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double len = Hypot(dx, dy);
    const int steps = std::max(3, int(len / 14));
    std::vector<Point> pts;
    for (int k = 0; k <= steps; ++k) {
        const double t = double(k) / steps;
        const double off = bend * 4 * t * (1 - t) + std::sin(t * 9 + grain) * len * 0.012;
        pts.push_back({start.x + dx * t - dy / len * off, start.y + dy * t + dx / len * off});
    }
    for (int k = 0; k < steps; ++k) {
        const double t0 = double(k) / steps, t1 = double(k + 1) / steps;
        Limb(p, pts[k].x, pts[k].y, r0 + (r1 - r0) * t0, pts[k + 1].x, pts[k + 1].y, r0 + (r1 - r0) * t1, grain + k);
    }
    return pts;
}

// The trunk, rising from roots spread on the quay, narrowing towards the
// crown, round in the light from the left, its bark running up it.
void Trunk(Picture& p)
{
    for (int y = 0; y < int(kQuayTop) + 6; ++y) {
        const double roots = y > 2440 ? std::pow((y - 2440) / 136.0, 2.2) * 70 : 0;
        double collar = 0;
        for (int g = 1; g <= 12; ++g) {
            const double d = (y - (2400 - (12 - g) * 200 + 74)) / 30.0;
            collar += (2 + 0.35 * (12 - g)) * std::exp(-d * d);
        }
        const double half = 21 + 27 * Smooth(y / 2500.0) + roots + collar;
        const double centre = 400 + 5 * std::sin(y * 0.0031) + 3 * std::sin(y * 0.011);
        for (int x = int(centre - half) - 1; x <= int(centre + half) + 1; ++x) {
            const double across = (x + 0.5 - centre) / half;
            const double edge = half - std::fabs(x + 0.5 - centre);
            if (edge <= -0.5) continue;
            const double ridge = 0.5 + 0.5 * std::sin(across * 16 + std::sin(y * 0.012 + across * 3) * 2.2 +
                                                      ValueNoise(x, y, 40, 3) * 3);
            // Fissures between the plates of old bark, finer going down.
            const double plate = std::fabs(ValueNoise(x * 2.2, y * 0.35, 30, 5) - 0.5);
            const double fissure = Smooth((0.06 - plate) / 0.05) * (0.5 + 0.5 * Smooth((2400 - y) / 2000));
            // The trunk is calmer than the boughs: it stands behind the cards.
            const Colour c = Lerp(WoodAt(LimbLight(across, 1, 0) * 0.9, y, ridge * 0.6 * (1 - across * across * 0.5)),
                                  kBarkDeep, fissure * 0.55);
            Cover(p, x, y, Scaled(c, 1 + 0.03 * Grain(x, y)), std::min(1.0, edge + 0.5));
        }
    }
}

// ---------------------------------------------------------------- leaves

struct Palette {
    Colour deep, mid, light;
};

// The greens of the leaf masses; each mass takes one, shifted by the light
// at its height.
const Palette kPalettes[] = {
    {{0x1A, 0x3C, 0x26}, {0x3E, 0x74, 0x38}, {0x7C, 0xAE, 0x4E}},  // fresh green
    {{0x24, 0x36, 0x1A}, {0x5A, 0x6E, 0x2E}, {0x98, 0xA8, 0x4C}},  // olive
    {{0x12, 0x36, 0x32}, {0x2C, 0x6A, 0x58}, {0x66, 0xA8, 0x84}},  // blue-green
    {{0x20, 0x32, 0x16}, {0x4E, 0x68, 0x28}, {0xB0, 0xA4, 0x48}},  // yellowed
};

// A mass of leaves about (cx, cy) of radii rx and ry, drawn as one
// scalloped silhouette of round lobes in three tones: the shade, the leaves
// that face the light (each lobe's upper left) and their lit tips, with
// single leaves standing out of each tone. Far masses sink into a darker
// shade of the sky. Lobes keep out of the band behind the cards.
void LeafMass(Picture& p, Dice& dice, double cx, double cy, double rx, double ry, int palette, double far)
{
    const Palette& pal = kPalettes[palette % 4];
    const Colour light = LightAt(cy), shadow = Scaled(SkyAt(cy), 0.7);
    auto tone = [&](Colour c, double sink) { return Lerp(Lerp(c, light, 0.18), shadow, far * sink); };
    struct Lobe {
        double x, y, r;
    };
    std::vector<Lobe> lobes;
    const int n = int(4 + rx * ry / 460);
    for (int i = 0; i < n; ++i) {
        const double a = dice.Range(0, 2 * M_PI), d = std::sqrt(dice.Next());
        const double r = dice.Range(0.48, 0.72) * std::min(rx, ry) * (1.15 - 0.4 * d);
        const Lobe lobe = {cx + std::cos(a) * (rx - r * 0.6) * d, cy + std::sin(a) * (ry - r * 0.6) * d, r};
        const double inside = lobe.x < 400 ? lobe.x + lobe.r - (kCalmLeft + 6) : (kCalmRight - 6) - (lobe.x - lobe.r);
        if (inside <= 0) lobes.push_back(lobe);
    }
    const Colour edge = tone(Scaled(pal.deep, 0.7), 0.9), deep = tone(pal.deep, 1.0), mid = tone(pal.mid, 0.9),
                 lit = tone(pal.light, 0.8);
    for (const Lobe& l : lobes) Disc(p, l.x, l.y, l.r + 1.4, l.r + 1.4, edge);
    for (const Lobe& l : lobes) Disc(p, l.x, l.y, l.r, l.r, deep);
    // The whole mass is lit from the upper left: lobes on its far side
    // keep to the shade, those facing the light carry the lit tips.
    auto facing = [&](const Lobe& l) { return std::clamp(0.75 - ((l.x - cx) / rx * 0.6 + (l.y - cy) / ry * 0.8) * 0.8, 0.0, 1.0); };
    for (const Lobe& l : lobes)
        Disc(p, l.x - l.r * 0.16, l.y - l.r * 0.2, l.r * 0.8, l.r * 0.76, Lerp(deep, mid, 0.35 + 0.65 * facing(l)));
    for (const Lobe& l : lobes)
        Disc(p, l.x - l.r * 0.34, l.y - l.r * 0.4, l.r * 0.42, l.r * 0.36, lit, 0.85 * Smooth(facing(l) * 1.4 - 0.2));
    // Single leaves, shaded on the lower right of each lobe, lit on its upper left.
    for (const Lobe& l : lobes) {
        const int leaves = far > 0 ? 0 : 5;
        for (int k = 0; k < leaves; ++k) {
            const double a = dice.Range(0, 2 * M_PI), d = dice.Range(0.35, 0.9) * l.r;
            const bool towards = std::cos(a) * 0.6 + std::sin(a) * 0.8 < -0.2;
            const Colour c = towards ? Lerp(lit, Colour{0xF4, 0xF0, 0xB0}, 0.2) : Lerp(deep, edge, 0.4);
            const double size = std::max(1.2, l.r * dice.Range(0.08, 0.13));
            Disc(p, l.x + std::cos(a) * d, l.y + std::sin(a) * d, size * 1.6, size, c, 0.6);
        }
    }
}

// ---------------------------------------------------------------- the boughs

// The row of generation g is centred at this height.
double RowY(int g) { return 2400 - (12 - g) * 200; }

// The boughs of one generation on one side (-1 left, 1 right): the shelf
// under the row of cards, the boughs it forks into past the calm band, their
// leaf masses, and for the older generations knots and hanging twigs.
void GenerationBoughs(Picture& p, int g, int side, Dice& dice)
{
    const double age = (12 - g) / 11.0;   // 0 for the youngest row, 1 for the oldest
    const double shelfY = RowY(g) + 76 + dice.Range(-5, 5);
    const double r0 = 9 + 7 * age, r1 = 3 + 1.5 * age;
    // Under the cards the shelf runs level; past the calm band it turns,
    // up or down, and reaches out as far as it likes.
    const Point start = {400.0 + side * 10, shelfY - 2};
    const Point joint = {400 + side * dice.Range(206, 222), shelfY + dice.Range(-6, 8)};
    const double rj = r1 + (r0 - r1) * 0.5;
    std::vector<Point> shelf = Bough(p, start, joint, side * dice.Range(-6, 8), r0, rj, g * 1.7 + side);
    const double turn = dice.Range(-0.55, 0.7), length = dice.Range(25, 70) * (0.8 + 0.4 * age);
    Point end = {joint.x + side * std::cos(turn) * length, joint.y - std::sin(turn) * length};
    end.x = std::clamp(end.x, 12.0, kW - 12.0);
    const std::vector<Point> reach = Bough(p, joint, end, side * dice.Range(-10, 10), rj, r1, g * 2.3 - side);
    shelf.insert(shelf.end(), reach.begin() + 1, reach.end());
    // Forks from the outer end of the shelf: up and out, and the older
    // the bough the more of them, one of them down and out.
    const int forks = 2 + int(age * 2.2 + dice.Next());
    struct Tip {
        Point at;
        double size;
    };
    std::vector<Tip> tips = {{end, 1.0}};
    const size_t outer = shelf.size() - reach.size();
    for (int f = 0; f < forks; ++f) {
        const Point from = shelf[std::min(shelf.size() - 1, outer + size_t(dice.Range(0, double(shelf.size() - outer))))];
        const bool down = f == 2;
        const double angle = down ? -dice.Range(0.15, 0.5) : dice.Range(0.3, 1.25);
        const double len = dice.Range(50, 100) * (0.8 + 0.5 * age);
        Point to = {from.x + side * std::cos(angle) * len, from.y - std::sin(angle) * len};
        to.x = std::clamp(to.x, 10.0, kW - 10.0);
        const double fr = r1 + (r0 - r1) * 0.45;
        const std::vector<Point> fork = Bough(p, from, to, side * dice.Range(-14, 14), fr, std::max(1.6, fr * 0.35), f + g);
        tips.push_back({to, 0.6 + 0.4 * dice.Next()});
        // A twig off the fork, for the older generations.
        if (age > 0.3 && fork.size() > 3) {
            const Point mid = fork[fork.size() / 2];
            const Point twig = {mid.x + side * dice.Range(10, 30), mid.y - dice.Range(16, 36)};
            Bough(p, mid, twig, 4, fr * 0.5, 1.2, f * 3.0);
            tips.push_back({twig, 0.4 + 0.25 * dice.Next()});
        }
    }
    // Knots in the old wood: a dark hollow with a lit lip.
    if (age > 0.35) {
        const Point k = shelf[shelf.size() * 2 / 3];
        if (std::fabs(k.x - 400) > kCalmRight - 400) {
            Disc(p, k.x, k.y, r0 * 0.45, r0 * 0.3, kBarkDeep);
            Disc(p, k.x - 0.8, k.y - r0 * 0.2, r0 * 0.35, r0 * 0.12, kBarkLight, 0.5);
        }
    }
    // The leaf masses at the tips: larger on the older, broader boughs.
    for (const Tip& tip : tips) {
        // No mass so small that its lobes read as single berries.
        const double size = std::max(30.0, tip.size * (36 + 20 * age) * dice.Range(0.75, 1.3));
        const int palette = int(dice.Range(0, 4));
        // Round clumps, long drifts along the bough, tall crowns.
        const double stretch = dice.Range(0.75, 1.8);
        const double rx = size * std::sqrt(stretch), ry = size * 0.8 / std::sqrt(stretch);
        // A tip near the calm band carries its mass out past the band's
        // edge, so no bough ends bare where the band cuts the mass off.
        double cx = tip.at.x + side * size * 0.25;
        cx = side > 0 ? std::max(cx, kCalmRight + rx * 0.5) : std::min(cx, kCalmLeft - rx * 0.5);
        LeafMass(p, dice, cx, tip.at.y - size * 0.2, rx, ry, palette, 0.0);
    }
}

// The crown over the oldest row: the trunk's last limbs reach for the top
// corners, broad and old, and carry the largest masses in the sunrise.
void Crown(Picture& p, Dice& dice)
{
    for (int side = -1; side <= 1; side += 2) {
        const Point from = {400.0 + side * 4, 150};
        const Point to = {400 + side * dice.Range(300, 340), dice.Range(40, 70)};
        const std::vector<Point> limb = Bough(p, from, to, side * dice.Range(10, 20), 13, 5, side * 2.0);
        const Point mid = limb[limb.size() * 2 / 3];
        const Point up = {mid.x + side * dice.Range(20, 50), dice.Range(-10, 10)};
        Bough(p, mid, up, side * 6, 6, 2.5, side * 5.0);
        LeafMass(p, dice, to.x + side * 20, to.y - 10, dice.Range(80, 100), dice.Range(56, 70), int(dice.Range(0, 4)), 0.0);
        LeafMass(p, dice, up.x, up.y + 12, dice.Range(50, 70), dice.Range(36, 48), int(dice.Range(0, 4)), 0.0);
    }
}

// Leaf masses far behind the boughs, dark and mixed into the sky, so the
// tree has depth at its sides.
void FarLeaves(Picture& p)
{
    Dice dice(97);
    for (double y = 120; y < 2380; y += 70) {
        for (int side = -1; side <= 1; side += 2) {
            if (dice.Next() < 0.3) continue;
            const double x = 400 + side * dice.Range(260, 390);
            const double size = dice.Range(30, 64);
            LeafMass(p, dice, x, y + dice.Range(-20, 20), size * 1.3, size * 0.8, int(dice.Range(0, 4)), 0.55);
        }
    }
}

// Warm lights hanging in the lowest boughs, as the harbour's evening
// lanterns do, and motes of sunlight in the highest.
void Lights(Picture& p)
{
    Dice dice(61);
    for (int i = 0; i < 60; ++i) {
        const bool evening = i < 36;
        const double y = evening ? dice.Range(1900, 2470) : dice.Range(120, 700);
        const double x = dice.Next() < 0.5 ? dice.Range(20, kCalmLeft - 10) : dice.Range(kCalmRight + 10, kW - 30);
        const Colour c = evening ? Colour{0xFF, 0xD8, 0x7A} : Colour{0xFF, 0xF2, 0xC8};
        for (int yy = int(y - 7); yy <= int(y + 7); ++yy)
            for (int xx = int(x - 7); xx <= int(x + 7); ++xx) {
                const double d = Hypot(xx + 0.5 - x, yy + 0.5 - y);
                Cover(p, xx, yy, c, std::clamp(1.6 - d, 0.0, 1.0) * 0.9 + 0.3 * std::max(0.0, 1 - d / 7));
            }
    }
}

Picture Backing()
{
    Picture p(kW, kH, 0xFF000000);
    Sky(p);
    Sunrise(p);
    Stars(p);
    SunstoneCourt(p);
    HarbourTown(p);
    Harbour(p);
    FarLeaves(p);
    // The boughs first, so the trunk hides where they leave it.
    Dice dice(12);
    for (int g = 12; g >= 1; --g)
        for (int side = -1; side <= 1; side += 2) GenerationBoughs(p, g, side, dice);
    Crown(p, dice);
    Trunk(p);
    Lights(p);
    return p;
}

}  // namespace

ASSET_GENERATOR(FamilyTreeBacking)
{
    return WritePng(gameDir + "images/familytree/backingfull.png", Backing());
}
