// The kinds of control a controls section can build; the "type" word of a
// control section selects one (see Control::CreateControlFromConfig).
#pragma once

enum ControlKind {
    kControlNone = 0,
    kControlAnimation = 1,
    kControlBackground = 2,
    kControlButton = 3,
    kControlCheckBox = 4,
    kControlInput = 5,
    kControlLabel = 6,
    kControlRadio = 7,
    kControlRadioSet = 8,
    kControlSlider = 9,
    kControlTextBox = 10,
    kControlLine = 11,
    kControlListBox = 12,
};
