// GameOptionsDialog is the engine's options dialog with the game's two
// player options beside the engine's settings: pop-up help (item 57) and
// hints (item 58), each a check box of the options configuration's control
// list. A change goes at once into the game screen and into the player
// file, which is written at once; Esc puts the screen's values back as they
// were before the first change (the file keeps what was written, read again
// at the next start of a game). It pops in and out as the game screen's
// dialogs do. The menu's options-dialog field holds it; the game screen,
// the settings and the configurations are only used.
#pragma once

#include "dialogs/OptionsDialog.h"
#include "flow/PopInDialog.h"

class GameScript;

class GameOptionsDialog : public PopInDialog<OptionsDialog> {
public:
    enum : int { kPopupHelpItem = 57, kHintsItem = 58 };

    GameOptionsDialog(int id, Cast* cast, ScreenHost* framework, GameScript* script, ConfigFileGame* settings,
                      ConfigFile* options, ConfigFile* highDetail, DialogListener* listener, int targetX,
                      int targetY);

    // The layout, then the two boxes show the screen's values.
    using PopInDialog<OptionsDialog>::Init;
    void Init(ConfigFile* cfg, const wstring16& section) override;
    // The pop-in's steps; once it has settled a line says the dialog is up.
    void DoState(int state) override;
    bool EscKeyPressed() override;

    // --- DialogListener ---
    using PopInDialog<OptionsDialog>::DialogItemSet;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;

    // The values before the first change; -1 while unchanged.
    int GetSavedPopupHelp() const { return _savedPopupHelp; }
    int GetSavedHints() const { return _savedHints; }

private:
    // The box's state, where the dialog has that item.
    void ShowBox(int id, bool on);

    GameScript* _gameScript;   // the screen the two options belong to
    int _savedPopupHelp = -1;
    int _savedHints = -1;
};
