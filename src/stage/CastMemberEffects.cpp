// Cues, blinking, the member's timed script states, fades, drop shadow,
// scale, rotation and skew, removal from the cast, pause, groups and
// broadcasts.
#include "stage/CastMember.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "core/Application.h"
#include "core/CueListener.h"
#include "stage/Cast.h"
#include "stage/RemoveListener.h"

namespace {

// Keeps the low 16 bits and reads them as signed, so a size that doesn't fit wraps instead of
// being capped: 40000 becomes -25536, and 65536 becomes 0.
short Wrap16(int v)
{
    return short(std::int16_t(std::uint16_t(unsigned(v) & 0xffffu)));
}

// The elapsed fraction of a timed effect, capped at 1; a clock before the
// start counts as 0 and a length of 0 as already done.
double Fraction(unsigned now, unsigned start, unsigned length)
{
    if (length == 0)
        return 1.0;
    // The times are unsigned, so without this test a start just 1 ms ahead of the clock would make
    // the subtraction wrap to a huge number and finish the effect at once.
    if (now < start)
        return 0.0;
    const double f = double(now - start) / double(length);
    return f > 1.0 ? 1.0 : f;
}

// The debug text prints addresses with %llx, which needs an unsigned long long whatever the size
// of a pointer.
unsigned long long Address(const void* p)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

// ---------------------------------------------------------------------------
// cues

void CastMember::SetTimeCue(int ms)
{
    // One cue is held at a time, so a second call replaces the first. A length of 0 means no cue
    // is pending, so passing 0 arms nothing.
    Wake();
    _timeCueStart = _curTime;
    _timeCueLength = ms;
    _timeCueValue = 0;
}

void CastMember::SetTimeCue(int ms, int value)
{
    // This call resets the value to 0, so the caller's value has to be stored after it.
    SetTimeCue(ms);
    _timeCueValue = value;
}

void CastMember::CancelAllCues()
{
    // Listeners handed to fades, scaling or rotation are left alone, so those effects still report
    // their end.
    _moveCue = false;
    _timeCueLength = 0;
    _blinkCue = false;
}

void CastMember::DoTimeCue()
{
    // Without a listener the cue stays pending: one attached later gets it on the next call after
    // the time has run out.
    if (!_cueListener || _timeCueLength == 0)
        return;
    if (static_cast<long long>(_curTime - _timeCueStart) >= static_cast<long long>(_timeCueLength)) {
        // Cleared before the call, so a cue the listener sets from inside Cue isn't wiped out
        // afterwards.
        _timeCueLength = 0;
        _cueListener->Cue(this, 2, _timeCueValue);
    }
}

// ---------------------------------------------------------------------------
// blinking

void CastMember::Blink()
{
    Blink(1);
}

void CastMember::Blink(int times)
{
    // The count is compared after each show step, so 0 or a negative number still gives one blink.
    // With 2, the steps run 1, 2 (hide), 3 (show, count 1), 2 (hide), 3 (show, count 2), 0.
    _blinkTimes = times;
    ChangeBlinkState(1);
}

void CastMember::Blink(int times, int visibleMs)
{
    _visibleTime = visibleMs;
    Blink(times);
}

void CastMember::SetBlinkRate(int ms)
{
    SetBlinkRate(ms, ms);
}

void CastMember::SetBlinkRate(int visibleMs, int hiddenMs)
{
    _visibleTime = visibleMs;
    _hiddenTime = hiddenMs;
}

void CastMember::StopBlinking()
{
    // The pending step still runs; the blinking ends at its next show step.
    _blinkCount = 0;
    // The show step raises the count to 1, which is not below 0, so it takes the ending branch. If
    // a hide step is pending, the member is still hidden once before that.
    _blinkTimes = 0;
}

void CastMember::StopBlinking(int state)
{
    // The given state replaces the pending step, so the sequence goes on from there after 1 ms.
    // State 3, for example, shows the member and ends the blinking, with its cue if one was asked
    // for.
    StopBlinking();
    ChangeBlinkState(state);
}

// Schedules a step that DoBlinkScript runs once the delay has passed. The delay must be at least
// 1, because DoBlinkScript takes 0 or less to mean that nothing is pending.
void CastMember::ChangeBlinkState(int state, int delay)
{
    Wake();
    _blinkState = state;
    _nextBlinkState = state;
    _blinkDelay = delay;
    _blinkSince = _curTime;
}

void CastMember::ChangeBlinkState(int state)
{
    ChangeBlinkState(state, 1);
}

void CastMember::DoBlinkScript()
{
    if (_blinkDelay <= 0 || static_cast<long long>(_curTime - _blinkSince) < _blinkDelay)
        return;
    _prevBlinkState = _blinkState;
    _blinkState = _nextBlinkState;
    _nextBlinkState = -1;
    // Cleared before the step runs, because DoBlinkState usually schedules the next step and
    // clearing it later would cancel that.
    _blinkDelay = 0;
    DoBlinkState(_blinkState);
}

void CastMember::DoBlinkState(int state)
{
    // 1 resets the count, 2 hides for _hiddenTime, and 3 shows and either loops back to 2 after
    // _visibleTime or finishes.
    switch (state) {
    case 1:
        _blinkCount = 0;
        ChangeBlinkState(2);
        break;
    case 2:
        Hide();
        ChangeBlinkState(3, _hiddenTime);
        break;
    case 3:
        Show();
        ++_blinkCount;
        if (_blinkCount < _blinkTimes) {
            ChangeBlinkState(2, _visibleTime);
            break;
        }
        if (_hideAfterBlink)
            Hide();
        if (_blinkCue) {
            _blinkCue = false;
            if (_cueListener)
                _cueListener->Cue(this, 3, 0);
        }
        // State 0 falls into the default branch, which schedules nothing, so the sequence comes to
        // rest there.
        ChangeBlinkState(0);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// script states

void CastMember::ChangeState(int state, int delay)
{
    // While the lock is set, requests are dropped and the state already pending stays. DoScript
    // releases the lock just before it runs that state, so the state itself can move on.
    if (_stateLock)
        return;
    Wake();
    _state = state;
    _nextState = state;
    _stateDelay = delay;
    _stateSince = _curTime;
}

void CastMember::ChangeState(int state)
{
    ChangeState(state, 1);
}

void CastMember::ChangeState()
{
    // _state already holds the last requested state, not the last one run, so two calls before the
    // next DoScript advance by two.
    ChangeState(_state + 1, 1);
}

void CastMember::SameState(int delay)
{
    ChangeState(_state, delay);
}

void CastMember::SameState()
{
    ChangeState(_state, 1);
}

void CastMember::ResetScript()
{
    // Works even under _stateLock, since it doesn't go through ChangeState. _stateSince stays as
    // it was, so state 0 is due at the next DoScript if at least 1 ms has passed since the last
    // change.
    Wake();
    _state = 0;
    _nextState = 0;
    _prevState = 0;
    _stateDelay = 1;
}

void CastMember::DoScript()
{
    if (!_cast || _stateDelay <= 0)
        return;
    if (static_cast<long long>(_curTime - _stateSince) < _stateDelay)
        return;
    _stateLock = false;
    // With the delay at 0 the script rests, unless DoState schedules a new state. The reset must
    // therefore come before that call.
    _stateDelay = 0;
    _prevState = _state;
    _state = _nextState;
    _nextState = -1;
    DoState(_state);
}

// ---------------------------------------------------------------------------
// alpha and fades

int CastMember::LimitAlpha(int a) const
{
    return a < 0 ? 0 : (a > 255 ? 255 : a);
}

void CastMember::SetAlpha(int a)
{
    // A negative alpha is ignored, not raised to 0. A value above 255 is stored as 255, but
    // OnAlpha receives it as passed.
    if (a < 0)
        return;
    _alpha = LimitAlpha(a);
    OnAlpha(a);
}

void CastMember::StartFade(int target, unsigned ms, CueListener* listener, bool in)
{
    Wake();
    // A hidden member starts no fade: the listener isn't stored and won't be called for this
    // request. FadeShow therefore shows the member first.
    if (_visible) {
        _fadeStartAlpha = _alpha;
        _fadeStartTime = _curTime;
        _fadeLength = ms == 0 ? 1 : ms;
        _fadeTargetAlpha = LimitAlpha(target);
        _fadeListener = listener;
        _fadingIn = in;
        _fadingOut = !in;
    }
    // A new request cancels the hiding an earlier FadeHide had planned, which is why FadeHide sets
    // this flag after its call and not before.
    _hideAfterFade = false;
}

void CastMember::FadeIn(int target, unsigned ms, CueListener* listener)
{
    StartFade(target, ms, listener, true);
}

void CastMember::FadeOut(int target, unsigned ms, CueListener* listener)
{
    StartFade(target, ms, listener, false);
}

void CastMember::FadeHide(unsigned ms, CueListener* listener)
{
    if (!_visible)
        return;
    // Starts as a FadeIn to 0 and is then turned into a fade out; DoAlpha moves by the target
    // alone, so the direction flags don't alter the steps.
    FadeIn(0, ms, listener);
    _hideAfterFade = true;
    _fadingOut = true;
    _fadingIn = false;
}

void CastMember::FadeShow(int target, unsigned ms, CueListener* listener)
{
    if (!_visible) {
        // Alpha goes to 0 before the member appears, so it isn't seen at its old alpha. A member
        // that is already visible fades from the alpha it has.
        SetAlpha(0);
        Show();
    }
    FadeIn(target, ms, listener);
}

void CastMember::FadeStop()
{
    // The alpha stays where the fade had brought it, and the listener isn't called.
    _fadingIn = false;
    _fadingOut = false;
}

void CastMember::DoAlpha()
{
    if (!_fadingIn && !_fadingOut)
        return;
    // The fade steps towards its target whichever side it lies on, so a
    // FadeIn to a lower alpha (or a FadeOut to a higher one) still ends.
    const double f = Fraction(FadeClock(_curTime), _fadeStartTime, _fadeLength);
    const int span = std::abs(_fadeStartAlpha - _fadeTargetAlpha);
    // The step is rounded down. From 200 to 50 over 1000 ms, at 250 ms the span is 150, the step
    // is 37 (from 37.5) and the alpha becomes 163. The full span is reached when the fraction is
    // 1.
    const int d = int(f * double(span));
    const int next = LimitAlpha(_fadeTargetAlpha >= _fadeStartAlpha ? _fadeStartAlpha + d : _fadeStartAlpha - d);
    if (next != _alpha)
        SetAlpha(next);
    // Reaching the target ends the fade, not the clock, so a fade to the current alpha ends and
    // reports on its first step.
    if (_alpha != _fadeTargetAlpha)
        return;
    _fadingIn = false;
    _fadingOut = false;
    if (_hideAfterFade) {
        Hide();
        _hideAfterFade = false;
    }
    // Comes last, with the flags already cleared, so the listener can start another fade without
    // this method undoing it.
    if (_fadeListener)
        _fadeListener->Cue(this, 6, 0);
}

void CastMember::UseTransparentBackground()
{
    _useTransparentBackground = true;
}

void CastMember::UseTransparentBackground(Color color)
{
    UseTransparentBackground();
    // Replaces an earlier colour. The overload without a colour leaves whatever colour was set
    // before.
    _transparentColor = std::make_unique<Color>(color);
}

// ---------------------------------------------------------------------------
// drop shadow, scale, rotation and skew

void CastMember::SetDropShadow(int dx, int dy, Color color, int alpha)
{
    _shadowX = dx;
    _shadowY = dy;
    _shadowColor = color;
    _shadowAlpha = alpha;
    // A scaled or rotated member must go through SetScale, which remakes its surface and shadow;
    // at full size a repaint is enough.
    if (!ScaleIsFullSize())
        SetScale(_scaleX, _scaleY);
    Repaint();
}

bool CastMember::ShowDropShadow() const
{
    // An offset of 0, 0 counts as no shadow, whatever its colour and alpha; the application can
    // also switch all shadows off.
    return (_shadowX != 0 || _shadowY != 0) && Application::DropShadowsAllowed();
}

// The common path for rebuilding the scaled picture: rotation, skew and shadow changes call it
// with the current scale. A y of 0 means the same scale as x.
void CastMember::SetScale(float x, float y)
{
    _refreshNeeded = false;
    SetDirtyRect();
    _scaleX = LimitScale(x);
    // The Y scale copied from x is clamped as well, so no later step
    // divides by a zero scale.
    _scaleY = LimitScale(y == 0.0f ? x : y);
    // The old surface is put aside and the pointer cleared first, because at full size, with no
    // rotation or image transform, no new one is made and the member must be left without a scaled
    // surface.
    if (_scaledSurface) {
        PutAsideScaledSurface(_scaledSurface);
        _scaledSurface = nullptr;
        RefactorDropShadow();
    }
    if (_scaleX != 1.0f || _scaleY != 1.0f || _rotation != 0.0f || HasImageTransform())
        _scaledSurface = CreateScaledSurface(_rotation, _scaleX, _scaleY, _smoothing);
    _scaledRect.SetDim(Wrap16(GetScaledWidth()), Wrap16(GetScaledHeight()));
    if (ShowDropShadow())
        RefactorDropShadow();
    Repaint();
    OnScale();
}

void CastMember::ResetScale()
{
    SetScale(_scaleX, _scaleY);
}

void CastMember::SetUnscaled()
{
    // Changes the two numbers alone: the scaled surface, its rectangle and the rotation stay as
    // they are until the next SetScale.
    _scaleX = 1.0f;
    _scaleY = 1.0f;
}

bool CastMember::ScaleIsFullSize() const
{
    // Rotation counts here but an image transform doesn't, although SetScale makes a surface for
    // one.
    return _scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f;
}

void CastMember::ScaleTo(float x, int ms, CueListener* listener, float y)
{
    Wake();
    // Resets the easing to its default, so the overloads below must set theirs after this call.
    // Starting from the current scale lets a new request take over in mid-course; the earlier
    // listener is then replaced without being called.
    _scale.easing = Easing();
    _scale.targetX = x;
    _scale.targetY = y == 0.0f ? x : y;
    _scale.length = ms;
    _scale.startX = _scaleX;
    _scale.startY = _scaleY;
    _scale.startTime = _curTime;
    _scale.listener = listener;
    _scaling = true;
    Repaint();
}

void CastMember::ScaleTo(float x, int ms, CueListener* listener, TimeTransform type, float factor, float y)
{
    ScaleTo(x, ms, listener, y);
    _scale.easing = Easing::Make(type, factor, 100);
}

void CastMember::ScaleTo(float x, int ms, CueListener* listener, const double* table, float factor, int n,
                         float y)
{
    ScaleTo(x, ms, listener, 1000, factor, y);
    // The call above replaces the whole easing, so these two follow it. The table is kept as a
    // pointer, not copied, and must outlive the scaling.
    _scale.easing.table = table;
    _scale.easing.n = n;
}

void CastMember::SetRotation(float degrees)
{
    _rotation = degrees;
    SetScale(_scaleX, _scaleY);
}

void CastMember::Rotate(float increment, int everyMs)
{
    Wake();
    // Limited to one full turn, so that from an angle between 0 and 360 the single correction in
    // StepRotation is enough to bring the result back into that range.
    _rotate.increment = increment < -360.0f ? -360.0f : (increment > 360.0f ? 360.0f : increment);
    _rotate.length = everyMs;
    _rotate.startTime = _curTime;
    _rotate.continuous = true;
    _rotating = true;
    Repaint();
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener)
{
    Wake();
    _rotate.easing = Easing();
    _rotate.continuous = false;
    _rotate.start = _rotation;
    // The sign is turned here, so RotateTo(90) ends with _rotation at -90, while SetRotation
    // stores its argument unchanged.
    _rotate.target = -degrees;
    _rotate.increment = _rotation > _rotate.target ? -1.0f : 1.0f;
    _rotate.length = ms;
    _rotate.startTime = _curTime;
    _rotate.listener = listener;
    _rotating = true;
    Repaint();
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, TimeTransform type, float factor)
{
    RotateTo(degrees, ms, listener);
    _rotate.easing = Easing::Make(type, factor, 100);
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener, const double* table, float factor,
                          int n)
{
    RotateTo(degrees, ms, listener, 1000, factor);
    // As with ScaleTo, the table must stay alive until the rotation ends.
    _rotate.easing.table = table;
    _rotate.easing.n = n;
}

void CastMember::StopRotating(bool atZero)
{
    if (!_rotating)
        return;
    // With atZero a continuous rotation goes on until a step brings it close to 0, where
    // StepRotation stops it. Otherwise it stops at the present angle, and no listener is called.
    _rotate.stopAtZero = atZero;
    if (!atZero)
        _rotating = false;
}

void CastMember::SetSkew(double percent, bool towardTop)
{
    // Values outside 0 to 100 leave the old skew in place; a fraction is dropped, so 33.9 becomes
    // 33.
    if (percent < 0.0 || percent > 100.0)
        return;
    _skew = int(percent);
    _skewTowardTop = towardTop;
    SetScale(_scaleX, _scaleY);
}

void CastMember::StepRotation(bool& changed)
{
    Repaint();
    if (_rotate.continuous) {
        if (_curTime < _rotate.startTime + unsigned(_rotate.length))
            return;
        // The next period counts from now, so a late call makes one step and doesn't catch up:
        // with 50 ms periods, a call after 120 ms turns once.
        _rotate.startTime = _curTime;
        _rotation += _rotate.increment;
        if (_rotation < 0.0f)
            _rotation += 360.0f;
        else if (_rotation > 360.0f)
            _rotation -= 360.0f;
        // The angle has just been brought back into range, so being within one step of 0 means
        // zero was reached or passed: 350 plus 20 gives 370, then 10, which is snapped to 0.
        if (_rotate.stopAtZero && std::fabs(_rotate.increment) >= _rotation) {
            _rotation = 0.0f;
            _rotating = false;
            _rotate.continuous = false;
            _rotate.stopAtZero = false;
        }
        changed = true;
        return;
    }
    const double f = Fraction(_curTime, _rotate.startTime, unsigned(std::max(0, _rotate.length)));
    const double v = GetMyTimeTransformValue(f, _rotate.easing.type, _rotate.easing.table,
                                             _rotate.easing.factor, _rotate.easing.n);
    if (f >= 1.0) {
        // Set straight to the target, so the final angle doesn't depend on what the easing
        // returns. _rotating is cleared before the cue to let the listener start a new rotation;
        // the member is still used after the cue, so the listener must not delete it.
        _rotation = _rotate.target;
        _rotating = false;
        if (_rotate.listener)
            _rotate.listener->Cue(this, 5, 0);
        changed = true;
        return;
    }
    const float next = float(_rotate.start + v * (_rotate.target - _rotate.start));
    changed = next != _rotation;
    _rotation = next;
}

bool CastMember::StepScale()
{
    const double f = Fraction(_curTime, _scale.startTime, unsigned(std::max(0, _scale.length)));
    const double v = GetMyTimeTransformValue(f, _scale.easing.type, _scale.easing.table, _scale.easing.factor,
                                             _scale.easing.n);
    const float cx = float(_scale.startX + v * (_scale.targetX - _scale.startX));
    const float cy = float(_scale.startY + v * (_scale.targetY - _scale.startY));
    bool set = false;
    if (cx != _scaleX || cy != _scaleY) {
        SetScale(cx, cy);
        set = true;
    }
    if (f >= 1.0) {
        // If the last step changed nothing, as when scaling to the present size, the surface is
        // still rebuilt once before the listener is told.
        if (!set)
            SetScale(_scale.targetX, _scale.targetY);
        _scaling = false;
        if (_scale.listener)
            _scale.listener->Cue(this, 4, 0);
    }
    return set;
}

void CastMember::HandleScaleAndRotate()
{
    // A hidden member's timings keep running; it jumps when shown again.
    if (!_visible)
        return;
    const bool transformed = HasImageTransform() && HandleImageTransform();
    bool rotated = false;
    if (_rotating)
        StepRotation(rotated);
    bool scaled = false;
    if (_scaling)
        scaled = StepScale();
    // Calling SetScale with the same factors redraws the surface with the new angle or transform.
    // A requested refresh is skipped when StepScale has just rebuilt it or no scaled surface
    // exists.
    if (rotated || transformed)
        SetScale(_scaleX, _scaleY);
    else if (_refreshNeeded && _scaledSurface && !scaled)
        SetScale(_scaleX, _scaleY);
}

// ---------------------------------------------------------------------------
// removal, pause, groups and broadcasts

void CastMember::RemovedFromCast()
{
    if (_removeListener) {
        try {
            // The listener runs while the member is still whole and must not delete it, because it
            // is used again below. If it throws a standard exception it is dropped, and the
            // deletion still goes ahead.
            _removeListener->Remove(this, _deleteOnRemovedFromCast);
        } catch (const std::exception&) {
            if (GetDebugFlag()) {
                DebugVar2(0, u"WARNING: Exception during RemovedFromCast - 0x%llx, 0x%llx", Address(this),
                          Address(_removeListener));
                Debug::DebugFlush();
            }
            _removeListener = nullptr;
        }
    }
    // The cast hands every member to this call exactly once, so this is the
    // member's one deletion; nothing may touch it afterwards.
    if (_deleteOnRemovedFromCast)
        delete this;
}

void CastMember::AdjustPauseTimes(unsigned pausedMs)
{
    // Moves the start of each running timer forward by the pause, so the elapsed time stays the
    // same: a fade begun at 1000 and paused for 500 counts from 1500. The tests match those of the
    // Do methods, so idle timers aren't touched.
    if (!Pauseable())
        return;
    // The cue gets longer instead, so 300 ms becomes 800 after a pause of 500. A length of 0 must
    // stay 0, or the pause would create a cue.
    if (_timeCueLength != 0 && _cueListener)
        _timeCueLength += int(pausedMs);
    if (_blinkDelay > 0)
        _blinkSince += pausedMs;
    if (_cast && _stateDelay > 0)
        _stateSince += pausedMs;
    if (_fadingIn || _fadingOut)
        _fadeStartTime += pausedMs;
    if (_rotating)
        _rotate.startTime += pausedMs;
    if (_scaling)
        _scale.startTime += pausedMs;
    if (_moving && !HasVelocity())
        _moveToStartTime += pausedMs;
}

void CastMember::AddToGroup(CastMember* member)
{
    // A member in its own group would never finish GroupSafeDelete.
    if (member && member != this)
        _group.push_back(member);
}

void CastMember::RemoveFromGroup(CastMember* member)
{
    // AddToGroup doesn't check for duplicates, and this removes just the first entry found.
    auto it = std::find(_group.begin(), _group.end(), member);
    if (it != _group.end())
        _group.erase(it);
}

void CastMember::GroupHide()
{
    // Loops over a copy, so a Hide that changes the group can't invalidate the iteration.
    for (CastMember* member : std::vector<CastMember*>(_group))
        member->Hide();
}

void CastMember::GroupShow(bool show)
{
    for (CastMember* member : std::vector<CastMember*>(_group))
        member->Show(show);
}

void CastMember::GroupSafeDelete()
{
    if (!_cast)
        return;
    while (!_group.empty()) {
        CastMember* first = _group.front();
        // Taken out before the recursion, so members that are in each other's groups don't recurse
        // for ever. The group goes first and this member last; without a cast nothing happens and
        // the group is kept.
        _group.erase(_group.begin());
        if (first)
            first->GroupSafeDelete();
    }
    Cast::SafeDelete(_cast, this);
}

void CastMember::BroadcastToSiblings(CastMember* sender, const wstring16& message, char* data)
{
    if (_cast)
        _cast->BroadcastToMembers(sender, message, data);
}

void CastMember::BroadcastToSiblings(CastMember* sender, const wstring16& message)
{
    BroadcastToSiblings(sender, message, nullptr);
}

void CastMember::OnBroadcast(CastMember* sender, const wstring16& message)
{
    // Passes null data on, so a handler of the three-argument form must be ready for it.
    OnBroadcast(sender, message, nullptr);
}
