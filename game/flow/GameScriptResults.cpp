// A finished board's result and the player's progress: the score, the seed
// and the generation a won board hands to the family tree, the seen marks
// it leaves, and the totals, completion and game mode the boards, the tree
// and the inventory bar ask about. Nothing is cached: every answer is read
// from the player file at the time of the question.
#include <algorithm>

#include "board/OrbelBoard.h"
#include "core/ConfigFile.h"
#include "familytree/FamilyTree.h"
#include "flow/GameScript.h"
#include "stage/Resources.h"

namespace {

const char16* const kStats = u"stats";

int Stat(ConfigFile* file, const char16* key)
{
    return file ? int(double(file->Value(kStats, key, 0))) : 0;
}

}  // namespace

int GameScript::GetBoardsTotal()
{
    ConfigFile* boards = Resources::GetCfg(u"CFG_BOARDS");
    return boards ? int(double(boards->Value(u"boards", u"total", u"NoDefault"))) : 0;
}

int GameScript::GetTotalScore()
{
    return Stat(_playerFile, u"totalScore") + Stat(_playerFile, u"totalScoreExpert");
}

int GameScript::GetTotalBoards()
{
    return Stat(_playerFile, u"totalBoards") + Stat(_playerFile, u"totalBoardsExpert");
}

int GameScript::GetTotalTutorials()
{
    return Stat(_playerFile, GetGameMode() == kGameModeExpert ? u"totalTutorialsExpert" : u"totalTutorials");
}

bool GameScript::IsGameComplete()
{
    return _cheatCompleteAll || Stat(_playerFile, u"complete") >= 1;
}

bool GameScript::IsExpertModeComplete()
{
    return Stat(_playerFile, u"complete") >= 2;
}

bool GameScript::AllBoardsComplete()
{
    // The last six boards of the two modes together may stay unplayed.
    return _cheatCompleteAll || (_playerFile && GetTotalBoards() >= 2 * GetBoardsTotal() - 6);
}

int GameScript::GetCompletionPercent()
{
    const int total = GetBoardsTotal();
    const int played = GetTotalBoards();
    // Without a number of boards nothing can be a share of it: nothing
    // played reads 0 %, anything played the least share, 1 %.
    if (total <= 0) {
        return played > 0 ? 1 : 0;
    }
    // Normal and expert boards together make 100 %.
    const int percent = int(static_cast<long long>(played) * 100 / (static_cast<long long>(total) * 2));
    if (percent >= 50 && !IsGameComplete()) {
        return 49;
    }
    if (percent >= 100 && !IsExpertModeComplete()) {
        return 99;
    }
    if (percent == 0 && played > 0) {
        return 1;
    }
    return std::min(percent, 100);
}

// ---------------------------------------------------------------------------
// a finished board

void GameScript::SaveBoardSeed(OrbelBoard* board)
{
    if (!board || !_familyTree || _familyTree->GetCurrentBoardName() != board->GetBoardName()) {
        return;
    }
    _familyTree->SaveBoardSeed(board->GetSeed(), board->GetGameMode());
}

void GameScript::RecordBoardResult(OrbelBoard* board)
{
    SetCursorMode(1);
    if (!board || !_familyTree) {
        return;
    }
    if (_familyTree->GetCurrentBoardName() == board->GetBoardName()) {
        // A board played with hints (its hint level, the member's setting it
        // was started with) is a tutorial; it opens no generation.
        const int hints = board->GetHelpAgainWanted();
        _familyTree->SaveBoardScore(board->GetScore(), board->GetGameMode(), hints > 0);
        // Generation 1 is the last: a board won there opens none (and the
        // one still waiting to be revealed stays pending).
        if (hints == 0 && _familyTree->GetSelectedGeneration() > 1) {
            _familyTree->OpenGeneration(_familyTree->GetSelectedGeneration() - 1);
        }
        if (PrepareAwardImage(board)) {
            MarkPieceAwarded(_awardImageName);
        }
        _awardImageName.clear();
        MarkBoardTypeSeen(board->GetBoardType());
    }
    MarkCutSceneSeen(u"story_opening");
}
