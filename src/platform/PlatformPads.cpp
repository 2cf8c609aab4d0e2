#include "platform/PlatformPads.h"

#include <SDL/SDL.h>

#include <cstring>

namespace {

constexpr int kPads = 4;

SDL_Joystick* _sticks[kPads] = {};
XInputState _last[kPads];            // the state last handed out, with its packet number
bool _triggerSeen[kPads][2] = {};

// SDL buttons in the xpad order, and the XInput bit each one stands for
// (the guide button has none).
constexpr uint16_t kButtonBits[11] = {
    XINPUT_A,     XINPUT_B,     XINPUT_X,          XINPUT_Y,          XINPUT_LEFT_SHOULDER, XINPUT_RIGHT_SHOULDER,
    XINPUT_BACK,  XINPUT_START, 0,                 XINPUT_LEFT_THUMB, XINPUT_RIGHT_THUMB,
};

int16_t Axis(const JoystickReading& r, int i)
{
    return i < r.numAxes ? r.axes[i] : 0;
}

// SDL's y grows downwards; -32768 has no positive twin, so it becomes 32767.
int16_t FlipY(int16_t y)
{
    return y == -32768 ? int16_t(32767) : int16_t(-y);
}

uint8_t Trigger(const JoystickReading& r, int axis, bool& seen)
{
    if (axis >= r.numAxes) {
        return 0;
    }
    int16_t v = r.axes[axis];
    if (v != 0) {
        seen = true;
    }
    if (!seen) {
        return 0;
    }
    return uint8_t((int(v) + 32768) * 255 / 65535);
}

}  // namespace

bool PlatformPads::Load()
{
    return SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

void PlatformPads::Enable(bool on)
{
    if (!Load()) {
        return;
    }
    bool opened = false;
    for (int i = 0; i < kPads; ++i) {
        if (on && !_sticks[i] && i < SDL_NumJoysticks()) {
            _sticks[i] = SDL_JoystickOpen(i);
            _last[i] = XInputState();
            _triggerSeen[i][0] = _triggerSeen[i][1] = false;
            opened = opened || _sticks[i];
        } else if (!on && _sticks[i]) {
            SDL_JoystickClose(_sticks[i]);
            _sticks[i] = nullptr;
        }
    }
    // The pads are read by polling; SDL's own joystick events would only
    // duplicate them in the event queue. Switching them off empties SDL's
    // whole queue, so it is done only when a pad was actually opened.
    if (opened && SDL_JoystickEventState(SDL_QUERY) != SDL_IGNORE) {
        SDL_JoystickEventState(SDL_IGNORE);
    }
}

void PlatformPads::MapReading(const JoystickReading& r, bool triggerSeen[2], XInputState* state)
{
    uint16_t buttons = 0;
    for (int i = 0; i < r.numButtons && i < 11; ++i) {
        if (r.buttons[i]) {
            buttons |= kButtonBits[i];
        }
    }
    if (r.hasHat) {
        if (r.hat & SDL_HAT_UP) buttons |= XINPUT_DPAD_UP;
        if (r.hat & SDL_HAT_DOWN) buttons |= XINPUT_DPAD_DOWN;
        if (r.hat & SDL_HAT_LEFT) buttons |= XINPUT_DPAD_LEFT;
        if (r.hat & SDL_HAT_RIGHT) buttons |= XINPUT_DPAD_RIGHT;
    } else if (r.numAxes >= 8) {
        // Without a hat the driver reports the d-pad as axes 6 and 7.
        if (r.axes[6] < 0) buttons |= XINPUT_DPAD_LEFT;
        if (r.axes[6] > 0) buttons |= XINPUT_DPAD_RIGHT;
        if (r.axes[7] < 0) buttons |= XINPUT_DPAD_UP;
        if (r.axes[7] > 0) buttons |= XINPUT_DPAD_DOWN;
    }
    state->buttons = buttons;
    state->thumbLX = Axis(r, 0);
    state->thumbLY = FlipY(Axis(r, 1));
    state->leftTrigger = Trigger(r, 2, triggerSeen[0]);
    state->thumbRX = Axis(r, 3);
    state->thumbRY = FlipY(Axis(r, 4));
    state->rightTrigger = Trigger(r, 5, triggerSeen[1]);
}

unsigned PlatformPads::GetState(unsigned user, XInputState* state)
{
    if (user >= unsigned(kPads) || !_sticks[user]) {
        return kNotConnected;
    }
    SDL_Joystick* stick = _sticks[user];
    SDL_JoystickUpdate();
    JoystickReading r;
    r.numAxes = SDL_JoystickNumAxes(stick);
    for (int i = 0; i < r.numAxes && i < 8; ++i) {
        r.axes[i] = SDL_JoystickGetAxis(stick, i);
    }
    if (r.numAxes > 8) {
        r.numAxes = 8;
    }
    r.numButtons = SDL_JoystickNumButtons(stick);
    for (int i = 0; i < r.numButtons && i < 11; ++i) {
        r.buttons[i] = SDL_JoystickGetButton(stick, i);
    }
    r.hasHat = SDL_JoystickNumHats(stick) > 0;
    r.hat = r.hasHat ? SDL_JoystickGetHat(stick, 0) : 0;

    XInputState fresh;
    MapReading(r, _triggerSeen[user], &fresh);
    fresh.packetNumber = _last[user].packetNumber;
    if (std::memcmp(&fresh, &_last[user], sizeof fresh) != 0) {
        fresh.packetNumber = _last[user].packetNumber + 1;
        _last[user] = fresh;
    }
    *state = _last[user];
    return kSuccess;
}

unsigned PlatformPads::SetState(unsigned user, uint16_t, uint16_t)
{
    if (user >= unsigned(kPads) || !_sticks[user]) {
        return kNotConnected;
    }
    return kSuccess;
}
