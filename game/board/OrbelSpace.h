// One cell of a board: its kind, the item type it holds (the model the rules
// work on), the marks of the current resolution, its overlays (trap, catcher,
// goal lock, padlock) and its tunnel exits. The board owns every space and
// reads and writes these words directly; the screen side follows them.
#pragma once

#include "core/Debug.h"
#include "core/Pt.h"

class OrbelBoard;
class OrbelItem;

class OrbelSpace : public Debug {
public:
    OrbelSpace(OrbelBoard* board, int column, int row, int x, int y);
    OrbelSpace(const OrbelSpace&) = delete;
    OrbelSpace& operator=(const OrbelSpace&) = delete;

    void CreateMonkeyTrap() { _hasMonkeyTrap = true; }
    void CreateCatcherColumn() { _hasCatcherTop = true; }
    void CreateGoalLock();
    void CreatePadlock();
    void SetTunnel(const Pt& exit1, const Pt& exit2, const Pt& exit3, bool twoWay);
    // The openings start here; the board finishes them when their animation
    // ends (OrbelBoard::EndOpening).
    void OpenGoalLock();
    void OpenPadlock();

    void ShowPlainLook() { _showsGold = _showsSilver = _showsExclusive = false; }
    void ShowSilverLook() { _showsSilver = true; _showsGold = false; }
    void ShowGoldLook(int look);

    OrbelBoard* _board;
    int _column;
    int _row;
    int _x;
    int _y;
    OrbelItem* _item = nullptr;   // not owned: the board owns its items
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
    int _alpha = 256;
    bool _visible = true;
    bool _inputAllowed = false;

    bool _showsGold = false;
    bool _showsSilver = false;
    bool _showsExclusive = false;

    bool _hasMonkeyTrap = false;
    bool _hasCatcherTop = false;
    bool _hasGoalLock = false;
    bool _goalLockDue = false;
    bool _goalLockOpening = false;
    bool _hasPadlock = false;
    bool _padlockDue = false;
    bool _padlockOpening = false;

    Pt _tunnelExits[3] = {Pt(-1, -1), Pt(-1, -1), Pt(-1, -1)};
    int _tunnelChosenExit = -1;
    bool _tunnelTwoWay = false;
    bool _isTunnel = false;       // the space sends items on
    bool _tunnelEnd = false;
};
