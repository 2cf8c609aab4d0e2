#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/Canvas.h"
#include "stage/ImageResource.h"
#include "stage/PackedPixels.h"

namespace {

// A value of every pixel that differs with x and y, within the format's bits.
Uint32 PatternAt(int x, int y, Uint32 mask)
{
    return Uint32(x * 2654435761u ^ y * 40503u) & mask;
}

Uint32 ReadPixel(SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    for (int b = 0; b < s->format->BytesPerPixel; ++b)
        v |= Uint32(p[b]) << (8 * b);
    return v;
}

void WritePixel(SDL_Surface* s, int x, int y, Uint32 v)
{
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    for (int b = 0; b < s->format->BytesPerPixel; ++b)
        p[b] = Uint8(v >> (8 * b));
}

// A 32-bit picture with alpha holding the pattern.
SDL_Surface* PatternSurface(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    for (int y = 0; s && y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(s, x, y, PatternAt(x, y, 0xFFFFFFFFu));
    return s;
}

// The pixels of such a picture that do not hold the pattern.
int WrongPixels(SDL_Surface* s, int w, int h)
{
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            wrong += ReadPixel(s, x, y) != PatternAt(x, y, 0xFFFFFFFFu);
    return wrong;
}

}  // namespace

// Every pixel comes back in the same layout, whatever the depth, also where
// a row is shorter than the surface's pitch.
TEST(PackedPixels, EveryPixelComesBackInItsOwnLayout)
{
    struct Row {
        const char* name;
        int bits;
        Uint32 r, g, b, a;
    } rows[] = {
        {"32-bit with alpha", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        {"32-bit opaque", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
        {"24-bit", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
        {"16-bit", 16, 0xF800, 0x07E0, 0x001F, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int w = 37;
        const int h = 23;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, row.bits, row.r, row.g, row.b, row.a);
        ASSERT_NE(s, nullptr);
        const Uint32 all = row.bits == 32 ? 0xFFFFFFFFu : (1u << row.bits) - 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                WritePixel(s, x, y, PatternAt(x, y, all));
        Canvas canvas(s);
        PackedPixels packed;
        ASSERT_TRUE(packed.Pack(canvas));
        EXPECT_FALSE(packed.IsEmpty());
        EXPECT_GT(packed.GetPackedBytes(), 0u);
        std::unique_ptr<ImageResource> sheet(packed.Unpack());
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(packed.IsEmpty());
        SDL_Surface* back = sheet->GetSurface();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->w, w);
        EXPECT_EQ(back->h, h);
        EXPECT_EQ(back->format->BitsPerPixel, row.bits);
        EXPECT_EQ(back->format->Rmask, row.r);
        EXPECT_EQ(back->format->Amask, row.a);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                wrong += ReadPixel(back, x, y) != PatternAt(x, y, all);
        EXPECT_EQ(wrong, 0);
        // Unpacked once: nothing is held any more.
        EXPECT_EQ(packed.Unpack(), nullptr);
    }
}

// A big even picture (the tree's backing is a painting of 800 x 2700) is
// held in a small part of its size, and more than one block of the packed
// stream comes back whole.
TEST(PackedPixels, ABigPictureIsHeldInAFractionOfItsSize)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 2700, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 90, 30));
    // Noise in a band, so the stream spans several blocks.
    for (int y = 1000; y < 1400; ++y)
        for (int x = 0; x < 800; ++x)
            WritePixel(s, x, y, PatternAt(x, y, 0xFFFFFF));
    Canvas canvas(s);
    PackedPixels packed;
    ASSERT_TRUE(packed.Pack(canvas));
    EXPECT_LT(packed.GetPackedBytes(), size_t(800) * 2700 * 4 / 4);
    EXPECT_GT(packed.GetPackedBytes(), size_t(256) * 1024);
    std::unique_ptr<ImageResource> sheet(packed.Unpack());
    ASSERT_NE(sheet, nullptr);
    SDL_Surface* back = sheet->GetSurface();
    int wrong = 0;
    for (int y = 0; y < 2700; y += 7)
        for (int x = 0; x < 800; x += 3)
            wrong += ReadPixel(back, x, y) != ReadPixel(s, x, y);
    EXPECT_EQ(wrong, 0);
}

