/*
 * Loads each control from its configuration section before adding it to the dialog; without a
 * configuration the constructor returns early and the dialog has a name but no controls.
 */
#include "dialogs/HighDetailDialog.h"

HighDetailDialog::HighDetailDialog(ConfigFile* cfg, Cast* cast, int id, DialogListener* listener)
    : CastMemberDialogResizable(cfg, cast, id, listener), _cfg(cfg)
{
    SetName(u"HighDetailDialog");
    if (!cfg) {
        DebugVar2(-1, u"The high-detail dialog has no configuration (CFG_HIGHDETAIL)");
        return;
    }
    _bodyText.Load(cfg, u"bodytext");
    _bodyText.AddTo(this);
    _okButton.Load(cfg, u"okbutton");
    _okButton.AddTo(this, kOKButtonID, kExitOK);
}

HighDetailDialog::~HighDetailDialog() = default;
