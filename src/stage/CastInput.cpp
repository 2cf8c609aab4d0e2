// The cast's input dispatch: hit tests from the top member down, dialogs
// and the guard after one opens, the priority limit, dragging, tracking,
// hover, pad and key routing, drop receivers and the attached dialogs.
#include "stage/Cast.h"

#include <algorithm>
#include <vector>

#include "stage/StageHost.h"
#include "core/Receiver.h"
#include "core/TickSource.h"
#include "stage/DialogMember.h"
#include "stage/DialogAttachListener.h"
#include "stage/CastMember.h"
#include "stage/InputCatcher.h"

// ---------------------------------------------------------------------------
// input dispatch

bool Cast::HasInputFocus() const
{
    StageHost* host = StageHost::Get();
    // With no stage host there is nothing to ask, so the cast counts as focused and hover, move
    // and wheel events still go through.
    return !host || host->HasInputFocus();
}

// A hidden member can qualify if it allows input while hidden, but AllowInput must hold in either
// case. Presses, pad buttons, triggers and keys use this test; the move and hover walks check
// visibility alone.
bool Cast::TakesInput(CastMember* member) const
{
    return (member->IsVisible() || member->AllowInputWhileHidden()) && member->AllowInput();
}

void Cast::ClearMouseHandledFlags()
{
    _mouseDownHandled = false;
    _mouseUpHandled = false;
}

void Cast::ClearJoystickHandledFlags()
{
    _padDownHandled = false;
    _padUpHandled = false;
}

void Cast::Start()
{
    // The old targets are dropped without a leave call, so the next move over a member counts as a
    // fresh entry.
    _mouseOverObj = nullptr;
    _padOverObj = nullptr;
    _fpsWindowStart = 0;
    _framesInWindow = 0;
    _showFps = false;
}

// Ends the current hover as well; MouseHover relies on this to retire the old target before it
// looks for a new one. The catcher hears of it only if there was a target.
void Cast::Stop()
{
    // A cast off the screen paints nothing: a picture kept for its fade goes.
    ReleaseSceneBehindFade();
    if (!_hoverObj)
        return;
    _hoverObj->OnMouseHoverEnded();
    _hoverObj = nullptr;
    if (_inputCatcher)
        _inputCatcher->MouseHoverEnded(0, 0, true);
}

void Cast::DispatchPressToDialog(DialogMember* dialog, int x, int y, int button)
{
    if (dialog->Contains(x, y) && dialog->OnPixel(x, y)) {
        // Recorded before the call, because the dialog may detach itself while handling the press.
        // ForgetDetachedDialog then clears the pointer; setting it afterwards would bring back a
        // dialog that has gone. A press outside records nothing, so its release is not sent to the
        // dialog.
        _mouseDownDialog = dialog;
        dialog->MouseDown(x, y, button);
    } else {
        dialog->MouseDownOutsideOfDialog();
    }
}

// Offers the press to the dialogs first, then to the members. The handled flag starts true, so
// every early return leaves the press counted as handled, and only a walk that finds no taker
// resets it. As an example of the guard, with a dialog attached at tick 10000 a press at 10349 is
// dropped and one at 10350 goes through.
void Cast::MouseDown(int x, int y, int button)
{
    _mouseDownHandled = true;
    if (_dragObj || _trackObj)
        return;
    // Presses within 350 ms after a dialog appeared are swallowed.
    if (_lastDialogAttachTime != 0 && TickSource::Now() < _lastDialogAttachTime + 350)
        return;
    // Cleared before routing, so that a release cannot be paired with the dialog of an earlier
    // press.
    _mouseDownDialog = nullptr;
    if (_topDialog) {
        DispatchPressToDialog(_topDialog, x, y, button);
        return;
    }
    // A modeless dialog gets no direct press: the event goes on to the member walk below, and
    // _mouseDownDialog stays null.
    if (_dialog && !_dialog->IsModeless()) {
        DispatchPressToDialog(_dialog, x, y, button);
        return;
    }
    // A member's MouseDown may change the list (priority on drag), so walk a copy.
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        // The walk ends at the first member above the limit, and nothing after it is asked. With a
        // limit of 5, members at 3 and 5 are tried and one at 6 stops the walk, with the press
        // counted as handled. A limit of -1 switches the check off.
        if (_inputPriorityLimit != -1 && member->GetPriority() > _inputPriorityLimit) {
            if (_inputCatcher)
                _inputCatcher->MouseDown(x, y, button, true);
            return;
        }
        // Containing the point is not enough: CastMember::MouseDown answers false when its input
        // is prevented or the point misses its hot rectangle, and the press then falls through to
        // the next member.
        if (TakesInput(member) && member->Contains(x, y) && member->MouseDown(x, y, button)) {
            if (_inputCatcher)
                _inputCatcher->MouseDown(x, y, button, true);
            return;
        }
    }
    _mouseDownHandled = false;
    if (_inputCatcher)
        _inputCatcher->MouseDown(x, y, button, false);
}

