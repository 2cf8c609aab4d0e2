// How one text of a card's back is drawn: colour, font, place (or the
// adjustment from its title), shadow offset, justification, priority, width
// and letter spacing, as the tree settings give them. The font belongs to
// the resource registry; a style may hold none. A plain record read by the
// card's back, so its fields are public, without the member underscore.
#pragma once

#include "core/Color.h"
#include "core/Pt.h"

class Font;

struct FamilyTreeTextStyle {
    // Marks a place that is not configured.
    static constexpr int kUnsetX = -1234;

    Color color;
    Font* font = nullptr;
    Pt pos;
    Pt shadow;
    int justify = 1;
    int priority = 80;
    int spacing = 0;
    int width = 0;
};
