// The match-three board: a cast member holding a nested screen, on which a
// grid of up to 13 columns by 11 rows of spaces and the items on them are
// drawn; the board's definition and the state of one play of it; and the
// links to its owner. One set of rules serves two drivers: on screen the
// items' and spaces' animations report their ends (ItemLanded, EndOpening)
// and the play script (OrbelBoardScript) runs the turns; a headless board
// (the tests, the soak, the benchmark, the solver) has no screen, its
// spaces and items lie in no cast, and its driver (OrbelTurnRunner) ends
// the animations the rules started with EndPendingAnimations.
// The board owns its spaces, its play script (destroyed through the parent
// script), its supply and, when headless, its items; a drawn board's items
// and marker belong to its nested cast. It does not own its image sets, its
// owner, its parent script or its configurations.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "board/OrbelItemDef.h"
#include "board/RunSearchGrid.h"
#include "core/Debug.h"
#include "core/Text.h"
#include "core/Color.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "dialogs/DialogListener.h"
#include "stage/Cast.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/DraggingListener.h"
#include "stage/ResourcesAhead.h"

class ButtonListener;
class CastMemberButton;
class CastMemberCheckmark;
class CastMemberImageEcho;
class CastMemberNumber;
class CastMemberTextImage;
class CueListener;
class CutScene;
class Framework;
class OrbelBoardConfig;
class OrbelBoardInterface;
class OrbelBoardPanel;
class OrbelBoardScript;
class OrbelGame;
class OrbelItem;
class OrbelMarker;
class OrbelSpace;
class PopupHintsManager;
class RunReachSearch;
class OrbelTimer;
class Canvas;
class ConfigFile;
class BonusImage;
class FreeGoldButton;
class HelpAgainButton;
class CastMemberAnimationManager;
class Script;
class Timer;

class OrbelBoard : public CastMemberAnimationManager, public DraggingListener, public DialogListener {
public:
    static constexpr int kColumns = 13;
    static constexpr int kRows = 11;
    static constexpr int kCellSize = 40;
    static constexpr int kQueueLength = 1000;
    static constexpr int kStreamLength = 13000;

    // A definition value as the loader stored it, for the maintainer dump.
    struct DefinitionEntry {
        wstring16 key;
        wstring16 value;
    };

    // An animation whose end the rules wait for and that no member reports
    // yet: on a headless board every removal (item) and opening (space); on
    // screen the lock openings and trap releases, ended one frame later.
    enum class Pending { Item, Opening, TrapRelease };
    struct PendingAnimation {
        OrbelItem* item = nullptr;
        OrbelSpace* opening = nullptr;
        Pending what = Pending::Item;
    };

    // The played board (and the family tree's previews, with a preview
    // listener): its nested screen shows memberName, the backing image, and
    // it reads its definition from the registered "CFG_BOARDS".
    OrbelBoard(Framework* framework, OrbelGame* game, Script* parentScript, Cast* cast, const wstring16& boardName,
               int backingSet, const wstring16& memberName, OrbelBoardInterface* owner, int fixedSeed,
               CueListener* previewListener, const wstring16& familyMemberName, int boardIndex, int priority);
    // A headless board: no screen, no play script, its definition from the
    // given configuration (not owned).
    OrbelBoard(OrbelGame* game, OrbelBoardConfig* boardsConfig, const wstring16& boardName, int backingSet,
               OrbelBoardInterface* owner, int fixedSeed, bool preview = false);
    ~OrbelBoard() override;
    OrbelBoard(const OrbelBoard&) = delete;
    OrbelBoard& operator=(const OrbelBoard&) = delete;

    // --- construction, definition, set-up --------------------------------
    void Init(bool reinitialise);
    // The player's best score on this board so far, from the family tree's
    // selected member (0 without a tree or a score).
    void ReadPreviousBest();
    void DeleteAttachedMembers(bool deferred);
    // Hides the tablet reveal's image and lets it leave its cast at the end
    // of CFG_DELETEAFTERDELAY.
    void LetRevealImageGo();
    CastMemberImage* GetRevealImage() const { return _revealImage; }
    void LoadDefinition(bool preview);
    wstring16 GetBoardValue(const wstring16& key, const wstring16& defaultText);
    // A board's value in the boards file: its expert variant in expert mode,
    // then the board's own, its type's, the standard type's, the default.
    static wstring16 BoardValueIn(OrbelBoardConfig& boards, const wstring16& board, const wstring16& type,
                                  int gameMode, const wstring16& key, const wstring16& defaultText);
    double GetBoardValueFloat(const wstring16& key, double defaultValue);
    Color GetBoardValueColor(const wstring16& key, const Color& defaultColor);
    Pt GetBoardValuePoint(const wstring16& key, const Pt& defaultPoint);
    // A definition's number or point held to the range a board can use,
    // logged when it was outside.
    double HeldNumber(const wstring16& key, double value);
    Pt HeldPoint(const wstring16& key, const Pt& value);
    // Tells (on standard error too) and logs a board value held to its range.
    void TellHeld(const wstring16& key, const wstring16& value, const wstring16& held);
    static constexpr double kLargestBoardNumber = 1000000.0;
    static constexpr int kLargestBoardOffset = 10000;
    static int LayoutCode(char16 c);
    int GetLayoutCode(int row, int column) const;
    int GetMinimumRun(int type) const;
    const std::vector<DefinitionEntry>& GetDefinition() const { return _definition; }
    // A definition value as the loader stored it; empty (0, 0; black) for
    // a key it has not.
    wstring16 GetDefinitionValue(const wstring16& key) const;
    Pt GetDefinitionPoint(const wstring16& key) const;
    Color GetDefinitionColor(const wstring16& key) const;
    double GetDefinitionNumber(const wstring16& key) const;
    wstring16 DumpDefinition() const;
    // The grid, top row first: each cell "kind:type", "  .  " for no space.
    wstring16 DumpGrid() const;

    void AllocateGrid();
    void BuildSpaces(int row, int column, int backingRows);
    void PrepareBoard();
    void FillAtStart();
    void CreateAllItems();
    void PlaceItem(int column, int row, int type);
    // Puts an item of the type on an active cell, member included, or
    // empties it (type 0). For fixtures and tools that lay out a position.
    void SetItemTypeAt(int column, int row, int type);
    OrbelItem* CreateItem(int type);
    // Makes one of the pictures the first fill's items of the board's types
    // show that the image sets have not made yet; false when none is left.
    // Called a frame at a time while the board appears, so that the first
    // fill's frame makes none of them.
    bool MakeNextItemPicture();

    // --- start, restart, seeds --------------------------------------------
    void SeedRandom();
    void RestartBoard();
    void ResetItemSupply();
    void StartBoard();
    void GiveUp();
    void CreateSpaceOverlays();
    void ShowAll();
    void ShowGoalLocks();
    void ShowCatchers(bool shown);
    void ShowMonkeyTraps();
    // A board the player may not play yet: one that waits until another
    // board was played (normal mode), or one of the final set while not all
    // boards are done (expert mode).
    bool IsLocked() const;
    // Whether the player has won that board of that family member in the
    // board's game mode; false when the owner shows no family tree.
    bool IsFamilyBoardCompleted(const wstring16& member, const wstring16& board) const;

    // --- gravity, refill, supply ------------------------------------------
    void ApplyGravityAndRefill();
    void PullItemDown(int row, int column);
    int NextItemType(int column, bool setup);
    int RandomItemType(int progressRow, bool perCell);
    void AllocateRefillQueues();
    void FreeRefillQueues();
    bool FillRefillQueues(const int* stream);
    void RerollBuriedItems();
    void DropItemsDown();
    void DropNewItems();
    void ClearEmptiedMark(int column);
    bool ClearTransientKinds();

    // --- swaps, runs, scoring ---------------------------------------------
    static bool AreAdjacent(int column1, int row1, int column2, int row2);
    int TrySwap(int column1, int row1, int column2, int row2);
    int ResolveSwapMatches(int column1, int row1, int column2, int row2);
    int ResolveMatches();
    bool IsMatchAt(int column, int row);
    int FindRunEndRight(int column, int row, int type) const;
    int FindRunStartLeft(int column, int row, int type) const;
    int FindRunStartUp(int column, int row, int type) const;
    int FindRunEndDown(int column, int row, int type) const;
    void TurnSpace(int column, int row, bool shatter, bool awaitExclusive);
    void ScoreMatch(int matched, int escaping, bool bySwap);
    void AddPoints(int column, int row);
    int GetHelpLevel() const;
    int MatchAllOfType(int type);
    bool OpenGoalLocksForExtraGoal(bool oneAtATime);
    void ShowScorePopups();
    void ClearMatchMarks();
    void ClearTurnMarks();
    void ClearReceivedMarks();
    void ClearMatchedTypes();
    void MarkTunnelArrivals();
    void MarkItemForRemoval(int column, int row);
    // The selection marker and the hum of the space under it.
    void SetSpaceHum(OrbelSpace* space);
    void SetMarkerMode(int mode);

