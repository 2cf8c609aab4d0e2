// The game screen's controller without a screen: the player file bound to
// the signed-in player, kept closed while nobody is, the saved game written
// on leaving the game screen, the start from a saved game's mode, reloading
// a player in the menu and on the tree, seen marks and the board list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallFolderFixture.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigText.h"
#include "board/OrbelGame.h"
#include "core/ConfigFilePlayers.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"
#include "platform/RichSavedGame.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"

namespace {

// Records the menu buttons pressed on it and lends its player button.
class TestScript : public GameScript {
public:
    using GameScript::GameScript;
    void ButtonClicked(int id, int mouseButton) override
    {
        pressed.push_back(id);
        GameScript::ButtonClicked(id, mouseButton);
    }
    void GivePlayerButton(CastMemberButton* button) { _playerButton = button; }
    std::vector<int> pressed;
};

class GameScriptTest : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
    }
    void TearDown() override
    {
        script.reset();
        game.reset();
        InstallFolderFixture::TearDown();
    }
    void Start(const std::string& players)
    {
        if (!players.empty()) {
            User("players.cfg", players);
        }
        game = std::make_unique<Game>();
        script = std::make_unique<TestScript>(game.get(), nullptr);
    }
    std::string UserFile(const std::string& name) const { return AppData() + name; }

    std::unique_ptr<Game> game;
    std::unique_ptr<TestScript> script;
};

const char* const kAnna = "[players]\r\nAnna=1\r\n[info]\r\nn=2\r\ncurplayer=Anna\r\n";

}  // namespace

// Normal and expert records of one board sit side by side and survive a
// reopening of the file.
TEST_F(GameScriptTest, SignedInPlayerHasHisFileAndItRoundTrips)
{
    Start(kAnna);
    EXPECT_EQ(game->GetPlayerName(), u"Anna");
    EXPECT_EQ(game->GetPlayerFileName(), u"Anna.plr");
    EXPECT_EQ(script->GetPlayerFileStem(), u"Anna");
    ConfigFile* file = script->GetPlayerFile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(testsupport::FileExists(UserFile("Anna.plr")));
    file->Write(u"familytree_SorelleVerrow", u"tutorial1", 1200);
    file->Write(u"familytree_SorelleVerrow", u"tutorial1Expert", 900);
    file->Write(u"game", u"showhints", 0);
    ASSERT_TRUE(file->Flush());
    EXPECT_TRUE(testsupport::FileExists(UserFile("Anna.plr")));

    script->OpenPlayerFile();
    file = script->GetPlayerFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(int(double(file->Value(u"familytree_SorelleVerrow", u"tutorial1", 0.0))), 1200);
    EXPECT_EQ(int(double(file->Value(u"familytree_SorelleVerrow", u"tutorial1Expert", 0.0))), 900);
    // The options are read again from the file opened.
    EXPECT_FALSE(script->GetShowHints());
    EXPECT_TRUE(script->GetShowPopupHelp());
}

