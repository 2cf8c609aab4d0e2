// The life of one played board as a timed state machine (states 202 to
// 243): the entrance, the fall of the first items, the ready and go texts,
// the player's turns, the falls and cascades after each swap, the end of the
// play (time out, no swaps, no moves, goal reached), the tally, the exit and
// the restart. It runs as a sub-script of the owner's screen script, on the
// owner's clock, and hears the cues of the board's items and texts and the
// board's free-gold button. Created and destroyed by its board (through the
// parent script); it holds the board without owning it.
#pragma once

#include <vector>

#include "core/ButtonListener.h"
#include "core/CueListener.h"
#include "stage/Script.h"
#include "core/Pt.h"

class CastMemberImage;
class OrbelBoard;
class OrbelBoardInterface;
class OrbelItem;

class OrbelBoardScript : public Script, public CueListener, public ButtonListener {
public:
    // The states of a play.
    enum : int {
        kIdle = 200,
        kBoardMade = 201,
        kStart = 202,
        kTimerIn = 203,
        kBuriedAndIce = 204,
        kBuriedShuffle = 205,
        kEntranceFall = 206,
        kReady = 207,
        kGo = 208,
        kPlayBegins = 209,
        kPlayerTurn = 210,
        kFall = 211,
        kCascade = 212,
        kPlayOver = 213,
        kIceMelts = 214,
        kWaitForIce = 215,
        kMonkeysEscape = 216,
        kWaitForMonkeys = 217,
        kEndFallsPrepare = 218,
        kEndFall = 219,
        kShimmerEnd = 220,
        kResult = 221,
        kBoardInAgain = 222,
        kRestart = 223,
        kLimitReached = 225,
        kNoMoreMoves = 226,
        kNoMoreSwaps = 227,
        kLosePause = 228,
        kLoseChoices = 229,
        kWon = 230,
        kAfterComplete = 231,
        kNoBonus = 232,
        kExit = 233,
        kBonusStart = 234,
        kTimeBonus = 235,
        kRemainingItems = 236,
        kGoldAndSilverSpaces = 237,
        kRemainingSwaps = 238,
        kSummary = 239,
        kTallyEnd = 240,
        kAfterCutScene = 241,
        kAwardShow = 242,
        kBoardOut = 243,
        kPreviewIdle = 244,   // a preview board's script: it plays nothing
    };
    static constexpr int kHeldRetryMs = 100;
    static constexpr int kFreeGoldButton = 101;

    OrbelBoardScript(GameTime* clock, OrbelBoard* board);
    ~OrbelBoardScript() override;

    // The fall duration of the fall step for a cascade level: 300 ms (360
    // for items entering the board) less 20 ms per level after the first,
    // at most 120 less.
    static int FallMs(int cascadeLevel, bool entering);
    // The landing effect's chance is one in this many at the fall step (and
    // one in 60 during the entrance).
    static constexpr int kLandingEffectChance = 30;

    void SetCascadeLevel(int level) { _cascadeLevel = level; }
    int GetCascadeLevel() const { return _cascadeLevel; }
    bool SwapsAllowed() const { return _swapsAllowed; }
    // The player's swaps: the script's switch, which the spaces see as the
    // board's input flag.
    void AllowSwaps(bool on);
    bool IsTallyRunning() const { return _tallyRunning; }
    bool IsPaused() const { return _paused; }
    CastMemberImage* GetPausedImage() const { return _pausedImage; }
    int GetPausedImagePhase() const { return _pausedImagePhase; }
    bool IsShimmerRunning() const { return _shimmerRunning; }
    bool FinalFallsPending() const { return _finalFallsPending; }
    int GetFalling() const { return _falling; }
    int GetLanded() const { return _landed; }

    virtual void MarkEmptySpacesLanded();
    virtual void StartGoldShimmer();
    virtual void StepGoldShimmer();
    virtual void PlayGoldShimmer();
    virtual void AnimatePausedImage(int ms);
    virtual bool IsHeld();
    virtual void StartFalls();
    virtual void ResolveCascades();
    virtual void DumpToLog();
    // The states entered lately, oldest first (the debug log prints them
    // with the grid).
    const std::vector<int>& GetStateHistory() const { return _history; }
    // How many states have been entered since the script was made.
    size_t GetStatesEntered() const { return _entered; }

    // --- Script, CueListener, ButtonListener ---
    void DoState(int state) override;
    void DoScript(unsigned now) override;
    // The state change pending, and the board's own timed duties while it
    // is played: ambient animations due, free-gold sparkles, a goal lock
    // opening's time limit and an item's hover that is about to begin.
    unsigned TimeToNextChange(unsigned now) const override;
    // The pause watch: the board pauses while the game clock stands or the
    // window has lost the focus, under a paused text.
    void DoIt() override;
    using CueListener::Cue;
    void Cue(CastMember* member, int code, int value) override;
    void CuePoint(CastMember* member, int code, int point) override;
    void ButtonClicked(int id, int value) override;

private:
    OrbelBoardInterface* Owner() const;
    // The idle hint: after the hint delay without a swap, a valid move pulses.
    bool HintTimerRuns() const;
    void RunHintTimer(unsigned now);
    void BuriedAndIceAppear();
    void BuriedShuffle();
    void EntranceFallRow();
    void PlayBegins();
    void LimitReached();
    void MonkeysEscape();
    void EndFallsPrepare();
    void EndFallRow();
    void MoveOnAfterEndFall();
    void BonusStart();
    void TimeBonus();
    void RemainingItems();
    void GoldAndSilverSpaces();
    void RemainingSwaps();
    void AfterCutScene();
    void Exit();
    // A fall's arrival in states 206, 211 and 219.
    void ItemArrived(OrbelItem* item);
    // The turn goes on, or the limit the timer set ends it.
    void BackToTurn();
    // The cascade step found no valid move (also when a run search finds
    // it later, in the player's turn).
    void NoValidMove();
    // The board has no move left: the free gold is offered once, else the
    // play is over.
    void NoMoveLeft();
    // The swaps ran out after a turn.
    void SwapsRanOut();
    void Won();
    int RemainingItemBonus() const;
    bool GivenUp() const;
    void PlayCascadeSound();
    // A preview's hover (cue 4): a small dip in scale, then back.
    void HoverBump();

    OrbelBoard* _board;                 // not owned
    float _bumpRestScale = 0.0f;        // the preview's scale before its hover's dip
    bool _paused = false;
    int _rowCounter = 0;
    int _buriedShown = 0;
    Pt _firstBuriedCell;
    int _icedShown = 0;
    Pt _firstIcedCell;
    int _cascadeLevel = 0;
    int _falling = 0;
    int _landed = 0;
    bool _finalFallsPending = false;
    bool _shimmerStarted = false;
    bool _shimmerRunning = false, _shimmerReverse = false;
    int _shimmerColumn = 0, _shimmerRow = 0;
    int _scanRow = 0, _scanColumn = 0;
    int _swapsStep = 0, _swapsChunk = 0;
    bool _tallyRunning = false;
    CastMemberImage* _pausedImage = nullptr;   // owned through its cast
    int _pausedImagePhase = 0;
    unsigned _pausedSince = 0;          // the clock's time when a pause with the clock running began
    bool _freeGoldOffered = true;
    bool _swapsAllowed = false;
    bool _entranceLastSeen = false;     // the entrance fall marked a last item
    bool _firstArrival = true;          // the fall step's first arrival plays the landing sound
    std::vector<int> _history;          // states entered, at most kHistory, oldest first
    size_t _entered = 0;
    static constexpr size_t kHistory = 256;
};
