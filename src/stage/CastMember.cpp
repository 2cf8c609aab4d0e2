#include "stage/CastMember.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "core/Application.h"
#include "core/CueListener.h"
#include "core/NextChange.h"
#include "stage/StageHost.h"
#include "core/TickSource.h"
#include "core/Receiver.h"
#include "core/Sound.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"
#include "stage/DraggingListener.h"
#include "stage/ImageTransform.h"
#include "stage/RemoveListener.h"

namespace {

// A slow straight move stands at its point of the last beat of the frame
// clock (ms): members gliding at different slow rates (two gulls crossing
// the sky) then move in the same frames instead of each waking the loop for
// its own pixel, by one or two pixels at most 25 times a second, still a
// glide. A move that needs more than 60 frames a second for its pixels is
// left to the frame rate.
constexpr double kSlowMoveMinPixelMs = 1000.0 / 60.0;

// ms to wait for a change that many ms away: a whole millisecond early
// rather than late, 0 once it is due.
unsigned WaitEarly(double ms)
{
    const double wait = std::floor(ms) - 1.0;
    return wait <= 0.0 ? 0 : static_cast<unsigned>(wait);
}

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
    StageHost* host = StageHost::Get();
    return host ? host->GetAnimationManager() : nullptr;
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
    // Scales and offsets come from animation data; keep their product
    // within int before converting.
    auto scaled = [](float scale, int offset) {
        return int(std::max(-32768.0f, std::min(32767.0f, scale * float(offset))));
    };
    const int lx = scaled(_scaleX, _shadowX);
    const int ly = scaled(_scaleY, _shadowY);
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
    Wake();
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

unsigned CastMember::TimeToNextChange(unsigned now) const
{
    // A new frame of a scaled member is scaled in the next frame. A hidden
    // member's scale and turn are not stepped (they jump to their time when
    // it shows again, and showing it repaints): they are no change.
    const bool rescale = _refreshNeeded && _scaledSurface;
    const bool transforming = _visible && (_rotating || _scaling || rescale);
    // A hidden member's timed move shows nothing until it ends: only its end
    // (and the cue or next state that may follow) is a change.
    const bool hiddenTimedMove = _moving && !_visible && !_finished && !HasVelocity();
    // Nor do the steps and fades of a member wholly off the screen: it waits
    // until its move can first bring it into sight, or the move or fade ends.
    const bool unseen = _visible && OutOfSight();
    const unsigned stepWait = !_moving || hiddenTimedMove ? NextChange::kNone
                              : unseen                    ? TimeToComeIntoSight(now)
                                                          : TimeToNextMoveStep(now);
    const bool fading = _fadingIn || _fadingOut;
    // A fade paced on the beat changes the alpha on the next beat.
    const bool fadeOnBeat = fading && !unseen && _pacedOnBeat;
    if ((_moving && !hiddenTimedMove && stepWait == 0) || (fading && !unseen && !fadeOnBeat) || _tooltipFadingOut ||
        transforming)
        return 0;
    // A transform whose degree is only set changes nothing by itself: the
    // member waits like any other (a reflection under a counter stays still).
    unsigned wait = _imageTransform ? _imageTransform->TimeToNextStep(now) : NextChange::kNone;
    if (hiddenTimedMove)
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_moveToStartTime) + _duration));
    wait = std::min(wait, stepWait);
    if (fading)
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_fadeStartTime) + _fadeLength));
    if (fadeOnBeat)
        wait = std::min(wait, NextChange::Until(now, BeatAtOrAfter(static_cast<long long>(now) + 1)));
    if (_timeCueLength != 0 && _cueListener)
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_timeCueStart) + _timeCueLength));
    if (_blinkDelay > 0)
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_blinkSince) + _blinkDelay));
    if (_cast && _stateDelay > 0)
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_stateSince) + _stateDelay));
    return wait;
}

unsigned CastMember::TimeToNextMoveStep(unsigned now) const
{
    // Only a straight, uneased, timed move is worked out; any other moves
    // every frame.
    if (!_moving || _finished || !IsStraightTimedMove() || now < _moveToStartTime)
        return 0;
    // The position is the truncated point of the line at the frame time: it
    // changes when either coordinate passes the next whole number on its way.
    // Worked out as HandleMove places the member at its last frame.
    const unsigned placed = MoveClock(_curTime);
    const double done = placed < _moveToStartTime ? 0.0 : double(placed - _moveToStartTime) / double(_duration);
    const double elapsed = double(now - _moveToStartTime);
    double soonest = double(_duration);
    const double from[2] = {_path[0].x, _path[0].y};
    const double to[2] = {_path[1].x, _path[1].y};
    const int at[2] = {GetX(), GetY()};
    for (int axis = 0; axis < 2; ++axis) {
        const double d = to[axis] - from[axis];
        const int cur = int(float(from[axis] + d * done));
        // Moved off its line since the last frame: the next frame puts it back.
        if (cur != at[axis])
            return 0;
        if (d == 0.0)
            continue;
        const double boundary = d > 0.0 ? (cur < 0 ? cur : cur + 1) : (cur > 0 ? cur : cur - 1);
        soonest = std::min(soonest, double(_duration) * (boundary - from[axis]) / d);
    }
    // The end is not put off.
    if (StepsOnBeat())
        return std::min(TimeToBeat(now, soonest),
                        NextChange::Until(now, static_cast<long long>(_moveToStartTime) + _duration));
    return WaitEarly(soonest - elapsed);
}

bool CastMember::IsStraightTimedMove() const
{
    return !HasVelocity() && _duration != 0 && _path.size() == 2 && _moveEasing.type == 0 && !_moveEasing.table;
}

