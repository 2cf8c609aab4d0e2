/*
 * Forwards presses and moves to the base image only while the space's board is in play; otherwise
 * both handlers return false.
 */
#include "board/OrbelCatcher.h"

#include "board/OrbelBoard.h"
#include "board/OrbelSpace.h"

OrbelCatcher::OrbelCatcher(Cast* cast, const wstring16& image, int x, int y, int priority, OrbelSpace* space)
    : CastMemberImage(cast, image, x, y, priority, false), _space(space)
{
    SetName(u"OrbelCatcher");
    UseTransparency(true);
    DeleteOnRemovedFromCast(true);
}

bool OrbelCatcher::MouseDown(int x, int y, int button)
{
    // Test order matters: a null space or board returns false before it is dereferenced.
    if (!_space || !_space->Board() || !_space->Board()->IsInPlay()) return false;
    return CastMemberImage::MouseDown(x, y, button);
}

bool OrbelCatcher::MouseMove(int x, int y, bool inside)
{
    // Rechecked on every move, so forwarding stops once play ends, even after an accepted press.
    if (!_space || !_space->Board() || !_space->Board()->IsInPlay()) return false;
    return CastMemberImage::MouseMove(x, y, inside);
}
