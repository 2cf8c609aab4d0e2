/*
 * Plays a dialog's pop-up as a chain of states and cues on top of the image dialog. Show sets the
 * start scale and raises a flag, the next Animate turns the flag into the first state, and DoState
 * waits out the delay before it starts the growth. The end of the growth comes back through Cue,
 * which starts the hold or the settling. InitScaleToOnShow has to run before Show for its values
 * to shape that showing.
 */
#include "dialogs/CastMemberPopupDialog.h"

#include <algorithm>

namespace {

// Below this scale the dialog is not drawn.
constexpr float kMinDrawnScale = 0.3f;
constexpr int kScaleEndedCue = 4;
constexpr int kTimeCue = 2;

}  // namespace

CastMemberPopupDialog::CastMemberPopupDialog(Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogImage(cast, dialogId, listener)
{
    SetName(u"CastMemberPopupDialog");
    SetFadeInTime(200);
    SetFadeOutTime(200);
    _fadeTargetAlpha = 255;
    SetDropShadow(7, 7, Color(0, 0, 0, 255), 64);
    AllowDragging(true);
}

void CastMemberPopupDialog::InitScaleToOnShow(float start, float peak, int growMs, int holdMs, int settleMs,
                                              int delayMs)
{
    _startScale = start;
    _peakScale = peak;
    _growTime = std::max(growMs, 1);
    // Only the upper end is held: 3000 becomes 1000, while 0 or a negative value stays and means
    // no hold in Cue.
    _holdTime = std::min(holdMs, 1000);
    _settleTime = std::max(settleMs, 1);
    _delay = std::clamp(delayMs, 1, 500);
}

void CastMemberPopupDialog::Show(int buttons, int timeout, int x, int y, bool child)
{
    // Read before the base call, which may itself change whether the dialog is shown.
    const bool wasShown = IsShown();
    CastMemberDialogImage::Show(buttons, timeout, x, y, child, 200);
    // A dialog that was up already does not pop up again.
    if (wasShown || !IsShown())
        return;
    SetScale(_startScale, 0.0f);
    _startPending = true;
}

void CastMemberPopupDialog::Animate(unsigned now)
{
    CastMemberDialogImage::Animate(now);
    if (_startPending) {
        // Cleared before the state change, so one Show starts one pop-up.
        _startPending = false;
        ChangeState(kStateStartPopUp);
    }
}

void CastMemberPopupDialog::DoState(int state)
{
    CastMemberDialogImage::DoState(state);
    if (state == kStateStartPopUp) {
        ChangeState(kStateGrow, _delay);
    } else if (state == kStateGrow) {
        ScaleTo(_peakScale, _growTime, this, 0.0f);
        // With a timeout of 0 no further state is asked for, and the rest of the pop-up runs on
        // cues alone.
        if (GetTimeout() != 0)
            ChangeState(kStatePollTimeout);
    }
}

void CastMemberPopupDialog::Cue(CastMember* member, int code, int value)
{
    // At full size a cue is only passed to the base, so the end of the settling does not begin
    // another hold.
    if (!ScaleIsFullSize()) {
        if (code == kScaleEndedCue) {
            // A hold of 50 asks for a time cue 50 ms on, and that cue starts the settling. A hold
            // of 1 or less settles at once.
            if (_holdTime > 1) {
                SetCueListener(this);
                SetTimeCue(_holdTime);
            } else {
                ScaleTo(1.0f, _settleTime, nullptr, 0.0f);
            }
        } else if (code == kTimeCue) {
            ScaleTo(1.0f, _settleTime, this, 0.0f);
        }
    }
    CastMemberDialogImage::Cue(member, code, value);
}

void CastMemberPopupDialog::Paint(Canvas* target, Rectangle* dirty)
{
    if (GetScaleX() < kMinDrawnScale || GetScaleY() < kMinDrawnScale)
        return;
    CastMemberDialogImage::Paint(target, dirty);
}
