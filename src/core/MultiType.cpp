/*
 * Converts between doubles, 16-bit text and ints. The text work goes through narrow stack buffers
 * and to_chars or from_chars, so the C locale never changes the decimal point, and input that
 * cannot be read as a number gives 0.
 */
#include "core/MultiType.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

wstring16 Widen(const char* begin, const char* end)
{
    wstring16 out;
    out.reserve(static_cast<size_t>(end - begin));
    for (const char* p = begin; p < end; ++p) {
        out.push_back(static_cast<char16>(static_cast<unsigned char>(*p)));
    }
    return out;
}

}  // namespace

wstring16 MultiType::FromNumber(double number)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
    char* end = result.ptr;
    // The exponent is written with at least three digits.
    char* e = static_cast<char*>(std::memchr(buffer, 'e', static_cast<size_t>(end - buffer)));
    // Four characters from the e mean a two-digit exponent: 1234567 comes out as 1.23457e+06 and
    // is rewritten to 1.23457e+006. Three-digit exponents are left alone.
    if (e && end - e == 4) {
        char sign = e[1];
        char d1 = e[2];
        char d2 = e[3];
        e[1] = sign;
        e[2] = '0';
        e[3] = d1;
        e[4] = d2;
        end = e + 5;
    }
    return Widen(buffer, end);
}

wstring16 MultiType::Fixed(double number)
{
    // The largest double needs 309 digits, a sign, the point and six decimals, 317 characters in
    // all.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 6);
    if (result.ec != std::errc()) {
        return u"0.000000";
    }
    return Widen(buffer, result.ptr);
}

double MultiType::ToNumber(const wstring16& text)
{
    // Only a bounded prefix can matter: blanks, a sign and the number.
    char narrow[512];
    size_t n = 0;
    size_t i = 0;
    while (i < text.size() && n + 1 < sizeof narrow) {
        narrow[n++] = static_cast<char>(text[i++] & 0xFF);
    }
    narrow[n] = 0;
    const char* p = narrow;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') {
        ++p;
    }
    // from_chars accepts no leading plus, so one is skipped; "+-5" keeps its plus and gives 0.
    if (*p == '+' && p[1] != '-' && p[1] != '+') {
        ++p;
    }
    double value = 0;
    auto result = std::from_chars(p, narrow + n, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return 0;
    }
    return result.ec == std::errc() ? value : 0;
}

int MultiType::NumberToInt(double number)
{
    if (std::isnan(number))
        return 0;
    // Limits are checked before the cast, since converting an out-of-range double to int is
    // undefined. Inside them -2.7 becomes -2.
    if (number <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (number >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::trunc(number));
}
