// The check behind every reported win: the line is played again on a fresh
// board built from the same name and seed, move by move through the real
// rules, and the play must end won exactly at its last move, within the
// board's limits. Anything else (a move the input or the board refuses, a
// play that ends early, a last move that leaves spaces to turn) is named.
#pragma once

#include <string>
#include <vector>

#include "BoardMove.h"
#include "BoardPlay.h"
#include "core/Text.h"

class BoardSource;

struct BoardReplay {
    bool won = false;
    std::string verdict;        // "won", or what went wrong and at which move
    int turns = 0;
    int swapsUsed = 0;
    int cascades = 0;
    double seconds = 0;
    double margin = 0;
    double marginShare = 0;
    std::string marginText;
    int score = 0;
    int spacesLeft = 0;         // spaces the board still counted at the end

    static BoardReplay Check(BoardSource& source, const wstring16& board, int seed, const std::vector<BoardMove>& line);
    // The figures of a play as it stands (its outcome decides `won`).
    static BoardReplay Summarise(const BoardPlay& play);
};
