/*
 * Fills a list box with player names and turns clicks, keys and the sub-dialogs' answers into
 * choosing, adding, deleting or starting with a player. Reports from this dialog and from the two
 * it opens arrive in DialogButtonClicked, which tells them apart by dialog id, so the three ids
 * must differ. List indices and player indices are off by one when the click-here entry is
 * present, so PlayerChosen and PlayerIndex have to be used before a list index is taken for a
 * player. Show has to run before the delete button can be switched, because it binds that item.
 */
#include "dialogs/PlayAsDialog.h"

#include <algorithm>

#include "core/ButtonListener.h"
#include "core/ConfigFilePlayers.h"
#include "core/Sound.h"
#include "core/TickSource.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/MainMenuScript.h"
#include "dialogs/ScreenHost.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Resources.h"

namespace {

void PlaySelect()
{
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
}

// Where a sub-dialog shows: its background control's place, or where its
// layout put it.
Pt ShowPlace(CastMemberDialog* dialog)
{
    const ControlBackground* background = dialog->GetBackgroundControl();
    return background ? background->GetPos() : Pt(-1, -1);
}

}  // namespace

PlayAsDialog::PlayAsDialog(ConfigFilePlayers* players, ConfigFile* cfg, MainMenuScript* script, Cast* cast, int id,
                           ScreenHost* framework, DialogListener* listener, wstring16 nameEntrySection)
    : CastMemberDialogResizable(cfg, cast, id, listener),
      _nameEntrySection(std::move(nameEntrySection)),
      _script(script),
      _players(players),
      _framework(framework),
      _cfg(cfg)
{
    SetName(u"PlayAsDialog");
    // Without a configuration the constructor stops here and adds no list, which is why the other
    // methods test List() for null and ListIndex() can give -1.
    if (!cfg) {
        DebugVar2(-1, u"The player selection dialog has no configuration (CFG_PLAYAS)");
        return;
    }
    _addButtonMode = cfg->ValueAsBool(u"Defines", u"USE_ADD_BUTTON", false);
    std::vector<wstring16> entries;
    // The click-here entry has to go in first: PlayerChosen, PlayerIndex and DialogItemSet all
    // treat list index 0 as that entry when there is no add button.
    if (!_addButtonMode) {
        entries.push_back(static_cast<wstring16>(cfg->Value(u"text", u"clickhere", u"")));
    }
    if (players) {
        const std::vector<wstring16>& names = players->GetSortedPlayers();
        entries.insert(entries.end(), names.begin(), names.end());
    }
    _lastClickedIndex = -1;

    const Pt pos = cfg->ValueAsPoint(u"playerlist", u"pos", Pt(0, 0));
    const Dimension dim = cfg->ValueAsDimension(u"playerlist", u"dim", Dimension(0, 0));
    DialogItem* list = AddListBox(entries, 0, pos.x, pos.y, dim.w, dim.h, kListItem,
                                  Resources::GetFont(cfg->Value(u"playerlist", u"font", u"NoDefault")),
                                  cfg->ValueAsColor(u"playerlist", u"textcol", Color(0, 0, 0, 255)),
                                  cfg->ValueAsColor(u"playerlist", u"backcol", Color(0, 0, 0, 255)),
                                  cfg->ValueAsColor(u"playerlist", u"hilightcol", Color(0, 0, 0, 255)),
                                  int(double(cfg->Value(u"playerlist", u"buttonwidth", 16.0))));
    if (list) {
        list->SetShadowDepth(1);
    }
    // The slider is optional. It is added when the section names a knob image and the control
    // loads; it starts at 100, which DialogItemSet maps to the top of the list.
    if (!static_cast<wstring16>(cfg->Value(u"slider", u"knobimage", u"")).empty() && _slider.Load(cfg, u"slider")) {
        _slider.AddTo(this, kSliderItem, 100);
        SetSliderItem(GetItemByID(kSliderItem));
    }
}

PlayAsDialog::~PlayAsDialog() = default;

