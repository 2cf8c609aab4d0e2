#include <gtest/gtest.h>

#include "core/FramePacer.h"
#include "core/NextChange.h"

namespace {

struct WaitCase {
    const char* name;
    unsigned frameStart, now, untilChange, restWait;
    unsigned expected;   // the tick the next frame starts at
};

}  // namespace

// A fresh pacer starts its beat with the frame: the cap's slot is 16 ms
// after the frame's start (1000 / 60, rounded down).
TEST(FramePacer, TheNextFrameStartsAtTheCapOrAtTheSoonestChange)
{
    const WaitCase cases[] = {
        {"something moves: the cap's slot", 1000, 1002, 0, 100, 1016},
        {"nothing pending: the rest wait", 1000, 1002, NextChange::kNone, 100, 1100},
        {"a change before the rest wait ends", 1000, 1002, 40, 100, 1040},
        {"a change sooner than the cap allows", 1000, 1002, 5, 100, 1016},
        {"a change just past the rest wait", 1000, 1002, 110, 100, 1110},
        {"a change a frame past the rest wait", 1000, 1002, 117, 100, 1100},
        {"no rest wait: the cap's slot", 1000, 1002, 500, 0, 1016},
        {"a frame that ended after the change", 1000, 1050, 30, 100, 1050},
        {"the tick count wraps", 0xFFFFFFF0u, 0xFFFFFFF2u, NextChange::kNone, 100, 0x54u},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(60, c.restWait);
        EXPECT_EQ(pacer.NextFrame(c.frameStart, c.now, c.untilChange), c.expected);
    }
}

TEST(FramePacer, FramesWhileSomethingMovesKeepAnEvenBeatAndALateOneStartsAnew)
{
    FramePacer pacer(60, 100);
    unsigned t = 5000;
    for (int frame = 0; frame < 60; ++frame) {
        const unsigned next = pacer.NextFrame(t, t + 3, 0);
        EXPECT_GE(next - t, 16u);
        EXPECT_LE(next - t, 17u);
        t = next;
    }
    EXPECT_EQ(t, 6000u);   // exactly sixty frames in the second
    // A frame that overran its slot is followed at once, without hurrying
    // to make up the lost frames.
    EXPECT_EQ(pacer.NextFrame(t, t + 40, 0), t + 40);
    EXPECT_EQ(pacer.NextFrame(t + 40, t + 41, 0), t + 56);
}
