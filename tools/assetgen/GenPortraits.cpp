// The members' portraits and what is cut from them: for each of the 31
// members a painted bust (head and shoulders) on the generation's colour,
// dressed for the member's time and trade, with a hint of the place behind
// and the member's own prop; the small portrait of the card back; the
// puzzle background (the portrait as a pale sepia drawing on parchment) and
// the puzzle pieces cut from the portrait with a parchment edge and notches.
// Every face is built from its own proportions (head, jaw, eyes, brows,
// nose, mouth, age), so no two members share one face. The portrait and the
// puzzle background are colour-keyed; the pieces and the small portrait
// keep their alpha.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Drawing.h"
#include "TreeArt.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Side of the square canvas in pixels. The scenes, the shoulders and the props are placed with
// literal coordinates drawn for 260, and Cuts lists its rectangles for 260 as well, so a change
// here needs all of those redrawn.
constexpr int kSize = 260;
using Pts = std::vector<std::pair<double, double>>;

constexpr Tone kWhite{250, 246, 236};
constexpr Tone kMoss{0x5E, 0x8C, 0x3A};

// Multiplies the three channels by one factor: below 1 darkens, above 1 brightens. Channels are
// clamped separately, so a strong brightening can shift the hue once one of them reaches 255.
Tone Scale(Tone c, double f)
{
    // The clamp has to come before the conversion, because converting a double outside 0 to 255 to
    // uint8_t is undefined. The result is cut off, not rounded: 154 * 0.92 = 141.68 becomes 141.
    auto v = [f](uint8_t x) { return uint8_t(std::clamp(x * f, 0.0, 255.0)); };
    return {v(c.r), v(c.g), v(c.b)};
}

// The generation's own colour as a Tone. Backdrop derives its gradient and most of its scene tints
// from it, so members of one generation share a ground colour.
Tone Accent(int generation)
{
    uint8_t rgb[3];
    GenerationAccentRgb(generation, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// ---------------------------------------------------------------- the painter

// Fills a shape given by how far inside it each point lies (negative
// outside) in its tone, lit from the top left and shaded to the bottom
// right over its bounding box, under a soft darker outline.
template <class Inside>
void Paint(Picture& p, double x0, double y0, double x1, double y1, Inside inside, Tone fill, double line = 1.4,
           double shade = 0.22, double opacity = 1.0)
{
    // The lit end takes its 16 percent of warm white whatever the shade is. With shade 0 the dark
    // end is the plain tone, so a slight fall from lighter at the top left remains.
    const Tone lit = Mix(fill, {255, 250, 236}, 0.16), dark = Scale(fill, 1.0 - shade);
    const Tone edge = Mix(Scale(fill, 0.55), kInk, 0.35);
    // The box is widened by 2 pixels to leave room for the soft rim and then cut to the picture.
    // That is why callers may pass points off the canvas, such as the shoulders that end at y 262.
    const int ya = std::max(0, int(std::floor(y0)) - 2), yb = std::min(p.height - 1, int(std::ceil(y1)) + 2);
    const int xa = std::max(0, int(std::floor(x0)) - 2), xb = std::min(p.width - 1, int(std::ceil(x1)) + 2);
    // At least 1, because both are divisors below and a shape with no width or height would
    // otherwise divide by zero. They come from the uncut box, so a shape running off the canvas
    // keeps its shading in place.
    const double w = std::max(1.0, x1 - x0), h = std::max(1.0, y1 - y0);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) {
            // Distances are taken at the pixel's centre, hence the half. The value is in pixels,
            // positive inside the shape, and both the outline and the soft rim depend on that
            // scale.
            const double d = inside(x + 0.5, y + 0.5);
            // At -0.5 the coverage further down reaches zero, so nothing visible is skipped here.
            if (d <= -0.5)
                continue;
            // Two thirds of the fall of light runs downwards and one third across. The top left
            // corner of the box gives 0, the top right 0.35, the bottom left 0.65 and the bottom
            // right 1.
            const double t = std::clamp(0.35 * (x - x0) / w + 0.65 * (y - y0) / h, 0.0, 1.0);
            Tone c = Mix(lit, dark, t);
            if (line > 0)
                c = Mix(c, edge, std::clamp(line + 0.5 - d, 0.0, 1.0));
            // Coverage makes the smooth rim: a pixel centre 0.25 outside gets a quarter of the
            // tone, one on the border half, and from 0.5 inside the full tone, all multiplied by
            // the opacity.
            p.Blend(x, y, c.r, c.g, c.b, std::clamp(d + 0.5, 0.0, 1.0) * opacity);
        }
}

// Both radii must be above zero, since the inside function divides by them. The depth is the
// normalised one scaled by the smaller radius, so it is exact on the short axis and stretched on
// the long one: with radii 62 and 24 a pixel inward at the far end counts as about 0.39, and the
// outline there is about 2.6 times as wide.
void Ellipse(Picture& p, double cx, double cy, double rx, double ry, Tone c, double line = 1.4, double shade = 0.22,
             double opacity = 1.0)
{
    Paint(
        p, cx - rx, cy - ry, cx + rx, cy + ry,
        [=](double x, double y) { return (1 - Hypot((x - cx) / rx, (y - cy) / ry)) * std::min(rx, ry); }, c,
        line, shade, opacity);
}

// Flat: no outline and no shading, for marks, lines and highlights.
void Dab(Picture& p, double cx, double cy, double rx, double ry, Tone c, double opacity = 1.0)
{
    Ellipse(p, cx, cy, rx, ry, c, 0, 0, opacity);
}

// Signed distance to a polygon: the size comes from the nearest edge, the sign from an even-odd
// crossing test. The direction in which the points run does not matter, but an outline that
// crosses itself leaves a hole where it overlaps.
double PolygonInside(const Pts& pts, double x, double y)
{
    // An empty list skips the loop and returns -1e9, far outside, so nothing is painted. The start
    // index wraps round in that case but is not used.
    double best = 1e9;
    bool in = false;
    // Here j trails i by one and starts at the last point, which adds the closing edge from last
    // to first. Callers therefore do not repeat their first point.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto& a = pts[j];
        const auto& b = pts[i];
        best = std::min(best, SegmentDistance(x, y, a.first, a.second, b.first, b.second));
        // Counts the edges crossed by a ray to the right. Comparing both ends with the same strict
        // test lets a corner shared by two edges count correctly and leaves out level edges, which
        // also keeps the division below from being by zero.
        if ((b.second > y) != (a.second > y) &&
            x < (a.first - b.first) * (y - b.second) / (a.second - b.second) + b.first)
            in = !in;
    }
    return in ? best : -best;
}

// The bounding box is measured from the points because Paint uses it both as the area to visit and
// as the span of the shading. Two shapes of the same tone but different size are therefore lit
// over their own extents.
void Shape(Picture& p, const Pts& pts, Tone c, double line = 1.4, double shade = 0.22, double opacity = 1.0)
{
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& q : pts) {
        x0 = std::min(x0, q.first);
        y0 = std::min(y0, q.second);
        x1 = std::max(x1, q.first);
        y1 = std::max(y1, q.second);
    }
    Paint(p, x0, y0, x1, y1, [&](double x, double y) { return PolygonInside(pts, x, y); }, c, line, shade, opacity);
}

void Line(Picture& p, double ax, double ay, double bx, double by, double half, Tone c, double opacity = 1.0)
{
    Paint(
        p, std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half, std::max(ay, by) + half,
        [=](double x, double y) { return half - SegmentDistance(x, y, ax, ay, bx, by); }, c, 0, 0, opacity);
}

// A curve through three points (a quadratic), stroked.
void Arc(Picture& p, double ax, double ay, double mx, double my, double bx, double by, double half, Tone c,
         double opacity = 1.0)
{
    double px = ax, py = ay;
    // The curve is walked in 16 straight strokes, each starting where the last one ended. Their
    // round ends fill the outer side of the bends, so the joints show no gaps.
    for (int k = 1; k <= 16; ++k) {
        const double t = k / 16.0, u = 1 - t;
        // The middle point pulls the curve and is not reached: halfway along, the curve is a
        // quarter of each end plus half of the middle. The gown's necklace, with ends at y 194 and
        // its middle at 218, hangs down to 206, which is where its stone is dabbed.
        const double qx = u * u * ax + 2 * u * t * mx + t * t * bx, qy = u * u * ay + 2 * u * t * my + t * t * by;
        Line(p, px, py, qx, qy, half, c, opacity);
        px = qx;
        py = qy;
    }
}

// A closed outline from a radius per angle around (cx, cy).
template <class Radius>
Pts Around(double cx, double cy, Radius radius, int steps = 72)
{
    Pts pts;
    // Stops one step short of the full turn, since PolygonInside closes the ring itself. With 72
    // steps a point falls every 5 degrees.
    for (int k = 0; k < steps; ++k) {
        const double a = 2 * kPi * k / steps;
        // The callback returns a horizontal and a vertical radius for the angle. As y grows
        // downwards, a positive sine means the lower half, and the callers use that test to give
        // the top and bottom of a collar, a cap or a head different sizes.
        const auto r = radius(a);
        pts.push_back({cx + std::cos(a) * r.first, cy + std::sin(a) * r.second});
    }
    return pts;
}

// ---------------------------------------------------------------- who sits

enum class Hair { kCrop, kSidePart, kQueue, kCurly, kLong, kBraid, kBun, kLowBun, kBob, kBald, kWavy };
// kShort and kFull share one outline in PaintFace and differ in how far it drops below the chin.
// The goatee and the moustache are shapes of their own.
enum class Beard { kNone, kMoustache, kGoatee, kShort, kFull };
// Two of these are not painted like the rest: PortraitSoft draws kHood before the face, and gives
// kCoif an extra layer behind the face besides its crown in Headwear. A new hat that frames the
// face needs the same thought.
enum class Hat {
    kNone, kTricorn, kCaptain, kMobCap, kCoif, kFlatCap, kStraw, kCrown, kCirclet, kKerchief, kKnitCap, kHood,
    kFrenchHood, kBonnet
};
// Each value has its own case in Body, with kBodice and kApron sharing one. That switch has no
// default, so a value added here without a case would leave the sitter with a neck and no
// shoulders.
enum class Dress { kCoat, kBodice, kRegency, kFallingBand, kRuff, kTudorMan, kTudorWoman, kHabit, kRobe, kSmock, kApron, kGown };
// What Backdrop paints over its gradient. kNone keeps the plain gradient.
enum class Scene { kNone, kSea, kStars, kHills, kShelves, kClock, kHoneycomb, kLighthouse, kMill, kKiln, kMountains, kSunburst, kLock, kSaltFlats, kBellTower, kMarket };
// What PaintProp lays over the finished figure. kOar and kOarSack share the oar, kLedger and
// kBookGoat share the book, and the second half of each pair is chosen inside the shared case.
enum class Prop {
    kPencilChart, kLoupe, kBee, kLever, kChalk, kKite, kOar, kFloat, kTelescope, kCrate, kYarn, kGoose, kRake,
    kCandle, kThyme, kLedger, kThread, kBell, kFlourSack, kScroll, kLoafMonkey, kOarSack, kLantern, kHammer,
    kCompass, kPot, kFalcon, kNone, kSlateStars, kBookGoat, kSunstone
};

// Proportions in canvas pixels, measured from the head's centre. Hair, beard and hats are computed
// from width and height, so a changed head carries them along, while the neck and the clothes keep
// their fixed size.
struct Face {
    double width, height, jaw;  // head radii; jaw 0 pointed .. 1 square
    double eyeSize, eyeGap;     // eye radius and half the distance between the eyes
    double brow, browTilt;      // brow half thickness; its tilt (+ raised at the outer end)
    int nose;                   // 0 button, 1 long, 2 broad, 3 hooked
    double mouth, smile;        // half width; curve (0 straight .. 1 broad smile, 2 open laugh)
    int age;                    // 0 young, 1 middle-aged, 2 old
};

// One row of the table below, filled by position, so a field moved or inserted here must be moved
// in every row. The dress decides what trim means: a collar, a fichu, a fur or a waistcoat. The
// captain's hat band and the kerchief take it too, and both hoods are tinted from cloth.
struct Sitter {
    const char* shortId;
    int generation;
    bool woman;
    Face face;
    Tone skin, hair, eyes;
    Hair hairStyle;
    Beard beard;
    Hat hat;
    Dress dress;
    Tone cloth, trim;
    Scene scene;
    Prop prop;
};

// Eye colours shared by the rows of the table. A row may also spell out its own tone.
constexpr Tone kBlue{0x4A, 0x6E, 0x9A}, kBrown{0x6A, 0x48, 0x2C}, kGreen{0x5A, 0x7A, 0x4A}, kGrey{0x70, 0x74, 0x78};

