#include "stage/CastMember.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "core/Application.h"
#include "core/CueListener.h"
#include "core/Framework.h"
#include "core/TickSource.h"
#include "core/Receiver.h"
#include "core/Sound.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"
#include "stage/DraggingListener.h"
#include "stage/RemoveListener.h"

namespace {

short Wrap16(int v)
{
    return short(std::int16_t(std::uint16_t(unsigned(v) & 0xffffu)));
}

}  // namespace

CastMember::CastMember()
{
    SetName(u"CastMember");
    Init();
}

CastMember::CastMember(Cast* cast, int x, int y, int priority)
{
    SetName(u"CastMember");
    _rect.Set(Wrap16(x), Wrap16(y), 0, 0);
    Init();
    _priority = priority;
    _prevPriority = priority;
    SetCast(cast);
}

CastMember::~CastMember()
{
    // The scaled surface belongs to the subclass that made it; the tooltip
    // belongs to the cast.
    _scaledSurface = nullptr;
}

void CastMember::Init()
{
    // Geometry and priority are set by the constructors; everything else
    // starts from the field initialisers. The member's kind is always asked
    // through the virtual GetClassMemberType, never cached here, because
    // inside this constructor the call would answer the base's 0.
    _gravity = _systemGravity;
    SetUnscaled();
    ResetScript();
}

// ---------------------------------------------------------------------------
// identity, cast and clock

void CastMember::SetCast(Cast* cast)
{
    if (_cast)
        _cast->Remove(this, cast != nullptr);
    _cast = cast;
    if (!cast) {
        _animationManager = nullptr;
        return;
    }
    _animationManager = cast->GetAnimationManager();
    if (_animationManager)
        _curTime = _animationManager->GetCurTime();
    cast->Add(this);
    Show();
    // A member of size 0 refuses Show but still counts as visible in a cast.
    _visible = true;
}

AnimationManager* CastMember::GetDefaultAnimationManager()
{
    return Framework::_theApp ? Framework::_theApp->GetAnimationManager() : nullptr;
}

Cast* CastMember::GetDefaultCast()
{
    AnimationManager* manager = GetDefaultAnimationManager();
    return manager ? manager->GetCast() : nullptr;
}

SDL_PixelFormat* CastMember::GetSWPixelFormat()
{
    if (_animationManager) {
        Canvas* paint = _animationManager->GetPaintCanvas();
        if (paint && paint->GetSurface())
            return paint->GetSurface()->format;
    }
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    return info ? info->vfmt : nullptr;
}

bool CastMember::CheckHostsForOffscreenDirtyRectsEnabled()
{
    if (!_animationManager)
        return false;
    if (_animationManager->OffscreenDirtyRectsEnabled())
        return true;
    CastMember* host = _animationManager->GetOwnerMember();
    return host && host != this && host->CheckHostsForOffscreenDirtyRectsEnabled();
}

// ---------------------------------------------------------------------------
// geometry

void CastMember::Move(int x, int y, bool notify)
{
    SetDirtyRect();
    _rect.x = Wrap16(x);
    _rect.y = Wrap16(y);
    Repaint();
    if (notify)
        OnMove(x, y, false);
    if (_draggingListener && _cast && _cast->GetDragObj())
        _draggingListener->OnDrag(this);
}

void CastMember::MoveRel(int dx, int dy)
{
    Move(GetX() + dx, GetY() + dy, true);
    if (_moving && !HasVelocity()) {
        _targetX += dx;
        _targetY += dy;
        _realX += float(dx);
        _realY += float(dy);
        for (PrecisionPt& p : _path) {
            p.x += dx;
            p.y += dy;
        }
    }
}

void CastMember::CenterAt(int x, int y, bool notify)
{
    Move(x - GetW() / 2, y - GetH() / 2, notify);
}

void CastMember::SetDimensions(int w, int h)
{
    SetDirtyRect();
    _rect.w = Wrap16(w);
    _rect.h = Wrap16(h);
    SetDirtyRect();
}

void CastMember::SetPrevPosition(int x, int y)
{
    _prevX = x;
    _prevY = y;
}

