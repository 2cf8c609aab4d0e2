// The main menu on a dummy screen with a real framework and manager: the
// way from the splash to the idle menu, into the game and back, restarts,
// refused fades, quitting, the buttons' routing, the player-name text and
// the start from a saved game named on the command line.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "core/Application.h"
#include "core/ConfigFilePlayers.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "core/TickSource.h"
#include "dialogs/ConfigFileMenu.h"
#include "dialogs/MainMenuScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "core/Rectangle.h"
#include "stage/ScreenTransition.h"
#include "ScriptScreen.h"

namespace {

class QuietFramework : public Framework {
public:
    void DoCPUCheck() override {}
    void CreateCursors(ConfigFile*, Cast*) override {}
};

// Records the states run and what the menu's buttons asked for, and lets
// the test decide whether the menu images are loaded.
class RecordingMenu : public MainMenuScript {
public:
    using MainMenuScript::MainMenuScript;
    void DoState(int state) override
    {
        states.push_back(state);
        MainMenuScript::DoState(state);
    }
    bool GroupLoaded(const wstring16& cfg, const wstring16& section) const override
    {
        // Only the menu's own test is held up; the splash has waited already.
        if (section == u"mainmenuimages" && !menuImagesLoaded && states.back() == kMainMenu) {
            return false;
        }
        return MainMenuScript::GroupLoaded(cfg, section);
    }
    void InitGame() override { ++inits; }
    void DestroyGame() override { ++destroys; }
    void ShowOptions() override { calls.push_back("options"); }
    void ShowRules() override { calls.push_back("rules"); }
    void ShowPlayAsDialog(int variant) override { calls.push_back("player " + std::to_string(variant)); }
    void ShowURL(wstring16 url) override { calls.push_back("url " + Debug::WS2S(url)); }
    // The states run, with repeats of one state folded into one entry.
    std::vector<int> Path() const
    {
        std::vector<int> path;
        for (int s : states) {
            if (path.empty() || path.back() != s) {
                path.push_back(s);
            }
        }
        return path;
    }
    std::vector<int> states;
    std::vector<std::string> calls;
    bool menuImagesLoaded = true;
    int inits = 0;
    int destroys = 0;
};

const char* const kMenuCfg =
    "[background]\r\nimg=img_bg\r\nfadetime=200\r\nslidersound=AU_X\r\nnumstartbuttons=3\r\n"
    "[welcome]\r\npos=10,10\r\nwidth=300\r\njustify=2\r\nfont=FONT20\r\npri=5\r\n"
    "[startbutton1]\r\nimg=img_btn\r\npos=100,100\r\n"
    "[startbutton2]\r\npos=100,160\r\n"
    "[startbutton3]\r\nimg=img_btn\r\npos=100,220\r\n"
    "[playerbutton]\r\nimg=img_btn\r\npos=10,300\r\npri=5\r\nalpha=255\r\n"
    "[optionsbutton]\r\nimg=img_btn\r\npos=60,300\r\npri=5\r\nalpha=200\r\n"
    "[rulesbutton]\r\nimg=img_btn\r\npos=110,300\r\npri=5\r\nalpha=255\r\n"
    "[quitbutton]\r\nimg=img_btn\r\npos=160,300\r\npri=5\r\nalpha=255\r\n"
    "[hostlink]\r\nhere=500,10\r\n"
    "[animations]\r\nnum=0\r\n";

class MainMenuTest : public InstallFolderFixture, public ScriptScreen<QuietFramework, RecordingMenu> {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        StartClock();
        Install("cfg/configs.cfg",
                "[Cfgs]\r\nCFG_SPLASH=cfg/splash.cfg\r\nCFG_FONTS=cfg/fonts.cfg\r\nCFG_AUDIO=cfg/audio.cfg\r\n"
                "CFG_IMAGES=cfg/images.cfg\r\nCFG_SKIN=cfg/skin.cfg\r\nCFG_STRINGS=cfg/strings.cfg\r\n");
        Install("cfg/vendor.cfg",
                "[vendor]\r\nname=Tolv\r\n[hostlink]\r\nurl=https://host.example/\r\nrelpos=here\r\nimg=link.bmp\r\n"
                "[distlink]\r\nurl=https://dist.example/\r\nrelpos=\r\n");
        Install("cfg/splash.cfg", "[splashpages]\r\n");
        Install("cfg/skin.cfg", "[theme]\r\nmusic=music\r\n");
        Install("cfg/strings.cfg", "[text]\r\nWelcome=Welcome,\r\nFrom=from\r\n");
        Install("cfg/fonts.cfg", "[Fonts]\r\nFONT20=" + std::string(GAME_DIR) + "/fonts/DejaVuSans.ttf,20\r\n");
        Install("cfg/audio.cfg", "[MenuSounds]\r\n[Music]\r\n[GameSounds]\r\n");
        Install("cfg/images.cfg",
                "[mainmenuimages]\r\nimg_bg=bg.bmp\r\nimg_btn=btn.bmp,4,1\r\n[fbc_images]\r\n"
                "[gameimages]\r\nimg_gamesheet=bg.bmp\r\n");
        PlatformFiles::MakeDirectories(install + "/cfg/mainmenu");
        Install("cfg/mainmenu/mainmenu.cfg", kMenuCfg);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        for (const auto& [file, w, h] : {std::tuple{"bg.bmp", 16, 16}, {"btn.bmp", 160, 20}, {"link.bmp", 160, 20}}) {
            SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
            SDL_FillRect(s, nullptr, 0x336699);
            ASSERT_EQ(SDL_SaveBMP(s, file), 0);
            SDL_FreeSurface(s);
        }
    }
    void Start(const std::string& players = "")
    {
        User("game.cfg", "[game]\r\nfullscreen=0\r\n");
        if (!players.empty()) {
            User("players.cfg", players);
        }
        OpenScreen();
    }
    void TearDown() override
    {
        CloseScreen();
        SDL_Quit();
        Application::SetQuitRequested(false);
        Framework::SetSaveGameToLaunch(wstring16());
        InstallFolderFixture::TearDown();
    }
    // The loader thread fills the groups the frame queued before the next.
    void Frame()
    {
        manager->DoIt();
        manager->Render();
        WaitForTheLoader();
    }
    bool RunUntil(int state, unsigned limit = 20000)
    {
        const unsigned end = Ticks() + limit;
        while (Ticks() < end) {
            Ticks() += 10;
            Frame();
            if (!script->states.empty() && script->states.back() == state) {
                return true;
            }
        }
        return false;
    }
    void RunFor(unsigned ms)
    {
        const unsigned end = Ticks() + ms;
        while (Ticks() < end) {
            Ticks() += 10;
            Frame();
        }
    }
    // The path from a state on.
    std::vector<int> PathFrom(int state) const
    {
        std::vector<int> path = script->Path();
        auto it = std::find(path.rbegin(), path.rend(), state);
        return it == path.rend() ? std::vector<int>{} : std::vector<int>(it.base() - 1, path.end());
    }

};

