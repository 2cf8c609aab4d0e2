// The value a configuration lookup gives: one 16-bit text that converts to a
// number on demand (leading number of the text, 0 when there is none). A
// number becomes text with six significant digits. Conversions never depend
// on the process's locale.
#pragma once

#include <utility>

#include "core/Text.h"

class MultiType {
public:
    MultiType() = default;
    MultiType(const wstring16& text) : _text(text) {}
    MultiType(wstring16&& text) : _text(std::move(text)) {}
    MultiType(const char16* text) : _text(text ? text : u"") {}
    MultiType(const MultiType& other) = default;
    MultiType(MultiType&& other) noexcept = default;
    MultiType(double number) : _text(FromNumber(number)) {}

    MultiType& operator=(const MultiType& other) = default;
    MultiType& operator=(MultiType&& other) noexcept = default;
    MultiType& operator=(const wstring16& text)
    {
        _text = text;
        return *this;
    }
    MultiType& operator=(double number)
    {
        _text = FromNumber(number);
        return *this;
    }

    operator wstring16() const { return _text; }
    operator double() const { return ToNumber(_text); }
    const wstring16& Text() const { return _text; }
    const char16* c_str() const { return _text.c_str(); }

    bool operator==(const wstring16& text) const { return _text == text; }
    bool operator!=(const wstring16& text) const { return _text != text; }
    bool operator==(const char16* text) const { return _text == text; }
    bool operator!=(const char16* text) const { return _text != text; }

    // Six significant digits, the C library's "%g", with a three-digit
    // exponent ("1e+006").
    static wstring16 FromNumber(double number);
    // The C library's atof on the text narrowed by low bytes.
    static double ToNumber(const wstring16& text);
    // "%f": six decimals.
    static wstring16 Fixed(double number);
    // A number of a configuration as an int: truncated toward zero, and
    // held within int whatever the file says (0 for not-a-number).
    static int NumberToInt(double number);

private:
    wstring16 _text;
};
