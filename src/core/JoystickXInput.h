// One gamepad (user index 0..3) turned into event records laid out like SDL
// 1.2 events, types 200 to 208: pad buttons, triggers and stick moves, and
// pointer motion and mouse buttons made from the pad (by default A, B and X
// are mouse buttons 1, 3 and 2, and the left stick and the d-pad move the
// pointer). The state comes through three entry points (enable, get state,
// set state) that the platform's pad service answers; tests install their
// own. The main loop owns four pads; the events a poll makes belong to the
// caller's list.
#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "platform/PlatformPads.h"

class JoystickXInput {
public:
    // The pad layer's three entry points; enable is optional.
    struct EntryPoints {
        void (*enable)(bool on) = nullptr;
        unsigned (*getState)(unsigned user, XInputState* state) = nullptr;
        unsigned (*setState)(unsigned user, uint16_t left, uint16_t right) = nullptr;
    };

    // What one control code is turned into; a zero type or code keeps the
    // default, alias is the down flag the code shares with its pair.
    struct Mapping {
        int type = 0;
        int code = 0;
        int alias = 0;
    };

    static constexpr int kCodes = 150;          // codes 100..249
    static constexpr int kAliases = 17;
    static constexpr int kStickCentre = 109;

    JoystickXInput();
    JoystickXInput(const JoystickXInput&) = delete;
    JoystickXInput& operator=(const JoystickXInput&) = delete;

    // The pad layer, process-wide.
    static bool LoadXInputLibrary();
    static void Initialize(bool unused);
    static void Shutdown();
    static void Enable(bool available);
    static bool IsAvailable() { return _available; }
    static void UnMapControlButton(int pad, int code);
    static int GetStateAlias(int code);
    // Test seam: entry points used in place of the platform's (the pad
    // layer then counts as loaded). Time comes from TickSource.
    static void UseEntryPoints(const EntryPoints& points);

    // The pointer after a pad-made motion: the stick values move the cursor
    // by one pixel per 1000 (up is positive, screen y grows down); an x or y
    // far off the left or top edge restarts at the screen's centre; the
    // result is kept on the screen.
    static void PadMotionToPointer(bool haveCursor, int cursorX, int cursorY, short valueX, short valueY,
                                   int width, int height, int* x, int* y);

    void SetID(int id);
    int GetID() const { return _padId; }
    unsigned UpdateJoystickState();
    bool IsConnected() const { return _connected; }
    unsigned GetLastResult() const { return _lastResult; }
    // Appends this pass's events, each carrying `padIndex`; returns 0.
    int Joystick_PollEvent(std::vector<SDL_Event>& events, int padIndex);
    void AddJoystickDownEvent(std::vector<SDL_Event>& events, int padIndex, int code, int alias, int x, int y);
    void AddJoystickUpEvent(std::vector<SDL_Event>& events, int padIndex, int code, int alias);

    void SetVibrationPercent(float left, float right, unsigned long durationMs);
    uint16_t GetVibrationLeft() const { return _vibrationLeft; }
    uint16_t GetVibrationRight() const { return _vibrationRight; }
    void SetButtonRepeat(unsigned long ms) { _buttonRepeat = unsigned(ms); }
    void SetAxisRepeat(unsigned long ms) { _axisRepeat = unsigned(ms); }
    void Set4DirectionDeadZone(int band) { _fourDirectionBand = band; }
    void SetAnalogTriggers(bool on) { _analogTriggers = on; }

    void MapControlButton(int code, int type, int value);
    Mapping GetMapping(int code) const;
    void SetDefaultRemaps();
    void UpdateDefaults();
    bool IsMouseButtonDown(int button) const;

private:
    bool DpadMovesPointer() const { return _mappings[205 - 100].type != 0; }
    void Push(std::vector<SDL_Event>& events, int type, int padIndex, int code, int state, int value1,
              int value2) const;
    void MakePress(std::vector<SDL_Event>& events, int padIndex, int code, int alias);
    void MakeRelease(std::vector<SDL_Event>& events, int padIndex, int code, int alias);
    void ReleasePass(std::vector<SDL_Event>& events, int padIndex);
    void PressPass(std::vector<SDL_Event>& events, int padIndex);
    void StickPass(std::vector<SDL_Event>& events, int padIndex);
    void Stick(std::vector<SDL_Event>& events, int padIndex, int kind, int16_t x, int16_t y, bool& offCentre);
    int Direction(int x, int y) const;

    bool _deadZone = true;
    int _fourDirectionBand = 0;   // how far the other axis may stray for a pure direction
    int _padId = -1;
    XInputState _previous;
    XInputState _current;
    uint16_t _vibrationLeft = 0;
    uint16_t _vibrationRight = 0;
    unsigned _vibrationStop = 0;  // elapsed time at which the motors stop; 0 none
    bool _connected = false;
    unsigned _lastResult = 0;
    unsigned _buttonRepeat = 50;  // period of the stick pass
    unsigned _axisRepeat = 0;     // period of the press pass; 0 every poll that goes on
    unsigned _nextStickPass = 50;
    unsigned _nextPressPass = 0;
    Mapping _mappings[kCodes];
    bool _down[kAliases] = {};
    bool _analogTriggers = false;
    bool _leftOffCentre = false;
    bool _rightOffCentre = false;

    static bool _available;
    static bool _useOwnEntryPoints;
    static EntryPoints _entryPoints;
    static unsigned _startTime;     // tick count when the pad layer was enabled
    static unsigned _elapsedTime;   // ms since then, refreshed by every poll
    static bool _updateMappings[4]; // per pad: unmappings are pending
    static bool _btnUnMap[4][kCodes];
};
