/*
 * Tests the family tree screen from outside: which cards, backing and slider a FamilyTree builds
 * from the configurations a test writes, where the root card stands, and how the tree answers
 * lookups, input switches, hiding, deletion and progress queries. A case writes the settings and
 * the members' files first and constructs the tree afterwards, because the constructor already
 * does the building. Results are read from the tree, the host's recorded calls, the log and
 * process-wide state: the main cast, the registered configurations and Application's quit request.
 * That state outlives a tree, so loops over rows and cases that end the game put it back
 * themselves.
 */
#include <gtest/gtest.h>

#include "FamilyTreeFixture.h"
#include "core/Application.h"
#include "core/DamagedData.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"

using treetest::LogCapture;

namespace {

class TreeTest : public treetest::TreeOnScreenTest {
protected:
    // Some cases end the run over a damaged tree; each starts a run of its
    // own, whatever ended before it in this process.
    void SetUp() override
    {
        treetest::TreeOnScreenTest::SetUp();
        DamagedData::Forget();
    }
    // Asks the tree afresh on each call, so it needs a tree that is already built; it gives null
    // when the root's name has no card.
    FamilyTreeNode* Root() { return tree->GetNode(tree->GetRootNodeName()); }
};

}  // namespace

TEST_F(TreeTest, WithoutItsSettingsTheTreeBuildsNothingAndSaysSo)
{
    // The capture has to exist before the tree, since the messages it counts are written while the
    // constructor runs.
    LogCapture log;
    tree = new FamilyTree(&host);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count("CFG_FAMILYTREE"), 1);
    EXPECT_EQ(tree->GetConfig(), nullptr);
    EXPECT_TRUE(tree->GetNodes().empty());
    EXPECT_EQ(tree->GetBacking(), nullptr);
    EXPECT_EQ(tree->GetSlider(), nullptr);
    EXPECT_EQ(MainCast().Size(), 0);
    // Every operation still answers, without effect on the screen.
    tree->AllowInput(false);
    tree->AllowInput(true);
    tree->HideAll();
    tree->ShowAll();
    tree->CreateNodes();
    EXPECT_FALSE(tree->FindNode(u"SorelleVerrow"));
    EXPECT_FALSE(tree->IsBackingVisible());
    EXPECT_FALSE(tree->IsSliderKnobInputAllowed());
    // Checked a second time because ShowAll() and CreateNodes() have run since; neither may put a
    // member on the cast when there are no settings.
    EXPECT_EQ(MainCast().Size(), 0);
}

TEST_F(TreeTest, TheRootCardStandsInTheMiddleWithItsCoupleCentred)
{
    struct Row {
        const char16* gender;
        const char16* spouseKey;
        const char16* offset;   // null: none given
        // The expected place, worked out for the full-size card of 360 by 500. A couple is centred
        // by moving the root half a tree card, 90 / 2 = 45: a wife with a husband goes right to
        // 265, a husband with a wife goes left to 175. A male root with a "husband1" key is not
        // moved. An offset is added to the place, 220 + 10 and 50 - 20, but one that is far out is
        // dropped whole: its -20 does not reach y either.
        int x, y;
    } rows[] = {
        // 400 - 360 / 2 and 300 - 500 / 2; the card is 90 wide on the tree.
        {u"female", u"", nullptr, 220, 50},
        {u"female", u"husband1", nullptr, 265, 50},
        {u"male", u"wife1", nullptr, 175, 50},
        {u"male", u"husband1", nullptr, 220, 50},
        {u"female", u"", u"10,-20", 230, 30},
        {u"female", u"", u"-9999,-20", 220, 50},
    };
    for (const Row& r : rows) {
        TreeSettings(u"Ada");
        ConfigFile* ada = Member(u"Ada");
        ada->Write(u"personal", u"gender", r.gender);
        // An empty key stands for a root without a spouse, so no [spouses] entry is written at
        // all.
        if (*r.spouseKey)
            ada->Write(u"spouses", r.spouseKey, u"Bo");
        if (r.offset)
            ada->Write(u"personal", u"rootOffset", r.offset);
        tree = new FamilyTree(&host);
        FamilyTreeNode* card = Root();
        // Leaves the test at once on null, as the lines below use the card.
        ASSERT_NE(card, nullptr);
        const std::string what = Debug::WS2S(r.gender) + " " + Debug::WS2S(r.spouseKey);
        EXPECT_EQ(card->GetX(), r.x) << what;
        EXPECT_EQ(card->GetY(), r.y) << what;
        // A quarter of full size: 360 * 0.25 = 90 wide and 500 * 0.25 = 125 high, the node sizes
        // expected below.
        EXPECT_FLOAT_EQ(card->GetScale(), 0.25f) << what;
        EXPECT_EQ(card->GetPriority(), FamilyTree::kCardPriority) << what;
        EXPECT_EQ(tree->GetRootNodeX(), r.x) << what;
        EXPECT_EQ(tree->GetNodeWidth(), 90) << what;
        EXPECT_EQ(tree->GetNodeHeight(), 125) << what;
        EXPECT_EQ(card->GetHomeX(), r.x) << what;
        EXPECT_EQ(card->GetHomeWidth(), 90) << what;
        // The backing's bottom is on the screen's bottom.
        ASSERT_NE(tree->GetBacking(), nullptr);
        EXPECT_EQ(tree->GetBacking()->GetY(), 600 - 1800) << what;
        EXPECT_EQ(tree->GetBacking()->GetPriority(), FamilyTreeBacking::kPriority) << what;
        // The tree goes before the configurations it was built from. Dropping both gives the next
        // row files of its own, so a spouse or rootOffset written here cannot shift the next card.
        DropTree();
        Resources::DestroyCfgs();
    }
}

