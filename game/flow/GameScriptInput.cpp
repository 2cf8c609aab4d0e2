// Input on the game screen that reaches the controller itself: keys through
// the script chain, what the game cast's members leave through its input
// catcher, the held Ctrl key, and the developer commands.
#include "board/OrbelBoard.h"
#include "familytree/FamilyTree.h"
#include "flow/GameScript.h"
#include "stage/CastMemberImage.h"

bool GameScript::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    MainMenuScript::KeyDown(key, mod, character, alphanumeric);
    // Esc during a story presses its skip button, and goes no further.
    if (key == SDLK_ESCAPE && _story.PressSkip()) {
        return true;
    }
    const int state = GetState();
    // Until the zoomed card hears its own keys, Enter on it picks the board
    // to play, as its previews will be picked.
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && state == kCardZoomed && _familyTree &&
        _familyTree->GetSelectedNode()) {
        _familyTree->PlayNextBoardOfSelectedNode();
        return true;
    }
    // Until the menu button and the boards' menu key exist, Esc on the idle
    // tree or on a board in play asks for the in-game menu.
    if (key == SDLK_ESCAPE && _menuAvailable && (state == kTreeIdle || state == kBoardPlay)) {
        ShowMenuDialog();
        return true;
    }
    return false;
}

void GameScript::MouseDown(int, int, int, bool) {}

void GameScript::MouseMove(int, int, bool) {}

void GameScript::MouseWheelUp(int, int, bool) {}

void GameScript::MouseWheelDown(int, int, bool) {}

void GameScript::JoystickButtonDown(int, int, int, bool) {}

void GameScript::JoystickButtonUp(int, int, int, bool) {}

void GameScript::OnControlKey(bool)
{
    // Holding Ctrl shows the empty board once boards fade their items.
}

void GameScript::CheatShortenBoardTimer()
{
    // Only timed boards in play have a timer to shorten.
}

void GameScript::CheatForceBoardWin(bool flag)
{
    for (OrbelBoard* board : _boards) {
        if (!board->IsPreview()) {
            board->_forceComplete = flag;
        }
    }
}

void GameScript::CheatSetGameMode(int mode)
{
    _gameMode = mode == kGameModeExpert ? kGameModeExpert : kGameModeNormal;
    if (_expertLabel) {
        _expertLabel->Show(_gameMode == kGameModeExpert);
    }
}
