// The whole game from a fresh per-user folder, played on its own X server
// with the real executable as a player would: the splash, the opening story
// (skipped), the tree, the sign-in book asking who plays (a new name typed),
// the tree's notice, Sorelle's card, her first board won with the developer
// commands that the test's own settings allow, the award, the card closed,
// the tree again with the next generation open, and the window closed: exit
// code 0. A second start greets the same player on the menu, plays into the
// tree and keeps his score. The player list and the player's file are read
// from the disk after each start. A screenshot of each step goes to the
// build folder's "whole-game" folder.
//
// Everything waits for the log, never for a fixed time alone, so a loaded
// machine only makes it slower.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <cstdio>
#include <thread>

#include "GameProcess.h"
#include "TestSupport.h"
#include "XGameSteps.h"
#include "XServer.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/File.h"
#include "core/Pt.h"

namespace {

// Where the shipped data puts what the test clicks: Sorelle's card in the
// middle of the tree, the close button of her card, the menu's Play button,
// and on her first lesson board (which starts from a fixed layout) the two
// neighbours whose swap makes a run of three and that the lesson points at.
constexpr int kCardX = 400, kCardY = 300;
constexpr int kCloseX = 505, kCloseY = 472;
constexpr int kPlayX = 400, kPlayY = 292;
constexpr int kSwapAX = 350, kSwapBX = 390, kSwapY = 170;
const std::string kName = "Wren";

class WholeGameOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        ASSERT_TRUE(x.Running());
        user = testsupport::UserFolder(home.Path());
        ASSERT_EQ(std::system(("mkdir -p '" + user + "'").c_str()), 0);
        // Only the test's own settings allow the developer commands.
        testsupport::WriteFile(user + "game.cfg", "[game]\r\ndebug=1\r\nfullscreen=0\r\nOVE_allowcheatmode=1\r\n");
        run.home = home.Path();
        run.folder = GAME_DIR;
        run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
        shots = std::string(GAME_DIR) + "/../whole-game/";
        ASSERT_EQ(std::system(("mkdir -p '" + shots + "'").c_str()), 0);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Shot(const std::string& name) { x.Screenshot(shots + std::to_string(++shot) + "-" + name + ".png"); }
    bool PlayFromTheZoomedCard(testsupport::GameSession& game)
    {
        return testsupport::PlayFromTheZoomedCard(game, x, [this](const std::string& name) { Shot(name); });
    }
    // A pop-up hint takes the keys and clicks while it is up: each one shown
    // and not yet closed is closed with Esc (on a board in play with Return,
    // where Esc also asks for the in-game menu), as its done button.
    void CloseHints(testsupport::GameSession& game, const std::string& key = "Escape")
    {
        for (int tries = 0; tries < 6; ++tries) {
            const std::string log = game.Log();
            if (CountHints(log, " shown") <= CountHints(log, " closed")) return;
            Pause(600);
            Shot("hint");
            x.Key(key);
            game.WaitForLog(" closed", CountHints(log, " closed") + 1, 10);
            Pause(400);
        }
    }
    // The log's lines "Hint <name> shown" (or closed).
    static int CountHints(const std::string& log, const std::string& end)
    {
        int n = 0;
        for (size_t at = log.find("Hint "); at != std::string::npos; at = log.find("Hint ", at + 1)) {
            const size_t line = log.find('\r', at);
            const std::string rest = log.substr(at, line == std::string::npos ? std::string::npos : line - at);
            if (rest.find(" not ") == std::string::npos && rest.size() >= end.size() &&
                rest.compare(rest.size() - end.size(), end.size(), end) == 0)
                ++n;
        }
        return n;
    }
    // The window's close box, and the program's own orderly end; a question
    // before quitting is answered yes with Return.
    void Quit(testsupport::GameSession& game)
    {
        ASSERT_TRUE(x.Key("alt+F4"));
        if (!game.WaitForLog("Exiting with code", 1, 8)) {
            Shot("quit-question");
            x.Key("Return");
        }
        const testsupport::GameEnd end = game.End(30);
        EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
        const std::string log = game.Log();
        EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
        EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
    }
    // The player's progress as stored on the disk.
    int Stored(const char16* section, const char16* key)
    {
        ConfigFile file(File::FromNative(user + kName + ".plr"));
        return file.ValueExists(section, key) ? int(file.Value(section, key, 0)) : -1;
    }
    wstring16 CurrentPlayer()
    {
        ConfigFilePlayers players(File::FromNative(user + "players.cfg"));
        return players.GetCurrentPlayer();
    }

