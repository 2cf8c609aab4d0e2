// Dragging pieces out of the inventory bar: the hand-over of a dragged piece
// from the panel's cast to the game screen's, the gap that opens where it
// would go back, its return and landing when nobody takes it, and the
// zoomed card's close buttons, which are off while a piece is dragged.
#include <algorithm>

#include "inventory/Inventory.h"
#include "inventory/InventoryHost.h"
#include "inventory/InventoryItem.h"
#include "stage/Cast.h"

namespace {

// A gap that opens while the piece is held over the panel, and the one
// that fills the piece's own place at once when it is lifted.
constexpr unsigned kGapOpenMs = 500;
constexpr unsigned kGapCloseMs = 1000;
// A lifted first piece leaves its own width and both its margins; a later
// one only its width and one margin.
constexpr int kFirstHoleMargin = 20;
constexpr int kLaterHoleMargin = 10;

}  // namespace

void Inventory::SetCloseButtonsEnabled(bool on)
{
    if (_gameScript)
        _gameScript->SetCardCloseButtonsEnabled(on);
}

void Inventory::StartDragging(CastMember* /*member*/)
{
    SetCloseButtonsEnabled(false);
}

void Inventory::EndDragging(CastMember* member, bool notTaken)
{
    if (member && member == _draggedItem) {
        if (notTaken)
            PlaySound(u"AU_PUZZLE_PIECE_MOVE_BACK");
        _scrollButtonHeld = false;
        _dragging = false;
        if (_draggedItem->IsInPanel())
            _returningItem = _draggedItem;
        _draggedItem = nullptr;
    }
    SetCloseButtonsEnabled(true);
}

void Inventory::OnDrag(CastMember* member)
{
    const bool inside = MouseInPanel();
    if (_dragging) {
        _redrawMirrors = true;
        return;
    }
    if (!inside)
        return;
    _redrawMirrors = true;
    Cast* panel = GetPanelCast();
    for (size_t i = 0; i < _items.size(); ++i) {
        InventoryItem* item = _items[i];
        item->AllowDragging(false);
        item->AllowClicks(false);
        if (item != member || !panel || panel->GetDragObj() != item)
            continue;
        item->SetCueListener(nullptr);
        if (item->GetCast() != panel)
            continue;
        TakeOutOfPanel(i, item);
        return;
    }
}

// The first drag step over the panel: the piece goes on being dragged over
// the whole screen, and its place in the panel closes behind it at once.
void Inventory::TakeOutOfPanel(size_t index, InventoryItem* item)
{
    GetPanelCast()->Dragging(nullptr);
    const int dx = _panelRect.x + GetX();
    const int dy = _panelRect.y + GetY();
    const int x = item->GetX();
    const int y = item->GetY();
    item->SetCast(GetCast());
    item->SetPrevPosition(item->GetPrevX() + dx, item->GetPrevY() + dy);
    item->SetMouseDownPosition(item->GetMouseDownX() + dx, item->GetMouseDownY() + dy);
    item->Move(x + dx, y + dy, false);
    if (GetCast())
        GetCast()->Dragging(item);
    _dragging = true;
    item->AllowDragging(true);
    _draggedItem = item;
    _returningItem = nullptr;
    _scrollTarget = _scrollOffset;
    const int w = item->GetPanelWidth();
    if (index == 0 && _items.size() >= 2) {
        _items[1]->OpenLeftGap(w + kFirstHoleMargin, 0, 0);
        _items[1]->WantLeftGap(true);
    } else if (index > 0) {
        _items[index - 1]->OpenRightGap(w + kLaterHoleMargin, 0, 0);
        _items[index - 1]->WantRightGap(true);
    }
    _removalPending = true;
    _removalIndex = int(index);
}

void Inventory::SetDraggedItem(InventoryItem* item)
{
    _draggedItem = item;
    _returningItem = nullptr;
}

void Inventory::RemovePendingItem()
{
    if (_removalIndex >= 0 && _removalIndex < int(_items.size()))
        _items.erase(_items.begin() + _removalIndex);
    _removalPending = false;
}

// The zones along the panel, left to right: before the first piece's right
// end (plus 10) the front; then each piece's middle to the next piece's
// right end puts it after that piece; beyond the last piece, short of the
// end of the content, the place it came from; from there on the back.
void Inventory::TrackInsertionPoint()
{
    const bool inside = MouseInPanel();
    const double mx = MousePos().x;
    const int base = _panelRect.x + GetX();
    const int dragged = _draggedItem ? _draggedItem->GetPanelWidth() : 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        InventoryItem* item = _items[i];
        item->WantLeftGap(false);
        item->WantRightGap(false);
        if (!inside) {
            _insertionIndex = _removalIndex;
            continue;
        }
        const int left = item->GetX() + base;
        const int w = item->GetPanelWidth();
        if (i == 0 && left + w + 10 > mx) {
            _insertionIndex = 0;
            item->WantLeftGap(true);
            if (item->GetLeftGap() == 0 && item != _draggedItem)
                item->OpenLeftGap(dragged, kGapOpenMs, 0);
            return;
        }
        const int centre = left + w / 2;
        auto pastTheLast = [&]() {
            _insertionIndex = GetContentRight() > mx ? _removalIndex : int(i) + 1;
        };
        if (i + 1 == _items.size()) {
            pastTheLast();
            return;
        }
        InventoryItem* next = _items[i + 1];
        const int nextRight = next->GetX() + base + next->GetPanelWidth();
        if (nextRight == 0) {
            pastTheLast();
            return;
        }
        if (centre <= mx && mx <= nextRight) {
            _insertionIndex = int(i) + 1;
            item->WantRightGap(true);
            if (item->GetRightGap() == 0 && item != _draggedItem)
                item->OpenRightGap(dragged, kGapOpenMs, 0);
            return;
        }
    }
}

void Inventory::CloseUnwantedGaps()
{
    for (InventoryItem* item : _items) {
        if (!item->WantsRightGap())
            item->CloseRightGap(kGapCloseMs, 0);
        if (!item->WantsLeftGap())
            item->CloseLeftGap(kGapCloseMs, 0);
        item->UpdateGaps();
        item->WantLeftGap(false);
        item->WantRightGap(false);
    }
}

void Inventory::ReturnDraggedItem(InventoryItem* item)
{
    if (!item || item != _draggedItem)
        return;
    for (InventoryItem* each : _items)
        each->ZeroGaps();
    if (!item->IsInPanel())
        return;
    item->SetCueListener(this);
    item->SetMoveCue();
    item->AllowInput(false);
    item->SetLandingIndex(_removalIndex);
    const int wanted = _insertionIndex != _removalIndex ? _insertionIndex : _removalIndex;
    const int at = std::clamp(wanted, 0, int(_items.size()));
    _items.insert(_items.begin() + at, item);
    LayoutItems();
}

void Inventory::Land(InventoryItem* item)
{
    if (item->IsInPanel()) {
        const int dx = GetX() + _panelRect.x;
        const int dy = GetY() + _panelRect.y;
        const int x = item->GetX();
        const int y = item->GetY();
        item->SetCast(GetPanelCast());
        item->SetPrevPosition(item->GetPrevX() - dx, item->GetPrevY() - dy);
        item->Move(x - dx, y - dy, false);
        if (item->GetLandingIndex() == _insertionIndex)
            PlaySound(u"AU_PUZZLE_PIECE_ON_INVENTORY_BAR");
        item->AllowInput(true);
    }
    item->SetLandingIndex(-1);
    ChangeState(kScrollSettle);
}
