// The screen script's timing: when a requested state's DoState runs, what
// the state fields report meanwhile, the lock, pauses and the sub-script.
#include <gtest/gtest.h>

#include <vector>

#include "stage/Script.h"

namespace {

// Records every DoState with the frame time it ran at.
class RecordingScript : public Script {
public:
    struct Run {
        int state;
        unsigned at;
        bool operator==(const Run& o) const { return state == o.state && at == o.at; }
    };
    void DoState(int state) override { runs.push_back({state, GetFrameTime()}); }
    std::vector<Run> runs;
};

// A sub-script that counts what its owner passes down.
class CountingScript : public Script {
public:
    void DoScript(unsigned now) override
    {
        ++frames;
        Script::DoScript(now);
    }
    bool KeyDown(SDLKey, SDLMod, unsigned short, bool) override
    {
        ++keys;
        return true;
    }
    bool KeyUp(SDLKey, SDLMod, unsigned short, bool) override
    {
        ++keys;
        return true;
    }
    void AdjustPauseTime(unsigned ms) override
    {
        paused += ms;
        Script::AdjustPauseTime(ms);
    }
    int frames = 0;
    int keys = 0;
    unsigned paused = 0;
};

void RunFrames(Script& script, unsigned from, unsigned to, unsigned step = 1)
{
    for (unsigned t = from; t <= to; t += step) {
        script.DoScript(t);
    }
}

}  // namespace

TEST(ScriptTiming, NewScriptRunsStateZeroOnTheFirstFrameAtTimeOneOrLater)
{
    RecordingScript script;
    EXPECT_EQ(script.GetState(), 0);
    EXPECT_EQ(script.GetNextState(), 0);
    script.DoScript(0);
    EXPECT_TRUE(script.runs.empty());
    script.DoScript(1);
    ASSERT_EQ(script.runs.size(), 1u);
    EXPECT_EQ(script.runs[0].state, 0);
    EXPECT_EQ(script.GetNextState(), -1);
    EXPECT_FALSE(script.IsChangePending());
    script.DoScript(2);
    EXPECT_EQ(script.runs.size(), 1u);
}

