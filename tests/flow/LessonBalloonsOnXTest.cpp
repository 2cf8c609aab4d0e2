// The lessons' first balloons as a player sees them, on their own X server
// with the real executable: the zoomed card's balloon pointing at its first
// board, the first lesson's welcome and the second lesson's balloon over
// the pair to swap. Each balloon is looked for on the
// screen where the game logs that it comes to rest (its parchment there,
// and gone again once it is closed), and what it names or leaves to be read
// is looked at too: the score beside the welcome is drawn and unchanged
// while the balloon is up, and the two glowing orbels the swap balloon asks
// for show no parchment over them. The pointer moves in steps of at most 10
// pixels; no developer command is used. A screenshot of each step goes to
// the build folder's "lesson-balloons" folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "TestSupport.h"
#include "XGameSteps.h"
#include "XServer.h"
#include "core/Pt.h"

namespace {

// Where the shipped data puts what the test clicks and reads: the menu's
// Play button, Sorelle's card in the middle of the tree, the side panel's
// score line ("Score" and its number), and the board's cells (40 px, column
// 0 centred at x 70, row 10 at y 90).
constexpr int kPlayX = 400, kPlayY = 292;
constexpr int kCardX = 400, kCardY = 300;
constexpr int kScoreX = 650, kScoreY = 68, kScoreW = 130, kScoreH = 30;
constexpr int kCell = 40, kColumn0X = 70, kRow10Y = 90;
// The first lesson's grid: columns 3 to 9 and rows 2 to 8 of those cells.
constexpr int kFirstLessonColumns[] = {3, 9}, kFirstLessonRows[] = {2, 8};
// The side panel's left edge.
constexpr int kPanelX = 600;
// The number of swaps left on a swaps board's side panel.
constexpr int kSwapsX = 695, kSwapsY = 128, kSwapsW = 60, kSwapsH = 34;
const std::string kName = "Wren";
// Sorelle's zoomed card: its column of four board previews at its left
// (the first at the top, 100 px apart) and its name and dates.
constexpr int kPreviewX = 118, kPreviewY = 24, kPreviewW = 114, kPreviewH = 96, kPreviewStep = 100;
constexpr int kCardNameX = 250, kCardNameY = 40, kCardNameW = 200, kCardNameH = 65;

// The balloons' parchment, and the dark ink of the texts.
bool Parchment(int r, int g, int b) { return r > 215 && g > 195 && b > 160; }
bool Ink(int r, int g, int b) { return r < 130 && g < 100 && b < 80; }
// The walnut of the balloons' outline, and a gold square.
bool Walnut(int r, int g, int b) { return std::abs(r - 90) < 20 && std::abs(g - 58) < 16 && std::abs(b - 34) < 16; }
bool Gold(int r, int g, int b) { return r > 225 && g > 190 && b > 90 && b < 175; }

Pt CellCentre(const Pt& cell) { return Pt(kColumn0X + kCell * cell.x, kRow10Y + kCell * (10 - cell.y)); }

// The pair the lesson's board last logged it makes pulse; false without one.
bool LoggedPair(const std::string& log, const std::string& board, Pt& one, Pt& two)
{
    const std::string key = "Board " + board + " hints the pair at ";
    const size_t at = log.rfind(key);
    return at != std::string::npos &&
           std::sscanf(log.c_str() + at + key.size(), "%d,%d and %d,%d", &one.x, &one.y, &two.x, &two.y) == 4;
}

class LessonBalloonsOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        ASSERT_TRUE(x.Running());
        user = testsupport::UserFolder(home.Path());
        ASSERT_EQ(std::system(("mkdir -p '" + user + "'").c_str()), 0);
        // The balloons' and the lesson's lines are written with usedebugvar;
        // the developer commands stay off.
        testsupport::WriteFile(user + "game.cfg", "[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\n");
        testsupport::WriteFile(user + "players.cfg",
                               "[players]\r\n" + kName + "=1\r\n[info]\r\nn=2\r\ncurplayer=" + kName + "\r\n");
        run.home = home.Path();
        run.folder = GAME_DIR;
        run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
        shots = std::string(GAME_DIR) + "/../lesson-balloons/";
        ASSERT_EQ(std::system(("mkdir -p '" + shots + "'").c_str()), 0);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Shot(const std::string& name) { x.Screenshot(shots + std::to_string(++shot) + "-" + name + ".png"); }
    // The player's file: the opening and her generation's story seen, and
    // what else the case needs.
    void PlayerFile(const std::string& more)
    {
        testsupport::WriteFile(user + kName + ".plr",
                               "[cutscenes]\r\nstory_opening=1\r\nstory_generations2=1\r\n" + more);
    }
    // Closes the hint NAME with its done button; false when it did not show.
    bool CloseHint(testsupport::GameSession& game, const std::string& name, int seconds = 30)
    {
        return testsupport::CloseHintWithItsButton(game, x, name, seconds, [this](const std::string& n) { Shot(n); });
    }
    // From the menu through the tree and Sorelle's card to the first board
    // she has not won; the tree's and the card's notices closed if they come.
    void PlayHerNextBoard(testsupport::GameSession& game, bool notices)
    {
        ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 60)) << game.Log();
        Pause(800);
        ASSERT_TRUE(x.Click(kPlayX, kPlayY));
        ASSERT_TRUE(game.WaitForLog("Splash state 113", 1, 120)) << game.Log();
        if (notices) {
            ASSERT_TRUE(CloseHint(game, "hintinformabouttutorial")) << game.Log();
        }
        Pause(600);
        ASSERT_TRUE(x.Click(kCardX, kCardY));
        ASSERT_TRUE(game.WaitForLog("Splash state 128", 1, 30)) << game.Log();
        if (notices) {
            ASSERT_TRUE(CloseHint(game, "hintfirstorbelboard")) << game.Log();
        }
        ASSERT_TRUE(testsupport::PlayFromTheZoomedCard(game, x)) << game.Log();
        ASSERT_TRUE(game.WaitForLog("Splash state 140", 1, 90)) << game.Log();
    }
    // The balloon of the hint once it has popped up: its rectangle as
    // logged, and its parchment there, the body's inside (left of the done
    // button, above the tail) mostly parchment under the text.
    testsupport::ScreenRect StandingBalloon(testsupport::GameSession& game, const std::string& name)
    {
        EXPECT_TRUE(game.WaitForLog("Hint " + name + " balloon at ", 1, 30)) << game.Log();
        game.WaitForLog("Hint " + name + " button at ", 2, 5);
        Pause(1200);
        Shot(name);
        const testsupport::ScreenRect r = testsupport::HintBalloonRect(game.Log(), name);
        EXPECT_GT(r.w, 100) << game.Log();
        EXPECT_GT(r.h, 60) << game.Log();
        return r;
    }
    // The body's inside: clear of the rounded edges, the tail (26 px, at the
    // top or the bottom) and the done button at the right.
    std::vector<unsigned char> Inside(const testsupport::ScreenRect& r) const
    {
        return x.Region(r.x + 20, r.y + 30, r.w - 140, r.h - 60);
    }
    // The drawn end of the balloon's tail, followed from the body outward:
    // a few rows off the body the widest run of the balloon's pixels
    // (parchment, walnut) is the tail; each row further on keeps the
    // balloon's pixels under the row before (two pixels either side), until
    // a row has none; the tail ends at the middle of the last. -1,-1 when
    // no tail is drawn.
    Pt DrawnTailTip(const testsupport::ScreenRect& r, bool tailAtTop) const
    {
        constexpr int kTail = 26, kOffTheBody = 3, kDrift = 2;
        auto balloonPixel = [](const std::vector<unsigned char>& row, int i) {
            const int red = row[size_t(3 * i)], green = row[size_t(3 * i + 1)], blue = row[size_t(3 * i + 2)];
            return Walnut(red, green, blue) || Parchment(red, green, blue);
        };
        int low = -1, high = -1;
        Pt tip(-1, -1);
        for (int k = kOffTheBody; k <= kTail; ++k) {
            const int y = tailAtTop ? r.y + kTail - k : r.y + r.h - 1 - kTail + k;
            const std::vector<unsigned char> row = x.Region(r.x, y, r.w, 1);
            const int w = int(row.size() / 3);
            int from = 0, to = w - 1;
            if (low >= 0) {
                from = std::max(0, low - kDrift);
                to = std::min(w - 1, high + kDrift);
            }
            int newLow = -1, newHigh = -1;
            if (low < 0) {
                // The widest run.
                for (int i = 0, run = 0, widest = 0; i < w; ++i) {
                    run = balloonPixel(row, i) ? run + 1 : 0;
                    if (run > widest) {
                        widest = run;
                        newLow = i - run + 1;
                        newHigh = i;
                    }
                }
            } else {
                for (int i = from; i <= to; ++i)
                    if (balloonPixel(row, i)) {
                        newLow = newLow < 0 ? i : newLow;
                        newHigh = i;
                    }
            }
            if (newLow < 0)
                break;
            low = newLow;
            high = newHigh;
            tip = Pt(r.x + (low + high) / 2, y);
        }
        return tip;
    }
    // The tail's drawn end on an orbel of the pair: within its square, in
    // the middle of its width (it stood at the corner between the two).
    ::testing::AssertionResult TailEndsOnThePair(const testsupport::ScreenRect& r, const Pt& first,
                                                 const Pt& second) const
    {
        const Pt tip = DrawnTailTip(r, r.y > CellCentre(first).y);
        for (const Pt& cell : {first, second}) {
            const Pt c = CellCentre(cell);
            if (std::abs(tip.x - c.x) <= 12 && std::abs(tip.y - c.y) <= kCell / 2)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the tail ends at " << tip.x << "," << tip.y
                                             << ", on neither orbel of the pair";
    }

    testsupport::TempDir home;
    testsupport::XServer x;
    testsupport::GameRun run;
    std::string user;
    std::string shots;
    int shot = 0;
};

}  // namespace

