// Told by a text entry field of Enter and of every key it takes; the owner
// of the field (a dialog, the sign-in screen) implements it.
#pragma once

#include <SDL/SDL.h>

#include "core/Text.h"

class CastMember;

class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual void OnEnterKey(CastMember* /*member*/, wstring16 /*text*/) {}
    virtual void OnKeyDown(CastMember* /*member*/, SDLKey /*key*/, SDLMod /*mod*/, unsigned short /*unicode*/,
                           bool /*alphanumeric*/, wstring16 /*text*/) {}
};
