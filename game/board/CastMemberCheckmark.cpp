/*
 * Paints an image up to a movable vertical limit by narrowing the dirty area before the base class
 * paints it; changing the limit asks for a repaint.
 */
#include "board/CastMemberCheckmark.h"

#include <algorithm>

#include "core/Rectangle.h"
#include "stage/Canvas.h"

CastMemberCheckmark::CastMemberCheckmark(Cast* cast, const wstring16& imageName, int x, int y)
    : CastMemberImage(cast, imageName, x, y, kPriority, false), _imageName(imageName)
{
    SetName(u"CastMemberCheckmark");
}

void CastMemberCheckmark::Paint(Canvas* canvas, Rectangle* dirty)
{
    if (!canvas)
        return;
    Rectangle area = dirty ? *dirty : canvas->GetClipRect();
    // Whatever lies right of the limit stays as the members below left it.
    const int right = std::min<int>(area.x + area.w, _revealLimit);
    if (right <= area.x)
        return;
    // An area from x 100 to 150 with the limit at 120 is painted 20 wide; at 100 or less nothing
    // is painted.
    area.w = short(right - area.x);
    CastMemberImage::Paint(canvas, &area);
}

void CastMemberCheckmark::SetRevealLimit(int x)
{
    if (x == _revealLimit)
        return;
    _revealLimit = x;
    Repaint();
}
