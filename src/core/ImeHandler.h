// The input-method handler the main loop and key dispatch consult when one
// exists. This program never creates one; the interface is what they call.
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
