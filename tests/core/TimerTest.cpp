/*
 * Runs Timer against a clock that moves only when a test steps it, so every remaining time can be
 * worked out exactly. FakeHost keeps the time and the attached timers; its Frame advances the time
 * and calls DoIt on each timer, which reports to the Recorder as lines of text in the order they
 * came. The first frame after Start only fixes the start time, which is why many tests step 16 ms
 * before the frames they count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "core/TimerHost.h"
#include "core/TimerListener.h"

namespace {

// A screen that runs its timers on a hand-stepped frame time.
class FakeHost : public TimerHost {
public:
    unsigned GetCurTime() const override { return now; }
    void AttachTimer(Timer* timer) override
    {
        // Attaching twice must leave one entry, or Frame would run the timer twice in a step.
        if (std::find(timers.begin(), timers.end(), timer) == timers.end()) {
            timers.push_back(timer);
        }
    }
    void DetachTimer(Timer* timer) override
    {
        timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
    }
    void Frame(unsigned step)
    {
        now += step;
        // Walks a copy, because DoIt may attach or detach timers and so change the list. The copy
        // keeps bare pointers, so no timer may be destroyed while a frame runs.
        for (Timer* t : std::vector<Timer*>(timers)) {
            t->DoIt();
        }
    }
    unsigned now = 1000;
    std::vector<Timer*> timers;
};

class Recorder : public TimerListener {
public:
    void TimerStarted(int, unsigned r) override { Log("started", r); }
    void TimerAdjusted(int, unsigned r) override { Log("adjusted", r); }
    void TimerPause(int, unsigned r) override { Log("pause", r); }
    void TimerUnpause(int, unsigned r) override { Log("unpause", r); }
    void TimerStopped(int, unsigned r) override { Log("stopped", r); }
    void TimerTicked(int, unsigned r, int ticks) override
    {
        Log("ticked", r);
        tickCounts.push_back(ticks);
    }
    void TimerExpired(int) override { calls.push_back("expired"); }

    // Compares only the start of each line, so "ticked" finds every tick whatever remaining time
    // follows it.
    int Count(const std::string& what) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.compare(0, what.size(), what) == 0;
        }));
    }
    void Log(const char* what, unsigned r) { calls.push_back(std::string(what) + " " + std::to_string(r)); }
    std::vector<std::string> calls;
    std::vector<int> tickCounts;
};

class TimerTest : public ::testing::Test {
protected:
    FakeHost host;
    Recorder listener;
    // Declared last so that it is destroyed first: its destructor still reports to the listener
    // and leaves the host.
    Timer timer{nullptr, 7, &host, &listener};
};

}  // namespace

TEST_F(TimerTest, RunsOnSixteenMillisecondFramesTicksAfterAWholeIntervalAndExpiresOnce)
{
    timer.Start(30000, 1000);
    EXPECT_EQ(listener.calls.front(), "started 30000");
    ASSERT_EQ(host.timers.size(), 1u);
    host.Frame(16);   // the first frame takes the start time
    unsigned firstFrame = host.now;
    while (listener.Count("ticked") == 0) {
        host.Frame(16);
    }
    EXPECT_GT(host.now - firstFrame, 1000u);
    // 62 frames make 992 ms, which is too early; the tick comes with the 63rd, at 1008 ms.
    EXPECT_LE(host.now - firstFrame, 1016u);
    EXPECT_EQ(listener.tickCounts.front(), 1);
    // The bound lies above the 1875 frames needed, so a timer that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 2000 && timer.Started(); ++i) {
        host.Frame(16);
    }
    EXPECT_FALSE(timer.Started());
    EXPECT_EQ(host.now - firstFrame, 30000u);   // 1875 frames of 16 ms
    ASSERT_GE(listener.calls.size(), 2u);
    // The stop is reported before the expiry, and both exactly once, as the two further frames
    // below confirm.
    EXPECT_EQ(listener.calls[listener.calls.size() - 2], "stopped 0");
    EXPECT_EQ(listener.calls.back(), "expired");
    EXPECT_TRUE(timer.CanDetach());
    host.Frame(16);
    host.Frame(16);
    EXPECT_EQ(listener.Count("stopped"), 1);
    EXPECT_EQ(listener.Count("expired"), 1);
    EXPECT_EQ(timer.GetTimeRemaining(), 0);
}

TEST_F(TimerTest, AddAndSubtractClampToTheDurationAndToZero)
{
    timer.Start(30000, 1000);
    host.Frame(16);
    host.Frame(2000);
    EXPECT_EQ(timer.GetTimeRemaining(), 28000);
    timer.Add(5000, true);
    // 28000 + 5000 would be 33000; the true flag holds it at the duration. The same call with
    // false goes past it below, 29984 + 5000 = 34984.
    EXPECT_EQ(timer.GetTimeRemaining(), 30000);
    host.Frame(16);
    EXPECT_EQ(timer.GetTimeRemaining(), 29984);   // the next frame keeps the change
    timer.Add(5000, false);
    EXPECT_EQ(timer.GetTimeRemaining(), 34984);

    host.Frame(31984);
    EXPECT_EQ(timer.GetTimeRemaining(), 3000);
    timer.Subtract(5000, true);
    EXPECT_EQ(timer.GetTimeRemaining(), 0);
    // Reaching zero by subtraction only reports the adjustment; the expiry waits for the next
    // frame.
    EXPECT_EQ(listener.calls.back(), "adjusted 0");
    host.Frame(16);
    EXPECT_EQ(listener.calls.back(), "expired");
}

TEST_F(TimerTest, AdjustmentBeforeTheFirstFrameIsKept)
{
    timer.Start(10000, 1000);
    timer.Subtract(4000, false);
    host.Frame(16);
    // The first frame must take the start time without putting the remainder back to 10000.
    EXPECT_EQ(timer.GetTimeRemaining(), 6000);
    EXPECT_TRUE(timer.Started());
}

TEST_F(TimerTest, PauseHoldsTheRemainderAndUnpauseContinuesFromIt)
{
    timer.Start(10000, 1000);
    host.Frame(16);
    host.Frame(3000);
    timer.Pause();
    EXPECT_EQ(listener.calls.back(), "pause 7000");
    EXPECT_FALSE(timer.Running());
    // These ten seconds exceed the 7000 ms left, so a pause that still counted would have let the
    // timer expire.
    host.Frame(5000);
    host.Frame(5000);
    EXPECT_EQ(timer.GetTimeRemaining(), 7000);
    timer.Unpause();
    EXPECT_EQ(listener.calls.back(), "unpause 7000");
    host.Frame(16);
    // Unlike the first frame after Start, the first one after Unpause already counts: 7000 - 16.
    EXPECT_EQ(timer.GetTimeRemaining(), 6984);
}

TEST_F(TimerTest, RestartSendsNoStopAndStartsWithTheFullDuration)
{
    timer.Start(10000, 500);
    host.Frame(16);
    host.Frame(4000);
    listener.calls.clear();
    timer.Restart();
    // The list was cleared just before, so equality also rules out a "stopped" line.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"started 10000"});
    EXPECT_FALSE(timer.CanDetach());
    host.Frame(16);
    // Restart takes its start time anew, so this frame uses up nothing.
    EXPECT_EQ(timer.GetTimeRemaining(), 10000);
}

TEST_F(TimerTest, StartWhileStartedAndLoudOrSilentStops)
{
    timer.Start(10000, 1000);
    timer.Start(500, 1);   // ignored
    host.Frame(16);
    EXPECT_EQ(timer.GetTimeRemaining(), 10000);
    // True means silent: no report, and the timer does not become ready to detach. The loud stop
    // below does both, until Detached clears the mark.
    timer.Stop(true);
    EXPECT_EQ(listener.Count("stopped"), 0);
    EXPECT_FALSE(timer.CanDetach());
    timer.Start(10000, 1000);
    timer.Stop(false);
    EXPECT_EQ(listener.Count("stopped"), 1);
    EXPECT_TRUE(timer.CanDetach());
    timer.Detached();
    EXPECT_FALSE(timer.CanDetach());
}

TEST_F(TimerTest, ZeroTickIntervalMeansNoTicksAndNoneRemaining)
{
    timer.Start(3000, 0);
    EXPECT_EQ(timer.GetTicksRemaining(), 0);
    // 100 frames count 1584 ms after the first, well short of 3000, so the timer is still running
    // at the end.
    for (int i = 0; i < 100; ++i) {
        host.Frame(16);
    }
    EXPECT_EQ(listener.Count("ticked"), 0);
    EXPECT_TRUE(timer.Started());
}

TEST_F(TimerTest, TicksRemainingCountWholeIntervals)
{
    timer.Start(2500, 1000);
    // 2500 / 1000 leaves a half interval, which is not counted.
    EXPECT_EQ(timer.GetTicksRemaining(), 2);
}

TEST_F(TimerTest, LongFrameReportsHowManyIntervalsPassed)
{
    timer.Start(30000, 1000);
    host.Frame(16);
    host.Frame(3500);
    // One report carrying the number 3, not three reports.
    EXPECT_EQ(listener.tickCounts, std::vector<int>{3});
}

TEST(TimerLifetime, DestroyingAStartedTimerStopsItLoudlyAndLeavesItsHost)
{
    FakeHost host;
    Recorder listener;
    {
        // The inner block destroys the timer while its host and listener are still alive to be
        // checked.
        Timer timer(nullptr, 1, &host, &listener);
        timer.Start(1000, 100);
        EXPECT_EQ(host.timers.size(), 1u);
    }
    EXPECT_EQ(listener.Count("stopped"), 1);
    EXPECT_TRUE(host.timers.empty());
}

TEST(TimerLifetime, TimerWithoutHostOrListenerNeverRuns)
{
    Timer timer(nullptr, 1, nullptr, nullptr);
    timer.Start(10, 1);
    // Without a host there is no clock to read, so the remaining time stays as it was.
    timer.DoIt();
    EXPECT_TRUE(timer.Started());
    EXPECT_EQ(timer.GetTimeRemaining(), 10);
}
