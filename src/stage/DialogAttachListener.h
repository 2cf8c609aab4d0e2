// DialogAttachListener hears from a cast that a dialog took one of its two
// dialog slots or left it: child is true for the child dialog shown over the
// main one. DialogDetached comes after the dialog's own Detach has reported
// to the dialog's listeners. The cast does not own its listener.
#pragma once

class DialogMember;

class DialogAttachListener {
public:
    DialogAttachListener() = default;
    virtual ~DialogAttachListener() = default;
    DialogAttachListener(const DialogAttachListener&) {}
    DialogAttachListener& operator=(const DialogAttachListener&) { return *this; }

    virtual void DialogAttached(DialogMember* /*dialog*/, int /*dialogId*/, bool /*child*/) {}
    virtual void DialogDetached(DialogMember* /*dialog*/, int /*dialogId*/, bool /*child*/) {}
};
