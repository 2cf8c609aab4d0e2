// The player's progress the tree keeps: the best score of a board with the
// running totals and the all-players best, the seed, the generations a
// result opens and how they are revealed, the story buttons offered, and
// the end of the tree's own scroll.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "PreviewTreeFixture.h"
#include "core/TextFormat.h"

using treetest::PreviewTreeTest;

namespace {

// The tree of the preview fixture with a player file on the disk, so that
// what reaches the file can be read back.
class ProgressTest : public PreviewTreeTest {
protected:
    void SetUp() override
    {
        PreviewTreeTest::SetUp();
        path = dir.Path() + "/Ann.plr";
        OpenFile();
    }
    void TearDown() override
    {
        PreviewTreeTest::TearDown();
        file.reset();
    }
    void OpenFile()
    {
        file = std::make_unique<ConfigFile>(AsciiTo16(path), true, false, true);
        host.player = file.get();
    }
    // Ro zoomed with her previews, board n chosen.
    void Choose(int n)
    {
        Zoom();
        Previews();
        Pick(n);
        ASSERT_EQ(tree->GetCurrentBoardName(), TextFormat::Format(u"ro%d", n));
    }
    std::string OnDisk() const { return testsupport::ReadFile(path); }
    int Number(const wstring16& section, const wstring16& key, int def = -1) const
    {
        return FamilyMemberConfig::NumberToInt(file->Value(section, key, def));
    }

    std::string path;
    std::unique_ptr<ConfigFile> file;
};

}  // namespace