    testsupport::TempDir home;
    testsupport::XServer x;
    testsupport::GameRun run;
    std::string user;
    std::string shots;
    int shot = 0;
};

}  // namespace

TEST_F(WholeGameOnX, ANewPlayerSignsInWinsAFirstBoardAndFindsItAfterARestart)
{
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(game.WaitForLog("Splash state 3", 1, 60)) << game.Log();
        Pause(700);
        Shot("splash");
        // Nobody has played: no menu, the opening story, then the tree and
        // the book asking who plays.
        ASSERT_TRUE(game.WaitForLog("Splash state 103", 1, 120)) << game.Log();
        Pause(800);
        Shot("opening-story");
        ASSERT_TRUE(x.Key("Escape"));
        ASSERT_TRUE(game.WaitForLog("The sign-in book opens", 1, 120)) << game.Log();
        Pause(900);
        Shot("sign-in-book");
        ASSERT_TRUE(x.Type(kName));
        Pause(400);
        Shot("name-typed");
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog(kName + " signs in through the sign-in book", 1, 20)) << game.Log();
        // The tree tells a newcomer about the lessons.
        game.WaitForLog("Hint hintinformabouttutorial shown", 1, 10);
        Pause(600);
        Shot("tree");
        CloseHints(game);

        ASSERT_TRUE(x.Click(kCardX, kCardY));
        ASSERT_TRUE(game.WaitForLog("Splash state 128", 1, 30)) << game.Log();
        Pause(800);
        Shot("card");
        CloseHints(game);
        // Enter opens the card's first board not yet won in its preview
        // dialog, and Enter there is Play; her generation's story comes
        // first and Esc skips it.
        ASSERT_TRUE(PlayFromTheZoomedCard(game)) << game.Log();
        ASSERT_TRUE(game.WaitForLog("Splash state 138", 1, 60)) << game.Log();
        if (game.WaitForLog("Splash state 114", 1, 10)) {
            Pause(800);
            Shot("generation-story");
            x.Key("Escape");
        }
        ASSERT_TRUE(game.WaitForLog("Splash state 140", 1, 60)) << game.Log();
        Pause(1500);
        Shot("board");
        // The lesson's welcome, then its balloon over the pair to swap,
        // closed with its done button.
        ASSERT_TRUE(game.WaitForLog("Hint hintstandardwelcome shown", 1, 20)) << game.Log();
        Pause(900);
        ASSERT_TRUE(x.Key("Return"));
        ASSERT_TRUE(game.WaitForLog("Hint hintstandardplay shown", 1, 20)) << game.Log();
        // It takes clicks a moment after it stands.
        ASSERT_TRUE(game.WaitForLog("Hint hintstandardplay takes clicks", 1, 20)) << game.Log();
        Shot("lesson");
        // Its done button, where the log says the balloon put it.
        const Pt done = testsupport::HintButton(game.Log(), "hintstandardplay");
        ASSERT_GT(done.x, 0) << game.Log();
        ASSERT_TRUE(x.Click(done.x, done.y));
        ASSERT_TRUE(game.WaitForLog("Hint hintstandardplay closed", 1, 20)) << game.Log();
        Pause(600);

        // The developer commands: armed, then the board is won at the end
        // of the next turn the player plays.
        ASSERT_TRUE(x.Key("ctrl+shift+d"));
        Pause(300);
        ASSERT_TRUE(x.Key("ctrl+w"));
        Pause(300);
        ASSERT_TRUE(x.Click(kSwapAX, kSwapY));
        ASSERT_TRUE(x.Click(kSwapBX, kSwapY));
        // The lesson's goal balloon holds the board until it is closed, and
        // its last one asks once for more help.
        for (int i = 0; i < 4 && !game.WaitForLog("Splash state 141", 1, 8); ++i) CloseHints(game, "Return");
        ASSERT_TRUE(game.WaitForLog("Splash state 141", 1, 30)) << game.Log();
        Pause(500);
        Shot("board-won");
        // The story-win dialog waits for its OK, which Enter presses.
        ASSERT_TRUE(game.WaitForLog("Splash state 143", 1, 30)) << game.Log();
        Pause(1500);
        Shot("story-win");
        for (int i = 0; i < 4 && !game.WaitForLog("Splash state 144", 1, 5); ++i) ASSERT_TRUE(x.Key("Return"));
        // The award, then the card again.
        ASSERT_TRUE(game.WaitForLog("Splash state 144", 1, 60)) << game.Log();
        Pause(800);
        Shot("award");
        for (int i = 0; i < 4 && !game.WaitForLog("Splash state 128", 2, 8); ++i) CloseHints(game);
        ASSERT_TRUE(game.WaitForLog("Splash state 128", 2, 30)) << game.Log();
        CloseHints(game);
        Pause(800);
        Shot("card-after-win");
        ASSERT_TRUE(x.Click(kCloseX, kCloseY));
        // Back on the tree; the next generation opens over it.
        ASSERT_TRUE(game.WaitForLog("Splash state 113", 2, 60)) << game.Log();
        Pause(1200);
        Shot("tree-after-win");
        CloseHints(game);
        Quit(game);
    }
    EXPECT_EQ(CurrentPlayer(), AsciiTo16(kName));
    const int score = Stored(u"familytree_SorelleVerrow", u"tutorial1");
    const int total = Stored(u"stats", u"totalScore");
    EXPECT_GT(score, 0);
    EXPECT_GT(total, 0);

    // The second start: the menu greets him and the game goes on from his
    // file; the score is still his.
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 60)) << game.Log();
        Pause(1000);
        Shot("menu-after-restart");
        ASSERT_TRUE(x.Click(kPlayX, kPlayY));
        ASSERT_TRUE(game.WaitForLog("Splash state 113", 1, 120)) << game.Log();
        Pause(1200);
        Shot("tree-after-restart");
        const std::string log = game.Log();
        EXPECT_EQ(log.find("The sign-in book opens"), std::string::npos) << log;
        EXPECT_EQ(log.find("Splash state 101"), std::string::npos) << log;
        CloseHints(game);
        Quit(game);
    }
    EXPECT_EQ(CurrentPlayer(), AsciiTo16(kName));
    EXPECT_EQ(Stored(u"familytree_SorelleVerrow", u"tutorial1"), score);
    EXPECT_EQ(Stored(u"stats", u"totalScore"), total);
}

