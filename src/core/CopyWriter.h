// CopyWriter writes the scrambled copies of shipped data (pictures and
// configuration files) that the engine keeps in the per-user folder the
// first time it reads each file. A copy is only a faster way back to what
// its plain file holds: the reader uses the plain file while the copy is
// not there yet, and a copy found cut short or damaged is made again, so
// nobody waits for one to reach the disk. Off, each copy is written at once
// by the caller; on (the game turns it on for its run), the copies are
// written in the order given by one writer thread, so that a frame which
// first shows a picture does not wait for its file to be made and synced.
// Process-wide; Finish waits for the copies given and ends the thread.
#pragma once

#include <functional>

class CopyWriter {
public:
    // Writes on the writer thread from now on (true) or at once (false);
    // turning it off first waits for the copies already given.
    static void WriteInBackground(bool on);
    static bool IsWritingInBackground();
    // Runs the write now, or hands it to the writer thread. The write may
    // not refer to anything its caller owns: it runs later, on its own.
    static void Write(std::function<void()> write);
    // Waits until every write given so far has run.
    static void Drain();
    // Drains and ends the thread; writes given later run at once.
    static void Finish();
    // Writes given and not yet run.
    static unsigned Pending();
};
