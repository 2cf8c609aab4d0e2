// Plays many seeded boards of the shipped definitions by random listed moves
// and checks the rules' invariants after every turn.
#include <gtest/gtest.h>

#include <chrono>

#include "BoardFixture.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {

std::string Narrow(const wstring16& s) { return Debug::WS2S(s); }

// The soak's own choices come from a private generator, so they never
// disturb the board's.
struct Chooser {
    uint32_t state;
    int Below(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
};

struct Move {
    Pt a, b;
};

// The kinds between which the search pairs plain moves.
bool OrdinaryKind(int kind)
{
    return kind >= 0 && kind != KindPreview && kind != KindMonkeyTrap && kind != KindGoalLock && kind != KindPadlock &&
           kind != KindCatcher;
}

std::vector<Move> ListedMoves(OrbelBoard& board)
{
    std::vector<Move> moves;
    for (size_t i = 0; i < board.GetSwapMoves1().size(); ++i) moves.push_back({board.GetSwapMoves1()[i], board.GetSwapMoves2()[i]});
    // An empty move names the item; its target is the empty neighbour the
    // search paired it with (beside it, or above it).
    for (const Pt& p : board.GetEmptyMoves()) {
        const Pt targets[3] = {Pt(p.x - 1, p.y), Pt(p.x + 1, p.y), Pt(p.x, p.y + 1)};
        for (const Pt& t : targets)
            if (board.IsEmptySpace(t.x, t.y) && OrdinaryKind(board.GetKind(t.x, t.y))) {
                moves.push_back({p, t});
                break;
            }
    }
    return moves;
}

// Spaces still to turn, counted from the kinds alone.
int OpenSpaces(OrbelBoard& board)
{
    int n = 0;
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r) {
            OrbelSpace* s = board.GetSpace(c, r);
            if (!s || s->ItemType() == ItemNone) continue;
            int k = s->Kind();
            if (k == KindGold || k == KindPreview || k == KindTunnel || k == KindUnset) continue;
            if ((k == KindCatcher || k == KindMonkeyTrap) && s->ItemType() > 0) continue;
            ++n;
        }
    return n;
}

std::string RunStanding(OrbelBoard& board)
{
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            if (board.GetKind(c, r) >= 0 && board.GetItemType(c, r) > 0 && board.IsMatchAt(c, r))
                return "(" + std::to_string(c) + "," + std::to_string(r) + ")";
    return std::string();
}

struct SoakTotals {
    int boards = 0, turns = 0, completed = 0, stuck = 0;
};

void Soak(int first, int count, SoakTotals& totals)
{
    std::unique_ptr<OrbelBoardConfigText> config(OrbelBoardConfigText::FromFile(boardtest::ShippedBoardsPath()));
    std::vector<wstring16> names;
    for (const wstring16& s : config->Sections())
        if (s != u"boards" && s.compare(0, 10, u"boardtype_") != 0) names.push_back(s);
    ASSERT_EQ(names.size(), 93u);
    OrbelBoardInterface owner;
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    for (int i = first; i < first + count; ++i) {
        const wstring16& name = names[i % names.size()];
        int seed = 7001 + i * 13;
        OrbelBoard board(&game, config.get(), name, 2 + i % 12, &owner, seed);
        board.RestartBoard();
        OrbelTurnRunner runner(&board);
        Chooser chooser{static_cast<uint32_t>(seed)};
        std::string where = Narrow(name) + " seed " + std::to_string(seed);
        ++totals.boards;
        for (int turn = 0; turn < 300; ++turn) {
            if (board.GoalReached()) {
                ++totals.completed;
                break;
            }
            if (!board.FindValidMoves(false)) {
                ++totals.stuck;
                break;
            }
            std::vector<Move> moves = ListedMoves(board);
            if (moves.empty()) {
                ++totals.stuck;   // any swap allowed, none listed: nothing more to learn here
                break;
            }
            // Every listed move is accepted: a few at random each turn.
            for (int k = 0; k < 3; ++k) {
                const Move& m = moves[chooser.Below(static_cast<int>(moves.size()))];
                bool bothFilled = board.GetItemType(m.a.x, m.a.y) > 0 && board.GetItemType(m.b.x, m.b.y) > 0;
                int probe = board.ProbeSwap(m.a.x, m.a.y, m.b.x, m.b.y);
                ASSERT_TRUE(bothFilled && board.MatchedSwapsOnly() ? probe > 0 : probe >= 0)
                    << where << " turn " << turn << " move (" << m.a.x << "," << m.a.y << ")-(" << m.b.x << ","
                    << m.b.y << ") gave " << probe << "\n" << Narrow(board.DumpGrid());
            }
            const Move& chosen = moves[chooser.Below(static_cast<int>(moves.size()))];
            int result = runner.Swap(chosen.a.x, chosen.a.y, chosen.b.x, chosen.b.y);
            ASSERT_GE(result, 0) << where << " turn " << turn;
            ++totals.turns;
            ASSERT_FALSE(board.HasPendingAnimations()) << where;
            std::string run = RunStanding(board);
            ASSERT_TRUE(run.empty()) << where << " turn " << turn << ": a run stands at " << run << "\n"
                                     << Narrow(board.DumpGrid());
            std::vector<wstring16> faults = board.CheckConsistency();
            ASSERT_TRUE(faults.empty()) << where << " turn " << turn << ": " << Narrow(faults[0]) << "\n"
                                        << Narrow(board.DumpGrid());
            if (board.GoalReached()) {
                ASSERT_EQ(OpenSpaces(board), 0) << where << ": complete with spaces still to turn";
            }
        }
    }
}

// A shard is twenty boards: at most about a minute and a half under the
// sanitizers on a machine loaded far beyond its cores, well inside the
// suite's time-out. The suite runs the shards side by side.
constexpr int kShardBoards = 20;

void RunSoakPart(int part)
{
    auto start = std::chrono::steady_clock::now();
    SoakTotals totals;
    Soak(part * kShardBoards, kShardBoards, totals);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak part %d: %d boards, %d turns, %d complete, %d without moves, %.1f s\n", part, totals.boards,
                totals.turns, totals.completed, totals.stuck, seconds);
    EXPECT_EQ(totals.boards, kShardBoards);
}

}  // namespace

// Two hundred seeded boards in ten shards.
TEST(BoardSoak, Boards000To019) { RunSoakPart(0); }
TEST(BoardSoak, Boards020To039) { RunSoakPart(1); }
TEST(BoardSoak, Boards040To059) { RunSoakPart(2); }
TEST(BoardSoak, Boards060To079) { RunSoakPart(3); }
TEST(BoardSoak, Boards080To099) { RunSoakPart(4); }
TEST(BoardSoak, Boards100To119) { RunSoakPart(5); }
TEST(BoardSoak, Boards120To139) { RunSoakPart(6); }
TEST(BoardSoak, Boards140To159) { RunSoakPart(7); }
TEST(BoardSoak, Boards160To179) { RunSoakPart(8); }
TEST(BoardSoak, Boards180To199) { RunSoakPart(9); }
