/*
 * Checks the picture a text member builds from its string: its size, the place of each line in it,
 * and its release when a new one replaces it. Each test makes a member with the fixture's font,
 * changes text, spacing, wrapping or justification, and reads back the lines, their x positions
 * and the image. Expected sizes are measured with the same font, so they hold whatever its glyph
 * widths are.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>

#include "core/StringUtils.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/TextLayout.h"
#include "FontFixture.h"

namespace {

class TextImageTest : public stagetest::FontTest {
protected:
    TextImageTest() : FontTest(16) {}
    // A width of 0 lets the member take its size from the rendered text. The repaint test counts
    // on the position (10, 20) set here.
    CastMemberTextImage* Make(const wstring16& text, int width, int spacing = 0)
    {
        return new CastMemberTextImage(&cast, text, font.get(), Color(20, 30, 40), 10, 20, 1, width, spacing);
    }
    int Width(const wstring16& s) { return StringUtils::TextDim(s, font->GetRawFont()).w; }
    int Height(const wstring16& s) { return StringUtils::TextDim(s, font->GetRawFont()).h; }
};

}  // namespace

TEST_F(TextImageTest, SpacingCountsBetweenCharacters)
{
    CastMemberTextImage* m = Make(u"Hello", 200, 2);
    EXPECT_EQ(m->GetClassMemberType(), 11);
    // Five characters have four gaps: 4 * 2 = 8 extra pixels.
    EXPECT_EQ(m->GetTextW(), Width(u"Hello") + 8);
    EXPECT_EQ(m->GetX(), 10);
    EXPECT_EQ(m->GetY(), 20);
    EXPECT_EQ(m->GetW(), 200);
    m->SetSpacing(0, true);
    EXPECT_EQ(m->GetTextW(), Width(u"Hello"));
    // Auto size: the member takes the rendered width.
    CastMemberTextImage* a = Make(u"Hello", 0, 2);
    EXPECT_EQ(a->GetW(), a->GetImage()->GetW());
    a->SetText(u"Hello", true);
    // The spacing given at construction outlives a change of text.
    EXPECT_EQ(a->GetTextW(), Width(u"Hello") + 8);
}

TEST_F(TextImageTest, EmptyAndNumericTexts)
{
    CastMemberTextImage* m = Make(u"", 0);
    // An empty text is stored as one blank, and the picture keeps a minimum size in both
    // directions.
    EXPECT_EQ(m->GetText(), u" ");
    EXPECT_GE(m->GetImage()->GetW(), CastMemberTextImage::kMinSize);
    EXPECT_GE(m->GetImage()->GetH(), CastMemberTextImage::kMinSize);
    m->SetText(u"", false);
    EXPECT_EQ(m->GetText(), u" ");
    m->SetTextNumber(1234567, true);
    // The second argument turns on the thousands separators.
    EXPECT_EQ(m->GetText(), u"1,234,567");
    m->SetTextNumber(1234567, false);
    EXPECT_EQ(m->GetText(), u"1234567");
}

TEST_F(TextImageTest, JustificationWithinAFixedWidth)
{
    CastMemberTextImage* m = Make(u"Wide", 200);
    EXPECT_EQ(m->GetW(), 200);
    const int w = m->GetTextW();
    struct Row {
        // 3 puts the text at the right, 2 in the middle, 1 at the left. A text 40 pixels wide
        // would start at 160, 80 and 0.
        int justification, x;
    } rows[] = {{3, 200 - w}, {2, (200 - w) / 2}, {1, 0}};
    for (const Row& r : rows) {
        m->Justify(r.justification, true);
        ASSERT_EQ(m->GetLineXs().size(), 1u);
        EXPECT_EQ(m->GetLineXs().front(), r.x) << r.justification;
        EXPECT_EQ(m->GetW(), 200);
    }
    // What the text leaves free of the member's width shows what lies under it.
    m->Justify(2, true);
    ImageResource* sheet = m->GetImage()->GetImageResource();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetPixel(0, 0).GetA(), 0);
    // The last pixel of the 200 wide picture, clear like the first: the free space stays
    // transparent on both sides of centred text.
    EXPECT_EQ(sheet->GetPixel(199, m->GetH() - 1).GetA(), 0);
    // A text wider than the member starts at its left edge.
    m->Justify(3, false);
    m->SetText(u"A line of text far wider than two hundred pixels", false);
    // 200 minus the text's width is negative here, and the start is held at 0 so that the
    // beginning of the text is not cut off.
    EXPECT_EQ(m->GetLineXs().front(), 0);
}

TEST_F(TextImageTest, WrappingBreaksAtSignsAndCutsOverWideWords)
{
    CastMemberTextImage* m = Make(u"", 100);
    m->SetWrap(true);
    m->SetUseAtAsLineBreak(true);
    m->SetText(u"ab@cd", false);
    ASSERT_EQ(m->GetLines().size(), 2u);
    // With more than one line the size is the full wrapping width, and the height is the sum of
    // the lines.
    EXPECT_EQ(m->GetTextSize().w, 100);
    EXPECT_EQ(m->GetTextSize().h, Height(u"ab") + Height(u"cd"));

    m->SetUseAtAsLineBreak(false);
    m->SetText(u"go WWWWWWWWWWWWWWWWWWWW", false);
    const auto& lines = m->GetLines();
    // The long word has no place to break and is wider than the member, so it is cut into at least
    // two pieces below "go".
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), u"go");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(Width(lines[i]), 100 - TextLayout::kChunkMargin) << i;

    // One line: its own width plus the spacing.
    m->SetSpacing(3, false);
    m->SetText(u"ok", false);
    ASSERT_EQ(m->GetLines().size(), 1u);
    EXPECT_EQ(m->GetTextSize().w, std::max(Width(u"ok") + 3, CastMemberTextImage::kMinSize));
}

// A new text with a size reset is laid out in its new picture, whose width
// the member takes only afterwards: centred lines are centred in it.
TEST_F(TextImageTest, WrappedLinesAreJustifiedInTheNewPictureAfterASizeReset)
{
    CastMemberTextImage* m = Make(u"", 300);
    m->SetWrap(true);
    for (int justification : {2, 3}) {
        m->Justify(justification, false);
        m->SetText(u"A story of many words wraps onto a second line here", true);
        ASSERT_EQ(m->GetLines().size(), 2u);
        EXPECT_EQ(m->GetW(), 300);
        for (size_t i = 0; i < 2; ++i) {
            // With 80 pixels free a line starts at 40 when centred and at 80 when set to the
            // right.
            const int free = 300 - Width(m->GetLines()[i]);
            EXPECT_EQ(m->GetLineXs()[i], justification == 2 ? free / 2 : free) << justification << " line " << i;
        }
    }
}

TEST_F(TextImageTest, RepaintAreaHasAMarginAtTheLeftAndTop)
{
    CastMemberTextImage* m = Make(u"Edge", 100);
    const Rectangle& r = m->GetTotalScreenRect();
    EXPECT_EQ(r.x, 10 - 20);
    EXPECT_EQ(r.y, 20 - 20);
    // The size grows by the same 20 the origin moves back, so the right and bottom edges stay
    // where the member ends.
    EXPECT_EQ(r.w, m->GetW() + 20);
    EXPECT_EQ(r.h, m->GetH() + 20);
}

TEST_F(TextImageTest, RebuildingReleasesThePreviousPicture)
{
    CastMemberTextImage* m = Make(u"One", 0);
    // Counted after the first build, so the member's present picture is included. The counts stay
    // equal only if each rebuild releases one picture and one sheet for every one it makes.
    const int sheets = ImageResource::GetClassUseCount();
    const int images = Image::GetClassUseCount();
    for (const char16* t : {u"Two", u"Three", u"Four"})
        m->SetText(t, true);
    m->SetColor(Color(200, 0, 0), true);
    EXPECT_EQ(ImageResource::GetClassUseCount(), sheets);
    EXPECT_EQ(Image::GetClassUseCount(), images);
}
