// Searches for a winning line of moves on one board from one seed. Each
// trial plays the whole board from its first fill through the real rules,
// choosing at every turn the move the appraiser rates best; later trials
// add a little chance to the ratings, so they take other roads. A trial
// that wins is replayed from the seed before it counts, so every win the
// solver reports is one the rules confirm. Bounded: a fixed number of
// trials, each at most a fixed number of turns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BoardMove.h"
#include "BoardReplay.h"
#include "core/Text.h"

class BoardSource;

class BoardSolver {
public:
    struct Options {
        int trials = 6;               // whole plays tried at most
        int turnLimit = 800;          // turns a trial may take before it gives up
        int stallLimit = 250;         // turns in a row without a space turned before it gives up
        int limitedStallLimit = 100;  // the same on a board of limited items, whose supply only shrinks
        bool stopAtFirstWin = true;   // false: play every trial and keep the widest margin
        uint32_t chanceSeed = 1;      // the trials' own chance, apart from the board's
    };

    struct Result {
        bool won = false;
        // The best trial's line: the confirmed winning line, or without a win
        // the trial that left the fewest spaces.
        std::vector<BoardMove> line;
        BoardReplay replay;           // how that line ends when played from the seed
        int trialsPlayed = 0;
        int trialsWon = 0;
        std::string fault;            // a trial's win the replay did not confirm
    };

    BoardSolver(BoardSource& source, const wstring16& board, int seed);

    Result Solve(const Options& options);

private:
    // One whole play; the line it made and how it ended.
    BoardReplay Trial(int index, const Options& options, std::vector<BoardMove>& line);

    BoardSource& _source;
    wstring16 _board;
    int _seed;
    uint32_t _chance = 1;
};
