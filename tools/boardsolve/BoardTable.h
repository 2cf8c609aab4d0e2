// The table of docs/boards.md: one row per board with its type, goal,
// limit, what the solver's confirmed line needed (turns) and left over
// (margin), the spaces it had to turn and the special pieces it holds, so a
// designer can read the difficulty curve from one board to the next.
#pragma once

#include <string>
#include <vector>

#include "BoardSolver.h"
#include "core/Text.h"

class BoardSource;

class BoardTable {
public:
    // The seed the table and the suite fill every board from.
    static constexpr int kSeed = 1;
    // A win with less than this share of the limit left is a narrow one.
    static constexpr double kNarrowShare = 0.10;

    struct Row {
        std::string board, type, goal, limit, specials;
        int spaces = 0;          // spaces to turn at the start (goal 2 boards: two steps each)
        bool hasLimit = false;
        BoardSolver::Result result;
        int seedsTried = 0;      // further seeds played, each until its first win
        int seedsWon = 0;
        // "won in 61 turns, 12 swaps left (23 %)" or "not won: out of swaps, 4 spaces left".
        std::string Summary() const;
        std::string MarginCell() const;
    };

    BoardTable(BoardSource& source, int seed);

    // The board's row: its result from the table's seed, and how many of
    // the seeds after it the solver also wins.
    const Row& Add(const wstring16& board, const BoardSolver::Result& result, int moreSeeds = 0);
    const std::vector<Row>& Rows() const { return _rows; }
    std::string Markdown(const BoardSolver::Options& options) const;

private:
    BoardSource& _source;
    int _seed;
    std::vector<Row> _rows;
};
