// Rates the moves a player could make on a board as it stands, the way a
// player who reads the board would: how many spaces the runs of the move
// turn (weighted towards the spaces few runs can ever reach), what it does
// for the special pieces (keys towards padlocks, monkeys towards traps,
// glass towards the baskets, coins to the locks, warmth to the ice, time
// pieces to the clock), how much it stirs the columns of the spaces still to
// turn, and near the end of a board whether it sets up a run through one of
// the last spaces for the move after. It reads the board's words and leaves
// them as it found them; the board's own rules play the chosen move.
#pragma once

#include <vector>

#include "BoardMove.h"

class BoardPlay;
class OrbelBoard;

class BoardAppraiser {
public:
    struct Rated {
        BoardMove move;
        double value = 0;   // what the move brings; higher is better
        double turned = 0;  // the part of it from spaces its own runs turn
    };

    explicit BoardAppraiser(OrbelBoard& board);

    // Every move the input accepts and the board would keep, rated. A play
    // that is stuck (no space turned for a while) stops saving items and
    // stirs the last spaces' surroundings as hard as it can.
    std::vector<Rated> RateMoves(const BoardPlay& play, bool stuck = false) const;

private:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 11;
    static constexpr int kUnknown = -1000;   // a model cell whose item the refill decides

    struct Cell {
        int column, row;
    };
    // The item types as they would lie after a move; cells a removal
    // empties (and everything above them) are unknown.
    struct Model {
        int type[kColumns][kRows];
    };
    // What a rating needs to know of the board as it stands.
    struct Situation {
        std::vector<Cell> targets;     // spaces still to turn
        bool endgame = false;          // few of them left: aim at them
        bool followUp = false;         // rate what each move sets up for the next
        std::vector<Cell> focus;       // where a follow-up run is looked for
        bool timed = false;
        bool limited = false;          // a board of limited items, and not stuck
        bool stuck = false;
        bool locksWaiting = false;     // goal locks still closed
        bool padlocksWaiting = false;
        bool coinsWanted = false;      // silver coins still open the locks
        // By seeker (key, monkey, glass, warming item, white pearl): the cells
        // from which it reaches an empty padlock, trap or basket, melts ice,
        // or builds a space in a hole.
        std::vector<Cell> entries[5];
    };

    void RateMove(const Situation& situation, Rated& rated) const;
    // The cells of the runs through a cell, reading the types from a model.
    void CollectRuns(const Model& model, int column, int row, std::vector<Cell>& cells) const;
    void ReadModel(Model& model) const;
    // Lets the items of a model column fall over the empty spaces below them.
    void Settle(Model& model, int column) const;
    bool ClickableIn(const Model& model, int column, int row) const;
    double Progress(int column, int row, int type) const;
    double Weight(int column, int row) const { return _weight[column][row]; }
    double StirValue(const Situation& situation, const Rated& rated, const std::vector<Cell>& removed) const;
    static int SeekerIndex(int type);   // -1 for an item that seeks nothing
    void FindEntries(Situation& situation) const;
    double SeekerDistance(const Situation& situation, int type, int column, int row) const;
    // How far a seeker the supply deals next is likely to land.
    double NewSeekerDistance(const Situation& situation, int type) const;
    double SeekerValue(const Situation& situation, const Rated& rated, const std::vector<Cell>& removed) const;
    // What a run of a special type does besides turning its spaces.
    double RunSpecialValue(const Situation& situation, int type, int length) const;
    // The best run through one of the last spaces that a single move can
    // make in the model: what a move that leaves the model behind sets up.
    double BestFollowUp(const Situation& situation, const Model& model, const std::vector<Cell>& turned) const;

    OrbelBoard& _board;
    double _weight[kColumns][kRows] = {};   // 1 and more: spaces harder to reach weigh more
};
