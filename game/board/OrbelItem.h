// The sprite of one item on a board: an image member that sits on its
// space, falls, swaps, pulses as a hint, breaks when matched, leaves the
// board at the bottom, passes through tunnels and carries its ice and its
// burial. Its own states (1 to 44) play those animations frame by frame and
// report the end of each removal to the board (OrbelBoard::ItemLanded);
// states 80 to 239 are the configured animation states of the image member.
// The board drives it only through SetItemState and ChangeState.
// An item of a drawn board belongs to the board's nested cast and is deleted
// by that cast once it leaves it; a headless board's items lie in no cast,
// and that board deletes them itself. The images are the image sets' (not
// owned; the member copies what it shows).
#pragma once

#include "stage/CastMemberImage.h"
#include "stage/RemoveListener.h"
#include "core/Pt.h"

class Image;
class OrbelBoard;
class OrbelGame;
class OrbelSpace;
class Script;

class OrbelItem : public CastMemberImage, public RemoveListener {
public:
    static constexpr int kClassMemberType = 100;
    static constexpr int kPriority = 70;
    static constexpr int kSparkleId = 4571;
    static constexpr int kCoinFlightId = 4569;
    static constexpr int kAddTimeId = 4570;

    OrbelItem(Cast* cast, Script* parentScript, OrbelGame* game, OrbelBoard* board, Image* image,
              Image* explodeImage, int type, int mouseOverLastFrame);
    ~OrbelItem() override;

    // The item state codes: 0 rest, 1 break, 2 hint pulse, 6..8 cursed
    // removal, 10 buried item revealed, 11 outer layer peeled, 20 ice
    // cracked, 21 ice broken, 30 a monkey falls off, 35 into a tunnel, 40
    // leaves at the bottom, 51..79 staggered breaks. flag: an endless hint.
    void SetItemState(int code, bool flag = false);
    // The last code the board gave; the headless driver reads it.
    int GetItemState() const { return _lastCode; }
    // The item stays on its space after this state (hits on ice and burial).
    static bool StateKeepsItem(int code) { return code == 10 || code == 11 || code == 20 || code == 21; }
    // The staggered break code's delay: 1 ms for 51, 150 ms more per step.
    static int StaggerDelay(int code) { return code * 150 - 7649; }

    void CatchInCatcher(OrbelSpace* space);
    void PlayLandingEffect();
    void PlayBuriedIdle(bool deep);
    void PlayCreatureIdle();
    void StartIceMelt();
    void StartSpecialAnimation();
    // The coin's flight to its counter (screen points).
    void StartCoinFlight(const Pt& from, const Pt& to);
    // The exclusive orbel holds at most three sparkles flying to it.
    bool HasSparkleSlot() const { return !_sparkles[0] || !_sparkles[1] || !_sparkles[2]; }
    // The sparkle takes the first free slot; false when all are taken.
    bool TakeSparkle(CastMember* sparkle);
    // The pointer position, every frame, from the board.
    void UpdateHover(int x, int y);
    // Hint pulses: the board's hint logic ends a running hint after the
    // pulse under way.
    void EndHintAfterPulse() { _pulsesDone = _pulsesRequested - 1; }
    bool IsHinting() const { return _hinting; }
    // The pointer was over the item's space at the last hover update.
    bool IsPointerOver() const { return _pointerOver; }
    // The frame time at which a hover under way shows its animation; 0
    // when no hover waits.
    unsigned HoverDue() const { return _hoverClock == 0 ? 0 : _hoverClock + kHoverDelayMs + 1; }
    static constexpr unsigned kHoverDelayMs = 74;
    bool IsMelting() const { return _melting; }
    bool IsFlying() const { return _flying; }
    // The unmatchable orbel's flight back to its space after a refused swap.
    void StartUnmatchableFlyBack(OrbelSpace* home);
    // A cue of the fly-back; false when the item is not flying back.
    bool FlyBackCue(int code);
    virtual void MoveToGameCast();
    virtual void ReturnToOwnCast();
    virtual void SetPanelOffset(int x, int y) { _panelOffset = Pt(x, y); }
    virtual Pt GetPanelOffset() const { return _panelOffset; }

    // --- the item's words, which the board's rules read and write ---
    Image* BuriedImage() const { return _buriedImage; }
    void SetBuriedImage(Image* buriedImage) { _buriedImage = buriedImage; }
    void SetCreatureImage(Image* creatureImage) { _creatureImage = creatureImage; }
    bool EnteringBoard() const { return _enteringBoard; }
    void SetEnteringBoard(bool enteringBoard) { _enteringBoard = enteringBoard; }
    bool FirstOfColumn() const { return _firstOfColumn; }
    void SetFirstOfColumn(bool firstOfColumn) { _firstOfColumn = firstOfColumn; }
    void SetHasBuriedImage(bool hasBuriedImage) { _hasBuriedImage = hasBuriedImage; }
    void SetHasCreatureImage(bool hasCreatureImage) { _hasCreatureImage = hasCreatureImage; }
    CastMemberImage* IceBottom() const { return _iceBottom; }
    void SetIceBottom(CastMemberImage* iceBottom) { _iceBottom = iceBottom; }
    void SetIceHitMark(bool iceHitMark) { _iceHitMark = iceHitMark; }
    void SetIceKind(int iceKind) { _iceKind = iceKind; }
    void SetIceShatteredMark(bool iceShatteredMark) { _iceShatteredMark = iceShatteredMark; }
    CastMemberImage* IceTop() const { return _iceTop; }
    void SetIceTop(CastMemberImage* iceTop) { _iceTop = iceTop; }
    bool LastOfFall() const { return _lastOfFall; }
    void SetLastOfFall(bool lastOfFall) { _lastOfFall = lastOfFall; }
    void SetPeeledMark(bool peeledMark) { _peeledMark = peeledMark; }
    void SetPreviewBonus(bool previewBonus) { _previewBonus = previewBonus; }
    bool RemoveAfterMatch() const { return _removeAfterMatch; }
    void SetRemoveAfterMatch(bool removeAfterMatch) { _removeAfterMatch = removeAfterMatch; }
    OrbelSpace* Space() const { return _space; }
    void SetSpace(OrbelSpace* space) { _space = space; }
    int Type() const { return _type; }
    void SetUnburiedMark(bool unburiedMark) { _unburiedMark = unburiedMark; }

