// The board's view of its definition file: the three lookups it makes in a
// section (text, colour, point), each with a default. A lookup never fails;
// an absent key gives the default and the default "NoDefault" reads as "0".
// The game binds it to the registered boards configuration; the headless
// tools and tests bind it to a parsed text. Not owned by the board.
#pragma once

#include "core/Text.h"
#include "core/Color.h"
#include "core/Pt.h"

class OrbelBoardConfig {
public:
    virtual ~OrbelBoardConfig() = default;

    virtual wstring16 Value(const wstring16& section, const wstring16& key, const wstring16& defaultText) = 0;
    virtual Color ValueAsColor(const wstring16& section, const wstring16& key, const Color& defaultColor) = 0;
    virtual Pt ValueAsPoint(const wstring16& section, const wstring16& key, const Pt& defaultPoint) = 0;
    // A name for log lines (the file the values come from).
    virtual wstring16 Describe() const = 0;

    // Number conversions shared by every user of a definition. They never
    // depend on the C library's locale, so "0.5" reads the same everywhere.
    static double ToNumber(const wstring16& text);
    static wstring16 FormatNumber(double value);   // six decimals, as "%f" would
};
