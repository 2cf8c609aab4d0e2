// Shared pieces of the family tree tests: a host that records what the tree
// asks of its screen, configurations made in memory and registered by name,
// pictures of known sizes, the game's fonts, the process log read back, and
// a fixture with a dummy 800 x 600 screen to build trees and cards on.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "../stage/SheetMaker.h"
#include "../stage/StageScreen.h"
#include "TestSupport.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/Debug.h"
#include "core/LogFile.h"
#include "core/TextFormat.h"
#include "stage/Resources.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"

namespace treetest {

// The screen a tree stands on, as a test plays it.
class FakeHost : public FamilyTreeHost {
public:
    Framework* GetApplication() override { return app; }
    Cast* GetGameCast() override { return cast; }
    ConfigFile* GetPlayerConfig() override { return player; }
    ConfigFilePlayers* GetPlayersConfig() override { return players; }
    int GetGameMode() override { return mode; }
    bool IsGameComplete() override { return complete; }
    void ShowDimOverlay() override { calls.push_back("dim"); }
    void HideDimOverlay() override { calls.push_back("undim"); }
    void OnTreeInputAllowed(bool on) override { calls.push_back(on ? "input on" : "input off"); }
    // The screen's states: asked for ones are entered at once and kept.
    int GetScreenState() override { return state; }
    void ChangeScreenState(int s, int) override
    {
        state = s;
        states.push_back(s);
    }
    bool IsEverythingUnlocked() override { return unlocked; }
    void DeleteBoards(bool previews) override { calls.push_back(previews ? "delete boards" : "delete own boards"); }
    void PlayGenerationStory(int generation, int returnState) override
    {
        calls.push_back("story " + std::to_string(generation) + " then " + std::to_string(returnState));
    }
    void SetStateAfterGenerationOpen(int s) override { calls.push_back("after opening " + std::to_string(s)); }
    void OpenInventory() override { calls.push_back("inventory open"); }
    void CloseInventory() override { calls.push_back("inventory closed"); }
    void SetMenuButtonEnabled(bool on) override { calls.push_back(on ? "menu on" : "menu off"); }
    // The screen's list of boards: the tree's previews, in no particular
    // owner but the cast they stand in.
    OrbelBoard* FindBoard(const wstring16& name, bool includePreviews) override
    {
        for (OrbelBoard* board : boards)
            if (board->GetBoardName() == name && (includePreviews || !board->IsPreview()))
                return board;
        return nullptr;
    }
    void AddBoard(OrbelBoard* board) override { boards.push_back(board); }
    void ShowBoards(bool show) override { calls.push_back(show ? "show boards" : "hide boards"); }
    void UpdateBoardPreviews(bool flag) override { calls.push_back(flag ? "check marks on" : "check marks off"); }
    void SetGameMode(int m) override
    {
        mode = m;
        calls.push_back("mode " + std::to_string(m));
    }
    int GetTotalScore() override { return totalScore; }
    int GetTotalBoards() override { return totalBoards; }
    int GetTotalTutorials() override { return totalTutorials; }
    bool AllBoardsComplete() override { return allBoardsComplete; }
    Inventory* GetInventory() override { return inventory; }
    void ControlMusic(int kind, int, int, float) override { calls.push_back("music " + std::to_string(kind)); }
    void SetCursorMode(int c) override { calls.push_back("cursor " + std::to_string(c)); }
    void AutoScrollEnded() override { calls.push_back("scroll ended"); }
    bool WasCutSceneSeen(const wstring16& name) override
    {
        for (const wstring16& seenName : seen)
            if (seenName == name)
                return true;
        return false;
    }
    void PlayOpeningStory() override { calls.push_back("opening story"); }
    void PlayClosingStory() override { calls.push_back("closing story"); }

    Framework* app = nullptr;
    Cast* cast = nullptr;
    ConfigFile* player = nullptr;
    ConfigFilePlayers* players = nullptr;
    int mode = 1;
    bool complete = false;
    bool unlocked = false;
    int state = 0;
    std::vector<int> states;
    std::vector<std::string> calls;
    std::vector<OrbelBoard*> boards;    // their cast deletes them
    int totalScore = 0;
    int totalBoards = 0;
    int totalTutorials = 0;
    bool allBoardsComplete = false;
    Inventory* inventory = nullptr;
    std::vector<wstring16> seen;        // the stories seen
};

// An empty configuration that never reaches a file. Registered under a name
// the registry owns it; unregistered, the caller does. The file name tells
// the display texts ("strings.cfg") from other configurations.
inline ConfigFile* MemoryCfg(const wstring16& name, bool registered = true, const wstring16& file = wstring16())
{
    auto* cfg = new ConfigFile(u"/nonexistent/" + (file.empty() ? name + u".cfg" : file), true, false, true);
    cfg->AllowFlushes(false);
    if (registered)
        Resources::RegisterCfg(cfg, name);
    return cfg;
}

// Gives a configuration made in memory the states and the cue points its
// caller needs of an animation before it runs it; they move nothing.
inline ConfigFile* WithStates(ConfigFile* cfg, const std::vector<int>& states, const std::vector<int>& cuePoints)
{
    for (int state : states)
        cfg->Write(TextFormat::Format(u"State%d", state), u"Trace", 0);
    for (int point : cuePoints)
        cfg->Write(TextFormat::Format(u"State%d", 90000 + point), u"CuePoint", point);
    return cfg;
}

// The tree's click animation made in memory, with what the tree needs of
// it.
inline ConfigFile* MemoryClickCfg()
{
    std::vector<int> states{5, 10, 15, 30, 40, 50, 130, 150, 330, 335, 350, 355};
    for (int n = 1; n <= 10; ++n) {
        states.push_back(200 + n);
        states.push_back(700 + 10 * n);
    }
    return WithStates(MemoryCfg(u"CFG_FAMILYTREE_CLICK"), states, {1, 2, 3, 4, 5, 6, 7, 8});
}

// A one-colour 60 x 60 picture written as a file into the folder and
// registered by name only, as the game's are: the first lookup (or the
// loader thread) reads it.
inline void PictureFile(const std::string& folder, const wstring16& name)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 60, 60, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 90, 120, 150));
    const std::string path = folder + "/" + Debug::WS2S(name) + ".bmp";
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
    Resources::RegisterImageResourceName(name, AsciiTo16(path));
}

