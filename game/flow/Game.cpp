#include "flow/Game.h"

#include "core/ConfigFileGame.h"
#include "dialogs/SplashScript.h"
#include "stage/AnimationManager.h"

Game::Game()
{
    SetName(u"Game");
    SetProductName(u"Orbel Vane - Elderfold");
    SetProductNameShort(u"Orbel Vane");
    SetProductVersion(u"1.011");
    SetTitle(u"Orbel Vane - Elderfold", u"images/gameicon.png");
}

Game::~Game()
{
    // The script's casts go before the framework tears the screen down.
    delete _screenScript;
    _screenScript = nullptr;
}

bool Game::OnInit(int argc, char** argv)
{
    AllowDropShadows(true);
    if (!Framework::OnInit(argc, argv)) {
        return false;
    }
    // The splash pages run first; the menu and the game follow it once
    // their screens exist.
    AnimationManager* manager = GetAnimationManager();
    if (manager) {
        _screenScript = new SplashScript(this, manager->GetGameTime());
        manager->SetScript(_screenScript);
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
