// Text drawn into pictures at build time with a TrueType font of the font
// package the game ships (DejaVu), anti-aliased, in one colour.
#pragma once

#include <cstdint>
#include <string>

#include "Assets.h"

// A font file by its name in the package's folder ("DejaVuSerif-Bold.ttf").
std::string FontFile(const std::string& name);
// The advance width of the text in pixels; 0 when the font cannot be read.
int TextWidth(const std::string& fontFile, int pixelSize, const std::string& text);
// Draws UTF-8 text with its left edge at x and its baseline at y; false
// when the font cannot be read.
bool DrawText(Picture& p, const std::string& fontFile, int pixelSize, const std::string& text, int x, int baseline,
              uint8_t r, uint8_t g, uint8_t b);
// Draws the text centred on (cx, cy), the middle of its capital letters.
bool DrawCentredText(Picture& p, const std::string& fontFile, int pixelSize, const std::string& text, int cx, int cy,
                     uint8_t r, uint8_t g, uint8_t b);
