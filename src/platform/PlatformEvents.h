// Sleeping until the player does something: the main loop's wait between
// frames ends early when input (or any other window event) arrives, so a
// game at rest answers a click at once. Other threads end it too: a worker
// that finished what a screen may wait for, a sound that ended, a quit
// signal, so the loop need not wake on a short timer to look for them.
#pragma once

class PlatformEvents {
public:
    // Returns after ms milliseconds, or sooner once an event is waiting for
    // SDL to read or Wake was called (also before the wait began). Without
    // an X display (a dummy video driver) only Wake ends it early.
    static void WaitForInput(unsigned ms);
    // Ends the main loop's current or next wait at once; from any thread.
    static void Wake();
};
