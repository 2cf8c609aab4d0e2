// TimerHost is what a Timer needs of the screen that drives it: the frame's
// time and the list of timers run once a frame. The animation manager is the
// host; the host holds its timers without owning them.
#pragma once

class Timer;

class TimerHost {
public:
    TimerHost() = default;
    virtual ~TimerHost() = default;
    TimerHost(const TimerHost&) = delete;
    TimerHost& operator=(const TimerHost&) = delete;

    // The current frame's time in milliseconds of the host's game clock.
    virtual unsigned GetCurTime() const = 0;
    // Appends the timer to the list run each frame; a timer already there is
    // not added twice.
    virtual void AttachTimer(Timer* timer) = 0;
    // Takes the timer out of the list at once; a timer calls it when it is
    // destroyed, so the host never runs a deleted timer.
    virtual void DetachTimer(Timer* timer) = 0;
};