void PlayAsDialog::Show(int buttons, int timeout, int x, int y, bool child, int extra)
{
    CastMemberDialogResizable::Show(buttons, timeout, x, y, child, extra);
    // The arrows are bound before CheckArrows runs below, since that call decides whether they
    // show.
    SetUpArrowItem(GetItemByID(kScrollUpItem));
    SetDownArrowItem(GetItemByID(kScrollDownItem));
    _deleteButton = GetItemByID(kDeleteItem);
    // The arrows and the slider show only while the list can scroll.
    CheckArrows();
    // Nothing to delete until a player is chosen.
    SetDeleteActive(PlayerChosen());
    RepaintAll(nullptr);
}

// ---------------------------------------------------------------------------
// the list

DialogItem* PlayAsDialog::List() const
{
    // The base class getter is not const, so the cast lets the const queries below use it; nothing
    // is changed through it here.
    return const_cast<PlayAsDialog*>(this)->GetListboxItem();
}

int PlayAsDialog::ListIndex() const
{
    DialogItem* list = List();
    return list ? list->GetListBoxIndex() : -1;
}

// With an add button every valid index is a player; without one, index 0 is the click-here entry
// and counts as no choice. For example, index 0 gives false without the button and true with it,
// provided the list has entries.
bool PlayAsDialog::PlayerChosen() const
{
    const int index = ListIndex();
    if (GetListEntries().empty() || index < 0) {
        return false;
    }
    return _addButtonMode || index > 0;
}

// Without an add button the click-here entry shifts the players down by one, so list index 3 is
// player 2. Index 0 is returned as it is and does not mean a player in that mode, so callers check
// PlayerChosen first. A list index of -1 stays negative, which the range check in
// ValidateCloseDialog catches.
int PlayAsDialog::PlayerIndex(int listIndex) const
{
    return (_addButtonMode || listIndex == 0) ? listIndex : listIndex - 1;
}

bool PlayAsDialog::HasPlayer() const
{
    // The click-here entry alone does not count: without an add button at least two entries are
    // needed, with one a single entry is enough.
    return int(GetListEntries().size()) > (_addButtonMode ? 0 : 1);
}

void PlayAsDialog::SetDeleteActive(bool active)
{
    // A layout may have no delete item, and before Show the pointer is still null; both cases are
    // passed over quietly.
    if (_deleteButton) {
        _deleteButton->SetInactive(!active);
        _deleteButton->SetDirty();
        RepaintAll(nullptr);
    }
}

void PlayAsDialog::ScrollToEnd()
{
    DialogItem* list = List();
    if (!list) {
        return;
    }
    // The highest scroll position is the number of entries that do not fit: 20 entries in 8
    // visible lines give 12. A list shorter than the box would give a negative number, so it is
    // held at 0.
    const int most = std::max(0, int(GetListEntries().size()) - list->GetListBoxNumLines());
    list->SetListBoxScrollPos(most);
}

// ---------------------------------------------------------------------------
// reports

void PlayAsDialog::DialogButtonClicked(int dialogId, int itemId, int how)
{
    // The sound plays for each report that arrives here, including those from the sub-dialogs and
    // the calls made by DelKeyPressed, Animate and ValidateCloseDialog.
    PlaySelect();
    DialogItem* list = List();
    if (dialogId == GetID()) {
        switch (itemId) {
        case kPlayItem:
            if (PlayerChosen()) {
                const wstring16 name = GetListEntries()[size_t(ListIndex())];
                // The start goes on only if the script accepts the name and a game variant is
                // waiting; -1 stands for none. The variant is read after PlayAsDialogClosed has
                // returned.
                if (_script && _script->PlayAsDialogClosed(true, name) && _script->GetGameVariant() != -1) {
                    // The start button that opened the dialog is pressed now.
                    static_cast<ButtonListener*>(_script)->ButtonClicked(_script->GetGameVariant(), how);
                }
            } else {
                // Play without a chosen player is handled like a click on the list, which opens
                // the name entry when the click-here entry is selected or the list is empty.
                DialogItemSet(GetID(), kListItem, 0, false);
            }
            break;
        case kCancelItem:
            if (_script) {
                // Cancelling drops the waiting start, so a name entered later does not set off a
                // game through NameEntered.
                _script->UnsetGameVariant();
            }
            break;
        case kScrollUpItem:
            if (list) {
                list->ListBoxScrollUp();
            }
            break;
        case kScrollDownItem:
            if (list) {
                list->ListBoxScrollDown();
            }
            break;
        case kAddItem:
            OpenNameEntry();
            break;
        case kDeleteItem:
            // DelKeyPressed comes here whether or not the delete button is active, so the choice
            // is checked again; otherwise the click-here entry could be offered for deletion.
            if (PlayerChosen()) {
                OpenDeletion();
            }
            break;
        default:
            break;
        }
        return;
    }
    if (dialogId == kEnterNameDialogId) {
        EnterNameDialog* entry = _script ? _script->GetEnterNameDialog() : nullptr;
        if (itemId == CastMemberDialog::kCancelButtonID) {
            if (entry) {
                entry->ResetName();
            }
            // OpenNameEntry switched the delete button off, so a cancelled entry has to switch it
            // on again.
            if (!GetListEntries().empty()) {
                SetDeleteActive(true);
            }
        } else if (itemId == CastMemberDialog::kOKButtonID && entry) {
            NameEntered();
        }
        return;
    }
    if (dialogId == kDeleteNameDialogId && itemId == DeleteNameDialog::kYesItem) {
        DeleteChosen();
    }
}

