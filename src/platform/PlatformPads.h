// The gamepad service the engine takes from the system: up to four pads read
// as XInput-style state records (buttons, two triggers, two sticks and a
// packet number that changes whenever the state does). On Linux the pads are
// SDL 1.2 joysticks in the layout of the kernel's xpad driver; vibration is
// accepted and does nothing, since SDL 1.2 has no rumble.
#pragma once

#include <cstdint>

// One pad's state, as the pad layer keeps it.
struct XInputState {
    uint32_t packetNumber = 0;
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;   // up is positive
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;   // up is positive
};

// Button bits of XInputState::buttons.
enum XInputButton : uint16_t {
    XINPUT_DPAD_UP = 0x0001,
    XINPUT_DPAD_DOWN = 0x0002,
    XINPUT_DPAD_LEFT = 0x0004,
    XINPUT_DPAD_RIGHT = 0x0008,
    XINPUT_START = 0x0010,
    XINPUT_BACK = 0x0020,
    XINPUT_LEFT_THUMB = 0x0040,
    XINPUT_RIGHT_THUMB = 0x0080,
    XINPUT_LEFT_SHOULDER = 0x0100,
    XINPUT_RIGHT_SHOULDER = 0x0200,
    XINPUT_A = 0x1000,
    XINPUT_B = 0x2000,
    XINPUT_X = 0x4000,
    XINPUT_Y = 0x8000,
};

// One raw reading of an SDL joystick, before it becomes an XInput state.
struct JoystickReading {
    int16_t axes[8] = {};
    int numAxes = 0;
    uint8_t buttons[11] = {};
    int numButtons = 0;
    uint8_t hat = 0;   // SDL hat bits: 1 up, 2 right, 4 down, 8 left
    bool hasHat = false;
};

class PlatformPads {
public:
    static constexpr unsigned kSuccess = 0;
    static constexpr unsigned kNotConnected = 1167;

    // True when the system's joystick service is up (the pads may still all
    // be absent).
    static bool Load();
    // On: opens the first four joysticks; off: closes them.
    static void Enable(bool on);
    // Reads pad `user` (0..3); kNotConnected when there is no such pad.
    static unsigned GetState(unsigned user, XInputState* state);
    // Accepts the motor speeds of a present pad; nothing turns.
    static unsigned SetState(unsigned user, uint16_t left, uint16_t right);

    // The xpad layout: axes 0/1 left stick, 2 left trigger, 3/4 right stick,
    // 5 right trigger, 6/7 the d-pad when it has no hat; buttons A, B, X, Y,
    // LB, RB, Back, Start, Guide, left thumb, right thumb. SDL's y grows
    // downwards, XInput's upwards. `triggerSeen` keeps, per trigger, whether
    // its axis has reported anything yet: SDL reads an untouched axis as 0,
    // which on a trigger's -32768..32767 scale would be half pressed.
    static void MapReading(const JoystickReading& reading, bool triggerSeen[2], XInputState* state);
};
