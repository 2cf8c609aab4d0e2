// PopupHintsDialog is the balloon one pop-up hint is shown in: an image
// dialog (dialog id 104) whose face is the balloon picture, filled by the
// hints manager with the text lines and the done button, that animates
// itself: it jumps to its start point and slides to its end point while it
// grows from half size past its full size and fades in, then settles; when
// dismissed (done button, Enter, Esc, a click where the hint allows it, or
// its time-out) it swells a little and shrinks away while it fades out.
// Only then does it leave its cast and tell its listener, with the values
// of the button that closed it; a time-out is told as the done button.
// It is not modal: it stands beside what it speaks of while the player
// goes on, so a press off its drawn body, or on its tail, reaches what lies
// under it (an orbel to swap, a card); a press on its body is its own.
// For its hint's click guard after it stands at its full size, its button
// and the clicks that would close it take no press (a press on its body is
// still its own, and goes nowhere): a double click on the balloon before
// it, whose button stood at the same place, would close it unread. Enter
// and Esc close it as soon as it stands.
//
// Ownership: the balloon belongs to its cast and deletes itself once it has
// left it; it is marked for deletion before it leaves. Its listener, its
// hint record and its manager are not owned; the manager, when it goes
// first, makes the balloon forget all three.
#pragma once

#include "core/Pt.h"
#include "dialogs/CastMemberDialogImage.h"
#include "dialogs/SelfClosingDialog.h"

class PopupHintsManager;
struct PopupHint;

class PopupHintsDialog : public SelfClosingDialog<CastMemberDialogImage> {
public:
    static constexpr int kDialogId = 104;
    static constexpr int kDoneButtonId = 1;

    PopupHintsDialog(PopupHint* hint, Cast* cast, DialogListener* listener, PopupHintsManager* manager);
    ~PopupHintsDialog() override;

    // Stores the points and the time-out and starts the pop-in.
    virtual void ShowBalloon(int startX, int startY, int endX, int endY, int timeout);
    // The balloon keeps its own listener: the dialog reports nothing itself.
    void SetListener(DialogListener* listener) override { _balloonListener = listener; }
    DialogListener* GetBalloonListener() const { return _balloonListener; }
    // The manager goes: no more reports to its listener, no hint record.
    void ForgetManager();

    // The rows of the balloon's picture its tail takes, at its top or its
    // bottom: presses there are not the balloon's.
    void SetTail(bool atTop, int rows);
    bool OnPixel(int x, int y) override;
    // False while it pops in and for the click guard after it stands.
    bool TakesClicks() const;
    bool MouseDown(int x, int y, int button) override;
    void MouseDownOutsideOfDialog() override;

    void DoState(int state) override;
    using CastMemberDialogImage::Cue;
    void Cue(CastMember* member, int code, int value) override;
    // The done button (also Enter and Esc) closed the dialog.
    void DialogButtonClicked(int dialogId, int itemId, int how) override;

    PopupHint* GetHint() const { return _hint; }
    Pt GetStartPoint() const { return _start; }
    Pt GetEndPoint() const { return _end; }
    bool IsGone() const { return IsClosed(); }

protected:
    void ReleasedUnclosed() override;

private:
    // The end of the shrink, or a balloon that could not be shown: the
    // manager's bookkeeping, off its cast for good, then the report.
    void Finish();
    // The done button's screen place, once the balloon stands.
    void LogDoneButton();
    // The click guard is over.
    void LogTakesClicks();

    Pt _start;
    Pt _end;
    DialogListener* _balloonListener = nullptr;  // not owned: told when the balloon has gone
    // What the listener is told: the done button unless a button said otherwise.
    int _reportDialogId = kDialogId;
    int _reportItemId = kDoneButtonId;
    int _reportHow = 0;
    int _timeoutMs = 0;                          // the dialog time-out handed to Show
    int _clickGuardMs = 0;                       // the hint's click guard
    bool _standing = false;                      // at its full size, until it closes
    unsigned _standingSince = 0;                 // the member's clock when it came to stand
    bool _tailAtTop = false;
    int _tailRows = 0;
    PopupHint* _hint;                            // not owned: the manager's record
    PopupHintsManager* _manager;                 // not owned
};
