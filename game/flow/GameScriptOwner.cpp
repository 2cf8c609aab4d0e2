// What the game screen does for the boards and the family tree it hosts:
// the cursor and its wand, the menu button and the in-game menu, the
// screen's dialogs, the side panel, the players' options, the dark overlay,
// the tree's input and states, and the leaving of a board. Every operation
// tolerates the screen objects it needs being absent.
#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardPanel.h"
#include "core/Channel.h"
#include "core/Sound.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTree.h"
#include "flow/Game.h"
#include "flow/GameConfigFile.h"
#include "flow/GameScript.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberCursor.h"
#include "stage/CastMemberImage.h"
#include "stage/CastMemberImageTiled.h"

namespace {

// The in-game menu's choice that restarts the board.
constexpr int kRestartBoardChoice = 5;
constexpr int kWandCursor = 2;
constexpr int kDimOverlayPriority = 115;
constexpr int kDimOverlayAlpha = 128;

CastMemberCursor* CursorOf(Game* game)
{
    return game ? dynamic_cast<CastMemberCursor*>(game->GetCursor()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// the cursor

int GameScript::GetCursorMode()
{
    CastMemberCursor* cursor = CursorOf(_game);
    return cursor ? cursor->GetCursor() : 0;
}

Pt GameScript::GetCursorOrigin()
{
    CastMemberCursor* cursor = CursorOf(_game);
    return cursor ? cursor->GetOrigin() : Pt(0, 0);
}

Pt GameScript::GetCursorPos()
{
    CastMemberCursor* cursor = CursorOf(_game);
    return cursor ? Pt(cursor->GetX(), cursor->GetY()) : Pt(-1234, -1234);
}

void GameScript::SetCursorMode(int mode)
{
    CastMemberCursor* cursor = CursorOf(_game);
    if (!cursor || cursor->GetCursor() == mode) {
        return;
    }
    cursor->SetCursor(mode);
    if (mode == kWandCursor) {
        _wandChannel = Sound::Play(u"AU_FREE_GOLD_WAND", 9999999, nullptr, 0, 0);
    } else {
        Channel::StopChannel(_wandChannel);
        _wandChannel = -1;
    }
}

void GameScript::StartCursorAnimation()
{
    if (CastMemberCursor* cursor = CursorOf(_game)) {
        cursor->Loop(32, -1, 0, 0);
    }
}

void GameScript::UseFlippedCursor(bool on)
{
    if (CastMemberCursor* cursor = CursorOf(_game)) {
        cursor->UseFlippedCursor(on);
    }
}

bool GameScript::IsGamepadInput()
{
    return _game && _game->UsedJoystick();
}

// ---------------------------------------------------------------------------
// the menu button, the in-game menu and the screen's dialogs

void GameScript::SetMenuItemActive(bool active)
{
    _restartBoardEnabled = active;
    Cast* cast = GetCast();
    auto* menu = cast ? dynamic_cast<CastMemberDialog*>(cast->GetDialog()) : nullptr;
    if (menu && menu->GetID() == kMenuDialogId) {
        if (DialogItem* restart = menu->GetItemByID(kRestartBoardChoice)) {
            restart->SetInactive(!active);
        }
    }
}

CastMember* GameScript::GetMenuDialog()
{
    return _menuDialog;
}

void GameScript::SetMenuButtonEnabled(bool enabled)
{
    // The announcement of expert mode keeps the button as it is.
    if (!_menuButtonLocked && _menuButton) {
        _menuButton->SetEnabled(enabled);
    }
}

bool GameScript::IsMenuButtonEnabled()
{
    return _menuButton && _menuButton->GetEnabled();
}

CastMember* GameScript::GetMenuButton()
{
    return _menuButton;
}

Pt GameScript::GetMenuButtonPos()
{
    return _gameConfig ? _gameConfig->GetMenuButtonPos() : Pt(0, 0);
}

void GameScript::CloseActiveDialog()
{
    Cast* cast = GetCast();
    if (!cast) {
        return;
    }
    auto* dialog = dynamic_cast<CastMemberDialog*>(cast->GetDialog());
    if (dialog && !dialog->IsDetaching() && !dialog->IsClosingFade()) {
        dialog->EscKeyPressed();
    }
    cast->ForceDialogsDispose(true);
}

void GameScript::ReturnToMainMenu(int)
{
    DialogButtonClicked(kReturnToMenuDialogId, 1, 1);
}

void GameScript::SuspendInteraction(int, int)
{
    _treeHoverEnabled = false;
    UseFlippedCursor(false);
}

void GameScript::ResumeInteraction(bool enableMenuButton)
{
    // Each pause of the menu and the screen's dialogs is counted down.
    for (OrbelBoard* board : _boards) {
        if (!board->IsFinished()) {
            board->Resume();
        }
    }
    if (enableMenuButton) {
        SetMenuButtonEnabled(true);
    }
    _treeHoverEnabled = true;
    if (_familyTree && _familyTree->IsInputAllowed()) {
        UseFlippedCursor(true);
    }
}

// ---------------------------------------------------------------------------
// options, panel, ambience

bool GameScript::GetShowPopupPoints()
{
    return !_preventPopupPoints && GetShowHints();
}

// The side panel beside a board slides in and out for boards that use it.
void GameScript::OpenBoardPanel(OrbelBoard* board)
{
    if (board && board->IsPanelEnabled() && _boardPanel) {
        _boardPanel->OpenPanel(board);
        Sound::Play(u"AU_INVENTORY_APPEARS", nullptr, -1, 1);
    }
}

void GameScript::CloseBoardPanel(OrbelBoard* board)
{
    if (board && board->IsPanelEnabled() && _boardPanel) {
        _boardPanel->ClosePanel();
        Sound::Play(u"AU_INVENTORY_DISAPPEARS", nullptr, -1, 1);
    }
}

// ---------------------------------------------------------------------------
// the board that leaves

void GameScript::OnBoardExit(OrbelBoard* board)
{
    // A board that is no longer on the list is going with the screen, and
    // a screen already on its way out keeps its own way.
    const int state = GetState();
    if (_destroying || std::find(_boards.begin(), _boards.end(), board) == _boards.end() ||
        state == kLeaveForClosingStory || state == kReturnToMainMenu || state == kLeaveToMainMenu) {
        return;
    }
    if (_musicPlaying) {
        ControlMusic(0, 0, 1600, 1.0f);
    }
    ChangeState(kBoardsLeaving);
}

// ---------------------------------------------------------------------------
// the family tree's side

Framework* GameScript::GetApplication()
{
    return _game;
}

void GameScript::ShowDimOverlay()
{
    Cast* cast = GetCast();
    if (!_dimOverlay && _dimOverlayWanted && cast) {
        // The picture is a strip of the overlay's colour, laid down over the
        // whole screen: a picture of the screen's size would cost 1.9 MB.
        _dimOverlay = new CastMemberImageTiled(cast, kDimOverlayImage, 0, 0, _game ? _game->GetAppWidth() : 800,
                                               _game ? _game->GetAppHeight() : 600, kDimOverlayPriority);
        _dimOverlay->AllowInput(false);
        _dimOverlay->SetAlpha(0);
        _dimOverlay->Hide();
    }
    if (!_dimOverlay) {
        return;
    }
    if (_dimOverlay->GetAlpha() != 0) {
        _dimOverlay->SetAlpha(0);
    }
    if (_dimOverlay->GetPriority() != kDimOverlayPriority) {
        _dimOverlay->SetPriority(kDimOverlayPriority, false);
    }
    if (!_dimOverlay->IsVisible()) {
        _dimOverlay->SetAlpha(0);
        _dimOverlay->Show();
    }
    _dimOverlay->FadeIn(kDimOverlayAlpha, 500, nullptr);
}

void GameScript::HideDimOverlay()
{
    if (_dimOverlay && _dimOverlay->IsVisible()) {
        _dimOverlay->FadeHide(250, nullptr);
    }
}

void GameScript::OnTreeInputAllowed(bool on)
{
    // The tree's hover and the flipped cursor follow the tree's input.
    UseFlippedCursor(on && _treeHoverEnabled);
}

void GameScript::ChangeScreenState(int state, int delayMs)
{
    // A change without a delay would never run its state.
    ChangeState(state, std::max(delayMs, 1));
}

