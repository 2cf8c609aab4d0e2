/*
 * Ties two check boxes to the game script's values. Init fills the boxes from the script,
 * DialogItemSet carries a change to the script and the player file, and EscKeyPressed gives the
 * script its remembered values back. The two saved fields link the last two steps.
 */
#include "flow/GameOptionsDialog.h"

#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/Sound.h"
#include "dialogs/DialogItem.h"
#include "flow/GameScript.h"

GameOptionsDialog::GameOptionsDialog(int id, Cast* cast, ScreenHost* framework, GameScript* script,
                                     ConfigFileGame* settings, ConfigFile* options, ConfigFile* highDetail,
                                     DialogListener* listener, int targetX, int targetY)
    : PopInDialog<OptionsDialog>(Pt(targetX, targetY), framework, script, settings, options, highDetail, cast, id,
                                 listener),
      _gameScript(script)
{
    SetName(u"GameOptionsDialog");
}

void GameOptionsDialog::Init(ConfigFile* cfg, const wstring16& section)
{
    PopInDialog<OptionsDialog>::Init(cfg, section);
    if (_gameScript) {
        // The base Init comes first, because ShowBox can only set items that GetItemByID finds.
        ShowBox(kPopupHelpItem, _gameScript->GetShowPopupHelp());
        ShowBox(kHintsItem, _gameScript->GetShowHints());
    }
}

void GameOptionsDialog::DoState(int state)
{
    PopInDialog<OptionsDialog>::DoState(state);
    if (state == AnimatedDialog::kStateShown) {
        // Written at once: whoever drives the game from outside waits for it.
        DebugVar2(0, u"The options dialog is up");
        Debug::DebugFlush();
    }
}

void GameOptionsDialog::ShowBox(int id, bool on)
{
    if (DialogItem* item = GetItemByID(id)) {
        item->SetState(on);
        item->SetSavedState(on);
        item->SetDirty();
    }
}

void GameOptionsDialog::DialogItemSet(int dialogId, int itemId, int value, bool state)
{
    PopInDialog<OptionsDialog>::DialogItemSet(dialogId, itemId, value, state);
    // Other items, and changes that come before the dialog is shown, end with the base class's
    // handling.
    if ((itemId != kPopupHelpItem && itemId != kHintsItem) || NotYetShown() || !_gameScript) {
        return;
    }
    const bool popupHelp = itemId == kPopupHelpItem;
    int& saved = popupHelp ? _savedPopupHelp : _savedHints;
    // Taken before the setter runs, and only once: with hints on, clicking off, on and off again
    // keeps 1, so Esc turns hints on.
    if (saved == -1) {
        saved = (popupHelp ? _gameScript->GetShowPopupHelp() : _gameScript->GetShowHints()) ? 1 : 0;
    }
    if (popupHelp) {
        _gameScript->SetShowPopupHelp(state);
    } else {
        _gameScript->SetShowHints(state);
    }
    // The player's options are his progress: written through at once.
    if (ConfigFile* playerFile = _gameScript->GetPlayerFile()) {
        // GameScript::InitGame reads these same two keys, so the names must stay alike in both
        // places.
        playerFile->Write(u"game", popupHelp ? u"showpopuphelp" : u"showhints", state ? 1 : 0);
        playerFile->Flush();
    }
    Sound::Play(u"AU_DIALOG_SELECT", nullptr, -1, 1);
}

bool GameOptionsDialog::EscKeyPressed()
{
    // A dialog already closing leaves the script's values and the saved ones untouched.
    if (IsClosing()) {
        return false;
    }
    if (_gameScript) {
        if (_savedPopupHelp != -1) {
            _gameScript->SetShowPopupHelp(_savedPopupHelp != 0);
        }
        if (_savedHints != -1) {
            _gameScript->SetShowHints(_savedHints != 0);
        }
    }
    // Back to -1, so that a later change remembers its own starting value.
    _savedPopupHelp = -1;
    _savedHints = -1;
    return PopInDialog<OptionsDialog>::EscKeyPressed();
}
