// Turns every SDL event, and every event the gamepad layer makes in SDL's
// event record (types 200 to 208), into a call of one virtual handler. The
// handlers are empty here; the framework overrides them.
#pragma once

#include "core/Application.h"

// Event types made by the gamepad layer, in SDL's event record: byte 0 the
// type, byte 1 the pad, byte 2 the control, 16-bit x and y at bytes 4 and 6,
// signed 16-bit values at bytes 8 and 10.
enum PadEventType : Uint8 {
    PAD_TRIGGER = 200,
    PAD_BUTTON_DOWN = 201,
    PAD_BUTTON_UP = 202,
    PAD_STICK_A = 203,
    PAD_STICK_B = 204,
    PAD_MOUSE_UP = 206,
    PAD_MOUSE_DOWN = 207,
    PAD_MOUSE_MOTION = 208,
};

// The gamepad layer's view of SDL's event record.
struct PadEventRecord {
    Uint8 type;
    Uint8 pad;
    Uint8 control;
    Uint8 state;     // 1 press, 0 release
    Uint16 x;
    Uint16 y;
    Sint16 value1;
    Sint16 value2;
};
static_assert(sizeof(PadEventRecord) <= sizeof(SDL_Event), "pad record must fit SDL's event");

class EventHandler : public Application {
public:
    EventHandler();

    void OnEvent(SDL_Event* event) override;

    virtual bool FilterEvent(SDL_Event* event);
    virtual void OnInputFocus();
    virtual void OnInputBlur();
    virtual void OnMouseFocus();
    virtual void OnMouseBlur();
    virtual void ResetScreenMode();
    virtual void OnMinimize();
    virtual void OnRestore();
    virtual void OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode);
    virtual void OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode);
    virtual void OnMouseMove(unsigned short x, unsigned short y, short xrel, short yrel, bool left,
                             bool right, bool middle, bool fromPad);
    virtual void OnLButtonDown(unsigned short x, unsigned short y);
    virtual void OnLButtonUp(unsigned short x, unsigned short y);
    virtual void OnRButtonDown(unsigned short x, unsigned short y);
    virtual void OnRButtonUp(unsigned short x, unsigned short y);
    virtual void OnMButtonDown(unsigned short x, unsigned short y);
    virtual void OnMButtonUp(unsigned short x, unsigned short y);
    // Wheel turned towards the user (SDL button 5).
    virtual void OnWheelButtonDown(unsigned short x, unsigned short y);
    // Wheel turned away (SDL button 4).
    virtual void OnWheelButtonUp(unsigned short x, unsigned short y);
    virtual void OnJoyAxis(unsigned char which, unsigned char axis, short value);
    virtual void OnJoyButtonDown(unsigned char which, unsigned char button);
    virtual void OnJoyButtonUp(unsigned char which, unsigned char button);
    virtual void OnJoyHat(unsigned char which, unsigned char hat, unsigned char value);
    virtual void OnJoyBall(unsigned char which, unsigned char ball, short xrel, short yrel);
    virtual void OnJoystickMove(unsigned char pad, unsigned char kind, unsigned char control, short x,
                                short y);
    virtual void OnJoystickButtonDown(unsigned char pad, unsigned char button);
    virtual void OnJoystickButtonUp(unsigned char pad, unsigned char button);
    virtual void OnJoystickTrigger(unsigned char pad, unsigned char trigger, short value1, short value2);
    virtual void OnResize(int width, int height);
    virtual void OnExpose();
    virtual void OnUser(unsigned char type, int code, void* data1, void* data2);

    bool UsedJoystick() const { return _usedJoystick; }

protected:
    // True only while OnInputBlur runs for a focus loss that also lost activity.
    bool _blurWithDeactivation = false;

private:
    void DispatchKey(SDL_Event* event, bool down);
    void DispatchActive(const SDL_ActiveEvent& active);

    bool _usedJoystick = false;   // the last input event came from a gamepad
};