const char* const kAnnPlays = "[players]\r\nAnn=1\r\n[info]\r\nn=2\r\ncurplayer=Ann\r\n";

}  // namespace

TEST_F(MainMenuTest, AfterTheSplashTheMenuBuildsFadesInAndWaits)
{
    Start();
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_EQ(PathFrom(20), (std::vector<int>{20, 21, 22, 23}));
    EXPECT_TRUE(script->MenuObjectsCreated());
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    EXPECT_TRUE(manager->MasterInput());
    ConfigFileMenu* cfg = script->GetMenuConfig();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(Resources::GetCfg(u"CFG_MAINMENU"), cfg);
    EXPECT_EQ(cfg->GetParent(), Resources::GetCfg(u"CFG_SKIN"));
    EXPECT_EQ(script->GetMenuCast()->GetBackground(), cfg->GetBackgroundImage());
    // The fade-in ran over the configured fade time.
    EXPECT_FALSE(manager->FadingIn());
    // The game's groups are asked for while the menu waits.
    EXPECT_TRUE(Resources::ResourcesQueuedOrLoaded(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages"));
}

TEST_F(MainMenuTest, MenuImagesNotLoadedShowLoadingAndPollEveryFiftyMs)
{
    Start();
    script->menuImagesLoaded = false;
    ASSERT_TRUE(RunUntil(SplashScript::kMainMenu));
    const size_t before = script->states.size();
    RunFor(500);
    const size_t polls = script->states.size() - before;
    EXPECT_GE(polls, 9u);
    EXPECT_LE(polls, 11u);
    EXPECT_EQ(script->GetState(), SplashScript::kMainMenu);
    EXPECT_FALSE(script->MenuObjectsCreated());
    script->menuImagesLoaded = true;
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
}

TEST_F(MainMenuTest, ButtonsFromTheConfigurationWithIdsNamesAndLooks)
{
    Start();
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    // The second start button's record has no image: no button, slot empty.
    ASSERT_NE(script->GetStartButton(0), nullptr);
    EXPECT_EQ(script->GetStartButton(1), nullptr);
    ASSERT_NE(script->GetStartButton(2), nullptr);
    EXPECT_EQ(script->GetStartButton(0)->GetID(), 1);
    EXPECT_EQ(script->GetStartButton(2)->GetID(), 3);
    EXPECT_EQ(script->GetStartButton(2)->GetName(), u"startButton 2");
    struct Row {
        CastMemberButton* button;
        int id;
        const char16* name;
    };
    for (const Row& row : {Row{script->GetQuitButton(), 16, u"QuitButton"},
                           Row{script->GetOptionsButton(), 17, u"OptionsButton"},
                           Row{script->GetRulesButton(), 18, u"RulesButton"},
                           Row{script->GetHostLinkButton(), 19, u"host button"},
                           Row{script->GetPlayerButton(), 20, u"PlayerButton"}}) {
        ASSERT_NE(row.button, nullptr) << Debug::WS2S(row.name);
        EXPECT_EQ(row.button->GetID(), row.id);
        EXPECT_EQ(row.button->GetName(), row.name);
        EXPECT_TRUE(script->GetMenuCast()->Contains(row.button));
    }
    EXPECT_EQ(script->GetOptionsButton()->GetAlpha(), 200);
    EXPECT_EQ(script->GetHostLinkButton()->GetX(), 500);
    // The distributor link names no position key: no button.
    EXPECT_EQ(script->GetDistLinkButton(), nullptr);
    ASSERT_NE(script->GetPlayerNameText(), nullptr);
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome,");
}

// The extras are taken in the order of their keys, whatever the file's;
// a button control gets a menu button that reports its id, a control of
// another kind is only kept, and a section of no known kind is left out.
TEST_F(MainMenuTest, ExtraControlsInTheOrderOfTheirKeys)
{
    Install("cfg/mainmenu/mainmenu.cfg",
            std::string(kMenuCfg) +
                "[extras]\r\nb=extra_b\r\na=extra_a\r\nc=extra_label\r\nd=nothing\r\n"
                "[extra_a]\r\ntype=button\r\nimg=img_btn\r\npos=300,500\r\nid=31\r\n"
                "[extra_b]\r\ntype=button\r\nimg=img_btn\r\npos=500,500\r\nid=30\r\n"
                "[extra_label]\r\ntype=label\r\nstr=Hello\r\n"
                "[nothing]\r\ntype=trumpet\r\n");
    Start();
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    const auto& buttons = script->GetExtraButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetID(), 31);
    EXPECT_EQ(buttons[0]->GetX(), 300);
    EXPECT_EQ(buttons[1]->GetID(), 30);
    EXPECT_EQ(buttons[0]->GetName(), u"menu extra button");
    EXPECT_EQ(buttons[0]->GetPriority(), 5) << "the rules button's priority";
    EXPECT_TRUE(script->GetMenuCast()->Contains(buttons[1]));
    EXPECT_EQ(script->GetExtraControls().size(), 3u);
    EXPECT_EQ(buttons[0]->GetButtonListener(), static_cast<ButtonListener*>(script.get()));
}

TEST_F(MainMenuTest, ButtonIdsRouteToTheirActions)
{
    struct Row {
        int id;
        std::vector<std::string> calls;
        int next;   // the state asked for, -1 none
    };
    const Row rows[] = {
        {16, {}, SplashScript::kQuit},
        {17, {"options"}, -1},
        {18, {"rules"}, -1},
        {19, {"url https://host.example/"}, -1},
        {20, {"player -1"}, -1},
        {21, {"url https://dist.example/"}, -1},
        {22, {}, -1},
        // A start button with nobody chosen opens the player dialog with
        // the clicked variant kept.
        {3, {"player 3"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Start();
        ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
        script->calls.clear();
        script->ButtonClicked(row.id, 1);
        EXPECT_EQ(script->calls, row.calls);
        EXPECT_EQ(script->GetNextState(), row.next);
        TearDown();
        SetUp();
    }
}

TEST_F(MainMenuTest, StartIntoTheGameAndBackKeepsTheMenu)
{
    Start(kAnnPlays);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Ann");
    CastMemberButton* play = script->GetStartButton(0);
    script->ButtonClicked(1, 1);
    EXPECT_EQ(framework->GetPlayerName(), u"Ann");
    EXPECT_EQ(framework->GetPlayerFileName(), u"Ann.plr");
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    EXPECT_EQ(PathFrom(25), (std::vector<int>{25, 26, 27, 28, 100}));
    EXPECT_EQ(script->inits, 1);
    EXPECT_EQ(script->GetGameVariant(), 1);
    EXPECT_EQ(manager->GetCast(), manager->GetOwnCast());
    EXPECT_TRUE(manager->MasterInput());

    script->ChangeState(MainMenuScript::kLeaveGame);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_EQ(PathFrom(30), (std::vector<int>{30, 31, 32, 20, 21, 22, 23}));
    EXPECT_EQ(script->destroys, 1);
    EXPECT_EQ(script->GetGameVariant(), -1);
    EXPECT_EQ(manager->GetCast(), script->GetMenuCast());
    // Kept, not rebuilt, and faded in again.
    EXPECT_EQ(script->GetStartButton(0), play);
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
}

// The game's sheets cost nothing while the menu waits; those the game made
// go when the menu comes back.
TEST_F(MainMenuTest, TheWaitingMenuHoldsNoGameSheetAndTheWayBackLetsThemGo)
{
    Start(kAnnPlays);
    const int sheets = ImageResource::GetClassUseCount();
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    const int menuSheets = ImageResource::GetClassUseCount() - sheets;
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_gamesheet"));
    EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_IMAGES", u"gameimages"));

    script->ButtonClicked(1, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    // The game draws one of its sheets and keeps the picture past its end.
    auto drawn = std::make_unique<Image>(u"img_gamesheet", false);
    ASSERT_NE(drawn->GetCanvas(), nullptr);
    // The game's sheet is made; the menu's background has gone meanwhile.
    EXPECT_EQ(ImageResource::GetClassUseCount() - sheets, menuSheets + 1 - 1);

    script->ChangeState(MainMenuScript::kLeaveGame);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_gamesheet"));
    EXPECT_NE(drawn->GetCanvas()->GetSurface(), nullptr);
    drawn.reset();
    EXPECT_EQ(ImageResource::GetClassUseCount() - sheets, menuSheets);
}

// The menu's background picture is let go while the game screen is up, also
// across a restart, and is shown again when the menu comes back.
TEST_F(MainMenuTest, TheMenuBackgroundGoesWhileTheGameScreenIsUpAndComesBackWithTheMenu)
{
    Start(kAnnPlays);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    Cast* menu = script->GetMenuCast();
    ASSERT_NE(menu->GetBackground(), nullptr);
    const int w = menu->GetBackground()->GetW();
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_bg"));

    script->ButtonClicked(1, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    EXPECT_EQ(menu->GetBackground(), nullptr);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_bg"));
    script->ChangeState(MainMenuScript::kRestartGame);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_bg"));

    script->ChangeState(MainMenuScript::kLeaveGame);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    ASSERT_NE(menu->GetBackground(), nullptr);
    EXPECT_EQ(menu->GetBackground(), script->GetMenuConfig()->GetBackgroundImage());
    EXPECT_EQ(menu->GetBackground()->GetW(), w);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_bg"));
}

// The loader makes the game's dialog buttons and panels at the start with
// the menu's own pictures; while the game screen was up they stayed, drawn
// by nothing until a dialog opened. They go when the game screen takes
// over, and a dialog that opens makes them again the same; what the menu's
// members draw stays for the menu's return.
TEST_F(MainMenuTest, TheStartsSheetsThatNothingDrawsGoWhenTheGameScreenTakesOver)
{
    Install("cfg/images.cfg",
            "[mainmenuimages]\r\nimg_bg=bg.bmp\r\nimg_btn=btn.bmp,4,1\r\nimg_dialogbtn=btn.bmp,4,1\r\n"
            "[fbc_images]\r\n[gameimages]\r\nimg_gamesheet=bg.bmp\r\n");
    Start(kAnnPlays);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_dialogbtn"));

    script->ButtonClicked(1, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_dialogbtn")) << "nothing draws it";
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_btn")) << "the menu's buttons draw it";
    {
        Image again(u"img_dialogbtn", false);
        ASSERT_NE(again.GetCanvas(), nullptr);
        EXPECT_EQ(again.GetW(), 40);
        EXPECT_EQ(again.GetCanvas()->GetPixel(5, 5), Color(0x33, 0x66, 0x99));
    }

    script->ChangeState(MainMenuScript::kLeaveGame);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_btn"));
    EXPECT_NE(script->GetMenuCast()->GetBackground(), nullptr);
}

TEST_F(MainMenuTest, RestartLeavesAndStartsAgainWithTheSameVariant)
{
    Start(kAnnPlays);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    script->ButtonClicked(3, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    script->ChangeState(MainMenuScript::kRestartGame);
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    EXPECT_EQ(PathFrom(29), (std::vector<int>{29, 30, 31, 32, 25, 27, 28, 100}));
    EXPECT_EQ(script->GetGameVariant(), 3);
    EXPECT_EQ(script->inits, 2);
    EXPECT_EQ(script->destroys, 1);
    EXPECT_FALSE(script->IsRestarting());
}

// A transition in progress refuses the menu's unforced fades; no cue comes,
// so the menu must go on by itself.
TEST_F(MainMenuTest, RefusedFadesDoNotHangTheMenu)
{
    Start(kAnnPlays);
    ScreenTransition transition(manager.get(), nullptr, 1000000, nullptr);
    manager->ScheduleScreenTransition(&transition);
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle, 5000));
    script->ButtonClicked(1, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kGame, 5000));
    EXPECT_EQ(PathFrom(25), (std::vector<int>{25, 26, 27, 28, 100}));
    manager->ScheduleScreenTransition(nullptr);
}

TEST_F(MainMenuTest, QuitButtonEndsTheProgramWithZero)
{
    Start();
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    script->ButtonClicked(MainMenuScript::kQuitButton, 1);
    ASSERT_TRUE(RunUntil(SplashScript::kQuitNow));
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), 0);
}

// A current player who is no longer in the list is forgotten before the
// menu shows who plays.
TEST_F(MainMenuTest, CurrentPlayerMissingFromTheListIsCleared)
{
    Start("[players]\r\nBea=1\r\n[info]\r\ncurplayer=Ann\r\ncurplayerid=7\r\ncurplayerloc=Marrowby\r\n");
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome,");
    ConfigFilePlayers* players = framework->GetPlayers();
    EXPECT_EQ(players->GetCurrentPlayer(), u"");
    for (const char16* key : {u"curplayer", u"curplayerid", u"curplayerloc"}) {
        EXPECT_FALSE(players->ValueExists(u"info", key)) << Debug::WS2S(key);
    }
}

TEST(SavedGameName, NameAndModeFromTheFileNameOnly)
{
    struct Row {
        const char16* path;
        const char16* player;
        const char16* mode;
    };
    const Row rows[] = {
        {u"Ann (Tournament Mode).OV4SaveGame", u"Ann", u"Tournament Mode"},
        {u"Ann.OV4SaveGame", u"Ann", u""},
        {u"/home/me/Saved Games/Tolv/Ann.OV4SaveGame", u"Ann", u""},
        {u"C:\\Users\\me.x\\Saved Games\\Ann.OV4SaveGame", u"Ann", u""},
        // A parenthesis in a folder name does not cut the name.
        {u"/home/me (old)/Ann.OV4SaveGame", u"Ann", u""},
        {u"C:\\Games (2)\\Bea (Normal).sav", u"Bea", u"Normal"},
        // A dot in a folder before the last separator does not either.
        {u"/home/me.v2/saves/Cid.sav", u"Cid", u""},
        // Nothing of the mode text may break a configuration line.
        {u"Ann (Mo#de=[x]\n).sav", u"Ann", u"Modex"},
        {u"Ann (open.sav", u"Ann", u""},
        // A parenthesis at the very start is no mode: the name runs to the dot.
        {u"(Normal).sav", u"(Normal)", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.path));
        const MainMenuScript::SavedGameName parsed = MainMenuScript::ParseSavedGameName(row.path);
        EXPECT_EQ(parsed.player, row.player);
        EXPECT_EQ(parsed.mode, row.mode);
    }
}

TEST_F(MainMenuTest, SavedGameOfAKnownPlayerSignsHimInAndPressesStart)
{
    Start("[players]\r\nBea=1\r\nAnn=2\r\n[info]\r\nn=3\r\ncurplayer=Bea\r\n");
    // As the framework found it on the command line.
    Framework::SetSaveGameToLaunch(u"/saves (1)/ann (Normal).OV4SaveGame");
    ASSERT_TRUE(RunUntil(SplashScript::kGame));
    // The stored spelling of the name, found ignoring case.
    EXPECT_EQ(framework->GetPlayers()->GetCurrentPlayer(), u"Ann");
    EXPECT_EQ(framework->GetPlayers()->GetSavedGamePlayerName(), u"Normal");
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Ann");
    EXPECT_EQ(framework->GetPlayerFileName(), u"Ann.plr");
    EXPECT_EQ(script->GetGameVariant(), 1);
    EXPECT_TRUE(framework->GetSaveGameToLaunch().empty());
    EXPECT_EQ(PathFrom(22), (std::vector<int>{22, 25, 26, 27, 28, 100}));
}

TEST_F(MainMenuTest, SavedGameOfAnUnknownPlayerLeavesTheMenuWaiting)
{
    Start(kAnnPlays);
    Framework::SetSaveGameToLaunch(u"Zed.OV4SaveGame");
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    RunFor(200);
    EXPECT_EQ(script->GetState(), MainMenuScript::kMenuIdle);
    EXPECT_EQ(framework->GetSaveGameToLaunch(), u"Zed.OV4SaveGame");
    EXPECT_EQ(framework->GetPlayers()->GetCurrentPlayer(), u"Ann");
}

TEST_F(MainMenuTest, PlayerDialogClosedShowsTheChosenPlayer)
{
    Start("[players]\r\nAnn=1\r\nBea=2\r\n[info]\r\nn=3\r\n");
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_FALSE(script->PlayerIsSelected(-1));
    EXPECT_TRUE(script->PlayAsDialogClosed(false, u"Bea"));
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome,");
    EXPECT_TRUE(script->PlayAsDialogClosed(true, u"Bea"));
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Bea");
    EXPECT_EQ(framework->GetPlayers()->GetCurrentPlayer(), u"Bea");
    EXPECT_TRUE(script->PlayerIsSelected(-1));
}

TEST_F(MainMenuTest, WithLocationsThePlayersPlaceFollowsHisName)
{
    Install("cfg/mainmenu/mainmenu.cfg", std::string(kMenuCfg) + "[location]\r\nuselocation=1\r\n");
    Start("[players]\r\nAnn=1\r\nBea=2\r\n[info]\r\nn=3\r\ncurplayer=Ann\r\ncurplayerloc=Marrowby\r\n");
    ASSERT_TRUE(RunUntil(MainMenuScript::kMenuIdle));
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Ann from Marrowby");
    EXPECT_EQ(framework->GetPlayerLocation(), u"Marrowby");
    // The name stays the player's own, whatever the text shows.
    script->ButtonClicked(1, 1);
    EXPECT_EQ(framework->GetPlayerName(), u"Ann");
}
