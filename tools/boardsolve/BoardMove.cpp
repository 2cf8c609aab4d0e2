/*
 * Writes moves as text: a swap of (3,4) with (3,5) reads 3,4>3,5, and an empty line gives an empty
 * string.
 */
#include "BoardMove.h"

#include <sstream>

std::string BoardMove::ToText() const
{
    return std::to_string(selected.x) + "," + std::to_string(selected.y) + ">" + std::to_string(receiving.x) + "," +
           std::to_string(receiving.y);
}

std::string BoardMove::LineToText(const std::vector<BoardMove>& line)
{
    std::ostringstream out;
    for (size_t i = 0; i < line.size(); ++i) out << (i ? " " : "") << line[i].ToText();
    return out.str();
}