void CastMember::SetMouseDownPosition(int x, int y)
{
    _mouseDownX = x;
    _mouseDownY = y;
}

void CastMember::SetMouseDownAdjustment(int x, int y)
{
    _mouseDownAdjustX = x;
    _mouseDownAdjustY = y;
}

bool CastMember::ForceOnScreen(bool force)
{
    if (!force || !_animationManager)
        return false;
    const int wm = _animationManager->GetDimension()->w;
    const int hm = _animationManager->GetDimension()->h;
    const Rectangle s = GetScaledRect();
    const int w = GetW();
    const int h = GetH();
    bool applied = false;
    auto setX = [&](int x) {
        _rect.x = Wrap16(x);
        applied = true;
    };
    auto setY = [&](int y) {
        _rect.y = Wrap16(y);
        applied = true;
    };
    if (s.x < 0)
        setX((w - s.w) / -2);
    if (s.y < 0)
        setY((h - s.h) / -2);
    if (s.x + s.w >= wm)
        setX(wm + (w - s.w) / 2 - w);
    if (s.y + s.h >= hm)
        setY(hm + (h - s.h) / 2 - h);
    if (!applied)
        return false;
    // The place to go back to is the new one, so MoveToPrev stays on screen.
    SetPrevPosition(GetX(), GetY());
    Repaint();
    return true;
}

Rectangle& CastMember::GetFromRect()
{
    _fromRect.Set(0, 0, _rect.w, _rect.h);
    return _fromRect;
}

Rectangle& CastMember::GetScaledRect()
{
    const bool plain = (_scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f && !HasImageTransform());
    if (plain || !_scaledSurfaceCapable)
        _scaledRect = _rect;
    else
        _scaledRect.Set(Wrap16(GetScaledX()), Wrap16(GetScaledY()), Wrap16(GetScaledWidth()),
                        Wrap16(GetScaledHeight()));
    return _scaledRect;
}

Rectangle& CastMember::GetShadowRect()
{
    _shadowRect = GetScaledRect();
    _shadowRect.Offset(Wrap16(_shadowX), Wrap16(_shadowY));
    return _shadowRect;
}

void CastMember::SetTotalScreenRect()
{
    const Rectangle s = GetScaledRect();
    const int lx = int(_scaleX * float(_shadowX));
    const int ly = int(_scaleY * float(_shadowY));
    _totalScreenRect.Set(s.x, s.y, Wrap16(s.w + std::abs(lx)), Wrap16(s.h + std::abs(ly)));
    if (_shadowX < 0)
        _totalScreenRect.x = Wrap16(s.x + lx);
    if (_shadowY < 0)
        _totalScreenRect.y = Wrap16(s.y + ly);
}

Rectangle& CastMember::GetTotalScreenRect()
{
    SetTotalScreenRect();
    return _totalScreenRect;
}

Rectangle& CastMember::GetDirtyRect()
{
    if (_dirty)
        return GetTotalScreenRect();
    _emptyDirtyRect.Set(0, 0, 0, 0);
    return _emptyDirtyRect;
}

// ---------------------------------------------------------------------------
// visibility and painting

void CastMember::Show()
{
    if (!_visible && GetW() > 0 && GetH() > 0 && _cast) {
        _visible = true;
        Repaint();
    }
}

void CastMember::Show(bool show)
{
    if (show)
        Show();
    else
        Hide();
}

void CastMember::Hide()
{
    if (_visible) {
        Repaint();
        _visible = false;
    }
}

void CastMember::Repaint()
{
    if (_visible)
        SetDirtyRect();
}

void CastMember::SetDirtyRect()
{
    _dirty = true;
    if (!_visible || !_cast)
        return;
    Rectangle* copy = new Rectangle(GetTotalScreenRect());
    if (!_cast->AddDirtyRect(copy, false))
        delete copy;
}

void CastMember::Update(Canvas* canvas, Rectangle* rect)
{
    if (_visible)
        Paint(canvas, rect);
}

