// The family tree as the shipped data builds it: the game folder's
// configurations, fonts and pictures, on a dummy screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"

namespace fs = std::filesystem;
using treetest::LogCapture;

namespace {

class ShippedTreeTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        _old = fs::current_path();
        fs::current_path(GAME_DIR);
        ASSERT_EQ(TTF_Init(), 0);
        configs = std::make_unique<ConfigFile>(u"cfg/configs.cfg");
        for (const char16* section : {u"FirstCfg", u"FirstCfgs", u"Cfgs"})
            Resources::CreateCfgs(configs.get(), section, nullptr);
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages", nullptr);
        host.app = framework.get();
        host.cast = &MainCast();
        host.player = player.get();
        player->AllowFlushes(false);
    }
    void TearDown() override
    {
        delete tree;
        MainCast().EndAnimationCycle();
        MainCast().DestroyCastMembers();
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        Resources::DestroyImageResources();
        configs.reset();
        TTF_Quit();
        fs::current_path(_old);
        ScreenTest::TearDown();
    }
    // The members of the tree settings that have a configuration.
    std::vector<wstring16> MembersWithConfigs() const
    {
        std::vector<wstring16> members;
        ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
        for (const wstring16& key : settings->GetKeysInSection(u"nodes")) {
            const wstring16 name = settings->Value(u"nodes", key, u"");
            if (FamilyMemberConfig::Of(name).HasConfig())
                members.push_back(name);
        }
        return members;
    }
    // One frame of the card's own screen and of the main one.
    void CardFrame(FamilyTreeNode* card, unsigned t)
    {
        stagetest::Ticks() = t;
        card->GetSecondaryAnim()->DoIt();
        manager->DoIt();
        card->GetSecondaryAnim()->Render();
        manager->Render();
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    fs::path _old;
    std::unique_ptr<ConfigFile> configs;
    std::unique_ptr<ConfigFile> player{treetest::MemoryCfg(u"PLAYER", false)};
    treetest::FakeHost host;
    FamilyTree* tree = nullptr;
};

}  // namespace

TEST_F(ShippedTreeTest, TheRootCardStandsOnTheTreeWithoutAnError)
{
    LogCapture log;
    tree = new FamilyTree(&host);
    EXPECT_EQ(log.Errors(), 0) << log.Text();
    FamilyTreeNode* root = tree->GetNode(tree->GetRootNodeName());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetMemberName(), u"SorelleVerrow");
    EXPECT_EQ(root->GetScaledWidth(), 90);
    EXPECT_EQ(root->GetScaledHeight(), 125);
    // Centred on the screen, to the pixel the halving leaves.
    EXPECT_NEAR(root->GetScaledX() + 45, 400, 1);
    EXPECT_NEAR(root->GetScaledY() + 62, 300, 1);
    ASSERT_NE(tree->GetBacking(), nullptr);
    EXPECT_EQ(tree->GetBacking()->GetH(), 2700);

    // The card is drawn over the backing.
    for (unsigned t = 10; t <= 100; t += 10)
        CardFrame(root, t);
    const Color withCard = stagetest::PixelAt(screen, 400, 300);
    root->Hide();
    for (unsigned t = 110; t <= 150; t += 10)
        CardFrame(root, t);
    EXPECT_NE(stagetest::PixelAt(screen, 400, 300), withCard);
}

TEST_F(ShippedTreeTest, EveryCardFrontFitsInsideItsFrame)
{
    tree = new FamilyTree(&host);
    const std::vector<wstring16> members = MembersWithConfigs();
    ASSERT_GE(members.size(), 4u);
    for (const wstring16& name : members) {
        FamilyTreeNode* card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, name, tree->GetMemberCardImage(name));
        const std::string who = Debug::WS2S(name);
        ASSERT_NE(card->GetPortrait(), nullptr) << who;
        ASSERT_NE(card->GetBand(), nullptr) << who;
        EXPECT_GT(card->GetBand()->GetW(), 0) << who;
        EXPECT_GT(card->GetPortrait()->GetW(), 0) << who;
        ASSERT_NE(card->GetFirstNameText(), nullptr) << who;
        ASSERT_NE(card->GetLifeSpanText(), nullptr) << who;
        const int closeTop = card->GetCloseButton() ? card->GetCloseButton()->GetY() : card->GetH();
        // Between the frame's bands, under the portrait and above the close tab.
        for (CastMemberTextImage* line : {card->GetFirstNameText(), card->GetLastNameText(), card->GetMaidenNameText(),
                                          card->GetLifeSpanText()}) {
            if (!line || !line->IsVisible())
                continue;
            const std::string what = who + " " + Debug::WS2S(line->GetText());
            EXPECT_GT(line->GetTextW(), 0) << what;
            EXPECT_GE(line->GetX(), 24) << what;
            EXPECT_LE(line->GetX() + line->GetW(), card->GetW() - 24) << what;
            EXPECT_GE(line->GetY(), card->GetPortrait()->GetY() + card->GetPortrait()->GetH()) << what;
            EXPECT_LE(line->GetY() + line->GetH(), closeTop) << what;
        }
    }
}

TEST_F(ShippedTreeTest, TheLifeSpanDashReadsAsWrittenAlsoFromTheScrambledCopy)
{
    // The game reads its texts from scrambled copies it makes on the first
    // start; the copy keeps the file's encoding.
    const bool was = ConfigFile::IsEncryptionOn();
    ConfigFile::TurnEncryption(true);
    for (int start = 0; start < 2; ++start) {
        ConfigFile strings(u"cfg/text/strings.cfg");
        EXPECT_EQ(strings.Value(u"text", u"LifeSpanHyphen", u"").Text(), u" \u2013 ") << start;
    }
    ConfigFile::TurnEncryption(was);
}
