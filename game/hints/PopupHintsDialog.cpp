#include "hints/PopupHintsDialog.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "hints/PopupHint.h"
#include "hints/PopupHintsManager.h"
#include "stage/Cast.h"

namespace {

constexpr int kScaleEndedCue = 4;
constexpr int kPopInMs = 300;
constexpr int kPopInFadeMs = 150;
constexpr int kSettleMs = 60;
constexpr int kSwellMs = 120;
constexpr int kShrinkMs = 300;
constexpr float kStartScale = 0.5f;
constexpr float kOvershootScale = 1.05f;
constexpr float kSwellScale = 1.03f;
// The time cue that ends the click guard.
constexpr int kTimeCue = 2;
constexpr int kClickGuardOverValue = 1;
// The eased curves of the engine's timed effects.
constexpr int kEaseIn = 1;
constexpr int kEaseOut = 2;

}  // namespace

PopupHintsDialog::PopupHintsDialog(PopupHint* hint, Cast* cast, DialogListener* listener,
                                   PopupHintsManager* manager)
    : SelfClosingDialog(cast, kDialogId, nullptr),
      _balloonListener(listener),
      _clickGuardMs(hint ? std::max(0, hint->clickGuardMs) : 0),
      _hint(hint),
      _manager(manager)
{
    SetName(u"PopupHintsDialog");
    // The engine's own fades take no visible time: the balloon's animation
    // below is what is seen.
    InitFade(1, 1, 255);
}

PopupHintsDialog::~PopupHintsDialog()
{
    if (_manager)
        _manager->BalloonGone(this);
}

void PopupHintsDialog::ShowBalloon(int startX, int startY, int endX, int endY, int timeout)
{
    _start = Pt(startX, startY);
    _end = Pt(endX, endY);
    _timeoutMs = timeout;
    ChangeState(kStatePopIn);
}

void PopupHintsDialog::ForgetManager()
{
    _manager = nullptr;
    _hint = nullptr;
    _balloonListener = nullptr;
}

void PopupHintsDialog::SetTail(bool atTop, int rows)
{
    _tailAtTop = atTop;
    _tailRows = std::max(0, rows);
}

bool PopupHintsDialog::OnPixel(int x, int y)
{
    if (_tailRows > 0 && ScaleIsFullSize()) {
        const int row = y - GetY();
        if (_tailAtTop ? row < _tailRows : row >= GetH() - _tailRows)
            return false;
    }
    return SelfClosingDialog::OnPixel(x, y);
}

bool PopupHintsDialog::TakesClicks() const
{
    return _standing && GetCurTime() - _standingSince >= unsigned(_clickGuardMs);
}

bool PopupHintsDialog::MouseDown(int x, int y, int button)
{
    // A press on the drawn body is taken, so that it reaches nothing under
    // the balloon either: it was aimed at the button that stood here a
    // moment ago. Off the body (its tail) it goes on as ever.
    if (!TakesClicks())
        return OnPixel(x, y);
    return SelfClosingDialog::MouseDown(x, y, button);
}

void PopupHintsDialog::MouseDownOutsideOfDialog()
{
    if (TakesClicks())
        SelfClosingDialog::MouseDownOutsideOfDialog();
}

void PopupHintsDialog::DialogButtonClicked(int dialogId, int itemId, int how)
{
    _reportDialogId = dialogId;
    _reportItemId = itemId;
    _reportHow = how;
    DetachDialog();
}

