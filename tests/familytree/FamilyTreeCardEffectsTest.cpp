/*
 * Checks the effects played on the tree's cards: the swirl with which newly opened cards come in,
 * and the burst with sparkles around the zoomed card. Playing an effect writes its place and
 * priority into the Defines of its animation config, and the tests read them back from there.
 * PlayNodeAppearEffect takes the waiting cards one per call, so what it does depends on how often
 * it has been called before. The fixture leaves three such cards waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FamilyTreeFixture.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"

using treetest::LogCapture;

namespace {

// The root "Ro" and the three cards of generation 11, made hidden as when
// their generation opens; the appear swirl (8 frames of 140 x 180) and the
// puzzle-complete burst.
class CardEffectsTest : public treetest::TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        Picture(u"img_nodeappear", 140, 180, Color(250, 240, 200), 8);
        Picture(u"img_nodepuzzlecomplete", 380, 520, Color(250, 220, 120), 8);
        settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"numNodes", 4);
        settings->Write(u"nodes", u"1", u"Ro");
        settings->Write(u"startingNodes", u"Ro", 1);
        Member(u"Ro")->Write(u"personal", u"generation", 12);
        const char16* names[] = {u"Pa", u"Ma", u"Un"};
        for (int i = 0; i < 3; ++i) {
            settings->Write(u"nodes", TextFormat::Format(u"%d", i + 2), names[i]);
            ConfigFile* m = Member(names[i]);
            m->Write(u"personal", u"generation", 11);
            // The three cards stand side by side at -110, 0 and 110 from the root, 200 above it.
            // Their list keys begin at 2 because the root has key 1.
            m->Write(u"personal", u"rootOffset", TextFormat::Format(u"%d,-200", -110 + 110 * i));
        }
        appear = treetest::MemoryCfg(u"CFG_CHARCARDAPPEAR");
        // The adjustments match half of what the swirl is larger than a shown card: (140 - 90) / 2
        // = 25 and (180 - 125) / 2 = 27, rounded down.
        appear->Write(u"Defines", u"POS_X_ADJUSTMENT", -25);
        appear->Write(u"Defines", u"POS_Y_ADJUSTMENT", -27);
        // The tree is built while generation 11 is still closed, so only the root gets a card.
        // Opening the generation afterwards and calling CreateNodes with holding on makes the
        // other three new, hidden and waiting; opened earlier, they would come with the first
        // build.
        tree = new FamilyTree(&host);
        player->Write(u"familytree", u"generation11", 1);
        tree->SetHoldNewNodes(true);
        tree->CreateNodes();
        tree->SetHoldNewNodes(false);
    }
    // The cast holds members of other types too. The static_cast relies on the name, so ask only
    // for names that effect images carry.
    std::vector<CastMemberImage*> Named(const wstring16& name)
    {
        std::vector<CastMemberImage*> found;
        for (CastMember* m : MainCast().GetCastMembers())
            if (m->GetName() == name)
                found.push_back(static_cast<CastMemberImage*>(m));
        return found;
    }
    // Counts by the config an image runs from and not by its name. The dynamic_cast passes over
    // members that are not images.
    size_t RunningFrom(ConfigFile* cfg)
    {
        size_t n = 0;
        for (CastMember* m : MainCast().GetCastMembers())
            if (auto* image = dynamic_cast<CastMemberImage*>(m); image && image->AnimConfig() == cfg)
                ++n;
        return n;
    }
    // A key that was never written reads as -1.
    int Define(ConfigFile* cfg, const char16* key) { return int(double(cfg->Value(u"Defines", key, -1))); }

    ConfigFile* settings = nullptr;
    ConfigFile* appear = nullptr;
};

}  // namespace

TEST_F(CardEffectsTest, TheNewCardsComeInOneByOneEachWithItsSwirl)
{
    // A copy, because each call below takes a card off the tree's own list while the loop still
    // needs all three.
    const std::vector<FamilyTreeNode*> waiting = tree->GetNewNodes();
    ASSERT_EQ(waiting.size(), 3u);
    for (FamilyTreeNode* card : waiting)
        EXPECT_FALSE(card->IsVisible());
    for (size_t i = 0; i < waiting.size(); ++i) {
        FamilyTreeNode* card = waiting[i];
        // No ANIMATION_TIME is written in this test, so the returned time is the default of 1000
        // ms.
        EXPECT_EQ(tree->PlayNodeAppearEffect(), 1000) << i;
        EXPECT_TRUE(card->IsVisible()) << i;
        EXPECT_EQ(card->GetAlpha(), 0) << i;
        EXPECT_TRUE(card->FadingIn()) << i;
        EXPECT_EQ(tree->GetNewNodes().size(), waiting.size() - i - 1);
        // At its full size the swirl stands by the adjustments alone.
        EXPECT_EQ(Define(appear, u"POS_X"), card->GetScaledX() - 25) << i;
        EXPECT_EQ(Define(appear, u"POS_Y"), card->GetScaledY() - 27) << i;
        EXPECT_EQ(Define(appear, u"PRIORITY"), card->GetPriority() - 1) << i;
    }
    // With nobody left waiting the call returns 0 and adds no swirl, so the count below stays at
    // three.
    EXPECT_EQ(tree->PlayNodeAppearEffect(), 0);
    const std::vector<CastMemberImage*> swirls = Named(u"FamilyTree's Node Appear Effect");
    ASSERT_EQ(swirls.size(), 3u);
    EXPECT_TRUE(swirls[0]->GetDeleteOnDone());
    EXPECT_EQ(swirls[0]->GetPriority(), FamilyTree::kCardPriority - 1);
}

TEST_F(CardEffectsTest, AScaledSwirlIsPlacedByItsDrawnSize)
{
    struct Case {
        const char16* time;
        const char16* scale;
        int ms, dx, dy;
    };
    // A swirl of 140 x 180 at half its size is drawn 35 and 45 pixels in
    // from where its full picture would stand.
    for (const Case& c : {Case{u"600", u"0.5", 600, -25 - 35, -27 - 45}, Case{u"1500", u"2", 1500, -25 + 70, -27 + 90}}) {
        appear->Write(u"Defines", u"ANIMATION_TIME", c.time);
        appear->Write(u"Defines", u"SCALE", c.scale);
        // The card has to be fetched before the effect is played, which takes it off the list.
        // Each case therefore uses up one of the three waiting cards.
        FamilyTreeNode* card = tree->GetNewNodes().front();
        EXPECT_EQ(tree->PlayNodeAppearEffect(), c.ms);
        // The shift is half the difference between drawn and full size: at scale 2 that is (280 -
        // 140) / 2 = 70 to the right and (360 - 180) / 2 = 90 down, on top of the adjustments.
        EXPECT_EQ(Define(appear, u"POS_X"), card->GetScaledX() + c.dx) << Debug::WS2S(c.scale);
        EXPECT_EQ(Define(appear, u"POS_Y"), card->GetScaledY() + c.dy) << Debug::WS2S(c.scale);
    }
}

TEST_F(CardEffectsTest, AbsurdSwirlNumbersAreHeldAndTheCardStillComesIn)
{
    // Far-off adjustments, time and scale are held where read (each told),
    // so the swirl's place is worked out without overflowing.
    appear->Write(u"Defines", u"POS_X_ADJUSTMENT", u"2147483647");
    appear->Write(u"Defines", u"POS_Y_ADJUSTMENT", u"-2147483648");
    appear->Write(u"Defines", u"ANIMATION_TIME", u"2147483647");
    appear->Write(u"Defines", u"SCALE", u"1e30");
    LogCapture log;
    FamilyTreeNode* card = tree->GetNewNodes().front();
    // The time is held at 60000 ms, the adjustments at 10000 either way and the scale at 8, which
    // gives 140 * 7 / 2 = 490 and 180 * 7 / 2 = 630 below.
    EXPECT_EQ(tree->PlayNodeAppearEffect(), 60000);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_TRUE(card->FadingIn());
    // Eight times 140 x 180 is drawn 490 and 630 pixels out from the full picture.
    EXPECT_EQ(Define(appear, u"POS_X"), card->GetScaledX() + 10000 + 490);
    EXPECT_EQ(Define(appear, u"POS_Y"), card->GetScaledY() - 10000 + 630);
    for (const char* key : {"POS_X_ADJUSTMENT", "POS_Y_ADJUSTMENT", "ANIMATION_TIME", "SCALE"})
        EXPECT_GE(log.Count(key), 1) << key;
}

TEST_F(CardEffectsTest, WithoutTheSwirlsAnimationTheCardsStillComeIn)
{
    delete appear;   // the registry forgets it
    appear = nullptr;
    LogCapture log;
    FamilyTreeNode* card = tree->GetNewNodes().front();
    // Without the config the time falls back to 1000 ms and the card still fades in; just the
    // swirl is left out, and that is told once.
    EXPECT_EQ(tree->PlayNodeAppearEffect(), 1000);
    EXPECT_TRUE(card->IsVisible());
    EXPECT_TRUE(card->FadingIn());
    EXPECT_TRUE(Named(u"FamilyTree's Node Appear Effect").empty());
    EXPECT_EQ(log.Count("CFG_CHARCARDAPPEAR"), 1);
}

TEST_F(CardEffectsTest, ACompletedPuzzleBurstsWithItsSparklesAroundTheZoomedCard)
{
    ConfigFile* burst = treetest::MemoryCfg(u"CFG_PUZZLE_COMPLETE");
    ConfigFile* sparkles = treetest::MemoryCfg(u"CFG_PUZZLE_COMPLETE_SPARKLIES");
    sparkles->Write(u"Init", u"Image", u"img_nodeappear");
    tree->PlayPuzzleCompleteEffect(nullptr);
    EXPECT_EQ(tree->GetPuzzleCompleteEffect(), nullptr) << "no card is zoomed";

    host.state = FamilyTreeHost::kTreeIdle;
    FamilyTreeNode* ro = tree->GetNode(u"Ro");
    // The click followed by BeginNodeSelect raises the card to the selected priority, from which
    // those of the burst and the sparkles are counted down.
    tree->OnNodeClicked(ro);
    tree->BeginNodeSelect();
    ASSERT_EQ(ro->GetPriority(), FamilyTree::kSelectedPriority);
    for (size_t round = 1; round <= 2; ++round) {
        tree->PlayPuzzleCompleteEffect(ro);
        CastMemberImage* effect = tree->GetPuzzleCompleteEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->GetPriority(), FamilyTree::kSelectedPriority - 10);
        EXPECT_EQ(effect->AnimConfig(), burst);
        EXPECT_EQ(Define(burst, u"PRIORITY"), FamilyTree::kSelectedPriority - 10);
        // One below the burst, so the order from the top is card, burst, sparkles.
        EXPECT_EQ(Define(sparkles, u"PRIORITY"), FamilyTree::kSelectedPriority - 11);
        // The same burst each time, twenty new sparkles.
        EXPECT_EQ(Named(u"FamilyTree's Node Puzzle Complete Effect").size(), 1u);
        // The first twenty are still in the cast in the second round, which makes forty, while the
        // burst is replaced or used again and stays a single one.
        EXPECT_EQ(RunningFrom(sparkles), 20 * round);
    }
}
