#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"

// Starts the real executable from the built game folder under the dummy
// drivers, asks it to quit the way a window manager would (SIGTERM becomes
// SDL's quit event) and reads its debug log.
TEST(EndToEnd, StartsLogsTheBannerAndQuitsWithZero)
{
    testsupport::TempDir home;
    std::string folder = home.Path() + "/Tolv/orbelvane";
    std::string mk = "mkdir -p '" + folder + "'";
    ASSERT_EQ(std::system(mk.c_str()), 0);
    testsupport::WriteFile(folder + "/game.cfg", "[game]\r\ndebug=1\r\nfullscreen=0\r\n");

    std::string cmd = "cd '" GAME_DIR "' && XDG_DATA_HOME='" + home.Path() +
                      "' XDG_RUNTIME_DIR='" + home.Path() + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./orbelvane & pid=$!; "
                      "sleep 2; kill -TERM $pid; wait $pid";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::string log = testsupport::ReadFile(folder + "/debug.txt");
    EXPECT_NE(log.find("Framework version: 2.033"), std::string::npos) << log;
    EXPECT_NE(log.find("Orbel Vane - Elderfold Version: 1.011 (Tolv)"), std::string::npos) << log;
    EXPECT_NE(log.find("Exiting with code 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("Object Not Cleaned UP"), std::string::npos) << log;
}
