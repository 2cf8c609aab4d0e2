#include "stage/Script.h"

#include <algorithm>
#include <cstdint>

#include "core/NextChange.h"

Script::Script(GameTime* clock) : _gameTime(clock)
{
    SetName(u"Script");
}

void Script::DoState(int /*state*/) {}

void Script::DoScript(unsigned now)
{
    if (_subScript) {
        _subScript->DoScript(now);
    }
    _frameTime = now;
    // The difference is taken modulo 2^32, so a change asked for just before
    // the clock wraps still falls due; read as signed, a change time that a
    // pause moved past the current frame counts as not yet due instead of
    // as a huge wait already over.
    if (_changeDelay <= 0 || int32_t(now - _changeTime) < _changeDelay) {
        return;
    }
    _changeLock = false;
    _state = _nextState;
    _nextState = -1;
    _changeDelay = 0;
    DoState(_state);
}

unsigned Script::TimeToNextChange(unsigned now) const
{
    unsigned wait = _subScript ? _subScript->TimeToNextChange(now) : NextChange::kNone;
    if (_changeDelay > 0) {
        // As DoScript compares: the time since the request, read as signed.
        const int32_t since = int32_t(now - _changeTime);
        wait = std::min(wait, NextChange::Until(0, static_cast<long long>(_changeDelay) - since));
    }
    return wait;
}

void Script::ChangeState(int state, int delay)
{
    if (_changeLock) {
        return;
    }
    _nextState = state == -1 ? _state + 1 : state;
    _prevState = _state;
    _state = _nextState;
    _changeDelay = delay;
    _changeTime = _frameTime;
}

bool Script::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    if (_subScript) {
        _subScript->KeyDown(key, mod, character, alphanumeric);
    }
    return false;
}

bool Script::KeyUp(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    if (_subScript) {
        _subScript->KeyUp(key, mod, character, alphanumeric);
    }
    return false;
}

void Script::AdjustPauseTime(unsigned ms)
{
    if (_subScript) {
        _subScript->AdjustPauseTime(ms);
    }
    if (_changeDelay > 0) {
        _changeTime += ms;
    }
}