bool CastMember::UpdateIfNeeded(Canvas* canvas, Rectangle* rect, bool force)
{
    if (force) {
        Update(canvas, rect);
        return false;
    }
    if (_dirty && rect && GetTotalScreenRect().QuickIntersects(*rect)) {
        Update(canvas, rect);
        return false;
    }
    if (CheckHostsForOffscreenDirtyRectsEnabled())
        return false;
    if (_rect.OnScreen())
        return false;
    _dirty = false;
    return true;
}

// ---------------------------------------------------------------------------
// priority

void CastMember::SetPriority(int priority, bool allowBelowOne)
{
    _prevPriority = _priority;
    _priority = (priority < 1 && !AllowNegativePriority() && !allowBelowOne) ? 1 : priority;
    if (_cast) {
        Cast* cast = _cast;
        cast->Remove(this, true);
        cast->Add(this);
    }
}

void CastMember::SetDragPriority(int priority)
{
    if (!_cast)
        return;
    _prevPriority = _priority;
    if (_highestPriorityOnDrag) {
        _priority = priority;
        Cast* cast = _cast;
        cast->Remove(this, true);
        cast->Add(this);
        Repaint();
    }
    _dragging = true;
}

// ---------------------------------------------------------------------------
// input

bool CastMember::PreventInput()
{
    const bool allowed = (IsVisible() || AllowInputWhileHidden()) && AllowInput() && !IsMoving() &&
                         !CheckInputOverride();
    return !allowed;
}

bool CastMember::OnPixel(int x, int y)
{
    if (!_hotRect)
        return true;
    const short dx = Wrap16(x - (GetX() + _hotRect->x));
    const short dy = Wrap16(y - (GetY() + _hotRect->y));
    return dx >= 0 && dx < _hotRect->w && dy >= 0 && dy < _hotRect->h;
}

bool CastMember::Contains(int x, int y)
{
    int bx = GetX();
    int by = GetY();
    int bw = GetW();
    int bh = GetH();
    if (!ScaleIsFullSize()) {
        bx = GetScaledX();
        by = GetScaledY();
        bw = GetScaledWidth();
        bh = GetScaledHeight();
    }
    if (_skew == 0)
        return x >= bx && x < bx + bw && y >= by && y < by + bh;
    if (y < by || y >= by + bh)
        return false;
    const int k = _skewTowardTop ? by + bh - y - 1 : y - by;
    // A member one row high has nothing to taper: its only row is full.
    const double taper = bh > 1 ? double(_skew) / double(bh - 1) : 0.0;
    const int rowW = int(double(bw) - taper * double(k) * double(bw) / 100.0);
    const int left = bx + (bw - rowW) / 2;
    return x >= left && x < left + rowW;
}

void CastMember::PlayInterfaceSound(const wstring16& name)
{
    if (name.empty() || !GetEnabled())
        return;
    Sound::Play(name, nullptr, -1, 1);
}

bool CastMember::MouseDown(int x, int y, int button)
{
    if (PreventInput() || !OnPixel(x, y))
        return false;
    PlayInterfaceSound(_downSound);
    _mouseDownTime = TickSource::Now();
    SetMouseDownPosition(x, y);
    SetPrevPosition(GetX(), GetY());
    Move(GetX() + _mouseDownAdjustX, GetY() + _mouseDownAdjustY, true);
    if (AllowDragging()) {
        _dragOffsetX = x - GetX();
        _dragOffsetY = y - GetY();
        SetDragPriority(0);
        if (_cast)
            _cast->Dragging(this);
        StartDragging();
        if (_draggingListener)
            _draggingListener->StartDragging(this);
    } else if (AllowTracking()) {
        _tracking = true;
        if (_cast)
            _cast->Tracking(this);
        _trackState = 1;
    }
    OnMouseDown(x, y, button);
    return true;
}

bool CastMember::IsClick(int x, int y) const
{
    if (!AllowClicks())
        return false;
    if (std::abs(x - _mouseDownX) > GetClickDistance() || std::abs(y - _mouseDownY) > GetClickDistance())
        return false;
    return unsigned(TickSource::Now() - _mouseDownTime) <= GetClickTime();
}

