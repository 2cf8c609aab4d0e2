// InventoryButton is one of the inventory bar's two scroll buttons: a push
// button in the bar's own cast that, besides its pressed look, tells the bar
// when it is pressed and released, so that the bar scrolls while it is held.
// The bar is not owned; the button belongs to the bar's cast.
#pragma once

#include "stage/CastMemberButton.h"

class Inventory;

class InventoryButton : public CastMemberButton {
public:
    InventoryButton(Inventory* owner, Cast* cast, const wstring16& image, int id, int x, int y, int priority);

    Inventory* GetOwner() const { return _owner; }

    // --- CastMemberButton ---
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;

private:
    Inventory* _owner;
};
