// Timer is a countdown driven once a frame by the screen it is attached to
// (its TimerHost), on that screen's frame time. It tells its TimerListener of
// every start, adjustment, pause, resume, stop, tick and expiry. Neither the
// clock, the host nor the listener is owned; a timer takes itself out of its
// host's list when destroyed.
#pragma once

#include "core/Debug.h"

class GameTime;
class TimerHost;
class TimerListener;

class Timer : public Debug {
public:
    Timer(GameTime* clock, int id, TimerHost* manager, TimerListener* listener);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Does nothing while started. An interval of 0 means no ticks.
    virtual void Start(int duration, unsigned interval);
    // A silent stop, then a start with the same duration and interval.
    virtual void Restart();
    virtual void Add(unsigned ms, bool clamp);
    virtual void Subtract(unsigned ms, bool clamp);
    // A silent stop tells nobody and keeps the timer attached to its host.
    virtual void Stop(bool silent);
    virtual void Pause();
    virtual void Unpause();
    virtual int GetID() const { return _id; }
    virtual void DoIt();
    // Milliseconds of the host's frame time until the next tick or the
    // expiry, as NextChange counts them; 0 before the first frame after Start.
    unsigned TimeToNextEvent() const;
    virtual bool CanDetach() const { return _canDetach; }
    virtual void Detached() { _canDetach = false; }
    virtual int GetTimeRemaining() const { return _remaining; }
    virtual int GetTicksRemaining() const;
    virtual bool Paused() const { return _paused; }
    virtual bool Started() const { return _started; }
    virtual bool Running() const { return _started && !_paused; }

    GameTime* GetClock() const { return _clock; }

private:
    unsigned FrameTime() const;
    // The remaining time as the listener hears it: never below 0.
    unsigned Reported() const { return _remaining > 0 ? static_cast<unsigned>(_remaining) : 0u; }
    // Moves the start time with a change of the remaining time, so that the
    // next frame keeps the new value.
    void ShiftStart(long long change);
    void StopNow(bool silent);

    GameTime* _clock;            // kept for the owner; the countdown reads the host's frame time
    int _id;
    bool _started = false;
    bool _paused = true;
    int _remaining = 60;         // ms left
    int _duration = 60;          // ms the timer was started with
    unsigned _interval = 1000;   // ms between ticks; 0: no ticks
    TimerListener* _listener;    // may be null
    TimerHost* _manager;         // may be null: such a timer never runs
    bool _haveStartTime = false; // the first frame after Start has been seen
    unsigned _startTime = 0;     // frame time (less paused time) of the first frame after Start
    unsigned _lastTick = 0;      // frame time of the last tick
    bool _canDetach = false;
    unsigned _pauseStart = 0;    // host frame time when the pause began
    unsigned _pausedTotal = 0;   // frame time spent paused
};
