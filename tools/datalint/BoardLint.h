// The lint's checks of the board definitions, the rules that make a board
// playable at all: a known type and a goal of 1 or 2; the eleven layout rows
// of thirteen layout codes; columns without gaps (the refill reaches a
// column only from its top and nothing falls across a missing cell), holes
// only directly below a column and only with white pearls; padlocks, traps,
// baskets and goal locks at the bottom of their columns, and frozen or
// buried cells only above such cells; the items every special cell needs;
// an item list without gaps; no coins on a board of limited items; a timer
// only with the side panel and a time; sunstone orbels only on goal-1
// boards; every key the board loader requires; [boards] total counting the
// boards that are not lessons; and the 5 x 5 block of every tablet reveal a
// family member's configuration asks for lying on spaces.
#pragma once

#include <string>
#include <vector>

#include "LintFinding.h"

class LintConfig;

class BoardLint {
public:
    // boardsFile: the registered boards configuration; configurations: every
    // registered configuration (searched for family members' [orbelboards]).
    BoardLint(const std::string& gameFolder, const std::string& boardsFile, const std::vector<std::string>& configurations);

    std::vector<LintFinding> Run();

private:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 11;

    void CheckBoard(const std::string& board);
    void CheckLayout(const std::string& board, const std::vector<int>& items, int codes[kColumns][kRows]);
    void CheckItems(const std::string& board, std::vector<int>& items);
    void CheckLimits(const std::string& board, const std::vector<int>& items);
    void CheckRequiredKeys(const std::string& board);
    void CheckTotal(const std::vector<std::string>& boards);
    void CheckReveals(const std::vector<std::string>& boards);
    // A key through the board's sections: its own, its type's, the standard type's.
    bool Lookup(const std::string& board, const std::string& key, std::string& value) const;
    double Number(const std::string& board, const std::string& key, double absent) const;
    // The layout codes of the rows; false when a row is missing or malformed
    // (reported when report is set).
    bool Layout(const std::string& board, int codes[kColumns][kRows], bool report);
    void Add(const std::string& section, const std::string& key, const std::string& problem);

    std::string _game;
    std::string _file;
    std::vector<std::string> _configurations;
    LintConfig* _boards = nullptr;   // valid while Run runs
    std::vector<LintFinding> _findings;
};
