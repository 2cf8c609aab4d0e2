// The game screen on a dummy screen with a test clock, for the tests of its
// states, owner services and hints: a private install folder with a signed-in
// player, a family tree built from settings made in memory (one card,
// Sorelle's, with one board), boards without a screen, and a script that
// records the states it runs and stands in for the inventory bar's share of
// an award.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../dialogs/ScriptScreen.h"
#include "InstallFolderFixture.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelGame.h"
#include "core/ConfigFile.h"
#include "familytree/FamilyMemberConfig.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "flow/GameThread.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

namespace gamescreentest {

// Records the states run.
class RecordingScript : public GameScript {
public:
    using GameScript::GameScript;
    void DoState(int state) override
    {
        states.push_back(state);
        GameScript::DoState(state);
    }
    bool Ran(int state) const { return std::find(states.begin(), states.end(), state) != states.end(); }

    std::vector<int> states;
};

// Records the states run, stands in for the inventory bar's share of an
// award and listens to the music it would play.
class StatesScript : public RecordingScript {
public:
    using RecordingScript::RecordingScript;
    bool CanReceivePiece(const wstring16&) override { return barTakesPieces; }
    void MarkPieceAwarded(const wstring16& name) override { marked.push_back(name); }
    void AddAwardedPieceToInventory(const wstring16& name, int, int) override { landed.push_back(name); }
    // The music stream is only listened to.
    bool StartMusic(Music* music, int fadeInMs, double) override
    {
        started.emplace_back(music, fadeInMs);
        return true;
    }
    void FadeOutMusic(int ms) override { fadeOuts.push_back(ms); }

