// Members with nothing running are left out of the cast's frame: what is
// started on one of them later, from outside the walk or from inside it,
// must still be seen at its time, and the cast must not believe itself idle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/NextChange.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"
#include "StageFixture.h"

using stagetest::CueLog;
using stagetest::StageTest;

namespace {

// An image member that records its states and counts its Animates.
class Sprite : public CastMemberImage {
public:
    Sprite(Cast* cast, ImageResource* sheet) : CastMemberImage(cast, 0, 0, 1, sheet, 0, 0) {}
    void Animate(unsigned time) override
    {
        ++animated;
        CastMemberImage::Animate(time);
    }
    void DoState(int state) override { states.push_back(state); }
    std::vector<int> states;
    int animated = 0;
};

// Starts a move on another member from inside its own Animate, as a
// member's state or cue handler does.
class Starter : public Sprite {
public:
    using Sprite::Sprite;
    void Animate(unsigned time) override
    {
        Sprite::Animate(time);
        if (target && time >= at) {
            target->MoveTo(100, 0, 200, 0, 1.0f, 100);
            target = nullptr;
        }
    }
    // Works in every frame, so it stays in the walk.
    bool AtRest() const override { return false; }
    CastMember* target = nullptr;
    unsigned at = 0;
};

class CastRestTest : public StageTest {
protected:
    CastRestTest() : cast(nullptr, nullptr), sheet(4, 1, 10, 10, Canvas::FileFormat(), false) {}
    ~CastRestTest() override { cast.DestroyCastMembers(); }

    Sprite* Add()
    {
        auto* m = new Sprite(&cast, &sheet);
        m->SetCueListener(&cues);
        return m;
    }
    // Frames every 10 ms over from..to, as a loop that also wakes for the
    // changes announced between them would run.
    void Frames(unsigned from, unsigned to)
    {
        for (unsigned t = from; t <= to; t += 10)
            cast.Animate(t, false, 0);
    }

    Cast cast;
    ImageResource sheet;
    CueLog cues;
};

}  // namespace

// A board of a hundred still pieces and one looping gull: after the first
// frame, each frame animates the gull alone.
TEST_F(CastRestTest, AFrameAnimatesOnlyTheMembersWithSomethingRunning)
{
    std::vector<Sprite*> still;
    for (int i = 0; i < 100; ++i)
        still.push_back(Add());
    Sprite* gull = Add();
    gull->Loop(50);
    Frames(10, 1000);
    for (Sprite* m : still) {
        ASSERT_EQ(m->animated, 1);
        EXPECT_TRUE(m->IsAtRest());
    }
    EXPECT_EQ(gull->animated, 100);
    EXPECT_EQ(cast.RunningCount(), 1);
}

// Each way of starting something on a member at rest, from outside the
// frame (a script, input, a timer): the member's clock is the frame's, not
// the time it went to rest, and the cast announces the change.
TEST_F(CastRestTest, AMemberAtRestStartedFromOutsideIsSeenAtItsTime)
{
    struct Case {
        std::string name;
        std::function<void(Sprite*)> start;
        // What the member shows 100 ms after the start, halfway through
        // whatever runs for 200 ms.
        std::function<bool(Sprite*, const CueLog&)> halfway;
    } cases[] = {
        {"move", [](Sprite* m) { m->MoveTo(100, 0, 200, 0, 1.0f, 100); },
         [](Sprite* m, const CueLog&) { return m->GetX() == 50 && m->IsMoving(); }},
        {"fade", [](Sprite* m) { m->FadeOut(0, 200, nullptr); },
         [](Sprite* m, const CueLog&) { return m->GetAlpha() > 100 && m->GetAlpha() < 155; }},
        {"state", [](Sprite* m) { m->ChangeState(7, 100); },
         [](Sprite* m, const CueLog&) { return m->states.size() == 2 && m->states.back() == 7; }},
        {"time cue", [](Sprite* m) { m->SetTimeCue(100, 3); },
         [](Sprite*, const CueLog& cues) { return cues.Count(2) == 1 && cues.cues.back().second == 3; }},
        {"blink", [](Sprite* m) { m->Blink(2, 150); },   // hidden from 20 ms to 120 ms
         [](Sprite* m, const CueLog&) { return !m->IsVisible(); }},
        {"loop", [](Sprite* m) { m->Loop(100, -1, 0, 0); },
         [](Sprite* m, const CueLog&) { return m->GetFrame() == 1; }},
        {"turn", [](Sprite* m) { m->RotateTo(90.0f, 200, nullptr); },
         [](Sprite* m, const CueLog&) { return m->GetRotation() < -30.0f && m->GetRotation() > -60.0f; }},
        {"scale", [](Sprite* m) { m->ScaleTo(2.0f, 200, nullptr); },
         [](Sprite* m, const CueLog&) { return m->GetScaleX() > 1.3f && m->GetScaleX() < 1.7f; }},
        {"flight", [](Sprite* m) { m->SetVelocity(200.0f, 0.0f, false, 0, 0); },
         [](Sprite* m, const CueLog&) { return m->GetX() >= 15 && m->GetX() <= 25; }},
    };
    for (const Case& c : cases) {
        cast.DestroyCastMembers();
        cues.cues.clear();
        Sprite* m = Add();
        Frames(10, 1000);
        ASSERT_TRUE(m->IsAtRest()) << c.name;
        const int animated = m->animated;
        EXPECT_EQ(cast.TimeToNextChange(1000), NextChange::kNone) << c.name;
        c.start(m);
        EXPECT_FALSE(m->IsAtRest()) << c.name;
        EXPECT_EQ(m->GetCurTime(), 1000u) << c.name << ": started on the frame's clock";
        EXPECT_LE(cast.TimeToNextChange(1000), 100u) << c.name << ": the cast announces it";
        Frames(1010, 1100);
        EXPECT_GT(m->animated, animated) << c.name;
        EXPECT_TRUE(c.halfway(m, cues)) << c.name << " at x " << m->GetX() << ", alpha " << m->GetAlpha()
                                        << ", frame " << m->GetFrame() << ", rotation " << m->GetRotation();
    }
}

