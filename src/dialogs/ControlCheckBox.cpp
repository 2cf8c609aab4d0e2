/*
 * Loads a check box's keys on top of the label's and makes the item from them. Load fills the
 * members, the one-argument AddTo passes them to the longer one, and that one stores the id and
 * state it is given before making the item.
 */
#include "dialogs/ControlCheckBox.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/Image.h"

ControlCheckBox::ControlCheckBox() : ControlCheckBox(kControlCheckBox) {}

ControlCheckBox::ControlCheckBox(int kind) : ControlLabel(kind)
{
    SetName(u"ControlCheckBox");
}

ControlCheckBox::~ControlCheckBox()
{
    delete _image;
}

bool ControlCheckBox::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    delete _image;
    _image = NewImage(cfg->Value(section, u"img", u"NoDefault"));
    _state = cfg->ValueAsBool(section, u"state", _state);
    _indent = Number(cfg, section, u"indent", _indent);
    _immediate = cfg->ValueAsBool(section, u"immediateaction", _immediate);
    _yTextOffset = Number(cfg, section, u"ytextoffset", _yTextOffset);
    // Called before the image is tested, so the label's keys are read even when the image is
    // missing.
    const bool label = ControlLabel::Load(cfg, section);
    return label && _image;
}

void ControlCheckBox::AddTo(CastMemberDialog* dialog)
{
    AddTo(dialog, _id, _state, _immediate);
}

void ControlCheckBox::AddTo(CastMemberDialog* dialog, int id, bool state, bool immediate)
{
    if (!dialog)
        return;
    _id = id;
    _state = state;
    DialogItem* item = dialog->AddCheckBox(_text, _position.x, _position.y, id, state, _indent, _col, _font, immediate,
                                           _image, _yTextOffset);
    SetItem(item);
    if (!item)
        return;
    item->SetShadowDepth(_shadowDepth);
    item->SetText(_text);
}

int ControlCheckBox::GetH()
{
    return std::max(Measure(_text).h, _image ? _image->GetH() : 0);
}

// A 20-wide frame, a 60-wide text and an indent of 8 give 20 + 60 + 8 = 88. Once there is an item
// its current text is measured, so the width follows later changes of text.
int ControlCheckBox::GetW()
{
    if (!_image)
        return 0;
    // The image shows one frame: its width is one box's.
    return _image->GetW() + Measure(_item ? _item->GetText() : _text).w + _indent;
}
