/*
 * Paints storybook scenes pixel by pixel into a Picture, from skies and seas to buildings, people
 * and small objects. Nearly everything comes down to a few soft-edged shapes (ovals, polygons,
 * strokes and glows) laid over each other in painter's order, so the sequence of calls decides
 * what hides what. Coordinates are pixels with y growing downwards, and standing objects are
 * placed by the y of their foot. Sky and Sea overwrite whole rows, so they belong at the start of
 * a scene, while PaintFinish reads the finished pixels and belongs at the end. Scattered details
 * come from a seeded hash rather than a running generator, so the same calls place them the same
 * way each time.
 */
#include "StoryArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A repeatable pseudo-random number in [0, 1) for the i-th draw of a seed.
double Hash01(unsigned seed, unsigned i)
{
    uint32_t h = seed * 2654435761u ^ (i + 0x9E3779B9u) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // Only the low 24 bits are kept, so the largest result is 16777215 / 16777216, just under 1.
    return (h & 0xFFFFFF) / double(0x1000000);
}

// Outline of an ellipse as a polygon, 7.5 degrees per step by default. The first point is not
// repeated at the end, so the polygon's last edge closes it.
Pts Circle(double cx, double cy, double rx, double ry, int steps = 48)
{
    Pts pts;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * kPi * i / steps;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

const Tone kWindowLight{255, 214, 120};
const Tone kStone{168, 160, 150};
const Tone kStoneDark{110, 104, 98};

}  // namespace

// ---------------------------------------------------------------------------
// basic shapes

void Disc(Picture& p, double cx, double cy, double r, Tone c, double opacity)
{
    Oval(p, cx, cy, r, r, c, opacity);
}

// Tests each pixel centre in a box one pixel larger than the shape, so the soft rim is included.
// The box is not clipped to the picture, so Blend also gets coordinates outside it when a shape
// crosses the edge. Both radii must be above zero, because they divide.
void Oval(Picture& p, double cx, double cy, double rx, double ry, Tone c, double opacity)
{
    for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)) + 1; ++y) {
        for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)) + 1; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            // Turns the normalised radius into a distance from the rim in pixels, negative inside.
            // For a circle of radius 10, a pixel centre 9.5 away gives d = -0.5 and full cover, 10
            // away gives half cover and 10.5 away gives none.
            const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * std::min(rx, ry);
            p.Blend(x, y, c.r, c.g, c.b, std::clamp(0.5 - d, 0.0, 1.0) * opacity);
        }
    }
}

// x and y are the top left corner. Going through FillPolygon lets callers pass fractional
// positions and sizes.
void Box(Picture& p, double x, double y, double w, double h, Tone c, double opacity)
{
    FillPolygon(p, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c, opacity);
}

// Light that falls off with the square of the remaining distance: with strength 0.4 the centre
// gets 0.4, half way out gets 0.1 and the rim nothing. It is usually laid down before the object
// that shines, so the object stays crisp on top.
void Glow(Picture& p, double cx, double cy, double r, Tone c, double strength)
{
    for (int y = int(cy - r); y <= int(cy + r); ++y) {
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            const double d = Hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            // Needed because (1 - d) squared grows again beyond the rim; without the test the
            // corners of the square, at d = 1.41, would get about 0.17 of the strength.
            if (d < 1.0) {
                p.Blend(x, y, c.r, c.g, c.b, strength * (1 - d) * (1 - d));
            }
        }
    }
}

Tone Darker(Tone c, double f)
{
    return Mix(c, Tone{0, 0, 0}, f);
}

Tone Lighter(Tone c, double f)
{
    return Mix(c, Tone{255, 255, 255}, f);
}

// Draws six one-pixel rings of wood, the outer two darkened with ink, and a gold ring inside them.
// Together they cover the outermost 7 pixels on each side, so the frame goes on after the scene,
// and the picture must be more than 14 pixels wide and high.
void StoryFrame(Picture& p)
{
    const int w = p.width;
    const int h = p.height;
    for (int i = 0; i < 6; ++i) {
        const Tone c = Mix(kWalnut, kInk, i < 2 ? 0.5 : 0.0);
        Box(p, i, i, w - 2 * i, 1, c);
        Box(p, i, h - 1 - i, w - 2 * i, 1, c);
        Box(p, i, i, 1, h - 2 * i, c);
        Box(p, w - 1 - i, i, 1, h - 2 * i, c);
    }
    Box(p, 6, 6, w - 12, 1, kSunstone);
    Box(p, 6, h - 7, w - 12, 1, kSunstone);
    Box(p, 6, 6, 1, h - 12, kSunstone);
    Box(p, w - 7, 6, 1, h - 12, kSunstone);
}

// ---------------------------------------------------------------------------
// sky, land and water

void Sky(Picture& p, Tone top, Tone horizon, double horizonY)
{
    for (int y = 0; y < p.height; ++y) {
        // The floor of 1 keeps a horizon at or above the top edge from dividing by zero.
        const Tone row = Mix(top, horizon, std::clamp(y / std::max(1.0, horizonY), 0.0, 1.0));
        for (int x = 0; x < p.width; ++x) {
            // One noise factor scales all three channels, so the grain changes the brightness of a
            // pixel but hardly its hue.
            const double f = 1.0 + PaperNoise(x, y) * 0.6;
            auto g = [f](uint8_t v) { return uint8_t(std::clamp(std::lround(v * f), 0L, 255L)); };
            p.Set(x, y, g(row.r), g(row.g), g(row.b));
        }
    }
}

// Each star uses three consecutive draws, for x, y and brightness. Raising count therefore adds
// stars without moving the earlier ones.
void Stars(Picture& p, int count, double maxY, unsigned seed)
{
    for (int i = 0; i < count; ++i) {
        const double x = Hash01(seed, 3 * i) * p.width;
        const double y = Hash01(seed, 3 * i + 1) * maxY;
        const double bright = 0.4 + 0.6 * Hash01(seed, 3 * i + 2);
        Disc(p, x, y, 0.6 + bright, Tone{255, 246, 220}, bright);
        // Brightness runs from 0.4 to 1, so a limit of 0.93 gives a sparkle to roughly one star in
        // nine.
        if (bright > 0.93) {
            Sparkle(p, x, y, 4, kSunstoneLight);
        }
    }
}

// The glow goes down first so that the paler disc keeps a clean rim. It reaches 3.2 radii out,
// which matters when placing a sun near other things.
void Sun(Picture& p, double cx, double cy, double r, Tone c)
{
    Glow(p, cx, cy, r * 3.2, c, 0.45);
    Disc(p, cx, cy, r, Lighter(c, 0.35));
}

// Halo, disc, then two darker spots. All are sized from r, so the face looks the same at any
// scale.
void Moon(Picture& p, double cx, double cy, double r)
{
    Glow(p, cx, cy, r * 3, Tone{220, 230, 240}, 0.25);
    Disc(p, cx, cy, r, Tone{240, 236, 214});
    Disc(p, cx - r * 0.3, cy - r * 0.2, r * 0.22, Tone{214, 208, 186});
    Disc(p, cx + r * 0.35, cy + r * 0.3, r * 0.15, Tone{214, 208, 186});
}

void Cloud(Picture& p, double cx, double cy, double s, Tone c, double opacity)
{
    // The puffs are one shape: each pixel takes the most any puff covers,
    // so no seams show where they overlap. Lit on top, greyer underneath.
    struct Puff {
        double x, y, rx, ry;
    };
    const Puff puffs[] = {{0, 0, 42, 13}, {-18, -8, 15, 14}, {8, -13, 19, 18}, {28, -5, 13, 11}, {-34, -2, 10, 8}};
    const Tone under = Mix(c, Tone{150, 160, 180}, 0.35);
    // These bounds must enclose the whole puff table. In cloud units the puffs span -44 to 42
    // across and -31 to 13 down, inside the -50 to 50 and -34 to 16 used here; a larger puff would
    // be cut off unless they grow too.
    const int x0 = int(cx - 50 * s), x1 = int(cx + 50 * s), y0 = int(cy - 34 * s), y1 = int(cy + 16 * s);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            double cover = 0;
            for (const Puff& f : puffs) {
                const double dx = (x + 0.5 - cx - f.x * s) / (f.rx * s);
                const double dy = (y + 0.5 - cy - f.y * s) / (f.ry * s);
                const double d = (std::sqrt(dx * dx + dy * dy) - 1.0) * std::min(f.rx, f.ry) * s;
                cover = std::max(cover, std::clamp(0.5 - d, 0.0, 1.0));
            }
            if (cover > 0) {
                // Shading runs from the plain tone at 20 units above the centre to the grey one at
                // 10 units below, measured on the cloud as a whole so that the puffs do not show
                // separate shadows.
                const Tone t = Mix(c, under, std::clamp((y - (cy - 20 * s)) / (30 * s), 0.0, 1.0));
                p.Blend(x, y, t.r, t.g, t.b, cover * opacity);
            }
        }
    }
}

