/*
 * Builds a delete confirmation from configuration: the controls are loaded, added to the dialog,
 * and then the first line is rewritten with the name. The rewrite comes last because it needs the
 * item of the line, which is also where GetQuestion reads the text back.
 */
#include "dialogs/DeleteNameDialog.h"

#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"

DeleteNameDialog::DeleteNameDialog(ConfigFile* cfg, Cast* cast, int id, wstring16 name, DialogListener* listener)
    : CastMemberDialogResizable(cfg, cast, id, listener)
{
    SetName(u"DeleteNameDialog");
    if (!cfg) {
        DebugVar2(-1, u"The deletion dialog has no configuration (CFG_DELETENAME)");
        return;
    }
    _deleteText.Load(cfg, u"deletetext");
    _bodyText.Load(cfg, u"bodytext");
    _yesButton.Load(cfg, u"yesbutton");
    _noButton.Load(cfg, u"nobutton");
    _deleteText.AddTo(this);
    _bodyText.AddTo(this);
    _yesButton.AddTo(this, kYesItem, kExitOK);
    _noButton.AddTo(this, kNoItem, kExitCancel);
    _beforeName = static_cast<wstring16>(cfg->Value(u"deletetext2", u"beforename", _beforeName));
    _afterName = static_cast<wstring16>(cfg->Value(u"deletetext2", u"aftername", _afterName));
    if (DialogItem* line = _deleteText.GetItem()) {
        // With the members' initial texts, the name Bob gives "Delete Bob?".
        line->SetText(_beforeName + name + _afterName);
    }
}

DeleteNameDialog::~DeleteNameDialog() = default;

wstring16 DeleteNameDialog::GetQuestion() const
{
    DialogItem* line = _deleteText.GetItem();
    return line ? line->GetText() : wstring16();
}
