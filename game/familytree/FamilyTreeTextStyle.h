// How one text of a card's back is drawn: colour, font, place (or the
// adjustment from its title), shadow offset, justification, priority, width
// and letter spacing, as the tree settings give them. The font belongs to
// the resource registry; a style may hold none.
#pragma once

#include "core/Color.h"
#include "core/Pt.h"

class Font;

struct FamilyTreeTextStyle {
    // Marks a place that is not configured.
    static constexpr int kUnsetX = -1234;

    Color _color;
    Font* _font = nullptr;
    Pt _pos;
    Pt _shadow;
    int _justify = 1;
    int _priority = 80;
    int _spacing = 0;
    int _width = 0;
};
