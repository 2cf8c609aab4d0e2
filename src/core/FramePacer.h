// When the main loop's next frame may start. While something moves, frames
// start at the cap's even beat (frame n at n x 1000 / rate ms after the beat
// began); a frame that fell behind starts a new beat rather than hurrying to
// catch up. While nothing changes by itself the loop may sleep longer: until
// the soonest change a screen has announced, or the rest wait when that is
// further off, never less than one frame of the cap; input ends any sleep
// (the caller's business). Pure arithmetic on tick counts: the caller reads
// the clock and sleeps.
#pragma once

class FramePacer {
public:
    explicit FramePacer(int frameRate = 60, unsigned restWaitMs = 500);

    void SetFrameRate(int frameRate);
    void SetRestWait(unsigned ms) { _restWait = ms; }
    int GetFrameRate() const { return _frameRate; }

    // The tick at which the next frame starts, for a frame that read its
    // frame time at frameStart and ended at now. untilChange is how long (ms)
    // after the frame time something changes by itself: 0 while something
    // moves, NextChange::kNone when nothing is pending.
    unsigned NextFrame(unsigned frameStart, unsigned now, unsigned untilChange);

private:
    int _frameRate;
    unsigned _restWait;
    bool _started = false;
    unsigned _beatStart = 0;   // tick of frame 0 of the current beat
    unsigned _beatFrame = 0;   // frames of the beat so far
};