void PlayAsDialog::DialogItemSet(int dialogId, int itemId, int value, bool)
{
    // Changes inside the sub-dialogs are reported to this listener too, and their item ids may
    // equal the ones used here, so they are dropped first.
    if (dialogId != GetID()) {
        return;
    }
    DialogItem* list = List();
    if (itemId == kSliderItem) {
        if (!list) {
            return;
        }
        const int most = std::max(0, int(GetListEntries().size()) - list->GetListBoxNumLines());
        // The slider runs upside down against the list: 100 is the top and 0 the end. With 20
        // entries and 8 lines the furthest position is 12, so a value of 75 gives 12 * 25 / 100 =
        // 3. The multiplication comes before the division, as 25 / 100 would truncate to 0.
        list->SetListBoxScrollPos(most * (100 - value) / 100);
        CheckArrows();
        RepaintAll(nullptr);
    } else if (itemId == kListItem) {
        const int index = ListIndex();
        if ((index == 0 && !_addButtonMode) || GetListEntries().empty()) {
            OpenNameEntry();
            return;
        }
        SetDeleteActive(true);
        const unsigned now = TickSource::Now();
        // The time limit is exclusive: after a click at 1000 ms, a second one on the same line at
        // 1499 plays, while one at 1500 just starts a new pair. Playing goes through a simulated
        // Return key, so it takes the dialog's own key handling instead of a separate path.
        if (index == _lastClickedIndex && now < _lastClickTime + kDoubleClickMs) {
            // A second click on the same player within the time plays.
            KeyDown(SDLK_RETURN, KMOD_NONE, 13, true);
        } else {
            _lastClickedIndex = index;
            _lastClickTime = now;
        }
    }
}

// Returning false keeps the dialog open. On success the player's location is written to the player
// list first when the script uses locations, so this is more than a check, and NameEntered calls
// it for that effect.
bool PlayAsDialog::ValidateCloseDialog(int)
{
    if (!PlayerChosen() || !_players) {
        // Nobody to play as: a name is asked for, and the dialog stays.
        DialogButtonClicked(GetID(), kPlayItem, 1);
        return false;
    }
    const std::vector<wstring16>& players = _players->GetSortedPlayers();
    const int index = PlayerIndex(ListIndex());
    // The visible list and the player list are separate copies, so the translated index is tested
    // against the player list before it is used.
    if (index < 0 || index >= int(players.size())) {
        DebugVar2(-1, u"The chosen line %d names no player of the list", ListIndex());
        return false;
    }
    const wstring16 name = players[size_t(index)];
    if (_script && _script->GetUseLocation()) {
        EnterNameDialog* entry = _script->GetEnterNameDialog();
        const wstring16 location =
            entry && entry->GetTextInputString() == name
                ? entry->GetLocationInputString()
                : static_cast<wstring16>(_players->Value(name, u"playerloc", u"????"));
        _players->AddLocation(name, location);
    }
    return true;
}

// ---------------------------------------------------------------------------
// the sub-dialogs