TEST_F(ProgressTest, ABoardsBestScoreAndTheTotalsFollowItsWinsAndReplays)
{
    struct Case {
        const char* name;
        int mode;
        bool tutorial;
        int before;          // the stored best; -1 none
        int score;
        int best;            // the stored best after the result
        int total;           // totalScore of the mode
        int boards, tutorials;
        bool justCompleted;
    } cases[] = {
        {"first win", 1, false, -1, 1200, 1200, 1200, 1, 0, true},
        {"a lower replay changes nothing", 1, false, 1200, 900, 1200, 1200, 1, 0, false},
        {"an equal replay changes nothing", 1, false, 1200, 1200, 1200, 1200, 1, 0, false},
        {"a higher replay adds the difference", 1, false, 1200, 1500, 1500, 1500, 1, 0, false},
        {"expert mode keeps its own records", 2, false, -1, 2000, 2000, 2000, 1, 0, true},
        {"a lesson counts as a tutorial", 1, true, -1, 500, 500, 500, 0, 1, true},
        {"a first win scoring 0 completes the board", 1, false, -1, 0, 0, 0, 1, 0, true},
        {"a first win below 0 completes it with a best of 0", 1, false, -1, -150, 0, 0, 1, 0, true},
        {"after a win at 0 a score counts", 1, false, 0, 300, 300, 300, 1, 0, false},
        {"after a win at 0 a score below 0 lowers nothing", 1, false, 0, -90, 0, 0, 1, 0, false},
        {"an expert first win at 0 completes the expert board", 2, false, -1, 0, 0, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        OpenFile();
        host.mode = c.mode;
        const wstring16 key = c.mode == 2 ? u"ro1Expert" : u"ro1";
        const wstring16 suffix = c.mode == 2 ? u"Expert" : u"";
        if (c.before >= 0) {
            file->Write(u"familytree_Ro", key, c.before);
            file->Write(u"stats", u"totalScore" + suffix, c.before);
            file->Write(u"stats", (c.tutorial ? u"totalTutorials" : u"totalBoards") + suffix, 1);
        }
        Choose(1);
        tree->SaveBoardScore(c.score, c.mode, c.tutorial);
        EXPECT_EQ(Number(u"familytree_Ro", key), c.best);
        EXPECT_EQ(Number(u"stats", u"totalScore" + suffix, 0), c.total);
        EXPECT_EQ(Number(u"stats", u"totalBoards" + suffix, 0), c.boards);
        EXPECT_EQ(Number(u"stats", u"totalTutorials" + suffix, 0), c.tutorials);
        EXPECT_EQ(tree->IsBoardJustCompleted(), c.justCompleted);
        EXPECT_TRUE(tree->IsBoardCompleted(u"Ro", u"ro1", c.mode == 2));
        if (c.mode == 2) {
            EXPECT_FALSE(tree->IsBoardCompleted(u"Ro", u"ro1", false));
            EXPECT_EQ(Number(u"stats", u"totalScore", 0), 0);
        }
        // Every result reaches the disk.
        EXPECT_NE(OnDisk().find(Debug::WS2S(key) + "="), std::string::npos);
        DropTree();
        host.boards.clear();
    }
}

TEST_F(ProgressTest, TheBestOfEveryPlayerGoesToThePlayersListAndTheDisk)
{
    players->AddPlayer(u"Ann");
    players->SetCurrentPlayer(u"Ann");
    players->Write(u"familytree_Ro", u"ro2", 1000);
    players->Write(u"familytree_Ro", u"ro2By", u"Bo");
    Choose(2);
    tree->SaveBoardScore(900, 1, false);
    EXPECT_EQ(static_cast<wstring16>(players->Value(u"familytree_Ro", u"ro2By", u"")), u"Bo");
    tree->SaveBoardScore(1800, 1, false);
    // The list as the next start reads it.
    ConfigFilePlayers again(AsciiTo16(dir.Path() + "/players.cfg"));
    EXPECT_EQ(FamilyMemberConfig::NumberToInt(again.Value(u"familytree_Ro", u"ro2", 0)), 1800);
    EXPECT_EQ(again.StoredValue(u"familytree_Ro", u"ro2By", wstring16(u"(missing)")).Text(), u"Ann");
}

TEST_F(ProgressTest, TheSeedReachesTheDiskAtOnce)
{
    Choose(3);
    tree->SaveBoardSeed(4242, 2);
    EXPECT_NE(OnDisk().find("ro3Expert_seed=4242"), std::string::npos) << OnDisk();
}

TEST_F(ProgressTest, AGenerationOpensOnceAndZeroOpensNothing)
{
    Zoom();
    tree->OpenGeneration(11);
    EXPECT_EQ(tree->GetPendingGeneration(), 11);
    EXPECT_TRUE(tree->IsGenerationOpen(11));
    EXPECT_NE(OnDisk().find("generation11=1"), std::string::npos);
    // The same generation again writes nothing: a change made to the file
    // meanwhile stays.
    testsupport::WriteFile(path, OnDisk() + "[marker]\nkept=1\n");
    tree->OpenGeneration(11);
    EXPECT_EQ(tree->GetPendingGeneration(), 11);
    EXPECT_NE(OnDisk().find("kept=1"), std::string::npos);
    // An open generation is not pending again; 0 opens nothing.
    tree->OpenGeneration(0);
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
    tree->OpenGeneration(11);
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
    EXPECT_NE(OnDisk().find("kept=1"), std::string::npos);
}

TEST_F(ProgressTest, APendingGenerationIsScrolledToAndItsCardsAreMadeOnce)
{
    tree = new FamilyTree(&host);
    tree->OpenGeneration(11);
    EXPECT_TRUE(tree->ScrollToPendingGeneration());
    EXPECT_TRUE(tree->FinishGenerationOpening());
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
    EXPECT_FALSE(tree->ScrollToPendingGeneration());
    EXPECT_FALSE(tree->FinishGenerationOpening());
}

TEST_F(ProgressTest, AStartingMembersGenerationReachesTheDiskWhenTheTreeIsBuilt)
{
    settings->Write(u"startingNodes", u"Ro", 1);
    tree = new FamilyTree(&host);
    EXPECT_NE(OnDisk().find("generation12=1"), std::string::npos) << OnDisk();
}

TEST_F(ProgressTest, WithoutAPlayerFileNoBoardIsCompleted)
{
    Zoom();
    host.player = nullptr;
    EXPECT_FALSE(tree->IsBoardCompleted(u"Ro", u"ro1", false));
    EXPECT_FALSE(tree->IsGenerationOpen(12));
    tree->OpenGeneration(10);
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
}

// A board asks its owner whether a family board is won; the tree screen
// answers from the tree it shows, and nothing is won while it shows none.
TEST_F(ProgressTest, TheTreeScreenAnswersABoardsOwnerFromItsTree)
{
    Choose(1);
    tree->SaveBoardScore(800, 1, false);
    class Screen : public treetest::FakeHost {
    public:
        FamilyTree* GetFamilyTree() override { return shown; }
        FamilyTree* shown = nullptr;
    } screen;
    OrbelBoardInterface& owner = screen;
    EXPECT_FALSE(owner.IsBoardCompleted(u"Ro", u"ro1", false)) << "no tree shown";
    screen.shown = tree;
    EXPECT_TRUE(owner.IsBoardCompleted(u"Ro", u"ro1", false));
    EXPECT_FALSE(owner.IsBoardCompleted(u"Ro", u"ro1", true)) << "the expert board is won apart";
    EXPECT_FALSE(owner.IsBoardCompleted(u"Ro", u"ro2", false));
}

// An absurd member count in the tree's settings is held wherever it is
// read, so the tree, the satchel's award walk and the scan for the
// generation to show each look at a thousand entries at most (the award
// walk once read two thousand million, and the game stood still).
TEST_F(ProgressTest, AnAbsurdMemberCountIsHeldWhereverItIsRead)
{
    settings->Write(u"tree", u"numNodes", u"2147483647");
    settings->Write(u"nodesGeneration12", u"numNodes", u"2147483647");
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    tree = new FamilyTree(&host);
    tree->ScrollToCurrentGeneration();
    const auto keys = host.GetAwardedPieceKeys();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(keys.has_value());
    EXPECT_LT(seconds, 20.0);
    EXPECT_NE(err.find("[tree] numNodes=2147483647 is outside 0 to 1000; 1000 is used."), std::string::npos) << err;
    EXPECT_NE(err.find("[nodesGeneration12] numNodes=2147483647"), std::string::npos) << err;
}

TEST_F(ProgressTest, StoryNamesAndTheStoryButtonsOffered)
{
    tree = new FamilyTree(&host);
    const struct {
        int id;
        const char16* name;
    } names[] = {{14, u"story_opening"}, {0, u"story_closing"}, {12, u"story_generations2"}, {1, u"story_generations13"}};
    for (const auto& n : names)
        EXPECT_EQ(tree->GetStoryName(n.id), n.name) << n.id;

    // Offered once seen; never above 14.
    EXPECT_FALSE(tree->ShowsGenerationCutScene(14));
    host.seen = {u"story_opening", u"story_generations3", u"story_closing"};
    EXPECT_TRUE(tree->ShowsGenerationCutScene(14));
    EXPECT_TRUE(tree->ShowsGenerationCutScene(11));
    EXPECT_TRUE(tree->ShowsGenerationCutScene(0));
    EXPECT_FALSE(tree->ShowsGenerationCutScene(10));
    EXPECT_FALSE(tree->ShowsGenerationCutScene(15));
    // With the stories shown at the puzzles' end, none older than the root's
    // generation is offered, seen or not.
    settings->Write(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", 1);
    EXPECT_TRUE(tree->ShowsGenerationCutScene(14));
    EXPECT_FALSE(tree->ShowsGenerationCutScene(11));
    EXPECT_FALSE(tree->ShowsGenerationCutScene(0));
    // Everything unlocked offers what the rule leaves.
    host.unlocked = true;
    EXPECT_TRUE(tree->ShowsGenerationCutScene(12));
    EXPECT_FALSE(tree->ShowsGenerationCutScene(5));
}

TEST_F(ProgressTest, EveryScrollNamingTheTreeEndsWithItsMusicAndItsOwnGivesTheScreenBack)
{
    settings->Write(u"generationStrip", u"pos12", u"8,1680");
    tree = new FamilyTree(&host);
    host.calls.clear();
    ASSERT_NE(tree->AutoScrollToGeneration(12, tree, 100), nullptr);
    tree->StopAutoScroll();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"music 1", "scroll ended"}));
    // A motion of anything else with the tree as listener asks for the
    // tree's music and nothing more.
    host.calls.clear();
    tree->Cue(tree->GetNode(u"Ro"), 1, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"music 1"});
}

TEST_F(ProgressTest, TheViewStaysWhileTheYoungestGenerationHasABoardToWin)
{
    settings->Write(u"nodesGeneration12", u"numNodes", 1);
    settings->Write(u"nodesGeneration12", u"1", u"Ro");
    tree = new FamilyTree(&host);
    tree->ScrollToCurrentGeneration();
    EXPECT_FALSE(tree->IsAutoScrolling());
}
