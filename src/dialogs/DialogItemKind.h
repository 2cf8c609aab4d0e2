// The kinds of dialog item: one DialogItem class carries all of them and
// its kind number decides how it paints, what it is hit on and how it
// answers a press.
#pragma once

enum DialogItemKind {
    kDialogItemText = 1,
    kDialogItemLine = 2,
    kDialogItemButton = 3,
    kDialogItemCheckBox = 4,
    kDialogItemRadioButton = 5,
    kDialogItemImage = 6,
    kDialogItemCustomButton = 7,
    kDialogItemIcon = 8,
    kDialogItemTextInput = 9,
    kDialogItemListBox = 10,
    kDialogItemSlider = 11,
    kDialogItemClickableText = 12,
    kDialogItemTextBox = 13,
};
