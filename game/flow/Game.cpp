/*
 * Sets up the application's identity, creates the game's script once the framework has started,
 * then passes frames and keys on to it. OnInit starts the framework first, because the animation
 * manager supplies the clock the script is built with. A key press goes to the framework, then as
 * a held left Ctrl to the script, and last to the developer commands if the setting allows them
 * and the chord has armed them. Without a manager _gameScript stays null, so the methods here that
 * call it test it first.
 */
#include "flow/Game.h"

#include <algorithm>

#include "core/Application.h"
#include "core/ConfigFileGame.h"
#include "core/GameTime.h"
#include "core/JoystickXInput.h"
#include "dialogs/CastMemberDialog.h"
#include "flow/GameScript.h"
#include "stage/AnimationManager.h"

namespace {

const char16* const kGameName = u"Orbel Vane - Elderfold";
const char16* const kMakersNotice = u" - (c) Tolv. Made for the Linux desktop; all rights reserved.";

// The pad controls the game leaves to the pad layer's own handling.
const int kUnmappedPadControls[] = {140, 141, 142, 143, 205};

// The operating-system version on which minimising leaves full screen.
constexpr int kLeavesFullScreenOnMinimize = 9;

}  // namespace

Game::Game()
{
    SetName(kGameName);
    SetProductNameShort(u"OV4");
    SetProductVersion(u"1.011");
    SetProductName(kGameName);
    SetTitle(kGameName, u"images/gameicon.png");
    // One operand must be a wstring16: two plain character pointers cannot be added.
    DebugRaw(wstring16(kGameName) + kMakersNotice);
    // The script needs the manager's clock, so it stays null until OnInit.
    _gameScript = nullptr;
    CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    if (ConfigFileGame* settings = GetSettings()) {
        settings->SetStretchWideScreen(1);
    }
    _cheatModeArmed = false;
}

Game::~Game()
{
    // The script's casts and members go before the framework tears the
    // screen down.
    delete _gameScript;
    _gameScript = nullptr;
}

bool Game::OnInit(int argc, char** argv)
{
    Application::AllowDropShadows(true);
    // When the framework fails to start, nothing below runs and no script is created.
    if (!Framework::OnInit(argc, argv)) {
        return false;
    }
    AnimationManager* manager = GetAnimationManager();
    if (manager) {
        // CreateGameScript is virtual; called here and not in the constructor, it reaches a
        // derived class's override.
        _gameScript = CreateGameScript(manager->GetGameTime());
        manager->SetScript(_gameScript);
    }
    for (int control : kUnmappedPadControls) {
        JoystickXInput::UnMapControlButton(0, control);
    }
    JoystickXInput* pad = Application::GetJoystick(0);
    if (pad && pad->IsConnected()) {
        JoystickXInput::Enable(true);
    }
    _wasFullScreen = manager && manager->IsFullScreen();
    return true;
}

GameScript* Game::CreateGameScript(GameTime* clock)
{
    return new GameScript(this, clock);
}

void Game::DoIt()
{
    Framework::DoIt();
    if (_gameScript) {
        _gameScript->DoIt();
    }
}

void Game::OnInputFocus()
{
    Framework::OnInputFocus();
}

void Game::OnInputBlur()
{
    Framework::OnInputBlur();
}

void Game::OnMinimize()
{
    Framework::OnMinimize();
    // Version 0 means not yet determined; left at 0, the comparison below could never match.
    if (GetOSVersion() == 0) {
        DetermineOSVersion();
    }
    AnimationManager* manager = GetAnimationManager();
    if (GetOSVersion() == kLeavesFullScreenOnMinimize && manager && manager->IsFullScreen()) {
        // Noted before the switch, since afterwards the manager no longer tells that the screen
        // was full; OnRestore reads it.
        _wasFullScreen = true;
        manager->SetScreenMode(false);
    }
}

void Game::OnRestore()
{
    AnimationManager* manager = GetAnimationManager();
    if (GetOSVersion() == kLeavesFullScreenOnMinimize && _wasFullScreen && manager && !manager->IsFullScreen()) {
        manager->SetScreenMode(true);
    }
    Framework::OnRestore();
}