    // --- match effects and removal ----------------------------------------
    bool ApplyMatchEffects(int column, int row);
    int RemoveItem();
    void CheckMonkeyFall(int column, int row);
    void ItemReachedBottom(int column, int row);
    void ClearTransientTypes();
    int CountReadyTunnels();
    void MarkBuriedHit(int column, int row, int depth);
    void MarkIceHit(int column, int row, bool shatter);
    void ShowGold(int column, int row, int points, bool exclusive);
    void ShowCurse(int column, int row, int cost, int curseKind);
    void CurseSpace(int column, int row);
    int AddToScore(int points);
    // The score number waits for the matching release; the last release
    // shows the score when points came in meanwhile.
    void HoldScoreDisplay() { ++_scoreDisplayHeld; }
    void ReleaseScoreDisplay();
    void AddTimeToTimer(unsigned ms);
    void SparkleFreeGold();
    void ArmFreeGoldSparkle(int count, const Pt& origin);
    // Draws the grid's shadows into the nested screen's background, a
    // picture of the backing that this board alone holds; a later start
    // whose grid casts other shadows draws them on clean pixels again
    // (OrbelBoardShadows.cpp).
    void TakeSnapshot();
    // A preview at rest is a picture: with may-rest on, its backing (a
    // full-size picture of its own) goes once the nested screen has
    // painted, and is read again, its shadows drawn again, before the
    // screen next paints anything. Off makes it again at once.
    void SetBackingMayRest(bool on);
    bool IsBackingResting() const { return _backingResting; }
    // The picture the board's screen is painted on, read again by this
    // name when a resting backing wakes.
    const wstring16& GetScreenBackingName() const { return _screenBackingName; }
    void SceneRendered() override;
    void ScenePainting() override;
    // One piece of the shadow sheet at a cell's corner: frames 0 to 15 by
    // the mask of solid neighbours (8 left, 2 right, 4 below, 1 above),
    // 16 to 19 the corners.
    struct ShadowPiece {
        int x, y, frame;
        bool operator==(const ShadowPiece& o) const { return x == o.x && y == o.y && frame == o.frame; }
    };
    std::vector<ShadowPiece> ShadowPieces(int height) const;
    bool CastsShadow(int column, int row) const;
    void PlayIndirectMatchSound(int type);
    void PlayAddDynamicSound();
    int CountKeysInPadlocks();
    void GoalLockOpened(int column, int row);
    void ClearSpaceKind(int column, int row);

    // --- valid moves, landing, settling -----------------------------------
    bool FindValidMoves(bool stopAtFirst);
    // Once no supply is left, FindValidMoves asks a search whether a run
    // can still come; a long one goes on here, a slice a call, while the
    // arrangement stays. True once: when the slice has just found that no
    // run can come.
    bool StepRunSearch();
    // A search of the present arrangement has not yet come to its verdict.
    bool RunSearchPending();
    // FindValidMoves with the search carried to its end at once, for play
    // without frames.
    bool FindValidMovesToTheEnd();
    // The grid as the run search reads it.
    RunSearchGrid CopyGrid() const;
    // The run search gives up, undecided, once it has met this many
    // arrangements, and meets about this many in one go: a slice costs a
    // couple of milliseconds, so a frame is never held up by it.
    static constexpr int kRunSearchBound = 60000;
    static constexpr int kRunSearchSlice = 2000;
    void ClearMoveLists();
    void ItemLanded(OrbelItem* item);
    void Settle();
    int CountSpacesToTurnGold();
    // A space the board's goal still asks to turn (not gold, nor filled catcher or trap).
    static bool IsSpaceToTurn(const OrbelSpace* s);
    int UpdateGoalLocks();
    int UpdatePadlocks();
    // The end of a lock opening (the screen's cue point of the opening).
    void EndOpening(OrbelSpace* space);
    // Cuts short every goal-lock opening still running: each becomes an
    // ordinary space and counts as landed.
    void FinishGoalLockOpenings();
    void CycleGoalLocks();
    void AnimateAmbient();
    // The items' hovers under the pointer. The grid is walked only when the
    // pointer moved or the space under it, its item or the board's state
    // changed; else only the item under the pointer is looked at.
    void TrackPointer();
    // Items came, went or changed places (or the play entered a state): the
    // hover tracking and the next duty look at the whole grid again.
    void GridChanged();
    // When the play script's per-frame duties next do something: an
    // ambient animation due (only while a buried item or a creature is on
    // the board), the sparkles, a goal lock opening's time limit, an item's
    // hover about to begin; NextChange::kNone when none is.
    unsigned TimeToNextDuty(unsigned now) const;

    // --- headless play ------------------------------------------------------
    bool IsHeadless() const { return _headless; }
    // Ends every animation the rules started, in order, as the screen side
    // would report them; animations started meanwhile are ended too.
    void EndPendingAnimations();
    bool HasPendingAnimations() const { return !_pending.empty(); }
    // Item members alive on the board (on spaces or still animating).
    int CountItemMembers() const;
    // True once after Settle has handed the falls to the play script.
    bool TakeFallRequest();
    // After a kept swap the two item members change places (the space's
    // cue handler does this on screen).
    void ExchangeItemMembers(int column1, int row1, int column2, int row2);
    // The result TrySwap would give, with the board left exactly as it was
    // (spaces, score, goal state and the random generator).
    int ProbeSwap(int column1, int row1, int column2, int row2);
    // Every disagreement between a space's kind, type and item; empty when sound.
    std::vector<wstring16> CheckConsistency() const;
    const std::vector<wstring16>& GetSoundLog() const { return _soundLog; }
    void ClearSoundLog() { _soundLog.clear(); }

    // --- the screen side ------------------------------------------------------
    OrbelBoardInterface* GetOwner() const { return _owner; }
    OrbelGame* GetGame() const { return _game; }
    OrbelBoardScript* GetScript() const { return _script; }
    Script* GetParentScript() const { return _parentScript; }
    OrbelMarker* GetMarker() const { return _marker; }
    // The time of the play script's clock (the owner's game clock); 0
    // without one.
    int ClockTime() const;
    // The cast of the nested screen; null on a headless board.
    Cast* GetNestedCast() const { return _memberCast; }
    // The owner's game cast, where items that fall off the board may go.
    Cast* GetGameCast() const;
    // What the owner and the tree read of the board, and set on it.
    const wstring16& GetMemberName() const { return _memberName; }
    bool IsTutorialBoard() const { return _boardTutorial; }
    const wstring16& GetBackingName() const { return _backingName; }
    const wstring16& GetSpaceSheetName() const { return _spaceSheetName; }
    const wstring16& GetShadowName() const { return _shadowName; }
    Pt GetBackingScreenPos() const { return _backingScreenPos; }
    bool IsPanelEnabled() const { return _orbelBoardPanelEnabled; }
    bool IsInPlay() const { return _inPlay; }
    bool IsActive() const { return _active; }
    void SetActive(bool on) { _active = on; }
    bool IsWon() const { return _won; }
    bool IsPlayEnded() const { return _playEnded; }
    bool IsFinished() const { return _finished; }
    int GetPauseCount() const { return _pauseCount; }
    void SetForceComplete(bool on) { _forceComplete = on; }
    // The last swap and the last end of a turn, on the game clock.
    unsigned GetSwapTime() const { return _swapTime; }
    unsigned GetTurnEndTime() const { return _turnEndTime; }
    // Whether the pad has moved the cursor since it was last cleared.
    bool GetPadCursorMoved() const { return _padCursorMoved; }
    void ClearPadCursorMoved() { _padCursorMoved = false; }
    // The lose dialogs shown since the board was made, and the easier retry
    // chosen, whatever the mode (GetHelpLevel gives none in expert mode).
    int GetLoseCount() const { return _loseCount; }
    int GetChosenHelpLevel() const { return _helpLevel; }
    // The member's hint level for the board: not 0 on the lesson boards.
    int GetHelpAgainWanted() const { return _helpAgainWanted; }
    void SetHelpAgainWanted(int level) { _helpAgainWanted = level; }
    // The story-win dialog while it runs; the owner forgets it for the
    // board when it takes it off the screen itself.
    CutScene* GetCutScene() const { return _cutScene; }
    void ForgetCutScene() { _cutScene = nullptr; }
    bool IsInputAccepted() const { return _inputAccepted; }
    // An easier retry at that help level, as the lose dialog's retry asks.
    void SetHelp(int level, bool requested)
    {
        _helpLevel = level;
        _helpRequested = requested;
    }
    // Definition values the board's readers outside it (the solver) weigh.
    int GetBoardGoal() const { return _boardGoal; }
    int GetExtraGoal() const { return _extraGoal; }
    bool IsExtraGoalMet() const { return _extraGoalMet; }
    int GetSilverCoinsRequired() const { return _silverCoinsRequired; }
    bool HasExclusiveItems() const { return _hasExclusive; }
    bool AllowsSameTypeSwaps() const { return _allowSameTypeSwaps; }
    bool MatchedSwapsOnly() const { return _matchedSwapsOnly; }
    bool IsSwapsEnabled() const { return _swapsEnabled; }
    int GetSwapsCount() const { return _swapsCount; }
    bool IsTimerEnabled() const { return _timerEnabled; }
    int GetTimeLimit() const { return _time; }
    int GetAddTime() const { return _addTime; }
    int GetMaxItemsToRefillPerRow() const { return _maxItemsToRefillPerRow; }
    bool HighDetail() const;
    // Plays the sound (on screen) and notes it in the sound log.
    void PlayBoardSound(const wstring16& name);
    // A configured effect on the cast at (x, y), started at the animation's
    // start-up section number; null when the configuration is missing or
    // the board is not drawn.
    CastMemberImage* StartEffect(const wstring16& cfgName, Cast* cast, int animation, int x, int y,
                                 CueListener* listener);
    // Lock openings and trap releases that no overlay animation reports yet
    // end one frame later.
    void QueueOpening(OrbelSpace* space);
    void QueueTrapRelease(OrbelSpace* space);
    // An item member leaves the board for good.
    void ReleaseItem(OrbelItem* item);
    // A space leaves the grid (a remove-dynamic item took it away).
    void RemoveSpace(OrbelSpace* space);
    // The player's swaps are allowed (the play script's switch).
    bool SwapsAllowed() const;
    // A swap is being resolved, the board is starting or the tally runs:
    // the spaces drop the cues of stray moves.
    bool IsBusy() const;
    // Where an item comes to rest on its space: the space's corner, shifted
    // on a preview space; a warming orbel stands 7 left and 5 up, a delicate
    // item in a catcher 13 up.
    Pt ItemRestPoint(const OrbelSpace* space, const OrbelItem* item) const;
    void HideAllItems();
    void EnableSpaceInput();
    void RealignItems();
    void FadeOutWithAttached(unsigned ms, CueListener* listener);
    void FadeInWithAttached(int alpha, unsigned ms, CueListener* listener);

