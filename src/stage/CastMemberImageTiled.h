// CastMemberImageTiled is an image member that covers an area of its own
// size with its picture laid down again and again, left to right and top to
// bottom from the member's corner; tiles at the area's right and bottom
// edges are cut off. A layer of one colour over the whole screen (the dark
// overlay behind a dialog) then needs only a strip of that colour, not a
// picture of the screen's size: each pixel shows what the whole picture
// would show there. It moves and fades (member alpha) like any image member;
// it is not scaled, rotated or skewed, and has no drop shadow.
#pragma once

#include "stage/CastMemberImage.h"

class CastMemberImageTiled : public CastMemberImage {
public:
    // The registered picture key, tiled over w by h pixels from (x, y).
    CastMemberImageTiled(Cast* cast, const wstring16& key, int x, int y, int w, int h, int priority);
    // The member takes the image over.
    CastMemberImageTiled(Cast* cast, Image* image, int x, int y, int w, int h, int priority);

    // --- CastMemberImage ---
    // A new picture is tiled over the same area.
    void SetImage(Image* image) override;
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    // The whole area where one tile alone would be opaque.
    bool GetOpaqueArea(Rectangle& area) override;
    // A point answers as the tile under it.
    int GetOnPixelAlpha(int x, int y) override;
    bool OnPixel(int x, int y) override;

private:
    void CoverArea();
    // Moves a point of the area onto the first tile; false outside the area.
    bool OntoFirstTile(int& x, int& y);

    int _areaW;
    int _areaH;
};
