// The message box on the shipped message-box configuration: it pops in
// with its overshoot, refuses keys until it has settled, answers its
// buttons at once, shrinks away from wherever it is when closed and then
// deletes itself; a field naming it reads null from then on.
#include "../dialogs/ShippedDataFixture.h"

#include "flow/AnimatedDialog.h"

namespace flowtest {
namespace {

// Fixture that builds boxes from the shipped configuration and shows them in the main cast. The
// tests move the clock on in steps and read scale, position and alpha between them, while the
// box's messages to its owner collect in the shared log. A box deletes itself once it has closed,
// so tests that outlive it watch it through a Ref, not the raw pointer.
class Box : public dialogtest::ShippedDataTest {
protected:
    AnimatedDialog* Make(const char16* section, int id, int targetX = -1, int targetY = -1)
    {
        ConfigFile* cfg = Resources::GetCfg(u"CFG_MESSAGEBOX");
        EXPECT_NE(cfg, nullptr);
        auto* box = new AnimatedDialog(cfg, &MainCast(), id, &owner, targetX, targetY);
        box->Init(cfg, section);
        box->Show(0, 0, -1, -1, false, 200);
        return box;
    }
    // Judges by the log, not by what KeyDown returns: a press counts as answered only if it added
    // a line at once.
    bool Press(AnimatedDialog* box, SDLKey key)
    {
        const size_t before = log.size();
        box->KeyDown(key, KMOD_NONE, 0, false);
        return log.size() > before;
    }

    dialogtest::LogListener owner{log, "owner"};
};

TEST_F(Box, PopsInWithItsOvershootAndShrinksAwayWhenAnswered)
{
    AnimatedDialog::Ref ref;
    AnimatedDialog* box = ref = Make(u"quitconfirmation", 102);
    // 400,300 is the middle of the screen, so the box grows around a fixed centre; a box 301 wide
    // would give 400 - 150 = 250.
    const int cx = 400 - box->GetW() / 2;
    const int cy = 300 - box->GetH() / 2;
    FrameAt(_now + 10);
    EXPECT_FLOAT_EQ(box->GetScale(), 0.5f);
    EXPECT_EQ(box->GetAlpha(), 0);
    EXPECT_EQ(box->GetX(), cx);
    EXPECT_EQ(box->GetY(), cy);
    RunTo(_now + 150);
    EXPECT_GT(box->GetScale(), 0.5f);
    EXPECT_FALSE(Press(box, SDLK_RETURN)) << "no answer before the box has settled";
    RunTo(_now + 150);
    // About 310 ms in, the scale is past full size; only the next 200 ms bring it back to exactly
    // 1.
    EXPECT_NEAR(box->GetScale(), 1.03f, 0.01f);
    RunTo(_now + 200);
    EXPECT_FLOAT_EQ(box->GetScale(), 1.0f);
    EXPECT_EQ(box->GetAlpha(), 255);
    Shoot("-animated-box.bmp");

    // The answer is told at the press; the box leaves after its shrink.
    ASSERT_TRUE(Press(box, SDLK_RETURN));
    EXPECT_EQ(log.back(), "owner clicked 102,1,1");
    EXPECT_TRUE(box->IsClosing());
    EXPECT_FALSE(Press(box, SDLK_RETURN)) << "a second press is not answered";
    // 200 ms after the answer the box is still shrinking and must still be in the cast; 300 ms
    // later it must be gone.
    RunTo(_now + 200);
    EXPECT_EQ(ref.Get(), box);
    EXPECT_TRUE(MainCast().Contains(box));
    EXPECT_GT(box->GetScale(), 0.5f);
    RunTo(_now + 300);
    EXPECT_EQ(ref.Get(), nullptr) << "the box deleted itself";
    EXPECT_FALSE(MainCast().Contains(box));
    EXPECT_EQ(MainCast().GetDialog(), nullptr);
    EXPECT_EQ(log.back(), "owner detached 102");
}

TEST_F(Box, ClosedDuringItsPopInItShrinksFromWhereItIs)
{
    AnimatedDialog::Ref ref;
    AnimatedDialog* box = ref = Make(u"restartboard", 105);
    RunTo(_now + 120);
    // Taken before closing, since the closing animation has to start from this value and not from
    // full size.
    const float reached = box->GetScale();
    ASSERT_GT(reached, 0.55f);
    ASSERT_LT(reached, 1.0f);
    box->DetachDialog();
    FrameAt(_now + 10);
    EXPECT_GE(box->GetScale(), reached - 0.001f) << "the swell starts from the scale reached";
    EXPECT_LT(box->GetScale(), 1.0f);
    RunTo(_now + 700);
    EXPECT_EQ(ref.Get(), nullptr);
    // The whole log is compared, so closing without an answer must report the detach and no click.
    EXPECT_EQ(log, dialogtest::Log{"owner detached 105"});
}

TEST_F(Box, ComesInFromItsTargetPoint)
{
    AnimatedDialog* box = Make(u"returntomainmenu", 101, 60, 480);
    EXPECT_EQ(box->GetTarget(), Pt(60, 480));
    FrameAt(_now + 10);
    EXPECT_EQ(box->GetX(), 60);
    EXPECT_EQ(box->GetY(), 480);
    RunTo(_now + 500);
    EXPECT_EQ(box->GetX(), 400 - box->GetW() / 2);
    EXPECT_EQ(box->GetY(), 300 - box->GetH() / 2);
}

TEST_F(Box, KeepsItsOwnFadesWhateverItsLayoutAsks)
{
    AnimatedDialog* box = Make(u"losedialog", 103);
    // Read after Init and Show, when any fade from the layout section would already have been
    // applied.
    EXPECT_EQ(box->GetFadeInTime(), 1);
    EXPECT_EQ(box->GetFadeOutTime(), 1);
}

TEST_F(Box, AFieldNamesOneBoxAndForgetsItWhenItGoes)
{
    // Held by pointer so that this field can be destroyed while the box still lives.
    auto second = std::make_unique<AnimatedDialog::Ref>();
    AnimatedDialog::Ref first;
    AnimatedDialog* box = first = Make(u"restartboard", 105);
    *second = box;
    EXPECT_EQ(first.Get(), nullptr) << "the last field set names the box";
    EXPECT_EQ(second->Get(), box);
    // A field that goes first leaves nothing behind in the box.
    second.reset();
    RunTo(_now + 500);
    // The box goes after the field that named it, so its deletion must not reach for that field.
    box->DetachDialog();
    RunTo(_now + 600);
    EXPECT_FALSE(MainCast().Contains(box));
}

TEST_F(Box, ABoxThatCannotShowAnswersItsEscButton)
{
    // Another modal dialog holds the cast's dialog slot.
    auto* blocker = new CastMemberDialogImage(&MainCast(), 7, nullptr);
    blocker->InitBackground(PlainImage(50, 50, Color(20, 20, 20)), false);
    blocker->Show(0, 0, 10, 10, false, 0);
    AnimatedDialog::Ref ref;
    ref = Make(u"returntofamilytree", 106);
    RunTo(_now + 30);
    // Return logs button 1 in the first test; here it is button 2, with no key pressed.
    EXPECT_EQ(log, dialogtest::Log{"owner clicked 106,2,1"});
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
}  // namespace flowtest
