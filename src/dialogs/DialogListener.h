// DialogListener is how a dialog reports to its owner, and to itself: every
// report goes first to the dialog's own DialogListener part (which does
// nothing unless a dialog subclass overrides it) and then to the owner. The
// first argument is always the dialog id. Every operation has an empty
// default, so a class takes it in as a further base and overrides only what
// it needs. A dialog never owns its listener.
//
// Trap: the two DialogItemSet forms differ only in their last argument, and a
// string literal converts to bool before it converts to wstring16; pass a
// wstring16. A class that overrides one form should bring the other into
// scope (using DialogListener::DialogItemSet) so that it is not hidden.
#pragma once

#include "core/Text.h"

class DialogListener {
public:
    DialogListener() = default;
    virtual ~DialogListener() = default;
    DialogListener(const DialogListener&) {}
    DialogListener& operator=(const DialogListener&) { return *this; }

    // The dialog's time-out ended; the dialog detaches right after.
    virtual void DialogTimesUp(int /*dialogId*/) {}
    // A button or clickable text was used. how: the mouse button of a
    // release; for the Enter and Esc keys 0 to the dialog itself, 1 to the
    // owner.
    virtual void DialogButtonClicked(int /*dialogId*/, int /*itemId*/, int /*how*/) {}
    // A text input's trimmed text was committed by OK.
    virtual void DialogItemSet(int /*dialogId*/, int /*itemId*/, int /*subId*/, const wstring16& /*text*/) {}
    // A check box or radio button was committed by OK or changed at once, a
    // list line was chosen, or a slider moved (its value as the sub id).
    virtual void DialogItemSet(int /*dialogId*/, int /*itemId*/, int /*subId*/, bool /*state*/) {}
    // The dialog left its cast's dialog slot.
    virtual void DialogDetached(int /*dialogId*/) {}
    // A hook through which a listener plays its own button-click sound; the
    // dialogs never call it themselves.
    virtual void DialogButtonClickSound() {}
};
