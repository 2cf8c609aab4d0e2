// FamilyTreeNodeLine is one text line of a card's front. It stands in the
// card's own cast at the card's full size, where the layout places it, but
// it is not painted into the card's picture: the card shows that picture
// scaled (a quarter of its size on the tree), and text scaled as a picture
// is small and blurred. The card paints each line itself over its picture,
// rendered in the line's face at the size the card is shown at, its
// baseline and its centre where the scaled line would stand.
//
// Ownership: the line belongs to the card's cast, and so does the rendering
// it shows (a hidden member of the same cast). The fonts come from the tree's SizedFonts.
#pragma once

#include "stage/CastMemberTextImage.h"

class Canvas;
class Rectangle;
class SizedFonts;

class FamilyTreeNodeLine : public CastMemberTextImage {
public:
    FamilyTreeNodeLine(Cast* cast, const wstring16& text, Font* font, const Color& color, int priority);
    ~FamilyTreeNodeLine() override;

    // The face's point size for a card shown at scale (at least kSmallestSize).
    static int ShownSize(int size, float scale);
    static constexpr int kSmallestSize = 6;

    // Paints the line as shown on a card whose scaled picture stands at
    // (left, top) at scales sx and sy, faded to alpha, within dirty.
    void PaintOnCard(Canvas* canvas, Rectangle* dirty, int left, int top, float sx, float sy, int alpha,
                     SizedFonts* fonts);
    // Where the last painting put the line on the screen, and its rendering.
    CastMemberTextImage* GetShown() const { return _shown; }
    // The font of that rendering (a sized font the rendering holds); null
    // without one.
    const Font* GetShownFont() const { return _shown ? _shownFont : nullptr; }
    // The rendering goes (at the end of the frame) and the sized font it
    // used is forgotten; the next painting renders the line again.
    void ReleaseShown();

    // --- CastMember ---
    // Nothing: the card paints the line (PaintOnCard).
    void Paint(Canvas* canvas, Rectangle* dirty) override;

private:
    // The rendering for the size, made again when the size, the text, the
    // font or the colour changed.
    void Render(Font* font, int shadowDistance);

    CastMemberTextImage* _shown = nullptr;         // the cast's, hidden: only the card paints it
    Font* _shownFont = nullptr;
    wstring16 _shownText;
    int _shownShadow = -1;
};