// The release goes to whoever took the press, wherever the pointer is now; there is no hit test. A
// member that took the press without dragging or tracking gets no release from here, and the
// catcher is told it was not handled.
void Cast::MouseUp(int x, int y, int button)
{
    _mouseUpHandled = true;
    CastMember* target = _dragObj ? _dragObj : _trackObj;
    // Comparing with the pressed dialog keeps a dialog attached between press and release from
    // receiving the end of a press it never saw.
    if (!target && _topDialog && _topDialog == _mouseDownDialog)
        target = _topDialog;
    if (!target && _dialog && _dialog == _mouseDownDialog)
        target = _dialog;
    // The drag member stays set during its release: the receiver search
    // on a drop asks for it.
    if (target) {
        target->MouseUp(x, y, button);
        if (_inputCatcher)
            _inputCatcher->MouseUp(x, y, button, true);
    } else {
        _mouseUpHandled = false;
        if (_inputCatcher)
            _inputCatcher->MouseUp(x, y, button, false);
    }
    // CastMember::MouseUp returns before EndPress when its input is prevented, so the press is
    // ended here whatever the target did.
    _dragObj = nullptr;
    _trackObj = nullptr;
    _mouseDownDialog = nullptr;
}

void Cast::MouseDrag(int x, int y)
{
    _mouseDragHandled = true;
    CastMember* target = _dragObj ? _dragObj : _trackObj;
    // Without a drag or tracked member the event goes to the dialog in front, even a modeless one.
    if (!target)
        target = _topDialog ? _topDialog : _dialog;
    if (target) {
        target->MouseDrag(x, y);
        if (_inputCatcher)
            _inputCatcher->MouseDrag(x, y, true);
    } else {
        _mouseDragHandled = false;
        if (_inputCatcher)
            _inputCatcher->MouseDrag(x, y, false);
    }
}

void Cast::MouseMove(int x, int y)
{
    _mouseMoveHandled = true;
    if (!HasInputFocus())
        return;
    // A top dialog blocks the members whatever its IsModeless says; the plain one does so only
    // when it is not modeless.
    DialogMember* modal = _topDialog ? _topDialog : ((_dialog && !_dialog->IsModeless()) ? _dialog : nullptr);
    if (modal) {
        modal->MouseMove(x, y, modal->Contains(x, y));
        if (_inputCatcher)
            _inputCatcher->MouseMove(x, y, true);
        _mouseOverObj = nullptr;
        return;
    }
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (_inputPriorityLimit != -1 && member->GetPriority() > _inputPriorityLimit) {
            if (_inputCatcher)
                _inputCatcher->MouseMove(x, y, true);
            return;
        }
        if (member->GetClassMemberType() == 5 || !member->AllowMouseMoves())
            continue;
        if (!(member->IsVisible() || member->AllowInputWhileHidden()))
            continue;
        if (!member->Contains(x, y) || !member->OnPixel(x, y))
            continue;
        // The new member is asked first, and the old one is told to leave only once the new one
        // accepts. While the pointer stays on the same member the call is not repeated, so its
        // mouse-over sound plays once per entry.
        if (member != _mouseOverObj && member->MouseMove(x, y, true)) {
            // The remembered member may have left the cast since the last move, so it is called
            // only if it is still in the list.
            if (InCast(_mouseOverObj))
                _mouseOverObj->MouseMove(x, y, false);
            _mouseOverObj = member;
        }
        if (_inputCatcher)
            _inputCatcher->MouseMove(x, y, true);
        return;
    }
    if (InCast(_mouseOverObj))
        _mouseOverObj->MouseMove(x, y, false);
    _mouseMoveHandled = false;
    if (_inputCatcher)
        _inputCatcher->MouseMove(x, y, false);
    _mouseOverObj = nullptr;
}

