// The player's progress through the tree: the best score of every board in
// each game mode with the running totals and the all-players best, the seed
// a board was started with, the generations open, the board the Enter key
// picks, the story buttons offered and the scroll to the generation being
// played. Every record reaches the disk when it is made.
#include "familytree/FamilyTree.h"

#include <vector>

#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "core/ConfigFilePlayers.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Resources.h"

namespace {

const char16* const kStats = u"stats";
const char16* const kEmperor = u"EmperorIxtovalII";
constexpr int kExpertMode = 2;
constexpr int kGenerations = 12;
constexpr int kTablets = 5;

int Number(ConfigFile* cfg, const wstring16& section, const wstring16& key)
{
    return FamilyMemberConfig::NumberToInt(cfg->Value(section, key, 0));
}

wstring16 ModeKey(const wstring16& key, int gameMode)
{
    return gameMode == kExpertMode ? key + u"Expert" : key;
}

}  // namespace

// ---------------------------------------------------------------- recording

void FamilyTree::SaveBoardScore(int score, int gameMode, bool tutorial)
{
    ConfigFile* player = PlayerFile();
    if (!player || _selectedNodeName.empty() || _currentBoardName.empty())
        return;
    const wstring16 section = u"familytree_" + _selectedNodeName;
    const wstring16 key = ModeKey(_currentBoardName, gameMode);
    const bool wasWon = player->ValueExists(section, key);
    const int old = Number(player, section, key);
    // A first win counts even when curses took the score to 0 or below: the
    // board is completed, with a best of 0 that any later score beats.
    const int best = wasWon ? old : 0;
    if (score > best || !wasWon) {
        const int kept = score > best ? score : best;
        if (!wasWon)
            _boardJustCompleted = true;
        player->Write(section, key, kept);
        const wstring16 total = ModeKey(u"totalScore", gameMode);
        player->Write(kStats, total, Number(player, kStats, total) + kept - best);
        // A board counts once per mode, as a lesson or as a board.
        if (!wasWon) {
            const wstring16 count = ModeKey(tutorial ? u"totalTutorials" : u"totalBoards", gameMode);
            player->Write(kStats, count, Number(player, kStats, count) + 1);
            AskAllBoardsCompletedSound(gameMode);
        }
    }
    // Every player's best lives in the players list.
    ConfigFilePlayers* players = _gameScript ? _gameScript->GetPlayersConfig() : nullptr;
    if (players && score > Number(players, section, key)) {
        players->Write(section, key, score);
        players->Write(section, key + u"By", players->GetCurrentPlayer());
        players->Flush();
    }
    player->Flush();
}

void FamilyTree::SaveBoardSeed(int seed, int gameMode)
{
    ConfigFile* player = PlayerFile();
    if (!player || _selectedNodeName.empty() || _currentBoardName.empty())
        return;
    player->Write(u"familytree_" + _selectedNodeName, ModeKey(_currentBoardName, gameMode) + u"_seed", seed);
    player->Flush();
}

void FamilyTree::OpenGeneration(int generation)
{
    if (generation == _pendingGeneration)
        return;
    _pendingGeneration = -1;
    if (generation <= 0 || IsGenerationOpen(generation) || !PlayerFile())
        return;
    _pendingGeneration = generation;
    MarkGenerationOpen(generation);
}

void FamilyTree::MarkGenerationOpen(int generation)
{
    ConfigFile* player = PlayerFile();
    if (!player || IsGenerationOpen(generation))
        return;
    player->Write(u"familytree", TextFormat::Format(u"generation%d", generation), 1);
    player->Flush();
}

// ---------------------------------------------------------------- queries

bool FamilyTree::AreMemberBoardsCompleted(const wstring16& member, bool expert)
{
    FamilyTreeNode* card = GetNode(member);
    return card && AreAllBoardsCompleted(card, expert);
}

bool FamilyTree::IsSelectedNodeComplete() const
{
    return _selectedNode && PuzzlesComplete(_selectedNode);
}

