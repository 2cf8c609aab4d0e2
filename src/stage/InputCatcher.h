// Told of every mouse, pad and key event a cast dispatched, after its members
// had their chance; handled says whether a member consumed the event.
#pragma once

#include <SDL/SDL.h>

class CastMember;

class InputCatcher {
public:
    virtual ~InputCatcher() = default;
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, bool /*handled*/) {}
    virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/, bool /*handled*/) {}
    virtual void MouseDrag(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void MouseMove(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void MouseHover(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void MouseHoverEnded(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void MouseWheelUp(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void MouseWheelDown(int /*x*/, int /*y*/, bool /*handled*/) {}
    virtual void JoystickButtonDown(int /*x*/, int /*y*/, int /*button*/, bool /*handled*/) {}
    virtual void JoystickButtonUp(int /*x*/, int /*y*/, int /*button*/, bool /*handled*/) {}
    virtual void JoystickTriggerMove(int /*x*/, int /*button*/, bool /*handled*/) {}
    virtual void JoystickMove(int /*x*/, int /*y*/, int /*joyData*/, int /*button*/, bool /*handled*/) {}
    virtual bool KeyDown(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alphanumeric*/)
    {
        return false;
    }
    virtual bool KeyUp(SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alphanumeric*/)
    {
        return false;
    }
    // containedButRefused: some receiver lay under the member but refused it.
    virtual void NoReceiverAccepts(CastMember* /*member*/, bool /*onDrag*/, bool /*containedButRefused*/) {}
};
