// The hint balloon: its pop-in and pop-out, the keys it refuses while it is
// not at full size, what its listener hears and when (only after the
// shrink, a time-out as the done button, once however often it is closed),
// and that it goes for good whoever goes first: the listener, the manager
// or the cast.
#include "PopupHintsFixture.h"

#include <cstdio>

#include "XGameSteps.h"
#include "core/Debug.h"
#include "core/LogFile.h"

namespace hinttest {
namespace {

class Balloon : public HintsTest {
protected:
    // A press and its release where the player clicks, through the cast.
    void ClickAt(Pt at)
    {
        MainCast().MouseDown(at.x, at.y, 1);
        MainCast().MouseUp(at.x, at.y, 1);
    }
    // Runs the frames until the balloon has come to stand at its full size.
    void RunUntilStanding(PopupHintsDialog* balloon)
    {
        for (int frames = 0; frames < 100 && balloon->GetState() != CastMemberDialog::kStatePollTimeout; ++frames)
            RunTo(_now + 10);
        ASSERT_EQ(balloon->GetState(), CastMemberDialog::kStatePollTimeout);
        ASSERT_FLOAT_EQ(balloon->GetScale(), 1.0f);
    }
};

bool Press(PopupHintsDialog* balloon, SDLKey key)
{
    balloon->KeyDown(key, KMOD_NONE, 0, false);
    return balloon->IsClosing();
}

// The done button's middle on the screen.
Pt DoneButtonAt(PopupHintsDialog* balloon)
{
    DialogItem* done = balloon->GetItemByID(PopupHintsDialog::kDoneButtonId);
    if (!done)
        return Pt(-1, -1);
    return Pt(balloon->GetX() + done->GetX() + done->GetW() / 2, balloon->GetY() + done->GetY() + done->GetH() / 2);
}


TEST_F(Balloon, PopsInFromItsStartToItsEnd)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintonce", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    FrameAt(_now + 10);
    EXPECT_TRUE(balloon->IsShown());
    EXPECT_FLOAT_EQ(balloon->GetScale(), 0.5f);
    RunTo(_now + 150);
    EXPECT_GT(balloon->GetScale(), 0.5f);
    // A click made as it pops up was meant for what lay under it: the
    // balloon takes clicks only once it stands.
    EXPECT_FALSE(balloon->AllowInput());
    EXPECT_LT(balloon->GetY(), 620);
    EXPECT_GT(balloon->GetY(), 330);
    PopIn();
    EXPECT_FLOAT_EQ(balloon->GetScale(), 1.0f);
    EXPECT_EQ(balloon->GetAlpha(), 255);
    EXPECT_EQ(balloon->GetX(), 300);
    // Fitted to its one line, the balloon (tail below) came down by the
    // rows it lost.
    EXPECT_EQ(balloon->GetY(), 330 - (balloon->GetH() - kBalloonH));
    EXPECT_EQ(balloon->GetState(), CastMemberDialog::kStatePollTimeout);
    EXPECT_TRUE(balloon->AllowInput());
}

TEST_F(Balloon, RefusesKeysWhileItPopsInAndTellsItsCloseAfterTheShrink)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    RunTo(_now + 150);
    EXPECT_FALSE(Press(balloon, SDLK_RETURN));
    EXPECT_FALSE(Press(balloon, SDLK_ESCAPE));
    PopIn();
    ASSERT_TRUE(Press(balloon, SDLK_ESCAPE));
    EXPECT_TRUE(listener.told.empty()) << "nothing is told at the key press";
    // The hint stays on screen through the whole closing animation.
    RunTo(_now + 380);
    EXPECT_TRUE(m->IsHintOnScreen());
    EXPECT_TRUE(listener.told.empty());
    EXPECT_LT(balloon->GetScale(), 1.0f);
    RunTo(_now + 100);
    EXPECT_EQ(listener.told, std::vector<std::string>{"104,1,0"});
    EXPECT_FALSE(m->IsHintOnScreen());
    RunTo(_now + 30);
    EXPECT_FALSE(MainCast().Contains(balloon)) << "the balloon left its cast and was deleted";
    EXPECT_TRUE(m->GetBalloons().empty());
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
}

