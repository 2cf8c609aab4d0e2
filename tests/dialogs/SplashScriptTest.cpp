// The splash screen on a dummy screen with a real framework and manager:
// the page sequence driven by the screen fades' cues, the timing of the
// first page and of the menu, the loading poll, refused fades, quitting,
// groups loaded before the splash asked for them, and the sub-scripts.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "InstallFolderFixture.h"
#include "core/Application.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "core/TickSource.h"
#include "dialogs/SplashScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMember.h"
#include "stage/CastMemberTextImage.h"
#include "core/Rectangle.h"
#include "stage/ScreenTransition.h"
#include "ScriptScreen.h"

namespace {

class RecordingFramework : public Framework {
public:
    void DoCPUCheck() override { ++cpuChecks; }
    void CreateCursors(ConfigFile* cfg, Cast* cast) override { cursors.emplace_back(cfg, cast); }
    int cpuChecks = 0;
    std::vector<std::pair<ConfigFile*, Cast*>> cursors;
};

// Records each state with the frame time it ran at. The loaded groups can
// be decided by the test; by default the loader's answer counts.
class RecordingSplash : public SplashScript {
public:
    using SplashScript::SplashScript;
    struct Run {
        int state;
        unsigned at;
    };
    void DoState(int state) override
    {
        runs.push_back({state, GetFrameTime()});
        SplashScript::DoState(state);
    }
    bool GroupLoaded(const wstring16& cfg, const wstring16& section) const override
    {
        if (!decideLoading) {
            return SplashScript::GroupLoaded(cfg, section);
        }
        for (const wstring16& name : loaded) {
            if (name == section) {
                return true;
            }
        }
        return false;
    }
    void ShowLoadingImage() override
    {
        ++loadingShows;
        SplashScript::ShowLoadingImage();
    }
    std::vector<int> States() const
    {
        std::vector<int> states;
        for (const Run& run : runs) {
            if (states.empty() || states.back() != run.state) {
                states.push_back(run.state);
            }
        }
        return states;
    }
    unsigned FirstAt(int state) const
    {
        for (const Run& run : runs) {
            if (run.state == state) {
                return run.at;
            }
        }
        return 0;
    }
    std::vector<Run> runs;
    bool decideLoading = true;
    std::vector<wstring16> loaded = {u"Fonts", u"MenuSounds", u"Music", u"mainmenuimages"};
    int loadingShows = 0;
};

// A page of n pages, each shown for 300 ms with 100 ms fades.
std::string Pages(int n)
{
    std::string text = "[splashpages]\r\n";
    for (int i = 1; i <= n; ++i) {
        const std::string k = "splash" + std::to_string(i);
        text += k + "img=page.bmp\r\n" + k + "displaytime=300\r\n" + k + "fadetime=100\r\n";
    }
    return text;
}

class SplashTest : public InstallFolderFixture, public ScriptScreen<RecordingFramework, RecordingSplash> {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        StartClock();
        Install("cfg/configs.cfg",
                "[Cfgs]\r\nCFG_SPLASH=cfg/splash.cfg\r\nCFG_LOADING=cfg/loading.cfg\r\n"
                "CFG_FONTS=cfg/fonts.cfg\r\nCFG_AUDIO=cfg/audio.cfg\r\nCFG_IMAGES=cfg/images.cfg\r\n");
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
        Install("cfg/fonts.cfg", "[Fonts]\r\n");
        Install("cfg/audio.cfg", "[MenuSounds]\r\n[Music]\r\n");
        Install("cfg/images.cfg", "[mainmenuimages]\r\n[fbc_images]\r\n");
        Install("cfg/loading.cfg",
                "[Init]\r\nImageFile=page.bmp\r\nMove=10,10\r\nPriority=-10\r\nFirstState=1\r\n"
                "[State1]\r\nAlpha=255\r\n[State100]\r\nHide=1\r\n");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        SDL_Surface* page = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        ASSERT_EQ(SDL_SaveBMP(page, "page.bmp"), 0);
        SDL_FreeSurface(page);
    }
    // Builds the framework, the screen and the script with these pages and
    // this full-screen setting.
    template <class Splash = RecordingSplash>
    void Start(int pages, bool fullScreen = false)
    {
        Install("cfg/splash.cfg", Pages(pages));
        User("game.cfg", std::string("[game]\r\nfullscreen=") + (fullScreen ? "1" : "0") + "\r\n");
        OpenScreen<Splash>();
    }
    void TearDown() override
    {
        CloseScreen();
        SDL_Quit();
        Application::SetQuitRequested(false);
        InstallFolderFixture::TearDown();
    }
    void Frame()
    {
        manager->DoIt();
        manager->Render();
    }
    // Frames every 10 ms until the script has run the state or the clock
    // passes the limit; a pause lets the loader thread run between frames.
    bool RunUntil(int state, unsigned limit = 20000, bool yield = false)
    {
        while (Ticks() < limit) {
            Ticks() += 10;
            Frame();
            if (!script->runs.empty() && script->runs.back().state == state) {
                return true;
            }
            if (yield) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return false;
    }
};

}  // namespace