bool CastMember::StepsOnBeat() const
{
    if (!IsStraightTimedMove())
        return false;
    const double run = std::max(std::fabs(_path[1].x - _path[0].x), std::fabs(_path[1].y - _path[0].y));
    return run > 0.0 && (_pacedOnBeat || double(_duration) / run >= kSlowMoveMinPixelMs);
}

unsigned CastMember::TimeToBeat(unsigned now, double sinceStart) const
{
    // The first beat at or after that time of the move, and after now: the
    // member stands where the last beat put it.
    const long long at = static_cast<long long>(_moveToStartTime) + static_cast<long long>(std::ceil(sinceStart));
    const long long beat = BeatAtOrAfter(std::max(at, static_cast<long long>(now) + 1));
    return beat <= static_cast<long long>(now) ? 0 : static_cast<unsigned>(beat - static_cast<long long>(now));
}

long long CastMember::BeatAtOrAfter(long long time)
{
    return time <= 0 ? 0 : (time + kBeat - 1) / kBeat * kBeat;
}

unsigned CastMember::BeatAtOrBefore(unsigned time)
{
    return time / kBeat * kBeat;
}

unsigned CastMember::MoveClock(unsigned time) const
{
    if (!StepsOnBeat())
        return time;
    return std::max(BeatAtOrBefore(time), _moveToStartTime);
}

unsigned CastMember::FadeClock(unsigned time) const
{
    if (!_pacedOnBeat || static_cast<long long>(time) >= static_cast<long long>(_fadeStartTime) + _fadeLength)
        return time;
    return std::max(BeatAtOrBefore(time), _fadeStartTime);
}

bool CastMember::OutOfSight() const
{
    // Only the main screen is the screen: a nested one shows its own area.
    const AnimationManager* screen = _cast ? _cast->GetAnimationManager() : nullptr;
    if (!screen || !screen->IsPrimary())
        return false;
    // Only where the area painted is the member's own rectangle.
    const bool plain = _scaleX == 1.0f && _scaleY == 1.0f && _rotation == 0.0f && !_rotating && !_scaling &&
                       !_imageTransform && !ShowDropShadow();
    return plain && !_rect.OnScreen();
}

unsigned CastMember::TimeToComeIntoSight(unsigned now) const
{
    if (!_moving || _finished || !IsStraightTimedMove() || now < _moveToStartTime)
        return 0;
    // The times since the start of the move at which the member's area
    // meets the screen, axis by axis, a pixel wider for the truncation.
    const double from[2] = {_path[0].x, _path[0].y};
    const double to[2] = {_path[1].x, _path[1].y};
    const double size[2] = {double(_rect.w), double(_rect.h)};
    const double screen[2] = {double(Rectangle::ScreenW()), double(Rectangle::ScreenH())};
    const double length = double(_duration);
    double first = 0.0;
    double last = length;
    for (int axis = 0; axis < 2; ++axis) {
        const double low = -size[axis] - 1.0;
        const double high = screen[axis] + 1.0;
        const double d = to[axis] - from[axis];
        if (d == 0.0) {
            if (from[axis] <= low || from[axis] >= high)
                last = -1.0;
            continue;
        }
        const double a = length * (low - from[axis]) / d;
        const double b = length * (high - from[axis]) / d;
        first = std::max(first, std::min(a, b));
        last = std::min(last, std::max(a, b));
    }
    const unsigned end = NextChange::Until(now, static_cast<long long>(_moveToStartTime) + _duration);
    if (first > last)
        return end;
    if (StepsOnBeat())
        return std::min(end, TimeToBeat(now, first));
    return std::min(end, WaitEarly(first - double(now - _moveToStartTime)));
}

bool CastMember::AtRest() const
{
    // The conditions under which Animate and TimeToNextChange act; a new
    // frame of a member without a scaled surface needs no step.
    return !_moving && (_timeCueLength == 0 || !_cueListener) && _blinkDelay <= 0 && _stateDelay <= 0 && !_fadingIn &&
           !_fadingOut && !_tooltipFadingOut && !_rotating && !_scaling && !(_refreshNeeded && _scaledSurface) &&
           !HasImageTransform();
}

void CastMember::Wake()
{
    if (!_atRest)
        return;
    _atRest = false;
    if (_cast)
        _curTime = _cast->MemberWoke(this);
}

unsigned CastMember::GetCurTime() const
{
    return _atRest && _cast ? _cast->RestingMemberClock(this) : _curTime;
}

void CastMember::SetCueListener(CueListener* listener)
{
    // A time cue set before its listener runs from now on.
    Wake();
    _cueListener = listener;
}

void CastMember::Animate(unsigned time)
{
    _curTime = time;
    if (_moving)
        HandleMove();
    // Image members run their frame cycles here; the base has none.
    HandleCycle();
    if (_timeCueLength != 0 && _cueListener)
        DoTimeCue();
    if (_blinkDelay > 0)
        DoBlinkScript();
    if (_fadingIn || _fadingOut) {
        const bool shown = _visible;
        _fadeBeforeScaleStep = shown && _scaling;
        DoAlpha();
        _fadeBeforeScaleStep = false;
        // A fade that hid the member leaves it no scale step this pass: a
        // zoom the fade put off is made now, so it is not shown stale.
        if (shown && !_visible && _refreshNeeded && _scaledSurface)
            SetScale(_scaleX, _scaleY);
    }
    if (_tooltipFadingOut && _tooltip && _tooltip->GetAlpha() <= 0) {
        _tooltip->Hide();
        _tooltipFadingOut = false;
    }
    if (_rotating || _scaling || _refreshNeeded || HasImageTransform())
        HandleScaleAndRotate();
    DoScript();
}
