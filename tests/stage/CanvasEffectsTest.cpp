#include <gtest/gtest.h>

#include "core/Application.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"

namespace {

Uint32& Pixel(Canvas& c, int x, int y)
{
    SDL_Surface* s = c.GetSurface();
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// A per-pixel (ARGB) canvas of w by h, every pixel the given value.
Canvas* MakeArgb(int w, int h, Uint32 value)
{
    Canvas* c = new Canvas(w, h, Canvas::FileFormat());
    SDL_FillRect(c->GetSurface(), nullptr, value);
    return c;
}

// A 32-bit canvas without alpha channel.
Canvas* MakeRgb(int w, int h, Uint32 value)
{
    Canvas* c = Canvas::CreateRGB(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_FillRect(c->GetSurface(), nullptr, value);
    return c;
}

}  // namespace

TEST(CanvasEffects, CopyFrameMirrorsByIndex)
{
    // Sheet 4 by 2; the frame at (2, 0) holds A B / C D.
    Canvas* sheet = MakeArgb(4, 2, 0);
    const Uint32 A = 0xFF000001, B = 0xFF000002, C = 0xFF000003, D = 0xFF000004;
    Pixel(*sheet, 2, 0) = A;
    Pixel(*sheet, 3, 0) = B;
    Pixel(*sheet, 2, 1) = C;
    Pixel(*sheet, 3, 1) = D;
    struct Case {
        bool h, v;
        Uint32 topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, A, B, C, D},
        {true, false, B, A, D, C},
        {false, true, C, D, A, B},
        {true, true, D, C, B, A},
    };
    SDL_Rect frame = {2, 0, 2, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << c.v);
        Canvas* dest = MakeArgb(2, 2, 0);
        EXPECT_TRUE(sheet->CopyFrame(&frame, dest, c.h, c.v));
        EXPECT_EQ(Pixel(*dest, 0, 0), c.topLeft);
        EXPECT_EQ(Pixel(*dest, 1, 0), c.topRight);
        EXPECT_EQ(Pixel(*dest, 0, 1), c.bottomLeft);
        EXPECT_EQ(Pixel(*dest, 1, 1), c.bottomRight);
        delete dest;
    }
    delete sheet;
}

TEST(CanvasEffects, FrameCopiesStayInsideBothSurfaces)
{
    // A frame rectangle reaching past the sheet, into a frame canvas larger
    // than the sheet: only the overlapping pixels move (ASan checks the rest).
    Canvas* sheet = MakeArgb(3, 3, 0xFF112233);
    Canvas* dest = MakeArgb(5, 5, 0);
    SDL_Rect frame = {2, 2, 5, 5};
    EXPECT_TRUE(sheet->CopyFrame(&frame, dest, true, true));
    EXPECT_EQ(Pixel(*dest, 4, 4), 0xFF112233u);
    EXPECT_EQ(Pixel(*dest, 3, 4), 0u);
    SDL_Rect into = {0, 0, 3, 3};
    EXPECT_TRUE(sheet->CopyFrameInto(&into, dest, 4, -1));
    EXPECT_EQ(Pixel(*dest, 4, 0), 0xFF112233u);
    Canvas::BurnInAlphaHole(dest->GetSurface(), 3, 3, 10, 10);
    EXPECT_EQ(Pixel(*dest, 4, 4), 0x00112233u);
    delete dest;
    delete sheet;
}

TEST(CanvasEffects, PerPixelAlphaFactorScalesCopiedFrames)
{
    Canvas* sheet = MakeArgb(2, 1, 0xC8102030);   // alpha 200
    Pixel(*sheet, 1, 0) = 0x00405060;              // alpha 0 stays 0
    Canvas* dest = MakeArgb(2, 1, 0);
    dest->SetPerPixelAlpha(128);
    SDL_Rect frame = {0, 0, 2, 1};
    sheet->CopyFrame(&frame, dest, false, false);
    EXPECT_EQ(Pixel(*dest, 0, 0), (Uint32(200 * 128 / 255) << 24) | 0x102030);
    EXPECT_EQ(Pixel(*dest, 1, 0), 0x00405060u);
    dest->SetPerPixelAlpha(0);
    dest->TransformPerPixelAlpha(dest);
    EXPECT_EQ(Pixel(*dest, 0, 0), 0x00102030u);
    dest->SetPerPixelAlpha(255);
    Pixel(*dest, 0, 0) = 0x7F000000;
    dest->TransformPerPixelAlpha(dest);
    EXPECT_EQ(Pixel(*dest, 0, 0), 0x7F000000u);
    delete dest;
    delete sheet;
}

