// The inventory bar's pieces and their persistence: the piece states in the
// player file's "inventory" section, awarding, adding, using and testing
// pieces, the bar's pieces made from the player file, their repair from the
// won boards and the saved order of the pieces in the bar.
#include <algorithm>
#include <set>
#include <utility>

#include "core/ConfigFile.h"
#include "core/MultiType.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryHost.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryItemState.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace {

const char16* const kStates = u"inventory";
const char16* const kOrder = u"inventory_Order_PuzzlePieces";
const char16* const kEmperor = u"EmperorIxtovalII";
const wstring16 kExpert = u"Expert";

int FileNumber(ConfigFile* file, const wstring16& section, const wstring16& key)
{
    return MultiType::NumberToInt(static_cast<double>(file->Value(section, key, 0.0)));
}

bool EndsWithExpert(const wstring16& key)
{
    return key.size() > kExpert.size() && key.compare(key.size() - kExpert.size(), kExpert.size(), kExpert) == 0;
}

// A key of the player's pieces read as the piece's picture name and its
// mode; false for a piece the game has no picture of, which is never shown.
bool ReadPieceKey(const wstring16& key, ConfigFile* images, wstring16& name, int& mode)
{
    name = key;
    mode = 1;
    if (EndsWithExpert(key)) {
        name = key.substr(0, key.size() - kExpert.size());
        mode = 2;
    }
    return images && images->ValueExists(u"gameimages", name);
}

}  // namespace

