/*
 * Checks how the wrapper sets a video mode, shifts drawing into the game's area of a larger
 * screen, and picks one of three ways to blit: its own alpha blend, its own opaque copy, or SDL's
 * blit. Desktop size, stretch, double buffering, the embedded flag and the alpha switch are static
 * settings that outlast a call, so they are set before the call that depends on them. Blits are
 * judged by raw 32-bit pixels, against a written formula or against SDL_UpperBlit on a twin
 * surface.
 */
#include <gtest/gtest.h>

#include "core/SDL_VideoWrapper.h"

namespace {

// SDL owns a real video-mode surface and releases it in SDL_Quit, which is why the first two tests
// do not free their screens.
class VideoWrapperTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// Pitch is in bytes and may include padding, so a row starts at y * pitch / 4 pixels rather than y
// * w. This holds for 32-bit surfaces only, and x and y must lie inside the surface, as nothing
// checks them.
Uint32 RawPixel(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// Pixels at which two surfaces of one size differ.
int Differing(SDL_Surface* a, SDL_Surface* b)
{
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            count += RawPixel(a, x, y) != RawPixel(b, x, y);
    return count;
}

}  // namespace

TEST_F(VideoWrapperTest, ModeShapeFollowsTheDesktopAsATable)
{
    struct Case {
        const char* what;
        bool fullScreen;
        int stretch;
        int desktopW, desktopH;
        int modeW, modeH;
        bool wide;
        int offsetX, offsetY;
    };
    // In these rows borders appear only in full screen, without stretch, when the desktop has
    // another shape than 800 by 600 and room for it. Each offset is half the spare space: (1280 -
    // 800) / 2 = 240 and (1024 - 600) / 2 = 212. The last desktop is wide enough but only 576
    // high, so it gets the plain mode.
    const Case cases[] = {
        {"5:4 desktop, borders", true, 0, 1280, 1024, 1280, 1024, true, 240, 212},
        {"4:3 desktop, the game's size", true, 0, 1024, 768, 800, 600, false, 0, 0},
        {"stretch asked for", true, 1, 1280, 1024, 800, 600, false, 0, 0},
        {"windowed", false, 0, 1920, 1080, 800, 600, false, 0, 0},
        {"desktop too small for borders", true, 0, 1024, 576, 800, 600, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode call decides by these two settings, so they must be in place before it; every
        // row sets both because they outlast the previous one.
        SDL_VideoWrapper::SetDesktopSize(c.desktopW, c.desktopH);
        SDL_VideoWrapper::ForceStretch(c.stretch);
        SDL_Surface* screen = SDL_VideoWrapper::SDL_SetVideoModeWrapper(c.fullScreen, 800, 600, 32,
                                                                        c.fullScreen ? SDL_FULLSCREEN : 0);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, c.modeW);
        EXPECT_EQ(screen->h, c.modeH);
        EXPECT_EQ(SDL_VideoWrapper::IsWideScreen(), c.wide);
        EXPECT_EQ(SDL_VideoWrapper::GetOffsetX(), c.offsetX);
        EXPECT_EQ(SDL_VideoWrapper::GetOffsetY(), c.offsetY);
        EXPECT_EQ(SDL_VideoWrapper::GetDesiredScreenX(), 800);
    }
}

TEST_F(VideoWrapperTest, BorderedScreenShiftsBlitsAndFillsAndPaintsItsBorders)
{
    SDL_VideoWrapper::SetDesktopSize(1280, 1024);
    SDL_Surface* screen = SDL_VideoWrapper::SDL_SetVideoModeWrapper(true, 800, 600, 32, SDL_FULLSCREEN);
    ASSERT_NE(screen, nullptr);
    // Plain SDL fills all 1280 by 1024 pixels, borders included, so the black bands checked at the
    // end can only come from RenderBorders.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 255, 255));
    SDL_Surface* sprite = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(sprite, nullptr, 0x00FF00);
    SDL_Rect at = {0, 0, 0, 0};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(sprite, nullptr, screen, &at);
    EXPECT_EQ(at.x, 240);   // the caller's rectangle is moved
    EXPECT_EQ(at.y, 212);
    EXPECT_EQ(RawPixel(screen, 240, 212) & 0xFFFFFF, 0x00FF00u);
    SDL_Rect fill = {10, 0, 1, 1};
    SDL_VideoWrapper::SDL_FillRectWrapper(screen, &fill, 0x0000FF);
    EXPECT_EQ(RawPixel(screen, 250, 212) & 0xFFFFFF, 0x0000FFu);
    // A double-buffered screen is copied with the offsets by its manager.
    SDL_VideoWrapper::SetDoubleBuffered(true);
    SDL_Rect flipped = {0, 0, 0, 0};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(sprite, nullptr, screen, &flipped);
    EXPECT_EQ(flipped.x, 0);
    SDL_VideoWrapper::SetDoubleBuffered(false);
    // Another surface of a different size is never shifted.
    SDL_Surface* other = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect plain = {0, 0, 0, 0};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(sprite, nullptr, other, &plain);
    EXPECT_EQ(plain.x, 0);
    // The game's area spans 240 to 1039 across and 212 to 811 down; the four samples outside it
    // must turn black and the one at 600, 500 must stay white.
    SDL_VideoWrapper::RenderBorders(screen);
    EXPECT_EQ(RawPixel(screen, 0, 500) & 0xFFFFFF, 0u);       // left band
    EXPECT_EQ(RawPixel(screen, 1279, 500) & 0xFFFFFF, 0u);    // right band
    EXPECT_EQ(RawPixel(screen, 600, 0) & 0xFFFFFF, 0u);       // top band
    EXPECT_EQ(RawPixel(screen, 600, 1023) & 0xFFFFFF, 0u);    // bottom band
    EXPECT_EQ(RawPixel(screen, 600, 500) & 0xFFFFFF, 0xFFFFFFu);
    SDL_VideoWrapper::SDL_FreeSurface(sprite);
    SDL_VideoWrapper::SDL_FreeSurface(other);
}

TEST_F(VideoWrapperTest, EmbeddedScreenIsStoredAndCountedOnce)
{
    SDL_VideoWrapper::SetEmbeddedInHost(true);
    const int before = SDL_VideoWrapper::GetClassUseCount();
    SDL_Surface* a = SDL_VideoWrapper::SDL_SetVideoModeWrapper(false, 320, 200, 32, 0);
    // A second request of the same size hands back the stored surface and must not count again, or
    // the single free below would leave the count too high.
    SDL_Surface* b = SDL_VideoWrapper::SDL_SetVideoModeWrapper(false, 320, 200, 32, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before + 1);
    EXPECT_EQ(SDL_VideoWrapper::SDL_GetVideoSurface(), a);
    // Passing true reads the counter and sets it back to zero, so this call throws away earlier
    // updates. Below, each rectangle counts as one even when empty, 3 + 1 = 4, and the read after
    // that finds 0.
    SDL_VideoWrapper::GetUpdateCount(true);
    SDL_Rect rects[3] = {};
    SDL_VideoWrapper::SDL_UpdateRects(a, 3, rects);
    SDL_VideoWrapper::SDL_UpdateRect(a, 0, 0, 1, 1);
    EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(true), 4u);
    EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(false), 0u);
    SDL_VideoWrapper::SDL_FreeSurface(a);
    EXPECT_EQ(SDL_VideoWrapper::SDL_GetVideoSurface(), nullptr);
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before);
    SDL_VideoWrapper::SetEmbeddedInHost(false);
}

