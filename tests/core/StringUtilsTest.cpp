/*
 * Pins down the text helpers by tables of inputs and exact results: splitting, trimming, number
 * grouping, URL escapes, number and text conversion, and measuring and wrapping with a real font.
 * The tables need no set-up, while the font tests share a fixture that opens one font and measures
 * with the same TextDim the wrapping is compared against. Expected widths are therefore worked out
 * from the font at run time and not written as pixel counts. The last test switches the process's
 * numeric locale and has to put it back.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Debug.h"
#include "core/MultiType.h"
#include "core/StringUtils.h"

namespace {

using Lines = std::vector<wstring16>;

// Only the separator is replaced. The inherited grouping is empty, which for the standard library
// means no groups, so the groups of three expected below are FormatNum's own work.
struct CommaGroups : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
};

// DejaVu Sans, which the game ships too, at a small size.
class FontFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        // The font has to be closed while the library is still up, so TTF_Quit comes last.
        TTF_CloseFont(font);
        TTF_Quit();
    }
    int Width(const wstring16& text) { return StringUtils::TextDim(text, font).w; }

    TTF_Font* font = nullptr;
};

}  // namespace

TEST(StringUtils, TokenizeAndSplit)
{
    // With keep set, a run of blanks between two words comes back whole as one token, so "one
    // two" gives three. Runs at either end are dropped even then, and a text of blanks alone gives
    // no tokens.
    struct TokenCase {
        const char16* text;
        bool keep;
        Lines tokens;
    } tokens[] = {
        {u"one  two", true, {u"one", u"  ", u"two"}},
        {u"one  two", false, {u"one", u"two"}},
        {u"  lead trail ", true, {u"lead", u" ", u"trail"}},
        {u"   ", true, {}},
        {u"", false, {}},
    };
    for (const TokenCase& c : tokens) {
        Lines out;
        StringUtils::Tokenize(c.text, out, u" ", c.keep);
        EXPECT_EQ(out, c.tokens) << Debug::WS2S(c.text);
    }
    // Unlike Tokenize, two separators side by side give an empty piece. With keep set, each
    // separator stays at the front of the piece after it: "a,b,c" becomes "a", ",b" and ",c". An
    // empty text gives no pieces, not one empty piece.
    struct SplitCase {
        const char16* text;
        bool keep;
        Lines pieces;
    } splits[] = {
        {u"a,b,c", false, {u"a", u"b", u"c"}},
        {u"a,b,c", true, {u"a", u",b", u",c"}},
        {u"a,,b", false, {u"a", u"", u"b"}},
        {u"abc", false, {u"abc"}},
        {u"", false, {}},
        {u"x::y", false, {u"x", u"y"}},
    };
    for (const SplitCase& c : splits) {
        Lines out;
        // The row's own text picks the separator. "::" counts as one unit, so "x::y" gives two
        // pieces without an empty one between them.
        wstring16 separator = wstring16(c.text).find(u"::") != wstring16::npos ? u"::" : u",";
        EXPECT_EQ(StringUtils::SplitString(c.text, separator, out, c.keep), static_cast<int>(c.pieces.size()));
        EXPECT_EQ(out, c.pieces) << Debug::WS2S(c.text);
    }
}

TEST(StringUtils, TrimCaseAndGrouping)
{
    EXPECT_EQ(StringUtils::Trim(u" \t a b \t"), u"a b");
    EXPECT_EQ(StringUtils::Trim(u" \t "), u"");
    wstring16 text = u"Mixed \x00E9 Zz";
    StringUtils::ToUpper(text);
    // Only the ASCII letters change; the unit 00E9 keeps its value in both directions.
    EXPECT_EQ(text, u"MIXED \x00E9 ZZ");
    StringUtils::ToLower(text);
    EXPECT_EQ(text, u"mixed \x00E9 zz");
    // The locale counts references to the facet and deletes it, so the bare new needs no matching
    // delete.
    std::locale commas(std::locale::classic(), new CommaGroups);
    // The last row is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int. It has no positive counterpart either, so simply negating the number before grouping
    // would overflow.
    struct Case {
        int n;
        const char16* text;
    } cases[] = {{0, u"0"}, {1234567, u"1,234,567"}, {-5, u"-5"}, {1000, u"1,000"}, {999, u"999"},
                 {-2147483647 - 1, u"-2,147,483,648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::FormatNum(c.n, commas), c.text) << c.n;
    }
}

TEST(StringUtils, UrlEscaping)
{
    // Escapes use upper-case hex digits, and "~" is escaped too. A unit above 255 becomes one
    // percent sign with four digits, as 20AC shows, not a series of UTF-8 bytes.
    struct Case {
        const char16* text;
        const char16* encoded;
    } cases[] = {{u" ", u"%20"}, {u"\t", u"%09"}, {u"~", u"%7E"}, {u"a", u"a"}, {u"", u""},
                 {u"a=b&c", u"a%3Db%26c"}, {u"\x20AC", u"%20AC"}};
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::URLEncode(c.text), c.encoded);
    }
    // A plus becomes a blank, and an escape without hex digits becomes a zero byte. The length of
    // 4 is given because a plain literal would end at that byte.
    EXPECT_EQ(StringUtils::URLDecode("%41+b%zz"), std::string("A b\0", 4));
    // The missing second digit counts as zero: 4 * 16 + 0 = 64, which is "@".
    EXPECT_EQ(StringUtils::URLDecode("end%4"), std::string("end@"));
}

TEST(MultiType, NumbersAndTexts)
{
    // Numbers are written with six significant digits and an exponent of at least three: 123456
    // stays plain, while 1234567 is rounded to 1.23457e+006. Small numbers change over between
    // 0.0001 and 1e-5.
    struct Case {
        double n;
        const char16* text;
    } cases[] = {{3, u"3"},           {0.5, u"0.5"},   {1e6, u"1e+006"}, {1234567, u"1.23457e+006"},
                 {0.0001, u"0.0001"}, {1e-5, u"1e-005"}, {-2.25, u"-2.25"}, {123456, u"123456"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MultiType(c.n).Text(), c.text) << c.n;
    }
    // Parsing skips leading blanks, reads as far as the number goes and ignores the rest; a text
    // without a number counts as 0.
    struct Parse {
        const char16* text;
        double n;
    } parses[] = {{u"12abc", 12}, {u"  -3.5x", -3.5}, {u"abc", 0}, {u"+4", 4}, {u"", 0},
                  {u"1e+006", 1e6}, {u".5", 0.5}, {u"0.000000", 0}};
    for (const Parse& p : parses) {
        EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(p.text)), p.n) << Debug::WS2S(p.text);
    }
    // Always six decimals, where Text() would drop the zeros.
    EXPECT_EQ(MultiType::Fixed(-92573), u"-92573.000000");
    MultiType m;
    m = 2.0;
    EXPECT_TRUE(m == u"2");
}

// A font file that could not be opened leaves a font without its handle:
// every text measures as nothing, and wrapping still ends.
TEST(StringUtils, AFontThatCouldNotBeOpenedMeasuresNothing)
{
    EXPECT_EQ(StringUtils::TextDim(u"Score\n100", nullptr), Dimension(0, 0));
    Lines parsed;
    // Starts away from zero, so the check below shows that ParseStr overwrites the size.
    Dimension size(5, 5);
    EXPECT_EQ(StringUtils::ParseStr(u"a\nb", parsed, size, nullptr), 2);
    EXPECT_EQ(size, Dimension(0, 0));
    Lines wrapped;
    StringUtils::WordWrap(u"many words to wrap", wrapped, 10, nullptr);
    EXPECT_FALSE(wrapped.empty());
}

TEST_F(FontFixture, MeasuresLinesAndWraps)
{
    Dimension one = StringUtils::TextDim(u"Hello", font);
    Dimension two = StringUtils::TextDim(u"Hello\nHi", font);
    // The width is that of the widest line, here "Hello".
    EXPECT_EQ(two.w, one.w);
    EXPECT_EQ(two.h, 2 * one.h);

    Lines parsed = {u"kept"};
    Dimension size;
    // The result is the number of lines now in the vector, not of those added: the one already
    // there plus "a", the empty line and "bb" make 4.
    EXPECT_EQ(StringUtils::ParseStr(u"a\n\nbb", parsed, size, font), 4);
    EXPECT_EQ(parsed, (Lines{u"kept", u"a", u"", u"bb"}));
    EXPECT_EQ(size.w, Width(u"bb"));
    // Line skips count here, three of them plus one text height, whereas TextDim above gave two
    // lines twice the text height.
    EXPECT_EQ(size.h, TTF_FontLineSkip(font) * 3 + one.h);

    // Tokens that would make the line exactly as wide as the limit open a
    // new line; single blanks at a break are dropped.
    int exact = Width(u"ab") + Width(u" ") + Width(u"ab");
    Lines wrapped;
    StringUtils::WordWrap(u"ab ab ab", wrapped, exact, font);
    // "ab ab" would be exactly as wide as the limit, so the second word moves down and the blank,
    // which still fitted, stays at the end of its line.
    EXPECT_EQ(wrapped, (Lines{u"ab ", u"ab ", u"ab"}));
    wrapped.clear();
    StringUtils::WordWrap(u"ab ab ab", wrapped, exact + 1, font);
    // One pixel more and "ab ab" fits. Now it is the second blank that reaches the limit, and it
    // is dropped at the break.
    EXPECT_EQ(wrapped, (Lines{u"ab ab", u"ab"}));

    // A word wider than the whole line: an empty line, then pieces that fit.
    wrapped.clear();
    StringUtils::WordWrap(u"WWWWWWWW", wrapped, Width(u"WWW"), font);
    ASSERT_GE(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0], u"");
    wstring16 joined;
    for (size_t i = 1; i < wrapped.size(); ++i) {
        EXPECT_LE(Width(wrapped[i]), Width(u"WWW"));
        joined += wrapped[i];
    }
    // Joining the pieces again shows that no character is lost or doubled at the breaks.
    EXPECT_EQ(joined, u"WWWWWWWW");

    // Even a single character wider than the limit moves the wrap on.
    wrapped.clear();
    StringUtils::WordWrap(u"WW", wrapped, 1, font);
    // Each piece takes at least one character even when that is too wide; otherwise the wrapping
    // would never advance.
    EXPECT_EQ(wrapped, (Lines{u"", u"W", u"W"}));
}

// Numbers in files read and write the same whatever the process's numeric
// locale says: a library that switches LC_NUMERIC to a comma locale must not
// change what "0.5" means.
TEST(MultiType, NumbersIgnoreTheNumericLocale)
{
    testsupport::TempDir dir;
    std::string build = "localedef -i de_DE -f UTF-8 '" + dir.Path() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) {
        GTEST_SKIP() << "no German locale can be built here";
    }
    // The C library looks here for locales, so this has to be set before setlocale is called.
    setenv("LOCPATH", dir.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    // Proves that the comma locale is really in force; without this the checks below could pass
    // while testing nothing.
    EXPECT_STREQ(probe, "0,5");
    EXPECT_DOUBLE_EQ(static_cast<double>(MultiType(u"0.5")), 0.5);
    EXPECT_EQ(MultiType(0.25).Text(), u"0.25");
    EXPECT_EQ(MultiType::Fixed(2.5), u"2.500000");
    // The locale is process-wide and would otherwise carry over into tests that run later.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
}