TEST_F(SplashTest, PagesFollowOneAnotherOnTheFadeCues)
{
    struct Row {
        int pages;
        std::vector<int> states;
    };
    const Row rows[] = {
        {0, {0, 1, 6, 20, 100}},
        {1, {0, 1, 2, 3, 4, 5, 1, 6, 20, 100}},
        {2, {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6, 20, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pages);
        Start(row.pages);
        ASSERT_TRUE(RunUntil(SplashScript::kGame));
        EXPECT_EQ(script->States(), row.states);
        EXPECT_EQ(script->GetPageCounter(), row.pages + 1);
        if (row.pages > 0) {
            // The page stays its display time after its fade-in has ended.
            EXPECT_GE(script->FirstAt(4) - script->FirstAt(3), 300u);
            EXPECT_LT(script->FirstAt(4) - script->FirstAt(3), 320u);
            EXPECT_NE(manager->GetCast()->GetBackground(), nullptr);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SplashTest, StartAppliesTheSettingsAndQueuesTheFirstGroups)
{
    Start(0);
    Application::AllowDialogDropShadows(false);
    RunUntil(SplashScript::kStart);
    EXPECT_EQ(framework->GetScript(), script.get());
    EXPECT_EQ(framework->cpuChecks, 1);
    EXPECT_TRUE(Application::DialogDropShadowsAllowed());
    EXPECT_EQ(manager->GetMasterAlpha(), 0);
    EXPECT_EQ(manager->GetMinimumVideoMemory(), 32767u);
    ASSERT_EQ(framework->cursors.size(), 1u);
    EXPECT_EQ(framework->cursors[0].first, Resources::GetCfg(u"CFG_SPLASH"));
    EXPECT_EQ(framework->cursors[0].second, script->GetMenuCast());
    EXPECT_EQ(manager->GetCast(), script->GetMenuCast());
}

TEST_F(SplashTest, FullScreenWaitsBeforeTheFirstPageAndTheMenu)
{
    struct Row {
        bool fullScreen;
        unsigned firstPage;   // from state 0 to state 1
        unsigned menu;        // from state 6 to state 20
    };
    const Row rows[] = {{false, 10, 10}, {true, 2000, 1500}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fullScreen);
        Start(0, row.fullScreen);
        ASSERT_TRUE(RunUntil(SplashScript::kMainMenu));
        // Frames come every 10 ms, so a wait of 1 ms shows as one frame.
        EXPECT_EQ(script->FirstAt(1) - script->FirstAt(0), row.firstPage);
        EXPECT_EQ(script->FirstAt(20) - script->FirstAt(6), row.menu);
        TearDown();
        SetUp();
    }
}

TEST_F(SplashTest, LoadingImageShowsOnceWhileTheMenuImagesAreMissing)
{
    Start(0);
    script->loaded = {u"Fonts", u"MenuSounds", u"Music"};
    ASSERT_TRUE(RunUntil(SplashScript::kWaitForLoading));
    const unsigned waitFrom = Ticks();
    while (Ticks() < waitFrom + 1000) {
        Ticks() += 10;
        Frame();
    }
    EXPECT_EQ(script->GetState(), SplashScript::kWaitForLoading);
    // Polled every 100 ms, shown at the first poll and kept up after it.
    int polls = 0;
    for (const RecordingSplash::Run& run : script->runs) {
        polls += run.state == SplashScript::kWaitForLoading ? 1 : 0;
    }
    EXPECT_GE(polls, 10);
    EXPECT_LE(polls, 11);
    EXPECT_TRUE(script->LoadingShown());
    CastMember* loading = script->GetMenuLoadingMember();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(script->GetMenuCast()->Contains(loading));
    EXPECT_EQ(script->GetMenuCast()->GetCastMembers().size(), 1u);

    script->loaded.push_back(u"mainmenuimages");
    ASSERT_TRUE(RunUntil(SplashScript::kMainMenu));
    EXPECT_FALSE(script->LoadingShown());
    EXPECT_EQ(loading->GetState(), SplashScript::kLoadingEndState);
    // The menu images stay queued for the menu; the others are cleared.
    EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_FONTS", u"Fonts"));
    EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"MenuSounds"));
    EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_AUDIO", u"Music"));
    EXPECT_TRUE(Resources::ResourcesInQueue(u"CFG_IMAGES", u"mainmenuimages"));
}