// The id is both the key of MemberPortrait and part of the file names, so it must be unique: with
// a repeated id the lookup would find the first row, while the generator would write the second
// row's pictures over the first's.
const Sitter kSitters[] = {
    // id, gen, woman, {w, h, jaw, eye, gap, brow, tilt, nose, mouth, smile, age}, skin, hair, eyes,
    // hair, beard, hat, dress, cloth, trim, scene, prop
    {"sorelle", 12, true, {38, 47, 0.2, 5.2, 15, 1.4, 0.10, 0, 10, 0.8, 0}, {0xF2, 0xCB, 0xAC}, {0x9C, 0x48, 0x26}, kGreen,
     Hair::kBraid, Beard::kNone, Hat::kNone, Dress::kRegency, {0x2E, 0x5E, 0x78}, {0xF2, 0xEE, 0xE4}, Scene::kSea, Prop::kPencilChart},
    {"tobren", 11, false, {42, 50, 0.6, 4.2, 16, 2.0, -0.05, 2, 11, 0.9, 1}, {0xE6, 0xBC, 0x9C}, {0x6E, 0x5A, 0x4A}, kBrown,
     Hair::kQueue, Beard::kNone, Hat::kNone, Dress::kCoat, {0x7A, 0x4E, 0x2A}, {0xC9, 0xA0, 0x48}, Scene::kClock, Prop::kLoupe},
    {"idra", 11, true, {39, 46, 0.3, 4.8, 15, 1.2, 0.05, 0, 10, 0.9, 1}, {0xD8, 0xAE, 0x8C}, {0xD2, 0xAE, 0x5E}, kBlue,
     Hair::kLowBun, Beard::kNone, Hat::kMobCap, Dress::kBodice, {0x5A, 0x82, 0x46}, {0xF4, 0xEE, 0xDE}, Scene::kHoneycomb, Prop::kBee},
    {"aldous", 10, false, {44, 50, 0.9, 3.8, 16, 2.4, -0.15, 1, 12, 0.5, 2}, {0xE0, 0xB2, 0x90}, {0xC8, 0xC4, 0xBC}, kBrown,
     Hair::kBald, Beard::kShort, Hat::kTricorn, Dress::kCoat, {0x3E, 0x5A, 0x4A}, {0xB0, 0x9A, 0x60}, Scene::kLock, Prop::kLever},
    {"mirelle", 10, true, {37, 48, 0.15, 4.6, 14, 1.1, 0.15, 1, 9, 0.7, 1}, {0xF4, 0xD0, 0xB6}, {0x6A, 0x3E, 0x26}, kBrown,
     Hair::kBun, Beard::kNone, Hat::kNone, Dress::kBodice, {0x7A, 0x5A, 0x8A}, {0xF4, 0xEE, 0xDE}, Scene::kNone, Prop::kChalk},
    {"juniper", 10, true, {40, 47, 0.3, 4.4, 15, 1.3, 0.2, 0, 11, 1.0, 2}, {0xEC, 0xC6, 0xAA}, {0xE4, 0xE0, 0xD8}, {0x6E, 0x8A, 0x5A},
     Hair::kWavy, Beard::kNone, Hat::kBonnet, Dress::kBodice, {0xC8, 0x8A, 0x2E}, {0xF0, 0xE2, 0xC0}, Scene::kHills, Prop::kKite},
    {"rowan", 9, false, {43, 48, 0.8, 4.4, 16, 2.2, 0.0, 2, 12, 0.7, 1}, {0xD2, 0xA2, 0x7E}, {0x3A, 0x2A, 0x1E}, kBlue,
     Hair::kCurly, Beard::kFull, Hat::kNone, Dress::kSmock, {0x4A, 0x5E, 0x7A}, {0xE8, 0xDE, 0xC8}, Scene::kSea, Prop::kOar},
    {"hester", 9, true, {38, 46, 0.25, 5.0, 15, 1.2, 0.1, 0, 9, 0.8, 0}, {0xF2, 0xCC, 0xB0}, {0xD8, 0xB2, 0x6C}, kBlue,
     Hair::kLong, Beard::kNone, Hat::kNone, Dress::kBodice, {0x2E, 0x6E, 0x8E}, {0xF4, 0xEE, 0xDE}, Scene::kKiln, Prop::kFloat},
    {"ambrose", 9, false, {37, 52, 0.3, 4.0, 14, 1.5, 0.25, 1, 9, 0.4, 1}, {0xEA, 0xC4, 0xA4}, {0x5A, 0x40, 0x2A}, kGrey,
     Hair::kSidePart, Beard::kNone, Hat::kNone, Dress::kCoat, {0x4A, 0x32, 0x5E}, {0xE8, 0xE0, 0xD0}, Scene::kStars, Prop::kTelescope},
    {"oswin", 8, false, {45, 49, 0.7, 4.2, 17, 1.8, 0.05, 2, 13, 1.0, 1}, {0xDC, 0xAE, 0x8A}, {0x8A, 0x5A, 0x30}, kBrown,
     Hair::kBob, Beard::kMoustache, Hat::kStraw, Dress::kFallingBand, {0x3E, 0x6A, 0x8A}, {0xF0, 0xEA, 0xDC}, Scene::kHills, Prop::kCrate},
    {"tamsin", 8, true, {39, 45, 0.2, 5.0, 15, 1.3, 0.05, 0, 10, 0.9, 0}, {0xF0, 0xC4, 0xA6}, {0x2E, 0x22, 0x1A}, kBrown,
     Hair::kCurly, Beard::kNone, Hat::kKerchief, Dress::kBodice, {0xB0, 0x4A, 0x6A}, {0xE8, 0xC0, 0x5A}, Scene::kHills, Prop::kYarn},
    {"ferris", 8, false, {41, 50, 0.5, 4.6, 15, 1.6, 0.2, 0, 13, 2.0, 0}, {0xE4, 0xB4, 0x92}, {0xC0, 0x6C, 0x2A}, kGreen,
     Hair::kCurly, Beard::kNone, Hat::kNone, Dress::kSmock, {0x5E, 0x7A, 0x3A}, {0xEC, 0xE2, 0xCC}, Scene::kHills, Prop::kGoose},
    {"barnaby", 7, false, {46, 47, 1.0, 3.8, 17, 2.6, -0.1, 2, 12, 0.6, 1}, {0xC8, 0x96, 0x72}, {0x4A, 0x38, 0x2A}, kBrown,
     Hair::kCrop, Beard::kShort, Hat::kNone, Dress::kSmock, {0x8A, 0x82, 0x70}, {0xD8, 0xCC, 0xB0}, Scene::kSaltFlats, Prop::kRake},
    {"clemence", 7, true, {38, 48, 0.2, 4.6, 14, 1.1, 0.1, 1, 9, 0.7, 1}, {0xF4, 0xD2, 0xB8}, {0xC8, 0x9A, 0x4E}, kGreen,
     Hair::kLowBun, Beard::kNone, Hat::kCoif, Dress::kApron, {0xC0, 0x6A, 0x2A}, {0xF2, 0xEC, 0xDC}, Scene::kNone, Prop::kCandle},
    {"rosalind", 7, true, {40, 49, 0.35, 4.4, 15, 1.3, 0.2, 3, 10, 0.8, 2}, {0xEA, 0xC0, 0xA0}, {0xA8, 0x9C, 0x94}, kGreen,
     Hair::kBraid, Beard::kNone, Hat::kNone, Dress::kFallingBand, {0x4E, 0x7A, 0x5A}, {0xF0, 0xEA, 0xDC}, Scene::kHills, Prop::kThyme},
    {"gideon", 6, false, {43, 52, 0.7, 3.8, 15, 2.0, -0.1, 3, 10, 0.4, 1}, {0xDE, 0xB2, 0x90}, {0x2E, 0x24, 0x1E}, kBrown,
     Hair::kBob, Beard::kGoatee, Hat::kNone, Dress::kFallingBand, {0x2A, 0x2A, 0x30}, {0xF0, 0xEC, 0xE2}, Scene::kNone, Prop::kLedger},
    {"odile", 6, true, {37, 47, 0.15, 4.8, 14, 1.0, 0.15, 0, 9, 0.6, 0}, {0xF4, 0xD4, 0xBC}, {0x8A, 0x4A, 0x2E}, kBlue,
     Hair::kLowBun, Beard::kNone, Hat::kNone, Dress::kFallingBand, {0x7A, 0x2E, 0x4A}, {0xF4, 0xEE, 0xE2}, Scene::kShelves, Prop::kThread},
    {"anselm", 6, false, {40, 49, 0.5, 4.2, 15, 1.8, 0.1, 1, 11, 1.0, 1}, {0xE4, 0xBA, 0x98}, {0x9A, 0x8A, 0x7A}, kBlue,
     Hair::kCrop, Beard::kNone, Hat::kNone, Dress::kHabit, {0x5A, 0x44, 0x30}, {0xC8, 0xA0, 0x50}, Scene::kBellTower, Prop::kBell},
    {"lucan", 5, false, {44, 50, 0.8, 4.0, 16, 2.0, 0.0, 2, 12, 0.9, 1}, {0xE2, 0xB6, 0x96}, {0x6A, 0x4A, 0x2A}, kBrown,
     Hair::kCrop, Beard::kFull, Hat::kFlatCap, Dress::kRuff, {0xA8, 0x7A, 0x3A}, {0xF2, 0xEE, 0xE4}, Scene::kMill, Prop::kFlourSack},
    {"ysolde", 5, true, {36, 49, 0.1, 4.2, 14, 1.0, 0.2, 1, 8, 0.5, 1}, {0xF6, 0xD8, 0xC0}, {0x3E, 0x2A, 0x1E}, kGrey,
     Hair::kLowBun, Beard::kNone, Hat::kFrenchHood, Dress::kRuff, {0x3A, 0x4E, 0x7A}, {0xF2, 0xEE, 0xE4}, Scene::kShelves, Prop::kScroll},
    {"fennie", 5, true, {42, 45, 0.4, 5.0, 16, 1.3, 0.1, 0, 12, 2.0, 0}, {0xF0, 0xC4, 0xA0}, {0xC2, 0x7A, 0x3A}, kBrown,
     Hair::kCurly, Beard::kNone, Hat::kCoif, Dress::kApron, {0xD8, 0x9A, 0x3A}, {0xF6, 0xF0, 0xE4}, Scene::kMarket, Prop::kLoafMonkey},
    {"jory", 4, false, {42, 48, 0.6, 4.6, 16, 1.6, 0.15, 0, 12, 1.0, 0}, {0xD6, 0xA6, 0x84}, {0xD8, 0xB0, 0x62}, kBlue,
     Hair::kCurly, Beard::kNone, Hat::kNone, Dress::kSmock, {0x4A, 0x5A, 0x6A}, {0xE4, 0xD8, 0xC0}, Scene::kSea, Prop::kOarSack},
    {"maren", 4, true, {39, 48, 0.3, 4.4, 15, 1.4, -0.05, 1, 10, 0.6, 1}, {0xE6, 0xBE, 0xA0}, {0x5A, 0x3E, 0x2C}, kGrey,
     Hair::kLong, Beard::kNone, Hat::kCoif, Dress::kRuff, {0x3A, 0x4A, 0x5A}, {0xF2, 0xEE, 0xE4}, Scene::kLighthouse, Prop::kLantern},
    {"tibald", 4, false, {47, 48, 1.0, 4.0, 17, 2.4, 0.1, 2, 14, 2.0, 1}, {0xCC, 0x98, 0x74}, {0x9A, 0x5A, 0x2A}, kGreen,
     Hair::kCrop, Beard::kFull, Hat::kKnitCap, Dress::kSmock, {0x6A, 0x5A, 0x4A}, {0xD8, 0xCC, 0xB4}, Scene::kSea, Prop::kHammer},
    {"evander", 3, false, {38, 52, 0.4, 4.2, 15, 1.6, 0.2, 1, 10, 0.6, 1}, {0xE4, 0xBA, 0x98}, {0x4E, 0x36, 0x26}, kBlue,
     Hair::kBob, Beard::kShort, Hat::kFlatCap, Dress::kTudorMan, {0x2E, 0x4E, 0x7E}, {0x8A, 0x6A, 0x44}, Scene::kSea, Prop::kCompass},
    {"sabeline", 3, true, {40, 46, 0.3, 4.8, 15, 1.2, 0.1, 0, 10, 0.9, 1}, {0xF0, 0xC8, 0xAA}, {0x9A, 0x3A, 0x22}, kGreen,
     Hair::kLowBun, Beard::kNone, Hat::kFrenchHood, Dress::kTudorWoman, {0xD8, 0xB0, 0x3A}, {0x7A, 0x4A, 0x2A}, Scene::kLighthouse, Prop::kPot},
    {"wren", 3, true, {37, 47, 0.15, 4.4, 14, 1.4, 0.25, 3, 9, 0.5, 0}, {0xEC, 0xC0, 0x9E}, {0x7A, 0x50, 0x2E}, kBrown,
     Hair::kBraid, Beard::kNone, Hat::kNone, Dress::kTudorWoman, {0x6A, 0x7A, 0x4A}, {0xC8, 0xA0, 0x50}, Scene::kMountains, Prop::kFalcon},
    {"corwen", 2, false, {43, 50, 0.8, 4.0, 16, 2.2, -0.05, 3, 12, 0.7, 1}, {0xC8, 0x98, 0x74}, {0x2A, 0x22, 0x1E}, kBrown,
     Hair::kBob, Beard::kFull, Hat::kCaptain, Dress::kTudorMan, {0x2A, 0x3A, 0x6A}, {0xC9, 0xA0, 0x48}, Scene::kSea, Prop::kNone},
    {"amarelle", 2, true, {37, 47, 0.15, 5.0, 14, 1.1, 0.1, 0, 9, 0.7, 0}, {0xF4, 0xD4, 0xBA}, {0xE2, 0xBA, 0x5C}, kBlue,
     Hair::kLong, Beard::kNone, Hat::kCirclet, Dress::kGown, {0x6A, 0x3E, 0x8E}, {0xE9, 0xB9, 0x49}, Scene::kStars, Prop::kSlateStars},
    {"castor", 2, false, {38, 51, 0.35, 4.2, 14, 1.5, 0.1, 1, 10, 0.6, 1}, {0xE6, 0xBE, 0x9E}, {0x5A, 0x42, 0x30}, kGrey,
     Hair::kCrop, Beard::kShort, Hat::kHood, Dress::kHabit, {0x5E, 0x5A, 0x6E}, {0xC8, 0xB0, 0x80}, Scene::kMountains, Prop::kBookGoat},
    {"emperor", 1, false, {42, 52, 0.6, 4.0, 16, 2.4, -0.1, 3, 11, 0.6, 2}, {0xE1, 0xB9, 0x96}, {0xEE, 0xEA, 0xE2}, kBlue,
     Hair::kWavy, Beard::kFull, Hat::kCrown, Dress::kRobe, {0x9A, 0x24, 0x2A}, {0xE9, 0xB9, 0x49}, Scene::kSunburst, Prop::kSunstone},
};

// Centre of the head, 2 pixels left of the canvas centre. Face, hair, hats and most of the
// clothing are offset from it, but the shoulder outline in Body is written in literals that are
// symmetrical about x 128 and has to be moved by hand.
constexpr double kHeadX = 128, kHeadY = 119;

// ---------------------------------------------------------------- the backdrop and the scene behind

