/*
 * Expands a printf-style format in one pass, taking the arguments in the order the format names
 * them. Plain units are copied, and each conversion is first collected as 8-bit text. Numbers and
 * pointers then go through snprintf and are widened, while texts and single characters go through
 * AppendPadded, which applies width and precision itself. Each argument must have the type its
 * conversion and length modifier call for, since va_arg cannot check it.
 */
#include "core/TextFormat.h"

#include <cstdio>
#include <cstring>

namespace {

// Appends one converted field, honouring width, precision and the '-' flag
// for the text conversions the C library cannot do on 16-bit strings.
void AppendPadded(wstring16& out, const wstring16& field, const std::string& spec)
{
    // The spec holds no conversion letter yet, only "%", flags, width and precision. A negative
    // "*" width also brings in a "-", which pads on the right as in C.
    bool left = spec.find('-') != std::string::npos;
    int width = 0;
    // -1 means no precision was given, as distinct from 0, which leaves no text at all.
    int precision = -1;
    size_t i = 1;
    while (i < spec.size() && std::strchr("-+ #0", spec[i])) {
        ++i;
    }
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
        width = width * 10 + (spec[i] - '0');
        ++i;
    }
    if (i < spec.size() && spec[i] == '.') {
        precision = 0;
        ++i;
        while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9') {
            precision = precision * 10 + (spec[i] - '0');
            ++i;
        }
    }
    // Precision cuts before the width pads: "%-6.3s" with "sound" gives "sou" and three blanks.
    wstring16 text = precision >= 0 ? field.substr(0, static_cast<size_t>(precision)) : field;
    // The comparison comes first because the unsigned subtraction would wrap for a text longer
    // than the width.
    size_t pad = width > static_cast<int>(text.size()) ? static_cast<size_t>(width) - text.size() : 0;
    if (!left) {
        out.append(pad, u' ');
    }
    out += text;
    if (left) {
        out.append(pad, u' ');
    }
}

}  // namespace

wstring16 TextFormat::Format(const char16* format, ...)
{
    va_list args;
    va_start(args, format);
    wstring16 out = FormatV(format, args);
    va_end(args);
    return out;
}

wstring16 TextFormat::FormatV(const char16* format, va_list args, size_t maxLength)
{
    wstring16 out;
    if (!format) {
        return out;
    }
    const char16* p = format;
    // The limit is tested only between pieces, so one long field may overshoot it; the cut at the
    // end takes care of that.
    while (*p && out.size() < maxLength) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        // Collect the conversion spec as 8-bit text: flags, width, precision,
        // length modifiers and the conversion letter.
        std::string spec = "%";
        ++p;
        if (*p == u'%') {
            out.push_back(u'%');
            ++p;
            continue;
        }
        // strchr also finds the terminating zero, hence the test of *p first. Units from 128 up
        // are passed as "x", which is in neither list; narrowed to char, 0x0130 would pass for
        // "0".
        while (*p && std::strchr("-+ #0123456789.*", static_cast<int>(*p < 128 ? *p : 'x'))) {
            if (*p == u'*') {
                // The argument is written into the spec as digits, so snprintf later needs only
                // the value: "%*d" with 5 becomes "%5d".
                spec += std::to_string(va_arg(args, int));
            } else {
                spec.push_back(static_cast<char>(*p));
            }
            ++p;
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", static_cast<int>(*p < 128 ? *p : 'x'))) {
            length.push_back(static_cast<char>(*p));
            ++p;
        }
        char16 conv = *p;
        // A format that ends inside a conversion drops the unfinished part.
        if (!conv) {
            break;
        }
        ++p;
        // Holds one converted number; snprintf cuts a longer one to 511 characters. Text fields do
        // not pass through it.
        char buffer[512];
        switch (conv) {
        case u's': {
            if (length == "l") {
                const char16* s = va_arg(args, const char16*);
                AppendPadded(out, s ? wstring16(s) : wstring16(u"(null)"), spec);
            } else {
                const char* s = va_arg(args, const char*);
                wstring16 w;
                // A null text prints as "(null)", here and for 16-bit text.
                for (const char* c = s ? s : "(null)"; *c; ++c) {
                    w.push_back(static_cast<char16>(static_cast<unsigned char>(*c)));
                }
                AppendPadded(out, w, spec);
            }
            break;
        }
        case u'c': {
            // A 16-bit unit passed through "..." arrives promoted to int.
            char16 c = static_cast<char16>(va_arg(args, int));
            AppendPadded(out, wstring16(1, c), spec);
            break;
        }
        case u'd': case u'i': case u'u': case u'x': case u'X': case u'o': {
            // The length modifier is kept so that snprintf reads the same size that va_arg takes
            // below. Arguments for "h" and "hh" arrive as int, and snprintf narrows them.
            std::string s = spec + length + static_cast<char>(conv);
            if (length == "ll" || length == "q" || length == "j") {
                std::snprintf(buffer, sizeof buffer, s.c_str(), va_arg(args, long long));
            } else if (length == "l" || length == "z" || length == "t") {
                std::snprintf(buffer, sizeof buffer, s.c_str(), va_arg(args, long));
            } else {
                std::snprintf(buffer, sizeof buffer, s.c_str(), va_arg(args, int));
            }
            out += AsciiTo16(buffer);
            break;
        }
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G': {
            // An "l" is left out because "%lf" and "%f" both take a double. Only "L" changes the
            // argument's type.
            std::string s = spec + static_cast<char>(conv);
            if (length == "L") {
                std::snprintf(buffer, sizeof buffer, (spec + "L" + static_cast<char>(conv)).c_str(),
                              va_arg(args, long double));
            } else {
                std::snprintf(buffer, sizeof buffer, s.c_str(), va_arg(args, double));
            }
            out += AsciiTo16(buffer);
            break;
        }
        case u'p': {
            // Flags, width and precision have no effect on a pointer.
            std::snprintf(buffer, sizeof buffer, "%p", va_arg(args, void*));
            out += AsciiTo16(buffer);
            break;
        }
        default:
            // An unknown conversion is copied as it stands.
            out += AsciiTo16(spec + length);
            // Added as a 16-bit unit, since it may lie outside ASCII. No argument is taken for the
            // letter.
            out.push_back(conv);
            break;
        }
    }
    if (out.size() > maxLength) {
        out.resize(maxLength);
    }
    return out;
}