    // --- timer, counters and big texts (OrbelBoardTimer.cpp, OrbelBoardCounters.cpp,
    // OrbelBoardBigText.cpp) ---
    // The big texts: the number is also the state of "CFG_BIGTEXT_BOUNCE"
    // each runs and the cue point it sends when it has had its say.
    enum class BigText : int { Complete = 2, Go = 3, NoMoreMoves = 4, NoMoreSwaps = 5, Ready = 6, TimesUp = 7, NewHighScore = 8 };
    // Shows the text of that kind (2 to 8; any other shows nothing) over the
    // board or the screen. When it cannot run its animation the play moves
    // on at once, as the animation's cue point would have moved it.
    void ShowBigText(int kind);
    void ShowBigText(BigText text) { ShowBigText(static_cast<int>(text)); }
    // Asks the loader thread, as play begins, for the pictures and sounds
    // a won board's end shows and plays first (the sound of its last gold
    // space, its big text, the tally's pictures, the gold spaces' last
    // look): made when first shown, they were read from the disk in that
    // frame, which a busy disk held for a tenth of a second and more; the
    // last gold's sound in the first frame of the winning cascade's fall.
    // Nothing on a headless board.
    void AskEndingResources();
    // The sound the last space turned gold plays.
    static constexpr const char16* kLastGoldSound = u"AU_LASTGOLD";
    // Asks the loader thread, as the board starts, for what its entrance
    // and first turns show and play first (the big texts' animation, the
    // items' landing dust, the spaces' animations, the Ready and Go texts,
    // the Ready sound): read in the frames that first showed them, a busy
    // disk held those frames for a second and more. Nothing on a headless
    // board.
    void AskStartResources();
    // The animations named above.
    static const char16* const kBigTextBounce;
    static const char16* const kItemDust;
    static const char16* const kSpaceAnimations;
    // The member of a kind, null until its first showing (or after the
    // play removed it).
    CastMemberImage* GetBigText(int kind) const;
    // The member of a kind leaves its cast and is forgotten.
    void RemoveBigText(int kind);
    void CreateTimer();
    void ShowTimer();
    void StartTimer();
    void StopTimer();
    OrbelTimer* GetOrbelTimer() const { return _orbelTimer; }
    Timer* GetCountdown() const { return _countdown.get(); }
    // The timer's length for this attempt, in seconds.
    int TimerSeconds() const;
    // Expert mode played with the settings' easier expert mode, in the
    // family tree's game.
    bool IsEasierExpertMode() const;
    void CreateScoreDisplay();
    void ArrangeScoreDisplay();
    // The score number shows the score and the display is placed again.
    void ShowScore();
    // How often the score number has been made since the board was built.
    int GetScoreShows() const { return _scoreShows; }
    CastMemberTextImage* GetScoreNumber() const { return _scoreNumber; }
    void CreateMiniBackSlots();
    void BumpSwaps(int count);
    void UseSwaps(int count, bool checkEnd);
    void CountSwapUsed();
    void DeleteSwapsCounter();
    void CreateSilverCoinCounter();
    void DeleteSilverCoinCounter();
    void FadeOutSilverCoinCounter();
    int TickTimeBonus();
    void SetAttachedAlpha(int alpha);
    int GetSwapsLeft() const { return _swapsEnabled ? _swapsLeft : 0; }
    // The side panel the owner keeps, its cast (where the panel-placed
    // members go) and the priority of its front image less one; null and 0
    // without a panel.
    OrbelBoardPanel* GetPanel() const;
    Cast* GetPanelCast() const;
    int PanelTextPriority() const;
    Pt PanelPosition() const;
    // The alpha of the reflections on the panel; 0 without a panel.
    int MirrorAlpha() const;

    // --- pause (OrbelBoardPause.cpp) ---
    void Pause();
    void Resume();
    void FadeOutItems(int alpha);
    void FadeInItems();

    // --- pad and key input (OrbelBoardInput.cpp) ---
    // A gamepad button's release, as the game screen's input catcher hands
    // it on: (x, y) the pad cursor on the screen, code the button (111 up,
    // 115 left, 119 down, 123 right, 127 start, 129 back, 141 B, 145 Y).
    bool HandleInput(int x, int y, int code, bool flag);
    bool MovePadCursor(int x, int y, int code);
    // The next active space from a cell in a direction, holes skipped;
    // false when there is none.
    bool NextSpaceInDirection(int& row, int& column, int code) const;
    // The keyboard's menu key; always taken.
    bool HandleMenuKey();

    // --- awards and the buttons beside the board (OrbelBoardAwards.cpp) ---
    static constexpr int kSpecialButtonId = 101;
    // Makes the free-gold button, its layer, label and echo once when the
    // board has one, then shows the charges and enables it while they may
    // be spent.
    void CreateSpecialButtons();
    void GainSpecial();
    void UseSpecial();
    bool HasSpecialButtonCharges() const { return _specials > 0; }
    // The free-gold charges in hand.
    int GetSilverCoinsInHand() const { return _specials; }
    // The first coin matched on a board with coins plays the button's award.
    void OfferFirstMatchAward();
    void ApplyFreeGold(int column, int row);
    // A collected silver coin reached the counter: it shows the count.
    void BumpSilverCoinCounter();
    // The counter shows the count at once; bump: with its pop.
    void ShowSilverCoinCount(bool bump);
    CastMemberNumber* GetSilverCoinNumber() const { return _silverCoinNumber; }
    CastMemberTextImage* GetSilverCoinText() const { return _silverCoinText; }
    // Shows (made once, then faded in) the button that replays the lesson.
    void CreateHelpAgainButton();
    void EnableHelpAgain(bool on);
    void FadeOutHelpAgain();
    void SetControlsState(bool on);
    FreeGoldButton* GetSpecialButton() const { return _specialButton; }
    HelpAgainButton* GetHelpAgainButton() const { return _helpAgainButton; }

