// The time left on a timed board: a chameleon on a branch whose tongue is
// out as far as there is time left and draws in as it runs out, with an eye
// that flashes on each tick of the last 30 seconds, ever faster. It listens
// to the board's countdown (an engine Timer), warns the play script when a
// minute is left, and when the time is up stops the player's input and moves
// the play on. Its head's opening and closing and the tongue's growth are
// its own states, whose ends it cues to the play script (100 tongue out,
// 101 tongue in, 102 a tongue move reached its target, the value being the
// step shown).
// The timer is a nested screen; its head, back, tongue and eye members
// belong to its own cast (the tongue to the tongue back's), and the timer
// to the cast it stands in. It holds the board and its script without
// owning them.
#pragma once

#include "core/Pt.h"
#include "core/TimerListener.h"
#include "stage/CastMemberAnimationManager.h"

class OrbelBoard;
class OrbelBoardScript;

class OrbelTimer : public CastMemberAnimationManager, public TimerListener {
public:
    static constexpr int kClassMemberType = 104;
    static constexpr int kPriority = 80;
    static constexpr int kDefaultTicks = 160;
    static constexpr int kCueTongueOut = 100;
    static constexpr int kCueTongueIn = 101;
    static constexpr int kCueReached = 102;
    // The tick sounds start this long before the end, and stop this close.
    static constexpr unsigned kTockStartMs = 30000;
    static constexpr unsigned kTockStopMs = 130;

    // The art's names and places (the board definition's timer keys): the
    // tongue's place is relative to the timer, the eye's to the cast the
    // timer stands in, like the timer's own.
    struct Art {
        wstring16 head, headBack, back, tongue, eye;
        Pt pos, backPos, barOffset, eyePos, eyeFlashOffset, moveAnimTo;
        int ticks = kDefaultTicks;
    };

    OrbelTimer(StageHost* framework, Cast* cast, const Art& art, OrbelBoard* board);
    ~OrbelTimer() override;
    OrbelTimer(const OrbelTimer&) = delete;
    OrbelTimer& operator=(const OrbelTimer&) = delete;

    void SetScript(OrbelBoardScript* script) { _script = script; }
    // Shows a step (the tongue's length); ignored while the head moves.
    virtual void SetValue(int steps);
    // Moves the tongue to a step, step size steps every 10 ms; ignored
    // while the head moves.
    virtual void AnimateTo(int target, int step);
    virtual void ShowTongue();
    virtual void HideTongue();

    int GetValue() const { return _value; }
    int GetTicks() const { return _ticks; }
    bool IsTongueHidden() const { return _tongueHidden; }
    bool MinuteWarned() const { return _minuteWarned; }
    int GetNextTock() const { return _nextTock; }
    int GetMsPerStep() const { return _msPerStep; }
    Pt GetMoveAnimTo() const { return _moveAnimTo; }
    // The tongue's x for a step, in the cast that holds the tongue.
    int TongueX(int steps) const;
    CastMemberImage* GetHead() const { return _head; }
    CastMemberImage* GetTongue() const { return _tongue; }
    CastMemberImage* GetEye() const { return _eye; }
    CastMemberImage* GetEyeFlash() const { return _eyeFlash; }
    // The interval between two ticks with that much time left (ms): one a
    // second to 7.5 s left, then ever shorter, never below 130 ms.
    static int TockInterval(unsigned msLeft);

    // --- CastMember, TimerListener ---
    int GetClassMemberType() const override { return kClassMemberType; }
    void DoState(int state) override;
    void TimerStarted(int id, unsigned duration) override;
    void TimerTicked(int id, unsigned msLeft, int ticks) override;
    void TimerExpired(int id) override;

private:
    int LastHeadFrame() const;
    void HideEye();
    void PlaceTongue(int steps);
    void FadeTongueOut();
    void CueScript(int code);
    void PlaySound(const wstring16& name);

    OrbelBoard* _board;                  // not owned
    OrbelBoardScript* _script = nullptr; // not owned
    CastMemberImage* _head = nullptr;    // owned by the timer's cast
    CastMemberImage* _back = nullptr;
    CastMemberAnimationManager* _tongueBack = nullptr;
    CastMemberImage* _tongue = nullptr;  // owned by the tongue back's cast, else the timer's
    CastMemberImage* _eye = nullptr;
    CastMemberImage* _eyeFlash = nullptr;
    Pt _barOffset;
    int _ticks;
    int _value = 0;
    int _target = 0;
    int _step = 2;
    int _tongueOffset = 0;
    bool _tongueHidden = false;
    int _headFrame = 0;
    int _duration = 0;
    int _msPerStep = 0;
    bool _minuteWarned = false;
    int _nextTock = static_cast<int>(kTockStartMs);
    bool _tockNow = false;
    Pt _moveAnimTo;
};
