#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "XServer.h"
#include "platform/PlatformClipboard.h"

namespace {

// How long the test waits at most for the desktop's clipboard tool; each
// wait ends as soon as what it waits for has happened.
constexpr Uint32 kToolWaitMs = 60000;

bool HaveTools()
{
    return testsupport::XServer::Available() && std::system("command -v xclip >/dev/null") == 0;
}

}  // namespace

TEST(ClipboardX11, CopiedTextReachesTheDesktopAndDesktopTextIsPasted)
{
    if (!HaveTools()) {
        GTEST_SKIP() << "Xvfb, xdotool and xclip are needed";
    }
    // The server counts as up only once it holds its own display and
    // answers a client.
    testsupport::XServer server;
    ASSERT_TRUE(server.Running());
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE), nullptr);
    ASSERT_TRUE(PlatformClipboard::UsesDesktop());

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

    // The desktop tool copies; the game pastes. xclip serves one request and ends.
    std::string write = "printf 'Tobren_2' | DISPLAY=" + server.Display() +
                        " timeout 60 xclip -selection clipboard -i -loops 1 >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(write.c_str()), 0);
    std::string pasted;
    // Until xclip has taken the selection over, the game still reads its own text.
    for (const Uint32 start = SDL_GetTicks(); pasted != "Tobren_2" && SDL_GetTicks() - start < kToolWaitMs;) {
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
