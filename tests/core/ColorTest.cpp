/*
 * Checks colour arithmetic, the named colours and the view of a colour as an SDL_Color. Operator
 * results are compared by a table, alpha included; the second test covers comparison without alpha
 * and the shared bytes.
 */
#include <gtest/gtest.h>

#include "core/Color.h"

namespace {

struct ColorCase {
    const char* what;
    Color result;
    Color expected;
};

}  // namespace

TEST(Color, ArithmeticAsATable)
{
    // Sums and differences stop at 255 and 0, but the integer product keeps the low byte: 200 * 2
    // = 400, and 400 - 256 = 144. A factor of zero or less, or a divisor of zero, clears alpha
    // too; the other integer rows keep it.
    const ColorCase cases[] = {
        {"sum saturates", Color(200, 100, 50, 255) + Color(100, 100, 100, 100), Color(255, 200, 150, 255)},
        {"difference saturates", Color(10, 10, 10, 10) - Color(20, 5, 20, 20), Color(0, 5, 0, 0)},
        {"colour multiply", Color(255, 128, 0, 7) * Color(128, 255, 255, 0), Color(128, 128, 0, 7)},
        {"integer multiply wraps", Color(200, 10, 10, 90) * 2, Color(144, 20, 20, 90)},
        {"multiply by zero", Color(200, 10, 10, 90) * 0, Color(0, 0, 0, 0)},
        {"multiply by negative", Color(200, 10, 10, 90) * -3, Color(0, 0, 0, 0)},
        {"divide", Color(200, 11, 10, 90) / 2, Color(100, 5, 5, 90)},
        {"divide by zero", Color(200, 11, 10, 90) / 0, Color(0, 0, 0, 0)},
        {"or keeps left alpha", Color(0x0F, 0, 1, 9) | Color(0xF0, 2, 1, 200), Color(0xFF, 2, 1, 9)},
        {"and", Color(0x0F, 3, 1, 9) & Color(0xFF, 2, 0, 200), Color(0x0F, 2, 0, 9)},
        {"xor", Color(0x0F, 3, 1, 9) ^ Color(0xFF, 2, 1, 200), Color(0xF0, 1, 0, 9)},
        {"invert keeps alpha", ~Color(0, 255, 15, 77), Color(255, 0, 240, 77)},
        {"light red", Color::LightRed(100, 255), Color(255, 100, 100, 255)},
        {"yellow", Color::Yellow(9), Color(9, 9, 0, 255)},
        {"black is a grey level", Color::Black(30), Color(30, 30, 30, 255)},
        {"dark magenta", Color::DarkMagenta(200), Color(200, 0, 200, 255)},
    };
    for (const ColorCase& c : cases) {
        // Names the failing row, since all rows share one check.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(Color, EqualsIgnoresAlphaAndBytesReadAsSdlColor)
{
    Color a(1, 2, 3, 4);
    const Color b(1, 2, 3, 200);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    // The conversion gives a pointer into the colour itself, so writing through it changes the
    // colour. Alpha lies in SDL's unused byte.
    SDL_Color* view = a;
    EXPECT_EQ(static_cast<void*>(view), static_cast<void*>(&a.R()));
    EXPECT_EQ(view->b, 3);
    EXPECT_EQ(view->unused, 4);
    view->g = 99;
    EXPECT_EQ(a.GetG(), 99);
    const SDL_Color copy = a;
    EXPECT_EQ(copy.r, 1);
    EXPECT_EQ(Color().GetA(), 255);
}
