// One cell of a board: an image member drawn under the cell's item that
// takes the player's clicks and drags on the cell, and hears the items its
// swap set moving arrive. It also carries the cell's words that the rules
// compute on: its kind, the item type it holds, the marks of the current
// resolution, its overlays (trap, catcher, goal lock, padlock) and its
// tunnel exits; the board reads and writes them through its accessors.
// The board owns every space and deletes it; a space points to its item,
// which its cast owns, and to overlay members, which their cast owns.
#pragma once

#include <utility>

#include "core/Pt.h"
#include "stage/CastMemberImage.h"

class Image;
class OrbelBoard;
class OrbelBoardInterface;
class OrbelBoardScript;
class OrbelCatcher;
class OrbelGame;
class OrbelItem;
class Script;

class OrbelSpace : public CastMemberImage {
public:
    static constexpr int kPriority = 74;
    static constexpr int kPlainPriority = 90;
    static constexpr int kLookPriority = 85;
    static constexpr int kSwapMs = 220;
    static constexpr int kUnmatchableFlyBackMs = 500;
    using TunnelExitSet = Pt[3];

    // cast: the board's nested cast (null on a headless board, whose spaces
    // lie in no cast); sheet: the board's space sheet.
    OrbelSpace(OrbelBoard* board, Cast* cast, const wstring16& sheet, int x, int y, int column, int row);
    ~OrbelSpace() override;

    // --- overlays; the board's set-up and start build them (OrbelSpaceOverlays.cpp) ---
    // On a drawn board each builds its member over the space (on the
    // space's cast, else the board's nested cast), replacing an older one;
    // a headless board keeps the flags only.
    void CreateMonkeyTrap();
    void CreateCatcherColumn();
    void CreateGoalLock();
    void CreatePadlock();
    void SetTunnel(const Pt& exit1, const Pt& exit2, const Pt& exit3, bool twoWay);
    // The openings start here and end with their animation's cue point, or
    // at the next frame when there is no animation to run
    // (OrbelBoard::EndOpening).
    void OpenGoalLock();
    void OpenPadlock();
    // The member of a lock opening leaves (the opening ended).
    void RemoveOpeningOverlay();
    // A monkey came onto the trap by a swap: it hides in it.
    void TrapMonkey();
    // The trap lets its monkey go (monkey, when given, is the one that set
    // the release off); the trap stands open from now on.
    void ReleaseMonkey(OrbelItem* monkey);
    // The release has run its course: the monkey shows again and a given
    // one goes on with its removal.
    void EndMonkeyRelease();
    bool HasClosedTrap() const { return _hasMonkeyTrap && !_trapOpen; }
    bool HasGoalLock() const { return _hasGoalLock; }
    // Trades the types alone with another cell, members and looks left as
    // they are: the solver's probe whether a swap would match.
    void SwapItemTypeWith(OrbelSpace* other) { std::swap(_itemType, other->_itemType); }
    // Trades the item members alone with another cell.
    void SwapItemWith(OrbelSpace* other) { std::swap(_item, other->_item); }
    // The trap's idle picture, which a trapped monkey's idle time plays.
    void PlayTrapIdle();
    // The goal lock's plate starts its idle loop, at a random offset.
    void ShowGoalLock();
    void ShowMonkeyTrap();

    // --- looks, animations, the score pop-up (OrbelSpaceLooks.cpp) ---
    // Each look clears the others' flags first.
    void ShowPlainLook();
    void ShowSilverLook();
    // 3: the passing exclusive look; any other: the gold look.
    void ShowGoldLook(int look);
    // The exclusive look's own picture, once its flash has shown.
    void ShowExclusiveLook();
    // The frame of the space sheet a cell shows: its column across, its
    // row counted from the sheet's top (row 0 the board's top), not below 0.
    static Pt SheetFrame(int column, int row, const Pt& spacesGridOffset, int sheetRows);
    // Decorative members of high detail (the exclusive flash's cue still
    // runs in low detail).
    void PlaySpaceAnimation(int type);
    void PlayCurseAnimation(bool gold);
    void PlayFreeGoldAward();
    // A sparkle flies to the nearest exclusive orbel with room for one;
    // returns the item it went to, or null.
    OrbelItem* SendExclusiveSparkle();
    void ShowScorePopup();
    // The brighter look of the end-of-board tally, gold or silver.
    void ShowBonusLook(bool gold);
    // A gold or silver space takes its resting look again after the end
    // of play's shimmer; false for any other space.
    bool EndShimmer();

    // --- the swap ---
    // Sets the two items of a swap moving, this space receiving: the click
    // path (a click on this space while selected is set) or the drag path.
    void StartSwap(OrbelSpace* selected, bool clickPath);
    // The items sent back to their spaces after a refused swap, or the
    // item that stays alone when this space went away under it.
    void SendBack(OrbelItem* item, OrbelSpace* home, int ms);
    int GetPendingMoves() const { return _pendingMoves; }
    bool IsReturning() const { return _returning; }
    // The space at a point of the board's screen, as a click finds it.
    OrbelSpace* SpaceUnder(int x, int y) const;

