/*
 * Checks the configuration files in the built game folder against the engine that loads them. One
 * test follows the paths listed in configs.cfg to the globals and strings files; the other loads
 * both, compares the enumeration values with the C++ ones and makes sure the file on disk stays as
 * it was. The fixture changes into the game folder before each test, while Game() builds full
 * paths under it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/CueTypes.h"
#include "core/ResourceType.h"
#include "stage/Resources.h"

namespace {

// The shipped start-up configurations, read from the built game folder.
class StartupConfigs : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        // The working directory belongs to the whole process; from here on a relative path means
        // one below GAME_DIR.
        ASSERT_EQ(chdir(GAME_DIR), 0);
    }
    static wstring16 Game(const std::string& path) { return File::FromNative(std::string(GAME_DIR) + "/" + path); }
};

}  // namespace

TEST_F(StartupConfigs, FirstRoundRegistersTheGlobalsAndTheTexts)
{
    ConfigFile configs(Game("cfg/configs.cfg"));
    struct Case {
        const char16* name;
        const char16* marker;
    } cases[] = {{u"CFG_GLOBALS", u"globals.cfg"}, {u"CFG_STRINGS", u"strings.cfg"}};
    for (const Case& c : cases) {
        // A missing entry yields the empty default, which holds no marker, so the next check fails
        // for it too.
        wstring16 path = configs.Value(u"FirstCfg", c.name, u"").Text();
        // The file name is what makes the globals and strings files special.
        EXPECT_NE(path.find(c.marker), wstring16::npos) << Debug::WS2S(c.name);
        EXPECT_TRUE(File::Exists(path)) << Debug::WS2S(path);
    }
}

TEST_F(StartupConfigs, EnumerationsMatchTheEngineAndNeverReachTheShippedFile)
{
    // Taken before any ConfigFile is open. The block below ends their lives before the file is
    // read again, so a write made on destruction would show as well.
    const std::string before = testsupport::ReadFile(GAME_DIR "/cfg/globals.cfg");
    {
        ConfigFile globals(Game("cfg/globals.cfg"));
        ConfigFile strings(Game("cfg/text/strings.cfg"));
        Resources::RegisterCfg(&globals, u"CFG_GLOBALS");
        Resources::RegisterCfg(&strings, u"CFG_STRINGS");
        ConfigFile::LoadGlobals();
        struct Case {
            const char16* name;
            int value;
        } cases[] = {{u"CUE_NONE", CUE_NONE},
                     {u"CUE_SOUND_ENDED", CUE_SOUND_ENDED},
                     {u"CUE_TRANSFORM_ENDED", CUE_TRANSFORM_ENDED},
                     {u"RESOURCE_VARIOUS", RESOURCE_VARIOUS},
                     {u"RESOURCE_CONFIGS", RESOURCE_CONFIGS}};
        for (const Case& c : cases) {
            // Checked apart from the value, because the default of -1 alone could not tell a
            // missing name from a stored -1.
            ASSERT_TRUE(globals.ValueExists(u"globals", c.name)) << Debug::WS2S(c.name);
            EXPECT_EQ(static_cast<int>(globals.Value(u"globals", c.name, -1)), c.value) << Debug::WS2S(c.name);
        }
        // The copy in memory has changed, which is what makes the unchanged file at the end worth
        // checking.
        EXPECT_TRUE(globals.IsChanged());
        // Display texts keep the blanks they were written with.
        testsupport::WriteFile(dir.Path() + "/uses.cfg", "[s]\ntitle==(BoardTitle)\nsep==(BoardNameSeperator)\n");
        ConfigFile uses(File::FromNative(dir.Path() + "/uses.cfg"));
        EXPECT_EQ(uses.Value(u"s", u"title", u"").Text(), u"Board ");
        EXPECT_EQ(uses.Value(u"s", u"sep", u"").Text(), u" - ");
    }
    EXPECT_EQ(testsupport::ReadFile(GAME_DIR "/cfg/globals.cfg"), before);
    EXPECT_FALSE(testsupport::FileExists(GAME_DIR "/cfg/globals.cfgb"));
}
