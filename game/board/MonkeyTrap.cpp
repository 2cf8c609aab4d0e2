/*
 * Builds an overlay that has input, clicks and dragging switched off from the start.
 */
#include "board/MonkeyTrap.h"

MonkeyTrap::MonkeyTrap(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority)
    : OrbelSpaceOverlay(x, y, space, cast, image, priority, u"MonkeyTrap")
{
    AllowInput(false);
    AllowClicks(false);
    AllowDragging(false);
}
