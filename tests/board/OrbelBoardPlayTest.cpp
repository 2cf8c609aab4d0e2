// The played board on a screen: the play script's road from the entrance
// to the player's turn and on to the end of a play, the space's clicks and
// drags, the swap's outcomes, and the landings every removal reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/StringUtils.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"

using namespace boardtest;

namespace {

OrbelMarker& Marker(ScreenBoard& b) { return *b.Board().GetMarker(); }

// The score as its number shows it, grouped.
wstring16 Shown(int score) { return StringUtils::FormatNum(score, std::locale()); }

}  // namespace

TEST(BoardPlay, EntranceRunsThroughReadyAndGoToThePlayersTurn)
{
    ScreenBoard b(PlainDefinition());
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    for (int state : {202, 204, 205, 206, 207, 208, 209, 210}) EXPECT_TRUE(Entered(b, state)) << state;
    EXPECT_TRUE(b.Board().IsInPlay());
    EXPECT_TRUE(b.Play().SwapsAllowed());
    // Every item fell in onto its space.
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = b.Board().GetSpace(c, r);
            ASSERT_NE(s->Item(), nullptr);
            EXPECT_EQ(s->Item()->GetY(), s->GetY()) << c << "," << r;
            EXPECT_EQ(s->Item()->GetX(), s->GetX()) << c << "," << r;
        }
    ASSERT_FALSE(b.Owner().music.empty());
    EXPECT_EQ(b.Owner().music.back(), 2);
}

TEST(BoardPlay, PlayWaitsWhileTheMenuButtonIsOff)
{
    ScreenBoard b(PlainDefinition());
    b.Owner().menuButton = false;
    b.RunFor(3000);
    // Before play begins each state is retried while the button is off.
    EXPECT_LT(b.Play().GetState(), OrbelBoardScript::kPlayBegins);
    b.Owner().menuButton = true;
    EXPECT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
}

TEST(BoardPlay, TwoClicksSwapAndTheRunTurnsItsSpacesGold)
{
    auto rows = Neutral();
    rows[0] = "aab" + NeutralRow(0).substr(3);
    auto b = Ready("", "", rows);
    ASSERT_EQ(b->Board().GetItemType(2, 1), 2);
    b->Click(2, 0);
    b->Click(2, 1);
    ASSERT_TRUE(b->RunUntilTurnEnds(5000));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(b->Board().GetKind(c, 0), KindGold) << c;
        EXPECT_TRUE(b->Board().GetSpace(c, 0)->ShowsGold()) << c;
    }
    EXPECT_EQ(b->Board().GetKind(3, 0), KindOrdinary);
    EXPECT_GT(b->Board().GetScore(), 0);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MATCH"), 1);
    EXPECT_TRUE(b->Board().CheckConsistency().empty());
    EXPECT_TRUE(b->Board().IsInputAccepted());
}

// A run's points come in space by space (its combo points, then each gold
// turn's), yet the score number is made once for each resolution that
// scores, and shows the whole score when the turn is over.
TEST(BoardPlay, TheScoreNumberIsMadeOncePerResolutionAndShowsTheWholeScore)
{
    auto rows = Neutral();
    rows[0] = "aab" + NeutralRow(0).substr(3);
    // The score number needs the shipped fonts.
    auto b = Ready(ScoreKeys(), "", rows, true);
    ASSERT_NE(b->Board().GetScoreNumber(), nullptr);
    const int shows = b->Board().GetScoreShows();
    const size_t history = b->States().size();
    b->Click(2, 0);
    b->Click(2, 1);
    ASSERT_TRUE(b->RunUntilTurnEnds(5000));
    const int cascades = int(std::count(b->States().begin() + long(history), b->States().end(),
                                        int(OrbelBoardScript::kCascade)));
    const int made = b->Board().GetScoreShows() - shows;
    // The swap's run scores; each cascade step but the last (which finds
    // nothing) may score again.
    EXPECT_GE(made, 1);
    EXPECT_LE(made, cascades);
    EXPECT_GT(b->Board().GetScore(), 0);
    EXPECT_EQ(b->Board().GetScoreNumber()->GetText(), Shown(b->Board().GetScore()));
}

