// The framework's cursor built from a cursor configuration: its three kinds
// with their hot spots, the shadow only without per-pixel alpha, the
// optional mirrored pictures, and the framework's ownership of it.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <utility>

#include "../stage/StageScreen.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "stage/CastMemberCursor.h"

namespace {

class FrameworkCursors : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 128, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 200, 100, 50));
        image = dir.Path() + "/sheet.bmp";
        ASSERT_EQ(SDL_SaveBMP(sheet, image.c_str()), 0);
        SDL_FreeSurface(sheet);
    }
    CastMemberCursor* Build(const std::string& background, const std::string& extra = "",
                            const char* arrowKeys = "hotspot=2,3")
    {
        std::string text = "[background]\r\n" + background;
        const std::pair<const char*, std::string> kinds[] = {
            {"arrowcursor", arrowKeys}, {"handcursor", "hotspot=4,4"}, {"waitcursor", "hotspot=16,16"}};
        for (const auto& kind : kinds) {
            text += std::string("[") + kind.first + "]\r\nimg=" + image + "\r\nframes=4\r\n" + kind.second + "\r\n";
        }
        text += extra;
        const std::string path = dir.Path() + "/cursors.cfg";
        testsupport::WriteFile(path, text);
        cfg = std::make_unique<ConfigFile>(Debug::S2WS(path), true);
        framework->CreateCursors(cfg.get(), &MainCast());
        return dynamic_cast<CastMemberCursor*>(framework->GetCursor());
    }
    void TearDown() override
    {
        // The framework deletes its cursor after the screen's cast is gone:
        // the cursor leaves that cast first.
        if (CastMember* cursor = framework->GetCursor()) {
            cursor->SetCast(nullptr);
        }
        cfg.reset();
        ScreenTest::TearDown();
    }

    testsupport::TempDir dir;
    std::string image;
    std::unique_ptr<ConfigFile> cfg;
};

}  // namespace

TEST_F(FrameworkCursors, ArrowHandAndWaitWithTheirHotSpotsInTheCursorSlot)
{
    CastMemberCursor* cursor = Build("cursorsuseperpixelalpha=0\r\n");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(MainCast().GetCursor(), cursor);
    EXPECT_FALSE(MainCast().Contains(cursor));
    EXPECT_EQ(cursor->GetName(), u"cursor");
    EXPECT_EQ(cursor->GetNumFrames(), 4);
    // The picture's top-left corner sits so that the hot spot is on the pointer.
    cursor->Move(100, 100, false);
    EXPECT_EQ(cursor->GetX(), 98);
    EXPECT_EQ(cursor->GetY(), 97);
    cursor->SetCursor(CastMemberCursor::kHand);
    cursor->Move(100, 100, false);
    EXPECT_EQ(cursor->GetX(), 96);
    EXPECT_TRUE(cursor->GetLooping());
}

// A hot spot, loop time or shadow far off is held where it is read and
// told on standard error: the pointer moved anywhere on the screen puts the
// picture at a place that no sum overflowed to.
TEST_F(FrameworkCursors, AbsurdNumbersAreHeldSoThePointerMovesAnywhere)
{
    const struct {
        const char* arrow;
        const char* told;
    } rows[] = {
        {"hotspot=2147483647,-2147483648", "hotspot=2147483647,-2147483648"},
        {"hotspot=-2147483648,2147483647", "hotspot=-2147483648,2147483647"},
        {"hotspot=2,3\r\nloopspeed=-2147483648\r\nloopdelay=2147483647", "loopdelay=2147483647"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arrow);
        testing::internal::CaptureStderr();
        CastMemberCursor* cursor = Build("cursorsuseperpixelalpha=0\r\ncursorshadow=2147483647,2147483647\r\n", "",
                                         row.arrow);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(cursor, nullptr);
        EXPECT_NE(err.find("cursors.cfg [arrowcursor] " + std::string(row.told)), std::string::npos) << err;
        // The same file read again: its shadow was told the first time.
        if (&row == rows) {
            EXPECT_NE(err.find("cursors.cfg [background] cursorshadow=2147483647,2147483647"), std::string::npos)
                << err;
        }
        for (const auto& [x, y] : {std::make_pair(0, 0), std::make_pair(799, 599), std::make_pair(400, 0)}) {
            cursor->Move(x, y, false);
            EXPECT_GE(cursor->GetX(), -256);
            EXPECT_LE(cursor->GetX(), 800);
            EXPECT_GE(cursor->GetY(), -256);
            EXPECT_LE(cursor->GetY(), 600);
        }
    }
}

TEST_F(FrameworkCursors, ShadowOnlyWithoutPerPixelAlpha)
{
    struct Row {
        const char* background;
        bool shadow;
    };
    const Row rows[] = {{"cursorsuseperpixelalpha=0\r\n", true}, {"cursorsuseperpixelalpha=1\r\n", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.background);
        CastMemberCursor* cursor = Build(row.background);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor->ShowDropShadow(), row.shadow);
    }
}

TEST_F(FrameworkCursors, MirroredPictureIsOptional)
{
    CastMemberCursor* cursor =
        Build("", std::string("[arrowflipcursor]\r\nimg=") + image + "\r\nframes=4\r\nhotspot=30,3\r\n");
    ASSERT_NE(cursor, nullptr);
    // Near the right edge the mirrored arrow shows, with its own hot spot.
    cursor->Move(790, 100, false);
    EXPECT_TRUE(cursor->IsFlipped());
    EXPECT_EQ(cursor->GetX(), 760);
    // A second cursor replaces the first; the framework deletes the old one.
    CastMemberCursor* plain = Build("");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(framework->GetCursor(), plain);
    plain->Move(790, 100, false);
    EXPECT_EQ(plain->GetX(), 788);
}