// The lessons chain their balloons: the next one pops up where the one
// before stood, its done button where the other's was. The second click of
// a double click on the first came as the next one stood, and closed it
// unread. For its click guard the balloon takes no click (nor lets it
// through to what lies under it); a deliberate click after it closes it.
TEST_F(Balloon, ADoubleClickOnTheBalloonBeforeCannotCloseTheNextUnread)
{
    PopupHintsManager* m = MakeManager();
    const int guard = m->GetDefaultHint().clickGuardMs;
    ASSERT_GT(guard, 100);
    const Pt place(100, 300);
    PopupHintsDialog* next = nullptr;
    listener.onTold = [&] {
        if (next)
            return;
        ASSERT_TRUE(m->ShowHintWithBalloon(u"hintbare", 0, place, 0, true));
        next = m->GetCurrentDialog();
    };
    ASSERT_TRUE(m->ShowHintWithBalloon(u"hintbare", 0, place, 0, false));
    PopupHintsDialog* first = m->GetCurrentDialog();
    RunUntilStanding(first);
    RunTo(_now + guard);
    ASSERT_TRUE(first->TakesClicks());
    // What lies under the balloons, such as the board's orbels.
    auto* under = new stagetest::RecordingMember(&MainCast(), 0, 0, 50, 800, 600);
    const Pt done = DoneButtonAt(first);
    ClickAt(done);
    ASSERT_TRUE(first->IsClosing());
    for (int frames = 0; frames < 100 && !next; ++frames)
        RunTo(_now + 10);
    ASSERT_NE(next, nullptr);
    RunUntilStanding(next);
    ASSERT_EQ(DoneButtonAt(next), done) << "the next balloon's button stands where the first one's stood";
    under->downs = 0;
    const unsigned stood = _now;
    struct Press {
        unsigned after;  // ms after the balloon came to stand
        bool closes;
    };
    const Press presses[] = {{0, false}, {unsigned(guard) - 20, false}, {unsigned(guard) + 10, true}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.after);
        RunTo(stood + p.after);
        ClickAt(done);
        EXPECT_EQ(next->IsClosing(), p.closes);
        EXPECT_EQ(under->downs, 0) << "a refused click reaches nothing under the balloon";
    }
    RunTo(_now + 500);
    EXPECT_EQ(listener.told, (std::vector<std::string>{"104,1,1", "104,1,1"}));
}

// Every click that closes a balloon waits for its guard: its done button,
// its body when any click dismisses it, a click outside it when that
// dismisses it. Enter and Esc close it as soon as it stands.
TEST_F(Balloon, OnlyItsKeysCloseItBeforeItsClickGuardEnds)
{
    enum How { kEnter, kEsc, kDone, kBody, kOutside };
    struct Case {
        const char16* hint;
        How how;
        bool closesAtOnce;
    };
    const Case cases[] = {
        {u"hintbare", kEnter, true},        {u"hintbare", kEsc, true},
        {u"hintbare", kDone, false},        {u"hintlesson", kBody, false},  // any click dismisses it
        {u"hintownbutton", kOutside, false},  // a click outside dismisses it
    };
    PopupHintsManager* m = MakeManager();
    const int guard = m->GetDefaultHint().clickGuardMs;
    size_t closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(dialogtest::Narrow(c.hint) + " " + std::to_string(c.how));
        ASSERT_TRUE(m->ShowHintWithBalloon(c.hint, 0, Pt(100, 300), 0, true));
        PopupHintsDialog* balloon = m->GetCurrentDialog();
        RunUntilStanding(balloon);
        auto act = [&] {
            switch (c.how) {
            case kEnter:
                return Press(balloon, SDLK_RETURN);
            case kEsc:
                return Press(balloon, SDLK_ESCAPE);
            case kDone:
                ClickAt(DoneButtonAt(balloon));
                break;
            case kBody:
                ClickAt(Pt(balloon->GetX() + 20, balloon->GetY() + balloon->GetH() / 2));
                break;
            case kOutside:
                ClickAt(Pt(790, 590));
                break;
            }
            return balloon->IsClosing();
        };
        EXPECT_EQ(act(), c.closesAtOnce);
        if (!c.closesAtOnce) {
            RunTo(_now + guard);
            EXPECT_TRUE(act()) << "a click once the guard is over closes it";
        }
        RunTo(_now + 500);
        EXPECT_EQ(listener.told.size(), ++closed);
        EXPECT_TRUE(m->GetBalloons().empty());
    }
}

