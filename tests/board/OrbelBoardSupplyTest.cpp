/*
 * Checks how a board is supplied with items: the choice of seed, the set-up fill, the refill
 * queues, and gravity with its refill. A test writes a definition with Board(), hands it to a
 * Fixture with a seed, and in most cases calls Restart() to fill the grid before it reads or
 * overwrites spaces. RuntimeRandom is one generator shared by whatever draws from it, so the tests
 * that compare two boards also show that a seed alone decides the items. Type 0 stands for an
 * empty space throughout.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/RuntimeRandom.h"

using boardtest::Fixture;

namespace {

std::string Narrow(const wstring16& s) { return Debug::WS2S(s); }

const std::string kColours = "item1type=2\nitem2type=3\nitem3type=4\nitem4type=5\nitem5type=6\n";

// The keys go after the layout inside the one [test] section, the name that the Fixtures below ask
// for.
std::string Board(const std::string& keys, const std::string& layout = boardtest::FullLayout())
{
    return "[test]\nboardGoal=1\n" + layout + keys;
}

// Every cell of kind 0 or above that holds an item and stands in a run.
int RunsStanding(OrbelBoard& b)
{
    // Counts cells and not runs, so a single run of three adds 3; the caller needs to know only
    // whether the result is 0.
    int n = 0;
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            if (b.GetKind(c, r) >= 0 && b.GetItemType(c, r) > 0 && b.IsMatchAt(c, r)) ++n;
    return n;
}

}  // namespace

TEST(BoardSupply, SeedOneGivesFortyOneFirst)
{
    // Building the Fixture seeds the shared generator but must draw nothing from it, or the 41
    // would already be spent when Next() is called.
    Fixture f(Board(kColours), "test", 1);
    EXPECT_EQ(f.Board().GetSeed(), 1);
    EXPECT_EQ(RuntimeRandom::Next(), 41);
}

TEST(BoardSupply, SeedsPerAttemptFixedSeedAndTutorialGiveUp)
{
    // A last argument of 0 fixes no seed, so the attempt picks its key: seed1 first, then seed2
    // after one StartBoard. A seed other than 0 wins over the keys, as 77 does over 1234 below.
    Fixture perAttempt(Board(kColours + "seed1=1234\nseed2=99\n"), "test", 0);
    OrbelBoard& b = perAttempt.Board();
    EXPECT_EQ(b.GetSeed(), 1234);
    b.StartBoard();
    EXPECT_EQ(b.GetSeed(), 99);
    b.StartBoard();
    EXPECT_EQ(b.GetAttempt(), 3);
    EXPECT_NE(b.GetSeed(), 0) << "no key for the third attempt: the clock seeds it";

    Fixture fixed(Board(kColours + "seed1=1234\n"), "test", 77);
    EXPECT_EQ(fixed.Board().GetSeed(), 77);
    fixed.Board().StartBoard();
    EXPECT_EQ(fixed.Board().GetSeed(), 77);

    Fixture tutorial(Board(kColours + "boardTutorial=1\nseed1=1234\nseed2=99\n"), "test", 0);
    // GiveUp has to come before StartBoard: without it the second attempt would move on to seed2
    // and give 99.
    tutorial.Board().GiveUp();
    tutorial.Board().StartBoard();
    EXPECT_EQ(tutorial.Board().GetSeed(), 1234) << "a given-up tutorial replays its layout";
}

TEST(BoardSupply, StoredSeedRebuildsTheSameBoardWhateverDrewInBetween)
{
    Fixture a(Board(kColours + "item6type=23\nitem6freq=5\n"), "test", 4242);
    Fixture b(Board(kColours + "item6type=23\nitem6freq=5\n"), "test", 4242);
    a.Restart();
    for (int i = 0; i < 17; ++i) RuntimeRandom::Next();   // anything else using the shared generator
    b.Restart();
    EXPECT_EQ(Narrow(a.Board().DumpGrid()), Narrow(b.Board().DumpGrid()));
    // Samples the stream at 0, 997, 1994 and so on, which reaches along its whole length without
    // comparing every entry.
    for (int i = 0; i < OrbelBoard::kStreamLength; i += 997)
        EXPECT_EQ(a.Board().GetItemStream()[i], b.Board().GetItemStream()[i]);
}

TEST(BoardSupply, InitialFillLeavesNoRunAndAMove)
{
    // Several seeds are tried because the fill is random, and a single seed could meet both
    // conditions by luck.
    for (int seed : {1, 2, 3, 50, 999, 31337}) {
        Fixture f(Board(kColours), "test", seed);
        f.Restart();
        OrbelBoard& b = f.Board();
        EXPECT_EQ(RunsStanding(b), 0) << "seed " << seed;
        EXPECT_TRUE(b.FindValidMoves(true)) << "seed " << seed;
        EXPECT_EQ(b.CountItemsOfType(0), 0) << "every space is filled";
        EXPECT_TRUE(b.CheckConsistency().empty()) << "seed " << seed;
    }
}

TEST(BoardSupply, FillEndsOnBoardsThatCanNeverHaveAMove)
{
    // One space: no run is ever possible; the fill gives up after its attempts.
    Fixture lone(Board(kColours, boardtest::Layout({"1"})));
    // That Restart returns at all is half of the test: a fill that tried again until it found a
    // move would never end here.
    lone.Restart();
    EXPECT_GT(lone.Board().GetItemType(0, 0), 0);
    // A supply that never deals in set-up: the fill ends with empty spaces.
    Fixture never(Board("item1type=22\n"));
    never.Restart();
    EXPECT_EQ(never.Board().CountItemsOfType(0), OrbelBoard::kColumns * OrbelBoard::kRows);
}

TEST(BoardSupply, SetupFillHoldsBackSpecialTypes)
{
    // The keys are added to the five colours, and dealt tells whether the type may stand on the
    // board after the fill. With a frequency of 1 the type comes up often, so its absence from a
    // full grid means it was held back and not just unlucky.
    struct Case {
        const char* keys;
        int type;
        bool dealt;
    } cases[] = {
        {"item6type=1\nitem6freq=1\n", 1, false},
        {"item6type=20\nitem6freq=1\n", 20, false},
        {"item6type=22\nitem6freq=1\n", 22, false},
        {"item6type=24\nitem6freq=1\n", 24, false},
        {"item6type=25\nitem6freq=1\n", 25, false},
        {"item6type=30\nitem6freq=1\n", 30, false},
        {"item6type=31\nitem6freq=1\n", 31, false},
        {"item6type=18\nitem6freq=1\n", 18, false},
        {"item6type=7\nitem6freq=1\n", 7, false},
        {"item6type=23\nitem6freq=1\n", 23, true},
        // All four coin types: no gating of coins at all.
        {"item6type=1\nitem6freq=1\nitem7type=11\nitem8type=19\nitem1alttype=20\nitem5type=20\n", 1, true},
        // The coin rules are skipped on limited-supply boards.
        {"boardType=boardtype_limitedorbels\nitem6type=1\nitem6freq=1\n", 1, true},
    };
    for (const Case& c : cases) {
        Fixture f(Board(kColours + c.keys), "test", 5);
        f.Restart();
        EXPECT_EQ(f.Board().CountItemsOfType(c.type) > 0, c.dealt) << c.keys;
    }
}

TEST(BoardSupply, DrawsTakeQueuePositionsAndRespectTheLimits)
{
    Fixture f(Board(kColours + "item6type=20\nitem6max=2\n"), "test", 5);
    OrbelBoard& b = f.Board();
    f.Restart();
    // Fills the queues with nothing but type 20, so the result of a draw depends on the rules and
    // not on which entry comes next.
    std::vector<int> stream(OrbelBoard::kStreamLength, 20);
    b.FillRefillQueues(stream.data());
    b.SetFreeGoldCounter(0);
    int before = b.GetDealtCount(0);
    EXPECT_EQ(b.NextItemType(0, false), 0) << "bonus coins wait for the free-gold counter";
    EXPECT_GT(b.GetDealtCount(0), before) << "a refused draw still takes a queue position";
    b.SetAllowRefillWithRandomItems(false);
    b.FillRefillQueues(stream.data());
    // The counter must be above 0 from here on; otherwise it would refuse the last draw as well
    // and hide whether the max of 2 did.
    b.SetFreeGoldCounter(3);
    int dealt = b.NextItemType(1, false);
    EXPECT_EQ(dealt, 20);
    b.SetItemTypeAt(0, 0, 20);
    b.SetItemTypeAt(1, 0, 20);
    EXPECT_EQ(b.NextItemType(2, false), 0) << "two on the board is the type's max";
}

TEST(BoardSupply, SupplyThatCannotDealGivesNothingWithoutHanging)
{
    // Every draw is refused (only set-up-barred types, queue and random alike).
    Fixture f(Board("item1type=22\nitem1max=1\n"), "test", 5);
    OrbelBoard& b = f.Board();
    f.Restart();
    // The second argument marks a set-up draw: type 22 is barred there and dealt in play.
    EXPECT_EQ(b.NextItemType(0, true), 0);
    EXPECT_EQ(b.NextItemType(0, false), 22);
    // The max counts items on the board and not draws. The 22 dealt just above was never placed,
    // so the limit of 1 is reached only now.
    b.SetItemTypeAt(3, 3, 22);
    EXPECT_EQ(b.NextItemType(0, false), 0) << "the max holds every draw back";
}

TEST(BoardSupply, RareTypeOfFrequencyOneIsOneInTwo)
{
    Fixture f(Board("item1type=2\nitem2type=9\nitem2freq=1\nitem2row=0\nitem1row=0\n"), "test", 11);
    OrbelBoard& b = f.Board();
    f.Restart();
    // The board is emptied and no drawn item is placed, so all 4000 draws meet the same grid.
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r) b.SetItemTypeAt(c, r, 0);
    int rare = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) rare += b.RandomItemType(5, false) == 9;
    // Half of 4000 is 2000, and the tolerance is a tenth of the draws, so 1600 to 2400 passes.
    EXPECT_NEAR(rare, draws / 2, draws / 10);
}

TEST(BoardSupply, GravityStopsAtBlockingAndFrozenSpaces)
{
    // Column 0: a padlock at row 1 holds back what is above it. Column 1: an
    // iced item never falls. Column 2: a transient kind lets its item go.
    Fixture f(Board(kColours + "allowRefill=0\n", boardtest::Layout({"111", "111", "111", "B51", "111"})));
    OrbelBoard& b = f.Board();
    f.Restart();
    // Set() lists rows from the bottom, while Layout() lists them from the top: "..." is row 0
    // here, and "B51" above is row 1. The letters a, b and c stand for types 2, 3 and 4.
    f.Set({"...", ".bc", "abc", "abc", "abc"});
    b.GetSpace(2, 1)->SetKind(KindUnburied);
    b.ApplyGravityAndRefill();
    EXPECT_EQ(b.GetItemType(0, 0), 0) << "nothing falls through the padlock";
    EXPECT_EQ(b.GetItemType(1, 0), 0) << "the iced item stays in its ice";
    EXPECT_EQ(b.GetItemType(1, 1), 3);
    EXPECT_EQ(b.GetItemType(2, 0), 4) << "an item falls out of a transient kind";
}

TEST(BoardSupply, HolesArePassedOnlyDuringTheSetupFill)
{
    Fixture f(Board(kColours + "allowRefill=0\n", boardtest::Layout({"11111", "11111", "11111", "19111", "11111"})));
    OrbelBoard& b = f.Board();
    f.Restart();
    f.Set({"?.", "?-", "?a", "?b", "?c"});
    b.ApplyGravityAndRefill();
    EXPECT_EQ(b.GetItemType(1, 0), 0) << "in play a missing space stops the fall";
    // The same call runs again with only this flag changed, so the flag alone lets the item from
    // row 2 pass the hole at row 1. It is cleared again afterwards because it stays set on the
    // board.
    b.SetSetupFill(true);
    b.ApplyGravityAndRefill();
    b.SetSetupFill(false);
    EXPECT_GT(b.GetItemType(1, 0), 0) << "in set-up the item passes the hole";
}

TEST(BoardSupply, RefillModes)
{
    // Clearing the bottom row drops each full column by one and opens one place at its top, so one
    // turn asks for one refill a column.
    auto emptyBottomRow = [](Fixture& f) {
        for (int c = 0; c < OrbelBoard::kColumns; ++c) f.Board().SetItemTypeAt(c, 0, 0);
    };
    Fixture off(Board(kColours + "allowRefill=0\n"));
    off.Restart();
    emptyBottomRow(off);
    off.Board().ApplyGravityAndRefill();
    EXPECT_EQ(off.Board().CountItemsOfType(0), OrbelBoard::kColumns) << "no refill: the spaces stay empty";

    Fixture limited(Board(kColours + "maxItemsToRefillPerRow=2\n"));
    limited.Restart();
    // Three turns ask for three refills a column against a limit of 2: the first two are dealt and
    // the third leaves one empty space in each column.
    for (int turn = 0; turn < 3; ++turn) {
        emptyBottomRow(limited);
        limited.Board().ApplyGravityAndRefill();
    }
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        EXPECT_EQ(limited.Board().GetRefillsDealt(c), 2) << "the limit holds over the whole play";
    EXPECT_EQ(limited.Board().CountItemsOfType(0), OrbelBoard::kColumns);

    Fixture replace(Board(kColours + "replaceItemsOnly=1\naddExtraItemOnMatch=1\n"));
    replace.Restart();
    OrbelBoard& b = replace.Board();
    for (int c : {3, 4, 9}) b.SetItemTypeAt(c, 0, 0);
    // Columns 3, 4 and 9 each lack an item, but only column 4 is marked as emptied by a match. The
    // extra item may go to 3 or to 9, so the last check adds the two up instead of naming one.
    b.GetSpace(4, 0)->SetEmptiedByMatch(1);
    b.ApplyGravityAndRefill();
    EXPECT_EQ(b.GetItemType(4, 10) > 0, true) << "a matched column is refilled";
    EXPECT_EQ((b.GetItemType(3, 10) > 0) + (b.GetItemType(9, 10) > 0), 1) << "and one extra column";
}

TEST(BoardSupply, BuriedSpacesTakeOnlyTypesWithABuriedImage)
{
    // Stands in for the image store and denies just the buried picture of type 3. Rows 9 and 10 of
    // the layout are the two lowest on the board, where the loop below looks.
    OrbelGame::ImageLookup noBuriedThree = [](const wstring16& name) { return name != u"img_buried3"; };
    std::vector<std::string> rows(11, "1111111111111");
    rows[9] = rows[10] = "2222222222222";
    Fixture f(Board(kColours, boardtest::Layout(rows)), "test", 8, 1, noBuriedThree);
    f.Restart();
    std::set<int> buried;
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < 2; ++r) buried.insert(f.Board().GetItemType(c, r));
    EXPECT_EQ(buried.count(3), 0u);
    EXPECT_EQ(buried.count(0), 0u) << "every buried space is filled";
    EXPECT_GT(f.Board().CountItemsOfType(3), 0) << "type 3 still fills the plain spaces";
}

TEST(BoardSupply, SameSeedAndSwapsGiveTheSameBoard)
{
    std::string text = Board(kColours + "item6type=23\nitem6freq=4\n");
    Fixture a(text, "test", 2024), b(text, "test", 2024);
    a.Restart();
    b.Restart();
    for (int turn = 0; turn < 15; ++turn) {
        OrbelBoard& ba = a.Board();
        ASSERT_TRUE(ba.FindValidMoves(false));
        if (ba.GetSwapMoves1().empty()) break;
        // The two lists run in parallel: the same index in both gives the two ends of one swap.
        // The move is found on the first board and played on both, which makes sense only while
        // the grids agree, hence the ASSERT in each turn.
        Pt p = ba.GetSwapMoves1()[0], q = ba.GetSwapMoves2()[0];
        EXPECT_EQ(a.Runner().Swap(p.x, p.y, q.x, q.y), b.Runner().Swap(p.x, p.y, q.x, q.y));
        ASSERT_EQ(Narrow(ba.DumpGrid()), Narrow(b.Board().DumpGrid())) << "turn " << turn;
        EXPECT_EQ(ba.GetScore(), b.Board().GetScore());
    }
}

TEST(BoardSupply, RestartingTwiceRebuildsTheItemsWithTheFill)
{
    Fixture f(Board(kColours), "test", 9);
    f.Restart();
    f.Board().SeedRandom();
    f.Restart();
    EXPECT_TRUE(f.Board().CheckConsistency().empty());
    EXPECT_EQ(f.Board().CountItemsOfType(0), 0);
    // One member a space is the right count; items left over from the first fill would push it
    // higher even though the grid looks full.
    EXPECT_EQ(f.Board().CountItemMembers(), OrbelBoard::kColumns * OrbelBoard::kRows) << "no member of the first fill is left";
}
