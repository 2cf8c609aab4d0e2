// The sign-in book of the real executable on its own X server, played as a
// player would: a newcomer's first start skips the menu, tells the opening
// story (skipped with Esc) and opens the book over the tree; a typed name
// and Return sign him in. At the next start the menu greets him, its
// player button opens the book with him first, and he is deleted with the
// yes/no question. With SIGNIN_SHOT set to a file stem, screenshots are
// saved as <stem>-N.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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
    // The message box the book logged last: its rectangle and the centres
    // of its two buttons (Yes or OK first).
    struct Box {
        int x = -1, y = -1, w = 0, h = 0, firstX = -1, firstY = -1, secondX = -1, secondY = -1;
    };
    static Box LastBox(const std::string& log, const std::string& caption)
    {
        Box box;
        const std::string mark = "shows \"" + caption + "\" over itself at ";
        const size_t at = log.rfind(mark);
        if (at != std::string::npos)
            std::sscanf(log.c_str() + at + mark.size(), "%d, %d (%d x %d), its buttons at %d, %d and %d, %d", &box.x,
                        &box.y, &box.w, &box.h, &box.firstX, &box.firstY, &box.secondX, &box.secondY);
        return box;
    }
    // Most of the box's rectangle shows something else than before it.
    bool BoxDrawn(const std::vector<unsigned char>& before, const Box& box)
    {
        const std::vector<unsigned char> now = x.Region(box.x, box.y, box.w, box.h);
        const int differing = testsupport::XServer::Differing(before, now);
        return differing > box.w * box.h / 3;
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

// Delete asks "Remove Amy from the guest book?" in a box drawn over the
// book, where the screen shows it; No keeps her and the book answers again
// (its rows, its Delete); the second question answered Yes deletes her.
TEST_F(SignInOnX, DeletingAPlayerAsksVisiblyAndOnlyYesDeletes)
{
    const std::string user = testsupport::UserFolder(home.Path());
    testsupport::WriteFile(user + "players.cfg", "[players]\r\nZed=1\r\nAmy=2\r\n[info]\r\nn=3\r\ncurplayer=Zed\r\n");
    testsupport::WriteFile(user + "Zed.plr", "[cutscenes]\r\nstory_opening=1\r\n");
    testsupport::WriteFile(user + "Amy.plr", "[cutscenes]\r\nstory_opening=1\r\n");
    const std::string caption = "Remove Amy from the guest book?";
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(OpenBookFromTheMenu(game, 1)) << game.Log();
        // The book stands at 140, 90; Amy is its second row.
        ASSERT_TRUE(x.Click(140 + 100, 90 + 96 + 30 + 15));
        Pause(400);
        const std::vector<unsigned char> page = x.Region(184, 156, 432, 288);
        ASSERT_FALSE(page.empty());
        ASSERT_TRUE(x.Click(kDeleteX, kDeleteY));
        ASSERT_TRUE(game.WaitForLog("shows \"" + caption + "\"", 1, 10)) << game.Log();
        Pause(900);
        Shot();
        Box box = LastBox(game.Log(), caption);
        ASSERT_GT(box.w, 0) << game.Log();
        EXPECT_TRUE(BoxDrawn(page, box)) << "the question is not drawn";
        // No: she stays, the box goes and the book shows its page again.
        ASSERT_TRUE(x.Click(box.secondX, box.secondY));
        Pause(900);
        Shot();
        EXPECT_LT(testsupport::XServer::Differing(page, x.Region(box.x, box.y, box.w, box.h)), box.w * box.h / 10);
        EXPECT_EQ(game.Log().find("Amy was deleted"), std::string::npos);
        // The book answers: her row again, Delete again, and Yes.
        ASSERT_TRUE(x.Click(140 + 100, 90 + 96 + 30 + 15));
        Pause(400);
        ASSERT_TRUE(x.Click(kDeleteX, kDeleteY));
        ASSERT_TRUE(game.WaitForLog("shows \"" + caption + "\"", 2, 10)) << game.Log();
        Pause(900);
        box = LastBox(game.Log(), caption);
        EXPECT_TRUE(BoxDrawn(page, box)) << "the second question is not drawn";
        ASSERT_TRUE(x.Click(box.firstX, box.firstY));
        ASSERT_TRUE(game.WaitForLog("Amy was deleted through the sign-in book", 1, 10)) << game.Log();
        Leave(game);
    }
    EXPECT_EQ(Players()->GetSortedPlayers(), std::vector<wstring16>{u"Zed"});
    EXPECT_FALSE(testsupport::FileExists(user + "Amy.plr"));
    EXPECT_TRUE(testsupport::FileExists(user + "Zed.plr"));
}
