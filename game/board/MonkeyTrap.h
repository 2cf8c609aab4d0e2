// The cage over a monkey-trap space. It catches a monkey swapped onto it
// (its animation's state 5), lets it go (state 10, whose cue point 10 the
// space hears) and idles while it holds one (state 15); it takes no input,
// so presses reach the space and the monkey. Owned by its cast.
#pragma once

#include "board/OrbelSpaceOverlay.h"

class MonkeyTrap : public OrbelSpaceOverlay {
public:
    static constexpr int kClassMemberType = 108;
    // The states of the trap's animation configuration the board starts.
    static constexpr int kStateTrapped = 5;
    static constexpr int kStateEscape = 10;
    static constexpr int kStateIdle = 15;

    MonkeyTrap(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority);

    int GetClassMemberType() const override { return kClassMemberType; }
};
