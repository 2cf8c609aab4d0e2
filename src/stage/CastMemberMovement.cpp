// Timed moves along straight lines and Bezier curves, flights under
// gravity, and the way back after a press or a drag.
#include "stage/CastMember.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/CueListener.h"
#include "core/Receiver.h"
#include "stage/Cast.h"

// ---------------------------------------------------------------------------
// timed moves

int CastMember::_systemGravity = 600;

// Records start, target and clock for a timed move but does not touch _path, which MoveTo fills
// beforehand. The float position starts at the member's whole-pixel position.
void CastMember::SetMoveToValues(int x, int y, unsigned ms)
{
    Wake();
    _moveToStartTime = _curTime;
    _startX = GetX();
    _startY = GetY();
    _targetX = x;
    _targetY = y;
    _duration = ms;
    _realX = float(GetX());
    _realY = float(GetY());
    // This drops the easing of the last move, so a new one has to be set after this call, as
    // MoveTo does.
    _moveEasing = Easing();
    _finished = false;
    const double dx = double(x - _startX);
    const double dy = double(y - _startY);
    _distance = std::sqrt(dx * dx + dy * dy);
    _moving = true;
}

void CastMember::SetTimeTransformValues(TimeTransform type, float factor, int n)
{
    _moveEasing = Easing::Make(type, factor, n);
}

void CastMember::MoveTo(int x, int y, unsigned ms, const std::vector<Pt>& points, TimeTransform type,
                        float factor, int n)
{
    // The path is the present position, the control points in order, then the target. No control
    // points give a straight line, one a quadratic curve, two a cubic.
    _path.clear();
    _path.emplace_back(double(GetX()), double(GetY()));
    for (const Pt& p : points)
        _path.emplace_back(p);
    _path.emplace_back(double(x), double(y));
    SetMoveToValues(x, y, ms);
    SetTimeTransformValues(type, factor, n);
    StartMoving();
}

void CastMember::MoveTo(int x, int y, unsigned ms, TimeTransform type, float factor, int n)
{
    MoveTo(x, y, ms, std::vector<Pt>(), type, factor, n);
}

void CastMember::MoveTo(int x, int y, unsigned ms, Pt c1, TimeTransform type, float factor, int n)
{
    MoveTo(x, y, ms, std::vector<Pt>{c1}, type, factor, n);
}

void CastMember::MoveTo(int x, int y, unsigned ms, Pt c1, Pt c2, TimeTransform type, float factor, int n)
{
    MoveTo(x, y, ms, std::vector<Pt>{c1, c2}, type, factor, n);
}

void CastMember::MoveTo(int x, int y, unsigned ms, Pt c1, Pt c2, Pt c3, TimeTransform type, float factor,
                        int n)
{
    MoveTo(x, y, ms, std::vector<Pt>{c1, c2, c3}, type, factor, n);
}

void CastMember::MoveTo(int x, int y, unsigned ms, const double* table, float factor, int n)
{
    // Type 1000 has no case of its own in GetTimeTransformValue and so takes the table branch.
    MoveTo(x, y, ms, 1000, factor, n);
    // Set last, because MoveTo replaces _moveEasing. Only the pointer is kept: the table must
    // outlive the move and hold 101 entries, since index 100 is read.
    _moveEasing.table = table;
}

double CastMember::GetMoveToPercentageDone() const
{
    if (_curTime < _moveToStartTime)
        return 0.0;
    // A move of no length is complete from its start.
    if (_duration == 0)
        return 1.0;
    // Not capped: the value goes above 1.0 once the clock has passed the end.
    return double(_curTime - _moveToStartTime) / double(_duration);
}

