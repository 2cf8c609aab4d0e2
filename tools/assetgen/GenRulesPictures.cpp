// The rules book's pictures: one strip of seven 300 x 160 frames, one a
// page, drawn on parchment with the board's own orbels. 1 a swap making a
// line of three on gold squares; 2 a whole board of gold and the tablet
// piece it wins; 3 a square turning silver, then gold; 4 the side panel's
// limits (time, swaps, orbels); 5 the locks and what opens them; 6 ice,
// sand, a boulder and a sinking stone; 7 the family tree up to the sun.
#include <algorithm>
#include <cmath>
#include <string>

#include "Drawing.h"
#include "ItemPictures.h"
#include "StoryArt.h"
#include "TextRender.h"

namespace {

constexpr int kW = 300;
constexpr int kH = 160;

// Lays one picture over another with its alpha.
void Stamp(Picture& dst, const Picture& src, int x, int y, double scale = 1.0)
{
    const int w = int(src.width * scale);
    const int h = int(src.height * scale);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int sx = std::min(src.width - 1, int(i / scale));
            const int sy = std::min(src.height - 1, int(j / scale));
            const uint8_t* s = &src.rgba[size_t(sy * src.width + sx) * 4];
            if (s[3] > 0) {
                dst.Blend(x + i, y + j, s[0], s[1], s[2], s[3] / 255.0);
            }
        }
    }
}

void Orbel(Picture& p, int type, double cx, double cy, double scale = 1.0)
{
    Stamp(p, ItemRestPicture(type), int(cx - 20 * scale), int(cy - 20 * scale), scale);
}

// A board square of the given tones, size s, its top-left at (x, y).
void Square(Picture& p, double x, double y, double s, Tone top, Tone bottom, Tone edge)
{
    RoundedPlate(p, x, y, s, s, s / 6, top, bottom, edge, 1.6);
}
void PlainSquare(Picture& p, double x, double y, double s)
{
    Square(p, x, y, s, kParchment, kParchmentShade, Mix(kWalnut, kParchmentShade, 0.5));
}
void GoldSquare(Picture& p, double x, double y, double s)
{
    Square(p, x, y, s, kSunstoneLight, kSunstone, kSunstoneDeep);
}
void SilverSquare(Picture& p, double x, double y, double s)
{
    Square(p, x, y, s, Tone{236, 240, 244}, kSilver, kSilverDeep);
}

// An arrow from a to b with a head at b.
void Arrow(Picture& p, double ax, double ay, double bx, double by, Tone c)
{
    const double a = std::atan2(by - ay, bx - ax);
    const double hx = bx - 9 * std::cos(a), hy = by - 9 * std::sin(a);
    Stroke(p, ax, ay, hx, hy, 2.2, c);
    FillPolygon(p, {{bx, by}, {hx - 6 * std::sin(a), hy + 6 * std::cos(a)}, {hx + 6 * std::sin(a), hy - 6 * std::cos(a)}},
                c);
}

// The shared page: parchment with a soft walnut edge.
Picture Page()
{
    Picture p(kW, kH, 0x00000000);
    RoundedPlate(p, 1, 1, kW - 2, kH - 2, 12, Mix(kParchment, Tone{255, 250, 236}, 0.5), kParchment,
                 Mix(kWalnut, kParchmentShade, 0.35), 2.0);
    return p;
}

void Label(Picture& p, const std::string& text, int cx, int cy, int size = 15)
{
    DrawCentredText(p, FontFile("DejaVuSerif-Bold.ttf"), size, text, cx, cy, kInk.r, kInk.g, kInk.b);
}

Picture SwapPage()
{
    Picture p = Page();
    PlainSquare(p, 30, 60, 44);
    PlainSquare(p, 76, 60, 44);
    Orbel(p, 6, 52, 82);
    Orbel(p, 5, 98, 82);
    Arrow(p, 58, 48, 96, 48, kWalnut);
    Arrow(p, 92, 118, 54, 118, kWalnut);
    Arrow(p, 134, 82, 160, 82, kSunstoneDeep);
    for (int i = 0; i < 3; ++i) {
        GoldSquare(p, 168 + i * 42, 60, 40);
        Orbel(p, 5, 188 + i * 42, 80, 0.9);
    }
    Sparkle(p, 184, 56, 7, kSunstoneLight);
    Sparkle(p, 262, 108, 6, kSunstoneLight);
    return p;
}

