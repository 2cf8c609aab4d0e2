// Input on the game screen that reaches the controller itself: keys through
// the script chain, what the game cast's members leave through its input
// catcher (the wheel scrolls the tree, the pad and the menu key reach the
// boards), the held Ctrl key, and the developer commands.
#include "board/OrbelBoard.h"
#include "board/OrbelMarker.h"
#include "core/Timer.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "flow/GameScript.h"
#include "inventory/Inventory.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/DialogMember.h"

namespace {

constexpr int kWandCursor = 2;
// One notch of the wheel, in percent of the tree's scroll range.
constexpr float kWheelUpStep = -1.0f;
constexpr float kWheelDownStep = 2.0f;
// The pad's button whose release hides a board's items.
constexpr int kHideItemsCode = 144;
constexpr unsigned kTimerCheatMs = 30000;
// The key codes the zoomed card answers.
constexpr int kEscKey = 27;
constexpr int kEnterKey = 13;

}  // namespace

bool GameScript::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    MainMenuScript::KeyDown(key, mod, character, alphanumeric);
    // Esc during a story presses its skip button, and goes no further.
    if (key == SDLK_ESCAPE && _story.PressSkip()) {
        return true;
    }
    // The zoomed card answers Esc and Enter: Esc closes it, Enter picks
    // its board. A dialog over it (a board's preview, a hint) keeps them:
    // it has had them first, and what it left is not the card's.
    if ((key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER) && CardTakesKeys() &&
        _familyTree->GetSelectedNode()->OnKeyDown(key == SDLK_ESCAPE ? kEscKey : kEnterKey)) {
        return true;
    }
    // Esc is each board's menu key: the board in play opens the in-game
    // menu, previews keep it.
    if (key == SDLK_ESCAPE) {
        // A copy: opening the menu may change the list.
        const std::vector<OrbelBoard*> boards = _boards;
        for (OrbelBoard* board : boards) {
            board->HandleMenuKey();
        }
    }
    return false;
}

bool GameScript::CardTakesKeys()
{
    if (GetState() != kCardZoomed || !_familyTree || !_familyTree->GetSelectedNode()) {
        return false;
    }
    Cast* cast = GetCast();
    return !(cast && cast->GetDialog());
}

void GameScript::MouseDown(int x, int y, int, bool handled)
{
    // A click anywhere puts the free-gold wand back while a board plays.
    for (OrbelBoard* board : BoardsInPlay()) {
        if (!board->IsPlayEnded() && GetCursorMode() == kWandCursor) {
            SetCursorMode(1);
        }
    }
    // A press beside the zoomed card that nothing took (not a preview, the
    // bar or a button) makes its close button blink.
    if (!handled && GetState() == kCardZoomed && _familyTree && _familyTree->GetSelectedNode()) {
        _familyTree->GetSelectedNode()->OnClickOutside(x, y);
    }
}

void GameScript::MouseMove(int x, int y, bool)
{
    for (OrbelBoard* board : BoardsInPlay()) {
        // The move the pad's own step made leaves the marker where the pad
        // put it.
        if (board->GetPadCursorMoved()) {
            board->ClearPadCursorMoved();
            continue;
        }
        OrbelMarker* marker = board->GetMarker();
        if (marker && (marker->GetMarkerState() == OrbelMarker::kStatePadCursor ||
                       marker->GetMarkerState() == OrbelMarker::kStatePadSelect)) {
            board->SetMarkerMode(2);
        }
    }
    if (_inventory && _familyTree && _familyTree->IsBackingVisible()) {
        _inventory->TrackMouse(x, y);
    }
}

bool GameScript::WheelScrollsTree() const
{
    Cast* cast = const_cast<GameScript*>(this)->GetCast();
    if (!cast || !_familyTree || _bigTextShowing) {
        return false;
    }
    DialogMember* dialog = cast->GetDialog();
    if ((dialog && !dialog->IsModeless()) || cast->GetDragObj()) {
        return false;
    }
    return _familyTree->IsBackingVisible() && _familyTree->IsSliderKnobInputAllowed();
}

void GameScript::MouseWheelUp(int, int, bool)
{
    if (WheelScrollsTree()) {
        _familyTree->StopAutoScroll();
        _familyTree->ScrollSliderBy(kWheelUpStep);
    }
}

void GameScript::MouseWheelDown(int, int, bool)
{
    if (WheelScrollsTree()) {
        _familyTree->StopAutoScroll();
        _familyTree->ScrollSliderBy(kWheelDownStep);
    }
}

void GameScript::JoystickButtonDown(int x, int y, int code, bool flag)
{
    const std::vector<OrbelBoard*> boards = _boards;
    for (OrbelBoard* board : boards) {
        board->HandleInput(x, y, code, flag);
    }
}

void GameScript::JoystickButtonUp(int, int, int code, bool)
{
    if (code != kHideItemsCode) {
        return;
    }
    for (OrbelBoard* board : _boards) {
        if (board->IsActive()) {
            board->HideAllItems();
        }
    }
}

void GameScript::OnControlKey(bool released)
{
    // Holding Ctrl shows the empty board; the menu and a paused board keep
    // their items as they are.
    if (_menuOpen) {
        return;
    }
    for (OrbelBoard* board : BoardsInPlay()) {
        if (board->GetPauseCount() > 0) {
            continue;
        }
        if (released) {
            board->FadeInItems();
        } else {
            board->FadeOutItems(0);
        }
    }
}

void GameScript::CheatShortenBoardTimer()
{
    for (OrbelBoard* board : _boards) {
        Timer* timer = board->IsActive() ? board->GetCountdown() : nullptr;
        if (timer && timer->Started()) {
            timer->Subtract(kTimerCheatMs, true);
        }
    }
}

void GameScript::CheatForceBoardWin(bool flag)
{
    for (OrbelBoard* board : _boards) {
        if (board->IsActive()) {
            board->SetForceComplete(flag);
        }
    }
}

void GameScript::CheatSetGameMode(int mode)
{
    SetGameMode(mode);
}

void GameScript::SetGameMode(int mode)
{
    _gameMode = mode == kGameModeExpert ? kGameModeExpert : kGameModeNormal;
    if (_expertLabel) {
        _expertLabel->Show(_gameMode == kGameModeExpert);
    }
}
