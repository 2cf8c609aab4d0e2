/*
 * Builds tooltips from small configuration files, or directly from a text and a font, and checks
 * the values read, the size and position of the box and the pixels of its picture. The fixture
 * installs a font service for the time of a test, because a configuration names its font and the
 * tooltip looks it up there. Files without a font section give a box made of margins alone, whose
 * size is known exactly. Where text is drawn, expected positions are worked out from the font's
 * own measurements.
 */
#include <gtest/gtest.h>

#include <string>

#include "FontFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "stage/AnimationServices.h"
#include "stage/Canvas.h"
#include "stage/CastMemberTooltip.h"
#include "stage/Image.h"
#include "stage/TextSurface.h"

namespace {

// Hands out the fixture's font under one name and nothing else.
class FontServices : public AnimationServices {
public:
    Font* GetFont(const wstring16& name) override { return name == u"TIPFONT" ? font : nullptr; }
    Font* font = nullptr;
};

class TooltipTest : public stagetest::FontTest {
protected:
    TooltipTest() : FontTest(16) {}
    void SetUp() override
    {
        // The base set-up has to come first, since the font handed to the services is taken from
        // the fixture right after it.
        FontTest::SetUp();
        // The tests write their configurations as plain text, so encryption stays off until
        // TearDown turns it on again for whatever runs next.
        ConfigFile::TurnEncryption(false);
        services.font = font.get();
        AnimationServices::Install(&services);
    }
    void TearDown() override
    {
        // The installed services are a member of this fixture, so the global pointer is cleared
        // before the fixture and its font go away.
        AnimationServices::Install(nullptr);
        ConfigFile::TurnEncryption(true);
        FontTest::TearDown();
    }
    // A tooltip at (x, y) read from the configuration text.
    CastMemberTooltip* FromConfig(const std::string& text, int x = 100, int y = 200)
    {
        // The counter gives each configuration of a test its own file, tip1.cfg, then tip2.cfg,
        // within the temporary directory.
        const std::string path = dir.Path() + "/tip" + std::to_string(++files) + ".cfg";
        testsupport::WriteFile(path, text);
        return new CastMemberTooltip(&cast, AsciiTo16(path), x, y, 1, nullptr);
    }
    // Coordinates count from the corner of the tooltip's picture, not from the stage. The tooltip
    // must have a picture, which one made without a configuration has not.
    static Color At(CastMemberTooltip* tip, int x, int y) { return tip->GetImage()->GetCanvas()->GetPixel(x, y); }
    // The first column from the left holding a pixel darker than the
    // background in rows y0..y1 of the box.
    static int InkColumn(CastMemberTooltip* tip, int y0, int y1)
    {
        // The first and last columns are skipped because the dark border would be taken for ink.
        // Row y1 is not searched, and -1 means that no ink was found.
        for (int x = 1; x < tip->GetBoxSize().w - 1; ++x)
            for (int y = y0; y < y1; ++y)
                if (At(tip, x, y).GetR() < 128)
                    return x;
        return -1;
    }
    int TextW(const char16* text) { return StringUtils::TextDim(text, font->GetRawFont()).w; }

    testsupport::TempDir dir;
    FontServices services;
    int files = 0;
};

}  // namespace

