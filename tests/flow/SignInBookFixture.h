// The sign-in book as the game ships it, on a dummy screen: the game folder's
// configurations, fonts and pictures, the game's controller over the menu
// cast, and a private per-user folder whose players.cfg the test writes.
// Frames run in the framework's order (the book's own screen first) on a
// clock the test moves on.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/File.h"
#include "core/Rectangle.h"
#include "core/TickSource.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "flow/SignInBookDialog.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/CastMemberTextInput.h"
#include "stage/Resources.h"

namespace signintest {

// Records what the book hands over to the game screen.
class BookScript : public GameScript {
public:
    using GameScript::GameScript;
    void ReloadPlayer(bool quiet) override
    {
        reloads.push_back(quiet);
        GameScript::ReloadPlayer(quiet);
    }
    std::vector<bool> reloads;
};

class SignInBookTest : public ::testing::Test {
protected:
    static unsigned& Ticks()
    {
        static unsigned ticks = 1;
        return ticks;
    }
    void SetUp() override
    {
        _old = std::filesystem::current_path();
        std::filesystem::current_path(GAME_DIR);
        ConfigFile::TurnEncryption(false);
        Rectangle::SetScreenWH(800, 600);
        Ticks() = 1;
        TickSource::SetForTest([] { return Ticks(); });
    }
    void TearDown() override
    {
        script.reset();
        manager.reset();
        game.reset();
        TickSource::SetForTest(nullptr);
        ConfigFile::TurnEncryption(true);
        std::filesystem::current_path(_old);
    }
    std::string UserFolder() const { return File::GetAppDataFolderAsString(); }
    void WriteUserFile(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(UserFolder());
        testsupport::WriteFile(UserFolder() + name, bytes);
    }
    // The game with the given player list (none when empty), its screen on
    // the menu cast.
    void Start(const std::string& players)
    {
        // An empty list is no list at all: a first start.
        for (const char* copy : {"players.cfg", "players.cfgb"})
            std::filesystem::remove(UserFolder() + copy);
        if (!players.empty())
            WriteUserFile("players.cfg", players);
        StartAsIs();
    }
    // The game over the per-user files as they are.
    void StartAsIs()
    {
        game = std::make_unique<Game>();
        screen = SDL_SetVideoMode(800, 600, 32, 0);
        ASSERT_NE(screen, nullptr);
        manager = std::make_unique<AnimationManager>(game.get(), screen, false, true);
        game->SetAnimationManager(manager.get());
        script = std::make_unique<BookScript>(game.get(), manager->GetGameTime());
        manager->SetScript(script.get());
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
        manager->SetCast(script->GetMenuCast());
        Frames(5);
    }
    ConfigFilePlayers* Players() const { return game->GetPlayers(); }
    SignInBookDialog* Book() const { return script->GetSignInBook(); }
    // Opens the book as the menu's player button does and lets it settle.
    SignInBookDialog* Open()
    {
        script->ShowPlayAsDialog(1);
        Frames(40);
        return Book();
    }
    void Frame()
    {
        Ticks() += 17;
        std::vector<AnimationManager*> nested;
        if (SignInBookDialog* book = Book())
            nested.push_back(book->GetSecondaryAnim());
        for (AnimationManager* m : nested)
            m->DoIt();
        manager->DoIt();
        for (AnimationManager* m : nested)
            m->Render();
        manager->Render();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A key as the framework hands it on: the book's screen first, then the
    // main screen, each translating it as the engine does.
    void Key(SDLKey key, unsigned short character = 0)
    {
        if (SignInBookDialog* book = Book())
            book->GetSecondaryAnim()->KeyDown(key, KMOD_NONE, character);
        manager->KeyDown(key, KMOD_NONE, character);
        Frame();
    }
    void Type(const std::string& text)
    {
        for (char c : text) {
            const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            Key(static_cast<SDLKey>(lower), static_cast<unsigned short>(c));
        }
    }
    // A press and release at a point of the screen, through both screens.
    void Click(int x, int y)
    {
        AnimationManager* inner = Book() ? Book()->GetSecondaryAnim() : nullptr;
        if (inner)
            inner->MouseDown(x, y, 1);
        manager->MouseDown(x, y, 1);
        Frame();
        if (inner)
            inner->MouseUp(x, y, 1);
        manager->MouseUp(x, y, 1);
        Frame();
    }
    // A point inside the book: its own coordinates moved to the screen.
    int ScreenX(int x) const { return Book()->GetX() + x; }
    int ScreenY(int y) const { return Book()->GetY() + y; }
    std::vector<wstring16> RowNames() const
    {
        std::vector<wstring16> names;
        for (CastMemberTextImage* row : Book()->GetRows())
            names.push_back(row->GetText());
        return names;
    }
    std::string PlayerList() const { return testsupport::ReadFile(UserFolder() + "players.cfg"); }

    std::unique_ptr<Game> game;
    SDL_Surface* screen = nullptr;
    std::unique_ptr<AnimationManager> manager;
    std::unique_ptr<BookScript> script;

private:
    testsupport::TempDir _dir;
    testsupport::ScopedDataHome _home{_dir.Path()};
    std::filesystem::path _old;
};

}  // namespace signintest
