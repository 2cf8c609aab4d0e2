// What reaches the disk and what is trusted on the way back: the permission
// to save, and copies left empty, cut short or overwritten by a crash, a kill
// or another program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "InstallFolderFixture.h"
#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "core/DamagedCopy.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "platform/PlatformFiles.h"
#include "stage/Resources.h"

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// The shipped globals file, which carries ALLOW_FLUSHES=0 for itself, is
// registered as every file's last fallback.
class SavingFixture : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/globals.cfg", "[Defines]\nALLOW_FLUSHES=0\nOFF=0\n[globals]\ng=1\n");
        globals = std::make_unique<ConfigFile>(u"cfg/globals.cfg");
        Resources::RegisterCfg(globals.get(), u"CFG_GLOBALS");
    }
    void TearDown() override
    {
        globals.reset();
        InstallFolderFixture::TearDown();
    }
    // The text of the log written while body runs.
    template <typename Body>
    std::string Logged(Body body)
    {
        Debug::AllowDebugDotText(true);
        std::string path;
        {
            Debug opener(u"Opener");
            path = Debug::GetLog()->GetOpenedPath();
            body();
            Debug::DebugFlush();
        }
        std::string text = ReadFile(path);
        Debug::CloseDebugFile();
        Debug::AllowDebugDotText(false);
        return text;
    }

    std::unique_ptr<ConfigFile> globals;
};

}  // namespace

TEST_F(SavingFixture, OnlyAFilesOwnDefinesForbidItToBeSaved)
{
    const struct {
        const char* name;
        const char* text;
        bool saved;
    } rows[] = {
        {"settings.cfg", "[game]\nmusicvol=64\n", true},
        {"settings2.cfg", "[globals]\nALLOW_FLUSHES=0\n[game]\nmusicvol=64\n", true},
        {"anim.cfg", "[Defines]\nALLOW_FLUSHES=0\n[game]\nmusicvol=64\n", false},
        {"open.cfg", "[Defines]\nALLOW_FLUSHES=1\n[game]\nmusicvol=64\n", true},
        {"defined.cfg", "[Defines]\nALLOW_FLUSHES=<OFF>\n[game]\nmusicvol=64\n", false},
    };
    for (const auto& row : rows) {
        Install(row.name, row.text);
        {
            ConfigFile cfg(File::FromNative(row.name));
            cfg.Write(u"game", u"musicvol", 77);
            EXPECT_TRUE(cfg.Flush()) << row.name;
        }
        EXPECT_EQ(FileExists(AppData() + row.name), row.saved) << row.name;
    }
    // The globals file itself takes the enumerations in memory only.
    globals->Write(u"globals", u"CUE_NONE", 0);
    EXPECT_TRUE(globals->Flush());
    EXPECT_FALSE(FileExists(AppData() + "cfg/globals.cfg"));
}

// The settings and the player list, as the start-up makes them, beside the
// shipped globals: a volume set and a player added are there after a restart.
TEST_F(SavingFixture, SettingsAndPlayersAreSavedBesideTheShippedGlobals)
{
    ConfigFile::TurnEncryption(true);
    Install("game.cfg", "[game]\nmusicvol=64\ncheckcpu=1\n");
    {
        ConfigFileGame settings(u"game.cfg");
        ConfigFilePlayers players(u"players.cfg");
        settings.SetMusicVolume(77, true);
        settings.SetHighDetail(false, false);
        ASSERT_TRUE(players.AddPlayer(u"Alice"));
    }
    ConfigFileGame settings(u"game.cfg");
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(settings.GetMusicVolume(), 77);
    EXPECT_FALSE(settings.GetCheckCpu());
    EXPECT_EQ(players.GetSortedPlayers(), std::vector<wstring16>{u"Alice"});
}

// A scrambled copy of a shipped file that is not whole is made again from
// the plain file, whatever is wrong with it, and the log says so.
TEST_F(SavingFixture, ACopyThatIsNotWholeIsMadeAgainFromThePlainFile)
{
    ConfigFile::TurnEncryption(true);
    Install("cfg/vendor.cfg", "[vendor]\nname=Tolv\ncanConnect=0\n");
    { ConfigFile first(u"cfg/vendor.cfg"); }
    const std::string copy = AppData() + "cfg/vendor.cfge";
    const std::string whole = ReadFile(copy);
    ASSERT_FALSE(whole.empty());
    const struct {
        const char* damage;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"cut in a line", whole.substr(0, whole.size() / 2)},
        {"cut at a line end", whole.substr(0, whole.find('\n') + 1)},
        {"without its check line", whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1)},
        {"garbage", std::string(whole.size(), 'q')},
        {"one unit changed", std::string(whole).replace(3, 1, whole[3] == 'x' ? "y" : "x")},
    };
    for (const auto& row : rows) {
        WriteFile(copy, row.bytes);
        // Newer than the plain file, so only its check can tell.
        PlatformFiles::SetModifiedTime(copy, 4000000000);
        std::string name;
        const std::string log = Logged([&] {
            ConfigFile cfg(u"cfg/vendor.cfg");
            name = Debug::WS2S(cfg.Value(u"vendor", u"name", u"").Text());
        });
        EXPECT_EQ(name, "Tolv") << row.damage;
        EXPECT_NE(log.find("MAKING " + copy + " AGAIN FROM cfg/vendor.cfg"), std::string::npos) << row.damage << log;
        EXPECT_EQ(ReadFile(copy), whole) << row.damage;
    }
}

