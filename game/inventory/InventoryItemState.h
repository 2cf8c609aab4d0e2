// Where a puzzle piece or tablet stands, as the player file keeps it: one
// number per piece in section "inventory", under the piece's image name
// ("Expert" appended for an expert-mode piece). A missing key is NotOwned.
#pragma once

enum class InventoryItemState : int {
    NotOwned = 0,   // not won
    InBar = 1,      // waits in the inventory bar
    Placed = 2,     // a card took it
    Awarded = 3,    // won on a board, not yet delivered to the bar
};