// Without an image file the loading image is a text member.
TEST_F(SplashTest, LoadingImageWithoutAFileIsAText)
{
    Install("cfg/loading.cfg", "[Init]\r\nText=Loading\r\nMove=10,10\r\nPriority=-10\r\n[State100]\r\nHide=1\r\n");
    Start(0);
    script->loaded = {u"Fonts"};
    ASSERT_TRUE(RunUntil(SplashScript::kWaitForLoading));
    ASSERT_TRUE(script->LoadingShown());
    EXPECT_NE(dynamic_cast<CastMemberTextImage*>(script->GetMenuLoadingMember()), nullptr);
}

TEST_F(SplashTest, NoLoadingImageBeforeTheFontsAreLoaded)
{
    Start(0);
    script->loaded = {};
    ASSERT_TRUE(RunUntil(SplashScript::kWaitForLoading));
    Ticks() += 500;
    Frame();
    EXPECT_EQ(script->loadingShows, 0);
    EXPECT_FALSE(script->LoadingShown());
}

// A transition in progress refuses every fade and no cue ever comes: the
// script must go on by itself, to the menu and out of the program.
TEST_F(SplashTest, RefusedFadesDoNotHangTheScript)
{
    Start(2);
    // Its fade-out outlasts the test, so the transition never ends.
    ScreenTransition transition(manager.get(), nullptr, 1000000, nullptr);
    manager->ScheduleScreenTransition(&transition);
    ASSERT_TRUE(RunUntil(SplashScript::kGame, 5000));
    EXPECT_EQ(script->States(), (std::vector<int>{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 6, 20, 100}));
    script->ChangeState(SplashScript::kQuit);
    ASSERT_TRUE(RunUntil(SplashScript::kQuitNow, 8000));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), 0);
    manager->ScheduleScreenTransition(nullptr);
}

TEST_F(SplashTest, QuitFadesOutOverHalfASecondAndEndsWithZero)
{
    Start(0);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    manager->SetMasterAlpha(255);
    script->ChangeState(SplashScript::kQuit);
    ASSERT_TRUE(RunUntil(SplashScript::kQuitNow));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), 0);
    EXPECT_EQ(manager->GetMasterAlpha(), 0);
    const unsigned fade = script->FirstAt(92) - script->FirstAt(91);
    EXPECT_GE(fade, 500u);
    EXPECT_LE(fade, 520u);
}

TEST_F(SplashTest, CuesOutsideTheirStatesAreIgnored)
{
    Start(1);
    ASSERT_TRUE(RunUntil(SplashScript::kPageFadeIn));
    script->Cue(nullptr, 8, 0);   // a fade-out end while fading in
    script->Cue(nullptr, 6, 0);
    EXPECT_EQ(script->GetState(), SplashScript::kPageFadeIn);
    EXPECT_EQ(script->GetNextState(), -1);
    script->Cue(nullptr, 7, 0);
    EXPECT_EQ(script->GetNextState(), SplashScript::kPageShown);
}