    // --- the end of a board (OrbelBoardEnding.cpp) ---
    // The dialogs the board answers, and the lose dialog's check box.
    static constexpr int kLoseDialog = 103;
    static constexpr int kHintDialog = 104;
    static constexpr int kRestartDialog = 105;
    static constexpr int kLeaveDialog = 106;
    static constexpr int kEasierRetryBox = 5;
    // Opens the lose dialog (103) or the restart (105) or leave (106)
    // confirmation, each answered through the board's dialog listener.
    void ShowLoseChoices(int choice);
    void FadeOutForExit();
    // The board leaves: its help button off, its leaving flags set, it
    // fades out and tells its owner (the play script's exit, and the owner
    // saving the game while the board is in play).
    void ExitBoard();
    // A board that has left for good and faded out is never drawn again:
    // its items, big texts, tally, spaces' looks, space sheet and backing
    // go, while what its story-win dialog and award show read (its score,
    // names and places) stays. False, and nothing goes, for a board still
    // in play or on the screen.
    bool LetPicturesGo();
    bool EndGoldShimmer();
    void MeltIce();
    int CountIceMelting() const;
    bool IceMelting() const;
    // The end-of-board tally over the play area (the bonus image).
    void CreateBonusImage();
    // Points into the tally; what names what they are for ("time",
    // "items", "spaces", "swaps"), which its caption tells.
    void AddBonus(int points, const wstring16& what = wstring16());
    void ShowBonusSummary();
    void FinishBonusImage();
    BonusImage* GetBonusImage() const { return _bonusImage; }
    // The tally leaves: the board forgets it.
    void ForgetBonusImage() { _bonusImage = nullptr; }
    // The tally leaves its cast at once, the board no longer told of it.
    void DropBonusImage();
    // The board's own nested cast (null when headless).
    Cast* GetMemberCast() const { return _memberCast; }
    void ComputePlayArea();
    const Rectangle& GetPlayArea() const { return _playArea; }
    // A board whose member file gives it a special reveal flag ends a won
    // play by revealing a tablet piece on its grid.
    bool AwardsTabletPiece() const { return _specialRevealFlag != 0; }
    // The tablet piece won on the board shows in the middle of its 5 x 5
    // block: the block's spaces and their dust run the reveal animation,
    // the owner shows the award there, and the play script goes on after
    // the reveal's 9.3 s.
    static constexpr int kTabletBlock = 5;
    static constexpr int kTabletRevealMs = 9300;
    void RevealTabletPiece();
    // The block's cells with a space, in the reveal's order (column, row).
    std::vector<Pt> TabletBlockCells() const;
    Pt GetRevealCenter() const { return _revealCenter; }
    // The award show's configuration and picture take the block's middle.
    void WriteCenterDefines(ConfigFile* config, CastMemberImage* image);
    // The story-win dialog over a won board: a cut scene the owner plays
    // on the game cast, whose end moves the play script to its state after
    // the cut scene (and on to the award show). False when nothing would
    // move the board on (no play script): the caller goes on itself.
    static constexpr int kStoryWinPriority = 100;
    bool ShowStoryWinDialog();
    // The pictures a board's preview shows beside its backing and spaces
    // (its shadows, hover glow and new check marks), read from the boards
    // file as the preview's definition reads them.
    static std::vector<wstring16> PreviewPictureNames(ConfigFile* boards, const wstring16& board, int gameMode);
    // The animations a preview plays as it is hovered and viewed.
    static std::vector<wstring16> PreviewAnimationNames();
    // The story-win dialog's configuration.
    static const char16* const kStoryWinDialog;
    // The registered pictures the story-win dialog's objects show (their
    // ImgName), none without its file, to be made ahead of its opening.
    static std::vector<wstring16> StoryWinPictureNames();
    // The storyteller and title of the dialog are numbered 14 - generation,
    // kept to the stories that exist (1..13).
    static int StoryWinCharacter(int generation);
    // The story-win dialog, when one is up, leaves the screen.
    void EndCutScene();

    // --- the lessons of the tutorial boards (OrbelBoardTutorial.cpp) ---
    // Each step is a named pop-up hint; the next one is decided from the
    // hint closed last and from what happened on the grid. The gates answer
    // true (the move goes ahead) unless a lesson step waits for another move.
    void ShowWelcomeHint();
    void ShowHintHighlight();
    void ShowValidMovesHint();
    bool DecideGoalHint(OrbelItem* item, OrbelSpace* space);
    bool DecideDragHint(int column, int row);
    // On the lesson step that asks for a swap with the glowing orbel: what
    // a click does to the pair.
    enum class PairClick { kTakesGlowing, kStarts, kRefused };
    PairClick GlowingPairClick(const OrbelItem* item, const OrbelSpace* space) const;
    void ShowBadMoveHint(OrbelItem* item);
    void OnTutorialSwapDone(int result);
    bool OnTutorialItemLanded(OrbelItem* item);
    void DecideCascadeHints(int matches);
    bool ShowPendingExcellent();
    // A hint balloon has closed (the board's dialog 104).
    void DecidePlayHint();
    // The help-again button: the current lesson step once more.
    void DecideStartHint();
    // At the end of a lesson board, once per player: where to find help
    // again. True when shown (its closing goes on with the end of the board).
    bool ShowMoreHelpHint();
    // The first empty space (row by row) with an item beside it: the space
    // becomes the empty-space target, the item the hinted one, out the
    // space's screen point.
    bool FindEmptySpaceWithNeighbour(Pt& out);
    // The items of the hint shown last end their pulse after the current
    // pass, and are forgotten.
    void EndHintHighlight();
    bool IsPopupHintOpen() const;
    // The lesson forgets an item that leaves the board, and (for a new
    // attempt) every item and space it pointed at.
    void ForgetLessonItem(OrbelItem* item);
    void ForgetLessonItems();
    PopupHintsManager* GetHintsManager() const { return _hints; }
    // The screen rectangle of a member of the board's own cast.
    Rectangle ScreenRectOf(const CastMember* member) const;
    // Where the number of swaps left stands on the screen; false without one.
    bool SwapsCounterScreenRect(Rectangle& out) const;
    // Where a member of the board's cast, of its side panel's or of the
    // game's stands on the screen; false without the member or its cast.
    bool ShownScreenRect(const CastMember* member, Rectangle& out) const;
    // Where the screen's Menu button stands; false when it is not shown.
    bool MenuButtonScreenRect(Rectangle& out) const;
    // Where the score, the counters and the timer shown stand on the
    // screen: what the player reads while a balloon is up.
    std::vector<Rectangle> ReadoutScreenRects() const;
    // Where the side panel stands once it has come to rest; false while
    // no panel is shown.
    bool PanelScreenRect(Rectangle& out) const;
    // The space of the first orbel of the top row that holds one, or null.
    OrbelSpace* TopLeftItemSpace() const;
    // The balloon after a lesson's end is still to come (it names the
    // help-again button, which therefore waits for it).
    bool MoreHelpHintDue() const;
    // --- the first-time hints (OrbelBoardFirstHints.cpp) ---
    bool ShowEnteredModeHint();
    bool ShowItemKindHints();
    void ShowItemKindHints2();
    // A balloon closed on a board that runs no lesson: a hint shown before
    // play gives way to the ready text.
    void DecideFirstTimeHintClosed();
    OrbelSpace* FindSpaceOfKind(int kind) const;
    OrbelItem* FindItemOfType(int type) const;

    // --- DialogListener ---
    void DialogButtonClicked(int dialogId, int button, int how) override;
    using DialogListener::DialogItemSet;
    void DialogItemSet(int dialogId, int item, int subId, bool ticked) override;

