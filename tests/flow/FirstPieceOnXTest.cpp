// A newcomer's first puzzle piece, played on its own X server with the real
// executable as a player would: a new name signed in, Sorelle's first lesson
// won (the developer commands that the test's own settings allow end it at
// the first swap), the award, whose text names the card the piece belongs
// to, then Sorelle's card closed, the satchel opened by resting the pointer
// on it and the piece seen in it, Tobren's card opened (its balloon about
// the piece beside it, his name, dates and portrait in sight), and the piece
// carried from the satchel onto his portrait with the button held down, the
// pointer moving in steps of at most 10 pixels. The screen shows the piece
// on the card and the satchel says how much of the chart is done. A
// screenshot of each step goes to the build folder's "first-piece" folder.
#include <gtest/gtest.h>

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

// Where the shipped data puts what the test clicks: Sorelle's card in the
// middle of the tree at the start, her first lesson's glowing pair, the
// zoomed card's close tab, the satchel button at the screen's lower left,
// Tobren's card once the tree has scrolled up to his new generation, and
// the upper half of the portrait on a zoomed card, where his first piece
// belongs.
constexpr int kCardX = 400, kCardY = 300;
constexpr int kSwapAX = 350, kSwapBX = 390, kSwapY = 170;
constexpr int kCloseX = 505, kCloseY = 472;
constexpr int kSatchelX = 45, kSatchelY = 568;
constexpr int kTobrenX = 345, kTobrenY = 300;
constexpr int kPlaceX = 270, kPlaceY = 72, kPlaceW = 260, kPlaceH = 130;
// His name and dates under the portrait.
constexpr int kNameX = 300, kNameY = 338, kNameW = 200, kNameH = 122;
const std::string kPiece = "img_pz_tobren_1";
const std::string kName = "Wren";

// The last number after KEY in the log; -1 without one.
int LastNumberAfter(const std::string& log, const std::string& key)
{
    const size_t at = log.rfind(key);
    int n = -1;
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at + key.size(), "%d", &n);
    return n;
}

// How many times the log holds TEXT.
int Count(const std::string& log, const std::string& text)
{
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++n;
    return n;
}

class FirstPieceOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::XServer::Available()) {
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        }
        ASSERT_TRUE(x.Running());
        const std::string user = testsupport::UserFolder(home.Path());
        ASSERT_EQ(std::system(("mkdir -p '" + user + "'").c_str()), 0);
        // Only the test's own settings allow the developer commands; the
        // satchel's and the cards' lines are written with usedebugvar.
        testsupport::WriteFile(user + "game.cfg",
                               "[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\nOVE_allowcheatmode=1\r\n");
        run.home = home.Path();
        run.folder = GAME_DIR;
        run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
        shots = std::string(GAME_DIR) + "/../first-piece/";
        ASSERT_EQ(std::system(("mkdir -p '" + shots + "'").c_str()), 0);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void Shot(const std::string& name) { x.Screenshot(shots + std::to_string(++shot) + "-" + name + ".png"); }
    // Closes the hint NAME with its done button; false when it did not show.
    bool CloseHint(testsupport::GameSession& game, const std::string& name)
    {
        return testsupport::CloseHintWithItsButton(game, x, name, 30, [this](const std::string& n) { Shot(n); });
    }
    // The piece's rectangle in the satchel's last "open" line.
    struct Rect {
        int x = -1, y = -1, w = 0, h = 0;
    };
    static Rect PieceInSatchel(const std::string& log)
    {
        Rect r;
        const std::string key = kPiece + " at ";
        const size_t at = log.rfind(key);
        if (at != std::string::npos)
            std::sscanf(log.c_str() + at + key.size(), "%d, %d (%d x %d)", &r.x, &r.y, &r.w, &r.h);
        return r;
    }

    testsupport::TempDir home;
    testsupport::XServer x;
    testsupport::GameRun run;
    std::string shots;
    int shot = 0;
};

}  // namespace

