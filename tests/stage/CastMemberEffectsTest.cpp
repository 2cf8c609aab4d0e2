/*
 * Drives cast members through their timed effects with a hand-fed clock: states, blinking, fades,
 * scaling, rotation, time cues and deletion. A test creates a RecordingMember on the fixture's
 * cast, starts an effect and calls Animate() with chosen times, so that values and cues can be
 * checked to the millisecond. Effects count from the time of the last Animate() call, which is why
 * the tests animate once before starting a timed one. Deletion has two steps: SafeDelete() marks a
 * member of the cast, and EndAnimationCycle() destroys it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "stage/RemoveListener.h"
#include "StageFixture.h"

using stagetest::CueLog;
using stagetest::RecordingMember;
using stagetest::StageTest;

namespace {

class EffectsTest : public StageTest {
protected:
    EffectsTest() : cast(nullptr, nullptr) {}
    Cast cast;
};

// Reports the class type of a cursor through the virtual. While the CastMember constructor runs, a
// virtual call cannot reach this override, so the test attaches the object to the cast afterwards.
class CursorLike : public CastMember {
public:
    int GetClassMemberType() const override { return 5; }
};

// The count goes up before the throw, so a call is recorded even though it fails.
class ThrowingRemoveListener : public RemoveListener {
public:
    void Remove(CastMember*, bool) override
    {
        ++calls;
        throw std::runtime_error("listener failed");
    }
    int calls = 0;
};

}  // namespace

TEST_F(EffectsTest, ChangeStateWithoutDelayOnlySetsTheState)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(10, false, 0);
    ASSERT_EQ(m->states, std::vector<int>{0});   // a new member runs state 0 first
    // A delay of 0 sets the state without scheduling a run, so the frames from 11 to 20 add
    // nothing to the recorded states.
    m->ChangeState(5, 0);
    EXPECT_EQ(m->GetState(), 5);
    stagetest::StageTest::Run(cast, 11, 20);
    EXPECT_EQ(m->states, std::vector<int>{0});

    // Without a delay argument the state runs one millisecond later: the clock stands at 20, so a
    // second Animate(20) does nothing and 21 runs it.
    m->ChangeState(6);
    cast.Animate(20, false, 0);
    EXPECT_EQ(m->states.size(), 1u);
    cast.Animate(21, false, 0);
    EXPECT_EQ(m->states, (std::vector<int>{0, 6}));

    m->ChangeState(7);
    m->ChangeStateLock(true);
    m->ChangeState(8);   // ignored: the lock holds until state 7 runs
    cast.Animate(22, false, 0);
    m->ChangeState(9);
    cast.Animate(23, false, 0);
    EXPECT_EQ(m->states, (std::vector<int>{0, 6, 7, 9}));
}

TEST_F(EffectsTest, BlinkTimelineEndsShownWithOneCue)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->SetCueListener(&cues);
    m->SetBlinkRate(100, 100);
    m->SetBlinkCue();
    cast.Animate(1000, false, 0);
    m->Blink(3);
    std::vector<unsigned> changes;
    bool visible = m->IsVisible();
    // Steps of one millisecond give the exact switching times, and going on to 1700 would expose a
    // fourth blink or a second cue.
    for (unsigned t = 1001; t <= 1700; ++t) {
        cast.Animate(t, false, 0);
        if (m->IsVisible() != visible) {
            visible = m->IsVisible();
            changes.push_back(t);
        }
    }
    // Three blinks make six changes: hidden at 1002, 1202 and 1402, shown at 1102, 1302 and 1502.
    // The last change leaves the member visible.
    EXPECT_EQ(changes, (std::vector<unsigned>{1002, 1102, 1202, 1302, 1402, 1502}));
    EXPECT_TRUE(m->IsVisible());
    EXPECT_EQ(cues.Count(3), 1);
}

TEST_F(EffectsTest, StopBlinkingEndsAtTheNextShowStep)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->HideAfterBlink(false);
    cast.Animate(0, false, 0);
    m->Blink(10);
    stagetest::StageTest::Run(cast, 1, 50);
    EXPECT_FALSE(m->IsVisible());
    // The stop comes while the member is hidden. Blinking must still bring it back, otherwise it
    // would stay invisible.
    m->StopBlinking();
    stagetest::StageTest::Run(cast, 51, 400);
    EXPECT_TRUE(m->IsVisible());
    EXPECT_EQ(m->GetBlinkState(), 0);
}

TEST_F(EffectsTest, FadesEndWithCueSixWhicheverSideTheTargetLies)
{
    // Halfway values follow from cutting the distance travelled to a whole number. From 255 to 100
    // half the way is 77.5, cut to 77, which gives 178; from 255 to 0 it is 127, which gives 128.
    struct Case {
        bool in;
        int from;
        int target;
        int halfway;
    };
    // FadeIn to a lower alpha and FadeOut to a higher one used to run
    // forever; each must still arrive and cue.
    const Case cases[] = {{true, 0, 255, 127}, {false, 255, 0, 128}, {true, 255, 100, 178}, {false, 50, 200, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.in ? "in " : "out ") << c.from << " -> " << c.target);
        CueLog cues;
        auto* m = new RecordingMember(&cast, 0, 0, 5);
        m->SetAlpha(c.from);
        cast.Animate(0, false, 0);
        if (c.in)
            m->FadeIn(c.target, 1000, &cues);
        else
            m->FadeOut(c.target, 1000, &cues);
        cast.Animate(500, false, 0);
        EXPECT_EQ(m->GetAlpha(), c.halfway);
        cast.Animate(1000, false, 0);
        EXPECT_EQ(m->GetAlpha(), c.target);
        EXPECT_FALSE(m->Fading());
        EXPECT_EQ(cues.Count(6), 1);
        // One more frame after the end shows that the cue is not sent again.
        cast.Animate(1100, false, 0);
        EXPECT_EQ(cues.Count(6), 1);
        // The member goes before the CueLog it was given, which ends with this round of the loop.
        cast.SafeDelete(m);
        cast.EndAnimationCycle();
    }
}

TEST_F(EffectsTest, FadeEdgeCases)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->SetAlpha(10);
    // A fade of 0 ms does not divide the way into steps: the next frame puts the alpha at its
    // target and sends the cue.
    m->FadeIn(255, 0, &cues);
    cast.Animate(1, false, 0);
    EXPECT_EQ(m->GetAlpha(), 255);
    EXPECT_EQ(cues.Count(6), 1);

    // Started at time 1, the fade ends at 501. It sends the same cue 6 as other fades, then leaves
    // the member hidden with alpha 0.
    m->FadeHide(500, &cues);
    cast.Animate(501, false, 0);
    EXPECT_FALSE(m->IsVisible());
    EXPECT_EQ(m->GetAlpha(), 0);
    EXPECT_EQ(cues.Count(6), 2);

    m->FadeOut(0, 100, &cues);   // hidden: nothing happens
    EXPECT_FALSE(m->Fading());
    cast.Animate(700, false, 0);
    EXPECT_EQ(cues.Count(6), 2);
}

TEST_F(EffectsTest, PausedFadeResumesWhereItStopped)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->FadeOut(0, 1000, &cues);
    cast.Animate(400, false, 0);
    const int alpha = m->GetAlpha();
    // After 400 of 1000 ms the fade has taken 255 * 0.4 = 102 off the alpha.
    EXPECT_EQ(alpha, 255 - 102);
    cast.Animate(3400, true, 0);
    // The pause lasted from 400 to 3400. Shifting the running times by 3000 moves the end of the
    // fade from 1000 to 4000, so 3999 is still too early for the cue.
    cast.AdjustPauseTimes(3000);
    cast.Animate(3400, false, 0);
    EXPECT_EQ(m->GetAlpha(), alpha);
    cast.Animate(3999, false, 0);
    EXPECT_EQ(cues.Count(6), 0);
    cast.Animate(4000, false, 0);
    EXPECT_EQ(m->GetAlpha(), 0);
    EXPECT_EQ(cues.Count(6), 1);
}

TEST_F(EffectsTest, YScaleCopiedFromXIsClamped)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    // A y scale of 0 means "same as x". The limits 0.1 and 10 hold for the copied value too, so
    // 0.05 becomes 0.1 on both axes.
    m->SetScale(0.05f, 0.0f);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 0.1f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 0.1f);
    m->SetScale(20.0f, 20.0f);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 10.0f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 10.0f);
    m->SetScale(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 2.0f);
}

TEST_F(EffectsTest, TimedScaleAndRotationEndWithTheirCues)
{
    CueLog scaleCues;
    CueLog rotateCues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->ScaleTo(2.0f, 1000, &scaleCues);
    m->RotateTo(90.0f, 1000, &rotateCues);
    cast.Animate(500, false, 0);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 1.5f);
    // RotateTo() counts in the opposite sense to GetRotation(): a target of 90 reads as -45
    // halfway and -90 at the end. Rotate(), in the next test, keeps its sign.
    EXPECT_FLOAT_EQ(m->GetRotation(), -45.0f);
    cast.Animate(1000, false, 0);
    EXPECT_FLOAT_EQ(m->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(m->GetScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(m->GetRotation(), -90.0f);
    EXPECT_EQ(scaleCues.Count(4), 1);
    EXPECT_EQ(rotateCues.Count(5), 1);
    cast.Animate(1100, false, 0);
    EXPECT_EQ(scaleCues.Count(4), 1);
    EXPECT_EQ(rotateCues.Count(5), 1);
}

TEST_F(EffectsTest, ContinuousRotationStopsAtZeroWhenAsked)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    cast.Animate(0, false, 0);
    m->Rotate(45.0f, 100);
    for (unsigned t = 100; t <= 300; t += 100)
        cast.Animate(t, false, 0);
    EXPECT_FLOAT_EQ(m->GetRotation(), 135.0f);
    // The rotation does not stop where it is but goes on to the full turn. From 135 that takes
    // five more steps of 45, reached at 800, and the frames up to 1500 check that it stays at 0.
    m->StopRotating(true);
    for (unsigned t = 400; t <= 1500; t += 100)
        cast.Animate(t, false, 0);
    EXPECT_FLOAT_EQ(m->GetRotation(), 0.0f);
    EXPECT_FALSE(m->IsRotating());
}

TEST_F(EffectsTest, TimeCueCarriesItsValue)
{
    CueLog cues;
    auto* m = new RecordingMember(&cast, 0, 0, 5);
    m->SetCueListener(&cues);
    cast.Animate(100, false, 0);
    m->SetTimeCue(50, 7);
    cast.Animate(149, false, 0);
    EXPECT_TRUE(cues.cues.empty());
    cast.Animate(150, false, 0);
    ASSERT_EQ(cues.cues.size(), 1u);
    // The pair holds the kind of cue, 2 for a time cue, and the value given to SetTimeCue().
    EXPECT_EQ(cues.cues[0], std::make_pair(2, 7));
    m->SetTimeCue(50);
    m->CancelAllCues();
    cast.Animate(300, false, 0);
    EXPECT_EQ(cues.cues.size(), 1u);
}

TEST_F(EffectsTest, ClassMemberTypeIsAskedThroughTheVirtual)
{
    // A member added after construction is seen as what it is: a cursor
    // becomes the cast's cursor instead of an ordinary member.
    auto* cursor = new CursorLike();
    cursor->SetCast(&cast);
    EXPECT_EQ(cast.GetCursor(), cursor);
    EXPECT_FALSE(cast.Contains(cursor));
    // The slot is emptied before the delete, because the cast outlives this object and would keep
    // a dangling pointer.
    cast.SetCursor(nullptr);
    cursor->SetCast(nullptr);
    delete cursor;
}

TEST_F(EffectsTest, MemberIsDeletedExactlyOnceHoweverItLeaves)
{
    int deaths = 0;
    auto* twice = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    cast.SafeDelete(twice);
    // Marking a member twice must not destroy it twice. Nothing dies until the cycle ends, so the
    // second call still meets a living object.
    cast.SafeDelete(twice);
    EXPECT_EQ(deaths, 0);
    cast.EndAnimationCycle();
    EXPECT_EQ(deaths, 1);

    // A member without a cast has no cycle to wait for and is destroyed at once.
    auto* loose = new RecordingMember(nullptr, 0, 0, 5, 10, 10, &deaths);
    cast.SafeDelete(loose);
    EXPECT_EQ(deaths, 2);

    // A throwing remove listener is logged and dropped; the member still
    // goes, once.
    ThrowingRemoveListener listener;
    auto* listened = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    listened->SetRemoveListener(&listener);
    // The member leaves the cast first and is deleted afterwards, yet the listener hears of it
    // once.
    listened->SetCast(nullptr);
    cast.SafeDelete(listened);
    cast.EndAnimationCycle();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(deaths, 3);
}

TEST_F(EffectsTest, GroupsGoTogether)
{
    int deaths = 0;
    auto* leader = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    auto* a = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    auto* b = new RecordingMember(&cast, 0, 0, 5, 10, 10, &deaths);
    // The groups form a chain, leader to a to b. Hiding reaches the leader's own group and stops
    // there, so b stays visible, while deletion follows the chain to its end.
    a->AddToGroup(b);
    leader->AddToGroup(a);
    leader->AddToGroup(leader);   // refused: it would never finish
    leader->GroupHide();
    EXPECT_FALSE(a->IsVisible());
    EXPECT_TRUE(b->IsVisible());
    leader->GroupSafeDelete();
    // The cast is already empty here, although the members are destroyed only by the cycle's end
    // below.
    EXPECT_EQ(cast.Size(), 0);
    cast.EndAnimationCycle();
    EXPECT_EQ(deaths, 3);
}