// Overwrites every row from top to the bottom of the picture, so boats, quays and reflections have
// to follow it. The waves use a fixed seed and look the same for the same size and top.
void Sea(Picture& p, double top, Tone near, Tone far)
{
    for (int y = int(top); y < p.height; ++y) {
        const double t = (y - top) / std::max(1.0, p.height - top);
        const Tone row = Mix(far, near, t);
        for (int x = 0; x < p.width; ++x) {
            p.Set(x, y, row.r, row.g, row.b);
        }
    }
    // Wave strokes, closer together towards the horizon.
    for (int i = 0; i < 40; ++i) {
        const double t = Hash01(7, 2 * i);
        // Squaring t crowds the strokes towards the horizon. With top 100 and height 308, t = 0.5
        // lands at 100 + 4 + 0.25 * 200 = 154, a quarter of the way down, while its length of 21
        // and width of 1.1 still follow t itself.
        const double y = top + 4 + t * t * (p.height - top - 8);
        const double x = Hash01(7, 2 * i + 1) * p.width;
        const double len = 8 + 26 * t;
        Stroke(p, x, y, x + len, y, 0.6 + t, Lighter(Mix(far, near, t), 0.35));
    }
}

// Scatters the dashes around x, the horizontal position of the light being mirrored. It assumes
// the water is already painted.
void Reflection(Picture& p, double x, double top, double width, Tone c)
{
    // Short broken dashes, a few to each row, wider and fainter nearer.
    for (int i = 0; i < 60; ++i) {
        // The three seeds share the index i, which keeps the depth, side shift and length of a
        // dash independent of each other.
        const double t = Hash01(45, i);
        const double y = top + 2 + t * t * (p.height - top - 4);
        // At t = 0.5 a width of 50 gives a spread of 60, so the dash is centred within 30 pixels
        // of x, at opacity 0.575.
        const double spread = width * (0.4 + 1.6 * t);
        const double cx = x + (Hash01(43, i) - 0.5) * spread;
        const double len = width * (0.12 + 0.3 * Hash01(41, i)) * (0.6 + t);
        Box(p, cx - len / 2, y, len, 1.0 + 1.2 * t, Mix(c, kParchment, 0.2), 0.75 - 0.35 * t);
    }
}

// Draws one ridge and fills everything below it to the bottom edge, so ranges are layered by
// calling it for the farthest first. wave divides and must not be zero.
void Hills(Picture& p, double base, double amp, double wave, double phase, Tone c)
{
    Pts pts{{0, double(p.height)}};
    for (int x = 0; x <= p.width; x += 4) {
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amp of base. The second,
        // shorter wave keeps the hills from looking evenly spaced.
        const double y = base - amp * (0.6 * std::sin(x / wave + phase) + 0.4 * std::sin(x / (wave * 0.47) + 2 * phase));
        pts.push_back({double(x), y});
    }
    pts.push_back({double(p.width), double(p.height)});
    FillPolygon(p, pts, c);
    // The slopes darken away from the ridge; the ridge catches the light.
    const Tone foot = Darker(c, 0.28);
    // Each ridge point shades its own column and the three to its right, so the inner loop's 4 has
    // to match the spacing of the points above.
    for (size_t i = 1; i + 2 < pts.size(); ++i) {
        const double x = pts[i].first;
        const double ridge = pts[i].second;
        for (int y = int(ridge) + 1; y < p.height; ++y) {
            // The darkening is complete after amp * 5 pixels, or 20 for low hills: with amp 10 the
            // slope reaches its darkest, a 70 percent blend, 50 pixels below the ridge.
            const double t = std::clamp((y - ridge) / std::max(20.0, amp * 5), 0.0, 1.0);
            for (int dx = 0; dx < 4 && x + dx < p.width; ++dx) {
                p.Blend(int(x) + dx, y, foot.r, foot.g, foot.b, t * 0.7);
            }
        }
    }
    // Index 0 is the bottom left corner and the last one the bottom right. The loop reads i + 1,
    // so it ends early enough that no highlight runs from the ridge down to that corner.
    for (size_t i = 1; i + 2 < pts.size(); ++i) {
        Stroke(p, pts[i].first, pts[i].second + 1.5, pts[i + 1].first, pts[i + 1].second + 1.5, 0.9, Lighter(c, 0.25));
    }
}

// Each entry of peaks is the x and y of a summit. Later peaks cover earlier ones, so list the
// distant ones first.
void Mountains(Picture& p, const Pts& peaks, double base, Tone c, Tone snow)
{
    for (const auto& peak : peaks) {
        const double x = peak.first;
        const double top = peak.second;
        // The slopes follow from the height: a summit at 200 over a base of 300 is 110 pixels wide
        // to each side, and its snow starts coming down to about 222.
        const double half = (base - top) * 1.1;
        FillPolygon(p, {{x - half, base}, {x, top}, {x + half, base}}, c);
        FillPolygon(p, {{x - half * 0.25, top + (base - top) * 0.22}, {x, top}, {x + half * 0.25, top + (base - top) * 0.22},
                        {x + half * 0.08, top + (base - top) * 0.16}, {x - half * 0.05, top + (base - top) * 0.25}},
                    snow);
        // The shaded side.
        FillPolygon(p, {{x, top}, {x + half, base}, {x + half * 0.35, base}}, Darker(c, 0.18), 0.8);
    }
}

void Ground(Picture& p, double top, Tone c)
{
    Box(p, 0, top, p.width, p.height - top, c);
}

// Two mirrored wings meeting in a small notch at x. The span is 14 * s pixels.
void Bird(Picture& p, double x, double y, double s, Tone c)
{
    Stroke(p, x - 7 * s, y - 3 * s, x - 2 * s, y, 1.0 * s, c);
    Stroke(p, x - 2 * s, y, x, y - 1 * s, 1.0 * s, c);
    Stroke(p, x, y - 1 * s, x + 2 * s, y, 1.0 * s, c);
    Stroke(p, x + 2 * s, y, x + 7 * s, y - 3 * s, 1.0 * s, c);
}

// Birds stand 26 pixels apart plus a shift of up to 9, so neighbours end up between 17 and 35
// apart and keep their order from left to right.
void Gulls(Picture& p, double x, double y, int count, Tone c)
{
    for (int i = 0; i < count; ++i) {
        Bird(p, x + i * 26 + 9 * Hash01(3, i), y + 14 * Hash01(5, i), 1.2 + 0.4 * Hash01(9, i), c);
    }
}

// ---------------------------------------------------------------------------
// buildings and boats

void House(Picture& p, double x, double base, double w, double h, Tone wall, Tone roof, bool lit)
{
    // A chimney behind the roof, the wall with its shaded right side, the
    // roof with a lit eave, two windows with their bars and a door.
    Box(p, x + w * 0.66, base - h - w * 0.42, w * 0.12, w * 0.3, Darker(roof, 0.2));
    Box(p, x, base - h, w, h, wall);
    Box(p, x + w * 0.78, base - h, w * 0.22, h, Darker(wall, 0.12), 0.8);
    FillPolygon(p, {{x - 3, base - h}, {x + w / 2, base - h - w * 0.45}, {x + w + 3, base - h}}, roof);
    FillPolygon(p, {{x + w / 2, base - h - w * 0.45}, {x + w + 3, base - h}, {x + w * 0.62, base - h}}, Darker(roof, 0.18), 0.8);
    Stroke(p, x - 3, base - h, x + w + 3, base - h, std::max(0.6, w * 0.02), Darker(roof, 0.35));
    const Tone window = lit ? kWindowLight : Darker(wall, 0.45);
    const double ww = std::max(3.0, w * 0.18);
    for (double wx : {x + w * 0.2, x + w * 0.62}) {
        Box(p, wx, base - h * 0.7, ww, ww * 1.2, window);
        // Windows narrower than 6 pixels, on houses under about 33 wide, are left without bars,
        // which would otherwise fill the pane.
        if (ww >= 6) {
            Stroke(p, wx + ww / 2, base - h * 0.7, wx + ww / 2, base - h * 0.7 + ww * 1.2, 0.5, Darker(wall, 0.5));
            Stroke(p, wx, base - h * 0.7 + ww * 0.6, wx + ww, base - h * 0.7 + ww * 0.6, 0.5, Darker(wall, 0.5));
        }
    }
    // The door is 1.6 * ww high, so this test keeps it below half the height of the wall; lower
    // houses get none. On houses wide enough for ww to be 0.18 * w, it fits between the windows,
    // from 0.42 to 0.60 of the width.
    if (h > ww * 3.2) {
        Box(p, x + w * 0.42, base - ww * 1.6, ww, ww * 1.6, Darker(roof, 0.3));
    }
    if (lit) {
        Glow(p, x + w * 0.2 + ww / 2, base - h * 0.7 + ww * 0.6, ww * 3, kWindowLight, 0.25);
    }
}

