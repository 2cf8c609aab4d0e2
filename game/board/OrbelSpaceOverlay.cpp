/*
 * Sets up the image member the overlays share and filters its presses: MouseDown returns false
 * without a space or board, or in preview mode, and otherwise leaves the answer to
 * CastMemberImage.
 */
#include "board/OrbelSpaceOverlay.h"

#include "board/OrbelBoard.h"
#include "board/OrbelSpace.h"

OrbelSpaceOverlay::OrbelSpaceOverlay(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image,
                                     int priority, const char16* name)
    : CastMemberImage(cast, image, x, y, priority, false), _space(space)
{
    SetName(name);
    UseTransparency(true);
    DeleteOnRemovedFromCast(true);
}

bool OrbelSpaceOverlay::MouseDown(int x, int y, int button)
{
    if (!_space || !_space->Board() || _space->Board()->IsPreviewMode()) return false;
    return CastMemberImage::MouseDown(x, y, button);
}
