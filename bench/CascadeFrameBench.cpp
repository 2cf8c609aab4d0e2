// The work a cascade step does in its first frame on a played board with
// the shipped pictures and fonts, dummy video driver: a run of three
// resolved (its spaces turned gold, its points scored and popped up), and
// the score number's part of it alone. A run's points come in six
// additions (the combo points of its three spaces, then each gold turn's);
// the old path made the score number again at each of them, the current
// one once when the resolution ends. The old path is measured as the
// current one with the five extra makings it used to do. Then the whole
// of the step's first frame as the play script runs it (the resolution,
// the items set going, the frame's animation and painting), the longest
// of the frames after it up to the player's next turn, and the painting
// of such a first frame on a board's own screen in the pictures' channel
// order against the red-and-blue-exchanged one nested screens had before.
// Each case runs five times, interleaved at random with the others so
// that a slow spell of a shared machine falls on all alike; afterwards it
// prints each case's median CPU time and the ratios of the current paths
// against the old.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenBoardFixture.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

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

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The run laid out and painted, with the play script asked to resolve it
// in the next frame, as the end of a fall asks it.
void LayOutCascade(benchmark::State& state)
{
    LayOutRun(state);
    state.PauseTiming();
    g_board->Frame();
    g_board->Play().ChangeState(OrbelBoardScript::kCascade, int(boardtest::ScreenBoard::kFrameMs));
    state.ResumeTiming();
}

// The frame in which the play script resolves the run: its spaces turn
// gold with their flashes, its points pop up, its items start to go; then,
// outside the timing, the frames up to the player's next turn.
void BM_CascadeFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        LayOutCascade(state);
        g_board->Frame();
        state.PauseTiming();
        if (!g_board->RunUntilTurnEnds()) state.SkipWithError("the cascade did not end");
        state.ResumeTiming();
    }
}

// The longest of the frames after the first one up to the player's next
// turn: the items scaled away, the flashes and the rising pop-ups. Each
// iteration's time is that frame's CPU time.
void BM_CascadeLaterFrames(benchmark::State& state)
{
    for (auto _ : state) {
        LayOutCascade(state);
        g_board->Frame();
        double longest = 0;
        for (int frames = 0; frames < 3000; ++frames) {
            const double start = ThreadCpuSeconds();
            g_board->Frame();
            longest = std::max(longest, ThreadCpuSeconds() - start);
            OrbelBoardScript& play = g_board->Play();
            if (play.GetState() == OrbelBoardScript::kPlayerTurn && !play.IsChangePending() &&
                g_board->Board().CountPendingMoves() == 0)
                break;
        }
        state.SetIterationTime(longest);
    }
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

// The painting of a run's first frame on a board's own screen and of that
// screen's changed part onto the window, with the shipped pictures: twelve
// space tiles and three gold squares (opaque), three gold flashes (their
// own alpha) and sixteen items (colour-keyed) into a screen surface with
// its own alpha, then that part onto the window's surface. With 0 the
// screen's channels are in the pictures' order; with 1 red and blue are
// exchanged, as nested screens were made before, which sends every blit
// through SDL's pixel-by-pixel conversions.
void BM_NestedScreenPaint(benchmark::State& state)
{
    const bool swapped = state.range(0) != 0;
    SDL_Surface* nested = SDL_CreateRGBSurface(SDL_SWSURFACE, 560, 440, 32, swapped ? 0x000000FF : 0x00FF0000,
                                               0x0000FF00, swapped ? 0x00FF0000 : 0x000000FF, 0xFF000000);
    SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    SDL_SetAlpha(nested, SDL_SRCALPHA, 255);
    // Each picture as a member shows it: a frame taken from its sheet.
    std::vector<std::unique_ptr<Canvas>> frames;
    auto frame = [&](const char16* name) -> SDL_Surface* {
        ImageResource* r = Resources::GetImageResource(name);
        Canvas* c = r ? r->GetNewFrame(0, 0, 0, false, false, 255) : nullptr;
        if (c && c != r) frames.emplace_back(c);
        SDL_Surface* s = c ? c->GetSurface() : nullptr;
        if (!s) state.SkipWithError("a shipped picture is missing");
        return s;
    };
    SDL_Surface* spaces = frame(u"img_boardspaces2");
    SDL_Surface* gold = frame(u"img_goldspace_2");
    SDL_Surface* flash = frame(u"img_spaceflash_gold");
    SDL_Surface* item = frame(u"img_item2");
    auto blit = [](SDL_Surface* from, int sx, int sy, int w, int h, SDL_Surface* to, int x, int y) {
        SDL_Rect src = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
        SDL_Rect dst = {Sint16(x), Sint16(y), 0, 0};
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(from, &src, to, &dst);
    };
    for (auto _ : state) {
        if (!spaces || !gold || !flash || !item) break;
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 2; ++r) blit(spaces, 0, 0, 40, 40, nested, 100 + c * 40, 300 + r * 40);
        for (int c = 0; c < 3; ++c) blit(gold, 0, 0, 40, 40, nested, 140 + c * 40, 340);
        for (int c = 0; c < 3; ++c) blit(flash, 0, 0, 80, 80, nested, 120 + c * 40, 320);
        for (int i = 0; i < 16; ++i) blit(item, 0, 0, 40, 40, nested, 100 + (i % 6) * 40, 300 + (i / 6) * 40);
        blit(nested, 100, 300, 240, 120, window, 220, 380);
        benchmark::DoNotOptimize(window->pixels);
    }
    SDL_FreeSurface(window);
    SDL_FreeSurface(nested);
}

BENCHMARK(BM_ResolveRun)->Iterations(50);
BENCHMARK(BM_ResolveRunOldPath)->Iterations(50);
// A fixed count: without frames between them, the score's changes leave
// their screen areas waiting for the next painting.
BENCHMARK(BM_ScoreOfARun)->Iterations(2000);
BENCHMARK(BM_ScoreOfARunOldPath)->Iterations(2000);
BENCHMARK(BM_CascadeFirstFrame)->Iterations(50);
BENCHMARK(BM_CascadeLaterFrames)->Iterations(50)->UseManualTime();
BENCHMARK(BM_NestedScreenPaint)->Arg(0)->Arg(1);

class CpuReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string name =
                    run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                _cpuNs[name] = run.GetAdjustedCPUTime();
                _manualNs[name] = run.GetAdjustedRealTime();
            }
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

    // A case timed by hand (each iteration's time its own measure).
    void PrintManual(const char* what, const std::string& name) const
    {
        auto it = _manualNs.find(name);
        std::cout << what << ": " << (it == _manualNs.end() ? 0.0 : it->second / 1000.0) << " us\n";
    }
    void PrintCpu(const char* what, const std::string& name) const
    {
        std::cout << what << ": " << Us(name) << " us\n";
    }

private:
    std::map<std::string, double> _cpuNs;
    std::map<std::string, double> _manualNs;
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
    reporter.PrintRatio("A first frame's painting on a board's screen", "BM_NestedScreenPaint/0",
                        "BM_NestedScreenPaint/1");
    reporter.PrintCpu("A cascade step's first frame", "BM_CascadeFirstFrame");
    reporter.PrintManual("Its longest later frame", "BM_CascadeLaterFrames");
    g_board.reset();
    return 0;
}