// Nothing may write a player file without a name: with nobody signed in the
// file stays closed and every save leaves no file behind.
TEST_F(GameScriptTest, NobodySignedInLeavesThePlayerFileClosed)
{
    struct Row {
        const char* players;
        const char* why;
    };
    const Row rows[] = {
        {"", "no player list"},
        {"[players]\r\nAnna=1\r\n[info]\r\nn=2\r\n", "nobody current"},
        {"[players]\r\nx=1\r\n[info]\r\nn=2\r\ncurplayer=../../x\r\n", "a name that is a path"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Start(row.players);
        script->OpenPlayerFile();
        EXPECT_EQ(script->GetPlayerFile(), nullptr);
        EXPECT_EQ(game->GetPlayerFileName(), u"");
        EXPECT_FALSE(script->WriteRichSavedGame());
        script->SaveGame();
        script->MarkCutSceneSeen(u"story_opening");
        EXPECT_FALSE(script->WasCutSceneSeen(u"story_opening"));
        EXPECT_FALSE(testsupport::FileExists(UserFile(".plr")));
        EXPECT_FALSE(testsupport::FileExists(UserFile("../x.plr")));
        EXPECT_FALSE(testsupport::FileExists(dir.Path() + "/home/Saved Games/Tolv/OrbelVaneIV/.OV4SaveGame"));
        TearDown();
        SetUp();
    }
}

TEST_F(GameScriptTest, LeavingTheGameWritesTheSavedGameWithItsSixValues)
{
    Start(kAnna);
    script->GetPlayerFile()->Write(u"familytree_SorelleVerrow", u"tutorial1_seed", 77);
    ASSERT_TRUE(script->WriteRichSavedGame());
    const std::string path = dir.Path() + "/home/Saved Games/Tolv/OrbelVaneIV/Anna.OV4SaveGame";
    ASSERT_TRUE(testsupport::FileExists(path));
    RichSavedGame::HeaderFields fields;
    fields.thumbnailOffset = 4;
    fields.gameId = u"{6C2E91D4-7A3B-4F58-8E0D-2B9F13A7C645}";
    fields.gameName = u"Orbel Vane - Elderfold";
    fields.saveName = Debug::S2WS(path);
    EXPECT_EQ(testsupport::ReadFile(path), RichSavedGame::BuildHeader(fields));
    // The records written without a flush reach the disk with the save.
    EXPECT_NE(testsupport::ReadFile(UserFile("Anna.plr")).find("tutorial1_seed=77"), std::string::npos);
}

// A saved game that cannot be written is reported, and the player file is
// still flushed.
TEST_F(GameScriptTest, SavedGameThatCannotBeWrittenIsReported)
{
    Start(kAnna);
    testsupport::WriteFile(dir.Path() + "/home/Saved Games", "not a folder");
    script->GetPlayerFile()->Write(u"stats", u"complete", 1);
    EXPECT_FALSE(script->WriteRichSavedGame());
    EXPECT_NE(testsupport::ReadFile(UserFile("Anna.plr")).find("complete=1"), std::string::npos);
}

TEST_F(GameScriptTest, SavedGameModePressesItsStartButtonAndAnswersZero)
{
    struct Row {
        const char16* mode;
        int button;
    };
    const Row rows[] = {
        {u"TOURNAMENT MODE", 2}, {u"tournament mode", 2}, {u"Tournament Mode", 2}, {u"", 1},
        {u"TOURNAMENT MODE ", 1}, {u"x TOURNAMENT MODE", 1}, {u"Normal", 1},
    };
    Start(kAnna);
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.mode));
        script->pressed.clear();
        EXPECT_EQ(script->DetermineModeToEnterOnSaveGame(row.mode), 0);
        EXPECT_EQ(script->pressed, std::vector<int>{row.button});
        EXPECT_NE(script->GetPlayerFile(), nullptr);
    }
}

