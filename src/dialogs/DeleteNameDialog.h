// DeleteNameDialog asks whether a player is to be deleted: a line naming the
// player, a text box, a yes button (item 1, closes with exit code 1) and a
// no button (item 2, exit code 2). Its four controls are its own members,
// not in its control list; the configuration is only held.
#pragma once

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlTextBox.h"

class DeleteNameDialog : public CastMemberDialogResizable {
public:
    enum : int { kYesItem = 1, kNoItem = 2 };

    DeleteNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, DialogListener* listener);
    ~DeleteNameDialog() override;

    // The line as shown: before, the name and after.
    wstring16 GetQuestion() const;

private:
    ControlLabel _deleteText;    // section "deletetext"
    ControlTextBox _bodyText;    // section "bodytext"
    ControlButton _yesButton;    // section "yesbutton"
    ControlButton _noButton;     // section "nobutton"
    wstring16 _beforeName = u"Delete ";
    wstring16 _afterName = u"?";
};
