#include "core/Application.h"

#include <vector>

#include "core/FrameWatch.h"
#include "core/ImeHook.h"
#include "core/JoystickXInput.h"
#include "core/TextFormat.h"
#include "platform/PlatformMemory.h"
#include "platform/PlatformWindow.h"
#include "platform/QuitSignals.h"

Application* Application::_theApplication = nullptr;
bool Application::_quit = false;
int Application::_quitCode = 0;
unsigned Application::_idleTime = 0;
bool Application::_allowDropShadows = true;
bool Application::_allowDialogDropShadows = true;
JoystickXInput* Application::_pads[4] = {nullptr, nullptr, nullptr, nullptr};
ImeHook* Application::_ime = nullptr;
bool Application::_hasAudio = false;
bool Application::_hasJoystick = false;

Application::Application()
{
    // Before SDL starts any thread: the hang-up and quit signals become
    // SDL's quit event, as SIGTERM and SIGINT do.
    QuitSignals::Route();
    PlatformMemory::ReturnLargeBlocksToSystem();
    // Until the settings say whether there is a log, what the start-up logs
    // is kept for it.
    Debug::KeepEarlyLines(true);
    SetName(u"Application");
    _quit = false;
    _quitCode = 0;
    SetApplication(this);
    _seed = SDL_GetTicks();

    // Video is needed to run at all (SDL's tick count and delays work
    // without its timer subsystem, whose thread would wake every millisecond
    // though the engine adds no SDL timers); a machine without a sound
    // device or joystick support still plays, so those two are optional.
    PlatformWindow::ChooseVideoDriver();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"Failed to Init SDL: %ls", S2WS(SDL_GetError()).c_str());
        }
        _quit = true;
        _quitCode = -1;
    } else {
        _hasAudio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_hasAudio) {
            DebugVar2(0, u"No sound device, playing silently: %ls", S2WS(SDL_GetError()).c_str());
        }
        _hasJoystick = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (!_hasJoystick) {
            DebugVar2(0, u"No joystick support: %ls", S2WS(SDL_GetError()).c_str());
        }
    }
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 60);
}

Application::~Application()
{
    Debug::KeepEarlyLines(false);
    // An application gone is no longer the one answered: whatever asks
    // afterwards (a board seeding its random numbers, say) finds none
    // instead of freed memory.
    if (_theApplication == this)
        _theApplication = nullptr;
}

void Application::SetApplication(Application* app)
{
    if (_theApplication) {
        _quit = true;
        _quitCode = -2;
    }
    _theApplication = app;
}

bool Application::OnInit(int, char**)
{
    DebugInit();
    for (auto& pad : _pads) {
        pad = new JoystickXInput();
    }
    JoystickXInput::Initialize(true);
    for (int i = 0; i < 4; ++i) {
        // Sets the index, writes the default mappings, reads the pad once and
        // applies pending unmappings.
        _pads[i]->SetID(i);
    }
    return true;
}

void Application::OnEvent(SDL_Event*)
{
}

void Application::OnIdle(unsigned)
{
}

void Application::OnExit()
{
    JoystickXInput::Shutdown();
    for (auto& pad : _pads) {
        delete pad;
        pad = nullptr;
    }
    if (_quitCode == 0) {
        // A plain line, whatever the debug flag says.
        DebugRaw(TextFormat::Format(u"Exiting with code %d", _quitCode));
    } else if (GetDebugFlag()) {
        DebugVar2(-1, u"Exiting (Possibly Abnormally) with code %d", _quitCode);
    }
}

void Application::DoIt()
{
}

void Application::Quit(int code)
{
    _quit = true;
    _quitCode = code;
}

JoystickXInput* Application::GetJoystick(int index)
{
    if (index < 0 || index > 3 || !_pads[index] || !_pads[index]->IsConnected()) {
        return nullptr;
    }
    return _pads[index];
}

void Application::OnIdle()
{
    unsigned now = SDL_GetTicks();
    if (_idleTime == 0) {
        _idleTime = now;
        OnIdle(0u);
    } else {
        OnIdle(now - _idleTime);
    }
}

int Application::Execute(int argc, char** argv)
{
    Application* app = _theApplication;
    if (!app) {
        return -3;
    }
    // When SDL itself failed there is no screen to start on: go straight to
    // the exit path and keep the stored code for the exit message.
    if (_quitCode == -1) {
        app->OnExit();
        return _quitCode;
    }
    if (!app->OnInit(argc, argv)) {
        app->OnExit();
        return -4;
    }
    while (!_quit) {
        RunPass(app);
    }
    FrameWatch::Report();
    app->OnExit();
    return _quitCode;
}

void Application::RunPass(Application* app)
{
    SDL_Event event;
    SDL_Event keptMotion;
    bool haveMotion = false;
    int count = 0;
    FrameWatch::PassBegins();
    if (QuitSignals::Requested()) {
        // A hang-up or quit signal whose event SDL could not take.
        _quit = true;
    }
    while (!_quit && SDL_PollEvent(&event)) {
        ++count;
        if (event.type == SDL_QUIT) {
            _quit = true;
            break;
        }
        if (event.type == SDL_MOUSEMOTION) {
            keptMotion = event;
            haveMotion = true;
        } else {
            app->OnEvent(&event);
        }
        _idleTime = 0;
    }

    for (JoystickXInput* pad : _pads) {
        if (!pad) {
            continue;
        }
        pad->UpdateJoystickState();
        if (pad->IsConnected()) {
            std::vector<SDL_Event> padEvents;
            pad->Joystick_PollEvent(padEvents, pad->GetID());
            for (SDL_Event& padEvent : padEvents) {
                app->OnEvent(&padEvent);
            }
        }
    }

    if (_quit) {
        return;
    }
    if (_ime) {
        _ime->ImeCheck();
    }
    if (count == 0) {
        app->OnIdle();
    } else if (haveMotion) {
        app->OnEvent(&keptMotion);
    }
    app->DoIt();
    FrameWatch::PassEnds();
    app->WaitForNextFrame();
}
