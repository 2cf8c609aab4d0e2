// What the main loop and the key dispatch ask of the application's
// input-method handler when one is set: a check once per pass of the loop,
// and every key first (0 swallows it, while the editor composes). The
// dialogs' ImeHandler answers it; the application does not own it.
#pragma once

#include <SDL/SDL.h>

class ImeHook {
public:
    virtual ~ImeHook() = default;
    virtual void ImeCheck() = 0;
    virtual int OnKeyDown(SDLKey key, SDLMod mod, unsigned short character) = 0;
    virtual int OnKeyUp(SDLKey key, SDLMod mod, unsigned short character) = 0;
};
