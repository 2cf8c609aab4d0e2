/*
 * Checks the typed settings that the game reads from its configuration file: limits, defaults,
 * what the setters write back, and which switches are handed on to other parts. A test writes a
 * small file into a temporary folder, opens it, and often opens it again with a second object to
 * prove that a value reached the disk. The debug and wide screen switches live in static state
 * outside the configuration object, so tests set or reset them explicitly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "core/ConfigFileGame.h"
#include "core/SDL_VideoWrapper.h"

namespace {

// The folder must stay declared before the path, whose initialiser uses it. Each object has a
// folder of its own, so rows of a table cannot see each other's file.
struct GameCfgInTemp {
    testsupport::TempDir dir;
    std::string path = dir.Path() + "/game.cfg";
    wstring16 Path16() const { return AsciiTo16(path); }
    void Write(const std::string& text) { testsupport::WriteFile(path, text); }
};

}  // namespace

TEST(ConfigFileGame, ReadsAndClampsEachNumberSetting)
{
    struct Row {
        const char* line;
        std::function<int(const ConfigFileGame&)> get;
        int expected;
    };
    // Volumes are held to 0 to 127 and fractions are cut off, so 12.9 gives 12. The buffer size is
    // held to 256 to 4096 and rounded down to a multiple of 4: 4095 gives 4092 and 1027 gives
    // 1024. The channel count has an upper limit of 256 but lets -3 through.
    const Row rows[] = {
        {"musicvol=200", &ConfigFileGame::GetMusicVolume, 127},
        {"musicvol=-5", &ConfigFileGame::GetMusicVolume, 0},
        {"soundsvol=12.9", &ConfigFileGame::GetSoundsVolume, 12},
        {"voicevol=128", &ConfigFileGame::GetVoiceVolume, 127},
        {"audiobuffersize=4095", &ConfigFileGame::GetAudioBufferSize, 4092},
        {"audiobuffersize=100", &ConfigFileGame::GetAudioBufferSize, 256},
        {"audiobuffersize=5000", &ConfigFileGame::GetAudioBufferSize, 4096},
        {"audiobuffersize=1027", &ConfigFileGame::GetAudioBufferSize, 1024},
        {"cputhreshold=1500", &ConfigFileGame::GetCpuThreshold, 1500},
        {"audiochannels=24", &ConfigFileGame::GetAudioChannels, 24},
        // Past 256 the mixer would take seconds, or fail, to make them.
        {"audiochannels=256", &ConfigFileGame::GetAudioChannels, 256},
        {"audiochannels=1000000", &ConfigFileGame::GetAudioChannels, 256},
        {"audiochannels=2147483647", &ConfigFileGame::GetAudioChannels, 256},
        {"audiochannels=-3", &ConfigFileGame::GetAudioChannels, -3},
        {"stretchwidescreen=0", &ConfigFileGame::GetStretchWideScreen, 0},
    };
    for (const Row& row : rows) {
        GameCfgInTemp cfg;
        cfg.Write(std::string("[game]\n") + row.line + "\n");
        ConfigFileGame game(cfg.Path16());
        EXPECT_EQ(row.get(game), row.expected) << row.line;
    }
}

TEST(ConfigFileGame, MissingSectionGivesDefaultsAndFirstSetterCreatesIt)
{
    GameCfgInTemp cfg;
    // The same key stands in another section, so reading 64 below proves that the section is
    // respected and not just the key.
    cfg.Write("[other]\nmusicvol=3\n");
    {
        ConfigFileGame game(cfg.Path16());
        EXPECT_EQ(game.GetMusicVolume(), 64);
        EXPECT_EQ(game.GetSoundsVolume(), 64);
        EXPECT_EQ(game.GetVoiceVolume(), 64);
        EXPECT_TRUE(game.GetHighDetail());
        EXPECT_TRUE(game.GetFullScreen());
        EXPECT_FALSE(game.GetBetaTracker());
        EXPECT_FALSE(game.GetShowFps());
        EXPECT_TRUE(game.GetCheckCpu());
        EXPECT_EQ(game.GetCpuThreshold(), 800);
        EXPECT_EQ(game.GetCpuDoubleBufferThreshold(), 1200);
        EXPECT_EQ(game.GetVideoMemThreshold(), 32767);
        EXPECT_EQ(game.GetAudioChannels(), 0);
        EXPECT_TRUE(game.GetAllowDoubleBuffered());
        EXPECT_EQ(game.GetAudioBufferSize(), 2048);
        EXPECT_EQ(game.GetStretchWideScreen(), 1);
        EXPECT_EQ(game.GetAppWidth(), 800);
        EXPECT_EQ(game.GetAppHeight(), 600);
        EXPECT_EQ(game.GetBitsPerPixel(), 32);

        // The setter limits its value as reading does: 300 is held as 127 and also stored as 127.
        game.SetMusicVolume(300, true);
        EXPECT_EQ(game.GetMusicVolume(), 127);
    }
    // A new object knows only what is in the file. The foreign section must have survived the
    // rewrite.
    ConfigFileGame reread(cfg.Path16());
    EXPECT_EQ(reread.GetMusicVolume(), 127);
    EXPECT_EQ(static_cast<wstring16>(reread.Value(u"other", u"musicvol", u"")), u"3");
}

TEST(ConfigFileGame, MissingFileGivesDefaults)
{
    testsupport::TempDir dir;
    ConfigFileGame game(AsciiTo16(dir.Path() + "/game.cfg"));
    EXPECT_EQ(game.GetMusicVolume(), 64);
    EXPECT_TRUE(game.GetFullScreen());
}

TEST(ConfigFileGame, SetHighDetailAlsoWritesCheckCpuOff)
{
    GameCfgInTemp cfg;
    cfg.Write("[game]\nhighdetail=0\ncheckcpu=1\n");
    {
        ConfigFileGame game(cfg.Path16());
        game.SetHighDetail(true, true);
        EXPECT_TRUE(game.GetHighDetail());
        EXPECT_TRUE(game.GetCheckCpu());  // only the file changes
    }
    const std::string text = testsupport::ReadFile(cfg.path);
    // The test wrote bare line feeds, but the file comes back with a carriage return before each
    // of the line feeds checked here.
    EXPECT_NE(text.find("highdetail=1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("checkcpu=0\r\n"), std::string::npos) << text;
}

TEST(ConfigFileGame, TruthSettersWriteOneOrZero)
{
    GameCfgInTemp cfg;
    cfg.Write("[game]\nfullscreen=1\n");
    {
        ConfigFileGame game(cfg.Path16());
        // The second argument is false for the first setter and true for the second, yet the
        // reread below must find both settings in the file.
        game.SetFullScreen(false, false);
        game.SetAllowDoubleBuffered(false, true);
        EXPECT_FALSE(game.GetFullScreen());
        EXPECT_FALSE(game.GetAllowDoubleBuffered());
    }
    ConfigFileGame reread(cfg.Path16());
    EXPECT_FALSE(reread.GetFullScreen());
    EXPECT_FALSE(reread.GetAllowDoubleBuffered());
}

TEST(ConfigFileGame, UseDebugVarOnlyForExactlyOne)
{
    // The row with 1 stands before the row with 0 on purpose: the switch is static, so the last
    // row passes only if reading the file also turns it off again.
    for (const auto& [value, verbose] : {std::pair{"2", false}, std::pair{"1", true}, std::pair{"0", false}}) {
        GameCfgInTemp cfg;
        cfg.Write(std::string("[game]\nusedebugvar=") + value + "\n");
        ConfigFileGame game(cfg.Path16());
        Debug probe;
        EXPECT_EQ(probe.IsVerbose(), verbose) << value;
    }
    Debug::UseDebugVar(false);
}

TEST(ConfigFileGame, IsWrittenBackAsPlainEightBitText)
{
    GameCfgInTemp cfg;
    // The file starts with a UTF-8 mark directly before the section header. The mark must be
    // skipped, or the section would not be recognised and the volume would be the default 64.
    cfg.Write("\xEF\xBB\xBF[game]\nsoundsvol=10\n");
    {
        ConfigFileGame game(cfg.Path16());
        EXPECT_EQ(game.GetSoundsVolume(), 10);
        game.SetSoundsVolume(20, true);
    }
    const std::string text = testsupport::ReadFile(cfg.path);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the mark.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), std::string::npos) << "no UTF-8 mark expected";
    EXPECT_NE(text.find("soundsvol=20\r\n"), std::string::npos) << text;
}

TEST(ConfigFileGame, ShippedSettingsAreWindowedWithTheLogOff)
{
    ConfigFileGame game(AsciiTo16(std::string(GAME_DIR) + "/game.cfg"));
    // This is the shipped file itself and not a copy, so writing is switched off to keep the test
    // from altering it.
    game.AllowFlushes(false);
    EXPECT_FALSE(game.GetFullScreen());
    // The fallback passed in is true, so the answer false must come from the file.
    EXPECT_FALSE(game.ValueAsBool(u"game", u"debug", true));
    EXPECT_EQ(game.GetAudioBufferSize(), 2048);
}

// A player's copy of the settings holds only what was ever written to it;
// a rest wait it lacks is the shipped one, not a shorter one that wakes a
// waiting game more often.
TEST(ConfigFileGame, ACopyWithoutTheRestWaitRestsAsTheShippedSettings)
{
    ConfigFileGame shipped(AsciiTo16(std::string(GAME_DIR) + "/game.cfg"));
    shipped.AllowFlushes(false);
    GameCfgInTemp cfg;
    cfg.Write("[game]\ndebug=1\nfullscreen=0\n");
    ConfigFileGame copy(cfg.Path16());
    // Compared with the shipped file and not with a fixed number, so a changed setting there also
    // calls for a changed default in the code.
    EXPECT_EQ(copy.GetRestWait(), shipped.GetRestWait());
    EXPECT_EQ(copy.GetFrameRate(), shipped.GetFrameRate());
}

TEST(ConfigFileGame, HandsTheWideScreenSwitchesToTheVideoLayer)
{
    for (const auto& [line, stretch] : {std::pair{"stretchwidescreen=0", 0}, std::pair{"stretchwidescreen=1", 1}}) {
        GameCfgInTemp cfg;
        cfg.Write(std::string("[game]\n") + line + "\n");
        // 7 is neither of the expected stretch values and 0 is not the expected blit value, so a
        // switch that was never handed over shows up. The blit switch must become 1 although the
        // file does not mention it.
        SDL_VideoWrapper::ForceStretch(7);
        SDL_VideoWrapper::UseSpecialAlphaBlit(0);
        ConfigFileGame game(cfg.Path16());
        EXPECT_EQ(SDL_VideoWrapper::GetForceStretch(), stretch) << line;
        EXPECT_EQ(SDL_VideoWrapper::GetUseSpecialAlphaBlit(), 1) << line;
    }
}
