// Script is the base of every screen controller: a timed state machine whose
// states are small integers. ChangeState makes a state current at once and
// asks for its DoState to run once the delay has passed on the driving
// AnimationManager's frame clock; at most one DoState runs per frame. The
// manager holds its script without owning it; a script never owns its
// sub-script or its clock.
#pragma once

#include <SDL/SDL.h>

#include <functional>
#include <memory>

#include "core/Debug.h"

class GameTime;

class Tracker;

class Script : public Debug {
public:
    explicit Script(GameTime* clock = nullptr);
    ~Script() override = default;
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // What the derived script does on entering a state; nothing here.
    virtual void DoState(int state);
    // Once a frame with the frame time: the sub-script first, then the
    // pending change once its delay has passed.
    virtual void DoScript(unsigned now);
    // Milliseconds of the frame clock from now until the pending change (or
    // one of the sub-script's) falls due, as NextChange counts them.
    virtual unsigned TimeToNextChange(unsigned now) const;
    virtual int GetState() { return _state; }
    virtual int GetPrevState() { return _prevState; }
    // -1 once the pending change has been carried out.
    virtual int GetNextState() { return _nextState; }
    // state -1 means the state after the current one. A delay of 0 or less
    // makes the state current without ever running its DoState.
    virtual void ChangeState(int state, int delay);
    virtual void ChangeState(int state) { ChangeState(state, 1); }
    virtual void ChangeState() { ChangeState(_state + 1, 1); }
    // While set, changes are refused; carrying out the pending change clears it.
    virtual void ChangeStateLock(bool on) { _changeLock = on; }
    // The polling idiom: the current state's DoState runs again after delay ms.
    virtual void SameState(int delay) { ChangeState(_state, delay); }
    virtual void SameState() { ChangeState(_state, 1); }
    // Sets the current state and nothing else.
    virtual void SetState(int state) { _state = state; }
    virtual void PositionCursor() {}
    // The usage tracker of the screen, when the settings enable one.
    virtual Tracker* GetTracker() { return nullptr; }
    virtual void UserActivity(int /*x*/, int /*y*/, unsigned /*ticks*/) {}
    // Offered to the sub-script; the answer is false either way.
    virtual bool KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric);
    virtual bool KeyUp(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric);
    // A pause of ms has ended: it must not count toward a pending change.
    virtual void AdjustPauseTime(unsigned ms);
    // Null removes it.
    virtual void SetSubScript(Script* script) { _subScript = script; }
    virtual void DoIt() {}

    // --- the wait for a cue ---
    // The current state waits for a cue (an animation's end, a fade's, a
    // show's, a scene's) that moves the script on; what names it. Should
    // nothing change the state within the cue wait limit, the wait is told
    // once on standard error and the script goes on as the cue would have:
    // through onMissing when one is given, else to next. Any change of
    // state (the cue's own) ends the wait; a later AwaitCue replaces it.
    // longestMs, when given, is a shorter limit for a wait whose cue comes
    // within a few seconds when it comes at all (a zoom, a fade, a flight):
    // the player is not kept waiting the whole limit for it.
    void AwaitCue(const wstring16& what, int next, unsigned longestMs = 0);
    void AwaitCue(const wstring16& what, std::function<void()> onMissing, unsigned longestMs = 0);
    // The state waits for the player now, no longer for a cue.
    void ForgetCueWait() { _cueWait.reset(); }
    bool IsAwaitingCue() const { return _cueWait != nullptr; }
    // The longest wait for a cue, for every script: far above any wait of
    // a healthy game (its animations are held to a minute); the game sets
    // it from its settings.
    static constexpr unsigned kDefaultCueWaitLimitMs = 120000;
    // The limit of a wait for a transition: a zoom, a fade, a flight, a
    // panel's slide or a board's entrance ends within a second or two.
    static constexpr unsigned kTransitionCueWaitMs = 10000;
    static void SetCueWaitLimit(unsigned ms) { _cueWaitLimit = ms; }
    static unsigned GetCueWaitLimit() { return _cueWaitLimit; }

    Script* GetSubScript() const { return _subScript; }
    GameTime* GetGameTime() const { return _gameTime; }
    unsigned GetFrameTime() const { return _frameTime; }
    bool IsChangePending() const { return _changeDelay > 0; }
    bool ChangeStateLocked() const { return _changeLock; }

private:
    struct CueWait {
        wstring16 what;
        int state;                       // the state that waits
        int next;                        // where the cue would have led, when onMissing is empty
        std::function<void()> onMissing;
        unsigned since;                  // frame time the wait began at
        unsigned longest;                // ms; 0: the cue wait limit
        unsigned Limit() const { return longest > 0 && longest < _cueWaitLimit ? longest : _cueWaitLimit; }
    };
    void StartCueWait(const wstring16& what, int next, std::function<void()> onMissing, unsigned longestMs);
    // Moves on when the wait has outlasted the limit.
    void WatchCueWait(unsigned now);

    std::unique_ptr<CueWait> _cueWait;  // null while no cue is waited for
    static unsigned _cueWaitLimit;
    int _state = 0;
    int _nextState = 0;             // state of the pending change
    int _prevState = 0;             // the state current before the last change
    int _changeDelay = 1;           // ms; pending while above 0, so state 0 runs on the first frame at 1 or later
    unsigned _changeTime = 0;       // frame time at which the pending change was asked for
    unsigned _frameTime = 0;        // time given to the last DoScript
    GameTime* _gameTime;            // not owned; kept for derived scripts
    bool _changeLock = false;
    Script* _subScript = nullptr;   // not owned
};