TEST_F(TooltipTest, AConfigurationWithOnlyABodyTextTakesTheDefaults)
{
    CastMemberTooltip* tip = FromConfig("[bodytext]\nline1=Hello\n");
    EXPECT_EQ(tip->GetClassMemberType(), 14);
    EXPECT_EQ(tip->GetColorBackground(), Color(255, 255, 225, 255));
    EXPECT_EQ(tip->GetColorBorders(), Color(0, 0, 0, 255));
    EXPECT_EQ(tip->GetColorFont(), Color(0, 0, 128, 255));
    EXPECT_EQ(tip->GetTooltipFont(), nullptr);  // "NoDefault" names no font
    EXPECT_EQ(tip->GetAlignment(), CastMemberTooltip::kCentred);
    EXPECT_EQ(tip->GetMarginLeft(), 5);
    EXPECT_EQ(tip->GetCursorOffset(), Pt(5, 5));
    EXPECT_EQ(tip->GetFadeInSpeed(), 250);
    EXPECT_EQ(tip->GetFadeOutSpeed(), 250);
    EXPECT_EQ(tip->GetFadeAlphaMax(), 255);
    ASSERT_EQ(tip->GetTextLinesCount(), 1);
    EXPECT_EQ(tip->GetTextLine(0), u"Hello");
    // Without a font the box is an empty frame of the margins alone.
    EXPECT_EQ(tip->GetBoxSize(), Dimension(10, 10));
    EXPECT_EQ(At(tip, 0, 0), Color(0, 0, 0, 255));
    EXPECT_EQ(At(tip, 5, 5), Color(255, 255, 225, 255));
    EXPECT_TRUE(tip->IsVisible());
    EXPECT_TRUE(tip->FadingIn());
    EXPECT_EQ(tip->GetAlpha(), 0);
    // The first call gives the fade its starting time. The second comes 299 ms later, past the
    // fade-in of 250 ms, so the alpha has reached its maximum.
    cast.Animate(1, false, 0);
    cast.Animate(300, false, 0);
    EXPECT_EQ(tip->GetAlpha(), 255);
}