// Maps the elapsed fraction t to the fraction of the way covered. Type 0 is linear. At t = 0.5,
// type 1 gives about 0.15 (slow start), and type 2 about 0.85 (fast start). A t of 1 or more comes
// back unchanged, which keeps 100 - p above zero for the logarithms.
double CastMember::GetTimeTransformValue(double t, TimeTransform type, const double* table, double factor,
                                         int n)
{
    if (type == 0 || t >= 1.0)
        return t;
    double p = 100.0 * t;
    // Keeps log10 away from zero. At this floor type 2 comes to -1, which the clamp at the end
    // turns into 0.
    if (p < 0.01)
        p = 0.01;
    double v;
    switch (type) {
    case 1:
        v = (2.0 - std::log10(100.0 - p)) / 2.0;
        break;
    case 2:
        v = std::log10(p) / 2.0;
        break;
    case 8:
        if (p <= 60.0) {
            v = 2.0 - std::log10(100.0 - p);
        } else {
            // The curve is logarithmic up to 60 percent, where it has reached about 0.398, and
            // then runs straight to 1.0. Both pieces meet at that value, so there is no jump; at
            // 80 percent it gives about 0.699.
            const double c = 2.0 - std::log10(40.0);
            v = c + (1.0 - c) * (p - 60.0) / 40.0;
        }
        break;
    default: {
        // Table curves are not clamped, so their overshoot survives. A curve
        // without a table is taken as linear.
        if (!table)
            return t;
        const int i = int(p);
        if (i >= 100)
            return table[100];
        // Reads between two entries: p = 25.5 gives the value halfway from entry 25 to entry 26.
        const double value = table[i] + (p - i) * (table[i + 1] - table[i]);
        if (double(n) > p + 1.0)
            return value;
        // From p = n - 1 onwards the distance from 1.0 is multiplied by factor: a value of 1.1
        // with factor 2 becomes 1.2. Factor 1 changes nothing.
        return 1.0 + (value - 1.0) * factor;
    }
    }
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

double CastMember::GetMyTimeTransformValue(double t, TimeTransform type, const double* table, double factor,
                                           int n)
{
    return GetTimeTransformValue(t, type, table, factor, n);
}

void CastMember::HandleMove()
{
    // The step that arrives only sets _finished; the end is reported on the next call. _moving is
    // cleared before the callbacks, so a new move started from one of them is not switched off
    // again.
    if (_finished) {
        _moving = false;
        if (_snapBackPending) {
            _snapBackPending = false;
            SetPriority(GetPrevPri(), true);
        }
        MoveEnded();
        if (_receiver)
            _receiver->ReceiverMoveEnded(this);
        return;
    }
    if (HasVelocity()) {
        HandleSpriteVelocityMove();
        return;
    }
    double f = 0.0;
    if (_curTime < _moveToStartTime) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"ERROR: _curTime is < _moveToStartTime - THIS SHOULD NEVER HAPPEN");
            Debug::DebugFlush();
        }
    } else if (_duration == 0) {
        // A move of no length arrives on its first step.
        f = 1.0;
        _finished = true;
    } else {
        f = double(_curTime - _moveToStartTime) / double(_duration);
        _finished = f >= 1.0 || f < 0.0;
        // The plain clock decides when the move ends; MoveClock only shifts the position on the
        // way there.
        if (!_finished)
            f = double(MoveClock(_curTime) - _moveToStartTime) / double(_duration);
    }
    // The end position is copied from the target instead of computed, so rounding or an
    // overshooting curve cannot leave the member beside it.
    if (_finished) {
        _lastEasedFraction = 1.0;
        _realX = float(_targetX);
        _realY = float(_targetY);
    } else {
        const double v = GetMyTimeTransformValue(f, _moveEasing.type, _moveEasing.table, _moveEasing.factor,
                                                 _moveEasing.n);
        _lastEasedFraction = v;
        // De Casteljau's construction on a copy of the path.
        std::vector<PrecisionPt> p = _path;
        // Each round blends neighbours and drops the last point until one is left. For x values 0,
        // 40, 100 and v = 0.5 the rounds give 20, 70 and then 45. Going left to right is needed,
        // as p[i + 1] must still hold its old value.
        while (p.size() >= 2) {
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                p[i].x += (p[i + 1].x - p[i].x) * v;
                p[i].y += (p[i + 1].y - p[i].y) * v;
            }
            p.pop_back();
        }
        if (!p.empty()) {
            _realX = float(p[0].x);
            _realY = float(p[0].y);
        }
    }
    // A position this far out ends the move at once at its target.
    if (_realX < -5000.0f || _realX > 5000.0f || _realY < -5000.0f || _realY > 5000.0f) {
        _finished = true;
        _realX = float(_targetX);
        _realY = float(_targetY);
    }
    const int x = int(_realX);
    const int y = int(_realY);
    // Steps smaller than a pixel gather in _realX and _realY and cause no Move until the whole
    // number changes.
    if (x != GetX() || y != GetY()) {
        Move(x, y, false);
        OnMove(x, y, true);
    }
}

void CastMember::MoveEnded()
{
    if (_cueListener && _moveCue) {
        // Cleared before the call, so the cue fires once per request and a listener may ask for
        // another from inside it.
        _moveCue = false;
        _cueListener->Cue(this, 1, 0);
    }
}

// ---------------------------------------------------------------------------
// flights

void CastMember::SetVelocity(float vx, float vy, bool /*unused*/, int gravity, int deceleration)
{
    Wake();
    _realX = float(GetX());
    _realY = float(GetY());
    _gravity = gravity == -1 ? _systemGravity : gravity;
    const int magnitude = deceleration == -1 ? _systemGravity : deceleration;
    // Deceleration must work against the motion: with the default of 600, a vx of 300 gets -600
    // and a vx of -300 gets +600. Both are in pixels per second squared.
    _deceleration = vx > 0.0f ? -magnitude : magnitude;
    _velocityStartTime = _curTime;
    _lastVelocityStep = _curTime;
    _velX = vx;
    _velY = vy;
    _moving = true;
    _finished = false;
}

