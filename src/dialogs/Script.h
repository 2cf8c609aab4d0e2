// Stand-in for the screen script: the timed state machine an
// AnimationManager runs once a frame, with only the calls the stage makes.
// The screen scripts (their sub-scripts, splash and menu states) replace it.
// The manager holds the script without owning it.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"

class Script : public Debug {
public:
    Script();
    ~Script() override = default;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs DoState once a requested change's delay has passed.
    virtual void DoScript(unsigned now);
    virtual void DoState(int /*state*/) {}
    virtual bool KeyDown(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alnum*/)
    {
        return false;
    }
    virtual bool KeyUp(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alnum*/)
    {
        return false;
    }
    virtual void UserActivity(int /*x*/, int /*y*/, unsigned /*time*/) {}
    // A pause does not count toward a pending change's delay.
    virtual void AdjustPauseTime(unsigned ms);
    virtual void PositionCursor() {}

    void ChangeState(int state, int delay);
    int GetState() const { return _state; }

private:
    int _state = 0;
    int _requestedState = 0;
    int _delay = 1;               // a new script runs DoState(0) on its first step at time 1 or later
    unsigned _requestTime = 0;
    unsigned _now = 0;
    bool _changeLock = false;
};