    // --- the cell's words, which the board's rules read and write ---
    OrbelBoard* Board() const { return _board; }
    bool BuriedHit() const { return _buriedHit; }
    void SetBuriedHit(bool buriedHit) { _buriedHit = buriedHit; }
    bool BuriedHitDeep() const { return _buriedHitDeep; }
    void SetBuriedHitDeep(bool buriedHitDeep) { _buriedHitDeep = buriedHitDeep; }
    OrbelCatcher* CatcherTop() const { return _catcherTop; }
    int Column() const { return _column; }
    int CurseKind() const { return _curseKind; }
    void SetCurseKind(int curseKind) { _curseKind = curseKind; }
    int EmptiedByMatch() const { return _emptiedByMatch; }
    void SetEmptiedByMatch(int emptiedByMatch) { _emptiedByMatch = emptiedByMatch; }
    int EscapeMark() const { return _escapeMark; }
    void SetEscapeMark(int escapeMark) { _escapeMark = escapeMark; }
    bool GoalLockDue() const { return _goalLockDue; }
    void SetGoalLockDue(bool goalLockDue) { _goalLockDue = goalLockDue; }
    bool GoalLockOpening() const { return _goalLockOpening; }
    void SetGoalLockOpening(bool goalLockOpening) { _goalLockOpening = goalLockOpening; }
    bool HasCatcherTop() const { return _hasCatcherTop; }
    void SetHasGoalLock(bool hasGoalLock) { _hasGoalLock = hasGoalLock; }
    bool HasMonkeyTrap() const { return _hasMonkeyTrap; }
    bool HasPadlock() const { return _hasPadlock; }
    void SetHasPadlock(bool hasPadlock) { _hasPadlock = hasPadlock; }
    CastMemberImage* IceBottom() const { return _iceBottom; }
    void SetIceBottom(CastMemberImage* iceBottom) { _iceBottom = iceBottom; }
    bool IceHit() const { return _iceHit; }
    void SetIceHit(bool iceHit) { _iceHit = iceHit; }
    bool IceShattered() const { return _iceShattered; }
    void SetIceShattered(bool iceShattered) { _iceShattered = iceShattered; }
    CastMemberImage* IceTop() const { return _iceTop; }
    void SetIceTop(CastMemberImage* iceTop) { _iceTop = iceTop; }
    bool IsTunnel() const { return _isTunnel; }
    void SetIsTunnel(bool isTunnel) { _isTunnel = isTunnel; }
    OrbelItem* Item() const { return _item; }
    void SetItem(OrbelItem* item) { _item = item; }
    int ItemType() const { return _itemType; }
    void SetItemType(int itemType) { _itemType = itemType; }
    int Kind() const { return _kind; }
    void SetKind(int kind) { _kind = kind; }
    int MatchMark() const { return _matchMark; }
    void SetMatchMark(int matchMark) { _matchMark = matchMark; }
    CastMemberImage* OverlayImage() const { return _overlayImage; }
    void SetOverlayImage(CastMemberImage* overlayImage) { _overlayImage = overlayImage; }
    bool PadlockDue() const { return _padlockDue; }
    void SetPadlockDue(bool padlockDue) { _padlockDue = padlockDue; }
    bool PadlockOpening() const { return _padlockOpening; }
    void SetPadlockOpening(bool padlockOpening) { _padlockOpening = padlockOpening; }
    int Points() const { return _points; }
    void SetPoints(int points) { _points = points; }
    void AddPoints(int n) { _points += n; }
    int ReceivedItem() const { return _receivedItem; }
    void SetReceivedItem(int receivedItem) { _receivedItem = receivedItem; }
    int Row() const { return _row; }
    bool Settled() const { return _settled; }
    void SetSettled(bool settled) { _settled = settled; }
    bool ShowsExclusive() const { return _showsExclusive; }
    void SetShowsExclusive(bool showsExclusive) { _showsExclusive = showsExclusive; }
    bool ShowsGold() const { return _showsGold; }
    void SetShowsGold(bool showsGold) { _showsGold = showsGold; }
    bool ShowsSilver() const { return _showsSilver; }
    void SetShowsSilver(bool showsSilver) { _showsSilver = showsSilver; }
    int TrapSettled() const { return _trapSettled; }
    int TunnelArrival() const { return _tunnelArrival; }
    void SetTunnelArrival(int tunnelArrival) { _tunnelArrival = tunnelArrival; }
    void SetTunnelChosenExit(int tunnelChosenExit) { _tunnelChosenExit = tunnelChosenExit; }
    bool TunnelEnd() const { return _tunnelEnd; }
    int TunnelHold() const { return _tunnelHold; }
    void SetTunnelHold(int tunnelHold) { _tunnelHold = tunnelHold; }
    int TurnedThisTurn() const { return _turnedThisTurn; }
    void SetTurnedThisTurn(int turnedThisTurn) { _turnedThisTurn = turnedThisTurn; }
    const TunnelExitSet& TunnelExits() const { return _tunnelExits; }
    void SetPendingMoves(int pendingMoves) { _pendingMoves = pendingMoves; }
    // The overlay members of a drawn board (null on a headless one).
    CastMemberImage* GoalLockMember() const { return _goalLock; }
    CastMemberImage* MonkeyTrapMember() const { return _monkeyTrap; }
    CastMemberImage* PadlockMember() const { return _padlock; }
    // A resolution's hit marks go back to none.
    void ClearHitMarks() { _iceHit = _iceShattered = _buriedHit = _buriedHitDeep = false; }
    // A resolution's match marks go back to none.
    void ClearMatchMarks() { _matchMark = _emptiedByMatch = _escapeMark = 0; }

