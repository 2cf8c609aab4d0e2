#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "TestSupport.h"
#include "XGameSteps.h"
#include "XServer.h"

namespace {

// Starts the real executable from folder with a private data home, asks it
// to quit the way a window manager would (SIGTERM becomes SDL's quit event)
// and returns its exit code; standard error goes to stderrFile. With
// waitFor, the quit comes once that text is in the log (at most 30 s), else
// after 2 s.
int RunGame(const std::string& home, const std::string& folder, const std::string& args,
            const std::string& stderrFile, const std::string& waitFor = "")
{
    testsupport::GameRun run;
    run.home = home;
    run.folder = folder;
    run.args = args;
    run.waitFor = waitFor;
    const testsupport::GameEnd end = testsupport::Run(run);
    testsupport::WriteFile(stderrFile, end.errors);
    return end.exited ? end.code : 128 + end.signal;
}

// The log's line of the screen script's first state: the start is over.
const char* const kScriptBegun = "Splash state 0\r";

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = home.Path() + "/Tolv/orbelvane";
        std::string mk = "mkdir -p '" + folder + "/cfg'";
        ASSERT_EQ(std::system(mk.c_str()), 0);
        testsupport::WriteFile(folder + "/game.cfg", "[game]\r\ndebug=1\r\nfullscreen=0\r\n");
    }
    std::string Log() const { return testsupport::ReadFile(folder + "/debug.txt"); }
    // Somebody has played before: the menu shows at the start (with nobody
    // signed in the first start goes straight into the game). The stories
    // named as seen do not play (the opening one leads to the tree at once);
    // such a player plays here with the pop-up help off, so that no hint
    // balloon takes the keys and clicks the runs send.
    void SignIn(const std::string& name, const std::vector<std::string>& seen = {})
    {
        testsupport::WriteFile(folder + "/players.cfg",
                               "[players]\r\n" + name + "=1\r\n[info]\r\nn=2\r\ncurplayer=" + name + "\r\n");
        std::string marks = "[cutscenes]\r\n";
        for (const std::string& story : seen) {
            marks += story + "=1\r\n";
        }
        if (!seen.empty()) {
            testsupport::WriteFile(folder + "/" + name + ".plr", marks + "[game]\r\nshowpopuphelp=0\r\n");
        }
    }
    // The states the log went through, in this order (others between).
    void ExpectPath(const std::vector<const char*>& states) const
    {
        const std::string text = Log();
        size_t at = 0;
        for (const char* state : states) {
            at = text.find(std::string("Splash state ") + state + "\r", at);
            ASSERT_NE(at, std::string::npos) << state << "\n" << text;
        }
    }

    testsupport::TempDir home;
    std::string folder;
};

}  // namespace

