#include "platform/PlatformWindow.h"

#include <cstdlib>

void PlatformWindow::CentreNextWindow()
{
    if (!std::getenv("SDL_VIDEO_WINDOW_POS")) {
        setenv("SDL_VIDEO_CENTERED", "center", 0);
    }
}
