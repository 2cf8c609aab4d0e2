// An RGBA colour of four bytes, red, green, blue and alpha in this order, so
// that the bytes read as an SDL_Color whose fourth byte is the alpha. Sums
// saturate; the integer multiply keeps each product modulo 256.
#pragma once

#include <SDL/SDL.h>

class Color {
public:
    using uchar = unsigned char;

    Color() = default;
    Color(uchar r, uchar g, uchar b, uchar a = 255) : _r(r), _g(g), _b(b), _a(a) {}
    Color(const Color& other) = default;
    virtual ~Color() = default;
    Color& operator=(const Color& other) = default;

    uchar GetR() const { return _r; }
    uchar GetG() const { return _g; }
    uchar GetB() const { return _b; }
    uchar GetA() const { return _a; }
    void SetR(uchar v) { _r = v; }
    void SetG(uchar v) { _g = v; }
    void SetB(uchar v) { _b = v; }
    void SetA(uchar v) { _a = v; }
    uchar& R() { return _r; }
    uchar& G() { return _g; }
    uchar& B() { return _b; }
    uchar& A() { return _a; }

    // The colour's own four bytes, seen as an SDL_Color.
    operator SDL_Color*() { return reinterpret_cast<SDL_Color*>(&_r); }
    operator SDL_Color() const;

    // Red, green and blue equal; alpha ignored.
    bool Equals(const Color& other) const;
    bool operator==(const Color& other) const { return Equals(other) && _a == other._a; }
    bool operator!=(const Color& other) const { return !(*this == other); }

    Color& operator+=(const Color& other);
    Color& operator-=(const Color& other);
    Color& operator*=(const Color& other);
    Color& operator*=(int n);
    Color& operator/=(int n);
    Color& operator|=(const Color& other);
    Color& operator&=(const Color& other);
    Color& operator^=(const Color& other);
    Color operator+(const Color& other) const { return Color(*this) += other; }
    Color operator-(const Color& other) const { return Color(*this) -= other; }
    Color operator*(const Color& other) const { return Color(*this) *= other; }
    Color operator*(int n) const { return Color(*this) *= n; }
    Color operator/(int n) const { return Color(*this) /= n; }
    Color operator|(const Color& other) const { return Color(*this) |= other; }
    Color operator&(const Color& other) const { return Color(*this) &= other; }
    Color operator^(const Color& other) const { return Color(*this) ^= other; }
    Color operator~() const { return Color(uchar(~_r), uchar(~_g), uchar(~_b), _a); }

    // Named colours at a level v. The grey and dark names are the plain
    // ones under another name: the level alone decides how dark they are.
    static Color Red(uchar v = 255) { return Color(v, 0, 0); }
    static Color Green(uchar v = 255) { return Color(0, v, 0); }
    static Color Blue(uchar v = 255) { return Color(0, 0, v); }
    static Color Yellow(uchar v = 255) { return Red(v) | Green(v); }
    static Color Cyan(uchar v = 255) { return Green(v) | Blue(v); }
    static Color Magenta(uchar v = 255) { return Red(v) | Blue(v); }
    static Color White(uchar v = 255) { return Color(v, v, v); }
    static Color Black(uchar v = 0) { return White(v); }
    static Color DarkGray(uchar v = 64) { return White(v); }
    static Color LightGray(uchar v = 192) { return White(v); }
    static Color DarkRed(uchar v = 128) { return Red(v); }
    static Color DarkGreen(uchar v = 128) { return Green(v); }
    static Color DarkBlue(uchar v = 128) { return Blue(v); }
    static Color DarkYellow(uchar v = 128) { return Yellow(v); }
    static Color DarkCyan(uchar v = 128) { return Cyan(v); }
    static Color DarkMagenta(uchar v = 128) { return Magenta(v); }
    // white: the level of the other channels; v: the hue's level.
    static Color LightRed(uchar white, uchar v) { return Red(v) | White(white); }
    static Color LightGreen(uchar white, uchar v) { return Green(v) | White(white); }
    static Color LightBlue(uchar white, uchar v) { return Blue(v) | White(white); }
    static Color LightYellow(uchar white, uchar v) { return Yellow(v) | White(white); }
    static Color LightCyan(uchar white, uchar v) { return Cyan(v) | White(white); }
    static Color LightMagenta(uchar white, uchar v) { return Magenta(v) | White(white); }

private:
    uchar _r = 0;
    uchar _g = 0;
    uchar _b = 0;
    uchar _a = 255;
};
