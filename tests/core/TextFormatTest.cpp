/*
 * Compares TextFormat::Format with the exact text expected for each printf-style conversion, its
 * width and precision, and for format strings with non-ASCII units.
 */
#include <gtest/gtest.h>

#include "core/TextFormat.h"

TEST(TextFormat, ConversionsTable)
{
    EXPECT_EQ(TextFormat::Format(u"%ls-%d", u"abc", 7), u"abc-7");
    EXPECT_EQ(TextFormat::Format(u"%10d:", 42), u"        42:");
    // %s takes a narrow text and %ls one of 16-bit units.
    EXPECT_EQ(TextFormat::Format(u"%s", "narrow"), u"narrow");
    EXPECT_EQ(TextFormat::Format(u"%5ls|%-5ls|", u"ab", u"cd"), u"   ab|cd   |");
    EXPECT_EQ(TextFormat::Format(u"%.2ls", u"abcdef"), u"ab");
    EXPECT_EQ(TextFormat::Format(u"%f", 1.5), u"1.500000");
    EXPECT_EQ(TextFormat::Format(u"%x %X %u", 255, 255, 3u), u"ff FF 3");
    EXPECT_EQ(TextFormat::Format(u"100%%"), u"100%");
    // %c writes a whole 16-bit unit, so the euro sign is not cut to a byte.
    EXPECT_EQ(TextFormat::Format(u"%c", static_cast<int>(u'\u20AC')), u"\u20AC");
    EXPECT_EQ(TextFormat::Format(u"item%dtype", 3), u"item3type");
    EXPECT_EQ(TextFormat::Format(u"%ld", 1234567890123L), u"1234567890123");
    EXPECT_EQ(TextFormat::Format(u"%ls", static_cast<const char16*>(nullptr)), u"(null)");
}

TEST(TextFormat, NonAsciiUnitsInTheFormatAreKept)
{
    EXPECT_EQ(TextFormat::Format(u"\u00e9t\u00e9 %d", 1), u"\u00e9t\u00e9 1");
}
