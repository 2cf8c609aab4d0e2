// TimerListener hears every change of a Timer: start, adjustment, pause,
// resume, stop, ticks and expiry, each with the timer's id. All operations
// default to nothing; a timer does not own its listener.
#pragma once

class TimerListener {
public:
    TimerListener() = default;
    virtual ~TimerListener() = default;
    TimerListener(const TimerListener&) {}
    TimerListener& operator=(const TimerListener&) { return *this; }

    virtual void TimerStarted(int /*id*/, unsigned /*remaining*/) {}
    virtual void TimerAdjusted(int /*id*/, unsigned /*remaining*/) {}
    virtual void TimerPause(int /*id*/, unsigned /*remaining*/) {}
    virtual void TimerUnpause(int /*id*/, unsigned /*remaining*/) {}
    virtual void TimerStopped(int /*id*/, unsigned /*remaining*/) {}
    // ticks: the number of whole intervals since the previous tick.
    virtual void TimerTicked(int /*id*/, unsigned /*remaining*/, int /*ticks*/) {}
    virtual void TimerExpired(int /*id*/) {}
};
