// The program's entry: the start checks, one Game object running the main
// loop, then the exit checks that report on the run.
#include <SDL/SDL.h>

#include <cstdlib>
#include <exception>

#include "core/ConfigFile.h"
#include "core/CopyWriter.h"
#include "app/Framework.h"
#include "flow/Game.h"

int main(int argc, char** argv)
{
    // A second copy under the same user ends quietly; the first keeps running.
    if (!Framework::OkToRun(0, u"Tolv_GDF.dll", true)) {
        return 0;
    }
    std::atexit(SDL_Quit);
    ConfigFile::TurnEncryption(true);
    // The scrambled copies of the data are made while the game runs on.
    CopyWriter::WriteInBackground(true);
    // An exception nobody catches ends the game without unwinding: the
    // saves the writer still holds are written first.
    std::set_terminate([] {
        CopyWriter::Finish();
        std::abort();
    });
    Framework::SetCommandLine(argc, argv);
    Game* game = new Game();
    int code = Application::Execute(argc, argv);
    delete game;
    CopyWriter::Finish();
    Framework::ExitChecks();
    return code;
}