TEST(CanvasEffects, KeyedDropShadowTakesTheTopLeftColourAsBackground)
{
    Canvas* c = MakeRgb(3, 1, 0xFF00FF);   // magenta background
    Pixel(*c, 1, 0) = 0x123456;
    Color shadow = Color::Red();
    SDL_Surface* s = c->CreateDropShadow(shadow, 200);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(shadow.GetA(), 200);          // the caller's colour takes the alpha
    EXPECT_EQ(c->GetDropShadowAlpha(), 200);
    const Uint32* p = static_cast<Uint32*>(s->pixels);
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[1], 0xC8FF0000u);
    EXPECT_EQ(p[2], 0u);
    // Fading the canvas fades the shadow's opaque pixels: 128 x 200 / 255.
    c->SetAlpha(128);
    EXPECT_EQ(p[1], 0x64FF0000u);
    EXPECT_EQ(p[0], 0u);
    delete c;
}

TEST(CanvasEffects, BlackShadowIsNotFaded)
{
    Canvas* c = MakeRgb(2, 1, 0xFF00FF);
    Pixel(*c, 1, 0) = 0x000001;
    Color black = Color::Black();
    SDL_Surface* s = c->CreateDropShadow(black, 200);
    c->SetAlpha(128);
    EXPECT_EQ(static_cast<Uint32*>(s->pixels)[1], 0xC8000000u);
    delete c;
}

TEST(CanvasEffects, PerPixelDropShadowFollowsTheSourceAlpha)
{
    Canvas* c = MakeArgb(2, 1, 0x00000000);
    Pixel(*c, 0, 0) = 0x80FFFFFF;   // alpha 128
    Color shadow = Color::Blue();
    SDL_Surface* s = c->CreateDropShadow(shadow, 100);
    const Uint32* p = static_cast<Uint32*>(s->pixels);
    EXPECT_EQ(p[0] >> 24, Uint32(128 * 100 / 255));   // 50
    EXPECT_EQ(p[0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(p[1] >> 24, 0u);
    // Fading keeps the transparent surround transparent and scales the rest.
    c->SetAlpha(128);
    EXPECT_EQ(p[1] >> 24, 0u);
    EXPECT_EQ(p[0] >> 24, Uint32(128 * (128 * 100 / 255) / 255));
    delete c;
}

TEST(CanvasEffects, ShadowsSwitchedOffGiveNone)
{
    Canvas* c = MakeRgb(2, 2, 0);
    Color red = Color::Red();
    ASSERT_NE(c->CreateDropShadow(red, 100), nullptr);
    Application::AllowDropShadows(false);
    EXPECT_EQ(c->CreateDropShadow(red, 100), nullptr);
    EXPECT_EQ(c->GetDropShadow(), nullptr);
    Application::AllowDropShadows(true);
    delete c;
}

TEST(CanvasEffects, SixteenBitShadowIsBlackWithSurfaceAlpha)
{
    Canvas* c = Canvas::CreateRGB(SDL_SWSURFACE, 2, 1, 16, 0xF800, 0x07E0, 0x001F, 0);
    static_cast<Uint16*>(c->GetSurface()->pixels)[0] = 0xF81F;
    static_cast<Uint16*>(c->GetSurface()->pixels)[1] = 0x1234;
    Color red = Color::Red();
    SDL_Surface* s = c->CreateDropShadow(red, 90);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(static_cast<Uint16*>(s->pixels)[1], 0);
    EXPECT_EQ(static_cast<Uint16*>(s->pixels)[0], 0xF81F);
    EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(s->format->alpha, 90);
    c->SetAlpha(128);
    EXPECT_EQ(s->format->alpha, 128 * 90 / 255);
    delete c;
}

TEST(CanvasEffects, NoBlackPassLiftsOnlyNearBlack)
{
    Canvas* c = MakeArgb(2, 1, 0);
    Color dark(9, 9, 9, 77), edge(9, 10, 9, 255);
    c->SetPixel(0, 0, dark);
    c->SetPixel(1, 0, edge);
    c->ProcessToNoBlackSurface();
    EXPECT_EQ(c->GetPixel(0, 0), Color(10, 10, 10, 77));
    EXPECT_EQ(c->GetPixel(1, 0), edge);
    delete c;
}

TEST(CanvasEffects, SuperZoomChoosesTheCallAndCountsSurfaces)
{
    Canvas* c = MakeArgb(40, 16, 0xFFFFFFFF);
    const int before = SDL_VideoWrapper::GetClassUseCount();
    struct Case {
        float angle, zx, zy;
        int w, h;
    };
    const Case cases[] = {{0, 2, 2, 80, 32}, {0, 2, 1, 80, 16}, {90, 1, 2, 32, 40}, {0, 0.25f, 0.25f, 10, 4},
                          {0, 0.5f, 0.25f, 20, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.angle << " " << k.zx << " " << k.zy);
        SDL_Surface* z = c->SuperZoomSurface(k.angle, k.zx, k.zy, false, nullptr);
        ASSERT_NE(z, nullptr);
        EXPECT_NEAR(z->w, k.w, 1);
        EXPECT_NEAR(z->h, k.h, 1);
        // Clipped to the picture, so a clipped fill or blit stays inside it.
        EXPECT_EQ(z->clip_rect.x, 0);
        EXPECT_EQ(z->clip_rect.y, 0);
        EXPECT_EQ(z->clip_rect.w, z->w);
        EXPECT_EQ(z->clip_rect.h, z->h);
        EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before + 1);
        SDL_VideoWrapper::SDL_FreeSurface(z);
    }
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), before);
    delete c;
}

