#include <gtest/gtest.h>

#include <set>

#include "FamilyTreeFixture.h"
#include "app/Framework.h"
#include "core/NextChange.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "stage/CastMemberImage.h"

namespace {

// A tree whose backing (800 x 1800) stands with its bottom on the screen's
// bottom, at y -1200, and whose leaves start from one small area.
class LeavesTest : public treetest::TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        for (int n = 1; n <= 5; ++n)
            Picture(TextFormat::Format(u"img_leaf%d", n), 24, 24, Color(200, 120, 40));
        settings = TreeSettings(u"Ro");
        leaves = treetest::MemoryCfg(u"CFG_LEAVES");
        leaves->Write(u"Defines", u"NUM_START_AREAS", 1);
        leaves->Write(u"Defines", u"START_AREA1", u"100,1500");
        leaves->Write(u"Defines", u"START_AREA_WIDTH", 20);
        leaves->Write(u"Defines", u"START_AREA_HEIGHT", 10);
        leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MIN", 0);
        leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MAX", 0);
        Framework::SetSeed(7);
    }
    static bool Parked(const CastMember* leaf)
    {
        return leaf->GetX() == FamilyTree::kLeafParkX && leaf->GetY() == FamilyTree::kLeafParkY;
    }

    ConfigFile* settings = nullptr;
    ConfigFile* leaves = nullptr;
};

}  // namespace

TEST_F(LeavesTest, OnlyTheFirstFourLeavesFallAndEachFromItsArea)
{
    settings->Write(u"tree", u"numLeaves", 5);
    tree = new FamilyTree(&host);
    const auto& all = tree->GetLeaves();
    ASSERT_EQ(all.size(), 5u);
    for (CastMemberImage* leaf : all) {
        EXPECT_TRUE(Parked(leaf));
        EXPECT_FALSE(leaf->IsVisible());
        EXPECT_EQ(leaf->GetPriority(), FamilyTree::kLeafPriority);
    }
    const FamilyTreeBacking* backing = tree->GetBacking();
    std::set<size_t> started;
    for (int frame = 0; frame < 200; ++frame) {
        tree->UpdateLeaves();
        for (size_t i = 0; i < all.size(); ++i) {
            CastMemberImage* leaf = all[i];
            if (Parked(leaf))
                continue;
            started.insert(i);
            // Inside the start area, in the backing's coordinates.
            EXPECT_GE(leaf->GetX(), backing->GetX() + 90);
            EXPECT_LE(leaf->GetX(), backing->GetX() + 110);
            EXPECT_GE(leaf->GetY(), backing->GetY() + 1495);
            EXPECT_LE(leaf->GetY(), backing->GetY() + 1505);
            EXPECT_EQ(leaf->GetNextState(), int(i + 1) * 100);
            tree->HideLeaves();
        }
    }
    EXPECT_EQ(started, (std::set<size_t>{0, 1, 2, 3}));
}

TEST_F(LeavesTest, ALeafWaitsForItsTimeAndIsParkedOnceBelowTheBacking)
{
    leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MIN", 5000);
    leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MAX", 5000);
    tree = new FamilyTree(&host);
    const auto& all = tree->GetLeaves();
    auto falling = [&]() {
        int n = 0;
        for (CastMemberImage* leaf : all)
            n += Parked(leaf) ? 0 : 1;
        return n;
    };
    Frame(100);
    for (int k = 0; k < 50 && falling() == 0; ++k)
        tree->UpdateLeaves();
    ASSERT_EQ(falling(), 1);
    // The next may fall only 5 s later, whichever leaf is picked.
    for (int k = 0; k < 50; ++k)
        tree->UpdateLeaves();
    EXPECT_EQ(falling(), 1);
    CastMemberImage* leaf = nullptr;
    for (CastMemberImage* l : all)
        leaf = Parked(l) ? leaf : l;
    // Below the backing's bottom (the screen's bottom), it is parked again.
    leaf->Move(leaf->GetX(), 600, true);
    tree->UpdateLeaves();
    EXPECT_FALSE(Parked(leaf));
    leaf->Move(leaf->GetX(), 601, true);
    tree->UpdateLeaves();
    EXPECT_TRUE(Parked(leaf));
    EXPECT_FALSE(leaf->IsVisible());
}

TEST_F(LeavesTest, ScrollingMovesTheFallingLeavesAndLeavesTheParkedOnesParked)
{
    tree = new FamilyTree(&host);
    const auto& all = tree->GetLeaves();
    for (int k = 0; k < 50 && Parked(all[0]); ++k) {
        tree->HideLeaves();
        tree->UpdateLeaves();
    }
    ASSERT_FALSE(Parked(all[0]));
    for (size_t i = 1; i < all.size(); ++i)
        if (!Parked(all[i]))
            all[i]->Move(FamilyTree::kLeafParkX, FamilyTree::kLeafParkY, true);
    const int x = all[0]->GetX();
    const int y = all[0]->GetY();
    tree->MoveLeavesBy(3, 40, nullptr);
    EXPECT_EQ(all[0]->GetX(), x + 3);
    EXPECT_EQ(all[0]->GetY(), y + 40);
    // A parked leaf moved with the tree would never count as parked again,
    // and so could never fall again.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_TRUE(Parked(all[i])) << i;
    tree->MoveLeavesBy(3, 40, all[0]);
    EXPECT_EQ(all[0]->GetY(), y + 40);
}

