// ControlLine is a straight filled line on a dialog laid out from
// configuration, from its upper-left to its lower-right corner, both
// included. The dialog owns the item.
#pragma once

#include "core/Color.h"
#include "core/Rectangle.h"
#include "dialogs/Control.h"

class ControlLine : public Control {
public:
    ControlLine();

    // The common keys, then upperleft, lowerright and col; true.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    int GetW() override { return _rect.w; }
    int GetH() override { return _rect.h; }

    const Rectangle& GetRect() const { return _rect; }

private:
    Rectangle _rect = Rectangle(0, 0, 0, 0);
    Color _color = Color(255, 255, 255, 255);
};
