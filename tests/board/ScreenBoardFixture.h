// A played board on a screen for the tests: a dummy-driver 800 x 600
// window with its primary manager and a host screen script, the board
// built as the game builds it (from a registered "CFG_BOARDS"), a test
// owner that records what the board tells it, and frames stepped on a test
// clock, so a whole play runs in a few hundred stepped frames. The board's
// pictures are the shipped ones when asked for, else none (the members
// then have no size, but every animation still runs and ends).
#pragma once

#include <SDL/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelGame.h"
#include "board/OrbelSpace.h"
#include "app/Framework.h"
#include "stage/Script.h"
#include "dialogs/DialogListener.h"
#include "stage/AnimationManager.h"

namespace boardtest {

// The owner: the interface's defaults, a menu button the board switches,
// and a record of the calls a play makes.
class RecordingOwner : public OrbelBoardInterface {
public:
    void SetMenuButtonEnabled(bool enabled) override { menuButton = enabled; }
    bool IsMenuButtonEnabled() override { return menuButton; }
    int GetGameMode() override { return mode; }
    void RecordBoardResult(OrbelBoard*) override { ++results; }
    void OnBoardExit(OrbelBoard*) override { ++exits; }
    void ControlMusic(int kind, int, int, float) override { music.push_back(kind); }
    bool IsGamepadInput() override { return gamepad; }
    int GetCursorMode() override { return cursor; }
    void SetCursorMode(int c) override { cursor = c; }
    // Off unless a test asks for them: the first-time hints would hold a
    // board with special pieces before its ready text.
    bool GetShowPopupHelp() override { return popupHelp; }
    FamilyTree* GetFamilyTree() override { return tree; }
    Cast* GetGameCast() override { return gameCast; }
    OrbelBoardPanel* GetBoardPanel() override { return panel; }
    // With slidePanel set the panel slides in as the game's does.
    void OpenBoardPanel(OrbelBoard* board) override;
    void SaveBoardSeed(OrbelBoard*) override { ++seedsSaved; }
    CastMember* GetMenuDialog() override { return menuDialog; }
    void ShowMenuDialog() override { ++menusShown; }
    void CloseActiveDialog() override { ++menusClosed; }
    CastMember* GetMenuButton() override { return menuButtonMember; }
    bool IsMenuAvailable() override { return menuAvailable; }
    void ButtonClicked(int id, int value) override { clicks.push_back(id * 1000 + value); }
    bool IsMenuDialogOpen() override { return menuOpen; }
    bool PrepareLoseDialog() override { ++loseDialogsPrepared; return true; }
    void ResumeInteraction(bool) override { ++resumed; }
    // The message box is answered at once with the button of `answer`
    // (1: the first choice); -1 leaves it open for the test to answer.
    void ShowMessageBox(wstring16 section, int id, DialogListener* listener, int, int, int, bool) override
    {
        messageBoxes.push_back(section);
        if (answer >= 0 && listener) listener->DialogButtonClicked(id, answer, 0);
    }
    // The award and the story-win dialog: the dialog is only recorded; the
    // owner hands back the token for it (null: it cannot show one).
    bool PrepareAwardImage(OrbelBoard*) override { return awards; }
    void ShowAwardImage(Cast*, int x, int y) override { awardImageAt.push_back(Pt(x, y)); }
    // The owner waits for the show's pictures over the first awardWaits polls.
    bool AwardShowWaiting(OrbelBoard*) override { return ++awardPolls <= awardWaits; }
    void ShowPieceAwarded(OrbelBoard*) override { ++awardShows; }
    int GetCurrentGeneration() override { return generation; }
    CutScene* StartCutScene(const wstring16& config, Script* listener, int textSet, int nextState,
                            int priority) override
    {
        cutScenes.push_back({config, listener, textSet, nextState, priority});
        return cutScene;
    }
    void ClearCutScene(CutScene* scene, bool notify) override { cleared.emplace_back(scene, notify); }
    struct CutSceneStart {
        wstring16 config;
        Script* listener;
        int textSet, nextState, priority;
    };
    bool awards = false;
    std::vector<Pt> awardImageAt;
    int awardShows = 0;
    int awardWaits = 0;
    int awardPolls = 0;
    int generation = 0;
    CutScene* cutScene = nullptr;
    std::vector<CutSceneStart> cutScenes;
    std::vector<std::pair<CutScene*, bool>> cleared;
    bool menuButton = false;
    int mode = 1;
    int results = 0;
    int exits = 0;
    bool gamepad = false;
    int cursor = 1;
    bool popupHelp = false;
    FamilyTree* tree = nullptr;
    std::vector<int> music;
    Cast* gameCast = nullptr;          // the big texts and pop-ups go to the board's cast without one
    OrbelBoardPanel* panel = nullptr;
    int panelOpened = 0;
    bool slidePanel = false;
    int seedsSaved = 0;
    CastMember* menuDialog = nullptr;
    int menusShown = 0;
    int menusClosed = 0;
    CastMember* menuButtonMember = nullptr;
    bool menuAvailable = false;
    std::vector<int> clicks;           // id * 1000 + value
    bool menuOpen = false;
    int loseDialogsPrepared = 0;
    int resumed = 0;
    int answer = 1;
    std::vector<wstring16> messageBoxes;
};

class HostScript : public Script {
public:
    explicit HostScript(GameTime* clock) : Script(clock) {}
};

class ScreenBoard {
public:
    static constexpr unsigned kFrameMs = 10;

