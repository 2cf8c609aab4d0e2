// The signed-in player and his progress file: binding the file to the player
// chosen, opening it, entering from a saved game, and the full save when the
// player leaves the game screen. The seen marks kept in it are the stories'.
#include "core/ConfigFilePlayers.h"
#include "core/Debug.h"
#include "app/Framework.h"
#include "core/Music.h"
#include "core/StringUtils.h"
#include "board/OrbelBoard.h"
#include "flow/Game.h"
#include "flow/GameScript.h"
#include "inventory/Inventory.h"
#include "stage/CastMemberButton.h"

void GameScript::SetPlayAsNames()
{
    // Only once the menu shows who plays.
    if (!_playerNameText) {
        return;
    }
    MainMenuScript::SetPlayAsNames();
}

void GameScript::ReloadPlayer(bool quiet)
{
    SetMenuButtonEnabled(true);
    if (_inventoryButton) {
        _inventoryButton->SetEnabled(true);
    }
    // The names follow the player list even before the menu shows its text.
    BindPlayerNames();
    OpenPlayerFile();
    if (_inventory) {
        // The bar shows the new player's pieces.
        CreateInventory();
    }
    if (_signInBookPending) {
        MarkCutSceneSeen(u"story_opening");
    }
    const int state = GetState();
    if (state == kTreeIdle) {
        SameState(100);
    }
    if (state < kGame) {
        SetButtonsEnabled(true);
        if (!quiet && _playerButton) {
            _playerButton->Blink(2, 250);
        }
    }
}

void GameScript::OpenPlayerFile()
{
    delete _playerFile;
    _playerFile = nullptr;
    const wstring16 fileName = _game ? _game->GetPlayerFileName() : wstring16();
    // Nobody signed in: no file, so nothing can write one without a name.
    if (!fileName.empty()) {
        _playerFile = new ConfigFile(fileName, false, false, true, true, /*setDamagedAside*/ true);
    }
    InitGame();
}

int GameScript::DetermineModeToEnterOnSaveGame(wstring16 mode)
{
    StringUtils::ToUpper(mode);
    static_cast<ButtonListener*>(this)->ButtonClicked(mode == u"TOURNAMENT MODE" ? 2 : 1, 1);
    OpenPlayerFile();
    // The menu presses nothing itself and goes on to wait; its idle state
    // replaces the start that the click asked for.
    return 0;
}

wstring16 GameScript::GetPlayerFileStem()
{
    const wstring16 fileName = _game ? _game->GetPlayerFileName() : wstring16();
    return fileName.substr(0, fileName.find(u'.'));
}

void GameScript::SaveGame()
{
    WriteRichSavedGame();
    if (_inventory) {
        _inventory->SavePieceOrder();
    }
    // A board in play leaves as when the player leaves it.
    for (OrbelBoard* board : BoardsInPlay()) {
        board->ExitBoard();
    }
    Music::FadeOut(1000);
    _menuOpen = false;
}

bool GameScript::WriteRichSavedGame()
{
    if (!_playerFile) {
        return false;
    }
    const wstring16 stem = GetPlayerFileStem();
    const bool written = Framework::WriteRichSavedGame(stem, kSavedGameExtension, kSavedGameFolder,
                                                       kSavedGameThumbnailOffset, kSavedGameId, u"") != 0;
    if (!written) {
        DebugVar2(-1, u"The saved game %ls.%ls could not be written", stem.c_str(), kSavedGameExtension);
    }
    _playerFile->Flush();
    DumpPlayerFile();
    return written;
}

void GameScript::DumpPlayerFile()
{
    if (!_playerFile) {
        return;
    }
    if (GetDebugFlag()) {
        DebugVar2(8, u"PlayerConfigFile dumping contents ---------------------------------------- ");
        const int state = int(double(_playerFile->Value(u"test", u"state", u"0")));
        DebugVar2(8, u"PlayerConfigFile test: %d", state);
    }
    Debug::DebugFlush();
}