// The welcome stood 9 px from the score, over the side panel's corner: now
// it is drawn where it is logged, off the score, which stays in sight and
// unchanged while it is up.
TEST_F(LessonBalloonsOnX, TheFirstLessonsWelcomeIsDrawnWhereLoggedAndLeavesTheScoreInSight)
{
    PlayerFile("");
    testsupport::GameSession game(run);
    PlayHerNextBoard(game, true);
    const testsupport::ScreenRect r = StandingBalloon(game, "hintstandardwelcome");
    ASSERT_GT(r.w, 0);
    const std::vector<unsigned char> inside = Inside(r);
    EXPECT_GT(testsupport::ShareOf(inside, Parchment), 0.5) << "no balloon where it is logged";
    const std::vector<unsigned char> score = x.Region(kScoreX, kScoreY, kScoreW, kScoreH);
    EXPECT_GT(testsupport::ShareOf(score, Ink), 0.03) << "the score is not drawn";
    // A wide room between them.
    EXPECT_LE(r.x + r.w + 30, kScoreX + 7) << "the balloon presses on the score";

    ASSERT_TRUE(CloseHint(game, "hintstandardwelcome")) << game.Log();
    // Its own pixels: gone with it (the next balloon stands by the pair).
    ASSERT_TRUE(game.WaitForLog("Hint hintstandardplay shown", 1, 20)) << game.Log();
    Pause(1000);
    Shot("welcome-closed");
    EXPECT_LT(testsupport::ShareOf(Inside(r), Parchment), 0.2) << "the balloon's place stays parchment";
    // The score was not under it: the same pixels without it.
    EXPECT_LE(testsupport::XServer::Differing(score, x.Region(kScoreX, kScoreY, kScoreW, kScoreH)), 20);

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}