void CastMember::EndPress()
{
    if (_cast) {
        _cast->Dragging(nullptr);
        _cast->Tracking(nullptr);
    }
    _dragging = false;
    _tracking = false;
    _mouseDownTime = 0;
}

bool CastMember::MouseUp(int x, int y, int button)
{
    if (PreventInput())
        return false;
    bool accepted = false;
    if (x != kCancelX && IsClick(x, y)) {
        MoveToPrev();
        if (_cast) {
            PlayInterfaceSound(_clickSound);
            Clicked(_cast->DetermineReceiverOnClick(this), button);
            accepted = true;
        } else if (OnPixel(x, y)) {
            PlayInterfaceSound(_upSound);
        }
        OnMouseUp(x, y, button);
        EndPress();
        if (AllowDragging() && _draggingListener)
            _draggingListener->EndDragging(this, !accepted);
        return true;
    }
    if (_tracking) {
        MoveToPrev();
        if (x != kCancelX && _trackState == 1 && _cast) {
            if (OnPixel(x, y))
                PlayInterfaceSound(_upSound);
            Clicked(_cast->DetermineReceiverOnClick(this), button);
            PlayInterfaceSound(_clickSound);
        }
    } else if (AllowDragging() && _cast) {
        // A cancel is never offered to a receiver: it only goes back.
        accepted = x != kCancelX && Dragged(_cast->DetermineReceiverOnDrag(this));
        const int distance = GetPrevDistance();
        if (accepted) {
            if (_cueListener)
                _cueListener->Cue(this, 10, 0);
        } else {
            HandleMouseCanceled();
        }
        // A slide back keeps the drag priority until it arrives, when
        // HandleMove restores the earlier one; restoring it here as well
        // would make the arrival put the drag priority back.
        if (_highestPriorityOnDrag && distance > GetSnapDistance() && !_snapBackPending)
            SetPriority(GetPrevPri(), true);
        if (_draggingListener)
            _draggingListener->EndDragging(this, !accepted);
    }
    OnMouseUp(x, y, button);
    EndPress();
    return true;
}

bool CastMember::MouseDrag(int x, int y)
{
    if (_dragging) {
        Move(x - _dragOffsetX, y - _dragOffsetY, true);
        OnMouseDrag(x, y);
        return true;
    }
    if (_cast && _cast->ModalDialogUp())
        return true;
    if (_trackState == 1) {
        if (!OnPixel(x, y)) {
            _trackState = 2;
            OnMouseExit(x, y);
        }
    } else if (OnPixel(x, y)) {
        _trackState = 1;
        OnMouseEnter(x, y);
    }
    return true;
}

bool CastMember::MouseMove(int x, int y, bool inside)
{
    if (!AllowMouseMoves())
        return false;
    if (inside && !OnPixel(x, y))
        return false;
    OnMouseOver(x, y, inside);
    if (inside && !_overSound.empty() && GetEnabled())
        PlayMouseOverSound();
    return true;
}

bool CastMember::PlayMouseOverSound()
{
    if (_suppressOverSoundWhileDialogUp) {
        Cast* cast = GetDefaultCast();
        if (cast && cast->GetDialog())
            return false;
    }
    PlayInterfaceSound(_overSound);
    return true;
}

void CastMember::OnMouseHover(int x, int y)
{
    if (!_tooltipCfg)
        return;
    if (_tooltip) {
        _tooltip->MoveWithOffsets(x, y);
        _tooltip->SetPriority(1, false);
        _tooltip->Show();
        _tooltip->FadeIn(_tooltip->GetFadeAlphaMax(), unsigned(_tooltip->GetFadeInSpeed()), nullptr);
        _tooltipFadingOut = false;
    } else if (_cast) {
        _tooltip = new CastMemberTooltip(_cast, wstring16(), x, y, 1, _tooltipCfg);
    }
}

void CastMember::OnMouseHoverEnded()
{
    if (!_tooltip)
        return;
    _tooltip->FadeOut(0, unsigned(_tooltip->GetFadeOutSpeed()), nullptr);
    _tooltipFadingOut = true;
}

