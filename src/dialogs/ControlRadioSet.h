// ControlRadioSet is a group of radio buttons from one section: one radio
// for each of text1, text2, ... up to the first missing key, sharing the
// id, with sub ids from subid on; setsubid selects one. The layout moves
// them as one, spacebetween apart. The dialog owns the items.
#pragma once

#include <vector>

#include "dialogs/ControlRadio.h"

class ControlRadioSet : public ControlRadio {
public:
    ControlRadioSet();

    // The texts, setsubid, spacebetween, then the radio's keys.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    // All the radios and the gaps between them.
    int GetH() override;
    // One frame of the image, the gap and the widest text.
    int GetW() override;
    // The radios top to bottom from (x, y).
    void Move(int x, int y) override;

    const std::vector<wstring16>& GetTexts() const { return _texts; }
    const std::vector<DialogItem*>& GetItems() const { return _items; }

private:
    std::vector<wstring16> _texts;
    std::vector<DialogItem*> _items;   // the radios made; the dialog's
    int _spaceBetween = 10;
    int _setSubId = 0;
};
