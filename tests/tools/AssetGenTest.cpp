// The asset generator draws the same bytes on every run: a second run into a
// fresh folder gives exactly the files the build laid into the game folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace fs = std::filesystem;

TEST(AssetGen, ASecondRunWritesTheSameBytesAsTheBuild)
{
    testsupport::TempDir out;
    const std::string command = std::string("'") + ASSETGEN_EXE + "' '" + out.Path() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<std::string> differing;
    size_t files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out.Path())) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string relative = fs::relative(e.path(), out.Path()).string();
        const std::string built = std::string(GAME_DIR) + "/" + relative;
        if (!testsupport::FileExists(built) ||
            testsupport::ReadFile(built) != testsupport::ReadFile(e.path().string())) {
            differing.push_back(relative);
        }
    }
    EXPECT_GT(files, 100u);
    std::string list;
    for (const std::string& d : differing) list += d + "\n";
    EXPECT_TRUE(differing.empty()) << differing.size() << " file(s) differ from the build's:\n" << list;
}
