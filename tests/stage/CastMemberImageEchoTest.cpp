/*
 * Checks the echo, a second image member that repeats another one with its own offsets in place,
 * priority and alpha. Member() builds the echoed member over a plain coloured sheet, and a
 * CastMemberImageEcho constructed from it links the two. Some values follow at once, while a
 * mirrored position is worked out in Paint(), so those tests paint before they read it. Deleting
 * either side must clear the link held by the other.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/ImageTransform.h"

namespace {

// A 32-bit layout without alpha, as the screen has.
SDL_PixelFormat* ScreenFormat()
{
    // The surface is made once and kept, because the returned format belongs to it and would
    // dangle if it were freed.
    static SDL_Surface* probe =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    return probe->format;
}

class EchoTest : public stagetest::StageTest {
protected:
    EchoTest() : cast(nullptr, nullptr) {}
    void TearDown() override
    {
        // Members draw from the sheets, so they are destroyed here, before the fixture's
        // destructor frees the sheets.
        cast.DestroyCastMembers();
        stagetest::StageTest::TearDown();
    }
    // A member over its own one-frame sheet of w by h in the given colour.
    CastMemberImage* Member(int x, int y, int w, int h, Uint32 argb)
    {
        auto* sheet = new ImageResource(1, 1, w, h, Canvas::FileFormat(), false);
        SDL_FillRect(sheet->GetSurface(), nullptr, argb);
        sheets.push_back(sheet);
        auto* m = new CastMemberImage(&cast, x, y, 5, sheet, 0, 0);
        m->Show();
        return m;
    }
    ~EchoTest() override
    {
        for (ImageResource* s : sheets)
            delete s;
    }

    Cast cast;
    std::vector<ImageResource*> sheets;
};

}  // namespace

TEST_F(EchoTest, TheOffsetAlphaIsCarriedByTheFadeTransform)
{
    CastMemberImage* echoed = Member(10, 20, 20, 20, 0xFF00FF00);
    auto* echo = new CastMemberImageEcho(echoed);
    EXPECT_EQ(echoed->GetEcho(), echo);
    EXPECT_EQ(echo->GetX(), 10);
    EXPECT_EQ(echo->GetY(), 20);
    EXPECT_EQ(echo->GetPriority(), 5);
    // The alpha is 255 plus the offset, at most 255, and the transform's degree is one more than
    // the alpha: -128 gives 127 and 128, while 10 is cut to 255 and gives 256.
    struct Case {
        int offset, alpha;
        float degree;
    } cases[] = {{-128, 127, 128}, {10, 255, 256}, {-255, 0, 1}};
    for (const Case& c : cases) {
        echo->SetOffsetAlpha(c.offset);
        EXPECT_EQ(echo->GetAlpha(), c.alpha) << c.offset;
        ASSERT_NE(echo->GetImageTransform(17, 0), nullptr);
        EXPECT_EQ(echo->GetTransformDegree(17), c.degree) << c.offset;
    }
    echo->SetOffsetAlpha(-128);
    ASSERT_NE(echo->GetScaledSurface(), nullptr);
    EXPECT_EQ(Canvas::GetPixel(echo->GetScaledSurface(), 5, 5).GetA(), 127);
    // Offsets are added to the echoed member's values: 10 + 3 = 13, 20 - 4 = 16 and priority 5 + 2
    // = 7.
    echo->SetOffsetPosition(Pt(3, -4));
    echo->SetOffsetPriority(2);
    EXPECT_EQ(echo->GetX(), 13);
    EXPECT_EQ(echo->GetY(), 16);
    EXPECT_EQ(echo->GetPriority(), 7);
}

TEST_F(EchoTest, AMirroredEchoMovesOppositeToTheEchoedMember)
{
    CastMemberImage* echoed = Member(50, 100, 10, 10, 0xFF00FF00);
    auto* echo = new CastMemberImageEcho(echoed);
    echo->SetOffsetY(30);
    echo->MirrorY(true);
    echoed->Move(50, 80, true);
    EXPECT_EQ(echo->GetY(), 130);  // only the paint follows
    Canvas* screen = Canvas::CreateRGB(SDL_SWSURFACE, 200, 300, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    Rectangle all(0, 0, 200, 300);
    echo->Paint(screen, &all);
    // The echoed member rose by 20, from 100 to 80, so the echo sinks by 20, from 130 to 150.
    EXPECT_EQ(echo->GetY(), 150);
    // With mirroring off, painting leaves y at 150 even though the echoed member has moved on to
    // 10.
    echo->MirrorY(false);
    echoed->Move(50, 10, true);
    echo->Paint(screen, &all);
    EXPECT_EQ(echo->GetY(), 150);
    delete screen;
}

TEST_F(EchoTest, AClipRowCutsThePaintedRows)
{
    CastMemberImage* echoed = Member(0, 270, 40, 60, 0xFFFFFFFF);
    echoed->Hide();
    auto* echo = new CastMemberImageEcho(echoed);
    // By default the echo is shown and hidden with its original. The link is cut here so that it
    // can be visible over a hidden one.
    echo->SynchShowWithOriginal(false);
    echo->Show();
    echo->SetClipY(300);
    Canvas* screen = Canvas::CreateRGB(SDL_SWSURFACE, 100, 400, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    screen->Clear(Color(0, 0, 0, 255));
    // The echo spans rows 270 to 329 and the dirty area 280 to 329. The clip at 300 leaves rows
    // 280 to 299 to be painted.
    Rectangle dirty(0, 280, 40, 50);
    echo->Paint(screen, &dirty);
    EXPECT_EQ(screen->GetPixel(5, 280).GetR(), 255);
    EXPECT_EQ(screen->GetPixel(5, 299).GetR(), 255);
    EXPECT_EQ(screen->GetPixel(5, 300).GetR(), 0);
    EXPECT_EQ(screen->GetPixel(5, 275).GetR(), 0);  // outside the dirty area
    screen->Clear(Color(0, 0, 0, 255));
    // This dirty area lies wholly beyond the clip row, so nothing at all may be painted.
    Rectangle below(0, 320, 40, 10);
    echo->Paint(screen, &below);
    EXPECT_EQ(screen->GetPixel(5, 325).GetR(), 0);
    delete screen;
}

TEST_F(EchoTest, EchoOfAKeyedMemberNeverFillsASharedSheet)
{
    // A shared one-frame sheet: the member draws straight from it.
    auto* sheet = new ImageResource(1, 1, 8, 8, ScreenFormat(), false);
    SDL_FillRect(sheet->GetSurface(), nullptr, 0x00FF00FF);
    // The square covers pixels 2 to 5 each way, so (3, 3) has the blue value 0x56, which tells
    // whether the sheet or the echo's copy was overwritten.
    SDL_Rect middle = {2, 2, 4, 4};
    SDL_FillRect(sheet->GetSurface(), &middle, 0x00123456);
    sheet->UseTransparency(true, false);
    sheets.push_back(sheet);
    auto* echoed = new CastMemberImage(&cast, 0, 0, 1, sheet, 0, 0);
    ASSERT_TRUE(echoed->GetImage()->GetCanvas()->HasColorKey());
    auto* echo = new CastMemberImageEcho(echoed);
    EXPECT_EQ(Canvas::GetPixel(sheet->GetSurface(), 3, 3).GetB(), 0x56);
    Canvas* own = echo->GetImage()->GetCanvas();
    // The echo must have a canvas of its own: drawing into the shared sheet would change the
    // picture of each member that uses it.
    ASSERT_NE(own, static_cast<Canvas*>(sheet));
    EXPECT_TRUE(own->HasColorKey());
    EXPECT_EQ(own->GetPixel(3, 3).GetB(), 0x56);
}

TEST_F(EchoTest, TheLinkFollowsShowingAndBreaksFromEitherSide)
{
    CastMemberImage* echoed = Member(0, 0, 10, 10, 0xFF00FF00);
    auto* echo = new CastMemberImageEcho(echoed);
    EXPECT_TRUE(echo->IsVisible());
    echoed->Hide();
    EXPECT_FALSE(echo->IsVisible());
    echoed->Show();
    EXPECT_TRUE(echo->IsVisible());
    // Deleting the echoed member leaves the echo alive but hidden and without an original. The
    // second half deletes the echo instead, and the echoed member must forget it.
    Cast::SafeDelete(&cast, echoed);
    cast.EndAnimationCycle();
    EXPECT_EQ(echo->GetOriginal(), nullptr);
    EXPECT_FALSE(echo->IsVisible());

    CastMemberImage* other = Member(0, 0, 10, 10, 0xFF00FF00);
    auto* second = new CastMemberImageEcho(other);
    Cast::SafeDelete(&cast, second);
    cast.EndAnimationCycle();
    EXPECT_EQ(other->GetEcho(), nullptr);
}