TEST_F(GameScriptTest, ReloadingAPlayerInTheMenuAndOnTheTree)
{
    Start(kAnna);
    Cast cast(nullptr, nullptr);
    auto* button = new CastMemberButton(&cast, static_cast<Image*>(nullptr), 20, 0, 0, 1);
    script->GivePlayerButton(button);
    struct Row {
        int state;
        bool quiet;
        bool blinks;
        bool enabled;   // the menu's buttons are enabled again
        bool again;     // the state runs again
    };
    const Row rows[] = {
        {23, false, true, true, false},
        {23, true, false, true, false},
        {113, false, false, false, true},
        {100, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        button->StopBlinking();
        button->SetEnabled(false);
        script->ChangeState(row.state, 0);   // current, with nothing pending
        script->ReloadPlayer(row.quiet);
        EXPECT_EQ(button->GetBlinkTimes() == 2, row.blinks);
        EXPECT_EQ(button->GetEnabled(), row.enabled);
        EXPECT_EQ(script->IsChangePending(), row.again);
        EXPECT_EQ(script->GetState(), row.state);
        EXPECT_NE(script->GetPlayerFile(), nullptr);
    }
    script->GivePlayerButton(nullptr);
}

TEST_F(GameScriptTest, SeenMarksAreKeysFlushedAtOnce)
{
    Start(kAnna);
    EXPECT_FALSE(script->WasCutSceneSeen(u"story_opening"));
    script->MarkCutSceneSeen(u"story_opening");
    script->MarkBoardTypeSeen(u"boardtype_swaps");
    EXPECT_TRUE(script->WasCutSceneSeen(u"story_opening"));
    EXPECT_TRUE(script->WasBoardTypeSeen(u"boardtype_swaps"));
    EXPECT_FALSE(script->WasBoardTypeSeen(u"boardtype_standard"));
    const std::string text = testsupport::ReadFile(UserFile("Anna.plr"));
    EXPECT_NE(text.find("[cutscenes]"), std::string::npos);
    EXPECT_NE(text.find("story_opening=1"), std::string::npos);
    EXPECT_NE(text.find("boardtype_swaps=1"), std::string::npos);
}

TEST_F(GameScriptTest, BoardListKeepsPreviewsUnlessAllGo)
{
    Start(kAnna);
    std::string definition = "[test]\n";
    for (int row = 10; row >= 0; --row) {
        definition += std::string("row") + "0123456789a"[row] + "=1111111111111\n";
    }
    OrbelBoardConfigText config(definition);
    OrbelGame images(script.get(), nullptr, OrbelGame::AllImages());
    auto board = [&](bool preview) {
        return new OrbelBoard(&images, &config, u"test", 2, script.get(), 1, preview);
    };
    OrbelBoard* previewA = board(true);
    OrbelBoard* previewB = board(true);
    script->AddBoard(previewA);
    script->AddBoard(nullptr);
    script->AddBoard(previewB);
    EXPECT_EQ(script->FindBoard(u"test", false), nullptr);
    EXPECT_EQ(script->FindBoard(u"test", true), previewA);
    script->DeleteBoards(false);
    EXPECT_EQ(script->GetBoards(), (std::vector<OrbelBoard*>{previewA, previewB}));

    OrbelBoard* played = board(false);
    script->AddBoard(played);
    EXPECT_EQ(script->FindBoard(u"test", false), played);
    // The win cheat reaches the boards whose play has started.
    played->SetActive(true);
    script->CheatForceBoardWin(true);
    EXPECT_TRUE(played->ForceComplete());
    EXPECT_FALSE(previewA->ForceComplete());
    script->DeleteBoards(false);
    EXPECT_EQ(script->GetBoards(), (std::vector<OrbelBoard*>{previewA, previewB}));
    script->DeleteBoards(true);
    EXPECT_TRUE(script->GetBoards().empty());
}

// A played board's art set (backing, spaces, shadows) goes with the board:
// the waiting tree does not hold it. A preview still listed keeps what it
// shows, a preview's own pictures stay, and a sheet code put in the
// registry without a file stays.
TEST_F(GameScriptTest, APlayedBoardsPicturesGoWithItUnlessAPreviewShowsThem)
{
    Start(kAnna);
    const wstring16 file = AsciiTo16(std::string(GAME_DIR) + "/images/gameicon.png");
    for (const char16* name : {u"img_boardbacking2_1", u"img_boardspaces2", u"img_boardshadows2",
                               u"img_boardbacking3_1", u"img_boardspaces3"})
        Resources::RegisterImageResourceName(name, file);
    auto* fixed = new ImageResource(1, 1, 4, 4, Canvas::FileFormat(), false);
    Resources::RegisterImageResource(fixed, u"img_boardshadows3");
    std::string definition = "[test]\n";
    for (int row = 10; row >= 0; --row)
        definition += std::string("row") + "0123456789a"[row] + "=1111111111111\n";
    OrbelBoardConfigText config(definition);
    OrbelGame images(script.get(), nullptr, OrbelGame::AllImages());
    auto made = [](const char16* name) { return Resources::IsCreated(RESOURCE_IMAGES, name); };

    OrbelBoard* played = new OrbelBoard(&images, &config, u"test", 2, script.get(), 1, false);
    OrbelBoard* preview = new OrbelBoard(&images, &config, u"test", 3, script.get(), 1, true);
    OrbelBoard* playedToo = new OrbelBoard(&images, &config, u"test", 3, script.get(), 1, false);
    for (OrbelBoard* board : {played, preview, playedToo}) {
        script->AddBoard(board);
        for (const wstring16* name : {&board->GetBackingName(), &board->GetSpaceSheetName(), &board->GetShadowName()})
            ASSERT_NE(Resources::GetImageResource(*name), nullptr) << Debug::WS2S(*name);
    }
    script->DeleteBoards(false);
    EXPECT_FALSE(made(u"img_boardbacking2_1"));
    EXPECT_FALSE(made(u"img_boardspaces2"));
    EXPECT_FALSE(made(u"img_boardshadows2"));
    EXPECT_TRUE(made(u"img_boardbacking3_1")) << "the preview shows it";
    EXPECT_TRUE(made(u"img_boardspaces3"));
    EXPECT_EQ(Resources::GetImageResource(u"img_boardshadows3"), fixed) << "nothing would make it again";
    EXPECT_TRUE(Resources::CanRemakeImageResource(u"img_boardbacking2_1"));
    // The next board of the set makes its pictures again.
    ASSERT_NE(Resources::GetImageResource(u"img_boardbacking2_1"), nullptr);
    EXPECT_TRUE(made(u"img_boardbacking2_1"));
    // Previews go when their board is chosen: what they showed is what that
    // board is about to draw, so it stays.
    script->DeleteBoards(true);
    EXPECT_TRUE(made(u"img_boardspaces3"));
}
