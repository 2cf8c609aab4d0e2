// The art sets' faint board patterns, each drawn as a field over the
// picture: strokes are soft-edged distances, areas smooth steps, so every
// pattern comes out anti-aliased and the same on every run.
#include "BoardMotifs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A repeatable value in [0, 1) for a lattice point and a salt.
double Hash(int x, int y, int salt = 0)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xFFFFFF) / double(0x1000000);
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

// Smooth value noise in [0, 1] on a lattice of the given cell size.
double Noise(double x, double y, double cell, int salt)
{
    const double fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    const double a = Hash(ix, iy, salt), b = Hash(ix + 1, iy, salt);
    const double c = Hash(ix, iy + 1, salt), d = Hash(ix + 1, iy + 1, salt);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// How much of a stroke of half width w covers a pixel at distance d.
double Ink(double d, double w) { return std::clamp(w + 0.5 - std::fabs(d), 0.0, 1.0); }

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double vx = bx - ax, vy = by - ay;
    const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    return Hypot(px - ax - t * vx, py - ay - t * vy);
}

// Distance to the nearest of the lines through (cx, cy) at the given
// number of evenly spaced directions.
double RayDistance(double x, double y, double cx, double cy, int rays, double turn)
{
    const double r = Hypot(x - cx, y - cy);
    const double step = kPi / rays;
    double a = std::atan2(y - cy, x - cx) - turn;
    a -= step * std::floor(a / step + 0.5);
    return r * std::fabs(std::sin(a));
}

// A gear's outline of the given radius and teeth about (cx, cy): the rim
// with square-ish teeth, an inner ring, spokes and the hub.
double Gear(double x, double y, double cx, double cy, double radius, int teeth, double turn)
{
    const double dx = x - cx, dy = y - cy;
    const double r = Hypot(dx, dy);
    if (r > radius + 9) return 0;
    const double a = std::atan2(dy, dx) + turn;
    const double tooth = std::clamp(2.2 * std::cos(teeth * a), -1.0, 1.0);
    const double rim = radius + 3.5 * tooth;
    double v = Ink(r - rim, 1.3);
    v = std::max(v, Ink(r - radius * 0.78, 1.0));
    v = std::max(v, Ink(r - radius * 0.22, 1.2));
    if (r > radius * 0.22 && r < radius * 0.78) {
        const double spoke = RayDistance(x, y, cx, cy, 3, -turn);
        v = std::max(v, Ink(spoke, 2.2));
    }
    return v;
}

// --- the recess motifs ---------------------------------------------------------

double Waves(double x, double y)
{
    double v = 0;
    const double spacing = 46;
    const int row = int(std::floor(y / spacing));
    for (int k = row - 1; k <= row + 1; ++k) {
        const double crest = k * spacing + 20 + 9 * std::sin(x * 2 * kPi / 150 + k * 1.9);
        const double d = y - crest;
        v = std::max(v, Ink(d, 1.4));
        // A thinner second line below the crest, and a soft shade under it.
        v = std::max(v, 0.6 * Ink(d - 6, 0.7));
        if (d > 0 && d < 22) v = std::min(v, v - 0.35 * (1 - d / 22) * (d > 3));
    }
    return v;
}

double Gears(double x, double y)
{
    struct G {
        double cx, cy, r;
        int teeth;
    };
    static const G gears[] = {{110, 105, 82, 14, }, {262, 212, 58, 10}, {410, 118, 74, 12},
                              {420, 335, 88, 14}, {135, 345, 68, 12}, {275, 400, 34, 7}};
    double v = 0;
    int i = 0;
    for (const G& g : gears) v = std::max(v, Gear(x, y, g.cx, g.cy, g.r, g.teeth, 0.3 * ++i));
    return v;
}

double Moss(double x, double y)
{
    // Timber beams of a lock gate across the recess, and soft clumps of
    // moss growing over them.
    const double plank = 62;
    const double py = std::fmod(y + 12, plank);
    double v = -0.7 * Ink(py - 1, 1.2);
    const int course = int(std::floor((y + 12) / plank));
    if (Ink(std::fmod(x + course * 97, 173) - 1, 1.0) > 0 && py > 2) v = -0.5;
    const double n = 0.6 * Noise(x, y, 70, 4) + 0.3 * Noise(x, y, 28, 5) + 0.1 * Noise(x, y, 9, 6);
    const double moss = std::clamp((n - 0.52) * 6, 0.0, 1.0);
    return v * (1 - moss) + moss * (0.7 + 0.3 * Noise(x, y, 4, 7));
}