void Backdrop(Picture& p, const Sitter& s)
{
    const Tone accent = Accent(s.generation);
    const Tone top = Mix(accent, {255, 250, 236}, 0.5), bottom = Scale(accent, 0.72);
    // Covers all pixels of the canvas, replacing the plain fill the picture was created with. The
    // scene is then blended over it, so this has to run first.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The light sits at (96, 70), up and to the left like the light on the shapes. There
            // the mix is about 0.08 and almost the top tone; at the bottom right corner the sum is
            // about 1.55 and is clamped to the dark tone.
            const double d = Hypot(x + 0.5 - 96, y + 0.5 - 70) / kSize;
            const Tone c = Mix(top, bottom, std::clamp(d * 1.3 + y / double(kSize) * 0.3, 0.0, 1.0));
            p.Set(x, y, c.r, c.g, c.b);
        }
    // The scene's tints: far is paler than the accent and is mixed into things to push them back
    // behind the sitter, deep is darker and is used for some of the water and for the kiln's wall.
    const Tone far = Mix(accent, {255, 250, 236}, 0.25), deep = Scale(accent, 0.6);
    switch (s.scene) {
    case Scene::kNone:
        break;
    case Scene::kSea:
        Shape(p, {{0, 150}, {260, 144}, {260, 260}, {0, 260}}, Mix(Tone{0x2F, 0x7F, 0x86}, accent, 0.3), 0, 0.3);
        // Six wavelets 44 pixels apart, with every second one 8 pixels lower so that they do not
        // form a straight row.
        for (int k = 0; k < 6; ++k)
            Arc(p, 10 + k * 44, 160 + (k % 2) * 8, 22 + k * 44, 154 + (k % 2) * 8, 34 + k * 44, 160 + (k % 2) * 8, 1.0,
                {0xBF, 0xE6, 0xE0}, 0.8);
        break;
    case Scene::kStars:
        // The dusk goes on at 45 percent, so the generation's colour still shows through the night
        // sky.
        Shape(p, {{0, 0}, {260, 0}, {260, 260}, {0, 260}}, kDusk, 0, 0.1, 0.45);
        // Multiplying and taking the remainder scatters the stars without a random source, so each
        // run paints the same sky. For k = 4 the x is 14 + 284 % 232 = 66 and the y is 14 + 148 %
        // 120 = 42.
        for (int k = 0; k < 14; ++k)
            Sparkle(p, 14 + (k * 71) % 232, 14 + (k * 37) % 120, 2.5 + k % 3, kSunstoneLight);
        break;
    case Scene::kHills:
        Ellipse(p, 40, 210, 120, 60, Mix(kMoss, far, 0.4), 0, 0.2);
        Ellipse(p, 230, 200, 110, 56, Mix(kMoss, far, 0.2), 0, 0.2);
        break;
    case Scene::kShelves:
        // Boards at y 60, 116 and 172. The books stand on them and are at most 43 high, so they
        // fit in the 56 pixels between two boards.
        for (int row = 0; row < 3; ++row) {
            Shape(p, {{0, 60.0 + row * 56}, {260, 60.0 + row * 56}, {260, 64.0 + row * 56}, {0, 64.0 + row * 56}}, kWalnut, 0, 0);
            for (int k = 0; k < 26; ++k) {
                // The remainder varies the heights between 28 and 43 in a fixed pattern: book 3 of
                // the first row is 28 + 21 % 16 = 33 high. The shift of x by 0, 3 and 6 keeps the
                // spines of the rows from lining up.
                const double x = k * 10 + (row * 3) % 7, h = 28 + (k * 7 + row * 5) % 16;
                const Tone spine = k % 3 == 0 ? kBrick : k % 3 == 1 ? Scale(kWalnut, 1.3) : Tone{0x4E, 0x6A, 0x5A};
                Shape(p, {{x, 60 + row * 56 - h}, {x + 8, 60 + row * 56 - h}, {x + 8, 60.0 + row * 56}, {x, 60.0 + row * 56}},
                      Mix(spine, far, 0.35), 0.8, 0.2);
            }
        }
        break;
    case Scene::kClock: {
        Ellipse(p, 206, 56, 42, 42, Mix(kParchment, far, 0.3), 2.0, 0.15);
        // Twelve hour marks, 30 degrees apart, drawn as short strokes from radius 34 to 39, inside
        // the rim of 42.
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            Line(p, 206 + std::cos(a) * 34, 56 + std::sin(a) * 34, 206 + std::cos(a) * 39, 56 + std::sin(a) * 39, 1.4, kInk, 0.7);
        }
        Line(p, 206, 56, 206, 30, 1.6, kInk, 0.8);
        Line(p, 206, 56, 224, 64, 1.6, kInk, 0.8);
        break;
    }
    case Scene::kHoneycomb:
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 10; ++col) {
                // Odd rows are shifted by half of the 28 pixel column, which gives the staggered
                // comb. The first corner lies at 30 degrees, so the cells stand on a point and are
                // about 21 pixels wide, with some 7 pixels of ground between neighbours.
                const double cx = col * 28 + (row % 2) * 14, cy = row * 24 + 8;
                Pts hex;
                for (int k = 0; k < 6; ++k)
                    hex.push_back({cx + std::cos(kPi / 6 + k * kPi / 3) * 12, cy + std::sin(kPi / 6 + k * kPi / 3) * 12});
                Shape(p, hex, Mix(kSunstone, far, 0.45), 1.2, 0.15, 0.6);
            }
        break;
    case Scene::kLighthouse:
        Shape(p, {{0, 170}, {260, 166}, {260, 260}, {0, 260}}, Mix(Tone{0x2F, 0x7F, 0x86}, deep, 0.4), 0, 0.2);
        Shape(p, {{204, 172}, {214, 60}, {232, 60}, {242, 172}}, Mix(kParchment, far, 0.2), 1.2, 0.2);
        for (int k = 0; k < 3; ++k)
            Shape(p, {{206.0 + k * 0.8, 150.0 - k * 36}, {240.0 - k * 0.8, 150.0 - k * 36}, {239.0 - k * 0.8, 138.0 - k * 36}, {207.0 + k * 0.8, 138.0 - k * 36}}, kBrick, 0, 0);
        Shape(p, {{210, 60}, {236, 60}, {234, 40}, {212, 40}}, kSunstoneLight, 1.2, 0.1);
        Shape(p, {{208, 40}, {238, 40}, {223, 28}}, kInk, 0, 0);
        Shape(p, {{234, 50}, {260, 30}, {260, 70}}, kSunstoneLight, 0, 0, 0.5);
        break;
    case Scene::kMill: {
        const double cx = 214, cy = 120;
        Ellipse(p, cx, cy, 48, 48, Mix(kWalnut, far, 0.4), 2.0, 0.2);
        // Paints the backdrop's tint over the middle of the wheel, which leaves a rim 12 pixels
        // wide. The spokes and the hub must follow, or this disc would cover them.
        Ellipse(p, cx, cy, 36, 36, Mix(accent, far, 0.5), 0, 0);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            Line(p, cx, cy, cx + std::cos(a) * 46, cy + std::sin(a) * 46, 2.4, Mix(kWalnut, far, 0.3));
        }
        Ellipse(p, cx, cy, 8, 8, Mix(kWalnut, far, 0.2), 1.2);
        Shape(p, {{0, 200}, {260, 196}, {260, 260}, {0, 260}}, Mix(Tone{0x3F, 0x7F, 0xB8}, far, 0.3), 0, 0.2);
        break;
    }
    case Scene::kKiln:
        Shape(p, {{170, 0}, {260, 0}, {260, 150}, {170, 150}}, Mix(kWalnut, deep, 0.3), 1.2, 0.2);
        Ellipse(p, 215, 100, 30, 34, {0xF3, 0x9A, 0x2B}, 1.6, 0.3);
        Ellipse(p, 215, 108, 18, 20, kSunstoneLight, 0, 0.2);
        break;
    case Scene::kMountains:
        Shape(p, {{-10, 200}, {60, 80}, {120, 170}, {190, 60}, {270, 190}, {270, 260}, {-10, 260}}, Mix(Tone{0x7B, 0x6C, 0xA8}, far, 0.3), 1.2, 0.25);
        // Each snow cap repeats the summit point of the mountain line above, (60, 80) here and
        // (190, 60) in the next, so a peak that is moved has to take its cap with it.
        Shape(p, {{45, 106}, {60, 80}, {76, 104}, {66, 100}, {56, 108}}, kWhite, 0, 0);
        Shape(p, {{170, 92}, {190, 60}, {212, 96}, {198, 90}, {184, 98}}, kWhite, 0, 0);
        break;
    case Scene::kSunburst:
        // Rays every 15 degrees, each about 8 degrees wide. Their length of 200 just passes the
        // farthest corner of the canvas, which is about 198.5 from their centre.
        for (int k = 0; k < 24; ++k) {
            const double a = k * kPi / 12;
            Shape(p, {{130, 110}, {130 + std::cos(a - 0.07) * 200, 110 + std::sin(a - 0.07) * 200},
                      {130 + std::cos(a + 0.07) * 200, 110 + std::sin(a + 0.07) * 200}},
                  kSunstoneLight, 0, 0, 0.35);
        }
        break;
    case Scene::kLock:
        Shape(p, {{0, 180}, {260, 180}, {260, 260}, {0, 260}}, Mix(Tone{0x4E, 0x7D, 0x5B}, deep, 0.3), 0, 0.2);
        // Two leaves of 30 pixels side by side, the right one from x 226 and then the left one
        // from 196.
        for (int side = 0; side < 2; ++side) {
            const double x = side ? 196 : 226;
            Shape(p, {{x, 90}, {x + 30, 100}, {x + 30, 182}, {x, 182}}, Mix(kWalnut, far, 0.25), 1.4, 0.2);
            for (int k = 0; k < 3; ++k)
                Line(p, x + 2, 110.0 + k * 24, x + 28, 114.0 + k * 24, 1.2, Scale(kWalnut, 0.7));
        }
        break;
    case Scene::kSaltFlats:
        Shape(p, {{0, 160}, {260, 156}, {260, 260}, {0, 260}}, Mix(kWhite, far, 0.3), 0, 0.12);
        for (int k = 0; k < 5; ++k)
            Line(p, 0, 172.0 + k * 16, 260, 168.0 + k * 16, 0.8, Mix(kSilver, far, 0.3));
        break;
    case Scene::kBellTower:
        Shape(p, {{176, 260}, {176, 60}, {208, 28}, {240, 60}, {240, 260}}, Mix(Tone{0xC9, 0xA8, 0x6A}, far, 0.3), 1.4, 0.2);
        Shape(p, {{190, 120}, {190, 82}, {208, 64}, {226, 82}, {226, 120}}, Scale(kWalnut, 0.7), 0, 0);
        Shape(p, {{198, 112}, {218, 112}, {214, 86}, {202, 86}}, kSunstoneDeep, 1.0, 0.2);
        break;
    case Scene::kMarket:
        // Six stripes of 44 make 264, a little over the canvas width, so the awning has no gap at
        // the right. The rounded scallops below are half as wide and alternate in the same two
        // colours.
        for (int k = 0; k < 6; ++k)
            Shape(p, {{k * 44.0, 30}, {k * 44.0 + 44, 30}, {k * 44.0 + 44, 52}, {k * 44.0, 52}}, k % 2 ? kWhite : kBrick, 0, 0.1, 0.7);
        for (int k = 0; k < 12; ++k)
            Ellipse(p, 11 + k * 22.0, 52, 11, 8, k % 2 ? kWhite : kBrick, 0, 0.1, 0.7);
        break;
    }
}

// ---------------------------------------------------------------- the figure

Tone HairTone(const Sitter& s, double f) { return Scale(s.hair, f); }

// Hair that lies behind the head and shoulders.
void HairBack(Picture& p, const Sitter& s)
{
    // This runs before Body and PaintFace, so the shoulders and the head cover most of what is
    // drawn here and what remains is the part that sticks out. The sizes follow the head's width
    // for that reason.
    const double cx = kHeadX, cy = kHeadY, w = s.face.width;
    switch (s.hairStyle) {
    case Hair::kLong:
        Shape(p, {{cx - w - 8, cy - 20}, {cx - w - 14, cy + 70}, {cx - w - 4, cy + 112}, {cx + w + 4, cy + 112},
                  {cx + w + 14, cy + 70}, {cx + w + 8, cy - 20}, {cx, cy - 60}},
              HairTone(s, 0.85));
        break;
    case Hair::kWavy:
        // The locks go left, right, left, with k / 2 as the row, so two neighbours share a height.
        // For k = 5 that is the right side, 30 below the head's centre and 3 pixels further in
        // than the first row. The ninth lock adds a fifth row on the left.
        for (int k = 0; k < 9; ++k) {
            const double side = k % 2 ? 1 : -1, y = cy - 10 + (k / 2) * 20;
            Ellipse(p, cx + side * (w + 4 - (k / 2) * 1.5), y, 16, 18, HairTone(s, 0.85));
        }
        break;
    case Hair::kBraid:
        // The braid falls forward over the right shoulder: drawn later.
        Ellipse(p, cx, cy - 4, w + 6, s.face.height + 2, HairTone(s, 0.8));
        break;
    // The cap of hair drawn later reaches 10 pixels above the skull and hides the lower part of
    // the knot. The knot's top lies 25 above the skull, so about 15 pixels of it show.
    case Hair::kBun:
        Ellipse(p, cx, cy - s.face.height - 8, 20, 17, HairTone(s, 0.95));
        break;
    // The mass is shifted to the right, so the knot shows on one side. For a head of half width 38
    // it sticks out about 2 pixels on the left and 18 on the right.
    case Hair::kLowBun:
        Ellipse(p, cx + w * 0.2, cy + 8, w + 10, s.face.height * 0.9, HairTone(s, 0.8));
        break;
    case Hair::kQueue:
        Shape(p, {{cx + 10, cy + 30}, {cx + 20, cy + 30}, {cx + 22, cy + 78}, {cx + 14, cy + 82}}, HairTone(s, 0.85));
        break;
    case Hair::kBob:
        Shape(p, {{cx - w - 8, cy - 24}, {cx - w - 10, cy + 34}, {cx - w + 4, cy + 42}, {cx + w - 4, cy + 42},
                  {cx + w + 10, cy + 34}, {cx + w + 8, cy - 24}, {cx, cy - 58}},
              HairTone(s, 0.82));
        break;
    // The crop, the side part, the curls and the bald head have nothing behind the head; HairFront
    // draws all of their hair.
    default:
        break;
    }
}

