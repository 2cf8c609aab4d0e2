// CastMember is the base of every sprite and widget on the stage: its place,
// size, priority and visibility with the dirty rectangles they cause, its
// input, clicking, dragging and tracking, timed moves and flights, cues,
// blinking, its own small timed state machine, fades, scale, rotation and
// skew, all timed by the member's own clock (the time of its last Animate).
// A member lives in at most one Cast, which owns it: a member in a cast is
// deleted only through Cast::SafeDelete (or DeleteOnRemovedFromCast), at the
// end of the frame; a member outside any cast belongs to whoever made it.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <vector>

#include "core/Debug.h"
#include "core/Text.h"
#include "core/Color.h"
#include "stage/PrecisionPt.h"
#include "core/Pt.h"
#include "core/Rectangle.h"
#include "stage/TimeTransform.h"

class AnimationManager;
class Canvas;
class Cast;
class CastMemberTooltip;
class ConfigFile;
class CueListener;
class DraggingListener;
class ImageTransform;
class Receiver;
class RemoveListener;

class CastMember : public Debug {
public:
    // A release at this x is a cancel: never a click, never a drop.
    static constexpr int kCancelX = 10000;

    CastMember();
    CastMember(Cast* cast, int x, int y, int priority);
    ~CastMember() override;
    CastMember(const CastMember&) = delete;
    CastMember& operator=(const CastMember&) = delete;

    // --- identity, cast and clock ---
    virtual int GetClassMemberType() const { return 0; }
    virtual void SetID(int id) { _id = id; }
    virtual int GetID() const { return _id; }
    virtual int GetNumber() const { return _number; }
    virtual void SetNumber(int number) { _number = number; }
    virtual Cast* GetCast() const { return _cast; }
    virtual void SetCast(Cast* cast);
    virtual AnimationManager* GetAnimationManager() const { return _animationManager; }
    virtual Cast* GetDefaultCast();
    virtual AnimationManager* GetDefaultAnimationManager();
    // A member at rest reads the clock its cast would have given it.
    virtual unsigned GetCurTime() const;
    virtual SDL_PixelFormat* GetSWPixelFormat();
    virtual bool CheckHostsForOffscreenDirtyRectsEnabled();
    virtual bool IsADialog() const { return false; }
    virtual bool GetEnabled() { return true; }

    // --- geometry ---
    virtual int GetX() const { return _rect.x; }
    virtual int GetY() const { return _rect.y; }
    virtual int GetW() const { return _rect.w; }
    virtual int GetH() const { return _rect.h; }
    virtual Rectangle& GetRect() { return _rect; }
    virtual void Move(int x, int y, bool notify);
    virtual void MoveRel(int dx, int dy);
    virtual void CenterAt(int x, int y, bool notify);
    virtual void SetDimensions(int w, int h);
    virtual bool ForceOnScreen(bool force);
    virtual bool CanMove(int /*x*/, int /*y*/) { return true; }
    virtual void SetPrevPosition(int x, int y);
    virtual int GetPrevX() const { return _prevX; }
    virtual int GetPrevY() const { return _prevY; }
    virtual void SetMouseDownPosition(int x, int y);
    virtual int GetMouseDownX() const { return _mouseDownX; }
    virtual int GetMouseDownY() const { return _mouseDownY; }
    virtual void SetMouseDownAdjustment(int x, int y);
    virtual int GetMouseDownAdjustmentX() const { return _mouseDownAdjustX; }
    virtual int GetMouseDownAdjustmentY() const { return _mouseDownAdjustY; }

    // Each returns one of the member's buffers, valid until the next call.
    virtual Rectangle& GetFromRect();
    virtual Rectangle& GetScaledRect();
    virtual Rectangle& GetShadowRect();
    virtual Rectangle& GetTotalScreenRect();
    virtual void SetTotalScreenRect();
    virtual Rectangle& GetDirtyRect();

