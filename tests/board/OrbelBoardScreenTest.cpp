// A shipped board drawn with the shipped pictures: the grid stands on its
// backing, the pointer finds the space it points at on the drawn art, and
// the spaces a run turns show their gold look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpaceKind.h"
#include "QueuedNames.h"
#include "stage/Resources.h"
#include "core/Color.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

using boardtest::ScreenBoard;

namespace {

// The colour of a frame of a sheet at a point of the frame.
Color SheetPixel(const wstring16& sheetName, int column, int row, int x, int y)
{
    ImageResource* sheet = Resources::GetImageResource(sheetName);
    return sheet ? sheet->GetPixel(column * sheet->GetMyW() + x, row * sheet->GetMyH() + y) : Color();
}

// The drawn pixels come out of an opaque alpha blit over the backing and
// may lie a step or two from the sheet's.
int Distance(const Color& a, const Color& b)
{
    return std::abs(a.GetR() - b.GetR()) + std::abs(a.GetG() - b.GetG()) + std::abs(a.GetB() - b.GetB());
}

bool SameColour(const Color& a, const Color& b) { return Distance(a, b) <= 6; }

// How far the drawn corners of a cell (inside its tile, outside its item's
// disc) lie from the corners of a frame of a sheet.
int CornerDistance(ScreenBoard& b, OrbelSpace* s, const wstring16& sheet, int column, int row)
{
    int d = 0;
    for (int y : {4, 5, 6, 33, 34, 35})
        for (int x : {4, 5, 6, 33, 34, 35})
            d += Distance(b.Nested().GetPixel(s->GetX() + x, s->GetY() + y), SheetPixel(sheet, column, row, x, y));
    return d;
}

// A point of a cell outside its item's disc and inside its tile.
constexpr int kCorner = 5;

}  // namespace

TEST(BoardScreen, GridStandsOnTheBackingAndClicksFindTheDrawnSpace)
{
    ScreenBoard b("", "sorelle4", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    // The shipped backing is 560 x 480: 12 rows, row 0 at its bottom.
    EXPECT_EQ(b.Board().BackingRows(), 12);
    int spaces = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = b.Board().GetSpace(c, r);
            if (!s) continue;
            ++spaces;
            EXPECT_EQ(s->GetX(), 20 + 40 * c) << c << "," << r;
            EXPECT_EQ(s->GetY(), 420 - 40 * r) << c << "," << r;
            // The tile drawn there is this cell's tile of the sheet, not its
            // neighbour's above or below, and a click there finds this space.
            const int own = CornerDistance(b, s, u"img_boardspaces2", c, 10 - r);
            EXPECT_LE(own, 36 * 6) << c << "," << r;
            if (r < 10) {
                EXPECT_LT(own, CornerDistance(b, s, u"img_boardspaces2", c, 9 - r)) << c << "," << r;
            }
            if (r > 0) {
                EXPECT_LT(own, CornerDistance(b, s, u"img_boardspaces2", c, 11 - r)) << c << "," << r;
            }
            EXPECT_EQ(b.Board().SpaceAt(s->GetX() + 20, s->GetY() + 20), Pt(c, r));
        }
    EXPECT_GT(spaces, 50);
    // Below the bottom row lies the backing's frame: no space.
    EXPECT_EQ(b.Board().SpaceAt(100, 465), Pt(-1, -1));
}

TEST(BoardScreen, SpacesARunTurnsShowTheirGoldLook)
{
    ScreenBoard b("", "sorelle4", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    // sorelle4's bottom row holds columns 1 to 4 and 8 to 11.
    b.Set({".aabc", "...ab", "...ba"});
    ASSERT_EQ(b.Board().GetItemType(3, 1), 2);
    b.Click(3, 0);
    b.Click(3, 1);
    ASSERT_TRUE(b.RunUntilTurnEnds(8000));
    for (int c = 1; c <= 3; ++c) {
        ASSERT_EQ(b.Board().GetKind(c, 0), KindGold) << c;
        OrbelSpace* s = b.Board().GetSpace(c, 0);
        const Color drawn = b.Nested().GetPixel(s->GetX() + kCorner, s->GetY() + kCorner);
        EXPECT_TRUE(SameColour(drawn, SheetPixel(u"img_goldspace_2", 0, 0, kCorner, kCorner))) << c;
    }
    OrbelSpace* plain = b.Board().GetSpace(4, 0);
    EXPECT_TRUE(SameColour(b.Nested().GetPixel(plain->GetX() + kCorner, plain->GetY() + kCorner),
                           SheetPixel(u"img_boardspaces2", 4, 10, kCorner, kCorner)));
}

// A board whose definition allows it follows a drag begun off its spaces,
// and goes back to its own priority when dropped; without the key a drag
// leaves it where it stands.
TEST(BoardScreen, ABoardAllowedToBeDraggedFollowsTheDrag)
{
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        // Spaces in the upper six rows only.
        std::vector<std::string> layout(11, "0000000000000");
        for (int r = 0; r < 6; ++r) layout[size_t(r)] = "1111111111111";
        ScreenBoard b(boardtest::PlainDefinition(std::string("allowRefill=0\nallowBoardDragging=") + (allowed ? "1" : "0") +
                                                     "\n",
                                                 boardtest::Layout(layout)),
                      "test", 1, true);
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
        OrbelBoard& board = b.Board();
        EXPECT_EQ(board.AllowDragging(), allowed);
        const Pt home(board.GetX(), board.GetY());
        // Where row 1 would be: the backing, no space.
        OrbelSpace* above = board.GetSpace(6, 5);
        ASSERT_NE(above, nullptr);
        const int bx = above->GetX() + 20, by = above->GetY() + 4 * 40 + 20;
        ASSERT_EQ(board.SpaceAt(bx, by), Pt(-1, -1));
        const int x = home.x + bx, y = home.y + by;
        b.Screen().MouseDown(x, y, 1);
        b.Frame();
        for (int step = 1; step <= 6; ++step) {
            b.Screen().MouseDrag(x + 10 * step, y - 5 * step);
            b.Frame();
        }
        EXPECT_EQ(board.GetX(), allowed ? home.x + 60 : home.x);
        EXPECT_EQ(board.GetY(), allowed ? home.y - 30 : home.y);
        b.Screen().MouseUp(x + 60, y - 30, 1);
        b.RunFor(1000);
        EXPECT_EQ(board.GetPriority(), board.BasePriority());
    }
}