// Fills the stretch from x0 with houses 26 to 40 wide and 24 to 46 high, times scale. scale must
// be above zero, as x advances only by the width of a house and its gap. The last house starts
// before x1 but may end beyond it.
void Town(Picture& p, double x0, double x1, double base, double scale, bool lit)
{
    const Tone walls[] = {{214, 196, 160}, {190, 150, 120}, {222, 210, 188}, {170, 130, 110}};
    const Tone roofs[] = {{150, 70, 50}, {90, 60, 45}, {120, 80, 60}, {70, 80, 100}};
    int i = 0;
    for (double x = x0; x < x1; ++i) {
        const double w = (26 + 14 * Hash01(11, i)) * scale;
        const double h = (24 + 22 * Hash01(13, i)) * scale;
        // The offset of one pairs each wall with a fixed roof, four combinations in turn. When lit
        // is set, about two houses in three have light in their windows.
        House(p, x, base, w, h, walls[i % 4], roofs[(i + 1) % 4], lit && Hash01(17, i) > 0.35);
        x += w + 4 * scale;
    }
}

// h is the height of the tower up to the lamp room, which with its roof adds a little over w more.
// The beams are painted first so that the tower covers the point where they start.
void Lighthouse(Picture& p, double x, double base, double h, bool beam)
{
    const double w = h * 0.22;
    if (beam) {
        // Two beams that widen and fade as they reach out from the lamp.
        const double lx = x;
        const double ly = base - h - w * 0.3;
        // One beam: its direction along x, how far it opens upwards and downwards as a share of h,
        // and its opacity at the lamp.
        const struct {
            double dir, up, down, strength;
        } beams[] = {{-1, 0.5, 0.3, 0.34}, {1, 0.3, 0.4, 0.26}};
        for (const auto& b : beams) {
            const int steps = 14;
            for (int i = 0; i < steps; ++i) {
                // Each beam is cut into 14 slices of constant opacity to imitate a fade. The left
                // one drops from 0.34 in the first slice to about 0.06 in the last. The first
                // slice has t0 = 0 and so begins as a point at the lamp.
                const double t0 = double(i) / steps;
                const double t1 = double(i + 1) / steps;
                const double len = h * 2.2;
                FillPolygon(p, {{lx + b.dir * len * t0, ly - h * b.up * t0}, {lx + b.dir * len * t1, ly - h * b.up * t1},
                                {lx + b.dir * len * t1, ly + h * b.down * t1}, {lx + b.dir * len * t0, ly + h * b.down * t0}},
                            kSunstoneLight, b.strength * (1 - t0 * 0.9));
            }
        }
    }
    FillPolygon(p, {{x - w / 2, base}, {x - w * 0.32, base - h}, {x + w * 0.32, base - h}, {x + w / 2, base}},
                kParchment);
    for (int band = 0; band < 3; ++band) {
        const double y0 = base - h * (0.15 + band * 0.28);
        FillPolygon(p, {{x - w * 0.47, y0}, {x - w * 0.43, y0 - h * 0.12}, {x + w * 0.43, y0 - h * 0.12}, {x + w * 0.47, y0}},
                    kBrick);
    }
    Box(p, x - w * 0.4, base - h - w * 0.55, w * 0.8, w * 0.55, kInk);
    Box(p, x - w * 0.28, base - h - w * 0.5, w * 0.56, w * 0.42, kSunstoneLight);
    FillPolygon(p, {{x - w * 0.48, base - h - w * 0.55}, {x, base - h - w * 1.05}, {x + w * 0.48, base - h - w * 0.55}},
                kBrick);
    // Uses the same height as ly in the beams, base - h - w * 0.3; move both together if the lamp
    // moves.
    Glow(p, x, base - h - w * 0.3, w * 2.2, kSunstoneLight, 0.5);
}

// The hands are fixed and do not show a time passed in. They are drawn after the open door, so
// they pass in front of it.
void ClockFace(Picture& p, double cx, double cy, double r, bool door)
{
    // The larger disc leaves a rim 3 pixels wide whatever the radius, so r means the white face
    // without its rim.
    Disc(p, cx, cy, r + 3, kSunstoneDeep);
    Disc(p, cx, cy, r, kParchment);
    for (int i = 0; i < 12; ++i) {
        // The angle starts at twelve and runs clockwise, which is why sine goes with x and minus
        // cosine with y: i = 3 gives the mark at the far right.
        const double a = 2 * kPi * i / 12;
        Stroke(p, cx + r * 0.78 * std::sin(a), cy - r * 0.78 * std::cos(a), cx + r * 0.9 * std::sin(a),
               cy - r * 0.9 * std::cos(a), std::max(0.8, r / 22), kInk);
    }
    if (door) {
        // A little door open behind the twelfth hour.
        Box(p, cx - r * 0.16, cy - r * 0.72, r * 0.32, r * 0.36, kInk);
        FillPolygon(p, {{cx + r * 0.16, cy - r * 0.72}, {cx + r * 0.34, cy - r * 0.78}, {cx + r * 0.34, cy - r * 0.3},
                        {cx + r * 0.16, cy - r * 0.36}},
                    kWalnut);
        Glow(p, cx, cy - r * 0.54, r * 0.4, kSunstoneLight, 0.6);
    }
    Stroke(p, cx, cy, cx + r * 0.45, cy - r * 0.2, std::max(1.0, r / 14), kInk);
    Stroke(p, cx, cy, cx - r * 0.1, cy - r * 0.62, std::max(1.0, r / 18), kInk);
    Disc(p, cx, cy, std::max(1.5, r / 12), kInk);
}

// x is the middle of the tower. The spire adds 1.1 * w above h.
void ClockTower(Picture& p, double x, double base, double w, double h)
{
    Box(p, x - w / 2, base - h, w, h, kStone);
    Box(p, x + w * 0.2, base - h, w * 0.3, h, kStoneDark, 0.5);
    FillPolygon(p, {{x - w * 0.62, base - h}, {x, base - h - w * 1.1}, {x + w * 0.62, base - h}}, Tone{60, 90, 110});
    // The face and its rim need 0.36 * w + 3 to each side of the middle, while the wall offers
    // half of w. A width of 50 gives 21 against 25; below about 22 the rim would stick out over
    // the wall.
    ClockFace(p, x, base - h + w * 0.7, w * 0.36, false);
    Box(p, x - w * 0.15, base - w * 0.55, w * 0.3, w * 0.55, kInk);
}

// turn is the angle of the first sail in radians. The hub sits at the top of the body, 52 units
// up, and the sails reach 44, so they clear the ground at any angle.
void Windmill(Picture& p, double x, double base, double s, double turn)
{
    FillPolygon(p, {{x - 14 * s, base}, {x - 8 * s, base - 52 * s}, {x + 8 * s, base - 52 * s}, {x + 14 * s, base}},
                Tone{226, 214, 190});
    FillPolygon(p, {{x - 10 * s, base - 52 * s}, {x, base - 64 * s}, {x + 10 * s, base - 52 * s}}, kBrick);
    Box(p, x - 3 * s, base - 14 * s, 6 * s, 14 * s, kWalnut);
    const double hx = x;
    const double hy = base - 52 * s;
    for (int i = 0; i < 4; ++i) {
        const double a = turn + kPi / 2 * i;
        const double ex = hx + 44 * s * std::cos(a);
        const double ey = hy + 44 * s * std::sin(a);
        // A vector at right angles to the arm, giving each sail its breadth on one side only. For
        // an arm pointing right it points down, and because it turns with the arm all four sails
        // sit on the same side, as on a real mill.
        const double nx = -std::sin(a) * 6 * s;
        const double ny = std::cos(a) * 6 * s;
        Stroke(p, hx, hy, ex, ey, 1.3 * s, kWalnut);
        FillPolygon(p, {{hx + (ex - hx) * 0.25, hy + (ey - hy) * 0.25}, {ex, ey}, {ex + nx, ey + ny},
                        {hx + (ex - hx) * 0.25 + nx, hy + (ey - hy) * 0.25 + ny}},
                    kParchment, 0.9);
    }
    Disc(p, hx, hy, 3 * s, kInk);
}

