// The lock plate over a goal-lock space: it keeps the space from turning
// gold until the board opens it. A click on it only rattles it; its opening
// picture runs the lock animation's state 25, whose cue point 25 ends the
// opening. A plate larger than its cell takes presses only in the middle
// 41 x 41 square, so its rim never steals a neighbour's click. Owned by its
// cast.
#pragma once

#include "board/OrbelSpaceOverlay.h"

class GoalLock : public OrbelSpaceOverlay {
public:
    static constexpr int kClassMemberType = 109;
    static constexpr int kStateOpening = 25;

    GoalLock(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority);

    int GetClassMemberType() const override { return kClassMemberType; }
};