void Cast::MouseHover(int x, int y)
{
    if (!HasInputFocus())
        return;
    Stop();
    for (CastMember* member : _members) {
        if ((member->IsVisible() || member->AllowInputWhileHidden()) && member->Contains(x, y)) {
            _hoverObj = member;
            // This can create a tooltip in this same cast and so change the list being walked;
            // returning straight afterwards keeps the loop from going on over it.
            member->OnMouseHover(x, y);
            if (_inputCatcher)
                _inputCatcher->MouseHover(x, y, true);
            return;
        }
    }
    if (_inputCatcher)
        _inputCatcher->MouseHover(x, y, false);
}

// Returns true when the hover goes on, which needs a move whose first member containing the point
// is still the hover target. Another member covering that point ends the hover.
bool Cast::MouseHoverEnded(int x, int y, bool isMove)
{
    if (_hoverObj && isMove) {
        auto it = std::find_if(_members.begin(), _members.end(), [x, y](CastMember* m) { return m->Contains(x, y); });
        if (it != _members.end() && *it == _hoverObj)
            return true;
    }
    if (_hoverObj) {
        _hoverObj->OnMouseHoverEnded();
        _hoverObj = nullptr;
    }
    if (_inputCatcher)
        _inputCatcher->MouseHoverEnded(0, 0, true);
    return false;
}

// Members are not offered the wheel: buttons 4 and 5 go straight to the catcher as up and down,
// and other buttons are ignored.
void Cast::MouseWheel(int x, int y, int button)
{
    if (!HasInputFocus() || !_inputCatcher)
        return;
    if (button == 4)
        _inputCatcher->MouseWheelUp(x, y, false);
    else if (button == 5)
        _inputCatcher->MouseWheelDown(x, y, false);
}

// Shared walk for press and release; the direction picks the flag and the two calls. Neither
// dialogs nor the priority limit are consulted here. The flag reads true while members are being
// asked and gets the real result afterwards.
void Cast::DispatchPadButton(int x, int y, int button, bool down)
{
    bool& handled = down ? _padDownHandled : _padUpHandled;
    handled = true;
    auto memberCall = down ? &CastMember::JoystickButtonDown : &CastMember::JoystickButtonUp;
    auto catcherCall = down ? &InputCatcher::JoystickButtonDown : &InputCatcher::JoystickButtonUp;
    bool taken = false;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->Contains(x, y) && (member->*memberCall)(x, y, button)) {
            taken = true;
            break;
        }
    }
    handled = taken;
    if (_inputCatcher)
        (_inputCatcher->*catcherCall)(x, y, button, taken);
}

void Cast::JoystickButtonDown(int x, int y, int button)
{
    DispatchPadButton(x, y, button, true);
}

void Cast::JoystickButtonUp(int x, int y, int button)
{
    DispatchPadButton(x, y, button, false);
}

// A trigger has no place on the stage, so there is no hit test: the first member able to take
// input that accepts it wins.
void Cast::JoystickTriggerMove(int x, int /*y*/, int /*value*/, int button)
{
    _padTriggerHandled = true;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->JoystickTriggerMove(x, button)) {
            if (_inputCatcher)
                _inputCatcher->JoystickTriggerMove(x, button, true);
            return;
        }
    }
    _padTriggerHandled = false;
    if (_inputCatcher)
        _inputCatcher->JoystickTriggerMove(x, button, false);
}

// The first pair of coordinates finds the member; the second pair is what the member and the
// catcher receive.
void Cast::JoystickMove(int x, int y, int px, int py, int joyData, int button)
{
    _padMoveHandled = true;
    if (!HasInputFocus())
        return;
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (member->GetClassMemberType() == 5 || !(member->IsVisible() || member->AllowInputWhileHidden()))
            continue;
        if (!member->Contains(x, y) || !member->OnPixel(x, y))
            continue;
        if (member != _padOverObj && member->JoystickMove(px, py, joyData, button, true)) {
            if (InCast(_padOverObj))
                _padOverObj->JoystickMove(px, py, joyData, button, false);
            _padOverObj = member;
        }
        if (_inputCatcher)
            _inputCatcher->JoystickMove(px, py, joyData, button, true);
        return;
    }
    if (InCast(_padOverObj))
        _padOverObj->JoystickMove(px, py, joyData, button, false);
    _padMoveHandled = false;
    if (_inputCatcher)
        _inputCatcher->JoystickMove(px, py, joyData, button, false);
    _padOverObj = nullptr;
}