// The zoomed card's balloon asking for a board stood below the first board
// and covered the second and third: now it stands at the first board's
// side, its tail drawn over that board, and the other boards and the card's
// name and dates show the same pixels while it is up as after it closed.
TEST_F(LessonBalloonsOnX, TheCardsBoardBalloonPointsAtTheFirstBoardFromItsSideAndLeavesTheRestInSight)
{
    PlayerFile("");
    testsupport::GameSession game(run);
    ASSERT_TRUE(game.WaitForLog("Splash state 23", 1, 60)) << game.Log();
    Pause(800);
    ASSERT_TRUE(x.Click(kPlayX, kPlayY));
    ASSERT_TRUE(game.WaitForLog("Splash state 113", 1, 120)) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintinformabouttutorial")) << game.Log();
    Pause(600);
    ASSERT_TRUE(x.Click(kCardX, kCardY));
    ASSERT_TRUE(game.WaitForLog("Splash state 128", 1, 30)) << game.Log();
    const testsupport::ScreenRect r = StandingBalloon(game, "hintfirstorbelboard");
    ASSERT_GT(r.w, 0);
    // Its text stands at the left of the first board, its tail at its
    // right edge over that board.
    EXPECT_GT(testsupport::ShareOf(x.Region(r.x + 12, r.y + 12, 80, 40), Parchment), 0.5)
        << "no balloon where it is logged";
    EXPECT_LE(r.x + 20, kPreviewX);
    const int tailX = r.x + r.w - 16;
    EXPECT_GE(tailX, kPreviewX) << "the tail stops short of the board";
    const int tailY = r.y + 38;
    EXPECT_TRUE(tailY >= kPreviewY && tailY < kPreviewY + kPreviewH) << "the tail is not at the first board";
    EXPECT_GT(testsupport::ShareOf(x.Region(tailX, tailY, 4, 8), Parchment), 0.5) << "no tail over the first board";

    struct Read {
        const char* what;
        int x, y, w, h;
        std::vector<unsigned char> up;
    };
    std::vector<Read> reads;
    for (int n = 2; n <= 4; ++n)
        reads.push_back({"a later board", kPreviewX, kPreviewY + kPreviewStep * (n - 1), kPreviewW, kPreviewH, {}});
    reads.push_back({"the card's name and dates", kCardNameX, kCardNameY, kCardNameW, kCardNameH, {}});
    // The body: the balloon less its tail's 18 columns at its right.
    const int bodyW = r.w - 18;
    for (Read& read : reads) {
        read.up = x.Region(read.x, read.y, read.w, read.h);
        EXPECT_FALSE(read.x < r.x + bodyW && r.x < read.x + read.w && read.y < r.y + r.h && r.y < read.y + read.h)
            << read.what << " lies under the balloon's body";
    }
    ASSERT_TRUE(CloseHint(game, "hintfirstorbelboard")) << game.Log();
    Pause(1000);
    Shot("board-balloon-closed");
    EXPECT_LT(testsupport::ShareOf(x.Region(r.x + 12, r.y + 12, 80, 40), Parchment), 0.2)
        << "the balloon's place stays parchment";
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        EXPECT_LE(testsupport::XServer::Differing(read.up, x.Region(read.x, read.y, read.w, read.h)), 20)
            << "it looked different under the balloon";
    }

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}