TEST_F(FirstPieceOnX, ANewcomerCarriesHisFirstPieceFromTheSatchelOntoItsCard)
{
    testsupport::GameSession game(run);
    // The opening story, skipped; the book asks who plays.
    ASSERT_TRUE(game.WaitForLog("Splash state 103", 1, 120)) << game.Log();
    Pause(800);
    ASSERT_TRUE(x.Key("Escape"));
    ASSERT_TRUE(game.WaitForLog("The sign-in book opens", 1, 120)) << game.Log();
    Pause(900);
    ASSERT_TRUE(x.Type(kName));
    Pause(400);
    ASSERT_TRUE(x.Key("Return"));
    ASSERT_TRUE(game.WaitForLog(kName + " signs in through the sign-in book", 1, 20)) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintinformabouttutorial")) << game.Log();

    // Sorelle's card and her first lesson.
    ASSERT_TRUE(x.Click(kCardX, kCardY));
    ASSERT_TRUE(game.WaitForLog("Splash state 128", 1, 30)) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintfirstorbelboard")) << game.Log();
    ASSERT_TRUE(testsupport::PlayFromTheZoomedCard(game, x)) << game.Log();
    ASSERT_TRUE(game.WaitForLog("Splash state 138", 1, 60)) << game.Log();
    if (game.WaitForLog("Splash state 114", 1, 10)) {
        Pause(800);
        x.Key("Escape");
    }
    ASSERT_TRUE(game.WaitForLog("Splash state 140", 1, 60)) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintstandardwelcome")) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintstandardplay")) << game.Log();
    Pause(600);
    ASSERT_TRUE(x.Key("ctrl+shift+d"));
    Pause(300);
    ASSERT_TRUE(x.Key("ctrl+w"));
    Pause(300);
    ASSERT_TRUE(x.Click(kSwapAX, kSwapY));
    ASSERT_TRUE(x.Click(kSwapBX, kSwapY));
    ASSERT_TRUE(CloseHint(game, "hintstandardgoal")) << game.Log();
    ASSERT_TRUE(CloseHint(game, "hintmorehelp")) << game.Log();
    ASSERT_TRUE(game.WaitForLog("Splash state 143", 1, 60)) << game.Log();
    Pause(1500);
    Shot("story-win");
    for (int i = 0; i < 4 && !game.WaitForLog("Splash state 144", 1, 5); ++i) ASSERT_TRUE(x.Key("Return"));

    // The award's text names the card; its balloon stands over the open
    // satchel that holds the piece.
    ASSERT_TRUE(game.WaitForLog("Hint hintpuzzlepieceawarded shown", 1, 60)) << game.Log();
    Pause(900);
    Shot("award");
    ASSERT_TRUE(CloseHint(game, "hintpuzzlepieceawarded")) << game.Log();
    ASSERT_TRUE(game.WaitForLog("Splash state 128", 2, 30)) << game.Log();
    Pause(800);
    ASSERT_TRUE(x.Click(kCloseX, kCloseY));
    // Back on the tree, scrolled up to the generation that opened.
    ASSERT_TRUE(game.WaitForLog("Splash state 113", 2, 60)) << game.Log();
    Pause(1500);
    Shot("tree");

    // The pointer rests on the satchel: the bar slides open with the piece,
    // drawn where the bar logs it.
    const int opened = Count(game.Log(), "The satchel is open at ");
    const std::vector<unsigned char> shut = x.Region(90, 520, 100, 60);
    ASSERT_TRUE(x.MoveTo(kSatchelX, kSatchelY));
    ASSERT_TRUE(game.WaitForLog("The satchel is open at ", opened + 1, 10)) << game.Log();
    Pause(300);
    Shot("satchel-open");
    Rect piece = PieceInSatchel(game.Log());
    ASSERT_GT(piece.w, 0) << game.Log();
    EXPECT_LE(piece.y + piece.h, 588) << "the piece runs under the screen's bottom border";
    EXPECT_GT(testsupport::XServer::Differing(shut, x.Region(90, 520, 100, 60)), 100 * 60 / 3)
        << "the open satchel does not show the piece";

    // His card, zoomed: the satchel opens by itself and the card says what
    // to do with the piece.
    ASSERT_TRUE(x.Click(kTobrenX, kTobrenY));
    ASSERT_TRUE(game.WaitForLog("Splash state 128", 3, 30)) << game.Log();
    // The card's balloon stood over his name and dates: it stands beside
    // the card, and his name, dates and portrait and the piece in the
    // satchel show the same pixels under it as after it closed.
    ASSERT_TRUE(game.WaitForLog("Hint hintpuzzlepieceuse button at ", 2, 30)) << game.Log();
    Pause(1200);
    Shot("piece-use-balloon");
    const testsupport::ScreenRect balloon = testsupport::HintBalloonRect(game.Log(), "hintpuzzlepieceuse");
    ASSERT_GT(balloon.w, 0) << game.Log();
    const Rect held = PieceInSatchel(game.Log());
    struct Read {
        const char* what;
        int x, y, w, h;
        std::vector<unsigned char> up;
    };
    std::vector<Read> reads = {{"his name and dates", kNameX, kNameY, kNameW, kNameH, {}},
                               {"his portrait", kPlaceX, kPlaceY, kPlaceW, kPlaceH, {}},
                               {"the piece in the satchel", held.x, held.y, held.w, held.h, {}}};
    for (Read& read : reads) {
        SCOPED_TRACE(read.what);
        ASSERT_GT(read.w, 0);
        EXPECT_FALSE(read.x < balloon.x + balloon.w && balloon.x < read.x + read.w && read.y < balloon.y + balloon.h &&
                     balloon.y < read.y + read.h)
            << "under the balloon's rectangle";
        read.up = x.Region(read.x, read.y, read.w, read.h);
    }
    ASSERT_TRUE(CloseHint(game, "hintpuzzlepieceuse")) << game.Log();
    Pause(1000);
    for (const Read& read : reads) {
        SCOPED_TRACE(read.what);
        EXPECT_LE(testsupport::XServer::Differing(read.up, x.Region(read.x, read.y, read.w, read.h)), 20)
            << "it looked different under the balloon";
    }
    Pause(500);
    Shot("card");
    piece = PieceInSatchel(game.Log());
    ASSERT_GT(piece.w, 0) << game.Log();
    const std::vector<unsigned char> empty = x.Region(kPlaceX, kPlaceY, kPlaceW, kPlaceH);
    ASSERT_FALSE(empty.empty());

    // Carried by hand from the satchel onto the upper half of his portrait.
    ASSERT_TRUE(x.Drag(piece.x + piece.w / 2, piece.y + piece.h / 2, kPlaceX + kPlaceW / 2, kPlaceY + kPlaceH / 2 + 5));
    ASSERT_TRUE(game.WaitForLog("The card takes the piece " + kPiece, 1, 20)) << game.Log();
    Pause(1200);
    Shot("piece-on-card");
    EXPECT_GT(testsupport::XServer::Differing(empty, x.Region(kPlaceX, kPlaceY, kPlaceW, kPlaceH)),
              kPlaceW * kPlaceH / 4)
        << "the card does not show the piece";
    // The chart's share is what the satchel says: the lessons are practice
    // and count for none of it.
    const std::string log = game.Log();
    EXPECT_EQ(LastNumberAfter(log, "The satchel shows "), 0) << log;
    EXPECT_EQ(log.find("sends the piece"), std::string::npos) << log;

    ASSERT_TRUE(x.Key("alt+F4"));
    if (!game.WaitForLog("Exiting with code", 1, 8))
        x.Key("Return");
    const testsupport::GameEnd end = game.End(30);
    EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
}
