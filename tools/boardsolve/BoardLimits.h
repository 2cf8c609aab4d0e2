// What limits one play of a board, read from the loaded board: the swaps a
// swaps board grants, the time a timed board gives (spent at a stated
// pace), and the items a limited board deals into each column. Standard
// boards have none of them. A plain value.
#pragma once

#include <string>

class OrbelBoard;

struct BoardLimits {
    // The pace at which a timed board's time is spent: every swap takes the
    // player this long to find and make, and every wave of falls (the swap's
    // own removal, then each cascade) takes this long to play out. A move
    // into an empty space without a run takes half a wave.
    static constexpr double kSecondsPerSwap = 2.0;
    static constexpr double kSecondsPerWave = 1.0;

    enum class Kind { None, Swaps, Time, Items };

    Kind kind = Kind::None;
    int swaps = 0;               // swaps granted (Kind::Swaps)
    int seconds = 0;             // seconds on the clock (Kind::Time)
    int secondsAdded = 0;        // seconds a matched time piece gives back
    int itemsPerColumn = 0;      // items dealt into a column during play (Kind::Items)
    int supplyColumns = 0;       // columns that have spaces (Kind::Items)

    static BoardLimits Of(const OrbelBoard& board);
    // "53 swaps", "340 s", "6 per column", "none".
    std::string Describe() const;
    // The board type as a designer names it: "standard", "swaps", "timed", "limited".
    static std::string TypeName(const OrbelBoard& board);
};