// Points added while resolutions hold the score number (one inside
// another too) make it once, at the last release; without points nothing
// is made.
TEST(BoardPlay, HeldScoreNumberIsMadeAtTheLastRelease)
{
    struct Case {
        const char* what;
        int holds, adds, releases, made;
    } cases[] = {
        {"not held: each change shows", 0, 3, 0, 3},
        {"held and released", 1, 3, 1, 1},
        {"held without points", 1, 0, 1, 0},
        {"held twice, released once", 2, 3, 1, 0},
        {"held twice, released twice", 2, 3, 2, 1},
        {"a release more than the holds", 1, 2, 2, 1},
    };
    auto b = Ready(ScoreKeys(), "", Neutral(), true);
    ASSERT_NE(b->Board().GetScoreNumber(), nullptr);
    for (const Case& c : cases) {
        OrbelBoard& board = b->Board();
        const int before = board.GetScoreShows();
        const int score = board.GetScore();
        for (int i = 0; i < c.holds; ++i) board.HoldScoreDisplay();
        for (int i = 0; i < c.adds; ++i) board.AddToScore(10);
        for (int i = 0; i < c.releases; ++i) board.ReleaseScoreDisplay();
        EXPECT_EQ(board.GetScoreShows() - before, c.made) << c.what;
        // Whatever a case left held is let go before the next.
        for (int i = c.releases; i < c.holds; ++i) board.ReleaseScoreDisplay();
        EXPECT_EQ(board.GetScore(), score + 10 * c.adds) << c.what;
        EXPECT_EQ(board.GetScoreNumber()->GetText(), Shown(board.GetScore())) << c.what;
    }
}

// Every item type of the board, to tell whether anything moved.
std::vector<int> Types(OrbelBoard& b)
{
    std::vector<int> types;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) types.push_back(b.GetItemType(c, r));
    return types;
}

// The click state machine, case by case: what the marker shows afterwards
// and whether anything moved.
TEST(BoardPlay, ClickRules)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Pt, char>> puts;   // changes to the neutral position
        std::vector<Pt> clicks;
        Pt selected;          // (-1, -1): nothing selected
        bool moved;
        const char16* sound;  // heard at least once; null: none asked for
    } cases[] = {
        {"a click selects", {}, {Pt(4, 4)}, Pt(4, 4), false, u"AU_GEMCLICK"},
        {"a second click on it deselects", {}, {Pt(4, 4), Pt(4, 4)}, Pt(-1, -1), false, u"AU_GEMCLICK"},
        {"a neighbour of the same type takes the selection", {{Pt(5, 4), 'a'}}, {Pt(4, 4), Pt(5, 4)}, Pt(5, 4), false, nullptr},
        {"a cell further away takes the selection", {}, {Pt(4, 4), Pt(6, 4)}, Pt(6, 4), false, nullptr},
        {"an unswappable orbel is refused", {{Pt(5, 5), 'U'}}, {Pt(4, 4), Pt(5, 5)}, Pt(4, 4), false, u"AU_UNSWAPPABLE_CLICKED"},
        {"a neighbour that makes a run swaps", {{Pt(0, 0), 'a'}, {Pt(1, 0), 'a'}, {Pt(2, 0), 'b'}, {Pt(2, 1), 'a'}},
         {Pt(2, 0), Pt(2, 1)}, Pt(-1, -1), true, u"AU_MATCH"},
    };
    for (const Case& c : cases) {
        auto rows = Neutral();
        for (const auto& put : c.puts) rows[put.first.y][put.first.x] = put.second;
        auto b = Ready("", "", rows);
        const std::vector<int> before = Types(b->Board());
        for (const Pt& p : c.clicks) b->Click(p.x, p.y);
        OrbelSpace* target = Marker(*b).GetTarget();
        const bool parked = Marker(*b).GetMarkerState() == OrbelMarker::kStateParked;
        if (c.selected.x < 0) {
            EXPECT_TRUE(!target || parked) << c.what;
        } else {
            ASSERT_NE(target, nullptr) << c.what;
            EXPECT_EQ(Pt(target->Column(), target->Row()), c.selected) << c.what;
            EXPECT_EQ(Marker(*b).GetMarkerState(), OrbelMarker::kStateMouseSelect) << c.what;
        }
        b->RunFor(1500);
        EXPECT_EQ(Types(b->Board()) != before, c.moved) << c.what;
        if (c.sound) {
            EXPECT_GE(Count(b->Board().GetSoundLog(), c.sound), 1) << c.what;
        }
    }
}

