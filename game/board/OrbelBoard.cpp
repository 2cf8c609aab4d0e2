// The board's construction, teardown, grid queries and the headless
// stand-ins for what the screen side reports back.

#include "board/OrbelBoard.h"

#include "board/OrbelBoardInterface.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/TextFormat.h"

OrbelBoard::OrbelBoard(OrbelGame* game, OrbelBoardConfig* boardsConfig, const wstring16& boardName, int backingSet,
                       OrbelBoardInterface* owner, int fixedSeed, bool preview)
    : _fixedSeed(fixedSeed), _backingSet(backingSet), _game(game), _boardsConfig(boardsConfig), _owner(owner),
      _boardName(boardName), _preview(preview)
{
    SetName(u"OrbelBoard");
    Init(false);
}

OrbelBoard::~OrbelBoard()
{
    ClearMoveLists();
    for (auto& column : _grid) {
        for (OrbelSpace*& space : column) {
            delete space;
            space = nullptr;
        }
    }
    FreeRefillQueues();
}

void OrbelBoard::Init(bool reinitialise)
{
    _score = 0;
    _specials = 0;
    _expectedLandings = _landedCount = 0;
    _firstLandingSpace = _secondLandingSpace = nullptr;
    _goalReached = _won = _playEnded = _inPlay = false;
    _time = 300;
    _addTime = 10;
    _allowRefill = _allowRefillFromQueues = _allowRefillWithRandomItems = true;
    _maxRowsToFillFromQueues = kQueueLength;
    _boardGoal = _extraGoal = 0;
    _hasGoldCoins = _hasBlackCrows = _hasType11 = _hasMonkeys = _hasSilverCoins = _hasBonusCoins = false;
    _hasWhitePearls = _hasDelicate = _hasUnswappable = _hasExclusive = _hasKeys = _hasAllCoinTypes = false;
    LoadDefinition(_preview);
    _freeGoldThreshold = 3;
    AllocateRefillQueues();
    if (!reinitialise || !_grid[0][0]) AllocateGrid();
    if (!_preview) SeedRandom();
    _silverCoinCount = _silverCoinsCountDown ? _silverCoinsRequired : 0;
    _swapTurn = true;
}

// --- grid access ------------------------------------------------------------

OrbelSpace* OrbelBoard::Space(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return _grid[column][row];
}

OrbelSpace* OrbelBoard::GetSpace(int column, int row) const { return Space(column, row); }

bool OrbelBoard::Active(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s && s->_itemType != ItemNone;
}

int OrbelBoard::GetItemType(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s ? s->_itemType : ItemNone;
}

int OrbelBoard::GetKind(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s ? s->_kind : KindUnset;
}

namespace {
template <typename Pred>
int CountSpaces(OrbelSpace* const (&grid)[OrbelBoard::kColumns][OrbelBoard::kRows], Pred pred)
{
    int n = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (grid[c][r] && pred(*grid[c][r])) ++n;
    return n;
}
}  // namespace

int OrbelBoard::CountMatched() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._matchMark == 1; }); }
int OrbelBoard::CountLeavingAtBottom() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._matchMark == 2; }); }
int OrbelBoard::CountEscaping() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._escapeMark == 1; }); }
int OrbelBoard::CountFallingMonkeys() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._escapeMark == 2; }); }
int OrbelBoard::CountMatchedSilverCoins() const
{
    if (_setupFill) return 0;
    return CountSpaces(_grid, [](const OrbelSpace& s) {
        return s._matchMark == 1 && s._kind >= 0 && s._itemType == ItemSilverCoin;
    });
}
int OrbelBoard::CountEmptiedByMatch() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._emptiedByMatch == 1; }); }
int OrbelBoard::CountActiveSpaces() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._itemType != ItemNone; }); }
int OrbelBoard::CountItemsOfType(int type) const { return CountSpaces(_grid, [type](const OrbelSpace& s) { return s._itemType == type; }); }
int OrbelBoard::CountIce() const { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._kind == KindIce; }); }
int OrbelBoard::CountTrappedMonkeys() const
{
    return CountSpaces(_grid, [](const OrbelSpace& s) { return s._kind == KindMonkeyTrap && s._itemType == ItemMonkey; });
}
int OrbelBoard::CountGoalLocks() { return CountSpaces(_grid, [](const OrbelSpace& s) { return s._kind == KindGoalLock; }); }
int OrbelBoard::CountLockedPadlocks()
{
    return CountSpaces(_grid, [](const OrbelSpace& s) {
        return s._kind == KindPadlock && !s._padlockOpening && !s._padlockDue;
    });
}

bool OrbelBoard::IsEmptySpace(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return s && s->_itemType == ItemEmpty;
}

bool OrbelBoard::IsNoSpace(int column, int row) const
{
    OrbelSpace* s = Space(column, row);
    return !s || s->_itemType == ItemNone;
}

int OrbelBoard::GetHelpLevel() const { return _gameMode == 2 ? 0 : _helpLevel; }