void CastMember::ResetVelocity()
{
    _velX = 0.0f;
    _velY = 0.0f;
    _deceleration = 0;
    _stopAtRest = true;
    _finished = true;
    _moving = false;
}

float CastMember::GetCurVelX() const
{
    // A member with no sideways speed is not set going by the deceleration.
    if (_deceleration == 0 || _velX == 0.0f)
        return _velX;
    const long long elapsed = static_cast<long long>(_curTime - _velocityStartTime);
    // The clock is in milliseconds, hence the 1000: a start of 300 with -600 is down to 150 after
    // 250 ms.
    return _velX + float((elapsed * _deceleration) / 1000);
}

float CastMember::GetCurVelY() const
{
    const long long elapsed = static_cast<long long>(_curTime - _velocityStartTime);
    return _velY + float((elapsed * _gravity) / 1000);
}

float CastMember::GetVelocitySquared() const
{
    const float vx = GetCurVelX();
    const float vy = GetCurVelY();
    return vx * vx + vy * vy;
}

bool CastMember::IsMovingDown() const
{
    return GetCurVelY() > 0.0f;
}

Pt CastMember::PredictNextLocation() const
{
    return Pt(int(_realX + 0.5f), int(_realY + 0.5f));
}

void CastMember::HandleSpriteVelocityMove()
{
    // _lastVelocityStep stands still during the pause, so a longer pause looks like one long gap
    // afterwards and is cut down by the check below.
    if (_cast && _cast->VelocityPaused())
        return;
    // A frame gap longer than 100 ms counts as 50 ms, so a stall does not
    // throw the member across the screen.
    if (_curTime > _lastVelocityStep + 100)
        _velocityStartTime += _curTime - _lastVelocityStep - 50;
    _lastVelocityStep = _curTime;
    const double t = double(_curTime - _velocityStartTime);
    // Positions are worked out from the launch point and the whole flight time, not from the last
    // step, so rounding does not add up. The 2000000 is 2 times 1000 squared, for t in
    // milliseconds: gravity 600 adds 75 pixels after 500 ms.
    const int x1 = int(double(_realX) + double(_velX) * t / 1000.0);
    const int y = int(double(int(double(_realY) + double(_velY) * t / 1000.0)) +
                      double(_gravity) * t * t / 2000000.0);
    int x = x1;
    bool stopReached = false;
    if (_deceleration != 0) {
        double td = t;
        if (_stopAtRest) {
            // The moment the sideways speed reaches zero: 300 with -600 gives 500 ms.
            const double tStop = double(int(double(_velX) * -1000.0 / double(_deceleration)));
            if (tStop < t) {
                td = tStop;
                stopReached = true;
            }
        }
        x = int(double(x1) + double(_deceleration) * td * td / 2000000.0);
    }
    _flightX = x;
    _flightY = y;
    if (CanMove(x, y)) {
        // The flight ends without moving the member to the position outside these bounds.
        if (x < -1000 || x > 5000 || y < -1000 || y > 5000) {
            _finished = true;
        } else {
            Move(x, y, false);
            OnMove(x, y, true);
        }
    }
    // Once the sideways speed is below 100, the flight is launched anew from the present position
    // with the present speeds, no deceleration and the system gravity. With the deceleration at 0
    // this does not trigger again in the same flight.
    if (_stopAtRest && _deceleration != 0 && (stopReached || std::abs(int(GetCurVelX())) < 100))
        SetVelocity(float(int(GetCurVelX())), GetCurVelY(), false, -1, 0);
}

// ---------------------------------------------------------------------------
// going back after a press or a drag

int CastMember::GetPrevDistance() const
{
    // The larger of the two axis distances, not the diagonal: 3 across and 7 down give 7.
    return std::max(std::abs(GetX() - _prevX), std::abs(GetY() - _prevY));
}

void CastMember::HandleMoveToForMoveToPrev()
{
    Move(_prevX, _prevY, true);
}

// Returns the distance measured before the jump, so the caller can tell from it whether the member
// was put back.
int CastMember::MoveToPrev()
{
    const int d = GetPrevDistance();
    if (d <= GetSnapDistance()) {
        HandleMoveToForMoveToPrev();
        if (_highestPriorityOnDrag)
            SetPriority(GetPrevPri(), true);
    }
    return d;
}

// True means the member is back already, false that a 300 ms move back has begun.
bool CastMember::HandleMouseCanceled()
{
    if (MoveToPrev() <= GetSnapDistance())
        return true;
    MoveTo(_prevX, _prevY, 300, 3, 1.0f, 100);
    // The old priority returns only when HandleMove sees the end of the move, so the member keeps
    // its present one on the way.
    _snapBackPending = _highestPriorityOnDrag;
    return false;
}