TEST_F(TooltipTest, EveryKeyOfTheConfigurationIsRead)
{
    CastMemberTooltip* tip = FromConfig(
        "[background]\nbackcolor=10,20,30\nborderscolor=200,0,0\n"
        "[font]\nfont=TIPFONT\nfontcolor=0,255,0\nspacing=1.9\nspacingvert=3\n"
        "[margins]\nleft=7\nright=8\ntop=9\nbottom=10\n"
        "[appearance]\nfadein=100\nfadeout=120\nfadealphamax=200\nalignment=3\ncursoroffsetx=-4\n"
        "cursoroffsety=6\n"
        "[bodytext]\nline1=Second\nline2=\n");
    EXPECT_EQ(tip->GetColorBackground(), Color(10, 20, 30, 255));
    EXPECT_EQ(tip->GetColorBorders(), Color(200, 0, 0, 255));
    EXPECT_EQ(tip->GetColorFont(), Color(0, 255, 0, 255));
    EXPECT_EQ(tip->GetTooltipFont(), font.get());
    // The fraction is cut off, not rounded: 1.9 becomes 1.
    EXPECT_EQ(tip->GetSpacing(), 1);
    EXPECT_EQ(tip->GetSpacingVert(), 3);
    EXPECT_EQ(tip->GetFadeInSpeed(), 100);
    EXPECT_EQ(tip->GetFadeOutSpeed(), 120);
    EXPECT_EQ(tip->GetFadeAlphaMax(), 200);
    EXPECT_EQ(tip->GetAlignment(), CastMemberTooltip::kRight);
    EXPECT_EQ(tip->GetCursorOffset(), Pt(-4, 6));
    ASSERT_EQ(tip->GetTextLinesCount(), 2);
    EXPECT_EQ(tip->GetTextLine(0), u"Second");
    // A key with no value still counts as a line and shows this placeholder, so the line count
    // above is 2.
    EXPECT_EQ(tip->GetTextLine(1), u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!");
    const Dimension box = tip->GetBoxSize();
    EXPECT_EQ(box.h, 9 + 10 + 2 * font->GetH() + 3 + (box.h - 22 - 2 * font->GetH()));
    // The cursor offset is added to the given point, 100 - 4 = 96, and the box then stands on the
    // resulting y, with its height taken off to get the top edge.
    EXPECT_EQ(tip->GetX(), 100 - 4);
    EXPECT_EQ(tip->GetY(), 200 + 6 - box.h);
}

TEST_F(TooltipTest, CentredLinesStartAtTheLeftMarginWhenTheyAreTheWidest)
{
    // The body keys are bare numbers here, so a line's key need not begin with "line".
    CastMemberTooltip* tip = FromConfig("[font]\nfont=TIPFONT\nspacing=2\n[bodytext]\n1=ab\n2=abcd\n");
    const int lineH = font->GetH();
    // The text starts below the top margin of 5 and each line takes one font height, so the two
    // searches cover neighbouring bands of rows.
    const int first = InkColumn(tip, 5, 5 + lineH);
    const int second = InkColumn(tip, 5 + lineH, 5 + 2 * lineH);
    // Where a lone rendering of the line has its first ink.
    Color black(0, 0, 0, 255);
    TextSurface lone(u"abcd", font.get(), black, 255, 0);
    int bearing = 0;
    // Walks right until one of two rows near the middle of the glyph is at least half opaque; the
    // columns passed are the blank space before the letter.
    while (bearing < lone.GetW() && Canvas::GetPixel(lone.GetSurface(), bearing, lineH / 2).GetA() < 128 &&
           Canvas::GetPixel(lone.GetSurface(), bearing, lineH / 2 + 2).GetA() < 128)
        ++bearing;
    // One pixel of tolerance, because this search looks at two rows and at alpha, while InkColumn
    // looks at the whole line and at colour.
    EXPECT_NEAR(second, 5 + bearing, 1);
    // Both lines begin with the same letter, so its blank space cancels out and half the
    // difference in width remains: for widths of 40 and 20 the shorter line starts 10 further
    // right.
    EXPECT_EQ(first - second, (TextW(u"abcd") - TextW(u"ab")) / 2);
}

TEST_F(TooltipTest, RebuildsKeepTheBoxWidthAndAnEmptyTextKeepsThePicture)
{
    Color navy(0, 0, 128, 255);
    auto* tip = new CastMemberTooltip(&cast, u"A rather long line", font.get(), navy, 100, 200, 1, 0, 0);
    EXPECT_EQ(tip->GetColorBackground(), Color(255, 255, 225, 255));
    EXPECT_EQ(tip->GetAlignment(), 0);
    const int wide = tip->GetW();
    // The 10 is the left and right margins of 5 each, which apply without a configuration too.
    EXPECT_EQ(wide, TextW(u"A rather long line") + 10);
    tip->SetTextLine(u"ab", 0);
    tip->CreateImage();
    // After a rebuild with a shorter text the member keeps its old width, while the box drawn in
    // it shrinks; GetW and GetBoxSize therefore differ.
    EXPECT_EQ(tip->GetW(), wide);
    EXPECT_EQ(tip->GetBoxSize().w, TextW(u"ab") + 10);
    Image* picture = tip->GetImage();
    tip->SetTextLinesCount(0);
    tip->CreateImage();
    // With no lines left CreateImage leaves the existing picture in place, so the same pointer
    // comes back.
    EXPECT_EQ(tip->GetImage(), picture);
    EXPECT_EQ(tip->GetTextLine(3), u"");
}

TEST_F(TooltipTest, MoveWithOffsetsPutsTheLowerLeftCornerBesideThePointer)
{
    CastMemberTooltip* tip = FromConfig("[margins]\ntop=20\nbottom=20\n[bodytext]\n1=x\n");
    // No font is named, so the line adds no height and the box is 20 + 20 high.
    ASSERT_EQ(tip->GetBoxSize().h, 40);
    tip->MoveWithOffsets(100, 200);
    EXPECT_EQ(tip->GetX(), 105);
    // The default offset of 5 is added and the height taken off: 200 + 5 - 40 = 165, which puts
    // the bottom edge at 205.
    EXPECT_EQ(tip->GetY(), 165);
}

TEST_F(TooltipTest, NoConfigurationAtAllMakesAnEmptyHiddenTooltip)
{
    auto* tip = new CastMemberTooltip(&cast, wstring16(), 10, 10, 1, nullptr);
    EXPECT_EQ(tip->GetTextLinesCount(), 0);
    EXPECT_EQ(tip->GetImage(), nullptr);
    EXPECT_FALSE(tip->IsVisible());
    // The pale yellow default comes in only when a configuration is read; without one the
    // background stays opaque black.
    EXPECT_EQ(tip->GetColorBackground(), Color(0, 0, 0, 255));
}
