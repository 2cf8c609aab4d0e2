/*
 * Widens through unsigned char, so byte 0xE9 becomes 0x00E9, not 0xFFE9.
 */
#include "core/Text.h"

wstring16 AsciiTo16(const std::string& ascii)
{
    wstring16 out;
    out.reserve(ascii.size());
    for (unsigned char c : ascii) {
        out.push_back(static_cast<char16>(c));
    }
    return out;
}