TEST_F(Balloon, ATimeOutIsToldAsTheDoneButton)
{
    PopupHintsManager* m = MakeManager();
    // hintlesson's time-out is 1500: it closes 500 ms after the pop-in.
    ASSERT_TRUE(m->ShowHintByName(u"hintlesson", false));
    PopIn();
    RunTo(_now + 400);
    EXPECT_FALSE(m->GetCurrentDialog()->IsClosing());
    RunTo(_now + 200);
    ASSERT_NE(m->GetCurrentDialog(), nullptr);
    EXPECT_TRUE(m->GetCurrentDialog()->IsClosing());
    RunTo(_now + 500);
    EXPECT_EQ(listener.told, std::vector<std::string>{"104,1,0"});
}

TEST_F(Balloon, ClosedTwiceItShrinksAndTellsOnce)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    PopIn();
    // Enter twice in one frame, the screen clearing its dialogs, another Esc.
    ASSERT_TRUE(Press(balloon, SDLK_RETURN));
    EXPECT_FALSE(balloon->EnterKeyPressed());
    RunTo(_now + 200);
    MainCast().ForceDialogsDispose(true);
    EXPECT_FALSE(balloon->EscKeyPressed());
    RunTo(_now + 400);
    EXPECT_EQ(listener.told, std::vector<std::string>{"104,1,0"});
}

TEST_F(Balloon, OtherCuesChangeNothing)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    PopIn();
    balloon->Cue(balloon, 4, 0);
    balloon->Cue(balloon, 1, 0);
    RunTo(_now + 100);
    EXPECT_FALSE(balloon->IsGone());
    EXPECT_TRUE(MainCast().Contains(balloon));
    EXPECT_TRUE(m->IsHintOnScreen());
    EXPECT_TRUE(listener.told.empty());
}

TEST_F(Balloon, TheListenerMayTearDownTheManagerWhenTold)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    listener.onTold = [this] { hints.reset(); };
    PopIn();
    ASSERT_TRUE(Press(balloon, SDLK_ESCAPE));
    RunTo(_now + 500);
    EXPECT_EQ(listener.told.size(), 1u);
    EXPECT_EQ(hints, nullptr);
    RunTo(_now + 30);
    EXPECT_FALSE(MainCast().Contains(balloon));
}

TEST_F(Balloon, AManagerThatGoesTakesItsBalloonsAlong)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    PopIn();
    hints.reset();
    EXPECT_FALSE(MainCast().Contains(balloon));
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
    RunTo(_now + 600);
    EXPECT_TRUE(listener.told.empty()) << "a balloon whose manager went tells nobody";
}

TEST_F(Balloon, ACastClearedUnderItReleasesItForGood)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopIn();
    MainCast().RemoveAll();
    RunTo(_now + 20);
    EXPECT_TRUE(m->GetBalloons().empty());
    EXPECT_FALSE(m->IsHintOnScreen());
    EXPECT_EQ(m->GetCurrentDialog(), nullptr);
}

