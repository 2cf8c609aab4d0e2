// What the stage asks of the application that hosts it: the screen's size
// and formats, focus and detail switches, the frame-rate display, the mouse
// cursor, the primary manager and the registration of nested managers. The
// framework answers it; the one host of the run is the framework object,
// known from its construction to its destruction (null outside it, as in
// tests that build a stage without one). Main thread only.
#pragma once

#include <SDL/SDL.h>

class AnimationManager;

class StageHost {
public:
    virtual ~StageHost() = default;

    // The screen.
    virtual int GetAppWidth() = 0;
    virtual int GetAppHeight() = 0;
    virtual int GetAppBytesPerPixel() = 0;
    virtual SDL_PixelFormat* GetSWPixelFormat() = 0;
    virtual bool AllowDoubleBufferMode() = 0;
    virtual bool GetHighDetail() = 0;
    virtual bool IsGameIconic() = 0;
    virtual void IconifyWindow() = 0;
    virtual bool IsEmbeddedInBrumeHost() = 0;
    virtual bool BrumeHostOverridesCursor() = 0;

    // Input and the cursor.
    virtual bool HasInputFocus() = 0;
    virtual void OnInputFocus() = 0;
    virtual int JoystickXToMouseX(int value) = 0;
    virtual int JoystickYToMouseY(int value) = 0;
    virtual void ShowCursor() = 0;

    // The frame-rate display.
    virtual bool ShowFPS() = 0;
    virtual void SetFPS(int fps) = 0;
    virtual int GetMovingAverageFPS() = 0;

    // The managers.
    virtual AnimationManager* GetAnimationManager() = 0;
    virtual void RegisterSecondaryAnimationManager(AnimationManager* manager, bool add) = 0;

    // The run's host, or null.
    static StageHost* Get() { return _host; }
    static void SetHost(StageHost* host) { _host = host; }

private:
    static StageHost* _host;   // not owned
};
