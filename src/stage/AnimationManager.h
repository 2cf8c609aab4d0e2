// AnimationManager owns one screen: it is the Canvas over the surface it
// draws into, and runs that screen's frame: DoIt advances the world (cast
// switch, timers, fades, queued input, member animation, the script) and
// Render paints exactly what changed and presents it. It owns its own cast
// (and through it the members), the queued events, the fade canvas, the
// back buffer and the game clock; the script, the timers, the listeners, a
// cast given to SetCast and a screen transition are only held.
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "core/TimerHost.h"
#include "stage/Canvas.h"
#include "stage/FadeCanvas.h"
#include "core/Color.h"
#include "core/Dimension.h"

class Cast;
class CastMember;
class CastMemberAnimationManager;
class CueListener;
class Event;
class StageHost;
class GameTime;
class MouseMoveListener;
class ScreenTransition;
class Script;
class Timer;

class AnimationManager : public Canvas, public TimerHost {
public:
    static constexpr int kPadCount = 4;

    AnimationManager(StageHost* framework, SDL_Surface* surface, bool fullScreen, bool primary);
    ~AnimationManager() override;
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    // --- the frame ---
    void DoIt();
    // A primary screen reads its frame time here, before the nested screens
    // run, so that they share it (they copy their host's); its DoIt then
    // keeps that time. A primary whose DoIt runs alone reads it there.
    void TakeFrameTime();
    // The windowed primary's update owes the system a millisecond's pause:
    // true once after each such frame. The loop's wait for the next frame
    // pays it, so a frame that waits anyway sleeps once, not twice.
    bool TakeYieldOwed();
    void Render();
    bool AllowedToRun();
    // Milliseconds of the frame clock until this screen changes by itself,
    // as NextChange counts them: 0 while anything on it moves, fades, waits
    // to be handled or holds an area to paint in the next frame (the second
    // page of a page flip, a member that left at the frame's end); otherwise
    // the soonest of its members', timers' and script's answers; kNone while
    // its clock stands still.
    unsigned TimeToNextChange();
    Cast* GetCast() const { return _currentCast; }
    // Recorded only; the next DoIt installs it.
    void SetCast(Cast* cast) { _pendingCast = cast; }
    Cast* GetOwnCast() const { return _ownCast; }
    Script* GetScript() const { return _script; }
    void SetScript(Script* script) { _script = script; }
    Dimension* GetDimension() const { return _dimension.get(); }
    Canvas* GetPaintCanvas();
    bool GetDoubleBuffered();
    void RepaintAll(bool unused = true);
    // Merges the list in passes until no two rectangles overlap or touch;
    // merged-away rectangles are deleted.
    static void MergeRectangles(std::vector<Rectangle*>& list);
    bool AddDirtyRect(Rectangle* r, bool force) override;
    using Canvas::AddDirtyRect;
    void ClearDirtyRects() override;
    void SetX(int x) { _xOffset = x; }
    void SetY(int y) { _yOffset = y; }
    int GetFrameCount() const { return _frameCount; }
    bool IsPrimary() const { return _primary; }
    GameTime* GetGameTime() const { return _gameTime.get(); }
    unsigned GetCurTime() const override { return _curTime; }
    void DefaultDialogDragging(bool on) { _defaultDialogDragging = on; }
    bool DefaultDialogDragging() const { return _defaultDialogDragging; }
    void SetOwner(CastMemberAnimationManager* owner) { _owner = owner; }
    CastMemberAnimationManager* GetOwner() const { return _owner; }
    CastMember* GetOwnerMember() const;

