// The game's application object. Until the framework exists it opens the
// 800 x 600 window itself and quits on the window's close button or Alt+F4.
#pragma once

#include "core/EventHandler.h"

class Game : public EventHandler {
public:
    Game();
    ~Game() override;

    bool OnInit(int argc, char** argv) override;
    void OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode) override;
    void DoIt() override;

    // The checks made after the game object is gone: the leak report and
    // the message for a failed run.
    static void ExitChecks(int code);
    // The text shown at exit for a negative quit code.
    static const char* QuitMessage(int code);

private:
    SDL_Surface* _screen = nullptr;   // owned by SDL
};
