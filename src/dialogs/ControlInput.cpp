/*
 * Loads a text field's own keys and then the label's, and makes the input item from them. The
 * answer is the label's, so a field whose text is still the single space answers false although
 * its keys were read.
 */
#include "dialogs/ControlInput.h"

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"

namespace {

constexpr int kInputFirstId = 6;

}  // namespace

ControlInput::ControlInput() : ControlLabel(kControlInput)
{
    SetName(u"ControlInput");
    _id = kInputFirstId;
}

bool ControlInput::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    _backColor = cfg->ValueAsColor(section, u"backcol", _backColor);
    _limit = Number(cfg, section, u"limit", _limit);
    _alphaNumeric = cfg->ValueAsBool(section, u"alphanumeric", _alphaNumeric);
    return ControlLabel::Load(cfg, section);
}

void ControlInput::AddTo(CastMemberDialog* dialog)
{
    AddTo(dialog, _id);
}

void ControlInput::AddTo(CastMemberDialog* dialog, int id)
{
    if (!dialog)
        return;
    _id = id;
    // The label's placeholder space is no text: a field without str starts
    // empty, and its limit is all the player's.
    const wstring16 text = _text == u" " ? wstring16() : _text;
    // _text itself is left alone, so GetText still gives the space for a field that starts empty.
    SetItem(dialog->AddTextInput(text, _position.x, _position.y, _dim.w, _dim.h, id, _font, _col, _backColor, _limit,
                                 _alphaNumeric, 0));
}
