/*
 * Checks font loading, text rendering, fading, drop shadows and blitting by reading the pixels
 * that come out. A Font is opened from a file and handed by pointer to a TextSurface, which the
 * tests fade, shadow or blit onto a Canvas. The SDL_ttf library has to be running for all of this,
 * so the fixture starts and stops it around each test.
 */
#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <cstring>
#include <string>

#include "core/Application.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/TextSurface.h"

namespace {

const wstring16 kFont = AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSans.ttf");

// Fonts are locals of the test bodies, so they are destroyed before TearDown shuts the library
// down; a font kept in the fixture would outlive TTF_Quit.
class Text : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

// Copies the bytes, row padding included, so a snapshot stays as it was when the surface is
// changed later.
std::string Pixels(SDL_Surface* s)
{
    return std::string(static_cast<const char*>(s->pixels), size_t(s->pitch) * size_t(s->h));
}

}  // namespace

TEST_F(Text, FontOpensMeasuresAndKeepsStylesInRange)
{
    Font font(kFont, 20);
    ASSERT_NE(font.GetRawFont(), nullptr);
    EXPECT_GT(font.GetH(), 0);
    EXPECT_GT(font.Ascent(), 0);
    EXPECT_LE(font.Descent(), 0);
    EXPECT_GT(font.LineSkip(), 0);
    EXPECT_FALSE(font.Monospaced());
    font.SetStyle(3);
    EXPECT_EQ(font.GetStyle(), TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
    // 9 lies outside the accepted styles and falls back to normal instead of keeping the bold
    // italic set before.
    font.SetStyle(9);
    EXPECT_EQ(font.GetStyle(), TTF_STYLE_NORMAL);
    Font styled(kFont, 12, TTF_STYLE_UNDERLINE);
    EXPECT_EQ(styled.GetStyle(), TTF_STYLE_UNDERLINE);
    styled.Close();
    EXPECT_EQ(styled.GetRawFont(), nullptr);
    EXPECT_EQ(styled.GetH(), 0);
}

TEST_F(Text, MissingFontAndEmptyTextDrawNothing)
{
    Font missing(u"fonts/NoSuchFont.ttf", 20);
    EXPECT_EQ(missing.GetRawFont(), nullptr);
    Color white = Color::White();
    TextSurface failed(u"Hello", &missing, white, 255, 0);
    EXPECT_EQ(failed.GetW(), 0);
    EXPECT_EQ(failed.GetSurface(), nullptr);
    Font font(kFont, 20);
    TextSurface empty(u"", &font, white, 255, 0);
    EXPECT_EQ(empty.GetW(), 0);
    EXPECT_EQ(empty.GetH(), 0);
    Canvas dest(10, 10, Canvas::FileFormat());
    dest.Clear(Color::Black());
    empty.Blit(&dest, 0, 0);
    failed.Blit(&dest, 0, 0);
    EXPECT_EQ(dest.GetPixel(5, 5), Color::Black());
    EXPECT_EQ(failed.CreateDropShadow(white, 100), nullptr);
}

TEST_F(Text, FadingDownAndBackRestoresTheExactRendering)
{
    Font font(kFont, 24);
    Color ink(200, 30, 40);
    TextSurface text(u"Orbel \u00c9 Vane", &font, ink, 255, 0);
    ASSERT_GT(text.GetW(), 0);
    ASSERT_GT(text.GetH(), 0);
    const std::string rendered = Pixels(text.GetSurface());
    text.SetAlpha(128);
    EXPECT_NE(Pixels(text.GetSurface()), rendered);
    // At alpha 3 a pixel of alpha 200 drops to about 2, too coarse to scale back up, so an exact
    // match at 255 needs the unfaded alphas to be kept.
    text.SetAlpha(3);
    text.SetAlpha(255);
    EXPECT_EQ(Pixels(text.GetSurface()), rendered);
    // Made faded from the start, it fades up to the same rendering.
    TextSurface faded(u"Orbel \u00c9 Vane", &font, ink, 60, 0);
    faded.SetAlpha(255);
    EXPECT_EQ(Pixels(faded.GetSurface()), rendered);
}

TEST_F(Text, DropShadowIsASilhouetteThatFadesUnlessWhite)
{
    Font font(kFont, 24);
    Color ink = Color::White();
    TextSurface text(u"Wm", &font, ink, 255, 0);
    Color shade = Color::Blue();
    SDL_Surface* shadow = text.CreateDropShadow(shade, 200);
    ASSERT_NE(shadow, nullptr);
    // The call writes the requested alpha into the caller's colour.
    EXPECT_EQ(shade.GetA(), 200);
    SDL_Surface* orig = text.GetSurface();
    int covered = 0;
    for (int y = 0; y < shadow->h; ++y)
        for (int x = 0; x < shadow->w; ++x) {
            const Uint32 p = static_cast<Uint32*>(shadow->pixels)[y * shadow->pitch / 4 + x];
            const Uint32 t = static_cast<Uint32*>(orig->pixels)[y * orig->pitch / 4 + x];
            // Wherever the text has any alpha, even a faint edge, the shadow is flat blue at 200
            // (0xC8); elsewhere it is white with alpha 0.
            if (t >> 24) {
                ++covered;
                EXPECT_EQ(p, 0xC80000FFu);
            } else {
                EXPECT_EQ(p, 0x00FFFFFFu);
            }
        }
    EXPECT_GT(covered, 0);
    // Fading the text fades its shadow in the same surface, read here through the earlier pointer:
    // 128 * 200 / 255 gives alpha 100.
    text.SetAlpha(128);
    bool faded = false;
    for (int i = 0; i < shadow->w * shadow->h && !faded; ++i)
        faded = static_cast<Uint32*>(shadow->pixels)[i] == ((Uint32(128 * 200 / 255) << 24) | 0xFFu);
    EXPECT_TRUE(faded);
    // A white shadow shares the skip colour's bits and keeps its alpha.
    Color white = Color::White();
    SDL_Surface* pale = text.CreateDropShadow(white, 200);
    text.SetAlpha(64);
    for (int i = 0; i < pale->w * pale->h; ++i) {
        const Uint32 a = static_cast<Uint32*>(pale->pixels)[i] >> 24;
        EXPECT_TRUE(a == 0 || a == 200);
    }
    // Switching shadows off also drops the one already made, so pale must not be read after this.
    // The switch is shared by the program and is turned on again for later tests.
    Application::AllowDropShadows(false);
    EXPECT_EQ(text.CreateDropShadow(white, 100), nullptr);
    EXPECT_EQ(text.GetDropShadow(), nullptr);
    Application::AllowDropShadows(true);
}

TEST_F(Text, BlitDrawsAndLeavesTheDestinationRectangle)
{
    Font font(kFont, 20);
    Color ink = Color::White();
    TextSurface text(u"I", &font, ink, 255, 0);
    Canvas dest(60, 40, nullptr);
    dest.Clear(Color::Black());
    text.Blit(&dest, 10, 5);
    // The rectangle stays at the origin although the text was drawn at 10,5.
    EXPECT_EQ(text.DstRect(), Rectangle(0, 0, short(text.GetW()), short(text.GetH())));
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (dest.GetPixel(x, y).GetR() > 128) {
                ++lit;
                EXPECT_GE(x, 10);
                EXPECT_GE(y, 5);
            }
    EXPECT_GT(lit, 0);
}