    // --- CastMember, CastMemberImage, CueListener ---
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseExit(int x, int y) override;
    void Paint(Canvas* canvas, Rectangle* dirty) override { CastMemberImage::Paint(canvas, dirty); }
    void DoState(int state) override;
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;
    using CastMemberImage::CuePoint;
    void CuePoint(CastMember* member, int code, int point) override;

private:
    OrbelBoard* _board;
    OrbelBoardInterface* _owner;
    OrbelBoardScript* _script;
    Script* _parentScript;
    OrbelGame* _game;
    int _column;
    int _row;
    OrbelItem* _item = nullptr;   // not owned: its cast owns it
    int _itemType = -99;
    int _kind = -99;
    int _turnedThisTurn = 0;
    int _matchMark = 0;           // 1 matched, 2 leaves at the bottom
    int _emptiedByMatch = 0;
    int _escapeMark = 0;          // 1 a creature matched in its own run, 2 a monkey falls off
    int _receivedItem = 0;
    int _tunnelArrival = 0;
    bool _iceHit = false;
    bool _iceShattered = false;
    bool _buriedHit = false;
    bool _buriedHitDeep = false;
    int _curseKind = 0;
    int _tunnelHold = 0;
    int _points = 0;
    bool _settled = true;
    int _pendingMoves = 0;        // item moves still travelling here that will report to this space
    bool _returning = false;      // the items fly back after a refused swap
    Image* _silverImage = nullptr;   // not owned: the image sets'
    Image* _goldImage = nullptr;

    bool _showsGold = false;
    bool _showsSilver = false;
    bool _showsExclusive = false;
    bool _flashing = false;
    int _frameCounter = 0;

    // Overlays. The flags say what the cell carries; the members exist only
    // on a board that is drawn.
    bool _hasMonkeyTrap = false;
    bool _trapOpen = true;
    bool _trapEscapeState = false;
    int _trapSettled = 1;         // 0 while a release is under way
    OrbelItem* _trappedMonkey = nullptr;
    bool _hasCatcherTop = false;
    OrbelCatcher* _catcherTop = nullptr;        // owned by its cast
    CastMemberImage* _catcherBottom = nullptr;  // owned by its cast
    bool _hasGoalLock = false;
    bool _goalLockDue = false;
    bool _goalLockOpening = false;
    bool _hasPadlock = false;
    bool _padlockDue = false;
    bool _padlockOpening = false;
    // Ice and burial overlays of the preview form (the board's space overlays).
    CastMemberImage* _overlayImage = nullptr;
    CastMemberImage* _iceBottom = nullptr;
    CastMemberImage* _iceTop = nullptr;

    // The overlay members of a drawn board; owned by their cast.
    CastMemberImage* _monkeyTrap = nullptr;
    CastMemberImage* _goalLock = nullptr;      // the plate, then its opening picture
    CastMemberImage* _padlock = nullptr;       // the padlock, then its opening picture

    TunnelExitSet _tunnelExits = {Pt(-1, -1), Pt(-1, -1), Pt(-1, -1)};
    int _tunnelChosenExit = -1;
    bool _tunnelTwoWay = false;
    bool _isTunnel = false;       // the space sends items on
    bool _tunnelEnd = false;

    // The selection the player made: the marker's target.
    OrbelSpace* Selected() const;
    bool Dead(const OrbelSpace* s) const;
    void Select(OrbelSpace* space, int markerMode);
    void ResumeTurn();
    // One item of a swap sets off to target, reporting to this space.
    void SendItem(OrbelItem* item, OrbelSpace* target, int ms);
    bool ItemMayEnter(const OrbelSpace* from, const OrbelSpace* to, int type) const;
    void ResolveArrival();
    void FreeGoldClick();
    void RemoveOverlay(CastMemberImage*& member);
    // Where an overlay member goes: the space's cast, else the board's
    // nested cast; null on a headless board.
    Cast* OverlayCast() const;
    // An offset of the image sets' configuration ("spacesitems").
    static Pt OverlayOffset(const wstring16& key);
    void PlaySound(const wstring16& name);
};
