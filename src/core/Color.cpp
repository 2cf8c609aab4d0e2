/*
 * Does colour arithmetic in place, component by component, on 8-bit values. Adding and subtracting
 * colours clamp and include _a; the other operators leave _a alone, except that an integer factor
 * or divisor of 0 or less replaces the whole colour with Color(0, 0, 0, 0). Equals ignores _a.
 */
#include "core/Color.h"

#include <algorithm>

namespace {

using uchar = Color::uchar;

uchar AddSaturated(uchar a, uchar b)
{
    // The sum is an int, so 200 + 100 reaches min as 300 and gives 255 instead of wrapping to 44.
    return uchar(std::min(255, a + b));
}

uchar SubtractSaturated(uchar a, uchar b)
{
    // Likewise 50 - 80 is -30 and gives 0.
    return uchar(std::max(0, a - b));
}

}  // namespace

Color::operator SDL_Color() const
{
    SDL_Color c;
    c.r = _r;
    c.g = _g;
    c.b = _b;
    c.unused = _a;
    return c;
}

bool Color::Equals(const Color& other) const
{
    return _r == other._r && _g == other._g && _b == other._b;
}

Color& Color::operator+=(const Color& other)
{
    _r = AddSaturated(_r, other._r);
    _g = AddSaturated(_g, other._g);
    _b = AddSaturated(_b, other._b);
    _a = AddSaturated(_a, other._a);
    return *this;
}

Color& Color::operator-=(const Color& other)
{
    _r = SubtractSaturated(_r, other._r);
    _g = SubtractSaturated(_g, other._g);
    _b = SubtractSaturated(_b, other._b);
    _a = SubtractSaturated(_a, other._a);
    return *this;
}

Color& Color::operator*=(const Color& other)
{
    // Treats 255 as one and rounds down: 200 * 128 / 255 gives 100.
    _r = uchar(_r * other._r / 255);
    _g = uchar(_g * other._g / 255);
    _b = uchar(_b * other._b / 255);
    return *this;
}

Color& Color::operator*=(int n)
{
    if (n <= 0) return *this = Color(0, 0, 0, 0);
    // Products wrap modulo 256 on purpose: this is a bit pattern multiply,
    // not a brightness scale.
    _r = uchar((unsigned(_r) * unsigned(n)) & 0xFF);
    // For example, 100 * 3 is 300, stored as 44.
    _g = uchar((unsigned(_g) * unsigned(n)) & 0xFF);
    _b = uchar((unsigned(_b) * unsigned(n)) & 0xFF);
    return *this;
}

Color& Color::operator/=(int n)
{
    // Also keeps a zero divisor from reaching the divisions below.
    if (n <= 0) return *this = Color(0, 0, 0, 0);
    _r = uchar(_r / n);
    _g = uchar(_g / n);
    _b = uchar(_b / n);
    return *this;
}

Color& Color::operator|=(const Color& other)
{
    _r |= other._r;
    _g |= other._g;
    _b |= other._b;
    return *this;
}

Color& Color::operator&=(const Color& other)
{
    _r &= other._r;
    _g &= other._g;
    _b &= other._b;
    return *this;
}

Color& Color::operator^=(const Color& other)
{
    _r ^= other._r;
    _g ^= other._g;
    _b ^= other._b;
    return *this;
}
