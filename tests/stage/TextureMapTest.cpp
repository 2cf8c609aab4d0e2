/*
 * Checks the picture effects of TextureMap: turns about the X and Y axes, folds and pinches, tint,
 * fade, dissolve and smoothing. The tests build small surfaces with known pixels, run one effect
 * and compare raw 32-bit values or count the pixels drawn. Effects called on a map return a new
 * surface that the test frees, while FadeInto writes into a surface the caller supplies and
 * reports whether it could. The triangle layout is a setting shared by all maps, so a test that
 * changes it must put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SDL_VideoWrapper.h"
#include "stage/TextureMap.h"

namespace {

constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

// The pitch is in bytes, so it is divided by 4 to step in pixels. This holds for 32-bit surfaces
// only; the reference lets tests write through it.
Uint32& Px(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// An ARGB texture whose every pixel is distinct, so a misplaced texel shows.
SDL_Surface* Numbered(int w, int h)
{
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, kA);
    // The column goes into blue and the row into green, so (5, 3) holds 0xFF000305. Values stay
    // distinct up to 256 pixels each way.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Px(s, x, y) = kA | Uint32(y << 8) | Uint32(x);
    return s;
}

// Top half red, bottom half blue, opaque.
SDL_Surface* TwoBands(int w, int h)
{
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, kA);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Px(s, x, y) = y < h / 2 ? 0xFFFF0000 : 0xFF0000FF;
    return s;
}

// Compares pixel by pixel rather than by whole buffers, so row padding has no say; a difference in
// size counts as unequal.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (Px(a, x, y) != Px(b, x, y))
                return false;
    return true;
}

// Counts rows holding at least one nonzero pixel. Only a value of exactly 0 is undrawn: opaque
// black, 0xFF000000, counts as drawn.
int DrawnRows(SDL_Surface* s)
{
    int rows = 0;
    for (int y = 0; y < s->h; ++y) {
        bool any = false;
        for (int x = 0; x < s->w; ++x)
            any = any || Px(s, x, y) != 0;
        rows += any;
    }
    return rows;
}

int DrawnPixels(SDL_Surface* s)
{
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            n += Px(s, x, y) != 0;
    return n;
}

// Restores the triangle layout a test changed.
struct CenterMode {
    explicit CenterMode(int on) { TextureMap::UseCenterInXYTransform(on); }
    // Sets 1 whatever the value was before, and runs even when a failed ASSERT leaves the test
    // early.
    ~CenterMode() { TextureMap::UseCenterInXYTransform(1); }
};

}  // namespace

TEST(TextureMap, NoTurnIsAnIdentityCopyInBothLayouts)
{
    SDL_Surface* t = Numbered(32, 24);
    for (int center : {1, 0}) {
        // Declared before the map, so the layout is in force for the map's whole life.
        CenterMode mode(center);
        TextureMap map;
        for (bool yAxis : {false, true}) {
            SDL_Surface* out = yAxis ? map.RotateOnYAxis(0, 700, t, false) : map.RotateOnXAxis(0, 700, t, false);
            ASSERT_NE(out, nullptr);
            EXPECT_TRUE(SamePixels(out, t)) << "center " << center << " y axis " << yAxis;
            SDL_VideoWrapper::SDL_FreeSurface(out);
        }
    }
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, WithoutBackATurnPast90ReturnsAsTheMirrorAngle)
{
    SDL_Surface* t = Numbered(40, 30);
    TextureMap map;
    // Each pair mirrors about the edge-on position: 180 - 60 = 120, 180 - 30 = 150 and 540 - 300 =
    // 240.
    const std::pair<int, int> pairs[] = {{60, 120}, {30, 150}, {300, 240}};
    for (const auto& p : pairs) {
        for (bool yAxis : {false, true}) {
            SDL_Surface* a = yAxis ? map.RotateOnYAxis(p.first, 700, t, false) : map.RotateOnXAxis(p.first, 700, t, false);
            SDL_Surface* b = yAxis ? map.RotateOnYAxis(p.second, 700, t, false)
                                   : map.RotateOnXAxis(p.second, 700, t, false);
            EXPECT_TRUE(SamePixels(a, b)) << p.first << " / " << p.second << " y axis " << yAxis;
            // Two blank surfaces would also be equal, so something must have been drawn.
            EXPECT_GT(DrawnPixels(a), 0);
            SDL_VideoWrapper::SDL_FreeSurface(a);
            SDL_VideoWrapper::SDL_FreeSurface(b);
        }
    }
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, ShowingTheBackTurnsThePictureUpsideDown)
{
    SDL_Surface* t = TwoBands(200, 200);
    TextureMap map;
    SDL_Surface* front = map.RotateOnXAxis(60, 700, t, true);
    SDL_Surface* back = map.RotateOnXAxis(120, 700, t, true);
    // Half the card is 100 rows, which a 60 degree turn shortens to about 50 before perspective,
    // so samples 30 rows from the middle still fall on it.
    const int mid = t->w / 2, upper = t->h / 2 - 30, lower = t->h / 2 + 30;
    EXPECT_EQ(Px(front, mid, upper), 0xFFFF0000u);
    EXPECT_EQ(Px(front, mid, lower), 0xFF0000FFu);
    EXPECT_EQ(Px(back, mid, upper), 0xFF0000FFu);
    EXPECT_EQ(Px(back, mid, lower), 0xFFFF0000u);
    // At 120 with a back the top edge comes nearer: it is the wider one.
    int topWidth = 0, bottomWidth = 0;
    // The same two rows serve to compare widths, since perspective draws the nearer edge wider.
    for (int x = 0; x < back->w; ++x) {
        topWidth += Px(back, x, upper) != 0;
        bottomWidth += Px(back, x, lower) != 0;
    }
    EXPECT_GT(topWidth, bottomWidth);
    SDL_VideoWrapper::SDL_FreeSurface(front);
    SDL_VideoWrapper::SDL_FreeSurface(back);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, At90DegreesTheCardIsABandTwoPixelsHigh)
{
    SDL_Surface* t = Numbered(32, 24);
    TextureMap map;
    SDL_Surface* out = map.RotateOnXAxis(90, 700, t, false);
    // Seen edge-on, a plain projection would have no height at all; the card must still show as
    // two rows.
    EXPECT_EQ(DrawnRows(out), 2);
    SDL_VideoWrapper::SDL_FreeSurface(out);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, ATurnAboutYGrowsTheNearEdgeAndStaysInItsSurface)
{
    SDL_Surface* t = Numbered(128, 128);
    TextureMap map;
    // Covers angles outside one turn, -30 and 725 (two turns and 5 degrees), one almost edge-on at
    // 89, and 200, which shows the back.
    for (int degrees : {-30, 30, 89, 200, 359, 725}) {
        SDL_Surface* out = map.RotateOnYAxis(degrees, 700, t, true);
        ASSERT_NE(out, nullptr) << degrees;
        EXPECT_GE(out->h, t->h) << degrees;
        EXPECT_GT(DrawnPixels(out), 0) << degrees;
        SDL_VideoWrapper::SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, TheMiddleOpensAndPinchesKeepTheOutline)
{
    SDL_Surface* t = TwoBands(40, 40);
    TextureMap map;
    SDL_Surface* open = map.DrawQuadTriangles(99, t, 7);
    EXPECT_LE(DrawnPixels(open), 2 * 40);  // one row at each edge
    for (int type : {5, 6}) {
        SDL_Surface* out = map.DrawQuadTriangles(50, t, type);
        EXPECT_EQ(out->w, 40);
        EXPECT_EQ(out->h, 40);
        // Every source pixel is opaque, so 1600 drawn pixels mean that the pinch leaves no hole
        // and no uncovered edge.
        EXPECT_EQ(DrawnPixels(out), 40 * 40) << type;
        SDL_VideoWrapper::SDL_FreeSurface(out);
    }
    SDL_Surface* bent = map.DrawCornerBend(60, t, 1);
    EXPECT_EQ(Px(bent, 0, 0), 0u);             // the folded corner is gone
    EXPECT_EQ(Px(bent, 39, 39), 0xFF0000FFu);  // the far corner stays
    SDL_VideoWrapper::SDL_FreeSurface(bent);
    SDL_VideoWrapper::SDL_FreeSurface(open);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, ColourPassValues)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 32, kR, kG, kB, kA);
    Px(t, 0, 0) = 0x80112233;  // the first pixel: left alone by the tint
    Px(t, 1, 0) = 0xFFFF0000;
    Px(t, 2, 0) = 0xC8000000 | (30u << 16) | (60u << 8) | 90u;
    struct Case {
        int amount, type;
        Uint32 first, red, third;
    };
    // Tint at 50 moves each channel halfway to the pixel's average: pure red averages 85, giving
    // 170, 42, 42. At 99 the expected values equal a fifth of the average plus 120, 80 and 60, so
    // red gives 17 + 120 = 137. Fade scales alpha by (amount - 1) / 255, rounding down: 200 * 254
    // / 255 gives 199, or 0xC7. Type 14 changes nothing.
    const Case cases[] = {
        {50, TextureMap::kTint, 0x80112233, 0xFFAA2A2A, 0xC8000000 | (45u << 16) | (60u << 8) | 75u},
        {99, TextureMap::kTint, 0x80112233, 0xFF000000 | (137u << 16) | (97u << 8) | 77u,
         0xC8000000 | (132u << 16) | (92u << 8) | 72u},
        {1, TextureMap::kFade, 0x00112233, 0x00FF0000, 0x001E3C5A},
        {255, TextureMap::kFade, 0x7F112233, 0xFEFF0000, 0xC7000000 | (30u << 16) | (60u << 8) | 90u},
        {40, 14, 0x80112233, 0xFFFF0000, 0xC8000000 | (30u << 16) | (60u << 8) | 90u},
    };
    TextureMap map;
    for (const Case& c : cases) {
        SDL_Surface* out = map.DrawColorOrAlpha(c.amount, t, c.type);
        EXPECT_EQ(Px(out, 0, 0), c.first) << c.amount << " / " << c.type;
        EXPECT_EQ(Px(out, 1, 0), c.red) << c.amount << " / " << c.type;
        EXPECT_EQ(Px(out, 2, 0), c.third) << c.amount << " / " << c.type;
        SDL_VideoWrapper::SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, AFadeIntoASurfaceOfThePicturesFormatTakesEveryAlphaAsTheColourPassDoes)
{
    // Every alpha a pixel can hold, in both colour layouts.
    for (const Uint32 amask : {kA, 0x000000FFu}) {
        const Uint32 r = amask == kA ? kR : 0xFF000000u, g = amask == kA ? kG : 0x00FF0000u,
                     b = amask == kA ? kB : 0x0000FF00u;
        SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, 32, r, g, b, amask);
        // Alpha sits in the top byte of one layout and the bottom byte of the other.
        const int shift = amask == kA ? 24 : 0;
        // Column a holds alpha a, with colour bits that vary along the row so a change to them
        // would show.
        for (int a = 0; a < 256; ++a)
            Px(t, a, 0) = (Uint32(a) << shift) | ((0x123456u * Uint32(a + 1)) & (r | g | b));
        // A surface larger than the picture: only its top-left is written.
        SDL_Surface* dest = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 260, 2, 32, r, g, b, amask);
        SDL_FillRect(dest, nullptr, 0x5A5A5A5A);
        TextureMap map;
        for (const int amount : {0, 1, 2, 65, 128, 200, 255, 256}) {
            SCOPED_TRACE(amount);
            ASSERT_TRUE(TextureMap::FadeInto(amount, t, dest));
            SDL_Surface* pass = map.DrawColorOrAlpha(amount, t, TextureMap::kFade);
            for (int a = 0; a < 256; ++a) {
                // Amount 256 leaves alpha as it is, and 1 clears it. Amount 0 makes the factor
                // negative, so alpha 255 would come to -1 without the clamp. In between the
                // division drops the fraction: 200 * 127 / 255 gives 99.
                const Uint32 faded = Uint32(std::min(std::max(a * (amount - 1) / 255, 0), 255)) << shift;
                EXPECT_EQ(Px(dest, a, 0), (Px(t, a, 0) & ~amask) | faded) << a;
                EXPECT_EQ(Px(pass, a, 0), Px(dest, a, 0)) << a;
            }
            // One pixel to the right of the picture and one below it, both still holding the fill.
            EXPECT_EQ(Px(dest, 257, 0), 0x5A5A5A5Au);
            EXPECT_EQ(Px(dest, 0, 1), 0x5A5A5A5Au);
            SDL_VideoWrapper::SDL_FreeSurface(pass);
        }
        SDL_VideoWrapper::SDL_FreeSurface(dest);
        SDL_VideoWrapper::SDL_FreeSurface(t);
    }
}

TEST(TextureMap, AFadeIntoASurfaceItDoesNotFitIsRefusedAndLeavesItAlone)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, kR, kG, kB, kA);
    SDL_FillRect(t, nullptr, 0xFF102030);
    // Its partner in the table has the same size and masks, so the lack of an alpha channel is the
    // only ground for refusal.
    SDL_Surface* opaque = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, kR, kG, kB, 0);
    struct Case {
        const char* what;
        SDL_Surface* from;
        SDL_Surface* into;
    };
    // The destinations are made inside the table and freed one by one in the loop; the two sources
    // are shared and freed at the end.
    const Case cases[] = {
        {"smaller", t, SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 4, 32, kR, kG, kB, kA)},
        {"other masks", t, SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, kB, kG, kR, kA)},
        {"16-bit", t, SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0)},
        {"no alpha channel", opaque, SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, kR, kG, kB, 0)},
    };
    for (const Case& c : cases) {
        SDL_FillRect(c.into, nullptr, 0x1234);
        EXPECT_FALSE(TextureMap::FadeInto(100, c.from, c.into)) << c.what;
        // A 16-bit surface has to be read as Uint16, because Px would take two pixels at once. The
        // fill 0x1234 fits both depths, so one expected value serves.
        EXPECT_EQ(c.into->format->BytesPerPixel == 4 ? Px(c.into, 0, 0) : *static_cast<Uint16*>(c.into->pixels),
                  0x1234u)
            << c.what;
        SDL_VideoWrapper::SDL_FreeSurface(c.into);
    }
    EXPECT_FALSE(TextureMap::FadeInto(100, nullptr, t));
    SDL_VideoWrapper::SDL_FreeSurface(opaque);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, DissolveOnlyClearsInsideItsPeriodWindow)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 4, 32, kR, kG, kB, kA);
    SDL_FillRect(t, nullptr, 0xFF00FF00);
    Px(t, 0, 0) = 0xFF000000;
    TextureMap map;
    SDL_Surface* out = map.DrawColorOrAlpha(8, t, TextureMap::kDissolve);
    int cleared = 0;
    // The index runs on across rows. With amount 8, positions 4 to 7 of every eight must be
    // unchanged: 13 % 8 = 5 is protected, while 10 % 8 = 2 may be cleared.
    for (int i = 0; i < 64 * 4; ++i) {
        const Uint32 p = Px(out, i % 64, i / 64);
        if (i % 8 >= 4) {
            EXPECT_EQ(p, Px(t, i % 64, i / 64)) << i;
        }
        // No source pixel is 0, so each zero found was cleared by the dissolve. How many is left
        // open; only none at all fails.
        cleared += p == 0;
    }
    EXPECT_GT(cleared, 0);
    SDL_VideoWrapper::SDL_FreeSurface(out);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, AFadeOfAPictureWithoutAlphaChannelFadesTheWholeSurface)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, kR, kG, kB, 0);
    SDL_FillRect(t, nullptr, 0x00123456);
    TextureMap map;
    SDL_Surface* out = map.DrawColorOrAlpha(101, t, TextureMap::kFade);
    EXPECT_TRUE(out->flags & SDL_SRCALPHA);
    // With no alpha bits to scale, the fade is carried by the surface's own alpha, amount - 1 =
    // 100, and the pixels keep their values.
    EXPECT_EQ(out->format->alpha, 100);
    EXPECT_EQ(Px(out, 3, 3), 0x00123456u);
    SDL_VideoWrapper::SDL_FreeSurface(out);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, SixteenBitPicturesAreTurnedAsThirtyTwoBitCopies)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(t, nullptr, 0xF800);
    TextureMap map;
    SDL_Surface* out = map.RotateOnYAxis(0, 700, t, false);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->format->BitsPerPixel, 32);
    // The five red bits are shifted up without filling the low ones: 31 * 8 = 248, or 0xF8. The
    // mask leaves the top byte out of the comparison.
    EXPECT_EQ(Px(out, 8, 8) & 0x00FFFFFF, 0x00F80000u);
    SDL_VideoWrapper::SDL_FreeSurface(out);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}

TEST(TextureMap, SmoothingBlursAlongTheRunAndLeavesTheEndsClear)
{
    SDL_Surface* t = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, kR, kG, kB, kA);
    // Read as one run the pixels are 0x00, 0x40, 0x80, 0x40, the same in every channel. Neighbours
    // are taken along that run, so the end of the first row blends with the start of the second.
    Px(t, 0, 0) = 0x00000000;
    Px(t, 1, 0) = 0x40404040;
    Px(t, 0, 1) = 0x80808080;
    Px(t, 1, 1) = 0x40404040;
    TextureMap map;
    SDL_Surface* out = map.SmoothSurface(t);
    EXPECT_EQ(Px(out, 0, 0), 0u);
    EXPECT_EQ(Px(out, 1, 0), 0x40404040u);  // (0 + 2 x 0x40 + 0x80) / 4
    EXPECT_EQ(Px(out, 0, 1), 0x60606060u);  // (0x40 + 2 x 0x80 + 0x40) / 4
    // The last pixel held 0x40 but has no neighbour after it, so it comes out clear, like the
    // first.
    EXPECT_EQ(Px(out, 1, 1), 0u);
    SDL_VideoWrapper::SDL_FreeSurface(out);
    SDL_VideoWrapper::SDL_FreeSurface(t);
}
