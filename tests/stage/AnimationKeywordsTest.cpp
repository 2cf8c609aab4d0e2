/*
 * Drives image members through small configurations written as text, and checks what the keywords
 * do to place, look, sound and state. A test builds its text, starts a Probe at time 0 with Start,
 * steps the cast one millisecond at a time with Run, and then reads the member or what the
 * recording services collected. A keyword acts when its state is entered, so at least one frame
 * must run before its result is read. Members hold the configuration they were built on, so tests
 * that start several empty the cast before the next Start replaces it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"

using animtest::AnimationTest;
using animtest::Probe;

namespace {

// State 1 of a configuration whose start-up shows the test sheet at (0, 0).
std::string WithState1(const std::string& state1, const std::string& others = "")
{
    // others is appended directly after state1, so state1 must end in a newline for a following
    // "[State2]" to stand on a line of its own.
    return "[Init]\nImage=SHEET\nMove=0,0\nFirstState=1\n[State1]\n" + state1 + others;
}

}  // namespace

// Each case runs state 1 for a while and then checks the member.
TEST_F(AnimationTest, DisplayMovementScaleAndRotationKeywords)
{
    // The test sheet has 4 by 2 frames of 20 by 10 pixels. Centring on 100,100 therefore puts the
    // corner at 100 - 10, 100 - 5 = 90,95. Moving from 20 to 40 in 100 ms is halfway, at 30, by
    // frame 51. -999 in either coordinate of MoveRel cancels the whole move, so "-999,5" stays at
    // 0,0. RotateTo and RotateToRel end on the negated angle, -(45 + 90) = -135, while Rotation
    // keeps its sign.
    struct Case {
        const char* state1;
        unsigned runTo;
        std::function<void(Probe*)> check;
    } cases[] = {
        {"Hide=1\nShow=1\n", 5, [](Probe* m) { EXPECT_TRUE(m->IsVisible()); }},
        {"Show=0\n", 5, [](Probe* m) { EXPECT_FALSE(m->IsVisible()); }},
        {"Hide=0\n", 5, [](Probe* m) { EXPECT_TRUE(m->IsVisible()); }},
        {"Priority=0\n", 5, [](Probe* m) { EXPECT_EQ(m->GetPriority(), 0); }},
        {"Frame=2\n", 5, [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetFrame(), m->GetRow()), std::make_pair(2, 0)); }},
        {"Row=1\n", 5, [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetFrame(), m->GetRow()), std::make_pair(0, 1)); }},
        {"Frame=3\nRow=1\n", 5,
         [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetFrame(), m->GetRow()), std::make_pair(3, 1)); }},
        {"FrameSequence=3,2-1\nNextSequenceFrame=1\n", 5, [](Probe* m) { EXPECT_EQ(m->GetFrame(), 1); }},
        {"FrameSequence=none\n", 5, [](Probe* m) { EXPECT_EQ(m->GetFrameSequenceString(), u"None"); }},
        {"FrameSequence=\n", 5, [](Probe* m) { EXPECT_EQ(m->GetFrameSequenceString(), u"None"); }},
        {"Cycle=2\nCycleStopFrame=99\nCycleTime=100\n", 300, [](Probe* m) { EXPECT_EQ(m->GetFrame(), 3); }},
        {"Cycle=1\nCycleStopFrame=2\nCycleDirection=-2\nCycleTime=100\n", 60,
         [](Probe* m) { EXPECT_EQ(m->GetFrame(), 1); }},   // forward: 0, 1, then 2
        {"Alpha=100\n", 5, [](Probe* m) { EXPECT_EQ(m->GetAlpha(), 100); }},
        {"FadeTo=0\nFadeToTime=100\n", 200, [](Probe* m) { EXPECT_EQ(m->GetAlpha(), 0); }},
        {"Loop=10\nLoopTimes=-1\n", 25, [](Probe* m) { EXPECT_TRUE(m->GetLooping()); }},
        {"Loop=-3\n", 5, [](Probe* m) {
             // A negative Loop leaves the member standing on frame 3, the last one of the row,
             // instead of looping.
             EXPECT_FALSE(m->GetLooping());
             EXPECT_EQ(m->GetFrame(), 3);
         }},
        {"Blink=0\nBlinkCue=1\n", 50, [](Probe* m) { EXPECT_EQ(m->GetBlinkState(), 0); }},
        {"Move=30,40\n", 5, [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(30, 40)); }},
        {"MoveRel=-999,5\n", 5, [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(0, 0)); }},
        {"MoveRel=4,5\n", 5, [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(4, 5)); }},
        {"CenterAt=100,100\n", 5,
         [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(90, 95)); }},
        {"MoveTo=100,100\nMoveToCentered=1\nMoveToTime=100\n", 300,
         [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(90, 95)); }},
        {"MoveToRel=10,0\n", 521, [](Probe* m) { EXPECT_EQ(m->GetX(), 5); }},
        {"MoveToRelFixed=1,1\nMoveToTime=10\n", 50,
         [](Probe* m) { EXPECT_EQ(std::make_pair(m->GetX(), m->GetY()), std::make_pair(0, 0)); }},
        {"Move=20,0\nMoveTo=40,0\nMoveToTime=100\n", 51, [](Probe* m) { EXPECT_EQ(m->GetX(), 30); }},
        {"Scale=0.5\nScaleX=2\n", 5, [](Probe* m) {
             // Scale wins over ScaleX when both are given: the 2 is ignored and both axes get 0.5.
             EXPECT_FLOAT_EQ(m->GetScaleX(), 0.5f);
             EXPECT_FLOAT_EQ(m->GetScaleY(), 0.5f);
         }},
        {"Scale=20\n", 5, [](Probe* m) { EXPECT_FLOAT_EQ(m->GetScaleX(), 10.0f); }},
        {"ScaleY=2\n", 5, [](Probe* m) {
             // An axis that isn't named keeps its scale of 1.
             EXPECT_FLOAT_EQ(m->GetScaleX(), 1.0f);
             EXPECT_FLOAT_EQ(m->GetScaleY(), 2.0f);
         }},
        {"ScaleToX=2\nScaleToTime=100\n", 300, [](Probe* m) {
             EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f);
             EXPECT_FLOAT_EQ(m->GetScaleY(), 1.0f);
         }},
        {"Rotation=30\n", 5, [](Probe* m) { EXPECT_FLOAT_EQ(m->GetRotation(), 30.0f); }},
        {"RotateTo=30\nRotateToTime=100\n", 300, [](Probe* m) { EXPECT_FLOAT_EQ(m->GetRotation(), -30.0f); }},
        {"Rotation=45\nRotateToRel=90\nRotateToTime=100\n", 300,
         [](Probe* m) { EXPECT_FLOAT_EQ(m->GetRotation(), -135.0f); }},
        {"Rotate=5\n", 20, [](Probe* m) { EXPECT_TRUE(m->IsRotating()); }},
        {"PushState=5,x,7\n", 5, [](Probe* m) { EXPECT_EQ(m->GetStateStack(), (std::vector<int>{5, 0, 7})); }},
    };
    for (const Case& c : cases) {
        Probe* m = Start(WithState1(c.state1));
        Run(1, c.runTo);
        SCOPED_TRACE(c.state1);
        c.check(m);
        // The next Start frees the configuration this member was built on, so the member has to go
        // first.
        cast.DestroyCastMembers();
    }
}

TEST_F(AnimationTest, EffectsWithCuesMoveTheAnimationOn)
{
    // State 1 starts one effect with its cue switched on, and the end of the effect is what leads
    // to the empty state 2. With FadeTo=0 over 100 ms, the member is still in state 1 at 50 and in
    // state 2 by 120.
    struct Case {
        const char* state1;
        unsigned before;   // still in state 1 at this time
        unsigned after;    // in state 2 by this time
    } cases[] = {
        {"MoveToRel=10,0\nMoveToTime=0\nMoveToCue=1\n", 1, 10},
        {"FadeTo=255\nFadeToCue=1\nFadeToTime=100\n", 1, 10},   // equal alpha: ends next frame
        {"FadeTo=0\nFadeToCue=1\nFadeToTime=100\n", 50, 120},
        {"ScaleToX=2\nScaleToCue=1\nScaleToTime=100\n", 50, 150},
        {"RotateTo=90\nRotateToCue=1\nRotateToTime=100\n", 50, 150},
        {"Cycle=1\nCycleCue=1\nCycleTime=100\nCycleStopFrame=3\n", 50, 150},
        {"Blink=1\nBlinkCue=1\nBlinkTimeOn=20\nBlinkTimeOff=20\n", 10, 200},
    };
    for (const Case& c : cases) {
        Probe* m = Start(WithState1(c.state1, "[State2]\n"));
        Run(1, c.before);
        EXPECT_EQ(m->GetState(), 1) << c.state1;
        // Continues at the next millisecond, so no frame time is run twice.
        Run(c.before + 1, c.after);
        EXPECT_EQ(m->GetState(), 2) << c.state1;
        cast.DestroyCastMembers();
    }
}

TEST_F(AnimationTest, CycleKeywordOnASingleFrameSheetEndsWithItsCue)
{
    ImageResource one(1, 1, 10, 10, Canvas::FileFormat(), false);
    services.sheets[u"ONE"] = &one;
    // One frame leaves nothing to cycle through. The cue must come all the same, or the animation
    // would stay in state 1.
    Probe* m = Start("[Init]\nImage=ONE\nFirstState=1\n[State1]\nCycle=2\nCycleCue=1\n[State2]\n");
    Run(1, 5);
    EXPECT_EQ(States(m), (std::vector<int>{1, 2}));
    // The member uses the local sheet, so it is destroyed while that still exists.
    cast.DestroyCastMembers();
}

TEST_F(AnimationTest, BroadcastReachesEveryMemberOfTheCast)
{
    class Listener : public CastMember {
    public:
        explicit Listener(Cast* cast) : CastMember(cast, 0, 0, 1) {}
        void OnBroadcast(CastMember*, const wstring16& message, char*) override { heard.push_back(message); }
        std::vector<wstring16> heard;
    };
    auto* other = new Listener(&cast);
    // The bar separates messages: one keyword sends "open" and then "close", in that order.
    Start(WithState1("Broadcast=open|close\n"));
    Run(1, 5);
    EXPECT_EQ(other->heard, (std::vector<wstring16>{u"open", u"close"}));
}

TEST_F(AnimationTest, MusicAndSoundKeywords)
{
    // The one-character names "0" and "x" play nothing, so only states 3 and 4 reach the service.
    // SoundLoops counts plays while the service is told repeats: 3 becomes 2, and 0 stays 0. The
    // member is passed as listener only where SoundCue is set.
    Probe* m = Start(WithState1("MusicStop=1\nMusicFadeOut=1\nSoundInit=ding\nSoundPlay=0\nChangeNextState=1\n",
                                "[State2]\nSoundPlay=x\nSoundCue=1\nChangeNextState=1\n"
                                "[State3]\nSoundPlay=chime\nSoundLoops=3\nChangeNextState=1\n"
                                "[State4]\nSoundPlayOneOf=steps\nSoundLoops=0\nSoundCue=1\n"));
    Run(1, 10);
    EXPECT_EQ(services.music, (std::vector<int>{-1, 1000}));
    EXPECT_EQ(services.inits, std::vector<wstring16>{u"ding"});
    ASSERT_EQ(services.plays.size(), 2u);
    EXPECT_EQ(services.plays[0].name, u"chime");
    EXPECT_EQ(services.plays[0].loops, 2);
    EXPECT_EQ(services.plays[0].listener, nullptr);
    EXPECT_EQ(services.plays[1].name, u"steps");
    EXPECT_TRUE(services.plays[1].oneOf);
    EXPECT_EQ(services.plays[1].loops, 0);
    EXPECT_EQ(services.plays[1].listener, m);

    // The end of that sound (after its last play) moves to the next state.
    m->Cue(nullptr, CUE_SOUND_ENDED, u"steps");
    // Only the sound's end moves the member on. This second cue must not add a step, so the list
    // of states stops at 5, which is entered although it has no section.
    m->Cue(nullptr, CUE_TRANSFORM_ENDED, u"ignored");
    Run(11, 15);
    EXPECT_EQ(States(m), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(AnimationTest, SoundCueStateWinsLaterAndClearsTheLoopCounter)
{
    // The bell leaves state 9 pending while ChangeState leads to state 5 after 100 ms. There the
    // chime asks for a cue of its own, and state 5 loops on to state 6 with a loop counter
    // running.
    Probe* m = Start(WithState1("SoundPlay=bell\nSoundCueState=9\nChangeState=5,100\n",
                                "[State5]\nSoundPlay=chime\nSoundCue=1\nLoopState=6,10\nLoopCounter=50\n"
                                "[State6]\n[State9]\n"));
    Run(1, 200);
    EXPECT_EQ(m->GetPendingSoundCueState(), 9);
    ASSERT_EQ(services.plays.size(), 2u);
    EXPECT_EQ(services.plays[0].listener, m);
    EXPECT_EQ(services.plays[1].listener, nullptr);   // dropped: the cue state is pending
    EXPECT_GT(m->GetLoopStateCounter(), 0);

    // The bell's end takes the member to state 9 from wherever it is by then, and resets both the
    // loop counter and the pending state.
    m->Cue(nullptr, CUE_SOUND_ENDED, u"bell");
    Run(201, 400);
    EXPECT_EQ(m->entered.back().first, 9);
    EXPECT_EQ(m->GetLoopStateCounter(), 0);
    EXPECT_EQ(m->GetPendingSoundCueState(), CastMemberImage::kNotSet);
}

TEST_F(AnimationTest, ReadersFallBackAndKeepSentinels)
{
    Probe* m = Start("[Init]\nTrace=1\nImage=SHEET\nFirstState=1\n[State1]\nSoundPlay=0\nAlpha=-999\n");
    m->SetDebugFlag(true);
    EXPECT_TRUE(m->IsTraceOn());
    // -999 is handed back as read, not replaced by the fallback 7, so callers can recognise it.
    EXPECT_EQ(m->ReadInt(u"State1", u"Alpha", 7), -999);
    EXPECT_EQ(m->ReadString(u"State1", u"SoundPlay", u"z"), u"0");
    // This form takes two section names. An empty one is passed over, and the fallback is returned
    // when the other lacks the key.
    EXPECT_EQ(m->ReadString(u"", u"State1", u"SoundPlay", u"z"), u"0");
    EXPECT_EQ(m->ReadString(u"State1", u"", u"Missing", u"z"), u"z");
}

TEST_F(AnimationTest, NumbersOutOfRangeOrNotNumbersGetSafeValues)
{
    // 1e99 is beyond the range of int and nan compares with nothing, so both need handling before
    // they are converted: the first is clamped, the second counts as absent and gives the caller's
    // fallback.
    Probe* m = Start("[Init]\nImage=SHEET\nFirstState=1\n"
                     "[State1]\nBig=1e99\nSmall=-1e99\nOdd=nan\nScale=nan\nRotation=-nan\n");
    Run(1, 5);
    // Held to the largest number an animation uses.
    EXPECT_EQ(m->ReadInt(u"State1", u"Big", 0), 100000);
    EXPECT_EQ(m->ReadInt(u"State1", u"Small", 0), -100000);
    EXPECT_EQ(m->ReadInt(u"State1", u"Odd", 7), 7);
    EXPECT_EQ(m->ReadDouble(u"State1", u"Odd", 2.5), 2.5);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.0f);   // "Scale" not a number: absent
    EXPECT_FLOAT_EQ(m->GetRotation(), 0.0f);

    // The largest state has no next state; a cue leaves it where it is.
    m->ChangeState(std::numeric_limits<int>::max(), 0);
    // Moving on would mean state + 1, which overflows at the largest int.
    m->Cue(nullptr, CUE_MOVE_ENDED, 0);
    EXPECT_EQ(m->GetState(), std::numeric_limits<int>::max());
    cast.DestroyCastMembers();

    // Places far off any screen are held at the edge of 16-bit coordinates.
    Probe* far = Start("[Init]\nText=t\nShadowDist=2147483647,5\nMove=99999999,-99999999\n");
    // Each coordinate is limited by itself: x is cut to the limit and y keeps its 5.
    EXPECT_EQ(far->GetShadowPos(), Pt(CastMemberImage::kStageLimit, 5));
    // The result isn't checked. The call runs the rectangle arithmetic on a place and a shadow
    // that both lie at the limits.
    far->GetTotalScreenRect();
    cast.DestroyCastMembers();

    // Endless laps: the cycle runs and never overflows its count of frames.
    Probe* c = Start(WithState1("Cycle=1e99\nCycleTime=100000\n"));
    Run(1, 300);
    EXPECT_TRUE(c->IsCycling());
}

TEST_F(AnimationTest, TraceLinesSkipSentinelsAndOneCharacterTexts)
{
    Debug::AllowDebugDotText(true);
    // The Debug object opens the log that the next line insists on. The settings used here are
    // static, so the end of the test undoes them for the tests after it.
    auto opener = std::make_unique<Debug>(u"Opener");
    ASSERT_TRUE(Debug::HasLog());
    Probe* m = Join(Config("[Init]\nTrace=1\nName=Glow\nNumber=3\nImage=SHEET\nFirstState=1\n"
                           "[State1]\nSoundPlay=0\nAlpha=-999\nMove=5,6\nSoundCueState=4\nSoundPlayOneOf=ab\n"
                           "ChangeNextState=1\n[State2]\nSoundPlay=cd\nSoundCue=1\n"));
    m->SetDebugFlag(true);
    m->StartAnimation(0, false);
    Run(1, 5);
    // Searches the lines that Probe::DebugFinal collected; part of a line is enough to match.
    auto has = [m](const wstring16& text) {
        for (const wstring16& line : m->logged)
            if (line.find(text) != wstring16::npos)
                return true;
        return false;
    };
    // The columns are right-aligned: the number in 7 characters, the section in 8, the setting in
    // 15. "Move" thus gets 11 blanks before it, and the pair 5,6 is printed with a blank after the
    // comma.
    EXPECT_TRUE(has(u"ANIMATION TRACE: Name:Glow, Number:      3, Section:  State1, Setting:           Move, Value:5, 6"));
    EXPECT_TRUE(has(u"Setting: SoundPlayOneOf, Value:ab"));
    EXPECT_FALSE(has(u"Section:  State1, Setting:      SoundPlay,"));
    EXPECT_FALSE(has(u"Setting:          Alpha,"));
    EXPECT_TRUE(has(u"Section:  State2, Setting:      SoundPlay, Value:cd"));
    // State 1 left SoundCueState=4 pending, so the SoundCue of state 2 is dropped and the trace
    // says so.
    EXPECT_TRUE(has(u"ANIMATION TRACE: Name:Glow, Number:      3, NOTICE: A SoundCue was ignored because there is a "
                    u"pending SoundCueState in effect."));
    cast.DestroyCastMembers();
    opener.reset();
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}
