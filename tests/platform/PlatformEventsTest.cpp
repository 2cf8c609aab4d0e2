#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "XServer.h"
#include "platform/PlatformEvents.h"

#include <X11/Xlib.h>

namespace {

// A window of SDL's on a private X server, and the connection SDL reads its
// events from.
class PlatformEventsX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        _server = std::make_unique<testsupport::XServer>();
        ASSERT_TRUE(_server->Running());
        ASSERT_TRUE(_server->OpenSdlWindow(64, 64));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_GT(SDL_GetWMInfo(&info), 0);
        _display = info.info.x11.display;
        ASSERT_NE(_display, nullptr);
        // Whatever the window's opening left to read is read now.
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    void TearDown() override { SDL_Quit(); }
    Display* EventDisplay() const { return _display; }

private:
    std::unique_ptr<testsupport::XServer> _server;
    Display* _display = nullptr;
};

}  // namespace

// A game at rest sleeps in this wait between frames, several times a second:
// it sends the server nothing, so it never waits for a round trip's answer.
TEST_F(PlatformEventsX11, AWaitSendsTheServerNoRequest)
{
    const unsigned long before = XNextRequest(EventDisplay());
    const Uint32 start = SDL_GetTicks();
    PlatformEvents::WaitForInput(30);
    EXPECT_GE(SDL_GetTicks() - start, 25u);
    EXPECT_EQ(XNextRequest(EventDisplay()), before);
}

// Input ends the wait at once: a key pressed while the loop sleeps is
// answered without waiting out the sleep.
TEST_F(PlatformEventsX11, InputEndsTheWait)
{
    Display* other = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(other, nullptr);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_GT(SDL_GetWMInfo(&info), 0);
    XEvent key = {};
    key.xkey.type = KeyPress;
    key.xkey.display = other;
    key.xkey.window = info.info.x11.wmwindow;
    key.xkey.keycode = XKeysymToKeycode(other, 'a');
    key.xkey.same_screen = True;
    XSendEvent(other, info.info.x11.wmwindow, True, KeyPressMask, &key);
    XSync(other, False);
    const Uint32 start = SDL_GetTicks();
    PlatformEvents::WaitForInput(5000);
    EXPECT_LT(SDL_GetTicks() - start, 2000u);
    XCloseDisplay(other);
}

// Another thread's news ends the wait at once, also when it came before the
// wait began; each wake-up is used up by the wait it ended, so the next wait
// sleeps its time. Without a display the same holds.
TEST(PlatformEvents, AWakeEndsTheWaitOnceFromAnyThread)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    const auto waited = [](unsigned ms) {
        const Uint32 start = SDL_GetTicks();
        PlatformEvents::WaitForInput(ms);
        return SDL_GetTicks() - start;
    };
    PlatformEvents::Wake();
    PlatformEvents::Wake();
    EXPECT_LT(waited(5000), 2000u);
    EXPECT_GE(waited(30), 25u);
    std::thread worker([] {
        SDL_Delay(20);
        PlatformEvents::Wake();
    });
    EXPECT_LT(waited(5000), 2000u);
    worker.join();
    EXPECT_GE(waited(30), 25u);
    SDL_Quit();
}
