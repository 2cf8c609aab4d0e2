// The end of a run that a damaged or missing data file leaves nothing to go
// on with (a menu without a way to play, a tree without a card): the
// message naming the file is kept for the exit, which shows it whatever the
// log says, and the application quits with its initialisation code.
#pragma once

#include "core/Text.h"

class DamagedData {
public:
    static constexpr int kQuitCode = -4;

    // Logs the problem and asks the main loop to end; the first problem of
    // a run is the one shown.
    static void Quit(const wstring16& problem);
    // The problem shown at the exit, or empty.
    static const wstring16& Problem();
    // Forgets the kept problem, as at the start of a run: for programs
    // (the tests) that end more than one run in a process.
    static void Forget();
};
