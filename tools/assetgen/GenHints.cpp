// The pop-up hints' speech balloons: a sheet of parchment with a walnut
// outline and a tail, in four shapes by where the tail sits (bottom left,
// bottom right, top left, top right), with see-through surroundings; and
// the balloon's "OK" button. The tail's tip sits 40 pixels in from the
// balloon's side on its top or bottom edge, which the hints configuration's
// balloon offsets put on the point a hint shows. A narrow set serves a hint
// that must stand in a narrow room beside what it names, a low one a short
// text that must stand in the low room between a board's top row and the
// top of the screen. The side sets have their tail leaving the balloon's
// right or left side near its top, for a hint that stands beside what it
// names where there is no room above or below it. The aimed sets move the
// tail along the top or bottom edge: one has its tip almost at the
// balloon's corner, so the balloon stands beside a line of squares while
// its tail reaches onto the orbel at the line's end; a low one has its
// tail in the middle of its long edge, to reach down to a square halfway
// along a board's top row from the room above it.
#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr int kWidth = 400;
constexpr int kNarrowWidth = 220;
constexpr int kHeight = 192;
constexpr int kLowWidth = 448;
constexpr int kLowHeight = 96;
constexpr double kTail = 26;         // the tail's height; the body fills the rest
constexpr double kTipInset = 40;     // the tip, in from the balloon's side
constexpr double kBaseFrom = 62;     // where the tail leaves the body, in from the side
constexpr double kBaseTo = 112;
constexpr double kRadius = 22;
constexpr double kOutline = 3;
// The balloons whose tail leaves their side: the tail's columns, its tip's
// row and the rows where it leaves the body; a narrow one beside a board's
// preview, a wide one beside a card.
constexpr double kSideTail = 18;
constexpr double kSideTipY = 28;
constexpr double kSideBaseFrom = 40;
constexpr double kSideBaseTo = 78;
constexpr int kSideNarrowWidth = 126;
constexpr int kSideWideWidth = 226;

struct Vec {
    double x, y;
};

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

// Signed distance to a rounded rectangle (negative inside).
double RoundedBox(Vec p, double left, double top, double right, double bottom, double r)
{
    const double hx = (right - left) / 2 - r;
    const double hy = (bottom - top) / 2 - r;
    const double qx = std::abs(p.x - (left + right) / 2) - hx;
    const double qy = std::abs(p.y - (top + bottom) / 2) - hy;
    const double outside = Hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

// Signed distance to a triangle (negative inside).
double Triangle(Vec p, Vec a, Vec b, Vec c)
{
    const Vec edges[3][2] = {{a, b}, {b, c}, {c, a}};
    double best = 1e9;
    int sign = 0;
    for (const auto& e : edges) {
        const Vec d = Sub(e[1], e[0]);
        const Vec w = Sub(p, e[0]);
        const double t = std::clamp(Dot(w, d) / Dot(d, d), 0.0, 1.0);
        best = std::min(best, Hypot(w.x - d.x * t, w.y - d.y * t));
        sign += Cross(d, w) > 0 ? 1 : -1;
    }
    // Inside when the point lies on the same side of all three edges.
    return std::abs(sign) == 3 ? -best : best;
}

// Parchment in a walnut outline over a rounded body and its tail, with a
// thin gilt line inside the body's edge, as on the dialogs.
Picture Parchment(int width, int height, double left, double top, double right, double bottom, Vec tip, Vec baseA,
                  Vec baseB)
{
    Picture p(width, height, 0x00000000);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec q{x + 0.5, y + 0.5};
            const double body = RoundedBox(q, left, top, right, bottom, kRadius);
            const double d = std::min(body, Triangle(q, tip, baseA, baseB));
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            // Walnut along the outline, blending into the parchment inside.
            const double inner = std::clamp(-d - kOutline + 0.5, 0.0, 1.0);
            const double shade = std::clamp((y - top) / (bottom - top), 0.0, 1.0);
            Tone paper = Mix(kParchment, kParchmentShade, 0.15 + 0.45 * shade);
            const double grain = 1.0 + PaperNoise(x, y) * 0.6;
            paper = {uint8_t(std::clamp(paper.r * grain, 0.0, 255.0)), uint8_t(std::clamp(paper.g * grain, 0.0, 255.0)),
                     uint8_t(std::clamp(paper.b * grain, 0.0, 255.0))};
            Tone c = Mix(kWalnut, paper, inner);
            const double gilt = std::clamp(1.0 - std::abs(body + 6.5) * 1.4, 0.0, 1.0);
            c = Mix(c, kSunstoneDeep, gilt * 0.55);
            p.Set(x, y, c.r, c.g, c.b, uint8_t(std::lround(coverage * 255)));
        }
    }
    return p;
}

// Where the tail stands along the balloon's top or bottom edge, in from the
// side it serves: its tip, and where it leaves the body.
struct TailSpot {
    double tip, baseFrom, baseTo;
};
constexpr TailSpot kUsualTail{kTipInset, kBaseFrom, kBaseTo};

