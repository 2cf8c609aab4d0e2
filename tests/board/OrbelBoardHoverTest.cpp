// The items' hover under the pointer on a board waiting for a swap, and the
// board's next duty: the board looks at the grid only when something under
// the pointer changed, so these show that nothing it must see is missed (an
// item coming under a resting pointer, the pointer moving between frames, a
// creature arriving) and that a board at rest asks for no frames.
#include <gtest/gtest.h>

#include "ScreenBoardFixture.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "core/NextChange.h"

using boardtest::ScreenBoard;

namespace {

OrbelItem* ItemAt(ScreenBoard& b, int column, int row)
{
    OrbelSpace* s = b.Board().GetSpace(column, row);
    return s ? s->Item() : nullptr;
}

// The pointer comes to a cell's centre (or off the board) as a player's
// mouse brings it, between frames.
void PointAt(ScreenBoard& b, int column, int row)
{
    const Pt p = column < 0 ? Pt(795, 5) : b.CellCentre(column, row);
    b.Nested().MouseMove(p.x, p.y);
    b.Frame();
}

// An item shows a hover frame while it hovers; at rest it shows its first.
bool Hovers(ScreenBoard& b, int column, int row)
{
    OrbelItem* item = ItemAt(b, column, row);
    return item && item->GetFrame() != 0;
}

// Long enough for the hover's delay and its cycle to the last frame.
constexpr unsigned kHoverShown = OrbelItem::kHoverDelayMs + 300;

std::unique_ptr<ScreenBoard> Waiting()
{
    auto b = boardtest::Ready("", "", boardtest::Neutral(), true);
    PointAt(*b, -1, 0);
    b->RunFor(500);
    return b;
}

}  // namespace

TEST(BoardHover, LightsWhatComesUnderThePointerAndNothingElse)
{
    // Each row: where the pointer rests, what then changes between frames,
    // and the cells that must hover afterwards (the others must not).
    enum Change { kNothing, kPointerMoves, kItemReplaced, kPointerLeaves };
    struct Case {
        const char* name;
        Change change;
        int expectColumn;   // -1: nothing hovers
    };
    const Case cases[] = {
        {"a resting pointer lights its item", kNothing, 3},
        {"a pointer moved between frames lights the new item only", kPointerMoves, 5},
        {"an item put under the resting pointer lights", kItemReplaced, 3},
        {"a pointer gone off the board lights nothing", kPointerLeaves, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Waiting();
        PointAt(*b, 3, 2);
        b->RunFor(kHoverShown);
        ASSERT_TRUE(Hovers(*b, 3, 2));
        switch (c.change) {
        case kNothing: break;
        case kPointerMoves: PointAt(*b, 5, 2); break;
        case kPointerLeaves: PointAt(*b, -1, 0); break;
        case kItemReplaced: {
            // Another item takes the cell, as a fall brings one, while the
            // pointer stays where it is.
            std::vector<std::string> rows = boardtest::Neutral();
            rows[2][3] = rows[2][3] == 'a' ? 'b' : 'a';
            b->Set(rows);
            ASSERT_FALSE(Hovers(*b, 3, 2));
            break;
        }
        }
        b->RunFor(kHoverShown);
        for (int column : {3, 5})
            EXPECT_EQ(Hovers(*b, column, 2), column == c.expectColumn) << "column " << column;
    }
}

TEST(BoardHover, AnItemThatFellUnderARestingPointerLightsOnceTheTurnIsBack)
{
    // Column 2's bottom three make a run once (1, 0) and (2, 0) swap; the
    // items above fall three cells, under a pointer that rests meanwhile.
    std::vector<std::string> rows = boardtest::Neutral();
    rows[1][2] = rows[0][1];
    rows[2][2] = rows[0][1];
    auto b = boardtest::Ready("", "", rows, true);
    b->RunFor(200);
    OrbelItem* above = ItemAt(*b, 2, 6);
    b->Drag(1, 0, 2, 0);
    PointAt(*b, 2, 3);
    ASSERT_TRUE(b->RunUntilTurnEnds());
    ASSERT_EQ(ItemAt(*b, 2, 3), above);
    b->RunFor(kHoverShown);
    EXPECT_TRUE(Hovers(*b, 2, 3));
}

TEST(BoardHover, APointerThatLeftWhileSwapsWereRefusedLightsTheItemAgainOnReturn)
{
    auto b = Waiting();
    PointAt(*b, 4, 4);
    b->RunFor(kHoverShown);
    ASSERT_TRUE(Hovers(*b, 4, 4));
    b->Play().AllowSwaps(false);
    PointAt(*b, -1, 0);
    b->RunFor(200);
    b->Play().AllowSwaps(true);
    b->RunFor(500);
    OrbelItem* item = ItemAt(*b, 4, 4);
    ASSERT_EQ(item->GetAnimation(), CastMemberImage::kNoFrameAnimation);
    PointAt(*b, 4, 4);
    // The hover waits its delay again, then its cycle runs once more.
    b->RunFor(OrbelItem::kHoverDelayMs / 2);
    EXPECT_EQ(item->GetAnimation(), CastMemberImage::kNoFrameAnimation);
    b->RunFor(OrbelItem::kHoverDelayMs);
    EXPECT_NE(item->GetAnimation(), CastMemberImage::kNoFrameAnimation);
}

TEST(BoardHover, TheNextDutyIsKnownWithoutFramesAndFollowsWhatChanged)
{
    auto b = Waiting();
    OrbelBoard& board = b->Board();
    // At rest with the pointer off the board, nothing is due.
    EXPECT_EQ(board.TimeToNextDuty(b->Now()), NextChange::kNone);
    // The pointer arrives between frames: the next frame starts the hover's
    // delay, and the board asks to wake when it is over.
    PointAt(*b, 6, 3);
    const unsigned wait = board.TimeToNextDuty(b->Now());
    EXPECT_GT(wait, 0u);
    EXPECT_LE(wait, OrbelItem::kHoverDelayMs + 1);
    b->RunFor(kHoverShown);
    ASSERT_TRUE(Hovers(*b, 6, 3));
    EXPECT_EQ(board.TimeToNextDuty(b->Now()), NextChange::kNone);
    // A creature arrives: its idle animations are due within their 100 to
    // 200 ms; once it is gone, nothing is due again.
    std::vector<std::string> rows = boardtest::Neutral();
    rows[0][0] = 'M';
    b->Set(rows);
    b->RunFor(300);
    // (The ambient animations begin 20 s into the board's clock.)
    EXPECT_NE(board.TimeToNextDuty(b->Now()), NextChange::kNone);
    b->Set(boardtest::Neutral());
    b->RunFor(300);
    EXPECT_EQ(board.TimeToNextDuty(b->Now()), NextChange::kNone);
}
