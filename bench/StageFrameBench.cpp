// One frame of the stage (AnimationManager::DoIt and Render) with a cast of
// 200 opaque 64 x 64 image members over a background on an 800 x 600 x 32
// screen, dummy video driver, in three cases: nothing changed, 20 members
// moving, everything repainted. Afterwards it prints the per-frame CPU time
// of each case, the moving frame against a memcpy of the area it repainted
// (the physical limit) and the idle frame against the full repaint.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Framework.h"
#include "core/TickSource.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"

namespace {

constexpr int kScreenW = 800, kScreenH = 600, kSprite = 64, kMembers = 200, kMoving = 20;

unsigned g_ticks = 1;
long g_memberPixels = 0;   // member pixels painted since the last reset

// An image member over one of the shared pictures that counts the pixels
// it paints.
class CountingImageMember : public CastMemberImage {
public:
    CountingImageMember(Cast* cast, Image* picture, int x, int y, int priority)
        : CastMemberImage(cast, picture, x, y, priority, false)
    {
        Show();
    }
    void Paint(Canvas* canvas, Rectangle* area) override
    {
        const Rectangle& own = GetRect();
        const Rectangle drawn = area ? own - *area : own;
        g_memberPixels += long(drawn.w) * long(drawn.h);
        CastMemberImage::Paint(canvas, area);
    }
};

// Sums the area of every rectangle the frame pushes to the display.
class MeasuringManager : public AnimationManager {
public:
    using AnimationManager::AnimationManager;
    void UpdateRects() override
    {
        lastRects.clear();
        for (Rectangle* r : GetDirtyRects()) {
            lastArea += long(r->w) * long(r->h);
            lastRects.push_back(*r);
        }
        AnimationManager::UpdateRects();
    }
    long lastArea = 0;
    std::vector<Rectangle> lastRects;

protected:
    // The frame's 1 ms pause is measured on its own (PauseCpuUs) and kept
    // out of the frame figures.
    void YieldToSystem() override {}
};

Canvas* MakeScreenCanvas(int w, int h, Uint8 shade)
{
    Canvas* c = Canvas::CreateRGB(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    c->Clear(Color(shade, Uint8(255 - shade), 90));
    return c;
}

class Stage {
public:
    Stage()
    {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Surface* screen = SDL_SetVideoMode(kScreenW, kScreenH, 32, 0);
        Rectangle::SetScreenWH(kScreenW, kScreenH);
        TickSource::SetForTest([] { return g_ticks; });
        _framework = std::make_unique<Framework>();
        manager = std::make_unique<MeasuringManager>(_framework.get(), screen, false, true);
        _framework->SetAnimationManager(manager.get());
        _backgroundCanvas.reset(MakeScreenCanvas(kScreenW, kScreenH, 40));
        _background = std::make_unique<Image>(_backgroundCanvas.get());
        Cast* cast = manager->GetCast();
        cast->SetBackground(_background.get());
        for (int i = 0; i < 8; ++i) {
            _pictures.emplace_back(MakeScreenCanvas(kSprite, kSprite, Uint8(30 * i)));
            _pictureImages.push_back(std::make_unique<Image>(_pictures.back().get()));
        }
        unsigned seed = 12345;
        for (int i = 0; i < kMembers; ++i) {
            seed = seed * 214013u + 2531011u;
            const int x = int((seed >> 16) % (kScreenW - kSprite));
            seed = seed * 214013u + 2531011u;
            const int y = int((seed >> 16) % (kScreenH - kSprite));
            members.push_back(new CountingImageMember(cast, _pictureImages[size_t(i) % 8].get(), x, y, 10 + i % 50));
        }
        // Settle: the first frames repaint everything.
        for (int i = 0; i < 4; ++i)
            Frame();
        // One step there and back, so that the memcpy baseline knows the
        // moving frame's rectangles whatever order the cases run in.
        for (int i = 0; i < 2; ++i) {
            MoveSome();
            Frame();
        }
        movingRects = manager->lastRects;
        Frame();
    }
    ~Stage()
    {
        manager.reset();
        _framework.reset();
        TickSource::SetForTest(nullptr);
        SDL_Quit();
    }

    void Frame()
    {
        g_ticks += 16;
        manager->lastArea = 0;
        manager->DoIt();
        manager->Render();
    }

    // Moves the first 20 members two pixels, back and forth.
    void MoveSome()
    {
        _step = -_step;
        for (int i = 0; i < kMoving; ++i)
            members[size_t(i)]->MoveRel(_step, _step / 2);
    }

    std::unique_ptr<MeasuringManager> manager;
    std::vector<CountingImageMember*> members;   // owned by the cast
    std::vector<Rectangle> movingRects;           // what a moving frame repaints

private:
    std::unique_ptr<Framework> _framework;
    std::unique_ptr<Canvas> _backgroundCanvas;
    std::unique_ptr<Image> _background;
    std::vector<std::unique_ptr<Canvas>> _pictures;
    std::vector<std::unique_ptr<Image>> _pictureImages;   // the members copy these
    int _step = 2;
};

Stage* g_stage = nullptr;
long g_movingArea = 0;
long g_movingMemberPixels = 0;

void BM_FrameIdle(benchmark::State& state)
{
    for (auto _ : state)
        g_stage->Frame();
}

void BM_FrameTwentyMoving(benchmark::State& state)
{
    long area = 0;
    long frames = 0;
    g_memberPixels = 0;
    for (auto _ : state) {
        g_stage->MoveSome();
        g_stage->Frame();
        area += g_stage->manager->lastArea;
        ++frames;
    }
    g_movingArea = frames ? area / frames : 0;
    g_movingMemberPixels = frames ? g_memberPixels / frames : 0;
    state.counters["dirty_px"] = double(g_movingArea);
}

void BM_FrameFullRepaint(benchmark::State& state)
{
    for (auto _ : state) {
        g_stage->manager->RepaintAll(true);
        g_stage->Frame();
    }
}

// The physical limit: the moving frame's own dirty rectangles copied once,
// row by row, from one screen-sized buffer into another.
void BM_MemcpyMovingArea(benchmark::State& state)
{
    const std::vector<Rectangle> rects = g_stage->movingRects;
    const size_t pitch = size_t(kScreenW) * 4;
    std::vector<char> from(pitch * kScreenH, 1), to(pitch * kScreenH);
    for (auto _ : state) {
        for (const Rectangle& r : rects)
            for (int row = r.y; row < r.y + r.h; ++row)
                std::memcpy(&to[size_t(row) * pitch + size_t(r.x) * 4], &from[size_t(row) * pitch + size_t(r.x) * 4],
                            size_t(r.w) * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// What the windowed frame's 1 ms pause costs in CPU by itself, in us. It is
// measured before the cases and not among them: sleeping between them would
// leave each case starting on a cooled-down processor.
double PauseCpuUs()
{
    constexpr int kPauses = 200;
    timespec from{}, to{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
    for (int i = 0; i < kPauses; ++i)
        SDL_Delay(1);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
    const double ns = double(to.tv_sec - from.tv_sec) * 1e9 + double(to.tv_nsec - from.tv_nsec);
    return ns / kPauses / 1000.0;
}
double g_pauseUs = 0;

BENCHMARK(BM_FrameIdle);
BENCHMARK(BM_FrameTwentyMoving);
BENCHMARK(BM_FrameFullRepaint);
BENCHMARK(BM_MemcpyMovingArea);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions the ratios use each case's median, so that one
    // disturbed repetition on a shared machine does not decide them.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    _cpu[name] = run.GetAdjustedCPUTime();
            } else if (_cpu.count(name + "_median") == 0) {
                _cpu[name] = run.GetAdjustedCPUTime();
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _cpu[name + "_median"] = 1;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        const double yield = g_pauseUs;
        const double idle = Us("BM_FrameIdle");
        const double moving = Us("BM_FrameTwentyMoving");
        const double full = Us("BM_FrameFullRepaint");
        const double copy = Us("BM_MemcpyMovingArea");
        std::cout << "\nPer-frame CPU time in us, without the windowed frame's 1 ms pause (" << yield
                  << " us of CPU by itself): idle " << idle << ", 20 moving " << moving << ", full repaint " << full
                  << "\n";
        std::cout << "The moving frame repaints " << g_movingArea << " pixels in " << g_stage->movingRects.size()
                  << " rectangles; copying them once takes " << copy << " us\n";
        std::cout << "Members paint " << g_movingMemberPixels << " pixels of them ("
                  << double(g_movingMemberPixels) / double(g_movingArea)
                  << " per dirty pixel); the background fills what no member covers\n";
        std::cout << "20-moving frame / memcpy of its dirty area: " << (copy > 0 ? moving / copy : 0.0)
                  << " (goal: at most 4)\n";
        std::cout << "idle frame / full repaint: " << (full > 0 ? idle / full : 0.0) << " (goal: below 0.02)\n";
    }

private:
    double Us(const std::string& name) const
    {
        auto it = _cpu.find(name);
        return it == _cpu.end() ? 0.0 : it->second / 1000.0;   // reported in ns
    }

    std::map<std::string, double> _cpu;
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Nine repetitions of each case, interleaved at random so that a slow
    // spell of a shared machine falls on every case alike, unless the
    // command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (char* a : args)
        repetitionsGiven = repetitionsGiven || std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
        args.push_back(interleaved);
    }
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    Stage stage;
    g_stage = &stage;
    g_pauseUs = PauseCpuUs();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    g_stage = nullptr;
    return 0;
}
