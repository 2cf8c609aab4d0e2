/*
 * Counts a duration down in the manager's frame time and reports to an optional listener. Start
 * attaches the timer, and each DoIt works out the remaining time from the start time, sends ticks
 * and ends the timer at zero. Add and Subtract move the start time along with the remaining time,
 * so that the next DoIt agrees with them. Time spent paused is gathered in _pausedTotal and taken
 * off the frame time wherever the two are compared.
 */
#include "core/Timer.h"

#include <algorithm>
#include <limits>

#include "core/NextChange.h"
#include "core/TimerHost.h"
#include "core/TimerListener.h"

Timer::Timer(GameTime* clock, int id, TimerHost* manager, TimerListener* listener)
    : _clock(clock), _id(id), _listener(listener), _manager(manager)
{
    SetName(u"Timer");
}

// A timer still started reports TimerStopped from here, so listener and manager must outlive it.
Timer::~Timer()
{
    if (_started) {
        StopNow(false);
    }
    if (_manager) {
        _manager->DetachTimer(this);
    }
}

unsigned Timer::FrameTime() const
{
    return _manager ? _manager->GetCurTime() : 0;
}

void Timer::Start(int duration, unsigned interval)
{
    if (_started) {
        return;
    }
    _duration = _remaining = duration;
    _interval = interval;
    _canDetach = false;
    // The start time is taken in the first DoIt, so the wait for that frame does not count.
    // _pausedTotal is not reset: the new start time comes from the same reduced clock, and the old
    // total cancels out.
    _haveStartTime = false;
    if (_manager) {
        _manager->AttachTimer(this);
    } else {
        DebugVar2(-1, u"Timer %d started without a screen to run it", _id);
    }
    _started = true;
    _paused = false;
    if (_listener) {
        _listener->TimerStarted(_id, Reported());
    }
}

void Timer::Restart()
{
    // Start ignores a running timer, so it must be stopped first. Silently, so that the listener
    // hears only the new start.
    Stop(true);
    Start(_duration, _interval);
}

void Timer::ShiftStart(long long change)
{
    // Before the first frame there is no start time yet; DoIt derives it
    // from the remaining time instead.
    if (_haveStartTime) {
        // A later start means more time left: 500 added to a start of 1000 leaves 500 ms more. A
        // negative change wraps in the cast, and the unsigned sum still comes out right.
        _startTime += static_cast<unsigned>(change);
    }
}

void Timer::Add(unsigned ms, bool clamp)
{
    int old = _remaining;
    long long sum = static_cast<long long>(_remaining) + ms;
    if (clamp && sum > _duration) {
        sum = _duration;
    }
    _remaining = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    // Shifts by the change that took effect, not by ms: 500 added to 4800 of 5000 with clamp
    // shifts by 200.
    ShiftStart(static_cast<long long>(_remaining) - old);
    if (_listener) {
        _listener->TimerAdjusted(_id, Reported());
    }
}

void Timer::Subtract(unsigned ms, bool clamp)
{
    int old = _remaining;
    long long difference = static_cast<long long>(_remaining) - ms;
    if (clamp && difference < 0) {
        difference = 0;
    }
    // Without clamp the remaining time may go below zero; a running timer then expires at its next
    // DoIt.
    _remaining = static_cast<int>(std::max<long long>(difference, std::numeric_limits<int>::min()));
    ShiftStart(static_cast<long long>(_remaining) - old);
    if (_listener) {
        _listener->TimerAdjusted(_id, Reported());
    }
}

void Timer::Stop(bool silent)
{
    StopNow(silent);
}

void Timer::StopNow(bool silent)
{
    if (!_started) {
        return;
    }
    // The state is complete before the listener is called, so a Start from within TimerStopped is
    // not refused.
    _started = false;
    _paused = true;
    _haveStartTime = false;
    _startTime = 0;
    if (!silent) {
        _canDetach = true;
        if (_listener) {
            _listener->TimerStopped(_id, Reported());
        }
    }
}

void Timer::Pause()
{
    if (_started && !_paused) {
        _pauseStart = FrameTime();
        _paused = true;
        if (_listener) {
            _listener->TimerPause(_id, Reported());
        }
    }
}

void Timer::Unpause()
{
    if (_started && _paused) {
        // Unsigned subtraction stays right when the tick count wraps during the pause.
        _pausedTotal += FrameTime() - _pauseStart;
        _pauseStart = 0;
        _paused = false;
        if (_listener) {
            _listener->TimerUnpause(_id, Reported());
        }
    }
}

int Timer::GetTicksRemaining() const
{
    if (_interval == 0) {
        return 0;
    }
    return static_cast<int>(Reported() / _interval);
}

unsigned Timer::TimeToNextEvent() const
{
    // A timer stopped with notice, or one still without a start time, answers 0 so that no wait
    // delays its next step.
    if (_canDetach)
        return 0;
    if (!Running() || !_manager)
        return NextChange::kNone;
    if (!_haveStartTime)
        return 0;
    const unsigned now = FrameTime() - _pausedTotal;
    unsigned wait = NextChange::Until(now, static_cast<long long>(_startTime) + _duration);
    if (_interval > 0) {
        // A tick comes once more than an interval has passed.
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_lastTick) + _interval + 1));
    }
    return wait;
}

void Timer::DoIt()
{
    unsigned now = FrameTime() - _pausedTotal;
    if (!Running() || !_manager) {
        return;
    }
    if (!_haveStartTime) {
        // Keeps any adjustment made between Start and this first frame.
        _startTime = now - static_cast<unsigned>(_duration - _remaining);
        _lastTick = now;
        _haveStartTime = true;
    }
    // Computed afresh from the start time, so uneven frames add up no error. With 500 of 5000
    // subtracted before a first frame at 2000, the start is 1500 and 4500 remain.
    _remaining = _duration - static_cast<int>(now - _startTime);
    unsigned sinceTick = now - _lastTick;
    if (_interval > 0 && sinceTick > _interval) {
        // One call reports several intervals at once: 250 ms at interval 100 gives 2, and counting
        // resumes from now.
        int ticks = static_cast<int>(sinceTick / _interval);
        _lastTick = now;
        if (_listener) {
            _listener->TimerTicked(_id, Reported(), ticks);
        }
    }
    // Tested again because the listener may have stopped or paused the timer during TimerTicked.
    if (_remaining <= 0 && _started && !_paused) {
        _remaining = 0;
        // TimerStopped therefore reaches the listener before TimerExpired.
        StopNow(false);
        if (_listener) {
            _listener->TimerExpired(_id);
        }
    }
}
