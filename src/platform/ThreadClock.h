// The processor time one thread has used, read by another while it runs.
// A thread takes its own clock and hands it over; the reader can then tell
// a thread that is working (its time grows) from one that only waits, and
// a thread held back by a busy machine (its time grows slowly) from one
// that spins.
#pragma once

class ThreadClock {
public:
    ThreadClock() = default;
    // The clock of the calling thread.
    static ThreadClock OfThisThread();
    // The clock kept as a plain number, for an atomic hand-over; 0 is none.
    int Id() const { return _id; }
    static ThreadClock FromId(int id);
    // Milliseconds of processor time the thread has used, -1 when there is
    // no clock or the thread has ended.
    long long UsedMs() const;

private:
    int _id = 0;
};
