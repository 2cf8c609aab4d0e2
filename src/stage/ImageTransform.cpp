/*
 * Moves each transform's degree over time and draws it through the subclass's Apply. TransformTo
 * and TransformPerpetually note a start time on the owner's clock; each HandleTransform call then
 * moves the degree by StepTimed or StepPerpetual, and a later Transform call draws the result.
 * Both kinds of run share _increment, _mills and _startTime, so starting one replaces the other.
 * Transform and HandleTransform visit the son before the link does its own work.
 */
#include "stage/ImageTransform.h"

#include "core/NextChange.h"

#include <algorithm>
#include <cmath>

#include "core/CueListener.h"
#include "stage/CastMemberImage.h"
#include "stage/TextureMap.h"

namespace {

constexpr int kTransformEndedCue = 15;
constexpr int kFadeType = 17;

}  // namespace

ImageTransform::ImageTransform(CastMemberImage* owner, int type) : _owner(owner), _type(type)
{
    SetName(u"ImageTransform");
}

ImageTransform::~ImageTransform()
{
    delete _son;
}

// Takes ownership of t, which must come from new because the destructor deletes the chain. Looking
// for t on the way to the end keeps a link from being added twice, which would close the chain
// into a loop.
void ImageTransform::AddSon(ImageTransform* t)
{
    if (!t)
        return;
    ImageTransform* last = this;
    for (ImageTransform* p = this; p; p = p->_son) {
        if (p == t)
            return;
        last = p;
    }
    last->_son = t;
}

ImageTransform* ImageTransform::GetImageTransform(int type)
{
    for (ImageTransform* p = this; p; p = p->_son)
        if (p->_type == type)
            return p;
    return nullptr;
}

bool ImageTransform::UseBack()
{
    return _son && _son->UseBack();
}

float ImageTransform::ToDegree(double value)
{
    if (!(value == value))
        return 0.0f;
    return float(std::clamp(value, -1.0e30, 1.0e30));
}

int ImageTransform::Amount(float degree, int modulus)
{
    // The negated comparison also catches NaN, and the bound keeps the cast to int in range. With
    // modulus 360, -30.5 truncates to -30 and becomes 330.
    if (modulus <= 0 || !(std::fabs(degree) < 1.0e9f))
        return 0;
    int n = int(degree) % modulus;
    if (n < 0)
        n += modulus;
    return n;
}

void ImageTransform::UsePercentLimits()
{
    _maximum = 98.0f;
    _wrap = false;
}

SDL_Surface* ImageTransform::Transform(SDL_Surface* s, int pass)
{
    // The son first, so the chain applies from its last transform back.
    if (_son)
        s = _son->Transform(s, pass);
    if (pass != _pass || !s)
        return s;
    const int n = EffectAmount();
    if (n == 0)
        return s;
    TextureMap map;
    SDL_Surface* made = Apply(map, n, s);
    if (!made) {
        DebugVar2(-1, u"Transform %d: the effect made no picture; the picture stays as it was", _type);
        return s;
    }
    // s is given up only now that its replacement exists. The earlier returns hand back the
    // surface they hold, so the caller must go on with the returned pointer.
    if (_owner)
        _owner->DeleteIfNotPrimarySurface(s);
    return made;
}

unsigned ImageTransform::OwnerTime() const
{
    return _owner ? _owner->GetCurTime() : 0;
}

void ImageTransform::SetDegree(float degree, int pass)
{
    // Leaves a running change active: a timed one overwrites this degree at its next step, a
    // perpetual one goes on from it.
    _pass = pass;
    _degree = degree;
    if (_owner)
        _owner->ResetScale();
}

void ImageTransform::TransformPerpetually(float increment, int interval, int pass)
{
    _increment = increment;
    _mills = interval;
    _pass = pass;
    _active = true;
    _perpetual = true;
    _startTime = OwnerTime();
    if (_owner)
        _owner->Repaint();
}

void ImageTransform::StopTransform(bool atRest)
{
    if (!_active)
        return;
    // Only a mark: a perpetual run goes on until StepPerpetual finds it within a step of 0. The
    // immediate stop below leaves the degree where it is and sends no cue.
    if (atRest) {
        _stopAtRest = true;
        return;
    }
    _active = false;
    _perpetual = false;
}

// Starts from the degree as it stands. A target of 90 on a card turn is kept as -90, which Amount
// draws as 270. A listener still waiting on an earlier change is replaced without its cue.
void ImageTransform::StartTimed(float target, int ms, CueListener* listener, int pass)
{
    _pass = pass;
    // The turns count their configured targets the other way round; the
    // fade counts its alpha as given.
    _target = _type == kFadeType ? target : -target;
    _perpetual = false;
    _active = true;
    _increment = _degree > _target ? -1.0f : 1.0f;
    _startDegree = _degree;
    _mills = ms;
    _listener = listener;
    _startTime = OwnerTime();
    if (_owner)
        _owner->Repaint();
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, int pass)
{
    _easing = Easing();
    StartTimed(target, ms, listener, pass);
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, TimeTransform type, float factor,
                                 int pass)
{
    _easing = Easing::Make(type, factor, 100);
    StartTimed(target, ms, listener, pass);
}

