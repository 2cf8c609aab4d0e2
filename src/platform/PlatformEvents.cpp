#include "platform/PlatformEvents.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>

namespace {

// A pipe whose read end the wait watches beside the X connection: Wake
// writes a byte from whatever thread, the wait reads them all. Both ends
// never block; a full pipe already holds a wake-up. -1 each when the pipe
// could not be made (the wait then only times out or sees input).
const std::array<int, 2>& WakePipe()
{
    static const std::array<int, 2> fds = [] {
        std::array<int, 2> made = {-1, -1};
        if (pipe2(made.data(), O_NONBLOCK | O_CLOEXEC) != 0)
            made = {-1, -1};
        return made;
    }();
    return fds;
}

// Sleeps until one of the descriptors (a negative one is left out) can be
// read or ms have passed; the wake-ups that came are used up.
void PollFor(int connection, unsigned ms)
{
    const int wake = WakePipe()[0];
    pollfd watched[2] = {{wake, POLLIN, 0}, {connection, POLLIN, 0}};
    // An interrupted wait just ends early; the loop runs a frame and waits again.
    poll(watched, connection >= 0 ? 2 : 1, static_cast<int>(ms));
    char bytes[64];
    while (wake >= 0 && read(wake, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

void PlatformEvents::Wake()
{
    const int end = WakePipe()[1];
    const char byte = 1;
    if (end >= 0 && write(end, &byte, 1) < 0) {
        // Full: the wait wakes anyway.
    }
}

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
        PollFor(-1, ms);
        return;
    }
    Display* display = info.info.x11.display;
    // Events Xlib has already read sit in its queue, where the connection
    // shows nothing more to read: look there first. SDL's display lock is
    // left alone: SDL reads events on this thread (no event thread is
    // started), and its unlock waits for the server to answer a round
    // trip, which a game at rest paid in every frame it slept after.
    if (XEventsQueued(display, QueuedAfterFlush) > 0)
        return;
    PollFor(ConnectionNumber(display), ms);
}