double Glass(double x, double y)
{
    struct F {
        double cx, cy, r;
    };
    static const F floats[] = {{95, 95, 62}, {300, 70, 40}, {440, 150, 70}, {190, 250, 50},
                               {80, 370, 48}, {330, 340, 78}, {480, 400, 30}, {40, 220, 24}};
    double v = 0;
    for (const F& f : floats) {
        const double dx = x - f.cx, dy = y - f.cy, r = Hypot(dx, dy);
        if (r > f.r + 3) continue;
        v = std::max(v, Ink(r - f.r, 1.2));
        // The glint: an arc inside the upper left of the float.
        const double a = std::atan2(dy, dx);
        if (a < -1.75 && a > -2.9) v = std::max(v, Ink(r - f.r * 0.78, 2.2));
        // The net knotted round it.
        v = std::max(v, 0.45 * Ink(std::fmod(dx + dy + 400, 18) - 9, 0.6));
    }
    return v;
}

double Wool(double x, double y)
{
    // Knitted stitches: columns of V shapes.
    const double w = 26, h = 20;
    const double u = std::fmod(x, w) - w / 2;
    const double col = std::floor(x / w);
    double v = std::fmod(y - std::fabs(u) * 0.9 + col * 0.0 + 400, h);
    v = std::min(v, h - v);
    double c = std::clamp((5.5 - v) / 3, 0.0, 1.0);
    // Between the columns, the shade where two stitches meet.
    if (std::fabs(u) > w / 2 - 1.5) c = -0.6;
    return c * (0.8 + 0.2 * Noise(x, y, 5, 11));
}

