// The game's application object: the framework with the game's name, short
// name, version, title and icon, its own settings answers, the window's
// minimise and restore, and the keys the game takes before any screen: the
// held Ctrl of the game screen and the developer commands, which exist only
// while the game setting "OVE_allowcheatmode" is on. It owns the game
// screen's controller from the start-up to the destructor.
#pragma once

#include "app/Framework.h"

class GameScript;
class GameTime;

class Game : public Framework {
public:
    Game();
    ~Game() override;

    bool OnInit(int argc, char** argv) override;
    void DoIt() override;
    void OnInputFocus() override;
    void OnInputBlur() override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode) override;
    void OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode) override;
    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold"; }
    int GetAudioBufferSize() override;
    void WriteRichSavedGameAppData(void* fileHandle) override;

    virtual bool IsCheatModeOn() { return _cheatModeArmed; }
    // The focus loss as the framework handles it, for the screens that want it.
    virtual void FrameworkInputBlur() { Framework::OnInputBlur(); }

    GameScript* GetGameScript() const { return _gameScript; }
    // The game clock's test speed for the game setting "fastforwardspeed":
    // cut to an integer and held to 2..4.
    static int FastForwardFactor(double setting);

protected:
    // Makes the game screen's controller once the screen exists.
    virtual GameScript* CreateGameScript(GameTime* clock);

private:
    // Runs one developer command; false when the key is none.
    bool RunCheatKey(SDLKey key, SDLMod mod);
    bool CheatModeAllowed();

    GameScript* _gameScript = nullptr;   // owned; the primary manager's current script
    bool _cheatModeArmed = false;        // armed once per run by the developer chord
    bool _wasFullScreen = false;         // the screen's mode at start-up, for minimise
};
