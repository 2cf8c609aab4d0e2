#include <gtest/gtest.h>

#include <png.h>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OwnGameFolder.h"
#include "TestSupport.h"
#include "core/File.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace {

// An 8-bit RGBA (or RGB, the alpha left out) picture file of the pixels,
// 0xAARRGGBB, top row first.
std::string Png(int w, int h, const std::vector<uint32_t>& argb, png_uint_32 format = PNG_FORMAT_RGBA)
{
    std::vector<uint8_t> rgba;
    for (uint32_t p : argb)
        for (int shift : {16, 8, 0, 24})
            if (shift != 24 || format == PNG_FORMAT_RGBA) rgba.push_back(uint8_t(p >> shift));
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&image, &out[0], &size, 0, rgba.data(), 0, nullptr), 0);
    out.resize(size);
    return out;
}

// Sparks and see-through colour on clear ground, different in every frame.
std::vector<uint32_t> Sparks(int w, int h)
{
    std::vector<uint32_t> argb(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = (x * 7 + y * 11) % 13;
            argb[size_t(y) * size_t(w) + size_t(x)] =
                v == 0 ? 0xFFFFF0A0u : v == 5 ? 0x80204060u + uint32_t(x) : v == 9 ? 0x00112233u : 0u;
        }
    return argb;
}

Uint32 At(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + size_t(y) * s->pitch)[x];
}

// The two canvases hold the same pixels.
void ExpectSamePixels(Canvas* whole, Canvas* packed, const std::string& what)
{
    ASSERT_TRUE(whole && packed && whole->GetSurface() && packed->GetSurface()) << what;
    SDL_Surface* a = whole->GetSurface();
    SDL_Surface* b = packed->GetSurface();
    ASSERT_EQ(a->w, b->w) << what;
    ASSERT_EQ(a->h, b->h) << what;
    ASSERT_EQ(a->format->Amask, b->format->Amask) << what;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            ASSERT_EQ(At(a, x, y), At(b, x, y)) << what << " at " << x << "," << y;
}

// Runs in a game folder of its own with a private per-user folder.
class PackedSheet : public stagetest::OwnGameFolder {
protected:
    // Every frame, as an image over each sheet draws it: plain, mirrored
    // either way, and faded, and as the sheet hands out a faded mirrored frame.
    void ExpectSameFrames(ImageResource* whole, ImageResource* packed, const std::string& what)
    {
        ASSERT_EQ(packed->GetW(), whole->GetW()) << what;
        ASSERT_EQ(packed->GetH(), whole->GetH()) << what;
        ASSERT_EQ(packed->GetNumFrames(), whole->GetNumFrames()) << what;
        ASSERT_EQ(packed->GetNumRows(), whole->GetNumRows()) << what;
        Image a(whole, 0, 0, false, false);
        Image b(packed, 0, 0, false, false);
        for (int row = 0; row < whole->GetNumRows(); ++row)
            for (int col = 0; col < whole->GetNumFrames(); ++col) {
                const std::string frame = what + " frame " + std::to_string(col) + "," + std::to_string(row);
                a.SetFrame(col, row);
                b.SetFrame(col, row);
                ExpectSamePixels(a.GetCanvas(), b.GetCanvas(), frame);
                for (bool horizontal : {true, false}) {
                    a.MirrorHorizontal(horizontal);
                    b.MirrorHorizontal(horizontal);
                    a.MirrorVertical(!horizontal);
                    b.MirrorVertical(!horizontal);
                    ExpectSamePixels(a.GetCanvas(), b.GetCanvas(), frame + (horizontal ? " mirrored" : " flipped"));
                }
                a.MirrorHorizontal(false);
                b.MirrorHorizontal(false);
                a.MirrorVertical(false);
                b.MirrorVertical(false);
                a.SetAlpha(120);
                b.SetAlpha(120);
                ExpectSamePixels(a.GetCanvas(), b.GetCanvas(), frame + " faded");
                a.SetAlpha(255);
                b.SetAlpha(255);
                std::unique_ptr<Canvas> fromWhole(whole->GetNewFrame(col, row, 2, true, false, 90));
                std::unique_ptr<Canvas> fromPacked(packed->GetNewFrame(col, row, 2, true, false, 90));
                ExpectSamePixels(fromWhole.get(), fromPacked.get(), frame + " handed out faded and mirrored");
            }
    }
};

}  // namespace

TEST_F(PackedSheet, EachFrameDrawnFromAPackedSheetIsThePixelsOfTheWholeSheet)
{
    // 3 x 2 frames of 7 x 5, with a pixel column and row to spare, as a
    // sheet whose size the grid does not divide leaves them.
    testsupport::WriteFile("images/s.png", Png(22, 11, Sparks(22, 11)));
    auto* whole = new ImageResource(u"images/s.png", 3, 2, Canvas::FileFormat(), true, false);
    ImageResource* packed = ImageResource::LoadPacked(u"images/s.png", 3, 2);
    ASSERT_TRUE(whole->IsValid());
    ASSERT_NE(packed, nullptr);
    ASSERT_TRUE(packed->IsValid());
    EXPECT_TRUE(packed->IsPacked());
    EXPECT_FALSE(whole->IsPacked());
    EXPECT_EQ(packed->GetMyW(), 7);
    EXPECT_EQ(packed->GetMyH(), 5);
    EXPECT_TRUE(packed->IsPerPixelFormat());
    ExpectSameFrames(whole, packed, "s.png");
    // The packed file gets its scrambled copy as any picture read.
    EXPECT_TRUE(testsupport::FileExists(File::Native(File::AppDataPath(u"images/s.pnge"))));
    // A new grid would cut frames the packing never made: the grid stays.
    packed->InitResource(2, 2);
    EXPECT_EQ(packed->GetNumFrames(), 3);
    EXPECT_EQ(packed->GetMyW(), 7);
    delete whole;
    delete packed;
}

