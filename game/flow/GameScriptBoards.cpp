// The boards on the game screen, in play and as the family tree's previews,
// the board started from the tree, a board's story-win dialog, the screen
// objects the game screen owns beside them, and the worker thread that
// builds the boards' image sets.
#include <SDL/SDL.h>

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelGame.h"
#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTree.h"
#include "flow/CutScene.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "flow/GameThread.h"
#include "hints/PopupHintsManager.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace {

const char16* const kBoardAppear = u"CFG_ORBELBOARDAPPEAR";
constexpr int kBoardAppearState = 10;
constexpr int kBoardPriority = 70;
// How often StopGameThread looks whether the worker has ended.
constexpr int kStopPollMs = 10;

}  // namespace

// ---------------------------------------------------------------------------
// the list

void GameScript::AddBoard(OrbelBoard* board)
{
    if (board) {
        _boards.push_back(board);
    }
}

OrbelBoard* GameScript::FindBoard(const wstring16& name, bool includePreviews)
{
    for (OrbelBoard* board : _boards) {
        if ((includePreviews || !board->IsPreview()) && board->GetBoardName() == name) {
            return board;
        }
    }
    return nullptr;
}

void GameScript::ShowBoards(bool show)
{
    for (OrbelBoard* board : _boards) {
        board->Show(show);
    }
}

void GameScript::UpdateBoardPreviews(bool flag)
{
    if (!_familyTree)
        return;
    for (OrbelBoard* board : _boards) {
        if (board->IsPreview())
            _familyTree->AddBoardCheckmark(board, flag);
    }
}

void GameScript::DeleteBoards(bool all)
{
    DeleteBoardsWhere([all](OrbelBoard* board) { return all || !board->IsPreview(); });
}

void GameScript::DeleteBoardPreviews()
{
    if (_familyTree)
        _familyTree->LetBoardPreviewsGo();
    DeleteBoardsWhere([](OrbelBoard* board) { return board->IsPreview(); });
}

void GameScript::DeleteBoardsWhere(const std::function<bool(OrbelBoard*)>& goes)
{
    std::vector<OrbelBoard*> kept;
    std::vector<wstring16> pictures;
    while (!_boards.empty()) {
        OrbelBoard* board = _boards.front();
        _boards.erase(_boards.begin());
        if (!goes(board)) {
            kept.push_back(board);
            continue;
        }
        // A dialog still up goes with its board, without moving the board
        // on (and without the board's music cue, which would cut the tree's).
        if (board->GetCutScene()) {
            ClearCutScene(board->GetCutScene(), false);
            board->ForgetCutScene();
        }
        if (!board->IsPreview())
            pictures.insert(pictures.end(), {board->GetBackingName(), board->GetSpaceSheetName(), board->GetShadowName()});
        else
            _previewPictures.insert(_previewPictures.end(),
                                    {board->GetBackingName(), board->GetSpaceSheetName(), board->GetShadowName()});
        // Off the list first: whatever the board reports from now on is no
        // longer heard (OnBoardExit ignores boards it does not list).
        board->RealignItems();
        // A preview's check marks, lock and glow stand in the tree's cast.
        board->DeleteBoardImages();
        if (_destroying) {
            // The controller itself is going: the board's play script, which
            // runs under it, and its spaces go now; the cast deletes the
            // rest of the board after the controller is gone.
            board->SetActive(false);
            board->DeleteAttachedMembers(false);
        }
        Cast::SafeDelete(board->GetCast(), board);
    }
    _boards = kept;
    ReleaseBoardPictures(pictures);
    // The rare sounds a played board made when it first played them go
    // with it; the next board that plays one makes it again.
    if (!pictures.empty())
        Resources::PurgeDelayedSounds(u"CFG_AUDIO", u"GameSounds");
}

void GameScript::LetLeftBoardsPicturesGo()
{
    bool released = false;
    for (OrbelBoard* board : BoardsInPlay()) {
        if (!board->LetPicturesGo())
            continue;
        released = true;
        // Its art set's sheets leave the registry, and go with the last
        // picture over them; the next board of that set makes them again.
        for (const wstring16& name : {board->GetBackingName(), board->GetSpaceSheetName(), board->GetShadowName()})
            if (!name.empty() && Resources::CanRemakeImageResource(name))
                Resources::PurgeImageResource(name);
    }
    if (!released)
        return;
    // What the board showed last (its big texts, the tally) and whatever
    // else nothing draws now goes too; the story-win dialog and the award
    // show make their own pictures. Not while the builder thread makes
    // images from the registry.
    if (!IsBuildRequested())
        Resources::PurgeUndrawnImageResources();
    ReturnFreedMemory();
}

