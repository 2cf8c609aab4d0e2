/*
 * Tests the rules of a board by setting its items and spaces directly and reading back result
 * codes, kinds, marks, score and sounds. Most tests build a small board with Make, which replaces
 * the random fill with a pattern free of runs, then place the few items they need. Some call one
 * step of a turn, such as TrySwap, ResolveMatches or RemoveItem, while others let the fixture's
 * runner play a whole swap. The last two tests compare the list left by FindValidMoves with swaps
 * found by trying every neighbouring pair. Layout strings are written top row first, but the
 * strings given to Set start with the bottom row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/CellRules.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

using boardtest::Fixture;

namespace {


// A position without any run: type 2 + (column + 2 row) mod 4.
void Neutral(Fixture& f)
{
    OrbelBoard& b = f.Board();
    // Items side by side differ by one step of the cycle and items above each other by two, so no
    // two neighbours are alike: row 0 reads 2, 3, 4, 5 and row 1 reads 4, 5, 2, 3. Spaces of a
    // blocking or negative kind are emptied instead.
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            if (b.GetSpace(c, r) && b.GetKind(c, r) >= 0 && !IsBlockingKind(b.GetKind(c, r)))
                b.SetItemTypeAt(c, r, 2 + (c + 2 * r) % 4);
            else if (b.GetSpace(c, r))
                b.SetItemTypeAt(c, r, 0);
}

// The keys follow the default lines, so a test that gives boardGoal again counts on the later line
// being the one that holds.
std::unique_ptr<Fixture> Make(const std::vector<std::string>& layoutTopFirst, const std::string& keys = "",
                              int mode = 1)
{
    auto f = std::make_unique<Fixture>("[test]\nboardGoal=1\nitem1type=2\nitem2type=3\nitem3type=4\nitem4type=5\n"
                                       "allowRefill=0\n" + keys + boardtest::Layout(layoutTopFirst),
                                       "test", 3, mode);
    f->Restart();
    // The pattern goes in after Restart because the restart fills the board itself. The received
    // marks are wiped last, so that a later ResolveMatches sees only the arrivals a test marks on
    // purpose.
    Neutral(*f);
    f->Board().ClearReceivedMarks();
    return f;
}

// The log keeps growing through a test, so clear it first when an earlier step could have made the
// same sound.
bool Heard(OrbelBoard& b, const char16* sound)
{
    const auto& log = b.GetSoundLog();
    return std::find(log.begin(), log.end(), wstring16(sound)) != log.end();
}

// The order of the two cells matters here: a move stored as (second, first) is not found.
// ListedSwaps below is the form that ignores the order.
bool Listed(OrbelBoard& b, Pt first, Pt second)
{
    for (size_t i = 0; i < b.GetSwapMoves1().size(); ++i)
        if (b.GetSwapMoves1()[i] == first && b.GetSwapMoves2()[i] == second) return true;
    return false;
}

// The last string is row 0, which holds a trap at column 0, a goal lock at 2, a padlock at 4 and a
// catcher at 5, with plain spaces between them. The buried space is at (0, 1).
const std::vector<std::string> kSpecialRow = {"1111111", "2111111", "4171B61"};

}  // namespace

// Negative codes name the reason for a refusal: -1 two empty cells, -2 a buried space, -3 cells
// apart or a trap, -4 a goal lock, -5 a catcher, -6 a padlock. Zero means that the swap was
// allowed but made no run, which is also what a monkey entering a trap or a key entering a padlock
// gives.
TEST(BoardRules, TrySwapResultCodes)
{
    struct Case {
        const char* what;
        std::vector<std::string> set;   // bottom row first; '?' keeps the neutral item
        Pt a, b;
        int expected;   // 1: any positive
    } cases[] = {
        {"not adjacent", {}, Pt(1, 1), Pt(3, 1), -3},
        {"two empty cells", {"???????", "???????", "?..????"}, Pt(1, 2), Pt(2, 2), -1},
        {"a buried space", {}, Pt(0, 1), Pt(1, 1), -2},
        {"a plain item into a trap", {}, Pt(1, 0), Pt(0, 0), -3},
        {"a monkey into a trap", {"?M?????"}, Pt(1, 0), Pt(0, 0), 0},
        {"a goal lock", {}, Pt(3, 0), Pt(2, 0), -4},
        {"a plain item into a padlock", {}, Pt(3, 0), Pt(4, 0), -6},
        {"a key into a padlock", {"???K???"}, Pt(3, 0), Pt(4, 0), 0},
        {"a delicate item into the catcher below it", {"???????", "?????D?"}, Pt(5, 1), Pt(5, 0), -5},
        {"a plain item into a catcher beside it", {}, Pt(6, 0), Pt(5, 0), -5},
        {"no run", {}, Pt(1, 1), Pt(2, 1), 0},
        {"a run", {"???????", "??abaa?"}, Pt(3, 1), Pt(3, 2), 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new board, since an accepted swap changes the grid for whatever comes
        // after it.
        auto f = Make(kSpecialRow);
        f->Set(c.set);
        // The run case: make (3,2) an 'a' so that the swap completes a..a.
        if (c.expected == 1) f->Board().SetItemTypeAt(3, 2, 2);
        // In the run case row 1 holds a, b, a, a from column 2 on, and the 'a' coming down from
        // (3, 2) replaces the b, which gives four in a row.
        int result = f->Board().TrySwap(c.a.x, c.a.y, c.b.x, c.b.y);
        if (c.expected == 1)
            EXPECT_GT(result, 0) << c.what;
        else
            EXPECT_EQ(result, c.expected) << c.what;
    }
}

TEST(BoardRules, RefusedAndKeptSwapsWithMatchedSwapsOnly)
{
    auto f = Make({"11111", "11111", "11111"});
    OrbelBoard& b = f->Board();
    // The neutral pattern puts 5 at (1, 1) and 2 at (2, 1). They have to differ, or the checks
    // below could not tell an undone swap from one that stands.
    int left = b.GetItemType(1, 1), right = b.GetItemType(2, 1);
    EXPECT_EQ(b.TrySwap(1, 1, 2, 1), 0);
    EXPECT_EQ(b.GetItemType(1, 1), left) << "a swap without a run is undone";
    EXPECT_EQ(b.GetItemType(2, 1), right);
    // The result is 0 both for a swap that is undone and for a move into an empty cell that
    // stands, so a caller cannot tell them apart by the code; the cells have to be read.
    b.SetItemTypeAt(2, 2, 0);
    int moving = b.GetItemType(2, 1);
    EXPECT_EQ(b.TrySwap(2, 1, 2, 2), 0);
    EXPECT_EQ(b.GetItemType(2, 2), moving) << "an item moved into an empty cell stands";

    auto free = Make({"11111", "11111", "11111"}, "matchedSwapsOnly=0\n");
    left = free->Board().GetItemType(1, 1);
    EXPECT_EQ(free->Board().TrySwap(1, 1, 2, 1), 0);
    EXPECT_NE(free->Board().GetItemType(1, 1), left) << "without the rule any swap stands";
}

TEST(BoardRules, MinimumRunPerType)
{
    // Item 3 is type 4, written 'c' in Set, so only that type needs four; 'a' keeps the usual
    // three.
    auto f = Make({"111111", "111111"}, "item3minnuminsequence=4\n");
    OrbelBoard& b = f->Board();
    // The neutral item at (3, 1) is a 3, so this line of 'c' is exactly three long and falls one
    // short.
    f->Set({"??????", "ccc???"});
    EXPECT_FALSE(b.IsMatchAt(0, 1)) << "three of a type whose minimum is four";
    f->Set({"??????", "cccc??"});
    // The question is asked at the end of the run, not in its middle: the match test has to count
    // the whole line through the cell.
    EXPECT_TRUE(b.IsMatchAt(0, 1));
    f->Set({"??????", "aaa???"});
    EXPECT_TRUE(b.IsMatchAt(2, 1));
}

TEST(BoardRules, IceInsideARunIsMatchedButNotHit)
{
    auto f = Make({"11111", "11111", "15111"});
    OrbelBoard& b = f->Board();
    f->Set({"?a???", "a?a??"});
    b.SetItemTypeAt(1, 0, 2);
    b.SetItemTypeAt(1, 1, 3);
    // Swap the 'a' at (1,1)... build the row a, ice a, a by moving (2,1)? Simply
    // swap (2,0) with (2,1): (2,0) becomes 'a'.
    b.SetItemTypeAt(2, 0, 3);
    // Row 0 now reads 2, iced 2, 3, where the first 2 comes from the neutral pattern. The swap
    // brings this 2 down to (2, 0) and completes three in a row through the ice.
    b.SetItemTypeAt(2, 1, 2);
    EXPECT_GT(b.TrySwap(2, 0, 2, 1), 0);
    EXPECT_EQ(b.GetSpace(1, 0)->MatchMark(), 1) << "the iced item belongs to the run";
    EXPECT_EQ(b.GetKind(1, 0), KindIce) << "but the ice is not hit";
    EXPECT_EQ(b.GetKind(0, 0), KindGold);
}

TEST(BoardRules, JoinedRunAtTheGridEdgeIsFoundAndMarkedAlike)
{
    // Ice holding type 'a' at columns 10 and 12; a swap brings 'a' into
    // column 11 between them. The search lists it and the swap keeps it.
    std::vector<std::string> layout(3, "1111111111111");
    // Columns 10 and 12 of the bottom row are ice, and column 12 is the last one, so the run ends
    // right at the edge.
    layout[2] = "1111111111515";
    auto f = Make(layout);
    OrbelBoard& b = f->Board();
    b.SetItemTypeAt(10, 0, 2);
    b.SetItemTypeAt(12, 0, 2);
    b.SetItemTypeAt(11, 0, 3);
    b.SetItemTypeAt(11, 1, 2);
    // The 4 and the 5 stand on both sides of (11, 1), so the 3 that the swap sends up there cannot
    // make a run of its own. A positive result can then only come from row 0.
    b.SetItemTypeAt(10, 1, 4);
    b.SetItemTypeAt(12, 1, 5);
    ASSERT_TRUE(b.FindValidMoves(false));
    EXPECT_TRUE(Listed(b, Pt(11, 1), Pt(11, 0)));
    // The probe has to leave the grid as it was, because the next line makes the same swap for
    // real and expects a run again.
    EXPECT_GT(b.ProbeSwap(11, 1, 11, 0), 0);
    EXPECT_GT(b.TrySwap(11, 1, 11, 0), 0) << "a listed move is never sent back";
    EXPECT_EQ(b.GetKind(11, 0), KindGold);
}

TEST(BoardRules, DelicateRunsAndCatchers)
{
    auto f = Make({"1111", "1111", "1111", "6111"});
    OrbelBoard& b = f->Board();
    // A vertical run ending in the catcher matches and breaks.
    f->Set({"D???", "D???", "b???", "D???"});
    // Column 0 holds delicate items on rows 0 to 2, down into the catcher, with a 3 on top. The
    // swap exchanges that 3 for the delicate item at (1, 3), making a vertical run of four.
    b.SetItemTypeAt(0, 2, 24);
    b.SetItemTypeAt(0, 3, 3);
    b.SetItemTypeAt(1, 3, 24);
    b.ClearSoundLog();
    EXPECT_GT(b.TrySwap(0, 3, 1, 3), 0);
    EXPECT_TRUE(Heard(b, u"AU_DELICATE_BREAK"));
    // A horizontal line through the catcher is no run.
    auto g = Make({"1111", "6111"});
    // The three delicate items lie on row 0 with the first one in the catcher, so only two stand
    // outside it, too few for a run.
    g->Set({"DDD?"});
    EXPECT_FALSE(g->Board().IsMatchAt(1, 0));
    EXPECT_FALSE(g->Board().IsMatchAt(0, 0));
}

TEST(BoardRules, WarmingOrbelNextToIceMelts)
{
    auto f = Make({"1111", "1111", "5111"}, "item5type=21\nitem5freq=8\n");
    OrbelBoard& b = f->Board();
    // The swap puts the warming item at (1, 0), beside the ice at (0, 0). The 3 that goes up meets
    // only one other 3, at (1, 2), so the positive result comes from the ice and not from a run.
    b.SetItemTypeAt(1, 1, 21);
    EXPECT_GT(b.TrySwap(1, 1, 1, 0), 0) << "a warming orbel beside ice stands in a match";
    EXPECT_EQ(b.GetKind(0, 0), KindIceCracked);
    EXPECT_TRUE(b.GetSpace(0, 0)->IceShattered());
    EXPECT_TRUE(b.ReleaseWarming()) << "the last ice is going: warming orbels leave after the fall";
}

TEST(BoardRules, ComboPointsGrowThroughCascadesUpToTheLimit)
{
    // The cascade pays three points an item unless pointsLimit is lower: the total is 3 + 4 * 3 =
    // 15 with a limit of 10, and 3 + 4 * 2 = 11 with a limit of 2.
    for (int limit : {10, 2}) {
        auto f = Make({"111111", "111111", "111111"}, "boardGoal=0\npointsLimit=" + std::to_string(limit) + "\n");
        OrbelBoard& b = f->Board();
        f->Set({"aab???"});
        b.SetItemTypeAt(2, 1, 2);
        ASSERT_EQ(b.TrySwap(2, 0, 2, 1), 3);
        EXPECT_EQ(b.GetScore(), 3) << "a run of three after a swap: one point each";
        // The matched items of the swap have to be cleared before the second step, or the first
        // run would still stand when the cascade is resolved.
        b.ClearMatchedTypes();
        f->Set({"??????", "??????", "cccc??"});
        // The marks make the four items count as just arrived, which stands in for a fall without
        // playing one.
        for (int c = 0; c < 4; ++c) b.GetSpace(c, 2)->SetReceivedItem(1);
        EXPECT_EQ(b.ResolveMatches(), 4);
        EXPECT_EQ(b.GetScore(), 3 + 4 * std::min(3, limit)) << "limit " << limit;
    }
}

TEST(BoardRules, CreatureRunsByFallEarnMoreAndBySwapCurse)
{
    auto fall = Make({"11111", "11111"}, "boardGoal=0\n");
    OrbelBoard& b = fall->Board();
    fall->Set({"?????", "MMM??"});
    // With the swap turn off, ResolveMatches treats the run as the work of a fall, which rewards
    // creatures instead of cursing. Each monkey earns 1 + 74 points, 225 in all.
    b.SetSwapTurn(false);
    for (int c = 0; c < 3; ++c) b.GetSpace(c, 1)->SetReceivedItem(1);
    b.ClearSoundLog();
    b.ResolveMatches();
    EXPECT_EQ(b.GetScore(), 3 * 75) << "combo 1 + 74 for each monkey of a fall's run";
    EXPECT_TRUE(Heard(b, u"AU_MONKEY_MATCHED_INDIRECTLY"));

    auto swap = Make({"11111", "11111"});
    OrbelBoard& s = swap->Board();
    // The spaces under the coming run are made gold first, because the curse shows by turning them
    // back. The swap lifts the monkey from (2, 0) to (2, 1) and completes the row.
    for (int c = 0; c < 3; ++c) s.GetSpace(c, 1)->SetKind(KindGold);
    swap->Set({"??M??", "MM???"});
    s.SetItemTypeAt(2, 1, 3);
    EXPECT_GT(s.TrySwap(2, 0, 2, 1), 0);
    EXPECT_EQ(s.GetScore(), -3 * (50 + 25)) << "each gold space cursed back to plain";
    EXPECT_EQ(s.GetKind(0, 1), KindOrdinary);
    // TrySwap has exchanged the item types; the members are exchanged here in a step of their own,
    // before RemoveItem takes the matched items away. The sound is looked for only after that.
    s.ExchangeItemMembers(2, 0, 2, 1);
    s.RemoveItem();
    EXPECT_TRUE(Heard(s, u"AU_MONKEY_MATCHED_DIRECTLY"));
}

TEST(BoardRules, HelpLevelFiveEarnsNoComboAndTutorialScoreStops)
{
    // The same run of three earns nothing in mode 1 at this help level, but still earns its 3
    // points in mode 2.
    for (int mode : {1, 2}) {
        auto f = Make({"111111", "111111"}, "boardGoal=0\n", mode);
        OrbelBoard& b = f->Board();
        b.SetHelpLevel(5);
        f->Set({"aab???"});
        b.SetItemTypeAt(2, 1, 2);
        b.TrySwap(2, 0, 2, 1);
        EXPECT_EQ(b.GetScore(), mode == 2 ? 3 : 0) << "mode " << mode;
    }
    auto t = Make({"111"}, "boardTutorial=1\n");
    // AddToScore returns the new total, not the amount added. On a tutorial board 4990 + 50 stops
    // at 5000, while the plain board below goes past that.
    EXPECT_EQ(t->Board().AddToScore(4990), 4990);
    EXPECT_EQ(t->Board().AddToScore(50), 5000);
    auto n = Make({"111"});
    EXPECT_EQ(n->Board().AddToScore(6000), 6000);
}

TEST(BoardRules, TurnSpaceByBoardGoal)
{
    struct Case {
        const char* keys;
        int hits;
        int expected;
    } cases[] = {
        {"boardGoal=1\n", 1, KindGold},
        {"boardGoal=2\n", 1, KindSilver},
        {"boardGoal=2\n", 2, KindGold},
        {"boardGoal=3\n", 2, KindOrdinary},
        {"boardGoal=1\nitem5type=27\n", 1, KindAwaitingExclusive},
    };
    for (const Case& c : cases) {
        auto f = Make({"111"}, c.keys);
        OrbelBoard& b = f->Board();
        // A hit leaves a mark on its space, so the marks are cleared before each one; the goal 2
        // case needs its second hit to count, going from silver to gold.
        for (int i = 0; i < c.hits; ++i) {
            b.ClearTurnMarks();
            b.TurnSpace(1, 0, false, b.HasExclusiveItems());
        }
        EXPECT_EQ(b.GetKind(1, 0), c.expected) << c.keys << " hits " << c.hits;
    }
    auto special = Make({"111"}, "boardGoal=2\n");
    // The space that is hit is itself the special one. Without this, goal 2 would take it only to
    // silver on the first hit.
    special->Board().SetSpecialSpace(special->Board().GetSpace(0, 0));
    special->Board().TurnSpace(0, 0, false, false);
    EXPECT_EQ(special->Board().GetKind(0, 0), KindGold) << "a free gold turns a plain space gold at once";
}

TEST(BoardRules, CompletionNeedsEverySpaceAndTheExtraGoal)
{
    // Only ordinary spaces are turned, so a catcher keeps its kind and has to be completed by its
    // item.
    auto allGold = [](OrbelBoard& b) {
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            for (int r = 0; r < OrbelBoard::kRows; ++r)
                if (b.GetSpace(c, r) && b.GetKind(c, r) == KindOrdinary) b.GetSpace(c, r)->SetKind(KindGold);
    };
    auto plain = Make({"111", "611"}, "item5type=24\nitem5freq=4\n");
    allGold(plain->Board());
    EXPECT_EQ(plain->Board().CountSpacesToTurnGold(), 1) << "an empty catcher still counts";
    plain->Board().SetItemTypeAt(0, 0, 24);
    EXPECT_EQ(plain->Board().CountSpacesToTurnGold(), 0) << "a catcher holding its item is done";

    auto coins = Make({"111", "111"}, "extraGoal=1\nitem5type=1\nitem5freq=3\n");
    allGold(coins->Board());
    // An unmet extra goal adds one to the count even when no space is left to turn, so the count
    // cannot be read as a number of spaces alone.
    EXPECT_EQ(coins->Board().CountSpacesToTurnGold(), 1) << "the gold-coin goal is not met yet";
    coins->Board().SetExtraGoalMet(true);
    EXPECT_EQ(coins->Board().CountSpacesToTurnGold(), 0);

    auto silver = Make({"111", "111"}, "extraGoal=6\nitem5type=19\nsilverCoinsRequired=4\n");
    allGold(silver->Board());
    // For the silver-coin goal the met flag is not enough: the count stays at 1 until the coins
    // still to collect reach zero.
    silver->Board().SetExtraGoalMet(true);
    EXPECT_EQ(silver->Board().CountSpacesToTurnGold(), 1) << "four silver coins still to collect";
    silver->Board().SetSilverCoinCount(0);
    EXPECT_EQ(silver->Board().CountSpacesToTurnGold(), 0);

    auto never = Make({"111"}, "boardGoal=5\n");
    allGold(never->Board());
    EXPECT_GT(never->Board().CountSpacesToTurnGold(), 0) << "a goal other than 1 and 2 never completes";
}

TEST(BoardRules, LastGoldPlaysOnce)
{
    auto f = Make({"111"});
    OrbelBoard& b = f->Board();
    for (int c = 0; c < 3; ++c) b.GetSpace(c, 0)->SetKind(KindGold);
    b.ClearSoundLog();
    b.Settle();
    b.Settle();
    // The entries are counted, since Heard could not tell one playing from two.
    EXPECT_EQ(std::count(b.GetSoundLog().begin(), b.GetSoundLog().end(), wstring16(u"AU_LASTGOLD")), 1);
    EXPECT_TRUE(b.GoalReached());
}

TEST(BoardRules, ValidMovesSpecialMovesAndTheSupplyTest)
{
    auto monkey = Make({"11111", "11111", "41111"}, "item5type=18\nitem5freq=5\n");
    OrbelBoard& m = monkey->Board();
    m.SetItemTypeAt(1, 0, 18);
    ASSERT_TRUE(m.FindValidMoves(false));
    EXPECT_TRUE(Listed(m, Pt(1, 0), Pt(0, 0))) << "a monkey beside an empty trap";
    // The move is listed although the probe gives 0: entering a trap is a move of its own that
    // makes no run, so a listed move does not imply a positive probe.
    EXPECT_EQ(m.ProbeSwap(1, 0, 0, 0), 0);

    auto key = Make({"11111", "11B11", "11111"}, "item5type=31\nitem5freq=5\n");
    OrbelBoard& k = key->Board();
    k.SetItemTypeAt(2, 0, 31);
    ASSERT_TRUE(k.FindValidMoves(false));
    EXPECT_TRUE(Listed(k, Pt(2, 0), Pt(2, 1))) << "a key under an empty padlock";

    auto catcher = Make({"111", "611"}, "item5type=24\nitem5freq=4\n");
    catcher->Board().SetItemTypeAt(0, 1, 24);
    catcher->Board().FindValidMoves(false);
    EXPECT_FALSE(Listed(catcher->Board(), Pt(0, 1), Pt(0, 0))) << "the catcher takes its item only by a fall";

    // Every type has fewer items on the board than its run needs.
    auto few = Make({"111", "111"}, "item1minnuminsequence=5\nitem2minnuminsequence=5\nitem3minnuminsequence=5\n"
                                     "item4minnuminsequence=5\n");
    // The six items are 2, 3, 4 and 4, 5, 2, so no type comes near the five it needs.
    EXPECT_FALSE(few->Board().FindValidMoves(false));

    // No swap makes a run here, yet two types have enough items for one.
    auto strict = Make({"111", "111", "111"});
    // The rows are 2, 3, 4, then 4, 5, 2, then 2, 3, 4. Types 2 and 4 have three items each,
    // enough for a run, but no single swap lines them up. With matchedSwapsOnly off, that supply
    // alone makes the answer true.
    EXPECT_FALSE(strict->Board().FindValidMoves(false));
    auto free = Make({"111", "111", "111"}, "matchedSwapsOnly=0\n");
    EXPECT_TRUE(free->Board().FindValidMoves(false)) << "any swap is a move without the matched-swaps rule";
}

TEST(BoardRules, KeysOpenPadlocksAndLeaveWhenNoneIsLocked)
{
    auto f = Make({"111", "111", "B11"}, "item5type=31\nitem5freq=5\n");
    OrbelBoard& b = f->Board();
    b.SetItemTypeAt(0, 1, 31);
    b.SetItemTypeAt(2, 2, 31);
    // The code is 0 because a key in a padlock makes no run, yet the runner still plays the turn
    // out and the lock opens.
    EXPECT_EQ(f->Runner().Swap(0, 1, 0, 0), 0);
    EXPECT_EQ(b.GetKind(0, 0), KindOrdinary) << "the padlock opened";
    EXPECT_TRUE(b.KeysReleased());
    EXPECT_EQ(b.CountItemsOfType(31), 0) << "the other key left with the last lock";
    EXPECT_TRUE(b.CheckConsistency().empty());
}

TEST(BoardRules, SilverCoinsCountWhenMatchedAndOpenTheLocks)
{
    // No coin ever flies to a counter here: the model counts them itself.
    auto f = Make({"1111", "1111", "7111"}, "extraGoal=6\nsilverCoinsRequired=3\nitem5type=19\nitem5freq=4\n");
    OrbelBoard& b = f->Board();
    ASSERT_FALSE(b.IsExtraGoalMet());
    f->Set({"?SS?", "???S"});
    // The 2 at (3, 0) gives way to the coin above it, so row 0 gets three coins in columns 1 to 3.
    // Three are required, so this one run brings the count to zero.
    b.SetItemTypeAt(3, 0, 2);
    EXPECT_GT(f->Runner().Swap(3, 0, 3, 1), 0);
    EXPECT_EQ(b.SilverCoinCount(), 0);
    EXPECT_TRUE(b.IsExtraGoalMet());
    EXPECT_EQ(b.GetKind(0, 0), KindOrdinary) << "the goal lock opened";
    EXPECT_TRUE(b.CheckConsistency().empty());
}

TEST(BoardRules, GoldCoinRunsOpenOneGoalLockEach)
{
    auto f = Make({"1111", "1111", "1111", "7711"}, "extraGoal=1\nitem5type=1\nitem5freq=3\n");
    OrbelBoard& b = f->Board();
    f->Set({"??G?", "??G?", "???a"});
    // The swap moves this coin to (2, 2), on top of the two in column 2. That is one run against
    // two locks, so one lock stays and the goal is not met.
    b.SetItemTypeAt(3, 2, 1);
    b.SetItemTypeAt(2, 2, 3);
    EXPECT_GT(f->Runner().Swap(2, 2, 3, 2), 0);
    EXPECT_EQ(b.CountGoalLocks(), 1) << "one lock per run";
    EXPECT_FALSE(b.IsExtraGoalMet());
}

TEST(BoardRules, ItemsAtTheBottom)
{
    // Column 0 ends in a catcher, column 2 over a hole; column 1 and 3 end on row 0.
    auto f = Make({"1111", "1111", "6191"}, "item5type=24\nitem5freq=4\nitem6type=22\nitem6freq=6\n"
                                           "item7type=30\nitem7freq=7\nitem8type=18\nitem8freq=5\n");
    // Only ResolveMatches runs after this, so the checks read marks and not removed items. A mark
    // of 2 is an item leaving by itself, where the iced item of a run above had 1.
    OrbelBoard& b = f->Board();
    f->Set({"DD?M", "??W?"});
    b.SetItemTypeAt(2, 1, 22);
    b.ResolveMatches();
    EXPECT_EQ(b.GetSpace(0, 0)->MatchMark(), 0) << "a delicate item in its catcher stays";
    EXPECT_EQ(b.GetSpace(1, 0)->MatchMark(), 2) << "a delicate item anywhere else leaves";
    EXPECT_EQ(b.GetSpace(3, 0)->EscapeMark(), 2) << "a monkey at the bottom falls off";
    ASSERT_NE(b.GetSpace(2, 0), nullptr) << "a white pearl over a hole makes a space";
    EXPECT_EQ(b.GetItemType(2, 0), 0);
    EXPECT_EQ(b.GetSpace(2, 1)->MatchMark(), 2);
    b.StartBoard();
    EXPECT_EQ(b.GetSpace(2, 0), nullptr) << "the next attempt starts without it";

    auto sink = Make({"111", "111"}, "item5type=30\nitem5freq=7\n");
    // The stone is only resolved here, not removed. The next test plays the removal too, after
    // which GetSpace gives null for the cell.
    sink->Board().SetItemTypeAt(1, 0, 30);
    sink->Board().ResolveMatches();
    EXPECT_TRUE(sink->Board().IsNoSpace(1, 0)) << "a sinking stone takes its space away";
    EXPECT_EQ(sink->Board().GetKind(1, 0), KindUnset);
}

TEST(BoardRules, ASinkingStoneTakesItsSpaceOutOfTheGridSoAPearlBuildsItAgain)
{
    // Column 1 stands over a hole: a white pearl builds a space in it, a
    // sinking stone takes that space away again when it leaves, and then the
    // hole takes a new space from the next pearl, as it does on screen.
    auto f = Make({"11", "11", "19"}, "item5type=22\nitem5freq=6\nitem6type=30\nitem6freq=7\n");
    OrbelBoard& b = f->Board();
    // Resolving marks what leaves, RemoveItem starts it off, and the pending animations are ended
    // at once since nothing plays them here. Only then are the matched types cleared, so the next
    // item starts on a settled grid.
    auto playOut = [&b] {
        b.ResolveMatches();
        if (b.RemoveItem() > 0) b.EndPendingAnimations();
        b.ClearMatchedTypes();
    };
    b.SetItemTypeAt(1, 1, 22);
    playOut();
    ASSERT_NE(b.GetSpace(1, 0), nullptr);
    b.SetItemTypeAt(1, 0, 30);
    playOut();
    EXPECT_EQ(b.GetSpace(1, 0), nullptr) << "the stone's space has left the grid";
    EXPECT_TRUE(b.CheckConsistency().empty());
    b.SetItemTypeAt(1, 1, 22);
    playOut();
    ASSERT_NE(b.GetSpace(1, 0), nullptr) << "the next pearl builds the space again";
    EXPECT_EQ(b.GetItemType(1, 0), 0);
}

TEST(BoardRules, TurnRunnerReportsAQuietBoardWithoutMoves)
{
    // Five spaces without refill, one move: the run of three leaves two
    // items that can never match, on spaces still to turn.
    auto f = Make({"11111"});
    f->Set({"aabac"});
    // The swap turns a, a, b, a, c into a, a, a, b, c. The three spaces of the run turn gold, and
    // those under b and c are the two still counted.
    EXPECT_GT(f->Runner().Swap(2, 0, 3, 0), 0);
    EXPECT_TRUE(f->Runner().NoMoveLeft());
    EXPECT_FALSE(f->Runner().IsComplete());
    EXPECT_EQ(f->Board().CountSpacesToTurnGold(), 2);
}

TEST(BoardRules, GoalLockOpeningsCutShortCountAsLanded)
{
    auto f = Make({"1111", "1111", "7111"}, "extraGoal=1\nitem5type=1\nitem5freq=3\n");
    OrbelBoard& b = f->Board();
    // The lock was chosen to open and its opening runs.
    b.GetSpace(0, 0)->SetKind(KindOrdinary);
    // These calls put the lock between being chosen and being opened: its space is already
    // ordinary, it is due, and one landing is expected with none counted. The single ItemLanded
    // reaches that number and starts the opening.
    b.GetSpace(0, 0)->SetGoalLockDue(true);
    b.SetGoalLocksPending(true);
    b.SetExpectedLandings(1);
    b.SetLandedCount(0);
    b.ItemLanded(nullptr);
    ASSERT_TRUE(b.GetSpace(0, 0)->GoalLockOpening());
    b.FinishGoalLockOpenings();
    EXPECT_FALSE(b.GetSpace(0, 0)->GoalLockOpening());
    EXPECT_EQ(b.GetKind(0, 0), KindOrdinary);
    EXPECT_TRUE(b.IsExtraGoalMet()) << "the last lock meets the gold-coin goal";
    EXPECT_FALSE(b.HasPendingAnimations());
}

TEST(BoardRules, SpaceAtFindsTheCellUnderAPoint)
{
    auto f = Make({"111", "111"});
    OrbelBoard& b = f->Board();
    OrbelSpace* s = b.GetSpace(2, 1);
    EXPECT_EQ(b.SpaceAt(s->GetX() + 5, s->GetY() + 39), Pt(2, 1));
    // A point outside the grid gives (-1, -1), so callers have to test for it before using the
    // result as a cell.
    EXPECT_EQ(b.SpaceAt(-500, -500), Pt(-1, -1));
}

namespace {

// Whether the grid holds a line of one type at least as long as that
// type's shortest run (minRun gives it; 3 for the others) anywhere.
bool RunAnywhere(OrbelBoard& b, const std::map<int, int>& minRun)
{
    auto shortest = [&](int type) {
        const auto it = minRun.find(type);
        return it == minRun.end() ? 3 : it->second;
    };
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            const int t = b.GetItemType(c, r);
            if (t <= 0) continue;
            for (const Pt& step : {Pt(1, 0), Pt(0, 1)}) {
                // The count goes only right and up, which is enough because the scan also starts
                // at the left or bottom end of each run. The loop has no bounds of its own: it
                // relies on GetItemType giving another value past the edge.
                int n = 1;
                while (b.GetItemType(c + n * step.x, r + n * step.y) == t) ++n;
                if (n >= shortest(t)) return true;
            }
        }
    return false;
}

// Every swap of two items beside each other, both of which takes accepts,
// after which holds(column, row, column, row) is true; each as (column, row,
// column, row) with the lower cell first.
template <class Takes, class Holds>
std::set<std::vector<int>> SwapsWhere(OrbelBoard& b, Takes takes, Holds holds)
{
    std::set<std::vector<int>> swaps;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            for (const Pt& step : {Pt(1, 0), Pt(0, 1)}) {
                // Stepping only right and up meets each pair once, with the lower or left cell
                // first. That fixes the order of the numbers that both sides of a comparison have
                // to share.
                OrbelSpace* a = b.GetSpace(c, r);
                OrbelSpace* o = b.GetSpace(c + step.x, r + step.y);
                if (!a || !o || !takes(a) || !takes(o)) continue;
                a->SwapItemTypeWith(o);
                if (holds(c, r, c + step.x, r + step.y)) swaps.insert({c, r, c + step.x, r + step.y});
                // The swap is taken back at once; otherwise the next pair would be tried on a
                // changed grid, and the board would not be as the caller left it.
                a->SwapItemTypeWith(o);
            }
    return swaps;
}

// Every swap of two items beside each other that leaves a run anywhere.
std::set<std::vector<int>> BruteForceSwaps(OrbelBoard& b, const std::map<int, int>& minRun)
{
    // This looks at the whole grid, not just the two cells, so it holds only for a board without a
    // standing run; with one, nearly any swap would count.
    return SwapsWhere(
        b, [](const OrbelSpace* s) { return s->ItemType() > 0; },
        [&](int, int, int, int) { return RunAnywhere(b, minRun); });
}

// Every ordinary swap of two items after which the board's own match test,
// reading its spaces, holds at one of the two cells.
std::set<std::vector<int>> SwapsTheBoardMatches(OrbelBoard& b)
{
    auto ordinaryItem = [](const OrbelSpace* s) {
        return s->ItemType() != ItemEmpty && CellRules::Ordinary(s->ItemType(), s->Kind());
    };
    return SwapsWhere(b, ordinaryItem,
                      [&](int c1, int r1, int c2, int r2) { return b.IsMatchAt(c1, r1) || b.IsMatchAt(c2, r2); });
}

std::set<std::vector<int>> ListedSwaps(OrbelBoard& b)
{
    std::set<std::vector<int>> swaps;
    for (size_t i = 0; i < b.GetSwapMoves1().size(); ++i) {
        Pt p = b.GetSwapMoves1()[i], q = b.GetSwapMoves2()[i];
        // Puts the lower cell first, or the left one within a row, as SwapsWhere does: a move
        // stored as (11, 1), (11, 0) becomes 11, 0, 11, 1. The set also folds the two directions
        // of a swap into one.
        if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
        swaps.insert({p.x, p.y, q.x, q.y});
    }
    return swaps;
}

}  // namespace

// The move search tries each swap with a quick look beside its cells before
// it walks any run; on filled boards of every shape it lists exactly the
// swaps after which a brute force finds a run on the grid.
TEST(BoardRules, TheMoveSearchListsTheSwapsABruteForceFinds)
{
    std::vector<std::string> holes(11, "1111111111111");
    holes[0] = "1101111110111";
    holes[4] = "0001111111000";
    holes[5] = "1111100111111";
    holes[9] = "1011011011011";
    const struct Row {
        const char* what;
        std::string keys;
        std::vector<std::string> layout;
        // The key is the item type and not its number in the definition: item 1 is type 2, so a
        // pair minimum is written {2, 2}.
        std::map<int, int> minRun;
    } rows[] = {
        {"four types", "", std::vector<std::string>(11, "1111111111111"), {}},
        {"six types", "item5type=6\nitem6type=8\n", std::vector<std::string>(11, "1111111111111"), {}},
        {"holes in the grid", "item5type=6\n", holes, {}},
        {"a type that runs in pairs", "item1minnuminsequence=2\n", std::vector<std::string>(11, "1111111111111"),
         {{2, 2}}},
        {"a type that runs in fours", "item5type=6\nitem1minnuminsequence=4\n",
         std::vector<std::string>(11, "1111111111111"), {{2, 4}}},
    };
    for (const Row& row : rows) {
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(row.what) + ", seed " + std::to_string(seed));
            Fixture f("[test]\nboardGoal=1\nitem1type=2\nitem2type=3\nitem3type=4\nitem4type=5\n" + row.keys +
                          boardtest::Layout(row.layout),
                      "test", seed * 7919);
            f.Restart();
            OrbelBoard& b = f.Board();
            // The brute force depends on this: a run already standing would make it accept swaps
            // that match nothing.
            ASSERT_FALSE(RunAnywhere(b, row.minRun)) << "the fill leaves no run standing";
            const bool any = b.FindValidMoves(false);
            const auto expected = BruteForceSwaps(b, row.minRun);
            EXPECT_EQ(ListedSwaps(b), expected);
            // Only one direction is checked: where a swap exists the search has to return true,
            // but an empty list sets no demand on the return value.
            if (!expected.empty()) {
                EXPECT_TRUE(any);
            }
        }
    }
}

// The move search reads its own copy of the grid. Where the kinds of the
// spaces decide a run (ice, a preview ring, a catcher under delicate items,
// a warming item beside ice) it lists exactly the swaps the board's own
// match test accepts, each case's named swap listed or left out as said.
TEST(BoardRules, TheMoveSearchReadsTheKindsAsTheBoardDoes)
{
    // Top first: a catcher at (0, 0), ice at (5, 0) and (3, 2), the preview
    // ring at (2, 1).
    const std::vector<std::string> layout = {"1111111", "1115111", "11A1111", "6111151"};
    const struct Case {
        const char* what;
        std::vector<std::string> items;   // bottom first, as Fixture::Set reads them
        std::vector<int> swap;            // lower cell first
        bool listed;
    } cases[] = {
        {"a warming item swapped beside ice", {"????b??", "????W??"}, {4, 0, 4, 1}, true},
        {"a line through the preview ring", {"?a?????", "aba????"}, {1, 0, 1, 1}, false},
        {"an iced item inside the run", {"???????", "???????", "??bcc??", "??c????"}, {2, 2, 2, 3}, true},
        {"a delicate run down into the catcher", {"D??????", "D??????", "aD?????"}, {0, 2, 1, 2}, true},
    };
    // Traced by case: the warming item drops to (4, 0) beside the ice at (5, 0); three 'a' on row
    // 1 would need the ring at (2, 1); a 'c' comes down to (2, 2) next to the iced one at (3, 2);
    // a delicate item at (0, 2) completes column 0 down to the catcher.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto f = Make(layout, "item5type=21\nitem6type=24\n");
        f->Set(k.items);
        OrbelBoard& b = f->Board();
        ASSERT_EQ(b.GetKind(2, 1), KindPreview);
        b.FindValidMoves(false);
        // The board's own test tries each swap on the real spaces and puts it back, so the move
        // list filled just before still describes the same grid.
        const auto expected = SwapsTheBoardMatches(b);
        EXPECT_EQ(ListedSwaps(b), expected);
        // Comparing the two sets would also pass if both were wrong in the same way, so the named
        // swap is checked against a fixed answer.
        EXPECT_EQ(expected.count(k.swap) == 1, k.listed);
    }
}
