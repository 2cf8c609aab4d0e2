/*
 * Routes each SDL event to virtual handlers. OnEvent first offers the event to FilterEvent, then
 * switches on its type, reading either SDL's own union members or, for the gamepad layer's types,
 * a copy of the bytes laid out as PadEventRecord. Focus and key events pass through DispatchActive
 * and DispatchKey, since one focus event may need several handlers and a key may be held back by
 * the hook from GetIme. Key, mouse button and gamepad cases set _usedJoystick before the handler
 * runs, so the handler can already ask where its input came from.
 */
#include "core/EventHandler.h"

#include <cstring>

#include "core/ImeHook.h"
#include "core/JoystickXInput.h"

EventHandler::EventHandler()
{
    SetName(u"EventHandler");
}

void EventHandler::DispatchActive(const SDL_ActiveEvent& active)
{
    // The state is a bit mask, so one event can report several changes and the three tests stand
    // apart instead of being chained. A loss of input focus and activity together runs OnInputBlur
    // first and OnMinimize after it.
    if (active.state & SDL_APPMOUSEFOCUS) {
        if (active.gain) {
            OnMouseFocus();
        } else {
            OnMouseBlur();
        }
    }
    if (active.state & SDL_APPINPUTFOCUS) {
        if (active.gain) {
            OnInputFocus();
        } else {
            // OnInputBlur takes no arguments, so the cause reaches it through this member.
            // Clearing it afterwards keeps a later direct call of the handler from seeing an old
            // value.
            _blurWithDeactivation = (active.state & SDL_APPACTIVE) != 0;
            OnInputBlur();
            _blurWithDeactivation = false;
        }
    }
    if (active.state & SDL_APPACTIVE) {
        if (active.gain) {
            ResetScreenMode();
            OnRestore();
        } else {
            OnMinimize();
        }
    }
}

void EventHandler::DispatchKey(SDL_Event* event, bool down)
{
    _usedJoystick = false;
    const SDL_keysym& k = event->key.keysym;
    ImeHook* ime = GetIme();
    // Nonzero lets the key through, which is the default without a hook. A hook returning 0 keeps
    // the key to itself, and neither OnKeyDown nor OnKeyUp runs.
    int pass = 1;
    if (ime) {
        pass = down ? ime->OnKeyDown(k.sym, k.mod, k.unicode) : ime->OnKeyUp(k.sym, k.mod, k.unicode);
    }
    if (pass != 0) {
        if (down) {
            OnKeyDown(k.sym, k.mod, k.unicode);
        } else {
            OnKeyUp(k.sym, k.mod, k.unicode);
        }
    }
    // SDL keeps the lock keys in its modifier state; clear them so the next
    // key event does not report them.
    if (k.mod & (KMOD_NUM | KMOD_CAPS)) {
        SDL_SetModState(KMOD_NONE);
    }
}

