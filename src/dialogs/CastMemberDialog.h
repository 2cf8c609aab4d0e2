// Stand-in for the dialog member: only what the cast asks of a dialog (its
// modeless flag, the outside press, detaching and a whole repaint). The
// dialog classes built from configuration replace it.
#pragma once

#include "stage/CastMember.h"

class CastMemberDialog : public CastMember {
public:
    CastMemberDialog(Cast* cast, int x, int y, int priority);
    ~CastMemberDialog() override = default;

    int GetClassMemberType() const override { return 6; }
    bool IsADialog() const override { return true; }

    virtual bool IsModeless() const { return _modeless; }
    virtual void SetModeless(bool on) { _modeless = on; }
    // A press outside an open dialog; the stand-in ignores it.
    virtual void MouseDownOutsideOfDialog() {}
    // Closes the dialog: it leaves its cast's dialog slots at once.
    virtual void DetachDialog();
    // Tells the dialog's listeners it was detached; nothing in the stand-in.
    virtual void Detach() {}
    // The whole dialog repaints in the next frame.
    virtual void SetMembersDirty() { Repaint(); }

private:
    bool _modeless = false;
};