// What cannot be packed leaves nothing held: no surface, or a palette
// picture (its colours live outside the pixels).
TEST(PackedPixels, APicturePackingCannotKeepIsRefused)
{
    PackedPixels packed;
    Canvas empty;
    EXPECT_FALSE(packed.Pack(empty));
    EXPECT_TRUE(packed.IsEmpty());
    Canvas palette(SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 8, 0, 0, 0, 0));
    ASSERT_NE(palette.GetSurface(), nullptr);
    EXPECT_FALSE(packed.Pack(palette));
    EXPECT_TRUE(packed.IsEmpty());
    EXPECT_EQ(packed.Unpack(), nullptr);
}

// Unpacked a share of rows at a time, the picture comes back the same as at
// once: each call but the last says more is to come, Unpack then hands the
// sheet out (or finishes a part-done unpacking itself), and one given up
// half-way (cleared, or packed anew) leaves nothing behind.
TEST(PackedPixels, AnUnpackingSpreadOverCallsGivesTheSamePixels)
{
    struct Row {
        const char* how;
        int rows;        // a call's share
        int calls;       // calls before Unpack
        bool whole;      // the last of those calls saw the picture whole
        bool givenUp;    // cleared after the calls instead of handed out
    } rows[] = {
        {"a row a call", 1, 23, true, false},
        {"seven rows a call", 7, 4, true, false},
        {"all at once", 100, 1, true, false},
        {"finished by Unpack", 5, 2, false, false},
        {"given up half-way", 5, 2, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        const int w = 41;
        const int h = 23;
        SDL_Surface* s = PatternSurface(w, h);
        ASSERT_NE(s, nullptr);
        Canvas canvas(s);
        PackedPixels packed;
        ASSERT_TRUE(packed.Pack(canvas));
        for (int call = 1; call <= row.calls; ++call) {
            const bool whole = packed.UnpackRows(row.rows);
            EXPECT_EQ(whole, call == row.calls && row.whole) << call;
            EXPECT_TRUE(packed.IsUnpacking());
            EXPECT_FALSE(packed.IsEmpty());
        }
        if (row.givenUp) {
            packed.Clear();
            EXPECT_TRUE(packed.IsEmpty());
            EXPECT_EQ(packed.Unpack(), nullptr);
            continue;
        }
        std::unique_ptr<ImageResource> sheet(packed.Unpack());
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(packed.IsEmpty());
        EXPECT_FALSE(packed.IsUnpacking());
        EXPECT_EQ(WrongPixels(sheet->GetSurface(), w, h), 0);
    }
}

// Packed a share of rows at a time, the picture is held only once the last
// row is in, and comes back the same as one packed at once; a packing given
// up half-way (cleared, or handed another canvas) holds nothing.
TEST(PackedPixels, APackingSpreadOverCallsHoldsThePictureOnlyWhenItIsOver)
{
    struct Row {
        const char* how;
        int rows;        // a call's share (0: begins only)
        int calls;
        bool over;       // the last of those calls ended it
        const char* end; // "" whole, "clear" cleared, "other" another canvas given
    } rows[] = {
        {"a row a call", 1, 23, true, ""},
        {"seven rows a call", 7, 4, true, ""},
        {"all at once", 100, 1, true, ""},
        {"begun only, then all", 0, 1, false, ""},
        {"cleared half-way", 5, 2, false, "clear"},
        {"another canvas half-way", 5, 2, false, "other"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        const int w = 41;
        const int h = 23;
        SDL_Surface* s = PatternSurface(w, h);
        ASSERT_NE(s, nullptr);
        Canvas canvas(s);
        PackedPixels packed;
        for (int call = 1; call <= row.calls; ++call) {
            const bool over = packed.PackRows(canvas, row.rows);
            EXPECT_EQ(over, call == row.calls && row.over) << call;
            EXPECT_EQ(packed.IsEmpty(), !over) << "nothing is held until the last row is in";
        }
        if (std::string(row.end) == "clear") {
            packed.Clear();
            EXPECT_FALSE(packed.IsPacking());
            EXPECT_TRUE(packed.IsEmpty());
            continue;
        }
        if (std::string(row.end) == "other") {
            Canvas other(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h + 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000));
            EXPECT_TRUE(packed.PackRows(other, 5));
            EXPECT_FALSE(packed.IsPacking());
            EXPECT_TRUE(packed.IsEmpty());
            continue;
        }
        if (!row.over) {
            EXPECT_TRUE(packed.PackRows(canvas, h));
        }
        EXPECT_FALSE(packed.IsPacking());
        std::unique_ptr<ImageResource> sheet(packed.Unpack());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(WrongPixels(sheet->GetSurface(), w, h), 0);
    }
}
