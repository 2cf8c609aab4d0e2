// Image and pop-up dialogs: the face's size and canvas, the buttons made
// from their specs and the keys they answer, the pop-up's timeline and its
// limits, and the attach listener's view of main and child dialogs.
#include "DialogFixture.h"

#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/CastMemberPopupDialog.h"
#include "dialogs/DialogItem.h"
#include "stage/Cast.h"

namespace dialogtest {
namespace {

using ImageDialog = LoggingDialog<CastMemberDialogImage>;

// Adds nothing to DialogTest; it only gives these tests a suite name of their own.
class ImageDialogTest : public DialogTest {};

// A 1024 x 700 face on the 800 x 600 screen: the dialog's size is cut on both axes, but its canvas
// stays 1024 x 700, so code that draws on the face must not take GetW and GetH for the canvas
// size. With no room left over, the centred position comes out at 0, 0.
TEST_F(ImageDialogTest, SizeIsTheBackgroundsCappedAtTheScreenWhileTheCanvasHoldsItAll)
{
    auto* dialog = new CastMemberDialogImage(&MainCast(), 3, nullptr);
    dialog->InitBackground(PlainImage(1024, 700, Color(10, 20, 30)), false);
    dialog->Show(0, 0, -1, -1, false, 200);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetW(), 800);
    EXPECT_EQ(dialog->GetH(), 600);
    EXPECT_EQ(dialog->GetCanvas()->GetW(), 1024);
    EXPECT_EQ(dialog->GetCanvas()->GetH(), 700);
    EXPECT_EQ(dialog->GetX(), 0);
    EXPECT_EQ(dialog->GetY(), 0);
    EXPECT_TRUE(dialog->GetButtons().empty()) << "no automatic buttons, whatever the first argument";
}

// Show needs a background to take a size from. Without one it leaves the dialog unshown and the
// cast's dialog slot empty.
TEST_F(ImageDialogTest, WithoutABackgroundNothingIsShown)
{
    auto* dialog = new CastMemberDialogImage(&MainCast(), 3, nullptr);
    dialog->Show(1, 0, -1, -1, false, 200);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
}

// Specs with exit codes 1 and 2 answer Enter and Esc without being set as
// key items; the five-argument Show shows an image dialog the same way.
TEST_F(ImageDialogTest, ButtonSpecsBecomeButtonsThatAnswerEnterAndEsc)
{
    LogListener owner(log, "owner");
    auto* dialog = new ImageDialog(&MainCast(), 3, &owner, log);
    dialog->InitBackground(PlainImage(300, 200, Color(200, 200, 200)), false);
    dialog->InitButton(FramedImage(4, 60, 30), Pt(20, 150), 1, 1);
    dialog->InitButton(FramedImage(4, 60, 30), Pt(200, 150), 2, 2);
    // A spec with no image makes no button, which is why two are counted below and not three.
    dialog->InitButton(nullptr, Pt(100, 150), 5, 0);
    dialog->Show(0, 0, -1, -1, false);
    ASSERT_EQ(dialog->GetButtons().size(), 2u);
    EXPECT_EQ(dialog->GetEnterKeyItem()->GetID(), 1);
    EXPECT_EQ(dialog->GetEscKeyItem()->GetID(), 2);
    EXPECT_EQ(dialog->GetButtons()[1]->GetX(), 200);
    // Centred on the screen: (800 - 300) / 2 = 250. The button's x above stays relative to the
    // dialog.
    EXPECT_EQ(dialog->GetX(), 250);
    EXPECT_TRUE(MainCast().KeyDown(SDLK_ESCAPE, KMOD_NONE, 27, false));
    // The detach reports come before the clicks, so a listener hears of the click when the dialog
    // is already off the cast.
    EXPECT_EQ(log, (Log{"self detached 3", "owner detached 3", "self clicked 3,2,0", "owner clicked 3,2,1"}));
}

// The pop-up: shown at 0.1 (not drawn), it grows to 1.1 in 200 ms after a
// millisecond and settles to 1.0 in 150 ms.
TEST_F(ImageDialogTest, PopUpGrowsPastFullSizeAndSettles)
{
    auto* popup = new CastMemberPopupDialog(&MainCast(), 104, nullptr);
    popup->InitBackground(PlainImage(200, 100, Color(240, 230, 200)), false);
    // Black behind a face with red 240 lets the red at the screen's centre tell whether the pop-up
    // was drawn.
    MainCast().SetBackground(PlainImage(800, 600, Color(0, 0, 0)));
    FrameAt(_now + 10);
    popup->Show(0, 0, -1, -1, false);
    EXPECT_FLOAT_EQ(popup->GetScaleX(), 0.1f);
    FrameAt(_now + 10);
    EXPECT_EQ(stagetest::PixelAt(screen, 400, 300).GetR(), 0) << "too small to be drawn";
    // Taken one 10 ms frame after Show, so times measured from here run 10 ms short of the
    // pop-up's own.
    const unsigned shown = _now;
    float peak = 0.0f;
    unsigned peakAt = 0;
    while (_now < shown + 500) {
        FrameAt(_now + 10);
        // The strict comparison keeps the first frame that reaches the peak, not a later one at
        // the same scale.
        if (popup->GetScaleX() > peak) {
            peak = popup->GetScaleX();
            peakAt = _now - shown;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.001f);
    EXPECT_NEAR(int(peakAt), 210, 30);
    EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.0f);
    EXPECT_TRUE(popup->ScaleIsFullSize());
    EXPECT_GT(stagetest::PixelAt(screen, 400, 300).GetR(), 200) << "drawn at full size";
    EXPECT_EQ(popup->GetFadeInTime(), 200);
    EXPECT_EQ(popup->GetFadeOutTime(), 200);
    EXPECT_EQ(popup->GetShadowPos().x, 7);
    EXPECT_EQ(popup->GetShadowAlpha(), 64);
}

TEST_F(ImageDialogTest, PopUpHoldsAtItsPeakForTheHoldTime)
{
    auto* popup = new CastMemberPopupDialog(&MainCast(), 104, nullptr);
    popup->InitBackground(PlainImage(200, 100, Color(240, 230, 200)), false);
    // Delay 50, grow 100, hold 300 and settle 100 ms: growth ends at 150, the hold at 450 and the
    // settling at 550. The checks fall at 100, halfway through the growth, at 200 and 440, both
    // inside the hold, and at 650, after the end.
    popup->InitScaleToOnShow(0.5f, 1.2f, 100, 300, 100, 50);
    popup->Show(0, 0, -1, -1, false);
    const unsigned shown = _now;
    RunTo(shown + 100);
    EXPECT_LT(popup->GetScaleX(), 1.2f) << "the delay, then growing";
    RunTo(shown + 200);
    EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.2f);
    RunTo(shown + 440);
    EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.2f) << "held";
    RunTo(shown + 650);
    EXPECT_FLOAT_EQ(popup->GetScaleX(), 1.0f);
}