void Body(Picture& p, const Sitter& s)
{
    const double cx = kHeadX;
    const Tone cloth = s.cloth, trim = s.trim;
    // Half outline left, half right, symmetrical about x 128 and running 2 pixels below the canvas
    // so that no outline shows along the bottom. The top edge at y 184 is the line that the
    // collars and necklines start from.
    const Pts shoulders = {{6, 262}, {14, 222}, {40, 198}, {84, 184}, {172, 184}, {216, 198}, {242, 222}, {250, 262}};
    // The neck, under the collar.
    Shape(p, {{cx - 18, kHeadY + 28}, {cx + 18, kHeadY + 28}, {cx + 21, 196}, {cx - 21, 196}}, Scale(s.skin, 0.9), 1.2, 0.25);
    // Opens the cloth by painting skin over it, so it must come after the shoulders. The opening
    // is 52 wide at the top, 20 at the bottom and as deep as asked.
    auto neckline = [&](double depth, Tone under) {
        Shape(p, {{cx - 26, 184}, {cx + 26, 184}, {cx + 10, 184 + depth}, {cx - 10, 184 + depth}}, under, 1.0, 0.2);
    };
    // In each case the order of calls is the order of the layers. The cloth goes down first and
    // the collars and trimmings over it, except for the habit, whose hood is laid before the cloth
    // so that the shoulders cover its lower part.
    switch (s.dress) {
    case Dress::kCoat:
        Shape(p, shoulders, cloth);
        Shape(p, {{cx - 24, 186}, {cx + 24, 186}, {cx + 18, 262}, {cx - 18, 262}}, Mix(trim, cloth, 0.3));   // waistcoat
        // Buttons at y 212, 226, 240 and 254. The cravat is painted afterwards and reaches down to
        // 222, so it hides the first one and three stay visible.
        for (int k = 0; k < 4; ++k)
            Dab(p, cx, 212 + k * 14, 2.4, 2.4, kSunstone);
        // Multiplying each x offset by side mirrors the shape. That also reverses the direction of
        // its points, which the even-odd test in PolygonInside does not mind.
        for (int side = -1; side <= 1; side += 2)   // lapels
            Shape(p, {{cx + side * 24, 184}, {cx + side * 50, 196}, {cx + side * 30, 248}, {cx + side * 20, 200}}, Scale(cloth, 1.15));
        Shape(p, {{cx - 16, 180}, {cx + 16, 180}, {cx + 8, 214}, {cx, 222}, {cx - 8, 214}}, kWhite, 1.2, 0.12);   // cravat
        break;
    case Dress::kBodice:
    case Dress::kApron:
        Shape(p, shoulders, cloth);
        neckline(22, Scale(s.skin, 0.95));
        // Both panels run past the middle, so they overlap there. The right one is drawn second
        // and lies on top, which makes the cloth look crossed.
        for (int side = -1; side <= 1; side += 2)   // the fichu crossing the chest
            Shape(p, {{cx + side * 30, 182}, {cx + side * 72, 194}, {cx - side * 8, 240}, {cx - side * 14, 232}}, trim, 1.2, 0.15);
        if (s.dress == Dress::kApron)
            Shape(p, {{cx - 34, 226}, {cx + 34, 226}, {cx + 38, 262}, {cx - 38, 262}}, kWhite, 1.2, 0.12);
        break;
    case Dress::kRegency:
        Shape(p, shoulders, cloth);
        Shape(p, {{cx - 20, 182}, {cx + 20, 182}, {cx + 14, 240}, {cx - 14, 240}}, trim, 1.2, 0.12);
        for (int side = -1; side <= 1; side += 2) {
            Shape(p, {{cx + side * 20, 182}, {cx + side * 46, 192}, {cx + side * 16, 240}}, Scale(cloth, 1.2));
            Shape(p, {{cx + side * 8, 172}, {cx + side * 24, 178}, {cx + side * 20, 194}, {cx + side * 4, 190}}, trim, 1.0, 0.12);
        }
        break;
    case Dress::kFallingBand: {
        Shape(p, shoulders, cloth);
        // The lower half is 64 by 30 and the upper 40 by 8, so the collar spreads over the chest
        // and stays narrow at the neck.
        Pts collar = Around(cx, 190, [](double a) { return std::make_pair(std::sin(a) > 0 ? 64.0 : 40.0, std::sin(a) > 0 ? 30.0 : 8.0); });
        Shape(p, collar, trim, 1.2, 0.12);
        // Thirteen marks along the lower half, 2 pixels inside the collar's radii, so they suggest
        // a worked edge without breaking its outline.
        for (int k = 0; k <= 12; ++k) {
            const double a = kPi * k / 12;
            Dab(p, cx + std::cos(a) * 62, 190 + std::sin(a) * 28, 3, 3, Mix(trim, kInk, 0.15), 0.5);
        }
        break;
    }
    case Dress::kRuff:
        Shape(p, shoulders, cloth);
        for (int k = 0; k < 8; ++k)   // slashed sleeves' puffs
            Ellipse(p, k < 4 ? 30 + k * 8 : 194 + (k - 4) * 8, 212 + (k % 2) * 6, 6, 9, Mix(cloth, trim, 0.5), 0.8);
        Ellipse(p, cx, 184, 46, 15, trim, 1.4, 0.15);
        // A pleat every 20 degrees, drawn from an inner ellipse to one just inside the ruff's rim.
        // The face and any beard are painted later and cover the upper ones.
        for (int k = 0; k < 18; ++k) {
            const double a = kPi * k / 9;
            Line(p, cx + std::cos(a) * 20, 184 + std::sin(a) * 6, cx + std::cos(a) * 42, 184 + std::sin(a) * 13, 0.6, Mix(trim, kInk, 0.3), 0.7);
        }
        break;
    case Dress::kTudorMan:
        Shape(p, shoulders, cloth);
        for (int side = -1; side <= 1; side += 2)   // a wide fur collar
            Shape(p, {{cx + side * 18, 182}, {cx + side * 92, 198}, {cx + side * 110, 240}, {cx + side * 50, 262}, {cx + side * 30, 200}}, trim, 1.4, 0.2);
        Shape(p, {{cx - 16, 184}, {cx + 16, 184}, {cx + 14, 262}, {cx - 14, 262}}, Scale(cloth, 1.25));
        Line(p, cx - 16, 186, cx + 16, 186, 2.2, kWhite);
        break;
    case Dress::kTudorWoman:
        Shape(p, shoulders, cloth);
        Shape(p, {{cx - 44, 188}, {cx + 44, 188}, {cx + 34, 214}, {cx - 34, 214}}, Scale(s.skin, 0.96), 0.8, 0.12);
        // The three strokes run along the edges of the square neckline above and repeat its corner
        // points, so the two have to be changed together.
        Line(p, cx - 34, 214, cx + 34, 214, 2.4, trim);
        Line(p, cx - 44, 188, cx - 34, 214, 1.6, trim);
        Line(p, cx + 44, 188, cx + 34, 214, 1.6, trim);
        Arc(p, cx - 16, 190, cx, 204, cx + 16, 190, 0.9, kSunstoneLight);
        Dab(p, cx, 204, 2.6, 3, kSunstone);
        break;
    case Dress::kGown:
        Shape(p, shoulders, cloth);
        Shape(p, {{cx - 38, 190}, {cx + 38, 190}, {cx + 20, 222}, {cx - 20, 222}}, Scale(s.skin, 0.96), 1.0, 0.15);
        Arc(p, cx - 40, 190, cx, 236, cx + 40, 190, 3.0, trim);
        Arc(p, cx - 22, 194, cx, 218, cx + 22, 194, 1.2, kSunstoneLight);   // a necklace
        Dab(p, cx, 206, 3.5, 4, {0x2F, 0x7F, 0x86});
        break;
    case Dress::kHabit:
        Ellipse(p, cx, 188, 62, 24, Scale(cloth, 0.9));   // the hood lying round the neck
        Shape(p, shoulders, cloth);
        Arc(p, cx - 46, 192, cx, 214, cx + 46, 192, 5, Scale(cloth, 0.85));
        // The leather apron belongs to the bareheaded wearer of the habit; with the hood on, the
        // chest stays plain.
        if (s.hat != Hat::kHood)
            Shape(p, {{cx - 34, 214}, {cx + 34, 214}, {cx + 38, 262}, {cx - 38, 262}}, {0x8A, 0x5A, 0x34}, 1.2, 0.2);   // a leather apron
        break;
    case Dress::kRobe:
        Shape(p, shoulders, cloth);
        for (int side = -1; side <= 1; side += 2)   // the ermine collar
            Shape(p, {{cx + side * 14, 182}, {cx + side * 96, 196}, {cx + side * 108, 236}, {cx + side * 30, 226}}, kWhite, 1.4, 0.12);
        // The dark tails go alternately left and right, and k / 2 moves them outwards by 14: 34,
        // 48, 62, 76 and 90 from the middle. The remainder by 3 staggers their heights.
        for (int k = 0; k < 10; ++k)
            Dab(p, cx + (k % 2 ? 1 : -1) * (34 + (k / 2) * 14), 202 + (k % 3) * 8, 1.6, 3, kInk);
        for (int k = 0; k <= 10; ++k) {   // the gold chain
            // The links follow a parabola: y is 208 at both ends, where the squared term is 1, and
            // 234 in the middle, where it is 0. The sunstone prop is centred at y 236 and so hangs
            // from the lowest link.
            const double t = k / 10.0, x = cx - 44 + 88 * t, y = 208 + 26 * (1 - (2 * t - 1) * (2 * t - 1));
            Ellipse(p, x, y, 4, 3, kSunstone, 1.0, 0.2);
        }
        break;
    case Dress::kSmock:
        Shape(p, shoulders, cloth);
        neckline(26, Scale(s.skin, 0.92));
        Shape(p, {{cx - 26, 182}, {cx - 8, 184}, {cx - 4, 214}, {cx - 30, 196}}, trim, 1.0, 0.15);
        Shape(p, {{cx + 26, 182}, {cx + 8, 184}, {cx + 4, 214}, {cx + 30, 196}}, trim, 1.0, 0.15);
        Line(p, cx, 212, cx, 262, 1.0, Scale(cloth, 0.7));
        break;
    }
}

// The skull as a ring of points around the head's centre. The width is reduced below the middle
// according to jaw. At 45 degrees below the middle a head of half width 40 is about 22.6 wide to a
// side with jaw 0 and about 27.1 with jaw 1.
Pts HeadOutline(const Face& f)
{
    return Around(kHeadX, kHeadY, [&](double a) {
        const double s = std::sin(a);
        // The lower half narrows to the chin, less for a square jaw.
        const double narrow = s > 0 ? 1.0 - (1.0 - f.jaw) * 0.32 * s * s - 0.06 * s : 1.0;
        // The top half is 4 percent flatter than the lower one. The hats and the cap of hair are
        // placed from the full height, so they sit slightly above the skin.
        return std::make_pair(f.width * narrow, f.height * (s > 0 ? 1.0 : 0.96));
    });
}

void PaintFace(Picture& p, const Sitter& s)
{
    const Face& f = s.face;
    const double cx = kHeadX, cy = kHeadY;
    const Tone skin = s.skin, shade = Scale(skin, 0.82), ink = Mix(kInk, skin, 0.15);
    // The ears come before the head, which then covers their inner halves and leaves the outer
    // rims.
    for (int side = -1; side <= 1; side += 2)
        Ellipse(p, cx + side * (f.width - 1), cy + 4, 7, 11, Scale(skin, 0.94));
    Shape(p, HeadOutline(f), skin, 1.5, 0.16);
    // A soft shadow down the right of the face, the light from the left.
    Ellipse(p, cx + f.width * 0.55, cy + 10, f.width * 0.4, f.height * 0.7, shade, 0, 0, 0.25);
    const double eyeY = cy - 2;
    // Old sitters get brows mixed with grey; the others get a darker shade of their own hair, so
    // that fair brows still stand out from the skin.
    const Tone browTone = s.face.age == 2 ? Mix(s.hair, {200, 196, 190}, 0.5) : Scale(s.hair, 0.7);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * f.eyeGap;
        // The eye is built in layers that must keep this order: white, iris, pupil, glint, then
        // the lid over the top edge. All sizes follow eyeSize, so one number changes the whole
        // eye.
        Ellipse(p, ex, eyeY, f.eyeSize + 1.6, f.eyeSize * 0.8, kWhite, 1.0, 0.08);
        Dab(p, ex + 0.5, eyeY + 0.3, f.eyeSize * 0.72, f.eyeSize * 0.72, s.eyes);
        Dab(p, ex + 0.5, eyeY + 0.3, f.eyeSize * 0.36, f.eyeSize * 0.36, kInk);
        // The glint is not mirrored. It sits at the upper left of both eyes because the light
        // comes from there.
        Dab(p, ex - f.eyeSize * 0.2, eyeY - f.eyeSize * 0.3, 1.3, 1.3, {255, 255, 255});
        // The upper lid, heavier with age.
        Arc(p, ex - f.eyeSize - 2, eyeY + 0.5, ex, eyeY - f.eyeSize * (1.3 - 0.15 * f.age), ex + f.eyeSize + 2, eyeY + 0.5,
            1.0 + 0.1 * f.age, ink);
        if (s.woman)
            Line(p, ex + side * (f.eyeSize + 1.5), eyeY - 0.5, ex + side * (f.eyeSize + 4), eyeY - 2.5, 0.8, ink);
        // The brow.
        const double by = eyeY - f.eyeSize - 7;
        // Multiplying by side makes the second end the outer one for both brows. A tilt of 0.2
        // raises it by 2.4 pixels above the brow's base line, a tilt of -0.15 drops it by 1.8
        // below and gives a sterner look.
        Arc(p, ex - side * 7, by + 1, ex, by - 2.5, ex + side * 8, by - f.browTilt * 12, f.brow, browTone);
        // Rosy cheeks.
        Dab(p, cx + side * (f.width * 0.6), cy + 17, 8, 5, kBrick, 0.16);
        // The marks of age add up: from 1 a crease at the outer corner of the eye, from 2 also the
        // bags, the folds beside the nose and, after this loop, two lines on the forehead.
        if (f.age >= 1)
            Arc(p, ex + side * (f.eyeSize + 2), eyeY + 3, ex + side * (f.eyeSize + 5), eyeY + 5, ex + side * (f.eyeSize + 4), eyeY + 8, 0.6, shade, 0.8);
        if (f.age >= 2) {
            Arc(p, ex - 4, eyeY + f.eyeSize + 3, ex, eyeY + f.eyeSize + 5, ex + 4, eyeY + f.eyeSize + 3, 0.6, shade);
            Arc(p, cx + side * 12, cy + 12, cx + side * 17, cy + 22, cx + side * 15, cy + 30, 0.7, shade);
        }
    }
    if (f.age >= 2)
        for (int k = 0; k < 2; ++k)
            Arc(p, cx - 14, cy - 30 - k * 6, cx, cy - 32 - k * 6, cx + 14, cy - 30 - k * 6, 0.6, shade, 0.8);
    // The nose, lit on its left, a shade to its right and under it.
    const double ny = cy + 14;
    // Types 0 to 2 have their own cases. The hooked nose, type 3, is the default, so any other
    // number would also be drawn hooked.
    switch (f.nose) {
    case 0:
        Dab(p, cx + 1, ny, 4.5, 3.5, shade, 0.7);
        Dab(p, cx - 0.5, ny - 1, 2, 1.5, Mix(skin, kWhite, 0.5), 0.8);
        break;
    case 1:
        Line(p, cx + 2, cy - 2, cx + 4, ny, 1.0, shade);
        Arc(p, cx - 3, ny + 2, cx + 2, ny + 5, cx + 7, ny + 1, 1.0, ink, 0.7);
        break;
    case 2:
        Dab(p, cx + 1, ny, 7, 5, shade, 0.6);
        Dab(p, cx - 4, ny + 2, 2, 1.5, ink, 0.7);
        Dab(p, cx + 6, ny + 2, 2, 1.5, ink, 0.7);
        break;
    default:
        Arc(p, cx + 1, cy - 4, cx + 9, ny - 2, cx + 4, ny + 4, 1.1, shade);
        Arc(p, cx - 3, ny + 3, cx + 1, ny + 5, cx + 5, ny + 4, 1.0, ink, 0.7);
        break;
    }
    // The mouth.
    const double my = cy + 28 + (f.height - 48) * 0.3;
    // From 2 upwards the mouth is an open shape with teeth, below it a curved line. Its height
    // follows the head: for a height of 52 it lies 1.2 pixels lower than for 48, so long faces
    // keep their balance.
    if (f.smile >= 2) {
        Shape(p, {{cx - f.mouth, my - 2}, {cx + f.mouth, my - 2}, {cx + f.mouth * 0.6, my + 7}, {cx - f.mouth * 0.6, my + 7}},
              Mix(kBrick, kInk, 0.4), 1.0, 0.1);
        Shape(p, {{cx - f.mouth + 2, my - 1.5}, {cx + f.mouth - 2, my - 1.5}, {cx + f.mouth - 4, my + 1.5}, {cx - f.mouth + 4, my + 1.5}}, kWhite, 0, 0);
    } else {
        // A stronger smile lifts the corners and lowers the middle at once. At smile 1 the corners
        // are 3 above the mouth's line, and the curve, pulled towards 4 below, bottoms out at 0.5
        // below.
        Arc(p, cx - f.mouth, my - f.smile * 3, cx, my + f.smile * 4, cx + f.mouth, my - f.smile * 3, 1.2, Mix(kBrick, kInk, 0.35));
        if (s.woman)
            Dab(p, cx, my + 3 + f.smile, f.mouth * 0.45, 2, kBrick, 0.35);
    }
    // Facial hair.
    const Tone beard = Scale(s.hair, 0.92);
    switch (s.beard) {
    case Beard::kNone:
        break;
    case Beard::kMoustache:
        for (int side = -1; side <= 1; side += 2)
            Shape(p, {{cx, my - 6}, {cx + side * (f.mouth + 4), my - 4}, {cx + side * (f.mouth + 6), my + 1}, {cx + side * 3, my - 2}}, beard, 1.0, 0.15);
        break;
    case Beard::kGoatee:
        // Runs from under the lip to 10 pixels below the chin and narrows on the way. The loop
        // after it adds a small moustache in two mirrored halves.
        Shape(p, {{cx - 6, my + 6}, {cx + 6, my + 6}, {cx + 3, cy + f.height + 10}, {cx - 3, cy + f.height + 10}}, beard, 1.0, 0.15);
        for (int side = -1; side <= 1; side += 2)
            Shape(p, {{cx, my - 6}, {cx + side * (f.mouth + 3), my - 3}, {cx + side * (f.mouth + 2), my}, {cx + side * 2, my - 2}}, beard, 1.0, 0.15);
        break;
    case Beard::kShort:
    case Beard::kFull: {
        // How far the beard hangs below the chin. With a head height of 50 a full beard ends 76
        // below the head's centre and covers the top of the collar; a short one ends at 60.
        const double drop = s.beard == Beard::kFull ? 26 : 10;
        // One closed outline: from the left ear round the chin to the right ear, then back over
        // the upper lip. It covers the mouth painted above, an open laugh included, which is why a
        // line for the mouth is drawn again on top.
        Pts shape = {{cx - f.width + 2, cy + 4}, {cx - f.width + 4, cy + 30}, {cx - 16, cy + f.height + drop * 0.7},
                     {cx, cy + f.height + drop}, {cx + 16, cy + f.height + drop * 0.7}, {cx + f.width - 4, cy + 30},
                     {cx + f.width - 2, cy + 4}, {cx + f.width - 8, cy + 6}, {cx + f.mouth + 4, my - 4},
                     {cx, my - 7}, {cx - f.mouth - 4, my - 4}, {cx - f.width + 8, cy + 6}};
        Shape(p, shape, beard, 1.3, 0.2);
        // The mouth shows in the beard.
        Arc(p, cx - f.mouth + 2, my, cx, my + 2 + f.smile * 2, cx + f.mouth - 2, my, 1.4, Mix(kBrick, kInk, 0.4));
        for (int k = 0; k < 6; ++k)
            Arc(p, cx - 20 + k * 8, my + 8, cx - 18 + k * 8, my + 14, cx - 21 + k * 8, my + 20, 0.6, Scale(beard, 1.25), 0.7);
        break;
    }
    }
}