TEST(VideoWrapper, SpecialAlphaBlitKeepsDestinationAlphaAndClips)
{
    SDL_Surface* src = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 32, 0xFF0000, 0xFF00, 0xFF,
                                                             0xFF000000);
    SDL_Surface* dst = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 32, 0xFF0000, 0xFF00, 0xFF,
                                                             0xFF000000);
    Uint32* s = static_cast<Uint32*>(src->pixels);
    Uint32* d = static_cast<Uint32*>(dst->pixels);
    s[0] = 0x00FFFFFF;   // transparent: destination kept
    s[1] = 0xFF102030;   // opaque: copied with alpha 255
    s[2] = 0x80FF0000;   // half red over blue of alpha 0xC0
    for (int i = 0; i < 3; ++i) d[i] = 0xC00000FF;
    SDL_Rect at = {0, 0, 0, 0};
    // A result of 1 marks the engine's alpha blend; SDL's own blit returns 0 on success.
    EXPECT_EQ(SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, nullptr, dst, &at), 1);
    EXPECT_EQ(d[0], 0xC00000FFu);
    EXPECT_EQ(d[1], 0xFF102030u);
    // With alpha 128 the source gives 128 red and leaves 127 of the blue. The result's alpha is
    // the larger of 0xC0 and 0x80, so the pixel is 0xC080007F.
    const Uint32 red = 255 * 128 / 255, blue = 255 * 127 / 255;
    EXPECT_EQ(d[2], 0xC0000000u | (red << 16) | blue);
    // Half outside on the left: only the overlap is drawn.
    for (int i = 0; i < 3; ++i) d[i] = 0;
    // Starting at -2, source pixels 0 and 1 fall outside and pixel 2 lands on d[0]. The clipped
    // width, 1, is written back to the rectangle.
    SDL_Rect left = {-2, 0, 0, 0};
    SDL_VideoWrapper::SpecialAlphaBlitSurface(src, nullptr, dst, &left);
    EXPECT_EQ(d[0], (0x80u << 24) | (red << 16));
    EXPECT_EQ(d[1], 0u);
    EXPECT_EQ(left.w, 1);
    SDL_VideoWrapper::SDL_FreeSurface(src);
    SDL_VideoWrapper::SDL_FreeSurface(dst);
}

