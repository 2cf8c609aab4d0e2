/*
 * Shows a countdown as a tongue whose length is a step from 0 to _ticks. The countdown reports to
 * TimerTicked, which turns the time left into a step for SetValue and decides when to tock;
 * TimerStarted has to come first, as it works out the milliseconds per step. The head runs on
 * states of its own, 1 and 2 to open, 3 and 4 to close, while state 5 moves the tongue towards a
 * target. States 2, 4 and 5 re-enter themselves through a delayed ChangeState until they are done,
 * then go to state 0 and cue the script.
 */
#include "board/OrbelTimer.h"

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "core/Sound.h"
#include "core/Timer.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace {

constexpr int kHeadStepMs = 80;
constexpr int kTongueStepMs = 10;
constexpr unsigned kTongueFadeMs = 500;
constexpr unsigned kMinuteMs = 60000;
// A countdown read after it passed below zero shows as a huge number.
constexpr unsigned kPastZero = 600000;

// An image member of the cast that keys its background, or none when the
// name is empty.
CastMemberImage* Part(Cast* cast, const wstring16& image, int x, int y, int priority)
{
    if (image.empty() || !cast) return nullptr;
    auto* member = new CastMemberImage(cast, image, x, y, priority, false);
    member->UseTransparency(true);
    return member;
}

}  // namespace

OrbelTimer::OrbelTimer(StageHost* framework, Cast* cast, const Art& art, OrbelBoard* board)
    : CastMemberAnimationManager(framework, cast, OrbelBoard::ScreenImage(art.headBack, Dimension(172, 84)), art.pos.x,
                                 art.pos.y, kPriority, true),
      _board(board),
      _barOffset(art.barOffset),
      _ticks(art.ticks > 0 ? art.ticks : kDefaultTicks),
      _moveAnimTo(art.moveAnimTo)
{
    SetName(u"OrbelTimer");
    AllowInput(false);
    AllowDragging(false);
    UseTransparency(true);
    Cast* own = GetSecondaryAnim() ? GetSecondaryAnim()->GetCast() : nullptr;
    _head = Part(own, art.head, 0, 0, 100);
    if (_head) {
        _head->Show();
        // The last frame is the closed head and frame 0 the open one, so the timer starts closed.
        _head->SetFrame(LastHeadFrame(), 0);
    }
    _back = Part(own, art.back, art.backPos.x, art.backPos.y, 120);
    if (_back) _back->Show();
    Cast* tongueCast = own;
    if (own && Resources::GetImageResource(u"img_timertongueback")) {
        _tongueBack = new CastMemberAnimationManager(framework, own, OrbelBoard::ScreenImage(u"img_timertongueback", Dimension(1, 1)),
                                                     0, 0, 110, true);
        // Lines the tongue back up with the timer's right edge. TongueX takes this offset off
        // again, because the tongue then lies in the tongue back's cast, so it must be set before
        // the tongue is made.
        _tongueOffset = GetW() - _tongueBack->GetW();
        _tongueBack->Move(_tongueOffset, 0, true);
        _tongueBack->AllowInput(false);
        _tongueBack->Show();
        if (_tongueBack->GetSecondaryAnim()) tongueCast = _tongueBack->GetSecondaryAnim()->GetCast();
    }
    _tongue = Part(tongueCast, art.tongue, TongueX(0), _barOffset.y, 110);
    if (_tongue && _tongue->IsVisible()) _tongue->FadeOut(0, kTongueFadeMs, nullptr);
    _tongueHidden = true;
    // The eye's place is given in the outer cast but used in the nested one: pos (100, 50) and
    // eyePos (130, 60) put it at (30, 10).
    const Pt eyeAt(art.eyePos.x - art.pos.x, art.eyePos.y - art.pos.y);
    _eye = Part(own, art.eye, eyeAt.x, eyeAt.y, 80);
    if (_eye) _eye->Hide();
    const Pt flashAt = _eye ? Pt(eyeAt.x + art.eyeFlashOffset.x, eyeAt.y + art.eyeFlashOffset.y) : art.eyeFlashOffset;
    _eyeFlash = Part(own, u"img_timereyeflash", flashAt.x, flashAt.y, 70);
    if (_eyeFlash) _eyeFlash->Hide();
    _headFrame = LastHeadFrame();
}

OrbelTimer::~OrbelTimer()
{
    // The members belong to the nested casts, which go with the base.
    _head = _back = _tongue = _eye = _eyeFlash = nullptr;
    _tongueBack = nullptr;
}

