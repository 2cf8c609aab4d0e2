/*
 * Tests GameTime on a tick count that moves only when a test assigns gTicks, so every expected
 * time can be worked out exactly. The fixture puts FakeTicks under TickSource and takes it away
 * again. The fast and slow factors are static and outlast a single clock, so TearDown sets both
 * back to 0.
 */
#include <gtest/gtest.h>

#include "core/GameTime.h"
#include "core/TickSource.h"

namespace {

unsigned gTicks = 0;
unsigned FakeTicks() { return gTicks; }

// Puts a hand-stepped tick count under the clocks for one test.
class GameTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gTicks = 5000;
        TickSource::SetForTest(FakeTicks);
    }
    void TearDown() override
    {
        GameTime::SetTestFast(0);
        GameTime::SetTestSlow(0);
        TickSource::SetForTest(nullptr);
    }
};

}  // namespace

TEST_F(GameTimeTest, ClockRunsWithTheTicksAndAccumulatesAcrossStops)
{
    GameTime clock;
    EXPECT_FALSE(clock.Stopped());
    // Later times are compared with this first reading, so the value a new clock starts from does
    // not matter.
    unsigned t0 = clock.Time();
    EXPECT_EQ(clock.TimeSinceStopped(), -1);

    gTicks = 6000;
    EXPECT_EQ(clock.Time(), t0 + 1000);
    clock.Stop();
    EXPECT_TRUE(clock.Stopped());
    gTicks = 9000;
    EXPECT_EQ(clock.Time(), t0 + 1000);
    EXPECT_EQ(clock.TimeSinceStopped(), 3000);

    clock.Start();
    gTicks = 9500;
    // 1000 ms before the stop and 500 since the restart at tick 9000; the 3000 in between are not
    // counted.
    EXPECT_EQ(clock.Time(), t0 + 1500);
    clock.Start();   // already running: no effect
    EXPECT_EQ(clock.Time(), t0 + 1500);
    EXPECT_EQ(clock.TimeSinceStopped(), -1);
}

TEST_F(GameTimeTest, ClockThatIsNotPauseableIgnoresStop)
{
    GameTime clock;
    clock.SetPauseable(false);
    unsigned t0 = clock.Time();
    clock.Stop();
    EXPECT_FALSE(clock.Stopped());
    gTicks = 5100;
    EXPECT_EQ(clock.Time(), t0 + 100);
}

TEST_F(GameTimeTest, FastFactorScalesOnlyTheTimeSinceItWasSet)
{
    GameTime clock;
    // By now 15000 ticks have passed unscaled. Applying the factor to them would make the clock
    // jump. Instead, the next 100 ticks give 400 ms at factor 4, and 100 more give 100 ms once it
    // is off.
    gTicks = 20000;
    unsigned before = clock.Time();
    GameTime::SetTestFast(4);
    EXPECT_EQ(clock.Time(), before);   // switching moves nothing
    gTicks = 20100;
    EXPECT_EQ(clock.Time(), before + 400);
    GameTime::SetTestFast(0);
    EXPECT_EQ(clock.Time(), before + 400);   // switching back moves nothing either
    gTicks = 20200;
    EXPECT_EQ(clock.Time(), before + 500);
}

TEST_F(GameTimeTest, StopAndStartUnderTheFastFactorKeepTheScale)
{
    GameTime clock;
    unsigned t0 = clock.Time();
    GameTime::SetTestFast(2);
    gTicks = 5100;
    clock.Stop();
    unsigned held = clock.Time();
    EXPECT_EQ(held, t0 + 200);
    gTicks = 7000;
    // The time since the stop is scaled too: 1900 ticks at factor 2 are 3800 ms.
    EXPECT_EQ(clock.TimeSinceStopped(), 3800);
    clock.Start();
    EXPECT_EQ(clock.Time(), held);
    gTicks = 7010;
    EXPECT_EQ(clock.Time(), held + 20);
}

TEST_F(GameTimeTest, SlowFactorAdvancesOneMillisecondPerReading)
{
    GameTime clock;
    unsigned t0 = clock.Time();
    GameTime::SetTestFast(3);
    GameTime::SetTestSlow(1);
    // Setting the slow factor switches the fast one off.
    EXPECT_EQ(GameTime::GetTestFast(), 0);
    gTicks = 9000;   // the ticks no longer matter
    // Under the slow factor each call to Time moves the clock, so two readings in a row differ by
    // 1.
    EXPECT_EQ(clock.Time(), t0 + 1);
    EXPECT_EQ(clock.Time(), t0 + 2);
    GameTime::SetTestSlow(0);
    EXPECT_EQ(clock.Time(), t0 + 2);
    gTicks = 9010;
    // The 2 ms gained by reading are kept, and ticks count again from 9000, where the factor was
    // switched off: 2 + 10 = 12.
    EXPECT_EQ(clock.Time(), t0 + 12);
}

TEST_F(GameTimeTest, NewClockSwitchesTheSlowFactorToItsArgument)
{
    GameTime::SetTestSlow(2);
    // The constructor argument sets the static slow factor, so making a clock replaces the 2 set
    // above.
    GameTime manager(0);
    EXPECT_EQ(GameTime::GetTestSlow(), 0);
}