TEST(BoardPlay, PadClicksLessThanElevenMsApartCountOnce)
{
    auto b = Ready();
    b->Owner().gamepad = true;
    OrbelSpace* s = b->Board().GetSpace(3, 3);
    b->Board().SetLastPadStep(0);
    const Pt p = b->CellCentre(3, 3);
    s->OnMouseDown(p.x, p.y, 1);
    ASSERT_EQ(Marker(*b).GetTarget(), s);
    // The same frame: the gate holds the second click back.
    s->OnMouseDown(p.x, p.y, 1);
    EXPECT_EQ(Marker(*b).GetTarget(), s);
    b->RunFor(20);
    // Later it counts: in pad mode a second click deselects to the cursor.
    s->OnMouseDown(p.x, p.y, 1);
    EXPECT_EQ(Marker(*b).GetMarkerState(), OrbelMarker::kStatePadCursor);
}

TEST(BoardPlay, SwapWithoutRunFliesBackWithTheMismatchSound)
{
    auto b = Ready();
    const int left = b->Board().GetItemType(4, 4), right = b->Board().GetItemType(5, 4);
    b->Click(4, 4);
    b->Click(5, 4);
    ASSERT_TRUE(b->RunUntilTurnEnds(5000));
    b->RunFor(200);
    EXPECT_EQ(b->Board().GetItemType(4, 4), left);
    EXPECT_EQ(b->Board().GetItemType(5, 4), right);
    for (int c : {4, 5}) {
        OrbelSpace* s = b->Board().GetSpace(c, 4);
        EXPECT_EQ(s->Item()->GetX(), s->GetX()) << c;
        EXPECT_EQ(s->Item()->Space(), s) << c;
    }
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MISMATCH"), 1);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MATCH"), 0);
    EXPECT_TRUE(b->Board().IsInputAccepted());
}

// Which swaps count against a board's swaps, and which stand.
TEST(BoardPlay, SwapsThatCountAndSwapsThatStand)
{
    struct Case {
        const char* what;
        std::string keys;
        Pt from, to;
        int stands;      // 1 stands, 0 flies back, -1 not asked (gravity moves it on)
        int swapsUsed;
    } cases[] = {
        {"a swap without a run stands where runs are not required", "matchedSwapsOnly=0\n", Pt(4, 6), Pt(5, 6), 1, 1},
        {"an item moved up into an empty space is free", "matchedSwapsOnly=1\n", Pt(4, 3), Pt(4, 4), -1, 0},
        {"an item moved down into an empty space counts", "matchedSwapsOnly=1\n", Pt(4, 5), Pt(4, 4), -1, 1},
        {"a swap sent back still counts", "matchedSwapsOnly=1\n", Pt(2, 2), Pt(3, 2), 0, 1},
    };
    for (const Case& c : cases) {
        auto rows = Neutral();
        rows[4][4] = '.';
        auto b = Ready("swapsEnabled=1\nswapsCount=9\n" + c.keys, "", rows);
        b->Board().SetSwapsLeft(9);
        OrbelItem* moving = b->Board().GetSpace(c.from.x, c.from.y)->Item();
        b->Click(c.from.x, c.from.y);
        b->Click(c.to.x, c.to.y);
        ASSERT_TRUE(b->RunUntilTurnEnds(5000)) << c.what;
        b->RunFor(300);
        if (c.stands >= 0) {
            EXPECT_EQ(moving->Space() == b->Board().GetSpace(c.to.x, c.to.y), c.stands == 1) << c.what;
        }
        EXPECT_EQ(9 - b->Board().GetSwapsLeft(), c.swapsUsed) << c.what;
        EXPECT_TRUE(b->Board().CheckConsistency().empty()) << c.what;
    }
}

