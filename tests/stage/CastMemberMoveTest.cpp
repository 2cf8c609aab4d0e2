/*
 * Checks how a member's position follows from time: the curves that bend a move's progress, then
 * timed moves, curved moves and free flight. The curve tests call the static functions and need no
 * cast. The others set a start time with a first Animate, start the movement and step the cast to
 * chosen times, comparing the position with values worked out by hand. Cue 1 marks a movement's
 * end.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "stage/TimeTransform.h"

using stagetest::CueLog;
using stagetest::RecordingMember;
using stagetest::StageTest;

namespace {

class MoveTest : public StageTest {
protected:
    MoveTest() : cast(nullptr, nullptr) {}
    Cast cast;
};

}  // namespace

TEST(TimeTransform, CurvesAtGivenFractions)
{
    struct Case {
        TimeTransform type;
        double t;
        double factor;
        int n;
        double expected;
    };
    // Some values can be worked out. For type 8, 0.30103 is -log10(1 - 0.5) and 0.69897 is
    // -log10(1 - 0.8). Type 3 at 0.405 falls halfway between entries 40 and 41. For type 6 the
    // factor scales what exceeds 1: entry 54 is 1.1, so 0.5 gives 1 + 0.1 * 0.5 = 1.05 and 0 gives
    // 1.
    const Case cases[] = {
        {0, 0.3, 1.0, 100, 0.3},
        {1, 0.5, 1.0, 100, 0.150515},
        {2, 0.5, 1.0, 100, 0.849485},
        {8, 0.5, 1.0, 100, 0.30103},
        {8, 0.8, 1.0, 100, 0.69897},
        {1, 0.0, 1.0, 100, 0.0000217},
        {2, 0.0, 1.0, 100, 0.0},
        {3, 0.405, 1.0, 100, 0.3534245},
        {6, 0.54, 0.5, 50, 1.05},
        {6, 0.54, 0.0, 50, 1.0},
        {4, 1.0, 1.0, 90, 1.0},
        {1000, 0.25, 1.0, 100, 0.25},   // no table: linear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.t);
        // ForType can overwrite n, so it gets a copy; the case's own n goes into the calculation
        // below.
        int n = c.n;
        const double* table = TimeTransformTables::ForType(c.type, n);
        EXPECT_NEAR(CastMember::GetTimeTransformValue(c.t, c.type, table, c.factor, c.n), c.expected, 1e-6);
    }
}

TEST(TimeTransform, BuiltInTablesHoldTheirSpotValues)
{
    EXPECT_DOUBLE_EQ(TimeTransformTables::T3()[1], 0.004387);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T3()[40], 0.345213);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T3()[61], 0.690106);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T3()[100], 1.0);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T4()[82], 0.89794);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T4()[83], 1.1);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T6()[45], 0.5);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T6()[54], 1.1);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T7()[53], 1.0);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T7()[82], 1.099329);
    EXPECT_DOUBLE_EQ(TimeTransformTables::T7()[83], 1.09376);
    int n = 100;
    EXPECT_EQ(TimeTransformTables::ForType(5, n), TimeTransformTables::T4());
    // ForType replaced the 100. Entry 83 is where this table jumps from 0.89794 past the end value
    // to 1.1.
    EXPECT_EQ(n, 83);
}

TEST_F(MoveTest, LinearMoveLandsOnTimeAndCuesOneStepLater)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->SetCueListener(&cues);
    // This step sets the time the move starts from: 250 ms later a quarter of the 100 pixels is
    // done.
    cast.Animate(1000, false, 0);
    m->SetMoveCue();
    m->MoveTo(100, 0, 1000, 0, 1.0f, 100);
    cast.Animate(1250, false, 0);
    EXPECT_EQ(m->GetX(), 25);
    cast.Animate(2000, false, 0);
    EXPECT_EQ(m->GetX(), 100);
    // The step that reaches the target leaves the move open. The next one closes it and sends the
    // cue, so code waiting for the cue runs one step after the arrival.
    EXPECT_EQ(cues.Count(1), 0);
    EXPECT_TRUE(m->IsMoving());
    cast.Animate(2016, false, 0);
    EXPECT_EQ(cues.Count(1), 1);
    EXPECT_FALSE(m->IsMoving());
}

TEST_F(MoveTest, MoveWithDurationZeroArrivesOnTheFirstStep)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 10, 20, 5);
    m->SetCueListener(&cues);
    cast.Animate(500, false, 0);
    m->SetMoveCue();
    m->MoveTo(300, 400, 0, 3, 1.0f, 100);
    // Without a duration the move counts as complete at once, and a step at the unchanged time 500
    // is enough to arrive.
    EXPECT_DOUBLE_EQ(m->GetMoveToPercentageDone(), 1.0);
    cast.Animate(500, false, 0);
    EXPECT_EQ(m->GetX(), 300);
    EXPECT_EQ(m->GetY(), 400);
    EXPECT_EQ(cues.Count(1), 0);
    cast.Animate(516, false, 0);
    EXPECT_EQ(cues.Count(1), 1);
}

TEST_F(MoveTest, BezierMovePassesItsMidpoint)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    // The curve at one half is a quarter of each end plus half of the control point: x = 0 + 25 +
    // 25 = 50, y = -100 / 2 = -50.
    m->MoveTo(100, 0, 1000, Pt(50, -100), 0, 1.0f, 100);
    cast.Animate(500, false, 0);
    EXPECT_EQ(m->GetX(), 50);
    EXPECT_EQ(m->GetY(), -50);
}

TEST_F(MoveTest, PausedMoveResumesWhereItStopped)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->MoveTo(100, 0, 1000, 0, 1.0f, 100);
    cast.Animate(500, false, 0);
    EXPECT_EQ(m->GetX(), 50);
    cast.Animate(3500, true, 0);   // paused: the member is not animated
    // Shifts the move's start by the 3000 ms of the pause. Without it the step at 3500 would lie
    // past the end of the 1000 ms move and put the member at 100.
    cast.AdjustPauseTimes(3000);
    cast.Animate(3500, false, 0);
    EXPECT_EQ(m->GetX(), 50);
    cast.Animate(3750, false, 0);
    EXPECT_EQ(m->GetX(), 75);
}

TEST_F(MoveTest, MoveRelShiftsARunningMove)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->MoveTo(100, 0, 1000, 0, 1.0f, 100);
    cast.Animate(500, false, 0);
    // The shift applies to the target as well as the present position; otherwise the move would
    // end at y = 0.
    m->MoveRel(0, 40);
    cast.Animate(1000, false, 0);
    EXPECT_EQ(m->GetX(), 100);
    EXPECT_EQ(m->GetY(), 40);
}

TEST_F(MoveTest, FlightGapCountsAsFiftyMilliseconds)
{
    auto* m = new RecordingMember(&cast, 0, 100, 5);
    cast.Animate(1000, false, 0);
    m->SetVelocity(1000.0f, 0.0f, false, 0, 0);
    cast.Animate(1010, false, 0);
    EXPECT_EQ(m->GetX(), 10);
    cast.Animate(1510, false, 0);   // 500 ms gap
    // The gap counts as 50 ms, so the member gains 50 pixels at 1000 pixels a second, not 500.
    EXPECT_EQ(m->GetX(), 60);
    EXPECT_EQ(m->GetY(), 100);
}

TEST_F(MoveTest, FlightFallsUnderGravityAndLeavesTheField)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->SetCueListener(&cues);
    m->SetMoveCue();
    cast.Animate(0, false, 0);
    m->SetVelocity(0.0f, 100.0f, false, 600, 0);
    cast.Animate(100, false, 0);
    EXPECT_EQ(m->GetY(), 13);   // 100 * 0.1 + 600 * 0.01 / 2
    EXPECT_TRUE(m->IsMovingDown());
    // The time limit keeps the loop finite should the flight not end; the check after it then
    // fails.
    for (unsigned t = 150; t < 10000 && m->IsMoving(); t += 50)
        cast.Animate(t, false, 0);
    EXPECT_FALSE(m->IsMoving());
    EXPECT_EQ(cues.Count(1), 1);
    EXPECT_LE(m->GetY(), 5000);
}
