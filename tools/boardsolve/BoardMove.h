// One move of the player on a board: the item of the selected space goes to
// the receiving space (its neighbour), and what the receiving space holds
// comes back. A plain value; cells are (column, row), row 0 the lowest.
#pragma once

#include <string>
#include <vector>

#include "core/Pt.h"

struct BoardMove {
    Pt selected;    // the space clicked first
    Pt receiving;   // the neighbour clicked second

    bool operator==(const BoardMove& other) const
    {
        return selected.x == other.selected.x && selected.y == other.selected.y &&
               receiving.x == other.receiving.x && receiving.y == other.receiving.y;
    }
    // "c,r>c,r": the selected cell, then the receiving one.
    std::string ToText() const;
    // A line of moves as ToText forms separated by single spaces.
    static std::string LineToText(const std::vector<BoardMove>& line);
};
