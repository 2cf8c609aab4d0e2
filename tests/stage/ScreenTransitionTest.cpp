/*
 * Runs a cross-fade between two full-screen pictures, red then blue, and checks what the listener
 * hears, what is painted and who owns the replaced image. Start only puts the transition in the
 * manager; the work happens as Frame is called with rising times in milliseconds, so each test
 * steps the clock past the moment it checks. The fixture provides the pictures, the first
 * background and the shared log, and takes the background off the cast before freeing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageScreen.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ScreenTransitionCrossFade.h"

using stagetest::PixelAt;
using stagetest::ScreenTest;

namespace {

// Writes down the transition's calls and the fade's cues in their order.
class OrderLog : public CueListener {
public:
    void ScreenTransitionBegun() override { events.push_back("begun"); }
    void ScreenTransitionEnded() override { events.push_back("ended"); }
    void Cue(CastMember*, int code, int) override { events.push_back("cue " + std::to_string(code)); }
    std::vector<std::string> events;
};

class TransitionTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        oldPicture = Solid(Color(255, 0, 0, 255));
        newPicture = Solid(Color(0, 0, 255, 255));
        old = new Image(oldPicture.get());
        fresh = std::make_unique<Image>(newPicture.get());
        MainCast().SetBackground(old);
        // The fade layer is laid under the first member below the fade
        // priority; this one sits in a corner out of the way.
        corner = new stagetest::ColorMember(&MainCast(), 790, 590, 1, Color(0, 255, 0, 255), 10);
        corner->AllowNegativePriority(true);
        // Negative priorities are allowed first because this value can drop below zero: a fade
        // priority of 0 gives -1.
        corner->SetPriority(MainCast().GetFadePriority() - 1, true);
        Frame(1);
    }
    void TearDown() override
    {
        // The cast must let go of the image before the delete below, or it would keep a pointer to
        // freed memory.
        MainCast().SetBackground(nullptr);
        delete old;
        ScreenTest::TearDown();
    }
    std::unique_ptr<Canvas> Solid(Color c)
    {
        auto canvas = std::make_unique<Canvas>(800, 600, screen->format);
        canvas->Clear(c);
        return canvas;
    }

    std::unique_ptr<Canvas> oldPicture;
    std::unique_ptr<Canvas> newPicture;
    Image* old = nullptr;                 // deleted here unless the transition deletes it
    std::unique_ptr<Image> fresh;
    stagetest::ColorMember* corner = nullptr;
    OrderLog log;
};

}  // namespace

TEST_F(TransitionTest, TheListenerHearsBegunThenTheFadeCueThenEnded)
{
    ScreenTransitionCrossFade cross(manager.get(), fresh.get(), 1000, &log);
    cross.Start();
    EXPECT_EQ(manager->GetScreenTransition(), &cross);
    EXPECT_TRUE(manager->ScreenTransitionPending());
    // Other fades are refused from Start on, before the transition has had a frame.
    EXPECT_FALSE(manager->FadeOut(100, nullptr, false));
    Frame(10);
    EXPECT_EQ(log.events, std::vector<std::string>({"begun"}));
    EXPECT_EQ(MainCast().GetBackground(), fresh.get());
    EXPECT_TRUE(manager->FadingOut());
    // The transition begins at 10 and lasts 1000 ms, so the frame at 1100 is the first one past
    // its end at 1010.
    for (unsigned t = 100; t <= 1100; t += 100)
        Frame(t);
    EXPECT_EQ(log.events, std::vector<std::string>({"begun", "cue 8", "ended"}));
    EXPECT_EQ(manager->GetScreenTransition(), nullptr);
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    EXPECT_TRUE(manager->FadeOut(100, nullptr, false));
    MainCast().SetBackground(nullptr);
}

TEST_F(TransitionTest, HalfWayTheOldScreenAndTheNewPictureShareTheArea)
{
    ScreenTransitionCrossFade cross(manager.get(), fresh.get(), 1000, &log);
    cross.Start();
    Frame(10);
    Frame(510);
    // The colours are checked against the alpha actually reached. At 128, red is cut to 128 and
    // then to 128 * 128 / 255 = 64, while blue comes to 127.
    const int alpha = manager->GetMasterAlpha();
    ASSERT_NEAR(alpha, 128, 2);
    const Color shown = PixelAt(manager->GetPaintCanvas()->GetSurface(), 100, 100);
    // The old screen at alpha over black, then the new picture at 255 -
    // alpha over that.
    EXPECT_NEAR(shown.GetR(), alpha * alpha / 255, 3);
    EXPECT_NEAR(shown.GetB(), 255 - alpha, 3);
    EXPECT_EQ(shown.GetG(), 0);
    for (unsigned t = 600; t <= 1100; t += 100)
        Frame(t);
    EXPECT_EQ(PixelAt(manager->GetPaintCanvas()->GetSurface(), 100, 100), Color(0, 0, 255, 255));
    MainCast().SetBackground(nullptr);
}

TEST_F(TransitionTest, ATransitionStartedDuringAFadeWaitsForItsEnd)
{
    manager->SetMasterAlpha(0);
    ASSERT_TRUE(manager->FadeIn(200, nullptr, false));
    ScreenTransitionCrossFade cross(manager.get(), fresh.get(), 300, &log);
    cross.Start();
    // The fade-in is asked for after the frame at 1 and takes 200 ms, so 100 falls inside it and
    // 250 past it.
    Frame(100);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(manager->ScreenTransitionPending());
    Frame(250);
    Frame(260);
    EXPECT_EQ(log.events, std::vector<std::string>({"begun"}));
    for (unsigned t = 300; t <= 700; t += 100)
        Frame(t);
    EXPECT_EQ(log.events.back(), "ended");
    MainCast().SetBackground(nullptr);
}

TEST_F(TransitionTest, TheReplacedBackgroundIsDeletedOnlyWhenAsked)
{
    // Counted after SetUp, so both the old and the fresh image are included.
    const int images = Image::GetClassUseCount();
    ScreenTransitionCrossFade cross(manager.get(), fresh.get(), 100, &log);
    cross.DeletePrevBackgroundImage();
    cross.Start();
    Frame(10);
    EXPECT_EQ(Image::GetClassUseCount(), images - 1);
    // The transition has already deleted the old image; without this, TearDown would delete it a
    // second time.
    old = nullptr;
    for (unsigned t = 50; t <= 200; t += 50)
        Frame(t);
    EXPECT_EQ(MainCast().GetBackground(), fresh.get());
    MainCast().SetBackground(nullptr);
}

TEST_F(TransitionTest, ATransitionFromABlackScreenEndsAtOnceAndFreesTheFades)
{
    manager->SetMasterAlpha(0);
    ScreenTransitionCrossFade cross(manager.get(), fresh.get(), 300, &log);
    cross.Start();
    // With the master alpha at 0 there is no old screen left to fade, so one frame is enough
    // despite the 300 ms asked for.
    Frame(10);
    EXPECT_EQ(log.events.back(), "ended");
    EXPECT_EQ(manager->GetScreenTransition(), nullptr);
    EXPECT_TRUE(manager->FadeOut(100, nullptr, false));
    MainCast().SetBackground(nullptr);
}

TEST_F(TransitionTest, EasingTablesAndAForgottenTransition)
{
    struct Case {
        int type, n;
        bool table;
    } cases[] = {{3, 100, true}, {4, 90, true}, {5, 83, true}, {6, 50, true}, {7, 90, true}, {9, 100, false}};
    for (const Case& c : cases) {
        ScreenTransition t(manager.get(), nullptr, 100, nullptr);
        t.SetTimeTransform(c.type, 2.0f);
        EXPECT_EQ(t.GetEasing().type, c.type);
        EXPECT_EQ(t.GetEasing().n, c.n) << c.type;
        EXPECT_EQ(t.GetEasing().table != nullptr, c.table) << c.type;
        EXPECT_DOUBLE_EQ(t.GetEasing().factor, 2.0);
    }
    {
        // The inner block destroys a started transition before any frame runs. The manager must
        // have dropped its pointer by then, or the frame below would use a dead object.
        ScreenTransition gone(manager.get(), nullptr, 100, nullptr);
        gone.Start();
    }
    EXPECT_EQ(manager->GetScreenTransition(), nullptr);
    Frame(20);
}