    // --- visibility, painting and dirty state ---
    virtual void Show();
    virtual void Show(bool show);
    virtual void Hide();
    virtual void Repaint();
    virtual void SetDirtyRect();
    virtual bool IsDirty() const { return _dirty; }
    virtual void ResetDirty() { _dirty = false; }
    virtual bool IsVisible() const { return _visible; }
    virtual void Paint(Canvas* /*canvas*/, Rectangle* /*rect*/) {}
    // The screen box this member covers with opaque pixels whenever it
    // paints, so that what lies behind it there need not be painted. False
    // (the default) for a member that lets anything show through.
    virtual bool GetOpaqueArea(Rectangle& /*area*/) { return false; }
    virtual void Update(Canvas* canvas, Rectangle* rect);
    // Paints when forced or when dirty under rect; answers true only when the
    // member is wholly off screen and need not be offered more rectangles.
    virtual bool UpdateIfNeeded(Canvas* canvas, Rectangle* rect, bool force);
    // Used by the cast's paint pass.
    void MarkDirty() { _dirty = true; }

    // --- priority ---
    virtual int GetPriority() const { return _priority; }
    virtual void SetPriority(int priority, bool allowBelowOne = false);
    virtual void SetPrevPri(int priority) { _prevPriority = priority; }
    virtual int GetPrevPri() const { return _prevPriority; }
    virtual void SetDragPriority(int priority);
    virtual void SetHighestPriorityOnDrag(bool on) { _highestPriorityOnDrag = on; }
    virtual bool GetHighestPriorityOnDrag() const { return _highestPriorityOnDrag; }
    virtual bool AllowNegativePriority() const { return _allowNegativePriority; }
    virtual void AllowNegativePriority(bool on) { _allowNegativePriority = on; }

    // --- input switches ---
    virtual bool AllowMouseMoves() const { return _allowMouseMoves; }
    virtual void AllowMouseMoves(bool on) { _allowMouseMoves = on; }
    virtual bool AllowInput() const { return _allowInput; }
    virtual void AllowInput(bool on) { _allowInput = on; }
    virtual bool AllowInputWhileHidden() const { return _allowInputWhileHidden; }
    virtual void AllowInputWhileHidden(bool on) { _allowInputWhileHidden = on; }
    virtual bool AllowDragging() const { return _allowDragging; }
    virtual void AllowDragging(bool on) { _allowDragging = on; }
    virtual bool AllowTracking() const { return _allowTracking; }
    virtual void AllowTracking(bool on) { _allowTracking = on; }
    virtual bool AllowClicks() const { return _allowClicks; }
    virtual void AllowClicks(bool on) { _allowClicks = on; }
    virtual bool AllowKeystrokes() const { return _allowKeystrokes; }
    virtual void AllowKeystrokes(bool on) { _allowKeystrokes = on; }
    virtual void UsePerPixelAccuracy(bool on) { _perPixelAccuracy = on; }
    virtual bool UsePerPixelAccuracy() const { return _perPixelAccuracy; }
    virtual void SuppressMouseOverSoundWhileDialogUp(bool on) { _suppressOverSoundWhileDialogUp = on; }

    // --- input entry points (called by the cast; true = consumed) ---
    virtual bool PreventInput();
    virtual bool OnPixel(int x, int y);
    virtual bool Contains(int x, int y);
    virtual bool CheckInputOverride() { return false; }
    virtual bool MouseDown(int x, int y, int button);
    virtual bool MouseUp(int x, int y, int button);
    virtual bool MouseDrag(int x, int y);
    virtual bool MouseMove(int x, int y, bool inside);
    virtual void OnMouseHover(int x, int y);
    virtual void OnMouseHoverEnded();
    virtual bool JoystickButtonDown(int x, int y, int button);
    virtual bool JoystickButtonUp(int x, int y, int button);
    virtual bool JoystickTriggerMove(int x, int button);
    virtual bool JoystickMove(int x, int y, int joyData, int button, bool ignore);
    virtual bool KeyDown(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alnum*/)
    {
        return false;
    }
    virtual bool KeyUp(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alnum*/)
    {
        return false;
    }
    virtual void CancelDragging();
    virtual void CancelTracking();
    virtual bool Clicked(Receiver* receiver, int button);
    virtual bool Dragged(Receiver* receiver);
    virtual Receiver* GetReceiver() const { return _receiver; }
    virtual void SetReceiver(Receiver* receiver) { _receiver = receiver; }
    virtual bool PlayMouseOverSound();
    bool IsDragging() const { return _dragging; }
    bool IsTracking() const { return _tracking; }
    int GetTrackState() const { return _trackState; }

