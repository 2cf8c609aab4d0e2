// Plays whole turns on a board without a screen: the swap, the removal, the
// landings, the falls and every cascade until the board is quiet, in the
// order the play script runs them on screen. Used by the rules tests, the
// soak test, the benchmark and the maintainer tool. Does not own the board.
#pragma once

class OrbelBoard;

class OrbelTurnRunner {
public:
    explicit OrbelTurnRunner(OrbelBoard* board) : _board(board) {}

    // The result of OrbelBoard::TrySwap; a kept swap has been played out.
    int Swap(int column1, int row1, int column2, int row2);
    // Resolves falls and cascades until the board is quiet.
    void RunCascades();
    // Whether the last swap was kept (matched, or an item moved into an empty cell).
    bool LastSwapKept() const { return _lastKept; }
    int LastCascades() const { return _lastCascades; }
    // After the last turn the board is quiet: complete, or with no move left.
    bool IsComplete() const;
    bool NoMoveLeft() const { return _noMoveLeft; }

private:
    OrbelBoard* _board;
    bool _lastKept = false;
    int _lastCascades = 0;
    bool _noMoveLeft = false;
};