// Each row: a state requested with a delay at a frame time; frames then run
// every ms up to `until`; the DoState of the request runs at `expect`
// (0: never).
TEST(ScriptTiming, RequestedStateRunsOnceItsDelayHasPassed)
{
    struct Row {
        int state;
        int delay;
        unsigned requestAt;
        unsigned until;
        unsigned expect;
    };
    const Row rows[] = {
        {7, 500, 1000, 2000, 1500},
        {3, 1, 10, 20, 11},
        {4, 100, 0xFFFFFFF0u, 0xFFFFFFFEu, 0},   // not yet due before the wrap
        {5, 0, 10, 50, 0},
        {6, -20, 10, 50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        RecordingScript script;
        script.DoScript(row.requestAt > 1 ? row.requestAt - 1 : 1);
        script.runs.clear();
        script.DoScript(row.requestAt);
        script.ChangeState(row.state, row.delay);
        EXPECT_EQ(script.GetState(), row.state);   // current from the request on
        RunFrames(script, row.requestAt + 1, row.until);
        if (row.expect == 0) {
            EXPECT_TRUE(script.runs.empty());
        } else {
            ASSERT_EQ(script.runs.size(), 1u);
            EXPECT_EQ(script.runs[0], (RecordingScript::Run{row.state, row.expect}));
        }
    }
}

TEST(ScriptTiming, ChangeFallsDueAcrossTheClockWrap)
{
    RecordingScript script;
    script.DoScript(0xFFFFFF00u);
    script.runs.clear();
    script.ChangeState(4, 0x200);
    script.DoScript(0xFFFFFFFFu);
    script.DoScript(0x0FFu);
    EXPECT_TRUE(script.runs.empty());
    script.DoScript(0x100u);
    ASSERT_EQ(script.runs.size(), 1u);
    EXPECT_EQ(script.runs[0].state, 4);
}

TEST(ScriptTiming, MinusOneMeansTheNextState)
{
    RecordingScript script;
    script.DoScript(1);
    script.SetState(5);
    script.ChangeState(-1, 1);
    EXPECT_EQ(script.GetState(), 6);
    EXPECT_EQ(script.GetPrevState(), 5);
    script.DoScript(2);
    ASSERT_EQ(script.runs.size(), 2u);
    EXPECT_EQ(script.runs[1].state, 6);
}

TEST(ScriptTiming, ShortFormsAskThroughTheFullChange)
{
    struct Spy : Script {
        void ChangeState(int state, int delay) override
        {
            seen.push_back({state, delay});
            Script::ChangeState(state, delay);
        }
        using Script::ChangeState;
        std::vector<std::pair<int, int>> seen;
    } spy;
    spy.SetState(3);
    spy.ChangeState(9);
    spy.ChangeState();
    spy.SameState(100);
    spy.SameState();
    const std::vector<std::pair<int, int>> expected = {{9, 1}, {10, 1}, {10, 100}, {10, 1}};
    EXPECT_EQ(spy.seen, expected);
}

TEST(ScriptTiming, SecondRequestInOneFrameReplacesTheFirst)
{
    RecordingScript script;
    script.DoScript(1);
    script.SetState(2);
    script.ChangeState(3, 1);
    script.ChangeState(8, 1);
    EXPECT_EQ(script.GetPrevState(), 3);   // the state current when the second came
    RunFrames(script, 2, 10);
    ASSERT_EQ(script.runs.size(), 2u);
    EXPECT_EQ(script.runs[1].state, 8);
}

TEST(ScriptTiming, AtMostOneDoStatePerFrame)
{
    // A state that asks for the next one with delay 1 runs one state a frame.
    struct Chain : RecordingScript {
        void DoState(int state) override
        {
            RecordingScript::DoState(state);
            if (state < 3) {
                ChangeState(state + 1, 1);
            }
        }
    } chain;
    chain.DoScript(1);
    EXPECT_EQ(chain.runs.size(), 1u);
    chain.DoScript(1);   // the clock has not advanced
    EXPECT_EQ(chain.runs.size(), 1u);
    RunFrames(chain, 2, 10);
    const std::vector<RecordingScript::Run> expected = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(chain.runs, expected);
}

TEST(ScriptTiming, LockRefusesChangesUntilThePendingOneHasRun)
{
    RecordingScript script;
    script.DoScript(1);
    script.ChangeState(4, 10);
    script.ChangeStateLock(true);
    script.ChangeState(9, 1);
    EXPECT_EQ(script.GetState(), 4);
    EXPECT_EQ(script.GetNextState(), 4);
    EXPECT_EQ(script.GetPrevState(), 0);
    RunFrames(script, 2, 11);
    ASSERT_EQ(script.runs.size(), 2u);
    EXPECT_EQ(script.runs[1], (RecordingScript::Run{4, 11}));
    EXPECT_FALSE(script.ChangeStateLocked());
    script.ChangeState(9, 1);
    EXPECT_EQ(script.GetState(), 9);
}

TEST(ScriptTiming, PauseShiftsOnlyAPendingChange)
{
    RecordingScript pending;
    pending.DoScript(1000);
    pending.runs.clear();
    pending.ChangeState(2, 500);
    RunFrames(pending, 1001, 1100);
    pending.AdjustPauseTime(300);
    RunFrames(pending, 1101, 1799);
    EXPECT_TRUE(pending.runs.empty());
    pending.DoScript(1800);
    ASSERT_EQ(pending.runs.size(), 1u);

    // Nothing pending: a later request counts from its own frame.
    RecordingScript idle;
    idle.DoScript(1000);
    idle.runs.clear();
    idle.AdjustPauseTime(300);
    idle.ChangeState(2, 500);
    RunFrames(idle, 1001, 1500);
    ASSERT_EQ(idle.runs.size(), 1u);
    EXPECT_EQ(idle.runs[0].at, 1500u);
}

// A change asked for during a pause is moved past the frame that ends the
// pause; it must wait for its delay from there, not fall due at once.
TEST(ScriptTiming, ChangeAskedForDuringAPauseWaitsItsDelay)
{
    RecordingScript script;
    script.DoScript(1000);
    script.runs.clear();
    script.DoScript(1200);
    script.ChangeState(3, 100);
    script.DoScript(1250);
    script.AdjustPauseTime(250);   // the pause began at 1000
    RunFrames(script, 1251, 1549);
    EXPECT_TRUE(script.runs.empty());
    script.DoScript(1550);
    ASSERT_EQ(script.runs.size(), 1u);
}

TEST(ScriptSubScript, GetsFramesKeysAndPausesButNotOwnership)
{
    RecordingScript owner;
    auto* sub = new CountingScript;
    owner.SetSubScript(sub);
    owner.DoScript(1);
    owner.DoScript(2);
    EXPECT_EQ(sub->frames, 2);
    EXPECT_FALSE(owner.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_FALSE(owner.KeyUp(SDLK_a, KMOD_NONE, 'a', true));
    EXPECT_EQ(sub->keys, 2);
    owner.AdjustPauseTime(40);
    EXPECT_EQ(sub->paused, 40u);
    owner.SetSubScript(nullptr);
    owner.DoScript(3);
    EXPECT_EQ(sub->frames, 2);
    delete sub;   // the owner never deletes it
}

// ---------------------------------------------------------------------------
// the wait for a cue

namespace {

// A script whose state 5 starts something whose end cue moves it to 6;
// state 7 waits for the player and is not watched.
class WaitingScript : public RecordingScript {
public:
    void DoState(int state) override
    {
        RecordingScript::DoState(state);
        if (state == 5 && withHandler)
            AwaitCue(u"the test's show", [this] { ++missed; ChangeState(8); });
        else if (state == 5)
            AwaitCue(u"the test's show", 6);
    }
    bool withHandler = false;
    int missed = 0;
};

// The limit is the same for every script: each case sets its own and puts
// the usual one back.
class ScriptCueWait : public ::testing::Test {
protected:
    void SetUp() override { Script::SetCueWaitLimit(kLimit); }
    void TearDown() override { Script::SetCueWaitLimit(Script::kDefaultCueWaitLimitMs); }
    static constexpr unsigned kLimit = 10000;
};

}  // namespace

TEST_F(ScriptCueWait, AWaitWhoseCueNeverComesMovesOnAfterTheLimitAndIsToldOnce)
{
    struct Row {
        const char16* name;
        bool withHandler;
        int after;    // the state it goes on to
        bool told;    // the same wait strands a second time: not told again
    };
    for (const Row row : {Row{u"Waiting", false, 6, true}, Row{u"Handled", true, 8, true},
                          Row{u"Waiting", false, 6, false}}) {
        WaitingScript script;
        script.withHandler = row.withHandler;
        script.SetName(row.name);
        script.ChangeState(5, 1);
        testing::internal::CaptureStderr();
        RunFrames(script, 1, 10000, 20);
        EXPECT_EQ(script.GetState(), 5) << "cut before the limit";
        EXPECT_TRUE(script.IsAwaitingCue());
        RunFrames(script, 10020, 10100, 20);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(script.GetState(), row.after);
        EXPECT_FALSE(script.IsAwaitingCue());
        EXPECT_EQ(script.missed, row.withHandler ? 1 : 0);
        const std::string line = Debug::WS2S(row.name) + ": state 5 waited 10000 ms for the test's show, which never came";
        EXPECT_EQ(told.find(line) != std::string::npos, row.told) << told;
    }
}

TEST_F(ScriptCueWait, AHealthyCueEndsTheWaitAndNothingIsCutOrTold)
{
    WaitingScript script;
    script.ChangeState(5, 1);
    testing::internal::CaptureStderr();
    RunFrames(script, 1, 9000, 20);
    // The show's end, well within the limit.
    script.ChangeState(6, 1);
    RunFrames(script, 9020, 40000, 20);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(script.GetState(), 6);
    EXPECT_EQ(script.missed, 0);
    ASSERT_FALSE(script.runs.empty());
    EXPECT_EQ(script.runs.back().state, 6);
    EXPECT_EQ(script.runs.size(), 2u);
}

TEST_F(ScriptCueWait, PausesAndPendingChangesDoNotCountAndAWaitForThePlayerIsNotWatched)
{
    WaitingScript script;
    script.ChangeState(5, 1);
    RunFrames(script, 1, 5001, 20);
    // A pause of a minute does not count toward the limit.
    script.AdjustPauseTime(60000);
    RunFrames(script, 5021, 65001, 20);
    EXPECT_EQ(script.GetState(), 5);
    RunFrames(script, 65021, 75101, 20);
    EXPECT_EQ(script.GetState(), 6);

    // The main loop is woken for the limit while it waits.
    WaitingScript sleeper;
    sleeper.ChangeState(5, 1);
    sleeper.DoScript(1);
    EXPECT_EQ(sleeper.TimeToNextChange(1001), kLimit - 1000);

    // A state that waits for the player (no AwaitCue) waits for ever; one
    // whose wait was forgotten too.
    WaitingScript player;
    player.ChangeState(7, 1);
    RunFrames(player, 1, 100001, 100);
    EXPECT_EQ(player.GetState(), 7);
    WaitingScript forgotten;
    forgotten.ChangeState(5, 1);
    forgotten.DoScript(1);
    forgotten.ForgetCueWait();
    RunFrames(forgotten, 21, 100001, 100);
    EXPECT_EQ(forgotten.GetState(), 5);
}
