// The work a cascade step does in its first frame on a played board with
// the shipped pictures and fonts, dummy video driver: a run of three
// resolved (its spaces turned gold, its points scored and popped up), and
// the score number's part of it alone. A run's points come in six
// additions (the combo points of its three spaces, then each gold turn's);
// the old path made the score number again at each of them, the current
// one once when the resolution ends. The old path is measured as the
// current one with the five extra makings it used to do. Each case runs
// five times, interleaved at random with the others so that a slow spell
// of a shared machine falls on all alike; afterwards it prints each case's
// median CPU time per resolution and the ratios of the current path
// against the old.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenBoardFixture.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {

constexpr int kAdditionsOfARun = 6;

std::unique_ptr<boardtest::ScreenBoard> g_board;
std::vector<std::string> g_rows;

// The run of three on the bottom row, as a fall leaves it (its spaces
// plain and marked as having received their items), after a third of a
// second of frames in which the last resolution's pop-ups rise, outside
// the timing.
void LayOutRun(benchmark::State& state)
{
    state.PauseTiming();
    g_board->RunFor(300);
    g_board->Set(g_rows);
    for (int c = 0; c < 3; ++c) {
        OrbelSpace* s = g_board->Board().GetSpace(c, 0);
        s->SetKind(KindOrdinary);
        s->ShowPlainLook();
        s->SetReceivedItem(1);
    }
    state.ResumeTiming();
}

void BM_ResolveRun(benchmark::State& state)
{
    for (auto _ : state) {
        LayOutRun(state);
        if (g_board->Board().ResolveMatches() != 3) state.SkipWithError("the run did not resolve");
    }
}

void BM_ResolveRunOldPath(benchmark::State& state)
{
    for (auto _ : state) {
        LayOutRun(state);
        if (g_board->Board().ResolveMatches() != 3) state.SkipWithError("the run did not resolve");
        for (int i = 1; i < kAdditionsOfARun; ++i) g_board->Board().ShowScore();
    }
}

void BM_ScoreOfARun(benchmark::State& state)
{
    OrbelBoard& board = g_board->Board();
    for (auto _ : state) {
        board.HoldScoreDisplay();
        for (int i = 0; i < kAdditionsOfARun; ++i) board.AddToScore(10);
        board.ReleaseScoreDisplay();
    }
}

void BM_ScoreOfARunOldPath(benchmark::State& state)
{
    OrbelBoard& board = g_board->Board();
    for (auto _ : state)
        for (int i = 0; i < kAdditionsOfARun; ++i) board.AddToScore(10);
}

BENCHMARK(BM_ResolveRun)->Iterations(50);
BENCHMARK(BM_ResolveRunOldPath)->Iterations(50);
BENCHMARK(BM_ScoreOfARun);
BENCHMARK(BM_ScoreOfARunOldPath);

class CpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _cpuNs[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Us(const std::string& name) const
    {
        auto it = _cpuNs.find(name);
        return it == _cpuNs.end() ? 0.0 : it->second / 1000.0;
    }
    void PrintRatio(const char* what, const std::string& current, const std::string& old) const
    {
        const double a = Us(current), b = Us(old);
        std::cout << what << ": " << a << " us against " << b << " us on the old path, ratio "
                  << (b > 0 ? a / b : 0.0) << "\n";
    }

private:
    std::map<std::string, double> _cpuNs;
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions, aggregatesOnly, interleaved});
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    g_rows = boardtest::Neutral();
    g_rows[0] = "aaa" + boardtest::NeutralRow(0).substr(3);
    g_board = boardtest::Ready(boardtest::ScoreKeys(), "", boardtest::Neutral(), true);
    CpuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\n";
    reporter.PrintRatio("A run's resolution", "BM_ResolveRun", "BM_ResolveRunOldPath");
    reporter.PrintRatio("Its score number alone", "BM_ScoreOfARun", "BM_ScoreOfARunOldPath");
    g_board.reset();
    return 0;
}
