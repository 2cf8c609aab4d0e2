// The player's progress on the tree and the game screen's events around a
// board: the best scores and running totals a won board leaves, the seed it
// was started with, the generation it opens and how that generation is
// revealed, the board chosen on the zoomed card and the fade-out to play it.
// The board previews and their dialog keep their first forms here until
// they are built; the strips' reveal and the cards' appear effect are in
// FamilyTreeStrips.cpp and FamilyTreeCardEffects.cpp.
#include "familytree/FamilyTree.h"

#include "app/Framework.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

const char16* const kStats = u"stats";
const char16* const kEmperor = u"EmperorIxtovalII";
constexpr int kExpertMode = 2;
constexpr int kPlayFadeMs = 1000;

int Number(ConfigFile* cfg, const wstring16& section, const wstring16& key)
{
    return int(double(cfg->Value(section, key, 0)));
}

wstring16 ModeKey(const wstring16& key, int gameMode)
{
    return gameMode == kExpertMode ? key + u"Expert" : key;
}

// The board's definition marks it as a lesson.
bool IsTutorialBoard(const wstring16& board)
{
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    return boards && int(double(boards->Value(board, u"boardTutorial", 0))) != 0;
}

}  // namespace

// ---------------------------------------------------------------- results

void FamilyTree::SaveBoardScore(int score, int gameMode, bool tutorial)
{
    ConfigFile* player = PlayerFile();
    if (!player || _selectedNodeName.empty() || _currentBoardName.empty())
        return;
    const wstring16 section = u"familytree_" + _selectedNodeName;
    const wstring16 key = ModeKey(_currentBoardName, gameMode);
    const bool wasWon = player->ValueExists(section, key);
    const int old = Number(player, section, key);
    // A first win counts even at a score of 0 or less (curses can take the
    // score below zero); later plays only raise the best.
    if (score > old || !wasWon) {
        if (!wasWon)
            _boardJustCompleted = true;
        player->Write(section, key, score);
        const wstring16 total = ModeKey(u"totalScore", gameMode);
        player->Write(kStats, total, Number(player, kStats, total) + score - old);
        // A board counts once per mode, as a tutorial or as a board.
        if (!wasWon) {
            const wstring16 count = ModeKey(tutorial ? u"totalTutorials" : u"totalBoards", gameMode);
            player->Write(kStats, count, Number(player, kStats, count) + 1);
        }
    }
    // The best of every player lives in the player list, written with it.
    ConfigFilePlayers* players = _gameScript ? _gameScript->GetPlayersConfig() : nullptr;
    if (players && score > Number(players, section, key)) {
        players->Write(section, key, score);
        players->Write(section, key + u"By", players->GetCurrentPlayer());
    }
    player->Flush();
}

void FamilyTree::SaveBoardSeed(int seed, int gameMode)
{
    ConfigFile* player = PlayerFile();
    if (!player || _selectedNodeName.empty() || _currentBoardName.empty())
        return;
    player->Write(u"familytree_" + _selectedNodeName, ModeKey(_currentBoardName, gameMode) + u"_seed", seed);
    // Every record of the file reaches the disk when it is made.
    player->Flush();
}

void FamilyTree::OpenGeneration(int generation)
{
    if (generation == _pendingGeneration)
        return;
    _pendingGeneration = -1;
    ConfigFile* player = PlayerFile();
    if (generation <= 0 || !player || IsGenerationOpen(generation))
        return;
    _pendingGeneration = generation;
    player->Write(u"familytree", TextFormat::Format(u"generation%d", generation), 1);
    player->Flush();
}

void FamilyTree::PrepareCurrentPuzzlePiece()
{
    _currentPuzzlePieceImage.clear();
    _currentBoardHints = 0;
    if (!_selectedNode)
        return;
    const int n = _selectedNode->FindBoardIndex(_currentBoardName);
    if (n <= 0)
        return;
    _currentPuzzlePieceImage = _selectedNode->GetBoardAwardImage(n);
    _currentBoardHints = _selectedNode->GetBoardHints(n);
}

bool FamilyTree::IsSelectedNodeComplete() const
{
    return _selectedNode && _selectedNode->IsPuzzleComplete() && _selectedNode->IsBackPuzzleComplete();
}

bool FamilyTree::IsEmperorNodeSelected() const
{
    return _selectedNode && _selectedNode->GetMemberName() == kEmperor;
}

void FamilyTree::StartClosingStory()
{
    if (_gameScript)
        _gameScript->StartClosingStory();
}

// ---------------------------------------------------------------- a generation opens

