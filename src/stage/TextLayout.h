// TextLayout breaks a text into the lines of a text image and places a line
// within its box. Widths come from a measuring function, so the rules are the
// same for any font; the layout keeps nothing between calls.
#pragma once

#include <functional>
#include <vector>

#include "core/Text.h"

class TextLayout {
public:
    // The width of a piece of text in pixels, without letter spacing.
    using Measure = std::function<int(const wstring16&)>;

    // A margin kept free at the right of a line when an over-wide word is
    // cut into chunks.
    static constexpr int kChunkMargin = 25;

    // The lines of text wrapped to maxWidth: with atBreaks every "@" starts
    // a new line; lines break at spaces; a word wider than the whole width is
    // cut into chunks, each holding at least one character. An empty line
    // counts as a single space.
    static std::vector<wstring16> Wrap(const wstring16& text, int maxWidth, int spacing, bool atBreaks,
                                       const Measure& measure);
    // The x of a line textWidth wide in a box boxWidth wide: centred for 2,
    // right-aligned for 3, else at the left; never left of 0.
    static int JustifyX(int justification, int boxWidth, int textWidth);
};
