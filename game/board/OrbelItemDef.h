// One item definition of a board: which type the board deals, how often, how
// many at once, from which supply row, the shortest run that removes it and
// whether it takes part in the random draw. A plain value.
#pragma once

struct OrbelItemDef {
    int type = 0;               // a main type below 1 ends the list
    int freq = -1;              // -1: filler; N >= 1: a rare type, one in N (1 counts as 2)
    int max = 99;               // most items of the type on the board at once
    int row = 1;                // first supply row in which the type may appear
    int minNumInSequence = 3;   // shortest run that matches the type
    bool inNonBonusMode = true; // takes part in the random draw
};

// Index 0 of a set is never filled; indices 1..8 hold the definitions.
constexpr int kItemDefSlots = 9;