    // --- input ---
    bool MouseDown(int x, int y, int button);
    bool MouseUp(int x, int y, int button);
    bool MouseDrag(int x, int y);
    bool MouseMove(int x, int y);
    bool MouseWheel(int x, int y, int button);
    bool JoystickMove(int pad, int button, int joyData, int x, int y);
    bool JoystickButtonUp(int pad, int button);
    bool JoystickButtonDown(int pad, int button);
    bool JoystickTriggerMove(int pad, int button, int x, int y);
    void SetMasterInput(bool on) { _masterInput = on; }
    bool MasterInput() const { return _masterInput; }
    void SetMouseMoveListener(MouseMoveListener* listener) { _mouseMoveListener = listener; }
    static unsigned short TranslateKey(SDLKey key, SDLMod mod, unsigned short unicode);
    static bool AlphaNumeric(SDLKey key, SDLMod mod, unsigned short unicode);
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode);
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short unicode);
    int TranslateX(int x);
    int TranslateY(int y);
    virtual void TransmogrifyCoordinates(int& x, int& y);
    virtual bool MouseEventFilter(Event* event);
    virtual bool JoystickEventFilter(Event* event);
    int GetLastMouseX() const { return _lastMouseX; }
    int GetLastMouseY() const { return _lastMouseY; }
    int GetLastJoystickX() const { return _lastPadX; }
    int GetLastJoystickY() const { return _lastPadY; }
    void MouseWarped(int x, int y);
    void ProcessMouseEvents();
    void ProcessJoystickEvents();
    size_t QueuedMouseEvents() const { return _mouseQueue.size(); }
    size_t QueuedJoystickEvents(int pad) const { return _padQueues[size_t(pad)].size(); }
    bool IsHovering() const { return _hovering; }

    // --- timers ---
    void AttachTimer(Timer* timer) override;
    void DetachTimer(Timer* timer) override;
    void DoTimers(int unused);
    size_t TimerCount() const { return _timers.size(); }

    // --- fades ---
    bool FadeIn(unsigned ms, CueListener* listener, bool force);
    bool FadeOut(unsigned ms, CueListener* listener, bool force);
    bool FadeTo(int alpha, unsigned ms, CueListener* listener, bool force);
    void DoFades();
    virtual void CancelFades();
    float GetFadePercentage() const;
    bool FadingIn() const { return _fadingIn; }
    bool FadingOut() const { return _fadingOut; }
    int GetFadeStartAlpha() const { return _fadeStartAlpha; }
    int GetFadeTargetAlpha() const { return _fadeTargetAlpha; }
    int GetMasterAlpha() const { return _masterAlpha; }
    void SetMasterAlpha(int alpha);
    void SetFadePriority(int priority);
    void SetFadeColor(Color color);
    // Whether the cast keeps the picture behind its fade layer while a fade
    // runs (a second surface of the screen's size), so that a frame that
    // only changes the alpha paints no member behind the layer. On by
    // default; a screen whose fade comes while memory stands at its height
    // may do without for that fade: it then paints as much as it shows.
    void SetFadeKeepsPicture(bool on) { _fadeKeepsPicture = on; }
    bool FadeKeepsPicture() const { return _fadeKeepsPicture; }
    FadeCanvas* CreateFadeCanvas(int alpha);
    FadeCanvas* GetFadeCanvas() const { return _fadeCanvas.get(); }
    void RemoveFadeCanvas();

    // --- pause ---
    void PauseMode(bool on, bool byButton);
    bool PauseMode() const { return _paused; }
    bool PauseButtonPressed() const { return _pauseButtonPressed; }
    unsigned GetElapsedTimePaused() const;

    // --- screen mode ---
    void SetScreenMode(bool fullScreen);
    void ResetScreenMode();
    void SetScreenModeNow();
    bool AboutToSetNewScreenMode() const { return _changePending; }
    bool IsFullScreen() const { return _fullScreen; }
    // Full screen with less video memory (kilobytes) than this is single buffered.
    void SetMinimumVideoMemory(unsigned kilobytes) { _minimumVideoMemory = kilobytes; }
    unsigned GetMinimumVideoMemory() const { return _minimumVideoMemory; }
    // The window was deactivated while full screen.
    void SetResetInProgress() { _resetInProgress = true; }

    // --- screen transitions ---
    ScreenTransition* GetScreenTransition() const { return _transition; }
    bool ScreenTransitionPending() const { return _transitionPending; }
    bool PreventFades() const { return _transition != nullptr; }
    void ScheduleScreenTransition(ScreenTransition* transition);
    void StartScreenTransition();