Pt OrbelBoard::SpaceAt(int x, int y) const
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            if (s && s->_itemType != ItemNone && x >= s->_x && x < s->_x + kCellSize && y >= s->_y &&
                y < s->_y + kCellSize)
                return Pt(c, r);
        }
    return Pt(-1, -1);
}

// The easier retry of the lose dialog forgoes the bonus for items left.
int OrbelBoard::GetRemainingItemBonus() const
{
    return (_gameMode != 2 && _helpRequested && _helpLevel > 0) ? 0 : _pointsRemainingItemBonus;
}

int OrbelBoard::GetRemainingPreviewItemBonus() const
{
    return (_gameMode != 2 && _helpRequested && _helpLevel > 0) ? 0 : _pointsRemainingPreviewItemBonus;
}

// --- items -------------------------------------------------------------------

OrbelItem* OrbelBoard::CreateItem(int type)
{
    _items.push_back(std::make_unique<OrbelItem>(type));
    return _items.back().get();
}

void OrbelBoard::ReleaseItem(OrbelItem* item)
{
    for (auto it = _items.begin(); it != _items.end(); ++it) {
        if (it->get() == item) {
            _items.erase(it);
            return;
        }
    }
}

OrbelItem* OrbelBoard::CarrierOf(int column, int row) const
{
    // While a swap is resolved the two members have not changed places yet.
    if (_lastSwap[0] == column && _lastSwap[1] == row) {
        OrbelSpace* other = Space(_lastSwap[2], _lastSwap[3]);
        return other ? other->_item : nullptr;
    }
    if (_lastSwap[2] == column && _lastSwap[3] == row) {
        OrbelSpace* other = Space(_lastSwap[0], _lastSwap[1]);
        return other ? other->_item : nullptr;
    }
    OrbelSpace* s = Space(column, row);
    return s ? s->_item : nullptr;
}

void OrbelBoard::SetRemoveAfterMatch(int column, int row)
{
    OrbelItem* item = CarrierOf(column, row);
    if (item) item->_removeAfterMatch = true;
    _specialMarked = true;
}

void OrbelBoard::PlaySound(const wstring16& name)
{
    // The screen build plays it; the log lets headless users see the rule fire.
    if (_soundLog.size() < 4096) _soundLog.push_back(name);
}

void OrbelBoard::ExchangeItemMembers(int column1, int row1, int column2, int row2)
{
    OrbelSpace* a = Space(column1, row1);
    OrbelSpace* b = Space(column2, row2);
    if (!a || !b) return;
    std::swap(a->_item, b->_item);
    if (a->_item) a->_item->_space = a;
    if (b->_item) b->_item->_space = b;
    a->_tunnelHold = b->_tunnelHold = 0;
}

bool OrbelBoard::TakeFallRequest()
{
    bool requested = _fallRequested;
    _fallRequested = false;
    return requested;
}

void OrbelBoard::EndPendingAnimations()
{
    // Bounded: every report may start new animations (releases, openings),
    // but a sound board settles long before this.
    for (int guard = 0; !_pending.empty() && guard < 100000; ++guard) {
        PendingAnimation next = _pending.front();
        _pending.erase(_pending.begin());
        if (next.opening) {
            EndOpening(next.opening);
            continue;
        }
        OrbelItem* item = next.item;
        bool stays = OrbelItem::StateKeepsItem(item->GetItemState()) || item->GetItemState() == 35;
        ItemLanded(item);
        if (!stays) ReleaseItem(item);
    }
}

wstring16 OrbelBoard::DumpGrid() const
{
    wstring16 out;
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            out += s ? TextFormat::Format(u"%3d:%-3d", s->_kind, s->_itemType) : wstring16(u"   .   ");
        }
        out += u"\n";
    }
    return out;
}

std::vector<wstring16> OrbelBoard::CheckConsistency() const
{
    std::vector<wstring16> faults;
    auto fault = [&](const OrbelSpace& s, const char16* what) {
        faults.push_back(TextFormat::Format(u"(%d,%d) kind %d type %d: %ls", s._column, s._row, s._kind, s._itemType, what));
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            if (s->_itemType == ItemNone) {
                if (s->_item) fault(*s, u"an inactive space holds an item");
                continue;
            }
            if (s->_itemType < 0) fault(*s, u"a transient type at rest");
            if ((s->_itemType > 0) != (s->_item != nullptr)) fault(*s, u"type and item member disagree");
            if (s->_item && s->_item->_type != s->_itemType) fault(*s, u"the item member has another type");
            if (s->_kind == KindCatcher && s->_itemType != 0 && s->_itemType != ItemDelicate) fault(*s, u"a catcher holds a non-delicate item");
            if (s->_kind == KindMonkeyTrap && s->_itemType != 0 && s->_itemType != ItemMonkey) fault(*s, u"a trap holds a non-monkey");
            if (s->_kind == KindPadlock && s->_itemType != 0 && s->_itemType != ItemKey) fault(*s, u"a padlock holds a non-key");
            if (s->_kind == KindGoalLock && s->_itemType != 0) fault(*s, u"a goal lock holds an item");
        }
    }
    return faults;
}
