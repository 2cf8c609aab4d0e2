// The sign-in book of the real executable on its own X server, played as a
// player would: the player button opens the book, a typed name and Return
// sign him in and the menu takes over again; at the next start the book
// lists him first, and he is deleted with the yes/no question. With
// SIGNIN_SHOT set to a file stem, screenshots are saved as <stem>-N.png.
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
// menu's Players and Quit buttons and the book's Delete button (the book
// stands at 140, 90).
constexpr int kPlayersX = 300, kPlayersY = 370;
constexpr int kQuitX = 500, kQuitY = 430;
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
    // Opens the book from the menu; true once it says so in the log.
    bool OpenBook(testsupport::GameSession& game, int times)
    {
        if (!game.WaitForLog("Splash state 23") || !x.Click(kPlayersX, kPlayersY)) {
            return false;
        }
        const bool opened = game.WaitForLog("The sign-in book opens", times, 10);
        Pause(700);   // its opening animation
        Shot();
        return opened;
    }
    // The Quit button, and the program's own orderly end.
    void QuitFromTheMenu(testsupport::GameSession& game)
    {
        Pause(800);
        Shot();
        ASSERT_TRUE(x.Click(kQuitX, kQuitY));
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
        ASSERT_TRUE(OpenBook(game, 1)) << game.Log();
        EXPECT_NE(game.Log().find("The sign-in book opens listing 0 players"), std::string::npos) << game.Log();
        ASSERT_TRUE(x.Type("Zed"));
        Pause(300);
        Shot();
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog("Zed signs in through the sign-in book", 1, 10)) << game.Log();
        QuitFromTheMenu(game);
    }
    EXPECT_EQ(Players()->GetSortedPlayers(), std::vector<wstring16>{u"Zed"});
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"Zed");
    list.reset();

    // The next start lists him first; the yes/no question deletes him.
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(OpenBook(game, 1)) << game.Log();
        EXPECT_NE(game.Log().find("The sign-in book opens listing 1 players: Zed"), std::string::npos) << game.Log();
        ASSERT_TRUE(x.Click(kDeleteX, kDeleteY));
        Pause(900);
        Shot();
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog("Zed was deleted through the sign-in book", 1, 10)) << game.Log();
        Pause(300);
        Shot();
        // Nobody is left to sign in: the name line waits until Alt+F4.
        ASSERT_TRUE(x.Key("alt+F4"));
        const testsupport::GameEnd end = game.End(10);
        EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal;
        EXPECT_EQ(game.Log().find("Object Not Cleaned UP"), std::string::npos) << game.Log();
    }
    EXPECT_TRUE(Players()->GetSortedPlayers().empty());
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"");
    EXPECT_FALSE(testsupport::FileExists(testsupport::UserFolder(home.Path()) + "Zed.plre"));
}
