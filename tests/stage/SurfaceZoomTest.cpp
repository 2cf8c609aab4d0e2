// The smoothed zoom of a 32-bit picture: the library's pixels, a part of
// them at a place of their own, faded as they are made, and the surfaces
// it refuses.
#include <gtest/gtest.h>

#include <SDL/SDL_rotozoom.h>

#include <algorithm>
#include <cstdlib>

#include "core/SDL_VideoWrapper.h"
#include "stage/SurfaceZoom.h"
#include "stage/TextureMap.h"

namespace {

constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

Uint32& Px(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// Every channel of every pixel scrambled, alpha too, so that a wrong
// neighbour, weight or rounding shows somewhere.
SDL_Surface* Scrambled(int w, int h, Uint32 amask = kA)
{
    const Uint32 r = amask == kA ? kR : 0xFF000000u, g = amask == kA ? kG : 0x00FF0000u,
                 b = amask == kA ? kB : 0x0000FF00u;
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, r, g, b, amask);
    Uint32 v = 0x9E3779B9u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1664525u + 1013904223u;
            Px(s, x, y) = v;
        }
    return s;
}

// The largest difference of a channel between two pictures of one size.
int LargestDifference(SDL_Surface* a, SDL_Surface* b)
{
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int((Px(a, x, y) >> shift) & 0xff) -
                                                     int((Px(b, x, y) >> shift) & 0xff)));
    return largest;
}

int Differing(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return -1;
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            differ += Px(a, x, y) != Px(b, x, y);
    return differ;
}

// The library's smoothed zoom, as the canvas asks for it.
SDL_Surface* LibraryZoom(SDL_Surface* s, float zx, float zy)
{
    SDL_Surface* z = zx == zy ? rotozoomSurface(s, 0.0, zx, SMOOTHING_ON) : zoomSurface(s, zx, zy, SMOOTHING_ON);
    return SDL_VideoWrapper::AddToClassCount(z);
}

// The library's size, and its pixels but for the rounding of the blend's
// weights; a misplaced sample would differ by far more on this picture.
TEST(SurfaceZoom, AWholeZoomHoldsTheLibrarysSizeAndPixelsWithinRounding)
{
    const struct {
        int w, h;
        float zx, zy;
    } cases[] = {
        {720, 432, 0.5f, 0.5f},   {720, 432, 0.731f, 0.731f}, {720, 432, 1.03f, 1.03f}, {720, 432, 0.999f, 0.999f},
        {100, 50, 1.5f, 1.5f},    {100, 50, 2.0f, 0.6f},      {7, 5, 0.3f, 0.3f},       {1, 1, 2.0f, 2.0f},
        {1, 1, 0.5f, 0.5f},       {3, 200, 0.73f, 0.73f},     {200, 2, 1.2f, 3.0f},
    };
    for (const Uint32 amask : {kA, 0x000000FFu}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " by " << c.zx << "," << c.zy << " alpha "
                                            << std::hex << amask);
            SDL_Surface* picture = Scrambled(c.w, c.h, amask);
            SDL_Surface* theirs = LibraryZoom(picture, c.zx, c.zy);
            SDL_Surface* ours = SurfaceZoom::Zoom(picture, c.zx, c.zy);
            ASSERT_NE(ours, nullptr);
            EXPECT_EQ(ours->w, SurfaceZoom::ZoomedLength(c.w, c.zx));
            EXPECT_EQ(ours->h, SurfaceZoom::ZoomedLength(c.h, c.zy));
            ASSERT_EQ(ours->w, theirs->w);
            ASSERT_EQ(ours->h, theirs->h);
            EXPECT_LE(LargestDifference(ours, theirs), 2);
            SDL_VideoWrapper::SDL_FreeSurface(ours);
            SDL_VideoWrapper::SDL_FreeSurface(theirs);
            SDL_VideoWrapper::SDL_FreeSurface(picture);
        }
    }
}

