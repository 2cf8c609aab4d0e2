#include "familytree/FamilyTreeNodePortrait.h"

#include <algorithm>

#include "core/Rectangle.h"
#include "stage/Canvas.h"

FamilyTreeNodePortrait::FamilyTreeNodePortrait(Cast* cast, const wstring16& image, int x, int y, int priority)
    : CastMemberImage(cast, image, x, y, priority, false)
{
    SetName(u"FamilyTreeNodePortrait");
}

void FamilyTreeNodePortrait::Paint(Canvas* canvas, Rectangle* area)
{
    if (_rightClipWidth <= 0 || !canvas) {
        CastMemberImage::Paint(canvas, area);
        return;
    }
    // The clip is the part of the drawn picture left of the cut, within the
    // area being painted: the cut stays at the picture's right edge
    // whatever area the screen repaints.
    const int x = GetScaledX();
    const int y = GetScaledY();
    const int right = x + std::max(0, GetScaledWidth() - _rightClipWidth);
    const int bottom = y + GetScaledHeight();
    int left = x;
    int top = y;
    int clipRight = right;
    int clipBottom = bottom;
    if (area) {
        left = std::max(left, int(area->x));
        top = std::max(top, int(area->y));
        clipRight = std::min(clipRight, area->x + area->w);
        clipBottom = std::min(clipBottom, area->y + area->h);
    }
    if (clipRight <= left || clipBottom <= top)
        return;
    Rectangle clip(short(left), short(top), short(clipRight - left), short(clipBottom - top));
    CastMemberImage::Paint(canvas, &clip);
}
