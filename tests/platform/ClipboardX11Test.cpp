#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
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
        // Servers started at the same moment by other runs can race for a
        // display; a server that lost is gone again shortly after, so try
        // a few times.
        for (int attempt = 0; attempt < 5 && !_up; ++attempt) {
            Start();
        }
    }
    ~XServer()
    {
        std::string pid = testsupport::ReadFile(_dir.Path() + "/pid");
        if (!pid.empty()) {
            kill(std::atoi(pid.c_str()), SIGTERM);
        }
    }
    bool Up() const { return _up; }

    void Start()
    {
        // The server picks a free display itself and writes its number
        // once it accepts clients.
        std::string number = _dir.Path() + "/display";
        std::remove(number.c_str());
        std::string cmd = "Xvfb -displayfd 1 -screen 0 320x240x24 -nolisten tcp > " + number +
                          " 2>/dev/null & echo $! > " + _dir.Path() + "/pid";
        if (std::system(cmd.c_str()) != 0) {
            return;
        }
        int pid = std::atoi(testsupport::ReadFile(_dir.Path() + "/pid").c_str());
        for (int i = 0; i < 1500; ++i) {
            std::string text = testsupport::ReadFile(number);
            if (!text.empty() && text.back() == '\n') {
                _display = std::atoi(text.c_str());
                SDL_Delay(200);
                _up = kill(pid, 0) == 0;
                return;
            }
            SDL_Delay(10);
        }
    }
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
    // Another run's server may hold the display this one was given; a
    // server that cannot be opened is replaced.
    std::unique_ptr<XServer> held;
    for (int attempt = 0; attempt < 6; ++attempt) {
        auto candidate = std::make_unique<XServer>();
        if (!candidate->Up()) {
            continue;
        }
        setenv("DISPLAY", candidate->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            held = std::move(candidate);
            break;
        }
        SDL_Quit();
    }
    ASSERT_TRUE(held) << SDL_GetError();
    XServer& server = *held;
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    ASSERT_TRUE(PlatformClipboard::UsesDesktop());

    // The game copies; the desktop tool reads it while the game answers.
    ASSERT_TRUE(PlatformClipboard::SetText("Sorelle caf\xc3\xa9"));
    testsupport::TempDir dir;
    std::string out = dir.Path() + "/out";
    std::string read = "(DISPLAY=" + server.Name() + " timeout 20 xclip -selection clipboard -o > " + out +
                       " 2>/dev/null; touch " + out + ".done) &";
    ASSERT_EQ(std::system(read.c_str()), 0);
    for (int i = 0; i < 2000 && !testsupport::FileExists(out + ".done"); ++i) {
        PlatformClipboard::ServiceRequests();
        SDL_Delay(10);
    }
    EXPECT_EQ(testsupport::ReadFile(out), "Sorelle caf\xc3\xa9");

    // The desktop tool copies; the game pastes. xclip serves one request and ends.
    std::string write = "printf 'Tobren_2' | DISPLAY=" + server.Name() +
                        " timeout 20 xclip -selection clipboard -i -loops 1 >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(write.c_str()), 0);
    std::string pasted;
    // Until xclip has taken the selection over, the game still reads its own text.
    for (int i = 0; i < 500 && pasted != "Tobren_2"; ++i) {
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