    // --- the preview form on a family member's card (OrbelBoardPreview.cpp) ---
    // The id a preview's click reports to its button listener (the value
    // is the preview's number among its member's boards), and the ids of
    // the preview's own buttons.
    static constexpr int kPreviewClickId = 103;
    static constexpr int kPreviewCloseButtonId = 107;
    static constexpr int kPreviewPlayButtonId = 108;
    static constexpr int kPreviewViewButtonId = 110;
    // Preview mode on makes the missing buttons and texts (all hidden) and
    // gives the buttons the listener, and sets the preview's drop shadow or
    // its highlight; off hides them and takes the highlight away.
    void SetPreviewMode(ButtonListener* listener, bool on);
    bool IsPreviewMode() const { return _previewMode; }
    void HidePreviewControls();
    void SetPreviewViewing(bool on);
    bool IsPreviewViewing() const { return _previewViewing; }
    // The frame about the preview, made on the cast that holds the board.
    void ShowHighlightEffect(bool on);
    void PlaceHighlightEffect();
    // The still check mark of a completed board (on the board's surface),
    // and the animated one of a board completed just now (over it).
    void ShowCheckMark();
    void ShowNewCheckMark(bool show, bool gold);
    // The lock image over a board that may not be played yet.
    void CreateLockImage();
    void SetName1(const wstring16& name) { _name1 = name; }
    wstring16 GetName1() const { return _name1; }
    wstring16 GetName2() const { return _name2; }
    // The best score anybody made on the board, and who made it; the
    // player's own best.
    void SetHighScore(int score, const wstring16& holder);
    void SetYourBest(int score) { _yourBest = score; }
    int GetHighScore() const { return _highScore; }
    int GetYourBest() const { return _yourBest; }
    // The score lines of the preview: empty when there is nothing to show.
    wstring16 GetHighScoreText() const;
    wstring16 GetHighScoreByText() const;
    wstring16 GetYourBestText() const;
    // A label followed by the score with its thousands separated.
    static wstring16 ScoreText(const wstring16& label, int score, const wstring16& separator);
    // What the family tree hands a preview of board n of its member.
    void SetSpecialReveal(int flag, const Pt& position, const Pt& center, const Pt& pieceOffset);
    int GetSpecialRevealFlag() const { return _specialRevealFlag; }
    Pt GetSpecialRevealPosition() const { return _specialRevealPosition; }
    Pt GetSpecialRevealCenter() const { return _specialRevealCenter; }
    Pt GetPuzzlePieceOffset() const { return _puzzlePieceOffset; }
    int GetBoardIndex() const { return _boardIndex; }
    // The members over the board leave their cast: the owner calls this
    // when it deletes its boards.
    void DeleteBoardImages();
    CastMemberImage* GetHighlightEffect() const { return _highlightEffect; }
    CastMemberImage* GetCheckMark() const { return _checkMark; }
    CastMemberCheckmark* GetNewCheckMark() const { return _newCheckMark; }
    CastMemberImage* GetLockImage() const { return _lockImage; }
    CastMemberButton* GetPreviewButton(int id) const;
    // The preview's texts in the board's own cast, by their order: title
    // lines 1 and 2, high score, its holder, the player's best.
    CastMemberTextImage* GetPreviewText(int index) const;
    bool Clicked(Receiver* receiver, int button) override;
    void OnMouseOver(int x, int y, bool over) override;
    void OnMove(int x, int y, bool byAnimation) override;
    void OnScale() override;

    // --- CastMember, CastMemberAnimationManager, DraggingListener ---
    void Show() override;
    using CastMemberAnimationManager::Show;
    void Hide() override;
    void Animate(unsigned now) override;
    bool MouseDown(int x, int y, int button) override;
    bool MouseMove(int x, int y, bool inside) override;
    // Openings and releases waiting for the next frame keep frames coming.
    unsigned TimeToNextChange(unsigned now) const override;
    void EndDragging(CastMember* member, bool notAccepted) override;

    // --- queries -------------------------------------------------------------
    OrbelSpace* GetSpace(int column, int row) const;
    int GetItemType(int column, int row) const;
    int GetKind(int column, int row) const;
    int CountMatched() const;
    int CountLeavingAtBottom() const;
    int CountEscaping() const;
    int CountFallingMonkeys() const;
    int CountMatchedSilverCoins() const;
    int CountEmptiedByMatch() const;
    int CountActiveSpaces() const;
    int CountItemsOfType(int type) const;
    int CountIce() const;
    int CountGoalLocks();
    int CountLockedPadlocks();
    int CountTrappedMonkeys() const;
    // Keys resting in padlocks that are not opening yet: each opens at the
    // next removal, so a cascade that found nothing else still goes on.
    int CountKeysReadyInPadlocks() const;
    // Item moves of swaps still under way (the spaces' pending counts).
    int CountPendingMoves() const;
    bool IsEmptySpace(int column, int row) const;
    bool IsNoSpace(int column, int row) const;
    Pt GetFirstOpenSpace() const { return _firstOpenSpace; }
    // The first active space, in row order, that holds the point of the
    // nested screen: its column and row, else (-1, -1).
    Pt SpaceAt(int x, int y) const;
    int GetRemainingItemBonus() const;
    int GetRemainingPreviewItemBonus() const;
    const wstring16& GetBoardName() const { return _boardName; }
    // A preview on a family member's card rather than a board in play.
    bool IsPreview() const { return _preview; }
    const wstring16& GetBoardType() const { return _boardType; }
    // The board type without its "boardtype_" prefix; a type name without
    // the prefix is returned whole.
    wstring16 GetBoardTypeWord() const;
    int GetGameMode() const { return _gameMode; }
    int GetSeed() const { return _seed; }
    int GetScore() const { return _score; }
    int GetAttempt() const { return _attempt; }
    const std::vector<Pt>& GetEmptyMoves() const { return _emptyMoves; }
    const std::vector<Pt>& GetSwapMoves1() const { return _swapMoves1; }
    const std::vector<Pt>& GetSwapMoves2() const { return _swapMoves2; }
    const OrbelItemDef& GetItemDef(int index) const { return _itemDefs[index]; }
    const OrbelItemDef& GetAltItemDef(int index) const { return _altItemDefs[index]; }
    const int* GetItemStream() const { return _itemStream.data(); }
    int GetQueuedType(int column, int position) const { return _refillQueues[column][position]; }
    int GetDealtCount(int column) const { return _dealtCount[column]; }
    int GetRefillsDealt(int column) const { return _refillsDealt[column]; }
    bool IsComplete() { return CountSpacesToTurnGold() == 0; }

