#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

class BackingTest : public treetest::TreeScreenTest {
protected:
    void SetUp() override
    {
        TreeScreenTest::SetUp();
        Picture(u"img_nodebacking", 360, 500);
        TreeSettings(u"Ada");
        Member(u"Ada");
    }
    // The backing picture as a file the registry reads by name, as the game
    // data has it.
    void BackingFile(int h, Uint8 red)
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, red, 60, 60));
        const std::string path = dir.Path() + "/backingfull.bmp";
        ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        Resources::RegisterImageResourceName(u"img_backingfull", AsciiTo16(path + ",1,1,opaque"));
    }
    static Color PixelOf(FamilyTreeBacking* backing, int x, int y)
    {
        return Canvas::GetPixel(backing->GetImage()->GetCanvas()->GetSurface(), x, y);
    }
};

}  // namespace

TEST_F(BackingTest, TheTreeHoldsItsOnlyCopyOfTheBigPictureAndTheNextTreeReadsItAgain)
{
    BackingFile(1800, 20);
    for (int round = 0; round < 2; ++round) {
        // The tree draws the registry's own sheet, taken out of it: no copy
        // of the picture is made, not even for a moment.
        ImageResource* loaded = Resources::GetImageResource(u"img_backingfull");
        ASSERT_NE(loaded, nullptr);
        auto* tree = new FamilyTree(&host);
        FamilyTreeBacking* backing = tree->GetBacking();
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(backing->GetImage()->GetImageResource(), loaded) << round;
        EXPECT_EQ(backing->GetW(), 800) << round;
        EXPECT_EQ(backing->GetH(), 1800) << round;
        EXPECT_EQ(PixelOf(backing, 400, 900).GetR(), 20) << round;
        // The registry's own copy is gone while the tree shows its own.
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_backingfull")) << round;
        delete tree;
        MainCast().EndAnimationCycle();
    }
}

TEST_F(BackingTest, APictureTheRegistryCouldNotReadAgainStaysWithIt)
{
    Picture(u"img_backingfull", 800, 1800, Color(20, 60, 60));
    auto* tree = new FamilyTree(&host);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_backingfull"));
    delete tree;
    MainCast().EndAnimationCycle();
    tree = new FamilyTree(&host);
    EXPECT_EQ(tree->GetBacking()->GetH(), 1800);
    delete tree;
}

// While a board is up the backing waits packed: no picture, its place and
// size kept, hidden. Shown again it has its pixels back, with what the tree
// painted into it; painting into it while packed unpacks it first.
TEST_F(BackingTest, APackedBackingComesBackWithWhatWasPaintedIntoIt)
{
    struct Row {
        const char* way;
        bool fromFile;
    } rows[] = {{"a picture the registry reads again", true}, {"a private copy", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        if (row.fromFile)
            BackingFile(1800, 20);
        else
            Picture(u"img_backingfull", 800, 1800, Color(20, 60, 60));
        auto* tree = new FamilyTree(&host);
        FamilyTreeBacking* backing = tree->GetBacking();
        ASSERT_NE(backing, nullptr);
        Color painted(200, 10, 30);
        backing->GetImage()->GetCanvas()->SetPixel(5, 1700, painted);
        const int x = backing->GetX();
        const int y = backing->GetY();
        const int sheets = ImageResource::GetClassUseCount();

        backing->PackAway();
        MainCast().EndAnimationCycle();
        EXPECT_TRUE(backing->IsPacked());
        EXPECT_EQ(backing->GetImage(), nullptr);
        EXPECT_FALSE(backing->IsVisible());
        EXPECT_EQ(backing->GetW(), 800);
        EXPECT_EQ(backing->GetH(), 1800);
        // The picture's sheet itself is gone.
        EXPECT_EQ(ImageResource::GetClassUseCount(), sheets - 1);

        tree->ShowAll();
        EXPECT_FALSE(backing->IsPacked());
        ASSERT_NE(backing->GetImage(), nullptr);
        EXPECT_TRUE(backing->IsVisible());
        EXPECT_EQ(backing->GetX(), x);
        EXPECT_EQ(backing->GetY(), y);
        EXPECT_EQ(PixelOf(backing, 5, 1700).GetR(), 200);
        EXPECT_EQ(PixelOf(backing, 5, 1700).GetB(), 30);
        EXPECT_EQ(PixelOf(backing, 400, 900).GetR(), 20);

        // Lines drawn while packed land in the unpacked picture.
        backing->PackAway();
        Picture(u"img_lines1", 10, 10, Color(0, 250, 0));
        tree->DrawGenerationLines(1);
        EXPECT_FALSE(backing->IsPacked());
        ASSERT_NE(backing->GetImage(), nullptr);
        delete tree;
        MainCast().EndAnimationCycle();
    }
}