// Unsmoothed, the library's sizes, the very pixels it samples and the
// flags it leaves, for pictures with and without alpha or a colour key.
TEST(SurfaceZoom, AnUnsmoothedZoomEqualsTheLibrarysPixelForPixel)
{
    const struct {
        int w, h;
        float zx, zy;
    } cases[] = {
        {720, 432, 0.6f, 0.6f},  {720, 432, 0.731f, 0.731f}, {720, 432, 1.03f, 1.03f}, {400, 300, 0.9333f, 0.77f},
        {333, 77, 2.0f, 0.45f},  {7, 5, 0.3f, 0.3f},         {1, 1, 2.0f, 2.0f},      {1, 1, 0.5f, 0.5f},
        {3, 200, 0.73f, 1.5f},   {200, 2, 1.2f, 3.0f},
    };
    const struct {
        const char* what;
        Uint32 amask;
        bool keyed;
    } kinds[] = {{"own alpha", kA, false}, {"no alpha", 0, false}, {"no alpha, keyed", 0, true}};
    for (const auto& k : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << k.what << " " << c.w << "x" << c.h << " by " << c.zx << "," << c.zy);
            SDL_Surface* picture = Scrambled(c.w, c.h, k.amask);
            if (k.keyed)
                SDL_SetColorKey(picture, SDL_SRCCOLORKEY, Px(picture, 0, 0));
            SDL_Surface* theirs = SDL_VideoWrapper::AddToClassCount(
                c.zx == c.zy ? rotozoomSurface(picture, 0.0, c.zx, SMOOTHING_OFF)
                             : zoomSurface(picture, c.zx, c.zy, SMOOTHING_OFF));
            SDL_Surface* ours = SurfaceZoom::ZoomNearest(picture, c.zx, c.zy);
            ASSERT_NE(ours, nullptr);
            ASSERT_EQ(ours->w, theirs->w);
            ASSERT_EQ(ours->h, theirs->h);
            EXPECT_EQ(Differing(ours, theirs), 0);
            EXPECT_EQ(ours->flags & SDL_SRCALPHA, theirs->flags & SDL_SRCALPHA);
            EXPECT_EQ(ours->format->alpha, theirs->format->alpha);
            for (SDL_Surface* s : {picture, theirs, ours})
                SDL_VideoWrapper::SDL_FreeSurface(s);
        }
    }
    SDL_Surface* picture = Scrambled(8, 8);
    EXPECT_EQ(SurfaceZoom::ZoomNearest(picture, 0.0f, 1.0f), nullptr) << "no zoomed size";
    EXPECT_EQ(SurfaceZoom::ZoomNearest(picture, 1.0f, -2.0f), nullptr) << "a flip is the library's";
    SDL_VideoWrapper::SDL_FreeSurface(picture);
}

// A part lands at its place less the offset, equal to that part of the
// whole zoom; it is cut to the zoomed picture and to the surface written,
// and nothing outside it is touched.
TEST(SurfaceZoom, APartEqualsThatPartOfTheWholeZoomAndNothingElseIsWritten)
{
    SDL_Surface* picture = Scrambled(90, 60);
    const float zoom = 0.83f;
    SDL_Surface* whole = SurfaceZoom::Zoom(picture, zoom, zoom);
    const int w = whole->w, h = whole->h;
    const struct {
        const char* what;
        SDL_Rect part;
        int offsetX, offsetY;
    } cases[] = {
        {"inside", {10, 7, 30, 20}, 0, 0},
        {"offset", {10, 7, 30, 20}, 10, 7},
        {"over the zoom's edges", {-5, -5, 200, 200}, 0, 0},
        {"one pixel at the far corner", {Sint16(w - 1), Sint16(h - 1), 1, 1}, 0, 0},
        {"past the surface written", {40, 40, 60, 60}, -20, -20},
        {"outside", {Sint16(w + 3), 0, 5, 5}, 0, 0},
    };
    constexpr Uint32 kUntouched = 0x5A5A5A5A;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* dest = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 80, 55, 32, kR, kG, kB, kA);
        SDL_FillRect(dest, nullptr, kUntouched);
        ASSERT_TRUE(SurfaceZoom::ZoomPart(picture, w, h, c.part, dest, c.offsetX, c.offsetY));
        for (int y = 0; y < dest->h; ++y)
            for (int x = 0; x < dest->w; ++x) {
                const int zx = x + c.offsetX, zy = y + c.offsetY;
                const bool inPart = zx >= c.part.x && zx < c.part.x + c.part.w && zy >= c.part.y &&
                                    zy < c.part.y + c.part.h && zx >= 0 && zy >= 0 && zx < w && zy < h;
                const Uint32 expected = inPart ? Px(whole, zx, zy) : kUntouched;
                ASSERT_EQ(Px(dest, x, y), expected) << x << "," << y;
            }
        SDL_VideoWrapper::SDL_FreeSurface(dest);
    }
    SDL_VideoWrapper::SDL_FreeSurface(whole);
    SDL_VideoWrapper::SDL_FreeSurface(picture);
}