// A keyed picture without alpha keeps its key through a zoom, smoothed or
// not, and its key pixels stay exactly the key: a dialog or image that pops
// in scaled shows no box of the key colour around it.
TEST(CanvasEffects, AZoomedKeyedPictureKeepsItsKey)
{
    Canvas* c = MakeRgb(16, 16, 0xFF00FF);
    SDL_Rect inside = {4, 4, 8, 8};
    SDL_FillRect(c->GetSurface(), &inside, 0x336699);
    Color key = Color::Magenta();
    c->SetColorKey(key, false);
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        for (float zoom : {0.5f, 1.5f}) {
            SDL_Surface* z = c->SuperZoomSurface(0, zoom, zoom, smooth, nullptr);
            ASSERT_NE(z, nullptr);
            EXPECT_TRUE(z->flags & SDL_SRCCOLORKEY) << zoom;
            EXPECT_EQ(z->format->colorkey, c->GetSurface()->format->colorkey);
            const Uint32* row = static_cast<const Uint32*>(z->pixels);
            EXPECT_EQ(row[0] & 0xFFFFFF, 0xFF00FFu) << "a corner stays the key";
            const int mid = z->w / 2;
            EXPECT_EQ(static_cast<const Uint32*>(z->pixels)[mid * z->pitch / 4 + mid] & 0xFFFFFF, 0x336699u);
            SDL_VideoWrapper::SDL_FreeSurface(z);
            // The two-factor zoom takes the same care.
            z = c->SuperZoomSurface(0, zoom, 1.0f, smooth, nullptr);
            ASSERT_NE(z, nullptr);
            EXPECT_TRUE(z->flags & SDL_SRCCOLORKEY) << zoom;
            SDL_VideoWrapper::SDL_FreeSurface(z);
        }
    }
    delete c;
}

TEST(CanvasEffects, RleSwitchKeepsTheKey)
{
    Canvas* c = MakeRgb(4, 4, 0xFF00FF);
    Color key = Color::Magenta();
    c->SetColorKey(key, false);
    c->SetRLE(true, nullptr);
    EXPECT_TRUE(c->HasRLE());
    EXPECT_TRUE(c->HasColorKey());
    c->SetRLE(false, nullptr);
    EXPECT_FALSE(c->HasRLE());
    EXPECT_EQ(c->GetColorKey(), Color::Magenta());
    delete c;
}

