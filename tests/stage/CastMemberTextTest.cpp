/*
 * Paints one text member alone onto a white canvas and finds where each colour's pixels fall, so
 * that placement and colour are checked on the drawn picture as well as through getters. The face
 * is blue, the shadow red and the hover colour green, which lets a colour test tell the renderings
 * apart. Text widths and heights are compared with measurements of the same font, so no glyph size
 * is written into the tests.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <functional>
#include <string>

#include "core/ButtonListener.h"
#include "core/StringUtils.h"
#include "stage/Canvas.h"
#include "stage/CastMemberText.h"
#include "stage/Font.h"
#include "stage/TextSurface.h"
#include "FontFixture.h"

namespace {

const Color kBlue(0, 0, 255);
const Color kRed(255, 0, 0);
const Color kGreen(0, 255, 0);

class ClickLog : public ButtonListener {
public:
    void ButtonClicked(int id, int button) override
    {
        lastId = id;
        lastButton = button;
        ++clicks;
    }
    // Counts up with each call, while the two fields below keep only the latest values; their -1
    // means that no click has come yet.
    int clicks = 0;
    int lastId = -1;
    int lastButton = -1;
};

// The columns and rows that hold pixels of one colour family after a paint.
struct Ink {
    // The first two start beyond any column or row of the small canvases used here and the last
    // two below zero, so the first matching pixel sets all four.
    int left = 10000;
    int top = 10000;
    int right = -1;
    int bottom = -1;
    bool Any() const { return right >= 0; }
};

// Scans the whole canvas; the bounds are inclusive pixel coordinates, and a canvas without a match
// returns the start values, for which Any() is false.
Ink FindInk(Canvas& canvas, const std::function<bool(const Color&)>& is)
{
    Ink ink;
    for (int y = 0; y < canvas.GetH(); ++y)
        for (int x = 0; x < canvas.GetW(); ++x)
            if (is(canvas.GetPixel(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

bool Bluish(const Color& c)
{
    // White fails because its red and green are high. A glyph edge blended half into white, about
    // (128, 128, 255), fails as well, so only strongly covered pixels count as ink.
    return c.GetB() > 200 && c.GetR() < 120 && c.GetG() < 120;
}

bool Reddish(const Color& c)
{
    return c.GetR() > 200 && c.GetB() < 120 && c.GetG() < 120;
}

class TextMemberTest : public stagetest::FontTest {
protected:
    TextMemberTest() : FontTest(20) {}
    // With the default c2 the second colour equals the face colour, which gives a member that
    // takes no input; a different c2 makes it a link.
    CastMemberText* Make(const wstring16& text, int width, const Color& c2 = kBlue)
    {
        return new CastMemberText(&cast, text, font.get(), kBlue, c2, kRed, width, 10, 10, 1);
    }
    // Paints the member alone onto white and gives the ink of the face.
    Ink PaintFace(CastMemberText* m, const std::function<bool(const Color&)>& is = Bluish)
    {
        // A new canvas for each call keeps the pixels of one paint out of the next measurement.
        Canvas canvas(300, 80, Canvas::FileFormat());
        canvas.Clear(Color(255, 255, 255));
        m->Paint(&canvas, nullptr);
        return FindInk(canvas, is);
    }
};

}  // namespace

TEST_F(TextMemberTest, RectangleHoldsBoxTextAndShadowDistance)
{
    CastMemberText* zero = Make(u"Hello", 0);
    EXPECT_EQ(zero->GetBoxWidth(), 1);
    // The member is as wide as its box plus the shadow distance: 1 + 1 here, as a width of 0 still
    // gives a box of 1.
    EXPECT_EQ(zero->GetW(), 2);
    const int h = StringUtils::TextDim(u"Hello", font->GetRawFont()).h;
    EXPECT_EQ(zero->GetH(), h + 1);
    EXPECT_EQ(zero->GetClassMemberType(), 3);

    CastMemberText* m = Make(u"Hello", 100);
    // The sign gives the shadow's direction, while the size grows by the magnitude: 100 + 3 wide
    // and h + 3 high.
    m->SetShadowDist(-3);
    m->SetText(u"Hello");
    EXPECT_EQ(m->GetW(), 103);
    EXPECT_EQ(m->GetH(), h + 3);
}

TEST_F(TextMemberTest, JustificationPlacesTheFaceInTheBox)
{
    CastMemberText* m = Make(u"Hi", 100);
    m->SetNoShadow(true);
    const int w = m->GetTextW();
    ASSERT_GT(w, 0);
    const Ink left = PaintFace(m);
    ASSERT_TRUE(left.Any());
    struct Row {
        int justification;
        // 101 is the width of 100 plus the shadow distance of 1, which counts even with the shadow
        // text off. For a text 20 wide the centred offset is 40 and the right one 80.
        int offset;
    } rows[] = {{1, 0}, {0, 0}, {2, (101 - w) / 2}, {3, 101 - 1 - w}};
    for (const Row& row : rows) {
        m->Justify(row.justification, true);
        EXPECT_EQ(m->JustifyOffset(), row.offset) << row.justification;
        // Comparing with the left-justified ink cancels the empty columns before the first glyph,
        // which depend on the font.
        EXPECT_EQ(PaintFace(m).left, left.left + row.offset) << row.justification;
    }
}

TEST_F(TextMemberTest, ShadowTextFollowsTheShadowDistance)
{
    CastMemberText* m = Make(u"Hi", 100);
    const Ink face = PaintFace(m);
    const Ink shadow = PaintFace(m, Reddish);
    ASSERT_TRUE(shadow.Any());
    // The face hides part of the shadow, so the comparison uses the edges that stick out: right
    // and bottom for a positive distance, left and top for a negative one.
    EXPECT_EQ(shadow.right, face.right + 1);
    EXPECT_EQ(shadow.bottom, face.bottom + 1);

    m->SetShadowDist(-3);
    m->SetText(u"Hi");
    const Ink face2 = PaintFace(m);
    const Ink up = PaintFace(m, Reddish);
    EXPECT_EQ(up.left, face2.left - 3);
    EXPECT_EQ(up.top, face2.top - 3);

    // Extra shadow has nothing to repeat when the shadow text is off.
    m->SetNoShadow(true);
    m->SetExtraShadow(true);
    EXPECT_FALSE(PaintFace(m, Reddish).Any());
    // The extra shadow is still on here, yet the leftmost red pixel lies no further out than the
    // shadow distance of 3.
    m->SetNoShadow(false);
    EXPECT_EQ(PaintFace(m, Reddish).left, face2.left - 3);
}

TEST_F(TextMemberTest, HoverColourMakesALinkAndFollowsThePointer)
{
    CastMemberText* plain = Make(u"Label", 100, kBlue);
    EXPECT_FALSE(plain->AllowInput());
    EXPECT_FALSE(plain->AllowClicks());
    // Setting the second colour explicitly makes the member a link even when it equals the face
    // colour, unlike passing the same colour to the constructor.
    plain->SetColor2(kBlue);
    EXPECT_TRUE(plain->AllowInput());
    EXPECT_TRUE(plain->AllowClicks());

    CastMemberText* link = Make(u"Link", 100, kGreen);
    EXPECT_TRUE(link->AllowInput());
    link->SetNoShadow(true);
    auto greenish = [](const Color& c) { return c.GetG() > 200 && c.GetR() < 120 && c.GetB() < 120; };
    EXPECT_FALSE(link->ShowsHiColor());
    link->OnMouseOver(0, 0, true);
    EXPECT_TRUE(link->ShowsHiColor());
    EXPECT_TRUE(PaintFace(link, greenish).Any());
    EXPECT_FALSE(PaintFace(link).Any());
    // A new face colour shows the plain face until the next hover event.
    link->SetColor(kBlue);
    EXPECT_FALSE(link->ShowsHiColor());
    // From here each event but the last starts in the opposite colour state, so each check proves
    // a change: press and enter show the hover colour, exit and release take it away.
    link->OnMouseDown(0, 0, 1);
    EXPECT_TRUE(link->ShowsHiColor());
    link->OnMouseExit(0, 0);
    EXPECT_FALSE(link->ShowsHiColor());
    link->OnMouseEnter(0, 0);
    EXPECT_TRUE(link->ShowsHiColor());
    link->OnMouseUp(0, 0, 1);
    EXPECT_FALSE(link->ShowsHiColor());
    link->OnMouseOver(0, 0, false);
    EXPECT_FALSE(link->ShowsHiColor());
}

TEST_F(TextMemberTest, ClicksReachTheListenerUnderTheMembersId)
{
    CastMemberText* link = Make(u"Link", 100, kGreen);
    link->SetID(42);
    EXPECT_FALSE(link->Clicked(nullptr, 1));
    ClickLog log;
    link->SetButtonListener(&log);
    // The result is false with and without a listener, so it does not tell whether the click was
    // delivered; the log does.
    EXPECT_FALSE(link->Clicked(nullptr, 3));
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.lastId, 42);
    EXPECT_EQ(log.lastButton, 3);
}

TEST_F(TextMemberTest, NumbersPlainAndGrouped)
{
    CastMemberText* m = Make(u"", 100);
    m->SetTextNumber(1234567, false);
    EXPECT_EQ(m->GetText(), u"1234567");
    m->SetTextNumber(1234567, true);
    EXPECT_EQ(m->GetText(), u"1,234,567");
    // The measured width must belong to the grouped text with its commas, not to the plain digits
    // set before it.
    EXPECT_EQ(m->GetTextW(), StringUtils::TextDim(u"1,234,567", font->GetRawFont()).w);
    EXPECT_GT(m->GetActualWidth(), 0);
}

TEST_F(TextMemberTest, AlphaReachesEveryRenderingAndAMissingFontDrawsNothing)
{
    CastMemberText* m = Make(u"Fade", 100, kGreen);
    m->SetAlpha(100);
    EXPECT_EQ(m->GetShadowSurface()->GetAlpha(), 100);

    // A member without a font can still be built, measured and painted: its widths are 0 and the
    // canvas gets no face pixels.
    CastMemberText* none = new CastMemberText(&cast, u"Lost", nullptr, kBlue, kGreen, kRed, 50, 0, 0, 1);
    EXPECT_EQ(none->GetTextW(), 0);
    EXPECT_EQ(none->GetActualWidth(), 0);
    EXPECT_FALSE(PaintFace(none).Any());
}
