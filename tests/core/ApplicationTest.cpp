/*
 * Runs the application's static main loop on SDL's own event queue and checks what it dispatches,
 * in which order, and which code it answers. The fixture builds one recording handler for a test;
 * the test queues events, calls Execute and compares the recorded calls. The handler ends the run
 * itself by calling Quit from DoIt. The registered application, the quit code and the drop shadow
 * switches are static, so tests forget the application before building another and put changed
 * switches back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventHandler.h"

namespace {

// Records what the main loop calls, in order.
class RecordingApp : public EventHandler {
public:
    std::vector<std::string> calls;
    int passesBeforeQuit = 1;
    int doIts = 0;
    bool exited = false;
    std::vector<unsigned> idles;

    void OnKeyDown(SDLKey key, SDLMod, unsigned short) override
    {
        calls.push_back("key" + std::to_string(key));
    }
    void OnMouseMove(unsigned short x, unsigned short, short, short, bool, bool, bool, bool) override
    {
        calls.push_back("move" + std::to_string(x));
    }
    void OnIdle(unsigned ms) override
    {
        idles.push_back(ms);
        calls.push_back("idle");
    }
    void DoIt() override
    {
        ++doIts;
        calls.push_back("doit");
        // The pass is counted before the comparison, so the default of 1 quits in the first pass,
        // and a value of 3 gives three passes.
        if (doIts >= passesBeforeQuit) {
            Quit(0);
        }
    }
    void OnExit() override
    {
        exited = true;
        EventHandler::OnExit();
    }
};

class ApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An application built while another is registered sets the quit code to -2, so the old
        // one is forgotten first; otherwise the check for 0 below would fail.
        Application::ForgetApplication();
        app = std::make_unique<RecordingApp>();
        ASSERT_EQ(Application::GetQuitCode(), 0);
        SDL_Event e;
        // Building the application brings SDL up, which may queue events of its own. They are
        // drained here so that a test meets the events it pushed.
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override
    {
        // The handler goes before SDL is shut down, so its destructor still runs with SDL up.
        app.reset();
        Application::ForgetApplication();
        SDL_Quit();
    }
    static void PushMotion(int x)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Uint16>(x);
        SDL_PushEvent(&e);
    }
    static void PushKey(SDLKey key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void PushQuit()
    {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<RecordingApp> app;
};

}  // namespace

TEST_F(ApplicationFixture, OnlyTheLastMotionOfAPassIsDispatchedAfterTheOthers)
{
    // Motions 1 and 2 are superseded by 3, and the key is dispatched at once. The key therefore
    // comes first although it was pushed between the motions.
    PushMotion(1);
    PushMotion(2);
    PushKey(SDLK_a);
    PushMotion(3);
    EXPECT_EQ(Application::Execute(0, nullptr), 0);
    std::vector<std::string> expected = {"key" + std::to_string(SDLK_a), "move3", "doit"};
    EXPECT_EQ(app->calls, expected);
    EXPECT_TRUE(app->exited);
}

TEST_F(ApplicationFixture, QuitEventEndsTheDrainAndSkipsDoIt)
{
    PushKey(SDLK_b);
    PushQuit();
    PushKey(SDLK_c);
    EXPECT_EQ(Application::Execute(0, nullptr), 0);
    std::vector<std::string> expected = {"key" + std::to_string(SDLK_b)};
    EXPECT_EQ(app->calls, expected);
    EXPECT_EQ(app->doIts, 0);
    EXPECT_TRUE(app->exited);
    // The event after the quit is still in SDL's queue.
    SDL_Event e;
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_EQ(e.type, SDL_KEYDOWN);
    EXPECT_EQ(e.key.keysym.sym, SDLK_c);
}

TEST_F(ApplicationFixture, IdlePassesReportTheIdleSpell)
{
    app->passesBeforeQuit = 3;
    // A tick count of 0 means "not idle yet"; let the clock leave 0 first.
    SDL_Delay(2);
    EXPECT_EQ(Application::Execute(0, nullptr), 0);
    // Three passes without events give three idle calls. The first one opens the idle spell, so it
    // reports 0 ms.
    ASSERT_EQ(app->idles.size(), 3u);
    EXPECT_EQ(app->idles[0], 0u);
    EXPECT_NE(Application::GetIdleTime(), 0u);
}

TEST_F(ApplicationFixture, ExecuteReturnsTheQuitCode)
{
    struct QuitWithCode : RecordingApp {
        void DoIt() override { Quit(-5); }
    };
    // The fixture's own handler has to go first, or the new one would count as a second
    // application and start with code -2.
    app.reset();
    Application::ForgetApplication();
    app = std::make_unique<QuitWithCode>();
    EXPECT_EQ(Application::Execute(0, nullptr), -5);
}

TEST_F(ApplicationFixture, FailedOnInitReturnsMinusFourAndStillExits)
{
    struct FailingInit : RecordingApp {
        bool OnInit(int, char**) override { return false; }
    };
    app.reset();
    Application::ForgetApplication();
    auto failing = std::make_unique<FailingInit>();
    // The -4 is the answer of Execute alone; the stored quit code stays 0, as the last check
    // shows.
    EXPECT_EQ(Application::Execute(0, nullptr), -4);
    EXPECT_TRUE(failing->exited);
    EXPECT_EQ(Application::GetQuitCode(), 0);
}

TEST_F(ApplicationFixture, SecondApplicationObjectSetsMinusTwo)
{
    // The fixture's handler is still registered here. The newcomer asks to quit with -2 and yet
    // takes over the registration.
    RecordingApp second;
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), -2);
    EXPECT_EQ(Application::GetApplication(), &second);
}

TEST(ApplicationStatics, AnApplicationGoneIsNoLongerTheOneAnswered)
{
    Application::ForgetApplication();
    {
        RecordingApp gone;
        EXPECT_EQ(Application::GetApplication(), &gone);
    }
    EXPECT_EQ(Application::GetApplication(), nullptr);
    // One that was replaced leaves its successor in place when it goes.
    auto first = std::make_unique<RecordingApp>();
    RecordingApp second;
    // The older object is destroyed after the newer one registered, so its destructor must not
    // clear a registration that is no longer its own.
    first.reset();
    EXPECT_EQ(Application::GetApplication(), &second);
    Application::ForgetApplication();
    SDL_Quit();
}

TEST(ApplicationStatics, ExecuteWithoutApplicationIsMinusThree)
{
    Application::ForgetApplication();
    EXPECT_EQ(Application::Execute(0, nullptr), -3);
}

TEST(ApplicationStatics, DialogShadowsNeedBothSwitches)
{
    struct Row { bool all, dialogs, expected; };
    for (Row r : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false}, Row{false, false, false}}) {
        Application::AllowDropShadows(r.all);
        Application::AllowDialogDropShadows(r.dialogs);
        EXPECT_EQ(Application::DialogDropShadowsAllowed(), r.expected);
    }
    // Both switches are static and outlive this test, so they are left on for the tests that
    // follow.
    Application::AllowDropShadows(true);
    Application::AllowDialogDropShadows(true);
}

TEST(ApplicationStartup, FailedSdlInitEndsWithMinusOneWithoutStarting)
{
    // An unknown video driver makes SDL's own initialisation fail.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    Application::ForgetApplication();
    struct NeverStarts : RecordingApp {
        bool started = false;
        bool OnInit(int, char**) override
        {
            started = true;
            return true;
        }
    };
    NeverStarts app;
    // The failure shows right after construction, before Execute is called. Execute then answers
    // the stored -1 without calling OnInit, but still calls OnExit.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), -1);
    EXPECT_EQ(Application::Execute(0, nullptr), -1);
    EXPECT_FALSE(app.started);
    EXPECT_TRUE(app.exited);
    Application::ForgetApplication();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