Picture GoldBoardPage()
{
    Picture p = Page();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            GoldSquare(p, 22 + c * 30, 22 + r * 30, 28);
        }
    }
    Sparkle(p, 40, 30, 6, kSunstoneLight);
    Sparkle(p, 140, 100, 7, kSunstoneLight);
    Arrow(p, 180, 80, 206, 80, kSunstoneDeep);
    Tablet(p, 250, 80, 58, 70, false, true);
    return p;
}

Picture SilverGoldPage()
{
    Picture p = Page();
    PlainSquare(p, 24, 52, 56);
    Orbel(p, 4, 52, 80, 1.1);
    Arrow(p, 90, 80, 116, 80, kWalnut);
    SilverSquare(p, 122, 52, 56);
    Orbel(p, 4, 150, 80, 1.1);
    Arrow(p, 188, 80, 214, 80, kSunstoneDeep);
    GoldSquare(p, 220, 52, 56);
    Sparkle(p, 266, 58, 8, kSunstoneLight);
    Label(p, "1st", 150, 130, 13);
    Label(p, "2nd", 248, 130, 13);
    return p;
}

Picture LimitsPage()
{
    Picture p = Page();
    for (int i = 0; i < 3; ++i) {
        RoundedPlate(p, 18 + i * 94, 24, 82, 112, 10, kParchment, kParchmentShade, kWalnut, 1.8);
    }
    ClockFace(p, 59, 68, 22, false);
    Stroke(p, 59, 68, 59, 52, 1.6, kInk);
    Stroke(p, 59, 68, 70, 72, 1.6, kInk);
    Label(p, "time", 59, 116, 14);
    Arrow(p, 130, 66, 176, 66, kWalnut);
    Arrow(p, 176, 78, 130, 78, kWalnut);
    Label(p, "swaps", 153, 116, 14);
    Orbel(p, 3, 236, 56, 0.8);
    Orbel(p, 6, 256, 70, 0.8);
    Orbel(p, 5, 232, 82, 0.8);
    Label(p, "orbels", 247, 116, 14);
    return p;
}

void Padlock(Picture& p, double cx, double cy)
{
    Stroke(p, cx - 7, cy - 2, cx - 7, cy - 10, 2.4, kSilverDeep);
    Stroke(p, cx + 7, cy - 2, cx + 7, cy - 10, 2.4, kSilverDeep);
    Stroke(p, cx - 7, cy - 10, cx + 7, cy - 10, 2.4, kSilverDeep);
    RoundedPlate(p, cx - 11, cy - 3, 22, 17, 3, kSunstone, kSunstoneDeep, kInk, 1.2);
    Disc(p, cx, cy + 5, 2.2, kInk);
}

void Basket(Picture& p, double cx, double cy)
{
    FillPolygon(p, {{cx - 13, cy - 6}, {cx + 13, cy - 6}, {cx + 9, cy + 11}, {cx - 9, cy + 11}}, Tone{176, 124, 70});
    for (int k = -2; k <= 2; ++k) Stroke(p, cx + k * 5, cy - 6, cx + k * 3.5, cy + 11, 0.8, kWalnut);
    Stroke(p, cx - 13, cy - 6, cx + 13, cy - 6, 1.6, kWalnut);
}

void Trap(Picture& p, double cx, double cy)
{
    RoundedPlate(p, cx - 13, cy - 12, 26, 24, 4, Tone{200, 184, 150}, Tone{170, 150, 112}, kWalnut, 1.4);
    for (int k = -1; k <= 1; ++k) Stroke(p, cx + k * 7, cy - 11, cx + k * 7, cy + 11, 1.1, kWalnut);
}

void CoinLock(Picture& p, double cx, double cy)
{
    Disc(p, cx, cy, 12, kSilverDeep);
    Disc(p, cx, cy, 9, kSilver);
    Disc(p, cx, cy - 2, 3, kInk);
    FillPolygon(p, {{cx - 2, cy}, {cx + 2, cy}, {cx + 3, cy + 6}, {cx - 3, cy + 6}}, kInk);
}

