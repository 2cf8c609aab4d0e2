#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "XServer.h"
#include "platform/PlatformClipboard.h"

#include <X11/Xlib.h>

namespace {

// How long the test waits at most for the desktop's clipboard tool; each
// wait ends as soon as what it waits for has happened.
constexpr Uint32 kToolWaitMs = 60000;

// Another program owning the clipboard from an X connection of its own: it
// answers the n-th request with replies[n].text after replies[n].delayMs,
// or, with a delay of -1, once the test calls Release.
class SlowOwner {
public:
    struct Reply {
        std::string text;
        int delayMs;
    };
    SlowOwner(const std::string& display, std::vector<Reply> replies) : _replies(std::move(replies))
    {
        _display = XOpenDisplay(display.c_str());
        if (!_display) return;
        _window = XCreateSimpleWindow(_display, DefaultRootWindow(_display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(_display, XInternAtom(_display, "CLIPBOARD", False), _window, CurrentTime);
        XSync(_display, False);
        _thread = std::thread([this] { Serve(); });
    }
    ~SlowOwner()
    {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_display) XCloseDisplay(_display);
    }
    bool Owns() const { return _display != nullptr; }
    int Answered() const { return _answered; }
    void Release() { _released = true; }

private:
    void Serve()
    {
        while (!_stop) {
            if (!XPending(_display)) {
                SDL_Delay(5);
                continue;
            }
            XEvent event;
            XNextEvent(_display, &event);
            if (event.type != SelectionRequest) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            const size_t n = static_cast<size_t>(_answered.load());
            const Reply reply = n < _replies.size() ? _replies[n] : Reply{"", 0};
            if (reply.delayMs < 0) {
                while (!_released && !_stop) SDL_Delay(5);
            } else {
                SDL_Delay(static_cast<Uint32>(reply.delayMs));
            }
            XChangeProperty(_display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(reply.text.data()), int(reply.text.size()));
            XSelectionEvent notify = {};
            notify.type = SelectionNotify;
            notify.requestor = request.requestor;
            notify.selection = request.selection;
            notify.target = request.target;
            notify.property = request.property;
            notify.time = request.time;
            XSendEvent(_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&notify));
            XSync(_display, False);
            ++_answered;
        }
    }

    std::vector<Reply> _replies;
    Display* _display = nullptr;
    Window _window = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _released{false};
    std::atomic<int> _answered{0};
    std::thread _thread;
};

bool HaveTools()
{
    return testsupport::XServer::Available() && std::system("command -v xclip >/dev/null") == 0;
}

// The game's window on a private X server, which counts as up only once
// it holds its own display and answers a client.
class ClipboardX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTools()) {
            GTEST_SKIP() << "Xvfb, xdotool and xclip are needed";
        }
        _server = std::make_unique<testsupport::XServer>();
        ASSERT_TRUE(_server->Running());
        ASSERT_TRUE(_server->OpenSdlWindow(64, 64));
        ASSERT_TRUE(PlatformClipboard::UsesDesktop());
    }
    void TearDown() override { SDL_Quit(); }
    const testsupport::XServer& Server() const { return *_server; }

private:
    std::unique_ptr<testsupport::XServer> _server;
};

}  // namespace

TEST_F(ClipboardX11, CopiedTextReachesTheDesktopAndDesktopTextIsPasted)
{
    const testsupport::XServer& server = Server();

    // The game copies; the desktop tool reads it while the game answers.
    ASSERT_TRUE(PlatformClipboard::SetText("Sorelle caf\xc3\xa9"));
    testsupport::TempDir dir;
    std::string out = dir.Path() + "/out";
    std::string read = "(DISPLAY=" + server.Display() + " timeout 60 xclip -selection clipboard -o > " + out +
                       " 2>/dev/null; touch " + out + ".done) &";
    ASSERT_EQ(std::system(read.c_str()), 0);
    for (const Uint32 start = SDL_GetTicks();
         !testsupport::FileExists(out + ".done") && SDL_GetTicks() - start < kToolWaitMs;) {
        PlatformClipboard::ServiceRequests();
        SDL_Delay(10);
    }
    EXPECT_EQ(testsupport::ReadFile(out), "Sorelle caf\xc3\xa9");

    // The desktop tool copies; the game pastes. xclip serves a few requests
    // (a paste that gave up on a slow answer asks again) and ends, at the
    // latest with the server.
    std::string write = "printf 'Tobren_2' | DISPLAY=" + server.Display() +
                        " timeout 60 xclip -selection clipboard -i -loops 4 >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(write.c_str()), 0);
    std::string pasted;
    // Until xclip has taken the selection over, the game still reads its own text.
    for (const Uint32 start = SDL_GetTicks(); pasted != "Tobren_2" && SDL_GetTicks() - start < kToolWaitMs;) {
        SDL_Delay(20);
        pasted = PlatformClipboard::GetText();
    }
    EXPECT_EQ(pasted, "Tobren_2");
}

// A paste that stopped waiting for a slow owner leaves the owner's late
// answer queued; the next paste must read its own answer, not that one.
TEST_F(ClipboardX11, APasteIsNotAnsweredByTheLateReplyToAnEarlierOne)
{
    // The first answer comes only after the paste has stopped waiting for
    // it, the second soon, but not at once.
    SlowOwner owner(Server().Display(), {{"late", -1}, {"fresh", 150}});
    ASSERT_TRUE(owner.Owns());
    EXPECT_EQ(PlatformClipboard::GetText(), "") << "the first paste gave up waiting";
    owner.Release();
    for (const Uint32 start = SDL_GetTicks(); owner.Answered() < 1 && SDL_GetTicks() - start < kToolWaitMs;) {
        SDL_Delay(10);
    }
    ASSERT_EQ(owner.Answered(), 1);
    EXPECT_EQ(PlatformClipboard::GetText(), "fresh");
}

TEST(ClipboardLocal, WithoutADisplayTheProcessKeepsTheText)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    EXPECT_FALSE(PlatformClipboard::UsesDesktop());
    EXPECT_TRUE(PlatformClipboard::SetText("kept"));
    EXPECT_EQ(PlatformClipboard::GetText(), "kept");
    SDL_Quit();
}
