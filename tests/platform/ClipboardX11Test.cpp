#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "platform/PlatformClipboard.h"

namespace {

// A private X server for one test: the game window lives there and the
// desktop's own clipboard tool talks to it.
class XServer {
public:
    XServer()
    {
        _display = 140 + getpid() % 400;
        std::string cmd = "Xvfb :" + std::to_string(_display) +
                          " -screen 0 320x240x24 -nolisten tcp >/dev/null 2>&1 & echo $! > " + _dir.Path() + "/pid";
        if (std::system(cmd.c_str()) != 0) {
            return;
        }
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(_display);
        for (int i = 0; i < 500 && !testsupport::FileExists(socket); ++i) {
            SDL_Delay(10);
        }
        _up = testsupport::FileExists(socket);
    }
    ~XServer()
    {
        std::string pid = testsupport::ReadFile(_dir.Path() + "/pid");
        if (!pid.empty()) {
            kill(std::atoi(pid.c_str()), SIGTERM);
        }
    }
    bool Up() const { return _up; }
    std::string Name() const { return ":" + std::to_string(_display); }

private:
    testsupport::TempDir _dir;
    int _display = 0;
    bool _up = false;
};

bool HaveTools()
{
    return std::system("command -v Xvfb >/dev/null && command -v xclip >/dev/null") == 0;
}

}  // namespace

TEST(ClipboardX11, CopiedTextReachesTheDesktopAndDesktopTextIsPasted)
{
    if (!HaveTools()) {
        GTEST_SKIP() << "Xvfb and xclip are needed";
    }
    XServer server;
    ASSERT_TRUE(server.Up());
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    ASSERT_TRUE(PlatformClipboard::UsesDesktop());

    // The game copies; the desktop tool reads it while the game answers.
    ASSERT_TRUE(PlatformClipboard::SetText("Sorelle caf\xc3\xa9"));
    testsupport::TempDir dir;
    std::string out = dir.Path() + "/out";
    std::string read = "(DISPLAY=" + server.Name() + " timeout 5 xclip -selection clipboard -o > " + out +
                       " 2>/dev/null; touch " + out + ".done) &";
    ASSERT_EQ(std::system(read.c_str()), 0);
    for (int i = 0; i < 500 && !testsupport::FileExists(out + ".done"); ++i) {
        PlatformClipboard::ServiceRequests();
        SDL_Delay(10);
    }
    EXPECT_EQ(testsupport::ReadFile(out), "Sorelle caf\xc3\xa9");

    // The desktop tool copies; the game pastes. xclip serves one request and ends.
    std::string write = "printf 'Tobren_2' | DISPLAY=" + server.Name() +
                        " timeout 5 xclip -selection clipboard -i -loops 1 >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(write.c_str()), 0);
    std::string pasted;
    for (int i = 0; i < 100 && pasted.empty(); ++i) {
        SDL_Delay(20);
        pasted = PlatformClipboard::GetText();
    }
    EXPECT_EQ(pasted, "Tobren_2");
    SDL_Quit();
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
