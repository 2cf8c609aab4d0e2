// Cost of entering one animation state: a member alternates between two
// states of about a dozen keywords (a timed move, a fade, a frame loop, a
// sound with its cue state, scheduling), read afresh at every entry as the
// state language requires, and between two empty states for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/ConfigFile.h"
#include "stage/AnimationServices.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"

namespace {

class QuietServices : public AnimationServices {
public:
    ImageResource* GetImageResource(const wstring16&) override { return &sheet; }
    int SoundPlay(const wstring16&, int, CueListener*, int, int) override { return 1; }
    ImageResource sheet{4, 1, 32, 32, Canvas::FileFormat(), false};
};

std::string WriteConfig(const std::string& text)
{
    char name[] = "/tmp/orbelvane-anim-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        const ssize_t written = write(fd, text.data(), text.size());
        (void)written;
        close(fd);
    }
    return name;
}

void EnterStates(benchmark::State& state, const std::string& states)
{
    QuietServices services;
    AnimationServices::Install(&services);
    const std::string path = WriteConfig("[Defines]\nALLOW_FLUSHES=0\nSPEED=300\n[Init]\nImage=SHEET\nFirstState=1\n" +
                                         states);
    {
        ConfigFile cfg(Debug::S2WS(path));
        Cast cast(nullptr, nullptr);
        auto* member = new CastMemberImage(u"", &cfg, nullptr, nullptr);
        member->SetCast(&cast);
        member->StartAnimation(0, true);
        int next = 1;
        for (auto _ : state) {
            member->DoState(next);
            next = 3 - next;
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::remove(path.c_str());
    AnimationServices::Install(nullptr);
}

void BM_EnterBusyState(benchmark::State& state)
{
    EnterStates(state,
                "[State1]\nMoveTo=100,50\nMoveToTime=<SPEED>\nMoveToCue=1\nFadeTo=200\nFadeToTime=<SPEED>\n"
                "Loop=80\nLoopTimes=-1\nSoundPlay=chime\nSoundCueState=2\nFrame=1\nChangeNextState=400\n"
                "[State2]\nMoveToRel=-10,0\nMoveToTime=200\nScaleTo=1.5\nScaleToTime=<SPEED>\nCycle=1\n"
                "CycleTime=300\nAlpha=255\nPriority=3\nCuePoint=2\nChangeState=1,100\n");
}
BENCHMARK(BM_EnterBusyState);

void BM_EnterEmptyState(benchmark::State& state)
{
    EnterStates(state, "[State1]\n[State2]\n");
}
BENCHMARK(BM_EnterEmptyState);

}  // namespace

BENCHMARK_MAIN();
