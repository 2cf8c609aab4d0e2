// MenuDialog is a laid-out dialog that places its own controls: with
// orientation 1 a column centred between the margins (shifted by xoffset),
// stacked downwards from the controls' top; otherwise a row along the
// bottom margin, running from right to left in the order the controls were
// read. Without an orientation (or with one far off) it is a column. The
// in-game menu is one.
#pragma once

#include "dialogs/CastMemberDialogResizable.h"

class MenuDialog : public CastMemberDialogResizable {
public:
    // A menu is a column unless its layout asks for a row.
    MenuDialog(ConfigFile* cfg, Cast* cast, int dialogId, DialogListener* listener);

    // A row also counts the space it leaves after each of its controls, so
    // that it fits inside the face.
    void CalculateButtonDims(int& width, int& height) override;
    int RepositionControls(int buttonsTop, int width) override;
};
