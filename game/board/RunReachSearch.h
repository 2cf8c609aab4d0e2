// Whether a run can still come on a board that no supply refills: a search
// over every arrangement that the moves without a run reach (slides into
// empty spaces, and swaps of two items where the board keeps swaps that
// make no run), each followed by the falls, the items leaving at the bottom
// and the monkeys falling off that it causes, as the board plays them. It
// works on its own copy of the grid, so it may run in slices across frames;
// each arrangement is kept whole (no hash stands for it), and it gives up,
// undecided, once it has seen its bound of arrangements.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "board/RunSearchGrid.h"

class RunReachSearch {
public:
    enum class Status {
        Running,        // arrangements are left to look at
        RunCanCome,     // some line of moves makes a run or turns a space
        NoRunCanCome,   // every reachable arrangement has been seen, none moves the board on
        Undecided       // the bound was reached, or the board holds what the search does not play
    };

    // freeSwaps: a swap of two items is kept when it makes no run.
    // leavingItemsStay: items never leave at the bottom (the board holds
    // every kind of coin). bound: the arrangements it may keep.
    RunReachSearch(const RunSearchGrid& start, bool freeSwaps, bool leavingItemsStay, int bound);

    // Looks at up to `arrangements` more arrangements; the status after.
    Status Step(int arrangements);
    Status GetStatus() const { return _status; }
    // What Undecided stands for, for the log.
    const char* UndecidedReason() const { return _reason; }
    const RunSearchGrid& Start() const { return _start; }
    int Seen() const { return static_cast<int>(_seen.size()); }

private:
    // True when some move from g moves the board on; every other move's
    // arrangement is queued when it is new.
    bool Expand(const RunSearchGrid& g);
    // The move from (c1, r1) to (c2, r2) played on g: true when it moves
    // the board on; else g is left as the board would come to rest.
    bool Play(RunSearchGrid& g, int c1, int r1, int c2, int r2) const;
    // The falls and the bottom rules after a move, until the board rests.
    bool Settle(RunSearchGrid& g, unsigned columns) const;
    // The falls in the given columns (a bit per column); received marks the
    // cells that took an item. True when an item fell into a catcher.
    bool Fall(RunSearchGrid& g, unsigned columns, std::vector<char>& received) const;
    void Queue(const RunSearchGrid& g);
    std::string Key(const RunSearchGrid& g) const;
    void Unpack(const std::string& key, RunSearchGrid& g) const;

    RunSearchGrid _start;
    bool _freeSwaps;
    bool _leavingItemsStay;
    int _bound;
    std::vector<int> _cells;                  // indexes of the cells that hold spaces
    std::unordered_set<std::string> _seen;    // every arrangement met, packed by Key
    std::vector<std::string> _open;           // those not yet looked at
    Status _status = Status::Running;
    const char* _reason = "";
};
