// SelfClosingDialog gives a dialog of the game screen its own way out:
// closing it (a button, a key, a time-out, the screen clearing its dialogs)
// starts a closing animation at state 20 (the swell) instead of removing it at once, and
// a second close, Enter or Esc changes nothing then. When the animation is
// over, the subclass calls LeaveForGood: the dialog is marked for deletion,
// gives up its dialog slot and leaves its cast, whose release deletes it. A
// cast that lets the dialog go without its closing (a cast cleared while it
// was up) releases it for good too, since nobody else would delete it.
//
// Ownership: the dialog belongs to its cast alone from its construction.
#pragma once

#include "dialogs/CastMemberDialog.h"

template <class DialogBase>
class SelfClosingDialog : public DialogBase {
public:
    // The states of the pop-in and the closing animation: the pop-in runs
    // from 10 to 13 and ends in the dialog's waiting state; closing starts
    // at 20.
    enum : int {
        kStatePopIn = 10,
        kStatePopInEnd = 11,
        kStateSettle = 12,
        kStateShown = 13,
        kStateSwell = 20,
        kStateShrink = 21,
    };

    using DialogBase::DialogBase;

    void DetachDialog() override
    {
        if (_closing || _closed)
            return;
        this->AllowInput(false);
        _closing = true;
        // Others see the dialog on its way out, and send it no more keys.
        this->_detaching = true;
        this->ChangeState(kStateSwell);
    }
    bool EnterKeyPressed() override { return !_closing && !_closed && DialogBase::EnterKeyPressed(); }
    bool EscKeyPressed() override { return !_closing && !_closed && DialogBase::EscKeyPressed(); }
    void RemovedFromCast() override
    {
        if (!_closed) {
            _closing = false;
            _closed = true;
            this->DeleteOnRemovedFromCast(true);
            ReleasedUnclosed();
        }
        // Deletes the dialog: nothing may follow.
        DialogBase::RemovedFromCast();
    }

    bool IsClosing() const { return _closing; }
    bool IsClosed() const { return _closed; }

protected:
    // Marked first, so that whatever the caller does next, the cast's release
    // deletes the dialog; one that starts no fade-out (hidden, never shown)
    // leaves its cast now, otherwise the end of its 1 ms fade takes it off.
    void LeaveForGood()
    {
        if (_closed)
            return;
        _closing = false;
        _closed = true;
        this->DeleteOnRemovedFromCast(true);
        DialogBase::DetachDialog();
        if (!this->IsClosingFade() && this->GetCast())
            this->SetCast(nullptr);
    }
    // The cast released the dialog before it closed.
    virtual void ReleasedUnclosed() {}

private:
    bool _closing = false;  // the closing animation runs
    bool _closed = false;   // detached for good
};