TEST_F(Balloon, ABalloonThatCannotShowIsClosedAtOnce)
{
    // Another modal dialog holds the cast, and nobody clears it.
    owner.cast = nullptr;
    auto* blocker = new CastMemberDialogImage(&MainCast(), 7, nullptr);
    blocker->InitBackground(PlainImage(50, 50, Color(20, 20, 20)), false);
    blocker->Show(0, 0, 10, 10, false, 0);
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    RunTo(_now + 30);
    EXPECT_EQ(listener.told, std::vector<std::string>{"104,1,0"});
    EXPECT_FALSE(m->IsHintOnScreen());
    EXPECT_TRUE(m->GetBalloons().empty());
    EXPECT_EQ(MainCast().GetDialog(), blocker);
}

TEST_F(Balloon, AShowClosesTheBalloonBefore)
{
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", false));
    PopupHintsDialog* first = m->GetCurrentDialog();
    PopIn();
    ASSERT_TRUE(m->ShowHintByName(u"hintbare", true));
    PopupHintsDialog* second = m->GetCurrentDialog();
    EXPECT_TRUE(first->IsClosing());
    // The first balloon's end leaves its hint on screen: the second one
    // shows it still.
    RunTo(_now + 500);
    EXPECT_EQ(listener.told, std::vector<std::string>{"104,1,0"});
    EXPECT_TRUE(m->IsHintOnScreen());
    EXPECT_TRUE(second->IsShown());
    EXPECT_EQ(MainCast().GetDialog(), second);
}

// A balloon asked to stand partly off the screen is kept on it; the line
// that tools read to close it as a player does names its done button where
// it stands once it is up, not where it was asked to stand.
TEST_F(Balloon, ABalloonKeptOnTheScreenLogsItsDoneButtonWhereItStands)
{
    Debug::AllowDebugDotText(true);
    auto opener = std::make_unique<Debug>(u"Opener");
    ASSERT_TRUE(Debug::HasLog());
    const std::string path = Debug::GetLog()->GetOpenedPath();
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintAt(u"hintonce", -150, 200, -150, 200, 0, false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    PopIn();
    DialogItem* done = balloon->GetItemByID(PopupHintsDialog::kDoneButtonId);
    ASSERT_NE(done, nullptr);
    EXPECT_GE(balloon->GetX(), 0);
    Debug::DebugFlush();
    const std::string log = testsupport::ReadFile(path);
    const std::string key = "Hint hintonce button at ";
    const size_t at = log.rfind(key);
    int bx = -1, by = -1;
    ASSERT_NE(at, std::string::npos) << log;
    ASSERT_EQ(std::sscanf(log.c_str() + at + key.size(), "%d,%d", &bx, &by), 2) << log;
    EXPECT_EQ(bx, balloon->GetX() + done->GetX() + done->GetW() / 2);
    EXPECT_EQ(by, balloon->GetY() + done->GetY() + done->GetH() / 2);
    opener.reset();
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}

// Tools that close a balloon with a click wait for its line that it takes
// clicks, written when its guard is over; its button's place is logged as
// it stands, when Enter and Esc already close it.
TEST_F(Balloon, ItsLogSaysWhenItTakesClicks)
{
    Debug::AllowDebugDotText(true);
    auto opener = std::make_unique<Debug>(u"Opener");
    ASSERT_TRUE(Debug::HasLog());
    const std::string path = Debug::GetLog()->GetOpenedPath();
    auto count = [&path](const std::string& text) {
        Debug::DebugFlush();
        return testsupport::Occurrences(testsupport::ReadFile(path), text);
    };
    PopupHintsManager* m = MakeManager();
    ASSERT_TRUE(m->ShowHintByName(u"hintonce", false));
    PopupHintsDialog* balloon = m->GetCurrentDialog();
    RunUntilStanding(balloon);
    EXPECT_EQ(count("Hint hintonce button at "), 2) << "the manager's line and the standing balloon's";
    RunTo(_now + m->GetDefaultHint().clickGuardMs - 20);
    EXPECT_EQ(count("Hint hintonce takes clicks"), 0);
    RunTo(_now + 30);
    EXPECT_TRUE(balloon->TakesClicks());
    EXPECT_EQ(count("Hint hintonce takes clicks"), 1);
    opener.reset();
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);
}

}  // namespace
}  // namespace hinttest