    // definition: the boards configuration's text; shippedArt: run in the
    // game folder with its pictures and configurations registered. prepare
    // runs before the board is made (an owner's panel or game cast). With a
    // preview listener the board is a family tree's preview, board number
    // boardIndex of its member, and no play starts. The play starts after
    // framesBeforePlay frames (none with 0: the test starts it).
    explicit ScreenBoard(const std::string& definition, const std::string& board = "test", int seed = 1,
                         bool shippedArt = false, const std::function<void(ScreenBoard&)>& prepare = nullptr,
                         CueListener* previewListener = nullptr, int boardIndex = 1, int framesBeforePlay = 5);
    ~ScreenBoard();

    OrbelBoard& Board() { return *_board; }
    OrbelBoardScript& Play() { return *_board->GetScript(); }
    OrbelGame& Sets() { return *_game; }
    RecordingOwner& Owner() { return _owner; }
    AnimationManager& Nested() { return *_board->GetSecondaryAnim(); }
    AnimationManager& Screen() { return *_manager; }
    Framework& App() { return *_framework; }
    unsigned Now() const { return _now; }

    // One frame as the framework runs it: the nested screen's world, the
    // primary one's (with the scripts), then both paintings.
    void Frame();
    void RunFor(unsigned ms);
    // Frames until the play script is in the state (and no change is
    // pending); false after maxMs.
    bool RunUntilState(int state, unsigned maxMs = 30000);
    // Frames until the play script enters the state (from now on); false
    // after maxMs.
    bool RunUntilEntered(int state, unsigned maxMs = 30000);
    // Frames until the player may move again: the play script waits in its
    // player's turn, the spaces take clicks and no swap is under way;
    // false after maxMs.
    bool RunUntilTurnEnds(unsigned maxMs = 30000);
    // A press and release on a cell, as the nested screen gets them.
    void Click(int column, int row);
    // A press on one cell dragged out onto another, then released.
    void Drag(int column, int row, int toColumn, int toRow);
    Pt CellCentre(int column, int row);
    // Lays out types as Fixture::Set does, members included, with every
    // item at rest on its space.
    void Set(const std::vector<std::string>& rowsBottomFirst);
    // The play's states the script entered lately, in order.
    const std::vector<int>& States() { return _board->GetScript()->GetStateHistory(); }

    // The test's own folder, for files a test writes.
    const std::string& Folder() const { return _folder; }

private:
    std::unique_ptr<testsupport::TempDir> _dir;
    std::string _folder;
    std::string _oldDir;
    bool _shipped;
    SDL_Surface* _screen = nullptr;
    std::unique_ptr<Framework> _framework;
    std::unique_ptr<AnimationManager> _manager;
    std::unique_ptr<HostScript> _host;
    RecordingOwner _owner;
    std::unique_ptr<OrbelGame> _game;
    OrbelBoard* _board = nullptr;
    unsigned _now = 1;
};

// The neutral position of the rules tests: type 2 + (column + 2 row) mod 4,
// as rows of letters (a = 2), bottom first. No three of a kind anywhere.
std::string NeutralRow(int row, int columns = OrbelBoard::kColumns);
std::vector<std::string> Neutral();
// How often the sound stands in a board's sound log.
int Count(const std::vector<wstring16>& log, const char16* sound);
// The play script entered the state at some time.
bool Entered(ScreenBoard& b, int state);

// The test window's input focus (every board starts with it).
void SetInputFocus(bool focus);

// A board without refill ready for the player, with a known position laid
// out and its sound log cleared.
std::unique_ptr<ScreenBoard> Ready(const std::string& keys = "", const std::string& layout = "",
                                  std::vector<std::string> rows = Neutral(), bool shippedArt = false);

// The keys of a score display like the shipped boards' (it needs the
// shipped fonts) and of their pop-up points.
std::string ScoreKeys();

// A definition with a full board of plain spaces and four ordinary types,
// plus the given keys, in section [test].
std::string PlainDefinition(const std::string& keys = "", const std::string& layout = "");

}  // namespace boardtest