bool CastMember::JoystickButtonDown(int x, int y, int button)
{
    return PreventInput() ? false : OnJoystickButtonDown(x, y, button);
}

bool CastMember::JoystickButtonUp(int x, int y, int button)
{
    return PreventInput() ? false : OnJoystickButtonUp(x, y, button);
}

bool CastMember::JoystickTriggerMove(int x, int button)
{
    return PreventInput() ? false : OnJoystickTriggerMove(x, button);
}

bool CastMember::JoystickMove(int x, int y, int joyData, int button, bool ignore)
{
    return ignore ? false : OnJoystickMove(x, y, joyData, button);
}

void CastMember::CancelDragging()
{
    MouseUp(kCancelX, 0, 1);
}

void CastMember::CancelTracking()
{
    MouseUp(kCancelX, 0, 1);
}

bool CastMember::Clicked(Receiver* receiver, int /*button*/)
{
    SetReceiver(receiver);
    return false;
}

bool CastMember::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    return false;
}

void CastMember::SetHotRect(int x, int y, int w, int h)
{
    _hotRect = std::make_unique<Rectangle>(Wrap16(x), Wrap16(y), Wrap16(w), Wrap16(h));
}

void CastMember::ClearHotRect()
{
    _hotRect.reset();
}

void CastMember::SetTooltipCfg(ConfigFile* cfg)
{
    if (!cfg)
        FreeTooltip(true);
    _tooltipCfg = cfg;
}

void CastMember::FreeTooltip(bool free)
{
    if (free && _tooltip) {
        Cast::SafeDelete(_cast, _tooltip);
        _tooltip = nullptr;
        _tooltipFadingOut = false;
    }
}

// ---------------------------------------------------------------------------
// per frame

void CastMember::Animate(unsigned time)
{
    _curTime = time;
    _dirtyRectCollected = false;
    if (_moving)
        HandleMove();
    // Image members run their frame cycles here; the base has none.
    HandleCycle();
    if (_timeCueLength != 0 && _cueListener)
        DoTimeCue();
    if (_blinkDelay > 0)
        DoBlinkScript();
    if (_fadingIn || _fadingOut)
        DoAlpha();
    if (_tooltipFadingOut && _tooltip && _tooltip->GetAlpha() <= 0) {
        _tooltip->Hide();
        _tooltipFadingOut = false;
    }
    if (_rotating || _scaling || _refreshNeeded || HasImageTransform())
        HandleScaleAndRotate();
    DoScript();
}

// ---------------------------------------------------------------------------
// timed moves

int CastMember::_systemGravity = 600;

