// The boards on the game screen, in play and as the family tree's previews,
// and the screen objects the game screen owns beside them.
#include <algorithm>

#include "board/OrbelBoard.h"
#include "flow/GameScript.h"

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

void GameScript::ShowBoards(bool)
{
    // Boards are shown and hidden by their screen members, which the board
    // on screen brings; the model alone has nothing to show.
}

void GameScript::UpdateBoardPreviews(bool)
{
    // The check marks go onto the family tree's previews; without a tree
    // there are none.
}

void GameScript::DeleteBoards(bool all)
{
    std::vector<OrbelBoard*> kept;
    while (!_boards.empty()) {
        OrbelBoard* board = _boards.front();
        _boards.erase(_boards.begin());
        if (board->IsPreview() && !all) {
            kept.push_back(board);
            continue;
        }
        delete board;
    }
    _boards = kept;
}

void GameScript::OnBoardExit(OrbelBoard*)
{
    // The way back from a board to the family tree comes with the tree.
}

// The screen objects below come with their own classes; until then there
// is nothing to delete and the pointers stay null.
void GameScript::DeleteFamilyTree()
{
    _familyTree = nullptr;
}

void GameScript::DeleteInventory()
{
    _inventory = nullptr;
}

void GameScript::DeleteBoardPanelAndHints()
{
    _boardPanel = nullptr;
    _hints = nullptr;
}

void GameScript::StartGameThread() {}

void GameScript::StopGameThread() {}
