// Whether a run can still come on a board that no supply refills: a search
// over every arrangement that the moves without a run reach (slides into
// empty spaces, and swaps of two items where the board keeps swaps that
// make no run), each followed by the falls, the items leaving at the bottom
// and the monkeys falling off that it causes, as the board plays them. It
// works on its own copy of the grid, so it may run in slices across frames;
// each arrangement is kept whole (no hash stands for it), packed into a few
// bits a cell in one block of memory, and it gives up, undecided, once it
// has seen its bound of arrangements.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/RunSearchGrid.h"

class RunReachSearch {
    struct FreeDeleter {
        void operator()(int* p) const { std::free(p); }
    };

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
    RunReachSearch(const RunReachSearch&) = delete;
    RunReachSearch& operator=(const RunReachSearch&) = delete;
    // A new search from start, in the memory of the last one.
    void Start(const RunSearchGrid& start, bool freeSwaps, bool leavingItemsStay, int bound);

    // Looks at arrangements until their moves have made about
    // `arrangements` new ones (a look makes at most a few hundred); the
    // status after.
    Status Step(int arrangements);
    Status GetStatus() const { return _status; }
    // What Undecided stands for, for the log.
    const char* UndecidedReason() const { return _reason; }
    const RunSearchGrid& Start() const { return _start; }
    // The arrangements it has met, also after its verdict.
    int Seen() const { return _met; }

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
    bool Fall(RunSearchGrid& g, unsigned columns, std::array<char, RunSearchGrid::kCells>& received) const;
    void Queue(const RunSearchGrid& g);
    // The packed arrangement of g into _packed; its hash.
    uint64_t Pack(const RunSearchGrid& g);
    void Unpack(int arrangement, RunSearchGrid& g) const;
    const uint8_t* Packed(int arrangement) const { return &_arrangements[static_cast<size_t>(arrangement) * _bytes]; }

    RunSearchGrid _start;
    bool _freeSwaps = false;
    bool _leavingItemsStay = false;
    int _bound = 1;
    std::vector<int> _cells;              // indexes of the cells that hold spaces
    std::vector<int> _palette;            // the item types that can stand in them
    int _codeOf[256];                     // palette index by item type + 128
    int _bits = 8;                        // bits a cell takes packed
    size_t _bytes = 0;                    // bytes an arrangement takes packed
    std::vector<uint8_t> _packed;         // the arrangement being queued
    std::vector<uint8_t> _arrangements;   // every arrangement met, packed, one after another
    // Open-addressed hash table of their numbers, at least twice the bound.
    std::unique_ptr<int[], FreeDeleter> _table;
    size_t _slots = 0;                    // its size, a power of two
    std::vector<int> _open;               // the numbers of those not yet looked at
    int _met = 0;
    Status _status = Status::Running;
    const char* _reason = "";
};