// The game killed outright while a board is played: the next start reads
// the player's file whole (nothing the player had is lost, at most the
// change of that moment) and goes on into the tree.
TEST_F(WholeGameOnX, AKillDuringABoardLosesNothingTheNextStartNeeds)
{
    testsupport::WriteFile(user + "players.cfg",
                           "[players]\r\n" + kName + "=1\r\n[info]\r\nn=2\r\ncurplayer=" + kName + "\r\n");
    testsupport::WriteFile(user + kName + ".plr",
                           "[cutscenes]\r\nstory_opening=1\r\nstory_generations2=1\r\n[game]\r\nshowpopuphelp=0\r\n"
                           "[familytree_SorelleVerrow]\r\ntutorial1=500\r\ntutorial2=400\r\ntutorial3=300\r\n");
    {
        run.quitSignal = "KILL";
        testsupport::GameSession game(run);
        ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 60)) << game.Log();
        ASSERT_TRUE(x.Click(kPlayX, kPlayY));
        ASSERT_TRUE(game.WaitForLog("Splash state 113", 1, 120)) << game.Log();
        CloseHints(game);
        ASSERT_TRUE(x.Click(kCardX, kCardY));
        ASSERT_TRUE(game.WaitForLog("Splash state 128", 1, 30)) << game.Log();
        ASSERT_TRUE(PlayFromTheZoomedCard(game)) << game.Log();
        ASSERT_TRUE(game.WaitForLog("Splash state 140", 1, 90)) << game.Log();
        Pause(1500);
        Shot("board-before-kill");
        const testsupport::GameEnd end = game.End();
        EXPECT_FALSE(end.exited);
        EXPECT_EQ(end.signal, 9);
    }
    run.quitSignal = "TERM";
    EXPECT_EQ(Stored(u"familytree_SorelleVerrow", u"tutorial1"), 500);
    EXPECT_EQ(Stored(u"familytree_SorelleVerrow", u"tutorial3"), 300);
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 60)) << game.Log();
        ASSERT_TRUE(x.Click(kPlayX, kPlayY));
        ASSERT_TRUE(game.WaitForLog("Splash state 113", 1, 120)) << game.Log();
        Pause(1000);
        Shot("tree-after-kill");
        const std::string log = game.Log();
        EXPECT_EQ(log.find("CORRUPT"), std::string::npos) << log;
        EXPECT_EQ(log.find("READING WHAT IS LEFT"), std::string::npos) << log;
        CloseHints(game);
        Quit(game);
    }
    EXPECT_EQ(CurrentPlayer(), AsciiTo16(kName));
    EXPECT_EQ(Stored(u"familytree_SorelleVerrow", u"tutorial1"), 500);
    EXPECT_EQ(Stored(u"familytree_SorelleVerrow", u"tutorial2"), 400);
}