// Keys have no position, so members are asked in list order until one accepts. The catcher comes
// last and its answer becomes the result.
bool Cast::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->AllowKeystrokes() && member->KeyDown(key, mod, unicode, alphanumeric))
            return true;
    }
    return _inputCatcher ? _inputCatcher->KeyDown(key, mod, unicode, alphanumeric) : false;
}

bool Cast::KeyUp(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    for (CastMember* member : std::vector<CastMember*>(_members)) {
        if (TakesInput(member) && member->AllowKeystrokes() && member->KeyUp(key, mod, unicode, alphanumeric))
            return true;
    }
    return _inputCatcher ? _inputCatcher->KeyUp(key, mod, unicode, alphanumeric) : false;
}

void Cast::CancelDragging()
{
    // The cast leaves its pointer alone here: the member runs its own MouseUp with kCancelX, and
    // EndPress then tells the cast that the drag is over.
    if (_dragObj)
        _dragObj->CancelDragging();
}

void Cast::CancelTracking()
{
    if (_trackObj)
        _trackObj->CancelTracking();
}

// ---------------------------------------------------------------------------
// receivers

void Cast::AddReceiver(Receiver* receiver)
{
    // Refusing duplicates lets RemoveReceiver erase a single entry and be done.
    if (receiver && !ReceiversContains(receiver))
        _receivers.push_back(receiver);
}

void Cast::RemoveReceiver(Receiver* receiver)
{
    auto it = std::find(_receivers.begin(), _receivers.end(), receiver);
    if (it != _receivers.end())
        _receivers.erase(it);
}

bool Cast::ReceiversContains(Receiver* receiver) const
{
    return receiver && std::find(_receivers.begin(), _receivers.end(), receiver) != _receivers.end();
}

// A restricted receiver stays registered and keeps its place in the order; the searches merely
// skip it until the restriction is lifted.
void Cast::SetRestrictionOn(Receiver* receiver)
{
    if (receiver && !RestrictedContains(receiver))
        _restricted.push_back(receiver);
}

void Cast::LiftRestrictionOn(Receiver* receiver)
{
    auto it = std::find(_restricted.begin(), _restricted.end(), receiver);
    if (it != _restricted.end())
        _restricted.erase(it);
}

bool Cast::RestrictedContains(Receiver* receiver) const
{
    return receiver && std::find(_restricted.begin(), _restricted.end(), receiver) != _restricted.end();
}

// Returns the first unrestricted receiver that contains one of the points and accepts the member.
// The refused flag is only ever raised, so the caller must start it at false and can gather it
// over several searches.
Receiver* Cast::FindReceiver(CastMember* member, const int* xs, const int* ys, int count, bool& refused)
{
    // A receiver's answers may change the list (it may remove itself), so walk a copy.
    for (Receiver* receiver : std::vector<Receiver*>(_receivers)) {
        if (RestrictedContains(receiver))
            continue;
        bool inside = false;
        // Stops at the first point inside, so a receiver is asked to accept at most once per
        // search, however many points it covers.
        for (int i = 0; i < count && !inside; ++i)
            inside = receiver->ReceiverContains(xs[i], ys[i]);
        if (!inside)
            continue;
        if (receiver->ReceiverAccepts(member, true))
            return receiver;
        refused = true;
    }
    return nullptr;
}

Receiver* Cast::DetermineReceiverOnDrag(CastMember* member)
{
    bool refused = false;
    if (_dragObj && member) {
        const int x = member->GetX();
        const int y = member->GetY();
        // The centre is tried alone first, so a receiver under it beats one touched only near a
        // corner. A member at (100, 50) sized 80 by 40 tests (140, 70), then the points with x 120
        // or 160 and y 60 or 80.
        const int cx[] = {x + member->GetW() / 2};
        const int cy[] = {y + member->GetH() / 2};
        if (Receiver* found = FindReceiver(member, cx, cy, 1, refused))
            return found;
        const int qx = member->GetW() / 4;
        const int qy = member->GetH() / 4;
        const int xs[] = {x + qx, x + qx, x + 3 * qx, x + 3 * qx};
        const int ys[] = {y + qy, y + 3 * qy, y + qy, y + 3 * qy};
        if (Receiver* found = FindReceiver(member, xs, ys, 4, refused))
            return found;
    }
    // The refused flag lets the catcher tell a drop on an unwilling receiver from a drop on none.
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, true, refused);
    return nullptr;
}

