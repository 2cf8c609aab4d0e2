// FrameWatch times the main thread's passes of the loop, from the pass's
// start to its wait for the next one, while the debug log is open: for each
// place the game was at (the screen script's state, and within it the state
// of a play in progress) it counts the passes, the longest and those over
// 2 ms and 16 ms, and at the end it writes one line a place into the log and
// the longest pass of all with its place. Tools read those lines to see where
// a player could see a stutter. Process-wide, like the log; costs two reads
// of the clock a pass.
#pragma once

#include <string>

class FrameWatch {
public:
    // The screen script entered a state: the play state is left.
    static void SetScreenState(int state);
    // A play on the screen entered a state (0: none).
    static void SetPlayState(int state);
    static void PassBegins();
    static void PassEnds();
    // The figures so far into the log (nothing without a log), then forgotten.
    static void Report();

    // The figures of one place; tests read them.
    struct Figures {
        unsigned passes = 0;
        double longestMs = 0;
        unsigned over2Ms = 0;
        unsigned over16Ms = 0;
    };
    static Figures FiguresAt(int screenState, int playState);
    static void Reset();
    // Counts a pass of that many milliseconds at the current place.
    static void CountPass(double ms);
};
