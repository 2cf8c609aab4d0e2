#include "stage/Script.h"

#include <algorithm>
#include <cstdint>

#include "core/NextChange.h"
#include "core/TextFormat.h"

unsigned Script::_cueWaitLimit = Script::kDefaultCueWaitLimitMs;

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
        WatchCueWait(now);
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
    } else if (_cueWait) {
        const int32_t since = int32_t(now - _cueWait->since);
        wait = std::min(wait, NextChange::Until(0, static_cast<long long>(_cueWait->Limit()) - since));
    }
    return wait;
}

void Script::ChangeState(int state, int delay)
{
    if (_changeLock) {
        return;
    }
    _cueWait.reset();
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
    if (_cueWait) {
        _cueWait->since += ms;
    }
}

void Script::AwaitCue(const wstring16& what, int next, unsigned longestMs)
{
    StartCueWait(what, next, nullptr, longestMs);
}

void Script::AwaitCue(const wstring16& what, std::function<void()> onMissing, unsigned longestMs)
{
    StartCueWait(what, -1, std::move(onMissing), longestMs);
}

void Script::StartCueWait(const wstring16& what, int next, std::function<void()> onMissing, unsigned longestMs)
{
    _cueWait = std::make_unique<CueWait>(CueWait{what, _state, next, std::move(onMissing), _frameTime, longestMs});
}

void Script::WatchCueWait(unsigned now)
{
    if (!_cueWait || _changeDelay > 0 || int32_t(now - _cueWait->since) < int32_t(_cueWait->Limit())) {
        return;
    }
    const CueWait wait = std::move(*_cueWait);
    _cueWait.reset();
    const unsigned waited = wait.Limit();
    // The same wait is told once a run, however often it strands.
    Debug::TellUser(TextFormat::Format(u"%ls: state %d waited %u ms for %ls, which never came; it goes on as if it had.",
                                       GetName().c_str(), wait.state, waited, wait.what.c_str()));
    DebugVar2(0, u"State %d waited %u ms for %ls, which never came; it goes on as if it had", wait.state,
              waited, wait.what.c_str());
    if (wait.onMissing) {
        wait.onMissing();
    } else {
        ChangeState(wait.next);
    }
}
