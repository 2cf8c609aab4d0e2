// A copy of a board's grid as the run search reads it: the item type and
// the kind of every cell (ItemNone and KindUnset outside the board and
// where no space is) and the shortest run of each item type. It answers
// the same questions as the board, so the board's cell rules apply to it.
// A plain value: copied freely, compared whole.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "board/OrbelItemType.h"
#include "board/OrbelSpaceKind.h"

class RunSearchGrid {
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 11;
    static constexpr int kCells = kColumns * kRows;

    RunSearchGrid()
    {
        _types.fill(ItemNone);
        _kinds.fill(KindUnset);
        _minimumRuns.fill(3);
    }

    // One unsigned compare an axis: a negative place wraps round to a large one.
    static bool Inside(int column, int row)
    {
        return static_cast<unsigned>(column) < static_cast<unsigned>(kColumns) &&
               static_cast<unsigned>(row) < static_cast<unsigned>(kRows);
    }
    static int Index(int column, int row) { return column * kRows + row; }

    int GetItemType(int column, int row) const { return Inside(column, row) ? _types[Index(column, row)] : static_cast<int>(ItemNone); }
    int GetKind(int column, int row) const { return Inside(column, row) ? _kinds[Index(column, row)] : static_cast<int>(KindUnset); }
    int GetMinimumRun(int type) const { return type >= 1 && type < kItemTypeSlots ? _minimumRuns[type] : 3; }

    void SetItemType(int column, int row, int type) { _types[Index(column, row)] = static_cast<int8_t>(type); }
    void SetKind(int column, int row, int kind) { _kinds[Index(column, row)] = static_cast<int8_t>(kind); }
    void SetMinimumRun(int type, int run)
    {
        if (type >= 1 && type < kItemTypeSlots) _minimumRuns[type] = run;
    }
    void Swap(int c1, int r1, int c2, int r2) { std::swap(_types[Index(c1, r1)], _types[Index(c2, r2)]); }

    // Item types of every cell, column by column from the bottom.
    const std::array<int8_t, kCells>& Types() const { return _types; }
    std::array<int8_t, kCells>& Types() { return _types; }

    bool operator==(const RunSearchGrid& o) const
    {
        return _types == o._types && _kinds == o._kinds && _minimumRuns == o._minimumRuns;
    }
    bool operator!=(const RunSearchGrid& o) const { return !(*this == o); }

private:
    std::array<int8_t, kCells> _types;
    std::array<int8_t, kCells> _kinds;
    std::array<int, kItemTypeSlots> _minimumRuns;   // by item type; 3 for types without a definition
};
