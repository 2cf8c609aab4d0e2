// The game's application object: the framework with the game's name,
// version, title and icon, its own settings answers and keys. It owns the
// screen script, which starts with the splash pages, and quits on the
// window's close button or Alt+F4.
#pragma once

#include "app/Framework.h"

class SplashScript;

class Game : public Framework {
public:
    Game();
    ~Game() override;

    bool OnInit(int argc, char** argv) override;
    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold"; }
    int GetAudioBufferSize() override;
    void WriteRichSavedGameAppData(void* fileHandle) override;

private:
    SplashScript* _screenScript = nullptr;   // owned; the primary manager's current script
};
