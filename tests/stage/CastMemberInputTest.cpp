/*
 * Feeds presses, drags, releases and hovers to cast members and checks what becomes of them:
 * clicks, tracks, drops, refusals or tooltips. Members are made in the fixture's cast and called
 * directly, or through the cast where a receiver takes part. Counters on the recording member and
 * small listeners hold the results. Time moves only when a test sets Ticks() or passes a new time
 * to Animate, so limits can be tested to the millisecond.
 */
#include <gtest/gtest.h>

#include "core/ConfigFile.h"
#include "core/Receiver.h"
#include "stage/CastMemberTooltip.h"
#include "TestSupport.h"
#include "stage/DraggingListener.h"
#include "StageFixture.h"

using stagetest::CueLog;
using stagetest::RecordingMember;
using stagetest::StageTest;
using stagetest::Ticks;

namespace {

class InputTest : public StageTest {
protected:
    InputTest() : cast(nullptr, nullptr) {}
    // Input is switched on here because a member with input off refuses the press. The test bodies
    // never delete the pointer themselves; where a member must go early they hand it to the cast's
    // SafeDelete.
    RecordingMember* Make(int x, int y, int priority)
    {
        auto* m = new RecordingMember(&cast, x, y, priority);
        m->AllowInput(true);
        return m;
    }
    Cast cast;
};

// Says yes to every point and every drop, so a drop's result depends on whether the receiver is
// asked at all. The count covers ReceiverAccepts and leaves out ReceiverContains.
class AcceptAll : public Receiver {
public:
    bool ReceiverContains(int, int) override { return true; }
    bool ReceiverAccepts(CastMember*, bool) override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

class DragLog : public DraggingListener {
public:
    void StartDragging(CastMember*) override { ++starts; }
    // Keeps the flag of each end in order, so the size tells how many drags ended and each entry
    // how: false for an accepted drop, true for a refused or cancelled one.
    void EndDragging(CastMember*, bool notAccepted) override { ends.push_back(notAccepted); }
    int starts = 0;
    std::vector<bool> ends;
};

}  // namespace

TEST_F(InputTest, ClickNeedsTheReleaseWithinTenPixelsAndOneSecond)
{
    struct Case {
        int dx, dy;
        unsigned ms;
        bool click;
    };
    // Both limits are inclusive, and the distance counts per axis: (10, 10) is about 14 pixels
    // away in a straight line and still clicks, while 11 on one axis does not.
    const Case cases[] = {
        {0, 0, 0, true},      {10, 10, 1000, true}, {-10, -10, 1000, true},
        {11, 0, 0, false},    {0, -11, 0, false},   {0, 0, 1001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " after " << c.ms << " ms");
        RecordingMember* m = Make(100, 100, 5);
        m->AllowClicks(true);
        // With tracking off, distance and time alone decide about the click.
        m->AllowTracking(false);
        Ticks() = 5000;
        ASSERT_TRUE(m->MouseDown(120, 120, 1));
        Ticks() += c.ms;
        ASSERT_TRUE(m->MouseUp(120 + c.dx, 120 + c.dy, 1));
        EXPECT_EQ(m->clicks, c.click ? 1 : 0);
        // The release is reported whether or not it makes a click.
        EXPECT_EQ(m->ups, 1);
        cast.SafeDelete(m);
        // Ending the cycle after the deletion lets the next case start without this member.
        cast.EndAnimationCycle();
    }
}

TEST_F(InputTest, TrackedReleaseOutsideGivesNoClick)
{
    RecordingMember* m = Make(100, 100, 5);   // tracking is on by default, clicks off
    // Without a hot rectangle the base pixel test accepts every point.
    m->SetHotRect(0, 0, 50, 50);
    ASSERT_TRUE(m->MouseDown(110, 110, 1));
    EXPECT_TRUE(m->IsTracking());
    EXPECT_EQ(cast.GetTrackObj(), m);
    m->MouseDrag(300, 300);
    // The pointer has left the 50 by 50 rectangle with the button held. The track goes on, which
    // is what lets a later return count.
    EXPECT_EQ(m->GetTrackState(), 2);
    EXPECT_EQ(m->exits, 1);
    m->MouseUp(300, 300, 1);
    EXPECT_EQ(m->clicks, 0);
    EXPECT_EQ(m->ups, 1);
    EXPECT_EQ(cast.GetTrackObj(), nullptr);

    // Back inside before the release: the track ends in a click.
    m->MouseDown(110, 110, 1);
    m->MouseDrag(300, 300);
    m->MouseDrag(120, 120);
    // Still one after two presses inside: a press does not count as an enter, the return during a
    // drag does.
    EXPECT_EQ(m->enters, 1);
    m->MouseUp(120, 120, 1);
    EXPECT_EQ(m->clicks, 1);
}

TEST_F(InputTest, InputIsRefusedWhileHiddenMovingOrSwitchedOff)
{
    RecordingMember* m = Make(100, 100, 5);
    m->AllowInput(false);
    EXPECT_FALSE(m->MouseDown(110, 110, 1));
    m->AllowInput(true);
    m->Hide();
    EXPECT_FALSE(m->MouseDown(110, 110, 1));
    m->AllowInputWhileHidden(true);
    EXPECT_TRUE(m->MouseDown(110, 110, 1));
    m->MouseUp(110, 110, 1);
    m->Show();
    // The press is refused as soon as the move is set up, before any animation step has run.
    m->MoveTo(200, 200, 1000, 0, 1.0f, 100);
    EXPECT_FALSE(m->MouseDown(110, 110, 1));
}

TEST_F(InputTest, HotRectangleLimitsThePixelTest)
{
    RecordingMember* m = Make(100, 100, 5);
    // The rectangle is relative to the member: at (100, 100) it covers columns 102 to 111 and rows
    // 103 to 112, so 112 is the first column outside.
    m->SetHotRect(2, 3, 10, 10);
    EXPECT_TRUE(m->OnPixel(102, 103));
    EXPECT_FALSE(m->OnPixel(112, 103));
    EXPECT_FALSE(m->OnPixel(101, 103));
    m->ClearHotRect();
    EXPECT_TRUE(m->OnPixel(0, 0));
}

TEST_F(InputTest, SkewedMemberIsATrapezoid)
{
    auto* m = new RecordingMember(&cast, 0, 0, 5, 100, 10);
    m->SetSkew(50, false);
    // Row 0 is full width.
    EXPECT_TRUE(m->Contains(0, 0));
    EXPECT_TRUE(m->Contains(99, 0));
    // Row 9 is half the width, centred: columns 25 to 74.
    EXPECT_FALSE(m->Contains(24, 9));
    EXPECT_TRUE(m->Contains(25, 9));
    EXPECT_TRUE(m->Contains(74, 9));
    EXPECT_FALSE(m->Contains(75, 9));
    // The member is 10 rows high, so row 10 is already below it.
    EXPECT_FALSE(m->Contains(50, 10));
    // Out of range skews are ignored.
    m->SetSkew(150, true);
    EXPECT_EQ(m->GetSkew(), 50);
    // The refused call changes nothing: the direction passed along with 150 is dropped too.
    EXPECT_FALSE(m->SkewTowardTop());
}

TEST_F(InputTest, PriorityBelowOneNeedsPermission)
{
    RecordingMember* m = Make(0, 0, 5);
    m->SetPriority(0);
    // Without permission 0 is raised to 1. The second argument permits it for one call,
    // AllowNegativePriority for later ones.
    EXPECT_EQ(m->GetPriority(), 1);
    EXPECT_EQ(m->GetPrevPri(), 5);
    m->SetPriority(0, true);
    EXPECT_EQ(m->GetPriority(), 0);
    m->AllowNegativePriority(true);
    m->SetPriority(-4);
    EXPECT_EQ(m->GetPriority(), -4);
    m->SetDragPriority(0);
    EXPECT_EQ(m->GetPriority(), 0);
    EXPECT_EQ(m->GetPrevPri(), -4);
}

TEST_F(InputTest, ShowOfAnEmptyMemberKeepsItHiddenButSetCastMarksItVisible)
{
    auto* m = new CastMember();
    m->Show();
    EXPECT_FALSE(m->IsVisible());
    m->SetCast(&cast);
    // SetCast makes the member visible by itself; after a Hide, Show cannot bring an empty member
    // back.
    EXPECT_TRUE(m->IsVisible());
    m->Hide();
    m->Show();
    EXPECT_FALSE(m->IsVisible());
}

TEST_F(InputTest, DragBackSnapsWithinThirtyPixelsAndSlidesFarther)
{
    struct Case {
        int distance;
        bool slides;
    };
    for (const Case c : {Case{30, false}, Case{31, true}}) {
        SCOPED_TRACE(c.distance);
        RecordingMember* m = Make(100, 100, 5);
        m->AllowDragging(true);
        unsigned t = 1000;
        // Gives the cast its current time, so that a slide started by the release counts from
        // 1000.
        cast.Animate(t, false, 0);
        ASSERT_TRUE(m->MouseDown(110, 110, 1));
        // The press already starts the drag and lifts the member to priority 0.
        EXPECT_EQ(m->GetPriority(), 0);
        EXPECT_EQ(cast.GetDragObj(), m);
        m->MouseDrag(110 + c.distance, 110);
        EXPECT_EQ(m->GetX(), 100 + c.distance);
        m->MouseUp(110 + c.distance, 110, 1);
        EXPECT_EQ(m->drops, 1);
        if (!c.slides) {
            EXPECT_EQ(m->GetX(), 100);
            EXPECT_EQ(m->GetPriority(), 5);
        } else {
            EXPECT_TRUE(m->IsMoving());
            EXPECT_EQ(m->GetPriority(), 0);   // stays on top while it slides
            // The slide takes 300 ms: at 150 the member is between 131 and 100, at 300 it is home.
            // The step after that ends the move and gives back priority 5.
            cast.Animate(t + 150, false, 0);
            EXPECT_GT(m->GetX(), 100);
            EXPECT_LT(m->GetX(), 131);
            cast.Animate(t + 300, false, 0);
            EXPECT_EQ(m->GetX(), 100);
            cast.Animate(t + 301, false, 0);
            EXPECT_FALSE(m->IsMoving());
            EXPECT_EQ(m->GetPriority(), 5);
            cast.Animate(t + 302, false, 0);
            EXPECT_EQ(m->GetPriority(), 5);
        }
        cast.SafeDelete(m);
        cast.EndAnimationCycle();
    }
}

TEST_F(InputTest, AcceptedDropCuesTenAndCancelNeverReachesTheReceiver)
{
    AcceptAll receiver;
    cast.AddReceiver(&receiver);
    DragLog drags;
    CueLog cues;
    RecordingMember* m = Make(100, 100, 5);
    m->AllowDragging(true);
    m->SetDraggingListener(&drags);
    m->SetCueListener(&cues);

    // The events go through the cast here, since the receiver is registered there and not with the
    // member.
    cast.MouseDown(110, 110, 1);
    cast.MouseDrag(200, 200);
    cast.MouseUp(200, 200, 1);
    EXPECT_EQ(receiver.asked, 1);
    EXPECT_EQ(cues.Count(10), 1);
    ASSERT_EQ(drags.ends.size(), 1u);
    EXPECT_FALSE(drags.ends[0]);
    // The grip point is kept: pressed 10 pixels inside the member, released at 200, it lies at
    // 190.
    EXPECT_EQ(m->GetX(), 190);

    cast.MouseDown(200, 200, 1);
    cast.MouseDrag(215, 200);
    cast.CancelDragging();
    // The receiver would have said yes, so an unchanged count shows that a cancel does not ask it.
    EXPECT_EQ(receiver.asked, 1);
    EXPECT_EQ(cues.Count(10), 1);
    ASSERT_EQ(drags.ends.size(), 2u);
    EXPECT_TRUE(drags.ends[1]);
    EXPECT_EQ(m->GetX(), 190);   // 15 pixels: snapped back
    EXPECT_EQ(cast.GetDragObj(), nullptr);
    EXPECT_EQ(drags.starts, 2);
}

TEST_F(InputTest, UpdateIfNeededStopsForAMemberWhollyOffScreen)
{
    RecordingMember* m = Make(900, 700, 5);
    Rectangle r(0, 0, 100, 100);
    m->MarkDirty();
    // The dirty mark is used up without painting. With the last argument true the member is
    // painted even though it is clean, and the result turns to false.
    EXPECT_TRUE(m->UpdateIfNeeded(nullptr, &r, false));
    EXPECT_FALSE(m->IsDirty());
    EXPECT_EQ(m->paints, 0);
    EXPECT_FALSE(m->UpdateIfNeeded(nullptr, &r, true));
    EXPECT_EQ(m->paints, 1);
}

TEST_F(InputTest, TooltipAppearsOnHoverFadesAfterwardsAndGoesWithItsConfiguration)
{
    testsupport::TempDir home;
    testsupport::ScopedDataHome scoped(home.Path());
    ConfigFile cfg(AsciiTo16(home.Path() + "/tooltip.cfg"));
    RecordingMember* m = Make(100, 100, 5);
    m->OnMouseHover(110, 110);   // no configuration: nothing
    EXPECT_EQ(m->GetTooltip(), nullptr);
    m->SetTooltipCfg(&cfg);
    m->OnMouseHover(110, 110);
    CastMemberTooltip* tip = m->GetTooltip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(cast.Contains(tip));
    tip->SetDimensions(40, 20);
    cast.Animate(0, false, 0);
    m->OnMouseHoverEnded();
    // Forty steps of 10 ms; the fade must be over by 400.
    for (unsigned t = 10; t <= 400; t += 10)
        cast.Animate(t, false, 0);
    EXPECT_FALSE(tip->IsVisible());
    m->OnMouseHover(120, 120);
    // The faded tooltip is kept and shown again, not built anew.
    EXPECT_EQ(m->GetTooltip(), tip);
    EXPECT_TRUE(tip->IsVisible());
    m->SetTooltipCfg(nullptr);
    EXPECT_EQ(m->GetTooltip(), nullptr);
    // The tooltip has left the member but waits among the cast's removed members until the cycle
    // ends.
    EXPECT_TRUE(cast.RemovedMembersContains(tip));
    cast.EndAnimationCycle();
}