    bool barTakesPieces = false;
    std::vector<wstring16> marked;
    std::vector<wstring16> landed;
    std::vector<std::pair<Music*, int>> started;   // track, fade-in
    std::vector<int> fadeOuts;
};

// A configuration made in memory, registered under its name; never written.
inline ConfigFile* MemoryCfg(const wstring16& name)
{
    auto* cfg = new ConfigFile(u"/nonexistent/" + name + u".cfg", true, false, true);
    cfg->AllowFlushes(false);
    Resources::RegisterCfg(cfg, name);
    return cfg;
}

inline const char* const kAnna = "[players]\r\nAnna=1\r\n[info]\r\nn=2\r\ncurplayer=Anna\r\n";

// The fixture over any script class; GameScreenTest below is the one over
// StatesScript.
template <class ScriptT>
class GameScreenTestOf : public InstallFolderFixture, public ScriptScreen<Game, ScriptT> {
protected:
    using Screen = ScriptScreen<Game, ScriptT>;
    using Screen::CloseScreen;
    using Screen::OpenScreen;
    using Screen::StartClock;
    using Screen::Ticks;
    using Screen::manager;
    using Screen::script;

    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        StartClock();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
        User("players.cfg", kAnna);
        OpenScreen();
        boards = MemoryCfg(u"CFG_BOARDS");
        boards->Write(u"boards", u"total", 40);
    }
    void TearDown() override
    {
        CloseScreen();
        InstallFolderFixture::TearDown();
    }
    // A tree of one card, Sorelle's, with one board that awards her
    // father's first piece.
    void TreeSettings()
    {
        if (Resources::GetCfg(u"CFG_FAMILYTREE")) {
            return;
        }
        const std::string fonts = std::string(GAME_DIR) + "/fonts/DejaVuSerif.ttf,";
        for (const char16* font : {u"FONT_NAME", u"FONT_DATE", u"FONT_MAIDEN", u"FONT_SMALL"}) {
            Resources::RegisterFontName(font, AsciiTo16(fonts + "16,0"));
        }
        auto* sheet = new ImageResource(1, 1, 360, 500, Canvas::FileFormat(), false);
        Resources::RegisterImageResource(sheet, u"img_nodebacking");
        ConfigFile* tree = MemoryCfg(u"CFG_FAMILYTREE");
        tree->Write(u"tree", u"root", u"SorelleVerrow");
        tree->Write(u"node", u"fullNameFont", u"FONT_NAME");
        tree->Write(u"node", u"fullNameFontAlt", u"FONT_SMALL");
        tree->Write(u"node", u"lifeSpanFont", u"FONT_DATE");
        tree->Write(u"node", u"maidenNameFont", u"FONT_MAIDEN");
        tree->Write(u"startingNodes", u"SorelleVerrow", 1);
        ConfigFile* sorelle = MemoryCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
        sorelle->Write(u"personal", u"firstName", u"Sorelle");
        sorelle->Write(u"personal", u"lastName", u"Verrow");
        sorelle->Write(u"personal", u"generation", 12);
        sorelle->Write(u"orbelboards", u"boardName1", u"sorelle4");
        sorelle->Write(u"orbelboards", u"boardHints1", 0);
        sorelle->Write(u"orbelboards", u"puzzle1", u"TobrenVerrow");
        sorelle->Write(u"orbelboards", u"puzzlePiece1", 1);
        ConfigFile* tobren = MemoryCfg(FamilyMemberConfig::ConfigName(u"TobrenVerrow"));
        tobren->Write(u"puzzle", u"img1", u"img_pz_tobren_1");
        // Her board is described, so its preview is made beside her card.
        if (ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS"))
            boards->Write(u"sorelle4", u"boardGoal", 1);
    }
    // The tree screen, built as state 110 builds it (a part each time the
    // state runs), and idle.
    FamilyTree* EnterTree()
    {
        TreeSettings();
        script->DoState(GameScript::kTreeSetUp);
        for (int i = 0; i < 100 && script->GetFamilyTree() && !script->GetFamilyTree()->IsBuilt(); ++i)
            script->DoState(GameScript::kTreeSetUp);
        script->SetState(GameScript::kTreeIdle);
        return script->GetFamilyTree();
    }
    // Sorelle's card zoomed and her first board chosen, as Enter on the
    // card chooses it: its preview is clicked, and without a preview dialog
    // to show it in, it is played at once: the screen fades out to play it.
    void ChooseBoard(FamilyTree* tree)
    {
        FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
        ASSERT_NE(card, nullptr);
        tree->OnNodeClicked(card);
        ASSERT_EQ(tree->GetSelectedNode(), card);
        // The card zooms (at once, without its animation), its preview is
        // put beside it, and the card waits.
        for (int i = 0; i < 100 && script->GetState() != GameScript::kCardZoomed; ++i)
            RunFor(10);
        ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
        tree->PlayNextBoardOfSelectedNode();
        ASSERT_EQ(tree->GetCurrentBoardName(), u"sorelle4");
    }
    // A board that is played, without a screen.
    OrbelBoard* Board(const wstring16& name, int score)
    {
        std::string definition = "[" + Debug::WS2S(name) + "]\nboardType=boardtype_standard\n";
        for (int row = 10; row >= 0; --row) {
            definition += std::string("row") + "0123456789a"[row] + "=1111111111111\n";
        }
        texts.push_back(std::make_unique<OrbelBoardConfigText>(definition));
        auto* board = new OrbelBoard(&images, texts.back().get(), name, 2, script.get(), 1, false);
        board->SetScore(score);
        return board;
    }
    // Frames of 10 ms up to ms.
    void RunFor(unsigned ms)
    {
        const unsigned end = Ticks() + ms;
        while (Ticks() < end) {
            Ticks() += 10;
            manager->DoIt();
            manager->Render();
            // The game loop's wait gives the loader thread at least a
            // millisecond between two frames.
            SDL_Delay(1);
            // What the frame asked of the loader and of the board sets'
            // builder is done before the next, as on a quiet machine: a busy
            // one may keep those threads from running while the test's clock
            // runs out.
            Screen::WaitForTheLoader();
            WaitForTheBoardSets();
        }
    }
    // Waits (half a minute at most) until the builder thread has answered
    // the board sets' request, if one is open.
    void WaitForTheBoardSets()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (script->IsBuildRequested() && script->GetGameThread() && script->GetGameThread()->IsExecuting() &&
               std::chrono::steady_clock::now() < limit) {
            SDL_Delay(1);
        }
    }
    int Stat(const char16* key) { return int(double(script->GetPlayerFile()->Value(u"stats", key, 0))); }

    ConfigFile* boards = nullptr;
    OrbelGame images{nullptr, nullptr, OrbelGame::AllImages()};
    std::vector<std::unique_ptr<OrbelBoardConfigText>> texts;
};

class GameScreenTest : public GameScreenTestOf<StatesScript> {};

}  // namespace gamescreentest
