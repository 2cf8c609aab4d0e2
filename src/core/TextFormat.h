// printf-style formatting of 16-bit texts. The format is 16-bit text; "%ls"
// takes a const char16_t*, "%s" an 8-bit const char*, "%c" a 16-bit unit;
// every numeric conversion behaves as the C library's.
#pragma once

#include <cstdarg>

#include "core/Text.h"

class TextFormat {
public:
    // Formats at most maxLength units; longer results are cut.
    static wstring16 Format(const char16* format, ...);
    static wstring16 FormatV(const char16* format, va_list args, size_t maxLength = 100000);
};
