// The lowest layer of the one application object of the process: the quit
// request and code, the idle time, the four gamepads, the drop-shadow
// switches, SDL's initialisation and the main loop Execute, which drains SDL
// events, polls the pads, reports idle time and calls DoIt once a pass.
#pragma once

#include <SDL/SDL.h>

#include "core/MessageHandler.h"

class JoystickXInput;
class ImeHook;

class Application : public MessageHandler {
public:
    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool OnInit(int argc, char** argv);
    virtual void OnEvent(SDL_Event* event);
    virtual void OnIdle(unsigned idleMs);
    virtual void OnExit();
    virtual void DoIt();
    // After each frame: waits until the next one is due. The application
    // here runs its frames back to back; the framework paces them.
    virtual void WaitForNextFrame() {}
    virtual unsigned GetSeed() const { return _seed; }

    static int Execute(int argc, char** argv);
    static void Quit(int code);
    static void SetApplication(Application* app);
    static Application* GetApplication() { return _theApplication; }
    static JoystickXInput* GetJoystick(int index);
    // The input-method handler, null unless one is set (this program sets
    // none: typed text comes through SDL's UNICODE key events).
    static ImeHook* GetIme() { return _ime; }
    static void SetIme(ImeHook* ime) { _ime = ime; }
    // One idle step of the main loop, outside the loop.
    void OnIdle();

    static void AllowDropShadows(bool on) { _allowDropShadows = on; }
    static void AllowDialogDropShadows(bool on) { _allowDialogDropShadows = on; }
    static bool DropShadowsAllowed() { return _allowDropShadows; }
    static bool DialogDropShadowsAllowed() { return _allowDropShadows && _allowDialogDropShadows; }
    // Which optional SDL subsystems came up (sound and joysticks may be absent).
    static bool HasAudioSubsystem() { return _hasAudio; }
    static bool HasJoystickSubsystem() { return _hasJoystick; }

    // The quit request and the code the process ends with. The setters
    // put the request back as it was (the tests start each case afresh);
    // the game asks to quit through Quit.
    static bool QuitRequested() { return _quit; }
    static int GetQuitCode() { return _quitCode; }
    static void SetQuitRequested(bool quit) { _quit = quit; }
    static void SetQuitCode(int code) { _quitCode = code; }
    // Drops the pointer to the application object without the quit that
    // SetApplication makes when one is already there.
    static void ForgetApplication() { _theApplication = nullptr; }
    // The tick at which the current idle spell began; 0 while events arrive.
    static unsigned GetIdleTime() { return _idleTime; }

protected:
    static Application* _theApplication;   // not owned
    static bool _quit;
    static int _quitCode;
    static unsigned _idleTime;
    static bool _allowDropShadows;
    static bool _allowDialogDropShadows;
    static JoystickXInput* _pads[4];   // owned, created by OnInit, deleted by OnExit
    static ImeHook* _ime;              // not owned

private:
    // Runs one pass of the main loop.
    static void RunPass(Application* app);

    unsigned _seed = 0;

    static bool _hasAudio;
    static bool _hasJoystick;
};
