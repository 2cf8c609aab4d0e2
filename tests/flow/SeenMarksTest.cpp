/*
 * Checks that story marks reach the player's file and read back only under the section they were
 * written to, and that a missing player, file or name turns marking and asking into no-ops. The
 * fixture lists a player without signing her in, so each fixture test chooses when SignIn()
 * happens, and both the player list and the player file are passed to every call. Two plain tests
 * need no fixture: one pins how a generation's story is named, the other which paths count as
 * inside the data tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/DataTreePath.h"
#include "core/File.h"
#include "flow/SeenMarks.h"

namespace {

class SeenMarksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The switch is static, not per file, so TearDown turns it back on for later tests. With
        // it off, OnDisk() can search the file for plain text.
        ConfigFile::TurnEncryption(false);
        players = std::make_unique<ConfigFilePlayers>(u"players.cfg");
        // Ann is only listed here, not current; a failure ends SetUp and skips the test body.
        ASSERT_TRUE(players->AddPlayer(u"Ann"));
        playerFile = std::make_unique<ConfigFile>(u"ann.plr");
    }
    void TearDown() override { ConfigFile::TurnEncryption(true); }
    void SignIn() { ASSERT_TRUE(players->SetCurrentPlayer(u"Ann")); }
    std::string OnDisk() { return testsupport::ReadFile(File::Native(File::AppDataPath(u"ann.plr"))); }

    testsupport::TempDir dir;
    // Built from dir, so it must stay declared after it; members are destroyed in reverse order.
    testsupport::ScopedDataHome home{dir.Path()};
    std::unique_ptr<ConfigFilePlayers> players;
    std::unique_ptr<ConfigFile> playerFile;
};

}  // namespace

TEST_F(SeenMarksTest, AMarkIsWrittenThroughAndReadBackPerSection)
{
    SignIn();
    SeenMarks::Mark(players.get(), playerFile.get(), SeenMarks::kCutScenes, u"story_opening");
    SeenMarks::Mark(players.get(), playerFile.get(), SeenMarks::kBoardTypes, u"boardtype_swaps");
    // playerFile is still open here, so the mark must have been written by Mark itself, not by the
    // file's destructor.
    EXPECT_NE(OnDisk().find("story_opening=1"), std::string::npos) << OnDisk();

    // Read back from a fresh copy of the file, as after a restart.
    ConfigFile reread(u"ann.plr");
    EXPECT_TRUE(SeenMarks::Was(players.get(), &reread, SeenMarks::kCutScenes, u"story_opening"));
    EXPECT_TRUE(SeenMarks::Was(players.get(), &reread, SeenMarks::kBoardTypes, u"boardtype_swaps"));
    // This name was marked under kCutScenes only, so a lookup that ignored the section would fail
    // here.
    EXPECT_FALSE(SeenMarks::Was(players.get(), &reread, SeenMarks::kBoardTypes, u"story_opening"));
    EXPECT_FALSE(SeenMarks::Was(players.get(), &reread, SeenMarks::kCutScenes, u"story_closing"));
}

TEST_F(SeenMarksTest, NothingIsAskedOrWrittenWithoutAPlayerOrAName)
{
    // Nobody signed in: no mark is made, and an existing one is not seen.
    SeenMarks::Mark(players.get(), playerFile.get(), SeenMarks::kCutScenes, u"story_opening");
    EXPECT_FALSE(playerFile->ValueExists(SeenMarks::kCutScenes, u"story_opening"));
    // Written directly, past Mark, so the value exists and the false answers below come from the
    // missing player.
    playerFile->Write(SeenMarks::kCutScenes, u"story_closing", 1);
    EXPECT_FALSE(SeenMarks::Was(players.get(), playerFile.get(), SeenMarks::kCutScenes, u"story_closing"));
    EXPECT_FALSE(SeenMarks::Was(nullptr, playerFile.get(), SeenMarks::kCutScenes, u"story_closing"));

    SignIn();
    // Ann is signed in by now, which leaves the null file as the only reason for false.
    EXPECT_FALSE(SeenMarks::Was(players.get(), nullptr, SeenMarks::kCutScenes, u"story_closing"));
    SeenMarks::Mark(players.get(), nullptr, SeenMarks::kCutScenes, u"story_opening");
    // An empty name is no story: nothing is written.
    SeenMarks::Mark(players.get(), playerFile.get(), SeenMarks::kCutScenes, u"");
    // The one key left is the direct write above; none of the three refused marks added another.
    EXPECT_TRUE(playerFile->GetKeysInSection(SeenMarks::kCutScenes) == std::vector<wstring16>{u"story_closing"});
    EXPECT_FALSE(SeenMarks::Was(players.get(), playerFile.get(), SeenMarks::kCutScenes, u""));
}

TEST(SeenMarks, AGenerationsStoryIsNamedByItsStoryNumber)
{
    // Generation 12 is story number 14 - 12 = 2.
    EXPECT_EQ(SeenMarks::GenerationStoryName(14 - 12), u"story_generations2");
    // The number is appended as given and the caller does the subtraction: 14 - 1 = 13 for
    // generation 1.
    EXPECT_EQ(SeenMarks::GenerationStoryName(13), u"story_generations13");
}

TEST(DataTreePath, OnlyRelativePathsThatStayInsideAreInside)
{
    // Dots inside a longer name, as in "..hidden" or "a..png", are harmless, while ".." as a whole
    // component is refused with either slash, even in "images/..", which climbs no higher than the
    // root.
    const struct {
        const char16* path;
        bool inside;
    } rows[] = {
        {u"images/stories/a1.png", true},
        {u"./images/a.png", true},
        {u"images/..hidden/a.png", true},
        {u"images/a..png", true},
        {u"", false},
        {u"/etc/passwd", false},
        {u"\\images\\a.png", false},
        {u"~/a.png", false},
        {u"C:/a.png", false},
        {u"../a.png", false},
        {u"images/../../a.png", false},
        {u"images\\..\\..\\a.png", false},
        {u"images/..", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DataTreePath::IsInside(row.path), row.inside) << Debug::WS2S(row.path);
}
