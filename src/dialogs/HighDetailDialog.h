// HighDetailDialog is the small dialog the options dialog's more-info button
// opens: one text box telling what the high-detail switch does, and an OK
// button. Both controls are the dialog's own members; the configuration is
// only held.
#pragma once

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlTextBox.h"

class HighDetailDialog : public CastMemberDialogResizable {
public:
    HighDetailDialog(ConfigFile* cfg, Cast* cast, int id, DialogListener* listener);
    ~HighDetailDialog() override;

private:
    ConfigFile* _cfg;          // CFG_HIGHDETAIL
    ControlTextBox _bodyText;  // section "bodytext"
    ControlButton _okButton;   // section "okbutton", item 1
};
