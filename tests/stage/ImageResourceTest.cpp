/*
 * Builds small sprite sheets in memory and checks how images cut, step, mirror, fade, share and
 * finally delete them. Frames are told apart by pixel value: a numbered sheet paints its column
 * and row into every cell, and the pixel is read back through the image's canvas, so a right index
 * over a stale picture still fails. Ownership is checked by comparing class use counts before and
 * after. The later tests load pictures from the game folder and go through the resource registry,
 * which must be emptied at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "stage/Resources.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

// A blank per-pixel sheet whose frame (c, r) is filled with the pixel
// value 0xFF000000 | (r << 8) | c.
ImageResource* NumberedSheet(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* f)
{
    // The caller owns the sheet it gets back: most tests wrap it in a unique_ptr, while the
    // deletion test hands it to an Image that may delete it.
    ImageResource* sheet = new ImageResource(columns, rows, frameW, frameH, f, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // SDL_Rect holds 16-bit fields, hence the casts; a sheet wider or higher than those
            // fields would wrap. With 2 x 2 frames, cell (3, 1) starts at pixel (6, 2) and gets
            // the value 0xFF000103.
            SDL_Rect cell = {Sint16(c * frameW), Sint16(r * frameH), Uint16(frameW), Uint16(frameH)};
            SDL_FillRect(sheet->GetSurface(), &cell, 0xFF000000u | Uint32(r << 8) | Uint32(c));
        }
    // The top byte 0xFF keeps the frames opaque in a format with alpha. Column and row take one
    // byte each, so the numbers stay distinct up to 255.
    return sheet;
}

// Reads from the canvas the image currently draws, so mirroring and fading show in the result. The
// image must have a canvas, as nothing here checks for null, and the surface must be 32 bits deep:
// pitch counts bytes and is divided by 4 to index whole pixels.
Uint32 FramePixel(Image& img, int x, int y)
{
    SDL_Surface* s = img.GetCanvas()->GetSurface();
    return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
}

}  // namespace

// The frame size is derived from the sheet size and the grid, so the same surface can be split
// again. A grid with zero columns makes the sheet invalid and yields no frame, but the surface
// stays, and a later good grid makes it valid again.
TEST(ImageResource, SheetGeometry)
{
    ImageResource sheet(4, 2, 64, 64, Canvas::FileFormat(), false);
    EXPECT_EQ(sheet.GetW(), 256);
    EXPECT_EQ(sheet.GetH(), 128);
    EXPECT_EQ(sheet.GetNumFrames(), 4);
    EXPECT_EQ(sheet.GetNumRows(), 2);
    EXPECT_EQ(sheet.GetMyW(), 64);
    EXPECT_EQ(sheet.GetMyH(), 64);
    EXPECT_TRUE(sheet.IsPerPixelFormat());
    EXPECT_FALSE(sheet.HasTransparency());
    sheet.InitResource(0, 2);
    EXPECT_FALSE(sheet.IsValid());
    EXPECT_EQ(sheet.GetNewFrame(0, 0, 0, false, false, 255), nullptr);
    // 3 x 85 is 255, so one pixel column at the right belongs to no frame.
    sheet.InitResource(3, 1);   // integer division of 256
    EXPECT_TRUE(sheet.IsValid());
    EXPECT_EQ(sheet.GetMyW(), 85);
}

// Stepping runs along the columns and then on to the next row, and wraps at both ends: next from
// (3, 1) on a 4 x 2 sheet gives (0, 0), and previous from (0, 0) gives (3, 1).
TEST(ImageResource, StepsWrapAndOutOfRangeShowsColumnZero)
{
    std::unique_ptr<ImageResource> sheet(NumberedSheet(4, 2, 2, 2, Canvas::FileFormat()));
    Image img(sheet.get(), 0, 0, false, false);
    struct Case {
        int col, row;
        bool next;
        int toCol, toRow;
    };
    const Case cases[] = {
        {3, 1, true, 0, 0}, {0, 0, false, 3, 1}, {1, 0, false, 0, 0}, {3, 0, true, 0, 1}, {0, 1, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << (c.next ? " next" : " prev"));
        // SetFrame must return true even for the frame already shown: the first case ends on (0,
        // 0), which is where the second one starts.
        ASSERT_TRUE(img.SetFrame(c.col, c.row));
        EXPECT_TRUE(c.next ? img.NextFrame() : img.PrevFrame());
        EXPECT_TRUE(img.IsCurrentFrame(c.toCol, c.toRow));
        EXPECT_EQ(FramePixel(img, 1, 1), 0xFF000000u | Uint32(c.toRow << 8) | Uint32(c.toCol));
    }
    // Column 7 does not exist, so column 0 is shown while the valid row 1 is kept, giving pixel
    // 0xFF000100. Row 5 falls back to row 0 in the same way.
    EXPECT_TRUE(img.SetFrame(7, 1));
    EXPECT_EQ(img.GetFrame(), 0);
    EXPECT_EQ(FramePixel(img, 0, 0), 0xFF000100u);
    EXPECT_TRUE(img.SetFrame(1, 5));
    EXPECT_EQ(img.GetRow(), 0);
}

TEST(ImageResource, MirroredFramesAndScreenFormatSheets)
{
    // Screen-format sheet (no alpha), frames copied through SDL unless mirrored.
    SDL_PixelFormat screen = *Canvas::Get32PixelFormat();
    std::unique_ptr<ImageResource> sheet(NumberedSheet(2, 1, 2, 1, &screen));
    SDL_Surface* s = sheet->GetSurface();
    // The sheet is four pixels wide and one high with frames two wide, so index 2 is the first
    // pixel of frame 1.
    static_cast<Uint32*>(s->pixels)[2] = 0x00AAAAAA;   // frame 1: left pixel marked
    Image img(sheet.get(), 1, 0, false, false);
    // The screen format carries no alpha, so the top byte means nothing and is masked off before
    // comparing.
    EXPECT_EQ(FramePixel(img, 0, 0) & 0xFFFFFF, 0xAAAAAAu);
    img.MirrorHorizontal(true);
    EXPECT_EQ(FramePixel(img, 1, 0) & 0xFFFFFF, 0xAAAAAAu);
    img.MirrorHorizontal(false);
    // Undoing the mirror has to bring the mark back to the left, so the frame must come from the
    // sheet again or be turned back exactly.
    EXPECT_EQ(FramePixel(img, 0, 0) & 0xFFFFFF, 0xAAAAAAu);
    // A one-frame screen-format sheet is drawn directly.
    ImageResource single(1, 1, 3, 3, &screen, false);
    Image direct(&single, 0, 0, false, false);
    // The canvas is the sheet object itself, not a copy, and SetFrame then returns false, unlike
    // on the sheets of several frames above. The image is declared after the sheet, so it is
    // destroyed first and never outlives what it draws.
    EXPECT_EQ(direct.GetCanvas(), &single);
    EXPECT_FALSE(direct.SetFrame(0, 0));
}

TEST(ImageResource, PerPixelImageAlphaScalesFramePixels)
{
    auto sheet = std::make_unique<ImageResource>(2, 1, 1, 1, Canvas::FileFormat(), false);
    static_cast<Uint32*>(sheet->GetSurface()->pixels)[0] = 0xC8123456;   // alpha 200
    static_cast<Uint32*>(sheet->GetSurface()->pixels)[1] = 0x00123456;
    Image img(sheet.get(), 0, 0, false, false);
    EXPECT_TRUE(img.IsPerPixelFormat());
    img.SetAlpha(128);
    // 200 * 128 / 255 is 100 in integers, so the pixel becomes 0x64123456: alpha is scaled and the
    // colour bits stay as they were.
    EXPECT_EQ(FramePixel(img, 0, 0), (Uint32(200 * 128 / 255) << 24) | 0x123456u);
    img.SetAlpha(255);
    // Full alpha has to be rebuilt from the sheet. Scaling the faded copy could not do it, since
    // its alpha of 100 no longer holds the original 200.
    EXPECT_EQ(FramePixel(img, 0, 0), 0xC8123456u);
    EXPECT_EQ(static_cast<Uint32*>(sheet->GetSurface()->pixels)[0], 0xC8123456u);   // the sheet is untouched
}

// An image over a one-frame picture with its own transparency draws the
// sheet itself once it shares it; whatever changes the image's pixels gives
// it its own copy first and leaves the sheet and the other images alone;
// back at full alpha it shares again. A sheet of several frames is never
// shared.
TEST(ImageResource, AOneFramePictureIsSharedUntilAnImageChangesItsPixels)
{
    std::unique_ptr<ImageResource> sheet(NumberedSheet(1, 1, 2, 2, Canvas::FileFormat()));
    const Uint32 original = static_cast<Uint32*>(sheet->GetSurface()->pixels)[0];
    // This image goes on sharing through the whole test, so it shows whether a change made through
    // another image reached the sheet.
    Image other(sheet.get(), 0, 0, false, false);
    EXPECT_NE(other.GetCanvas(), sheet.get()) << "an image copies its frame unless it shares";
    ASSERT_TRUE(other.ShareSheetPixels());
    EXPECT_EQ(other.GetCanvas(), sheet.get());
    Image drawn(sheet.get(), 0, 0, false, false);
    struct Change {
        const char* what;
        void (*change)(Image& image, Image& drawn);
    } changes[] = {
        {"alpha", [](Image& image, Image&) { image.SetAlpha(100); }},
        {"mirrored", [](Image& image, Image&) { image.MirrorHorizontal(true); }},
        {"keyed", [](Image& image, Image&) { image.UseTransparency(true, false); }},
        {"drawn into", [](Image& image, Image& from) { from.BlitInto(&image, 0, 0); }},
    };
    // A new image for each change makes every case start from the shared state. The last one draws
    // into the image, which without a copy of its own would paint on the sheet.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Image image(sheet.get(), 0, 0, false, false);
        ASSERT_TRUE(image.ShareSheetPixels());
        EXPECT_EQ(image.GetW(), 2);
        EXPECT_EQ(image.GetCanvas(), sheet.get());
        c.change(image, drawn);
        EXPECT_FALSE(image.SharesSheetPixels());
        EXPECT_NE(image.GetCanvas(), sheet.get());
        EXPECT_EQ(image.GetW(), 2);
        EXPECT_EQ(static_cast<Uint32*>(sheet->GetSurface()->pixels)[0], original);
        EXPECT_EQ(other.GetCanvas(), sheet.get());
    }
    Image faded(sheet.get(), 0, 0, false, false);
    faded.ShareSheetPixels();
    faded.SetAlpha(100);
    // The sheet's pixels have alpha 255, so fading to 100 gives exactly 100.
    EXPECT_EQ(FramePixel(faded, 0, 0) >> 24, 100u);
    faded.SetAlpha(255);
    EXPECT_TRUE(faded.SharesSheetPixels()) << "at full alpha the copy goes again";
    EXPECT_EQ(faded.GetCanvas(), sheet.get());
    // This is the alpha of the whole surface, not of its pixels. Left at 100 on the shared sheet,
    // it would fade the other images drawing from it.
    EXPECT_EQ(faded.GetCanvas()->GetSurface()->format->alpha, 255);

    std::unique_ptr<ImageResource> strip(NumberedSheet(2, 1, 2, 2, Canvas::FileFormat()));
    Image framed(strip.get(), 1, 0, false, false);
    // Sharing would draw the full strip instead of one frame, so it is refused and the image keeps
    // its copy of frame 1.
    EXPECT_FALSE(framed.ShareSheetPixels());
    EXPECT_EQ(FramePixel(framed, 0, 0), 0xFF000001u);
}

TEST(ImageResource, SheetIsDeletedExactlyOnceWhateverTheOrder)
{
    // Counts are compared with this starting value, so sheets alive before the test do not disturb
    // it.
    const int sheets = ImageResource::GetClassUseCount();
    // The flag allow goes to the original image and decides whether the sheet goes with the
    // images; copyMarked tells whether the copy is marked as a cast member's copy. In sheetLeft
    // the test has to delete the sheet itself.
    struct Case {
        const char* what;
        bool allow;
        bool copyMarked;
        bool originalFirst;
        bool sheetLeft;
    };
    const Case cases[] = {
        {"copy dies first", true, true, false, false},
        {"original dies first, copy outlives it", true, true, true, false},
        {"two plain images", true, false, true, false},
        {"sheet kept by its creator", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageResource* sheet = NumberedSheet(2, 1, 2, 2, Canvas::FileFormat());
        Image* original = new Image(sheet, 0, 0, c.allow, false);
        Image* copy = new Image(original);
        if (c.copyMarked) copy->MarkAsCastMemberCopy();
        EXPECT_EQ(copy->GetImageResource(), sheet);
        if (c.originalFirst) {
            delete original;
            // One of the two images is gone and the other still needs the sheet, so the count must
            // not have dropped yet.
            EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1);
            EXPECT_TRUE(copy->NextFrame());   // the sheet is still there for the copy
            delete copy;
        } else {
            delete copy;
            EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + 1);
            delete original;
        }
        EXPECT_EQ(ImageResource::GetClassUseCount(), sheets + (c.sheetLeft ? 1 : 0));
        if (c.sheetLeft) delete sheet;
    }
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets);
    // Unlike the sheets, images are counted against zero, so no Image may be alive from elsewhere
    // when this test runs.
    EXPECT_EQ(Image::GetClassUseCount(), 0);
}

TEST(ImageResource, MissingFileLeavesAnEmptyImage)
{
    testsupport::TempDir home;
    testsupport::ScopedDataHome dataHome(home.Path());
    const int canvases = Canvas::GetClassUseCount();
    Image img(u"images/does-not-exist.png", nullptr);
    EXPECT_EQ(img.GetCanvas(), nullptr);
    EXPECT_EQ(img.GetNumFrames(), 0);
    EXPECT_FALSE(img.SetFrame(1, 0));
    // The image is still alive here, so this shows that a failed load leaves no canvas behind, not
    // even an empty one held by the image.
    EXPECT_EQ(Canvas::GetClassUseCount(), canvases);
}

TEST(ImageResource, CopyIntoGridDrawsOnlyWhatFitsACell)
{
    ImageResource sheet(2, 2, 4, 4, Canvas::FileFormat(), false);
    Canvas* small = new Canvas(2, 2, Canvas::FileFormat());
    SDL_FillRect(small->GetSurface(), nullptr, 0xFF00FF00);
    Canvas* big = new Canvas(5, 5, Canvas::FileFormat());
    SDL_FillRect(big->GetSurface(), nullptr, 0xFFFF0000);
    Image smallImg(small);
    // The test never deletes the two canvases; this call leaves that to the images wrapped round
    // them.
    smallImg.ForceCanvasDelete();
    Image bigImg(big);
    bigImg.ForceCanvasDelete();
    // Cell (1, 1) starts at pixel (4, 4), so offset 2, 2 fills pixels 6 to 7 and just fits: 2 + 2
    // is 4. With offset 3 the sum is 5, and the picture is skipped whole rather than clipped,
    // which leaves (7, 4) clear.
    sheet.CopyIntoGrid(1, 1, &smallImg, 2, 2);
    sheet.CopyIntoGrid(0, 0, &bigImg, 0, 0);
    sheet.CopyIntoGrid(1, 1, &smallImg, 3, 0);   // would pass the cell's edge
    EXPECT_EQ(sheet.GetPixel(6, 6), Color(0, 255, 0, 255));
    EXPECT_EQ(sheet.GetPixel(0, 0).GetA(), 0);
    EXPECT_EQ(sheet.GetPixel(7, 4).GetA(), 0);
}

TEST(ImageResource, LoadedSheetSplitsTheFile)
{
    Image* icon = new Image(AsciiTo16(std::string(GAME_DIR) + "/images/gameicon.png"), Canvas::FileFormat());
    ASSERT_NE(icon->GetCanvas(), nullptr);
    EXPECT_EQ(icon->GetW(), 32);
    EXPECT_EQ(icon->GetNumFrames(), 1);
    ImageResource* sheet = icon->GetImageResource();
    ASSERT_NE(sheet, nullptr);
    // The copy must not depend on the original: deleting the icon takes its sheet along, after
    // which the pointer sheet dangles and the copy alone may be used.
    ImageResource copy(*sheet);
    EXPECT_EQ(copy.GetW(), 32);
    delete icon;   // deletes its private sheet
    EXPECT_EQ(copy.GetNumFrames(), 1);
}

TEST(ImageResource, GeneratedSheetsSplitIntoTheirFrames)
{
    struct Case {
        const char* file;
        int columns;
        int frameW, frameH;
    };
    const Case cases[] = {{"images/board/btn_special.png", 4, 90, 60}, {"images/items/item2.png", 11, 40, 40}};
    SDL_PixelFormat screen = *Canvas::Get32PixelFormat();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto sheet = std::make_unique<ImageResource>(AsciiTo16(std::string(GAME_DIR) + "/" + c.file), c.columns, 1,
                                                     &screen, true, false);
        ASSERT_TRUE(sheet->IsValid());
        EXPECT_EQ(sheet->GetMyW(), c.frameW);
        EXPECT_EQ(sheet->GetMyH(), c.frameH);
        // The last column is the one a wrong frame width would shift furthest.
        Image img(sheet.get(), c.columns - 1, 0, false, false);
        // Keyed on magenta from the frame's corner.
        EXPECT_TRUE(img.UseTransparency(true, false));
        EXPECT_EQ(img.GetCanvas()->GetColorKey(), Color::Magenta());
        // The middle of the frame must differ from the key colour, or the frame would be cleared
        // there.
        EXPECT_NE(img.GetCanvas()->GetPixel(c.frameW / 2, c.frameH / 2), Color::Magenta());
    }
}

TEST(ImageFromRegistry, TakesTheRegisteredSheetAndNeverDeletesIt)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    auto* sheet = new ImageResource(AsciiTo16(std::string(GAME_DIR) + "/images/items/item2.png"), 11, 1, nullptr,
                                    true, false);
    ASSERT_TRUE(sheet->IsValid());
    // From here the registry holds the sheet, so the test does not delete it;
    // DestroyImageResources does.
    Resources::RegisterImageResource(sheet, u"img_test_item");
    {
        Image image(u"img_test_item", true);
        EXPECT_EQ(image.GetImageResource(), sheet);
        EXPECT_EQ(image.GetFrame(), 0);
    }
    // Still the registry's after the image is gone.
    EXPECT_EQ(Resources::GetImageResource(u"img_test_item"), sheet);
    // An unknown name gives an empty image instead of an error. It holds no sheet, so it may still
    // be alive when the registry is emptied below.
    Image missing(u"img_no_such_sheet", false);
    EXPECT_EQ(missing.GetImageResource(), nullptr);
    EXPECT_EQ(missing.GetCanvas(), nullptr);
    Resources::DestroyImageResources();
    SDL_Quit();
}
