// The player's progress the tree keeps for a board it started: the best
// score with the running totals and the all-players best, the seed, the
// generation a result opens, the board Enter picks on the zoomed card, and
// the fade-out to play it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/AnimationManager.h"

namespace {

// A host that is in a state and records the states the tree asks for.
class StateHost : public treetest::FakeHost {
public:
    int GetScreenState() override { return state; }
    void ChangeScreenState(int next, int) override
    {
        state = next;
        asked.push_back(next);
    }
    bool AllBoardsComplete() override { return false; }
    int state = kTreeIdle;
    std::vector<int> asked;
};

class TreeProgressTest : public treetest::TreeScreenTest {
protected:
    void SetUp() override
    {
        TreeScreenTest::SetUp();
        Picture(u"img_nodebacking", 360, 500);
        stateHost.app = host.app;
        stateHost.cast = host.cast;
        stateHost.player = player;
        TreeSettings(u"Ada");
        ada = Member(u"Ada");
        ada->Write(u"personal", u"generation", 12);
        for (int n = 1; n <= 3; ++n) {
            ada->Write(u"orbelboards", u"boardName" + Debug::SPN(u"", n), u"a" + Debug::SPN(u"", n));
            ada->Write(u"orbelboards", u"boardHints" + Debug::SPN(u"", n), n == 1 ? 1 : 0);
        }
        ada->Write(u"orbelboards", u"puzzle2", u"Bea");
        ada->Write(u"orbelboards", u"puzzlePiece2", 1);
        Member(u"Bea")->Write(u"puzzle", u"img1", u"img_pz_bea_1");
        boards = treetest::MemoryCfg(u"CFG_BOARDS");
        boards->Write(u"a1", u"boardTutorial", 1);
    }
    void TearDown() override
    {
        delete tree;
        tree = nullptr;
        TreeScreenTest::TearDown();
    }
    // The root card zoomed, and Enter's pick of a board made.
    void Pick()
    {
        if (!tree) {
            tree = new FamilyTree(&stateHost);
            tree->OnNodeClicked(tree->GetNode(u"Ada"));
        }
        tree->CloseBoardPreviewDialog(false);
        tree->PlayNextBoardOfSelectedNode();
    }
    int Value(ConfigFile* cfg, const char16* section, const wstring16& key)
    {
        return int(double(cfg->Value(section, key, 0)));
    }

    StateHost stateHost;
    ConfigFile* ada = nullptr;
    ConfigFile* boards = nullptr;
    FamilyTree* tree = nullptr;
};

}  // namespace

// A board counts once per mode (as a board or as a tutorial), the total is
// the sum of the best scores, and only a better score is written.
TEST_F(TreeProgressTest, ABetterScoreIsKeptWithTheTotals)
{
    ConfigFilePlayers* players = new ConfigFilePlayers(u"/nonexistent/players.cfg");
    players->AllowFlushes(false);
    stateHost.players = players;
    Pick();
    ASSERT_EQ(tree->GetCurrentBoardName(), u"a1");
    struct Row {
        int score, mode;
        bool tutorial;
        const char16* key;
        int stored, totalScore;
        const char16* counter;
        int count;
    } rows[] = {
        {1200, 1, false, u"a1", 1200, 1200, u"totalBoards", 1},
        {900, 1, false, u"a1", 1200, 1200, u"totalBoards", 1},
        {1500, 1, false, u"a1", 1500, 1500, u"totalBoards", 1},
        {700, 2, true, u"a1Expert", 700, 700, u"totalTutorialsExpert", 1},
        {800, 2, true, u"a1Expert", 800, 800, u"totalTutorialsExpert", 1},
    };
    EXPECT_FALSE(tree->IsBoardJustCompleted());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.score) + " in mode " + std::to_string(row.mode));
        tree->SaveBoardScore(row.score, row.mode, row.tutorial);
        EXPECT_EQ(Value(player, u"familytree_Ada", row.key), row.stored);
        EXPECT_EQ(Value(player, u"stats", row.mode == 2 ? u"totalScoreExpert" : u"totalScore"), row.totalScore);
        EXPECT_EQ(Value(player, u"stats", row.counter), row.count);
        // The first win shows its check mark as new.
        EXPECT_TRUE(tree->IsBoardJustCompleted());
    }
    EXPECT_EQ(Value(player, u"stats", u"totalTutorials"), 0);
    EXPECT_EQ(Value(player, u"stats", u"totalBoardsExpert"), 0);
    // The best of all players, with the name of who made it.
    EXPECT_EQ(Value(players, u"familytree_Ada", u"a1"), 1500);
    tree->SaveBoardSeed(4711, 2);
    EXPECT_EQ(Value(player, u"familytree_Ada", u"a1Expert_seed"), 4711);
    delete players;
}