    // --- the board's words, which its script, its pieces and the tools read and write ---
    bool AllGoalLocksOpen() const { return _allGoalLocksOpen; }
    bool AllowChainReactions() const { return _allowChainReactions; }
    int BackingSet() const { return _backingSet; }
    int BasePriority() const { return _basePriority; }
    bool BoardEnded() const { return _boardEnded; }
    bool BonusEnabled() const { return _bonusEnabled; }
    int CaughtMonkeys() const { return _caughtMonkeys; }
    void SetCaughtMonkeys(int caughtMonkeys) { _caughtMonkeys = caughtMonkeys; }
    bool CoinFlight() const { return _coinFlight; }
    void SetCoinFlight(bool coinFlight) { _coinFlight = coinFlight; }
    bool Exiting() const { return _exiting; }
    void SetFinished(bool finished) { _finished = finished; }
    void SetFreeGoldAwarded(bool freeGoldAwarded) { _freeGoldAwarded = freeGoldAwarded; }
    bool FreeGoldOffered() const { return _freeGoldOffered; }
    void SetFreeGoldOffered(bool freeGoldOffered) { _freeGoldOffered = freeGoldOffered; }
    bool GoalReached() const { return _goalReached; }
    void SetGoalReached(bool goalReached) { _goalReached = goalReached; }
    bool HasGoalLocks() const { return _hasGoalLocks; }
    bool HelpRequested() const { return _helpRequested; }
    unsigned HintClock() const { return _hintClock; }
    void SetHintClock(unsigned hintClock) { _hintClock = hintClock; }
    int HintDelay() const { return _hintDelay; }
    void SetHintDelay(int hintDelay) { _hintDelay = hintDelay; }
    void AddHintDelay(int n) { _hintDelay += n; }
    bool HintShowing() const { return _hintShowing; }
    void SetHintedItem1(OrbelItem* hintedItem1) { _hintedItem1 = hintedItem1; }
    void SetHintedItem2(OrbelItem* hintedItem2) { _hintedItem2 = hintedItem2; }
    bool HoverBumped() const { return _hoverBumped; }
    void SetHoverBumped(bool hoverBumped) { _hoverBumped = hoverBumped; }
    bool HoverPending() const { return _hoverPending; }
    void SetHoverPending(bool hoverPending) { _hoverPending = hoverPending; }
    void SetInPlay(bool inPlay) { _inPlay = inPlay; }
    void SetInputAccepted(bool inputAccepted) { _inputAccepted = inputAccepted; }
    bool ItemsBonusAnimEnabled() const { return _itemsBonusAnimEnabled; }
    bool ItemsFadedOut() const { return _itemsFadedOut; }
    bool ItemsHiddenByInput() const { return _itemsHiddenByInput; }
    bool KeepWand() const { return _keepWand; }
    void SetKeepWand(bool keepWand) { _keepWand = keepWand; }
    int LastPadStep() const { return _lastPadStep; }
    void SetLastPadStep(int lastPadStep) { _lastPadStep = lastPadStep; }
    bool MarkerReset() const { return _markerReset; }
    void SetMarkerReset(bool markerReset) { _markerReset = markerReset; }
    void SetPadCursorMoved(bool padCursorMoved) { _padCursorMoved = padCursorMoved; }
    bool PadMode() const { return _padMode; }
    void SetPadMode(bool padMode) { _padMode = padMode; }
    void SetPauseAllowed(bool pauseAllowed) { _pauseAllowed = pauseAllowed; }
    void SetPlayEnded(bool playEnded) { _playEnded = playEnded; }
    void SetPlayStartTime(unsigned playStartTime) { _playStartTime = playStartTime; }
    int PointsRemainingGoldSpaceBonus() const { return _pointsRemainingGoldSpaceBonus; }
    int PointsRemainingSilverSpaceBonus() const { return _pointsRemainingSilverSpaceBonus; }
    int PointsRemainingSwapsBonus() const { return _pointsRemainingSwapsBonus; }
    const Color& PopupCol() const { return _popupCol; }
    int PopupDistance() const { return _popupDistance; }
    int PopupJustify() const { return _popupJustify; }
    const wstring16& PopupRegisteredFont() const { return _popupRegisteredFont; }
    bool PopupScoresEnabled() const { return _popupScoresEnabled; }
    const Pt& PopupShadow() const { return _popupShadow; }
    int PopupTime() const { return _popupTime; }
    int PopupWidth() const { return _popupWidth; }
    int PreviousBest() const { return _previousBest; }
    void SetQuietTurns(int quietTurns) { _quietTurns = quietTurns; }
    bool Resolving() const { return _resolving; }
    void SetResolving(bool resolving) { _resolving = resolving; }
    bool RestartChosen() const { return _restartChosen; }
    void SetRestartChosen(bool restartChosen) { _restartChosen = restartChosen; }
    bool SilverCoinsPlaceToPanel() const { return _silverCoinsPlaceToPanel; }
    bool SpacesBonusAnimEnabled() const { return _spacesBonusAnimEnabled; }
    const Pt& SpacesGridOffset() const { return _spacesGridOffset; }
    void SetSpacesLeftAtSwap(int spacesLeftAtSwap) { _spacesLeftAtSwap = spacesLeftAtSwap; }
    void SetSpecialFlashed(bool specialFlashed) { _specialFlashed = specialFlashed; }
    bool SpecialPlaceToPanel() const { return _specialPlaceToPanel; }
    void SetSpecialsUsable(bool specialsUsable) { _specialsUsable = specialsUsable; }
    void SetSwapTime(unsigned swapTime) { _swapTime = swapTime; }
    bool SwapsBonusAnimEnabled() const { return _swapsBonusAnimEnabled; }
    void SetTimeBonusSteps(int timeBonusSteps) { _timeBonusSteps = timeBonusSteps; }
    bool TimerBonusAnimEnabled() const { return _timerBonusAnimEnabled; }
    bool TimesUpShown() const { return _timesUpShown; }
    void SetTurnEndTime(unsigned turnEndTime) { _turnEndTime = turnEndTime; }
    void SetUseBigTextOnGameCast(bool useBigTextOnGameCast) { _useBigTextOnGameCast = useBigTextOnGameCast; }
    bool UseGameCastForOrbelsFallOffAnimation() const { return _useGameCastForOrbelsFallOffAnimation; }
    void SetWon(bool won) { _won = won; }
    void SetLoseDialogShown(bool loseDialogShown) { _loseDialogShown = loseDialogShown; }
    bool HasSilverCoins() const { return _hasSilverCoins; }
    bool HasGoldCoins() const { return _hasGoldCoins; }
    bool HasUnswappable() const { return _hasUnswappable; }
    bool HasWhitePearls() const { return _hasWhitePearls; }
    bool HasMonkeys() const { return _hasMonkeys; }
    bool HasDelicate() const { return _hasDelicate; }
    bool HasBlackCrows() const { return _hasBlackCrows; }
    bool AllowRefill() const { return _allowRefill; }
    bool AllowRefillFromQueues() const { return _allowRefillFromQueues; }
    void SetAllowRefillWithRandomItems(bool allowRefillWithRandomItems) { _allowRefillWithRandomItems = allowRefillWithRandomItems; }
    bool AwardPending() const { return _awardPending; }
    const Pt& BackingGridOffset() const { return _backingGridOffset; }
    int BackingRows() const { return _backingRows; }
    void SetBoardGoal(int boardGoal) { _boardGoal = boardGoal; }
    void SetBoardType(const wstring16& boardType) { _boardType = boardType; }
    void SetCutScene(CutScene* cutScene) { _cutScene = cutScene; }
    OrbelSpace* EmptySpaceTarget() const { return _emptySpaceTarget; }
    void SetEmptySpaceTarget(OrbelSpace* emptySpaceTarget) { _emptySpaceTarget = emptySpaceTarget; }
    void SetExiting(bool exiting) { _exiting = exiting; }
    int ExpectedLandings() const { return _expectedLandings; }
    void SetExpectedLandings(int expectedLandings) { _expectedLandings = expectedLandings; }
    void SetExtraGoalMet(bool extraGoalMet) { _extraGoalMet = extraGoalMet; }
    bool ForceComplete() const { return _forceComplete; }
    void SetFreeGoldCounter(int freeGoldCounter) { _freeGoldCounter = freeGoldCounter; }
    void SetGoalLocksPending(bool goalLocksPending) { _goalLocksPending = goalLocksPending; }
    bool HasAllCoinTypes() const { return _hasAllCoinTypes; }
    bool HasKeys() const { return _hasKeys; }
    void SetHasMonkeys(bool hasMonkeys) { _hasMonkeys = hasMonkeys; }
    void SetHasSilverCoins(bool hasSilverCoins) { _hasSilverCoins = hasSilverCoins; }
    void SetHelpLevel(int helpLevel) { _helpLevel = helpLevel; }
    void SetHelpRequested(bool helpRequested) { _helpRequested = helpRequested; }
    void SetHintShowing(bool hintShowing) { _hintShowing = hintShowing; }
    OrbelItem* HintedItem1() const { return _hintedItem1; }
    OrbelItem* HintedItem2() const { return _hintedItem2; }
    bool KeysReleased() const { return _keysReleased; }
    int LandedCount() const { return _landedCount; }
    void SetLandedCount(int landedCount) { _landedCount = landedCount; }
    void SetLoseCount(int loseCount) { _loseCount = loseCount; }
    bool LoseDialogShown() const { return _loseDialogShown; }
    int MaxRowsToFillFromQueues() const { return _maxRowsToFillFromQueues; }
    void SetMemberName(const wstring16& memberName) { _memberName = memberName; }
    bool PauseAllowed() const { return _pauseAllowed; }
    void SetPreviousBest(int previousBest) { _previousBest = previousBest; }
    bool ReleaseWarming() const { return _releaseWarming; }
    void SetScore(int score) { _score = score; }
    void SetSetupFill(bool setupFill) { _setupFill = setupFill; }
    int SilverCoinCount() const { return _silverCoinCount; }
    void SetSilverCoinCount(int silverCoinCount) { _silverCoinCount = silverCoinCount; }
    bool SpecialFlashed() const { return _specialFlashed; }
    void SetSpecialSpace(OrbelSpace* specialSpace) { _specialSpace = specialSpace; }
    void SetSpecials(int specials) { _specials = specials; }
    void SetSwapTurn(bool swapTurn) { _swapTurn = swapTurn; }
    int SwapsAdded() const { return _swapsAdded; }
    void SetSwapsLeft(int swapsLeft) { _swapsLeft = swapsLeft; }
    int TimerArt() const { return _timerArt; }
    OrbelItem* TutorialItem1() const { return _tutorialItem1; }
    void SetTutorialItem1(OrbelItem* tutorialItem1) { _tutorialItem1 = tutorialItem1; }
    OrbelItem* TutorialItem2() const { return _tutorialItem2; }
    void SetTutorialItem2(OrbelItem* tutorialItem2) { _tutorialItem2 = tutorialItem2; }
    bool UseBigTextOnGameCast() const { return _useBigTextOnGameCast; }
    // The preview flag alone, without the controls SetPreviewMode makes.
    void SetPreviewModeFlag(bool previewMode) { _previewMode = previewMode; }
    // A turn ended with no match.
    void AddQuietTurn() { ++_quietTurns; }

    // The picture of a nested screen the board's furniture shows (the side
    // panel, the timer): a new image of the registered sheet, owned by the
    // caller; a plain box of the fallback size when none is registered.
    static Image* ScreenImage(const wstring16& name, const Dimension& fallback);
    // The nested screen's background: a new image of the registered sheet of
    // that name, else of the image file of that path; owned by the caller.
    static Image* BackingImage(const wstring16& name);
    // A reflection under a member on the side panel's mirror, made once
    // and later only pointed at the member; offset from the member.
    static void MirrorUnder(CastMemberImageEcho*& echo, CastMemberImage* source, const Pt& offset, int priority,
                            int mirrorAlpha);