// A copy of something only the program wrote (the player list) is restored
// from its backup; with no whole backup either, what is left of it is read
// rather than thrown away.
TEST_F(SavingFixture, ACopyWithoutAPlainFileComesBackFromItsBackupOrAsItIs)
{
    ConfigFile::TurnEncryption(true);
    {
        ConfigFilePlayers players(u"players.cfg");
        ASSERT_TRUE(players.AddPlayer(u"Alice"));
        ASSERT_TRUE(players.AddPlayer(u"Bryn"));
    }
    const std::string copy = AppData() + "players.cfge";
    const std::string whole = ReadFile(copy);
    const std::string backup = ReadFile(copy + "b");
    WriteFile(copy, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(ConfigFilePlayers(u"players.cfg").GetSortedPlayers(), std::vector<wstring16>{u"Alice"});
    EXPECT_EQ(ReadFile(copy), backup);

    // A copy that lost only its check line, with a damaged backup: still read.
    WriteFile(copy, whole.substr(0, whole.rfind('\n', whole.size() - 2) + 1));
    WriteFile(copy + "b", "");
    EXPECT_EQ(ConfigFilePlayers(u"players.cfg").GetSortedPlayers(), (std::vector<wstring16>{u"Alice", u"Bryn"}));
}

// Values beyond plain ASCII round-trip through the check in every encoding
// a copy is written in, so that a whole copy is never taken for a damaged one.
TEST_F(SavingFixture, CopiesHoldingAnyTextPassTheirCheck)
{
    ConfigFile::TurnEncryption(true);
    const std::string utf8 = "\xEF\xBB\xBF[s]\nk=x\n";
    const std::string ucs2("\xFF\xFE[\0s\0]\0\n\0k\0=\0x\0\n\0", 18);
    const struct {
        std::string plain;
        wstring16 value;
    } rows[] = {
        {"[s]\nk=x\n", u"Zo\u00EB"},                     // 8-bit: the low byte is what is read
        {"[s]\nk=x\n", u"\u0141ucja"},                  // 8-bit: a unit beyond it loses its high byte
        {utf8, u"\u0141ucja \u5C0F\u6797"},
        {utf8, u"tab\there and a CR\r"},                // a CR is dropped when read
        {ucs2, u"\u5C0F\u0D0A"},
    };
    int n = 0;
    for (const auto& row : rows) {
        const std::string name = "t" + std::to_string(n++) + ".cfg";
        Install(name, row.plain);
        {
            ConfigFile cfg(File::FromNative(name));
            cfg.Write(u"s", u"k", row.value);
        }
        const std::string log = Logged([&] { ConfigFile again(File::FromNative(name)); });
        EXPECT_EQ(log.find("CORRUPT"), std::string::npos) << name << log;
        EXPECT_EQ(log.find("AGAIN"), std::string::npos) << name << log;
    }
}

// The per-user copy of a plain file that came back empty, with no backup,
// gives way to the first values beside the game rather than to nothing.
TEST_F(SavingFixture, AnEmptyPlainCopyWithoutABackupReadsTheShippedFile)
{
    Install("game.cfg", "[game]\nfullscreen=0\n");
    User("game.cfg", "");
    ConfigFileGame settings(u"game.cfg");
    EXPECT_FALSE(settings.GetFullScreen());
}

// What the start-up logs before the settings have said whether there is a
// log reaches the log when it opens, and is dropped when there is none.
TEST_F(SavingFixture, LinesLoggedBeforeTheLogOpensAreKeptForIt)
{
    Debug::KeepEarlyLines(true);
    ConfigFile missing(u"cfg/missing.cfg");
    Debug::AllowDebugDotText(true);
    Debug::KeepEarlyLines(false);
    ASSERT_TRUE(Debug::HasLog());
    const std::string path = Debug::GetLog()->GetOpenedPath();
    Debug::DebugFlush();
    const std::string log = ReadFile(path);
    EXPECT_NE(log.find("FILE NOT FOUND! - cfg/missing.cfg"), std::string::npos) << log;
    Debug::CloseDebugFile();
    Debug::AllowDebugDotText(false);

    Debug::KeepEarlyLines(true);
    ConfigFile again(u"cfg/missing.cfg");
    Debug::KeepEarlyLines(false);
    EXPECT_FALSE(Debug::HasLog());
    const std::string later = Logged([] {});
    EXPECT_EQ(later.find("missing.cfg"), std::string::npos) << later;
}

// "Could not be found" is said only of a file that is not there.
TEST_F(SavingFixture, MissingAndUnreadableFilesAreToldApartOnStandardError)
{
    // Something stands in its place that cannot be read as a file.
    PlatformFiles::MakeDirectories("locked.cfg");
    testing::internal::CaptureStderr();
    { ConfigFile gone(u"gone.cfg"); }
    { ConfigFile locked(u"locked.cfg"); }
    { ConfigFile quiet(u"quiet.cfg", false, false, true); }
    Install("bad.cfg", "[s]\nk=1\nnot a key\nnor this\n");
    { ConfigFile bad(u"bad.cfg"); }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(": gone.cfg could not be found.\n"), std::string::npos) << err;
    EXPECT_NE(err.find(": locked.cfg could not be read.\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("locked.cfg could not be found"), std::string::npos) << err;
    EXPECT_EQ(err.find("quiet.cfg"), std::string::npos) << err;
    EXPECT_NE(err.find(": bad.cfg is damaged: 2 of its lines could not be read.\n"), std::string::npos) << err;
}

// A player's own file damaged in the per-user folder (the plain copy
// garbled, emptied or replaced by a folder; the scrambled copy garbled) is
// kept beside itself, said so on standard error, and the game goes on from
// the copy or backup that is still whole; a file with no whole copy left
// starts empty, and what was damaged is still kept.
TEST_F(SavingFixture, ADamagedPlayersFileIsKeptAsideAndItsWholeCopyRead)
{
    const struct {
        const char* name;   // the player, one for each row
        const char* copy;   // the copy damaged, in the per-user folder
        const char* bytes;  // its new bytes; null: a folder in its place
        bool noBackups;     // the backups are gone and the other copy damaged too
        int expected;       // the value read back; 0: none left
    } rows[] = {
        {"Ada", ".plr", "\x01\x7f\x02garbage\x03\n", false, 7},
        {"Bea", ".plr", "", false, 7},
        {"Cai", ".plr", nullptr, false, 7},
        {"Dov", ".plre", "\x01\x7f\x02garbage\x03\n", false, 7},
        {"Eli", ".plr", "\x01\x7f\x02garbage\x03 and more\n", true, 0},
    };
    ConfigFile::TurnEncryption(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string stem = row.name;
        const wstring16 file = AsciiTo16(stem + ".plr");
        {
            // Saved twice, so that a backup of the first save is there.
            ConfigFile made(file, false, false, true, true, true);
            made.Write(u"stats", u"score", 7);
            ASSERT_TRUE(made.Flush());
            made.Write(u"stats", u"boards", 1);
            ASSERT_TRUE(made.Flush());
        }
        std::vector<std::string> damaged = {stem + row.copy};
        if (row.noBackups) {
            damaged = {stem + ".plr", stem + ".plre"};
            for (const char* backup : {".plrb", ".plreb"}) std::filesystem::remove(AppData() + stem + backup);
        }
        for (const std::string& copy : damaged) {
            std::filesystem::remove_all(AppData() + copy);
            if (row.bytes)
                WriteFile(AppData() + copy, row.bytes);
            else
                PlatformFiles::MakeDirectories(AppData() + copy);
        }
        testing::internal::CaptureStderr();
        int read = -1;
        {
            ConfigFile again(file, false, false, true, true, true);
            read = int(again.Value(u"stats", u"score", 0));
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, row.expected);
        EXPECT_NE(err.find(stem + ".plr was damaged and is kept beside it as "), std::string::npos) << err;
        EXPECT_NE(err.find(row.expected ? "goes on from its last whole copy" : "nothing of it was left whole"),
                  std::string::npos)
            << err;
        for (const std::string& copy : damaged) {
            const std::string aside = AppData() + copy + ".damaged";
            ASSERT_TRUE(PlatformFiles::Exists(aside)) << aside;
            if (row.bytes) {
                EXPECT_EQ(ReadFile(aside), row.bytes);
            }
        }
        // Noted for the game to tell the player in a message, once.
        const std::vector<wstring16> kept = DamagedCopy::TakeKeptAside();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back(), AsciiTo16(damaged.back() + ".damaged"));
        EXPECT_TRUE(DamagedCopy::TakeKeptAside().empty());
    }
}
