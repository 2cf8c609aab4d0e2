/*
 * Feeds presses, moves, drags, wheel turns and dialogs straight into a cast and checks who hears
 * of them. Members count what they are offered, while the catcher, registered when the fixture is
 * built, records whether the cast called each event handled; the tests compare the two sides. A
 * lower priority number lies nearer the top. Dialog tests set the shared tick value before
 * attaching and again before pressing, because the cast measures the time between the two.
 */
#include <gtest/gtest.h>

#include "core/Receiver.h"
#include "stage/DialogAttachListener.h"
#include "stage/DialogMember.h"
#include "stage/InputCatcher.h"
#include "StageFixture.h"

using stagetest::RecordingMember;
using stagetest::StageTest;
using stagetest::Ticks;

namespace {

// Keeps the handled flags in call order, which shows that the catcher hears of a press or move
// even when a member has already taken it.
class Catcher : public InputCatcher {
public:
    void MouseDown(int, int, int, bool handled) override { downs.push_back(handled); }
    void MouseWheelUp(int, int, bool) override { ++wheelUps; }
    void MouseMove(int, int, bool handled) override { moves.push_back(handled); }
    std::vector<bool> downs;
    std::vector<bool> moves;
    int wheelUps = 0;
};

class Refuser : public RecordingMember {
public:
    using RecordingMember::RecordingMember;
    bool MouseDown(int x, int y, int button) override
    {
        // Counted before the refusal is decided, so asked includes presses turned down, while
        // downs in the base class grows only for those passed on.
        ++asked;
        return refuse ? false : RecordingMember::MouseDown(x, y, button);
    }
    bool MouseMove(int x, int y, bool inside) override
    {
        // Adding the bool counts only moves that arrive with the pointer inside.
        moved += inside;
        return RecordingMember::MouseMove(x, y, inside);
    }
    bool refuse = false;
    int asked = 0;
    int moved = 0;
};

// A dialog as the cast sees one: it closes by leaving the cast's slots.
class TestDialog : public DialogMember {
public:
    TestDialog(Cast* cast, int x, int y) : DialogMember(cast, x, y, 1)
    {
        SetDimensions(100, 100);
        Show();
        AllowInput(true);
    }
    void SetModeless(bool on) { modeless = on; }
    bool IsModeless() const override { return modeless; }
    void MouseDownOutsideOfDialog() override { ++outside; }
    void DetachDialog() override { GetCast()->AttachDialog(nullptr, false, false); }
    void Detach() override {}
    void SetMembersDirty() override { Repaint(); }
    bool MouseDown(int, int, int) override
    {
        ++inside;
        return true;
    }
    bool modeless = false;
    int outside = 0;
    int inside = 0;
};

class AttachLog : public DialogAttachListener {
public:
    // The codes are 1 for attached on top, 0 for attached as the lower dialog, -1 for the top one
    // detached and -2 for the lower one detached.
    void DialogAttached(DialogMember* d, int, bool isTop) override { events.push_back({d, isTop ? 1 : 0}); }
    void DialogDetached(DialogMember* d, int, bool wasTop) override { events.push_back({d, wasTop ? -1 : -2}); }
    std::vector<std::pair<DialogMember*, int>> events;
};

// Contains one point only.
class PointReceiver : public Receiver {
public:
    PointReceiver(int x, int y) : _x(x), _y(y) {}
    bool ReceiverContains(int x, int y) override { return x == _x && y == _y; }
    bool ReceiverAccepts(CastMember*, bool) override { return true; }

private:
    int _x;
    int _y;
};

class DispatchTest : public StageTest {
protected:
    DispatchTest() : cast(nullptr, nullptr) { cast.SetInputCatcher(&catcher); }
    Refuser* Make(int x, int y, int priority)
    {
        auto* m = new Refuser(&cast, x, y, priority);
        m->AllowInput(true);
        return m;
    }
    // Declared before the cast because members are destroyed in reverse order: the catcher
    // outlives the cast that was given its address.
    Catcher catcher;
    Cast cast;
};

}  // namespace

