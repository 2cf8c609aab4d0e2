// The boards' shared image sets over the shipped data: which entries exist is
// known at once, but each picture is made only when a board first asks for
// it, so a waiting board holds the sheets of its own item types alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "board/OrbelGame.h"
#include "core/ConfigFile.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace fs = std::filesystem;

namespace {

class ShippedSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        _old = fs::current_path();
        fs::current_path(GAME_DIR);
        configs.reset(new ConfigFile(u"cfg/configs.cfg", false, false, false, false));
        for (const char16* section : {u"FirstCfg", u"FirstCfgs", u"Cfgs"})
            Resources::CreateCfgs(configs.get(), section, nullptr);
        // As the game's menu leaves them: known by name, none made.
        Resources::RegisterImageResourceNames(Resources::GetCfg(u"CFG_IMAGES"), u"gameimages");
    }
    void TearDown() override
    {
        Resources::DestroyImageResources();
        Resources::DestroyCfgs();
        configs.reset();
        fs::current_path(_old);
    }

    testsupport::TempDir _home;
    testsupport::ScopedDataHome _scoped{_home.Path()};
    fs::path _old;
    std::unique_ptr<ConfigFile> configs;
};

}  // namespace

TEST_F(ShippedSets, EachPictureIsMadeWhenABoardFirstAsksForIt)
{
    auto sets = std::make_unique<OrbelGame>(nullptr);
    EXPECT_TRUE(sets->GetMadeImages().empty());
    for (const char16* name : {u"img_item1", u"img_item1m", u"img_item2", u"img_buried1", u"img_goldspace_1",
                               u"img_markermove"})
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, name)) << Debug::WS2S(name);
    // What exists is known without making it.
    EXPECT_TRUE(sets->HasItemImage(1));
    EXPECT_TRUE(sets->HasGoldSpaceImage(1));

    Image* item = sets->GetItemImage(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(sets->GetItemImage(1), item) << "made once";
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_item1"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_item1m"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_item2"));
    EXPECT_EQ(sets->GetMadeImages(), std::vector<Image*>{item});
    // A name nothing holds stays empty, asked for as often as it may be.
    EXPECT_EQ(sets->GetTunnelImage(0), nullptr);
    EXPECT_EQ(sets->GetTunnelImage(0), nullptr);
    EXPECT_EQ(sets->GetMadeImages().size(), 1u);
}

// Ahead of a board's first fill its item pictures are made one a call: an
// item's picture, its removal, and a creature's look; then nothing.
TEST_F(ShippedSets, AnItemsPicturesAreMadeOneACallAndThenNothing)
{
    auto sets = std::make_unique<OrbelGame>(nullptr);
    const struct {
        int type;
        std::vector<const char16*> pictures;
    } rows[] = {
        {2, {u"img_item2", u"img_item2m"}},
        {ItemBlackCrow, {u"img_item7", u"img_item7m", u"img_item7m1"}},
        {0, {}},
        {kItemTypeSlots, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        for (const char16* name : row.pictures) {
            EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, name)) << Debug::WS2S(name);
            const size_t before = sets->GetMadeImages().size();
            EXPECT_TRUE(sets->MakeNextItemImage(row.type));
            EXPECT_EQ(sets->GetMadeImages().size(), before + 1);
            EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, name)) << Debug::WS2S(name);
        }
        const size_t made = sets->GetMadeImages().size();
        EXPECT_FALSE(sets->MakeNextItemImage(row.type));
        EXPECT_EQ(sets->GetMadeImages().size(), made);
    }
    // The pictures made ahead are the ones the items are given.
    EXPECT_EQ(sets->GetMadeImages().size(), 5u);
    EXPECT_NE(sets->GetItemImage(2), nullptr);
    EXPECT_EQ(sets->GetMadeImages().size(), 5u);
    // Headless sets make none.
    OrbelGame headless(nullptr, nullptr, OrbelGame::AllImages());
    EXPECT_FALSE(headless.MakeNextItemImage(2));
}
