// The game screen and its inventory bar: the bar comes and goes with the
// tree screen (and again for another player), opens for a zoomed card and
// closes after it, holds the awarded pieces, and the developer commands
// fill it with the zoomed member's pieces.
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "flow/GameScript.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/Cast.h"

namespace {

// The developer commands stop at this many pieces.
constexpr int kMostCheatPieces = 100;

}  // namespace

void GameScript::CreateInventory()
{
    DeleteInventory();
    _inventory = new Inventory(this);
}

void GameScript::DeleteInventory()
{
    if (!_inventory) {
        return;
    }
    Cast::SafeDelete(_inventory->GetCast(), _inventory);
    _inventory = nullptr;
}

void GameScript::OpenInventory()
{
    if (!_inventory) {
        return;
    }
    _pieceUseMarked = false;
    _inventory->Appear(true, true, -1);
}

void GameScript::CloseInventory()
{
    if (_inventory) {
        _inventory->Disappear(true, false, -1);
    }
}

bool GameScript::CanReceivePiece(const wstring16& name)
{
    return _inventory && !_inventory->HasPiece(name);
}

void GameScript::MarkPieceAwarded(const wstring16& name)
{
    if (_inventory) {
        _inventory->MarkPieceAwarded(name, _gameMode);
    }
}

// The piece lands where the show left it, in the panel's coordinates; the
// bar's layout then takes it to its place.
void GameScript::AddAwardedPieceToInventory(const wstring16& name, int x, int y)
{
    if (!_inventory) {
        return;
    }
    const Pt panel = _inventory->GetPanelPos();
    _inventory->AddPiece(name, _gameMode, x - (_inventory->GetX() + panel.x), y - (_inventory->GetY() + panel.y));
}

void GameScript::CloseInventoryAfterAward()
{
    if (_inventory) {
        _inventory->Disappear(true, false, kAward);
        AwaitCue(u"the satchel bar's closing", kAward, kTransitionCueWaitMs);
    } else {
        ChangeState(kAward);
    }
}

// ---------------------------------------------------------------------------
// developer commands

void GameScript::CheatAwardPiecesOf(bool front, bool back)
{
    FamilyTreeNode* card = _familyTree ? _familyTree->GetSelectedNode() : nullptr;
    if (!card) {
        return;
    }
    for (int n = 1; n < kMostCheatPieces; ++n) {
        const wstring16 image = front ? card->GetBoardAwardImage(n) : card->GetPuzzlePieceImage(n, back);
        if (image.empty()) {
            break;
        }
        const wstring16 key = InventoryItem::PieceKey(image, _gameMode);
        if (static_cast<double>(_playerFile->Value(u"inventory", key, 0.0)) == 0.0) {
            _inventory->AddPiece(image, _gameMode, 0, 0);
        }
    }
}

void GameScript::CheatAwardAllPieces()
{
    if (!_inventory || !_familyTree || !_playerFile) {
        return;
    }
    if (_gameMode != kGameModeNormal && !_familyTree->IsEmperorNodeSelected()) {
        return;
    }
    CheatAwardPiecesOf(true, false);
    if (_familyTree->GetSelectedGeneration() > 1) {
        _familyTree->OpenGeneration(_familyTree->GetSelectedGeneration() - 1);
    }
}

void GameScript::CheatAwardPieces(bool back)
{
    if (!_inventory || !_familyTree || !_playerFile) {
        return;
    }
    if (_gameMode != kGameModeNormal && !(_familyTree->IsEmperorNodeSelected() && back)) {
        return;
    }
    CheatAwardPiecesOf(false, back);
}
