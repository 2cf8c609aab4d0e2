/*
 * Keeps one pending state request: ChangeState stamps it with the last frame's time, and DoScript
 * clears it before calling DoState, which can therefore request the next.
 */
#include "dialogs/Script.h"

Script::Script()
{
    SetName(u"Script");
}

void Script::DoScript(unsigned now)
{
    _now = now;
    if (_delay <= 0 || now - _requestTime < unsigned(_delay))
        return;
    _changeLock = false;
    _state = _requestedState;
    _requestedState = -1;
    _delay = 0;
    DoState(_state);
}

void Script::AdjustPauseTime(unsigned ms)
{
    if (_delay > 0)
        _requestTime += ms;
}

void Script::ChangeState(int state, int delay)
{
    if (_changeLock)
        return;
    _requestedState = state;
    _delay = delay;
    _requestTime = _now;
}
