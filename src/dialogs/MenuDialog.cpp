#include "dialogs/MenuDialog.h"

#include "dialogs/Control.h"
#include "dialogs/ControlKind.h"

namespace {

// The kinds a menu places: button, check box, input, label, radio, radio set.
bool Placed(const Control* control)
{
    return control->GetKind() >= kControlButton && control->GetKind() <= kControlRadioSet;
}

}  // namespace

MenuDialog::MenuDialog(ConfigFile* cfg, Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialogResizable(cfg, cast, dialogId, listener)
{
    _orientation = 1;
}

void MenuDialog::CalculateButtonDims(int& width, int& height)
{
    CastMemberDialogResizable::CalculateButtonDims(width, height);
    if (_orientation == 1)
        return;
    // RepositionControls steps each control of a row left by its width and
    // the spacing, the first one too; without the spacing in the width the
    // row would run out of the face on the left.
    for (Control* control : _controls)
        if (CountsInButtonDims(control))
            width += _buttonSpacing;
}

int MenuDialog::RepositionControls(int buttonsTop, int width)
{
    int y = buttonsTop + _spareHeight / 2;
    // A row's right end; the left margin is the one taken.
    int x = width - _marginLeft + _spareWidth / 2;
    for (Control* control : _controls) {
        if (!Placed(control))
            continue;
        const int w = control->GetW();
        const int h = control->GetH();
        if (_orientation == 1) {
            x = (width - _marginRight - _marginLeft) / 2 + _marginLeft + _xOffset - w / 2;
        } else {
            x -= w + _buttonSpacing;
            y = GetH() - _marginBottom - h;
        }
        control->Move(x, y);
        y += h + _buttonSpacing;
    }
    return y;
}