int OrbelTimer::LastHeadFrame() const
{
    // Without a head, or with a single frame, this is 0, which SetValue does not take for a closed
    // head.
    const int frames = _head ? _head->GetNumFrames() : 0;
    return frames > 1 ? frames - 1 : 0;
}

// One pixel a step: with a bar offset of 40, 160 ticks and no tongue offset, step 0 gives -120 and
// step 160 gives 40.
int OrbelTimer::TongueX(int steps) const { return _barOffset.x - _ticks + steps - _tongueOffset; }

void OrbelTimer::PlaceTongue(int steps)
{
    if (_tongue) _tongue->Move(TongueX(steps), _barOffset.y, true);
}

void OrbelTimer::FadeTongueOut()
{
    if (_tongue && _tongue->IsVisible()) _tongue->FadeHide(kTongueFadeMs, nullptr);
    _tongueHidden = true;
}

void OrbelTimer::HideEye()
{
    if (_eye) _eye->Hide();
    if (_eyeFlash) _eyeFlash->Hide();
}

void OrbelTimer::PlaySound(const wstring16& name)
{
    if (_board)
        _board->PlayBoardSound(name);
    else
        Sound::Play(name, nullptr, -1, 1);
}

void OrbelTimer::CueScript(int code)
{
    if (_script) _script->Cue(this, code, _value);
}

int OrbelTimer::TockInterval(unsigned msLeft)
{
    if (msLeft >= 7500) return 1000;
    // The fraction is kept in single precision, as the schedule always had
    // it: 5250 ms left give 699 ms, not 700.
    const float fraction = static_cast<float>(msLeft) / 7500.0f;
    const int interval = static_cast<int>(static_cast<double>(fraction) * 1000.0);
    // With 3750 ms left the interval is 500 ms; with 600 ms left it would be 80 and is raised to
    // 130.
    return std::max(interval, static_cast<int>(kTockStopMs));
}

// --- what the board and the play script ask -----------------------------------------

void OrbelTimer::SetValue(int steps)
{
    const int state = GetState();
    // States 1 to 4 place the tongue themselves. State 5 is outside the range, so its own calls
    // get through.
    if (state >= 1 && state <= 4) return;
    _value = std::clamp(steps, 0, _ticks);
    const bool headClosed = _head && _head->GetFrame() == LastHeadFrame() && LastHeadFrame() > 0;
    if (_value == 0) {
        PlaceTongue(0);
        if (!_tongueHidden && headClosed) {
            FadeTongueOut();
            Repaint();
            return;
        }
    }
    // The value is kept even when the tongue is not drawn. Only state 1 clears _tongueHidden, so
    // countdown steps stay unseen until the head has been opened.
    if (_tongueHidden || headClosed) {
        if (headClosed && _tongue) _tongue->Hide();
    } else if (_tongue) {
        PlaceTongue(_value);
        _tongue->Show();
    }
    Repaint();
}

void OrbelTimer::AnimateTo(int target, int step)
{
    const int state = GetState();
    if (state >= 1 && state <= 4) return;
    _step = step != 0 ? step : 2;
    target = std::clamp(target, 0, _ticks);
    // There is nothing to move, but the cue is sent all the same, as after a real move.
    if (target == _value) {
        CueScript(kCueReached);
        return;
    }
    // Time was added: the ticking starts over.
    if (target > _value) _nextTock = static_cast<int>(kTockStartMs);
    _target = target;
    ChangeState(5);
}

void OrbelTimer::ShowTongue()
{
    _tockNow = false;
    HideEye();
    // With the head already at frame 0, or no head, the cue goes out at once; otherwise state 2
    // sends it when the head is open.
    if (_head && _head->GetFrame() != 0)
        ChangeState(1);
    else
        CueScript(kCueTongueOut);
}

void OrbelTimer::HideTongue()
{
    _tockNow = false;
    HideEye();
    if (_head && _head->GetFrame() != LastHeadFrame())
        ChangeState(3);
    else
        CueScript(kCueTongueIn);
}

// --- the head and the tongue -------------------------------------------------------------

