/*
 * Turns definition text into doubles and back with std::from_chars and std::to_chars, going
 * through plain ASCII in both directions.
 */
#include "board/OrbelBoardConfig.h"

#include <charconv>
#include <string>

double OrbelBoardConfig::ToNumber(const wstring16& text)
{
    // The leading number of the text, as the C runtime's atof reads it; no
    // number gives 0.
    std::string narrow;
    narrow.reserve(text.size());
    for (char16 c : text) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    size_t start = narrow.find_first_not_of(" \t");
    if (start == std::string::npos) return 0.0;
    // std::from_chars takes a minus sign but rejects a plus, so "+5" must lose its sign to read as
    // 5.
    if (narrow[start] == '+') ++start;
    double value = 0.0;
    const char* first = narrow.data() + start;
    auto result = std::from_chars(first, narrow.data() + narrow.size(), value, std::chars_format::general);
    // A value beyond the range of a double, such as "1e999", gives 0 as well.
    if (result.ec != std::errc()) return 0.0;
    return value;
}

wstring16 OrbelBoardConfig::FormatNumber(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) return u"0.000000";
    return AsciiTo16(std::string(buffer, result.ptr));
}
