/*
 * Reads a button's keys from a configuration section and turns them into a button item on a
 * dialog. Load comes before AddTo, which hands over the image and exit code that Load stored. The
 * size is the item's, so it is 0 until AddTo has made one.
 */
#include "dialogs/ControlButton.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/Image.h"

ControlButton::ControlButton() : Control(kControlButton)
{
    SetName(u"ControlButton");
}

ControlButton::~ControlButton()
{
    delete _image;
}

bool ControlButton::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    delete _image;
    _image = NewImage(cfg->Value(section, u"img", u"NoDefault"));
    // This key and the three below fall back to the member's present value, so a missing key keeps
    // what was set before.
    _exitCode = Number(cfg, section, u"exitcode", _exitCode);
    _enabled = cfg->ValueAsBool(section, u"enabled", _enabled != 0) ? 1 : 0;
    _enter = cfg->ValueAsBool(section, u"enter", _enter);
    _esc = cfg->ValueAsBool(section, u"esc", _esc);
    return _image != nullptr;
}

void ControlButton::AddTo(CastMemberDialog* dialog)
{
    AddTo(dialog, _id, _exitCode);
}

void ControlButton::AddTo(CastMemberDialog* dialog, int id, int exitCode)
{
    if (!dialog)
        return;
    _id = id;
    DialogItem* item = dialog->AddButton(_image, _position.x, _position.y, id, exitCode);
    SetItem(item);
    if (!item)
        return;
    if (_enter)
        dialog->SetEnterKeyItem(item);
    if (_esc)
        dialog->SetEscKeyItem(item);
}

int ControlButton::GetH()
{
    return _item ? _item->GetH() : 0;
}

int ControlButton::GetW()
{
    return _item ? _item->GetW() : 0;
}