TEST_F(TreeTest, ARootThatNamesNobodyGivesNoCard)
{
    TreeSettings(u"");
    LogCapture log;
    tree = new FamilyTree(&host);
    EXPECT_TRUE(tree->GetNodes().empty());
    EXPECT_EQ(log.Count("[tree] root"), 1);
    // A tree without a card leaves nothing to play: the game ends, with
    // the file named for its exit message.
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::GetQuitCode(), DamagedData::kQuitCode);
    EXPECT_NE(Debug::WS2S(DamagedData::Problem()).find("gives the family tree no card"), std::string::npos);
    // The quit request and its code belong to the process, not to the tree; left set, they would
    // be seen by the tests that run after this one.
    Application::SetQuitRequested(false);
    Application::SetQuitCode(0);
}

// When no card the player can open offers a board the boards' list
// describes (the root's names lost their numbers), nothing can be played:
// the game ends naming the card's file. One open card with a board is
// enough to go on; without the boards' list nothing is told.
TEST_F(TreeTest, ATreeWhoseOpenCardsOfferNoBoardToPlayEndsTheGameNamingTheCard)
{
    struct Row {
        const char* what;
        bool boardsListed;
        const char16* rootBoard;      // Ada's first board
        // Null means that there is no daughter: the row then has Ada's card alone.
        const char16* daughterBoard;  // her daughter Bea's, open too
        bool ends;
    } rows[] = {
        {"the root's board is not listed", true, u"ada-2147483647", nullptr, true},
        {"the root's board is listed", true, u"ada1", nullptr, false},
        {"another open card has one", true, u"ada-2147483647", u"bea1", false},
        {"no boards' list", false, u"ada-2147483647", nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Has to come first in each row: a CFG_BOARDS left from the row before would give the "no
        // boards' list" row a list after all.
        Resources::DestroyCfgs();
        ConfigFile* settings = TreeSettings(u"Ada");
        ConfigFile* ada = Member(u"Ada");
        ada->Write(u"personal", u"generation", 12);
        ada->Write(u"orbelboards", u"boardName1", row.rootBoard);
        if (row.daughterBoard) {
            settings->Write(u"tree", u"numNodes", 1);
            settings->Write(u"nodes", u"1", u"Bea");
            // This entry is what makes Bea's card open from the start, so that her board can count
            // as playable.
            settings->Write(u"startingNodes", u"Bea", 1);
            // The tie is written at both ends, here among Ada's children and below among Bea's
            // parents.
            ada->Write(u"children", u"daughter1", u"Bea");
            ConfigFile* bea = Member(u"Bea");
            bea->Write(u"personal", u"generation", 11);
            bea->Write(u"personal", u"rootOffset", u"0,-200");
            bea->Write(u"parents", u"mother1", u"Ada");
            bea->Write(u"orbelboards", u"boardName1", row.daughterBoard);
        }
        // The list holds the same two boards whenever it exists, so a row's outcome depends only
        // on the names its cards carry.
        if (row.boardsListed) {
            ConfigFile* boards = treetest::MemoryCfg(u"CFG_BOARDS");
            for (const char16* board : {u"ada1", u"bea1"})
                boards->Write(board, u"boardType", u"boardtype_standard");
        }
        tree = new FamilyTree(&host);
        // Makes sure the row has the cards it is about before the ending is judged; without Bea,
        // the third row would test something else.
        ASSERT_EQ(tree->GetNodes().size(), row.daughterBoard ? 2u : 1u);
        // Nothing has been called on the tree but GetNodes(), so the decision to end the game was
        // taken during construction.
        EXPECT_EQ(Application::QuitRequested(), row.ends);
        if (row.ends) {
            EXPECT_EQ(Application::GetQuitCode(), DamagedData::kQuitCode);
            EXPECT_NE(Debug::WS2S(DamagedData::Problem()).find(Debug::WS2S(ada->GetFileName()) +
                                                                " [orbelboards] names no board of CFG_BOARDS"),
                      std::string::npos)
                << Debug::WS2S(DamagedData::Problem());
        }
        // The first row sets the request and the second expects it unset, so it has to be cleared
        // within the loop.
        Application::SetQuitRequested(false);
        Application::SetQuitCode(0);
        DropTree();
    }
}

TEST_F(TreeTest, AFailedLookupKeepsTheLastCardFound)
{
    TreeSettings(u"Ada");
    Member(u"Ada");
    tree = new FamilyTree(&host);
    FamilyTreeNode* ada = Root();
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(tree->GetFoundNode(), ada);
    EXPECT_FALSE(tree->FindNode(u"Bo"));
    // Differs from "Ada" only in its case: names are matched exactly.
    EXPECT_FALSE(tree->FindNode(u"ada"));
    EXPECT_FALSE(tree->FindNode(u""));
    EXPECT_EQ(tree->GetFoundNode(), ada);
    // A failed GetNode() answers null and does not hand back the card found earlier.
    EXPECT_EQ(tree->GetNode(u"Bo"), nullptr);
    EXPECT_EQ(tree->GetNode(u"Ada"), ada);
}

TEST_F(TreeTest, SwitchingTheInputDimsTheScreenAndLiftsTheDimming)
{
    TreeSettings(u"Ada");
    Member(u"Ada");
    tree = new FamilyTree(&host);
    FamilyTreeNode* card = Root();
    tree->AllowInput(false);
    EXPECT_FALSE(tree->IsInputAllowed());
    EXPECT_FALSE(card->AllowInput());
    EXPECT_FALSE(card->AllowClicks());
    EXPECT_FALSE(tree->GetBacking()->AllowInput());
    tree->AllowInput(true);
    EXPECT_TRUE(card->AllowInput());
    EXPECT_TRUE(card->AllowClicks());
    EXPECT_TRUE(card->AllowDragging());
    EXPECT_TRUE(tree->GetBacking()->AllowInput());
    // The whole list is compared, so the order counts, dimming before input off and undimming
    // before input on, and any further recorded call to the host fails the test.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dim", "input off", "undim", "input on"}));
    // A zoomed card takes clicks but is not dragged.
    card->SetScale(1.0f, 0.0f);
    // Called again once the card is at scale 1, so the permissions checked are those of a zoomed
    // card and not the ones given at 0.25.
    tree->AllowNodesInput(true);
    EXPECT_TRUE(card->AllowClicks());
    EXPECT_FALSE(card->AllowDragging());
}

TEST_F(TreeTest, HidingAndShowingTheWholeScreen)
{
    TreeSettings(u"Ada");
    Member(u"Ada");
    tree = new FamilyTree(&host);
    tree->HideAll();
    EXPECT_FALSE(Root()->IsVisible());
    EXPECT_FALSE(tree->IsBackingVisible());
    tree->ShowAll();
    EXPECT_TRUE(Root()->IsVisible());
    EXPECT_TRUE(tree->IsBackingVisible());
}

TEST_F(TreeTest, DeletingTheTreeTakesEveryMemberOffItsCast)
{
    // Both ways of deleting must end alike: the members leave the cast but stay in its removed
    // list until the frame ends.
    for (bool shuttingDown : {false, true}) {
        TreeSettings(u"Ada");
        Member(u"Ada");
        tree = new FamilyTree(&host);
        // Taken while the tree can still be asked. After the cast has deleted the members these
        // pointers are only compared, never followed.
        CastMember* card = Root();
        CastMember* backing = tree->GetBacking();
        // The card, the backing, the four leaves, the opening story's
        // button and the slider's buttons.
        EXPECT_EQ(MainCast().Size(), 9);
        tree->SetShuttingDown(shuttingDown);
        delete tree;
        tree = nullptr;
        EXPECT_FALSE(MainCast().Contains(card)) << shuttingDown;
        EXPECT_FALSE(MainCast().Contains(backing)) << shuttingDown;
        EXPECT_TRUE(MainCast().RemovedMembersContains(card)) << shuttingDown;
        // The cast deletes them at the end of its frame (the sanitizer build
        // reports any that would be left).
        MainCast().EndAnimationCycle();
        EXPECT_FALSE(MainCast().RemovedMembersContains(card)) << shuttingDown;
        EXPECT_EQ(MainCast().Size(), 0) << shuttingDown;
        Resources::DestroyCfgs();
    }
}

TEST_F(TreeTest, AnimationSettingsWrittenAtRunTimeNeverReachTheirFile)
{
    const std::string path = dir.Path() + "/click.cfg";
    const std::string shipped = "[Defines]\r\nFAMILYTREE_NODE_SELECT_MOVETO_POSX=1\r\n";
    testsupport::WriteFile(path, shipped);
    // Registering hands the object to Resources; the test does not delete it, DestroyCfgs() does.
    auto* click = new ConfigFile(AsciiTo16(path), true);
    Resources::RegisterCfg(click, u"CFG_FAMILYTREE_CLICK");
    ConfigFile* cfg = FamilyTree::GetAnimationConfig(u"CFG_FAMILYTREE_CLICK");
    ASSERT_EQ(cfg, click);
    cfg->Write(u"Defines", u"FAMILYTREE_NODE_SELECT_MOVETO_POSX", 375);
    cfg->Flush();
    // Destroyed before the file is read, so that a write made by the destructor would show up as
    // well as one made by Flush().
    Resources::DestroyCfgs();
    EXPECT_EQ(testsupport::ReadFile(path), shipped);
    EXPECT_EQ(FamilyTree::GetAnimationConfig(u"CFG_NOTHING"), nullptr);
}

TEST_F(TreeTest, ProgressComesFromThePlayerFile)
{
    TreeSettings(u"Ada");
    ConfigFile* ada = Member(u"Ada");
    ada->Write(u"orbelboards", u"boardName1", u"a1");
    ada->Write(u"orbelboards", u"boardName2", u"a2");
    tree = new FamilyTree(&host);
    // Written after the tree is built, and still seen by the queries below: progress is looked up
    // when asked for, not kept from construction.
    player->Write(u"familytree", u"generation11", 1);
    player->Write(u"familytree", u"generation10", 0);
    player->Write(u"familytree_Ada", u"a1", 500);
    // An expert win has a key of its own, the board's name with "Expert" added, so it does not
    // count as a normal win: a2 is still missing until its own key is written further down.
    player->Write(u"familytree_Ada", u"a2Expert", 0);
    EXPECT_TRUE(tree->IsGenerationOpen(11));
    EXPECT_FALSE(tree->IsGenerationOpen(10));
    // Generation 12 has no entry at all, which counts as closed just like the 0 of generation 10.
    EXPECT_FALSE(tree->IsGenerationOpen(12));
    // Any value counts as won, a score of 0 too.
    EXPECT_TRUE(tree->IsBoardCompleted(u"Ada", u"a1", false));
    EXPECT_FALSE(tree->IsBoardCompleted(u"Ada", u"a1", true));
    EXPECT_TRUE(tree->IsBoardCompleted(u"Ada", u"a2", true));
    EXPECT_FALSE(tree->AreAllBoardsCompleted(Root(), false));
    player->Write(u"familytree_Ada", u"a2", 10);
    EXPECT_TRUE(tree->AreAllBoardsCompleted(Root(), false));
    EXPECT_FALSE(tree->AreAllBoardsCompleted(nullptr, false));
    // Without a player nothing is won or open, even what was answered with true a moment ago.
    host.player = nullptr;
    EXPECT_FALSE(tree->IsBoardCompleted(u"Ada", u"a1", false));
    EXPECT_FALSE(tree->IsGenerationOpen(11));
}
