// Sleeping until the player does something: the main loop's wait between
// frames ends early when input (or any other window event) arrives, so a
// game at rest answers a click at once.
#pragma once

class PlatformEvents {
public:
    // Returns after ms milliseconds, or sooner once an event is waiting for
    // SDL to read. Without an X display (a dummy video driver) it just sleeps.
    static void WaitForInput(unsigned ms);
};