double Salt(double x, double y)
{
    // The cracked crust of a salt pan: the edges of jittered cells.
    const double cell = 58;
    const int ix = int(std::floor(x / cell)), iy = int(std::floor(y / cell));
    double f1 = 1e9, f2 = 1e9;
    for (int j = iy - 1; j <= iy + 1; ++j)
        for (int i = ix - 1; i <= ix + 1; ++i) {
            const double px = (i + 0.15 + 0.7 * Hash(i, j, 21)) * cell, py = (j + 0.15 + 0.7 * Hash(i, j, 22)) * cell;
            const double d = Hypot(x - px, y - py);
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    const double edge = (f2 - f1) * 0.5;
    return std::max(Ink(edge, 1.2), 0.35 * std::clamp(1 - edge / 10, 0.0, 1.0));
}

double Books(double x, double y)
{
    // Shelves of book spines.
    const double shelf = 110;
    const int row = int(std::floor(y / shelf));
    const double sy = y - row * shelf;   // 0 at the shelf above, shelf at the plank below
    if (sy > shelf - 9) return sy > shelf - 7 ? 0.8 : -0.8;
    double left = -int(Hash(row, 0, 31) * 20);
    int k = 0;
    while (true) {
        const double width = 15 + 16 * Hash(row, k, 32);
        if (x < left + width) {
            const double tall = 62 + 30 * Hash(row, k, 33);
            const double top = shelf - 9 - tall;
            if (sy < top) return 0;
            const double bx = x - left;
            if (bx < 1.5) return -0.8;
            double v = 0.25 + 0.5 * Hash(row, k, 34);
            if (std::fabs(sy - top - 10) < 1.5 || std::fabs(sy - (shelf - 20)) < 1.5) v = 1.0;
            return v;
        }
        left += width;
        ++k;
    }
}

double Wheat(double x, double y)
{
    double v = 0;
    for (int s = 0; s < 11; ++s) {
        const double base = 20 + s * 48 + 14 * Hash(s, 0, 41);
        const double top = 40 + 120 * Hash(s, 1, 41);
        const double bend = 30 * (Hash(s, 2, 41) - 0.5);
        if (y < top - 20) continue;
        // The stalk: a gentle curve from the foot to the ear.
        const double t = std::clamp((440 - y) / (440 - top), 0.0, 1.0);
        const double sx = base + bend * t * t;
        if (std::fabs(x - sx) > 24) continue;
        if (y > top + 60) v = std::max(v, Ink(x - sx, 1.1));
        // The ear: grains leaning out on both sides of the stalk's tip.
        for (int g = 0; g < 7; ++g) {
            const double gy = top + g * 9;
            for (int side = -1; side <= 1; side += 2) {
                const double gx = sx + side * 4.5, gcy = gy + 3;
                const double lean = side * 0.5;
                const double dx = x - gx, dy = y - gcy;
                const double ax = dx * std::cos(lean) + dy * std::sin(lean), ay = -dx * std::sin(lean) + dy * std::cos(lean);
                const double e = Hypot(ax / 3.4, ay / 6.5);
                v = std::max(v, std::clamp((1 - e) * 4, 0.0, 1.0));
            }
        }
        v = std::max(v, std::clamp((1 - Hypot(x - sx, y - top + 4) / 3.2) * 3, 0.0, 1.0));
    }
    return v;
}

double Light(double x, double y)
{
    // The beams of a lamp above the top left, fanning across the recess,
    // brighter near the lamp.
    const double lx = -40, ly = -60;
    const double r = Hypot(x - lx, y - ly);
    const double a = std::atan2(y - ly, x - lx);
    const double beam = std::cos(a * 14);
    const double fade = std::clamp(1.2 - r / 650, 0.0, 1.0);
    return std::clamp((beam - 0.35) * 2.5, 0.0, 1.0) * fade + 0.25 * Ink(std::fmod(r, 90) - 45, 0.5) * fade;
}

double Charts(double x, double y)
{
    // Rhumb lines from two compass points, a graticule and a compass rose.
    double v = 0.5 * std::max(Ink(RayDistance(x, y, 150, 140, 16, 0), 0.5), Ink(RayDistance(x, y, 400, 320, 16, 0.1), 0.5));
    v = std::max(v, 0.35 * std::max(Ink(std::fmod(x, 65) - 32, 0.5), Ink(std::fmod(y, 65) - 32, 0.5)));
    const double dx = x - 150, dy = y - 140, r = Hypot(dx, dy);
    if (r < 70) {
        v = std::max(v, Ink(r - 44, 1.0));
        v = std::max(v, Ink(r - 50, 0.6));
        const double a = std::atan2(dy, dx);
        // The rose's points: long ones north, south, east and west.
        const double k = std::fabs(std::cos(a * 2)), k2 = std::fabs(std::cos(a * 2 + kPi / 2));
        const double reach = std::max(62 * std::pow(k, 18), 36 * std::pow(k2, 18));
        if (r < reach) v = std::max(v, 0.9);
    }
    return v;
}

double Mountains(double x, double y)
{
    // Layers of ridges, the far ones lighter, each with a lit crest.
    auto ridge = [&](double base, double amp, double freq, int salt) {
        const double t = x * freq + Hash(salt, 0, 51) * 10;
        const double tri = 1 - std::fabs(std::fmod(t, 2.0) - 1);
        return base - amp * tri - 18 * (Noise(x, 0, 40, salt) - 0.5);
    };
    const double r1 = ridge(170, 110, 1.0 / 110, 1), r2 = ridge(290, 90, 1.0 / 80, 2), r3 = ridge(400, 60, 1.0 / 60, 3);
    if (y < r1) return 0;
    if (y < r2) return std::max(0.7, Ink(y - r1, 1.2));
    if (y < r3) return std::max(0.35, Ink(y - r2, 1.2) * 0.9);
    return std::max(-0.25, Ink(y - r3, 1.2) * 0.7);
}

double Marble(double x, double y)
{
    // Veins through the stone and a sunburst inlaid at the middle.
    const double turb = Noise(x, y, 60, 61) * 2 + Noise(x, y, 23, 62);
    const double vein = std::sin(x * 0.018 + y * 0.011 + turb * 3.2);
    double v = std::exp(-vein * vein / 0.004) * 0.9;
    const double dx = x - 260, dy = y - 220, r = Hypot(dx, dy);
    if (r < 150) {
        const double fade = 1 - r / 150;
        v = std::max(v, fade * Ink(RayDistance(x, y, 260, 220, 12, 0), 1.0 + r * 0.02));
    }
    v = std::max(v, Ink(r - 48, 1.2));
    v = std::max(v, Ink(r - 56, 0.6));
    return v;
}

// --- the tiles' patterns ----------------------------------------------------------

double FishScales(double x, double y)
{
    // Overlapping scales, each lower row over the one above, with rings.
    const double R = 17;
    const int row = int(std::floor(y / (R * 0.5)));
    for (int j = row + 2; j >= row - 1; --j) {
        const double cy = j * R * 0.5;
        const double shift = (j % 2 + 2) % 2 ? R : 0;
        const int i = int(std::floor((x - shift) / (2 * R) + 0.5));
        for (int di = -1; di <= 1; ++di) {
            const double cx = (i + di) * 2 * R + shift;
            const double d = Hypot(x - cx, y - cy);
            if (d < R && y <= cy) {
                const double ring = std::fmod(d, R / 3);
                return Ink(std::min(ring, R / 3 - ring), 0.6);
            }
        }
    }
    return 0;
}

double CogRings(double x, double y)
{
    const double cellW = 130, cellH = 110;
    const int i = int(std::floor(x / cellW)), j = int(std::floor(y / cellH));
    double v = 0;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const int ci = i + di, cj = j + dj;
            const double cx = (ci + 0.5 + (cj % 2 ? 0.5 : 0)) * cellW, cy = (cj + 0.5) * cellH;
            v = std::max(v, Gear(x, y, cx, cy, 38 + 10 * Hash(ci, cj, 71), 10, Hash(ci, cj, 72)));
        }
    return v;
}

