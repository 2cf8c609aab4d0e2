/*
 * Sets up a clickable, undraggable overlay with its own click sound.
 */
#include "board/GoalLock.h"

GoalLock::GoalLock(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority)
    : OrbelSpaceOverlay(x, y, space, cast, image, priority, u"GoalLock")
{
    AllowInput(true);
    AllowClicks(true);
    AllowDragging(false);
    SetMouseDownSound(u"AU_LOCK_CLICK");
    const int w = GetW();
    const int h = GetH();
    // A 60 x 60 plate puts it at (11, 11).
    if (w > 40 && h > 40) SetHotRect((w - 40) / 2 + 1, (h - 40) / 2 + 1, 41, 41);
}
