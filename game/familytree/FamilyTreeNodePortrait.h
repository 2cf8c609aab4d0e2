// FamilyTreeNodePortrait is the member's portrait on the back of a card. A
// member without a portrait of its own for the back shows its front's
// picture, shrunk; that picture is cut along its right edge by a few
// pixels so that it sits in the back's frame. The back's cast owns it.
#pragma once

#include "stage/CastMemberImage.h"

class FamilyTreeNodePortrait : public CastMemberImage {
public:
    FamilyTreeNodePortrait(Cast* cast, const wstring16& image, int x, int y, int priority);
    ~FamilyTreeNodePortrait() override = default;

    int GetRightClipWidth() const { return _rightClipWidth; }
    void SetRightClipWidth(int pixels) { _rightClipWidth = pixels; }

    // Paints as any image, leaving out the right clip of the picture as it
    // is drawn.
    void Paint(Canvas* canvas, Rectangle* area) override;

private:
    int _rightClipWidth = 0;            // pixels cut off the right edge when painted
};
