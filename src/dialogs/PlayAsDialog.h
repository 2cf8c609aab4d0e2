// PlayAsDialog is the engine's player selection dialog of the main menu: a
// list of the players of the player list to choose from, with buttons to
// play, cancel, add a player (through the name entry dialog), delete one
// (through the deletion dialog, after a yes), a scroll slider and arrows.
// Without an add button the list's first entry is a click-here entry that
// stands for a new player. It tells the main menu who plays and writes the
// chosen player's location into the player list. The two sub-dialogs are
// kept by the menu script, which replaces them on each opening; the player
// list, the configuration, the script and the framework are only held.
#pragma once

#include <vector>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlSlider.h"

class ConfigFilePlayers;
class MainMenuScript;
class ScreenHost;

class PlayAsDialog : public CastMemberDialogResizable {
public:
    // The dialog ids of the dialog and of its two sub-dialogs.
    enum : int { kOwnDialogId = 1, kEnterNameDialogId = 2, kDeleteNameDialogId = 3 };
    // The item ids.
    enum : int {
        kPlayItem = 1,
        kCancelItem = 2,
        kScrollUpItem = 3,
        kScrollDownItem = 4,
        kListItem = 5,
        kSliderItem = 50,
        kAddItem = 51,
        kDeleteItem = 100,
    };
    static constexpr unsigned kDoubleClickMs = 500;

    PlayAsDialog(ConfigFilePlayers* players, ConfigFile* cfg, MainMenuScript* script, Cast* cast, int id,
                 ScreenHost* framework, DialogListener* listener, wstring16 nameEntrySection);
    ~PlayAsDialog() override;

    // The show of a laid-out dialog, then the scroll arrows and the delete
    // button are bound to their items.
    void Show(int buttons, int timeout, int x, int y, bool child, int extra) override;
    using CastMemberDialogResizable::Show;

    bool ValidateCloseDialog(int itemId) override;
    bool ArrowKeyPressed(int key) override;
    bool DelKeyPressed() override;
    // With no player in the list, the name entry opens by itself once the
    // dialog is up.
    void Animate(unsigned now) override;

    // --- DialogListener: its own items and its two sub-dialogs ---
    using CastMemberDialogResizable::DialogItemSet;
    void DialogButtonClicked(int dialogId, int itemId, int how) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;

    // The list's entries, the click-here entry included.
    std::vector<wstring16> GetNameList() const { return GetListEntries(); }
    void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
    virtual bool PlayerIsSelected() const { return true; }
    void DeletedPlayer(const wstring16& name);
    // A game's hook for a deleted player; nothing here.
    virtual void ScriptDeletedPlayer(const wstring16& /*name*/) {}

    bool UsesAddButton() const { return _addButtonMode; }
    bool AutoOpenDone() const { return _autoOpenDone; }
    DialogItem* GetDeleteButton() const { return _deleteButton; }
    int GetLastClickedIndex() const { return _lastClickedIndex; }

private:
    // The list item, or null while the dialog has none.
    DialogItem* List() const;
    int ListIndex() const;
    // A player (not the click-here entry) is chosen in a list that has one.
    bool PlayerChosen() const;
    // The index in the player list's order of a list index.
    int PlayerIndex(int listIndex) const;
    bool HasPlayer() const;
    void SetDeleteActive(bool active);
    void OpenNameEntry();
    void OpenDeletion();
    void NameEntered();
    void DeleteChosen();
    // The list scrolls as far down as it goes.
    void ScrollToEnd();
    void SetWelcome();

    wstring16 _nameEntrySection;        // the section the name entry dialog is laid out from
    MainMenuScript* _script;
    ConfigFilePlayers* _players;
    ScreenHost* _framework;
    ConfigFile* _cfg;                   // CFG_PLAYAS
    DialogItem* _deleteButton = nullptr;   // item 100, bound by Show
    int _deletionIndex = -1;            // the list index a deletion dialog is open for
    int _lastClickedIndex = -1;
    unsigned _lastClickTime = 0;        // ms of the tick source
    ControlSlider _slider;              // section "slider", item 50
    bool _autoOpenDone = false;
    bool _addButtonMode = false;        // [Defines] USE_ADD_BUTTON: no click-here entry
    bool _uppercaseOnly = false;        // handed to each name entry dialog
};
