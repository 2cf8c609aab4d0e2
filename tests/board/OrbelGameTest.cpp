// The boards' shared image sets over the shipped data: which entries exist is
// known at once, but each picture is made only when a board first asks for
// it, so a waiting board holds the sheets of its own item types alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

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
