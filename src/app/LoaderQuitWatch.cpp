/*
 * Restarts both the processor and wall measures whenever the entry count changes, so only an
 * unbroken standstill reaches a limit.
 */
#include "app/LoaderQuitWatch.h"

LoaderQuitWatch::LoaderQuitWatch(unsigned entries, long long processorMs)
    : _entries(entries), _processorAtEntry(processorMs)
{
}

bool LoaderQuitWatch::GivesUp(unsigned entries, long long processorMs, int waitedMs)
{
    if (entries != _entries) {
        _entries = entries;
        _processorAtEntry = processorMs;
        _wallSinceEntry = 0;
        return false;
    }
    _wallSinceEntry += waitedMs;
    if (processorMs < 0)
        return _wallSinceEntry >= kUnclockedWallMs;
    // A clock first readable mid-wait starts counting here; measured from -1, the loader's whole
    // earlier time would count as stuck.
    if (_processorAtEntry < 0)
        _processorAtEntry = processorMs;
    return processorMs - _processorAtEntry >= kStuckProcessorMs || _wallSinceEntry >= kStuckWallMs;
}