    // A member the board made leaves its cast (which deletes it at the end
    // of the frame) and is forgotten.
    template <typename T>
    static void DropMember(T*& member)
    {
        if (!member) return;
        member->Hide();
        Cast::SafeDelete(member->GetCast(), member);
        member = nullptr;
    }

private:
    // --- definition values (named after their keys) ------------------------
    wstring16 _boardType;
    wstring16 _name1, _name2;
    bool _allowBoardDragging = false;
    bool _lockedUntilAnotherBoardIsPlayed = false;
    bool _oneOfFinalSetOfBoards = false;
    bool _boardTutorial = false;
    bool _addExtraItemOnMatch = false;
    bool _allowChainReactions = true;
    bool _matchedSwapsOnly = true;
    bool _replaceItemsOnly = false;
    bool _allowRefill = true;
    bool _allowRefillFromQueues = true;
    bool _allowRefillWithRandomItems = true;
    bool _allowSameTypeSwaps = false;
    int _maxItemsAtStart = -1;
    int _maxItemsToRefillPerRow = -1;
    int _maxRowsToFillAtStart = 1000;
    int _maxRowsToFillFromQueues = 1000;
    bool _unlockPadlocksWithMatchAnimations = true;
    bool _noKeysUntilAllGold = false;
    int _boardGoal = 0;
    int _extraGoal = 0;
    bool _swapsEnabled = false;
    int _swapsCount = 0;
    bool _timerEnabled = false;
    int _time = 300;
    int _addTime = 10;
    int _pointsGold = 50;
    int _pointsLimit = 10;
    int _pointsSilver = 25;
    int _pointsRemainingItemBonus = 0;
    int _pointsRemainingPreviewItemBonus = 0;
    bool _hidePreviewSpaces = true;
    wstring16 _backingName, _spaceSheetName, _shadowName;
    Pt _backingGridOffset, _backingGridPixelOffset, _spacesGridOffset, _backingScreenPos;
    int _timerArt = 1;
    wstring16 _orbelTimerHeadImgName, _orbelTimerBackImgName, _orbelTimerTongueImgName;
    bool _orbelBoardPanelEnabled = false;
    bool _specialPlaceToPanel = false;
    bool _scoresPlaceToPanel = false;
    bool _silverCoinsPlaceToPanel = false;
    bool _scoresEnabled = false;
    bool _popupScoresEnabled = false;
    int _popupTime = 0, _popupDistance = 0, _popupWidth = 0, _popupJustify = 0;
    wstring16 _popupRegisteredFont;
    Color _popupCol;
    Pt _popupShadow;
    bool _silverCoinsEnabled = false;
    bool _silverCoinsCountDown = true;
    int _silverCoinsRequired = 100;
    bool _specialButtonEnabled = false;

    // --- play state ------------------------------------------------------------
    OrbelItemDef _itemDefs[kItemDefSlots];
    OrbelItemDef _altItemDefs[kItemDefSlots];
    OrbelItemDef _workItemDefs[kItemDefSlots];
    OrbelItemDef _workAltItemDefs[kItemDefSlots];
    int _altType = 0;
    // The minimum run by type, read from the working sets; rebuilt with them.
    static constexpr int kRunTableSize = 64;
    int _minRunByType[kRunTableSize] = {};
    bool _hasGoldCoins = false, _hasBlackCrows = false, _hasType11 = false, _hasMonkeys = false;
    bool _hasSilverCoins = false, _hasBonusCoins = false, _hasWhitePearls = false, _hasDelicate = false;
    bool _hasUnswappable = false, _hasExclusive = false, _hasKeys = false, _hasAllCoinTypes = false;
    bool _hasGoalLocks = false, _allGoalLocksOpen = false;
    bool _setupFill = false;
    bool _extraGoalMet = false;
    bool _extraGoalNotCoins = true;
    bool _forceComplete = false;
    bool _goalReached = false;
    bool _won = false;
    bool _playEnded = false;
    bool _boardEnded = false;
    bool _inPlay = false;
    bool _inputAccepted = true;
    int _silverCoinsShown = 0;   // the count the silver-coin counter shows
    int _silverCoinCount = 0;    // silver coins in hand: counted when matched (counts down with _silverCoinsCountDown)
    OrbelSpace* _specialSpace = nullptr;
    int _expectedLandings = 0, _landedCount = 0;
    OrbelSpace* _firstLandingSpace = nullptr;
    OrbelSpace* _secondLandingSpace = nullptr;
    bool _goalLocksPending = false, _padlocksPending = false;
    int _goalLocksOpened = 0, _goalLockOpenTime = 0;
    bool _releaseGoldCoins = false, _releaseKeys = false, _releaseWarming = false;
    bool _keysReleased = false, _keyDealt = false;
    int _typeToRelease = 0;
    bool _itemLeftBottom = false, _specialMarked = false, _monkeyFell = false, _monkeyMatched = false;
    int _score = 0;
    int _scoreShows = 0;
    // While a resolution adds its points the score number waits, and is made
    // once at its end: each space's points would otherwise make it again.
    int _scoreDisplayHeld = 0;
    bool _scoreDisplayStale = false;
    int _specials = 0;
    int _freeGoldCounter = 0, _freeGoldThreshold = 3;
    int _itemsDealt = 0;
    int _dealtCount[kColumns] = {};
    int _refillsDealt[kColumns] = {};
    bool _swapTurn = true;
    int _lastSwap[4] = {-1, -1, -1, -1};
    Pt _matchCell = Pt(-1, -1);
    bool _coinRunMade = false;
    int _comboPoints = 0;
    bool _timePieceMatched = false;
    bool _helpRequested = false;
    int _helpLevel = 0;
    int _seed = 0;
    int _fixedSeed = 0;
    bool _seedGiven = false;
    bool _seedFromDefinition = false;
    int _attempt = 0;
    Pt _firstOpenSpace = Pt(-1, -1);
    int _backingSet = 0;
    int _backingColumns = kColumns, _backingRows = kRows;
    // Definition values the screen side reads.
    bool _bonusEnabled = false;
    bool _timerBonusAnimEnabled = true, _spacesBonusAnimEnabled = true;
    bool _swapsBonusAnimEnabled = true, _itemsBonusAnimEnabled = true;
    bool _useGameCastForOrbelsFallOffAnimation = false;
    bool _useBigTextOnGameCast = true;
    Pt _previewSpaceItemOffset;
    int _pointsRemainingGoldSpaceBonus = 0, _pointsRemainingSilverSpaceBonus = 0, _pointsRemainingSwapsBonus = 0;

    // --- the screen side's state ---------------------------------------------
    wstring16 _memberName;                 // the family member who owns the board
    int _boardIndex = 0;
    int _previousBest = 0;                 // the player's best before this play (ReadPreviousBest)
    int _basePriority = 70;
    Pt _lastPosition;
    bool _previewMode = false;
    // A preview's hover asked its script for a dip in scale, and the dip
    // is under way.
    bool _hoverPending = false, _hoverBumped = false;
    bool _previewViewing = false;
    int _highScore = 0;                    // anybody's best on this board; 0 none
    wstring16 _highScoreHolder;
    int _yourBest = 0;                     // the player's own best; 0 none
    int _specialRevealFlag = 0;
    Pt _specialRevealPosition, _specialRevealCenter, _puzzlePieceOffset;
    bool _padMode = false;
    bool _padCursorMoved = false;
    int _lastPadStep = 0;
    OrbelSpace* _lastSelectedSpace = nullptr;
    bool _itemsHiddenByInput = false, _itemsFadedOut = false;
    int _nextBuriedAnimation = 20000, _nextCreatureAnimation = 20000;
    // The hover tracking's last walk: the pointer then (kHoverUnknown: walk
    // again), the cell of the space under it (column -1: none), that space
    // and its item. Both pointers are only compared with the grid's, and
    // the item is used only while its space still holds it.
    static constexpr int kHoverUnknown = -1000000;
    Pt _hoverPointer{kHoverUnknown, kHoverUnknown};
    int _hoverColumn = -1, _hoverRow = -1;
    const OrbelSpace* _hoverSpace = nullptr;
    const OrbelItem* _hoverItem = nullptr;
    // Whether a buried item and a creature are on the board (the ambient
    // duties run only then); counted again when not known.
    mutable bool _dutyKindsKnown = false, _buriedOnBoard = false, _creaturesOnBoard = false;
    int _hintDelay = 10000;
    unsigned _hintClock = 0;               // when the idle time before a hint started counting (0: not yet)
    bool _hintShowing = false;             // a tutorial hint highlight is on
    // The lessons' state: the items of the last highlight, the pair the
    // current step points at (the gates allow moves of these only), the
    // praise due when the board settles and the empty space to fill.
    OrbelItem* _hintedItem1 = nullptr;
    OrbelItem* _hintedItem2 = nullptr;
    OrbelItem* _tutorialItem1 = nullptr;
    OrbelItem* _tutorialItem2 = nullptr;
    bool _excellentPending = false;
    Pt _excellentPoint;
    OrbelSpace* _emptySpaceTarget = nullptr;
    int _pauseCount = 0;
    int _spacesLeftAtSwap = 0;
    int _quietTurns = 0;
    unsigned _swapTime = 0;
    unsigned _turnEndTime = 0;
    unsigned _playStartTime = 0;
    bool _resolving = false;               // a swap is being resolved (cleared by the cascade step)
    bool _startInProgress = false;
    bool _freeGoldAwarded = false;
    bool _specialsUsable = false;          // the charges may be spent now
    bool _specialFlashed = false;          // the button played its first award on this attempt
    bool _awardPending = false;            // a free gold is on its way to the button
    bool _freeGoldUsed = false;            // free gold was spent on this board
    bool _freeGoldOffered = false;         // the board offered the free gold after no more moves
    bool _keepWand = false;                // keep the free-gold wand once the swaps are out
    bool _markerReset = false;
    bool _coinFlight = false;
    int _caughtMonkeys = 0;
    bool _loseDialogShown = false, _restartChosen = false;
    int _loseCount = 0;                    // lose dialogs shown since the board was made (the owner words the dialog by it)
    PopupHintsManager* _hints = nullptr;   // owned: the lessons' and first-time hints of a board in play
    CutScene* _cutScene = nullptr;         // the story-win dialog while it runs, on the game cast
    bool _finished = false;                // the end-of-board show is done: the board leaves
    bool _exiting = false;
    bool _active = false;
    bool _timesUpShown = false;
    int _helpAgainWanted = 0;
    int _swapsLeft = 0;
    int _swapsAdded = 0;                   // swaps granted so far, never below 0
    int _swapsUsed = 0;
    int _timeBonusSteps = 0;               // timer steps still to count into the time bonus
    bool _pauseAllowed = false;            // pauses take effect: play has begun and the board has not left
    int _sparkleCount = 0;
    Pt _sparkleOrigin;
    int _lastSparkleTime = 0;