TEST_F(LeavesTest, NoLeavesWithoutTheirNumberOrTheirAnimation)
{
    settings->Write(u"tree", u"numLeaves", 0);
    tree = new FamilyTree(&host);
    EXPECT_TRUE(tree->GetLeaves().empty());
    tree->UpdateLeaves();
    DropTree();

    settings->Write(u"tree", u"numLeaves", 2);
    delete leaves;   // the registry forgets it
    leaves = nullptr;
    tree = new FamilyTree(&host);
    ASSERT_EQ(tree->GetLeaves().size(), 2u);
    for (int k = 0; k < 20; ++k)
        tree->UpdateLeaves();
    for (CastMemberImage* leaf : tree->GetLeaves())
        EXPECT_TRUE(Parked(leaf));
}

// An absurd number of leaves (each a member drawn every frame it falls)
// is held to a few dozen, and a negative one makes none.
TEST_F(LeavesTest, AnAbsurdNumberOfLeavesIsHeld)
{
    settings->Write(u"tree", u"numLeaves", 2147483647);
    tree = new FamilyTree(&host);
    EXPECT_EQ(tree->GetLeaves().size(), 32u);
    DropTree();
    settings->Write(u"tree", u"numLeaves", -2147483647);
    tree = new FamilyTree(&host);
    EXPECT_TRUE(tree->GetLeaves().empty());
}

// A leaf falls as the shipped ones do (520 px in 7 s, fading in over 0.4 s):
// a loop that wakes only when the screen announces a change draws about 25
// frames a second for it, and the leaf is seen to move in each of them.
TEST_F(LeavesTest, AFallingLeafAsksForFramesOnTheBeatAndMovesInEach)
{
    settings->Write(u"tree", u"numLeaves", 1);
    leaves->Write(u"Defines", u"START_AREA1", u"100,1250");
    for (const auto& [key, value] : std::vector<std::pair<wstring16, wstring16>>{
             {u"Alpha", u"0"}, {u"Show", u"1"}, {u"FadeTo", u"255"}, {u"FadeToTime", u"400"},
             {u"MoveToRel", u"-70,520"}, {u"MoveToTime", u"7000"}})
        leaves->Write(u"State100", key, value);
    tree = new FamilyTree(&host);
    CastMemberImage* leaf = tree->GetLeaves().at(0);
    Frame(1000);
    for (int k = 0; k < 100 && Parked(leaf); ++k)
        tree->UpdateLeaves();
    ASSERT_FALSE(Parked(leaf));
    const int startY = leaf->GetY();
    unsigned t = 1000;
    int frames = 0;
    int seen = 0;
    while (t < 6000) {
        const Pt at(leaf->GetX(), leaf->GetY());
        const int alpha = leaf->GetAlpha();
        Frame(t);
        ++frames;
        seen += at.x != leaf->GetX() || at.y != leaf->GetY() || alpha != leaf->GetAlpha();
        t += std::max(manager->TimeToNextChange(), 1u);
    }
    EXPECT_LE(frames, 5000 / int(CastMember::kBeat) + 5) << "the leaf's pixels paced on the beat";
    EXPECT_GE(seen, frames - 3) << "a frame that changes nothing";
    EXPECT_NEAR(leaf->GetY() - startY, 520 * 5000 / 7000, 4) << "the leaf keeps its speed";
    EXPECT_EQ(leaf->GetAlpha(), 255);
}

// A leaf that drops below the backing while its fall still runs (while it
// fades in, or after) is parked out of sight: it asks for no frames until
// the next leaf falls.
TEST_F(LeavesTest, ALeafParkedBeforeItsFallEndsAsksForNoFrames)
{
    settings->Write(u"tree", u"numLeaves", 1);
    leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MIN", 60000);
    leaves->Write(u"Defines", u"NEXT_LEAF_TIME_MAX", 60000);
    for (const auto& [key, value] : std::vector<std::pair<wstring16, wstring16>>{
             {u"Alpha", u"0"}, {u"Show", u"1"}, {u"FadeTo", u"255"}, {u"FadeToTime", u"400"}, {u"Loop", u"120"},
             {u"LoopTimes", u"-1"}, {u"MoveToRel", u"-70,520"}, {u"MoveToTime", u"7000"}, {u"MoveToCue", u"1"}})
        leaves->Write(u"State100", key, value);
    Picture(u"img_leaf1", 24, 24, Color(200, 120, 40), 8);
    // Starting 20 px above the bottom it leaves while fading in; 80 px
    // above, after.
    for (int startY : {1780, 1720}) {
        SCOPED_TRACE(testing::Message() << "from " << startY);
        leaves->Write(u"Defines", u"START_AREA1", TextFormat::Format(u"100,%d", startY));
        tree = new FamilyTree(&host);
        CastMemberImage* leaf = tree->GetLeaves().at(0);
        unsigned t = 1000;
        Frame(t);
        for (int k = 0; k < 100 && Parked(leaf); ++k)
            tree->UpdateLeaves();
        ASSERT_FALSE(Parked(leaf));
        while (t < 3000 && !Parked(leaf)) {
            Frame(t);
            tree->UpdateLeaves();
            t += std::max(manager->TimeToNextChange(), 1u);
        }
        ASSERT_TRUE(Parked(leaf)) << "still falling at " << t;
        int frames = 0;
        while (t < 9000) {
            Frame(t);
            tree->UpdateLeaves();
            ++frames;
            const unsigned wait = manager->TimeToNextChange();
            if (wait == NextChange::kNone)
                break;
            t += std::max(wait, 1u);
        }
        EXPECT_LE(frames, 3) << "a parked leaf woke the loop until " << t;
        EXPECT_TRUE(Parked(leaf));
        EXPECT_FALSE(leaf->IsVisible());
        DropTree();
    }
}
