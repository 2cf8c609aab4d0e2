// One gamepad. This is the minimal pad the main loop polls; with no pad
// layer behind it every pad reports itself disconnected.
#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "core/Debug.h"

class JoystickXInput : public Debug {
public:
    JoystickXInput();

    // Loads the pad layer; false when there is none.
    static bool LoadLibrary();
    static void Enable(bool on);
    static bool IsAvailable();

    void SetIndex(int index) { _index = index; }
    int GetIndex() const { return _index; }
    void SetDefaultRemaps();
    void UpdateJoystickState();
    void UpdateDefaults();
    bool IsConnected() const { return false; }
    bool IsMouseButtonDown(int button) const;
    // The pending events made from the pad's state, oldest first.
    std::vector<SDL_Event> PollEvents();

    static unsigned _startTime;

private:
    int _index = 0;
};
