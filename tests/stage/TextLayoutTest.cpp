#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/TextLayout.h"

namespace {

// Every character is `each` pixels wide.
TextLayout::Measure Fixed(int each)
{
    return [each](const wstring16& s) { return int(s.size()) * each; };
}

std::vector<std::string> Narrow(const std::vector<wstring16>& lines)
{
    std::vector<std::string> out;
    for (const wstring16& l : lines)
        out.emplace_back(l.begin(), l.end());
    return out;
}

}  // namespace

TEST(TextLayout, WrapTable)
{
    struct Row {
        const char16* text;
        int maxWidth;
        int spacing;
        bool atBreaks;
        std::vector<std::string> lines;
    } rows[] = {
        // "@" forces a break even when both words would fit on one line.
        {u"ab@cd", 100, 0, true, {"ab", "cd"}},
        {u"ab@cd", 100, 0, false, {"ab@cd"}},
        {u"a@@b", 100, 0, true, {"a", " ", "b"}},
        {u"", 100, 0, true, {" "}},
        {u"", 100, 0, false, {" "}},
        // Words gather while they fit; the word that does not starts the
        // next line without its space.
        {u"aaa bbb ccc", 75, 0, false, {"aaa bbb", "ccc"}},
        {u"aaa bbb ccc", 200, 0, false, {"aaa bbb ccc"}},
        // Letter spacing counts in the widths: " bbb" is 40 + 4 x 2.
        {u"aaa bbb", 76, 2, false, {"aaa", "bbb"}},
        {u"aaa bbb", 82, 2, false, {"aaa bbb"}},
        // An over-wide word ends the line before it and is cut into chunks
        // of at most 100 - 25 pixels; its last chunk takes further words.
        {u"ab xxxxxxxxxxxxxxx cd", 100, 0, false, {"ab", "xxxxxxx", "xxxxxxx", "x cd"}},
        {u"xxxxxxxxxx@yy", 100, 0, true, {"xxxxxxxxxx", "yy"}},
        {u"xxxxxxxxxxx@yy", 100, 0, true, {"xxxxxxx", "xxxx", "yy"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Narrow(TextLayout::Wrap(row.text, row.maxWidth, row.spacing, row.atBreaks, Fixed(10))),
                  row.lines)
            << Narrow({row.text}).front();
}

TEST(TextLayout, ChunksOfAWideWordStayWithinTheMargin)
{
    const auto lines = TextLayout::Wrap(u"a wwwwwwwwwwwwwwwwwwwwwwwwwwwwww b", 100, 1, false, Fixed(9));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), u"a");
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        EXPECT_LE(int(lines[i].size()) * 10, 100 - TextLayout::kChunkMargin) << i;
}

TEST(TextLayout, WrappingCharacterByCharacterAlwaysEnds)
{
    // Each glyph alone is wider than the box: every chunk still takes one.
    EXPECT_EQ(Narrow(TextLayout::Wrap(u"abc", 100, 0, false, Fixed(200))),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Narrow(TextLayout::Wrap(u"abc de", 0, 0, false, Fixed(10))),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(TextLayout, JustifyTable)
{
    struct Row {
        int justification, box, text, x;
    } rows[] = {
        {3, 200, 150, 50}, {3, 200, 250, 0}, {2, 200, 150, 25}, {2, 100, 101, 0},
        {1, 200, 150, 0},  {0, 200, 150, 0}, {7, 200, 10, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TextLayout::JustifyX(r.justification, r.box, r.text), r.x) << r.justification << " " << r.text;
}
