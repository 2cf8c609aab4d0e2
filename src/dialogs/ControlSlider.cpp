/*
 * Loads a slider's three images and its offsets and makes the slider item from them. The
 * one-argument AddTo starts it at kStartValue, while the longer one takes the value from its
 * caller. The left image alone gives the control's size.
 */
#include "dialogs/ControlSlider.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/Image.h"

namespace {

constexpr int kStartValue = 50;

}  // namespace

ControlSlider::ControlSlider() : Control(kControlSlider)
{
    SetName(u"ControlSlider");
}

ControlSlider::~ControlSlider()
{
    delete _left;
    delete _right;
    delete _knob;
}

bool ControlSlider::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    // The old images are released before new ones are loaded, so a repeated Load does not leak
    // them. When the common keys fail above, the present images stay.
    for (Image** image : {&_left, &_right, &_knob}) {
        delete *image;
        *image = nullptr;
    }
    _left = NewImage(cfg->Value(section, u"leftimagename", u"NoDefault"));
    _right = NewImage(cfg->Value(section, u"rightimagename", u"NoDefault"));
    _knob = NewImage(cfg->Value(section, u"knobimagename", u"NoDefault"));
    _knobOffset = Number(cfg, section, u"knoboffset", _knobOffset);
    _knobLeftRightOffset = Number(cfg, section, u"knobleftrightoffset", _knobLeftRightOffset);
    // Falls back to true and not to the present value, so a repeated Load without the key makes
    // the slider horizontal again.
    _orientation = cfg->ValueAsBool(section, u"orientation", true);
    // A missing right image does not make the load fail.
    return _left && _knob;
}

void ControlSlider::AddTo(CastMemberDialog* dialog)
{
    AddTo(dialog, _id, kStartValue);
}

void ControlSlider::AddTo(CastMemberDialog* dialog, int id, int value)
{
    if (!dialog)
        return;
    _id = id;
    DialogItem* item = dialog->AddSlider(_left, _right, _knob, value, _orientation, _knobLeftRightOffset, _position.x,
                                         _position.y, id);
    SetItem(item);
    // The knob's offset across the track is handed over as the item's indent.
    if (item)
        item->SetIndent(_knobOffset);
}

int ControlSlider::GetW()
{
    return _left ? _left->GetW() : 0;
}

int ControlSlider::GetH()
{
    return _left ? _left->GetH() : 0;
}