double Ripples(double x, double y)
{
    static const double drops[][2] = {{90, 80}, {380, 150}, {200, 330}, {470, 400}};
    double s = 0;
    for (const auto& d : drops) {
        const double r = Hypot(x - d[0], y - d[1]);
        s += std::sin(r * 0.22) * std::exp(-r / 260);
    }
    return std::clamp(s * 0.9, -1.0, 1.0) * 0.8;
}

double Bubbles(double x, double y)
{
    const double cell = 34;
    const int i = int(std::floor(x / cell)), j = int(std::floor(y / cell));
    double v = 0;
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) {
            const int ci = i + di, cj = j + dj;
            const double r = 4 + 10 * Hash(ci, cj, 81);
            const double cx = (ci + Hash(ci, cj, 82)) * cell, cy = (cj + Hash(ci, cj, 83)) * cell;
            const double d = Hypot(x - cx, y - cy);
            v = std::max(v, Ink(d - r, 0.6));
            v = std::max(v, Ink(Hypot(x - cx + r * 0.4, y - cy + r * 0.4) - r * 0.2, 0.2 + r * 0.05));
        }
    return v;
}

double Contours(double x, double y)
{
    const double h = Noise(x, y, 150, 91) * 1.4 + Noise(x, y, 60, 92) * 0.5 + y / 700;
    const double f = h * 9;
    const double d = std::fabs(f - std::floor(f + 0.5));
    return std::clamp(1 - d * 9, 0.0, 1.0);
}

double Crystals(double x, double y)
{
    // Tumbling blocks: salt cubes seen from above a corner, a hexagon of
    // three faces each (the top lit, the left half lit, the right shaded).
    const double s = 11, w = s * std::sqrt(3.0);
    const int r0 = int(std::floor(y / (1.5 * s) + 0.5));
    double best = 1e9, cx = 0, cy = 0;
    for (int r = r0 - 1; r <= r0 + 1; ++r) {
        const double rowShift = (r % 2 + 2) % 2 ? w / 2 : 0;
        const int q0 = int(std::floor((x - rowShift) / w + 0.5));
        for (int q = q0 - 1; q <= q0 + 1; ++q) {
            const double hx = q * w + rowShift, hy = r * 1.5 * s;
            const double d = Hypot(x - hx, y - hy);
            if (d < best) {
                best = d;
                cx = hx;
                cy = hy;
            }
        }
    }
    const double dx = x - cx, dy = y - cy;
    // Distance to the hexagon's rim (pointy top: inradius w / 2).
    double rim = 1e9;
    for (int k = 0; k < 3; ++k) {
        const double a = k * kPi / 3;
        rim = std::min(rim, w / 2 - std::fabs(dx * std::cos(a) + dy * std::sin(a)));
    }
    // The three edges from the near corner: down, upper left, upper right.
    double spoke = 1e9;
    for (const double a : {kPi / 2, 7 * kPi / 6, -kPi / 6})
        spoke = std::min(spoke, SegmentDistance(dx, dy, 0, 0, s * std::cos(a), s * std::sin(a)));
    if (std::min(rim, spoke) < 0.7) return 0.6;
    const double ang = std::atan2(dy, dx);
    if (ang < -kPi / 6 && ang > -5 * kPi / 6) return 0.3;   // the top face
    return ang > kPi / 2 || ang < -5 * kPi / 6 ? 0.05 : -0.35;
}

