// The sign-in book of the real executable on its own X server, played as a
// player would: a newcomer's first start skips the menu, tells the opening
// story (skipped with Esc) and opens the book over the tree; a typed name
// and Return sign him in. At the next start the menu greets him, its
// player button opens the book with him first, and he is deleted with the
// yes/no question. With SIGNIN_SHOT set to a file stem, screenshots are
// saved as <stem>-N.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "TestSupport.h"
#include "XServer.h"
#include "core/ConfigFilePlayers.h"
#include "core/File.h"

namespace {

// Where cfg/mainmenu/mainmenu.cfg and cfg/Dialogs/SignInBook.cfg put the
// menu's Players button and the book's Delete button (the book stands at
// 140, 90).
constexpr int kPlayersX = 300, kPlayersY = 370;
constexpr int kDeleteX = 140 + 136, kDeleteY = 90 + 356;

class SignInOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        ASSERT_TRUE(x.Running());
        const std::string user = testsupport::UserFolder(home.Path());
        ASSERT_EQ(std::system(("mkdir -p '" + user + "'").c_str()), 0);
        testsupport::WriteFile(user + "game.cfg", "[game]\r\ndebug=1\r\nfullscreen=0\r\n");
        run.home = home.Path();
        run.folder = GAME_DIR;
        run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Shot()
    {
        if (const char* stem = std::getenv("SIGNIN_SHOT")) {
            x.Screenshot(std::string(stem) + "-" + std::to_string(++shots) + ".png");
        }
    }
    // Waits for the book to say it opened and for its opening animation.
    bool BookOpens(testsupport::GameSession& game, int times)
    {
        const bool opened = game.WaitForLog("The sign-in book opens", times, 60);
        Pause(700);
        Shot();
        return opened;
    }
    // Opens the book from the menu.
    bool OpenBookFromTheMenu(testsupport::GameSession& game, int times)
    {
        return game.WaitForLog("Splash state 23") && x.Click(kPlayersX, kPlayersY) && BookOpens(game, times);
    }
    // Alt+F4, and the program's own orderly end.
    void Leave(testsupport::GameSession& game)
    {
        Pause(600);
        Shot();
        ASSERT_TRUE(x.Key("alt+F4"));
        const testsupport::GameEnd end = game.End(10);
        EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
        const std::string log = game.Log();
        EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
        EXPECT_EQ(log.find("***ERROR***"), std::string::npos) << log;
        EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
    }
    ConfigFilePlayers* Players()
    {
        list = std::make_unique<ConfigFilePlayers>(File::FromNative(testsupport::UserFolder(home.Path()) + "players.cfg"));
        return list.get();
    }

    testsupport::TempDir home;
    testsupport::XServer x;
    testsupport::GameRun run;
    std::unique_ptr<ConfigFilePlayers> list;
    int shots = 0;
};

}  // namespace

TEST_F(SignInOnX, APlayerAddedThroughTheBookIsThereAfterARestart)
{
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(game.WaitForLog("Splash state 103", 1, 60)) << game.Log();
        Pause(500);
        ASSERT_TRUE(x.Key("Escape"));
        ASSERT_TRUE(BookOpens(game, 1)) << game.Log();
        EXPECT_NE(game.Log().find("The sign-in book opens listing 0 players"), std::string::npos) << game.Log();
        ASSERT_TRUE(x.Type("Zed"));
        Pause(300);
        Shot();
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog("Zed signs in through the sign-in book", 1, 10)) << game.Log();
        Leave(game);
    }
    EXPECT_EQ(Players()->GetSortedPlayers(), std::vector<wstring16>{u"Zed"});
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"Zed");
    list.reset();
    // The tree screen made his file.
    EXPECT_TRUE(testsupport::FileExists(testsupport::UserFolder(home.Path()) + "Zed.plre"));

    // The next start greets him on the menu and lists him first; the yes/no
    // question deletes him and his file.
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(OpenBookFromTheMenu(game, 1)) << game.Log();
        EXPECT_NE(game.Log().find("The sign-in book opens listing 1 players: Zed"), std::string::npos) << game.Log();
        ASSERT_TRUE(x.Click(kDeleteX, kDeleteY));
        Pause(900);
        Shot();
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog("Zed was deleted through the sign-in book", 1, 10)) << game.Log();
        // Nobody is left to sign in: the name line waits for a name.
        Leave(game);
    }
    EXPECT_TRUE(Players()->GetSortedPlayers().empty());
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"");
    EXPECT_FALSE(testsupport::FileExists(testsupport::UserFolder(home.Path()) + "Zed.plre"));
}