std::vector<wstring16> Inventory::BarPieceNames(InventoryHost* host)
{
    std::vector<wstring16> names;
    ConfigFile* player = host ? host->GetPlayerConfig() : nullptr;
    if (!player)
        return names;
    std::vector<wstring16> keys;
    for (const wstring16& key : player->GetKeysInSection(kStates)) {
        const auto state = InventoryItemState(FileNumber(player, kStates, key));
        if (state == InventoryItemState::InBar || state == InventoryItemState::Awarded)
            keys.push_back(key);
    }
    if (const std::optional<std::vector<wstring16>> awarded = host->GetAwardedPieceKeys())
        keys.insert(keys.end(), awarded->begin(), awarded->end());
    ConfigFile* images = Resources::GetCfg(u"CFG_IMAGES");
    for (const wstring16& key : keys) {
        wstring16 name;
        int mode = 1;
        if (ReadPieceKey(key, images, name, mode) && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

InventoryItemState Inventory::GetPieceState(const wstring16& key) const
{
    ConfigFile* file = PlayerFile();
    return file ? InventoryItemState(FileNumber(file, kStates, key)) : InventoryItemState::NotOwned;
}

void Inventory::SetPieceState(const wstring16& key, InventoryItemState state)
{
    ConfigFile* file = PlayerFile();
    if (!file)
        return;
    file->Write(kStates, key, int(state));
    file->Flush();
}

bool Inventory::EmperorSelected() const
{
    return _gameScript && _gameScript->GetSelectedMemberName() == kEmperor;
}

// The front of the bar: the piece's place, owner, listeners and id.
void Inventory::TakeIntoBar(InventoryItem* item)
{
    _items.insert(_items.begin(), item);
    item->SetOwner(this);
    item->SetInPanel(true);
    item->SetID(int(_items.size()) + kFirstItemId);
    item->AllowInput(false);
    item->SetButtonListener(this);
    item->SetDraggingListener(this);
    item->Show();
}

void Inventory::AddPiece(const wstring16& name, int mode, int x, int y)
{
    if (!PlayerFile() || name.empty())
        return;
    const wstring16 key = InventoryItem::PieceKey(name, mode);
    if (GetPieceState(key) == InventoryItemState::InBar)
        return;
    SetPieceState(key, InventoryItemState::InBar);
    Cast* panel = GetPanelCast();
    if (!panel)
        return;
    auto* item = new InventoryItem(x, y, this, panel, name, kItemPriority);
    item->SetMode(mode);
    TakeIntoBar(item);
    item->SetScale(float(item->GetPanelScale()), 0.0f);
}

void Inventory::AddItem(InventoryItem* item)
{
    if (!item || !PlayerFile())
        return;
    if (GetPieceState(item->GetKey()) == InventoryItemState::InBar)
        return;
    SetPieceState(item->GetKey(), InventoryItemState::InBar);
    // SetCast gives the piece the panel's scale once it knows its owner.
    item->SetOwner(this);
    item->SetCast(GetPanelCast());
    item->SetPriority(kItemPriority, false);
    TakeIntoBar(item);
}

void Inventory::MarkPieceAwarded(const wstring16& name, int mode)
{
    if (!PlayerFile() || name.empty())
        return;
    const wstring16 key = InventoryItem::PieceKey(name, mode);
    const InventoryItemState state = GetPieceState(key);
    if (state == InventoryItemState::NotOwned || state == InventoryItemState::Placed)
        SetPieceState(key, InventoryItemState::Awarded);
}

// A piece that leaves the bar for a card: it no longer reports to the bar.
void Inventory::DropFromBar(InventoryItem* item, bool deleteItem)
{
    item->SetButtonListener(nullptr);
    item->SetDraggingListener(nullptr);
    item->SetInPanel(false);
    // The bar may go before the card that holds the piece.
    item->SetOwner(nullptr);
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it != _items.end()) {
        const int index = int(it - _items.begin());
        _items.erase(it);
        // A removal still pending names an index of the list as it was.
        if (_removalPending && index == _removalIndex)
            _removalPending = false;
        else if (_removalPending && index < _removalIndex)
            --_removalIndex;
    }
    if (deleteItem)
        Cast::SafeDelete(item->GetCast(), item);
}

void Inventory::UsePiece(const wstring16& name, int mode, bool deleteItem)
{
    if (!PlayerFile() || name.empty())
        return;
    const wstring16 key = InventoryItem::PieceKey(name, mode);
    if (GetPieceState(key) != InventoryItemState::NotOwned)
        SetPieceState(key, InventoryItemState::Placed);
    auto it = std::find_if(_items.begin(), _items.end(), [&](InventoryItem* item) {
        return item->GetItemName() == name && item->GetMode() == mode;
    });
    InventoryItem* dragged = _draggedItem;
    if (it != _items.end() && *it != dragged)
        DropFromBar(*it, deleteItem);
    if (!dragged || dragged->GetItemName() != name || dragged->GetMode() != mode)
        return;
    DropFromBar(dragged, deleteItem);
    _draggedItem = nullptr;
    _returningItem = nullptr;
    _dragging = false;
    for (InventoryItem* item : _items)
        item->ZeroGaps();
    // The piece no longer reports the end of its drag to the bar, which
    // would give the card's close buttons back.
    SetCloseButtonsEnabled(true);
}

bool Inventory::HasPiece(const wstring16& name)
{
    if (!PlayerFile() || name.empty())
        return false;
    wstring16 key = name;
    if (_gameScript && _gameScript->GetGameMode() == 2) {
        if (!EmperorSelected())
            return false;
        key = name + kExpert;
    }
    const InventoryItemState state = GetPieceState(key);
    return state != InventoryItemState::NotOwned && state != InventoryItemState::Awarded;
}

void Inventory::LoadItems()
{
    ConfigFile* file = PlayerFile();
    if (!file)
        return;
    ConfigFile* images = Resources::GetCfg(u"CFG_IMAGES");
    Cast* panel = GetPanelCast();
    int n = kFirstItemId;
    for (const wstring16& key : file->GetKeysInSection(kStates)) {
        wstring16 name;
        int mode = 1;
        if (!ReadPieceKey(key, images, name, mode))
            continue;
        InventoryItemState state = GetPieceState(key);
        if (state == InventoryItemState::Awarded) {
            SetPieceState(key, InventoryItemState::InBar);
            state = InventoryItemState::InBar;
        }
        if (state != InventoryItemState::InBar || !panel)
            continue;
        auto* item = new InventoryItem(0, 0, this, panel, name, kItemPriority);
        _items.insert(_items.begin(), item);
        item->SetID(++n);
        item->SetMode(mode);
        item->SetButtonListener(this);
        item->SetDraggingListener(this);
        item->SetScale(float(item->GetPanelScale()), 0.0f);
    }
    LayoutItems();
}

// A piece that a won board awarded goes back into the bar, unless it lies
// on its card (the tree leaves those out) or is in the bar or on its way
// there.
void Inventory::RebuildFromFamilyTree()
{
    const std::optional<std::vector<wstring16>> keys =
        _gameScript ? _gameScript->GetAwardedPieceKeys() : std::nullopt;
    ConfigFile* player = PlayerFile();
    if (!keys || !player)
        return;
    for (const wstring16& key : *keys) {
        const InventoryItemState state = GetPieceState(key);
        if (state == InventoryItemState::InBar || state == InventoryItemState::Awarded)
            continue;
        player->Write(kStates, key, int(InventoryItemState::InBar));
    }
    player->Flush();
}

void Inventory::LoadPieceOrder()
{
    ConfigFile* file = PlayerFile();
    if (_items.size() < 2 || !file)
        return;
    std::vector<std::pair<int, InventoryItem*>> ordered;
    std::vector<InventoryItem*> unordered;
    std::set<int> taken;
    int highest = 0;
    for (InventoryItem* item : _items) {
        if (GetPieceState(item->GetKey()) != InventoryItemState::InBar)
            continue;
        const int order = FileNumber(file, kOrder, item->GetItemName());
        if (order != 0 && taken.insert(order).second) {
            ordered.emplace_back(order, item);
            highest = std::max(highest, order);
        } else {
            unordered.push_back(item);
        }
    }
    for (InventoryItem* item : unordered)
        ordered.emplace_back(++highest, item);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    _items.clear();
    for (const auto& entry : ordered)
        _items.push_back(entry.second);
}

void Inventory::SavePieceOrder()
{
    ConfigFile* file = PlayerFile();
    if (_items.size() < 2 || !file)
        return;
    file->DeleteSection(kOrder);
    for (size_t i = 0; i < _items.size(); ++i)
        file->Write(kOrder, _items[i]->GetItemName(), int(i + 1));
    file->Flush();
}
