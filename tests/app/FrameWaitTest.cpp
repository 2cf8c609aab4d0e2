#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../stage/StageScreen.h"
#include "core/FramePacer.h"
#include "core/Timer.h"
#include "core/TimerListener.h"
#include "stage/CastMemberAnimationManager.h"

using namespace stagetest;

namespace {

// When each timer event came, on the stepped clock.
class TimerLog : public TimerListener {
public:
    void TimerTicked(int, unsigned, int ticks) override { this->ticks.push_back({Ticks(), ticks}); }
    void TimerExpired(int) override { expired.push_back(Ticks()); }
    std::vector<std::pair<unsigned, int>> ticks;
    std::vector<unsigned> expired;
};

// The member's state changes with the time they ran at.
class StateMember : public RecordingMember {
public:
    using RecordingMember::RecordingMember;
    void DoState(int state) override
    {
        RecordingMember::DoState(state);
        at.push_back(Ticks());
    }
    std::vector<unsigned> at;
};

// The main loop with the frame wait on, on a stepped clock: each pass runs a
// frame at the current tick, then the clock jumps to the tick the wait would
// sleep until.
class FrameWaitTest : public ScreenTest {
protected:
    // during runs inside the frame, after its work, as a script's state would.
    void Pass(const std::function<void()>& during = {})
    {
        const unsigned start = Ticks();
        framework->DoIt();
        if (during)
            during();
        Ticks() = pacer.NextFrame(start, Ticks(), framework->TimeToNextChange());
        passTicks.push_back(start);
    }
    void RunUntil(unsigned t)
    {
        while (Ticks() < t)
            Pass();
    }
    int PassesBetween(unsigned from, unsigned to) const
    {
        int n = 0;
        for (unsigned t : passTicks)
            n += t >= from && t < to;
        return n;
    }

    FramePacer pacer{60, 100};
    std::vector<unsigned> passTicks;
};

}  // namespace

TEST_F(FrameWaitTest, ATimerAndAMovingMemberKeepTheirTimingAndMovementRunsAtTheCap)
{
    Frame(1000);
    auto* mover = new ColorMember(&MainCast(), 0, 100, 10, Color(200, 40, 40));
    TimerLog log;
    Timer timer(manager->GetGameTime(), 1, manager.get(), &log);
    Ticks() = 1000;
    Pass([&] {   // the move and the timer start on the frame at 1000
        mover->MoveTo(600, 100, 1000, 0, 1.0f, 100);
        timer.Start(1000, 100);
    });
    std::vector<std::pair<unsigned, int>> track;
    while (Ticks() < 2500) {
        Pass();
        track.push_back({passTicks.back(), mover->GetX()});
    }
    // The position follows the clock from the move's start at 1000,
    // whatever the frame times.
    for (const auto& [t, x] : track) {
        if (t <= 2000) {
            EXPECT_NEAR(x, 600.0 * (t - 1000) / 1000.0, 1.0) << "at " << t;
        }
    }
    EXPECT_EQ(mover->GetX(), 600);
    // At least sixty frames a second while it moves, and no more.
    EXPECT_GE(PassesBetween(1100, 1900), 47);
    EXPECT_LE(PassesBetween(1100, 1900), 49);
    // The timer counts from its first frame, at 1016. Every tick comes
    // within a frame of more than an interval since the last; the timer runs
    // out within a frame of its second.
    ASSERT_FALSE(log.ticks.empty());
    unsigned last = 1016;
    for (const auto& [t, n] : log.ticks) {
        EXPECT_GT(t - last, 100u);
        EXPECT_LE(t - last, 100u + 17u);
        EXPECT_EQ(n, 1);
        last = t;
    }
    ASSERT_EQ(log.expired.size(), 1u);
    EXPECT_GE(log.expired[0], 2016u);
    EXPECT_LE(log.expired[0], 2016u + 17u);
}

TEST_F(FrameWaitTest, AtRestTheLoopSleepsUntilTheNextChangeAndWakesOnTime)
{
    Frame(1000);
    auto* member = new StateMember(&MainCast(), 50, 50, 10);
    TimerLog log;
    Timer timer(manager->GetGameTime(), 1, manager.get(), &log);
    Ticks() = 1000;
    Pass();
    RunUntil(1300);   // the new member's first frames are painted
    // A member counts its delays from its last frame's time.
    const unsigned asked = passTicks.back();
    member->at.clear();
    member->ChangeState(7, 750);
    timer.Start(1500, 400);
    const unsigned timerStart = Ticks();   // the timer counts from its first frame
    RunUntil(asked + 3000);
    // The state change ran exactly when it fell due.
    ASSERT_EQ(member->at.size(), 1u);
    EXPECT_EQ(member->states.back(), 7);
    EXPECT_EQ(member->at[0] - asked, 750u);
    // Ticks come on the first millisecond past each interval, and the
    // timer runs out on time.
    const std::vector<std::pair<unsigned, int>> ticks = {
        {timerStart + 401, 1}, {timerStart + 802, 1}, {timerStart + 1203, 1}};
    EXPECT_EQ(log.ticks, ticks);
    EXPECT_EQ(log.expired, std::vector<unsigned>{timerStart + 1500});
    // Nothing moved: a few passes a second instead of sixty.
    EXPECT_LE(PassesBetween(asked, asked + 3000), 3000 / 100 + 8);
}

TEST_F(FrameWaitTest, ANestedScreensChangeRunsInTheFrameTheLoopWakesFor)
{
    auto* panel = new CastMemberAnimationManager(framework.get(), &MainCast(), Dimension(300, 200), 100, 50, 1, true);
    AnimationManager* inner = panel->GetSecondaryAnim();
    auto* member = new StateMember(inner->GetCast(), 10, 10, 5);
    Ticks() = 1000;
    RunUntil(1300);   // the host's first frames, then the panel's
    const unsigned asked = passTicks.back();
    // The nested screen runs on the frame time of the pass that just ran.
    EXPECT_EQ(inner->GetCurTime(), manager->GetCurTime());
    const unsigned from = inner->GetCurTime();
    member->at.clear();
    member->ChangeState(7, 300);
    RunUntil(asked + 1000);
    ASSERT_EQ(member->at.size(), 1u);
    EXPECT_EQ(member->at[0], from + 300);
    // The pass woken for the change runs it: none follows right after to let
    // the nested screen catch up with its host's time.
    int soonAfter = 0;
    for (unsigned t : passTicks)
        soonAfter += t > member->at[0] && t < member->at[0] + 50;
    EXPECT_EQ(soonAfter, 0);
    MainCast().DestroyCastMembers();
}
