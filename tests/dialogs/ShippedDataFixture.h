// The game folder's own data behind the dialog tests' dummy screen: its
// configurations, fonts and the menu's and the game's pictures registered as
// the game registers them, dialogs drawn with their alpha as the game draws
// them, and the main menu's backdrop behind them. With DIALOG_SCENE_SHOT
// set to a file stem, Shoot saves the screen as <stem><suffix>.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "core/ConfigFile.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace dialogtest {

class ShippedDataTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        _old = std::filesystem::current_path();
        std::filesystem::current_path(GAME_DIR);
        _configs = std::make_unique<ConfigFile>(u"cfg/configs.cfg");
        for (const char16* section : {u"FirstCfg", u"FirstCfgs", u"Cfgs"})
            Resources::CreateCfgs(_configs.get(), section, nullptr);
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        for (const char16* group : {u"mainmenuimages", u"gameimages"})
            Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), group, nullptr);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
        _backdrop.reset(Resources::NewImage(u"img_mainmenu_background"));
        ASSERT_NE(_backdrop, nullptr);
        MainCast().SetBackground(_backdrop.get());
    }
    void TearDown() override
    {
        MainCast().SetBackground(nullptr);
        MainCast().EndAnimationCycle();
        for (Cast* cast : {manager->GetCast(), manager->GetOwnCast()})
            if (cast)
                cast->DestroyCastMembers();
        _backdrop.reset();
        Resources::DestroyImageResources();
        Resources::DestroyFonts();
        Resources::DestroyCfgs();
        _configs.reset();
        std::filesystem::current_path(_old);
        DialogTest::TearDown();
    }
    void Shoot(const char* suffix)
    {
        if (const char* shot = std::getenv("DIALOG_SCENE_SHOT"))
            SDL_SaveBMP(screen, (std::string(shot) + suffix).c_str());
    }
    ConfigFile* GetConfigs() const { return _configs.get(); }

private:
    std::filesystem::path _old;
    std::unique_ptr<ConfigFile> _configs;
    std::unique_ptr<Image> _backdrop;
};

}  // namespace dialogtest
