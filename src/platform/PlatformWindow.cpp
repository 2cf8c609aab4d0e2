/*
 * Steers SDL's window through environment variables and the open video surface.
 */
#include "platform/PlatformWindow.h"

#include <SDL/SDL.h>

#include <cstdlib>

#include "core/File.h"

void PlatformWindow::CentreNextWindow()
{
    if (!std::getenv("SDL_VIDEO_WINDOW_POS")) {
        // The final 0 keeps an SDL_VIDEO_CENTERED that is already set.
        setenv("SDL_VIDEO_CENTERED", "center", 0);
    }
}

bool PlatformWindow::IsIconic()
{
    return SDL_GetVideoSurface() && (SDL_GetAppState() & SDL_APPACTIVE) == 0;
}

void PlatformWindow::SetTitleText(const wstring16& text)
{
    if (SDL_GetVideoSurface()) {
        // The window manager takes UTF-8 titles; a null icon name keeps SDL's.
        SDL_WM_SetCaption(File::Native(text).c_str(), nullptr);
    }
}

void PlatformWindow::ChooseVideoDriver()
{
    const char* named = std::getenv("SDL_VIDEODRIVER");
    // An empty value counts as unnamed, so setenv needs its overwrite flag here.
    if (!named || !*named) {
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
}