TEST(VideoWrapper, SpecialAlphaBlendIsExactForEveryAlphaInBothLayouts)
{
    // The same layout on both sides takes the lane-wise path, exchanged red
    // and blue the channel-wise one; both must give the integer formula.
    struct Layout {
        Uint32 r, b;
    };
    const Layout layouts[] = {{0xFF0000, 0xFF}, {0xFF, 0xFF0000}};
    for (const Layout& dl : layouts) {
        SCOPED_TRACE(dl.r);
        SDL_Surface* src = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, 32, 0xFF0000, 0xFF00, 0xFF,
                                                                 0xFF000000);
        SDL_Surface* dst =
            SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 1, 32, dl.r, 0xFF00, dl.b, 0xFF000000);
        // Column a holds source alpha a, so one row of 256 pixels covers every alpha. Green is a
        // as well, which makes its source term a * a below.
        for (Uint32 a = 0; a < 256; ++a) {
            static_cast<Uint32*>(src->pixels)[a] = SDL_MapRGBA(src->format, 250, Uint8(a), 7, Uint8(a));
            static_cast<Uint32*>(dst->pixels)[a] = SDL_MapRGBA(dst->format, 3, 200, 255, 90);
        }
        SDL_VideoWrapper::SpecialAlphaBlitSurface(src, nullptr, dst, nullptr);
        for (Uint32 a = 0; a < 256; ++a) {
            Uint8 r, g, b, alpha;
            SDL_GetRGBA(static_cast<Uint32*>(dst->pixels)[a], dst->format, &r, &g, &b, &alpha);
            if (a == 0) {
                EXPECT_EQ(r, 3);
                EXPECT_EQ(alpha, 90);
                continue;
            }
            // Integer division cuts off rather than rounds: at a = 128 red is (3 * 127 + 250 *
            // 128) / 255 = 32381 / 255 = 126, though the exact value is nearly 127.
            ASSERT_EQ(r, (3 * (255 - a) + 250 * a) / 255) << a;
            ASSERT_EQ(g, (200 * (255 - a) + a * a) / 255) << a;
            ASSERT_EQ(b, (255 * (255 - a) + 7 * a) / 255) << a;
            ASSERT_EQ(alpha, a == 255 ? 255u : std::max(90u, a)) << a;
        }
        SDL_VideoWrapper::SDL_FreeSurface(src);
        SDL_VideoWrapper::SDL_FreeSurface(dst);
    }
}

