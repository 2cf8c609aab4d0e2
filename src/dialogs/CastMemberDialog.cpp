#include "dialogs/CastMemberDialog.h"

#include "stage/Cast.h"

CastMemberDialog::CastMemberDialog(Cast* cast, int x, int y, int priority) : DialogMember(cast, x, y, priority)
{
    SetName(u"CastMemberDialog");
}

void CastMemberDialog::DetachDialog()
{
    AllowInput(false);
    Repaint();
    if (GetCast())
        GetCast()->AttachDialog(nullptr, false, false);
}
