// The dialog member on a real screen: the size and buttons row Show works
// out, centring, the two ways of detaching and what each reports, the
// time-out, the attention blink and dimming, and showing again.
#include "DialogFixture.h"

#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "core/NextChange.h"
#include "stage/Cast.h"

namespace dialogtest {
namespace {

using Dialog = LoggingDialog<CastMemberDialog>;

class CastMemberDialogTest : public DialogTest {
protected:
    // A dialog whose one item, a line, makes it 200 x 100 when shown.
    Dialog* MakeDialog(int id = 7, DialogListener* owner = nullptr)
    {
        auto* dialog = new Dialog(&MainCast(), id, owner, log);
        dialog->AddLine(0, 0, 180, 2, Color(0, 0, 0), 100);
        return dialog;
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(CastMemberDialogTest, ShowWithoutButtonsSizesToItsItemsAndCentres)
{
    Dialog* dialog = MakeDialog();
    dialog->AddText(u"Hello", 10, 30, 0, Color(0, 0, 0), font.get());
    dialog->Show(0, 0, -1, -1, false);
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetW(), 200) << "the widest item plus 20";
    EXPECT_EQ(dialog->GetH(), 100);
    EXPECT_EQ(dialog->GetX(), 300);
    EXPECT_EQ(dialog->GetY(), 250);
    EXPECT_TRUE(dialog->GetButtons().empty());
    EXPECT_EQ(MainCast().GetDialog(), dialog);
}

// The automatic buttons: Show(1) makes Cancel then OK, both on the bottom
// row with Cancel rightmost; Show(2) makes one OK that is also the Esc item.
TEST_F(CastMemberDialogTest, AutomaticButtonsGoIntoTheBottomRow)
{
    struct Case {
        int buttons;
        std::vector<int> ids;        // in item order
        std::vector<int> exits;
        bool escIsOK;
    };
    const Case cases[] = {
        {1, {2, 1}, {2, 1}, false},
        {2, {1}, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        Dialog* dialog = MakeDialog();
        Image* ok = FramedImage(4, 60, 30);
        Image* cancel = FramedImage(4, 50, 30);
        dialog->SetButtonImages(ok, cancel);
        dialog->Show(c.buttons, 0, -1, -1, false);
        const std::vector<DialogItem*>& buttons = dialog->GetButtons();
        ASSERT_EQ(buttons.size(), c.ids.size());
        // The line reaches y 100; the first button reserves its row below.
        const int height = 100 + 30 + 17;
        EXPECT_EQ(dialog->GetH(), height);
        int right = dialog->GetW() - 15;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->GetID(), c.ids[i]);
            EXPECT_EQ(buttons[i]->GetExit(), c.exits[i]);
            EXPECT_EQ(buttons[i]->GetX() + buttons[i]->GetFrameWidth(), right) << "right to left, 7 apart";
            EXPECT_EQ(buttons[i]->GetY(), height - 30) << "on the bottom edge";
            right = buttons[i]->GetX() - 7;
        }
        EXPECT_EQ(dialog->GetEscKeyItem() == dialog->GetSecondButton(), c.escIsOK);
        EXPECT_EQ(dialog->GetOKButton() == nullptr, c.buttons == 2);
        dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
}

TEST_F(CastMemberDialogTest, EveryButtonGoesToTheRowButCustomButtonsKeepTheirPlace)
{
    Dialog* dialog = MakeDialog();
    DialogItem* button = dialog->AddButton(FramedImage(4, 40, 20), 5, 5, 3, 0);
    DialogItem* custom = dialog->AddCustomButton(FramedImage(2, 30, 20), 8, 9, 4, 2, 0);
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_EQ(button->GetY(), dialog->GetH() - 20);
    EXPECT_EQ(custom->GetX(), 8);
    EXPECT_EQ(custom->GetY(), 9);
}

// Centring: the screen's middle plus the centre offset; a dialog larger
// than the screen goes to the right and bottom edge (negative places).
TEST_F(CastMemberDialogTest, CentreTable)
{
    struct Case {
        int w, h, offsetX, offsetY;
        int x, y;
    };
    const Case cases[] = {
        {200, 100, 0, 0, 300, 250},
        {200, 100, 10, -20, 310, 230},
        {900, 700, 0, 0, -100, -100},
        {800, 100, 0, 0, 0, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        CastMemberDialog::SetCenterOffset(c.offsetX, c.offsetY);
        Dialog* dialog = MakeDialog();
        dialog->CreateCanvas(c.w, c.h);
        dialog->Show(0, 0, -1, -1, false);
        EXPECT_EQ(dialog->GetX(), c.x);
        EXPECT_EQ(dialog->GetY(), c.y);
        dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
    CastMemberDialog::SetCenterOffset(0, 0);
}

TEST_F(CastMemberDialogTest, ShowAtAPlaceAndWithoutAnythingToShow)
{
    Dialog* placed = MakeDialog(1);
    placed->Show(0, 0, 40, 60, false);
    EXPECT_EQ(placed->GetX(), 40);
    EXPECT_EQ(placed->GetY(), 60);
    placed->DetachDialog();

    auto* empty = new Dialog(&MainCast(), 2, nullptr, log);
    empty->Show(0, 0, -1, -1, false);
    EXPECT_FALSE(empty->IsShown()) << "no items and no background: nothing to show";
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
}

// Without a fade-out the dialog leaves the dialog slot inside DetachDialog
// and stays, shown, in its cast; with one it stays current (taking no
// input) until the fade ends, then leaves the cast.
TEST_F(CastMemberDialogTest, DetachWithAndWithoutFadeOut)
{
    LogListener owner(log, "owner");
    Dialog* dialog = MakeDialog(7, &owner);
    dialog->Show(0, 0, -1, -1, false);
    dialog->DetachDialog();
    EXPECT_EQ(log, (Log{"self detached 7", "owner detached 7"}));
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
    EXPECT_TRUE(MainCast().Contains(dialog));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->AllowInput());
    EXPECT_EQ(dialog->GetListener(), nullptr) << "a detached dialog forgets its owner";
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_EQ(MainCast().GetDialog(), nullptr) << "Show on a dialog still marked shown does nothing";

    log.clear();
    Dialog* fading = MakeDialog(8, &owner);
    fading->SetFadeOutTime(200);
    fading->Show(0, 0, -1, -1, false);
    FrameAt(_now + 10);
    fading->DetachDialog();
    EXPECT_EQ(MainCast().GetDialog(), fading);
    EXPECT_FALSE(fading->AllowInput());
    EXPECT_TRUE(log.empty());
    RunTo(_now + 250);
    EXPECT_EQ(log, (Log{"self detached 8", "owner detached 8"}));
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
    EXPECT_FALSE(fading->IsShown());
    EXPECT_FALSE(MainCast().Contains(fading));

    // Shown again it comes back into its manager's cast; its reports now go
    // to the dialog itself only.
    log.clear();
    fading->Show(0, 0, -1, -1, false);
    EXPECT_TRUE(fading->IsShown());
    EXPECT_EQ(MainCast().GetDialog(), fading);
    fading->SetFadeOutTime(0);
    fading->DetachDialog();
    EXPECT_EQ(log, (Log{"self detached 8"}));
}

TEST_F(CastMemberDialogTest, FadeTimesAreCutAndTheBorderClamped)
{
    Dialog* dialog = MakeDialog();
    dialog->InitFade(9000, 7000, 200);
    EXPECT_EQ(dialog->GetFadeInTime(), 5000);
    EXPECT_EQ(dialog->GetFadeOutTime(), 5000);
    EXPECT_EQ(dialog->GetFadeTargetAlpha(), 200);
    dialog->InitBorders(Color(), Color(), 14);
    EXPECT_EQ(dialog->GetBorderWidth(), 10);
    dialog->InitBorders(Color(), Color(), -3);
    EXPECT_EQ(dialog->GetBorderWidth(), 0);
}

TEST_F(CastMemberDialogTest, FadeInGoesToTheTargetAlpha)
{
    Dialog* dialog = MakeDialog();
    dialog->InitFade(200, 0, 180);
    FrameAt(2000);
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_EQ(dialog->GetAlpha(), 0);
    RunTo(2100);
    EXPECT_GT(dialog->GetAlpha(), 40) << "the first fade starts at the frame's time, not at construction";
    EXPECT_LT(dialog->GetAlpha(), 140);
    RunTo(2250);
    EXPECT_EQ(dialog->GetAlpha(), 180);
}

// The time-out: a dialog built and shown at once times out t ms after it
// was built for t above a second, after one second for shorter ones, and
// never for 0; one shown later counts from the first poll after Show.
TEST_F(CastMemberDialogTest, TimeOutTable)
{
    struct Case {
        int timeout;
        unsigned showAfter;   // ms after construction
        int expected;         // ms after construction; -1 never
    };
    const Case cases[] = {
        {2500, 0, 2500},
        {500, 0, 1000},
        {0, 0, -1},
        {2000, 3000, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        log.clear();
        LogListener owner(log, "owner");
        const unsigned built = _now;
        Dialog* dialog = MakeDialog(5, &owner);
        RunTo(built + c.showAfter);
        dialog->Show(0, c.timeout, -1, -1, false);
        int at = -1;
        while (_now < built + 6000 && at < 0) {
            FrameAt(_now + 10);
            if (!log.empty())
                at = int(_now - built);
        }
        if (c.expected < 0) {
            EXPECT_EQ(at, -1);
        } else {
            EXPECT_NEAR(at, c.expected, 150);
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(log[0], "self timesup 5");
            EXPECT_EQ(log[1], "owner timesup 5");
            EXPECT_EQ(MainCast().GetDialog(), nullptr) << "it detaches after the report";
        }
        dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
}

// A dialog without a time-out asks for no frames of its own once shown: a
// loop that wakes only when the cast announces a change draws none while it
// waits; one with a time-out is woken for it and no sooner.
TEST_F(CastMemberDialogTest, AWaitingDialogAsksForFramesOnlyForItsTimeOut)
{
    struct Case {
        int timeout;
        int maxFrames;   // woken frames from 2 s to 8 s after Show
    } cases[] = {
        {0, 0},
        {6000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeout);
        log.clear();
        LogListener owner(log, "owner");
        Dialog* dialog = MakeDialog(5, &owner);
        const unsigned shown = _now;
        dialog->Show(0, c.timeout, -1, -1, false);
        RunTo(shown + 2000);
        int frames = 0;
        while (_now < shown + 8000) {
            const unsigned wait = MainCast().TimeToNextChange(_now);
            if (wait == NextChange::kNone)
                break;
            FrameAt(_now + std::max(wait, 1u));
            ++frames;
        }
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(Has("owner timesup 5"), c.timeout > 0);
        if (MainCast().GetDialog() == dialog)
            dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
    }
}

// A press outside a modal dialog whose Enter item is a button blinks that
// button three times, 130 ms a step; without an Enter item the dialog dims
// by 64 and comes back.
TEST_F(CastMemberDialogTest, AttentionBlinksTheEnterButtonOrDims)
{
    Dialog* dialog = MakeDialog();
    DialogItem* ok = dialog->AddButton(FramedImage(4, 40, 20), -1, -1, 1, 1);
    dialog->SetEnterKeyItem(ok);
    dialog->Show(0, 0, -1, -1, false);
    RunTo(_now + 400);   // past the cast's guard against early presses
    MainCast().MouseDown(5, 5, 1);
    std::vector<std::pair<unsigned, bool>> changes;
    bool hover = ok->GetHover();
    const unsigned pressed = _now;
    while (_now < pressed + 1000) {
        FrameAt(_now + 10);
        if (ok->GetHover() != hover) {
            hover = ok->GetHover();
            changes.push_back({_now - pressed, hover});
        }
    }
    ASSERT_EQ(changes.size(), 6u);
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, i % 2 == 0);
        EXPECT_NEAR(int(changes[i].first), 10 + 130 * int(i), 20);
    }
    EXPECT_FALSE(ok->GetSpecialMode());
    EXPECT_EQ(dialog->GetState(), CastMemberDialog::kStatePollTimeout);

    dialog->DetachDialog();
    Dialog* plain = MakeDialog(9);
    plain->Show(0, 0, -1, -1, false);
    RunTo(_now + 400);
    MainCast().MouseDown(5, 5, 1);
    int lowest = 255;
    const unsigned dimmed = _now;
    while (_now < dimmed + 400) {
        FrameAt(_now + 10);
        lowest = std::min(lowest, plain->GetAlpha());
    }
    EXPECT_EQ(lowest, 255 - 64);
    EXPECT_EQ(plain->GetAlpha(), 255);
}

TEST_F(CastMemberDialogTest, ModelessBeforeTheFirstShowIsUndoneButAfterADetachKept)
{
    Dialog* dialog = MakeDialog(1);
    dialog->SetModeless(true);
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_FALSE(dialog->IsModeless()) << "Show puts back the modeless flag saved at the last detach";
    dialog->SetModeless(true);
    dialog->SetFadeOutTime(10);
    dialog->DetachDialog();
    RunTo(_now + 50);
    dialog->Show(0, 0, -1, -1, false);
    EXPECT_TRUE(dialog->IsModeless());
}

TEST_F(CastMemberDialogTest, AChildDialogGoesOverTheMainOneAndTakesPriorityMinusOne)
{
    AttachLog attach(log);
    MainCast().SetDialogAttachListener(&attach);
    Dialog* main = MakeDialog(1);
    main->Show(0, 0, -1, -1, false);
    Dialog* child = MakeDialog(2);
    child->Show(0, 0, -1, -1, true);
    EXPECT_EQ(MainCast().GetDialog(), child);
    EXPECT_EQ(child->GetPriority(), -1);
    Dialog* refused = MakeDialog(3);
    refused->Show(0, 0, -1, -1, true);
    EXPECT_FALSE(refused->IsShown()) << "one child at a time";
    child->DetachDialog();
    EXPECT_EQ(MainCast().GetDialog(), main);
    const Log expected = {"attached 1 main", "attached 2 child", "self detached 2", "cast-detached 2 child",
                          "attached 1 main"};
    EXPECT_EQ(log, expected);
    MainCast().SetDialogAttachListener(nullptr);
}

}  // namespace
}  // namespace dialogtest