// waterline is the bottom of the hull, and nothing is drawn below it.
void Boat(Picture& p, double x, double waterline, double s, Tone sail, bool cargo)
{
    FillPolygon(p, {{x - 30 * s, waterline - 10 * s}, {x + 30 * s, waterline - 10 * s}, {x + 22 * s, waterline},
                    {x - 22 * s, waterline}},
                kWalnut);
    Stroke(p, x - 30 * s, waterline - 10 * s, x + 30 * s, waterline - 10 * s, 1.2 * s, Darker(kWalnut, 0.4));
    if (cargo) {
        for (int i = 0; i < 3; ++i) {
            // Three round loads with a radius of 6 * s, placed 12 * s apart so that they just
            // touch.
            Oval(p, x - 12 * s + i * 12 * s, waterline - 15 * s, 6 * s, 6 * s, Tone{236, 226, 204});
        }
        // A loaded boat has no mast, so the sail colour is not used when cargo is true.
        return;
    }
    Stroke(p, x, waterline - 10 * s, x, waterline - 56 * s, 1.4 * s, kInk);
    FillPolygon(p, {{x + 2 * s, waterline - 54 * s}, {x + 2 * s, waterline - 14 * s}, {x + 26 * s, waterline - 14 * s}},
                sail);
}

// Three masts, the middle one taller, each with two sails. The hull is drawn first and the masts
// start from its deck.
void Ship(Picture& p, double x, double waterline, double s)
{
    FillPolygon(p, {{x - 60 * s, waterline - 18 * s}, {x + 64 * s, waterline - 22 * s}, {x + 46 * s, waterline},
                    {x - 48 * s, waterline}},
                Darker(kWalnut, 0.1));
    Box(p, x - 50 * s, waterline - 14 * s, 98 * s, 2 * s, kSunstone);
    for (int m = -1; m <= 1; ++m) {
        const double mx = x + m * 34 * s;
        const double mh = (m == 0 ? 96 : 76) * s;
        Stroke(p, mx, waterline - 18 * s, mx, waterline - 18 * s - mh, 1.6 * s, kInk);
        for (int k = 0; k < 2; ++k) {
            // The second sail hangs 0.45 of the mast's height below the first, and each is 0.38
            // high, leaving a gap of 0.07 between them.
            const double top = waterline - 18 * s - mh + 6 * s + k * mh * 0.45;
            FillPolygon(p, {{mx - 20 * s, top}, {mx + 20 * s, top}, {mx + 24 * s, top + mh * 0.38}, {mx - 24 * s, top + mh * 0.38}},
                        kParchment, 0.95);
        }
    }
    // The pennant's heights are written out for the middle mast, whose top is at 18 + 96 = 114
    // units. They must change if that mast does.
    FillPolygon(p, {{x - 1 * s, waterline - 118 * s}, {x + 16 * s, waterline - 112 * s}, {x - 1 * s, waterline - 106 * s}},
                kBrick);
}

// Reaches to the bottom of the picture. The pale edge comes last and covers the upper ends of the
// joints, which start 2 pixels below top.
void Quay(Picture& p, double top, double x0, double x1)
{
    Box(p, x0, top, x1 - x0, p.height - top, kStoneDark);
    for (double x = x0; x < x1; x += 22) {
        Stroke(p, x, top + 2, x, double(p.height), 0.5, Darker(kStoneDark, 0.25));
    }
    Box(p, x0, top, x1 - x0, 4, kStone);
}

// x is the left side of the gate. The beam runs from its middle to 2.3 * w from x, so leave that
// much room on the right.
void LockGate(Picture& p, double x, double base, double w, double h)
{
    Box(p, x, base - h, w, h, kWalnut);
    for (int i = 1; i < 4; ++i) {
        Stroke(p, x, base - h * i / 4.0, x + w, base - h * i / 4.0, 1.2, Darker(kWalnut, 0.35));
    }
    Stroke(p, x, base - h, x + w, base, 1.8, Darker(kWalnut, 0.3));
    // The balance beam.
    Stroke(p, x + w / 2, base - h - 4, x + w / 2 + w * 1.8, base - h - 12, 3.0, kWalnut);
}

// Works from back to front: glow, chimney, dome, then the mouth with its fire. Everything is
// scaled by s around the foot at x and base.
void Kiln(Picture& p, double x, double base, double s)
{
    Glow(p, x, base - 30 * s, 90 * s, Tone{255, 150, 60}, 0.45);
    // The dome stands on the ground: only the upper half of the oval.
    Pts dome;
    for (int i = 0; i <= 24; ++i) {
        const double a = kPi * i / 24;
        // The angle covers half a turn only, where sine is never negative, so no point falls below
        // base and the closing edge runs along the ground. The mouth is built the same way.
        dome.push_back({x + 46 * s * std::cos(a), base - 52 * s * std::sin(a)});
    }
    // The chimney's foot is 50 units up, just inside the dome's top at 52, so the dome painted
    // next hides the join.
    Box(p, x - 8 * s, base - 96 * s, 16 * s, 46 * s, Darker(kBrick, 0.25));
    FillPolygon(p, dome, kBrick);
    Box(p, x - 60 * s, base, 120 * s, 6 * s, kStoneDark);
    Pts mouth;
    for (int i = 0; i <= 16; ++i) {
        const double a = kPi * i / 16;
        mouth.push_back({x + 16 * s * std::cos(a), base - 22 * s * std::sin(a)});
    }
    FillPolygon(p, mouth, Tone{255, 170, 70});
    Oval(p, x, base - 6 * s, 9 * s, 6 * s, Tone{255, 230, 150});
    for (int i = 0; i < 3; ++i) {
        // The smoke rises 14 units and drifts 9 to the right with each puff.
        Oval(p, x + (i - 1) * 9 * s, base - 108 * s - i * 14 * s, 10 * s, 6 * s, Tone{200, 200, 205}, 0.45);
    }
}

// The lower roof is painted after the tower, covering its foot, so the tower seems to stand behind
// the ridge.
void Monastery(Picture& p, double x, double base, double s)
{
    Box(p, x - 60 * s, base - 40 * s, 120 * s, 40 * s, Tone{214, 200, 176});
    Box(p, x - 20 * s, base - 76 * s, 40 * s, 36 * s, Tone{224, 210, 186});
    FillPolygon(p, {{x - 26 * s, base - 76 * s}, {x, base - 100 * s}, {x + 26 * s, base - 76 * s}}, kBrick);
    FillPolygon(p, {{x - 66 * s, base - 40 * s}, {x, base - 58 * s}, {x + 66 * s, base - 40 * s}}, Darker(kBrick, 0.1));
    for (int i = 0; i < 5; ++i) {
        Box(p, x - 50 * s + i * 22 * s, base - 28 * s, 8 * s, 12 * s, kWindowLight);
    }
}

void Columns(Picture& p, double x0, double x1, double base, double h, int count)
{
    // With x0 = 100, x1 = 400 and four columns the step is 100, placing the first and last exactly
    // on the ends. The guard lets a single column stand at x0 without a division by zero.
    const double step = (x1 - x0) / std::max(1, count - 1);
    for (int i = 0; i < count; ++i) {
        const double x = x0 + i * step;
        Box(p, x - 9, base - h, 18, h, Tone{240, 234, 220});
        Box(p, x + 3, base - h, 6, h, Tone{214, 206, 190});
        Box(p, x - 13, base - h - 8, 26, 8, Tone{230, 222, 204});
        Box(p, x - 13, base - 6, 26, 6, Tone{230, 222, 204});
    }
    // The beam lies on the capitals, whose tops are 8 pixels above h, so the whole colonnade is h
    // + 20 high.
    Box(p, x0 - 16, base - h - 20, x1 - x0 + 32, 12, Tone{236, 228, 210});
}

// r must be above 6, because the inner disc has a radius of r - 6 and leaves the rim as a ring.
void WaterWheel(Picture& p, double cx, double cy, double r)
{
    Disc(p, cx, cy, r, kWalnut);
    Disc(p, cx, cy, r - 6, Tone{80, 110, 120});
    for (int i = 0; i < 8; ++i) {
        // The added 0.2 tilts the wheel a little so that no spoke lies exactly level or upright.
        const double a = kPi / 4 * i + 0.2;
        Stroke(p, cx, cy, cx + (r - 3) * std::cos(a), cy + (r - 3) * std::sin(a), 2.2, kWalnut);
        const double bx = cx + r * std::cos(a);
        const double by = cy + r * std::sin(a);
        Box(p, bx - 5, by - 5, 10, 10, Darker(kWalnut, 0.2));
    }
    Disc(p, cx, cy, 7, kInk);
}

// ---------------------------------------------------------------------------
// indoors