    // --- CastMember, CastMemberImage, CueListener ---
    int GetClassMemberType() const override { return kClassMemberType; }
    void SetCast(Cast* cast) override;
    void OnMouseOver(int x, int y, bool over) override;
    void Show() override;
    using CastMemberImage::Show;
    void Move(int x, int y, bool notify) override;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    void MoveTo(int x, int y, unsigned ms, TimeTransform type, float factor, int n) override;
    using CastMemberImage::MoveTo;
    void DoState(int state) override;
    void OnCycle(double fraction) override;
    using CastMemberImage::Cue;
    void Cue(CastMember* member, int code, int value) override;
    using CastMemberImage::CuePoint;
    void CuePoint(CastMember* member, int code, int point) override;

private:
    int _type;
    OrbelSpace* _space = nullptr;
    Image* _buriedImage = nullptr;      // the image sets'; shown on a buried space
    Image* _creatureImage = nullptr;    // the image sets'; monkeys and crows, shown by the curse
    CastMemberImage* _iceBottom = nullptr;   // owned by its cast
    CastMemberImage* _iceTop = nullptr;      // owned by its cast
    int _iceKind = 0;                   // -11 or -10 while it shows ice images
    bool _enteringBoard = false;        // created above the board by the refill, still falling in
    bool _removeAfterMatch = false;     // its special rule applied this turn
    bool _iceHitMark = false;           // the removal only cracked its ice
    bool _unburiedMark = false;         // the removal took its last burial layer
    bool _iceShatteredMark = false;     // the removal shattered its ice
    bool _peeledMark = false;           // the removal peeled a layer, more are left
    bool _lastOfFall = false;           // the last item of the board's entrance fall
    bool _firstOfColumn = false;        // gets its landing effect for sure
    bool _previewBonus = false;         // counted as a preview-space item in the tally
    bool _hasCreatureImage = false;     // headless boards note it without an image
    bool _hasBuriedImage = false;

    void SetImageKeep(Image* image);
    void ShiftBy(int dx, int dy) { CastMemberImage::Move(GetX() + dx, GetY() + dy, true); }
    void StandOnSpace(int dx, int dy);
    void Matched();
    void ExplodeFrame();
    void Curse();
    // A matched monkey on a closed trap is caught: the trap lets it go.
    bool CaughtByTrap();
    void BreakEffects(int minMs, int maxMs, int fadeMs, bool preview);
    void StartBuriedReveal(int variant);
    void IceHit();
    void RemoveIce();
    void LeaveBottom();
    void LeaveBottomFall();
    void TunnelIn();
    void TunnelOut();
    void ForgetSpaceAndLand();
    // Reports the end of the removal under way, once.
    void Land();
    void LeaveCast();
    void PlaySound(const wstring16& name);
    bool HighDetail() const;
    void FollowMe(int x, int y);

    Script* _parentScript;          // not owned
    OrbelGame* _game;               // not owned
    OrbelBoard* _board;             // not owned
    Cast* _savedCast = nullptr;
    int _savedPriority;
    unsigned _hoverClock = 0;
    bool _pointerOver = false;      // the pointer was over the item's cell at the last frame
    bool _hoverPlayed = false;      // the hover has played since the pointer came over
    bool _hoverCycle = false;       // the cycle under way is the hover's
    int _mouseOverLastFrame;
    bool _hinting = false;
    Image* _explodeImage;           // the image sets'
    CastMember* _companion = nullptr;          // owned by its cast
    CastMember* _sparkles[3] = {};             // owned by their cast
    int _iceCues = 0;
    bool _melting = false;
    int _pulsesDone = 0;
    int _pulsesWanted = 1;
    int _pulsesRequested = 0;
    int _lastFrame = 0;
    int _frameDelay = 35;
    int _jitter = 0;
    int _frameCounter = 0;
    bool _revealRunning = false;
    bool _buriedAnimating = false;
    int _curseKind = 0;
    int _lastCode = 0;
    bool _landed = false;           // this removal has reported its end
    bool _flying = false;           // the unmatchable fly-back is under way
    Pt _returnPoint = Pt(-1, -1);
    bool _hasReturnPoint = false;
    Pt _panelOffset;
};