void PopupHintsDialog::DoState(int state)
{
    CastMemberDialogImage::DoState(state);
    switch (state) {
    case kStatePopIn:
        CastMemberDialogImage::Show(0, _timeoutMs, -1, -1, false, 0);
        if (!IsShown()) {
            DebugVar2(0, u"The hint balloon %ls could not be shown; it is closed", _hint ? _hint->name.c_str() : u"");
            Finish();
            return;
        }
        // Attached, it lets the cast's other members (and the screens
        // nested in them) have the presses off its body; a balloon that a
        // press outside it dismisses keeps them all, to close on one.
        if (!_hint || !_hint->disposeOutside)
            SetModeless(true);
        // A click made as the balloon pops up was aimed at what was there
        // before it (an orbel to swap, a card): until the balloon stands
        // it lets clicks through to what lies under it.
        AllowInput(false);
        Move(_start.x, _start.y, true);
        MoveTo(_end.x, _end.y, kPopInMs, kEaseOut, 1.0f, 100);
        SetScale(kStartScale, 0.0f);
        ScaleTo(kOvershootScale, kPopInMs, nullptr);
        SetAlpha(0);
        FadeIn(255, kPopInFadeMs, nullptr);
        ChangeState(kStatePopInEnd, kPopInMs);
        break;
    case kStatePopInEnd:
        ChangeState(kStateSettle, 1);
        break;
    case kStateSettle:
        ScaleTo(1.0f, kSettleMs, nullptr, kEaseIn, 1.0f, 0.0f);
        ChangeState(kStateShown, kSettleMs);
        break;
    case kStateShown:
        AllowInput(true);
        LogDoneButton();
        _standing = true;
        _standingSince = GetCurTime();
        if (_clickGuardMs > 0) {
            SetCueListener(this);
            SetTimeCue(_clickGuardMs, kClickGuardOverValue);
        } else {
            LogTakesClicks();
        }
        // The dialog's waiting state, where its time-out runs.
        ChangeState(kStatePollTimeout);
        break;
    case kStateSwell:
        _standing = false;
        ScaleTo(kSwellScale, kSwellMs, nullptr, kEaseOut, 1.0f, 0.0f);
        ChangeState(kStateShrink, kSwellMs);
        break;
    case kStateShrink:
        FadeOut(0, kShrinkMs, nullptr);
        ScaleTo(kStartScale, kShrinkMs, this, kEaseIn, 1.0f, 0.0f);
        break;
    default:
        break;
    }
}

void PopupHintsDialog::LogDoneButton()
{
    // Where the done button's middle stands now that the balloon is up: a
    // balloon asked to stand partly off the screen is kept on it, so the
    // place the manager meant for it may be off by that much. Tools that
    // close the balloon as a player does read the last such line.
    DialogItem* done = GetItemByID(kDoneButtonId);
    if (!done || !_hint)
        return;
    DebugVar2(0, u"Hint %ls button at %d,%d", _hint->name.c_str(), GetX() + done->GetX() + done->GetW() / 2,
              GetY() + done->GetY() + done->GetH() / 2);
    Debug::DebugFlush();
}

void PopupHintsDialog::LogTakesClicks()
{
    // Tools that close the balloon with a click wait for this line; Enter
    // and Esc are taken from the line above on.
    DebugVar2(0, u"Hint %ls takes clicks", _hint ? _hint->name.c_str() : u"");
    Debug::DebugFlush();
}

void PopupHintsDialog::Cue(CastMember* member, int code, int value)
{
    CastMemberDialogImage::Cue(member, code, value);
    if (code == kScaleEndedCue && IsClosing())
        Finish();
    else if (code == kTimeCue && value == kClickGuardOverValue && _standing)
        LogTakesClicks();
}

void PopupHintsDialog::ReleasedUnclosed()
{
    if (_manager)
        _manager->BalloonGone(this);
    ForgetManager();
}

void PopupHintsDialog::Finish()
{
    if (IsClosed())
        return;
    // The listener may show the next hint or tear down the manager and its
    // records: everything the balloon owes the manager is settled first.
    DialogListener* listener = _balloonListener;
    DebugVar2(0, u"Hint %ls closed", _hint ? _hint->name.c_str() : u"");
    Debug::DebugFlush();
    if (_manager)
        _manager->BalloonGone(this);
    ForgetManager();
    LeaveForGood();
    if (listener)
        listener->DialogButtonClicked(_reportDialogId, _reportItemId, _reportHow);
}
