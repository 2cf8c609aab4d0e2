/*
 * Passes each press and release of a scroll button on to the bar with the button's id. The base
 * button handles the event first, and without an owner that is all that happens.
 */
#include "inventory/InventoryButton.h"

#include "inventory/Inventory.h"

InventoryButton::InventoryButton(Inventory* owner, Cast* cast, const wstring16& image, int id, int x, int y,
                                 int priority)
    : CastMemberButton(cast, image, id, x, y, priority), _owner(owner)
{
    SetName(u"InventoryButton");
}

void InventoryButton::OnMouseDown(int x, int y, int button)
{
    CastMemberButton::OnMouseDown(x, y, button);
    if (_owner)
        _owner->OnScrollButtonDown(GetID());
}

void InventoryButton::OnMouseUp(int x, int y, int button)
{
    CastMemberButton::OnMouseUp(x, y, button);
    if (_owner)
        _owner->OnScrollButtonUp(GetID());
}
