// ControlTextBox is a block of text wrapped into the label's dim, top
// aligned, on a dialog laid out from configuration; its keys are the
// label's. The dialog owns the item.
#pragma once

#include "dialogs/ControlLabel.h"

class ControlTextBox : public ControlLabel {
public:
    ControlTextBox();

    void AddTo(CastMemberDialog* dialog) override;
    // The item's box; 0 without an item.
    int GetW() override;
    int GetH() override;
};