// The one rule for catchers: a delicate item reaches one only by falling.
TEST(BoardPlay, DelicateItemIsNotMovedIntoAnEmptyCatcherByHand)
{
    std::vector<std::string> layout(11, "1111111111111");
    layout[10] = "1111161111111";   // row 0, bottom
    auto rows = Neutral();
    rows[0][5] = '.';
    rows[1][5] = 'D';
    auto b = Ready("", boardtest::Layout(layout), rows);
    ASSERT_EQ(b->Board().GetKind(5, 0), KindCatcher);
    b->Click(5, 1);
    b->Click(5, 0);
    b->RunFor(600);
    EXPECT_EQ(b->Board().GetItemType(5, 1), ItemDelicate);
    EXPECT_EQ(b->Board().GetItemType(5, 0), ItemEmpty);
    b->Drag(5, 1, 5, 0);
    b->RunFor(600);
    EXPECT_EQ(b->Board().GetItemType(5, 0), ItemEmpty);
    // Nor does a swap started on the catcher move the item in.
    OrbelSpace* catcher = b->Board().GetSpace(5, 0);
    catcher->StartSwap(b->Board().GetSpace(5, 1), false);
    EXPECT_EQ(catcher->GetPendingMoves(), 0);
    EXPECT_EQ(b->Play().GetState(), OrbelBoardScript::kPlayerTurn);
}

TEST(BoardPlay, DragOutOfASpaceSwapsWithTheNeighbourTowardsThePointer)
{
    auto rows = Neutral();
    rows[0] = "aab" + NeutralRow(0).substr(3);
    auto b = Ready("", "", rows);
    b->Drag(2, 1, 2, 0);
    ASSERT_TRUE(b->RunUntilTurnEnds(5000));
    EXPECT_EQ(b->Board().GetKind(0, 0), KindGold);
}

namespace {

// One removal of each kind: the layout cells that differ from plain (top
// first), the items over the neutral position (bottom first) and the swap.
struct RemovalCase {
    const char* what;
    std::vector<std::string> layout;
    std::vector<std::string> rows;
    Pt from, to;
};

const std::vector<RemovalCase>& RemovalCases()
{
    static const std::vector<RemovalCase> cases = {
        {"a plain run", {}, {"aab"}, Pt(2, 0), Pt(2, 1)},
        {"a run over a buried item", {"2111111111111"}, {"aab"}, Pt(2, 0), Pt(2, 1)},
        {"a run over a deeply buried item", {"3111111111111"}, {"aab"}, Pt(2, 0), Pt(2, 1)},
        {"a crow run made by the swap curses", {}, {"CCb", "??C"}, Pt(2, 0), Pt(2, 1)},
        {"a monkey at the bottom falls off", {}, {"aab?M"}, Pt(2, 0), Pt(2, 1)},
        {"a gold coin at the bottom leaves", {}, {"aab?G"}, Pt(2, 0), Pt(2, 1)},
        {"silver coins break one after another", {}, {"SSb", "??S"}, Pt(2, 0), Pt(2, 1)},
        {"a warming orbel melts the ice", {"1115111111111"}, {"WWb", "??W"}, Pt(2, 0), Pt(2, 1)},
        {"a key swapped into a padlock opens it", {"1111B11111111"}, {"????.", "????K"}, Pt(4, 1), Pt(4, 0)},
    };
    return cases;
}

void PlayRemoval(const RemovalCase& c, bool shippedArt)
{
    std::vector<std::string> layout(11, "1111111111111");
    for (size_t i = 0; i < c.layout.size(); ++i) layout[10 - i] = c.layout[i];
    auto rows = Neutral();
    for (size_t r = 0; r < c.rows.size(); ++r)
        for (size_t k = 0; k < c.rows[r].size(); ++k)
            if (c.rows[r][k] != '?') rows[r][k] = c.rows[r][k];
    auto b = Ready("item5type=7\nitem6type=18\nitem7type=19\nitem8type=31\n", boardtest::Layout(layout), rows, shippedArt);
    b->Click(c.from.x, c.from.y);
    b->Click(c.to.x, c.to.y);
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kFall, 8000)) << c.what;
    EXPECT_EQ(b->Board().LandedCount(), b->Board().ExpectedLandings()) << c.what;
    ASSERT_TRUE(b->RunUntilTurnEnds(20000)) << c.what;
    EXPECT_EQ(b->Board().LandedCount(), b->Board().ExpectedLandings()) << c.what;
    EXPECT_TRUE(b->Board().CheckConsistency().empty()) << c.what;
}

}  // namespace