void PlayAsDialog::OpenNameEntry()
{
    // Delete is switched off before the configuration is checked, so it stays off even when no
    // entry dialog can be opened.
    SetDeleteActive(false);
    ConfigFile* cfg = Resources::GetCfg(u"CFG_ENTERNAME");
    if (!cfg || !_script) {
        DebugVar2(-1, u"The name entry dialog needs CFG_ENTERNAME; it is not registered");
        return;
    }
    // The script lets go of the previous entry dialog before a new one is built with the same id;
    // the new one is handed over before it is laid out and shown.
    _script->SetEnterNameDialog(nullptr);
    EnterNameDialog* entry =
        _script->GetUseLocation()
            ? new EnterNameDialog(cfg, GetCast(), kEnterNameDialogId, u"", GetNameList(), u"", this)
            : new EnterNameDialog(cfg, GetCast(), kEnterNameDialogId, u"", GetNameList(), this);
    _script->SetEnterNameDialog(entry);
    PlaySelect();
    entry->SetUppercaseOnly(_uppercaseOnly);
    entry->Init(cfg, _nameEntrySection);
    // The place is read after Init, because the background control it comes from belongs to the
    // layout.
    const Pt place = ShowPlace(entry);
    entry->Show(0, 0, place.x, place.y, true, 200);
}

void PlayAsDialog::OpenDeletion()
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_DELETENAME");
    if (!cfg || !_script) {
        DebugVar2(-1, u"The deletion dialog needs CFG_DELETENAME; it is not registered");
        return;
    }
    // The index is remembered because the answer arrives later, in DeleteChosen, which deletes
    // this line and not whichever is selected by then.
    _deletionIndex = ListIndex();
    _script->SetDeleteNameDialog(nullptr);
    auto* deletion = new DeleteNameDialog(cfg, GetCast(), kDeleteNameDialogId,
                                          GetListEntries()[size_t(_deletionIndex)], this);
    _script->SetDeleteNameDialog(deletion);
    deletion->SetListener(this);
    deletion->Init(cfg, u"dialog");
    const Pt place = ShowPlace(deletion);
    deletion->Show(0, 0, place.x, place.y, true, 200);
}

void PlayAsDialog::NameEntered()
{
    EnterNameDialog* entry = _script->GetEnterNameDialog();
    // A name the entry dialog refuses ends the step here, before either list is touched.
    if (!entry->ValidateCloseDialog(CastMemberDialog::kOKButtonID)) {
        return;
    }
    const wstring16 name = entry->GetTextInputString();
    // Only a name the player list took joins the list on the screen.
    if (!_players || !_players->AddPlayer(name)) {
        DebugVar2(-1, u"The player list did not take the name \"%ls\"", name.c_str());
        return;
    }
    std::vector<wstring16> entries = GetListEntries();
    entries.push_back(name);
    if (DialogItem* list = List()) {
        list->SetListBoxEntries(entries);
        // The new name is appended, so the last index selects it, and the list scrolls to the end
        // to bring it into view.
        list->SetListBoxIndex(int(entries.size()) - 1);
        ScrollToEnd();
    }
    SetDeleteActive(true);
    CheckArrows();
    RepaintAll(nullptr);
    if (_script->GetUseLocation()) {
        _players->AddLocation(name, entry->GetLocationInputString());
    }
    // With no start waiting, the player is now in the list and selected, and the dialog stays open
    // for a choice.
    if (_script->GetGameVariant() == -1) {
        return;
    }
    // A start was waiting for a player: it goes on with the new one.
    ValidateCloseDialog(kPlayItem);
    // No play button was pressed, so the closing is done by hand: the dialog is detached, its
    // listener is told that play was clicked, and the cast is asked to dispose of dialogs.
    DetachDialog();
    ReportButtonClicked(kPlayItem, 1, 1, _listener);
    if (Cast* cast = GetCast()) {
        cast->ForceDialogsDispose(false);
    }
    _pressedItem = nullptr;
}

