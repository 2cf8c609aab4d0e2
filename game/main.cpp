// The program's entry: one Game object runs the main loop, then the exit
// checks report on the run.
#include <SDL/SDL.h>

#include <cstdlib>

#include "core/Framework.h"
#include "flow/Game.h"

int main(int argc, char** argv)
{
    // A second copy under the same user ends quietly; the first keeps running.
    if (!Framework::OkToRun(0, u"Tolv_GDF.dll", true)) {
        return 0;
    }
    std::atexit(SDL_Quit);
    Game* game = new Game();
    int code = Application::Execute(argc, argv);
    delete game;
    Game::ExitChecks(code);
    return code;
}
