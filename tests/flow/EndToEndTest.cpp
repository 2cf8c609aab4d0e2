#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"

namespace {

// Starts the real executable from folder under the dummy drivers with a
// private data home, asks it to quit the way a window manager would
// (SIGTERM becomes SDL's quit event) and returns its exit code; standard
// error goes to stderrFile. With waitFor, the quit comes once that text is
// in the log (at most 30 s), else after 2 s.
int RunGame(const std::string& home, const std::string& folder, const std::string& args,
            const std::string& stderrFile, const std::string& waitFor = "")
{
    const std::string log = home + "/Tolv/orbelvane/debug.txt";
    const std::string wait = waitFor.empty()
                                 ? std::string("sleep 2")
                                 : "for i in $(seq 1 300); do grep -qF '" + waitFor + "' '" + log +
                                       "' 2>/dev/null && break; sleep 0.1; done";
    std::string cmd = "cd '" + folder + "' && XDG_DATA_HOME='" + home + "' XDG_RUNTIME_DIR='" + home +
                      "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" GAME_DIR "/orbelvane' " + args +
                      " 2>'" + stderrFile + "' & pid=$!; " + wait + "; kill -TERM $pid 2>/dev/null; wait $pid";
    int status = std::system(cmd.c_str());
    return WEXITSTATUS(status);
}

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

    testsupport::TempDir home;
    std::string folder;
};

}  // namespace

TEST_F(EndToEnd, StartsLogsTheBannerAndQuitsWithZero)
{
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", home.Path() + "/stderr.txt"), 0);

    std::string log = Log();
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
    EXPECT_EQ(RunGame(home.Path(), home.Path(), "ann.sav", home.Path() + "/stderr.txt"), 0);
    std::string log = Log();
    EXPECT_NE(log.find("Orbel Vane - Elderfold Version: 1.011 (Tolv)"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
}

// A distributor file without a name ends the run at once with the
// distributor's message on standard error.
TEST_F(EndToEnd, MissingDistributorEndsWithItsMessage)
{
    testsupport::WriteFile(folder + "/cfg/vendor.cfg", "[vendor]\r\nname=\r\n");
    const std::string errors = home.Path() + "/stderr.txt";
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", errors), 256 - 4);
    EXPECT_NE(testsupport::ReadFile(errors).find("Application: Vendor.cfge could not be found."), std::string::npos)
        << testsupport::ReadFile(errors);
}

// The shipped data plays its splash pages, loads the menu's first resource
// groups and reaches the main menu's state; a quit event then ends the run
// normally with nothing left behind.
TEST_F(EndToEnd, SplashPagesReachTheMenuStateAndQuitWithZero)
{
    EXPECT_EQ(RunGame(home.Path(), GAME_DIR, "", home.Path() + "/stderr.txt", "Splash state 20"), 0);

    std::string log = Log();
    size_t at = 0;
    for (const char* state : {"Splash state 0", "Splash state 2", "Splash state 3", "Splash state 4",
                              "Splash state 6", "Splash state 20"}) {
        at = log.find(state, at);
        ASSERT_NE(at, std::string::npos) << state << "\n" << log;
    }
    EXPECT_EQ(log.find("***ERROR***"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
}
