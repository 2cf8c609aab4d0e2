// Decides when a quit stops waiting for the loader thread. The loader stops
// only between entries, so a quit waits while it makes progress: a long
// list on a slow or busy machine is waited for. A load that makes none is
// given up: kStuckProcessorMs of the loader's own processor time without one
// entry more is a decoder spinning on a damaged file; kStuckWallMs of wall
// time without one is a read that never returns. Wall time alone cannot
// tell the two from a machine so busy that the loader barely runs, which is
// why the processor time decides first; where the loader's clock cannot be
// read, kUnclockedWallMs of wall time without an entry decides.
#pragma once

class LoaderQuitWatch {
public:
    static constexpr long long kStuckProcessorMs = 5000;
    static constexpr long long kStuckWallMs = 60000;
    static constexpr long long kUnclockedWallMs = 5000;

    // The readers' count of entries and the loader's processor time in ms
    // (-1 when unknown) as the quit begins to wait.
    LoaderQuitWatch(unsigned entries, long long processorMs);
    // One look, waitedMs of wall time after the previous one: true when the
    // quit should stop waiting.
    bool GivesUp(unsigned entries, long long processorMs, int waitedMs);

private:
    unsigned _entries;
    long long _processorAtEntry;
    long long _wallSinceEntry = 0;
};