// Hair over the top of the head.
void HairFront(Picture& p, const Sitter& s)
{
    const Face& f = s.face;
    const double cx = kHeadX, cy = kHeadY, w = f.width, h = f.height;
    const Tone hair = s.hair, lit = Mix(s.hair, kWhite, 0.35);
    // The cap of hair above a fringe line (a curve through three points).
    auto cap = [&](double fringeL, double fringeM, double fringeR, double lift) {
        // The arguments of this helper are canvas heights of the fringe at the left, in the middle
        // and at the right, so a smaller number means a higher forehead. The lift raises the hair
        // above the skull.
        Pts pts;
        // The upper edge runs from the left over the crown to the right, as half an ellipse 4
        // pixels wider than the head on each side.
        for (int k = 0; k <= 24; ++k) {
            const double a = kPi + kPi * k / 24;
            pts.push_back({cx + std::cos(a) * (w + 4), cy - 6 + std::sin(a) * (h + lift)});
        }
        // The fringe, from right to left, in small locks.
        auto fringe = [&](double t) {
            const double u = 1 - t;
            // At t = 0 this gives the right end, at 1 the left. The middle value pulls the curve
            // without being reached: for the crop, with 16, 30 and 16 above the head's centre, the
            // fringe peaks at 23 above.
            return u * u * fringeR + 2 * u * t * fringeM + t * t * fringeL;
        };
        // The fringe has to run back from right to left, since the upper edge ended at the right.
        // In the other direction the outline would cross itself, and the even-odd fill would leave
        // part of the hair empty.
        for (int k = 0; k <= 30; ++k) {
            const double t = k / 30.0;
            // Five and a half humps along the fringe, each hanging up to 3.2 pixels lower. The
            // head's width shifts their phase, so heads of different width do not have the same
            // locks.
            const double lock = 3.2 * std::fabs(std::sin(t * kPi * 5.5 + w * 0.1));
            pts.push_back({cx + w + 2 - t * (2 * w + 4), fringe(t) + lock});
        }
        Shape(p, pts, hair, 1.4, 0.25);
        // Strands from the crown down to the fringe, and the shine.
        for (int j = -2; j <= 2; ++j) {
            // Turns the strand's number into a place on the fringe. For j = 2 it gives 0.12, near
            // the right end, which fits the start of that strand to the right of the crown; j = -2
            // mirrors it.
            const double t = 0.5 - j * 0.19;
            Arc(p, cx + j * 6, cy - h - lift + 10, cx + j * 13, cy - h * 0.6, cx + w + 2 - t * (2 * w + 4), fringe(t) - 2,
                0.7, Scale(hair, 0.75), 0.75);
        }
        Arc(p, cx - w * 0.6, cy - h * 0.55, cx - w * 0.2, cy - h - lift + 6, cx + w * 0.3, cy - h * 0.85, 1.6, lit, 0.6);
    };
    // Locks falling in front of the ears, down to the given depth.
    auto sideLocks = [&](double depth) {
        // Each lock starts above the temple and overlaps the head by up to 7 pixels, so no strip
        // of background shows between hair and cheek.
        for (int side = -1; side <= 1; side += 2)
            Shape(p, {{cx + side * (w + 6), cy - 24}, {cx + side * (w - 7), cy - 18}, {cx + side * (w - 5), cy + depth * 0.7},
                      {cx + side * (w + 1), cy + depth}, {cx + side * (w + 8), cy + depth * 0.8}},
                  hair, 1.3, 0.25);
    };
    // The locks are drawn before the cap, which then covers their upper ends. Depths are measured
    // from the head's centre: 62 reaches well past the jaw, 30 about to the mouth, 12 ends beside
    // the ear. Styles not listed have none.
    if (s.hairStyle == Hair::kLong || s.hairStyle == Hair::kWavy)
        sideLocks(62);
    else if (s.hairStyle == Hair::kBraid || s.hairStyle == Hair::kBob)
        sideLocks(30);
    else if (s.hairStyle == Hair::kLowBun)
        sideLocks(12);
    switch (s.hairStyle) {
    case Hair::kCrop:
        cap(cy - 16, cy - 30, cy - 16, 2);
        break;
    case Hair::kSidePart:
        // Uneven ends make the side part: the hair hangs 12 pixels lower on the right than on the
        // left, and the line below marks the parting.
        cap(cy - 22, cy - 40, cy - 10, 4);
        Line(p, cx - 12, cy - h - 4, cx - 16, cy - h + 12, 0.8, Scale(hair, 0.7));
        break;
    case Hair::kQueue:
        cap(cy - 22, cy - 34, cy - 22, 4);
        for (int side = -1; side <= 1; side += 2)   // rolled side curls
            for (int k = 0; k < 2; ++k)
                Ellipse(p, cx + side * (w + 2), cy - 14 + k * 12, 8, 6, Mix(hair, kWhite, 0.1), 1.2);
        Shape(p, {{cx + 18, cy + 28}, {cx + 30, cy + 24}, {cx + 26, cy + 36}}, kInk, 0, 0);   // the ribbon of the queue
        break;
    case Hair::kCurly:
        for (int k = 0; k < 11; ++k) {
            // Eleven curls, 18 degrees apart, from ear to ear over the crown. The cap is painted
            // after them, so their outer halves remain as a bumpy outline.
            const double a = kPi + kPi * k / 10;
            Ellipse(p, cx + std::cos(a) * (w + 2), cy - 8 + std::sin(a) * (h + 2), 12, 11, k % 2 ? hair : Scale(hair, 1.08), 1.2);
        }
        cap(cy - 20, cy - 30, cy - 20, 2);
        break;
    case Hair::kLong:
    case Hair::kLowBun:
    case Hair::kBraid:
    case Hair::kBun: {
        // Parted in the middle, swept to both sides over the temples.
        cap(cy - 4, cy - 34, cy - 4, 4);
        Line(p, cx + 1, cy - h - 6, cx + 1, cy - 28, 0.9, Scale(hair, 0.65));
        if (s.hairStyle == Hair::kBraid) {
            // Seven overlapping lobes going down 14 pixels and outwards 2 at a time, each a little
            // narrower, with alternating tones for the plait. They are painted here, after Body,
            // so that the braid lies on the shoulder and not behind it.
            for (int k = 0; k < 7; ++k)
                Ellipse(p, cx + w - 4 + k * 2, cy + 34 + k * 14, 9 - k * 0.4, 9, k % 2 ? hair : Scale(hair, 1.1), 1.2);
            Ellipse(p, cx + w + 10, cy + 134, 6, 5, kBrick, 1.0);
        }
        break;
    }
    case Hair::kBob:
        cap(cy - 18, cy - 26, cy - 18, 4);
        break;
    case Hair::kBald:
        // No cap of hair here: a tuft over each ear and a gleam on the bare skin are all the bald
        // head gets.
        for (int side = -1; side <= 1; side += 2)
            Ellipse(p, cx + side * (w - 2), cy - 10, 9, 16, hair, 1.2);
        Arc(p, cx - 14, cy - h + 8, cx - 8, cy - h + 2, cx + 6, cy - h + 4, 1.8, Mix(s.skin, kWhite, 0.5), 0.8);
        break;
    case Hair::kWavy:
        cap(cy - 20, cy - 30, cy - 20, 4);
        break;
    }
}

