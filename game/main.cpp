// The program's entry: one Game object runs the main loop, then the exit
// checks report on the run.
#include <SDL/SDL.h>

#include <cstdlib>

#include "flow/Game.h"

int main(int argc, char** argv)
{
    std::atexit(SDL_Quit);
    Game* game = new Game();
    int code = Application::Execute(argc, argv);
    delete game;
    Game::ExitChecks(code);
    return code;
}