void EventHandler::OnEvent(SDL_Event* event)
{
    // A true result ends the event here: no handler runs and _usedJoystick keeps its former value.
    if (FilterEvent(event)) {
        return;
    }
    PadEventRecord pad;
    // Copying the bytes avoids reading SDL's union through an unrelated type; the static_assert in
    // the header keeps the copy inside the event. For SDL's own event types the fields mean
    // nothing, so only the PAD_ cases read them.
    std::memcpy(&pad, event, sizeof pad);
    switch (event->type) {
    case SDL_ACTIVEEVENT:
        DispatchActive(event->active);
        break;
    case SDL_KEYDOWN:
        DispatchKey(event, true);
        break;
    case SDL_KEYUP:
        DispatchKey(event, false);
        break;
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event->motion;
        // SDL numbers the buttons left 1, middle 2, right 3, while the handler takes left, right,
        // middle, hence 3 before 2. SDL_BUTTON turns a number into a bit, so a state of 5 means
        // left and right are held.
        OnMouseMove(m.x, m.y, m.xrel, m.yrel, (m.state & SDL_BUTTON(1)) != 0, (m.state & SDL_BUTTON(3)) != 0,
                    (m.state & SDL_BUTTON(2)) != 0, false);
        break;
    }
    case PAD_MOUSE_MOTION: {
        _usedJoystick = true;
        // The emulated buttons of the pad that made the motion.
        JoystickXInput* source = GetJoystick(pad.pad);
        // The motion record carries no button state, so it is asked from the pad itself. Without a
        // pad object all three buttons count as released and the motion is still delivered.
        bool left = source && source->IsMouseButtonDown(1);
        bool right = source && source->IsMouseButtonDown(3);
        bool middle = source && source->IsMouseButtonDown(2);
        OnMouseMove(pad.x, pad.y, pad.value1, pad.value2, left, right, middle, true);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case PAD_MOUSE_DOWN: {
        // Both sources share this case, and the type decides which layout is read: the pad record
        // keeps the button number in its control byte, SDL's event in its button member.
        _usedJoystick = event->type == PAD_MOUSE_DOWN;
        Uint8 button = event->type == PAD_MOUSE_DOWN ? pad.control : event->button.button;
        Uint16 x = event->type == PAD_MOUSE_DOWN ? pad.x : event->button.x;
        Uint16 y = event->type == PAD_MOUSE_DOWN ? pad.y : event->button.y;
        switch (button) {
        case 1: OnLButtonDown(x, y); break;
        case 2: OnMButtonDown(x, y); break;
        case 3: OnRButtonDown(x, y); break;
        // SDL 1.2 reports a wheel step as a press of button 4 or 5, so the wheel is handled among
        // the buttons.
        case 4: OnWheelButtonUp(x, y); break;
        case 5: OnWheelButtonDown(x, y); break;
        default: break;
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
    case PAD_MOUSE_UP: {
        _usedJoystick = event->type == PAD_MOUSE_UP;
        Uint8 button = event->type == PAD_MOUSE_UP ? pad.control : event->button.button;
        Uint16 x = event->type == PAD_MOUSE_UP ? pad.x : event->button.x;
        Uint16 y = event->type == PAD_MOUSE_UP ? pad.y : event->button.y;
        // Releases of the wheel's buttons 4 and 5 fall to the default, because the press has
        // already reported the step.
        switch (button) {
        case 1: OnLButtonUp(x, y); break;
        case 2: OnMButtonUp(x, y); break;
        case 3: OnRButtonUp(x, y); break;
        default: break;
        }
        break;
    }
    case SDL_JOYAXISMOTION:
        _usedJoystick = true;
        OnJoyAxis(event->jaxis.which, event->jaxis.axis, event->jaxis.value);
        break;
    case SDL_JOYBALLMOTION:
        _usedJoystick = true;
        OnJoyBall(event->jball.which, event->jball.ball, event->jball.xrel, event->jball.yrel);
        break;
    case SDL_JOYHATMOTION:
        _usedJoystick = true;
        OnJoyHat(event->jhat.which, event->jhat.hat, event->jhat.value);
        break;
    case SDL_JOYBUTTONDOWN:
        _usedJoystick = true;
        OnJoyButtonDown(event->jbutton.which, event->jbutton.button);
        break;
    case SDL_JOYBUTTONUP:
        _usedJoystick = true;
        OnJoyButtonUp(event->jbutton.which, event->jbutton.button);
        break;
    case PAD_TRIGGER:
        _usedJoystick = true;
        OnJoystickTrigger(pad.pad, pad.control, pad.value1, pad.value2);
        break;
    case PAD_BUTTON_DOWN:
        _usedJoystick = true;
        OnJoystickButtonDown(pad.pad, pad.control);
        break;
    case PAD_BUTTON_UP:
        _usedJoystick = true;
        OnJoystickButtonUp(pad.pad, pad.control);
        break;
    case PAD_STICK_A:
    case PAD_STICK_B:
        _usedJoystick = true;
        // The event type goes along as the kind, letting one handler tell PAD_STICK_A (203) from
        // PAD_STICK_B (204).
        OnJoystickMove(pad.pad, event->type, pad.control, pad.value1, pad.value2);
        break;
    case SDL_VIDEORESIZE:
        OnResize(event->resize.w, event->resize.h);
        break;
    case SDL_VIDEOEXPOSE:
        OnExpose();
        break;
    // Listed so that they are dropped here; without these cases they would reach OnUser through
    // the default.
    case SDL_QUIT:
    case SDL_SYSWMEVENT:
        break;
    default:
        // Any type without a case above arrives here, SDL's user events among them.
        OnUser(event->type, event->user.code, event->user.data1, event->user.data2);
        break;
    }
}

bool EventHandler::FilterEvent(SDL_Event*) { return false; }
void EventHandler::OnInputFocus() {}
void EventHandler::OnInputBlur() {}
void EventHandler::OnMouseFocus() {}
void EventHandler::OnMouseBlur() {}
void EventHandler::ResetScreenMode() {}
void EventHandler::OnMinimize() {}
void EventHandler::OnRestore() {}
void EventHandler::OnKeyDown(SDLKey, SDLMod, unsigned short) {}
void EventHandler::OnKeyUp(SDLKey, SDLMod, unsigned short) {}
void EventHandler::OnMouseMove(unsigned short, unsigned short, short, short, bool, bool, bool, bool) {}
void EventHandler::OnLButtonDown(unsigned short, unsigned short) {}
void EventHandler::OnLButtonUp(unsigned short, unsigned short) {}
void EventHandler::OnRButtonDown(unsigned short, unsigned short) {}
void EventHandler::OnRButtonUp(unsigned short, unsigned short) {}
void EventHandler::OnMButtonDown(unsigned short, unsigned short) {}
void EventHandler::OnMButtonUp(unsigned short, unsigned short) {}
void EventHandler::OnWheelButtonDown(unsigned short, unsigned short) {}
void EventHandler::OnWheelButtonUp(unsigned short, unsigned short) {}
void EventHandler::OnJoyAxis(unsigned char, unsigned char, short) {}
void EventHandler::OnJoyButtonDown(unsigned char, unsigned char) {}
void EventHandler::OnJoyButtonUp(unsigned char, unsigned char) {}
void EventHandler::OnJoyHat(unsigned char, unsigned char, unsigned char) {}
void EventHandler::OnJoyBall(unsigned char, unsigned char, short, short) {}
void EventHandler::OnJoystickMove(unsigned char, unsigned char, unsigned char, short, short) {}
void EventHandler::OnJoystickButtonDown(unsigned char, unsigned char) {}
void EventHandler::OnJoystickButtonUp(unsigned char, unsigned char) {}
void EventHandler::OnJoystickTrigger(unsigned char, unsigned char, short, short) {}
void EventHandler::OnResize(int, int) {}
void EventHandler::OnExpose() {}
void EventHandler::OnUser(unsigned char, int, void*, void*) {}