// A member at rest that another member's Animate starts (a cue handler)
// runs from that frame, as a member not yet animated in it did when every
// member was walked: started on the last frame's clock, moved in this one.
TEST_F(CastRestTest, AMemberAtRestStartedDuringTheWalkRunsFromThatFrame)
{
    Sprite* target = Add();
    auto* starter = new Starter(&cast, &sheet);
    // The starter has the higher number: it is animated first, then the
    // target that it wakes joins the walk's end.
    starter->SetPriority(5);
    starter->target = target;
    starter->at = 1000;
    Frames(10, 990);
    ASSERT_TRUE(target->IsAtRest());
    const int before = target->animated;
    Frames(1000, 1000);
    EXPECT_EQ(target->animated, before + 1);
    EXPECT_TRUE(target->IsMoving());
    Frames(1010, 1100);
    EXPECT_EQ(target->GetX(), 55) << "110 ms of 200 since the last frame's clock";
    Frames(1110, 1300);
    EXPECT_EQ(target->GetX(), 100);
    EXPECT_TRUE(target->IsAtRest()) << "at rest again once the move ended";
}

// A member that leaves and joins again, or moves up or down the cast, keeps
// its place in the walk order and its clock.
TEST_F(CastRestTest, AMemberAtRestThatChangesItsPriorityOrCastIsAnimatedAgain)
{
    Sprite* m = Add();
    Cast other(nullptr, nullptr);
    Frames(10, 500);
    ASSERT_TRUE(m->IsAtRest());
    m->SetPriority(3);
    EXPECT_FALSE(m->IsAtRest());
    EXPECT_EQ(m->GetCurTime(), 500u);
    Frames(510, 520);
    EXPECT_TRUE(m->IsAtRest());
    m->SetCast(&other);
    EXPECT_FALSE(m->IsAtRest());
    EXPECT_EQ(other.RunningCount(), 1);
    EXPECT_EQ(cast.RunningCount(), 0);
    other.Animate(600, false, 0);
    EXPECT_TRUE(m->IsAtRest());
    m->FadeOut(0, 100, nullptr);
    EXPECT_EQ(other.TimeToNextChange(600), 0u);
    other.Animate(650, false, 0);
    EXPECT_LT(m->GetAlpha(), 255);
    other.DestroyCastMembers();
}

// A board preview's hidden highlight, scaled with its board, kept the loop
// drawing every frame while the preview dialog waited: a hidden member's
// scale and turn are not stepped, so they ask for no frame until it shows.
TEST_F(CastRestTest, AHiddenMemberScaledOrTurnedAsksForNoFrameUntilShown)
{
    const std::function<void(Sprite*)> starts[] = {
        [](Sprite* m) { m->ScaleTo(2.0f, 200, nullptr); },
        [](Sprite* m) { m->RotateTo(90.0f, 200, nullptr); },
    };
    for (const auto& start : starts) {
        cast.DestroyCastMembers();
        Sprite* m = Add();
        Frames(10, 100);
        m->Hide();
        start(m);
        Frames(110, 150);
        EXPECT_EQ(cast.TimeToNextChange(150), NextChange::kNone);
        m->Show();
        EXPECT_EQ(cast.TimeToNextChange(150), 0u) << "shown, it goes on at once";
        Frames(160, 400);
        EXPECT_TRUE(m->GetScaleX() == 2.0f || m->GetRotation() != 0.0f);
        EXPECT_EQ(cast.TimeToNextChange(400), NextChange::kNone) << "and rests once it has ended";
    }
}
