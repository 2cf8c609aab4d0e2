// The dialog in which the family tree shows a board the player picked: a
// dialog laid out from a configuration section that pops in from half size
// in the middle of the screen, carries the preview board along when the
// player drags it, and shrinks away before it really leaves its cast's
// dialog slot. The preview board is the tree's (the dialog never deletes
// it); the dialog belongs to its cast like every dialog.
#pragma once

#include "core/Pt.h"
#include "dialogs/CastMemberDialogResizable.h"

class OrbelBoardPreviewDialog : public CastMemberDialogResizable {
public:
    // The states of the entrance and of the exit.
    enum : int {
        kEnterState = 10,
        kEnterFlyState = 11,
        kEnterSettleState = 13,
        kEnterDoneState = 14,
        kExitState = 20,
        kExitShrinkState = 21,
    };
    // The place of the screen the dialog is centred on.
    static constexpr int kScreenCentreX = 400;
    static constexpr int kScreenCentreY = 300;
    // How long a dialog just shown waits off the screen before its entrance.
    static constexpr int kEntranceWaitMs = 100;

    // start (-1, -1): the dialog appears at its resting place; any other
    // start is where its entrance flight begins. The creator lays it out
    // (Init) and then shows it.
    OrbelBoardPreviewDialog(ConfigFile* config, Cast* cast, int dialogId, DialogListener* listener, int startX,
                            int startY);
    ~OrbelBoardPreviewDialog() override = default;

    // Shows the dialog off the screen, where it takes no input and carries
    // no board, and starts its entrance after its wait.
    void Show(int buttons, int timeout, int x, int y, bool child, int extra) override;
    using CastMemberDialogResizable::Show;
    // Starts the exit; the dialog leaves its slot when the exit has ended.
    void DetachDialog() override;
    void DoState(int state) override;
    void Animate(unsigned now) override;
    // While the player drags the dialog, the preview board moves with it.
    void OnMove(int x, int y, bool byAnimation) override;
    void Cue(CastMember* member, int code, int value) override;

    // A creator that spent part of the wait making the dialog shortens it
    // (at least a millisecond), so the entrance comes when it would have.
    void SetEntranceWait(int ms) { _entranceWait = ms < 1 ? 1 : ms; }
    int GetEntranceWait() const { return _entranceWait; }

    virtual int GetRestingX();
    virtual int GetRestingY();
    // The member that follows the dialog's moves; not owned.
    virtual void SetPreviewBoard(CastMember* member) { _previewBoard = member; }
    CastMember* GetPreviewBoard() const { return _previewBoard; }
    ConfigFile* GetConfig() const { return _config; }
    bool IsDetachPending() const { return _detachPending; }

private:
    ConfigFile* _config;                 // not owned
    Pt _start;                           // (-1, -1): no entrance flight
    bool _detachPending = false;         // the exit runs; the real detach follows at its end
    CastMember* _previewBoard = nullptr; // not owned
    Pt _lastPosition;                    // the dialog's place at its last animation step
    int _entranceWait = kEntranceWaitMs; // ms off the screen before the entrance
};