void ImageTransform::TransformTo(float target, int ms, CueListener* listener, const double* table, float factor,
                                 int limit, int pass)
{
    _easing = Easing();
    _easing.type = 1000;
    _easing.table = table;
    _easing.factor = factor;
    _easing.n = limit;
    StartTimed(target, ms, listener, pass);
}

void ImageTransform::SetLimits(float maximum, float minimum, bool wrap, bool flag)
{
    _wrap = wrap;
    _limitFlag = flag;
    // Written negated so that NaN is refused too. The wrap and the flag above are taken even when
    // the limits are refused.
    if (!(maximum > minimum)) {
        DebugVar2(-1, u"SetLimits: maximum %d is not above minimum %d; the limits stay %d to %d", int(maximum),
                  int(minimum), int(_minimum), int(_maximum));
        return;
    }
    _maximum = maximum;
    _minimum = minimum;
}

void ImageTransform::SetPreset(int index, int value)
{
    if (index >= 0 && index < kPresets)
        _presets[index] = value;
}

unsigned ImageTransform::TimeToNextStep(unsigned now) const
{
    unsigned wait = _son ? _son->TimeToNextStep(now) : NextChange::kNone;
    if (!_active)
        return wait;
    if (!_perpetual)
        return 0;
    return std::min(wait, NextChange::Until(now, static_cast<long long>(_startTime) + _mills));
}

bool ImageTransform::HandleTransform()
{
    // The son is stepped on every call, even when this link is idle, and its result is passed on
    // so that its change also rebuilds the picture.
    const bool sonResult = _son && _son->HandleTransform();
    if (!_active)
        return sonResult;
    if (_owner)
        _owner->Repaint();
    const unsigned now = OwnerTime();
    if (!_perpetual)
        return StepTimed(now, sonResult);
    if (static_cast<long long>(now) < static_cast<long long>(_startTime) + _mills)
        return sonResult;
    // The next interval counts from now, so a late frame makes one step and does not catch up on
    // missed ones.
    _startTime = now;
    StepPerpetual();
    return true;
}

void ImageTransform::StepPerpetual()
{
    _degree += _increment;
    const float range = _maximum - _minimum;
    if (!std::isfinite(_degree))
        _degree = _minimum;
    // The limits are always a positive range (SetLimits refuses others), and
    // the wrap is worked out by remainder, so no step ever loops for long.
    if (range > 0.0f) {
        // With limits 0 to 360, a degree of 370 is 10 over and wraps to 10, and -10 wraps to 350.
        if (_wrap) {
            if (_degree < _minimum) {
                const float off = std::fmod(_minimum - _degree, range);
                _degree = off == 0.0f ? _minimum : _minimum + range - off;
            }
            if (_degree > _maximum) {
                const float off = std::fmod(_degree - _maximum, range);
                _degree = off == 0.0f ? _maximum : _maximum - range + off;
            }
        } else {
            // Mirrors the degree at the limit: with maximum 98 and a step of 3, 97 reaches 100 and
            // comes back to 96, and the step becomes -3.
            if (_degree < _minimum) {
                _increment = -_increment;
                _degree = 2.0f * _minimum - _degree;
            }
            if (_degree > _maximum) {
                _increment = -_increment;
                _degree = 2.0f * _maximum - _degree;
            }
        }
    }
    // Within one step of rest, either side of it.
    if (_stopAtRest && std::fabs(_increment) >= std::fabs(_degree)) {
        _active = false;
        _perpetual = false;
        _degree = 0.0f;
        _stopAtRest = false;
    }
}

bool ImageTransform::StepTimed(unsigned now, bool sonResult)
{
    double f = 1.0;
    if (_mills > 0)
        f = std::min(1.0, double(now - _startTime) / double(_mills));
    const float before = _degree;
    if (f < 1.0) {
        const double v = _owner ? _owner->GetMyTimeTransformValue(f, _easing.type, _easing.table, _easing.factor,
                                                                  _easing.n)
                                : f;
        // Worked out from the fixed start, so rounding does not build up: from 0 to -90, v at 0.25
        // gives -22.5.
        _degree = ToDegree(double(_startDegree) + v * double(_target - _startDegree));
        return _degree != before || sonResult;
    }
    // Set outright, so the end is exact whatever the easing curve gives.
    _degree = _target;
    _active = false;
    // Cleared before the cue, so the listener may start a new change here.
    if (CueListener* listener = _listener) {
        _listener = nullptr;
        listener->Cue(_owner, kTransformEndedCue, 0);
    }
    return true;
}
