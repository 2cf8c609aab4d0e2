#include "flow/Game.h"

#include "core/ConfigFileGame.h"

Game::Game()
{
    SetName(u"Game");
    SetProductName(u"Orbel Vane - Elderfold");
    SetProductNameShort(u"Orbel Vane");
    SetProductVersion(u"1.011");
    SetTitle(u"Orbel Vane - Elderfold", u"images/gameicon.png");
}

Game::~Game() = default;

bool Game::OnInit(int argc, char** argv)
{
    AllowDropShadows(true);
    // The game's screens take over the primary manager once they exist;
    // until then it shows a blank screen.
    return Framework::OnInit(argc, argv);
}

int Game::GetAudioBufferSize()
{
    ConfigFileGame* settings = GetSettings();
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
