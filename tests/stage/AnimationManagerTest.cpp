#include <gtest/gtest.h>

#include "StageScreen.h"

using stagetest::RecordingMember;
using stagetest::ScreenTest;

TEST_F(ScreenTest, FramesRunAndPaintTheCast)
{
    auto* m = new RecordingMember(&MainCast(), 10, 10, 5);
    Frame(100);
    EXPECT_GE(m->paints, 1);
    EXPECT_EQ(manager->GetFrameCount(), 1);
    const int before = m->paints;
    Frame(116);
    Frame(132);
    // Nothing changed: after the second page is done nothing is painted.
    const int settled = m->paints;
    Frame(148);
    EXPECT_EQ(m->paints, settled);
    EXPECT_GE(settled, before);
}