bool FamilyTree::IsEmperorNodeSelected() const
{
    return _selectedNode && _selectedNode->GetMemberName() == kEmperor;
}

bool FamilyTree::ShowsGenerationCutScene(int id) const
{
    if (id > kOpeningStoryButton)
        return false;
    if (_cfg && _cfg->ValueInRange(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", 0, 0, 1) &&
        _rootGeneration > id)
        return false;
    if (!_gameScript)
        return false;
    const wstring16 story = GetStoryName(id);
    return _gameScript->IsEverythingUnlocked() || (!story.empty() && _gameScript->WasCutSceneSeen(story));
}

// ---------------------------------------------------------------- the board being played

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

void FamilyTree::PlayNextBoardOfSelectedNode()
{
    FamilyTreeNode* card = _selectedNode;
    if (!card || !_gameScript)
        return;
    const bool expert = GameMode() == kExpertMode;
    // The boards that can be clicked now (a locked one cannot).
    std::vector<OrbelBoard*> playable;
    for (int n = 1; n <= FamilyMemberConfig::kSeriesLength; ++n) {
        const wstring16 name = card->GetBoardName(n);
        if (name.empty())
            break;
        OrbelBoard* board = _gameScript->FindBoard(name, true);
        if (!board || !board->AllowInput())
            continue;
        playable.push_back(board);
        // In expert mode the lessons are not offered again.
        const bool open = expert ? !IsBoardCompleted(_selectedNodeName, name, true) && !board->IsTutorialBoard()
                                 : !IsBoardCompleted(_selectedNodeName, name, false);
        if (open) {
            board->Clicked(nullptr, 0);
            return;
        }
    }
    // Every playable board is won: one of them by chance. Only those are
    // drawn, so the key never lands on a locked board and does nothing.
    if (playable.empty())
        return;
    playable[size_t(Framework::RandInt(1, int(playable.size())) - 1)]->Clicked(nullptr, 0);
}

void FamilyTree::AnnounceAllBoardsComplete()
{
    if (_allBoardsCompleteAtPreviewClick || !_gameScript || !_gameScript->AllBoardsComplete())
        return;
    _gameScript->ShowIxtovalBoardsUnlockedText();
    _gameScript->ScrollTreeForEvent();
}

void FamilyTree::StartClosingStory()
{
    if (_gameScript)
        _gameScript->StartClosingStory();
}

// ---------------------------------------------------------------- revealing generations

void FamilyTree::ScrollToCurrentGeneration()
{
    if (!_cfg)
        return;
    ConfigFile* player = PlayerFile();
    for (int g = kGenerations; g >= 1; --g) {
        const wstring16 section = TextFormat::Format(u"nodesGeneration%d", g);
        const int members = _cfg->ValueInRange(section, u"numNodes", 0, 0, FamilyMemberConfig::kMostMembers);
        for (int i = 1; i <= members; ++i) {
            const wstring16 name = _cfg->Value(section, TextFormat::Format(u"%d", i), u"");
            FamilyTreeNode* card = name.empty() ? nullptr : GetNode(name);
            if (!card)
                continue;
            for (int n = 1; n <= card->GetBoardCount(); ++n) {
                if (IsBoardCompleted(name, card->GetBoardName(n), false))
                    continue;
                // The first member with a board still to win: the tree
                // shows that generation (the youngest is shown already).
                if (g != kGenerations)
                    AutoScrollToGeneration(g, nullptr, 0);
                return;
            }
            if (name == kEmperor && player) {
                // A tablet still in the bar (the state a missing record
                // reads as) is a piece to place on the emperor's back.
                for (int t = 1; t <= kTablets; ++t) {
                    const wstring16 key = TextFormat::Format(u"img_tablet%d", t);
                    if (FamilyMemberConfig::NumberToInt(player->Value(u"inventory", key, 1)) == 1) {
                        AutoScrollToGeneration(g, nullptr, 0);
                        return;
                    }
                }
            }
        }
    }
}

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