// Every removal reports exactly the landings the board counted, and no turn
// stays waiting: the play comes back to the player's turn each time.
TEST(BoardPlay, EveryRemovalKindLandsAsCounted)
{
    for (const RemovalCase& c : RemovalCases()) PlayRemoval(c, false);
}

// With the shipped pictures and animations, whose cue points carry the
// landings of the buried reveal and of the ice.
TEST(BoardPlay, RemovalsLandAsCountedWithTheShippedAnimations)
{
    for (const RemovalCase& c : RemovalCases())
        if (!c.layout.empty()) PlayRemoval(c, true);
}

// The trap lets a monkey matched in it go once: the monkey then breaks and
// reports one landing, and the turn settles.
TEST(BoardPlay, MonkeyMatchedOnAClosedTrapIsReleasedOnceAndBreaks)
{
    std::vector<std::string> layout(11, "1111111111111");
    layout[10] = "1411111111111";
    auto rows = Neutral();
    rows[0] = "MMb" + NeutralRow(0).substr(3);
    rows[1][2] = 'M';
    auto b = Ready("item5type=18\n", boardtest::Layout(layout), rows);
    OrbelSpace* trap = b->Board().GetSpace(1, 0);
    ASSERT_EQ(trap->Kind(), KindMonkeyTrap);
    trap->TrapMonkey();
    ASSERT_TRUE(trap->HasClosedTrap());
    b->Click(2, 0);
    b->Click(2, 1);
    ASSERT_TRUE(b->RunUntilState(OrbelBoardScript::kFall, 8000));
    EXPECT_EQ(b->Board().LandedCount(), b->Board().ExpectedLandings());
    EXPECT_FALSE(trap->HasClosedTrap());
    EXPECT_EQ(b->Board().CaughtMonkeys(), 1);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_MONKEY_ESCAPED"), 1);
    // The turn settles. The supply is spent, yet a run can still be made:
    // three slides along the top row bring two items of a kind onto one
    // column, and a swap below them then makes a run. So the play goes on.
    b->RunFor(10000);
    EXPECT_FALSE(Entered(*b, OrbelBoardScript::kNoMoreMoves));
    EXPECT_TRUE(b->Board().FindValidMovesToTheEnd());
}

TEST(BoardPlay, TimeRunningOutEndsThePlayAndTheBoardIsPlayedAgain)
{
    auto b = Ready();
    // What the board's timer does when the time is up.
    b->Board().SetPlayEnded(true);
    b->Play().ChangeState(OrbelBoardScript::kLimitReached);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLosePause, 20000));
    EXPECT_TRUE(b->Board().TimesUpShown());
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kStart, 20000));
    for (int state : {225, 228, 229, 213, 214, 218, 219, 220, 243, 221, 222, 223}) EXPECT_TRUE(Entered(*b, state)) << state;
    // The next attempt shows its times-up text afresh.
    EXPECT_FALSE(b->Board().TimesUpShown());
    EXPECT_EQ(b->Owner().results, 0);
    // The new attempt comes back to the player.
    EXPECT_TRUE(b->RunUntilTurnEnds(20000));
    EXPECT_FALSE(b->Board().IsPlayEnded());
}

