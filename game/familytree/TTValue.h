// TTValue is a tween of one real number: from a start value to an end value
// over a time, eased through the stage's table-driven curve (a slow start, a
// straight middle and a slow end). The family tree drives its automatic
// scrolls with one, held by value and stepped once a frame; it is a cast
// member only so that its listener hears its end as every motion's end is
// heard (Cue with code 1 and the tween as sender). It is never put in a cast.
// The listener is not owned.
#pragma once

#include "stage/CastMember.h"

class CueListener;

class TTValue : public CastMember {
public:
    // The stage's table-driven easing curve and its table size.
    static constexpr TimeTransform kTimeTransform = 3;
    static constexpr int kSteps = 100;

    ~TTValue() override;

    // Starts (or restarts, without a word to the old listener) a tween from
    // one value to another over durationMs. The clock starts with the first
    // Update, whatever time is given here.
    void Start(unsigned now, float from, float to, unsigned durationMs, CueListener* listener, float parameter);
    // The value at the time: the eased value between start and end, the end
    // value once the time is up (the tween then stops and its listener hears
    // the end), 0 while it does not run.
    float Update(unsigned now);
    // Ends the tween where it is, telling nobody.
    void Stop() { _running = false; }

    bool IsRunning() const { return _running; }
    float GetValue() const { return _value; }
    float GetStartValue() const { return _startValue; }
    float GetEndValue() const { return _endValue; }
    unsigned GetDuration() const { return _duration; }
    CueListener* GetListener() const { return _listener; }

private:
    float _startValue = 0.0f;
    float _endValue = 0.0f;
    float _value = 0.0f;
    bool _running = false;
    bool _restartClock = false;        // the next Update takes its time as the start time
    unsigned _startTime = 0;           // ms of the clock the tween is stepped with
    unsigned _duration = 0;            // ms
    TimeTransform _timeTransform = kTimeTransform;
    CueListener* _listener = nullptr;  // hears the end; not owned
    float _transformParam = 1.0f;
    int _steps = kSteps;
    const double* _easingTable = nullptr;   // the stage's table of the curve; not owned
};
