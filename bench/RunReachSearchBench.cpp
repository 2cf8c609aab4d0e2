// The search for a run that may still come once no supply is left, against
// the rule it replaced as baseline: a look at every line of up to three
// slides. Measured on the positions where play asks the question on the
// shipped limited-orbel boards (each played to its end by taking the first
// listed swap, with its supply spent), and on a worst case: a 13 x 11 board
// whose loose items, held between rows of buried ones, can take more
// arrangements than the search may keep, none with a run. Prints both
// timings, their ratio, the arrangements a search saw and the longest
// slice, which is what a frame pays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelTurnRunner.h"
#include "board/RunReachSearch.h"
#include "core/Debug.h"

namespace {

constexpr int kColumns = OrbelBoard::kColumns;
constexpr int kRows = OrbelBoard::kRows;

// --- the old rule, kept here as the baseline ---------------------------------------------

bool Ordinary(const OrbelSpace* s)
{
    return s && s->ItemType() != ItemNone && s->ItemType() != ItemUnswappable && s->Kind() >= 0 && s->Kind() != 7 &&
           s->Kind() != 3 && s->Kind() != 5 && s->Kind() != 9 && s->Kind() != 4;
}

bool ThreeSlides(OrbelBoard& b, int depth)
{
    for (int r = kRows - 1; r >= 0; --r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* from = b.GetSpace(c, r);
            if (!from || from->ItemType() <= ItemEmpty) continue;
            for (int tc : {c - 1, c + 1}) {
                OrbelSpace* to = b.GetSpace(tc, r);
                if (!to || to->ItemType() != ItemEmpty || !Ordinary(from) || !Ordinary(to)) continue;
                int landing = r;
                while (landing > 0 && b.GetSpace(tc, landing - 1) && b.GetSpace(tc, landing - 1)->ItemType() == 0 &&
                       Ordinary(b.GetSpace(tc, landing - 1)))
                    --landing;
                std::vector<std::pair<OrbelSpace*, int>> undo;
                std::vector<OrbelSpace*> column{from};
                for (int rr = r + 1; rr < kRows && b.GetSpace(c, rr) && b.GetSpace(c, rr)->ItemType() > 0 &&
                                     Ordinary(b.GetSpace(c, rr));
                     ++rr)
                    column.push_back(b.GetSpace(c, rr));
                OrbelSpace* dest = b.GetSpace(tc, landing);
                undo.emplace_back(dest, dest->ItemType());
                for (OrbelSpace* s : column) undo.emplace_back(s, s->ItemType());
                dest->SetItemType(from->ItemType());
                for (size_t i = 0; i + 1 < column.size(); ++i) column[i]->SetItemType(column[i + 1]->ItemType());
                column.back()->SetItemType(ItemEmpty);
                bool run = b.IsMatchAt(tc, landing);
                for (int rr = r; !run && rr < kRows && b.GetSpace(c, rr) && b.GetSpace(c, rr)->ItemType() > 0; ++rr)
                    run = b.IsMatchAt(c, rr);
                if (!run && depth > 1) run = ThreeSlides(b, depth - 1);
                for (auto it = undo.rbegin(); it != undo.rend(); ++it) it->first->SetItemType(it->second);
                if (run) return true;
            }
        }
    return false;
}

// --- the positions ------------------------------------------------------------------------

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The limited-orbel sections of the shipped boards, each copied under a new
// name with its refill switched off: the board as it stands once its supply
// is spent.
std::string SpentCopies(const std::string& text, std::vector<std::string>& names)
{
    std::string out = text;
    size_t at = 0;
    while ((at = text.find("\n[", at)) != std::string::npos) {
        size_t end = text.find("\n[", at + 1);
        std::string section = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        at += 1;
        if (section.find("boardType=boardtype_limitedorbels") == std::string::npos) continue;
        std::string name = section.substr(1, section.find(']') - 1);
        names.push_back(name + "_spent");
        out += "\n[" + names.back() + "]" + section.substr(section.find(']') + 1) + "\nallowRefill=0\n";
    }
    return out;
}

struct Position {
    std::unique_ptr<OrbelBoardConfigText> config;
    std::unique_ptr<OrbelBoard> board;
};

struct Positions {
    OrbelBoardInterface owner;
    std::unique_ptr<OrbelGame> game;
    std::vector<Position> shipped;
    Position worst;

    Positions()
    {
        game.reset(new OrbelGame(&owner, nullptr, OrbelGame::AllImages()));
        std::vector<std::string> names;
        const std::string text = SpentCopies(ReadFile(std::string(GAME_DIR) + "/cfg/boards/boards.cfg"), names);
        for (const std::string& name : names)
            for (int seed = 1; seed <= 3; ++seed) AddShipped(text, name, seed);
        MakeWorst();
    }

    // Played by the first listed swap until none is listed: there the
    // search is asked.
    void AddShipped(const std::string& text, const std::string& name, int seed)
    {
        Position p;
        p.config.reset(new OrbelBoardConfigText(text));
        p.board.reset(new OrbelBoard(game.get(), p.config.get(), Debug::S2WS(name), 2, &owner, seed * 7919));
        p.board->RestartBoard();
        OrbelTurnRunner runner(p.board.get());
        for (int turn = 0; turn < 500 && p.board->FindValidMoves(false) && !p.board->GetSwapMoves1().empty(); ++turn) {
            const Pt a = p.board->GetSwapMoves1()[0], b = p.board->GetSwapMoves2()[0];
            runner.Swap(a.x, a.y, b.x, b.y);
            if (runner.IsComplete()) return;
        }
        shipped.push_back(std::move(p));
    }

