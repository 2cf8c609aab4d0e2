// The board played with a gamepad and the keyboard's menu key: the pad
// cursor steps from space to space (over holes), a direction swaps the
// space selected with the pad, start and back open and close the in-game
// menu, and one button hides the items. The game screen's input catcher
// hands the board the pad's button releases; its key handler the menu key.

#include <cmath>

#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "stage/Cast.h"
#include "stage/DialogMember.h"

namespace {

enum PadCode : int {
    kPadUp = 111,
    kPadLeft = 115,
    kPadDown = 119,
    kPadRight = 123,
    kPadStart = 127,
    kPadBack = 129,
    kPadB = 141,
    kPadY = 145,
};

bool IsDirection(int code) { return code == kPadUp || code == kPadLeft || code == kPadDown || code == kPadRight; }

// A pad step waits this long after the one before.
constexpr int kPadStepGateMs = 10;

}  // namespace

bool OrbelBoard::HandleInput(int x, int y, int code, bool flag)
{
    Cast* screen = GetCast();
    DialogMember* dialog = screen ? screen->GetDialog() : nullptr;
    CastMember* menu = _owner ? _owner->GetMenuDialog() : nullptr;
    // The menu counts as up only once it is fully shown.
    const bool menuUp = dialog && static_cast<CastMember*>(dialog) == menu && dialog->GetAlpha() == 255;
    const bool menuButton = _owner && _owner->IsMenuButtonEnabled();
    switch (code) {
    case kPadUp:
    case kPadLeft:
    case kPadDown:
    case kPadRight:
        if (!flag && _inPlay) return MovePadCursor(x, y, code);
        return menuButton;
    case kPadStart:
        if (!dialog && menuButton) {
            _owner->ShowMenuDialog();
            return menuButton;
        }
        [[fallthrough]];
    case kPadBack:
    case kPadB:
        if (menuUp) {
            _owner->CloseActiveDialog();
            _owner->ResumeInteraction(true);
        }
        return menuButton;
    case kPadY:
        if (_inPlay) HideAllItems();
        return menuButton;
    default:
        return menuButton;
    }
}

bool OrbelBoard::MovePadCursor(int x, int y, int code)
{
    const int now = ClockTime();
    if (CountPendingMoves() >= 1 || now <= _lastPadStep + kPadStepGateMs) return false;
    const int markerState = _marker ? _marker->GetMarkerState() : OrbelMarker::kStateParked;
    const int px = x - GetX();
    const int py = y - GetY();
    Pt cell = SpaceAt(px, py);
    if (cell.x < 0) {
        // The pointer is off the spaces: the nearest space in the direction
        // of the press, by its corner.
        int left = 0, top = 0, right = 800, bottom = 600;
        if (code == kPadUp) bottom = py;
        if (code == kPadLeft) right = px;
        if (code == kPadDown) top = py;
        if (code == kPadRight) left = px;
        double best = 9999.0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                OrbelSpace* s = _grid[c][r];
                if (!s || s->ItemType() == ItemNone) continue;
                if (s->GetX() < left || s->GetX() > right || s->GetY() < top || s->GetY() > bottom) continue;
                const double d = std::hypot(double(s->GetX() - px), double(s->GetY() - py));
                if (d < best) {
                    best = d;
                    cell = Pt(c, r);
                }
            }
        if (cell.x < 0) return false;
    }
    OrbelSpace* space = _grid[cell.x][cell.y];
    if (!_padMode && (markerState == OrbelMarker::kStateParked || markerState == OrbelMarker::kStateMouseSelect)) {
        _padMode = true;
        SetMarkerMode(1);
        SetSpaceHum(space);
    }
    if (IsDirection(code)) _lastPadStep = now;
    if (markerState == OrbelMarker::kStatePadSelect) {
        // A direction from a space selected with the pad drags it that way.
        if (!SwapsAllowed()) return true;
        const int sx = space->GetX(), sy = space->GetY();
        const int step = kCellSize;
        if (code == kPadUp) space->OnMouseExit(sx, sy - step);
        if (code == kPadLeft) space->OnMouseExit(sx - step, sy);
        if (code == kPadDown) space->OnMouseExit(sx, sy + step);
        if (code == kPadRight) space->OnMouseExit(sx + step, sy);
        return true;
    }
    if (markerState == OrbelMarker::kStateMouseSelect) return true;
    SetMarkerMode(1);
    int row = cell.y, column = cell.x;
    if (!NextSpaceInDirection(row, column, code)) return true;
    OrbelSpace* target = _grid[column][row];
    _lastPadStep = now;
    if (SwapsAllowed()) {
        SetSpaceHum(target);
        _padCursorMoved = true;
    }
    if (Framework* app = Framework::GetApp())
        app->ForceMousePosition(GetX() + target->GetX() + target->GetW() / 2, GetY() + target->GetY() + target->GetH() / 2);
    return true;
}

bool OrbelBoard::NextSpaceInDirection(int& row, int& column, int code) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return true;
    if (!Active(column, row)) return true;
    switch (code) {
    case kPadUp:
        for (int r = row + 1; r < kRows; ++r)
            if (Active(column, r)) return row = r, true;
        return false;
    case kPadDown:
        for (int r = row - 1; r >= 0; --r)
            if (Active(column, r)) return row = r, true;
        return false;
    case kPadLeft:
        for (int c = column - 1; c >= 0; --c)
            if (Active(c, row)) return column = c, true;
        return false;
    case kPadRight:
        for (int c = column + 1; c < kColumns; ++c)
            if (Active(c, row)) return column = c, true;
        return false;
    default:
        return true;
    }
}

bool OrbelBoard::HandleMenuKey()
{
    CastMember* button = _owner ? _owner->GetMenuButton() : nullptr;
    if (!button || !button->IsVisible() || !button->GetEnabled() || !_owner->IsMenuAvailable() || _preview) return true;
    // An open hint balloon keeps the key.
    if (IsPopupHintOpen()) return true;
    if (!_exiting) _owner->ButtonClicked(100, 1);
    return true;
}