Picture Balloon(bool tailAtBottom, bool tailAtLeft, int width = kWidth, int height = kHeight,
                TailSpot tail = kUsualTail)
{
    const double bodyTop = tailAtBottom ? 0.5 : kTail;
    const double bodyBottom = tailAtBottom ? height - kTail : height - 0.5;
    const double edgeY = tailAtBottom ? bodyBottom - kRadius / 2 : bodyTop + kRadius / 2;
    const double tipY = tailAtBottom ? height - 1.0 : 1.0;
    auto along = [tailAtLeft, width](double inset) { return tailAtLeft ? inset : width - inset; };
    const Vec tip{along(tail.tip), tipY};
    const Vec baseA{along(tail.baseFrom), edgeY};
    const Vec baseB{along(tail.baseTo), edgeY};
    return Parchment(width, height, 0.5, bodyTop, width - 0.5, bodyBottom, tip, baseA, baseB);
}

// A balloon whose tail leaves its side near the top, for a hint that stands
// beside what it names: the tail takes kSideTail columns at the right or
// the left, its tip kSideTipY rows down.
Picture SideBalloon(bool tailAtRight, int width, int height = kHeight)
{
    const double left = tailAtRight ? 0.5 : kSideTail;
    const double right = tailAtRight ? width - kSideTail : width - 0.5;
    const double edgeX = tailAtRight ? right - kRadius / 2 : left + kRadius / 2;
    const Vec tip{tailAtRight ? width - 1.0 : 1.0, kSideTipY};
    return Parchment(width, height, left, 0.5, right, height - 0.5, tip, Vec{edgeX, kSideBaseFrom},
                     Vec{edgeX, kSideBaseTo});
}

}  // namespace

ASSET_GENERATOR(HintBalloons)
{
    const std::string dir = gameDir + "images/hints/";
    const ButtonStyle done{kParchment, kParchmentShade, kWalnut, kWalnut, 18};
    return WritePng(dir + "balloon_dl.png", Balloon(true, true)) &&
           WritePng(dir + "balloon_dr.png", Balloon(true, false)) &&
           WritePng(dir + "balloon_ul.png", Balloon(false, true)) &&
           WritePng(dir + "balloon_ur.png", Balloon(false, false)) &&
           WritePng(dir + "balloon_dl_narrow.png", Balloon(true, true, kNarrowWidth)) &&
           WritePng(dir + "balloon_dr_narrow.png", Balloon(true, false, kNarrowWidth)) &&
           WritePng(dir + "balloon_ul_narrow.png", Balloon(false, true, kNarrowWidth)) &&
           WritePng(dir + "balloon_ur_narrow.png", Balloon(false, false, kNarrowWidth)) &&
           WritePng(dir + "balloon_dl_low.png", Balloon(true, true, kLowWidth, kLowHeight)) &&
           WritePng(dir + "balloon_dr_low.png", Balloon(true, false, kLowWidth, kLowHeight)) &&
           WritePng(dir + "balloon_ul_low.png", Balloon(false, true, kLowWidth, kLowHeight)) &&
           WritePng(dir + "balloon_ur_low.png", Balloon(false, false, kLowWidth, kLowHeight)) &&
           ButtonSheet(dir + "btn_done.png", 72, 36, "OK", done);
}

ASSET_GENERATOR(HintSideBalloons)
{
    const std::string dir = gameDir + "images/hints/";
    return WritePng(dir + "balloon_ur_side_narrow.png", SideBalloon(true, kSideNarrowWidth)) &&
           WritePng(dir + "balloon_ul_side_narrow.png", SideBalloon(false, kSideNarrowWidth)) &&
           WritePng(dir + "balloon_ur_side_wide.png", SideBalloon(true, kSideWideWidth)) &&
           WritePng(dir + "balloon_ul_side_wide.png", SideBalloon(false, kSideWideWidth));
}

// The aimed balloons. The corner set is as wide as the narrow one, its tip
// 8 pixels in from the side; the low middle set is a low balloon a little
// narrower than the low one (so that it stands off the side panel from a
// board's middle), its tip in the middle, where one picture serves both
// sides.
ASSET_GENERATOR(HintBalloonsAimed)
{
    constexpr TailSpot corner{8, 20, 64};
    constexpr int kLowMiddleWidth = 400;
    constexpr TailSpot middle{kLowMiddleWidth / 2.0, kLowMiddleWidth / 2.0 - 22, kLowMiddleWidth / 2.0 + 22};
    const std::string dir = gameDir + "images/hints/";
    return WritePng(dir + "balloon_dl_corner.png", Balloon(true, true, kNarrowWidth, kHeight, corner)) &&
           WritePng(dir + "balloon_dr_corner.png", Balloon(true, false, kNarrowWidth, kHeight, corner)) &&
           WritePng(dir + "balloon_ul_corner.png", Balloon(false, true, kNarrowWidth, kHeight, corner)) &&
           WritePng(dir + "balloon_ur_corner.png", Balloon(false, false, kNarrowWidth, kHeight, corner)) &&
           WritePng(dir + "balloon_d_low_middle.png", Balloon(true, true, kLowMiddleWidth, kLowHeight, middle)) &&
           WritePng(dir + "balloon_u_low_middle.png", Balloon(false, true, kLowMiddleWidth, kLowHeight, middle));
}
