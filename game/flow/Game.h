// The game's application object: the framework with the game's name,
// version, title and icon, its own settings answers and keys. It shows a
// blank screen until the screens of the game exist, and quits on the
// window's close button or Alt+F4.
#pragma once

#include "core/Framework.h"

class Game : public Framework {
public:
    Game();
    ~Game() override;

    bool OnInit(int argc, char** argv) override;
    wstring16 GetGameName() override { return u"Orbel Vane - Elderfold"; }
    int GetAudioBufferSize() override;
    void WriteRichSavedGameAppData(void* fileHandle) override;
};