    void MakeWorst()
    {
        // Rows of buried items (held in place, a cycle of three types) with
        // a loose row over each: a b a b in every loose row can slide about
        // but never make a run.
        std::string def = "[worst]\nboardGoal=1\nallowRefill=0\nitem1type=2\nitem2type=3\nitem3type=4\n"
                          "item4type=5\nitem5type=6\n";
        for (int r = 0; r < kRows; ++r)
            def += std::string("row") + "0123456789a"[r] + "=" + (r % 2 == 0 ? "2222222222222" : "1111111111111") + "\n";
        worst.config.reset(new OrbelBoardConfigText(def));
        worst.board.reset(new OrbelBoard(game.get(), worst.config.get(), u"worst", 2, &owner, 1));
        worst.board->RestartBoard();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                worst.board->SetItemTypeAt(c, r, r % 2 == 0 ? 4 + (c + r) % 3 : (c % 3 == 0 ? 2 + (c / 3) % 2 : 0));
    }
};

Positions& ThePositions()
{
    static Positions p;
    return p;
}

RunReachSearch::Status SearchToTheEnd(OrbelBoard& b, int& seen)
{
    RunReachSearch search(b.CopyGrid(), !b.MatchedSwapsOnly(), b.HasAllCoinTypes(), OrbelBoard::kRunSearchBound);
    while (search.GetStatus() == RunReachSearch::Status::Running) {
        search.Step(OrbelBoard::kRunSearchSlice);
        seen = std::max(seen, search.Seen());
    }
    return search.GetStatus();
}

void BM_ShippedThreeSlideRule(benchmark::State& state)
{
    auto& all = ThePositions().shipped;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ThreeSlides(*all[i++ % all.size()].board, 3));
}
BENCHMARK(BM_ShippedThreeSlideRule);

void BM_ShippedRunSearch(benchmark::State& state)
{
    auto& all = ThePositions().shipped;
    size_t i = 0;
    int seen = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SearchToTheEnd(*all[i++ % all.size()].board, seen));
}
BENCHMARK(BM_ShippedRunSearch);

void BM_WorstThreeSlideRule(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ThreeSlides(*ThePositions().worst.board, 3));
}
BENCHMARK(BM_WorstThreeSlideRule)->Unit(benchmark::kMillisecond);

void BM_WorstRunSearch(benchmark::State& state)
{
    int seen = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SearchToTheEnd(*ThePositions().worst.board, seen));
}
BENCHMARK(BM_WorstRunSearch)->Unit(benchmark::kMillisecond);

const char* Name(RunReachSearch::Status s)
{
    switch (s) {
    case RunReachSearch::Status::Running: return "running";
    case RunReachSearch::Status::RunCanCome: return "a run can come";
    case RunReachSearch::Status::NoRunCanCome: return "no run can come";
    case RunReachSearch::Status::Undecided: return "undecided";
    }
    return "";
}

// The longest single slice of a search to its end, in milliseconds of the
// processor's time (the machine may be shared: the wall clock would count
// the time others took). The search object is kept from one call to the
// next, as the board keeps it.
double LongestSlice(OrbelBoard& b)
{
    static RunReachSearch search(RunSearchGrid(), false, false, 1);
    search.Start(b.CopyGrid(), !b.MatchedSwapsOnly(), b.HasAllCoinTypes(), OrbelBoard::kRunSearchBound);
    double longest = 0;
    while (search.GetStatus() == RunReachSearch::Status::Running) {
        const std::clock_t t0 = std::clock();
        search.Step(OrbelBoard::kRunSearchSlice);
        longest = std::max(longest, 1000.0 * static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC);
    }
    return longest;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Positions& p = ThePositions();
    int verdicts[4] = {}, oldSaysRun = 0, mostSeen = 0;
    double longest = 0;
    for (auto& pos : p.shipped) {
        int seen = 0;
        verdicts[static_cast<int>(SearchToTheEnd(*pos.board, seen))] += 1;
        oldSaysRun += ThreeSlides(*pos.board, 3);
        mostSeen = std::max(mostSeen, seen);
        longest = std::max(longest, LongestSlice(*pos.board));
    }
    std::printf("Shipped positions: %zu; a run can come in %d, none in %d, undecided in %d (the old rule saw a run "
                "in %d); at most %d arrangements; longest slice %.2f ms\n",
                p.shipped.size(), verdicts[1], verdicts[2], verdicts[3], oldSaysRun, mostSeen, longest);
    int seen = 0;
    const RunReachSearch::Status worst = SearchToTheEnd(*p.worst.board, seen);
    const double first = LongestSlice(*p.worst.board);
    double later = 0;
    for (int k = 0; k < 3; ++k) later = std::max(later, LongestSlice(*p.worst.board));
    std::printf("Worst case: %s after %d arrangements (bound %d); longest slice of %d arrangements %.2f ms "
                "(%.2f ms in a board's first search)\n",
                Name(worst), seen, OrbelBoard::kRunSearchBound, OrbelBoard::kRunSearchSlice, later, first);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Cost of the run search (its time / the three-slide rule's time):\n");
    reporter.PrintRatio("BM_ShippedRunSearch", "BM_ShippedThreeSlideRule");
    reporter.PrintRatio("BM_WorstRunSearch", "BM_WorstThreeSlideRule");
    benchmark::Shutdown();
    return 0;
}