void Headwear(Picture& p, const Sitter& s)
{
    const Face& f = s.face;
    // The top of the skull. Hats are offset from it and from the width, so they fit any head in
    // the table.
    const double cx = kHeadX, cy = kHeadY, w = f.width, h = f.height, top = cy - h;
    const Tone cloth = s.cloth;
    switch (s.hat) {
    case Hat::kNone:
        break;
    case Hat::kTricorn:
        Shape(p, {{cx - w - 22, top + 18}, {cx - 20, top - 16}, {cx + 20, top - 16}, {cx + w + 22, top + 18}, {cx, top + 8}}, {0x2A, 0x24, 0x22});
        Arc(p, cx - w - 20, top + 17, cx, top + 2, cx + w + 20, top + 17, 1.2, kSunstone);
        break;
    case Hat::kCaptain:
        Ellipse(p, cx, top + 12, w + 34, 12, {0x2A, 0x24, 0x30});
        Shape(p, {{cx - w + 4, top + 10}, {cx - w + 10, top - 26}, {cx + w - 10, top - 28}, {cx + w - 4, top + 10}}, {0x2A, 0x24, 0x30});
        Line(p, cx - w + 6, top + 2, cx + w - 6, top + 2, 2.5, s.trim);
        Arc(p, cx + w - 10, top - 4, cx + w + 30, top - 40, cx + w + 44, top - 20, 6, kWhite);   // the plume
        Arc(p, cx + w - 8, top - 2, cx + w + 24, top - 30, cx + w + 40, top - 14, 3, kBrick);
        break;
    case Hat::kMobCap: {
        // The sine of 14 times the angle moves the width in and out by 3 pixels and gives the
        // frilled border. The cap rises 30 above its centre and falls 10 below it, which keeps it
        // off the eyes.
        Pts capPts = Around(cx, top + 12, [&](double a) { return std::make_pair(w + 12 + 3 * std::sin(a * 14), std::sin(a) > 0 ? 10.0 : 30.0); });
        Shape(p, capPts, kWhite, 1.2, 0.14);
        Line(p, cx - w - 6, top + 20, cx + w + 6, top + 20, 2.0, kBrick);
        break;
    }
    case Hat::kCoif:
        // The linen cap's crown and its edge over the brow; its sides were
        // laid behind the face.
        Shape(p, Around(cx, top + 6, [&](double a) { return std::make_pair(w + 8, std::sin(a) > 0 ? 8.0 : 26.0); }), kWhite, 1.3, 0.14);
        Arc(p, cx - w - 6, top + 14, cx, top + 4, cx + w + 6, top + 14, 2.6, Mix(kWhite, kParchmentShade, 0.4));
        break;
    case Hat::kFlatCap:
        Ellipse(p, cx - 6, top + 2, w + 16, 14, {0x24, 0x22, 0x26});
        Dab(p, cx - 26, top - 2, 10, 4, Mix({0x24, 0x22, 0x26}, kWhite, 0.2));
        // The feather appears on the flat cap from generation 4 upwards; on a lower generation the
        // cap stays plain.
        if (s.generation >= 4)
            Arc(p, cx + w, top, cx + w + 16, top - 18, cx + w + 8, top - 30, 2, kWhite);   // a small feather
        break;
    case Hat::kStraw:
        Ellipse(p, cx, top + 10, w + 36, 13, {0xE2, 0xC2, 0x6A});
        Ellipse(p, cx, top - 6, w - 2, 20, {0xE2, 0xC2, 0x6A});
        Line(p, cx - w + 2, top + 4, cx + w - 2, top + 4, 3, kBrick);
        for (int k = 0; k < 8; ++k)
            Line(p, cx - w - 30 + k * 12, top + 8, cx - w - 26 + k * 12, top + 14, 0.6, kSunstoneDeep, 0.6);
        break;
    case Hat::kCrown: {
        Pts crown = {{cx - w + 2, top + 14}, {cx - w - 2, top - 16}};
        // Adds a point and then a valley, five times from left to right. With a head width of 42
        // the valleys are 15.2 apart and each point stands 7.6 after the valley before it, in the
        // middle. The third point is 8 pixels taller.
        for (int k = 0; k < 5; ++k) {
            crown.push_back({cx - w + 8 + k * (2 * w - 8) / 5.0 + (w - 4) / 5.0, top - 36 - (k == 2 ? 8 : 0)});
            crown.push_back({cx - w + 8 + (k + 1) * (2 * w - 8) / 5.0, top - 14});
        }
        crown.push_back({cx + w + 2, top - 16});
        crown.push_back({cx + w - 2, top + 14});
        Shape(p, crown, kSunstone, 1.6, 0.28);
        Line(p, cx - w, top + 8, cx + w, top + 8, 3, kSunstoneDeep);
        for (int k = 0; k < 3; ++k)
            Ellipse(p, cx - 18 + k * 18, top - 2, 4, 5, k == 1 ? Tone{0xF3, 0x9A, 0x2B} : kBrick, 1.0, 0.1);
        Sparkle(p, cx - w + 12, top - 24, 5, kSunstoneLight);
        break;
    }
    case Hat::kCirclet:
        Arc(p, cx - w - 2, top + 22, cx, top + 6, cx + w + 2, top + 22, 2.0, kSunstone);
        Ellipse(p, cx, top + 12, 4, 5, {0x2F, 0x7F, 0x86}, 1.0, 0.1);
        break;
    case Hat::kKerchief:
        // The first five points are the outer edge over the crown, the last three return above the
        // forehead, so the face stays free between them.
        Shape(p, {{cx - w - 8, cy - 6}, {cx - w - 2, top - 4}, {cx, top - 12}, {cx + w + 2, top - 4}, {cx + w + 8, cy - 6},
                  {cx + w - 4, top + 22}, {cx, top + 16}, {cx - w + 4, top + 22}},
              s.trim);
        for (int k = 0; k < 5; ++k)
            Dab(p, cx - 28 + k * 14, top + 4 - (k % 2) * 6, 2.5, 2.5, kWhite, 0.8);
        break;
    case Hat::kKnitCap:
        Shape(p, {{cx - w - 4, top + 20}, {cx - w + 2, top - 6}, {cx, top - 16}, {cx + w - 2, top - 6}, {cx + w + 4, top + 20}}, kBrick);
        Line(p, cx - w - 2, top + 16, cx + w + 2, top + 16, 4, Scale(kBrick, 0.8));
        for (int k = 0; k < 7; ++k)
            Line(p, cx - w + 6 + k * 12, top - 2, cx - w + 6 + k * 12, top + 12, 0.6, Scale(kBrick, 0.75), 0.7);
        break;
    case Hat::kHood:
        // The outline goes round the outside and back along the inside, which leaves an opening
        // for the face. PortraitSoft calls this case before PaintFace, so the face and the fringe
        // lie over the inner edge.
        Shape(p, {{cx - w - 16, cy + 70}, {cx - w - 14, cy - 20}, {cx, top - 18}, {cx + w + 14, cy - 20}, {cx + w + 16, cy + 70},
                  {cx + w + 2, cy + 40}, {cx + w + 2, cy - 10}, {cx, top - 4}, {cx - w - 2, cy - 10}, {cx - w - 2, cy + 40}},
              Scale(cloth, 0.92), 1.4, 0.25);
        break;
    case Hat::kFrenchHood:
        // Built like the hood, as an outer and an inner edge, but painted after the hair, so it
        // lies over the locks at the temples.
        Shape(p, {{cx - w - 8, cy + 30}, {cx - w - 8, cy - 20}, {cx, top - 12}, {cx + w + 8, cy - 20}, {cx + w + 8, cy + 30},
                  {cx + w + 2, cy + 30}, {cx + w, cy - 18}, {cx, top + 2}, {cx - w, cy - 18}, {cx - w - 2, cy + 30}},
              Scale(s.cloth, 0.5), 1.4, 0.2);
        Arc(p, cx - w - 2, cy - 16, cx, top - 14, cx + w + 2, cy - 16, 2.2, kSunstone);
        // The pearls follow the arch of the hood: the middle one is highest, and each step to the
        // side lowers them by 4 pixels.
        for (int k = 0; k < 5; ++k)
            Dab(p, cx - 24 + k * 12, top - 3 + std::fabs(k - 2) * 4, 2, 2, kWhite);
        break;
    case Hat::kBonnet:
        Shape(p, Around(cx, top + 10, [&](double a) { return std::make_pair(w + 18, std::sin(a) > 0 ? 12.0 : 32.0); }), kWhite, 1.2, 0.12);
        Line(p, cx - w - 4, top + 18, cx + w + 4, top + 18, 2.2, {0x6E, 0x8A, 0x5A});
        // One ribbon runs from the band down the right cheek to the jaw, where a bow would be
        // tied.
        Line(p, cx + w + 2, top + 20, cx + w - 4, cy + 46, 1.6, {0x6E, 0x8A, 0x5A});
        break;
    }
}

// ---------------------------------------------------------------- the props

