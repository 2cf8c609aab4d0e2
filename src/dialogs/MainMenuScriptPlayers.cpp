// The main menu's player selection: the names the framework keeps for the
// signed-in player, the player-name text on the menu, the rating, and the
// start from a saved game named on the command line.
#include <algorithm>

#include "core/ConfigFilePlayers.h"
#include "dialogs/ScreenHost.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "dialogs/MainMenuScript.h"
#include "stage/CastMemberTextImage.h"

namespace {

// The characters a value must not carry into a configuration line.
bool IsUnstorable(char16 c)
{
    // Control characters, line breaks among them, and the signs that form sections, keys and
    // comments in such a file. The blank, 0x20, is allowed.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == u'#' || c == u'=' || c == u'[' || c == u']' ||
           c == u';';
}

// Paths may mix both separators: in "C:\saves/x.sav" they stand at 2 and 8, and 8 is returned.
// npos is the largest size_t, so std::max would pick it whenever one kind is absent; the two early
// returns prevent that. With neither present the result is npos.
size_t LastSeparator(const wstring16& path)
{
    const size_t back = path.rfind(u'\\');
    const size_t slash = path.rfind(u'/');
    if (back == wstring16::npos) return slash;
    if (slash == wstring16::npos) return back;
    return std::max(back, slash);
}

wstring16 TrimRightBlanks(wstring16 text)
{
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Judges by the text on the menu, not by the player list: anything other than an empty text or the
// bare welcome counts as a player. A menu without a name text always counts as having one.
bool MainMenuScript::PlayerIsSelected(int)
{
    if (!_playerNameText) {
        return true;
    }
    const wstring16& text = _playerNameText->GetText();
    return !text.empty() && text != _welcomeText;
}

// The framework's names are touched only on a menu that has a name text. The name is read from the
// player list, so a new current player must be set there before this call.
void MainMenuScript::SetPlayAsNames()
{
    if (_playerNameText) {
        BindPlayerNames();
    }
}

void MainMenuScript::BindPlayerNames()
{
    if (!_framework) {
        return;
    }
    // The names come from the player list itself, never back out of the
    // text on the menu: the text may carry a location or put the name first.
    const wstring16 name = _players ? _players->GetCurrentPlayer() : wstring16();
    const bool storable = ConfigFilePlayers::CheckName(name) == ConfigFilePlayers::NameProblem::None;
    if (!name.empty() && !storable) {
        DebugVar2(-1, u"The current player \"%ls\" cannot name a player file; nobody is signed in", name.c_str());
    }
    // All three names are set or emptied together, so the framework never keeps a former player's
    // file name beside a new player's name.
    _framework->SetPlayerFileName(storable ? ConfigFilePlayers::PlayerFileName(name) : wstring16());
    _framework->SetPlayerNameOnly(storable ? name : wstring16());
    _framework->SetPlayerName(storable ? name : wstring16());
}

// Splits a saved game's file name into player and mode. "C:\saves\Ann (Classic).sav" leaves "Ann
// (Classic).sav"; the parentheses stand at 4 and 12, which gives the player "Ann" and the mode
// "Classic".
MainMenuScript::SavedGameName MainMenuScript::ParseSavedGameName(const wstring16& path)
{
    SavedGameName parsed;
    const size_t separator = LastSeparator(path);
    const wstring16 file = separator == wstring16::npos ? path : path.substr(separator + 1);
    // The last parenthesis is taken, so a name may contain some itself: "Ann (2) (Classic).sav"
    // gives the player "Ann (2)".
    const size_t open = file.rfind(u'(');
    // A parenthesis at the very start would leave no name; such a file is handled below as one
    // without a mode.
    if (open != wstring16::npos && open > 0) {
        // "Name (Mode).ext": the name is followed by a blank and the parenthesis.
        parsed.player = TrimRightBlanks(file.substr(0, open));
        const size_t close = file.rfind(u')');
        // If the closing parenthesis is absent or stands before the opening one, the mode stays
        // empty but the player is kept.
        if (close != wstring16::npos && close > open) {
            parsed.mode = file.substr(open + 1, close - open - 1);
        }
    } else {
        // Cuts at the first dot, so "Ann.v2.sav" gives "Ann"; without a dot the whole file name is
        // the player.
        parsed.player = file.substr(0, file.find(u'.'));
    }
    // The mode text is kept in the player list: nothing of the file name may
    // break a configuration line.
    parsed.mode.erase(std::remove_if(parsed.mode.begin(), parsed.mode.end(), IsUnstorable), parsed.mode.end());
    return parsed;
}

// Answers true only if the player named by the file has become the current one; the name text is
// optional for that.
bool MainMenuScript::SetPlayAsNamesFromSave(wstring16 path)
{
    if (path.empty()) {
        return false;
    }
    const SavedGameName parsed = ParseSavedGameName(path);
    if (_players) {
        // What is stored under this name is the mode text. It is set even if the player proves
        // unknown, and SavedGameEntry reads it back to choose the start button.
        _players->SetSavedGamePlayerName(parsed.mode);
    }
    const wstring16 stored = _players ? _players->ContainsPlayer(parsed.player) : wstring16();
    // Without a player list stored is empty, so the first test also keeps _players from being used
    // when null.
    if (stored.empty() || !_players->SetCurrentPlayer(stored)) {
        DebugVar2(0, u"The saved game %ls names no known player", path.c_str());
        SetPlayAsNames();
        return false;
    }
    SetPlayAsNames();
    if (!_playerNameText) {
        return true;
    }
    const wstring16 text = WithPlayerLocation(WelcomeWithName(stored));
    SetMenuText(_playerNameText, text);
    return true;
}

// Either imitates a click on a start button and returns, leaving the next state to that click, or
// puts the menu into its idle state.
void MainMenuScript::SavedGameEntry()
{
    const wstring16 path = _framework ? _framework->GetSaveGameToLaunch() : wstring16();
    if (!path.empty() && SetPlayAsNamesFromSave(path)) {
        const wstring16 mode = _players ? _players->GetSavedGamePlayerName() : wstring16();
        const int button = DetermineModeToEnterOnSaveGame(mode);
        if (button >= 1) {
            // Exactly as a click of that start button: it asks for the start.
            static_cast<ButtonListener*>(this)->ButtonClicked(button, 1);
            // Cleared only after the click, so the path is still there while ButtonClicked runs,
            // and is not launched again on the next entry. _framework cannot be null here, as a
            // non-empty path came from it.
            _framework->ClearSaveGameToLaunch();
            return;
        }
        _framework->ClearSaveGameToLaunch();
    }
    ChangeState(kMenuIdle);
}

int MainMenuScript::DetermineModeToEnterOnSaveGame(wstring16)
{
    // The id that CreateMenuObjects gives the first start button.
    return 1;
}

// The answer is true on every path, also when the player was not changed, so it says nothing about
// success.
bool MainMenuScript::PlayAsDialogClosed(bool ok, wstring16 name)
{
    if (!_playerNameText || !ok || !_players) {
        return true;
    }
    if (!_players->SetCurrentPlayer(name)) {
        return true;
    }
    const wstring16 text = WithPlayerLocation(WelcomeWithName(name));
    SetMenuText(_playerNameText, text);
    if (_showRating) {
        const int rating = int(double(_players->StoredValue(u"info", u"curplayerrating", -1.0)));
        if (rating != -1) {
            if (_framework) {
                _framework->SetPlayerRating(rating);
            }
            if (_ratingText) {
                // Emptied first and filled again only while the rating is visible.
                SetMenuText(_ratingText, u"");
                if (_ratingVisible) {
                    SetMenuText(_ratingText, TextFormat::Format(u"%ls %d", _ratingPrefix.c_str(), rating));
                }
            }
        }
    }
    return true;
}

void MainMenuScript::UpdatePlayerRating(int rating)
{
    if (!_showRating) {
        return;
    }
    if (_framework) {
        _framework->SetPlayerRating(rating);
    }
    if (_ratingText) {
        SetMenuText(_ratingText, TextFormat::Format(u"%ls %d", _ratingPrefix.c_str(), rating));
    }
    if (_players && _framework) {
        // The rating is recorded under the name the framework holds, which BindPlayerNames set,
        // and not under the list's current player.
        _players->AddRating(_framework->GetPlayerNameOnly(), rating);
    }
}

// A placement of 0 puts the name first. With the welcome text "Welcome" and the name "Ann" the
// result is "Ann Welcome"; any other value, or no configuration, gives "Welcome Ann".
wstring16 MainMenuScript::WelcomeWithName(const wstring16& name) const
{
    ConfigFile* playAs = Resources::GetCfg(u"CFG_PLAYAS");
    const bool welcomeFirst = !playAs || double(playAs->Value(u"text", u"placement", 1.0)) != 0;
    return welcomeFirst ? _welcomeText + u" " + name : name + u" " + _welcomeText;
}

// Besides building the text this hands a stored location to the framework, even when _showLocation
// is off and the text comes back unchanged.
wstring16 MainMenuScript::WithPlayerLocation(const wstring16& text)
{
    if (!_useLocation || !_players) {
        return text;
    }
    const wstring16 location = static_cast<wstring16>(_players->StoredValue(u"info", u"curplayerloc", u""));
    if (location.empty()) {
        return text;
    }
    if (_framework) {
        _framework->SetPlayerLocation(location);
    }
    return _showLocation ? WithLocation(text, location) : text;
}

// "Welcome Ann" and "Oslo" become "Welcome Ann From Oslo"; the built-in word stands in when the
// resource string is empty.
wstring16 MainMenuScript::WithLocation(const wstring16& text, const wstring16& location) const
{
    wstring16 from = Resources::GetString(u"From");
    if (from.empty()) {
        from = u"From";
    }
    return text + u" " + from + u" " + location;
}

void MainMenuScript::SetMenuText(CastMemberTextImage* member, const wstring16& text)
{
    if (member) {
        member->SetText(text, false);
    }
}
