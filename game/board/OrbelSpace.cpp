#include "board/OrbelSpace.h"

OrbelSpace::OrbelSpace(OrbelBoard* board, int column, int row, int x, int y)
    : _board(board), _column(column), _row(row), _x(x), _y(y)
{
    SetName(u"OrbelSpace");
}

void OrbelSpace::CreateGoalLock()
{
    _hasGoalLock = true;
    _goalLockDue = false;
    _goalLockOpening = false;
}

void OrbelSpace::CreatePadlock()
{
    _hasPadlock = true;
    _padlockDue = false;
    _padlockOpening = false;
}

void OrbelSpace::SetTunnel(const Pt& exit1, const Pt& exit2, const Pt& exit3, bool twoWay)
{
    _tunnelExits[0] = exit1;
    _tunnelExits[1] = exit2;
    _tunnelExits[2] = exit3;
    _tunnelTwoWay = twoWay;
    _isTunnel = exit1.x >= 0 || exit2.x >= 0 || exit3.x >= 0;
    _tunnelEnd = !_isTunnel;
    _tunnelChosenExit = -1;
}

void OrbelSpace::OpenGoalLock()
{
    _goalLockDue = false;
    _goalLockOpening = true;
}

void OrbelSpace::OpenPadlock()
{
    _padlockDue = false;
    _padlockOpening = true;
}

void OrbelSpace::ShowGoldLook(int look)
{
    if (look == 3) {
        _showsExclusive = true;
        return;
    }
    _showsGold = true;
    _showsSilver = false;
    _showsExclusive = false;
}