TEST_F(ImageDialogTest, PopUpLimits)
{
    CastMemberPopupDialog popup(nullptr, 1, nullptr);
    // Grow and settle times of 0 are raised to 1, the hold is cut from 2000 to 1000 and the delay
    // from 900 to 500.
    popup.InitScaleToOnShow(0.5f, 1.2f, 0, 2000, 0, 900);
    EXPECT_EQ(popup.GetGrowTime(), 1);
    EXPECT_EQ(popup.GetHoldTime(), 1000);
    EXPECT_EQ(popup.GetSettleTime(), 1);
    EXPECT_EQ(popup.GetDelay(), 500);
    // A second call replaces the first one's values; a delay of 0 is raised to 1.
    popup.InitScaleToOnShow(0.5f, 1.2f, 10, 10, 10, 0);
    EXPECT_EQ(popup.GetDelay(), 1);
}

// The cast tells its attach listener of main and child dialogs; the child's
// own detach reports come before the cast's.
TEST_F(ImageDialogTest, AttachListenerOrder)
{
    // Writes to the same log as the dialogs and the owner, so the order between all three can be
    // checked.
    AttachLog attach(log);
    MainCast().SetDialogAttachListener(&attach);
    LogListener owner(log, "owner");
    auto* main = new ImageDialog(&MainCast(), 1, &owner, log);
    main->InitBackground(PlainImage(300, 200, Color(200, 200, 200)), false);
    main->Show(0, 0, -1, -1, false, 200);
    auto* child = new ImageDialog(&MainCast(), 2, &owner, log);
    child->InitBackground(PlainImage(100, 50, Color(100, 100, 100)), false);
    child->Show(0, 0, -1, -1, true, 200);
    EXPECT_EQ(log, (Log{"attached 1 main", "attached 2 child"}));
    log.clear();
    child->DetachDialog();
    // With the child gone the main dialog is reported as attached again, though it never left the
    // cast.
    EXPECT_EQ(log, (Log{"self detached 2", "owner detached 2", "cast-detached 2 child", "attached 1 main"}));
    // The listener is a local of this test, so the cast must let go of it before it goes out of
    // scope.
    MainCast().SetDialogAttachListener(nullptr);
}

}  // namespace
}  // namespace dialogtest