double Ruled(double x, double y)
{
    double v = Ink(std::fmod(y, 13) - 6.5, 0.5) * 0.9;
    v = std::max(v, Ink(std::fmod(x + 60, 173) - 86, 0.6));
    return v;
}

double Stalks(double x, double y)
{
    // Stalks leaning a little, with grains in chevrons along them.
    const double lean = 0.18;
    const double sx = x - y * lean;
    const double col = std::floor(sx / 22);
    const double u = sx - col * 22 - 11;
    const double along = std::fmod(y + col * 7 + 880, 14);
    double v = Ink(u, 0.5) * 0.6;
    for (int side = -1; side <= 1; side += 2) {
        const double gu = u - side * 3.2, gv = along - 7 + side * 0.0;
        const double ax = gu * 0.8 - gv * side * 0.45, ay = gv;
        v = std::max(v, std::clamp((1 - Hypot(ax / 2.2, ay / 5.0)) * 3, 0.0, 1.0));
    }
    return v;
}

double Rays(double x, double y)
{
    const double a = std::atan2(y + 80, x - 260);
    const double beam = std::cos(a * 20);
    return std::clamp((beam - 0.6) * 2.5, 0.0, 1.0) - 0.2;
}

double Compass(double x, double y)
{
    double v = std::max(Ink(RayDistance(x, y, 140, 120, 16, 0), 0.5), Ink(RayDistance(x, y, 400, 330, 16, 0.1), 0.5));
    v = std::max(v, 0.7 * Ink(RayDistance(x, y, 420, 60, 8, 0.2), 0.5));
    return v;
}

double Steps(double x, double y)
{
    // Stone steps climbing to the right: courses of blocks, each set back.
    const double course = 18;
    const double row = std::floor(y / course);
    const double fy = y - row * course;
    const double shift = row * 23;
    const double len = 54;
    const double fx = std::fmod(x + shift + 10000, len);
    double v = 0.6 * (Hash(int(std::floor((x + shift) / len)), int(row), 101) - 0.5);
    if (fy < 1.2) v = 1.0;   // the lit tread's edge
    else if (fy > course - 2) v = -0.9;   // the riser's shade
    if (fx < 1.2) v = -0.8;
    return v;
}

double Tesserae(double x, double y)
{
    const double s = 10;
    const int i = int(std::floor(x / s)), j = int(std::floor(y / s));
    const double fx = x - i * s, fy = y - j * s;
    if (fx < 1 || fy < 1) return -0.9;
    // A sunburst laid in the stones about the middle of the sheet.
    const double cx = (i + 0.5) * s - 260, cy = (j + 0.5) * s - 220;
    const double a = std::atan2(cy, cx), r = Hypot(cx, cy);
    double v = std::cos(a * 12) > 0.3 ? 0.6 : 0.0;
    if (r < 40) v = 0.9;
    return v + 0.4 * (Hash(i, j, 111) - 0.5);
}

}  // namespace

double ValueNoise(double x, double y, double cell, int salt) { return Noise(x, y, cell, salt); }

double RecessMotif(int set, double x, double y)
{
    switch (set) {
    case 2: return Waves(x, y);
    case 3: return Gears(x, y);
    case 4: return Moss(x, y);
    case 5: return Glass(x, y);
    case 6: return Wool(x, y);
    case 7: return Salt(x, y);
    case 8: return Books(x, y);
    case 9: return Wheat(x, y);
    case 10: return Light(x, y);
    case 11: return Charts(x, y);
    case 12: return Mountains(x, y);
    case 13: return Marble(x, y);
    default: return 0;
    }
}

double TilePattern(int set, double x, double y)
{
    switch (set) {
    case 2: return FishScales(x, y);
    case 3: return CogRings(x, y);
    case 4: return Ripples(x, y);
    case 5: return Bubbles(x, y);
    case 6: return Contours(x, y);
    case 7: return Crystals(x, y);
    case 8: return Ruled(x, y);
    case 9: return Stalks(x, y);
    case 10: return Rays(x, y);
    case 11: return Compass(x, y);
    case 12: return Steps(x, y);
    case 13: return Tesserae(x, y);
    default: return 0;
    }
}
