/*
 * Drives a message box through a chain of timed states: it pops in at half size, overshoots,
 * settles and goes over to the dialog's waiting state; a swell leads on to a shrink, whose end cue
 * takes a closing box away. RunPopState holds the chain and acts only on the dialog passed to it,
 * while DoState and Cue tie it to this class. A Ref and its box point at each other, and both ends
 * are kept in step.
 */
#include "flow/AnimatedDialog.h"

#include <vector>

#include "dialogs/DialogItem.h"
#include "stage/Cast.h"

namespace {

constexpr int kScaleEndedCue = 4;
constexpr int kScreenMidX = 400;
constexpr int kScreenMidY = 300;
constexpr int kPopInMs = 300;
constexpr int kPopInFadeMs = 150;
constexpr int kSettleMs = 120;
constexpr int kSettleWaitMs = 60;
constexpr int kSwellMs = 120;
constexpr int kShrinkMs = 300;
constexpr int kCurveSwing = 100;
constexpr float kStartScale = 0.5f;
constexpr float kOvershootScale = 1.03f;
// The eased curves of the engine's timed effects.
constexpr int kEaseIn = 1;
constexpr int kEaseOut = 2;

}  // namespace

void AnimatedDialog::Ref::Set(AnimatedDialog* box)
{
    // Without this return, setting the same box again would make the Ref forget the box it has
    // just been given.
    if (box == _box)
        return;
    if (_box)
        _box->SetRef(nullptr);
    _box = box;
    if (_box) {
        // A box has one field naming it: the last one set.
        if (_box->GetRef())
            _box->GetRef()->Forget();
        _box->SetRef(this);
    }
}

AnimatedDialog::AnimatedDialog(ConfigFile* cfg, Cast* cast, int dialogId, DialogListener* listener, int targetX,
                               int targetY)
    : SelfClosingDialog(cfg, cast, dialogId, listener), _target(targetX, targetY), _config(cfg)
{
    SetName(u"AnimatedDialog");
    SetFadeInTime(1);
    SetFadeOutTime(1);
    ChangeState(kStatePopIn, 1);
}

AnimatedDialog::~AnimatedDialog()
{
    // The Ref may outlive the box, so it has to drop its pointer here.
    if (_ref)
        _ref->Forget();
}

void AnimatedDialog::Init(ConfigFile* cfg, const wstring16& section)
{
    CastMemberDialogResizable::Init(cfg, section);
    // Set again after the base Init, so the short fade times hold whatever it has set; the visible
    // fades are those of the pop states.
    SetFadeInTime(1);
    SetFadeOutTime(1);
}

Pt AnimatedDialog::RestingPlace(const CastMemberDialog& dialog)
{
    // A 300 by 200 box rests at (400 - 150, 300 - 100) = (250, 200).
    return Pt(kScreenMidX - dialog.GetW() / 2, kScreenMidY - dialog.GetH() / 2);
}

bool AnimatedDialog::RunPopState(CastMemberDialog& dialog, int state, Pt target, int curve,
                                 CueListener* shrinkListener)
{
    const Pt rest = RestingPlace(dialog);
    const int cx = rest.x;
    const int cy = rest.y;
    switch (state) {
    case kStatePopIn:
        dialog.SetScale(kStartScale, 0.0f);
        dialog.SetAlpha(0);
        dialog.FadeIn(255, kPopInFadeMs, nullptr);
        // Only (-1, -1) means no target; the box then pops in at its resting place instead of
        // travelling there.
        if (target.x == -1 && target.y == -1) {
            dialog.Move(cx, cy, true);
        } else {
            dialog.Move(target.x, target.y, true);
            dialog.MoveTo(cx, cy, kPopInMs,
                          std::vector<Pt>{Pt(cx + kCurveSwing, cy - kCurveSwing), Pt(cx, cy),
                                          Pt(cx - kCurveSwing, cy + kCurveSwing)},
                          curve, 1.0f, 100);
        }
        dialog.ScaleTo(kOvershootScale, kPopInMs, nullptr, kEaseOut, 1.0f, 0.0f);
        dialog.ChangeState(kStatePopInEnd, kPopInMs);
        return true;
    case kStatePopInEnd:
        dialog.ChangeState(kStateSettle, 1);
        return true;
    case kStateSettle:
        dialog.ScaleTo(1.0f, kSettleMs, nullptr, kEaseIn, 1.0f, 0.0f);
        // The state moves on after 60 ms, while the 120 ms scale back to full size is still
        // running.
        dialog.ChangeState(kStateShown, kSettleWaitMs);
        return true;
    case kStateShown:
        // The dialog's waiting state.
        dialog.ChangeState(CastMemberDialog::kStatePollTimeout);
        return true;
    case kStateSwell:
        dialog.ScaleTo(kOvershootScale, kSwellMs, nullptr, kEaseOut, 1.0f, 0.0f);
        dialog.ChangeState(kStateShrink, kSwellMs);
        return true;
    case kStateShrink:
        dialog.FadeOut(0, kShrinkMs, nullptr);
        // The one scale given a listener, so the end of the shrink is what gets reported.
        dialog.ScaleTo(kStartScale, kShrinkMs, shrinkListener, kEaseIn, 1.0f, 0.0f);
        return true;
    default:
        return false;
    }
}

void AnimatedDialog::DoState(int state)
{
    CastMemberDialogResizable::DoState(state);
    // Checked after the base class has run the state, and only in the first state of the chain.
    if (state == kStatePopIn && !IsShown() && !IsClosing()) {
        // Nothing to pop in: the listener hears the box's Esc button, so
        // that whoever waits for an answer goes on.
        DebugVar2(-1, u"The message box %d could not be shown; it counts as closed by its Esc button", GetID());
        DialogListener* listener = GetListener();
        const int escItem = GetEscKeyItem() ? GetEscKeyItem()->GetID() : kCancelButtonID;
        LeaveForGood();
        if (listener)
            listener->DialogButtonClicked(GetID(), escItem, 1);
        return;
    }
    RunPopState(*this, state, _target, kMessageBoxCurve, this);
}

void AnimatedDialog::Cue(CastMember* member, int code, int value)
{
    CastMemberDialogResizable::Cue(member, code, value);
    // A scale that ends while the box is not closing must not remove it.
    if (code == kScaleEndedCue && IsClosing())
        LeaveForGood();
}
