#include "board/RunReachSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/CellRules.h"

namespace {
constexpr int kColumns = RunSearchGrid::kColumns;
constexpr int kRows = RunSearchGrid::kRows;

unsigned Bit(int column) { return 1u << column; }

// Items that leave the board when they come to rest with no space below.
bool LeavesAtBottom(int type)
{
    switch (type) {
    case ItemGoldCoin: case ItemSilverCoin: case ItemBonusCoin: case ItemWarming: case ItemWhitePearl:
    case ItemDelicate: case ItemUnswappable: case ItemUnmatchable: case ItemRemoveDynamic: case ItemKey:
        return true;
    default:
        return false;
    }
}

// FNV-1a over a packed arrangement.
uint64_t Hash(const uint8_t* p, size_t bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

bool AtBottom(const RunSearchGrid& g, int column, int row)
{
    return row == 0 || g.GetItemType(column, row - 1) == ItemNone;
}
}  // namespace

RunReachSearch::RunReachSearch(const RunSearchGrid& start, bool freeSwaps, bool leavingItemsStay, int bound)
{
    Start(start, freeSwaps, leavingItemsStay, bound);
}

void RunReachSearch::Start(const RunSearchGrid& start, bool freeSwaps, bool leavingItemsStay, int bound)
{
    _start = start;
    _freeSwaps = freeSwaps;
    _leavingItemsStay = leavingItemsStay;
    _bound = std::max(1, bound);
    _status = Status::Running;
    _reason = "";
    _met = 0;
    _cells.clear();
    _palette.clear();
    _arrangements.clear();
    _open.clear();
    std::fill(std::begin(_codeOf), std::end(_codeOf), -1);
    auto addToPalette = [this](int type) {
        if (_codeOf[type + 128] >= 0) return;
        _codeOf[type + 128] = static_cast<int>(_palette.size());
        _palette.push_back(type);
    };
    addToPalette(ItemEmpty);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (start.GetKind(c, r) == KindTunnel) {
                _status = Status::Undecided;
                _reason = "the board has tunnels, which the search does not play";
                return;
            }
            if (start.GetItemType(c, r) == ItemNone && start.GetKind(c, r) == KindUnset) continue;
            _cells.push_back(RunSearchGrid::Index(c, r));
            addToPalette(start.GetItemType(c, r));
        }
    // Moves only carry items about or take them away, so every type an
    // arrangement holds is in the palette.
    _bits = _palette.size() <= 4 ? 2 : _palette.size() <= 16 ? 4 : 8;
    _bytes = std::max<size_t>(1, (_cells.size() * _bits + 7) / 8);
    _packed.assign(_bytes, 0);
    // Room for the bound at once, kept from one search to the next: memory
    // is touched only as it fills, and nothing is ever copied, rehashed or
    // given back while the board plays.
    size_t slots = 1024;
    while (slots < static_cast<size_t>(_bound) * 2) slots *= 2;
    if (slots != _slots) {
        _table.reset(static_cast<int*>(std::calloc(slots, sizeof(int))));
        _slots = _table ? slots : 0;
    } else {
        std::fill(_table.get(), _table.get() + _slots, 0);
    }
    const size_t most = static_cast<size_t>(_bound) + kColumns * kRows * 2;
    _arrangements.reserve(most * _bytes);
    _open.reserve(most);
    if (!_table) {
        _status = Status::Undecided;
        _reason = "there was no memory for it";
        return;
    }
    Queue(start);
}

RunReachSearch::Status RunReachSearch::Step(int arrangements)
{
    // The work of a look is in the arrangements its moves make, so those
    // are what a step counts.
    const int until = _met + std::max(1, arrangements);
    while (_met < until && _status == Status::Running) {
        if (_open.empty()) {
            _status = Status::NoRunCanCome;
            break;
        }
        RunSearchGrid g = _start;
        Unpack(_open.back(), g);
        _open.pop_back();
        if (Expand(g)) {
            _status = Status::RunCanCome;
        } else if (Seen() >= _bound) {
            _status = Status::Undecided;
            _reason = "it has seen as many arrangements as it may keep";
        }
    }
    return _status;
}

bool RunReachSearch::Expand(const RunSearchGrid& g)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const int t1 = g.GetItemType(c, r), k1 = g.GetKind(c, r);
            if (t1 == ItemNone) continue;
            for (int up = 0; up < 2; ++up) {
                const int c2 = up ? c : c + 1, r2 = up ? r + 1 : r;
                if (!RunSearchGrid::Inside(c2, r2)) continue;
                if (CellRules::SpecialMove(g, c, r, c2, r2) || CellRules::SpecialMove(g, c2, r2, c, r)) return true;
                const int t2 = g.GetItemType(c2, r2);
                if (!CellRules::Ordinary(t1, k1) || !CellRules::Ordinary(t2, g.GetKind(c2, r2))) continue;
                // Two empty cells, or two items alike: nothing would change.
                if (t1 == t2) continue;
                RunSearchGrid next = g;
                if (t1 != ItemEmpty && t2 != ItemEmpty && !_freeSwaps) {
                    // A swap is kept only when it makes a run.
                    next.Swap(c, r, c2, r2);
                    if (CellRules::IsMatchAt(next, c, r) || CellRules::IsMatchAt(next, c2, r2)) return true;
                    continue;
                }
                if (Play(next, c, r, c2, r2)) return true;
                Queue(next);
            }
        }
    return false;
}