// A click has no drop point, so every unrestricted receiver is asked in order, wherever it lies,
// until one accepts.
Receiver* Cast::DetermineReceiverOnClick(CastMember* member)
{
    for (Receiver* receiver : std::vector<Receiver*>(_receivers)) {
        if (!RestrictedContains(receiver) && receiver->ReceiverAccepts(member, false))
            return receiver;
    }
    if (_inputCatcher)
        _inputCatcher->NoReceiverAccepts(member, false, true);
    return nullptr;
}

// ---------------------------------------------------------------------------
// dialogs

DialogMember* Cast::GetDialog() const
{
    return _topDialog ? _topDialog : _dialog;
}

bool Cast::IsModalDialogUp() const
{
    DialogMember* dialog = GetDialog();
    return dialog && !dialog->IsModeless();
}

// Differs from IsModalDialogUp for a modeless top dialog: this answers true, the other false.
bool Cast::ModalDialogUp() const
{
    return _topDialog || (_dialog && !_dialog->IsModeless());
}

void Cast::ForgetDetachedDialog(DialogMember* dialog)
{
    CastMember* member = dialog;
    if (_dragObj == member)
        _dragObj = nullptr;
    if (_trackObj == member)
        _trackObj = nullptr;
    if (_mouseOverObj == member)
        _mouseOverObj = nullptr;
    if (_hoverObj == member)
        _hoverObj = nullptr;
    if (_mouseDownDialog == dialog)
        _mouseDownDialog = nullptr;
}

// A null dialog means detach the one in front. The result is true only when a dialog ends up
// announced as attached, so removing the plain dialog returns false even though it worked.
bool Cast::AttachDialog(DialogMember* dialog, bool keepInput, bool asTop)
{
    // Reset first, so a refused call or a plain detach leaves no press guard running.
    _lastDialogAttachTime = 0;
    if (dialog) {
        // A top dialog bars any other, and it needs a plain one beneath it. A plain dialog may
        // replace a modeless one but not a modal one.
        if (_topDialog || (asTop && !_dialog) || (!asTop && _dialog && !_dialog->IsModeless()))
            return false;
    } else if (!_topDialog && !_dialog) {
        return false;
    }
    if (asTop)
        keepInput = false;
    if (!dialog) {
        const bool wasTop = _topDialog != nullptr;
        DialogMember* leaving = wasTop ? _topDialog : _dialog;
        if (wasTop)
            _topDialog = nullptr;
        else
            _dialog = nullptr;
        // Done before Detach, so that no input pointer still leads to the dialog while it is
        // leaving.
        ForgetDetachedDialog(leaving);
        leaving->Detach();
        // The dialog is still used here, so it must outlive its own Detach call.
        if (_dialogAttachListener)
            _dialogAttachListener->DialogDetached(leaving, leaving->GetID(), wasTop);
        if (!wasTop)
            return false;
        // The dialog underneath is announced again as if it had just attached.
        dialog = _dialog;
        asTop = false;
        if (!dialog)
            return false;
    }
    if (asTop) {
        _topDialog = dialog;
        if (_dialogAttachListener)
            _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), true);
        if (_dialog)
            _dialog->SetMembersDirty();
    } else {
        _dialog = dialog;
        if (_dialogAttachListener)
            _dialogAttachListener->DialogAttached(dialog, dialog->GetID(), false);
    }
    dialog->SetMembersDirty();
    if (!keepInput) {
        CastMember* pressed = _dragObj ? _dragObj : _trackObj;
        // The cancel coordinate makes CastMember::MouseUp end the press without a click or a drop,
        // and a dragged member goes back.
        if (pressed)
            pressed->MouseUp(CastMember::kCancelX, CastMember::kCancelX, 1);
        if (InCast(_mouseOverObj))
            _mouseOverObj->MouseMove(CastMember::kCancelX, CastMember::kCancelX, false);
        _mouseOverObj = nullptr;
    }
    _lastDialogAttachTime = TickSource::Now();
    return true;
}

bool Cast::ForceDialogsDispose(bool detach)
{
    // Collected first, because detaching may change the member list. This also reaches dialogs
    // that are in the cast without being held as plain or top dialog.
    std::vector<DialogMember*> dialogs;
    for (CastMember* member : _members) {
        if (member->IsADialog())
            if (DialogMember* dialog = dynamic_cast<DialogMember*>(member))
                dialogs.push_back(dialog);
    }
    for (DialogMember* dialog : dialogs) {
        if (detach)
            dialog->DetachDialog();
        dialog->Detach();
    }
    _dialog = nullptr;
    _topDialog = nullptr;
    return !dialogs.empty();
}
