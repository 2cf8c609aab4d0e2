// Dialog input and the closing protocol through the cast, as a player's
// presses, drags and keys arrive: what each exit code commits or puts back
// and the order of the reports, Enter and Esc, presses outside modal and
// modeless dialogs, a child dialog taking the keys, keypad digits, hidden
// scroll items and the hover's sound.
#include "DialogFixture.h"

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/File.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"

namespace dialogtest {
namespace {

class SoundLog : public AnimationServices {
public:
    Font* GetFont(const wstring16&) override { return font; }
    Font* font = nullptr;
    int SoundPlay(const wstring16& name, int, CueListener*, int, int) override
    {
        played.push_back(Narrow(name));
        return 1;
    }
    std::vector<std::string> played;
};

// Records the keys that reach the focused text input's editing.
class KeyDialog : public LoggingDialog<CastMemberDialogImage> {
public:
    using LoggingDialog::LoggingDialog;
    struct Key {
        SDLKey key;
        unsigned short character;
        bool alphanumeric;
    };
    std::vector<Key> keys;

protected:
    bool EditFocusedTextInput(SDLKey key, SDLMod, unsigned short character, bool alphanumeric) override
    {
        keys.push_back({key, character, alphanumeric});
        return true;
    }
};

class DialogInputTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        sounds.font = font.get();
        AnimationServices::Install(&sounds);
    }
    void TearDown() override
    {
        AnimationServices::Install(nullptr);
        DialogTest::TearDown();
    }
    // A 300 x 200 dialog (id 1) at (250, 200): check box 10, immediate check
    // box 11, text input 20 holding "  abc  ", and buttons OK (1, exit 1),
    // Cancel (2, exit 2), Stay (3, exit 0) and Other (4, exit 7).
    KeyDialog* MakeDialog(DialogListener* owner)
    {
        auto* dialog = new KeyDialog(&MainCast(), 1, owner, log);
        dialog->InitBackground(PlainImage(300, 200, Color(230, 220, 200)), false);
        dialog->SetCheckBoxImage(FramedImage(4, 20, 20));
        dialog->InitTextFont(font.get(), Color(0, 0, 0), 0, Color(0, 0, 0));
        boxA = dialog->AddCheckBox(u"Sound", 20, 20, 10, false, 8, false, nullptr);
        boxB = dialog->AddCheckBox(u"Music", 20, 50, 11, false, 8, Color(0, 0, 0), font.get(), true, nullptr, 0);
        input = new DialogItem(dialog, kDialogItemTextInput, 20, 80, 20, 1, 120, 24, Color(255, 255, 255), 20, true);
        input->SetTextProperties(u"  abc  ", font.get(), Color(0, 0, 0), 0);
        dialog->GetItems().push_back(input);
        const int exits[4] = {1, 2, 0, 7};
        for (int i = 0; i < 4; ++i)
            buttons[i] = dialog->AddButton(FramedImage(4, 60, 30), 20 + 70 * i, 150, i + 1, exits[i]);
        dialog->Show(0, 0, -1, -1, false, 200);
        RunTo(_now + 400);   // past the cast's guard against early presses
        return dialog;
    }
    Pt Centre(CastMemberDialog* dialog, DialogItem* item) const
    {
        return Pt(dialog->GetX() + item->GetX() + item->GetFrameWidth() / 2,
                  dialog->GetY() + item->GetY() + std::max(item->GetFrameHeight(), 10) / 2);
    }
    void Click(CastMemberDialog* dialog, DialogItem* item)
    {
        const Pt at = Centre(dialog, item);
        MainCast().MouseDown(at.x, at.y, 1);
        MainCast().MouseUp(at.x, at.y, 1);
    }

    SoundLog sounds;
    DialogItem* boxA = nullptr;
    DialogItem* boxB = nullptr;
    DialogItem* input = nullptr;
    DialogItem* buttons[4] = {};
};