void GameScript::ReleaseBoardPictures(const std::vector<wstring16>& names)
{
    // A played board's backing, spaces and shadows are its art set's, some
    // megabytes that the tree waiting for the next choice does not draw:
    // they go with the board and the next board of that set makes them
    // again. Those a preview still shows, and sheets that only code put in
    // the registry (nothing to make them again from), stay.
    for (const wstring16& name : names) {
        if (name.empty() || !Resources::CanRemakeImageResource(name))
            continue;
        bool shown = false;
        for (OrbelBoard* board : _boards)
            shown = shown || board->GetBackingName() == name || board->GetSpaceSheetName() == name ||
                    board->GetShadowName() == name;
        if (!shown)
            Resources::PurgeImageResource(name);
    }
}

// ---------------------------------------------------------------------------
// the board started from the tree

void GameScript::StartBoard()
{
    const wstring16 name = _familyTree ? _familyTree->GetCurrentBoardName() : wstring16();
    const int art = GenerationToIndex(_currentGeneration);
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    OrbelBoard* board = nullptr;
    OrbelGame* sets = name.empty() ? nullptr : GetBoardImageSets();
    if (name.empty() || !boards || boards->GetKeysInSection(name).empty() || !sets) {
        DebugVar2(-1, u"The board \"%ls\" cannot be started (no such board in CFG_BOARDS, or no image sets)",
                  name.c_str());
    } else {
        const int size = int(double(boards->Value(name, u"backingSize", 1.0)));
        const wstring16 backing = static_cast<wstring16>(
            boards->Value(name, u"backingImg", TextFormat::Format(u"img_boardbacking%d_%d", art, size)));
        board = new OrbelBoard(_game, sets, this, GetCast(), name, art, backing, this, 0, nullptr,
                               _familyTree->GetSelectedNodeName(), _familyTree->GetChosenBoardIndex(),
                               kBoardPriority);
    }
    if (!board) {
        ChangeState(kBoardsLeaving);
        return;
    }
    SendAmbientEvent(1);
    // The member's hint level for the board: not 0 on the lesson boards.
    board->SetHelpAgainWanted(_familyTree->GetCurrentBoardHints());
    // The tablet reveal of the chosen preview goes with the board played.
    board->SetSpecialReveal(_familyTree->GetSpecialRevealFlag(), _familyTree->GetSpecialRevealPosition(),
                            _familyTree->GetSpecialRevealCenter(), _familyTree->GetPuzzlePieceOffset());
    board->Move(board->GetBackingScreenPos().x, board->GetBackingScreenPos().y, true);
    board->SetAlpha(0);
    board->Hide();
    AddBoard(board);
    // The appear animation's cue point 10 starts the play.
    if (ConfigFile* appear = AnimationServices::Get().GetCfg(kBoardAppear)) {
        board->ContinueAnimation(appear, this, kBoardAppearState, 1);
        AwaitCue(u"the board's entrance", [this, board] {
            board->SetAlpha(255);
            board->Show();
            ChangeState(kBoardPlay);
        }, kTransitionCueWaitMs);
    } else {
        DebugVar2(-1, u"%ls is not registered: the board shows without its entrance", kBoardAppear);
        board->SetAlpha(255);
        board->Show();
        ChangeState(kBoardPlay);
    }
}

// ---------------------------------------------------------------------------
// a board's story-win dialog

CutScene* GameScript::StartCutScene(const wstring16& configName, Script* listener, int textSet, int nextState,
                                    int priority)
{
    Cast* cast = GetGameCast();
    if (!cast || !Resources::GetCfg(configName)) {
        return nullptr;
    }
    ClearCutScene(_boardCutScene, false);
    _boardCutScene = new CutScene(cast, configName, listener, textSet, nextState, priority);
    return _boardCutScene;
}

void GameScript::ClearCutScene(CutScene* scene, bool notify)
{
    // Only the dialog made here: a board may still hold one the screen
    // already took away.
    if (!scene || scene != _boardCutScene) {
        return;
    }
    _boardCutScene = nullptr;
    scene->Clear(notify);
    if (Cast* cast = scene->GetCast()) {
        cast->SafeDelete(scene);
    }
}

// ---------------------------------------------------------------------------
// the screen objects beside the boards

