#include "core/FramePacer.h"

#include <algorithm>

FramePacer::FramePacer(int frameRate, unsigned restWaitMs) : _restWait(restWaitMs)
{
    SetFrameRate(frameRate);
}

void FramePacer::SetFrameRate(int frameRate)
{
    _frameRate = std::max(frameRate, 1);
    _started = false;
}

unsigned FramePacer::NextFrame(unsigned frameStart, unsigned now, unsigned untilChange)
{
    // Differences of tick counts are taken unsigned, so the count may wrap.
    if (!_started) {
        _started = true;
        _beatStart = frameStart;
        _beatFrame = 0;
    }
    ++_beatFrame;
    unsigned slot = _beatStart + static_cast<unsigned>(1000ull * _beatFrame / unsigned(_frameRate));
    if (static_cast<int>(slot - now) < 0) {
        // Behind the beat: start a new one from this frame.
        _beatStart = now;
        _beatFrame = 0;
        slot = now;
    }
    if (untilChange == 0)
        return slot;
    // Resting: the beat starts again from whenever the next frame runs.
    _started = false;
    const unsigned period = 1000u / unsigned(_frameRate);
    // A change due just past the rest wait is waited for directly, so that
    // the frame before it does not land within a frame of it and make it late.
    unsigned wait = untilChange <= _restWait + period ? untilChange : _restWait;
    wait = std::max(wait, period);
    const unsigned wake = frameStart + wait;
    return static_cast<int>(wake - now) > 0 ? wake : now;
}
