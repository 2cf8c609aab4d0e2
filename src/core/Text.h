// The engine's text type and the few helpers every file needs.
// All text is UTF-16 in 16-bit units; wchar_t is never used because it is
// 32 bits wide on Linux.
#pragma once

#include <string>

using wstring16 = std::u16string;
using char16 = char16_t;

// Widens 7-bit ASCII (literals, numbers printed by the C library) to 16 bits.
wstring16 AsciiTo16(const std::string& ascii);