void PaintProp(Picture& p, const Sitter& s)
{
    // Props are painted last and in literal coordinates, mostly in the lower right corner. They do
    // not follow the head, so a wide hat or a long braid can lie partly under them.
    const Tone wood = Scale(kWalnut, 1.35), lightWood = {0xC8, 0x96, 0x5A};
    switch (s.prop) {
    case Prop::kPencilChart:
        Shape(p, {{150, 200}, {236, 188}, {244, 250}, {158, 262}}, kParchment, 1.2, 0.1);
        Arc(p, 164, 240, 190, 210, 226, 220, 1.2, {0x2F, 0x7F, 0x86});
        Arc(p, 172, 250, 200, 236, 232, 242, 0.8, kBrick, 0.7);
        Dab(p, 216, 206, 4, 4, kBrick, 0.5);
        // The pencil is drawn over the chart in four strokes: the yellow shaft, the wood at its
        // upper end, and a dark tip at each end.
        Line(p, 206, 236, 238, 170, 3.2, kSunstone);
        Line(p, 238, 170, 242, 162, 2.4, lightWood);
        Line(p, 203, 242, 206, 236, 1.6, kInk);
        Line(p, 240, 164, 241, 160, 1.2, kInk);
        break;
    case Prop::kLoupe:
        // The handle goes first so that the round rim covers its upper end.
        Line(p, 178, 218, 204, 240, 3.5, kInk);
        Ellipse(p, 170, 210, 16, 16, kSunstoneDeep, 1.2, 0.2);
        Ellipse(p, 170, 210, 12, 12, {0xCF, 0xE8, 0xF2}, 0.8, 0.1);
        for (int k = 0; k < 8; ++k) {   // a gear seen through it
            const double a = k * kPi / 4;
            Line(p, 170 + std::cos(a) * 4, 210 + std::sin(a) * 4, 170 + std::cos(a) * 8, 210 + std::sin(a) * 8, 1.4, kSunstoneDeep);
        }
        break;
    case Prop::kBee:
        for (int k = 0; k < 2; ++k) {
            const double x = 196 + k * 26, y = 150 - k * 40;
            Ellipse(p, x - 4, y - 8, 7, 5, kWhite, 0.8, 0.05, 0.85);
            Ellipse(p, x + 5, y - 8, 7, 5, kWhite, 0.8, 0.05, 0.85);
            Ellipse(p, x, y, 10, 7, {0xF4, 0xC8, 0x30}, 1.3, 0.2);
            for (int b = -1; b <= 1; b += 2)
                Line(p, x + b * 3.5, y - 6, x + b * 3.5, y + 6, 1.4, kInk);
            Dab(p, x + 10, y, 3.5, 3.5, kInk);
        }
        break;
    case Prop::kLever:
        Line(p, 186, 258, 208, 96, 4.2, wood);
        Shape(p, {{196, 84}, {222, 88}, {218, 112}, {192, 108}}, kSilverDeep, 1.4, 0.2);
        Shape(p, {{202, 92}, {214, 94}, {212, 104}, {200, 102}}, Scale(kSilverDeep, 0.5), 0, 0);
        break;
    case Prop::kChalk:
        Shape(p, {{150, 180}, {250, 170}, {254, 250}, {154, 262}}, {0x2E, 0x3A, 0x34}, 2.0, 0.1);
        Shape(p, {{150, 180}, {250, 170}, {254, 250}, {154, 262}}, Scale(kWalnut, 1.2), 0, 0, 0);
        // The letters are put together from strokes: three lines for the first, a line and two
        // bows for the second, one wide curve for the third. Each starts 26 pixels to the right of
        // the one before.
        for (int k = 0; k < 3; ++k) {   // A B C in chalk
            const double x = 170 + k * 26, y = 196;
            if (k == 0) {
                Line(p, x, y + 26, x + 8, y, 1.4, kWhite);
                Line(p, x + 8, y, x + 16, y + 26, 1.4, kWhite);
                Line(p, x + 4, y + 14, x + 12, y + 14, 1.2, kWhite);
            } else if (k == 1) {
                Line(p, x, y, x, y + 26, 1.4, kWhite);
                Arc(p, x, y, x + 18, y + 6, x, y + 13, 1.3, kWhite);
                Arc(p, x, y + 13, x + 20, y + 20, x, y + 26, 1.3, kWhite);
            } else {
                Arc(p, x + 16, y + 3, x - 8, y + 13, x + 16, y + 24, 1.4, kWhite);
            }
        }
        Line(p, 214, 240, 234, 232, 3, kWhite);
        break;
    case Prop::kKite:
        Shape(p, {{212, 20}, {242, 56}, {212, 106}, {184, 56}}, kBrick, 1.4, 0.15);
        Shape(p, {{212, 20}, {242, 56}, {212, 56}}, kSunstone, 0, 0.1);
        Shape(p, {{184, 56}, {212, 56}, {212, 106}}, kSunstone, 0, 0.1);
        Line(p, 212, 20, 212, 106, 0.8, kWalnut);
        Line(p, 184, 56, 242, 56, 0.8, kWalnut);
        Arc(p, 212, 106, 196, 136, 214, 168, 0.8, kInk);
        for (int k = 0; k < 4; ++k)
            Ellipse(p, 202 + (k % 2) * 6, 122 + k * 12, 5, 2.5, {0x2F, 0x7F, 0x86}, 0.8);
        break;
    case Prop::kOar:
    case Prop::kOarSack:
        Line(p, 40, 258, 62, 96, 3.8, wood);
        Shape(p, {{52, 100}, {70, 98}, {78, 36}, {66, 16}, {52, 34}}, wood, 1.3, 0.2);
        // Seven short turns around the shaft, going up 18 pixels and right 2.6 at a time, about
        // the same slant as the oar itself.
        for (int k = 0; k < 7; ++k)
            Line(p, 44 + k * 2.6, 236 - k * 18, 52 + k * 2.6, 237 - k * 18, 0.8, kInk);
        if (s.prop == Prop::kOarSack) {
            Shape(p, {{170, 262}, {172, 200}, {186, 186}, {222, 186}, {236, 200}, {240, 262}}, {0xE4, 0xD8, 0xB8}, 1.4, 0.2);
            Line(p, 184, 194, 224, 192, 2, kWalnut);
            Dab(p, 205, 228, 10, 7, Scale(kParchmentShade, 0.9), 0.8);
        }
        break;
    case Prop::kFloat:
        Ellipse(p, 206, 214, 24, 24, {0x4A, 0x9A, 0xD0}, 1.4, 0.25);
        Ellipse(p, 198, 204, 8, 6, {0xE8, 0xF6, 0xFF}, 0, 0, 0.8);
        for (int k = -1; k <= 1; ++k) {
            Arc(p, 183, 214 + k * 12, 206, 220 + k * 12, 229, 214 + k * 12, 0.7, kWalnut);
            Arc(p, 206 + k * 12, 191, 212 + k * 12, 214, 206 + k * 12, 237, 0.7, kWalnut);
        }
        break;
    case Prop::kTelescope:
        Shape(p, {{168, 196}, {224, 112}, {238, 122}, {182, 206}}, kSunstone, 1.4, 0.25);
        Shape(p, {{220, 104}, {242, 88}, {252, 104}, {232, 120}}, kSunstoneDeep, 1.4, 0.2);
        Ellipse(p, 247, 96, 5, 6, {0xCF, 0xE8, 0xF2}, 1.0);
        Line(p, 190, 166, 204, 176, 2.2, kSunstoneDeep);
        break;
    case Prop::kCrate:
        Shape(p, {{160, 196}, {246, 196}, {246, 262}, {160, 262}}, lightWood, 1.4, 0.2);
        for (int k = 0; k < 3; ++k)
            Line(p, 160, 210.0 + k * 20, 246, 210.0 + k * 20, 1.2, Scale(lightWood, 0.7));
        for (int k = 0; k < 9; ++k)   // straw sticking out
            Line(p, 166 + k * 9, 198, 160 + k * 10, 182 - (k % 3) * 4, 1.0, {0xE8, 0xCC, 0x6A});
        Shape(p, {{184, 196}, {204, 160}, {226, 166}, {210, 198}}, {0xBF, 0xE0, 0xF0}, 1.2, 0.1, 0.9);   // a pane
        break;
    case Prop::kYarn:
        Ellipse(p, 204, 222, 26, 26, {0xD8, 0x5A, 0x8A}, 1.4, 0.2);
        for (int k = -2; k <= 2; ++k)
            Arc(p, 182, 214 + k * 8, 204, 206 + k * 8, 228, 222 + k * 8, 0.8, {0xF4, 0xA8, 0xC4});
        Line(p, 190, 200, 236, 160, 1.8, Scale(kSilverDeep, 1.1));   // knitting needles
        Line(p, 200, 204, 248, 172, 1.8, Scale(kSilverDeep, 1.1));
        break;
    case Prop::kGoose:
        Ellipse(p, 210, 236, 30, 20, kWhite, 1.4, 0.15);
        Shape(p, {{196, 226}, {190, 170}, {200, 164}, {206, 224}}, kWhite, 1.4, 0.12);
        Ellipse(p, 198, 164, 10, 9, kWhite, 1.4, 0.1);
        Shape(p, {{188, 162}, {172, 166}, {188, 170}}, {0xF3, 0x9A, 0x2B}, 1.0, 0.1);
        Dab(p, 196, 161, 1.8, 1.8, kInk);
        Arc(p, 210, 228, 226, 236, 236, 228, 0.8, kSilver);
        break;
    case Prop::kRake:
        Line(p, 44, 258, 70, 60, 3.2, wood);
        Line(p, 40, 60, 104, 50, 3.6, wood);
        // The teeth climb 1.5 pixels for each 10 to the right, because the head of the rake slopes
        // upwards at nearly that rate.
        for (int k = 0; k < 7; ++k)
            Line(p, 43 + k * 10, 60 - k * 1.5, 42 + k * 10, 76 - k * 1.5, 1.6, wood);
        Shape(p, {{160, 262}, {182, 226}, {232, 226}, {252, 262}}, kWhite, 1.2, 0.15);   // a heap of salt
        break;
    case Prop::kCandle:
        // The glow is laid first, flat and at 35 percent, so the candle and its flame stand in
        // front of it.
        Ellipse(p, 206, 134, 30, 30, kSunstoneLight, 0, 0, 0.35);
        Shape(p, {{196, 156}, {216, 156}, {216, 246}, {196, 246}}, {0xF4, 0xE8, 0xD0}, 1.3, 0.15);
        Shape(p, {{184, 244}, {228, 244}, {232, 256}, {180, 256}}, kSunstoneDeep, 1.2, 0.2);
        Ellipse(p, 206, 140, 6, 12, {0xF3, 0x9A, 0x2B}, 0, 0.1);
        Ellipse(p, 206, 144, 3, 6, kSunstoneLight, 0, 0);
        Line(p, 206, 156, 206, 150, 0.7, kInk);
        break;
    case Prop::kThyme:
        for (int stem = 0; stem < 3; ++stem) {
            // The foot and the tip of a stem. The feet are 8 pixels apart and the tips 18, so the
            // bunch spreads upwards.
            const double bx = 200 + stem * 8, tx = 188 + stem * 18;
            Line(p, bx, 250, tx, 150, 1.1, Scale(kMoss, 0.8));
            for (int k = 0; k < 7; ++k) {
                // Finds the place along the stem for each pair of leaves. As k ends at 6, the last
                // pair sits at six sevenths of the height and leaves the tip free.
                const double t = k / 7.0, x = bx + (tx - bx) * t, y = 250 - 100 * t;
                Ellipse(p, x - 5, y, 5, 2.6, Scale(kMoss, 1.15), 0.6);
                Ellipse(p, x + 5, y - 4, 5, 2.6, kMoss, 0.6);
            }
        }
        Dab(p, 190, 150, 3, 3, {0xB8, 0x8A, 0xC8});
        Dab(p, 224, 148, 3, 3, {0xB8, 0x8A, 0xC8});
        break;
    case Prop::kLedger:
    case Prop::kBookGoat:
        // The cover is shared by both props. The ledger adds the edge of its pages, the other a
        // goat at the left shoulder, clear of the book.
        Shape(p, {{160, 196}, {236, 186}, {242, 256}, {166, 264}}, Scale(kBrick, 0.75), 1.5, 0.2);
        Shape(p, {{168, 200}, {232, 192}, {236, 250}, {172, 256}}, Scale(kBrick, 0.95), 0, 0.15);
        Line(p, 176, 212, 226, 206, 1.2, kSunstone);
        Line(p, 178, 240, 230, 234, 1.2, kSunstone);
        if (s.prop == Prop::kLedger) {
            Shape(p, {{160, 258}, {242, 250}, {242, 258}, {160, 266}}, kParchment, 1.0, 0.1);
        } else {
            // A goat looking over his shoulder.
            Ellipse(p, 46, 186, 18, 22, {0xE8, 0xE2, 0xD4}, 1.4, 0.2);
            Ellipse(p, 46, 208, 9, 8, {0xE8, 0xE2, 0xD4}, 1.2, 0.2);
            Arc(p, 36, 168, 26, 150, 34, 140, 2.0, Scale(kWalnut, 1.1));
            Arc(p, 56, 168, 66, 150, 58, 140, 2.0, Scale(kWalnut, 1.1));
            Ellipse(p, 26, 180, 8, 4, {0xE8, 0xE2, 0xD4}, 1.0, 0.2);
            Ellipse(p, 66, 180, 8, 4, {0xE8, 0xE2, 0xD4}, 1.0, 0.2);
            Dab(p, 40, 184, 2, 2.5, kInk);
            Dab(p, 52, 184, 2, 2.5, kInk);
            Shape(p, {{42, 214}, {50, 214}, {46, 230}}, {0xE8, 0xE2, 0xD4}, 1.0, 0.1);
        }
        break;
    case Prop::kThread:
        Shape(p, {{188, 196}, {228, 196}, {224, 204}, {192, 204}}, lightWood, 1.2, 0.2);
        Shape(p, {{192, 204}, {224, 204}, {224, 238}, {192, 238}}, {0xA8, 0x2E, 0x5A}, 1.2, 0.2);
        for (int k = 0; k < 6; ++k)
            Line(p, 193, 208.0 + k * 5, 223, 208.0 + k * 5, 0.6, Scale(Tone{0xA8, 0x2E, 0x5A}, 1.3));
        Shape(p, {{188, 238}, {228, 238}, {224, 246}, {192, 246}}, lightWood, 1.2, 0.2);
        Arc(p, 224, 220, 244, 190, 236, 150, 0.9, {0xA8, 0x2E, 0x5A});
        Line(p, 232, 130, 240, 164, 1.2, kSilverDeep);
        break;
    case Prop::kBell:
        Shape(p, {{186, 170}, {228, 170}, {236, 226}, {248, 240}, {166, 240}, {178, 226}}, kSunstoneDeep, 1.5, 0.3);
        Ellipse(p, 207, 170, 21, 10, kSunstoneDeep, 1.4, 0.25);
        Ellipse(p, 207, 244, 6, 6, kWalnut, 1.0);
        Line(p, 184, 192, 180, 226, 2.0, kSunstoneLight, 0.7);
        Line(p, 207, 160, 207, 150, 2.5, kInk);
        break;
    case Prop::kFlourSack:
        Shape(p, {{160, 262}, {164, 196}, {180, 178}, {234, 178}, {248, 196}, {252, 262}}, {0xEE, 0xE6, 0xD2}, 1.4, 0.2);
        Line(p, 176, 188, 238, 186, 2.2, kWalnut);
        for (int k = -1; k <= 1; ++k) {   // a wheat ear printed on it
            Line(p, 206, 250, 206 + k * 10, 214, 1.0, kSunstoneDeep);
            // The grains move towards the middle as they go down, by a fifth of the spread at a
            // time, because the three stalks meet at the foot.
            for (int g = 0; g < 3; ++g)
                Dab(p, 206 + k * 10 * (1 - g * 0.2), 216 + g * 7, 2.4, 3.6, kSunstone);
        }
        break;
    case Prop::kScroll:
        Shape(p, {{156, 200}, {240, 190}, {244, 240}, {160, 250}}, kParchment, 1.2, 0.12);
        Ellipse(p, 158, 225, 7, 26, Scale(kParchment, 0.9), 1.2, 0.2);
        Ellipse(p, 242, 215, 7, 26, Scale(kParchment, 0.9), 1.2, 0.2);
        for (int k = 0; k < 4; ++k)
            Line(p, 172, 208.0 + k * 9, 228, 201.0 + k * 9, 0.9, Mix(kInk, kParchment, 0.4));
        Dab(p, 210, 246, 7, 7, kBrick);   // the seal
        break;
    case Prop::kLoafMonkey:
        Ellipse(p, 206, 236, 30, 18, {0xC8, 0x86, 0x3E}, 1.4, 0.25);
        Ellipse(p, 232, 220, 12, 11, {0xC8, 0x86, 0x3E}, 1.4, 0.25);
        Shape(p, {{242, 218}, {254, 222}, {242, 226}}, kSunstoneDeep, 1.0, 0.1);
        Dab(p, 234, 216, 1.8, 1.8, kInk);
        Arc(p, 186, 232, 198, 226, 212, 230, 1.0, Scale(Tone{0xC8, 0x86, 0x3E}, 1.25));
        // Crumb the monkey on her shoulder, after a bun.
        Ellipse(p, 44, 160, 18, 22, {0x7A, 0x52, 0x30}, 1.4, 0.25);
        Ellipse(p, 46, 132, 15, 14, {0x7A, 0x52, 0x30}, 1.4, 0.25);
        Ellipse(p, 47, 136, 9, 8, {0xD8, 0xB0, 0x86}, 0.8, 0.15);
        Ellipse(p, 31, 128, 5, 6, {0xD8, 0xB0, 0x86}, 1.0, 0.15);
        Ellipse(p, 62, 128, 5, 6, {0xD8, 0xB0, 0x86}, 1.0, 0.15);
        Dab(p, 42, 132, 1.8, 1.8, kInk);
        Dab(p, 51, 132, 1.8, 1.8, kInk);
        Arc(p, 42, 140, 47, 143, 52, 140, 0.8, kInk);
        Arc(p, 28, 176, 10, 186, 16, 210, 2.2, {0x7A, 0x52, 0x30});
        break;
    case Prop::kLantern:
        // A flat, pale disc for the light, painted before the lantern so that the metal and the
        // panes cover its middle.
        Ellipse(p, 206, 208, 36, 36, kSunstoneLight, 0, 0, 0.35);
        Shape(p, {{190, 184}, {222, 184}, {226, 236}, {186, 236}}, Scale(kSilverDeep, 0.8), 1.4, 0.2);
        Shape(p, {{195, 189}, {217, 189}, {220, 231}, {192, 231}}, {0xFF, 0xE8, 0xA0}, 0, 0.1);
        Ellipse(p, 206, 212, 4, 8, {0xF3, 0x9A, 0x2B}, 0, 0);
        Shape(p, {{186, 184}, {226, 184}, {206, 170}}, Scale(kSilverDeep, 0.7), 1.2, 0.2);
        Arc(p, 198, 172, 206, 156, 214, 172, 1.4, Scale(kSilverDeep, 0.7));
        break;
    case Prop::kHammer:
        Line(p, 184, 256, 222, 150, 3.2, lightWood);
        Shape(p, {{200, 136}, {244, 150}, {238, 170}, {194, 156}}, Scale(kWalnut, 1.1), 1.4, 0.25);
        break;
    case Prop::kCompass: {
        const double cx = 208, cy = 216;
        Ellipse(p, cx, cy, 30, 30, kSunstoneDeep, 1.4, 0.2);
        Ellipse(p, cx, cy, 25, 25, kParchment, 0.8, 0.1);
        for (int k = 0; k < 8; ++k) {
            // Starts at the top of the dial and goes round by 45 degrees. Even points are 22 long
            // and odd ones 12, so the four main directions stand out, and the first is red.
            const double a = -kPi / 2 + k * kPi / 4, len = k % 2 ? 12 : 22;
            Shape(p, {{cx + std::cos(a) * len, cy + std::sin(a) * len}, {cx + std::cos(a + 0.5) * 5, cy + std::sin(a + 0.5) * 5},
                      {cx + std::cos(a - 0.5) * 5, cy + std::sin(a - 0.5) * 5}},
                  k == 0 ? kBrick : k % 2 ? kParchmentShade : Tone{0x2E, 0x4E, 0x7E}, 0.6, 0.1);
        }
        Dab(p, cx, cy, 3, 3, kSunstone);
        break;
    }
    case Prop::kPot:
        Ellipse(p, 206, 222, 30, 28, {0xE8, 0xC0, 0x3A}, 1.5, 0.28);
        Shape(p, {{190, 188}, {222, 188}, {218, 200}, {194, 200}}, {0xE8, 0xC0, 0x3A}, 1.2, 0.2);
        Ellipse(p, 206, 188, 17, 5, Scale(Tone{0xE8, 0xC0, 0x3A}, 0.6), 1.0);
        Arc(p, 184, 214, 188, 202, 196, 196, 2.0, {0xFF, 0xF0, 0xB0}, 0.8);
        Arc(p, 180, 230, 206, 240, 232, 230, 1.4, kBrick, 0.6);
        break;
    case Prop::kFalcon:
        Ellipse(p, 208, 170, 18, 28, {0x8A, 0x64, 0x44}, 1.4, 0.3);
        Ellipse(p, 202, 178, 10, 18, {0xE4, 0xD4, 0xB8}, 0, 0.15);
        for (int k = 0; k < 4; ++k)
            Arc(p, 196, 168 + k * 7, 202, 171 + k * 7, 208, 168 + k * 7, 0.6, {0x8A, 0x64, 0x44});
        Ellipse(p, 206, 136, 12, 12, {0x6A, 0x4A, 0x30}, 1.4, 0.2);
        Shape(p, {{194, 134}, {184, 140}, {194, 142}}, kSunstone, 1.0, 0.1);
        Dab(p, 200, 133, 2.4, 2.4, kInk);
        Shape(p, {{208, 196}, {224, 196}, {218, 222}}, {0x6A, 0x4A, 0x30}, 1.2, 0.2);
        Shape(p, {{166, 204}, {246, 204}, {246, 220}, {166, 220}}, {0x8A, 0x5A, 0x34}, 1.2, 0.2);   // her glove
        Shape(p, {{214, 150}, {236, 140}, {234, 152}}, kParchment, 1.0, 0.1);   // the letter
        break;
    case Prop::kSlateStars:
        Shape(p, {{156, 188}, {244, 180}, {248, 256}, {160, 264}}, {0x3A, 0x40, 0x48}, 2.2, 0.1);
        for (int k = 0; k < 5; ++k)
            Sparkle(p, 172 + (k * 19) % 64, 200 + (k * 23) % 48, 4, kWhite);
        // These two strokes join the first three stars and repeat their positions: for k = 0, 1
        // and 2 the formula above gives (172, 200), (191, 223) and (210, 246). A change to that
        // formula must be carried over here.
        Line(p, 172, 200, 191, 223, 0.6, kWhite, 0.7);
        Line(p, 191, 223, 210, 246, 0.6, kWhite, 0.7);
        break;
    case Prop::kSunstone: {
        // A sunstone set in his chain.
        const double cx = kHeadX, cy = 236;
        // The rays start at the stone's rim, so the disc painted after them covers their round
        // inner ends.
        for (int r = 0; r < 12; ++r) {
            const double a = r * kPi / 6;
            Line(p, cx + std::cos(a) * 10, cy + std::sin(a) * 10, cx + std::cos(a) * 18, cy + std::sin(a) * 18, 1.6, kSunstoneLight);
        }
        Ellipse(p, cx, cy, 10, 10, kSunstone, 1.4, 0.3);
        Dab(p, cx - 3, cy - 3, 3, 3, kSunstoneLight);
        break;
    }
    case Prop::kNone:
        break;
    }
}