TEST_F(DispatchTest, TopMemberWinsAndARefusalFallsThrough)
{
    Refuser* below = Make(0, 0, 9);
    Refuser* above = Make(10, 10, 2);
    // The point lies inside both members. Priority 2 is asked before 9, and since it accepts, the
    // lower one is not asked at all.
    cast.MouseDown(20, 20, 1);
    EXPECT_EQ(above->downs, 1);
    EXPECT_EQ(below->asked, 0);
    cast.MouseUp(20, 20, 1);
    above->refuse = true;
    cast.MouseDown(20, 20, 1);
    EXPECT_EQ(above->asked, 2);
    EXPECT_EQ(below->downs, 1);
    EXPECT_TRUE(cast.MouseDownHandled());
    cast.MouseUp(20, 20, 1);
    cast.MouseDown(500, 500, 1);
    EXPECT_FALSE(cast.MouseDownHandled());
    EXPECT_EQ(catcher.downs, (std::vector<bool>{true, true, false}));
}

TEST_F(DispatchTest, PriorityLimitStopsTheWalkButCountsAsHandled)
{
    Refuser* low = Make(0, 0, 20);
    cast.SetInputPriorityLimit(10);
    cast.MouseDown(5, 5, 1);
    // Priority 20 is beyond the limit of 10, so the member is not even asked, yet the cast reports
    // the press as handled.
    EXPECT_EQ(low->asked, 0);
    EXPECT_TRUE(cast.MouseDownHandled());
    EXPECT_EQ(catcher.downs, std::vector<bool>{true});
    cast.UnsetInputPriorityLimit();
    cast.MouseDown(5, 5, 1);
    EXPECT_EQ(low->downs, 1);
}

TEST_F(DispatchTest, HiddenMembersMayTakeInputAndMovesNeedNoInputSwitch)
{
    Refuser* hidden = Make(0, 0, 5);
    hidden->Hide();
    hidden->AllowInputWhileHidden(true);
    cast.MouseDown(5, 5, 1);
    EXPECT_EQ(hidden->downs, 1);
    cast.MouseUp(5, 5, 1);

    Refuser* closed = Make(200, 0, 5);
    closed->AllowInput(false);
    cast.MouseDown(205, 5, 1);
    EXPECT_EQ(closed->asked, 0);
    cast.MouseMove(205, 5);
    EXPECT_EQ(closed->moved, 1);
    EXPECT_EQ(cast.GetMouseOverObj(), closed);
    cast.MouseMove(600, 5);
    EXPECT_EQ(cast.GetMouseOverObj(), nullptr);
    EXPECT_EQ(catcher.moves, (std::vector<bool>{true, false}));
}

TEST_F(DispatchTest, ReleaseGoesToTheDraggedMemberWhereverThePointerIs)
{
    Refuser* m = Make(0, 0, 5);
    m->AllowDragging(true);
    cast.MouseDown(5, 5, 1);
    cast.MouseDrag(700, 500);
    // The member was grabbed 5 pixels from its left edge and keeps that offset: 700 - 5 = 695.
    EXPECT_EQ(m->GetX(), 695);
    cast.MouseUp(700, 500, 1);
    EXPECT_EQ(m->ups, 1);
    EXPECT_EQ(cast.GetDragObj(), nullptr);
}

TEST_F(DispatchTest, PressesWithinThreeHundredFiftyMillisecondsOfADialogAreSwallowed)
{
    Refuser* m = Make(300, 300, 5);
    auto* dialog = new TestDialog(&cast, 0, 0);
    dialog->SetModeless(true);
    Ticks() = 10000;
    ASSERT_TRUE(cast.AttachDialog(dialog, false, false));
    // 349 ticks after the attachment the press is swallowed but counts as handled; at 10350 the
    // difference is exactly 350 and the press goes through.
    Ticks() = 10349;
    cast.MouseDown(305, 305, 1);
    EXPECT_EQ(m->asked, 0);
    EXPECT_TRUE(cast.MouseDownHandled());
    Ticks() = 10350;
    cast.MouseDown(305, 305, 1);
    EXPECT_EQ(m->downs, 1);   // a modeless dialog leaves the members below it alone
}