    void InitScreen();
    bool MakeBackingPrivate(Image* background);
    bool CleanBacking(Canvas* canvas);
    void DrawShadowPieces(Canvas* canvas, const std::vector<ShadowPiece>& pieces);
    void RestBacking();
    bool WakeBacking();
    void MakeScript();
    OrbelSpace* NewSpace(int column, int row, int x, int y);
    void DeleteSpace(OrbelSpace* space, bool deferred);
    OrbelItem* MakeItemMember(int type);
    void ReleaseAllItems();
    OrbelSpace* Space(int column, int row) const;
    bool Active(int column, int row) const;
    // The item member that carries a cell's type while a swap is resolved.
    OrbelItem* CarrierOf(int column, int row) const;
    void SetRemoveAfterMatch(int column, int row);
    void PlaySound(const wstring16& name) { PlayBoardSound(name); }
    void CollectSilverCoins();
    // The last hover walk still describes the grid under the pointer at.
    bool HoverTracked(const Pt& at) const;
    // The time until an item's hover under way shows its animation.
    unsigned HoverWait(unsigned now) const;
    void CountDutyKinds() const;
    void FinishResolution(bool extraGoalWasMet);
    void MarkRunCell(int column, int row, int originColumn, int originRow, int type, int count,
                     bool& delicateBreak, bool& delicateFall, bool& coinMatched, bool firstPass, unsigned& dueSounds);
    // The run through a cell along one axis, as the cells [low, high]; every
    // match test and every marking use this one rule.
    void RunExtent(int column, int row, int type, bool horizontal, int& low, int& high) const;
    bool SupplyHasRunnableType() const;
    // No column can be dealt another item.
    bool SupplySpent() const;
    // With no supply left: whether a run may still come from the present
    // arrangement, now (the grid as CopyGrid gives it). Looks at one slice;
    // while the search goes on the answer is yes.
    bool RunMayStillCome(const RunSearchGrid& now);
    // The search of the arrangement now, or null when it was made for
    // another one.
    RunReachSearch* CurrentRunSearch(const RunSearchGrid& now);
    void StepAndTellRunSearch(RunReachSearch& search);
    void AddMove(std::vector<Pt>& first, std::vector<Pt>* second, const Pt& a, const Pt& b);
    const OrbelItemDef* FindDefForType(int type) const;
    void LoadItemDefinitions();
    void LoadLayout();
    void ApplyDefinitionKeys(bool preview);
    int SupplyFilter(int candidate, bool setup);

    OrbelGame* _game;                       // not owned
    OrbelBoardConfig* _boardsConfig;        // not owned (unless _ownedConfig)
    std::unique_ptr<OrbelBoardConfig> _ownedConfig;   // the registered boards, wrapped
    OrbelBoardInterface* _owner;            // not owned
    Script* _parentScript = nullptr;        // not owned
    OrbelBoardScript* _script = nullptr;    // owned; run and destroyed through the parent script
    OrbelMarker* _marker = nullptr;         // owned by the nested cast
    CueListener* _previewListener = nullptr;
    // The preview's buttons and texts live in the nested cast; the check
    // marks, the lock and the highlight in the cast that holds the board.
    // All belong to their casts; the board keeps plain pointers.
    CastMemberButton* _previewCloseButton = nullptr;
    CastMemberButton* _previewPlayButton = nullptr;
    CastMemberButton* _previewViewButton = nullptr;
    CastMemberTextImage* _previewName1Text = nullptr;
    CastMemberTextImage* _previewName2Text = nullptr;
    CastMemberTextImage* _previewHighScoreText = nullptr;
    CastMemberTextImage* _previewHighScoreByText = nullptr;
    CastMemberTextImage* _previewYourBestText = nullptr;
    CastMemberImage* _checkMark = nullptr;
    CastMemberCheckmark* _newCheckMark = nullptr;
    CastMemberImage* _lockImage = nullptr;
    CastMemberImage* _highlightEffect = nullptr;
    Cast* _memberCast = nullptr;            // the nested cast; null when headless
    // The counters, the timer and the big texts belong to the cast they
    // were made in (the board's nested cast, the side panel's or the
    // game's); the board keeps plain pointers and removes them with
    // Cast::SafeDelete. The countdown is owned.
    CastMemberTextImage* _scoreLabel = nullptr;
    CastMemberTextImage* _scoreNumber = nullptr;
    CastMemberNumber* _swapsNumber = nullptr;
    CastMemberImageEcho* _swapsEcho = nullptr;
    CastMemberImage* _swapsLabelImage = nullptr;
    CastMemberImage* _miniBackSlot = nullptr;
    CastMemberTextImage* _swapsLabelText = nullptr;
    CastMemberTextImage* _silverCoinLabel = nullptr;
    CastMemberNumber* _silverCoinNumber = nullptr;
    CastMemberImageEcho* _silverCoinEcho = nullptr;
    CastMemberTextImage* _silverCoinText = nullptr;
    OrbelTimer* _orbelTimer = nullptr;
    CastMemberImageEcho* _timerEcho = nullptr;
    std::unique_ptr<Timer> _countdown;
    static constexpr int kBigTextKinds = 9;    // kinds 2..8
    CastMemberImage* _bigTexts[kBigTextKinds] = {};
    ResourcesAhead _endingAhead;   // the end's pictures and sounds asked of the loader
    ResourcesAhead _startAhead;    // the start's animations, texts and sound asked of the loader
    // The buttons beside the board and their companions (owned by their
    // casts) and the tally.
    FreeGoldButton* _specialButton = nullptr;
    CastMemberTextImage* _specialLabel = nullptr;
    CastMemberAnimationManager* _specialAwardLayer = nullptr;
    CastMemberImageEcho* _specialEcho = nullptr;
    HelpAgainButton* _helpAgainButton = nullptr;
    CastMemberImageEcho* _helpAgainEcho = nullptr;
    BonusImage* _bonusImage = nullptr;
    // The nested screen's background picture by name, and the shadow
    // pieces drawn into it (none yet: its pixels are the backing's own).
    wstring16 _screenBackingName;
    std::vector<ShadowPiece> _drawnShadows;
    bool _shadowsDrawn = false;
    bool _backingMayRest = false;
    bool _backingResting = false;           // the backing went; made again before the next paint
    Rectangle _playArea;
    CastMemberImage* _revealImage = nullptr;
    Pt _revealCenter;
    Image* _spaceSheetImage = nullptr;      // owned
    bool _headless;
    wstring16 _boardName;
    bool _preview;
    int _gameMode = 0;
    std::vector<wstring16> _layoutRows;
    std::vector<DefinitionEntry> _definition;
    OrbelSpace* _grid[kColumns][kRows] = {};   // owned
    std::vector<OrbelItem*> _looseItems;    // a headless board's items, owned
    std::vector<std::vector<int>> _refillQueues;
    std::vector<int> _itemStream;
    std::unique_ptr<RunReachSearch> _runSearch;   // the last search of the run that may still come
    std::vector<Pt> _emptyMoves, _swapMoves1, _swapMoves2;
    std::vector<PendingAnimation> _pending;
    std::vector<wstring16> _soundLog;
    bool _fallRequested = false;
};