bool RunReachSearch::Play(RunSearchGrid& g, int c1, int r1, int c2, int r2) const
{
    // The swap's own cells are matched before anything falls.
    g.Swap(c1, r1, c2, r2);
    if (CellRules::IsMatchAt(g, c1, r1) || CellRules::IsMatchAt(g, c2, r2)) return true;
    return Settle(g, Bit(c1) | Bit(c2));
}

bool RunReachSearch::Settle(RunSearchGrid& g, unsigned columns) const
{
    std::array<char, RunSearchGrid::kCells> received;
    std::array<int, RunSearchGrid::kCells> gone;
    while (columns) {
        received.fill(0);
        // A delicate item caught by a catcher turns that space.
        if (Fall(g, columns, received)) return true;
        // Only the columns that moved can hold a new run or an item newly at
        // the bottom: the board was at rest before the move.
        int leaving = 0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows && (columns & Bit(c)); ++r) {
                const int t = g.GetItemType(c, r), k = g.GetKind(c, r);
                if (received[RunSearchGrid::Index(c, r)] && CellRules::IsMatchAt(g, c, r)) return true;
                if (t == ItemNone || !AtBottom(g, c, r)) continue;
                if (t == ItemMonkey && k != KindMonkeyTrap) {
                    gone[leaving++] = RunSearchGrid::Index(c, r);
                } else if (!_leavingItemsStay && LeavesAtBottom(t)) {
                    // A white pearl may make a space, a remove-dynamic item
                    // takes its own away: the board changes for good.
                    if (t == ItemWhitePearl || t == ItemRemoveDynamic) return true;
                    if (t != ItemDelicate || k != KindCatcher) gone[leaving++] = RunSearchGrid::Index(c, r);
                }
            }
        columns = 0;
        for (int n = 0; n < leaving; ++n) {
            const int c = gone[n] / kRows, r = gone[n] % kRows;
            // An item held by its space that leaves is not played here.
            if (g.GetKind(c, r) < 0) return true;
            g.SetItemType(c, r, ItemEmpty);
            columns |= Bit(c);
        }
    }
    return false;
}

bool RunReachSearch::Fall(RunSearchGrid& g, unsigned columns, std::array<char, RunSearchGrid::kCells>& received) const
{
    // The columns fall apart from each other: an item never leaves its own.
    bool caught = false;
    for (int c = 0; c < kColumns; ++c) {
        if (!(columns & Bit(c))) continue;
        for (bool moved = true; moved;) {
            moved = false;
            for (int r = 0; r < kRows - 1; ++r) {
                const int k = g.GetKind(c, r);
                if (k == KindMonkeyTrap || k == KindGoalLock || k == KindPadlock) continue;
                if (!CellRules::PullsFromAbove(g, c, r)) continue;
                g.SetItemType(c, r, g.GetItemType(c, r + 1));
                g.SetItemType(c, r + 1, ItemEmpty);
                if (g.GetItemType(c, r) > 0) {
                    received[RunSearchGrid::Index(c, r)] = 1;
                    moved = true;
                    caught = caught || k == KindCatcher;
                }
            }
        }
    }
    return caught;
}

uint64_t RunReachSearch::Pack(const RunSearchGrid& g)
{
    std::fill(_packed.begin(), _packed.end(), 0);
    for (size_t i = 0; i < _cells.size(); ++i) {
        const size_t bit = i * _bits;
        _packed[bit / 8] |= static_cast<uint8_t>(_codeOf[g.Types()[_cells[i]] + 128] << (bit % 8));
    }
    return Hash(_packed.data(), _bytes);
}

void RunReachSearch::Unpack(int arrangement, RunSearchGrid& g) const
{
    const uint8_t* p = Packed(arrangement);
    const unsigned mask = (1u << _bits) - 1;
    for (size_t i = 0; i < _cells.size(); ++i) {
        const size_t bit = i * _bits;
        g.Types()[_cells[i]] = static_cast<int8_t>(_palette[(p[bit / 8] >> (bit % 8)) & mask]);
    }
}

void RunReachSearch::Queue(const RunSearchGrid& g)
{
    // Slots hold an arrangement's number plus one; 0 is free.
    const size_t mask = _slots - 1;
    size_t slot = Pack(g) & mask;
    for (; _table[slot] != 0; slot = (slot + 1) & mask)
        if (std::equal(_packed.begin(), _packed.end(), Packed(_table[slot] - 1))) return;
    _table[slot] = _met + 1;
    _arrangements.insert(_arrangements.end(), _packed.begin(), _packed.end());
    _open.push_back(_met);
    ++_met;
}
