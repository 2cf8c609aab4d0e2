// What the family tree's picture generators share: the accent colour each
// generation's pictures are drawn in (bands, portraits, strips) and the
// numeral that names it.
#pragma once

#include <cstdint>
#include <string>

#include "Assets.h"

// Red, green and blue of the accent of generation 1 to 12; black for any
// other number.
void GenerationAccentRgb(int generation, uint8_t rgb[3]);
// The generation's number as the bands and strips write it ("XII").
std::string RomanNumeral(int n);
// The member's portrait as the cards show it (the bust in its round walnut
// rim, 260 x 260, soft alpha at the rim's edge), by the member's short id
// ("sorelle"); an empty picture for an id that names no member.
Picture MemberPortrait(const std::string& shortId);
