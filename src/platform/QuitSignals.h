// The hang-up and quit signals (a closed terminal, Ctrl+\) end the game the
// way SIGTERM and SIGINT do: as SDL's quit event, so that the main loop runs
// its orderly exit and everything is saved. The signals are taken by one
// thread waiting for them, never by a handler, so nothing unsafe runs inside
// a signal; Route must run before any other thread exists, since threads
// made later inherit the blocked signals.
#pragma once

class QuitSignals {
public:
    // Blocks SIGHUP and SIGQUIT in the calling thread and starts the thread
    // that waits for them; later calls do nothing. A signal the program was
    // started with ignored (nohup) keeps being ignored.
    static void Route();
    // Whether one of them arrived; the main loop checks it as well, for a
    // signal that came while SDL's event queue could not take the event.
    static bool Requested();
    // Forgets an arrived signal (tests).
    static void Clear();
};
