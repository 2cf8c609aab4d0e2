#include <gtest/gtest.h>

#include <vector>

#include "app/LoaderQuitWatch.h"

namespace {

// One look every 10 ms of wall time. Each step of a case gives the entry
// count and the loader's processor time at that look; the case says after
// how many ms the quit gives up (0: not within the case).
struct Look {
    unsigned entries;
    long long processorMs;
};

int GivesUpAfterMs(const std::vector<Look>& looks)
{
    LoaderQuitWatch watch(looks.front().entries, looks.front().processorMs);
    for (size_t i = 1; i < looks.size(); ++i) {
        if (watch.GivesUp(looks[i].entries, looks[i].processorMs, 10))
            return static_cast<int>(i) * 10;
    }
    return 0;
}

// A run of looks over ms of wall time: the entry count moves every
// entryEveryMs (0: never), the processor time by cpuPerLook each look.
std::vector<Look> Road(int ms, int entryEveryMs, double cpuPerLook, bool clocked = true)
{
    std::vector<Look> looks;
    for (int t = 0; t <= ms; t += 10) {
        unsigned entries = entryEveryMs ? static_cast<unsigned>(t / entryEveryMs) : 0;
        long long cpu = clocked ? static_cast<long long>(t / 10 * cpuPerLook) : -1;
        looks.push_back({entries, cpu});
    }
    return looks;
}

}  // namespace

TEST(LoaderQuitWatch, WaitsForALoadThatMovesAndGivesUpOnOneThatDoesNot)
{
    const struct {
        const char* what;
        std::vector<Look> looks;
        int givesUpAfterMs;
    } cases[] = {
        // An entry every second on an idle machine: waited for.
        {"a long list still moving", Road(120000, 1000, 10), 0},
        // A busy machine gives the loader a twentieth of a core: one big
        // picture takes 20 s of wall time but only 1 s of its own time.
        {"a busy machine holding a big picture back", Road(100000, 20000, 0.5), 0},
        // A decoder spinning on a damaged file, with the core to itself.
        {"a decoder spinning on an idle machine", Road(20000, 0, 10), 5000},
        // The same decoder on a busy machine: 5 s of its own time come later.
        {"a decoder spinning on a busy machine", Road(60000, 0, 1), 50000},
        // A read that never returns uses no processor time at all.
        {"a read that never returns", Road(70000, 0, 0), 60000},
        // Without the loader's clock, wall time alone decides, as before.
        {"no clock", Road(20000, 0, 0, false), 5000},
        {"no clock, a long list still moving", Road(60000, 1000, 0, false), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GivesUpAfterMs(c.looks), c.givesUpAfterMs);
    }
}

TEST(LoaderQuitWatch, AnEntryReadAfterALongStandStartsTheCountAgain)
{
    // 4.9 s of spinning, one entry, then 4.9 s more: never 5 s on one entry.
    std::vector<Look> looks = Road(4900, 0, 10);
    for (const Look& look : Road(4900, 0, 10))
        looks.push_back({1, 4900 + look.processorMs});
    EXPECT_EQ(GivesUpAfterMs(looks), 0);
}
