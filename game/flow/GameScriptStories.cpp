// The stories of the game screen and the announcements and awards shown on
// it: the opening, generation and closing stories, the cut scene on show,
// the big texts and the flight of an awarded piece, and the totals of the
// player's progress. Each waits for the screen members it plays on.
#include "flow/GameScript.h"

void GameScript::PlayOpeningStory() {}

void GameScript::PlayClosingStory() {}

void GameScript::PlayGenerationStory(int, int) {}

void GameScript::CloseCutScene() {}

void GameScript::BlinkBoardCutSceneButtons() {}

void GameScript::ShowExpertModeUnlockedText() {}

void GameScript::ShowIxtovalBoardsUnlockedText() {}

void GameScript::ShowYouWinText() {}

void GameScript::FlyPieceToInventory() {}

int GameScript::GetTotalScore()
{
    return 0;
}

int GameScript::GetCompletionPercent()
{
    return 0;
}