// After ticking box 10 (kept for the commit) and box 11 (reported at once),
// a release over each button: what it reports, in order, and what the
// boxes hold afterwards.
TEST_F(DialogInputTest, ReleasesByExitCode)
{
    struct Case {
        const char* name;
        int button;        // index into buttons
        int fadeOut;
        bool refuse;
        Log reports;
        bool stillOpen;
        bool boxA, boxB;   // states afterwards
    };
    const Case cases[] = {
        {"stay", 2, 0, false, {"self clicked 1,3,1", "owner clicked 1,3,1"}, true, true, true},
        {"ok", 0, 0, false,
         {"self set 1,10,0,1", "owner set 1,10,0,1", "self text 1,20,0,abc", "owner text 1,20,0,abc",
          "self detached 1", "owner detached 1", "self clicked 1,1,1", "owner clicked 1,1,1"},
         false, true, true},
        {"ok with a fade-out", 0, 100, false,
         {"self set 1,10,0,1", "owner set 1,10,0,1", "self text 1,20,0,abc", "owner text 1,20,0,abc",
          "self clicked 1,1,1", "owner clicked 1,1,1"},
         false, true, true},
        {"refused ok", 0, 0, true, {}, true, true, true},
        {"cancel", 1, 0, false, {"self detached 1", "owner detached 1", "self clicked 1,2,1", "owner clicked 1,2,1"},
         false, false, false},
        {"other", 3, 0, false, {"self detached 1", "owner detached 1", "self clicked 1,4,1", "owner clicked 1,4,1"},
         false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogListener owner(log, "owner");
        KeyDialog* dialog = MakeDialog(&owner);
        dialog->SetFadeOutTime(c.fadeOut);
        dialog->refuseOK = c.refuse;
        Click(dialog, boxA);
        Click(dialog, boxB);
        EXPECT_EQ(log, (Log{"self set 1,11,0,1", "owner set 1,11,0,1"})) << "only the immediate box reports";
        log.clear();
        Click(dialog, buttons[c.button]);
        EXPECT_EQ(log, c.reports);
        EXPECT_EQ(MainCast().GetDialog() == dialog, c.stillOpen || c.fadeOut > 0);
        EXPECT_EQ(boxA->GetState(), c.boxA);
        EXPECT_EQ(boxB->GetState(), c.boxB);
        EXPECT_EQ(boxA->GetSavedState(), c.name == std::string("ok") || c.fadeOut > 0);
        EXPECT_FALSE(buttons[c.button]->GetState()) << "the pressed look is gone";
        if (c.fadeOut > 0) {
            log.clear();
            RunTo(_now + 200);
            EXPECT_EQ(log, (Log{"self detached 1", "owner detached 1"})) << "the detach follows the fade";
        }
        log.clear();
        dialog->SetFadeOutTime(0);
        dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
        log.clear();
    }
}

// The plain dialog's release closes on any button whose closing is not
// refused, reporting 0 as the how; a refused OK and a clickable text report
// the mouse button and stay, and no button keeps its pressed look.
TEST_F(DialogInputTest, PlainDialogReleaseForm)
{
    LogListener owner(log, "owner");
    auto* dialog = new LoggingDialog<CastMemberDialog>(&MainCast(), 1, &owner, log);
    dialog->AddLine(0, 0, 200, 2, Color(0, 0, 0), 60);
    DialogItem* link = dialog->AddClickableText(u"Details", 10, 10, Color(0, 0, 200), font.get(), 7);
    dialog->SetButtonImages(FramedImage(4, 60, 30), FramedImage(4, 60, 30));
    dialog->Show(1, 0, -1, -1, false);
    RunTo(_now + 400);
    Click(dialog, link);
    EXPECT_EQ(log, (Log{"self clicked 1,7,1", "owner clicked 1,7,1"}));
    log.clear();
    dialog->refuseOK = true;
    Click(dialog, dialog->GetOKButton());
    EXPECT_EQ(log, (Log{"self clicked 1,1,1", "owner clicked 1,1,1"}));
    EXPECT_FALSE(dialog->GetOKButton()->GetState());
    EXPECT_EQ(MainCast().GetDialog(), dialog);
    log.clear();
    Click(dialog, dialog->GetSecondButton());
    EXPECT_EQ(log, (Log{"self detached 1", "owner detached 1", "self clicked 1,2,0", "owner clicked 1,2,0"}));
}

TEST_F(DialogInputTest, DraggedOffAndReleasedOutsideReportsNothing)
{
    LogListener owner(log, "owner");
    KeyDialog* dialog = MakeDialog(&owner);
    DialogItem* stay = buttons[2];
    stay->SetMouseUpSound(u"AU_UP");
    const Pt at = Centre(dialog, stay);
    MainCast().MouseDown(at.x, at.y, 1);
    EXPECT_TRUE(stay->GetState());
    MainCast().MouseDrag(at.x, at.y + 80);
    EXPECT_FALSE(stay->GetState()) << "pressed-looking only while the pointer is on it";
    MainCast().MouseDrag(at.x, at.y);
    EXPECT_TRUE(stay->GetState());
    MainCast().MouseDrag(at.x, at.y + 80);
    MainCast().MouseUp(at.x, at.y + 80, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sounds.played, std::vector<std::string>{"AU_UP"});
    EXPECT_EQ(MainCast().GetDialog(), dialog);
}

// Enter reports an exit-0 item and stays, and honours a refused OK; Esc
// closes whatever its item's exit code or validation says.
TEST_F(DialogInputTest, EnterAndEsc)
{
    struct Case {
        const char* name;
        SDLKey key;
        int item;   // index into buttons
        bool refuse;
        Log reports;
        bool closed;
    };
    const Case cases[] = {
        {"enter on stay", SDLK_RETURN, 2, false, {"self clicked 1,3,0", "owner clicked 1,3,1"}, false},
        {"keypad enter on ok", SDLK_KP_ENTER, 0, false,
         {"self set 1,10,0,0", "owner set 1,10,0,0", "self text 1,20,0,abc", "owner text 1,20,0,abc",
          "self detached 1", "owner detached 1", "self clicked 1,1,0", "owner clicked 1,1,1"},
         true},
        {"enter on a refused ok", SDLK_RETURN, 0, true, {}, false},
        {"esc on a refused ok", SDLK_ESCAPE, 0, true,
         {"self detached 1", "owner detached 1", "self clicked 1,1,0", "owner clicked 1,1,1"}, true},
        {"esc on stay", SDLK_ESCAPE, 2, false,
         {"self detached 1", "owner detached 1", "self clicked 1,3,0", "owner clicked 1,3,1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogListener owner(log, "owner");
        KeyDialog* dialog = MakeDialog(&owner);
        dialog->refuseOK = c.refuse;
        if (c.key == SDLK_ESCAPE)
            dialog->SetEscKeyItem(buttons[c.item]);
        else
            dialog->SetEnterKeyItem(buttons[c.item]);
        EXPECT_TRUE(MainCast().KeyDown(c.key, KMOD_NONE, 0, false)) << "the key is taken either way";
        EXPECT_EQ(log, c.reports);
        EXPECT_EQ(MainCast().GetDialog() != dialog, c.closed);
        dialog->DetachDialog();
        Cast::SafeDelete(&MainCast(), dialog);
        FrameAt(_now + 10);
        log.clear();
    }
}

TEST_F(DialogInputTest, KeysWithoutAKeyItemOrOfOtherKindsAreTakenButDoNothing)
{
    KeyDialog* dialog = MakeDialog(nullptr);
    EXPECT_TRUE(MainCast().KeyDown(SDLK_RETURN, KMOD_NONE, 13, false));
    dialog->SetEnterKeyItem(boxA);
    EXPECT_FALSE(dialog->EnterKeyPressed()) << "only buttons answer Enter";
    EXPECT_FALSE(MainCast().KeyDown(SDLK_a, KMOD_NONE, 'a', true)) << "no focused input: not taken";
    EXPECT_TRUE(log.empty());
}

// A press on the face away from the items drags the dialog; it keeps the
// place it is dropped at, back on the screen, and its priority.
TEST_F(DialogInputTest, DraggingTheDialogByItsFace)
{
    KeyDialog* dialog = MakeDialog(nullptr);
    const int priority = dialog->GetPriority();
    MainCast().MouseDown(255, 205, 1);
    MainCast().MouseDrag(305, 245);
    MainCast().MouseUp(305, 245, 1);
    EXPECT_EQ(dialog->GetX(), 300);
    EXPECT_EQ(dialog->GetY(), 240);
    EXPECT_EQ(dialog->GetPriority(), priority);
    MainCast().MouseDown(305, 245, 1);
    MainCast().MouseDrag(-400, 245);
    MainCast().MouseUp(-400, 245, 1);
    EXPECT_EQ(dialog->GetX(), 0) << "forced back on the screen";
    EXPECT_TRUE(log.empty());
}

// A modal dialog takes every press: one outside it asks for attention; a
// dialog made modeless after Show lets the press reach the member beneath.
TEST_F(DialogInputTest, PressesOutsideModalAndModelessDialogs)
{
    auto* member = new stagetest::RecordingMember(&MainCast(), 10, 10, 5);
    member->AllowInput(true);
    KeyDialog* dialog = MakeDialog(nullptr);
    MainCast().MouseDown(20, 20, 1);
    MainCast().MouseUp(20, 20, 1);
    EXPECT_EQ(member->downs, 0);
    EXPECT_EQ(dialog->GetState(), CastMemberDialog::kStateAttention);
    RunTo(_now + 1000);
    dialog->SetModeless(true);
    MainCast().MouseDown(20, 20, 1);
    MainCast().MouseUp(20, 20, 1);
    EXPECT_EQ(member->downs, 1);
    EXPECT_LE(dialog->GetState(), CastMemberDialog::kStatePollTimeout);
}

TEST_F(DialogInputTest, AChildDialogTakesTheKeysAndThePresses)
{
    LogListener owner(log, "owner");
    KeyDialog* main = MakeDialog(&owner);
    main->SetEnterKeyItem(buttons[2]);
    auto* child = new KeyDialog(&MainCast(), 2, &owner, log);
    child->InitBackground(PlainImage(120, 60, Color(100, 100, 100)), false);
    child->SetEnterKeyItem(child->AddButton(FramedImage(4, 40, 20), 10, 10, 9, 0));
    child->Show(0, 0, -1, -1, true, 200);
    RunTo(_now + 400);
    EXPECT_TRUE(MainCast().KeyDown(SDLK_RETURN, KMOD_NONE, 13, false));
    EXPECT_EQ(log, (Log{"self clicked 2,9,0", "owner clicked 2,9,1"}));
    log.clear();
    Click(child, child->GetEnterKeyItem());
    EXPECT_EQ(log, (Log{"self clicked 2,9,1", "owner clicked 2,9,1"}));
    EXPECT_EQ(child->GetPriority(), -1) << "a click that keeps the dialog open leaves it on top";
    log.clear();
    const Pt onMain = Centre(main, buttons[2]);
    MainCast().MouseDown(onMain.x, onMain.y, 1);
    MainCast().MouseUp(onMain.x, onMain.y, 1);
    EXPECT_TRUE(log.empty()) << "the main dialog under the child hears nothing";
    EXPECT_EQ(child->GetState(), CastMemberDialog::kStateAttention);
    EXPECT_NE(main->GetState(), CastMemberDialog::kStateAttention);
}

// With Num Lock on, keypad digits reach the text input as digits that count
// as alphanumeric.
TEST_F(DialogInputTest, NumLockKeypadDigitsAreAlphanumeric)
{
    KeyDialog* dialog = MakeDialog(nullptr);
    const Pt field = Centre(dialog, input);
    MainCast().MouseDown(field.x + 20, field.y, 1);
    MainCast().MouseUp(field.x + 20, field.y, 1);
    ASSERT_EQ(dialog->GetFocusedTextInput(), input);
    EXPECT_TRUE(MainCast().KeyDown(SDLK_KP7, SDLMod(KMOD_NUM), 0, false));
    EXPECT_TRUE(MainCast().KeyDown(SDLK_KP7, KMOD_NONE, 0, false));
    ASSERT_EQ(dialog->keys.size(), 2u);
    EXPECT_EQ(dialog->keys[0].key, SDLK_7);
    EXPECT_EQ(dialog->keys[0].character, u'7');
    EXPECT_TRUE(dialog->keys[0].alphanumeric);
    EXPECT_EQ(dialog->keys[1].key, SDLK_KP7);
    EXPECT_FALSE(dialog->keys[1].alphanumeric);
}

TEST_F(DialogInputTest, APressOnAHiddenScrollItemReachesTheItemBeneath)
{
    LogListener owner(log, "owner");
    KeyDialog* dialog = MakeDialog(&owner);
    DialogItem* arrow = dialog->AddButton(FramedImage(4, 60, 30), buttons[2]->GetX(), 150, 50, 0);
    dialog->SetUpArrowItem(arrow);
    Click(dialog, arrow);
    EXPECT_EQ(log, (Log{"self clicked 1,3,1", "owner clicked 1,3,1"}));
}

// The over sound plays when the hover starts; a click's own sound keeps it
// from playing again right after the click.
TEST_F(DialogInputTest, HoverPlaysTheOverSoundOnce)
{
    KeyDialog* dialog = MakeDialog(nullptr);
    DialogItem* stay = buttons[2];
    stay->SetMouseOverSound(u"AU_OVER");
    stay->SetMouseDownSound(u"AU_DOWN");
    const Pt at = Centre(dialog, stay);
    manager->MouseMove(at.x, at.y);
    RunTo(_now + 50);
    EXPECT_TRUE(stay->GetHover());
    EXPECT_EQ(sounds.played, std::vector<std::string>{"AU_OVER"});
    MainCast().MouseDown(at.x, at.y, 1);
    MainCast().MouseUp(at.x, at.y, 1);
    RunTo(_now + 50);
    EXPECT_TRUE(stay->GetHover());
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"AU_OVER", "AU_DOWN"}));
    manager->MouseMove(10, 10);
    RunTo(_now + 50);
    manager->MouseMove(at.x, at.y);
    RunTo(_now + 50);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"AU_OVER", "AU_DOWN", "AU_OVER"}));
}

