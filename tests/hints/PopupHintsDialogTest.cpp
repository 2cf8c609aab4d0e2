// The hint balloon: its pop-in and pop-out, the keys it refuses while it is
// not at full size, what its listener hears and when (only after the
// shrink, a time-out as the done button, once however often it is closed),
// and that it goes for good whoever goes first: the listener, the manager
// or the cast.
#include "PopupHintsFixture.h"

#include <cstdio>

#include "core/Debug.h"
#include "core/LogFile.h"

namespace hinttest {
namespace {

using Balloon = HintsTest;

bool Press(PopupHintsDialog* balloon, SDLKey key)
{
    balloon->KeyDown(key, KMOD_NONE, 0, false);
    return balloon->IsClosing();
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

}  // namespace
}  // namespace hinttest
