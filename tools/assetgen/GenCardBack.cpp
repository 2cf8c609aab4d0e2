// The back of a member's card: the parchment page the member's texts are
// written on (faint ruled lines, a walnut edge like the front's and a small
// compass rose at the bottom left, clear of the close tab at the bottom
// right), and the oval walnut frame with its ribbon that lies round the
// small portrait at the page's top right.
#include <algorithm>
#include <cmath>
#include <string>

#include "Drawing.h"
#include "FastHypot.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCardW = 360;
constexpr int kCardH = 500;

Picture BackPage()
{
    Picture p(kCardW, kCardH, 0x00000000);
    RoundedPlate(p, 0, 0, kCardW, kCardH, 14, kParchment, Mix(kParchment, kParchmentShade, 0.6), kWalnut, 4.5);
    // Grain, then the ruled lines of the page between the edges.
    for (int y = 6; y < kCardH - 6; ++y)
        for (int x = 6; x < kCardW - 6; ++x) {
            uint8_t* px = &p.rgba[size_t(y * kCardW + x) * 4];
            if (px[3] < 255)
                continue;
            const double f = 1.0 + 0.035 * PaperNoise(x, y);
            for (int c = 0; c < 3; ++c)
                px[c] = uint8_t(std::clamp(px[c] * f, 0.0, 255.0));
        }
    // The lines the dates are written on, clear of the portrait's frame.
    const Tone rule = Mix(kParchmentShade, kWalnut, 0.18);
    for (int y = 113; y <= 209; y += 24)
        for (int x = 16; x < (y < 152 ? 236 : kCardW - 16); ++x)
            p.Blend(x, y, rule.r, rule.g, rule.b, 0.5);
    // An inner line round the page.
    const Tone line = Mix(kParchmentShade, kWalnut, 0.35);
    for (int y = 10; y < kCardH - 10; ++y)
        for (int x = 10; x < kCardW - 10; ++x) {
            const double d = std::min({x - 10.5, kCardW - 10.5 - x, y - 10.5, kCardH - 10.5 - y});
            if (d >= 0 && d < 1.0)
                p.Blend(x, y, line.r, line.g, line.b, 0.8);
        }
    // The compass rose: eight points round a ring, the north one darker.
    const double cx = 46, cy = kCardH - 46;
    const Tone rose = Mix(kWalnut, kParchmentShade, 0.35);
    for (int k = 0; k < 8; ++k) {
        const double a = -kPi / 2 + k * kPi / 4;
        const double len = k % 2 ? 14 : 24;
        const double side = 4.5;
        const double tipX = cx + std::cos(a) * len, tipY = cy + std::sin(a) * len;
        const double lx = cx + std::cos(a - kPi / 2) * side, ly = cy + std::sin(a - kPi / 2) * side;
        const double rx = cx + std::cos(a + kPi / 2) * side, ry = cy + std::sin(a + kPi / 2) * side;
        FillPolygon(p, {{lx, ly}, {tipX, tipY}, {rx, ry}}, k == 0 ? kWalnut : rose, 0.8);
    }
    for (int i = 0; i < 90; ++i) {
        const double a = i * 2 * kPi / 90;
        p.FillCircle(cx + std::cos(a) * 17, cy + std::sin(a) * 17, 0.7, rose.r, rose.g, rose.b);
    }
    p.FillCircle(cx, cy, 2.5, kWalnut.r, kWalnut.g, kWalnut.b);
    // Keyed like the card's face, so both sides have the same corners.
    FlattenToKey(p);
    return p;
}

// An oval ring of 112 x 137 round the 100 x 125 portrait (6 pixels at each
// side), carved walnut with a lighter bead, and a sunstone ribbon tied at
// its foot. The middle is clear.
Picture PortraitFrame()
{
    constexpr int w = 112, h = 137;
    Picture p(w, h, 0x00000000);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // How far inside the outer oval, and outside the inner one.
            const double outer = (1.0 - Hypot((x + 0.5 - cx) / (w / 2.0), (y + 0.5 - cy) / (h / 2.0))) * 56;
            const double inner = (Hypot((x + 0.5 - cx) / 48.0, (y + 0.5 - cy) / 60.5) - 1.0) * 48;
            const double coverage = std::clamp(std::min(outer, inner) + 0.5, 0.0, 1.0);
            if (coverage <= 0)
                continue;
            const double across = std::clamp(inner / std::max(1.0, inner + outer), 0.0, 1.0);
            Tone c = Mix(Mix(kWalnut, kParchment, 0.25), Mix(kWalnut, kInk, 0.45), std::fabs(across - 0.35) * 1.6);
            if (std::fabs(across - 0.5) < 0.12)
                c = Mix(kSunstoneDeep, kWalnut, 0.3);
            p.Blend(x, y, c.r, c.g, c.b, coverage);
        }
    // The ribbon: two tails and a knot over the frame's foot.
    const double ry = h - 9;
    FillPolygon(p, {{cx - 4, ry - 2}, {cx - 20, ry + 7}, {cx - 16, ry + 8.5}, {cx - 13, ry + 6}, {cx - 10, ry + 8.5}},
                kSunstoneDeep);
    FillPolygon(p, {{cx + 4, ry - 2}, {cx + 20, ry + 7}, {cx + 16, ry + 8.5}, {cx + 13, ry + 6}, {cx + 10, ry + 8.5}},
                kSunstoneDeep);
    FillPolygon(p, {{cx - 24, ry - 7}, {cx, ry - 1}, {cx - 24, ry + 4}}, kSunstone);
    FillPolygon(p, {{cx + 24, ry - 7}, {cx, ry - 1}, {cx + 24, ry + 4}}, kSunstone);
    RoundedPlate(p, cx - 5, ry - 6, 10, 10, 3, kSunstoneLight, kSunstone, kSunstoneDeep, 1.0);
    return p;
}

}  // namespace

ASSET_GENERATOR(FamilyTreeCardBack)
{
    const std::string dir = gameDir + "images/familytree/";
    bool ok = WritePng(dir + "nodebackingback.png", BackPage());
    ok = WritePng(dir + "nodebackoverlay.png", PortraitFrame()) && ok;
    return ok;
}
