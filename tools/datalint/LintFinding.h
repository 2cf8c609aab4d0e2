// One fault the data lint found: where it is (a file of the game folder,
// its section and key; either may be empty when the fault is the whole file
// or section) and what is wrong. A plain value.
#pragma once

#include <string>

struct LintFinding {
    std::string file;      // relative to the game folder, "cfg/boards/boards.cfg"
    std::string section;
    std::string key;
    std::string problem;

    // "cfg/boards/boards.cfg [rowan1] row0: ..."
    std::string ToText() const
    {
        std::string where = file;
        if (!section.empty()) where += " [" + section + "]";
        if (!key.empty()) where += " " + key;
        return where + ": " + problem;
    }
};
