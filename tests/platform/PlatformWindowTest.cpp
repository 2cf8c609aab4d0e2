/*
 * Checks how the window's position is passed to SDL through environment variables, and how title
 * and iconic state behave before and after a window exists. The environment is shared by the whole
 * process, so the first test clears both variables before it begins.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/PlatformWindow.h"

TEST(PlatformWindow, WindowOpensCentredUnlessPlacedByTheUser)
{
    unsetenv("SDL_VIDEO_CENTERED");
    unsetenv("SDL_VIDEO_WINDOW_POS");
    PlatformWindow::CentreNextWindow();
    ASSERT_NE(std::getenv("SDL_VIDEO_CENTERED"), nullptr);
    EXPECT_STREQ(std::getenv("SDL_VIDEO_CENTERED"), "center");

    unsetenv("SDL_VIDEO_CENTERED");
    setenv("SDL_VIDEO_WINDOW_POS", "10,10", 1);
    PlatformWindow::CentreNextWindow();
    EXPECT_EQ(std::getenv("SDL_VIDEO_CENTERED"), nullptr);
}

TEST(PlatformWindow, TitleAndIconicStateNeedAWindow)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    EXPECT_FALSE(PlatformWindow::IsIconic());
    PlatformWindow::SetTitleText(u"ignored");
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    EXPECT_EQ(title, nullptr);
    ASSERT_NE(SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE), nullptr);
    SDL_WM_SetCaption("Orbel Vane - Elderfold", "Orbel Vane");
    PlatformWindow::SetTitleText(u"Paused \u00E9");
    SDL_WM_GetCaption(&title, &icon);
    // The caption is UTF-8, so U+00E9 becomes the two bytes C3 A9; the icon's text stays as it
    // was.
    EXPECT_EQ(std::string(title), "Paused \xC3\xA9");
    EXPECT_EQ(std::string(icon), "Orbel Vane");
    EXPECT_FALSE(PlatformWindow::IsIconic());
    SDL_Quit();
}
