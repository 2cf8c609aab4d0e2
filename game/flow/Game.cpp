#include "flow/Game.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/PlatformFiles.h"
#include "platform/PlatformWindow.h"

namespace {

// Reads [game] debug from game.cfg, the per-user copy first, then the one
// beside the executable; the settings reader replaces this.
bool DebugKeyIsSet()
{
    std::ifstream in(PlatformFiles::DataHome() + "/Tolv/orbelvane/game.cfg");
    if (!in) {
        in.open("game.cfg");
    }
    std::string line;
    bool inGame = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '[') {
            inGame = line.rfind("[game]", 0) == 0;
        } else if (inGame) {
            std::string key = line.substr(0, line.find('='));
            while (!key.empty() && key.back() == ' ') {
                key.pop_back();
            }
            if (key == "debug" && line.find('=') != std::string::npos) {
                return std::atoi(line.substr(line.find('=') + 1).c_str()) != 0;
            }
        }
    }
    return false;
}

}  // namespace

Game::Game()
{
    SetName(u"Game");
    SetProductName(u"Orbel Vane - Elderfold");
    SetProductNameShort(u"Orbel Vane");
    SetProductVersion(u"1.011");
}

Game::~Game() = default;

bool Game::OnInit(int argc, char** argv)
{
    Debug::_allowDebugDotText = DebugKeyIsSet();
    // Objects made before the switch was set do not open the log; this one does.
    Debug opener(u"Game");
    if (!EventHandler::OnInit(argc, argv)) {
        return false;
    }
    SDL_WM_SetCaption("Orbel Vane - Elderfold", "Orbel Vane");
    PlatformWindow::CentreNextWindow();
    _screen = SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    if (!_screen) {
        DebugVar2(-1, u"Could not open the window: %ls", S2WS(SDL_GetError()).c_str());
        return false;
    }
    SDL_FillRect(_screen, nullptr, SDL_MapRGB(_screen->format, 24, 20, 40));
    SDL_Flip(_screen);
    return true;
}

void Game::OnKeyDown(SDLKey key, SDLMod mod, unsigned short)
{
    if (key == SDLK_F4 && (mod & KMOD_ALT)) {
        Quit(0);
    }
}

void Game::DoIt()
{
    // Until the stage paces the frame, keep the loop from spinning a core.
    SDL_Delay(10);
}

const char* Game::QuitMessage(int code)
{
    switch (code) {
    case -1: return "SDL initialization failed.";
    case -2: return "Only one copy of the game can run.";
    case -3: case -5: case -10: return "Internal error.";
    case -4: return "Initialization failed.";
    case -6: return "Vendor.cfge could not be found.";
    default: return "";
    }
}

void Game::ExitChecks(int code)
{
    Debug::CloseDebugFile();
    if (code < 0) {
        std::fprintf(stderr, "Application: %s\n", QuitMessage(code));
    }
}
