/*
 * Measures UTF-8 text and blends it into a picture, glyph by glyph, through FreeType. Measuring
 * and drawing both fetch a face from a shared cache, decode the text to code points and add up the
 * same glyph advances, so a measured width matches what is drawn. There is no kerning or line
 * breaking. A face that cannot be opened gives width 0 or false and leaves the picture untouched.
 */
#include "TextRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <utility>

namespace {

FT_Library Library()
{
    static FT_Library library = nullptr;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a failed start is remembered and not repeated on each call.
        tried = true;
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    return library;
}

// One face per file and size, opened on first use and kept for the run.
FT_Face Face(const std::string& file, int pixelSize)
{
    static std::map<std::pair<std::string, int>, FT_Face> faces;
    const auto key = std::make_pair(file, pixelSize);
    auto it = faces.find(key);
    if (it != faces.end())
        return it->second;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        face = nullptr;
    }
    // Failures are stored too, as null, so a bad path is tried once per size.
    faces[key] = face;
    return face;
}

// The code points of UTF-8 text; a broken sequence counts as one byte.
std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask strips the length bits of the lead byte: for C3 A9, C3 leaves 3, and 3 << 6 |
        // 29 hex gives E9, "é".
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = i + 1;
        for (int k = 0; k < extra && j < text.size(); ++k, ++j)
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        out.push_back(cp);
        i = j;
    }
    return out;
}

}  // namespace

std::string FontFile(const std::string& name)
{
    return std::string(ASSETGEN_FONT_DIR) + "/" + name;
}

int TextWidth(const std::string& fontFile, int pixelSize, const std::string& text)
{
    FT_Face face = Face(fontFile, pixelSize);
    if (!face)
        return 0;
    // Advances are in 64ths of a pixel; summing before the shift keeps fractions from being lost
    // at each glyph.
    long width = 0;
    for (char32_t cp : Decode(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    }
    return int(width >> 6);
}

bool DrawText(Picture& p, const std::string& fontFile, int pixelSize, const std::string& text, int x, int baseline,
              uint8_t r, uint8_t g, uint8_t b)
{
    FT_Face face = Face(fontFile, pixelSize);
    if (!face)
        return false;
    long penX = long(x) << 6;
    for (char32_t cp : Decode(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
            continue;
        // The face has one glyph slot, overwritten by the next load, so each bitmap is blended
        // before moving on.
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = int(penX >> 6) + glyph->bitmap_left;
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                // Rows are pitch bytes apart, which may exceed the width.
                const unsigned char coverage = bitmap.buffer[row * unsigned(bitmap.pitch) + col];
                if (coverage)
                    p.Blend(left + int(col), top + int(row), r, g, b, coverage / 255.0);
            }
        }
        penX += glyph->advance.x;
    }
    return true;
}

bool DrawCentredText(Picture& p, const std::string& fontFile, int pixelSize, const std::string& text, int cx, int cy,
                     uint8_t r, uint8_t g, uint8_t b)
{
    FT_Face face = Face(fontFile, pixelSize);
    if (!face)
        return false;
    // The capital height is close to 0.72 of the em in these fonts.
    const int capHeight = int(pixelSize * 0.72 + 0.5);
    // With pixelSize 50 the capitals are 36 high, so the baseline lies 18 below cy.
    return DrawText(p, fontFile, pixelSize, text, cx - TextWidth(fontFile, pixelSize, text) / 2, cy + capHeight / 2, r,
                    g, b);
}