void PlayAsDialog::DeleteChosen()
{
    std::vector<wstring16> entries = GetListEntries();
    if (_deletionIndex < 0 || _deletionIndex >= int(entries.size())) {
        return;
    }
    // The name is copied before the erase, which moves the later entries up and would leave
    // another name at this index.
    const wstring16 name = entries[size_t(_deletionIndex)];
    entries.erase(entries.begin() + _deletionIndex);
    if (DialogItem* list = List()) {
        list->SetListBoxEntries(entries);
        if (!entries.empty()) {
            // Only deleting the last line leaves the selection past the end: removing index 4 of 5
            // entries leaves 4, so index 3 is selected. In other cases the index is not set here.
            if (_deletionIndex >= int(entries.size())) {
                list->SetListBoxIndex(int(entries.size()) - 1);
            }
            ScrollToEnd();
        }
    }
    // No player is selected any more: either the selection is the click-here entry or the list is
    // empty. With the click-here entry and one player, deleting index 1 selects index 0 and lands
    // here.
    if ((!_addButtonMode && ListIndex() == 0) || entries.empty()) {
        SetWelcome();
        SetDeleteActive(false);
        if (_framework) {
            // Nobody is left to play as.
            _framework->SetPlayerName(u"");
            _framework->SetPlayerNameOnly(u"");
            _framework->SetPlayerFileName(u"");
        }
    }
    CheckArrows();
    RepaintAll(nullptr);
    // Keeps Animate from opening the name entry by itself right after the last player was deleted.
    _autoOpenDone = true;
    // Deleting the player list's current player leaves nobody current:
    // whether it was is asked before.
    const bool wasCurrent = _players && name == _players->GetCurrentPlayer();
    if (_players) {
        _players->DeletePlayer(name);
    }
    if (_script) {
        _script->DeletedPlayer(name);
    }
    DeletedPlayer(name);
    CastMemberTextImage* text = _script ? _script->GetPlayerNameText() : nullptr;
    if (text && !text->GetText().empty() && wasCurrent) {
        SetWelcome();
    }
}

void PlayAsDialog::SetWelcome()
{
    CastMemberTextImage* text = _script ? _script->GetPlayerNameText() : nullptr;
    if (text && _cfg) {
        text->SetText(static_cast<wstring16>(_cfg->Value(u"text", u"welcome", u"NoDefault")), false);
    }
}

void PlayAsDialog::DeletedPlayer(const wstring16& name)
{
    CastMemberTextImage* text = _script ? _script->GetPlayerNameText() : nullptr;
    // DeleteChosen calls this after shortening the list, so the size counts what is left. The hook
    // runs when the menu shows a player text or a single entry remains.
    if ((text && !text->GetText().empty()) || GetListEntries().size() == 1) {
        ScriptDeletedPlayer(name);
    }
}

// ---------------------------------------------------------------------------
// keys and frames

bool PlayAsDialog::ArrowKeyPressed(int key)
{
    DialogItem* list = List();
    const int count = int(GetListEntries().size());
    if (key == SDLK_UP) {
        const int index = list ? std::max(list->GetListBoxIndex() - 1, 0) : -1;
        _lastClickedIndex = index;
        if (list) {
            list->SetListBoxIndex(index);
            // Moving up scrolls only once the selection is above the last full page. With 20
            // entries and 8 lines, going up to index 12 leaves the list still, and going up to 11
            // scrolls it.
            if (index < count - list->GetListBoxNumLines() && list->GetListBoxScrollPos() > 0) {
                list->ListBoxScrollUp();
            }
            CheckArrows();
        }
    } else if (key == SDLK_DOWN) {
        const int index = list ? std::min(list->GetListBoxIndex() + 1, std::max(count - 1, 0)) : 0;
        _lastClickedIndex = index;
        if (list) {
            list->SetListBoxIndex(index);
            // The first page needs no scrolling; with 8 visible lines, index 8 is the first to
            // move the list.
            if (index >= list->GetListBoxNumLines()) {
                list->ListBoxScrollDown();
            }
        }
    } else {
        return true;
    }
    SetDeleteActive(PlayerChosen());
    RepaintAll(nullptr);
    return true;
}

bool PlayAsDialog::DelKeyPressed()
{
    DialogButtonClicked(GetID(), kDeleteItem, 1);
    return true;
}

void PlayAsDialog::Animate(unsigned now)
{
    CastMemberDialogResizable::Animate(now);
    // The automatic name entry waits until the fade is over and this dialog is the current one, so
    // it does not open over an unfinished or covered dialog.
    if (!_autoOpenDone && !Fading() && !HasPlayer() && IsCurrentDialog()) {
        // Set before the click, so later frames do not open the name entry again, even if it is
        // cancelled.
        _autoOpenDone = true;
        DialogButtonClicked(GetID(), kPlayItem, 1);
    }
}
