#include "platform/PlatformEvents.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

void PlatformEvents::WaitForInput(unsigned ms)
{
    if (ms == 0)
        return;
    SDL_Event pending;
    if (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) {
        SDL_Delay(ms);
        return;
    }
    Display* display = info.info.x11.display;
    // Events Xlib has already read sit in its queue, where the connection
    // shows nothing more to read: look there first. SDL's display lock is
    // left alone: SDL reads events on this thread (no event thread is
    // started), and its unlock waits for the server to answer a round
    // trip, which a game at rest paid in every frame it slept after.
    const bool queued = XEventsQueued(display, QueuedAfterFlush) > 0;
    const int fd = ConnectionNumber(display);
    if (queued)
        return;
    pollfd connection = {fd, POLLIN, 0};
    // An interrupted wait just ends early; the loop runs a frame and waits again.
    poll(&connection, 1, static_cast<int>(ms));
}
