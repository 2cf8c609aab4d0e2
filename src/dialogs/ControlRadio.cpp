/*
 * Adds a sub id to the check box and makes a radio item instead of a check box item. Load reads
 * subid, then passes on to the check box and through it to the label.
 */
#include "dialogs/ControlRadio.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"

ControlRadio::ControlRadio() : ControlRadio(kControlRadio) {}

ControlRadio::ControlRadio(int kind) : ControlCheckBox(kind)
{
    SetName(u"ControlRadio");
}

bool ControlRadio::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    _subId = Number(cfg, section, u"subid", _subId);
    return ControlCheckBox::Load(cfg, section);
}

void ControlRadio::AddTo(CastMemberDialog* dialog)
{
    // Passes _radioImmediate and not _immediate, so the immediateaction key that the check box
    // reads does not change a radio.
    AddTo(dialog, _id, _subId, _state, _radioImmediate);
}

void ControlRadio::AddTo(CastMemberDialog* dialog, int id, int subId, bool state, bool immediate)
{
    if (!dialog)
        return;
    _id = id;
    _subId = subId;
    DialogItem* item =
        dialog->AddRadioButton(_text, _position.x, _position.y, id, subId, state, _col, _font, immediate, _image);
    SetItem(item);
    if (!item)
        return;
    item->SetShadowDepth(_shadowDepth);
    item->SetText(_text);
}