TEST(BoardPlay, NoMoreMovesEndsThePlay)
{
    // Two of each type after the run has gone: no type can make a run again.
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1111111000000";
    layout[9] = "0010000000000";
    for (int charges : {0, 1}) {
        auto b = Ready("", boardtest::Layout(layout), {"aabbccd", "..a"});
        b->Board().SetSpecials(charges);
        b->Click(2, 0);
        b->Click(2, 1);
        if (charges > 0) {
            // A free gold in hand is offered once: the play goes back to the
            // player with the wand, and the charge turns the space clicked.
            ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kPlayerTurn, 15000));
            EXPECT_TRUE(Entered(*b, OrbelBoardScript::kNoMoreMoves));
            EXPECT_EQ(b->Owner().cursor, 2);
            b->Click(5, 0);
            EXPECT_EQ(b->Board().GetSilverCoinsInHand(), 0);
            EXPECT_EQ(b->Owner().cursor, 1);
        }
        ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLoseChoices, 15000)) << charges;
        EXPECT_TRUE(Entered(*b, OrbelBoardScript::kNoMoreMoves)) << charges;
        EXPECT_TRUE(Entered(*b, OrbelBoardScript::kLosePause)) << charges;
        if (charges > 0) {
            EXPECT_TRUE(b->Board().GetSpace(5, 0)->ShowsGold());
        }
    }
}

// With the supply spent, slides into empty spaces that can never line up a
// run hold the board no longer: "b a b a b" along one row stays in that
// order whatever slides, and the play ends as with no move at all. Where a
// slide still makes a run the player's turn comes back.
TEST(BoardPlay, SlidesThatCanNeverMakeARunEndThePlayOnceTheSupplyIsSpent)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1111111100000";
    layout[9] = "0010000000000";
    struct Case {
        const char* rest;   // row 0 from column 3, after the swap's run
        bool ends;
    } cases[] = {{"babab", true}, {"bb.ba", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rest);
        auto b = Ready("", boardtest::Layout(layout), {std::string("aac") + k.rest, "..a"});
        b->Click(2, 0);
        b->Click(2, 1);
        if (k.ends) {
            ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLoseChoices, 15000));
            EXPECT_TRUE(Entered(*b, OrbelBoardScript::kNoMoreMoves));
            EXPECT_FALSE(b->Board().GetEmptyMoves().empty()) << "slides were left";
        } else {
            ASSERT_TRUE(b->RunUntilTurnEnds(15000));
            EXPECT_FALSE(Entered(*b, OrbelBoardScript::kNoMoreMoves));
            EXPECT_TRUE(b->Board().FindValidMoves(false));
        }
    }
}

// A search too long for one frame goes on in the player's turn, a slice a
// frame, and its verdict ends the play there: two loose rows, held apart by
// rows of buried items, can stand in far more arrangements than one slice
// meets (their three and two items slide freely along them), and none of
// them holds a run.
TEST(BoardPlay, ASearchTooLongForOneFrameEndsThePlayFromThePlayersTurn)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "2222222222222";
    layout[9] = "1111111111111";
    layout[8] = "2222222222222";
    layout[7] = "1111111111111";
    auto b = Ready("", boardtest::Layout(layout), {"cdecdecdecdec", "a.....b.....a", "decdecdecdecd", "b...........a"});
    b->Click(0, 1);
    b->Click(1, 1);
    ASSERT_TRUE(b->RunUntilTurnEnds(15000));
    EXPECT_EQ(b->Board().GetItemType(1, 1), 2) << "the slide was played";
    EXPECT_TRUE(b->Board().RunSearchPending()) << "one slice does not finish the search";
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLoseChoices, 15000));
    EXPECT_TRUE(Entered(*b, OrbelBoardScript::kNoMoreMoves));
}

