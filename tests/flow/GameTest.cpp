// The game's application object on the dummy drivers: its identity, the
// audio buffer it asks for, and the developer commands, which answer only
// while the game setting allows them and once they are armed.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "core/Application.h"
#include "core/Debug.h"
#include "core/GameTime.h"
#include "dialogs/CastMemberDialog.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"

namespace {

class RecordingScript : public GameScript {
public:
    RecordingScript(Game* game, GameTime* clock, std::vector<bool>& log) : GameScript(game, clock), _log(log) {}
    void OnControlKey(bool released) override { _log.push_back(released); }
    std::vector<bool>& _log;
};

class TestGame : public Game {
public:
    std::vector<bool> controlKeys;

protected:
    GameScript* CreateGameScript(GameTime* clock) override { return new RecordingScript(this, clock, controlKeys); }
};

class GameTest : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
    }
    void TearDown() override
    {
        if (game) {
            game->OnExit();   // as the main loop's end would: the pads go
        }
        game.reset();
        GameTime::SetTestFast(0);
        GameTime::SetTestSlow(0);
        InstallFolderFixture::TearDown();
    }
    void Start(const std::string& settings)
    {
        User("game.cfg", "[game]\r\nfullscreen=0\r\n" + settings);
        game = std::make_unique<TestGame>();
        std::string name = "orbelvane";
        char* argv[] = {&name[0]};
        ASSERT_TRUE(game->OnInit(1, argv));
        ASSERT_NE(game->GetGameScript(), nullptr);
    }
    void Key(SDLKey key, int mod) { game->OnKeyDown(key, static_cast<SDLMod>(mod), 0); }
    GameScript& Script() { return *game->GetGameScript(); }

    std::unique_ptr<TestGame> game;
};

}  // namespace

TEST_F(GameTest, IdentityOfTheGame)
{
    Start("");
    EXPECT_EQ(game->GetGameName(), u"Orbel Vane - Elderfold");
    EXPECT_EQ(Debug::GetProductName(), u"Orbel Vane - Elderfold");
    EXPECT_EQ(Debug::GetProductNameShort(), u"OV4");
    EXPECT_EQ(Debug::GetProductVersion(), u"1.011");
    char* caption = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&caption, &icon);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "Orbel Vane - Elderfold");
    EXPECT_TRUE(CastMemberDialog::AlphaBlendedDialogBackgroundsEnabled());
    EXPECT_TRUE(Application::DropShadowsAllowed());
    // The controller is the screen's script.
    EXPECT_EQ(game->GetAnimationManager()->GetScript(), game->GetGameScript());
}

TEST_F(GameTest, AudioBufferFromTheSettingsOnlyWhenTheyNameIt)
{
    struct Row {
        const char* settings;
        int bytes;
    };
    for (const Row& row : {Row{"", 2048}, Row{"audiobuffersize=1000\r\n", 1000}, Row{"audiobuffersize=9999\r\n", 4096},
                           Row{"audiobuffersize=1023\r\n", 1020}}) {
        SCOPED_TRACE(row.settings);
        Start(row.settings);
        EXPECT_EQ(game->GetAudioBufferSize(), row.bytes);
        TearDown();
        SetUp();
    }
}

TEST(GameFastForward, FactorIsCutAndHeldToTwoToFour)
{
    struct Row {
        double setting;
        int factor;
    };
    for (const Row& row : {Row{1, 2}, Row{7.5, 4}, Row{3.9, 3}, Row{2, 2}, Row{4, 4}, Row{-3, 2}}) {
        EXPECT_EQ(Game::FastForwardFactor(row.setting), row.factor) << row.setting;
    }
}

