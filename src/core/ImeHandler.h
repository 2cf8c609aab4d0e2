// The input-method handler the main loop and key dispatch consult when one
// exists. This program never creates one: the input-method queue
// (core/InputMethod.h) has no back-end on Linux, and typed characters come
// through SDL's UNICODE key events. The interface is what the callers use.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"

class ImeHandler : public Debug {
public:
    ImeHandler() { SetName(u"ImeHandler"); }
    virtual void ImeCheck() {}
    // 0 swallows the key.
    virtual int OnKeyDown(SDLKey, SDLMod, unsigned short) { return 1; }
    virtual int OnKeyUp(SDLKey, SDLMod, unsigned short) { return 1; }
};