void OrbelTimer::DoState(int state)
{
    Repaint();
    switch (state) {
    case 1:
        _headFrame = LastHeadFrame();
        if (_head) _head->SetFrame(_headFrame, 0);
        // SetValue returns early in this state, so the value and the tongue's place are set
        // directly.
        _value = 0;
        PlaceTongue(0);
        if (_tongue) {
            if (_tongueHidden) {
                _tongue->FadeShow(255, kTongueFadeMs, nullptr);
                _tongueHidden = false;
            } else {
                _tongue->Show();
            }
        }
        PlaySound(u"AU_TIMERHEAD4");
        ChangeState(2, kHeadStepMs);
        break;
    case 2:
        // A head of five frames goes from 4 to 0 in four steps of 80 ms, with the tongue's sound
        // at frame 1.
        _headFrame = std::max(0, _headFrame - 1);
        if (_head) _head->SetFrame(_headFrame, 0);
        if (_headFrame == 1) PlaySound(u"AU_TIMERTONGUE");
        if (_headFrame != 0) {
            ChangeState(2, kHeadStepMs);
        } else {
            // The state is left before the cue, so that a SetValue or AnimateTo made in answer is
            // not refused as if the head still moved.
            ChangeState(0);
            CueScript(kCueTongueOut);
        }
        break;
    case 3:
        _headFrame = 0;
        if (_head) _head->SetFrame(0, 0);
        _value = 0;
        PlaceTongue(0);
        ChangeState(4, kHeadStepMs);
        break;
    case 4:
        _headFrame = std::min(_headFrame + 1, LastHeadFrame());
        if (_head) _head->SetFrame(_headFrame, 0);
        PlaceTongue(0);
        if (_headFrame >= LastHeadFrame()) {
            if (!_tongueHidden) FadeTongueOut();
            _tongueHidden = true;
            ChangeState(0);
            CueScript(kCueTongueIn);
        } else {
            ChangeState(4, kHeadStepMs);
        }
        break;
    case 5: {
        // The last step is cut short to land on the target: from 5 to 8 by 2 the tongue shows 7,
        // then 8. The end test below relies on this exact hit.
        const int next = _value < _target ? std::min(_value + _step, _target) : std::max(_value - _step, _target);
        SetValue(next);
        if (_value == _target) {
            ChangeState(0);
            CueScript(kCueReached);
        } else {
            ChangeState(5, kTongueStepMs);
        }
        break;
    }
    default:
        CastMemberAnimationManager::DoState(state);
        break;
    }
}

// --- the countdown ---------------------------------------------------------------------------

void OrbelTimer::TimerStarted(int /*id*/, unsigned duration)
{
    _duration = static_cast<int>(duration);
    // The constructor keeps _ticks above zero. 120000 ms over 160 ticks give 750 ms a step, so
    // 60000 ms left show step 80. Rounding down can yield a step above _ticks, which SetValue
    // clamps.
    _msPerStep = _duration / _ticks;
    _minuteWarned = false;
    _nextTock = static_cast<int>(kTockStartMs);
}

void OrbelTimer::TimerTicked(int /*id*/, unsigned msLeft, int /*ticks*/)
{
    // A long countdown may rightly start above kPastZero, so such a reading counts as run out only
    // after the minute warning.
    if (_minuteWarned && msLeft > kPastZero) msLeft = 0;
    // A timer shorter than its steps has no step to show.
    SetValue(_msPerStep > 0 ? static_cast<int>(msLeft / static_cast<unsigned>(_msPerStep)) : 0);
    if (msLeft <= kMinuteMs && !_minuteWarned) {
        // Set even without a script; TimerStarted clears it, so the warning comes once per start.
        _minuteWarned = true;
        if (_script) _script->PlayGoldShimmer();
    }
    if (msLeft > kTockStartMs) _nextTock = static_cast<int>(kTockStartMs);
    // The range tests come first, so the cast to int only sees values below 30000.
    _tockNow = msLeft >= kTockStopMs && msLeft < kTockStartMs && static_cast<int>(msLeft) < _nextTock;
    if (!_tockNow) {
        HideEye();
        return;
    }
    const int interval = TockInterval(msLeft);
    // Counted from the time actually read: a tock at 29990 ms sets the next mark to 28990, and the
    // first report below that tocks again.
    _nextTock = static_cast<int>(msLeft) - interval;
    PlaySound(u"AU_TOCK");
    if (_eye) _eye->Show();
    if (_eyeFlash) {
        _eyeFlash->Show();
        _eyeFlash->SetFrame(2, 0);
        _eyeFlash->Cycle(interval / 2, 1, 1, 2, 0);
    }
    Repaint();
}

void OrbelTimer::TimerExpired(int /*id*/)
{
    if (!_board) return;
    _board->SetInputAccepted(false);
    // Also hides the eye. If the head is already closed, this cues the script at once, before the
    // board's timer is stopped below.
    HideTongue();
    _board->StopTimer();
    _board->SetPlayEnded(true);
    if (OrbelBoardInterface* owner = _board->GetOwner()) owner->SetMenuButtonEnabled(false);
    _board->EnableHelpAgain(false);
    // A script in any other state is left where it is.
    if (_script && _script->GetState() == OrbelBoardScript::kPlayerTurn) _script->ChangeState(OrbelBoardScript::kLimitReached);
}
