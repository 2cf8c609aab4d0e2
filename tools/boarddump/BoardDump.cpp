// Maintainer tool: prints the values a board loads from the board
// definitions (after the lookups through its type sections and the loader's
// adjustments) and the grid of its first fill.
//   boarddump <boards.cfg> <board> [seed] [expert]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"

namespace {
class DumpOwner : public OrbelBoardInterface {
public:
    explicit DumpOwner(int mode) : _mode(mode) {}
    int GetGameMode() override { return _mode; }

private:
    int _mode;
};
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: boarddump <boards.cfg> <board> [seed] [expert]\n");
        return 2;
    }
    std::unique_ptr<OrbelBoardConfigText> config(OrbelBoardConfigText::FromFile(argv[1]));
    int seed = argc > 3 ? std::atoi(argv[3]) : 1;
    DumpOwner owner(argc > 4 ? 2 : 1);
    OrbelGame game(&owner, nullptr, OrbelGame::AllImages());
    OrbelBoard board(&game, config.get(), Debug::S2WS(argv[2]), 2, &owner, seed);
    std::printf("%s", Debug::WS2S(board.DumpDefinition()).c_str());
    board.RestartBoard();
    std::printf("\n; first fill with seed %d (kind:type, top row first)\n%s", seed,
                Debug::WS2S(board.DumpGrid()).c_str());
    return 0;
}
