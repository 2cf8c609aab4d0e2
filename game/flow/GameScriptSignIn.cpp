// The sign-in book over the menu or the family tree: opening a new one for
// each request, taking it down, and signing out a player who is deleted
// while he is signed in.
#include "core/ConfigFilePlayers.h"
#include "flow/GameScript.h"
#include "flow/SignInBookDialog.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"

void GameScript::ShowPlayAsDialog(int)
{
    DeleteSignInBook();
    _signInBook = new SignInBookDialog(this);
    _signInBook->AllowDragging(true);
    _signInBook->Open(this);
    // The menu waits behind the book; the book's hand-over enables it again.
    if (GetState() < kGameLoading) {
        SetButtonsEnabled(false);
    }
}

void GameScript::DeleteSignInBook()
{
    if (!_signInBook) {
        return;
    }
    SignInBookDialog* book = _signInBook;
    _signInBook = nullptr;
    book->Clear();
    if (Cast* cast = book->GetCast()) {
        Cast::SafeDelete(cast, book);
    } else {
        delete book;
    }
}

void GameScript::SignOutForDeletion()
{
    if (_playerFile) {
        _playerFile->AllowFlushes(false);
        delete _playerFile;
        _playerFile = nullptr;
    }
    if (_players) {
        _players->ClearCurrentPlayer();
    }
    BindPlayerNames();
    if (_playerNameText) {
        SetMenuText(_playerNameText, _welcomeText);
    }
}
