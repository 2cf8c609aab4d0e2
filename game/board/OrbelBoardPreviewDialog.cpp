/*
 * Runs a dialog's entrance and exit as a chain of timed states. Show parks the dialog off the
 * screen and enters the first state; each step of the entrance starts its motion and books the
 * next state with a delay. DetachDialog sets a flag and starts the exit, whose last scale reports
 * to Cue, and Cue then does the real detach. OnMove and Animate share the last position, from
 * which the attached board's moves are measured, and the input switch decides whether that board
 * is carried at all.
 */
#include "board/OrbelBoardPreviewDialog.h"

#include "stage/Image.h"

namespace {

constexpr int kOffScreen = 1000;
constexpr int kEnterMs = 500;
constexpr int kSettleMs = 100;
constexpr float kOvershootScale = 1.03f;
constexpr float kSmallScale = 0.5f;
// The entrance flight's bend: it swings up and right of the straight way.
constexpr int kFlightBend = 100;

}  // namespace

OrbelBoardPreviewDialog::OrbelBoardPreviewDialog(ConfigFile* config, Cast* cast, int dialogId,
                                                 DialogListener* listener, int startX, int startY)
    : CastMemberDialogResizable(config, cast, dialogId, listener), _config(config), _start(startX, startY)
{
    SetName(u"OrbelBoardPreviewDialog");
    if (Image* background = GetBackground())
        SetTransparency(background);
    SetFadeInTime(1);
    SetFadeOutTime(1);
    _fadeTargetAlpha = 255;
    _lastPosition = Pt(GetX(), GetY());
}

int OrbelBoardPreviewDialog::GetRestingX()
{
    return kScreenCentreX - GetW() / 2;
}

int OrbelBoardPreviewDialog::GetRestingY()
{
    return kScreenCentreY - GetH() / 2;
}

void OrbelBoardPreviewDialog::Show(int buttons, int timeout, int x, int y, bool child, int extra)
{
    CastMemberDialogResizable::Show(buttons, timeout, x, y, child, extra);
    // Showing let it take input again: its move off the screen must not
    // take the preview board along.
    AllowInput(false);
    Move(kOffScreen, kOffScreen, false);
    ChangeState(kEnterState);
}

void OrbelBoardPreviewDialog::DetachDialog()
{
    AllowInput(false);
    // Without this flag Cue would ignore the end of the shrinking and the dialog would stay in its
    // slot.
    _detachPending = true;
    ChangeState(kExitState);
}

void OrbelBoardPreviewDialog::DoState(int state)
{
    CastMemberDialogResizable::DoState(state);
    switch (state) {
    case kEnterState:
        ChangeState(kEnterFlyState, _entranceWait);
        break;
    case kEnterFlyState: {
        AllowClicks(false);
        AllowDragging(false);
        AllowInput(false);
        SetHighestPriorityOnDrag(false);
        const int x = GetRestingX();
        const int y = GetRestingY();
        if (_start == Pt(-1, -1)) {
            Move(x, y, false);
        } else {
            Move(_start.x, _start.y, false);
            MoveTo(x, y, kEnterMs, Pt(x + kFlightBend, y - kFlightBend), Pt(x, y), Pt(x - kFlightBend, y + kFlightBend),
                   2, 1.0f, 100);
        }
        SetScale(kSmallScale, 0.0f);
        ScaleTo(kOvershootScale, kEnterMs, nullptr, 2, 1.0f, 0.0f);
        SetAlpha(0);
        FadeIn(255, kEnterMs, nullptr);
        ChangeState(12, kEnterMs);
        break;
    }
    case 12:
        ChangeState(kEnterSettleState, 1);
        break;
    case kEnterSettleState:
        ScaleTo(1.0f, kSettleMs, nullptr, 1, 1.0f, 0.0f);
        // Input comes back after 60 ms, while the 100 ms scale down to full size still has 40 ms
        // to run.
        ChangeState(kEnterDoneState, 60);
        break;
    case kEnterDoneState:
        AllowClicks(true);
        AllowInput(true);
        AllowDragging(true);
        DebugVar2(0, u"The board preview dialog is up");
        ChangeState(kStatePollTimeout);
        break;
    case kExitState:
        ScaleTo(kOvershootScale, kSettleMs, nullptr, 2, 1.0f, 0.0f);
        ChangeState(kExitShrinkState, kSettleMs);
        break;
    case kExitShrinkState:
        // The fade ends 100 ms before the scale does, so the dialog is already invisible when it
        // is detached.
        FadeOut(0, 300, nullptr);
        // The end of this scale finishes the detach (Cue).
        ScaleTo(kSmallScale, 400, this, 1, 1.0f, 0.0f);
        break;
    default:
        break;
    }
}

void OrbelBoardPreviewDialog::Animate(unsigned now)
{
    CastMemberDialogResizable::Animate(now);
    _lastPosition = Pt(GetX(), GetY());
}

void OrbelBoardPreviewDialog::OnMove(int x, int y, bool /*byAnimation*/)
{
    // AllowInput doubles as the switch for carrying: it is off from Show to the end of the
    // entrance and again during the exit, so the dialog's own flights leave the board where it is.
    if (AllowInput() && _previewBoard)
        _previewBoard->MoveRel(x - _lastPosition.x, y - _lastPosition.y);
    // Two moves in one frame move the board by the two distances, not twice
    // by the distance from the frame's start.
    _lastPosition = Pt(x, y);
}

void OrbelBoardPreviewDialog::Cue(CastMember* member, int code, int value)
{
    CastMemberDialogResizable::Cue(member, code, value);
    // The entrance scales name no listener, so they do not report here. The flag is cleared first,
    // so a second cue cannot detach twice, and the base version is called by name because this
    // class's own DetachDialog would start the exit again.
    if (code == 4 && _detachPending) {
        _detachPending = false;
        CastMemberDialog::DetachDialog();
    }
}
