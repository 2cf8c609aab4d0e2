// The board's rules that read nothing but the item type and the kind of
// cells: which swaps are ordinary, the special moves, runs, and whether an
// item falls in play. The board applies them to its own spaces and the run
// search to its copies of the grid, so the two can never disagree.
//
// A Grid answers GetItemType(column, row) and GetKind(column, row), with
// ItemNone and KindUnset outside the board and where no space is, and
// GetMinimumRun(type).
#pragma once

#include "board/OrbelItemType.h"
#include "board/OrbelSpaceKind.h"

class CellRules {
public:
    // A cell whose item takes part in ordinary swaps and slides: the move
    // search lists no other.
    static bool Ordinary(int type, int kind)
    {
        if (type == ItemNone || type == ItemUnswappable || kind < 0) return false;
        return kind != KindPreview && kind != KindMonkeyTrap && kind != KindGoalLock && kind != KindPadlock &&
               kind != KindCatcher;
    }
    // An item that may be swapped into a trap or a padlock: it lies on a
    // space the swap test accepts (kind 0 or above) that is not already that
    // target.
    static bool Carries(int type, int kind, int carried, int targetKind)
    {
        return type == carried && kind >= 0 && kind != targetKind;
    }
    static bool EmptyTarget(int type, int kind, int targetKind) { return kind == targetKind && type == ItemEmpty; }
    // A monkey from (c1, r1) into an empty trap at (c2, r2), or a key into
    // an empty padlock.
    template <class Grid>
    static bool SpecialMove(const Grid& g, int c1, int r1, int c2, int r2)
    {
        const int t1 = g.GetItemType(c1, r1), k1 = g.GetKind(c1, r1);
        const int t2 = g.GetItemType(c2, r2), k2 = g.GetKind(c2, r2);
        return (Carries(t1, k1, ItemMonkey, KindMonkeyTrap) && EmptyTarget(t2, k2, KindMonkeyTrap)) ||
               (Carries(t1, k1, ItemKey, KindPadlock) && EmptyTarget(t2, k2, KindPadlock));
    }

    template <class Grid>
    static bool RunStepAllowed(const Grid& g, int column, int row, int type, bool horizontal, int fromColumn,
                               int fromRow)
    {
        if (type == 0 || g.GetItemType(column, row) != type || g.GetKind(column, row) == KindPreview) return false;
        if (type != ItemDelicate) return true;
        if (horizontal) return g.GetKind(column, row) != KindCatcher && g.GetKind(fromColumn, fromRow) != KindCatcher;
        // A delicate run may end in a catcher at its bottom, never pass one.
        return (row > fromRow ? g.GetKind(column, row) : g.GetKind(fromColumn, fromRow)) != KindCatcher;
    }

    // The run through a cell along one axis, as the cells [low, high]; iced
    // items belong to it (they are matched, not hit). Every match test and
    // every marking read the run from here, so a listed move always matches.
    template <class Grid>
    static void RunExtent(const Grid& g, int column, int row, int type, bool horizontal, int& low, int& high)
    {
        const int dc = horizontal ? 1 : 0;
        const int dr = horizontal ? 0 : 1;
        int c = column, r = row;
        while (RunStepAllowed(g, c - dc, r - dr, type, horizontal, c, r)) {
            c -= dc;
            r -= dr;
        }
        low = horizontal ? c : r;
        c = column;
        r = row;
        while (RunStepAllowed(g, c + dc, r + dr, type, horizontal, c, r)) {
            c += dc;
            r += dr;
        }
        high = horizontal ? c : r;
    }

    // False where IsMatchAt is sure to be false without walking any run: a
    // run of three or more through a cell needs two more items of its type
    // beside it in a line. A warming item (it matches beside ice) and a type
    // with shorter runs always take the whole test.
    template <class Grid>
    static bool MayMatchAt(const Grid& g, int column, int row)
    {
        const int type = g.GetItemType(column, row);
        if (type <= 0) return false;
        if (type == ItemWarming || g.GetMinimumRun(type) < 3) return true;
        auto holds = [&](int dc, int dr) { return g.GetItemType(column + dc, row + dr) == type; };
        const bool left = holds(-1, 0), right = holds(1, 0), below = holds(0, -1), above = holds(0, 1);
        return (left && (right || holds(-2, 0))) || (right && holds(2, 0)) || (below && (above || holds(0, -2))) ||
               (above && holds(0, 2));
    }

    template <class Grid>
    static bool WarmingNextToIce(const Grid& g, int column, int row)
    {
        return IsIceKind(g.GetKind(column - 1, row)) || IsIceKind(g.GetKind(column + 1, row)) ||
               IsIceKind(g.GetKind(column, row - 1)) || IsIceKind(g.GetKind(column, row + 1));
    }

    template <class Grid>
    static bool IsMatchAt(const Grid& g, int column, int row)
    {
        if (g.GetKind(column, row) == KindPreview) return false;
        const int type = g.GetItemType(column, row);
        if (type > 0) {
            const int m = g.GetMinimumRun(type);
            int low, high;
            RunExtent(g, column, row, type, true, low, high);
            if (high - low + 1 >= m) return true;
            RunExtent(g, column, row, type, false, low, high);
            if (high - low + 1 >= m) return true;
        }
        return type == ItemWarming && WarmingNextToIce(g, column, row);
    }

    // In play, whether the empty cell (column, row) takes the item of the
    // cell above it: a missing or inactive space, a blocking kind and a
    // held item (a negative kind other than the two transient ones) stop a
    // fall, and only a delicate item falls into a catcher.
    template <class Grid>
    static bool PullsFromAbove(const Grid& g, int column, int row)
    {
        if (g.GetItemType(column, row) != ItemEmpty) return false;
        const int above = g.GetItemType(column, row + 1), aboveKind = g.GetKind(column, row + 1);
        if (above < 0 || IsBlockingKind(aboveKind)) return false;
        if (aboveKind < 0 && !IsTransientKind(aboveKind)) return false;
        const int kind = g.GetKind(column, row);
        if (kind == KindMonkeyTrap || kind == KindTunnel || kind == KindPadlock) return false;
        return kind != KindCatcher || above == ItemDelicate;
    }
};
