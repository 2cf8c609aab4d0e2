/*
 * Checks the player list: adding, finding, resuming and deleting players, and the file names made
 * from their names. Each fixture test works in a temporary folder that serves both as current
 * directory and as the place for written data. Many tests close the list and open it again, since
 * what counts is what a restart finds. The list file has line-based sections keyed by player name,
 * which is why names that would break its format are refused. Deleting a player must also remove
 * his progress files, even while one is still being written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "Gate.h"
#include "TestSupport.h"
#include "core/CopyWriter.h"
#include "core/ConfigFilePlayers.h"
#include "core/File.h"

namespace fs = std::filesystem;

namespace {

// Runs a test with a private per-user folder: the player list and the
// players' files are relative paths, as the game uses them, and land there.
class PlayersInTemp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current directory belongs to the whole process, so the old one is remembered for
        // TearDown. TearDown runs before the members are destroyed, so the process has left the
        // folder by the time its object goes.
        _old = fs::current_path();
        fs::current_path(_dir.Path());
    }
    void TearDown() override { fs::current_path(_old); }

    // Where the program keeps a data path it writes.
    static std::string Stored(const std::string& path) { return File::Native(File::AppDataPath(AsciiTo16(path))); }

    // A snapshot of paths and sizes, for comparing before and after. Directories are entered with
    // size 0, since asking for a directory's size is not portable.
    std::set<std::string> FolderContents() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(_dir.Path())) {
            names.insert(entry.path().string() + ":" + std::to_string(fs::is_directory(entry) ? 0 : fs::file_size(entry)));
        }
        return names;
    }

    testsupport::TempDir _dir;
    // Takes its path from the folder above, so the order of these two members matters.
    testsupport::ScopedDataHome _home{_dir.Path()};
    fs::path _old;
};

const wstring16 kList = u"players.cfg";

}  // namespace

TEST_F(PlayersInTemp, ListsPlayersInTheOrderAddedAndKeepsThemOverARestart)
{
    {
        ConfigFilePlayers players(kList);
        EXPECT_EQ(players.GetNextNumber(), 1);
        for (const char16* name : {u"Ansel", u"Bryn", u"Corra"}) ASSERT_TRUE(players.AddPlayer(name));
        EXPECT_EQ(players.GetSortedPlayers(), (std::vector<wstring16>{u"Ansel", u"Bryn", u"Corra"}));
        // The next free number is stored in the list itself: three players take 1 to 3, which
        // leaves 4, and the reopened list must go on from there.
        EXPECT_EQ(static_cast<double>(players.Value(u"info", u"n", 0.0)), 4.0);
        ASSERT_TRUE(players.SetCurrentPlayer(u"Bryn"));
        ASSERT_TRUE(players.AddLocation(u"Bryn", u"Generation 2"));
        ASSERT_TRUE(players.AddRating(u"Bryn", 1620));
    }
    ConfigFilePlayers again(kList);
    EXPECT_EQ(again.GetSortedPlayers(), (std::vector<wstring16>{u"Ansel", u"Bryn", u"Corra"}));
    EXPECT_EQ(again.GetNextNumber(), 4);
    EXPECT_EQ(again.GetCurrentPlayer(), u"Bryn");
    EXPECT_EQ(again.GetCurrentLocation(), u"Generation 2");
    EXPECT_EQ(again.GetCurrentRating(), u"1620");
    // The fallback of -1 lies outside the accepted range, so a missing id fails the checks below.
    // The range is that of a non-negative 32-bit int.
    const double id = again.Value(u"playerid", u"Bryn", -1.0);
    EXPECT_EQ(again.GetCurrentPlayerId(), static_cast<int>(id));
    EXPECT_GE(id, 0.0);
    EXPECT_LE(id, 2147483647.0);
}

TEST_F(PlayersInTemp, NamesBeyondLatinOneSurviveARestart)
{
    // These letters do not fit into one byte each, so a list stored as 8-bit text would lose them.
    const wstring16 name = u"\u0141ucja \u5C0F\u6797";
    {
        ConfigFilePlayers players(kList);
        ASSERT_TRUE(players.AddPlayer(name));
        ASSERT_TRUE(players.SetCurrentPlayer(name));
    }
    ConfigFilePlayers again(kList);
    EXPECT_EQ(again.GetSortedPlayers(), std::vector<wstring16>{name});
    EXPECT_EQ(again.GetCurrentPlayer(), name);
}

// What the list once accepted reads back byte for byte: a name, a current
// player or a place that looks like a display text, a define or a random
// number is never rewritten, so the player can be resumed.
TEST_F(PlayersInTemp, StoredTextsReadBackAsTheyWereWrittenAfterARestart)
{
    const wstring16 names[] = {u"(Bob)", u"<Bob>", u"Ann[1,9]", u"Hall <B> [1,9]", u"Ann (1,9)"};
    for (const wstring16& name : names) {
        SCOPED_TRACE(Debug::WS2S(name));
        // Each name has to start from an empty list, so the list file and its three companions are
        // all removed. One left behind could bring back the previous name.
        for (const char* copy : {"players.cfg", "players.cfgb", "players.cfge", "players.cfgeb"})
            fs::remove(Stored(copy));
        // The place mixes all three notations with the name, so texts stored as values are tested
        // as well as names stored as keys.
        const wstring16 place = u"[2,3] <Home> (" + name + u")";
        {
            ConfigFilePlayers players(kList);
            ASSERT_TRUE(players.AddPlayer(name));
            ASSERT_TRUE(players.SetCurrentPlayer(name));
            ASSERT_TRUE(players.AddLocation(name, place));
            ASSERT_TRUE(players.AddRating(name, 1620));
        }
        ConfigFilePlayers again(kList);
        EXPECT_EQ(again.GetSortedPlayers(), std::vector<wstring16>{name});
        EXPECT_EQ(again.GetCurrentPlayer(), name);
        EXPECT_EQ(again.ContainsPlayer(again.GetCurrentPlayer()), name);
        EXPECT_EQ(again.GetCurrentLocation(), place);
        // Also reads the place directly by section and name, so both ways of getting at it must
        // agree with what was written.
        EXPECT_EQ(again.StoredValue(u"playerloc", name, u"").Text(), place);
        EXPECT_EQ(again.GetCurrentRating(), u"1620");
        EXPECT_NE(again.GetCurrentPlayerId(), 0);
    }
}

TEST_F(PlayersInTemp, AnEightBitListTakesNamesBeyondLatinOneWithoutLosingItsOwn)
{
    // The list here is plain 8-bit text, so encryption is turned off for reading and writing. The
    // switch is static and is turned on again at the end.
    ConfigFile::TurnEncryption(false);
    // The byte EB is one letter in Latin-1 and not valid UTF-8 here, so the list must be read as
    // 8-bit text. The name added below does not fit that form, and saving it must not damage the
    // old one.
    testsupport::WriteFile("players.cfg", "[info]\nn=2\n[players]\nZo\xEB=1\n");
    {
        ConfigFilePlayers players(kList);
        ASSERT_EQ(players.GetSortedPlayers(), std::vector<wstring16>{u"Zo\u00EB"});
        ASSERT_TRUE(players.AddPlayer(u"\u0141ucja"));
    }
    ConfigFilePlayers again(kList);
    EXPECT_EQ(again.GetSortedPlayers(), (std::vector<wstring16>{u"Zo\u00EB", u"\u0141ucja"}));
    ConfigFile::TurnEncryption(true);
}

TEST_F(PlayersInTemp, ContainsPlayerIgnoresLetterCaseAndAnswersWithTheStoredName)
{
    ConfigFilePlayers players(kList);
    players.AddPlayer(u"MaRa");
    EXPECT_EQ(players.ContainsPlayer(u"mara"), u"MaRa");
    EXPECT_EQ(players.ContainsPlayer(u"MARA"), u"MaRa");
    // Just the letter case is forgiven; the beginning of a name is not a match.
    EXPECT_EQ(players.ContainsPlayer(u"Mar"), u"");
}

TEST_F(PlayersInTemp, AnOrderNumberThatIsNoNumberSortsFirst)
{
    testsupport::WriteFile("players.cfg", "[players]\nAda=2\nBo=x\nCy=1\n");  // as shipped beside the game
    ConfigFilePlayers players(kList);
    // The file has the order Ada, Bo, Cy. By number Cy with 1 comes before Ada with 2, and Bo,
    // whose entry cannot be read as a number, goes ahead of both.
    EXPECT_EQ(players.GetSortedPlayers(), (std::vector<wstring16>{u"Bo", u"Cy", u"Ada"}));
}

TEST_F(PlayersInTemp, AddLocationOfAnotherPlayerStillSetsTheLastLocation)
{
    ConfigFilePlayers players(kList);
    players.AddPlayer(u"Ada");
    players.AddPlayer(u"Bo");
    players.SetCurrentPlayer(u"Ada");
    // Ada is signed in, but the place is added for Bo. The last location is one shared entry and
    // follows the latest call, not the current player.
    players.AddLocation(u"Bo", u"Tree");
    EXPECT_EQ(static_cast<wstring16>(players.Value(u"info", u"curplayerloc", u"")), u"Tree");
}

TEST_F(PlayersInTemp, DeletePlayerRemovesTheFileItsScrambledCopyAndBothBackups)
{
    ConfigFilePlayers players(kList);
    players.AddPlayer(u"Ada");
    players.AddPlayer(u"Bo");
    players.AddLocation(u"Ada", u"Tree");
    players.AddRating(u"Ada", 1500);
    const std::string stem = Debug::WS2S(ConfigFilePlayers::FileStem(u"Ada"));
    // Adding a player to the list does not supply these progress files, so the test makes all four
    // itself. The file for Bo must survive and shows that the deletion keeps to one player.
    for (const char* ext : {".plr", ".plrb", ".plre", ".plreb"}) testsupport::WriteFile(Stored(stem + ext), "progress");
    testsupport::WriteFile(Stored("Bo.plr"), "other progress");

    // Finding a player ignores letter case but deleting does not, so a caller should pass the
    // stored name that ContainsPlayer answers.
    EXPECT_FALSE(players.DeletePlayer(u"ada"));  // exact name only
    EXPECT_TRUE(testsupport::FileExists(Stored(stem + ".plr")));
    ASSERT_TRUE(players.DeletePlayer(u"Ada"));

    for (const char* ext : {".plr", ".plrb", ".plre", ".plreb"}) {
        EXPECT_FALSE(testsupport::FileExists(Stored(stem + ext))) << ext;
    }
    EXPECT_TRUE(testsupport::FileExists(Stored("Bo.plr")));
    EXPECT_EQ(players.GetSortedPlayers(), std::vector<wstring16>{u"Bo"});
    for (const char16* section : {u"playerid", u"playerloc", u"playerrating"}) {
        EXPECT_FALSE(players.ValueExists(section, u"Ada")) << Debug::WS2S(section);
    }
    // The name is no longer listed, so a second deletion is reported as failed.
    EXPECT_FALSE(players.DeletePlayer(u"Ada"));
}

TEST_F(PlayersInTemp, DeletingAPlayerWhoseSaveIsStillBeingWrittenLeavesNoneOfHisFiles)
{
    ConfigFilePlayers players(kList);
    players.AddPlayer(u"Ada");
    const wstring16 file = ConfigFilePlayers::FileStem(u"Ada") + u".plr";
    CopyWriter::WriteInBackground(true);
    testsupport::Gate gate;
    // This first job waits at the gate and holds up the background writer. The save queued after
    // it is therefore still unwritten when the deletion starts.
    CopyWriter::Write([&gate] { gate.Pass(); });
    {
        ConfigFile progress(file);
        progress.Write(u"stats", u"totalBoards", u"4");
        EXPECT_TRUE(progress.Flush());
    }
    // The gate is opened from another thread because the deletion may itself wait for the writer,
    // and this thread could then never open it. The 50 ms let the deletion begin first.
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    ASSERT_TRUE(players.DeletePlayer(u"Ada"));
    opener.join();
    // Waits for all remaining writes before looking, so a late one that recreated a file would be
    // caught.
    CopyWriter::Finish();
    const std::string stem = Debug::WS2S(ConfigFilePlayers::FileStem(u"Ada"));
    for (const char* ext : {".plr", ".plrb", ".plre", ".plreb"}) {
        EXPECT_FALSE(testsupport::FileExists(Stored(stem + ext))) << ext;
    }
}

TEST_F(PlayersInTemp, DeletingTheCurrentPlayerLeavesNobodySignedIn)
{
    {
        ConfigFilePlayers players(kList);
        players.AddPlayer(u"Ada");
        players.AddPlayer(u"Bo");
        players.SetCurrentPlayer(u"Ada");
        ASSERT_NE(players.GetCurrentPlayerId(), -1);
        ASSERT_TRUE(players.DeletePlayer(u"Ada"));
        EXPECT_EQ(players.GetCurrentPlayer(), u"");
        // With nobody signed in the id is 0 and the name is empty; the reopened list below must
        // say the same.
        EXPECT_EQ(players.GetCurrentPlayerId(), 0);
    }
    ConfigFilePlayers again(kList);
    EXPECT_EQ(again.GetCurrentPlayer(), u"");
    EXPECT_EQ(again.GetCurrentPlayerId(), 0);
    EXPECT_EQ(again.ContainsPlayer(again.GetCurrentPlayer()), u"");
    EXPECT_EQ(again.GetSortedPlayers(), std::vector<wstring16>{u"Bo"});
}

TEST_F(PlayersInTemp, NamesThatCannotBeStoredAreRefusedAndNothingIsWritten)
{
    using Problem = ConfigFilePlayers::NameProblem;
    struct Row {
        wstring16 name;
        Problem problem;
    };
    // One row or more for each reason of refusal. The name with a zero inside is joined from
    // pieces, because a plain literal would end at the zero. U+0085 is a line control beyond
    // ASCII, so a check of the low control codes alone would miss it.
    const Row rows[] = {
        {u"", Problem::Empty},
        {wstring16(41, u'a'), Problem::TooLong},
        {u"Ada ", Problem::BlankAtEnd},
        {u" Ada", Problem::BlankAtEnd},
        {u"Ada\t", Problem::BlankAtEnd},
        {u"A\nB", Problem::ControlCharacter},
        {u"A\rB", Problem::ControlCharacter},
        {wstring16(u"A") + char16(0) + u"B", Problem::ControlCharacter},
        {u"A\u0085B", Problem::ControlCharacter},
        {u"../Ada", Problem::PathCharacter},
        {u"..", Problem::PathCharacter},
        {u"a/b", Problem::PathCharacter},
        {u"a\\b", Problem::PathCharacter},
        {u"a=b", Problem::FormatCharacter},
        {u"a#b", Problem::FormatCharacter},
        {u"#a", Problem::FormatCharacter},
        {u"[a]", Problem::FormatCharacter},
        {u";a", Problem::FormatCharacter},
    };
    ConfigFilePlayers players(kList);
    ASSERT_TRUE(players.AddPlayer(u"Ada"));
    ASSERT_TRUE(players.SetCurrentPlayer(u"Ada"));
    // Taken after Ada is stored and signed in, so any file added, removed or resized by the
    // refused calls below makes a difference.
    const auto before = FolderContents();
    for (const Row& row : rows) {
        EXPECT_EQ(ConfigFilePlayers::CheckName(row.name), row.problem) << Debug::WS2S(row.name);
        EXPECT_FALSE(players.AddPlayer(row.name)) << Debug::WS2S(row.name);
        EXPECT_FALSE(players.SetCurrentPlayer(row.name)) << Debug::WS2S(row.name);
        EXPECT_FALSE(players.AddLocation(row.name, u"Tree")) << Debug::WS2S(row.name);
        EXPECT_FALSE(players.AddRating(row.name, 1)) << Debug::WS2S(row.name);
    }
    // Places are checked too: a line break inside one would put a section header and a player
    // entry of its own into the list file.
    EXPECT_FALSE(players.AddLocation(u"Ada", u"Tree\n[players]\nMallory=9"));
    EXPECT_EQ(FolderContents(), before);
    EXPECT_EQ(players.GetSortedPlayers(), std::vector<wstring16>{u"Ada"});
    EXPECT_EQ(players.GetCurrentPlayer(), u"Ada");
    // Refused names must not use up order numbers. Ada has 1, so the next is still 2.
    EXPECT_EQ(players.GetNextNumber(), 2);

    // Names close to the refused ones that must pass: a blank inside, a single dot between
    // letters, and a bracket that does not come first.
    for (const char16* fine : {u"Ada Lovelace", u"O'Brien", u"Jean-Luc", u"a.b", u"x[1]", u"\u00C9lodie"}) {
        EXPECT_EQ(ConfigFilePlayers::CheckName(fine), Problem::None) << Debug::WS2S(fine);
    }
}

TEST(ConfigFilePlayersNames, FileStemsAreAsciiAndNeverCollideAfterNarrowing)
{
    // Each pair narrows to the same bytes by the low byte of every unit.
    const std::pair<wstring16, wstring16> pairs[] = {
        {u"i", u"\u0169"},
        {u"\u00E9", u"\uFFE9"},
        {u"A_0041", u"AA"},
        {u"a b", u"a\u0120b"},
    };
    // U+0169 has the low byte 69, which is the letter i, and U+0120 has 20, which is a blank. The
    // pair with the underscore guards the escape itself: 0041 is the code of A, so an unescaped
    // underscore would let a typed name equal an escaped one.
    for (const auto& [a, b] : pairs) {
        const wstring16 sa = ConfigFilePlayers::FileStem(a);
        const wstring16 sb = ConfigFilePlayers::FileStem(b);
        EXPECT_NE(sa, sb);
        EXPECT_NE(Debug::WS2S(sa), Debug::WS2S(sb));
        for (const wstring16& stem : {sa, sb}) {
            // Permits printable ASCII without blanks, and neither slash nor dot, so a stem cannot
            // leave its folder or be mistaken for having an extension.
            EXPECT_TRUE(std::all_of(stem.begin(), stem.end(), [](char16 c) { return c > 0x20 && c < 0x7F && c != u'/' && c != u'.'; }))
                << Debug::WS2S(stem);
        }
    }
    EXPECT_EQ(ConfigFilePlayers::PlayerFileName(u"Ada"), u"Ada.plr");
    // A blank is U+0020 and becomes an underscore with four hex digits, while plain letters stay
    // as they are.
    EXPECT_EQ(ConfigFilePlayers::PlayerFileName(u"Ada Lovelace"), u"Ada_0020Lovelace.plr");
}