// A dialog's canvas has its own alpha and a colour key as well. Its zoomed
// copy (a dialog popping in or shrinking away) must not keep the key: the
// keyed RLE would fill the transparent parts with the key colour, and the
// shadow made from the copy would be a dark box around the whole dialog.
TEST(CanvasEffects, AZoomedPictureWithItsOwnAlphaStaysTransparentAroundItsShape)
{
    Canvas* c = MakeArgb(40, 40, 0x00000000);
    SDL_Rect inside = {10, 10, 20, 20};
    SDL_FillRect(c->GetSurface(), &inside, 0xFF336699);
    c->UseTransparency(true, false);
    c->SetAlpha(128);
    SDL_Surface* zoomed = c->SuperZoomSurface(0, 0.9f, 0.9f, true, nullptr);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_FALSE(zoomed->flags & SDL_SRCCOLORKEY);
    c->SetDropShadowSourceSurface(zoomed);
    Color black(0, 0, 0, 255);
    SDL_Surface* shadow = c->CreateDropShadow(black, 64);
    ASSERT_NE(shadow, nullptr);
    const auto pixel = [](SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
    EXPECT_EQ(pixel(shadow, 0, 0) >> 24, 0u) << "the shadow's surround is transparent";
    EXPECT_EQ(pixel(shadow, 18, 18) >> 24, 64u);
    EXPECT_EQ(pixel(zoomed, 0, 0) >> 24, 0u) << "and so is the copy's";
    c->SetDropShadowSourceSurface(nullptr);
    c->DeleteDropShadow();
    SDL_VideoWrapper::SDL_FreeSurface(zoomed);
    delete c;
}

// A member that shrinks to rest (a board preview settling small on its
// card) made its shadows from ever smaller zoomed copies, and the canvas
// kept room for the largest: a megabyte a preview while it sat small. A
// member growing (popping in) must still keep the room it was given.
TEST(CanvasEffects, AShrinkingMemberGivesItsShadowRoomBackAndAGrowingOneKeepsIt)
{
    struct Case {
        const char* what;
        float from, to;
        size_t mostRoomAtTheEnd;   // in pixels; 0: the picture's own size
        int mostNewRooms;
    };
    const Case cases[] = {
        {"shrinking from full size to a fifth", 1.0f, 0.2f, 4 * 40 * 40, 4},
        {"growing from a third past full size", 0.3f, 1.1f, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas* c = MakeArgb(200, 200, 0xFF336699);
        Color black(0, 0, 0, 255);
        int newRooms = 0;
        size_t room = c->GetShadowRoom();
        SDL_Surface* last = nullptr;
        for (int step = 0; step <= 20; ++step) {
            const float scale = k.from + (k.to - k.from) * float(step) / 20.0f;
            SDL_Surface* zoomed = c->SuperZoomSurface(0, scale, scale, true, nullptr);
            ASSERT_NE(zoomed, nullptr);
            c->SetDropShadowSourceSurface(zoomed);
            SDL_Surface* shadow = c->CreateDropShadow(black, 64);
            ASSERT_NE(shadow, nullptr);
            EXPECT_GE(c->GetShadowRoom(), size_t(shadow->w) * size_t(shadow->h));
            EXPECT_EQ(static_cast<const Uint32*>(shadow->pixels)[0] >> 24, 64u) << "the shadow is whole at each size";
            newRooms += c->GetShadowRoom() != room ? 1 : 0;
            room = c->GetShadowRoom();
            c->SetDropShadowSourceSurface(nullptr);
            c->DeleteDropShadow();
            SDL_VideoWrapper::SDL_FreeSurface(last);
            last = zoomed;
        }
        const size_t most = k.mostRoomAtTheEnd ? k.mostRoomAtTheEnd : size_t(220) * 220 * 5 / 4;
        EXPECT_LE(c->GetShadowRoom(), most);
        EXPECT_LE(newRooms, k.mostNewRooms);
        SDL_VideoWrapper::SDL_FreeSurface(last);
        delete c;
    }
}
