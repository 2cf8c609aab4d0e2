// Static text functions: tokenizing, splitting, trimming, case folding,
// thousands grouping, URL escaping, and measuring, line splitting and word
// wrapping of text in a TrueType font (the font's TrueType handle is passed).
#pragma once

#include <SDL/SDL_ttf.h>

#include <locale>
#include <string>
#include <vector>

#include "core/Text.h"
#include "core/Dimension.h"

class StringUtils {
public:
    // Appends the runs of characters not in delimiters; with keepDelimiters
    // also the delimiter runs that lie between two tokens.
    static void Tokenize(const wstring16& text, std::vector<wstring16>& tokens, const wstring16& delimiters,
                         bool keepDelimiters = false);
    // Appends the pieces between occurrences of separator (empty ones too);
    // with keepSeparator each later piece begins with it. Gives the count.
    static int SplitString(const wstring16& text, const wstring16& separator, std::vector<wstring16>& pieces,
                           bool keepSeparator = false);
    // Without the blanks and tabs at both ends.
    static wstring16 Trim(const wstring16& text);
    // Only A to Z and a to z change.
    static void ToUpper(wstring16& text);
    static void ToLower(wstring16& text);
    // Groups of three digits joined by the locale's thousands separator.
    static wstring16 FormatNum(int n, const std::locale& locale);
    static wstring16 URLEncode(const wstring16& text);
    static std::string URLDecode(const std::string& text);

    static Dimension TextDim(const wstring16& text, TTF_Font* font);
    // Appends every line (split at line feeds); gives the number of entries
    // in lines, counting those it held before.
    static int ParseStr(const wstring16& text, std::vector<wstring16>& lines, Dimension& size, TTF_Font* font);
    static int ParseStr(const wstring16& text, std::vector<wstring16>& lines, TTF_Font* font);
    static void WordWrap(const wstring16& text, std::vector<wstring16>& lines, int width, TTF_Font* font);
};
