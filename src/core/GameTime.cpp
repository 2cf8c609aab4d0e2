/*
 * Derives pausable clocks from one shared reading, which runs at tick speed, at a multiple of it,
 * or by one step per Time() call. A running clock adds the time up to its last stop to the reading
 * since its last start. Speed changes call Rebase before they touch the factors, so the reading
 * carries on from where it was.
 */
#include "core/GameTime.h"

#include <SDL/SDL.h>

#include "core/TickSource.h"

int GameTime::_slowFactor = 0;
int GameTime::_fastFactor = 0;
unsigned GameTime::_slowCounter = 0;
unsigned GameTime::_baseReading = 0;
unsigned GameTime::_baseTicks = 0;

GameTime::GameTime(int slow)
{
    if (slow != _slowFactor) {
        Rebase();
        _slowFactor = slow > 0 ? slow : 0;
        if (_slowFactor) {
            _slowCounter = _baseReading;
        }
    }
}

unsigned GameTime::Now()
{
    if (_slowFactor) {
        return _slowCounter;
    }
    // Unsigned arithmetic: the tick count may wrap after 49 days.
    unsigned since = TickSource::Now() - _baseTicks;
    // With a base reading of 1000 taken at tick 5000 and factor 4, tick 5010 reads 1040.
    return _baseReading + since * static_cast<unsigned>(_fastFactor ? _fastFactor : 1);
}

void GameTime::Rebase()
{
    // Must come before _baseTicks moves, since Now() still measures from the old base.
    _baseReading = Now();
    _baseTicks = TickSource::Now();
}

void GameTime::Start()
{
    if (!_running) {
        _startTick = Now();
        _running = true;
    }
}

void GameTime::Stop()
{
    if (_running && _pauseable) {
        unsigned now = Now();
        _accumulated += now - _startTick;
        _stopTick = now;
        _running = false;
    }
}

unsigned GameTime::Time()
{
    if (!_running) {
        return _accumulated;
    }
    unsigned t;
    if (_slowFactor) {
        // Factor 1 sleeps 1 ms, factor 3 sleeps 21 ms.
        SDL_Delay(static_cast<Uint32>(10 * _slowFactor - 9));
        t = ++_slowCounter;
    } else {
        t = Now();
    }
    return _accumulated + t - _startTick;
}

int GameTime::TimeSinceStopped() const
{
    return _running ? -1 : static_cast<int>(Now() - _stopTick);
}

void GameTime::SetTestSlow(int factor)
{
    Rebase();
    _fastFactor = 0;
    _slowFactor = factor > 0 ? factor : 0;
    if (_slowFactor) {
        _slowCounter = _baseReading;
    }
}

void GameTime::SetTestFast(int factor)
{
    Rebase();
    _slowFactor = 0;
    _fastFactor = factor > 0 ? factor : 0;
}