bool FamilyTree::ScrollToPendingGeneration()
{
    if (_pendingGeneration <= 0) {
        _pendingGeneration = -1;
        return false;
    }
    // The scroll's end cues the screen, which goes on to the reveal.
    AutoScrollToGeneration(_pendingGeneration, dynamic_cast<CueListener*>(_gameScript), 0);
    return true;
}

bool FamilyTree::FinishGenerationOpening()
{
    const bool pending = _pendingGeneration >= 1;
    if (pending) {
        _holdNewNodes = true;
        CreateNodes();
        _holdNewNodes = false;
    }
    _pendingGeneration = -1;
    return pending;
}

void FamilyTree::ScrollToCurrentGeneration() {}

// ---------------------------------------------------------------- the zoomed card's boards

void FamilyTree::CreateBoardPreviews()
{
    _previewsBuilt = true;
}

bool FamilyTree::MoveBoardPreviewsIntoPlace()
{
    return false;
}

void FamilyTree::UpdateLockedBoardPreviews() {}

void FamilyTree::AddCheckmarksToBoardPreviews() {}

void FamilyTree::AllowBoardPreviewsInput(bool) {}

void FamilyTree::CloseBoardPreviewDialog(bool hold)
{
    _holdPreviewInput = hold;
    _currentBoardName.clear();
    // Without a preview to fly home the card takes its input back now,
    // as it would once the preview has arrived.
    if (!hold)
        SetSelectedNodeInputState(true, true);
}

void FamilyTree::PlayNextBoardOfSelectedNode()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card || !_gameScript || !_currentBoardName.empty())
        return;
    const bool expert = _gameScript->GetGameMode() == kExpertMode;
    const int count = card->GetBoardCount();
    int chosen = 0;
    for (int n = 1; n <= count && chosen == 0; ++n) {
        const wstring16 name = card->GetBoardName(n);
        if (name.empty())
            break;
        // In expert mode the lessons are not offered again.
        if (expert && IsTutorialBoard(name))
            continue;
        if (!IsBoardCompleted(_selectedNodeName, name, expert))
            chosen = n;
    }
    if (chosen == 0 && count > 0)
        chosen = Framework::RandInt(1, count);
    const wstring16 name = chosen > 0 ? card->GetBoardName(chosen) : wstring16();
    if (name.empty())
        return;
    _currentBoardName = name;
    _chosenBoardIndex = chosen;
    _allBoardsCompleteAtPreviewClick = _gameScript->AllBoardsComplete();
    _specialRevealFlag = card->GetSpecialRevealFlag(chosen);
    _specialRevealPosition = card->GetSpecialRevealPosition(chosen);
    _specialRevealCenter = card->GetSpecialRevealCenter(chosen);
    _puzzlePieceOffset = card->GetPuzzlePieceOffset(chosen);
    PrepareCurrentPuzzlePiece();
    SetSelectedNodeInputState(false, false);
    _gameScript->SetMenuButtonEnabled(false);
    _hideBoardsAfterFade = true;
    _stateAfterFade = FamilyTreeHost::kBoardStarting;
    FadeOutToPlayBoard();
}

// ---------------------------------------------------------------- the fade-out to play

void FamilyTree::FadeOutToPlayBoard()
{
    Cast* cast = _gameScript ? _gameScript->GetGameCast() : nullptr;
    AnimationManager* screen = cast ? cast->GetAnimationManager() : nullptr;
    if (!screen) {
        Cue(nullptr, 8, 0);
        return;
    }
    screen->SetMasterInput(false);
    screen->SetFadePriority(-2);
    if (_slider)
        _slider->FadeOut();
    // A fade that cannot start would never end: its end is taken now.
    if (!screen->FadeOut(kPlayFadeMs, this, true))
        Cue(nullptr, 8, 0);
}

void FamilyTree::Cue(CastMember* sender, int code, int /*id*/)
{
    if (code == CUE_CYCLE_ENDED) {
        OnStripRevealEnded(sender);
        return;
    }
    if (code == CUE_MOVE_ENDED) {
        // Every scroll that names the tree ends with the tree's music.
        if (_gameScript)
            _gameScript->ControlMusic(1, 15000, 2000, 1.0f);
        if (sender == &_autoScroll && _gameScript)
            _gameScript->AutoScrollEnded();
        return;
    }
    if (code != 8)
        return;
    if (_hideBoardsAfterFade && _gameScript) {
        _gameScript->ShowBoards(false);
        _gameScript->UpdateBoardPreviews(false);
    }
    _hideBoardsAfterFade = false;
    HideAll();
    if (_stateAfterFade >= 0 && _gameScript)
        _gameScript->ChangeScreenState(_stateAfterFade, 0);
    _stateAfterFade = -1;
}
