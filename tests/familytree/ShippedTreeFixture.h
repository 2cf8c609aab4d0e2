// The family tree's tests over the shipped data: the game folder's
// configurations, fonts and game pictures on a dummy screen, with a player
// file kept in memory and a host that records what the tree asks of it.
#pragma once

#include <filesystem>
#include <memory>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "stage/Cast.h"

namespace treetest {

class ShippedTreeFixture : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        _old = std::filesystem::current_path();
        std::filesystem::current_path(GAME_DIR);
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
        for (OrbelBoard* board : host.boards)
            board->DeleteBoardImages();
        delete tree;
        MainCast().EndAnimationCycle();
        MainCast().DestroyCastMembers();
        // Members let go while the others were deleted (a zoomed card's
        // back) leave before their pictures do.
        MainCast().EndAnimationCycle();
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        Resources::DestroyImageResources();
        configs.reset();
        TTF_Quit();
        std::filesystem::current_path(_old);
        ScreenTest::TearDown();
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    std::filesystem::path _old;
    std::unique_ptr<ConfigFile> configs;
    std::unique_ptr<ConfigFile> player{MemoryCfg(u"PLAYER", false)};
    FakeHost host;
    FamilyTree* tree = nullptr;
};

}  // namespace treetest
