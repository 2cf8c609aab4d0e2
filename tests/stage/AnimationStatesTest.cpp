/*
 * Animations written as short configuration texts are run on a simulated millisecond clock, and
 * the tests compare which states are entered, when, and what the member and its owner end up with.
 * Start builds the configuration and its member, Run moves the clock from its first time to its
 * last, and the probe logs each entry as a pair of state and time, while the owner logs cues. The
 * cast is shared by the rows of a table, so rows end by destroying its members, after which the
 * row's pointer is dead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "AnimationFixture.h"
#include "stage/RemoveListener.h"

using animtest::AnimationTest;
using animtest::Probe;
using Entries = std::vector<std::pair<int, int>>;

namespace {

// Keeps just the deleted flag of each call, so one vector comparison checks both how often the
// listener was told and how.
class RemoveLog : public RemoveListener {
public:
    void Remove(CastMember*, bool deleted) override { calls.push_back(deleted); }
    std::vector<bool> calls;
};

}  // namespace

// The 2 given to Start selects [Init2], whose FirstState=5 beats the 1 in [Init]. Image, Move and
// Name are missing there and are taken from [Init].
TEST_F(AnimationTest, NumberedStartUpFallsBackToInit)
{
    Probe* m = Start("[Init]\nImage=SHEET\nMove=40,30\nFirstState=1\nName=Twinkle\n"
                     "[Init2]\nFirstState=5\n[State1]\n[State5]\n",
                     2);
    Run(1, 5);
    EXPECT_EQ(m->entered, (Entries{{5, 1}}));
    ASSERT_NE(m->GetImage(), nullptr);
    EXPECT_EQ(m->GetNumFrames(), 4);
    EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(40, 30));
    EXPECT_EQ(m->GetAnimationName(), u"Twinkle");
    EXPECT_EQ(m->GetCurrentStateSection(), u"State5");
}

// StartDelay counts only together with a usable FirstState: with -1, or with first states switched
// off, state 0 is entered on the first tick. The delay runs from time 0, not from that tick, hence
// 500 and not 501.
TEST_F(AnimationTest, FirstStateAndStartDelay)
{
    struct Case {
        const char* init;
        bool noFirstState;
        Entries entered;
    } cases[] = {
        {"FirstState=3\nStartDelay=500\n", false, {{3, 500}}},
        {"FirstState=-1\nStartDelay=500\n", false, {{0, 1}}},
        {"FirstState=3\nStartDelay=500\n", true, {{0, 1}}},
        {"", false, {{0, 1}}},
    };
    for (const Case& c : cases) {
        Probe* m = Start(std::string("[Init]\nImage=SHEET\n") + c.init + "[State0]\n[State3]\n", 0, c.noFirstState);
        Run(1, 700);
        EXPECT_EQ(m->entered, c.entered) << c.init;
        cast.DestroyCastMembers();
    }
}

// A MoveRel of -999 leaves its axis alone, so 100,50 with -999,10 gives 100,60. Without Move the
// member stands at -999, and adding 5 gives -994. Scale wins over ScaleX, while ScaleY alone
// leaves the other axis at 1.
TEST_F(AnimationTest, StartUpPlacesScalesAndHides)
{
    struct Case {
        const char* init;
        int x, y;
        float sx, sy;
        bool visible;
        int priority;
    } cases[] = {
        {"Move=100,50\nMoveRel=-999,10\n", 100, 60, 1.0f, 1.0f, true, 1},
        {"MoveRel=5,5\n", -994, -994, 1.0f, 1.0f, true, 1},
        {"Move=0,0\nScale=0.5\nScaleX=2.0\n", 0, 0, 0.5f, 0.5f, true, 1},
        {"Move=0,0\nScaleY=2\n", 0, 0, 1.0f, 2.0f, true, 1},
        {"Move=0,0\nShow=0\nPriority=0\n", 0, 0, 1.0f, 1.0f, false, 0},
    };
    // The clock is never run here: start-up alone must have applied these values.
    for (const Case& c : cases) {
        Probe* m = Start(std::string("[Init]\nImage=SHEET\n") + c.init);
        EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(c.x, c.y)) << c.init;
        EXPECT_FLOAT_EQ(m->GetScaleX(), c.sx) << c.init;
        EXPECT_FLOAT_EQ(m->GetScaleY(), c.sy) << c.init;
        EXPECT_EQ(m->IsVisible(), c.visible) << c.init;
        EXPECT_EQ(m->GetPriority(), c.priority) << c.init;
        cast.DestroyCastMembers();
    }
}

TEST_F(AnimationTest, StartUpWithoutImageIsATextMember)
{
    Probe* m = Start("[Init]\nText=Hello\nFrame=2\n");
    EXPECT_FALSE(m->IsImageMode());
    EXPECT_EQ(m->GetText(), u"Hello");
    EXPECT_EQ(m->GetImage(), nullptr);
}

// Each case: what state 1 holds, other sections, and the states entered
// from state 1 on with their times counted from state 1's entry.
TEST_F(AnimationTest, SchedulingWithinOneState)
{
    // Done ends the animation by being present, even as Done=0, and beats ChangeState: 999 follows
    // 1 ms later. ChangeState with time 0 does nothing, but ChangeNextState raises 0 or a negative
    // time to 1. When both are given, ChangeState wins.
    struct Case {
        const char* state1;
        const char* others;
        // LoopState=3,20 with LoopCounter=2 enters state 3 at 20 and, with the default loop time
        // of 100, at 120, then goes on to 3 + 1 at 220. A counter of 0 still gives one pass. A
        // ChangeState inside the looped state breaks the loop: 20 + 5 = 25.
        Entries entered;
    } cases[] = {
        {"Done=1\nChangeState=5,1\n", "", {{1, 0}, {999, 1}}},
        {"Done=0\n", "", {{1, 0}, {999, 1}}},
        {"ChangeState=5,0\n", "", {{1, 0}}},
        {"ChangeState=5,1\n", "", {{1, 0}, {5, 1}}},
        {"ChangeNextState=0\n", "", {{1, 0}, {2, 1}}},
        {"ChangeNextState=-5\n", "", {{1, 0}, {2, 1}}},
        {"ChangeNextState=250\n", "", {{1, 0}, {2, 250}}},
        {"ChangeNextState=250\nChangeState=7,10\n", "", {{1, 0}, {7, 10}}},
        {"ChangeState=7,10\nLoopState=3,20\nLoopCounter=2\n", "[State3]\n",
         {{1, 0}, {3, 20}, {3, 120}, {4, 220}}},
        {"LoopState=3,200\nLoopCounter=4\nLoopTime=100\n", "[State3]\n",
         {{1, 0}, {3, 200}, {3, 300}, {3, 400}, {3, 500}, {4, 600}}},
        {"LoopState=4,100\nLoopCounter=0\n", "[State4]\n", {{1, 0}, {4, 100}, {5, 200}}},
        {"LoopState=3,20\nLoopCounter=3\n", "[State3]\nChangeState=8,5\n", {{1, 0}, {3, 20}, {8, 25}}},
        {"LoopState=3,0\n", "[State3]\n", {{1, 0}}},
        {"PushState=5,7\nChangeState=2,1\n", "[State2]\nPopChangeState=-1\n[State7]\nPopChangeState=200\n",
         {{1, 0}, {2, 1}, {7, 2}, {5, 202}}},
        {"PopChangeState=-1\n", "", {{1, 0}}},
        {"ChangeState=1000,1\n", "[State1000]\nMove=5,5\n", {{1, 0}, {1000, 1}}},
        {"ChangeState=3,1\n", "[State3]\nChangeState=5,1000\nMoveTo=10,0\nMoveToTime=400\nMoveToCue=1\n",
         {{1, 0}, {3, 1}, {6, 403}}},
    };
    // Pushed states come back last first: PushState=5,7 returns to 7, then 5, and popping with
    // nothing pushed changes nothing. In the last row the cue of the 400 ms move overtakes the
    // 1000 ms change and leads to 6, one past the scheduled 5.
    for (const Case& c : cases) {
        // The keys of state1 land directly under [State1], so others has to open with its own
        // section header.
        Probe* m = Start(std::string("[Init]\nImage=SHEET\nMove=0,0\nFirstState=1\n[State1]\n") + c.state1 +
                         c.others);
        Run(1, 1500);
        Entries fromOne;
        // State 1 is entered at clock time 1, which is taken off to make its entry 0.
        for (const auto& e : m->entered)
            fromOne.push_back({e.first, e.second - 1});
        EXPECT_EQ(fromOne, c.entered) << c.state1 << c.others;
        cast.DestroyCastMembers();
    }
}

// Absurd numbers in a state are held where they are read and told on
// standard error: a time at most a minute (a negative one none), a scale at
// most 16, so the cue the owner waits for comes within a minute and no
// picture too big to make is asked for.
TEST_F(AnimationTest, AbsurdNumbersAreHeldSoEveryCueComesWithinAMinute)
{
    const struct {
        const char* state1;
        const char* told;
        // An upper bound that sets how long the row runs, not an exact time. With 40 the loop ends
        // at 200, giving frames at 1, 41, 81, 121 and 161.
        int latest;   // ms in which state 1's effect ends
    } rows[] = {
        {"FadeTo=0\nFadeToTime=2147483647\nFadeToCue=1\n", "FadeToTime=2147483647", 60001},
        {"ChangeNextState=2147483647\n", "ChangeNextState=2147483647", 60001},
        {"MoveTo=10,0\nMoveToTime=-2147483648\nMoveToCue=1\n", "MoveToTime=-2147483648", 40},
        {"ScaleTo=2147483647\nScaleToTime=2147483647\nScaleToCue=1\n", "ScaleTo=2147483647", 60001},
        {"Move=2147483647,-2147483648\nChangeState=2,2147483647\n", "Move=2147483647,-2147483648", 100001},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state1);
        // Capturing begins before Start so that messages from start-up and from the frames are
        // both caught.
        testing::internal::CaptureStderr();
        Probe* m = Start(std::string("[Init]\nImage=SHEET\nMove=0,0\nFirstState=1\n[State1]\n") + row.state1 +
                         "[State2]\n");
        // Frames of 40 ms, as the game runs them: the state starts, its
        // effect ends and the next state starts each on a frame.
        for (unsigned t = 1; t <= unsigned(row.latest) + 160; t += 40)
            cast.Animate(t, false, 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(States(m), (std::vector<int>{1, 2}));
        EXPECT_LE(m->GetScaleX(), 16.0f);
        EXPECT_LE(std::abs(m->GetX()), 100000);
        // The message must quote the value as written in the file, not the held one, along with
        // file and section.
        EXPECT_NE(err.find("cfg/anims/test.cfg [State1] " + std::string(row.told)), std::string::npos) << err;
        cast.DestroyCastMembers();
    }
}

// State 1000 becomes the current state, but its keys are not acted on: X stays 0 despite Move=5,5,
// and state 2 is not entered.
TEST_F(AnimationTest, StateOver999IsIgnoredAndEndCueCarriesTheNumber)
{
    Probe* m = Start("[Init]\nImage=SHEET\nMove=0,0\nNumber=42\nFirstState=1\n"
                     "[State1]\nChangeState=1000,1\n[State1000]\nMove=5,5\nChangeState=2,1\n");
    Run(1, 20);
    EXPECT_EQ(m->GetX(), 0);
    EXPECT_EQ(m->GetState(), 1000);

    m->StopAnimation();
    m->ChangeState(7);   // the lock keeps the end state
    Run(21, 30);
    EXPECT_EQ(States(m).back(), 999);
    ASSERT_EQ(owner.cues.size(), 1u);
    EXPECT_EQ(owner.cues[0], std::make_pair(int(CUE_ANIMATION_DONE), 42));
}

// Cue point 0 is a real cue point and is reported like 3, not treated as absent.
TEST_F(AnimationTest, CuePointsReachTheOwner)
{
    Start("[Init]\nImage=SHEET\nFirstState=1\n[State1]\nCuePoint=3\nChangeNextState=1\n[State2]\nCuePoint=0\n");
    Run(1, 10);
    EXPECT_EQ(owner.points, (Entries{{CUE_ANIMATION_DONE, 3}, {CUE_ANIMATION_DONE, 0}}));

    Probe* lonely = new Probe(cfg.get(), nullptr);
    lonely->SetCast(&cast);
    lonely->StartAnimation(0, false);
    Run(11, 20);   // no owner: nothing to tell, nothing breaks
    EXPECT_EQ(owner.points.size(), 2u);
}

TEST_F(AnimationTest, ContinueEntersTheGivenStateWithoutStartUp)
{
    ConfigFile* config = Config("[Init]\nMove=100,100\n[State4]\nMove=7,7\n");
    auto* m = new Probe(nullptr, &owner);
    // This call must leave the member untouched, so that the same member can be continued properly
    // below.
    m->ContinueAnimation(nullptr, &owner, 4, 1);   // nothing without a configuration
    EXPECT_EQ(m->AnimConfig(), nullptr);
    m->SetCast(&cast);
    m->Move(1, 2, true);
    m->ContinueAnimation(config, &owner, 4, 10);
    Run(1, 20);
    EXPECT_EQ(States(m), std::vector<int>{4});
    EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(7, 7));
}

TEST_F(AnimationTest, SetAnimDeleteOnDoneLeavesTheCastAndIsFreed)
{
    struct Case {
        const char* init;
        bool setterOn;
        bool removed;
        bool deleted;
    } cases[] = {
        {"", true, true, true},
        {"DeleteOnDone=1\n", false, true, true},
        {"RemoveOnDone=1\n", false, true, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        ConfigFile* config = Config(std::string("[Init]\nImage=SHEET\nFirstState=1\n") + c.init + "[State1]\nDone=1\n");
        RemoveLog removals;
        auto* m = new CastMemberImage(u"", config, &owner, &removals);
        if (c.setterOn)
            m->SetAnimDeleteOnDone(true);
        // Checked before the start, so DeleteOnDone must already be known once the member is
        // constructed. RemoveOnDone alone leaves it false.
        EXPECT_EQ(m->GetDeleteOnDone(), c.deleted) << c.init;
        m->SetCast(&cast);
        m->StartAnimation(0, false);
        Run(1, 5);
        EXPECT_EQ(cast.Contains(m), !c.removed) << c.init;
        cast.EndAnimationCycle();
        EXPECT_EQ(removals.calls, c.removed ? std::vector<bool>{c.deleted} : std::vector<bool>{}) << c.init;
        // A member removed but not deleted belongs to the caller again, and the cast no longer
        // frees it. In the deleted rows the pointer must not be followed any more.
        if (c.removed && !c.deleted)
            delete m;
        cast.DestroyCastMembers();
    }
}

// Entering state 2 replaces the define Speed=500 with 200 in the configuration itself, so the
// second member, which never entered that state, also reads 200.
TEST_F(AnimationTest, DefineOverridesAreSharedAndStayInMemory)
{
    const std::string text = "[Defines]\nSpeed=500\n[Init]\nFirstState=1\n"
                             "[State1]\nChangeState=2,1\nMoveToTime=<Speed>\n"
                             "[State2]\nSpeed=200\nChangeState=3,1\n[State3]\nMoveToTime=<Speed>\n";
    Probe* m = Start(text);
    Probe* other = Join(cfg.get());
    EXPECT_EQ(other->ReadInt(u"State1", u"MoveToTime", 0), 500);
    Run(1, 10);
    EXPECT_EQ(States(m), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->ReadInt(u"State3", u"MoveToTime", 0), 200);
    EXPECT_EQ(other->ReadInt(u"State1", u"MoveToTime", 0), 200);

    // The members use this configuration, so they go before it does.
    cast.DestroyCastMembers();
    cfg->Flush();
    cfg.reset();   // a configuration flushes when it goes
    EXPECT_EQ(testsupport::ReadFile("cfg/anims/test.cfg"), text);
    // No copy, backup or scrambled companion was written anywhere either.
    int copies = 0;
    // Counts names that begin with test.cfg, which also catches a copy with a suffix added; the
    // one expected is the file itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        copies += entry.path().filename().string().rfind("test.cfg", 0) == 0;
    EXPECT_EQ(copies, 1);
}

// State 1 is empty, so a wrong fall back to the keys above the first section would show as X = 50.
TEST_F(AnimationTest, KeysOutsideTheStateSectionAreNoKeywords)
{
    Probe* m = Start("Move=50,50\n[Init]\nImage=SHEET\nMove=1,1\nFirstState=1\n[State1]\n");
    Run(1, 5);
    EXPECT_EQ(m->GetX(), 1);
}