TEST_F(DispatchTest, ModalDialogTakesPressesAndHearsOfThoseOutside)
{
    Refuser* m = Make(300, 300, 5);
    auto* dialog = new TestDialog(&cast, 0, 0);
    Ticks() = 1000;
    cast.AttachDialog(dialog, false, false);
    // 1000 ticks after the attachment, well past the 350 in which presses are swallowed, so the
    // results below come from the dialog being modal.
    Ticks() = 2000;
    cast.MouseDown(50, 50, 1);
    EXPECT_EQ(dialog->inside, 1);
    cast.MouseUp(50, 50, 1);
    // Outside the 100 x 100 dialog: it is told of the press, and the member under the pointer is
    // not asked.
    cast.MouseDown(305, 305, 1);
    EXPECT_EQ(dialog->outside, 1);
    EXPECT_EQ(m->asked, 0);
    EXPECT_TRUE(cast.IsModalDialogUp());
}

TEST_F(DispatchTest, DetachingTheTopDialogReannouncesTheOneBelow)
{
    AttachLog log;
    cast.SetDialogAttachListener(&log);
    auto* first = new TestDialog(&cast, 0, 0);
    auto* top = new TestDialog(&cast, 50, 50);
    EXPECT_FALSE(cast.AttachDialog(top, false, true));   // no dialog to go over
    EXPECT_TRUE(cast.AttachDialog(first, false, false));
    EXPECT_FALSE(cast.AttachDialog(top, false, false));  // a modal one is attached
    EXPECT_TRUE(cast.AttachDialog(top, false, true));
    EXPECT_EQ(cast.GetDialog(), top);
    Ticks() = 5000;
    // Passing null removes the top dialog. The result tells whether a dialog is still attached,
    // not whether one was removed: true here because first remains, false on the next call
    // although that one removes first. With none left, the attach time returns to 0.
    EXPECT_TRUE(cast.AttachDialog(nullptr, false, false));
    EXPECT_EQ(cast.GetDialog(), first);
    EXPECT_EQ(cast.GetLastDialogAttachTime(), 5000u);
    EXPECT_FALSE(cast.AttachDialog(nullptr, false, false));
    EXPECT_EQ(cast.GetDialog(), nullptr);
    EXPECT_EQ(cast.GetLastDialogAttachTime(), 0u);
    EXPECT_FALSE(cast.AttachDialog(nullptr, false, false));
    // The refused attachments leave no entry, and neither does the last null call. After top goes,
    // first is announced a second time with code 0.
    const std::vector<std::pair<DialogMember*, int>> expected = {
        {first, 0}, {top, 1}, {top, -1}, {first, 0}, {first, -2}};
    EXPECT_EQ(log.events, expected);
}

TEST_F(DispatchTest, DropFindsAReceiverAtTheLowerRightQuarterPoint)
{
    Refuser* m = Make(0, 0, 5);
    m->AllowDragging(true);
    // Grabbed at (5, 5) and dragged to (105, 105), the 50-pixel member stands at (100, 100).
    // Integer division gives 50 / 4 = 12, so the point tested is 100 + 36 = 136 on both axes;
    // rounding 37.5 instead would miss this receiver.
    PointReceiver receiver(100 + 3 * (50 / 4), 100 + 3 * (50 / 4));   // the quarter step is 12
    cast.AddReceiver(&receiver);
    cast.MouseDown(5, 5, 1);
    cast.MouseDrag(105, 105);
    EXPECT_EQ(cast.DetermineReceiverOnDrag(m), &receiver);
    cast.SetRestrictionOn(&receiver);
    EXPECT_EQ(cast.DetermineReceiverOnDrag(m), nullptr);
    // Lifted before the release, so that the drop can find the receiver again.
    cast.LiftRestrictionOn(&receiver);
    cast.MouseUp(105, 105, 1);
    EXPECT_EQ(m->GetReceiver(), &receiver);
}

TEST_F(DispatchTest, WheelReachesOnlyTheCatcher)
{
    Refuser* m = Make(0, 0, 5);
    cast.MouseWheel(5, 5, 4);
    // An amount of 4 gives one call to the catcher, not four.
    EXPECT_EQ(catcher.wheelUps, 1);
    EXPECT_EQ(m->asked, 0);
    cast.SetInputCatcher(nullptr);
    cast.MouseWheel(5, 5, 4);
    EXPECT_EQ(catcher.wheelUps, 1);
}