// Magpies and monkeys can curse a board's score below zero: its first win
// still counts, in both modes, and a later better play raises it.
TEST_F(TreeProgressTest, AFirstWinCountsEvenAtAScoreOfZeroOrLess)
{
    Pick();
    ASSERT_EQ(tree->GetCurrentBoardName(), u"a1");
    struct Row {
        int score, mode;
        const char16* key;
        int stored, totalScore;
        const char16* counter;
    } rows[] = {
        {-40, 1, u"a1", -40, -40, u"totalBoards"},
        {-90, 1, u"a1", -40, -40, u"totalBoards"},
        {0, 1, u"a1", 0, 0, u"totalBoards"},
        {0, 2, u"a1Expert", 0, 0, u"totalBoardsExpert"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.score) + " in mode " + std::to_string(row.mode));
        tree->SaveBoardScore(row.score, row.mode, false);
        EXPECT_TRUE(tree->IsBoardCompleted(u"Ada", u"a1", row.mode == 2));
        EXPECT_TRUE(tree->IsBoardJustCompleted());
        EXPECT_EQ(Value(player, u"familytree_Ada", row.key), row.stored);
        EXPECT_EQ(Value(player, u"stats", row.mode == 2 ? u"totalScoreExpert" : u"totalScore"), row.totalScore);
        EXPECT_EQ(Value(player, u"stats", row.counter), 1);
    }
}

TEST_F(TreeProgressTest, AGenerationOpensOnceAndStaysPendingUntilRevealed)
{
    tree = new FamilyTree(&stateHost);
    tree->OpenGeneration(0);
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
    tree->OpenGeneration(11);
    EXPECT_TRUE(tree->IsGenerationOpen(11));
    EXPECT_EQ(tree->GetPendingGeneration(), 11);
    // The same one again while pending changes nothing; an open one
    // clears the pending mark without writing.
    tree->OpenGeneration(11);
    EXPECT_EQ(tree->GetPendingGeneration(), 11);
    EXPECT_TRUE(tree->ScrollToPendingGeneration());
    EXPECT_TRUE(tree->FinishGenerationOpening());
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
    EXPECT_FALSE(tree->ScrollToPendingGeneration());
    EXPECT_FALSE(tree->FinishGenerationOpening());
    tree->OpenGeneration(11);
    EXPECT_EQ(tree->GetPendingGeneration(), -1);
}

// Enter picks the first board not yet won in the mode (lessons are not
// offered again in expert mode), with its piece and hints, and the screen
// fades out to play it; with every board won one of them is picked.
TEST_F(TreeProgressTest, EnterPicksTheNextBoardAndFadesOutToPlayIt)
{
    Pick();
    EXPECT_EQ(tree->GetCurrentBoardName(), u"a1");
    EXPECT_EQ(tree->GetChosenBoardIndex(), 1);
    EXPECT_EQ(tree->GetCurrentBoardHints(), 1);
    EXPECT_TRUE(manager->FadingOut());
    // A second Enter while a board is chosen changes nothing.
    tree->PlayNextBoardOfSelectedNode();
    EXPECT_EQ(tree->GetChosenBoardIndex(), 1);

    player->Write(u"familytree_Ada", u"a1", 100);
    Pick();
    EXPECT_EQ(tree->GetCurrentBoardName(), u"a2");
    EXPECT_EQ(tree->GetCurrentPuzzlePieceImage(), u"img_pz_bea_1");
    EXPECT_EQ(tree->GetCurrentBoardHints(), 0);

    stateHost.mode = 2;
    Pick();
    EXPECT_EQ(tree->GetCurrentBoardName(), u"a2");

    stateHost.mode = 1;
    player->Write(u"familytree_Ada", u"a2", 100);
    player->Write(u"familytree_Ada", u"a3", 100);
    Pick();
    EXPECT_FALSE(tree->GetCurrentBoardName().empty());

    // The fade's end hides the tree and starts the board's state.
    tree->Cue(nullptr, 8, 0);
    EXPECT_EQ(stateHost.asked.back(), FamilyTreeHost::kBoardStarting);
    EXPECT_FALSE(tree->GetNode(u"Ada")->IsVisible());
}