void Room(Picture& p, Tone wall, double tableTop)
{
    Sky(p, Darker(wall, 0.35), wall, tableTop);
    // A patch of daylight from a window up to the left, and the panelling
    // along the foot of the wall.
    FillPolygon(p, {{p.width * 0.08, 0}, {p.width * 0.34, 0}, {p.width * 0.5, tableTop}, {p.width * 0.18, tableTop}},
                Lighter(wall, 0.5), 0.16);
    // Panelling is 60 pixels high at most and 0.3 of the wall on small pictures: a tableTop of 300
    // starts it at 240, one of 150 at 105. When it would start within 10 pixels of the upper edge
    // it is left out.
    const double panel = tableTop - std::min(60.0, tableTop * 0.3);
    if (panel > 10) {
        Box(p, 0, panel, p.width, tableTop - panel, Darker(wall, 0.2));
        Box(p, 0, panel, p.width, 3, Lighter(wall, 0.2));
        for (double x = 30; x < p.width; x += 90) {
            RoundedPlate(p, x, panel + 10, 70, std::max(4.0, tableTop - panel - 20), 3, Darker(wall, 0.16),
                         Darker(wall, 0.26), Darker(wall, 0.34), 1.2);
        }
    }
    // The table, with its front edge.
    Box(p, 0, tableTop, p.width, p.height - tableTop, kWalnut);
    Box(p, 0, tableTop, p.width, 5, Lighter(kWalnut, 0.25));
    for (int i = 0; i < 6; ++i) {
        const double y = tableTop + 12 + i * 16;
        Stroke(p, 0, y, double(p.width), y + 3, 0.5, Darker(kWalnut, 0.2));
    }
}

// Books stand on the board at the foot of each row, 7 to 14 pixels wide, until fewer than 10
// pixels remain.
void Shelves(Picture& p, double x, double y, double w, double h)
{
    Box(p, x, y, w, h, Darker(kWalnut, 0.2));
    const int rows = 4;
    const double rh = h / rows;
    for (int r = 0; r < rows; ++r) {
        double bx = x + 6;
        int i = 0;
        while (bx < x + w - 10) {
            // Adding r to the seed gives each row its own sequence of widths, and the second group
            // of seeds, 31 to 34, keeps heights apart from widths.
            const double bw = 7 + 7 * Hash01(21 + r, i);
            const double bh = rh * (0.62 + 0.3 * Hash01(31 + r, i));
            const Tone spines[] = {kBrick, kTeal, kSunstoneDeep, Tone{80, 100, 60}, Tone{110, 60, 90}};
            // Shifting the colour by the row keeps equal spines from lining up in columns.
            Box(p, bx, y + (r + 1) * rh - 4 - bh, bw, bh, spines[(i + r) % 5]);
            bx += bw + 1;
            ++i;
        }
        Box(p, x, y + (r + 1) * rh - 4, w, 4, kWalnut);
    }
}

// ---------------------------------------------------------------------------
// things

void Lantern(Picture& p, double x, double y, double s)
{
    Glow(p, x, y, 40 * s, kWindowLight, 0.55);
    Stroke(p, x, y - 22 * s, x, y - 14 * s, 1.2 * s, kInk);
    Box(p, x - 8 * s, y - 14 * s, 16 * s, 4 * s, kInk);
    Box(p, x - 7 * s, y - 10 * s, 14 * s, 18 * s, kSunstoneLight);
    Disc(p, x, y, 3.5 * s, Tone{255, 255, 230});
    Stroke(p, x - 7 * s, y - 10 * s, x - 7 * s, y + 8 * s, 1.0 * s, kInk);
    Stroke(p, x + 7 * s, y - 10 * s, x + 7 * s, y + 8 * s, 1.0 * s, kInk);
    Box(p, x - 9 * s, y + 8 * s, 18 * s, 4 * s, kInk);
}

// The lid goes first so that the box covers its hinge side. Its upper edge is shifted 6 units to
// the right, which makes it lean back.
void MusicBox(Picture& p, double x, double base, double s)
{
    // The box, its lid open behind it, and a tiny dancer's post.
    FillPolygon(p, {{x - 50 * s, base - 40 * s}, {x + 50 * s, base - 40 * s}, {x + 56 * s, base - 88 * s},
                    {x - 44 * s, base - 88 * s}},
                Darker(kWalnut, 0.15));
    FillPolygon(p, {{x - 42 * s, base - 44 * s}, {x + 46 * s, base - 44 * s}, {x + 50 * s, base - 82 * s},
                    {x - 38 * s, base - 82 * s}},
                Tone{150, 60, 70});
    Box(p, x - 50 * s, base - 40 * s, 100 * s, 40 * s, kWalnut);
    Box(p, x - 50 * s, base - 40 * s, 100 * s, 4 * s, kSunstone);
    Box(p, x - 50 * s, base - 6 * s, 100 * s, 3 * s, kSunstoneDeep);
    Disc(p, x + 58 * s, base - 20 * s, 4 * s, kSunstone);
    Stroke(p, x + 58 * s, base - 20 * s, x + 66 * s, base - 26 * s, 1.5 * s, kSunstone);
}

// tilt is in radians and turns the map clockwise on the screen, since y grows downwards.
void FoldedMap(Picture& p, double cx, double cy, double w, double h, double tilt)
{
    const double c = std::cos(tilt);
    const double sn = std::sin(tilt);
    // Takes a point on the flat map, measured from its middle, and returns its place in the turned
    // picture. Folds, roads and the sun all go through it and so stay in place relative to each
    // other.
    auto at = [&](double u, double v) { return std::make_pair(cx + u * c - v * sn, cy + u * sn + v * c); };
    const int folds = 3;
    for (int f = 0; f < folds; ++f) {
        const double u0 = -w / 2 + f * w / folds;
        const double u1 = u0 + w / folds;
        const Tone t = f % 2 ? kParchmentShade : kParchment;
        FillPolygon(p, {at(u0, -h / 2), at(u1, -h / 2), at(u1, h / 2), at(u0, h / 2)}, t);
    }
    // Lines of the drawn roads and coasts, and the golden sun in a corner.
    for (int i = 0; i < 5; ++i) {
        const double v = -h / 2 + h * (i + 1) / 6;
        const auto a = at(-w * 0.42, v);
        const auto b = at(w * 0.1 * (i % 3), v + h * 0.08);
        Stroke(p, a.first, a.second, b.first, b.second, 0.6, Tone{176, 146, 106});
    }
    const auto corner = at(w * 0.32, -h * 0.28);
    Disc(p, corner.first, corner.second, std::min(w, h) * 0.11, kSunstone);
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 4 * i;
        const double r0 = std::min(w, h) * 0.14;
        const double r1 = std::min(w, h) * 0.2;
        Stroke(p, corner.first + r0 * std::cos(a), corner.second + r0 * std::sin(a), corner.first + r1 * std::cos(a),
               corner.second + r1 * std::sin(a), 1.0, kSunstoneDeep);
    }
}

// Stacks four sheets from the bottom up, each 7 units higher and shifted alternately 3 left and 4
// right, then ties them together.
void Letters(Picture& p, double cx, double cy, double s, Tone seal)
{
    for (int i = 0; i < 4; ++i) {
        const double dy = -i * 7 * s;
        const double dx = (i % 2 ? 4 : -3) * s;
        FillPolygon(p, {{cx - 44 * s + dx, cy - 22 * s + dy}, {cx + 44 * s + dx, cy - 26 * s + dy},
                        {cx + 46 * s + dx, cy + 22 * s + dy}, {cx - 42 * s + dx, cy + 26 * s + dy}},
                    i % 2 ? kParchmentShade : kParchment);
        Stroke(p, cx - 42 * s + dx, cy + 26 * s + dy, cx + 46 * s + dx, cy + 22 * s + dy, 0.6, kParchmentShade);
    }
    // The uppermost sheet is i = 3, raised by 3 * 7 = 21 units. Changing the number of sheets
    // means changing this value, or the string will miss the pile.
    const double top = cy - 21 * s;
    Stroke(p, cx - 44 * s, top, cx + 44 * s, top - 4 * s, 1.6 * s, Tone{190, 150, 70});
    Stroke(p, cx, top - 24 * s, cx + 2 * s, top + 26 * s, 1.6 * s, Tone{190, 150, 70});
    Disc(p, cx + 1 * s, top - 2 * s, 8 * s, seal);
    Disc(p, cx - 1 * s, top - 4 * s, 3 * s, Lighter(seal, 0.4));
}

// The body is centred 30 units up with a vertical radius of 30, so it just touches base. The label
// comes last and covers the lower part of the highlight.
void Jar(Picture& p, double cx, double base, double s, Tone c)
{
    FillPolygon(p, Circle(cx, base - 30 * s, 28 * s, 30 * s), c);
    Box(p, cx - 16 * s, base - 70 * s, 32 * s, 14 * s, c);
    Box(p, cx - 20 * s, base - 76 * s, 40 * s, 8 * s, Darker(c, 0.25));
    Oval(p, cx - 10 * s, base - 38 * s, 6 * s, 14 * s, Lighter(c, 0.4), 0.6);
    Box(p, cx - 22 * s, base - 40 * s, 44 * s, 16 * s, kParchment);
    Stroke(p, cx - 14 * s, base - 32 * s, cx + 14 * s, base - 32 * s, 0.8 * s, kInk);
}