protected:
    // The windowed primary frame gives the system a millisecond after its
    // update (owed to the loop's wait); a measuring harness may take the
    // pause out of its figures.
    virtual void YieldToSystem();

private:
    bool WaitingForHost() const;
    // The clock the frame time comes from: a nested screen runs on its host's.
    GameTime* FrameClock();
    void ProcessDirtyRects(bool backBuffered);
    void OfferCastRects();
    void CollectMemberRects(bool doubleBuffered);
    void Present(Canvas* paint, bool backBuffered);
    void DropQueuedEvents();
    // The master alpha changed: the whole screen is blended anew over the
    // picture the cast keeps behind its fade layer, or, without one, all
    // of it is painted again.
    void MasterAlphaChanged();
    bool StartFade(int target, unsigned ms, CueListener* listener, bool force, int code, bool fadeIn,
                   bool fadeOut);
    void FinishFade(int code);
    // The primary screen presents through a back buffer and a page flip, so
    // what one frame painted must be painted again into the other page.
    bool PrimaryFlipsPages();
    bool PrimaryDimmed() const;
    bool Queue(Event* event);
    void SetVideoMode(int width, int height, int bpp, Uint32 flags);

    ScreenTransition* _transition = nullptr;         // not owned
    bool _transitionPending = false;
    CastMemberAnimationManager* _owner = nullptr;    // host of a nested manager; not owned
    bool _primary;
    std::unique_ptr<Canvas> _backBuffer;             // full-screen double buffering only
    std::unique_ptr<FadeCanvas> _fadeCanvas;
    bool _fullScreen;
    bool _doubleBuffered = true;
    int _frameCount = 0;
    Cast* _currentCast = nullptr;
    Cast* _ownCast = nullptr;                        // owned
    Cast* _pendingCast = nullptr;
    Script* _script = nullptr;                       // not owned
    std::vector<Event*> _mouseQueue;                 // owned, first in first out
    std::array<std::vector<Event*>, kPadCount> _padQueues;   // owned
    bool _dropMouseInput = false;
    std::vector<Timer*> _timers;                     // not owned
    std::unique_ptr<Dimension> _dimension;
    bool _defaultDialogDragging = true;
    MouseMoveListener* _mouseMoveListener = nullptr;
    bool _repaintAll = false;                        // the whole screen is dirty this frame
    int _extraFullRepaints = 0;
    bool _fadeKeepsPicture = true;
    bool _blendAllAnew = false;                      // the whole screen is blended anew this frame
    int _extraBlendsAnew = 0;                        // ... and in so many frames more (page flipping)
    bool _masterInput = true;
    int _lastMouseX = 0;
    int _lastMouseY = 0;
    unsigned _lastMouseEventTime = 0;
    bool _hovering = false;
    int _lastPadX = 0;
    int _lastPadY = 0;
    unsigned _lastPadEventTime = 0;
    bool _fadingIn = false;
    bool _fadingOut = false;
    unsigned _fadeDuration = 1;
    unsigned _fadeStartTime = 0;
    CueListener* _fadeListener = nullptr;
    int _fadeStartAlpha = 255;
    int _fadeTargetAlpha = 255;
    bool _targetFullScreen = false;
    bool _changePending = false;
    bool _resetInProgress = false;                   // never cleared
    bool _paused = false;
    bool _pauseButtonPressed = false;
    unsigned _pauseStartTime = 0;
    unsigned _pauseCompensation = 0;                 // added once to the fade start
    int _xOffset = 0;
    int _yOffset = 0;
    int _warpX = -1;
    int _warpY = -1;
    int _warpFramesLeft = 0;
    int _masterAlpha = 255;
    unsigned _curTime = 0;
    bool _frameTimeTaken = false;                    // TakeFrameTime ran for the coming DoIt
    bool _yieldOwed = false;                         // the last update's pause is still to come
    std::unique_ptr<GameTime> _gameTime;
    StageHost* _framework;
    unsigned _minimumVideoMemory = 4096;             // kilobytes
};