TEST_F(GameTest, WithoutTheSettingNoDeveloperCommandAnswers)
{
    Start("OVE_allowcheatmode=0\r\nfastforwardspeed=3\r\n");
    Key(SDLK_d, KMOD_LCTRL | KMOD_LSHIFT);
    Key(SDLK_e, KMOD_LCTRL);
    Key(SDLK_u, KMOD_LCTRL);
    Key(SDLK_s, KMOD_LALT);
    EXPECT_FALSE(game->IsCheatModeOn());
    EXPECT_EQ(Script().GetCurrentGameMode(), GameScript::kGameModeNormal);
    EXPECT_FALSE(Script().IsCheatCompleteAll());
    EXPECT_EQ(GameTime::GetTestFast(), 0);
    // The held Ctrl still reaches the game screen.
    Key(SDLK_LCTRL, KMOD_LCTRL);
    game->OnKeyUp(SDLK_LCTRL, KMOD_NONE, 0);
    Key(SDLK_RCTRL, KMOD_RCTRL);
    EXPECT_EQ(game->controlKeys, (std::vector<bool>{false, true}));
}

TEST_F(GameTest, ArmedDeveloperCommandsRunByKeyAndModifier)
{
    Start("OVE_allowcheatmode=1\r\nfastforwardspeed=7.5\r\n");
    // Nothing answers before the chord.
    Key(SDLK_e, KMOD_LCTRL);
    EXPECT_EQ(Script().GetCurrentGameMode(), GameScript::kGameModeNormal);
    Key(SDLK_d, KMOD_LCTRL | KMOD_LSHIFT);
    ASSERT_TRUE(game->IsCheatModeOn());
    struct Row {
        SDLKey key;
        int mod;
        int mode;
        bool completeAll;
        int fast;
    };
    const Row rows[] = {
        {SDLK_e, KMOD_LCTRL, 2, false, 0},
        {SDLK_e, KMOD_RALT, 1, false, 0},
        // Ctrl wins over Alt.
        {SDLK_e, KMOD_LCTRL | KMOD_LALT, 2, false, 0},
        // Shift alone does not switch the mode.
        {SDLK_e, KMOD_LSHIFT, 2, false, 0},
        {SDLK_u, KMOD_RCTRL, 2, true, 0},
        {SDLK_u, KMOD_LALT, 2, false, 0},
        {SDLK_s, KMOD_LALT, 2, false, 4},
        {SDLK_s, KMOD_LCTRL, 2, false, 4},
        {SDLK_s, KMOD_LSHIFT, 2, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.key) + " " + std::to_string(row.mod));
        Key(row.key, row.mod);
        EXPECT_EQ(Script().GetCurrentGameMode(), row.mode);
        EXPECT_EQ(Script().IsCheatCompleteAll(), row.completeAll);
        EXPECT_EQ(GameTime::GetTestFast(), row.fast);
    }
}

// A window without focus keeps the game screen dimmed, even while its clock
// runs; it comes back once the focus does. In the menu nothing dims.
TEST_F(GameTest, LostFocusKeepsTheGameScreenDimmedUntilItReturns)
{
    Start("");
    AnimationManager* manager = game->GetAnimationManager();
    GameScript& script = Script();
    script.ChangeState(MainMenuScript::kStartFadeOut, 0);
    game->OnInputBlur();
    script.DoIt();
    EXPECT_NE(manager->GetCast()->GetFadePriority(), -10);

    script.ChangeState(GameScript::kTreeIdle, 0);
    script.DoIt();
    EXPECT_EQ(manager->GetCast()->GetFadePriority(), -10);
    // Dimmed by the time the clock stood still.
    manager->SetMasterAlpha(100);
    // The clock runs again, but the window has no focus yet.
    manager->GetGameTime()->Start();
    for (int i = 0; i < 3; ++i) {
        script.DoIt();
        EXPECT_FALSE(manager->FadingIn());
    }
    game->OnInputFocus();
    script.DoIt();
    EXPECT_TRUE(manager->FadingIn());
    EXPECT_EQ(manager->GetFadeTargetAlpha(), 255);
}