// The bust in its round frame, the soft alpha at its edge kept: what the
// portrait, its small copy and the puzzle are made from.
Picture PortraitSoft(const Sitter& s)
{
    // Starts opaque, and that matters at the end: pixels well inside the frame keep the alpha they
    // have, as the loop below sets alpha at the rim and outside it.
    Picture p(kSize, kSize, 0xFF000000);
    // Painted from back to front, each layer covering the one before. Swapping two calls changes
    // what hides what: Body has to follow HairBack to cover long hair at the shoulders, and
    // HairFront has to follow PaintFace for the fringe to lie on the forehead.
    Backdrop(p, s);
    HairBack(p, s);
    Body(p, s);
    // The hood is the one hat painted before the face. The opposite test further down keeps it
    // from being painted again over the face and the fringe.
    if (s.hat == Hat::kHood)
        Headwear(p, s);
    // White linen behind the face, 10 pixels wider than the head and reaching down beside the
    // cheeks. The face then covers its middle, and Headwear adds the crown over the hair.
    if (s.hat == Hat::kCoif)
        Shape(p, Around(kHeadX, kHeadY - 6, [&](double a) {
                  return std::make_pair(s.face.width + 10, std::sin(a) > 0 ? s.face.height * 0.6 : s.face.height + 10);
              }),
              kWhite, 1.3, 0.18);
    PaintFace(p, s);
    HairFront(p, s);
    if (s.hat != Hat::kHood)
        Headwear(p, s);
    // Last of the figure but before the frame, so a prop that reaches the rim is trimmed by the
    // circle like the rest.
    PaintProp(p, s);
    const double r = kSize / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint8_t* px = &p.rgba[size_t(y * kSize + x) * 4];
            // The paper grain multiplies the three channels by one factor, so it changes the
            // brightness and not the hue. It is applied before the frame's colour is set, which
            // leaves the rim even.
            const double f = 1.0 + PaperNoise(x, y) * 0.8;
            for (int c = 0; c < 3; ++c)
                px[c] = uint8_t(std::clamp(px[c] * f, 0.0, 255.0));
            // Distance from the pixel's centre to the circle of radius 130, positive inside. The
            // circle touches the middle of all four sides of the canvas.
            const double inside = r - Hypot(x + 0.5 - r, y + 0.5 - r);
            // A ring 3 pixels wide in plain walnut. Its outermost pixel is softened through alpha:
            // at 0.25 inside the circle alpha is 0.75 * 255, rounded to 191, and from 0.5 inside
            // it is full.
            if (inside < 3.0 && inside > -0.5) {
                px[0] = kWalnut.r;
                px[1] = kWalnut.g;
                px[2] = kWalnut.b;
                px[3] = uint8_t(std::lround(255 * std::min(1.0, inside + 0.5)));
            } else if (inside <= -0.5) {
                // Alpha alone is cleared and the painted colour stays in the corners. Code that
                // averages pixels of this picture has to weight them by alpha, as SmallPortrait
                // does.
                px[3] = 0;
            }
        }
    return p;
}

// ---------------------------------------------------------------- what is cut from the portrait

// The portrait as a pale sepia drawing on parchment: the puzzle's picture
// while its pieces are missing. The edges of the painting give the lines;
// its darks a faint wash.
Picture PuzzleBackground(const Picture& portrait)
{
    // One number serves as width, height and row length, so the portrait must be square.
    const int n = portrait.width;
    Picture p(n, n, 0x00000000);
    // Brightness of one pixel, with green weighted most. The coordinates are clamped, so the
    // filter below may ask for a pixel beyond the border and gets the nearest one inside.
    auto lum = [&](int x, int y) {
        x = std::clamp(x, 0, n - 1);
        y = std::clamp(y, 0, n - 1);
        const uint8_t* q = &portrait.rgba[size_t(y * n + x) * 4];
        return 0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2];
    };
    const Tone sepia = {0x8C, 0x64, 0x3C};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The Sobel filter: right column minus left, with the middle row counted twice, and
            // the same from top to bottom just below. Flat areas give 0, a change of brightness
            // gives a large value.
            const double gx = lum(x + 1, y - 1) + 2 * lum(x + 1, y) + lum(x + 1, y + 1) - lum(x - 1, y - 1) -
                              2 * lum(x - 1, y) - lum(x - 1, y + 1);
            const double gy = lum(x - 1, y + 1) + 2 * lum(x, y + 1) + lum(x + 1, y + 1) - lum(x - 1, y - 1) -
                              2 * lum(x, y - 1) - lum(x + 1, y - 1);
            // A clean upright step of 55 brightness levels gives 4 * 55 = 220 and so already a
            // full line; stronger edges are cut off at 1.
            const double edge = std::min(1.0, Hypot(gx, gy) / 220.0);
            // The wash: black adds 0.16 of sepia and white none, so large dark areas stay faint
            // beside the lines.
            const double tone = (255 - lum(x, y)) / 255.0 * 0.16;
            // The cap of 0.85 is reached where a full line crosses a dark area, 0.75 + 0.16 = 0.91
            // on black. It keeps the darkest line from becoming pure sepia.
            const Tone c = Mix(kParchment, sepia, std::min(0.85, edge * 0.75 + tone));
            const double f = 1.0 + PaperNoise(x, y) * 0.6;
            uint8_t* px = &p.rgba[size_t(y * n + x) * 4];
            px[0] = uint8_t(std::clamp(c.r * f, 0.0, 255.0));
            px[1] = uint8_t(std::clamp(c.g * f, 0.0, 255.0));
            px[2] = uint8_t(std::clamp(c.b * f, 0.0, 255.0));
            // Alpha is taken over from the portrait, so the background has exactly the round
            // outline that the finished puzzle has.
            px[3] = portrait.rgba[size_t(y * n + x) * 4 + 3];
        }
    return p;
}

// A rectangle of the portrait in pixels: its upper left corner, then its size. It must lie wholly
// inside the portrait, as Piece reads from it without checking.
struct Cut {
    int x, y, w, h;
};

// The cuts of a puzzle: 2 or 3 pieces one above the other, or the
// emperor's 3 by 2. The inventory bar shows each piece 50 pixels high, so
// a piece as wide as the portrait keeps a readable part of the face there
// (a half 100 pixels wide, a third 150), where a cut side by side left a
// strip of 25 or 17 pixels.
std::vector<Cut> Cuts(int pieces)
{
    // The rectangles are written for a portrait of 260 by 260 and cover it without gap or overlap.
    if (pieces == 2)
        return {{0, 0, 260, 130}, {0, 130, 260, 130}};
    // 260 does not divide by 3, so the last piece is 86 high and the other two 87.
    if (pieces == 3)
        return {{0, 0, 260, 87}, {0, 87, 260, 87}, {0, 174, 260, 86}};
    // Any count other than 2 or 3 ends up here and gets six pieces. They are listed row by row,
    // which fixes their file numbers: the fourth is the left one of the lower row, at (0, 130) and
    // 87 wide.
    std::vector<Cut> cuts;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            cuts.push_back({column * 87, row * 130, column == 2 ? 86 : 87, 130});
    return cuts;
}

// A piece cut from the portrait: a 2 px parchment edge along each cut (not
// along the portrait's own round edge) and, inside each cut, a small
// jigsaw notch half way along it.
Picture Piece(const Picture& portrait, const Cut& c)
{
    Picture p(c.w, c.h, 0x00000000);
    // A side is a cut when it does not lie on the portrait's border. In the puzzle of two, the
    // upper piece has a cut at its bottom and nowhere else.
    const bool cutLeft = c.x > 0, cutRight = c.x + c.w < portrait.width, cutTop = c.y > 0,
               cutBottom = c.y + c.h < portrait.height;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint8_t* q = &portrait.rgba[size_t((c.y + y) * portrait.width + c.x + x) * 4];
            uint8_t* px = &p.rgba[size_t(y * c.w + x) * 4];
            std::copy(q, q + 4, px);
            // The first four tests give the 2 pixel edge along the cuts. The last four add a line
            // of one pixel on all sides, which on an uncut side shows just where the round
            // portrait touches its border.
            const bool edge = (cutLeft && x < 2) || (cutRight && x >= c.w - 2) || (cutTop && y < 2) ||
                              (cutBottom && y >= c.h - 2) || x == 0 || y == 0 || x == c.w - 1 || y == c.h - 1;
            // Transparent pixels are passed over and alpha is left alone, so the piece keeps the
            // portrait's round corner instead of getting a full rectangular frame.
            if (edge && q[3] > 0) {
                px[0] = kParchment.r;
                px[1] = kParchment.g;
                px[2] = kParchment.b;
            }
        }
    // The notches: a half ring of parchment bulging in from each cut.
    auto notch = [&](double nx, double ny) {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Distance from a ring of radius 7 around the given point. The point lies on the
                // piece's edge, so half of the ring falls inside the piece.
                const double d = std::fabs(Hypot(x + 0.5 - nx, y + 0.5 - ny) - 7);
                uint8_t* px = &p.rgba[size_t(y * c.w + x) * 4];
                if (d < 1.2 && px[3] > 0) {
                    // Full parchment within 0.2 pixels of the ring's line, fading out at 1.2,
                    // which makes the stroke about 2 pixels wide with soft edges.
                    const double t = std::clamp(1.2 - d, 0.0, 1.0);
                    px[0] = uint8_t(px[0] + (kParchment.r - px[0]) * t);
                    px[1] = uint8_t(px[1] + (kParchment.g - px[1]) * t);
                    px[2] = uint8_t(px[2] + (kParchment.b - px[2]) * t);
                }
            }
    };
    // Two neighbours put their notch at the same point of the portrait: in the puzzle of two, the
    // upper piece at (130, 130) in its own pixels and the lower at (130, 0). Side by side the two
    // halves make a whole ring.
    if (cutLeft) notch(0, c.h / 2.0);
    if (cutRight) notch(c.w, c.h / 2.0);
    if (cutTop) notch(c.w / 2.0, 0);
    if (cutBottom) notch(c.w / 2.0, c.h);
    return p;
}

// The portrait for the card back: 100 x 125, the bust cut from the middle
// of the round portrait and shrunk (each pixel the average of the block it
// covers), inside an oval that the back's oval frame lies over.
Picture SmallPortrait(const Picture& soft)
{
    constexpr int w = 100, h = 125;
    // Portrait pixels per pixel of the small picture, 260 / 125 = 2.08, used for both directions
    // so that the face is not distorted.
    const double scale = double(soft.height) / h;
    // The 100 columns need 208 pixels of the portrait; the remaining 52 are left out in equal
    // parts, so the reading starts at column 26.
    const double left = (soft.width - w * scale) / 2;
    Picture p(w, h, 0x00000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            // Each block ends where the next one starts, so no row is skipped or used twice. As
            // the scale is not whole, the blocks are 2 or 3 rows high: row 0 takes rows 0 and 1,
            // row 12 takes 24 to 26. The second test guards against a step past the last row.
            for (int sy = int(y * scale); sy < int((y + 1) * scale) && sy < soft.height; ++sy)
                for (int sx = int(left + x * scale); sx < int(left + (x + 1) * scale) && sx < soft.width; ++sx) {
                    const uint8_t* q = &soft.rgba[size_t(sy * soft.width + sx) * 4];
                    // Colours are weighted by alpha. Without that, the paint left under the
                    // transparent corners would bleed into the soft rim.
                    const double a = q[3] / 255.0;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += q[k] * a;
                    sum[3] += a;
                    ++n;
                }
            // A block with no visible pixel stays transparent, and the division by the summed
            // alpha below cannot be by zero.
            if (n == 0 || sum[3] <= 0)
                continue;
            // The depth inside an oval that touches all four sides, scaled to pixels by half the
            // width, so its border fades over about a pixel at the left and right and a little
            // more at the top and bottom.
            const double oval = std::clamp((1 - Hypot((x + 0.5 - w / 2.0) / (w / 2.0), (y + 0.5 - h / 2.0) / (h / 2.0))) * w / 2.0 + 0.5,
                                           0.0, 1.0);
            uint8_t* px = &p.rgba[size_t(y * w + x) * 4];
            for (int k = 0; k < 3; ++k)
                px[k] = uint8_t(std::lround(sum[k] / sum[3]));
            // Colour is divided by the summed alpha, alpha itself by the number of pixels. A block
            // of four with two opaque pixels keeps their full colour and gets alpha 128 before the
            // oval is applied.
            px[3] = uint8_t(std::lround(255 * sum[3] / n * oval));
        }
    return p;
}

// The pieces of a member's front puzzle: none for the root, two for the
// generations nearest to her, three further up, six for the emperor.
int PieceCount(const Sitter& s)
{
    // The tests run from the highest generation down, so the order matters: 12 gives none, 11 and
    // 10 give two, 9 to 2 give three and 1 gives six.
    if (s.generation >= 12)
        return 0;
    if (s.generation >= 10)
        return 2;
    return s.generation == 1 ? 6 : 3;
}

}  // namespace

// The portrait with its soft alpha, painted anew on each call, so a caller that needs it
// repeatedly should keep the result. The id is compared exactly, upper and lower case included.
Picture MemberPortrait(const std::string& shortId)
{
    for (const Sitter& s : kSitters)
        if (shortId == s.shortId)
            return PortraitSoft(s);
    // An unknown id gives a default-made Picture and no error, so the caller has to check for it.
    return Picture();
}

ASSET_GENERATOR(FamilyTreePortraits)
{
    // The folder is joined without a separator, so gameDir has to end with one.
    const std::string dir = gameDir + "images/familytree/portraits/";
    bool ok = true;
    for (const Sitter& s : kSitters) {
        // Painted once per member; all files of that member are made from this copy, so the
        // pieces, the background and the portrait fit each other.
        const Picture soft = PortraitSoft(s);
        // FlattenToKey works on the picture it is given, so it gets a copy. The small portrait and
        // the pieces still need the soft alpha of the original.
        Picture keyed = soft;
        FlattenToKey(keyed);
        // The write stands before the && so that it runs even after an earlier failure. One file
        // that cannot be written makes the result false but does not stop the others.
        ok = WritePng(dir + "portrait_" + s.shortId + ".png", keyed) && ok;
        ok = WritePng(dir + "portraitsmall_" + s.shortId + ".png", SmallPortrait(soft)) && ok;
        const int pieces = PieceCount(s);
        // A member without a puzzle gets the two portraits and no background. With the present
        // table a full run writes 180 files: 62 portraits, 30 backgrounds and 88 pieces.
        if (pieces == 0)
            continue;
        // Made from the soft picture and flattened afterwards, since PuzzleBackground copies the
        // alpha that the key is then made from.
        Picture background = PuzzleBackground(soft);
        FlattenToKey(background);
        ok = WritePng(dir + "pzback_" + s.shortId + ".png", background) && ok;
        // The pieces are numbered from 1 in the order of Cuts, so a change of that order changes
        // which part of the picture a file name stands for.
        int i = 1;
        for (const Cut& c : Cuts(pieces))
            ok = WritePng(dir + "pz_" + s.shortId + "_" + std::to_string(i++) + ".png", Piece(soft, c)) && ok;
    }
    return ok;
}