// The second lesson's balloon asking for the swap stood on the glowing pair:
// now it is drawn where it is logged and both orbels show, uncovered. The
// pair clicked while the balloon stands swaps: the swaps left on the side
// panel count one down (the balloon took the clicks, and made no swap).
TEST_F(LessonBalloonsOnX, TheSwapLessonsPairBalloonLeavesTheGlowingPairInSight)
{
    PlayerFile("[stats]\r\ntotalTutorials=1\r\n[familytree_SorelleVerrow]\r\ntutorial1=500\r\n");
    testsupport::GameSession game(run);
    PlayHerNextBoard(game, false);
    ASSERT_TRUE(CloseHint(game, "hintswapswelcome")) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintswapsmode")) << game.Log();
    const testsupport::ScreenRect r = StandingBalloon(game, "hintswapsplay");
    ASSERT_GT(r.w, 0);
    EXPECT_GT(testsupport::ShareOf(Inside(r), Parchment), 0.5) << "no balloon where it is logged";
    Pt first, second;
    ASSERT_TRUE(LoggedPair(game.Log(), "tutorial2", first, second)) << game.Log();
    const int c1 = first.x, r1 = first.y, c2 = second.x, r2 = second.y;
    // The tail's drawn end on an orbel of the pair: within its square, in
    // the middle of its width (it stood at the corner between the two).
    EXPECT_TRUE(TailEndsOnThePair(r, first, second));
    for (const Pt& cell : {first, second}) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        const int cx = kColumn0X + kCell * cell.x;
        const int cy = kRow10Y + kCell * (10 - cell.y);
        const std::vector<unsigned char> orbel = x.Region(cx - 16, cy - 16, 32, 32);
        ASSERT_FALSE(orbel.empty());
        EXPECT_LT(testsupport::ShareOf(orbel, Parchment), 0.1) << "the balloon covers a glowing orbel";
        EXPECT_FALSE(cx >= r.x && cx < r.x + r.w && cy >= r.y && cy < r.y + r.h) << "inside the balloon's rectangle";
    }

    const std::vector<unsigned char> swapsLeft = x.Region(kSwapsX, kSwapsY, kSwapsW, kSwapsH);
    EXPECT_GT(testsupport::ShareOf(swapsLeft, Ink), 0.03) << "the swaps left are not drawn";
    EXPECT_GT(testsupport::ShareOf(Inside(r), Parchment), 0.5) << "the balloon is not up";
    ASSERT_TRUE(x.Click(kColumn0X + kCell * c1, kRow10Y + kCell * (10 - r1)));
    ASSERT_TRUE(x.Click(kColumn0X + kCell * c2, kRow10Y + kCell * (10 - r2)));
    Pause(2000);
    Shot("pair-clicked-with-the-balloon-up");
    EXPECT_GT(testsupport::XServer::Differing(swapsLeft, x.Region(kSwapsX, kSwapsY, kSwapsW, kSwapsH)), 20)
        << "the swaps left did not change: the pair did not swap";

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}