// Groups another screen loaded first are never queued again; the splash
// counts them as loaded instead of waiting for a queue record that never
// comes. A group whose configuration does not exist cannot hold it up.
TEST_F(SplashTest, GroupsLoadedBeforeTheSplashCountAsLoaded)
{
    Install("cfg/configs.cfg",
            "[Cfgs]\r\nCFG_SPLASH=cfg/splash.cfg\r\nCFG_LOADING=cfg/loading.cfg\r\n"
            "CFG_FONTS=cfg/fonts.cfg\r\nCFG_AUDIO=cfg/audio.cfg\r\n");
    Start(0);
    script->decideLoading = false;
    for (const char16* section : {u"MenuSounds", u"Music"}) {
        ASSERT_GE(Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", section, nullptr, 0), 1);
    }
    for (int i = 0; i < 2000 && !(Resources::IsGroupLoaded(u"CFG_AUDIO", u"MenuSounds") &&
                                  Resources::IsGroupLoaded(u"CFG_AUDIO", u"Music"));
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Resources::ClearQueuedResource(u"CFG_AUDIO", u"MenuSounds");
    Resources::ClearQueuedResource(u"CFG_AUDIO", u"Music");
    ASSERT_TRUE(RunUntil(SplashScript::kMainMenu, 20000, true));
}

TEST_F(SplashTest, WithAMainMenuStateTwentyStaysForTheMenu)
{
    struct MenuSplash : RecordingSplash {
        using RecordingSplash::RecordingSplash;
        bool UsingMainMenu() override { return true; }
    };
    Start<MenuSplash>(0);
    ASSERT_TRUE(RunUntil(SplashScript::kMainMenu));
    Ticks() += 1000;
    Frame();
    EXPECT_EQ(script->States(), (std::vector<int>{0, 1, 6, 20}));
}

TEST_F(SplashTest, TrackerOnlyWhenTheSettingsAskForItAndMadeOnce)
{
    struct Row {
        const char* setting;
        bool made;
    };
    for (const Row& row : {Row{"0", false}, Row{"1", true}}) {
        SCOPED_TRACE(row.setting);
        Install("cfg/splash.cfg", Pages(0));
        User("game.cfg", std::string("[game]\r\nbetatracker=") + row.setting + "\r\n");
        framework = std::make_unique<RecordingFramework>();
        script = std::make_unique<RecordingSplash>(framework.get(), nullptr);
        Tracker* tracker = script->GetTracker();
        EXPECT_EQ(tracker != nullptr, row.made);
        EXPECT_EQ(script->GetTracker(), tracker);
        script.reset();
        framework.reset();
    }
}

TEST(SplashSubScripts, RunInAttachOrderAndOnlyDestroyedOnesAreDeleted)
{
    struct Sub : Script {
        Sub(std::vector<int>& log, int id, int& deaths) : _log(log), _id(id), _deaths(deaths) {}
        ~Sub() override { ++_deaths; }
        void DoScript(unsigned) override { _log.push_back(_id); }
        bool KeyDown(SDLKey, SDLMod, unsigned short, bool) override
        {
            _log.push_back(-_id);
            return true;
        }
        void AdjustPauseTime(unsigned ms) override { _log.push_back(int(ms) + _id); }
        std::vector<int>& _log;
        int _id;
        int& _deaths;
    };
    std::vector<int> log;
    int deaths = 0;
    SplashScript script(nullptr, nullptr);
    script.ChangeState(50, 0);   // keeps the start state from running without a framework
    auto* a = new Sub(log, 1, deaths);
    auto* b = new Sub(log, 2, deaths);
    auto* c = new Sub(log, 3, deaths);
    Sub kept(log, 4, deaths);
    script.AttachSubScript(a);
    script.AttachSubScript(nullptr);
    script.AttachSubScript(b);
    script.AttachSubScript(c);
    script.SetSubScript(&kept);
    script.DoScript(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    log.clear();
    EXPECT_FALSE(script.KeyDown(SDLK_a, KMOD_NONE, 'a', true));
    script.AdjustPauseTime(100);
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -3, -4, 101, 102, 103, 104}));

    script.DetachSubScript(b);
    script.DestroySubScript(a);
    script.DestroySubScript(a);   // no longer listed: nothing happens
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(script.SubScriptCount(), 1u);
    log.clear();
    script.DoScript(2);
    EXPECT_EQ(log, (std::vector<int>{3, 4}));
    script.DestroySubScripts();
    EXPECT_EQ(deaths, 2);
    delete b;
    script.SetSubScript(nullptr);
}