// cx is the spine, where both pages meet. The cover is painted first and shows 6 pixels beyond the
// pages at the sides.
void OpenBook(Picture& p, double cx, double cy, double w, double h)
{
    FillPolygon(p, {{cx - w / 2 - 6, cy - h / 2 + 8}, {cx, cy - h / 2 + 2}, {cx + w / 2 + 6, cy - h / 2 + 8},
                    {cx + w / 2 + 6, cy + h / 2 + 6}, {cx, cy + h / 2}, {cx - w / 2 - 6, cy + h / 2 + 6}},
                Tone{120, 50, 50});
    FillPolygon(p, {{cx - w / 2, cy - h / 2 + 4}, {cx, cy - h / 2 - 2}, {cx, cy + h / 2 - 4}, {cx - w / 2, cy + h / 2}},
                kParchment);
    FillPolygon(p, {{cx, cy - h / 2 - 2}, {cx + w / 2, cy - h / 2 + 4}, {cx + w / 2, cy + h / 2}, {cx, cy + h / 2 - 4}},
                Tone{236, 222, 190});
    for (int i = 0; i < 7; ++i) {
        // Lines share out the page height less 28 pixels, so h should be well above that: 98 gives
        // a spacing of 10. They rise towards the spine, as the edges of the pages do.
        const double y = cy - h / 2 + 14 + i * (h - 28) / 7;
        Stroke(p, cx - w / 2 + 10, y + 2, cx - 8, y - 1, 0.45, Tone{176, 158, 128});
        Stroke(p, cx + 8, y - 1, cx + w / 2 - 10, y + 2, 0.45, Tone{176, 158, 128});
    }
}

// The halo reaches three radii out; the highlight sits at the upper left.
void Gem(Picture& p, double cx, double cy, double r, Tone c)
{
    Glow(p, cx, cy, r * 3, Lighter(c, 0.3), 0.35);
    Disc(p, cx, cy, r, c);
    Disc(p, cx - r * 0.35, cy - r * 0.35, r * 0.3, Lighter(c, 0.7));
}

// cy is the height of the crossbar rather than the middle: the kite reaches 30 units above it and
// 36 below.
void Kite(Picture& p, double cx, double cy, double s, Tone c)
{
    FillPolygon(p, {{cx, cy - 30 * s}, {cx + 20 * s, cy}, {cx, cy + 36 * s}, {cx - 20 * s, cy}}, c);
    FillPolygon(p, {{cx, cy - 30 * s}, {cx + 20 * s, cy}, {cx, cy}}, Lighter(c, 0.3));
    Stroke(p, cx, cy - 30 * s, cx, cy + 36 * s, 0.8 * s, kInk);
    Stroke(p, cx - 20 * s, cy, cx + 20 * s, cy, 0.8 * s, kInk);
    double x = cx;
    double y = cy + 36 * s;
    for (int i = 0; i < 6; ++i) {
        // The tail steps left, then right, returning under the kite every second piece. Six pieces
        // of 12 units take it down to 108 units below cy.
        const double nx = x + 10 * s * (i % 2 ? 1 : -1);
        const double ny = y + 12 * s;
        Stroke(p, x, y, nx, ny, 0.8 * s, kInk);
        Oval(p, nx, ny, 3 * s, 2 * s, i % 2 ? kBrick : kSunstone);
        x = nx;
        y = ny;
    }
}

// The legs meet 60 units up, at a point that lies inside the slanted tube, so the tube painted
// afterwards hides where they join.
void Telescope(Picture& p, double x, double base, double s)
{
    Stroke(p, x, base - 60 * s, x - 30 * s, base, 1.6 * s, kWalnut);
    Stroke(p, x, base - 60 * s, x + 30 * s, base, 1.6 * s, kWalnut);
    Stroke(p, x, base - 60 * s, x, base, 1.6 * s, kWalnut);
    FillPolygon(p, {{x - 40 * s, base - 44 * s}, {x + 50 * s, base - 86 * s}, {x + 54 * s, base - 76 * s}, {x - 36 * s, base - 36 * s}},
                kSunstoneDeep);
    FillPolygon(p, {{x + 40 * s, base - 82 * s}, {x + 62 * s, base - 93 * s}, {x + 66 * s, base - 83 * s}, {x + 44 * s, base - 73 * s}},
                kSunstone);
}

// Only the height is variable: the candle is always 10 pixels wide and its flame 14 high. The
// flame's lower tip touches the top of the wax, so a candle can burn down by passing a smaller h.
void Candle(Picture& p, double x, double base, double h, Tone c)
{
    Glow(p, x, base - h - 8, h * 1.4 + 18, kWindowLight, 0.5);
    Box(p, x - 5, base - h, 10, h, c);
    Box(p, x + 1, base - h, 3, h, Darker(c, 0.15));
    Oval(p, x, base - h - 7, 3.5, 7, Tone{255, 190, 80});
    Oval(p, x, base - h - 5, 1.8, 4, Tone{255, 250, 220});
}

// Placed by its top rather than its foot, as a bell hangs. The clapper's lowest point is 57 units
// further down.
void Bell(Picture& p, double cx, double top, double s, Tone c)
{
    FillPolygon(p, {{cx - 10 * s, top}, {cx + 10 * s, top}, {cx + 16 * s, top + 26 * s}, {cx + 28 * s, top + 44 * s},
                    {cx - 28 * s, top + 44 * s}, {cx - 16 * s, top + 26 * s}},
                c);
    Box(p, cx - 30 * s, top + 42 * s, 60 * s, 5 * s, Darker(c, 0.2));
    Disc(p, cx, top + 52 * s, 5 * s, Darker(c, 0.35));
    Oval(p, cx - 8 * s, top + 18 * s, 3 * s, 10 * s, Lighter(c, 0.5), 0.7);
}

// Starts with the point to the right and goes round in steps of 45 degrees. Even steps are the
// four long ink points, odd ones the gold diagonals at 0.6 of the length.
void CompassRose(Picture& p, double cx, double cy, double r)
{
    Disc(p, cx, cy, r * 0.95, kParchment, 0.35);
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 4 * i;
        const double len = i % 2 ? r * 0.6 : r;
        const double w = r * 0.12;
        const Tone t = i % 2 ? kSunstoneDeep : kInk;
        FillPolygon(p, {{cx + len * std::cos(a), cy + len * std::sin(a)},
                        {cx + w * std::cos(a + kPi / 2), cy + w * std::sin(a + kPi / 2)},
                        {cx, cy},
                        {cx + w * std::cos(a - kPi / 2), cy + w * std::sin(a - kPi / 2)}},
                    t);
    }
    Disc(p, cx, cy, r * 0.1, kSunstone);
}

// Builds one outline, up the right side and down the left. Both loops need the same radius
// formula, or the pot turns lopsided.
void Pot(Picture& p, double cx, double base, double s, Tone c)
{
    Pts pts;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // At scale 1 the radius is about 18 at the foot, swells to 38 just above half height and
        // narrows to about 21 at the rim.
        const double r = (16 + 22 * std::sin(kPi * t * 0.9 + 0.1)) * s;
        pts.push_back({cx + r, base - t * 70 * s});
    }
    for (int i = steps; i >= 0; --i) {
        const double t = double(i) / steps;
        const double r = (16 + 22 * std::sin(kPi * t * 0.9 + 0.1)) * s;
        pts.push_back({cx - r, base - t * 70 * s});
    }
    FillPolygon(p, pts, c);
    Stroke(p, cx - 30 * s, base - 36 * s, cx + 30 * s, base - 36 * s, 1.5 * s, Darker(c, 0.3));
    Oval(p, cx - 14 * s, base - 40 * s, 4 * s, 14 * s, Lighter(c, 0.4), 0.5);
}

// An oval body with a small round head, beak and eye on the right and a pointed tail on the left,
// so the loaf has the shape of a bird.
void Loaf(Picture& p, double cx, double cy, double s)
{
    const Tone crust{196, 130, 60};
    Oval(p, cx, cy, 26 * s, 14 * s, crust);
    Disc(p, cx + 22 * s, cy - 10 * s, 9 * s, crust);
    FillPolygon(p, {{cx + 29 * s, cy - 12 * s}, {cx + 38 * s, cy - 9 * s}, {cx + 29 * s, cy - 6 * s}}, kSunstoneDeep);
    FillPolygon(p, {{cx - 20 * s, cy - 4 * s}, {cx - 38 * s, cy - 14 * s}, {cx - 30 * s, cy + 2 * s}}, crust);
    Oval(p, cx - 4 * s, cy - 5 * s, 12 * s, 4 * s, Lighter(crust, 0.3), 0.7);
    Disc(p, cx + 24 * s, cy - 12 * s, 1.5 * s, kInk);
}

