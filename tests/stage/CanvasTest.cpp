/*
 * Checks Canvas at the level of single pixels and list entries: dirty-rectangle bookkeeping, pixel
 * formats and colour keys, drawing, blitting, and the counts of live objects. Expected values are
 * worked out by hand from small surfaces, and many are read back as raw 32-bit words so that a
 * wrong channel order shows. The screen size, the default pixel format and the use counts belong
 * to the whole process, not to one canvas. Cases that depend on them therefore set them first or
 * compare against a count taken at the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"

namespace {

SDL_PixelFormat* ArgbFormat()
{
    return Canvas::FileFormat();
}

// A 32-bit surface with the given masks, filled with one pixel value.
SDL_Surface* MakeSurface(int w, int h, Uint32 r, Uint32 g, Uint32 b, Uint32 a, Uint32 fill)
{
    // Made through the wrapper because it keeps the surface count that a later case compares; a
    // surface freed by the test goes back through the wrapper too. The fill is a raw pixel word,
    // not mapped through the masks.
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, r, g, b, a);
    SDL_FillRect(s, nullptr, fill);
    return s;
}

// Only valid for 32-bit surfaces. The pitch is in bytes and may exceed the width times four, so
// the row offset comes from pitch / 4 and not from the width.
Uint32 RawPixel(SDL_Surface* s, int x, int y)
{
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

// Copies the rectangles out of the canvas's list of pointers, so that a comparison looks at
// contents and order instead of addresses.
std::vector<Rectangle> Entries(Canvas& c)
{
    std::vector<Rectangle> out;
    for (Rectangle* r : c.GetDirtyRects()) out.push_back(*r);
    return out;
}

}  // namespace

TEST(Canvas, AddDirtyRectClampsAndMergesOnlyWithTheLastEntry)
{
    // Larger than the 100 by 100 canvas, so the canvas edges alone do the clamping here. The size
    // is static and stays set for later cases.
    Rectangle::SetScreenWH(800, 600);
    struct Case {
        const char* what;
        std::vector<Rectangle> offered;
        std::vector<Rectangle> kept;
    };
    // Clamping cuts the size as well as the position: (-5, -5, 10, 10) keeps only its inner 5 by
    // 5. Merging gives the bounding box: 50..60 and 55..65 become 50..65, a width of 15. In the
    // last row (5, 5, 2, 2) lies inside the first entry but is still appended, because the last
    // entry is the one at (50, 50).
    const Case cases[] = {
        {"clamped at the top left", {{-5, -5, 10, 10}}, {{0, 0, 5, 5}}},
        {"clamped at the right", {{95, 0, 10, 10}}, {{95, 0, 5, 10}}},
        {"wholly right of the canvas", {{100, 0, 10, 10}}, {}},
        {"touching merges", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"merge with the last", {{0, 0, 10, 10}, {50, 50, 10, 10}, {55, 55, 10, 10}},
         {{0, 0, 10, 10}, {50, 50, 15, 15}}},
        {"only the last is compared", {{0, 0, 10, 10}, {50, 50, 10, 10}, {5, 5, 2, 2}},
         {{0, 0, 10, 10}, {50, 50, 10, 10}, {5, 5, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(100, 100, ArgbFormat());
        for (const Rectangle& r : c.offered) canvas.AddDirtyRect(r.x, r.y, r.w, r.h, false);
        EXPECT_EQ(Entries(canvas), c.kept);
    }
}

TEST(Canvas, OffscreenDirtyRectsNeedForceOrTheSwitch)
{
    // Smaller than the canvas, so (60, 60) is on the canvas yet off the screen.
    Rectangle::SetScreenWH(50, 50);
    Canvas canvas(100, 100, ArgbFormat());
    EXPECT_FALSE(canvas.AddDirtyRect(60, 60, 5, 5, false));
    EXPECT_TRUE(canvas.AddDirtyRect(60, 60, 5, 5, true));
    canvas.EnableOffscreenDirtyRects(true);
    EXPECT_TRUE(canvas.AddDirtyRect(80, 80, 5, 5, false));
    // The forced entry ends at 65 and the next starts at 80, so they do not touch and stay
    // separate.
    EXPECT_EQ(canvas.GetDirtyRects().size(), 2u);
    Rectangle stranger(1, 1, 1, 1);
    canvas.ClearDirtyRect(&stranger, true);   // not in the list: left alone, not deleted
    EXPECT_EQ(stranger.w, 1);
    Rectangle* first = canvas.GetDirtyRects().front();
    // With false the entry is only unlinked, not deleted, so the test owns it and deletes it
    // below.
    canvas.ClearDirtyRect(first, false);
    EXPECT_EQ(canvas.GetDirtyRects().size(), 1u);
    delete first;
}

TEST(Canvas, FormatsOfNewCanvases)
{
    Canvas argb(16, 16, ArgbFormat());
    ASSERT_NE(argb.GetSurface(), nullptr);
    EXPECT_EQ(argb.GetSurface()->format->BitsPerPixel, 32);
    EXPECT_EQ(argb.GetSurface()->format->Amask, 0xFF000000u);
    Canvas none(nullptr);
    EXPECT_EQ(none.GetW(), 0);
    EXPECT_FALSE(none.HasColorKey());
    // A zero width yields a canvas without a surface, so callers must be ready for a null
    // GetSurface().
    Canvas empty(0, 5, ArgbFormat());
    EXPECT_EQ(empty.GetSurface(), nullptr);
}

TEST(Canvas, DefaultPixelFormatIsACopyThatOutlivesItsSurface)
{
    // Red sits in the low byte here, the reverse of the ARGB layout, so a canvas that took its
    // format from elsewhere would show a different Rmask.
    SDL_Surface* screen = MakeSurface(4, 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0, 0);
    Canvas::SetDefaultPixelFormat(screen->format);
    // The mode change frees the old screen and its format record.
    SDL_VideoWrapper::SDL_FreeSurface(screen);
    // A null format means the default one, which must still be readable although the surface it
    // came from is gone.
    Canvas c(8, 8, nullptr);
    ASSERT_NE(c.GetSurface(), nullptr);
    EXPECT_EQ(c.GetSurface()->format->Rmask, 0x000000FFu);
    EXPECT_EQ(c.GetSurface()->format->Bmask, 0x00FF0000u);
    Canvas* compatible = Canvas::CreateRGBCompatible(0, 3, 3);
    EXPECT_EQ(compatible->GetSurface()->format->Rmask, 0x000000FFu);
    delete compatible;
    // The first format given to the process (this one, unless an earlier
    // case gave one) is the 32-bit record, and a later one leaves it.
    const Uint32 first32Rmask = Canvas::Get32PixelFormat()->Rmask;
    SDL_Surface* later = MakeSurface(4, 4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0);
    Canvas::SetDefaultPixelFormat(later->format);
    SDL_VideoWrapper::SDL_FreeSurface(later);
    // Null clears the default but leaves the 32-bit record alone. The default stays cleared for
    // whatever runs next in the process.
    Canvas::SetDefaultPixelFormat(nullptr);
    EXPECT_EQ(Canvas::GetDefaultPixelFormat(), nullptr);
    EXPECT_EQ(Canvas::Get32PixelFormat()->Rmask, first32Rmask);
}

TEST(Canvas, GetColorKeyDecodesWithTheSurfacesOwnFormat)
{
    struct Case {
        const char* what;
        int depth;
        Uint32 r, g, b;
        Color key;
        Color expected;
    };
    // The unequal 10 and 30 expose a decoder that assumes one channel order, as they would come
    // back exchanged. For RGB565, 248 is stored as 31 and 252 as 63, both full scale, so they
    // widen to 255; blue 8 is stored as 1 and returns as 8.
    const Case cases[] = {
        {"ARGB", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, Color(10, 20, 30), Color(10, 20, 30)},
        {"ABGR", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, Color(10, 20, 30), Color(10, 20, 30)},
        // SDL widens 5 and 6 bits to 8 by repeating the top bits.
        {"RGB565", 16, 0xF800, 0x07E0, 0x001F, Color(248, 252, 8), Color(255, 255, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = Canvas::CreateRGB(SDL_SWSURFACE, 4, 4, c.depth, c.r, c.g, c.b, 0);
        Color key = c.key;
        EXPECT_TRUE(canvas->SetColorKey(key, false));
        EXPECT_TRUE(canvas->HasColorKey());
        EXPECT_EQ(canvas->GetColorKey(), c.expected);
        EXPECT_TRUE(canvas->ClearColorKey());
        EXPECT_FALSE(canvas->HasColorKey());
        delete canvas;
    }
}

TEST(Canvas, PixelsReadAndWriteAtEveryDepthAndNeverOutside)
{
    for (int depth : {16, 24, 32}) {
        SCOPED_TRACE(depth);
        // Zero masks let SDL pick its standard layout for the depth. Pure blue and black survive
        // even 16 bits without loss, so the same expectations hold at each depth.
        Canvas* c = Canvas::CreateRGB(SDL_SWSURFACE, 3, 3, depth, 0, 0, 0, 0);
        Color blue = Color::Blue();
        c->SetPixel(2, 1, blue);
        EXPECT_EQ(c->GetPixel(2, 1), Color::Blue());
        EXPECT_EQ(c->GetPixel(1, 1), Color::Black());
        c->SetPixel(3, 0, blue);    // outside: ignored
        c->SetPixel(-1, 0, blue);
        // Row 3 is one past the last; a read outside answers all zeros, alpha included.
        EXPECT_EQ(c->GetPixel(0, 3), Color(0, 0, 0, 0));
        delete c;
    }
}

TEST(Canvas, DrawRectWritesOutlinesInsideTheSurfaceOnly)
{
    Canvas c(6, 6, ArgbFormat());
    c.Clear(Color::Black());
    c.DrawRect(Rectangle(1, 2, 4, 1), Color::White());   // one row high: a full row
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.GetPixel(x, 2).GetR(), (x >= 1 && x <= 4) ? 255 : 0) << x;
    c.Clear(Color::Black());
    // The right and bottom edges would fall at 12, beyond the surface, so only the top and left
    // edges appear. Pixel (4, 4) stays black, which shows an outline and not a fill.
    c.DrawRect(Rectangle(3, 3, 10, 10), Color::Red());   // partly outside
    EXPECT_EQ(c.GetPixel(3, 3), Color::Red());
    EXPECT_EQ(c.GetPixel(5, 3), Color::Red());
    EXPECT_EQ(c.GetPixel(3, 5), Color::Red());
    EXPECT_EQ(c.GetPixel(4, 4).GetR(), 0);
}

TEST(Canvas, RawBlitClipsToTheDestinationClip)
{
    // Each pixel holds its column plus one, so a copied value tells which source column it came
    // from and is never the background's 0.
    SDL_Surface* src = MakeSurface(10, 10, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, 0);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] = Uint32(x + 1);
    Canvas source(src);
    Canvas dest(20, 20, nullptr);
    dest.Clear(Color::Black());
    Rectangle to(-3, 0, 10, 10), from(0, 0, 10, 10);
    EXPECT_TRUE(dest.RawBlit(to, source, from));
    // Three columns are cut off at the left, so destination x shows source column x + 3, whose
    // value is x + 4. Column 6 gets the last one, 10, and column 7 is untouched.
    for (int x = 0; x <= 6; ++x) EXPECT_EQ(RawPixel(dest.GetSurface(), x, 0), Uint32(x + 4)) << x;
    EXPECT_EQ(RawPixel(dest.GetSurface(), 7, 0), 0u);
    // A clip rectangle cuts the copy further; a copy outside it is refused.
    dest.Clear(Color::Black());
    // Only columns 5 and 6 stay writable. Clipping must advance the source as well: column 5
    // receives source column 5, value 6, not the value 1 of the first column.
    dest.SetClipRect(Rectangle(5, 0, 2, 20));
    Rectangle at(0, 0, 10, 10);
    EXPECT_TRUE(dest.RawBlit(at, source, from));
    EXPECT_EQ(RawPixel(dest.GetSurface(), 4, 0), 0u);
    EXPECT_EQ(RawPixel(dest.GetSurface(), 5, 0), 6u);
    EXPECT_EQ(RawPixel(dest.GetSurface(), 7, 0), 0u);
    Rectangle beyond(12, 0, 10, 10);
    EXPECT_FALSE(dest.RawBlit(beyond, source, from));
    Rectangle tooBig(0, 0, 11, 10);
    // With the clip lifted, the refusal below can only come from the rectangles: the source part
    // is 11 wide, but the source itself has 10 columns.
    dest.SetClipRect(nullptr);
    EXPECT_FALSE(dest.RawBlit(at, source, tooBig));
}

TEST(Canvas, RawBlitSwapsRedAndBlueBetweenExchangedMasks)
{
    // Alpha 80, red 10, green 20, blue 30 in hex. The target keeps blue above red, so the same
    // colour is stored there as 80 30 20 10; a plain word copy would turn red into blue.
    Canvas argb(MakeSurface(2, 1, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x80102030));
    Canvas abgr(MakeSurface(2, 1, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, 0));
    EXPECT_TRUE(argb.RawBlit(argb.GetSurface(), abgr.GetSurface(), 0, 0));
    EXPECT_EQ(RawPixel(abgr.GetSurface(), 0, 0), 0x80302010u);
    EXPECT_EQ(abgr.GetPixel(1, 0), Color(0x10, 0x20, 0x30, 0x80));
}

TEST(Canvas, RawBlitBetweenPixelSizesDrawsNothingAndAnswersFalse)
{
    Canvas* wide = Canvas::CreateRGB(SDL_SWSURFACE, 4, 4, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    Canvas* narrow = Canvas::CreateRGB(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    // Opposite colours on the two canvases make a stray write in either direction visible on the
    // diagonal checked below.
    wide->Clear(Color::White());
    narrow->Clear(Color::Black());
    Rectangle to(0, 0, 4, 4), from(0, 0, 4, 4);
    EXPECT_FALSE(narrow->RawBlit(to, *wide, from));
    EXPECT_FALSE(wide->RawBlit(to, *narrow, from));
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(narrow->GetPixel(x, x), Color::Black());
        EXPECT_EQ(wide->GetPixel(x, x), Color::White());
    }
    delete wide;
    delete narrow;
}

TEST(Canvas, BlitsFillsAndTransparency)
{
    Canvas sprite(4, 4, nullptr);
    sprite.Clear(Color::Magenta());
    sprite.FillRect(Rectangle(1, 1, 2, 2), Color::Green());
    EXPECT_TRUE(sprite.UseTransparency(true, false));
    EXPECT_EQ(sprite.GetColorKey(), Color::Magenta());
    Canvas dest(8, 8, nullptr);
    dest.Clear(Color::Blue());
    Rectangle at(2, 2, 4, 4), all(0, 0, 4, 4);
    // The sprite's magenta corner lands on (2, 2) and is skipped, while its green centre starts at
    // (3, 3).
    EXPECT_TRUE(dest.Blit(at, sprite, all));
    EXPECT_EQ(dest.GetPixel(2, 2), Color::Blue());    // keyed out
    EXPECT_EQ(dest.GetPixel(3, 3), Color::Green());
    EXPECT_TRUE(dest.Blit(sprite, 4, 4));
    EXPECT_EQ(dest.GetPixel(5, 5), Color::Green());
    EXPECT_TRUE(sprite.UseTransparency(false, false));
    EXPECT_TRUE(dest.Blit(sprite, 0, 0));
    EXPECT_EQ(dest.GetPixel(0, 0), Color::Magenta());
    // The cast selects the surface overload. A null surface answers false there, unlike the canvas
    // without a surface below.
    EXPECT_FALSE(dest.Blit(static_cast<SDL_Surface*>(nullptr), 0, 0));
    Canvas nothing(nullptr);
    EXPECT_TRUE(dest.Blit(at, nothing, all));   // a missing surface draws nothing and succeeds
}

TEST(Canvas, SurfacesAndCanvasesAreCounted)
{
    // Baselines, since the counts cover the whole process and other objects may be alive.
    const int surfaces = SDL_VideoWrapper::GetClassUseCount();
    const int canvases = Canvas::GetClassUseCount();
    {
        // The inner block destroys both canvases before the final counts. The shadow is never
        // freed here, so the surface count returns to its start only if the canvas frees it. A
        // canvas without a surface still counts as one.
        Canvas a(5, 5, nullptr);
        Canvas b(nullptr);
        Color c = Color::Red();
        a.CreateDropShadow(c, 100);
        EXPECT_EQ(Canvas::GetClassUseCount(), canvases + 2);
    }
    EXPECT_EQ(Canvas::GetClassUseCount(), canvases);
    EXPECT_EQ(SDL_VideoWrapper::GetClassUseCount(), surfaces);
}

TEST(Canvas, SixteenBitCanvasGivesAKeyedThirtyTwoBitCopyAndMatchesColours)
{
    Canvas* c = Canvas::CreateRGB(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    c->Clear(Color::Magenta());
    c->FillRect(Rectangle(1, 1, 2, 2), Color::Green());
    Color key = Color::Magenta();
    c->SetColorKey(key, false);
    c->SetAlpha(100);
    SDL_Surface* wide = c->Get32Surface();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->format->BitsPerPixel, 32);
    EXPECT_FALSE(c->HasColorKey());       // cleared on the 16-bit canvas and left so
    EXPECT_TRUE(wide->flags & SDL_SRCCOLORKEY);
    const Color green = Canvas::GetPixel(wide, 2, 2);   // 6 bits of green widened by SDL's blit
    EXPECT_EQ(green.GetR(), 0);
    EXPECT_GE(green.GetG(), 248);
    EXPECT_EQ(c->GetAlpha(), 100);        // restored after the copy
    Color odd(13, 14, 15, 77);
    const Color matched = c->MatchColor(odd);
    // MatchColor also writes the result back into its argument, and carries the alpha of 77
    // through although the canvas has no alpha channel.
    EXPECT_EQ(odd, matched);
    EXPECT_EQ(matched.GetA(), 77);
    // A 5-bit value v widens to (v << 3) | (v >> 2), so the low three bits repeat the top three:
    // 31 gives 255, and both sides are 7.
    EXPECT_EQ(matched.GetR() & 0x07, matched.GetR() >> 5);   // what 5 bits widen to
    Canvas argb(2, 2, Canvas::FileFormat());
    // An ARGB canvas hands out its own surface and no copy, so a caller must not assume the result
    // is separate from the canvas.
    EXPECT_EQ(argb.Get32Surface(), argb.GetSurface());
    delete c;
}
