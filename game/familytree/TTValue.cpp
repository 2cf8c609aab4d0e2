#include "familytree/TTValue.h"

#include "core/CueListener.h"
#include "core/CueTypes.h"

TTValue::~TTValue()
{
    _listener = nullptr;
    _easingTable = nullptr;
}

void TTValue::Start(unsigned now, float from, float to, unsigned durationMs, CueListener* listener, float parameter)
{
    _startTime = now;
    _startValue = from;
    _endValue = to;
    _value = from;
    _duration = durationMs;
    _listener = listener;
    _transformParam = parameter;
    _timeTransform = kTimeTransform;
    _steps = kSteps;
    _easingTable = TimeTransformTables::T3();
    _restartClock = true;
    _running = true;
}

float TTValue::Update(unsigned now)
{
    if (!_running)
        return 0.0f;
    if (_restartClock) {
        // Timed from the first frame that sees the tween, so a tween started
        // while the screen was busy does not skip its start.
        _startTime = now;
        _restartClock = false;
    }
    // A tween of no length is over at its first step.
    double t = _duration == 0 ? 1.0 : double(unsigned(now - _startTime)) / double(_duration);
    if (t > 1.0)
        t = 1.0;
    if (t < 1.0) {
        const double progress =
            CastMember::GetTimeTransformValue(t, _timeTransform, _easingTable, _transformParam, _steps);
        _value = float(_startValue + progress * (_endValue - _startValue));
        return _value;
    }
    _running = false;
    _value = _endValue;
    const float value = _value;
    // The listener may start the tween again; the value returned is still
    // this tween's end.
    if (CueListener* listener = _listener)
        listener->Cue(this, CUE_MOVE_ENDED, GetID());
    return value;
}