void Millstone(Picture& p, double cx, double cy, double r, bool carved)
{
    Disc(p, cx, cy, r, kStone);
    Disc(p, cx, cy, r * 0.18, kStoneDark);
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10;
        // The outer end is turned 0.3 radians further than the inner one, which slants the
        // furrows. They stop at 0.92 of the radius and leave the rim free for the carving, which
        // lies between 0.94 and 0.99.
        Stroke(p, cx + r * 0.25 * std::cos(a), cy + r * 0.25 * std::sin(a), cx + r * 0.92 * std::cos(a + 0.3),
               cy + r * 0.92 * std::sin(a + 0.3), 1.2, kStoneDark);
    }
    if (carved) {
        // Letters carved round the rim.
        for (int i = 0; i < 28; ++i) {
            const double a = 2 * kPi * i / 28;
            Stroke(p, cx + r * 0.94 * std::cos(a), cy + r * 0.94 * std::sin(a), cx + r * 0.99 * std::cos(a + 0.08),
                   cy + r * 0.99 * std::sin(a + 0.08), 1.0, kInk);
        }
    }
}

void Blanket(Picture& p, double x, double y, double w, double h)
{
    const Tone stripes[] = {{200, 80, 90}, {80, 150, 160}, {233, 185, 73}, {120, 170, 90}, {140, 90, 160}};
    const int bands = 10;
    for (int i = 0; i < bands; ++i) {
        // Each band is half a pixel too high, so the next one overlaps it and no seam shows at
        // fractional heights.
        Box(p, x, y + i * h / bands, w, h / bands + 0.5, stripes[i % 5]);
    }
    // The border of little salt crystals.
    for (double cx = x + 10; cx < x + w - 6; cx += 18) {
        FillPolygon(p, {{cx, y + h - 12}, {cx + 6, y + h - 6}, {cx, y + h}, {cx - 6, y + h - 6}}, Tone{250, 250, 245});
    }
}

void SaltPans(Picture& p, double top, double bottom, Tone sky)
{
    const int rows = 4;
    for (int r = 0; r < rows; ++r) {
        const double y0 = top + (bottom - top) * r / rows;
        const double y1 = top + (bottom - top) * (r + 1) / rows;
        // The insets run 120, 90, 60 and 30 pixels from the farthest row to the nearest, which
        // gives the depth. The picture must be wider than 240 for the farthest pan to have any
        // width.
        const double inset = 30.0 * (rows - r);
        Box(p, inset, y0 + 2, p.width - 2 * inset, y1 - y0 - 4, Lighter(sky, 0.3 + 0.1 * r));
        Box(p, inset, y1 - 3, p.width - 2 * inset, 2, Tone{236, 232, 222});
        // Little heaps of salt along the banks.
        for (double x = inset + 20; x < p.width - inset - 20; x += 70) {
            FillPolygon(p, {{x - 10, y1 - 2}, {x, y1 - 12}, {x + 10, y1 - 2}}, Tone{250, 248, 242});
        }
    }
}

// cx and cy are the middle of the plate. The halo lies under it and the cracks of a broken tablet
// run over the writing.
void Tablet(Picture& p, double cx, double cy, double w, double h, bool whole, bool glowing)
{
    if (glowing) {
        Glow(p, cx, cy, std::max(w, h) * 1.2, kSunstoneLight, 0.55);
    }
    RoundedPlate(p, cx - w / 2, cy - h / 2, w, h, 8, kSunstoneLight, kSunstone, kSunstoneDeep, 3);
    for (int i = 0; i < 5; ++i) {
        const double y = cy - h / 2 + h * (i + 1) / 6.5;
        Stroke(p, cx - w * 0.36, y, cx + w * (0.36 - 0.08 * (i % 2)), y, 1.2, kSunstoneDeep);
    }
    if (!whole) {
        Stroke(p, cx - w * 0.15, cy - h / 2, cx + w * 0.05, cy + h / 2, 1.5, kInk);
        Stroke(p, cx - w / 2, cy, cx + w / 2, cy - h * 0.1, 1.5, kInk);
        Stroke(p, cx + w * 0.2, cy - h / 2, cx + w * 0.3, cy, 1.5, kInk);
    }
}

// rx and ry give the floor its foreshortening: an ry smaller than rx makes it look like a round
// floor seen at a slant.
void SunburstFloor(Picture& p, double cx, double cy, double rx, double ry, bool shapesGlow)
{
    const Tone tiles[] = {{240, 232, 214}, {222, 196, 140}, {200, 160, 90}};
    for (int i = 0; i < 16; ++i) {
        const double a0 = 2 * kPi * i / 16;
        const double a1 = 2 * kPi * (i + 1) / 16;
        FillPolygon(p, {{cx, cy}, {cx + rx * std::cos(a0), cy + ry * std::sin(a0)}, {cx + rx * std::cos(a1), cy + ry * std::sin(a1)}},
                    tiles[i % 3]);
    }
    Oval(p, cx, cy, rx * 0.24, ry * 0.24, kSunstone);
    for (int k = 0; k < 5; ++k) {
        // Subtracting a quarter turn puts the first of the five shapes at the far side, the top of
        // the oval.
        const double a = 2 * kPi * k / 5 - kPi / 2;
        const double sx = cx + rx * 0.6 * std::cos(a);
        const double sy = cy + ry * 0.6 * std::sin(a);
        const double size = rx * 0.1;
        const Tone c = shapesGlow ? kSunstoneLight : kInk;
        if (shapesGlow) {
            Glow(p, sx, sy, size * 3, kSunstoneLight, 0.7);
        }
        FillPolygon(p, {{sx - size, sy - size * 0.5}, {sx + size, sy - size * 0.7}, {sx + size * 0.8, sy + size * 0.6}, {sx - size * 0.9, sy + size * 0.5}},
                    c, shapesGlow ? 1.0 : 0.75);
    }
}

void FamilySilhouette(Picture& p, double cx, double base, double h)
{
    // A great tree: its trunk, twelve rows of branches and a bud on each.
    Box(p, cx - h * 0.03, base - h * 0.35, h * 0.06, h * 0.35, kInk);
    for (int row = 0; row < 12; ++row) {
        const double y = base - h * 0.35 - row * h * 0.052;
        // Branches shorten towards the crown, from 0.364 * h in the lowest row to about 0.12 * h
        // in the highest, and odd rows lose a little more so the outline looks uneven.
        const double span = h * (0.1 + 0.022 * (12 - row) * (row % 2 ? 0.9 : 1.0));
        Stroke(p, cx, y + h * 0.03, cx - span, y, 1.6, kInk);
        Stroke(p, cx, y + h * 0.03, cx + span, y, 1.6, kInk);
        Disc(p, cx - span, y, 3.5, row == 0 ? kSunstone : kParchment);
        Disc(p, cx + span, y, 3.5, row == 11 ? kSunstone : kParchment);
    }
    Sun(p, cx, base - h * 0.98, h * 0.04, kSunstone);
}

// The three discs are nested: the middle one leaves only a dark ring, 0.1 * r wide, once the last
// has covered its inside.
void Token(Picture& p, double cx, double cy, double r)
{
    Glow(p, cx, cy, r * 2.4, kSunstoneLight, 0.4);
    Disc(p, cx, cy, r, kSunstone);
    Disc(p, cx, cy, r * 0.8, kSunstoneDeep);
    Disc(p, cx, cy, r * 0.7, kSunstone);
    // The miller's wheel stamped on it.
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 4 * i;
        Stroke(p, cx, cy, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a), r * 0.05, kSunstoneDeep);
    }
    Disc(p, cx, cy, r * 0.12, kSunstoneDeep);
}

// bottom is the lower edge of the band and w the full width; the middle point rises highest, to
// 0.55 * w. The jewels reach only 0.16 * w up and stay below the notches at 0.2 * w.
void Crown(Picture& p, double cx, double bottom, double w)
{
    FillPolygon(p, {{cx - w / 2, bottom}, {cx - w / 2, bottom - w * 0.45}, {cx - w / 4, bottom - w * 0.2}, {cx, bottom - w * 0.55},
                    {cx + w / 4, bottom - w * 0.2}, {cx + w / 2, bottom - w * 0.45}, {cx + w / 2, bottom}},
                kSunstone);
    for (int i = -1; i <= 1; ++i) {
        Disc(p, cx + i * w / 4, bottom - w * 0.1, w * 0.06, kBrick);
    }
}