// The wrapper copies plain blits itself; every blit must come out exactly as
// SDL's own, pixels and the clipped destination rectangle alike, and blits
// that blend or key must be left to SDL.
TEST_F(VideoWrapperTest, OpaqueCopiesMatchSdlsOwnBlitAsATable)
{
    // srcAmask goes to all surfaces of a row, not just the source. srcRect counts only with
    // srcRectGiven; otherwise a null pointer is passed, meaning the whole source.
    struct Case {
        const char* what;
        Uint32 srcAmask;
        Uint32 alphaFlag;   // SDL_SRCALPHA or 0
        Uint8 alpha;
        bool colorKey;
        bool srcRectGiven;
        SDL_Rect srcRect;
        SDL_Rect dstAt;
        SDL_Rect clip;
        bool copiedByWrapper;
    };
    const SDL_Rect whole = {0, 0, 40, 30};
    // The source is 16 by 12. {-3, -2, 10, 10} at 4, 4 loses 3 columns and 2 rows, so 7 by 8
    // pixels land at 7, 6. The clip {6, 4, 9, 7} cuts a copy at 2, 2 down to 9 by 7 at 6, 4. A
    // blit clipped to nothing still counts as taken by the wrapper.
    const Case cases[] = {
        {"plain copy", 0, 0, 255, false, false, {}, {5, 6, 0, 0}, whole, true},
        {"surface alpha fully opaque", 0, SDL_SRCALPHA, 255, false, true, {2, 3, 10, 8}, {1, 1, 0, 0}, whole, true},
        {"source rectangle starting left and above", 0, 0, 255, false, true, {-3, -2, 10, 10}, {4, 4, 0, 0}, whole,
         true},
        {"source rectangle past the picture", 0, 0, 255, false, true, {10, 5, 40, 40}, {0, 0, 0, 0}, whole, true},
        {"destination partly outside", 0, 0, 255, false, false, {}, {-5, 20, 0, 0}, whole, true},
        {"clip rectangle cuts it", 0, 0, 255, false, false, {}, {2, 2, 0, 0}, {6, 4, 9, 7}, true},
        {"nothing inside the clip", 0, 0, 255, false, false, {}, {30, 25, 0, 0}, {0, 0, 10, 10}, true},
        {"wholly left of the clip", 0, 0, 255, false, false, {}, {-50, 2, 0, 0}, {4, 0, 30, 30}, true},
        {"channel without alpha blending is copied", 0xff000000, 0, 255, false, false, {}, {3, 3, 0, 0}, whole,
         true},
        {"surface alpha blends", 0, SDL_SRCALPHA, 128, false, false, {}, {3, 3, 0, 0}, whole, false},
        {"colour key", 0, 0, 255, true, false, {}, {3, 3, 0, 0}, whole, false},
        {"alpha channel blends", 0xff000000, SDL_SRCALPHA, 255, false, false, {}, {3, 3, 0, 0}, whole, false},
    };
    // The engine's own alpha-over blit between two alpha surfaces is not
    // SDL's; it is switched off here so that SDL is the measure, and checked
    // to keep its place below.
    SDL_VideoWrapper::UseSpecialAlphaBlit(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* src = SDL_CreateRGBSurface(0, 16, 12, 32, 0xff0000, 0xff00, 0xff, c.srcAmask);
        SDL_Surface* mine = SDL_CreateRGBSurface(0, 40, 30, 32, 0xff0000, 0xff00, 0xff, c.srcAmask);
        SDL_Surface* theirs = SDL_CreateRGBSurface(0, 40, 30, 32, 0xff0000, 0xff00, 0xff, c.srcAmask);
        ASSERT_TRUE(src && mine && theirs);
        // x * 13 reaches 195 and y * 17 reaches 187, both within a byte, so each pixel is unique
        // and a copy off by one shows. Alpha 0x80 makes the alpha-channel row really blend.
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x)
                static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] =
                    0x80000000u | Uint32(x * 13) << 16 | Uint32(y * 17) << 8 | Uint32(x + y);
        // The fill comes before the clip because SDL_FillRect obeys the clip; the other way round
        // only the clip area would get the background.
        for (SDL_Surface* d : {mine, theirs}) {
            SDL_FillRect(d, nullptr, 0x40102030);
            SDL_Rect clip = c.clip;
            SDL_SetClipRect(d, &clip);
        }
        // SDL turns SDL_SRCALPHA on for a new surface with an alpha mask, so flag 0 has to be set
        // here to get a plain copy.
        SDL_SetAlpha(src, c.alphaFlag, c.alpha);
        if (c.colorKey)
            SDL_SetColorKey(src, SDL_SRCCOLORKEY, RawPixel(src, 0, 0));
        // Each call needs its own rectangles, since a blit writes the clipped position and size
        // back into the destination one.
        SDL_Rect srcMine = c.srcRect, srcTheirs = c.srcRect;
        SDL_Rect atMine = c.dstAt, atTheirs = c.dstAt;
        SDL_Rect probe = c.dstAt;
        SDL_Rect probeSrc = c.srcRect;
        // Asking the copy alone tells whether the wrapper takes the blit
        // itself; the probe writes into a third surface that is thrown away.
        SDL_Surface* spare = SDL_CreateRGBSurface(0, 40, 30, 32, 0xff0000, 0xff00, 0xff, c.srcAmask);
        SDL_Rect clip = c.clip;
        SDL_SetClipRect(spare, &clip);
        EXPECT_EQ(SDL_VideoWrapper::CopyOpaqueBlit(src, c.srcRectGiven ? &probeSrc : nullptr, spare, &probe),
                  c.copiedByWrapper);
        SDL_FreeSurface(spare);
        EXPECT_EQ(SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, c.srcRectGiven ? &srcMine : nullptr, mine, &atMine),
                  SDL_UpperBlit(src, c.srcRectGiven ? &srcTheirs : nullptr, theirs, &atTheirs));
        EXPECT_EQ(atMine.x, atTheirs.x);
        EXPECT_EQ(atMine.y, atTheirs.y);
        EXPECT_EQ(atMine.w, atTheirs.w);
        EXPECT_EQ(atMine.h, atTheirs.h);
        EXPECT_EQ(Differing(mine, theirs), 0);
        SDL_FreeSurface(src);
        SDL_FreeSurface(mine);
        SDL_FreeSurface(theirs);
    }
    SDL_VideoWrapper::UseSpecialAlphaBlit(1);
    // The table copied a source with an alpha mask and blending off. With the alpha blit switched
    // on again such a pair is refused, which leaves it to the engine's blend.
    SDL_Surface* a = SDL_CreateRGBSurface(0, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    SDL_Surface* b = SDL_CreateRGBSurface(0, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    SDL_SetAlpha(a, 0, 255);
    SDL_Rect at = {0, 0, 0, 0};
    EXPECT_FALSE(SDL_VideoWrapper::CopyOpaqueBlit(a, nullptr, b, &at));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST_F(VideoWrapperTest, OpaqueCopyWithinOneSurfaceMatchesSdl)
{
    // Source rows 10 to 21 overlap the target rows both ways. Moving down by 3 from the top row on
    // would overwrite row 13 before it is read, so the order of rows has to follow the direction.
    for (int dy : {-3, 3}) {
        SCOPED_TRACE(dy);
        SDL_Surface* mine = SDL_CreateRGBSurface(0, 30, 30, 32, 0xff0000, 0xff00, 0xff, 0);
        SDL_Surface* theirs = SDL_CreateRGBSurface(0, 30, 30, 32, 0xff0000, 0xff00, 0xff, 0);
        for (SDL_Surface* s : {mine, theirs})
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = Uint32(y * 30 + x);
        SDL_Rect from = {5, 10, 20, 12};
        SDL_Rect fromTheirs = from;
        SDL_Rect at = {7, Sint16(10 + dy), 0, 0};
        SDL_Rect atTheirs = at;
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(mine, &from, mine, &at);
        SDL_UpperBlit(theirs, &fromTheirs, theirs, &atTheirs);
        EXPECT_EQ(Differing(mine, theirs), 0);
        SDL_FreeSurface(mine);
        SDL_FreeSurface(theirs);
    }
}
