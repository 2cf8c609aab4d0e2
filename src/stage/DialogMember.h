// A cast member that is a dialog box, as the cast sees it: it can be
// modeless, hears a press outside itself, closes (DetachDialog), tells its
// listeners it left (Detach) and repaints whole. The cast keeps its open
// dialogs through this face; the dialog classes derive it.
#pragma once

#include "stage/CastMember.h"

class DialogMember : public CastMember {
public:
    using CastMember::CastMember;

    bool IsADialog() const override { return true; }

    // A dialog that is not modeless keeps the rest of the cast from input.
    virtual bool IsModeless() const = 0;
    virtual void MouseDownOutsideOfDialog() = 0;
    virtual void DetachDialog() = 0;
    virtual void Detach() = 0;
    virtual void SetMembersDirty() = 0;
};
