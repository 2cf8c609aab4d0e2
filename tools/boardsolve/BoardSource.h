// Where the solver's boards come from: a board definition file, the names
// of the images the game registers (a type without a buried image is never
// dealt onto a buried space, so they change the rules) and, for hand-made
// positions, an arrangement laid over the first fill. Builds each board in
// normal mode at help level 1 (no easier retry asked for), started and
// filled from its seed, so the same name and seed always give the same
// board. Owns the definitions, the image sets and the owner the boards use;
// it must outlive every board it builds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/OrbelBoardConfigText.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"

class OrbelBoard;

class BoardSource {
public:
    using Arrangement = std::function<void(OrbelBoard&)>;

    BoardSource(std::unique_ptr<OrbelBoardConfigText> boards, const OrbelGame::ImageLookup& images,
                Arrangement arrangement = nullptr);
    BoardSource(const BoardSource&) = delete;
    BoardSource& operator=(const BoardSource&) = delete;

    // The game folder's boards and images, found through the configurations
    // registered in its cfg/configs.cfg. Null, with the reason in error, when
    // the folder holds no such registrations or files.
    static std::unique_ptr<BoardSource> FromGameFolder(const std::string& folder, std::string& error);

    // The board sections of the definitions, in file order (the list and
    // board type sections left out).
    std::vector<wstring16> BoardNames() const;
    bool HasBoard(const wstring16& name) const;
    // A started board: prepared, filled from the seed, arranged.
    std::unique_ptr<OrbelBoard> Build(const wstring16& name, int seed);
    OrbelBoardConfigText& Definitions() const { return *_boards; }

private:
    // Normal mode for every board; nothing else of the owner's defaults changes.
    class NormalModeOwner : public OrbelBoardInterface {
    public:
        int GetGameMode() override { return 1; }
    };

    std::unique_ptr<OrbelBoardConfigText> _boards;
    NormalModeOwner _owner;
    OrbelGame _game;
    Arrangement _arrangement;
};
