// FindValidMoves on full 13 x 11 boards against a brute-force baseline that
// tries every neighbour swap and rescans the whole grid for a run. Prints
// both timings and the speed-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelSpace.h"

namespace {

// Owns everything the boards point at. Members are destroyed in reverse order, so the boards go
// first, then the game, the owner and the config whose raw pointers they were given; keep this
// declaration order.
struct Boards {
    std::unique_ptr<OrbelBoardConfigText> config;
    OrbelBoardInterface owner;
    std::unique_ptr<OrbelGame> game;
    std::vector<std::unique_ptr<OrbelBoard>> boards;

    Boards()
    {
        std::string text = "[full]\nboardGoal=1\nitem1type=2\nitem2type=3\nitem3type=4\nitem4type=5\nitem5type=6\n"
                           "item6type=8\n";
        // Row keys end in one character: row 9 gives "row9", row 10 gives "rowa". The literal
        // covers eleven rows, and each value holds thirteen ones, one per column.
        for (int r = 0; r < OrbelBoard::kRows; ++r) text += "row" + std::string(1, "0123456789a"[r]) + "=1111111111111\n";
        config.reset(new OrbelBoardConfigText(text));
        game.reset(new OrbelGame(&owner, nullptr, OrbelGame::AllImages()));
        for (int seed = 1; seed <= 16; ++seed) {
            boards.emplace_back(new OrbelBoard(game.get(), config.get(), u"full", 2, &owner, seed * 7919));
            boards.back()->RestartBoard();
        }
    }
};

Boards& TheBoards()
{
    // Built on the first call, which main makes before the benchmarks run, so setup stays out of
    // the timings and both searches get the same boards.
    static Boards boards;
    return boards;
}

bool RunAnywhere(OrbelBoard& b)
{
    // Looking only towards higher columns and rows is enough, since every run is found from its
    // lowest cell. The bound tests come first, so no cell past the edge is read.
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            int t = b.GetItemType(c, r);
            if (t <= 0) continue;
            if (c + 2 < OrbelBoard::kColumns && b.GetItemType(c + 1, r) == t && b.GetItemType(c + 2, r) == t) return true;
            if (r + 2 < OrbelBoard::kRows && b.GetItemType(c, r + 1) == t && b.GetItemType(c, r + 2) == t) return true;
        }
    return false;
}

// Every neighbour swap, each followed by a scan of the whole grid.
int BruteForceMoves(OrbelBoard& b)
{
    int moves = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            for (int d = 0; d < 2; ++d) {
                // d = 0 pairs a cell with the next column, d = 1 with the next row, so each pair
                // is tried once. At the last column or row this points off the board, which the
                // null test has to catch.
                int c2 = c + (d == 0), r2 = r + (d == 1);
                OrbelSpace* a = b.GetSpace(c, r);
                OrbelSpace* o = b.GetSpace(c2, r2);
                if (!a || !o || a->ItemType() <= 0 || o->ItemType() <= 0) continue;
                a->SwapItemTypeWith(o);
                // Adds one per swap after which a run exists anywhere, so a run already on the
                // board would make every swap count.
                moves += RunAnywhere(b);
                // Swapping back restores the shared board for the next try and the next benchmark.
                a->SwapItemTypeWith(o);
            }
    return moves;
}

void BM_FindValidMoves(benchmark::State& state)
{
    auto& all = TheBoards().boards;
    size_t i = 0;
    for (auto _ : state) {
        // Iterations cycle through the boards (16 returns to board 0), averaging the time over
        // them.
        OrbelBoard& b = *all[i++ % all.size()];
        benchmark::DoNotOptimize(b.FindValidMoves(false));
    }
}
BENCHMARK(BM_FindValidMoves);

void BM_BruteForceBaseline(benchmark::State& state)
{
    auto& all = TheBoards().boards;
    size_t i = 0;
    for (auto _ : state) {
        OrbelBoard& b = *all[i++ % all.size()];
        benchmark::DoNotOptimize(BruteForceMoves(b));
    }
}
BENCHMARK(BM_BruteForceBaseline);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Both searches agree on whether a move exists.
    for (auto& b : TheBoards().boards)
        if (b->FindValidMoves(false) != (BruteForceMoves(*b) > 0)) std::printf("warning: the searches disagree\n");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Speed-up of FindValidMoves (baseline time / its time):\n");
    // The baseline goes first because PrintRatio divides first by second: 50 against 5 prints 10.
    reporter.PrintRatio("BM_BruteForceBaseline", "BM_FindValidMoves");
    benchmark::Shutdown();
    return 0;
}
