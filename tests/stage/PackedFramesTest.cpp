#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "stage/PackedFrames.h"

namespace {

using Pixels = std::function<Uint32(int x, int y)>;

// A sheet of columns x rows frames of w x h, its pixels given by the pattern
// over the whole sheet.
std::vector<Uint32> SheetPixels(int columns, int rows, int w, int h, const Pixels& at)
{
    std::vector<Uint32> sheet(size_t(columns * w) * size_t(rows * h));
    for (int y = 0; y < rows * h; ++y)
        for (int x = 0; x < columns * w; ++x)
            sheet[size_t(y) * size_t(columns * w) + size_t(x)] = at(x, y);
    return sheet;
}

void AddSheet(PackedFrames& packed, const std::vector<Uint32>& sheet, int width)
{
    for (size_t y = 0; y * size_t(width) < sheet.size(); ++y)
        packed.AddRow(sheet.data() + y * size_t(width));
}

SDL_Surface* Surface32(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
}

Uint32 At(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch)[x];
}

}  // namespace

// Each frame comes back pixel for pixel: clear runs at either end of a row,
// a row wholly clear or wholly kept, lone pixels, and pixels that are see-
// through but not zero (their colour is kept), in frames as narrow as one
// pixel.
TEST(PackedFrames, EachFrameComesBackPixelForPixel)
{
    struct Row {
        const char* name;
        int columns, rows, w, h;
        Pixels at;
    } rows[] = {
        {"all clear", 3, 2, 5, 4, [](int, int) { return 0u; }},
        {"all kept", 2, 2, 6, 3, [](int x, int y) { return 0xFF000000u | Uint32(x * 31 + y); }},
        {"a spark in the middle", 4, 1, 9, 9,
         [](int x, int y) { return (x % 9 == 4 && y == 4) ? 0x80FFEE00u : 0u; }},
        {"kept at both edges", 2, 1, 7, 2, [](int x, int) { return (x % 7 == 0 || x % 7 == 6) ? 0xFF102030u : 0u; }},
        {"see-through colours", 3, 1, 4, 4, [](int x, int y) { return (x + y) % 2 ? 0x00123456u : 0u; }},
        {"one pixel wide", 5, 1, 1, 3, [](int x, int y) { return (x + y) % 3 ? 0u : 0xFF0000FFu + Uint32(x); }},
        {"stripes", 2, 3, 8, 2, [](int x, int y) { return (x / 2 + y) % 2 ? 0xC0000000u | Uint32(x) : 0u; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Uint32> sheet = SheetPixels(row.columns, row.rows, row.w, row.h, row.at);
        PackedFrames packed(row.columns, row.rows, row.w, row.h);
        ASSERT_TRUE(packed.IsValid());
        AddSheet(packed, sheet, row.columns * row.w);
        ASSERT_TRUE(packed.IsComplete());
        // A surface bigger than the frame: only its top left is written.
        SDL_Surface* out = Surface32(row.w + 2, row.h + 1);
        ASSERT_NE(out, nullptr);
        for (int r = 0; r < row.rows; ++r)
            for (int c = 0; c < row.columns; ++c) {
                SDL_FillRect(out, nullptr, 0xDEADBEEF);
                ASSERT_TRUE(packed.Unpack(c, r, out)) << c << "," << r;
                for (int y = 0; y < row.h + 1; ++y)
                    for (int x = 0; x < row.w + 2; ++x) {
                        const bool inFrame = x < row.w && y < row.h;
                        ASSERT_EQ(At(out, x, y), inFrame ? row.at(c * row.w + x, r * row.h + y) : 0xDEADBEEF)
                            << "frame " << c << "," << r << " pixel " << x << "," << y;
                    }
            }
        SDL_FreeSurface(out);
    }
}

// What is asked outside the grid or into a surface that cannot hold the
// frame writes nothing; a grid without size or with too wide a frame packs
// nothing; a sheet not yet whole gives no frame.
TEST(PackedFrames, RefusesWhatItCannotCutOrHold)
{
    PackedFrames packed(2, 1, 4, 4);
    const std::vector<Uint32> sheet = SheetPixels(2, 1, 4, 4, [](int x, int) { return Uint32(x + 1); });
    packed.AddRow(sheet.data());
    SDL_Surface* out = Surface32(4, 4);
    EXPECT_FALSE(packed.IsComplete());
    EXPECT_FALSE(packed.Unpack(0, 0, out)) << "a sheet with rows still to come";
    AddSheet(packed, std::vector<Uint32>(sheet.begin() + 8, sheet.end()), 8);
    ASSERT_TRUE(packed.IsComplete());
    // Rows past the sheet's last are ignored.
    packed.AddRow(sheet.data());
    EXPECT_TRUE(packed.IsComplete());

    SDL_Surface* small = Surface32(3, 4);
    SDL_Surface* deep16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(out, nullptr, 7);
    EXPECT_FALSE(packed.Unpack(2, 0, out));
    EXPECT_FALSE(packed.Unpack(-1, 0, out));
    EXPECT_FALSE(packed.Unpack(0, 1, out));
    EXPECT_FALSE(packed.Unpack(0, 0, small));
    EXPECT_FALSE(packed.Unpack(0, 0, deep16));
    EXPECT_FALSE(packed.Unpack(0, 0, nullptr));
    EXPECT_EQ(At(out, 0, 0), 7u);
    EXPECT_TRUE(packed.Unpack(1, 0, out));
    EXPECT_EQ(At(out, 0, 0), 5u);
    SDL_FreeSurface(out);
    SDL_FreeSurface(small);
    SDL_FreeSurface(deep16);

    for (const PackedFrames& bad : {PackedFrames(0, 1, 4, 4), PackedFrames(1, 1, 0, 4), PackedFrames(2, 1, 65536, 1)})
        EXPECT_FALSE(bad.IsValid());
}

// A sheet of sparks on clear ground is held in a fraction of its pixels'
// size.
TEST(PackedFrames, ASheetMostlyClearIsHeldInAFractionOfItsSize)
{
    const int columns = 6, w = 64, h = 64;
    const std::vector<Uint32> sheet = SheetPixels(
        columns, 1, w, h, [](int x, int y) { return ((x * 7 + y * 13) % 97 == 0) ? 0xFFFFFF80u : 0u; });
    PackedFrames packed(columns, 1, w, h);
    AddSheet(packed, sheet, columns * w);
    ASSERT_TRUE(packed.IsComplete());
    EXPECT_LT(packed.GetPackedBytes(), sheet.size() * sizeof(Uint32) / 8);
}