    // Hooks of the entry points; nothing in the base.
    virtual void OnMouseDown(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void OnMouseUp(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void OnMouseDrag(int /*x*/, int /*y*/) {}
    virtual void OnMouseOver(int /*x*/, int /*y*/, bool /*inside*/) {}
    virtual void OnMouseEnter(int /*x*/, int /*y*/) {}
    virtual void OnMouseExit(int /*x*/, int /*y*/) {}
    virtual bool OnJoystickButtonDown(int /*x*/, int /*y*/, int /*button*/) { return false; }
    virtual bool OnJoystickButtonUp(int /*x*/, int /*y*/, int /*button*/) { return false; }
    virtual bool OnJoystickTriggerMove(int /*x*/, int /*button*/) { return false; }
    virtual bool OnJoystickMove(int /*x*/, int /*y*/, int /*joyData*/, int /*button*/) { return false; }
    virtual void StartDragging() {}
    virtual void StartMoving() {}

    // --- dragging listener, hot rectangle, tooltip and sounds ---
    virtual void SetDraggingListener(DraggingListener* listener) { _draggingListener = listener; }
    virtual void SetHotRect(int x, int y, int w, int h);
    virtual void ClearHotRect();
    virtual void SetTooltipCfg(ConfigFile* cfg);
    virtual ConfigFile* GetTooltipCfg() const { return _tooltipCfg; }
    virtual void FreeTooltip(bool free);
    CastMemberTooltip* GetTooltip() const { return _tooltip; }
    virtual void SetMouseClickSound(const wstring16& name) { _clickSound = name; }
    virtual void SetMouseOverSound(const wstring16& name) { _overSound = name; }
    virtual void SetMouseDownSound(const wstring16& name) { _downSound = name; }
    virtual void SetMouseUpSound(const wstring16& name) { _upSound = name; }

    // --- timed moves and flights ---
    virtual void MoveTo(int x, int y, unsigned ms, TimeTransform type, float factor, int n);
    virtual void MoveTo(int x, int y, unsigned ms, Pt c1, TimeTransform type, float factor, int n);
    virtual void MoveTo(int x, int y, unsigned ms, Pt c1, Pt c2, TimeTransform type, float factor, int n);
    virtual void MoveTo(int x, int y, unsigned ms, Pt c1, Pt c2, Pt c3, TimeTransform type, float factor,
                        int n);
    virtual void MoveTo(int x, int y, unsigned ms, const std::vector<Pt>& points, TimeTransform type,
                        float factor, int n);
    virtual void MoveTo(int x, int y, unsigned ms, const double* table, float factor, int n);
    virtual double GetMoveToPercentageDone() const;
    static double GetTimeTransformValue(double t, TimeTransform type, const double* table, double factor,
                                        int n);
    virtual double GetMyTimeTransformValue(double t, TimeTransform type, const double* table, double factor,
                                           int n);
    virtual bool IsMoving() const { return _moving; }
    virtual void HandleMove();
    virtual void OnMove(int /*x*/, int /*y*/, bool /*byAnimation*/) {}
    virtual void MoveEnded();
    virtual void SetVelocity(float vx, float vy, bool unused, int gravity, int deceleration);
    virtual void ResetVelocity();
    virtual bool HasVelocity() const { return _velX != 0.0f || _velY != 0.0f; }
    // While a slow straight move keeps its pixel: ms until it moves on, 0 for
    // any move worked out frame by frame.
    unsigned TimeToNextMoveStep(unsigned now) const;
    // A straight, uneased move timed from one point to another.
    bool IsStraightTimedMove() const;
    // The beat (ms of the frame clock) on which slow changes of all members
    // fall, so they share their frames: slow moves and frame loops of whole
    // beats.
    static constexpr unsigned kBeat = 40;
    // The first beat at or after that time.
    static long long BeatAtOrAfter(long long time);
    // The last beat at or before that time.
    static unsigned BeatAtOrBefore(unsigned time);
    // A slow straight move steps on a beat shared by all members.
    bool StepsOnBeat() const;
    // A member paced on the beat steps its straight moves and its fades on
    // the beat whatever their speed, at most 25 changes a second in the
    // frames the slow changes share: an ambient drift (a falling leaf) that
    // would otherwise ask for every frame the loop can give.
    void SetPacedOnBeat(bool paced) { _pacedOnBeat = paced; }
    bool PacedOnBeat() const { return _pacedOnBeat; }
    // The time at which a fade sets the alpha at the frame time: the last
    // beat for a member paced on the beat, the fade's end once reached.
    unsigned FadeClock(unsigned time) const;
    // The time at which a move places the member at the frame time: the last
    // beat for one that steps on the beat, else the time itself.
    unsigned MoveClock(unsigned time) const;
    // ms from now until the first beat at or after that many ms of the move.
    unsigned TimeToBeat(unsigned now, double sinceStart) const;
    // Shown, yet wholly off the main screen: none of its changes is seen.
    bool OutOfSight() const;
    // While a straight move keeps it out of sight: ms until it may first
    // come into sight, else until the move ends; 0 for any other move.
    unsigned TimeToComeIntoSight(unsigned now) const;
    virtual float GetVelX() const { return _velX; }
    virtual float GetVelY() const { return _velY; }
    virtual void SetVelX(float v) { _velX = v; }
    virtual void SetVelY(float v) { _velY = v; }
    virtual float GetCurVelX() const;
    virtual float GetCurVelY() const;
    virtual float GetVelocitySquared() const;
    virtual bool IsMovingDown() const;
    virtual Pt PredictNextLocation() const;
    virtual void HandleSpriteVelocityMove();
    static void SetSystemGravity(int gravity) { _systemGravity = gravity; }
    static int GetSystemGravity() { return _systemGravity; }
    virtual int GetPrevDistance() const;
    virtual int GetSnapDistance() const { return 30; }
    virtual int GetClickDistance() const { return 10; }
    virtual unsigned GetClickTime() const { return 1000; }
    virtual void HandleMoveToForMoveToPrev();
    virtual int MoveToPrev();
    virtual bool HandleMouseCanceled();
    virtual void MoveBackOnNoReceiver(bool on) { _moveBackOnNoReceiver = on; }
    bool GetMoveBackOnNoReceiver() const { return _moveBackOnNoReceiver; }
    virtual void HandleCycle() {}

    // --- per frame, cues ---
    // A class whose Animate, DoScript or HandleCycle does more than the
    // base's, or whose TimeToNextChange can answer a time for a member at
    // rest, overrides AtRest to answer false.
    virtual void Animate(unsigned time);
    // Nothing runs on the member: no move, cue, blink, pending state, fade,
    // turn, scale or image transform. Its Animate would change nothing and
    // its TimeToNextChange answers none until something starts on it, so its
    // cast leaves it out of the frame's walk.
    virtual bool AtRest() const;
    // The cast's bookkeeping of a member at rest: put to rest by the cast
    // after a frame; woken by whatever starts something on it (a move, a
    // cue, a state, a fade, a loop...), which then brings its clock up to
    // the frame's and has the cast animate it again.
    bool IsAtRest() const { return _atRest; }
    void PutToRest() { _atRest = true; }
    void Wake();
    // Milliseconds of the frame clock from now until the member changes by
    // itself (a state change, a time cue or a blink step falls due), as
    // NextChange counts them: 0 while it moves, fades, turns or scales.
    virtual unsigned TimeToNextChange(unsigned now) const;
    virtual void SetCueListener(CueListener* listener);
    CueListener* GetCueListener() const { return _cueListener; }
    virtual void SetMoveCue() { _moveCue = true; }
    virtual void SetTimeCue(int ms);
    virtual void SetTimeCue(int ms, int value);
    virtual void SetBlinkCue() { _blinkCue = true; }
    virtual void CancelAllCues();
    virtual void DoTimeCue();

    // --- blinking ---
    virtual void Blink();
    virtual void Blink(int times);
    virtual void Blink(int times, int visibleMs);
    virtual void Flash() { Blink(); }
    virtual void Flash(int times) { Blink(times); }
    virtual void Flash(int times, int visibleMs) { Blink(times, visibleMs); }
    virtual void StopFlashing() { StopBlinking(); }
    virtual void SetBlinkRate(int ms);
    virtual void SetBlinkRate(int visibleMs, int hiddenMs);
    virtual void HideAfterBlink(bool on) { _hideAfterBlink = on; }
    virtual void StopBlinking();
    virtual void StopBlinking(int state);
    virtual void ChangeBlinkState(int state, int delay);
    virtual void ChangeBlinkState(int state);
    virtual void DoBlinkScript();
    virtual void DoBlinkState(int state);
    int GetBlinkState() const { return _blinkState; }
    int GetBlinkTimes() const { return _blinkTimes; }        // -1: without end
    int GetBlinkVisibleTime() const { return _visibleTime; }

    // --- script states ---
    virtual void ChangeState(int state, int delay);
    virtual void ChangeState(int state);
    virtual void ChangeState();
    virtual void SameState(int delay);
    virtual void SameState();
    virtual void ChangeStateLock(bool on) { _stateLock = on; }
    virtual void SetState(int state) { _state = state; }
    virtual int GetState() const { return _state; }
    virtual int GetPrevState() const { return _prevState; }
    virtual int GetNextState() const { return _nextState; }
    virtual void ResetScript();
    virtual void DoScript();
    virtual void DoState(int /*state*/) {}

    // --- alpha and fades ---
    virtual int LimitAlpha(int a) const;
    virtual void SetAlpha(int a);
    virtual int GetAlpha() const { return _alpha; }
    virtual void OnAlpha(int /*a*/) {}
    virtual void FadeIn(int target, unsigned ms, CueListener* listener);
    virtual void FadeOut(int target, unsigned ms, CueListener* listener);
    void FadeHide(unsigned ms, CueListener* listener);
    void FadeShow(int target, unsigned ms, CueListener* listener);
    virtual void FadeStop();
    virtual bool Fading() const { return _fadingIn || _fadingOut; }
    virtual bool FadingIn() const { return _fadingIn; }
    virtual bool FadingOut() const { return _fadingOut; }
    // A FadeHide runs: the member hides when it ends.
    bool FadingToHide() const { return _hideAfterFade; }
    void CancelFadeToHide() { _hideAfterFade = false; }
    virtual void DoAlpha();
    virtual void UseTransparentBackground();
    virtual void UseTransparentBackground(Color color);
    bool UsesTransparentBackground() const { return _useTransparentBackground; }
    const Color* GetTransparentBackgroundColor() const { return _transparentColor.get(); }

    // --- drop shadow ---
    virtual void SetDropShadow(int dx, int dy, Color color, int alpha);
    virtual Pt GetShadowPos() const { return Pt(_shadowX, _shadowY); }
    virtual bool ShowDropShadow() const;
    virtual void RefactorDropShadow() {}
    const Color& GetShadowColor() const { return _shadowColor; }
    int GetShadowAlpha() const { return _shadowAlpha; }

    // --- scaling, rotation and skew ---
    // Scales are kept within these bounds; LimitScale gives the scale a
    // member keeps when it is asked for s.
    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 10.0f;
    static float LimitScale(float s) { return s < kMinScale ? kMinScale : (s > kMaxScale ? kMaxScale : s); }
    virtual void SetScale(float x, float y);
    virtual void ResetScale();
    virtual void SetUnscaled();
    virtual float GetScale() const { return _scaleX; }
    virtual float GetScaleX() const { return _scaleX; }
    virtual float GetScaleY() const { return _scaleY; }
    virtual bool ScaleIsFullSize() const;
    virtual SDL_Surface* GetScaledSurface() const { return _scaledSurface; }
    virtual SDL_Surface* CreateScaledSurface(float /*rotation*/, float /*x*/, float /*y*/, bool /*smooth*/)
    {
        return nullptr;
    }
    virtual void DeleteIfNotPrimarySurface(SDL_Surface* /*surface*/) {}
    // The scaled picture a new scale replaces, handed over before the new
    // one is made: let go of at once, unless the member makes the new one
    // in its pixels.
    virtual void PutAsideScaledSurface(SDL_Surface* surface) { DeleteIfNotPrimarySurface(surface); }
    virtual int GetScaledX() { return 0; }
    virtual int GetScaledY() { return 0; }
    virtual int GetScaledWidth() { return 0; }
    virtual int GetScaledHeight() { return 0; }
    virtual void OnScale() {}
    virtual void ScaleTo(float x, int ms, CueListener* listener, float y = 0.0f);
    virtual void ScaleTo(float x, int ms, CueListener* listener, TimeTransform type, float factor, float y);
    virtual void ScaleTo(float x, int ms, CueListener* listener, const double* table, float factor, int n,
                         float y);
    virtual void SetRotation(float degrees);
    virtual float GetRotation() const { return _rotation; }
    virtual int GetRotatingMills() const { return _rotate.length; }
    virtual float GetRotatingIncrement() const { return _rotate.increment; }
    virtual void Rotate(float increment, int everyMs);
    virtual void RotateTo(float degrees, int ms, CueListener* listener);
    virtual void RotateTo(float degrees, int ms, CueListener* listener, TimeTransform type, float factor);
    virtual void RotateTo(float degrees, int ms, CueListener* listener, const double* table, float factor,
                          int n);
    virtual void StopRotating(bool atZero);
    virtual void UseSmoothing(bool on) { _smoothing = on; }
    virtual bool UseSmoothing() const { return _smoothing; }
    virtual void SetScaleOriginCentered(bool on) { _scaleOriginCentered = on; }
    bool ScaleOriginCentered() const { return _scaleOriginCentered; }
    virtual void SetSkew(double percent, bool towardTop);
    virtual int GetSkew() const { return _skew; }
    virtual bool SkewTowardTop() const { return _skewTowardTop; }
    virtual void HandleScaleAndRotate();
    virtual bool IsBold() const { return _bold; }
    virtual void SetBold(bool on) { _bold = on; }
    bool IsScaling() const { return _scaling; }
    bool IsRotating() const { return _rotating; }

    // --- removal, pause, groups and broadcasts ---
    virtual void SetRemoveListener(RemoveListener* listener) { _removeListener = listener; }
    virtual void DeleteOnRemovedFromCast(bool on) { _deleteOnRemovedFromCast = on; }
    // Called by the cast when it releases the member; may delete the member,
    // so the caller must not touch it afterwards.
    virtual void RemovedFromCast();
    virtual void SetPauseable(bool on) { _pauseable = on; }
    virtual bool Pauseable() const { return _pauseable; }
    virtual void HideOnPause(bool on) { _hideOnPause = on; }
    bool HideOnPause() const { return _hideOnPause; }
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void AdjustPauseTimes(unsigned pausedMs);
    virtual void AddToGroup(CastMember* member);
    virtual void RemoveFromGroup(CastMember* member);
    virtual void GroupSafeDelete();
    virtual void GroupHide();
    virtual void GroupShow(bool show);
    virtual void BroadcastToSiblings(CastMember* sender, const wstring16& message, char* data);
    virtual void BroadcastToSiblings(CastMember* sender, const wstring16& message);
    virtual void OnBroadcast(CastMember* /*sender*/, const wstring16& /*message*/, char* /*data*/) {}
    virtual void OnBroadcast(CastMember* sender, const wstring16& message);

    // Marks kept for the cast: the frame of its screen in which the dirty
    // rectangle was collected last (0: none since it joined the cast), the
    // member was hidden by a pause or by Cast::HideVisible.
    unsigned DirtyRectCollectedFrame() const { return _dirtyRectFrame; }
    void SetDirtyRectCollectedFrame(unsigned frame) { _dirtyRectFrame = frame; }
    bool HiddenByPause() const { return _hiddenByPause; }
    void SetHiddenByPause(bool on) { _hiddenByPause = on; }
    bool HiddenByCast() const { return _hiddenByCast; }
    void SetHiddenByCast(bool on, int alpha)
    {
        _hiddenByCast = on;
        _alphaBeforeCastHide = alpha;
    }
    int AlphaBeforeCastHide() const { return _alphaBeforeCastHide; }

protected:
    void SetMoveToValues(int x, int y, unsigned ms);
    void SetTimeTransformValues(TimeTransform type, float factor, int n);
    // One step of an image transform; true when it changed the picture.
    // Members that carry a transform override it.
    virtual bool HandleImageTransform() { return false; }
    virtual bool HasImageTransform() const { return _imageTransform != nullptr; }
    // Plays one of the interface sounds, only while the member is enabled.
    void PlayInterfaceSound(const wstring16& name);
    // True while Animate steps the fade of a shown member that is scaling:
    // the scale step that follows in the same pass makes the scaled picture
    // again, with the new alpha, so the fade need not make it as well.
    bool ScaleStepFollowsFade() const { return _fadeBeforeScaleStep; }

private:
    // Read by every Animate and by the cast's per-frame passes; kept together
    // so that a frame touches few cache lines of each member.
    Cast* _cast = nullptr;
    CueListener* _cueListener = nullptr;
    int _priority = 1;
    int _timeCueLength = 0;          // 0: no time cue
    int _blinkDelay = 0;             // 0: no blink step pending
    int _stateDelay = 1;             // 0 or less: no change pending
    bool _dirty = true;
    bool _visible = false;
    bool _atRest = false;            // left out of the cast's walk until woken
    unsigned _dirtyRectFrame = 0;
    bool _moving = false;
    bool _fadingIn = false;
    bool _fadingOut = false;
    bool _scaling = false;
    bool _rotating = false;
    bool _tooltipFadingOut = false;
    bool _pauseable = true;
    bool _pacedOnBeat = false;
    bool _fadeBeforeScaleStep = false;

protected:
    // Image members set this: their scaled geometry replaces the position.
    bool _scaledSurfaceCapable = false;
    // The member's clock: the time given to the last Animate.
    unsigned _curTime = 0;
    Rectangle _rect;
    ImageTransform* _imageTransform = nullptr;   // set by image members, not owned here
    SDL_Surface* _scaledSurface = nullptr;       // belongs to the subclass that made it
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    int _alpha = 255;
    bool _refreshNeeded = false;

private:
    struct TimedScale {
        float targetX = 1.0f;
        float targetY = 1.0f;
        float startX = 1.0f;
        float startY = 1.0f;
        int length = 0;
        unsigned startTime = 0;
        CueListener* listener = nullptr;
        Easing easing;
    };
    struct TimedRotation {
        bool continuous = false;
        bool stopAtZero = false;
        float increment = 0.0f;
        int length = 0;          // step interval when continuous
        unsigned startTime = 0;  // last step when continuous
        float target = 0.0f;
        float start = 0.0f;
        CueListener* listener = nullptr;
        Easing easing;
    };

    void Init();
    bool IsClick(int x, int y) const;
    void EndPress();
    void StartFade(int target, unsigned ms, CueListener* listener, bool in);
    void StepRotation(bool& changed);
    bool StepScale();

    // identity, geometry, dirty state
    int _id = 0;
    int _number = 0;
    AnimationManager* _animationManager = nullptr;
    std::unique_ptr<Rectangle> _hotRect;         // relative to the position
    Rectangle _fromRect;
    Rectangle _scaledRect;
    Rectangle _shadowRect;
    Rectangle _totalScreenRect;
    Rectangle _emptyDirtyRect;
    int _prevPriority = 1;

    // input
    bool _allowInput = false;
    bool _allowInputWhileHidden = false;
    bool _allowDragging = false;
    bool _allowTracking = true;
    bool _allowClicks = false;
    bool _allowKeystrokes = false;
    bool _allowNegativePriority = false;
    bool _allowMouseMoves = true;
    bool _highestPriorityOnDrag = true;
    bool _perPixelAccuracy = true;
    bool _dragging = false;
    bool _tracking = false;
    int _trackState = 1;              // 1 pointer inside the tracked member, 2 outside
    unsigned _mouseDownTime = 0;      // 0: no press pending
    int _mouseDownX = 0;
    int _mouseDownY = 0;
    int _mouseDownAdjustX = 0;
    int _mouseDownAdjustY = 0;
    int _dragOffsetX = 0;
    int _dragOffsetY = 0;
    int _prevX = 0;
    int _prevY = 0;
    Receiver* _receiver = nullptr;
    DraggingListener* _draggingListener = nullptr;
    wstring16 _clickSound;
    wstring16 _overSound;
    wstring16 _downSound;
    wstring16 _upSound;
    bool _suppressOverSoundWhileDialogUp = false;
    ConfigFile* _tooltipCfg = nullptr;           // not owned
    CastMemberTooltip* _tooltip = nullptr;       // a member of the same cast, which owns it
    std::vector<CastMember*> _group;             // not owned
    bool _hiddenByPause = false;
    bool _hiddenByCast = false;
    int _alphaBeforeCastHide = 255;

    // movement
    bool _finished = false;
    int _startX = 0;
    int _startY = 0;
    int _targetX = 0;
    int _targetY = 0;
    float _realX = 0.0f;
    float _realY = 0.0f;
    std::vector<PrecisionPt> _path;              // start, control points, target
    unsigned _moveToStartTime = 0;
    unsigned _duration = 0;
    double _distance = 0.0;
    double _lastEasedFraction = 0.0;
    Easing _moveEasing;
    float _velX = 0.0f;
    float _velY = 0.0f;
    int _gravity = 600;
    int _deceleration = 0;           // signed; opposes a positive vx
    bool _stopAtRest = true;
    unsigned _velocityStartTime = 0;
    unsigned _lastVelocityStep = 0;
    int _flightX = 0;
    int _flightY = 0;
    bool _snapBackPending = false;
    bool _moveBackOnNoReceiver = false;
    static int _systemGravity;

    // cues
    bool _moveCue = false;
    unsigned _timeCueStart = 0;
    int _timeCueValue = 0;
    bool _blinkCue = false;

    // blinking
    int _blinkState = 0;
    int _nextBlinkState = 0;
    int _prevBlinkState = 0;
    unsigned _blinkSince = 0;
    int _blinkCount = 0;
    int _blinkTimes = 1;
    bool _hideAfterBlink = false;
    int _visibleTime = 100;
    int _hiddenTime = 100;

    // script
    int _state = 0;
    int _nextState = 0;
    int _prevState = 0;
    unsigned _stateSince = 0;
    bool _stateLock = false;

    // alpha
    int _fadeStartAlpha = 255;
    int _fadeTargetAlpha = 255;
    unsigned _fadeLength = 1;
    unsigned _fadeStartTime = 0;
    bool _hideAfterFade = false;
    CueListener* _fadeListener = nullptr;
    bool _useTransparentBackground = false;
    std::unique_ptr<Color> _transparentColor;

    // drop shadow
    int _shadowX = 0;
    int _shadowY = 0;
    Color _shadowColor = Color(0, 0, 0, 255);
    int _shadowAlpha = 128;

    // scale, rotation, skew
    bool _scaleOriginCentered = true;
    bool _smoothing = true;
    TimedScale _scale;
    TimedRotation _rotate;
    int _skew = 0;
    bool _skewTowardTop = true;

    // other flags
    bool _bold = false;
    bool _hideOnPause = false;
    bool _deleteOnRemovedFromCast = false;
    RemoveListener* _removeListener = nullptr;
};