namespace {

// The elapsed fraction of a timed effect, capped at 1; a clock before the
// start counts as 0 and a length of 0 as already done.
double Fraction(unsigned now, unsigned start, unsigned length)
{
    if (length == 0)
        return 1.0;
    if (now < start)
        return 0.0;
    const double f = double(now - start) / double(length);
    return f > 1.0 ? 1.0 : f;
}

unsigned long long Address(const void* p)
{
    return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

void CastMember::SetMoveToValues(int x, int y, unsigned ms)
{
    _moveToStartTime = _curTime;
    _startX = GetX();
    _startY = GetY();
    _targetX = x;
    _targetY = y;
    _duration = ms;
    _realX = float(GetX());
    _realY = float(GetY());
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
    MoveTo(x, y, ms, 1000, factor, n);
    _moveEasing.table = table;
}

double CastMember::GetMoveToPercentageDone() const
{
    if (_curTime < _moveToStartTime)
        return 0.0;
    // A move of no length is complete from its start.
    if (_duration == 0)
        return 1.0;
    return double(_curTime - _moveToStartTime) / double(_duration);
}

double CastMember::GetTimeTransformValue(double t, TimeTransform type, const double* table, double factor,
                                         int n)
{
    if (type == 0 || t >= 1.0)
        return t;
    double p = 100.0 * t;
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
        const double value = table[i] + (p - i) * (table[i + 1] - table[i]);
        if (double(n) > p + 1.0)
            return value;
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
    }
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
    if (_realX < -5000.0f || _realX > 5000.0f || _realY < -5000.0f || _realY > 5000.0f) {
        _finished = true;
        _realX = float(_targetX);
        _realY = float(_targetY);
    }
    const int x = int(_realX);
    const int y = int(_realY);
    if (x != GetX() || y != GetY()) {
        Move(x, y, false);
        OnMove(x, y, true);
    }
}

void CastMember::MoveEnded()
{
    if (_cueListener && _moveCue) {
        _moveCue = false;
        _cueListener->Cue(this, 1, 0);
    }
}

// ---------------------------------------------------------------------------
// flights

void CastMember::SetVelocity(float vx, float vy, bool /*unused*/, int gravity, int deceleration)
{
    _realX = float(GetX());
    _realY = float(GetY());
    _gravity = gravity == -1 ? _systemGravity : gravity;
    const int magnitude = deceleration == -1 ? _systemGravity : deceleration;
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
    if (_deceleration == 0 || _velX == 0.0f)
        return _velX;
    const long long elapsed = static_cast<long long>(_curTime - _velocityStartTime);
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
    if (_cast && _cast->VelocityPaused())
        return;
    // A frame gap longer than 100 ms counts as 50 ms, so a stall does not
    // throw the member across the screen.
    if (_curTime > _lastVelocityStep + 100)
        _velocityStartTime += _curTime - _lastVelocityStep - 50;
    _lastVelocityStep = _curTime;
    const double t = double(_curTime - _velocityStartTime);
    const int x1 = int(double(_realX) + double(_velX) * t / 1000.0);
    const int y = int(double(int(double(_realY) + double(_velY) * t / 1000.0)) +
                      double(_gravity) * t * t / 2000000.0);
    int x = x1;
    bool stopReached = false;
    if (_deceleration != 0) {
        double td = t;
        if (_stopAtRest) {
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
        if (x < -1000 || x > 5000 || y < -1000 || y > 5000) {
            _finished = true;
        } else {
            Move(x, y, false);
            OnMove(x, y, true);
        }
    }
    if (_stopAtRest && _deceleration != 0 && (stopReached || std::abs(int(GetCurVelX())) < 100))
        SetVelocity(float(int(GetCurVelX())), GetCurVelY(), false, -1, 0);
}

// ---------------------------------------------------------------------------
// going back after a press or a drag

int CastMember::GetPrevDistance() const
{
    return std::max(std::abs(GetX() - _prevX), std::abs(GetY() - _prevY));
}

void CastMember::HandleMoveToForMoveToPrev()
{
    Move(_prevX, _prevY, true);
}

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

bool CastMember::HandleMouseCanceled()
{
    if (MoveToPrev() <= GetSnapDistance())
        return true;
    MoveTo(_prevX, _prevY, 300, 3, 1.0f, 100);
    _snapBackPending = _highestPriorityOnDrag;
    return false;
}

// ---------------------------------------------------------------------------
// cues

void CastMember::SetTimeCue(int ms)
{
    _timeCueStart = _curTime;
    _timeCueLength = ms;
    _timeCueValue = 0;
}

void CastMember::SetTimeCue(int ms, int value)
{
    SetTimeCue(ms);
    _timeCueValue = value;
}

void CastMember::CancelAllCues()
{
    _moveCue = false;
    _timeCueLength = 0;
    _blinkCue = false;
}

void CastMember::DoTimeCue()
{
    if (!_cueListener || _timeCueLength == 0)
        return;
    if (static_cast<long long>(_curTime - _timeCueStart) >= static_cast<long long>(_timeCueLength)) {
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
    _blinkTimes = 0;
}

void CastMember::StopBlinking(int state)
{
    StopBlinking();
    ChangeBlinkState(state);
}

void CastMember::ChangeBlinkState(int state, int delay)
{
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
    _blinkDelay = 0;
    DoBlinkState(_blinkState);
}

void CastMember::DoBlinkState(int state)
{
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
    if (_stateLock)
        return;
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
    if (a < 0)
        return;
    _alpha = LimitAlpha(a);
    OnAlpha(a);
}

void CastMember::StartFade(int target, unsigned ms, CueListener* listener, bool in)
{
    if (_visible) {
        _fadeStartAlpha = _alpha;
        _fadeStartTime = _curTime;
        _fadeLength = ms == 0 ? 1 : ms;
        _fadeTargetAlpha = LimitAlpha(target);
        _fadeListener = listener;
        _fadingIn = in;
        _fadingOut = !in;
    }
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
    FadeIn(0, ms, listener);
    _hideAfterFade = true;
    _fadingOut = true;
    _fadingIn = false;
}

void CastMember::FadeShow(int target, unsigned ms, CueListener* listener)
{
    if (!_visible) {
        SetAlpha(0);
        Show();
    }
    FadeIn(target, ms, listener);
}

void CastMember::FadeStop()
{
    _fadingIn = false;
    _fadingOut = false;
}

void CastMember::DoAlpha()
{
    if (!_fadingIn && !_fadingOut)
        return;
    // The fade steps towards its target whichever side it lies on, so a
    // FadeIn to a lower alpha (or a FadeOut to a higher one) still ends.
    const double f = Fraction(_curTime, _fadeStartTime, _fadeLength);
    const int span = std::abs(_fadeStartAlpha - _fadeTargetAlpha);
    const int d = int(f * double(span));
    const int next = LimitAlpha(_fadeTargetAlpha >= _fadeStartAlpha ? _fadeStartAlpha + d : _fadeStartAlpha - d);
    if (next != _alpha)
        SetAlpha(next);
    if (_alpha != _fadeTargetAlpha)
        return;
    _fadingIn = false;
    _fadingOut = false;
    if (_hideAfterFade) {
        Hide();
        _hideAfterFade = false;
    }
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
    if (!ScaleIsFullSize())
        SetScale(_scaleX, _scaleY);
    Repaint();
}

bool CastMember::ShowDropShadow() const
{
    return (_shadowX != 0 || _shadowY != 0) && Application::DropShadowsAllowed();
}

namespace {

float ClampScale(float s)
{
    return s < 0.1f ? 0.1f : (s > 10.0f ? 10.0f : s);
}

}  // namespace

void CastMember::SetScale(float x, float y)
{
    _refreshNeeded = false;
    SetDirtyRect();
    _scaleX = ClampScale(x);
    // The Y scale copied from x is clamped as well, so no later step
    // divides by a zero scale.
    _scaleY = ClampScale(y == 0.0f ? x : y);
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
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
    _scaleX = 1.0f;
    _scaleY = 1.0f;
}

bool CastMember::ScaleIsFullSize() const
{
    return _scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f;
}

void CastMember::ScaleTo(float x, int ms, CueListener* listener, float y)
{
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
    _rotate.increment = increment < -360.0f ? -360.0f : (increment > 360.0f ? 360.0f : increment);
    _rotate.length = everyMs;
    _rotate.startTime = _curTime;
    _rotate.continuous = true;
    _rotating = true;
    Repaint();
}

void CastMember::RotateTo(float degrees, int ms, CueListener* listener)
{
    _rotate.easing = Easing();
    _rotate.continuous = false;
    _rotate.start = _rotation;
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
    _rotate.easing.table = table;
    _rotate.easing.n = n;
}

void CastMember::StopRotating(bool atZero)
{
    if (!_rotating)
        return;
    _rotate.stopAtZero = atZero;
    if (!atZero)
        _rotating = false;
}

void CastMember::SetSkew(double percent, bool towardTop)
{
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
        _rotate.startTime = _curTime;
        _rotation += _rotate.increment;
        if (_rotation < 0.0f)
            _rotation += 360.0f;
        else if (_rotation > 360.0f)
            _rotation -= 360.0f;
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
    if (!Pauseable())
        return;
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
    auto it = std::find(_group.begin(), _group.end(), member);
    if (it != _group.end())
        _group.erase(it);
}

void CastMember::GroupHide()
{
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
    OnBroadcast(sender, message, nullptr);
}
