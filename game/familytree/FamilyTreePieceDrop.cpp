/*
 * Carries a piece between the inventory bar and a puzzle's cast without a visible jump. Take
 * subtracts the cast's origin from the piece's screen position, and HandBack adds it again. The
 * class keeps no state, so callers pass in the bar, cast and origin on each call.
 */
#include "familytree/FamilyTreePieceDrop.h"

#include <cstdlib>

#include "core/ConfigFile.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/Cast.h"

bool FamilyTreePieceDrop::Near(int x, int y, int placeX, int placeY, int delta)
{
    // The limit is inclusive and the area square: with delta 10 and a place at (100, 50), a piece
    // at (110, 40) is near, one at (111, 50) is not.
    return std::abs(placeX - x) <= delta && std::abs(placeY - y) <= delta;
}

void FamilyTreePieceDrop::Take(InventoryItem* piece, Cast* puzzleCast, Pt origin, Pt place, CueListener* listener)
{
    // Without a piece nothing glides, so listener gets no cue.
    if (!piece)
        return;
    if (Inventory* bar = piece->GetOwner())
        bar->UsePiece(piece->GetItemName(), piece->GetMode(), false);
    piece->SetCueListener(listener);
    if (Cast* dragging = piece->GetCast(); dragging && dragging->GetDragObj() == piece)
        dragging->Dragging(nullptr);
    // With origin (200, 100), a piece at (350, 180) on the screen lands at (150, 80) in the
    // puzzle's cast.
    const int x = piece->GetX();
    const int y = piece->GetY();
    piece->SetCast(puzzleCast);
    piece->SetPriority(kGlidePriority, false);
    piece->Move(x - origin.x, y - origin.y, true);
    piece->SetPrevPosition(place.x, place.y);
    piece->SetMoveCue();
    piece->MoveTo(place.x, place.y, kGlideMs, 0, 1.0f, 100);
    piece->AllowInput(false);
}

void FamilyTreePieceDrop::HandBack(Inventory* bar, InventoryItem* piece, Cast* puzzleCast, Pt origin)
{
    if (!bar || !piece)
        return;
    // Read before the bar takes it: its place in the puzzle's cast.
    const int x = piece->GetX() + origin.x;
    const int y = piece->GetY() + origin.y;
    // The mouse-down point shifts by the same origin, which keeps the pointer's grip on the piece
    // unchanged.
    const int downX = piece->GetMouseDownX() + origin.x;
    const int downY = piece->GetMouseDownY() + origin.y;
    bar->GetPanel();
    bar->AddItem(piece);
    piece->SetCueListener(nullptr);
    if (puzzleCast && puzzleCast->GetDragObj() == piece)
        puzzleCast->Dragging(nullptr);
    Cast* screen = bar->GetCast();
    piece->SetCast(screen);
    piece->SetMouseDownPosition(downX, downY);
    piece->Move(x, y, false);
    const Pt panel = bar->GetPanelPos();
    piece->SetPrevPosition(panel.x + bar->GetX(), panel.y + bar->GetY());
    if (screen)
        screen->Dragging(piece);
    // The bar laid it in its panel without input; the drag goes on.
    piece->AllowInput(true);
    piece->AllowDragging(true);
    bar->SetDraggedItem(piece);
    bar->SetDragging(true);
    bar->HoldScrollOffset();
    bar->SetRemovalPending(true);
    bar->SetRemovalIndex(0);
    bar->RemovePendingItem();
}

void FamilyTreePieceDrop::Record(ConfigFile* player, const wstring16& section, const wstring16& key, int value)
{
    // An empty section is not refused, only an empty key.
    if (!player || key.empty())
        return;
    player->Write(section, key, value);
    player->Flush();
}
