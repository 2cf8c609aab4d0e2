/*
 * Sorts a board under a single limit on its play and puts that limit into words for output. Both
 * text functions rest on the same classification, one giving the amount and the other the type.
 */
#include "BoardLimits.h"

#include "board/OrbelBoard.h"

BoardLimits BoardLimits::Of(const OrbelBoard& board)
{
    BoardLimits limits;
    // The lose dialog's easier retry raises these; a fresh play has none of it.
    if (board.IsSwapsEnabled()) {
        // The first match wins: with swaps and timer both enabled, the time fields are not filled
        // in.
        limits.kind = Kind::Swaps;
        limits.swaps = board.GetSwapsCount();
    } else if (board.IsTimerEnabled()) {
        limits.kind = Kind::Time;
        limits.seconds = board.GetTimeLimit();
        limits.secondsAdded = board.GetAddTime();
    } else if (board.GetBoardTypeWord() == u"limitedorbels" && board.GetMaxItemsToRefillPerRow() >= 0) {
        // A refill maximum of 0 still counts as limited; a negative one leaves the kind at None.
        limits.kind = Kind::Items;
        limits.itemsPerColumn = board.GetMaxItemsToRefillPerRow();
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            for (int r = 0; r < OrbelBoard::kRows; ++r)
                if (!board.IsNoSpace(c, r)) {
                    // The break counts a column once, however many spaces it has.
                    ++limits.supplyColumns;
                    break;
                }
    }
    return limits;
}

std::string BoardLimits::Describe() const
{
    switch (kind) {
    case Kind::Swaps: return std::to_string(swaps) + " swaps";
    case Kind::Time: return std::to_string(seconds) + " s";
    case Kind::Items: return std::to_string(itemsPerColumn) + " per column";
    case Kind::None: break;
    }
    return "none";
}

std::string BoardLimits::TypeName(const OrbelBoard& board)
{
    switch (Of(board).kind) {
    case Kind::Swaps: return "swaps";
    case Kind::Time: return "timed";
    case Kind::Items: return "limited";
    case Kind::None: break;
    }
    return "standard";
}
