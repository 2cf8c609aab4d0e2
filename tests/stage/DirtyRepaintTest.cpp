// A small screen loop: a sprite moves over an 800 x 600 window and only the
// dirty rectangles it leaves are repainted and pushed to the display.
#include <gtest/gtest.h>

#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"

TEST(DirtyRepaint, MovingSpriteRepaintsOnlyItsRectangles)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* video = SDL_VideoWrapper::SDL_SetVideoModeWrapper(false, 800, 600, 32, 0);
    ASSERT_NE(video, nullptr);
    Rectangle::SetScreenWH(800, 600);
    Canvas::SetDefaultPixelFormat(video->format);
    {
        Canvas screen(video);
        Canvas background(800, 600, nullptr);
        background.Clear(Color::Blue());
        Canvas sprite(64, 64, nullptr);
        sprite.Clear(Color::Magenta());
        sprite.FillRect(Rectangle(16, 16, 32, 32), Color::Yellow());
        sprite.UseTransparency(true, false);

        Rectangle full(0, 0, 800, 600);
        screen.Blit(full, background, full);
        screen.AddDirtyRect(new Rectangle(full), false);
        screen.UpdateRects();
        SDL_VideoWrapper::GetUpdateCount(true);

        Rectangle last(100, 100, 64, 64);
        Rectangle whole(0, 0, 64, 64);
        screen.Blit(last, sprite, whole);
        for (int frame = 1; frame <= 10; ++frame) {
            Rectangle next(short(100 + frame * 10), short(100 + frame * 5), 64, 64);
            Rectangle old(last);
            screen.Blit(old, background, old);       // restore what the sprite covered
            screen.Blit(next, sprite, whole);
            Rectangle* behind = new Rectangle(old);
            if (!screen.AddDirtyRect(behind, false)) delete behind;
            Rectangle* fresh = new Rectangle(next);
            if (!screen.AddDirtyRect(fresh, false)) delete fresh;
            // Old and new positions overlap, so they merge into one update.
            ASSERT_EQ(screen.GetDirtyRects().size(), 1u);
            EXPECT_EQ(*screen.GetDirtyRects().front(), old + next);
            screen.UpdateRects();
            EXPECT_TRUE(screen.GetDirtyRects().empty());
            last = next;
        }
        EXPECT_EQ(SDL_VideoWrapper::GetUpdateCount(true), 10u);
        // The sprite's yellow centre is at its last place, keyed magenta never shows,
        // and the trail behind it is background again.
        EXPECT_EQ(screen.GetPixel(last.x + 32, last.y + 32), Color::Yellow());
        EXPECT_EQ(screen.GetPixel(last.x + 1, last.y + 1), Color::Blue());
        EXPECT_EQ(screen.GetPixel(130, 130), Color::Blue());
        EXPECT_EQ(screen.GetPixel(799, 599), Color::Blue());
        screen.SetSurface(nullptr);   // the screen belongs to SDL
    }
    SDL_Quit();
}