// The quit comes once the screen's script has begun (the banner and the
// display's lines come before it), whatever the machine's speed; the
// loader is still busy with the first groups then, and is waited for.
TEST_F(EndToEnd, StartsLogsTheBannerAndQuitsWithZero)
{
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", home.Path() + "/stderr.txt", kScriptBegun), 0);

    std::string log = Log();
    EXPECT_NE(log.find("Orbel Vane - Elderfold - (c) Tolv."), std::string::npos) << log;
    EXPECT_NE(log.find("Framework version: 2.033"), std::string::npos) << log;
    EXPECT_NE(log.find("Orbel Vane - Elderfold Version: 1.011 (Tolv)"), std::string::npos) << log;
    EXPECT_NE(log.find("Display format: BitsPerPixel: 32"), std::string::npos) << log;
    EXPECT_NE(log.find("fullScreen set: 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    // The leak report ran and found every object gone.
    EXPECT_NE(log.find("Total objects used"), std::string::npos) << log;
    EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
}

// Opened with a saved game from another folder, the program still finds
// its data beside the executable.
TEST_F(EndToEnd, SavedGameArgumentStartsFromAnyFolder)
{
    EXPECT_EQ(RunGame(home.Path(), home.Path(), "ann.sav", home.Path() + "/stderr.txt", kScriptBegun), 0);
    std::string log = Log();
    EXPECT_NE(log.find("Orbel Vane - Elderfold Version: 1.011 (Tolv)"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
}

// A distributor file without a name ends the run at once with the
// distributor's message on standard error, which says what is wrong.
TEST_F(EndToEnd, MissingDistributorEndsWithItsMessage)
{
    testsupport::WriteFile(folder + "/cfg/vendor.cfg", "[vendor]\r\nname=\r\n");
    const std::string errors = home.Path() + "/stderr.txt";
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", errors), 256 - 4);
    EXPECT_NE(testsupport::ReadFile(errors).find("Application: cfg/vendor.cfg gives no distributor name in [vendor] name."), std::string::npos)
        << testsupport::ReadFile(errors);
}

// The shipped data plays its splash pages, loads the menu's first resource
// groups and reaches the main menu's state; a quit event then ends the run
// normally with nothing left behind.
TEST_F(EndToEnd, SplashPagesReachTheMenuStateAndQuitWithZero)
{
    SignIn("Ann");
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", home.Path() + "/stderr.txt", "Splash state 23"), 0);

    std::string log = Log();
    size_t at = 0;
    for (const char* state : {"Splash state 0", "Splash state 2", "Splash state 3", "Splash state 4",
                              "Splash state 6", "Splash state 20", "Splash state 21", "Splash state 22",
                              "Splash state 23"}) {
        at = log.find(state, at);
        ASSERT_NE(at, std::string::npos) << state << "\n" << log;
    }
    EXPECT_EQ(log.find("***ERROR***"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
}

// Runs the game on its own X server, as a player would: each step waits
// until the log holds a text the given number of times, then clicks at a
// point. Returns the exit code; a game still running at the end is asked to
// quit as a window manager would.
struct XStep {
    std::string text;
    int times;
    int x, y;
    std::string keys = "";   // xdotool key names; when given they are pressed instead of a click
    std::string actions = "";   // xdotool words in place of the click or keys, when given
};
int RunOnX(const std::string& home, const std::string& log, const std::vector<XStep>& steps)
{
    const std::string x = home + "/x";
    std::string cmd =
        // The X server takes a random number from a wide range and counts
        // as started only when its own process holds that number's lock
        // file and takes a client (servers left to pick the lowest free
        // number themselves, many at once, can end up sharing one). With
        // -noreset the server does not reset when its last client leaves
        // (the test's own probe), so the game's connection just after it is
        // not refused.
        "n=; for try in 1 2 3 4 5; do "
        "c=$(( 1000 + $(od -An -N2 -tu2 /dev/urandom) % 30000 )); "
        "if [ -e /tmp/.X$c-lock ] || [ -e /tmp/.X11-unix/X$c ]; then continue; fi; "
        "Xvfb :$c -screen 0 800x600x24 -nolisten tcp -noreset 2>>'" + x + ".err' & xpid=$!; "
        "for i in $(seq 1 150); do kill -0 $xpid 2>/dev/null || break; "
        "[ \"$(tr -d ' \\n' 2>/dev/null </tmp/.X$c-lock)\" = \"$xpid\" ] && "
        "DISPLAY=:$c xdotool getmouselocation >/dev/null 2>&1 && n=$c && break; sleep 0.1; done; "
        "[ -n \"$n\" ] && break; kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; done; "
        "[ -n \"$n\" ] || cat '" + x + ".err' >&2; "
        "export DISPLAY=:$n; "
        "cd '" GAME_DIR "' && XDG_DATA_HOME='" + home + "' XDG_RUNTIME_DIR='" + home +
        "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 ./orbelvane 2>/dev/null & gpid=$!; ";
    for (const XStep& step : steps) {
        cmd += "for i in $(seq 1 300); do [ \"$(grep -cF '" + step.text + "' '" + log + "' 2>/dev/null)\" -ge " +
               std::to_string(step.times) + " ] 2>/dev/null && break; sleep 0.1; done; ";
        if (!step.actions.empty()) {
            cmd += step.actions + "; ";
        } else if (step.keys.empty()) {
            cmd += "xdotool mousemove " + std::to_string(step.x) + " " + std::to_string(step.y) +
                   "; sleep 0.3; xdotool click 1; ";
        } else {
            cmd += "sleep 0.5; xdotool key " + step.keys + "; ";
        }
    }
    cmd += "for i in $(seq 1 100); do kill -0 $gpid 2>/dev/null || break; sleep 0.1; done; "
           "kill -TERM $gpid 2>/dev/null; wait $gpid; code=$?; kill $xpid; exit $code";
    // On a heavily loaded machine the X server now and then refuses the
    // game's own connection although it answered the test's; the game then
    // ends at once with its message. Such a run is made again, twice at most.
    int code = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        code = WEXITSTATUS(std::system(cmd.c_str()));
        if (code == 0 || testsupport::ReadFile(log).find("Couldn't open X11 display") == std::string::npos) {
            break;
        }
        std::fprintf(stderr, "The X server refused the game's connection; running it again.\n");
        std::remove(log.c_str());
    }
    return code;
}

bool HaveXTools()
{
    return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") == 0;
}

// Play and Quit sit at (290, 262) and (410, 406) in cfg/mainmenu/mainmenu.cfg.
const XStep kQuitOnTheMenu{"Splash state 23", 1, 500, 430};

TEST_F(EndToEnd, MenuQuitButtonEndsTheProgramWithZero)
{
    if (!HaveXTools()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    SignIn("Ann");
    EXPECT_EQ(RunOnX(home.Path(), folder + "/debug.txt", {kQuitOnTheMenu}), 0);
    const std::string text = Log();
    EXPECT_NE(text.find("Splash state 90"), std::string::npos) << text;
    EXPECT_NE(text.find("Splash state 92"), std::string::npos) << text;
    EXPECT_NE(text.find("Exiting with code 0"), std::string::npos) << text;
}

// The in-game menu on the tree screen: its tab at the top, its "Main menu"
// choice, then the confirmation's Yes (the menu and the box stand centred
// below the tab, cfg/dialogs/menudialog.cfg and messagebox.cfg).
const char* const kLeaveThroughTheMenu =
    "sleep 0.8; xdotool mousemove 400 22 click 1; sleep 1.2; xdotool mousemove 400 305 click 1; sleep 1.2; "
    "xdotool mousemove 296 352 click 1";

// A signed-in player starts the game from the menu, reaches the family
// tree, leaves it for the menu through the in-game menu with the saved game
// written, and quits; nothing is left behind.
TEST_F(EndToEnd, PlayIntoTheTreeAndBackThenQuit)
{
    if (!HaveXTools()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    SignIn("Ann", {"story_opening"});
    EXPECT_EQ(RunOnX(home.Path(), folder + "/debug.txt",
                     {{"Splash state 23", 1, 400, 292},
                      {"Splash state 113", 1, 0, 0, "", kLeaveThroughTheMenu},
                      {"Splash state 23", 2, 500, 430}}),
              0);
    ExpectPath({"25", "28", "100", "108", "110", "113", "153", "154", "30", "32", "23", "92"});
    const std::string text = Log();
    EXPECT_TRUE(testsupport::FileExists(home.Path() + "/Saved Games/Tolv/OrbelVaneIV/Ann.OV4SaveGame"));
    EXPECT_NE(text.find("Exiting with code 0"), std::string::npos) << text;
    EXPECT_EQ(text.find("Object Not Cleaned UP"), std::string::npos) << text;
}

// A player who has played no board yet meets the tree's notice about the
// lessons: it takes Esc for itself; once it has gone Esc on the idle tree
// changes nothing, and the in-game menu leaves the tree.
TEST_F(EndToEnd, TheTutorialNoticeTakesEscBeforeTheTreeDoes)
{
    if (!HaveXTools()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    SignIn("Ann");
    testsupport::WriteFile(folder + "/Ann.plr", "[cutscenes]\r\nstory_opening=1\r\n");
    EXPECT_EQ(RunOnX(home.Path(), folder + "/debug.txt",
                     {{"Splash state 23", 1, 400, 292},
                      {"Hint hintinformabouttutorial shown", 1, 0, 0, "Escape"},
                      {"Hint hintinformabouttutorial closed", 1, 0, 0, "Escape"},
                      {"Hint hintinformabouttutorial closed", 1, 0, 0, "", kLeaveThroughTheMenu},
                      {"Splash state 23", 2, 500, 430}}),
              0);
    ExpectPath({"113", "153", "154", "30", "23", "92"});
    const std::string text = Log();
    EXPECT_EQ(text.find("Splash state 153"), text.rfind("Splash state 153")) << text;
    EXPECT_LT(text.find("Hint hintinformabouttutorial closed"), text.find("Splash state 153")) << text;
    EXPECT_EQ(text.find("Object Not Cleaned UP"), std::string::npos) << text;
}

// The main road: the menu's Play, the tree, a card, its first board on
// screen (the generation's story was seen), and the window closed with
// Alt+F4 while the board is played.
TEST_F(EndToEnd, StartButtonLeadsToABoardAndAltF4EndsWithZero)
{
    if (!HaveXTools()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    SignIn("Ann", {"story_opening", "story_generations2"});
    // Sorelle's card stands in the middle of the tree; Enter on the zoomed
    // card picks her first board, whose preview opens in its dialog, and
    // Enter there plays it.
    EXPECT_EQ(RunOnX(home.Path(), folder + "/debug.txt",
                     {{"Splash state 23", 1, 400, 292},
                      {"Splash state 113", 1, 400, 300},
                      {"Splash state 128", 1, 0, 0, "Return"},
                      {"The board preview dialog is up", 1, 0, 0, "Return"},
                      {"Splash state 140", 1, 0, 0, "alt+F4"}}),
              0);
    ExpectPath({"100", "113", "122", "128", "136", "137", "138", "140"});
    const std::string text = Log();
    EXPECT_NE(text.find("Exiting with code 0"), std::string::npos) << text;
    EXPECT_EQ(text.find("Object Not Cleaned UP"), std::string::npos) << text;
    // The player's file was made when the game screen opened it.
    EXPECT_TRUE(testsupport::FileExists(folder + "/Ann.plre")) << text;
}

// The very first start, with nobody signed in: no menu, the game starts at
// once, plays its opening story (skipped here with Esc), shows the tree and
// asks who plays.
TEST_F(EndToEnd, FirstStartWithNobodySignedInGoesStraightToTheTree)
{
    if (!HaveXTools()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    EXPECT_EQ(RunOnX(home.Path(), folder + "/debug.txt",
                     {{"Splash state 103", 1, 0, 0, "Escape"}, {"The sign-in book", 1, 0, 0, "alt+F4"}}),
              0);
    ExpectPath({"20", "25", "28", "100", "101", "104", "106", "107", "108", "109", "110", "112", "113"});
    const std::string text = Log();
    EXPECT_EQ(text.find("Splash state 23\r"), std::string::npos) << text;
    EXPECT_NE(text.find("The sign-in book"), std::string::npos) << text;
    EXPECT_NE(text.find("Exiting with code 0"), std::string::npos) << text;
}

// Where the options dialog's sounds slider stands once the dialog (432 x
// 456) has popped in centred at (184, 72): its track spans 376..576 and
// 154..174 with a dark outline on its top and bottom rows; the knob, about
// 20 px wide, is darker than the gold and the paper of the track. The
// middle of the knob, as a screen column, from the pixels of the track's
// inside rows; -1 when no knob is drawn there.
constexpr int kSoundsTrackX = 376, kSoundsTrackW = 200, kSoundsKnobTop = 158, kSoundsKnobH = 10;
int SoundsKnobColumn(const testsupport::XServer& x)
{
    const std::vector<unsigned char> track = x.Region(kSoundsTrackX, kSoundsKnobTop, kSoundsTrackW, kSoundsKnobH);
    const int column = testsupport::MeanColumnOf(track, kSoundsTrackW, [](int r, int g, int b) {
        return r < 150 && g < 115 && b < 85;
    });
    return column < 0 ? -1 : kSoundsTrackX + column;
}

// A volume set through the options dialog on the screen is written by its
// OK and is still there when the game starts again: the file holds it, and
// the dialog opened after the restart shows the knob where it was left.
// The drag starts only once the dialog says it is up: on a loaded machine
// it may still be popping in long after the click on Options.
TEST_F(EndToEnd, AVolumeSetOnTheScreenSurvivesARestart)
{
    if (!testsupport::XServer::Available()) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    SignIn("Ann");
    testsupport::XServer x;
    ASSERT_TRUE(x.Running());
    testsupport::GameRun run;
    run.home = home.Path();
    run.folder = GAME_DIR;
    run.environment = "SDL_VIDEODRIVER=x11 DISPLAY=" + x.Display();
    // The menu's Options and Quit buttons, the dialog's OK.
    constexpr int kOptionsX = 500, kOptionsY = 370, kQuitX = 500, kQuitY = 430, kOkX = 400, kOkY = 444;
    const int rightEnd = kSoundsTrackX + kSoundsTrackW;
    const auto openOptions = [&](testsupport::GameSession& game) {
        return game.WaitForLog("Splash state 23", 1, 60) && x.Click(kOptionsX, kOptionsY) &&
               game.WaitForLog("The options dialog is up", 1, 30);
    };
    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The dialog closes over the menu, which stays in its state.
    const auto quitFromTheMenu = [&](testsupport::GameSession& game) {
        pause(1500);
        ASSERT_TRUE(x.Click(kQuitX, kQuitY));
        const testsupport::GameEnd end = game.End(15);
        EXPECT_TRUE(end.exited && end.code == 0) << end.code << " " << end.signal << "\n" << end.errors;
    };
    int middle = -1;
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(openOptions(game)) << game.Log();
        pause(600);
        // The shipped volume stands the knob in the track's middle; the drag
        // ends past the track's right end, at its highest value.
        middle = SoundsKnobColumn(x);
        EXPECT_GT(middle, kSoundsTrackX + 60) << middle;
        EXPECT_LT(middle, rightEnd - 60) << middle;
        ASSERT_TRUE(x.Drag(middle, 164, 640, 164));
        pause(400);
        EXPECT_GT(SoundsKnobColumn(x), rightEnd - 30);
        ASSERT_TRUE(x.Click(kOkX, kOkY));
        quitFromTheMenu(game);
    }
    const std::string settings = testsupport::ReadFile(folder + "/game.cfg");
    EXPECT_NE(settings.find("soundsvol=127"), std::string::npos) << settings;
    EXPECT_NE(settings.find("fullscreen=0"), std::string::npos) << settings;

    // After the restart the knob stands at the right end, where it was set.
    {
        testsupport::GameSession game(run);
        ASSERT_TRUE(openOptions(game)) << game.Log();
        pause(600);
        const int knob = SoundsKnobColumn(x);
        EXPECT_GT(knob, rightEnd - 30) << knob << " (the shipped volume stood it at " << middle << ")";
        EXPECT_LE(knob, rightEnd) << knob;
        ASSERT_TRUE(x.Click(kOkX, kOkY));
        quitFromTheMenu(game);
    }
    const std::string again = testsupport::ReadFile(folder + "/game.cfg");
    EXPECT_NE(again.find("soundsvol=127"), std::string::npos) << again;
}
