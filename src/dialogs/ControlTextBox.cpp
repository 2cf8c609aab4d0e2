/*
 * Puts a configured block of text on a dialog as a wrapped text box item, and answers size queries
 * from that item.
 */
#include "dialogs/ControlTextBox.h"

#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"

namespace {

// The text box's vertical alignment: top.
constexpr int kTop = 4;

}  // namespace

ControlTextBox::ControlTextBox() : ControlLabel(kControlTextBox)
{
    SetName(u"ControlTextBox");
}

void ControlTextBox::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    DialogItem* item = dialog->AddTextBox(_text, _position.x, _position.y, _col, _font, _justify, _dim, kTop, _id);
    SetItem(item);
    if (!item)
        return;
    item->SetShadowDepth(_shadowDepth);
    // Setting a shadow depth renders nothing by itself; setting the text again rebuilds the lines
    // with it.
    item->SetText(_text);
}

int ControlTextBox::GetW()
{
    return _item ? _item->GetW() : 0;
}

int ControlTextBox::GetH()
{
    return _item ? _item->GetH() : 0;
}