int Game::GetAudioBufferSize()
{
    ConfigFileGame* settings = GetSettings();
    // The configured size counts only when the key is present; without settings or key the answer
    // is 2048.
    if (settings && settings->ValueExists(u"game", u"audiobuffersize")) {
        return settings->GetAudioBufferSize();
    }
    return 2048;
}

void Game::WriteRichSavedGameAppData(void*)
{
    // The saved game carries nothing of the game's own after its header.
    if (GetOSVersion() == 0) {
        DetermineOSVersion();
    }
}

// ---------------------------------------------------------------------------
// keys

void Game::OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode)
{
    Framework::OnKeyDown(key, mod, unicode);
    // Only the left Ctrl key is reported: false here for the press, true in OnKeyUp for the
    // release.
    if (key == SDLK_LCTRL && _gameScript) {
        _gameScript->OnControlKey(false);
    }
    // The setting is read again at each key press, so switching it off stops the commands even
    // after they were armed.
    if (!CheatModeAllowed()) {
        return;
    }
    if (!_cheatModeArmed) {
        // Ctrl+Shift+D arms the developer commands for the rest of the run.
        if (key == SDLK_d && (mod & KMOD_CTRL) && (mod & KMOD_SHIFT)) {
            _cheatModeArmed = true;
            DebugVar2(0, u"Developer commands armed");
            // Written out at once: a script driving the game waits for it.
            Debug::DebugFlush();
        }
        // The key press that arms the commands ends here too, so it never runs as a command
        // itself.
        return;
    }
    RunCheatKey(key, mod);
}

void Game::OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode)
{
    Framework::OnKeyUp(key, mod, unicode);
    if (key == SDLK_LCTRL && _gameScript) {
        _gameScript->OnControlKey(true);
    }
}

bool Game::CheatModeAllowed()
{
    ConfigFileGame* settings = GetSettings();
    return settings && settings->ValueAsBool(u"game", u"OVE_allowcheatmode", false);
}

int Game::FastForwardFactor(double setting)
{
    // Clamping comes before the cut to an integer: 1.2 gives 2, 3.7 gives 3 and 9.0 gives 4.
    const double clamped = std::clamp(setting, 2.0, 4.0);
    return static_cast<int>(clamped);
}

bool Game::RunCheatKey(SDLKey key, SDLMod mod)
{
    if (!_gameScript) {
        return false;
    }
    // Ctrl wins over Alt, and either over Shift.
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // At most one of the three flags is true. With Ctrl+Alt+T, ctrl clears alt and the timer
    // command does not run; with Ctrl+Alt+E the Ctrl variant is chosen.
    const bool alt = !ctrl && (mod & KMOD_ALT) != 0;
    const bool shift = !ctrl && !alt && (mod & KMOD_SHIFT) != 0;
    GameScript& script = *_gameScript;
    switch (key) {
    case SDLK_e:
        if (ctrl || alt) {
            script.CheatSetGameMode(ctrl ? GameScript::kGameModeExpert : GameScript::kGameModeNormal);
            return true;
        }
        break;
    case SDLK_w:
        if (ctrl || alt) {
            // The flag passed on tells the two variants apart: true for Ctrl, false for Alt. The
            // piece command below passes it the other way round.
            script.CheatForceBoardWin(ctrl);
            return true;
        }
        break;
    case SDLK_u:
        if (ctrl || alt) {
            script.CheatCompleteAll(ctrl);
            return true;
        }
        break;
    case SDLK_t:
        if (alt) {
            script.CheatShortenBoardTimer();
            return true;
        }
        break;
    case SDLK_s:
        if (alt || shift) {
            const ConfigFileGame* settings = GetSettings();
            const double speed = settings ? double(settings->Value(u"game", u"fastforwardspeed", 4.0)) : 4.0;
            // Alt sets the fast speed to 2..4, Shift sets it back to 0; both clear the slow speed
            // first, so the two test speeds are not set together from here.
            GameTime::SetTestSlow(0);
            GameTime::SetTestFast(alt ? FastForwardFactor(speed) : 0);
            return true;
        }
        break;
    case SDLK_p:
        if (ctrl || alt) {
            script.CheatAwardPieces(alt);
            return true;
        }
        if (shift) {
            script.CheatAwardAllPieces();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