// While a board appears, before its first play, the pictures of its item
// types are made, one a frame: the frame of the first fill makes none, and
// a board just made leaves the registry's backing alone (its grid casts no
// shadow yet), so the first play draws its shadows without reading the
// backing again.
TEST(BoardScreen, WhileABoardAppearsItsItemsPicturesAreMadeOneAFrame)
{
    ScreenBoard b(boardtest::PlainDefinition("boardShadows=img_boardshadows\n"), "test", 1, true, nullptr, nullptr, 1,
                  0);
    Image* background = b.Board().GetMemberCast()->GetBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_boardbacking2_1"));
    EXPECT_EQ(background->GetCanvas(), static_cast<Canvas*>(Resources::GetImageResource(u"img_boardbacking2_1")));
    const size_t before = b.Sets().GetMadeImages().size();
    size_t made = before;
    for (int frame = 0; frame < 20; ++frame) {
        b.Frame();
        const size_t now = b.Sets().GetMadeImages().size();
        EXPECT_LE(now, made + 1) << "frame " << frame;
        made = now;
    }
    // Four types, each its picture and its removal.
    EXPECT_EQ(made - before, 8u);
    const std::vector<Image*> ahead = b.Sets().GetMadeImages();
    for (int type = 2; type <= 5; ++type)
        for (Image* picture : {b.Sets().GetItemImage(type), b.Sets().GetExplodeImage(type)})
            EXPECT_NE(std::find(ahead.begin(), ahead.end(), picture), ahead.end()) << type;
    b.Board().RestartBoard();
    EXPECT_EQ(b.Sets().GetMadeImages(), ahead) << "the first fill makes no picture";
    EXPECT_GT(b.Board().CountItemMembers(), 100);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_boardbacking2_1"))
        << "the backing became the board's own picture for its shadows";
    EXPECT_EQ(b.Board().GetMemberCast()->GetBackground(), background);
    EXPECT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
}

// As a board starts, the loader thread is asked for the animations its
// entrance and first runs play (the big texts' bounce, the items' dust, the
// spaces' flashes), the Ready text and sound of its mode and the Go text,
// none of them read on this thread: made in the frames that first showed
// them, they were read from the disk there, a second and more when it was
// busy.
TEST(BoardScreen, ABoardsStartAsksTheLoaderForWhatItsEntranceShowsFirst)
{
    const struct {
        const char* type;
        const char16* image;
        const char16* sound;
    } rows[] = {
        {"", u"img_bigtext_ready", u"AU_READY"},
        {"boardtype_limitedorbels", u"img_bigtext_limitedorbelsmode", u"AU_READYLIMITED"},
        {"boardtype_swaps", u"img_bigtext_swapsmode", u"AU_READYSWAPS"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const std::string type = *row.type ? std::string("boardType=") + row.type + "\n" : std::string();
        ScreenBoard b(boardtest::PlainDefinition(type), "test", 1, true, nullptr, nullptr, 1, 0);
        const std::vector<wstring16> configs = {OrbelBoard::kBigTextBounce, OrbelBoard::kItemDust,
                                                OrbelBoard::kSpaceAnimations};
        const std::vector<wstring16> images = {row.image, u"img_bigtext_go"};
        for (const wstring16& name : configs) Resources::PurgeCfg(name);
        for (const wstring16& name : images) Resources::PurgeImageResource(name);
        Resources::PurgeSound(row.sound);
        Resources::ClearAllQueuedResources();
        b.Board().RestartBoard();
        const std::vector<wstring16> asked = testsupport::TakeQueuedNames();
        for (const wstring16& name : configs) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), name), asked.end()) << Debug::WS2S(name);
            EXPECT_FALSE(Resources::IsCreated(RESOURCE_CONFIGS, name)) << Debug::WS2S(name);
        }
        for (const wstring16& name : images) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), name), asked.end()) << Debug::WS2S(name);
            EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, name)) << Debug::WS2S(name);
        }
        EXPECT_NE(std::find(asked.begin(), asked.end(), row.sound), asked.end()) << "the Ready sound";
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_SOUNDS, row.sound));
    }
}
