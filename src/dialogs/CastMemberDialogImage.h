// CastMemberDialogImage is the dialog whose face is one background image,
// drawn once, its size the image's size (capped at the 800 x 600 screen),
// with buttons described beforehand (InitButton) and placed where the specs
// say. Its release and closing rules go by the buttons' exit codes; every
// dialog laid out from configuration derives it. The background image is
// not owned, as in CastMemberDialog.
#pragma once

#include "dialogs/CastMemberDialog.h"

class CastMemberDialogImage : public CastMemberDialog {
public:
    CastMemberDialogImage(Cast* cast, int dialogId, DialogListener* listener);

    int GetClassMemberType() const override { return 7; }

    // No automatic OK and Cancel buttons: the button specs become buttons
    // (exit code 1 the Enter item, 2 the Esc item). buttons and extra are
    // not read. A dialog laid out from configuration keeps the place its
    // layout gave it unless x and y say otherwise.
    virtual void Show(int buttons, int timeout, int x, int y, bool child, int extra);
    // The five-argument form shows the image dialog the same way.
    void Show(int buttons, int timeout, int x, int y, bool child) override;
    using CastMemberDialog::Show;

    void InitCanvas() override;
    // The background once at (0, 0), then the overlay; no tiling, no border.
    void UpdateBackground() override;
    bool MouseUp(int x, int y, int button) override;
    // Decided by the item's exit code: 1 validates and commits the boxes
    // that did not report at once and the text inputs, 2 puts back.
    bool ProcessDialogClosing(DialogItem* item, int how) override;
};
