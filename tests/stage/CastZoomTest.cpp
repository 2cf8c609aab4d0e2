/*
 * Checks which picture a Cast paints as its background before, during and after zooming. The
 * two-coloured picture lets single pixels tell which part is visible: after a change of zoom the
 * whole target is painted again and the same spots are read.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Image.h"

namespace {

// The fields left at zero give a format without alpha and with blue in the lowest byte. The static
// keeps the returned pointer valid for the whole run.
SDL_PixelFormat* ScreenFormat()
{
    static SDL_PixelFormat format = [] {
        SDL_PixelFormat f{};
        f.BitsPerPixel = 32;
        f.BytesPerPixel = 4;
        f.Rmask = 0xFF0000;
        f.Gmask = 0xFF00;
        f.Bmask = 0xFF;
        f.Rshift = 16;
        f.Gshift = 8;
        return f;
    }();
    return &format;
}

}  // namespace

TEST(CastZoom, AZoomedBackgroundIsDrawnInsteadOfTheBackgroundUntilScaleOne)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // Left half red, right half blue.
    Canvas picture(100, 40, ScreenFormat());
    picture.FillRect(Rectangle(0, 0, 50, 40), Color(255, 0, 0, 255));
    picture.FillRect(Rectangle(50, 0, 50, 40), Color(0, 0, 255, 255));
    Image background(&picture);
    Cast cast(nullptr, nullptr);
    cast.SetBackground(&background);
    Canvas target(100, 40, ScreenFormat());
    Rectangle all(0, 0, 100, 40);

    cast.PaintBackground(&target, &all, false);
    EXPECT_EQ(target.GetPixel(75, 20).GetB(), 255);

    cast.ZoomBackground(2.0f, 0, 0);
    ASSERT_TRUE(cast.HasZoomedBackground());
    cast.PaintBackground(&target, &all, false);
    // Twice as large from the corner: the red half now covers the whole width.
    EXPECT_EQ(target.GetPixel(75, 20).GetR(), 255);
    EXPECT_EQ(target.GetPixel(75, 20).GetB(), 0);

    // With the zoom point at the right edge, target x 75 shows source x 87.5, which is blue. With
    // the point at 0 it showed 37.5, which is red.
    cast.ZoomBackground(2.0f, 100, 0);
    cast.PaintBackground(&target, &all, false);
    EXPECT_EQ(target.GetPixel(75, 20).GetB(), 255);

    cast.ZoomBackground(1.0f, 30, 30);
    EXPECT_FALSE(cast.HasZoomedBackground());
    cast.PaintBackground(&target, &all, false);
    EXPECT_EQ(target.GetPixel(25, 20).GetR(), 255);
    EXPECT_EQ(target.GetPixel(75, 20).GetB(), 255);
    // Leaves a zoomed background in place, so the cast is destroyed while it still holds one.
    cast.ZoomBackground(3.0f, 0, 0);
    SDL_Quit();
}