inline wstring16 GameFont(const char* file, int size, int style = 0)
{
    return AsciiTo16(std::string(GAME_DIR) + "/fonts/" + file + "," + std::to_string(size) + "," +
                     std::to_string(style));
}

// The process log in a private data folder, for the tests that count the
// error lines a piece of bad data gives.
class LogCapture {
public:
    LogCapture()
    {
        Debug::AllowDebugDotText(true);
        _opener = std::make_unique<Debug>(u"Opener");
        _path = Debug::HasLog() ? Debug::GetLog()->GetOpenedPath() : std::string();
    }
    ~LogCapture()
    {
        _opener.reset();
        Debug::CloseDebugFile();
        Debug::AllowDebugDotText(false);
    }
    std::string Text() const
    {
        Debug::DebugFlush();
        return _path.empty() ? std::string() : testsupport::ReadFile(_path);
    }
    int Errors() const
    {
        // Each error is one block framed by two such lines.
        const std::string log = Text();
        int frames = 0;
        for (size_t at = log.find("***ERROR******"); at != std::string::npos; at = log.find("***ERROR******", at + 1))
            ++frames;
        return frames / 2;
    }
    // An object to log through.
    Debug* Opener() const { return _opener.get(); }
    int Count(const std::string& text) const
    {
        const std::string log = Text();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }

private:
    std::unique_ptr<Debug> _opener;
    std::string _path;
};

// A dummy screen with the fonts of the game registered and a host over its
// cast; every registry is emptied afterwards.
class TreeScreenTest : public stagetest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        Resources::RegisterFontName(u"FONT_NAME", GameFont("DejaVuSerif-Bold.ttf", 24));
        Resources::RegisterFontName(u"FONT_DATE", GameFont("DejaVuSerif.ttf", 16));
        Resources::RegisterFontName(u"FONT_MAIDEN", GameFont("DejaVuSerif.ttf", 16, 2));
        Resources::RegisterFontName(u"FONT_SMALL", GameFont("DejaVuSerif-Bold.ttf", 12));
        for (const char* size : {"14", "18", "20"})
            Resources::RegisterFontName(AsciiTo16(std::string("FONT") + size), GameFont("DejaVuSerif.ttf", std::stoi(size)));
        host.app = framework.get();
        host.cast = &MainCast();
        player = MemoryCfg(u"PLAYER", false);
        host.player = player;
    }
    void TearDown() override
    {
        // Members given back to the cast go before the pictures they show.
        MainCast().EndAnimationCycle();
        MainCast().DestroyCastMembers();
        delete player;
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        Resources::DestroyImageResources();
        TTF_Quit();
        ScreenTest::TearDown();
        sheets.Clear();
    }
    // A one-colour picture of the size, registered under the name; the
    // registry owns it.
    void Picture(const wstring16& name, int w, int h, const Color& c = Color(200, 180, 150), int frames = 1)
    {
        auto* sheet = new ImageResource(frames, 1, w, h, Canvas::FileFormat(), false);
        sheet->Clear(c);
        Resources::RegisterImageResource(sheet, name);
    }
    // The tree settings with the card fonts set.
    ConfigFile* TreeSettings(const wstring16& root)
    {
        ConfigFile* cfg = MemoryCfg(u"CFG_FAMILYTREE");
        cfg->Write(u"tree", u"root", root);
        cfg->Write(u"node", u"fullNameFont", u"FONT_NAME");
        cfg->Write(u"node", u"fullNameFontAlt", u"FONT_SMALL");
        cfg->Write(u"node", u"lifeSpanFont", u"FONT_DATE");
        cfg->Write(u"node", u"maidenNameFont", u"FONT_MAIDEN");
        return cfg;
    }
    ConfigFile* Member(const wstring16& name) { return MemoryCfg(FamilyMemberConfig::ConfigName(name)); }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    stagetest::SheetMaker sheets;
    FakeHost host;
    ConfigFile* player = nullptr;
};

// The screen with the card face (360 x 500) and a backing of 800 x 1800
// registered; the tree a test builds is deleted before the screen goes.
class TreeOnScreenTest : public TreeScreenTest {
protected:
    void SetUp() override
    {
        TreeScreenTest::SetUp();
        Picture(u"img_nodebacking", 360, 500);
        Picture(u"img_backingfull", 800, 1800, Color(20, 60, 60));
    }
    void TearDown() override
    {
        DropTree();
        TreeScreenTest::TearDown();
    }
    // Deletes the tree; its members leave the cast at the end of the frame.
    void DropTree()
    {
        delete tree;
        tree = nullptr;
        MainCast().EndAnimationCycle();
    }

    FamilyTree* tree = nullptr;
};

}  // namespace treetest