// The award show's sparks, fireworks and shine, as the game ships them:
// registered packed, they draw every frame as the whole sheets do and hold
// about a third of their pixels' size.
TEST_F(PackedSheet, TheAwardShowsSheetsAreHeldPackedAndDrawTheFramesOfTheWholeSheets)
{
    std::ifstream shipped(std::string(GAME_DIR) + "/cfg/res/images.cfg");
    std::string line;
    size_t wholeBytes = 0;
    size_t packedBytes = 0;
    int found = 0;
    while (std::getline(shipped, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        if (name != "img_shine_loop" && name != "img_fireworks_small" && name != "img_sparkles_big") continue;
        ++found;
        const Resources::ImageSpec spec = Resources::ParseImageSpec(AsciiTo16(line.substr(eq + 1)));
        EXPECT_TRUE(spec.packed) << name;
        const std::string file = Debug::WS2S(spec.file);
        testsupport::WriteFile(file.substr(file.rfind('/') + 1),
                               testsupport::ReadFile(std::string(GAME_DIR) + "/" + file));
        const wstring16 local = AsciiTo16(file.substr(file.rfind('/') + 1));
        const std::string options = line.substr(line.find(',', eq));
        Resources::RegisterImageResourceName(AsciiTo16(name), local + AsciiTo16(options));
        ImageResource* packed = Resources::GetImageResource(AsciiTo16(name));
        ASSERT_NE(packed, nullptr) << name;
        EXPECT_TRUE(packed->IsPacked()) << name;
        auto* whole = new ImageResource(local, spec.columns, spec.rows, Canvas::FileFormat(), true, false);
        ExpectSameFrames(whole, packed, name);
        wholeBytes += size_t(whole->GetW()) * size_t(whole->GetH()) * 4;
        packedBytes += packed->GetPackedBytes();
        delete whole;
    }
    EXPECT_EQ(found, 3);
    EXPECT_LT(packedBytes * 100, wholeBytes * 40) << packedBytes << " of " << wholeBytes;
    Resources::DestroyImageResources();
}

// What this reader does not take (another kind of picture, a sheet of one
// frame) is loaded whole as before, through the registry too.
TEST_F(PackedSheet, WhatCannotBeReadARowAtATimeIsLoadedWhole)
{
    testsupport::WriteFile("images/one.png", Png(8, 8, Sparks(8, 8)));
    testsupport::WriteFile("images/rgb.png", Png(8, 8, Sparks(8, 8), PNG_FORMAT_RGB));
    EXPECT_EQ(ImageResource::LoadPacked(u"images/one.png", 1, 1), nullptr);
    struct Row {
        const char16* spec;
        bool packed;
    } rows[] = {
        {u"images/one.png,2,1,perpixel,packed", true},
        {u"images/one.png,1,1,perpixel,packed", false},
        {u"images/one.png,2,1,packed", false},
        {u"images/one.png,2,1,perpixel,noblack,packed", false},
        {u"images/one.png,20,1,perpixel,packed", false},
        {u"images/rgb.png,2,2,perpixel,packed", false},
    };
    int n = 0;
    for (const Row& row : rows) {
        const wstring16 name = AsciiTo16("sheet" + std::to_string(n++));
        Resources::RegisterImageResourceName(name, row.spec);
        ImageResource* sheet = Resources::GetImageResource(name);
        ASSERT_NE(sheet, nullptr) << Debug::WS2S(row.spec);
        EXPECT_TRUE(sheet->IsValid()) << Debug::WS2S(row.spec);
        EXPECT_EQ(sheet->IsPacked(), row.packed) << Debug::WS2S(row.spec);
    }
    // A picture without alpha is of another kind.
    EXPECT_EQ(ImageResource::LoadPacked(u"images/rgb.png", 2, 2), nullptr);
    Resources::DestroyImageResources();
}

// A packed picture cut short is told of once, as any picture left out, and
// gives a sheet with nothing to draw.
TEST_F(PackedSheet, APackedPictureCutShortIsToldOfOnceAndDrawsNothing)
{
    const std::string png = Png(40, 20, Sparks(40, 20));
    testsupport::WriteFile("images/cut.png", png.substr(0, png.size() / 2));
    testing::internal::CaptureStderr();
    ImageResource* sheet = ImageResource::LoadPacked(u"images/cut.png", 4, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->IsValid());
    EXPECT_FALSE(sheet->IsPacked());
    {
        Image image(sheet, 1, 0, false, false);
        EXPECT_EQ(image.GetCanvas(), nullptr);
    }
    const std::string told = "images/cut.png is damaged: it could not be read as a picture; the picture is left out.";
    const size_t at = err.find(told);
    EXPECT_NE(at, std::string::npos) << err;
    EXPECT_EQ(err.find(told, at + 1), std::string::npos) << err;
    delete sheet;
}
