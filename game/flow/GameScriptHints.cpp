// The pop-up hints the game screen opens at its own moments: the tutorial
// notice, the first board, the awarded and used pieces, the final win.
// Each needs the hints manager, made with the game screen.
#include "flow/GameScript.h"

void GameScript::ShowTutorialInfoHint() {}

bool GameScript::ShowPieceAwardedHint()
{
    return false;
}

void GameScript::ShowPieceUseHint() {}

void GameScript::ResetHintTriggers()
{
    _pieceUseMarked = false;
}

void GameScript::ShowFirstBoardHint() {}

void GameScript::ShowYouWinHint() {}