void GameScript::DeleteFamilyTree()
{
    if (!_familyTree) {
        return;
    }
    _familyTree->SetShuttingDown(_destroying);
    delete _familyTree;
    _familyTree = nullptr;
}

void GameScript::DeleteBoardPanelAndHints()
{
    if (_boardPanel) {
        Cast::SafeDelete(_boardPanel->GetCast(), _boardPanel);
    }
    _boardPanel = nullptr;
    // Its balloons still up leave their cast with it.
    delete _hints;
    _hints = nullptr;
}

// ---------------------------------------------------------------------------
// the board image builder thread

void GameScript::StartGameThread()
{
    if (_gameThread) {
        return;
    }
    _gameThread = new GameThread(this);
    _gameThread->Start();
    _gameThread->Pause();
}

void GameScript::StopGameThread()
{
    if (!_gameThread) {
        return;
    }
    _gameThread->Stop();
    while (_gameThread->IsExecuting()) {
        SDL_Delay(kStopPollMs);
    }
    // The destructor joins the thread, so nothing it did is still running.
    delete _gameThread;
    _gameThread = nullptr;
}

void GameScript::BuildOrbelGame()
{
    // The sets are stored before the request is cleared: the main thread
    // sees the sets once it sees no request. The thread pauses before the
    // request is cleared, so that a new request, which the main thread makes
    // only once it sees none, resumes it after this pause and is not lost.
    if (_buildRequest == 1 && !_orbelGame) {
        _orbelGame = new OrbelGame(this);
    }
    if (_gameThread) {
        _gameThread->Pause();
    }
    _buildRequest = 0;
}

void GameScript::RequestBoardImageSets()
{
    if (_orbelGame || _buildRequest > 0) {
        return;
    }
    StartGameThread();
    // The request is set before the thread wakes to read it.
    _buildRequest = 1;
    _gameThread->Resume();
}

OrbelGame* GameScript::GetBoardImageSets()
{
    // The states ask for the sets ahead of the first preview or board and
    // wait for them frame by frame (125, 135), so the sets are there when
    // asked for. A way that did not ask ahead waits here for the worker, and
    // the screen stands still meanwhile: that is logged.
    RequestBoardImageSets();
    const Uint32 waitStart = SDL_GetTicks();
    while (!_orbelGame && _buildRequest > 0 && _gameThread && _gameThread->IsExecuting()) {
        SDL_Delay(kStopPollMs);
    }
    if (const Uint32 waited = SDL_GetTicks() - waitStart; waited >= Uint32(kStopPollMs))
        DebugVar2(-1, u"The screen stood still %u ms waiting for the boards' image sets", unsigned(waited));
    // No worker to build them (it could not start): built here.
    if (!_orbelGame && _buildRequest > 0 && !(_gameThread && _gameThread->IsExecuting())) {
        _orbelGame = new OrbelGame(this);
        _buildRequest = 0;
    }
    return _orbelGame;
}

namespace {

// Every sheet the sets draw: those of the images made so far (the others
// are made, with their sheets, when first asked for).
std::vector<const ImageResource*> SheetsOf(OrbelGame& sets)
{
    const std::vector<Image*> images = sets.GetMadeImages();
    std::vector<const ImageResource*> sheets;
    for (Image* image : images) {
        if (image && image->GetImageResource()) {
            sheets.push_back(image->GetImageResource());
        }
    }
    return sheets;
}

}  // namespace

void GameScript::ReleaseBoardImageSets()
{
    // Only while the worker is idle (no request) and no board points to them.
    if (_buildRequest > 0 || !_boards.empty()) {
        return;
    }
    const bool released = _orbelGame || !_previewPictures.empty();
    if (OrbelGame* sets = _orbelGame.exchange(nullptr)) {
        const std::vector<const ImageResource*> sheets = SheetsOf(*sets);
        delete sets;
        // Sheets another Image still draws (the tree's, an inventory piece) stay.
        Resources::PurgeUndrawnImageResources(sheets);
    }
    // The art the gone previews showed (backings and spaces of their set):
    // the next card's previews make what they draw again.
    ReleaseBoardPictures(_previewPictures);
    _previewPictures.clear();
    if (released) {
        // The sets and the previews were thousands of small blocks: their
        // pages go back instead of staying with the heaps.
        ReturnFreedMemory();
    }
}

void GameScript::ReturnFreedMemory()
{
    if (_game) {
        _game->ReturnFreedMemoryAfterFrame();
    }
}