Picture LocksPage()
{
    Picture p = Page();
    const int types[4] = {31, 24, 18, 1};
    void (*locks[4])(Picture&, double, double) = {Padlock, Basket, Trap, CoinLock};
    for (int i = 0; i < 4; ++i) {
        const double cx = 42 + i * 72;
        Orbel(p, types[i], cx, 36, 0.9);
        Arrow(p, cx, 60, cx, 84, kWalnut);
        PlainSquare(p, cx - 24, 90, 48);
        locks[i](p, cx, 114);
    }
    return p;
}

Picture HazardsPage()
{
    Picture p = Page();
    // Ice over an orbel, cracked.
    PlainSquare(p, 18, 56, 52);
    Orbel(p, 6, 44, 82);
    RoundedPlate(p, 21, 59, 46, 46, 7, Tone{226, 244, 250}, Tone{176, 218, 236}, Tone{120, 170, 200}, 1.4, 0.62);
    Stroke(p, 30, 66, 44, 84, 0.9, Tone{255, 255, 255});
    Stroke(p, 44, 84, 58, 76, 0.9, Tone{255, 255, 255});
    // Sand heaped over an orbel's lower half.
    PlainSquare(p, 88, 56, 52);
    Orbel(p, 3, 114, 78);
    FillPolygon(p, {{90, 106}, {92, 86}, {106, 80}, {122, 84}, {138, 90}, {138, 106}}, Tone{217, 192, 140});
    for (int k = 0; k < 7; ++k) Disc(p, 96 + k * 6, 96 + (k % 3) * 3, 1.1, Tone{180, 150, 96});
    // A boulder, which leaves in a line of three or at the bottom.
    PlainSquare(p, 158, 56, 52);
    Orbel(p, 28, 184, 82);
    // A sinking stone on its way down, its square going with it.
    PlainSquare(p, 228, 34, 52);
    Orbel(p, 30, 254, 60);
    Arrow(p, 254, 92, 254, 128, kWalnut);
    Box(p, 230, 132, 48, 4, kWalnut, 0.5);
    Label(p, "ice", 44, 132, 13);
    Label(p, "sand", 114, 132, 13);
    Label(p, "boulder", 184, 132, 13);
    return p;
}

Picture TreePage()
{
    Picture p = Page();
    Sun(p, 150, 26, 12, kSunstone);
    const Tone bark = kWalnut;
    FillPolygon(p, {{138, 150}, {162, 150}, {156, 96}, {144, 96}}, bark);
    Stroke(p, 150, 104, 110, 80, 3, bark);
    Stroke(p, 150, 100, 192, 76, 3, bark);
    const Tone leaf = Mix(kTeal, Tone{96, 140, 70}, 0.5);
    const double crowns[][3] = {{150, 74, 40}, {106, 84, 26}, {194, 82, 28}, {128, 52, 24}, {174, 52, 24}};
    for (const auto& c : crowns) Disc(p, c[0], c[1], c[2], leaf);
    // The family's cards on the branches, rising generation by generation.
    const double cards[][2] = {{112, 112}, {188, 108}, {98, 84}, {202, 80}, {124, 60}, {176, 58}, {150, 44}};
    for (const auto& c : cards) {
        RoundedPlate(p, c[0] - 9, c[1] - 6, 18, 12, 2, kParchment, kParchmentShade, kWalnut, 1.0);
    }
    Arrow(p, 250, 130, 250, 40, kSunstoneDeep);
    Arrow(p, 50, 130, 50, 40, kSunstoneDeep);
    return p;
}

}  // namespace

ASSET_GENERATOR(RulesPictures)
{
    Picture (*pages[])() = {SwapPage, GoldBoardPage, SilverGoldPage, LimitsPage, LocksPage, HazardsPage, TreePage};
    const int count = int(sizeof(pages) / sizeof(pages[0]));
    Picture strip(kW * count, kH, 0x00000000);
    for (int i = 0; i < count; ++i) {
        strip.Paste(pages[i](), i * kW, 0);
    }
    return WritePng(gameDir + "images/dialogs/rules.png", strip);
}
