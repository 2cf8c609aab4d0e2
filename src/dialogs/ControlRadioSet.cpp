/*
 * Builds a group of radio items from numbered text keys and handles them as one block. Load
 * gathers the texts, AddTo makes the items and keeps their pointers, and Move sets those items in
 * a column, so it has nothing to place until AddTo has run.
 */
#include "dialogs/ControlRadioSet.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/Font.h"
#include "stage/Image.h"

namespace {

const char16* const kEnd = u"_end_";

}  // namespace

ControlRadioSet::ControlRadioSet() : ControlRadio(kControlRadioSet)
{
    SetName(u"ControlRadioSet");
}

bool ControlRadioSet::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return false;
    _texts.clear();
    // Stops when the sentinel comes back for an absent key, so a gap hides what follows: with
    // text1 and text3, only text1 is read.
    for (int i = 1;; ++i) {
        const wstring16 text = cfg->Value(section, TextFormat::Format(u"text%d", i), kEnd);
        if (text == kEnd)
            break;
        _texts.push_back(text);
    }
    _setSubId = Number(cfg, section, u"setsubid", _setSubId);
    _spaceBetween = Number(cfg, section, u"spacebetween", _spaceBetween);
    return ControlRadio::Load(cfg, section);
}

void ControlRadioSet::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    _items.clear();
    int y = _position.y;
    DialogItem* last = nullptr;
    for (size_t i = 0; i < _texts.size(); ++i) {
        // With subid 5 and three texts the sub ids are 5, 6 and 7. A radio that could not be made
        // still uses up its number.
        DialogItem* item = dialog->AddRadioButton(_texts[i], _position.x, y, _id, _subId + int(i), i == 0, _col, _font,
                                                  true, _image);
        if (!item)
            continue;
        SetItem(item);
        // A y of -1 is not advanced, so each radio is given the same -1.
        if (y != -1 && _font)
            y += _font->GetH();
        item->SetShadowDepth(_shadowDepth);
        item->SetText(_texts[i]);
        _items.push_back(item);
        last = item;
    }
    SetItem(last);
    // setsubid is matched as a sub id, not a position: with subid 5, a setsubid of 6 means the
    // second text.
    dialog->UpdateRadioButton(_id, _setSubId, true);
}

int ControlRadioSet::GetH()
{
    const int n = int(_texts.size());
    if (n == 0)
        return 0;
    // Three rows of 20 with gaps of 10 give 3 * 20 + 2 * 10 = 80. The call is qualified because a
    // plain GetH would call this method again.
    return n * ControlCheckBox::GetH() + (n - 1) * _spaceBetween;
}

int ControlRadioSet::GetW()
{
    int widest = 0;
    for (const wstring16& text : _texts)
        widest = std::max(widest, Measure(text).w);
    return (_image ? _image->GetW() : 0) + _indent + widest;
}

void ControlRadioSet::Move(int x, int y)
{
    for (DialogItem* item : _items) {
        item->Move(x, y);
        y += item->GetH() + _spaceBetween;
    }
}