// The first lesson's pair stands on the board's top row and the line its
// swap makes runs down from it: the pair's balloon ends its tail on an
// orbel of the pair (it stood at the pair's corner). Swapped, the goal's
// balloon ends its tail on a square the match turned gold, and leaves every
// square of the board and the side panel in sight (it stood on a third of
// the squares still to turn).
TEST_F(LessonBalloonsOnX, TheFirstLessonsBalloonsEndTheirTailsOnWhatTheyNameAndLeaveTheSquaresInSight)
{
    PlayerFile("");
    testsupport::GameSession game(run);
    PlayHerNextBoard(game, true);
    ASSERT_TRUE(CloseHint(game, "hintstandardwelcome")) << game.Log();
    const testsupport::ScreenRect play = StandingBalloon(game, "hintstandardplay");
    ASSERT_GT(play.w, 0);
    Pt first, second;
    ASSERT_TRUE(LoggedPair(game.Log(), "tutorial1", first, second)) << game.Log();
    EXPECT_TRUE(TailEndsOnThePair(play, first, second));

    // The balloon lets the clicks on the pair through.
    ASSERT_TRUE(x.Click(CellCentre(first).x, CellCentre(first).y));
    ASSERT_TRUE(x.Click(CellCentre(second).x, CellCentre(second).y));
    const testsupport::ScreenRect goal = StandingBalloon(game, "hintstandardgoal");
    ASSERT_GT(goal.w, 0);
    EXPECT_GT(testsupport::ShareOf(Inside(goal), Parchment), 0.5) << "no balloon where it is logged";
    const bool tailAtTop = goal.y > CellCentre(first).y;
    const Pt tip = DrawnTailTip(goal, tailAtTop);
    ASSERT_GE(tip.x, 0) << "no tail drawn";
    // Just past the tail's end, into the square it names: gold.
    const std::vector<unsigned char> named = x.Region(tip.x - 3, tailAtTop ? tip.y - 10 : tip.y + 5, 6, 5);
    EXPECT_GT(testsupport::ShareOf(named, Gold), 0.5) << "the tail ends at " << tip.x << "," << tip.y
                                                      << ", on no square turned gold";
    for (int c = kFirstLessonColumns[0]; c <= kFirstLessonColumns[1]; ++c)
        for (int row = kFirstLessonRows[0]; row <= kFirstLessonRows[1]; ++row) {
            const Pt centre = CellCentre(Pt(c, row));
            EXPECT_LT(testsupport::ShareOf(x.Region(centre.x - 12, centre.y - 12, 24, 24), Parchment), 0.1)
                << "the balloon covers the square " << c << "," << row;
        }
    EXPECT_LE(goal.x + goal.w, kPanelX) << "the balloon stands on the side panel";

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}
