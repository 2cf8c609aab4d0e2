#include "board/RunReachSearch.h"

#include <algorithm>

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

bool AtBottom(const RunSearchGrid& g, int column, int row)
{
    return row == 0 || g.GetItemType(column, row - 1) == ItemNone;
}
}  // namespace

RunReachSearch::RunReachSearch(const RunSearchGrid& start, bool freeSwaps, bool leavingItemsStay, int bound)
    : _start(start), _freeSwaps(freeSwaps), _leavingItemsStay(leavingItemsStay), _bound(std::max(1, bound))
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (start.GetKind(c, r) == KindTunnel) {
                _status = Status::Undecided;
                _reason = "the board has tunnels, which the search does not play";
                return;
            }
            if (start.GetItemType(c, r) != ItemNone || start.GetKind(c, r) != KindUnset)
                _cells.push_back(RunSearchGrid::Index(c, r));
        }
    Queue(start);
}

RunReachSearch::Status RunReachSearch::Step(int arrangements)
{
    for (int i = 0; i < arrangements && _status == Status::Running; ++i) {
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
    if (_status != Status::Running) {
        // The verdict is all that is kept.
        std::unordered_set<std::string>().swap(_seen);
        std::vector<std::string>().swap(_open);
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
    std::vector<char> received(RunSearchGrid::kCells);
    std::vector<int> gone;
    while (columns) {
        std::fill(received.begin(), received.end(), 0);
        // A delicate item caught by a catcher turns that space.
        if (Fall(g, columns, received)) return true;
        gone.clear();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int t = g.GetItemType(c, r), k = g.GetKind(c, r);
                if (received[RunSearchGrid::Index(c, r)] && CellRules::IsMatchAt(g, c, r)) return true;
                if (t == ItemNone || !AtBottom(g, c, r)) continue;
                if (t == ItemMonkey && k != KindMonkeyTrap) {
                    gone.push_back(RunSearchGrid::Index(c, r));
                } else if (!_leavingItemsStay && LeavesAtBottom(t)) {
                    // A white pearl may make a space, a remove-dynamic item
                    // takes its own away: the board changes for good.
                    if (t == ItemWhitePearl || t == ItemRemoveDynamic) return true;
                    if (t != ItemDelicate || k != KindCatcher) gone.push_back(RunSearchGrid::Index(c, r));
                }
            }
        columns = 0;
        for (int i : gone) {
            const int c = i / kRows, r = i % kRows;
            // An item held by its space that leaves is not played here.
            if (g.GetKind(c, r) < 0) return true;
            g.SetItemType(c, r, ItemEmpty);
            columns |= Bit(c);
        }
    }
    return false;
}

bool RunReachSearch::Fall(RunSearchGrid& g, unsigned columns, std::vector<char>& received) const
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

void RunReachSearch::Queue(const RunSearchGrid& g)
{
    std::string key = Key(g);
    if (_seen.insert(key).second) _open.push_back(std::move(key));
}

std::string RunReachSearch::Key(const RunSearchGrid& g) const
{
    std::string key(_cells.size(), '\0');
    for (size_t i = 0; i < _cells.size(); ++i) key[i] = static_cast<char>(g.Types()[_cells[i]]);
    return key;
}

void RunReachSearch::Unpack(const std::string& key, RunSearchGrid& g) const
{
    for (size_t i = 0; i < _cells.size(); ++i) g.Types()[_cells[i]] = static_cast<int8_t>(key[i]);
}