TEST(BoardPlay, RunningOutOfSwapsEndsThePlay)
{
    for (const char* chain : {"allowChainReactions=1\n", "allowChainReactions=0\n"}) {
        auto rows = Neutral();
        rows[0] = "aab" + NeutralRow(0).substr(3);
        auto b = Ready(std::string("swapsEnabled=1\nswapsCount=1\n") + chain, "", rows);
        b->Board().SetSwapsLeft(1);
        b->Click(2, 0);
        b->Click(2, 1);
        ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kLoseChoices, 15000)) << chain;
        EXPECT_TRUE(Entered(*b, OrbelBoardScript::kNoMoreSwaps)) << chain;
        EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_ZERO_SWAPS"), 1) << chain;
    }
}

TEST(BoardPlay, CompletedBoardIsWonRecordedAndLeaves)
{
    // Three spaces and a tunnel end (which never counts): the run turns all
    // three gold.
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1118000000000";
    auto b = Ready("bonusEnabled=1\n", boardtest::Layout(layout), {"aaba"});
    b->Click(2, 0);
    b->Click(3, 0);
    ASSERT_TRUE(b->RunUntilEntered(OrbelBoardScript::kExit, 30000));
    EXPECT_TRUE(b->Board().IsWon());
    EXPECT_TRUE(Entered(*b, OrbelBoardScript::kWon));
    EXPECT_GE(b->Owner().results, 2);   // at the win and again as the board leaves
    b->RunFor(100);
    EXPECT_EQ(b->Owner().exits, 1);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_LASTGOLD"), 1);
}

// The end fall moves on even when every item that fell has landed before
// the last row was sent.
TEST(BoardPlay, EndFallMovesOnWhenTheLandingsCameEarly)
{
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1111000000000";
    auto b = Ready("", boardtest::Layout(layout), {"abab"});
    b->Board().SetPlayEnded(true);
    b->Play().ChangeState(OrbelBoardScript::kLimitReached);
    // Until the bottom row has been sent off the board.
    auto sent = [&] {
        OrbelItem* item = b->Board().GetSpace(0, 0)->Item();
        return b->Play().GetState() == OrbelBoardScript::kEndFall && item && item->IsMoving();
    };
    for (int t = 0; t < 20000 && !sent(); t += 10) b->Frame();
    ASSERT_TRUE(sent());
    // Its items arrive at once, long before the last row is sent.
    for (int c = 0; c < 4; ++c) {
        OrbelItem* item = b->Board().GetSpace(c, 0)->Item();
        ASSERT_NE(item, nullptr);
        item->MoveTo(item->GetX(), 700, 1, 0, 1.0f, 100);
    }
    b->RunFor(30);
    ASSERT_EQ(b->Play().GetLanded(), 4);
    ASSERT_EQ(b->Play().GetState(), OrbelBoardScript::kEndFall);
    EXPECT_TRUE(b->RunUntilEntered(OrbelBoardScript::kBoardOut, 5000));
}

TEST(BoardPlay, FallTimesShortenWithTheCascadeLevel)
{
    const struct {
        int level;
        bool entering;
        int ms;
    } cases[] = {{1, false, 300}, {2, false, 280}, {4, false, 240}, {7, false, 180}, {12, false, 180}, {1, true, 360}, {7, true, 240}};
    for (const auto& c : cases) EXPECT_EQ(OrbelBoardScript::FallMs(c.level, c.entering), c.ms) << c.level << c.entering;
}

TEST(BoardPlay, StaggeredBreaksStartOneHundredFiftyMsApart)
{
    const struct {
        int code;
        int ms;
    } cases[] = {{51, 1}, {52, 151}, {60, 1351}, {79, 4201}};
    for (const auto& c : cases) EXPECT_EQ(OrbelItem::StaggerDelay(c.code), c.ms) << c.code;
}
