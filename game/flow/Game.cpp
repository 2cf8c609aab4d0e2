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
    if (!Framework::OnInit(argc, argv)) {
        return false;
    }
    // The screens of the game take over from here once they exist; until
    // then the window stays blank.
    if (SDL_Surface* screen = GetScreen()) {
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_Flip(screen);
    }
    return true;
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
