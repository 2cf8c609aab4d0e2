// ControlListBox is the list box of a dialog laid out from configuration:
// its size, font, colours and the width kept at its right for its arrows.
// It starts empty; its owner fills it through the item. The dialog owns
// the item and the entries; the font is the registry's.
#pragma once

#include "core/Color.h"
#include "core/Dimension.h"
#include "dialogs/Control.h"

class Font;

class ControlListBox : public Control {
public:
    ControlListBox();

    // The common keys, then backcol, hilightcol, dim, font, textcol and
    // buttonwidth; true.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    // dim.
    int GetW() override { return _dim.w; }
    int GetH() override { return _dim.h; }

    Font* GetFont() const { return _font; }

private:
    Dimension _dim = Dimension(0, 0);
    Font* _font = nullptr;
    Color _textColor = Color(255, 255, 255, 255);
    Color _highlightColor = Color(0, 255, 0, 255);
    Color _backColor = Color(0, 0, 0, 255);
    int _buttonWidth = 16;
};