// A standing figure measured entirely in shares of h. With h = 100 the shoulders are 70 above
// base, the middle of the head about 84 and the top of the hair about 94.5, so h is slightly more
// than the visible height.
void Person(Picture& p, double x, double base, double h, Tone coat, Tone hair)
{
    const Tone skin{236, 200, 168};
    const double head = h * 0.095;
    const double shoulder = base - h * 0.7;
    const double hem = base - h * 0.05;
    // Shoes under the hem.
    Oval(p, x - h * 0.055, base - h * 0.02, h * 0.05, h * 0.025, Darker(kWalnut, 0.35));
    Oval(p, x + h * 0.055, base - h * 0.02, h * 0.05, h * 0.025, Darker(kWalnut, 0.35));
    // The coat: a long A-line from the shoulders, lit on the left, its
    // right side in shade, a lighter collar and a belt.
    Pts body;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        // Half the coat's width grows with the square of t, from 0.1 * h at the shoulders to 0.175
        // * h at the hem, and is still only about 0.119 * h half way down. That gives a slim top
        // and a flared skirt.
        body.push_back({x - h * (0.1 + 0.075 * t * t), shoulder + (hem - shoulder) * t});
    }
    for (int i = 12; i >= 0; --i) {
        const double t = i / 12.0;
        body.push_back({x + h * (0.1 + 0.075 * t * t), shoulder + (hem - shoulder) * t});
    }
    // The points run down the left side and up the right. The neck corners go to the very start
    // and end to keep that order; added elsewhere they would make the outline cross itself.
    body.insert(body.begin(), {x - h * 0.06, shoulder - h * 0.025});
    body.push_back({x + h * 0.06, shoulder - h * 0.025});
    FillPolygon(p, body, coat);
    FillPolygon(p, {{x + h * 0.04, shoulder}, {x + h * 0.1, shoulder}, {x + h * 0.175, hem}, {x + h * 0.07, hem}},
                Darker(coat, 0.22), 0.8);
    FillPolygon(p, {{x - h * 0.085, shoulder + h * 0.04}, {x - h * 0.06, shoulder + h * 0.04}, {x - h * 0.11, hem - h * 0.02},
                    {x - h * 0.14, hem - h * 0.02}},
                Lighter(coat, 0.22), 0.6);
    Box(p, x - h * 0.105, base - h * 0.44, h * 0.21, h * 0.03, Darker(coat, 0.35));
    FillPolygon(p, {{x - h * 0.06, shoulder - h * 0.02}, {x, shoulder + h * 0.07}, {x + h * 0.06, shoulder - h * 0.02}},
                Lighter(coat, 0.45));
    // Arms hanging a little out from the coat, hands at the hips.
    const double arm = std::max(1.0, h * 0.032);
    Stroke(p, x - h * 0.1, shoulder + h * 0.03, x - h * 0.15, base - h * 0.4, arm, Darker(coat, 0.08));
    Stroke(p, x + h * 0.1, shoulder + h * 0.03, x + h * 0.15, base - h * 0.4, arm, Darker(coat, 0.3));
    Disc(p, x - h * 0.155, base - h * 0.38, h * 0.03, skin);
    Disc(p, x + h * 0.155, base - h * 0.38, h * 0.03, Darker(skin, 0.1));
    // Neck, head and hair; a face once the head is big enough to carry one.
    Box(p, x - h * 0.025, shoulder - h * 0.06, h * 0.05, h * 0.05, Darker(skin, 0.08));
    const double hy = shoulder - h * 0.06 - head * 0.85;
    // The hair at the back has to come before the face, which covers most of it and leaves a fall
    // of hair on the right.
    Oval(p, x + head * 0.75, hy + head * 0.35, head * 0.5, head * 1.05, Darker(hair, 0.15));
    Oval(p, x, hy, head * 0.9, head, skin);
    Oval(p, x + head * 0.45, hy + head * 0.1, head * 0.45, head * 0.8, Darker(skin, 0.12), 0.6);
    Pts cap;
    for (int i = 0; i <= 16; ++i) {
        // From half a turn to a full one sine is negative or zero, so the arc runs from the left
        // over the top to the right. The three points after it come back across the forehead as a
        // slanted fringe.
        const double a = kPi + kPi * i / 16;
        cap.push_back({x + head * 1.0 * std::cos(a), hy - head * 0.15 + head * 0.95 * std::sin(a)});
    }
    cap.push_back({x + head * 0.95, hy + head * 0.1});
    cap.push_back({x - head * 0.2, hy - head * 0.35});
    cap.push_back({x - head * 0.95, hy + head * 0.05});
    FillPolygon(p, cap, hair);
    // The head is 0.095 * h, so faces appear on figures from about 53 pixels high.
    if (head >= 5) {
        Disc(p, x - head * 0.35, hy + head * 0.12, std::max(0.7, head * 0.11), kInk);
        Disc(p, x + head * 0.3, hy + head * 0.12, std::max(0.7, head * 0.11), kInk);
        Disc(p, x - head * 0.5, hy + head * 0.45, head * 0.16, Tone{230, 150, 130}, 0.5);
        Stroke(p, x - head * 0.15, hy + head * 0.55, x + head * 0.15, hy + head * 0.55, std::max(0.5, head * 0.05),
               Darker(skin, 0.4));
    }
}

// ---------------------------------------------------------------------------
// the painted finish

namespace {

// Smooth value noise in about -1..1: hashed values on a grid of the given
// cell size, blended between the corners.
double SmoothNoise(double x, double y, double cell, unsigned seed)
{
    const double gx = x / cell;
    const double gy = y / cell;
    // floor, unlike a plain cast, rounds negative positions down too, so fx and fy stay between 0
    // and 1 on both sides of zero.
    const int ix = int(std::floor(gx));
    const int iy = int(std::floor(gy));
    const double fx = gx - ix;
    const double fy = gy - iy;
    auto corner = [seed](int cx, int cy) { return Hash01(seed, unsigned(cx * 7919 + cy * 104729)) * 2 - 1; };
    // Eases the blend so that it starts and ends level, which avoids visible creases along the
    // grid lines: 0.25 becomes about 0.156, while 0.5 stays 0.5.
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * sx;
    const double bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

// Works in place on the colour channels and leaves alpha alone. Run it once, after all drawing: a
// second pass would outline and tint the already finished picture again. Pictures under 3 pixels
// either way are left as they are.
void PaintFinish(Picture& p)
{
    const int w = p.width;
    const int h = p.height;
    if (w < 3 || h < 3) {
        return;
    }
    // The luminance of the picture as drawn, for the outlines.
    std::vector<float> lum(size_t(w) * h);
    for (size_t i = 0; i < lum.size(); ++i) {
        const uint8_t* c = &p.rgba[i * 4];
        lum[i] = float((0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) / 255.0);
    }
    // Positions outside the picture take the nearest border pixel, so the filter can look 2 pixels
    // past an edge without drawing an outline around the picture itself.
    auto at = [&](int x, int y) { return lum[size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* c = &p.rgba[(size_t(y) * w + x) * 4];
            // Where the tone changes sharply, a soft ink line: shapes read
            // as drawn with a brush and outlined, as in a storybook.
            const double gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                              (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const double gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                              (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            // Only a change that holds over a few pixels is an edge: thin
            // strokes (ruled lines, a map's roads) stay as thin as drawn.
            const double wide = std::max(std::abs(at(x + 2, y) - at(x - 2, y)), std::abs(at(x, y + 2) - at(x, y - 2)));
            // The weights of the gradient add up to 4, so dividing by 4 brings it back to
            // luminance: a straight step from 0.2 to 0.8 gives 0.6 in both measures.
            const double change = std::min(Hypot(gx, gy) / 4, wide);
            // Changes up to 0.05 count as shading and draw nothing; the line grows from there and
            // is full at 0.21.
            const double edge = std::clamp((change - 0.05) / 0.16, 0.0, 1.0);
            // Light from the top left, a soft darkening towards the corners,
            // and the canvas: broad brush-like swirls and a fine grain.
            const double u = (x + 0.5) / w;
            const double v = (y + 0.5) / h;
            // Falls from 1.06 in the top left corner to 0.93 in the bottom right.
            const double light = 1.06 - 0.13 * (u * 0.45 + v * 0.55);
            const double d = Hypot((u - 0.5) * 1.25, v - 0.5) * 1.6;
            // Has no effect up to d = 0.55 and reaches its full 0.8 at 1.05. The corners, at about
            // 1.28, get all of it, the middle of the left and right sides 0.82 and the middle of
            // the top 0.9.
            const double vignette = 1.0 - 0.2 * std::clamp((d - 0.55) / 0.5, 0.0, 1.0);
            // Multiplying y by 2.5 makes the first noise change faster downwards than across, so
            // its patches become flat strokes. Both layers together shift the brightness by at
            // most about 3 percent.
            const double canvas = 1.0 + 0.018 * SmoothNoise(x, y * 2.5, 7, 77) + 0.014 * SmoothNoise(x, y, 2.5, 91);
            const double f = light * vignette * canvas;
            const double warm[3] = {236, 214, 170};
            for (int k = 0; k < 3; ++k) {
                // Ignoring the canvas, white in the middle of the picture has f = 0.995 and
                // becomes 253.7, the warm tint takes red to 252.8, and a full outline brings it to
                // 152. The outline comes last so that the tint cannot lighten it.
                double value = c[k] * f;
                value += (warm[k] - value) * 0.05;   // one warm paper under all
                value *= 1.0 - 0.4 * edge;           // the outline
                c[k] = uint8_t(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
}
