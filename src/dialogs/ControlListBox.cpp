/*
 * Loads a list box's look from its section and adds an empty list box to the dialog. The entries
 * live in the dialog and not here, so the item is made from the dialog's own list.
 */
#include "dialogs/ControlListBox.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "stage/AnimationServices.h"

ControlListBox::ControlListBox() : Control(kControlListBox)
{
    SetName(u"ControlListBox");
}

bool ControlListBox::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    _backColor = cfg->ValueAsColor(section, u"backcol", _backColor);
    _highlightColor = cfg->ValueAsColor(section, u"hilightcol", _highlightColor);
    _dim = cfg->ValueAsDimension(section, u"dim", _dim);
    // Taken from the section alone: unlike a label's font it has no skin default, and the lookup's
    // result replaces the present font.
    _font = AnimationServices::Get().GetFont(cfg->Value(section, u"font", u"NoDefault"));
    _textColor = cfg->ValueAsColor(section, u"textcol", _textColor);
    _buttonWidth = Number(cfg, section, u"buttonwidth", _buttonWidth);
    return true;
}

void ControlListBox::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    // Replaces whatever entries the dialog held, so this must come before the item is made from
    // them.
    dialog->SetListEntries({});
    SetItem(dialog->AddListBox(dialog->GetListEntries(), 0, _position.x, _position.y, _dim.w, _dim.h, _id, _font,
                               _textColor, _backColor, _highlightColor, _buttonWidth));
}
