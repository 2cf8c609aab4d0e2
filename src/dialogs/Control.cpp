/*
 * Makes controls from the sections of a dialog's configuration and carries the values common to
 * all kinds over to the dialog item. The factory matches the type word against a table of makers
 * and returns a control that still has to be loaded. Load fills the shared fields and SetItem
 * copies them onto the item, so Load has to come first. Number and Point hold the values they read
 * within one common limit for the derived classes too.
 */
#include "dialogs/Control.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlAnimation.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlCheckBox.h"
#include "dialogs/ControlInput.h"
#include "dialogs/ControlKind.h"
#include "dialogs/ControlLabel.h"
#include "dialogs/ControlLine.h"
#include "dialogs/ControlListBox.h"
#include "dialogs/ControlRadio.h"
#include "dialogs/ControlRadioSet.h"
#include "dialogs/ControlSlider.h"
#include "dialogs/ControlTextBox.h"
#include "dialogs/DialogItem.h"
#include "stage/AnimationServices.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

// Gives every kind a maker of the same signature, so one table can hold them all. A kind needs a
// constructor without arguments to be listed.
template <typename Kind>
Control* Make()
{
    return new Kind();
}

struct KindWord {
    const char16* word;
    Control* (*make)();
};

// In the order the words are compared.
const KindWord kKindWords[] = {
    {u"button", Make<ControlButton>},     {u"label", Make<ControlLabel>},       {u"animation", Make<ControlAnimation>},
    {u"background", Make<ControlBackground>}, {u"checkbox", Make<ControlCheckBox>}, {u"radio", Make<ControlRadio>},
    {u"input", Make<ControlInput>},       {u"slider", Make<ControlSlider>},     {u"textbox", Make<ControlTextBox>},
    {u"radioset", Make<ControlRadioSet>}, {u"line", Make<ControlLine>},         {u"listbox", Make<ControlListBox>},
};

}  // namespace

Control::Control() : Control(kControlNone) {}

Control::Control(int kind) : _kind(kind)
{
    // Derived constructors run after this one and put their own name in its place.
    SetName(u"Control");
}

Control* Control::CreateControlFromConfig(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return nullptr;
    const wstring16 type = cfg->Value(section, u"type", u"NoDefault");
    if (type == u"0")
        return nullptr;
    for (const KindWord& entry : kKindWords)
        if (type == entry.word)
            return entry.make();
    return nullptr;
}

Image* Control::NewImage(const wstring16& name)
{
    if (name.empty() || name == u"0")
        return nullptr;
    ImageResource* sheet = AnimationServices::Get().GetImageResource(name);
    return sheet ? new Image(sheet, 0, 0, false, false) : nullptr;
}

int Control::Number(ConfigFile* cfg, const wstring16& section, const wstring16& key, int def)
{
    // Both signs pass, so 9000 becomes 4000 and -9000 becomes -4000. A key that must not be
    // negative needs a ValueInRange call of its own, as the background's fades have.
    return cfg->ValueInRange(section, key, def, -kLargestNumber, kLargestNumber);
}

Pt Control::Point(ConfigFile* cfg, const wstring16& section, const wstring16& key, const Pt& def)
{
    return cfg->PointInRange(section, key, def, -kLargestNumber, kLargestNumber);
}

bool Control::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    // Fields given as their own default keep their earlier value when the key is missing, so a
    // derived constructor can preset them. The tooltip, the sounds and nomargins go back to empty
    // or false instead.
    _position = Point(cfg, section, u"pos", _position);
    _id = Number(cfg, section, u"id", _id);
    _pin = Number(cfg, section, u"pin", _pin);
    _noMargins = cfg->ValueAsBool(section, u"nomargins", false);
    _visible = Number(cfg, section, u"visible", _visible);
    _tooltip = static_cast<wstring16>(cfg->Value(section, u"tooltip", u""));
    _clickSound = static_cast<wstring16>(cfg->Value(section, u"mouseclicksound", u""));
    _overSound = static_cast<wstring16>(cfg->Value(section, u"mouseoversound", u""));
    _downSound = static_cast<wstring16>(cfg->Value(section, u"mousedownsound", u""));
    _upSound = static_cast<wstring16>(cfg->Value(section, u"mouseupsound", u""));
    return true;
}

void Control::AddTo(CastMemberDialog* /*dialog*/)
{
    DebugVar2(-1, u"Control::AddTo virtual function called");
    Debug::DebugFlush();
}

void Control::SetItem(DialogItem* item)
{
    // Stored even when null, so a builder that returned no item also clears an older pointer.
    _item = item;
    if (!item)
        return;
    item->SetPin(_pin);
    item->SetNoMargins(_noMargins);
    item->SetVisible(_visible != 0);
    // Load does not read _enabled in this class, so the item is active unless a derived class has
    // set it to 0.
    item->SetInactive(_enabled == 0);
    // An empty name passes a null configuration instead of looking up an empty one.
    item->SetTooltipCfg(_tooltip.empty() ? nullptr : AnimationServices::Get().GetCfg(_tooltip));
    item->SetMouseClickSound(_clickSound);
    item->SetMouseOverSound(_overSound);
    item->SetMouseDownSound(_downSound);
    item->SetMouseUpSound(_upSound);
}

void Control::Move(int x, int y)
{
    // Without an item the move is dropped. _position is left alone either way, so GetPos keeps
    // giving the configured place.
    if (_item)
        _item->Move(x, y);
}
