// The main menu's dialogs over the shipped game data: an install folder
// whose data tree is the build's game folder, a framework that records the
// volumes and the detail switch it is given, and a menu script brought to
// its menu (configuration, player line, buttons) without the splash. A test
// builds the dialog it wants on the menu's cast, or asks the menu to.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "ScriptScreen.h"
#include "app/Framework.h"
#include "core/Application.h"
#include "core/ConfigFile.h"
#include "core/ConfigFileGame.h"
#include "core/ConfigFilePlayers.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/MainMenuScript.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace menudialogs {

class RecordingFramework : public Framework {
public:
    void DoCPUCheck() override {}
    void CreateCursors(ConfigFile*, Cast*) override {}
    int SetVolumeSounds(int volume) override
    {
        soundsVolumes.push_back(volume);
        return Framework::SetVolumeSounds(volume);
    }
    int SetVolumeMusic(int volume) override
    {
        musicVolumes.push_back(volume);
        return Framework::SetVolumeMusic(volume);
    }
    std::vector<int> soundsVolumes;
    std::vector<int> musicVolumes;
};

// Records the screen switches and the clicks the dialogs pass on.
class RecordingMenu : public MainMenuScript {
public:
    using MainMenuScript::MainMenuScript;
    void SetFullScreen(bool on) override { screenModes.push_back(on); }
    void ButtonClicked(int id, int mouseButton) override
    {
        clicks.push_back(id);
        MainMenuScript::ButtonClicked(id, mouseButton);
    }
    void InitGame() override {}
    void DestroyGame() override {}
    std::vector<bool> screenModes;
    std::vector<int> clicks;
};

class MenuDialogsTest : public InstallFolderFixture, public ScriptScreen<RecordingFramework, RecordingMenu> {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        StartClock();
        for (const char* entry : {"images", "fonts", "sounds", "music"}) {
            if (!std::filesystem::is_symlink(entry)) {
                ASSERT_EQ(symlink((std::string(GAME_DIR) + "/" + entry).c_str(), entry), 0) << entry;
            }
        }
        // The install's own cfg folder holds a link to each shipped entry.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_DIR) + "/cfg")) {
            const std::string link = "cfg/" + entry.path().filename().string();
            if (!std::filesystem::is_symlink(link)) {
                ASSERT_EQ(symlink(entry.path().c_str(), link.c_str()), 0) << link;
            }
        }
        Install("game.cfg", "[game]\r\nfullscreen=0\r\n");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    }
    // The settings and the player list as the user's files, then the
    // screen, the fonts and the menu's pictures, and the menu itself.
    void Open(const std::string& settings = "[game]\r\nfullscreen=0\r\nmusicvol=64\r\nsoundsvol=64\r\n",
              const std::string& players = "")
    {
        User("game.cfg", settings);
        if (!players.empty()) {
            User("players.cfg", players);
        }
        OpenScreen();
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
        script->DoState(SplashScript::kMainMenu);
        ASSERT_NE(script->GetMenuConfig(), nullptr);
        manager->SetCast(script->GetMenuCast());
        RunFor(30);
    }
    void TearDown() override
    {
        CloseScreen();
        SDL_Quit();
        Application::SetQuitRequested(false);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(false);
        InstallFolderFixture::TearDown();
    }
    void RunFor(unsigned ms)
    {
        const unsigned end = Ticks() + ms;
        while (Ticks() < end) {
            Ticks() += 10;
            manager->DoIt();
            manager->Render();
        }
    }
    Cast* MenuCast() { return script->GetMenuCast(); }
    ConfigFileGame* Settings() { return framework->GetSettings(); }
    ConfigFilePlayers* Players() { return framework->GetPlayers(); }
    // A cast ignores presses for a moment after a dialog comes or goes.
    static constexpr unsigned kSettleMs = 600;
    // A press and release at a point of the screen, a frame apart.
    void Click(int x, int y)
    {
        MenuCast()->MouseDown(x, y, 1);
        RunFor(20);
        MenuCast()->MouseUp(x, y, 1);
        RunFor(20);
    }
    // The screen point of an item's middle.
    static std::pair<int, int> Middle(CastMemberDialog* dialog, DialogItem* item)
    {
        return {dialog->GetX() + item->GetX() + item->GetW() / 2, dialog->GetY() + item->GetY() + item->GetH() / 2};
    }
    void ClickItem(CastMemberDialog* dialog, int id)
    {
        DialogItem* item = dialog->GetItemByID(id);
        ASSERT_NE(item, nullptr) << "item " << id;
        const auto [x, y] = Middle(dialog, item);
        Click(x, y);
    }
    void Key(SDLKey key, unsigned short character = 0)
    {
        MenuCast()->KeyDown(key, KMOD_NONE, character, true);
        RunFor(20);
    }
    // With DIALOG_SCENE_SHOT set to a file stem the screen is saved as
    // <stem><suffix>, to be looked at.
    void Shoot(const std::string& suffix)
    {
        if (const char* shot = std::getenv("DIALOG_SCENE_SHOT"))
            SDL_SaveBMP(screen, (std::string(shot) + suffix).c_str());
    }
    // The file as it is on the disk now.
    std::string UserFile(const std::string& name) const { return testsupport::ReadFile(AppData() + name); }
};

}  // namespace menudialogs