// Zooming and fading in one pass gives the pixels of the fade of the
// finished zoom, for every alpha a fade passes through.
TEST(SurfaceZoom, AZoomFadedAsItIsMadeEqualsTheZoomFadedAfterwards)
{
    for (const Uint32 amask : {kA, 0x000000FFu}) {
        SCOPED_TRACE(amask);
        SDL_Surface* picture = Scrambled(64, 40, amask);
        SDL_Surface* whole = SurfaceZoom::Zoom(picture, 1.03f, 1.03f);
        SDL_Surface* fadedAfter = Scrambled(whole->w, whole->h, amask);
        SDL_Surface* fadedAsMade = Scrambled(whole->w, whole->h, amask);
        for (const int alpha : {0, 1, 64, 128, 200, 254, 255}) {
            SCOPED_TRACE(alpha);
            Uint8 table[256];
            SurfaceZoom::FadeTable(alpha, table);
            const SDL_Rect all = {0, 0, Uint16(whole->w), Uint16(whole->h)};
            ASSERT_TRUE(SurfaceZoom::ZoomPart(picture, whole->w, whole->h, all, fadedAsMade, 0, 0, table));
            ASSERT_TRUE(TextureMap::FadeInto(alpha + 1, whole, fadedAfter));
            EXPECT_EQ(Differing(fadedAsMade, fadedAfter), 0);
        }
        for (SDL_Surface* s : {picture, whole, fadedAfter, fadedAsMade})
            SDL_VideoWrapper::SDL_FreeSurface(s);
    }
}

// A zoom made again in the pixels of an earlier one of its size equals a
// new zoom, whatever the earlier one held and whatever alpha it was given;
// a surface of another size, pitch or format is refused and left alone.
TEST(SurfaceZoom, AZoomMadeAgainInAnEarlierOnesPixelsEqualsANewOne)
{
    SDL_Surface* picture = Scrambled(60, 40);
    SDL_Surface* fresh = SurfaceZoom::Zoom(picture, 1.5f, 1.5f);
    const struct {
        const char* what;
        int w, h;
        Uint32 rmask, bmask;
        bool taken;
    } cases[] = {
        {"the zoom's size and format", fresh->w, fresh->h, kR, kB, true},
        {"a pixel narrower", fresh->w - 1, fresh->h, kR, kB, false},
        {"a pixel lower", fresh->w, fresh->h - 1, kR, kB, false},
        {"red and blue swapped", fresh->w, fresh->h, kB, kR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* earlier = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, c.w, c.h, 32, c.rmask, kG, c.bmask, kA);
        SDL_FillRect(earlier, nullptr, 0x12345678);
        SDL_SetAlpha(earlier, SDL_SRCALPHA, 40);
        const SDL_Rect corner = {0, 0, 5, 5};
        SDL_SetClipRect(earlier, &corner);
        EXPECT_EQ(SurfaceZoom::ZoomInto(picture, 1.5f, 1.5f, earlier), c.taken);
        if (c.taken) {
            EXPECT_EQ(Differing(earlier, fresh), 0);
            EXPECT_EQ(earlier->format->alpha, fresh->format->alpha);
            EXPECT_EQ(earlier->flags & SDL_SRCALPHA, fresh->flags & SDL_SRCALPHA);
            EXPECT_EQ(earlier->clip_rect.w, fresh->w);
            EXPECT_EQ(earlier->clip_rect.h, fresh->h);
        } else {
            EXPECT_EQ(Px(earlier, 0, 0), 0x12345678u);
        }
        SDL_VideoWrapper::SDL_FreeSurface(earlier);
    }
    SDL_VideoWrapper::SDL_FreeSurface(fresh);
    SDL_VideoWrapper::SDL_FreeSurface(picture);
}

TEST(SurfaceZoom, SurfacesItCannotWorkOnAreRefusedAndLeftAlone)
{
    SDL_Surface* picture = Scrambled(8, 8);
    SDL_Surface* deep16 = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_Surface* otherMasks = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, kB, kG, kR, kA);
    SDL_FillRect(otherMasks, nullptr, 0x1234);
    const SDL_Rect all = {0, 0, 8, 8};
    EXPECT_FALSE(SurfaceZoom::ZoomPart(picture, 8, 8, all, otherMasks, 0, 0));
    EXPECT_EQ(Px(otherMasks, 3, 3), 0x1234u);
    EXPECT_FALSE(SurfaceZoom::ZoomPart(picture, 8, 8, all, deep16, 0, 0));
    EXPECT_FALSE(SurfaceZoom::ZoomPart(deep16, 8, 8, all, picture, 0, 0));
    EXPECT_FALSE(SurfaceZoom::ZoomPart(nullptr, 8, 8, all, picture, 0, 0));
    EXPECT_FALSE(SurfaceZoom::ZoomPart(picture, 0, 8, all, picture, 0, 0)) << "no zoomed size";
    EXPECT_EQ(SurfaceZoom::Zoom(deep16, 2.0f, 2.0f), nullptr);
    for (SDL_Surface* s : {picture, deep16, otherMasks})
        SDL_VideoWrapper::SDL_FreeSurface(s);
}

}  // namespace