// A tooltip appears while the pointer rests on its item and goes when it
// leaves; it goes with its dialog, and a cast destroyed with a tooltip up
// deletes each member once.
TEST_F(DialogInputTest, TooltipsFollowThePointerAndGoWithTheDialog)
{
    testsupport::TempDir dir;
    testsupport::WriteFile(dir.Path() + "/tip.cfg", "[font]\nfont=FONT_TIP\n[bodytext]\nline1=Leave the journey\n");
    ConfigFile tips(File::FromNative(dir.Path() + "/tip.cfg"));
    KeyDialog* dialog = MakeDialog(nullptr);
    DialogItem* stay = buttons[2];
    stay->SetTooltipCfg(&tips);
    const Pt at = Centre(dialog, stay);
    manager->MouseMove(at.x, at.y);
    RunTo(_now + 50);
    auto* tooltip = static_cast<CastMemberTooltip*>(stay->GetTooltipMember());
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(MainCast().Contains(tooltip));
    EXPECT_TRUE(tooltip->IsVisible());
    manager->MouseMove(10, 10);
    RunTo(_now + 50);
    EXPECT_FALSE(tooltip->IsVisible());
    manager->MouseMove(at.x, at.y);
    RunTo(_now + 50);
    EXPECT_TRUE(tooltip->IsVisible());
    EXPECT_EQ(stay->GetTooltipMember(), tooltip) << "made once, shown again";
    Cast::SafeDelete(&MainCast(), dialog);
    RunTo(_now + 20);
    EXPECT_FALSE(MainCast().Contains(tooltip));

    KeyDialog* second = MakeDialog(nullptr);
    buttons[2]->SetTooltipCfg(&tips);
    manager->MouseMove(Centre(second, buttons[2]).x, Centre(second, buttons[2]).y);
    RunTo(_now + 50);
    ASSERT_NE(buttons[2]->GetTooltipMember(), nullptr);
    // The fixture's tear-down destroys the cast with this tooltip up.
}

}  // namespace
}  // namespace dialogtest
