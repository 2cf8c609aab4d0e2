// Stand-in for the dialog member: only what the cast asks of a dialog (its
// modeless flag, the outside press, detaching and a whole repaint). The
// dialog classes built from configuration replace it.
#pragma once

#include "stage/DialogMember.h"

class CastMemberDialog : public DialogMember {
public:
    CastMemberDialog(Cast* cast, int x, int y, int priority);
    ~CastMemberDialog() override = default;

    int GetClassMemberType() const override { return 6; }

    bool IsModeless() const override { return _modeless; }
    virtual void SetModeless(bool on) { _modeless = on; }
    // A press outside an open dialog; the stand-in ignores it.
    void MouseDownOutsideOfDialog() override {}
    // Closes the dialog: it leaves its cast's dialog slots at once.
    void DetachDialog() override;
    // Tells the dialog's listeners it was detached; nothing in the stand-in.
    void Detach() override {}
    // The whole dialog repaints in the next frame.
    void SetMembersDirty() override { Repaint(); }

private:
    bool _modeless = false;
};
