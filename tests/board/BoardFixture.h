// Small headless boards for the rules tests: a definition text, a board
// built from it with a fixed seed, and helpers that lay out a position and
// read it back. No screen is involved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelTurnRunner.h"

namespace boardtest {

// An owner that answers a chosen game mode and keeps the defaults otherwise.
class ModeOwner : public OrbelBoardInterface {
public:
    explicit ModeOwner(int mode) : _mode(mode) {}
    int GetGameMode() override { return _mode; }
    int _mode;
};

// Rows are given top first, as a definition lists them (rowa .. row0).
std::string Layout(const std::vector<std::string>& rowsTopFirst);
// A full 13 x 11 board of plain spaces.
std::string FullLayout();

class Fixture {
public:
    // definition: the text of the configuration; board: its section.
    Fixture(const std::string& definition, const std::string& board = "test", int seed = 1, int mode = 1,
            OrbelGame::ImageLookup images = OrbelGame::AllImages());
    OrbelBoard& Board() { return *_board; }
    OrbelTurnRunner& Runner() { return *_runner; }
    // Starts a play: preparation, supply and the initial fill.
    void Restart() { _board->RestartBoard(); }
    // Lays out types on rows given bottom first from row 0: one character
    // per column, '.' empty, '-' leaves the cell, 'a'..'z' types 2..27 by
    // letter (a=2), 'M' monkey, 'K' key, 'D' delicate, 'W' warming,
    // 'S' silver coin, 'G' gold coin, 'B' bonus coin, 'U' unswappable.
    void Set(const std::vector<std::string>& rowsBottomFirst);
    static int TypeOf(char c);

private:
    std::unique_ptr<OrbelBoardConfigText> _config;
    ModeOwner _owner;
    std::unique_ptr<OrbelGame> _game;
    std::unique_ptr<OrbelBoard> _board;
    std::unique_ptr<OrbelTurnRunner> _runner;
};

// The shipped board definitions.
std::string ShippedBoardsPath();

}  // namespace boardtest
