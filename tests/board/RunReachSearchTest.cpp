// The search for a run that may still come once no supply is left: small
// boards where a run, a trapped monkey or a caught delicate item lies a long
// line of slides away, and boards where none can ever come. Each answer is
// checked against the board itself, played move by move.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/RunReachSearch.h"

using namespace boardtest;

namespace {

// Rows bottom first, one character a column: '-' no space, 'T' an empty
// monkey trap, '^' an empty catcher, and otherwise the fixture's item
// letters on plain spaces.
std::unique_ptr<Fixture> Board(const std::vector<std::string>& rows, const std::string& keys = "")
{
    std::vector<std::string> layout(OrbelBoard::kRows, std::string(OrbelBoard::kColumns, '0'));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            layout[OrbelBoard::kRows - 1 - r][c] = ch == '-' ? '0' : ch == 'T' ? '4' : ch == '^' ? '6' : '1';
        }
    auto f = std::make_unique<Fixture>("[test]\nboardGoal=1\nitem1type=2\nitem2type=3\nitem3type=4\nitem4type=5\n"
                                       "allowRefill=0\n" + keys + Layout(layout),
                                       "test", 3);
    f->Restart();
    OrbelBoard& b = f->Board();
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            if (b.GetSpace(c, r)) b.SetItemTypeAt(c, r, ItemEmpty);
    f->Set(rows);
    b.ClearReceivedMarks();
    return f;
}

using Types = std::vector<int>;

Types TypesOf(OrbelBoard& b)
{
    Types t;
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r) t.push_back(b.GetItemType(c, r));
    return t;
}

void Put(OrbelBoard& b, const Types& t)
{
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            if (b.GetSpace(c, r)) b.SetItemTypeAt(c, r, t[c * OrbelBoard::kRows + r]);
}

// The fewest player's moves after which the board itself makes a run or
// turns a space (a trapped monkey, a caught delicate item), found by
// playing every move from every arrangement the board reaches: -1 when
// none ever does. Until then only the item types change, and each move
// starts from the types it is played on.
int FewestMovesToProgress(const std::vector<std::string>& rows, const std::string& keys)
{
    auto f = Board(rows, keys);
    OrbelBoard& b = f->Board();
    const int spaces = b.CountSpacesToTurnGold();
    std::map<Types, int> depth{{TypesOf(b), 0}};
    std::vector<Types> layer{TypesOf(b)};
    for (int d = 1; !layer.empty(); ++d) {
        std::vector<Types> next;
        for (const Types& from : layer)
            for (int c = 0; c < OrbelBoard::kColumns; ++c)
                for (int r = 0; r < OrbelBoard::kRows; ++r)
                    for (int up = 0; up < 2; ++up) {
                        const int c2 = up ? c : c + 1, r2 = up ? r + 1 : r;
                        if (c2 >= OrbelBoard::kColumns || r2 >= OrbelBoard::kRows) continue;
                        if (!b.GetSpace(c, r) || !b.GetSpace(c2, r2)) continue;
                        Put(b, from);
                        if (b.GetItemType(c, r) == b.GetItemType(c2, r2)) continue;
                        const int result = f->Runner().Swap(c, r, c2, r2);
                        if (result > 0 || f->Runner().LastCascades() > 0 || b.CountSpacesToTurnGold() < spaces)
                            return d;
                        const Types to = TypesOf(b);
                        if (depth.emplace(to, d).second) next.push_back(to);
                    }
        layer.swap(next);
    }
    return -1;
}

}  // namespace

// Once the supply was spent, a slide counted as a move only while three
// slides in a row could still make a run: a win four slides away ended as a
// board without a move. Now the board ends exactly when no line of moves
// can make a run or turn a space, whatever its length.
TEST(RunReachSearch, ARunOnlyALongLineOfSlidesReachesKeepsThePlayGoing)
{
    const std::string monkeys = "item5type=18\n";
    const std::string delicate = "item5type=24\n";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string keys;
        int fewest;   // moves to the first run or turned space; -1: never
    } cases[] = {
        {"a run four slides away", {"aa....a------"}, "", 4},
        {"a run six slides away", {"aa......a----"}, "", 6},
        {"a run ten slides away", {"aa..........a"}, "", 10},
        {"a tower carried over a gap", {"ab.ba", "a...b", "c...."}, "", 2},
        {"a monkey walks five spaces to its trap", {"bcbcbcbcbcbc-", "M.....Tababa-"}, monkeys, 6},
        {"a delicate item carried over to its catcher", {"bcbcbc^", "D......"}, delicate, 6},
        {"items that can never pass each other", {"a.b.a.b.a----"}, "", -1},
        {"items that fall into a gap and still never meet", {"cde.cde", "ab..a.b"}, "", -1},
        {"a monkey walled off from its trap", {"bcdebcde-----", "M.aTa.ba-----"}, monkeys, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(FewestMovesToProgress(k.rows, k.keys), k.fewest) << "played on the board itself";
        auto f = Board(k.rows, k.keys);
        EXPECT_EQ(f->Board().FindValidMovesToTheEnd(), k.fewest > 0);
    }
}

TEST(RunReachSearch, TheBoundAndTunnelsLeaveItUndecidedSoThePlayGoesOn)
{
    auto f = Board({"aa..........a"});
    RunSearchGrid start = f->Board().CopyGrid();
    RunReachSearch wide(start, false, false, 1000);
    EXPECT_EQ(wide.Step(1000), RunReachSearch::Status::RunCanCome);

    // Ten slides need more arrangements than a bound of five allows.
    RunReachSearch narrow(start, false, false, 5);
    EXPECT_EQ(narrow.Step(1000), RunReachSearch::Status::Undecided);
    EXPECT_NE(std::string(narrow.UndecidedReason()), "");

    // A slice at a time, the search goes on where it stopped.
    RunReachSearch sliced(start, false, false, 1000);
    EXPECT_EQ(sliced.Step(1), RunReachSearch::Status::Running);
    int slices = 1;
    while (sliced.Step(1) == RunReachSearch::Status::Running) ++slices;
    EXPECT_EQ(sliced.GetStatus(), RunReachSearch::Status::RunCanCome);
    EXPECT_GT(slices, 1);

    RunSearchGrid tunnel = start;
    tunnel.SetKind(12, 1, KindTunnel);
    RunReachSearch unplayed(tunnel, false, false, 1000);
    EXPECT_EQ(unplayed.GetStatus(), RunReachSearch::Status::Undecided);
}
