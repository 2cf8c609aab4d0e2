// Gravity, refill and the item supply: types move first (the model), the
// item members follow (DropItemsDown, DropNewItems).

#include "board/CellRules.h"
#include "board/OrbelBoard.h"
#include "board/OrbelCatcher.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/RuntimeRandom.h"

namespace {
// A supply that refuses this many draws in a row gives nothing this time;
// the space stays empty.
constexpr int kMaxDraws = 100;
// Extra draws for a type that has a buried image.
constexpr int kMaxBuriedDraws = 100;
// Guards of the pass loops; a sound board needs a few dozen passes.
constexpr int kMaxPasses = 1000;
// Full fills of one set-up call; if the fifth still has no valid move, it is kept.
constexpr int kSetupFills = 5;

int RandInt(int low, int high) { return low + RuntimeRandom::Below(high - low + 1); }
}  // namespace

void OrbelBoard::AllocateRefillQueues()
{
    _refillQueues.assign(kColumns, std::vector<int>(kQueueLength, 0));
    for (int c = 0; c < kColumns; ++c) _dealtCount[c] = _refillsDealt[c] = 0;
}

void OrbelBoard::FreeRefillQueues()
{
    _refillQueues.clear();
    for (int c = 0; c < kColumns; ++c) _dealtCount[c] = _refillsDealt[c] = 0;
}

// Deals the row-by-row stream out to the columns: entry j goes to column j % kColumns at position
// j / kColumns. It stops at the queue's end or at _maxRowsToFillFromQueues, and returns true only
// if exactly that many whole rows were copied.
bool OrbelBoard::FillRefillQueues(const int* stream)
{
    if (_refillQueues.empty()) AllocateRefillQueues();
    int j = 0;
    for (; j < kStreamLength; ++j) {
        int position = j / kColumns;
        if (position >= kQueueLength || position >= _maxRowsToFillFromQueues) break;
        _refillQueues[j % kColumns][position] = stream[j];
    }
    return j % kColumns == 0 && j / kColumns == _maxRowsToFillFromQueues;
}

const OrbelItemDef* OrbelBoard::FindDefForType(int type) const
{
    for (int i = 0; i < kItemDefSlots; ++i) {
        if (_workItemDefs[i].type == type) return &_workItemDefs[i];
        if (_workAltItemDefs[i].type == type) return &_workAltItemDefs[i];
    }
    return nullptr;
}

// Chooses a type in two steps. Records with a positive freq are rolled for in slot order, and the
// first success wins; if none succeeds, one of the fillers (freq -1) is picked with equal chance.
// Both steps skip records that are not open at this row or already have max items on the board,
// and 0 means nothing was left. Each roll advances the shared generator, so changing the order or
// number of rolls changes the board a seed gives.
int OrbelBoard::RandomItemType(int progressRow, bool perCell)
{
    if (perCell) progressRow /= kColumns;
    const OrbelItemDef* records[kItemDefSlots];
    for (int i = 0; i < kItemDefSlots; ++i) {
        // The alternative record stands in for the type the last
        // MatchAllOfType removed; no type (0) has no alternative.
        bool alt = _altType != 0 && _workItemDefs[i].type == _altType;
        records[i] = alt ? &_workAltItemDefs[i] : &_workItemDefs[i];
    }
    // One scan of the grid counts every type the records name.
    constexpr int kCounted = 64;
    int typeCount[kCounted] = {};
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->ItemType() > 0 && s->ItemType() < kCounted) ++typeCount[s->ItemType()];
    int onBoard[kItemDefSlots];
    for (int i = 0; i < kItemDefSlots; ++i) {
        int t = records[i]->type;
        onBoard[i] = t > 0 && t < kCounted ? typeCount[t] : CountItemsOfType(t);
    }
    for (int i = 0; i < kItemDefSlots; ++i) {
        const OrbelItemDef* d = records[i];
        if (d->type < 1 || !d->inNonBonusMode || d->freq < 1 || d->row > progressRow) continue;
        if (onBoard[i] >= d->max) continue;
        // A freq of 10 succeeds once in 10 rolls; a freq of 1 is treated as 2, so it does not win
        // every time and shut out the slots after it.
        int odds = d->freq == 1 ? 2 : d->freq;
        if (RandInt(1, odds) == odds) return d->type;
    }
    int fillers[kItemDefSlots];
    int count = 0;
    for (int i = 0; i < kItemDefSlots; ++i) {
        const OrbelItemDef* d = records[i];
        if (d->type < 1 || !d->inNonBonusMode || d->freq != -1 || d->row > progressRow) continue;
        if (onBoard[i] >= d->max) continue;
        fillers[count++] = d->type;
    }
    return count == 0 ? 0 : fillers[RuntimeRandom::Below(count)];
}

// Decides whether a drawn type may enter now: returns it unchanged, or 0 to refuse it, on which
// NextItemType draws again. The special rules of a type come first and the limit on the board
// last. Keys make it stateful, since _keyDealt changes here, so it should be called once per draw.
int OrbelBoard::SupplyFilter(int candidate, bool setup)
{
    if (candidate <= 0) return 0;
    // After an item has left at the bottom or a special was marked, types with a max below 10 are
    // held back.
    auto turnRule = [&]() {
        if (!_itemLeftBottom && !_specialMarked) return false;
        const OrbelItemDef* d = FindDefForType(candidate);
        return d && d->max < 10;
    };
    bool limited = GetBoardTypeWord() == u"limitedorbels";
    bool checked = false;   // a rule that skips straight to the limit test
    // On a limitedorbels board both coins skip these rules and meet only the limit test, as the
    // switch has no case for them.
    if (!limited && candidate == ItemBonusCoin) {
        checked = true;
        if (!_hasAllCoinTypes && (setup || _freeGoldCounter < _freeGoldThreshold || turnRule())) return 0;
    } else if (!limited && candidate == ItemGoldCoin) {
        checked = true;
        if (!_hasAllCoinTypes &&
            (setup || _itemLeftBottom || _specialMarked || (_extraGoalMet && !_extraGoalNotCoins)))
            return 0;
    }
    if (!checked) {
        switch (candidate) {
        case ItemWhitePearl:
        case ItemDelicate:
        case ItemUnswappable:
        case ItemRemoveDynamic:
            if (setup || turnRule()) return 0;
            break;
        case ItemWarming:
            if (setup || turnRule() || CountIce() == 0) return 0;
            break;
        case ItemKey:
            if (setup) return 0;
            if (_keysReleased) {
                _keyDealt = false;
                return 0;
            }
            // The first key waits until the spaces still to turn gold are no more than the locked
            // padlocks: with 3 padlocks, 4 such spaces refuse it and 3 let it pass.
            if (!_keyDealt && _noKeysUntilAllGold && CountSpacesToTurnGold() > CountLockedPadlocks()) return 0;
            if (turnRule()) return 0;
            _keyDealt = true;
            break;
        case ItemMonkey:
        case ItemBlackCrow:
            if (setup || _monkeyFell || _monkeyMatched) return 0;
            break;
        default:
            break;
        }
    }
    const OrbelItemDef* d = FindDefForType(candidate);
    if (d && d->inNonBonusMode && CountItemsOfType(candidate) >= d->max) return 0;
    return candidate;
}

// Gives the column its next type, or 0 if nothing may come. Each draw comes from the column's
// queue while that lasts and from RandomItemType after it, then passes SupplyFilter; a refusal
// leads to another draw, up to 100.
int OrbelBoard::NextItemType(int column, bool setup)
{
    if (column < 0 || column >= kColumns || _refillQueues.empty()) return 0;
    // The refusals are tested before every draw: each draw takes a queue
    // position, so a supply that runs out mid-way stops at once.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        if (setup) {
            if (_dealtCount[column] >= _maxRowsToFillAtStart) return 0;
            // The cap applies only when it is above 3.
            if (_maxItemsAtStart > 3 && _itemsDealt >= _maxItemsAtStart) return 0;
        } else {
            if (!_allowRefill) return 0;
            if (!_allowRefillFromQueues && !_allowRefillWithRandomItems) return 0;
            if (!_allowRefillWithRandomItems && _dealtCount[column] >= _maxRowsToFillFromQueues) return 0;
            if (_maxItemsToRefillPerRow >= 0 && _refillsDealt[column] >= _maxItemsToRefillPerRow) return 0;
        }
        int candidate;
        // Once extra goal 6 is met, the queues are left aside and types are drawn at random.
        bool fromQueue = _allowRefillFromQueues && _dealtCount[column] < _maxRowsToFillFromQueues &&
                         _dealtCount[column] < kQueueLength && !(_extraGoal == 6 && _extraGoalMet);
        if (fromQueue)
            candidate = _refillQueues[column][_dealtCount[column]];
        else
            candidate = RandomItemType(_dealtCount[column], false);
        candidate = SupplyFilter(candidate, setup);
        // Counted for refused draws too, or the same queue entry would be read and refused again
        // until the draws ran out. _refillsDealt below counts only the items really given.
        _dealtCount[column] += 1;
        if (candidate != 0) {
            _itemsDealt += 1;
            if (!setup) {
                _refillsDealt[column] += 1;
                // Once, with the last orbel of the last column that had any
                // left; written out at once for tools that play a board.
                if (_refillsDealt[column] == _maxItemsToRefillPerRow && SupplySpent()) {
                    DebugVar2(0, u"Board %ls has dealt its last orbel", _boardName.c_str());
                    Debug::DebugFlush();
                }
            }
            return candidate;
        }
    }
    return 0;
}

// Moves one type into an empty space from above, where row + 1 is the higher one. In play
// CellRules decides, and only the direct neighbour can give; PullsFromAbove must answer true only
// if that neighbour exists, as it is used directly. In set-up the search may go further up.
void OrbelBoard::PullItemDown(int row, int column)
{
    OrbelSpace* s = Space(column, row);
    if (!s || s->ItemType() != ItemEmpty) return;
    OrbelSpace* above = Space(column, row + 1);
    // Nothing falls into a trap, tunnel or padlock, and a catcher takes only a delicate.
    auto refusesInto = [&](const OrbelSpace* from) {
        if (s->Kind() == KindMonkeyTrap || s->Kind() == KindTunnel || s->Kind() == KindPadlock) return true;
        return s->Kind() == KindCatcher && from->ItemType() != ItemDelicate;
    };
    if (!_setupFill) {
        if (!CellRules::PullsFromAbove(*this, column, row)) return;
        s->SetItemType(above->ItemType());
        above->SetItemType(ItemEmpty);
        return;
    }
    if (above && above->ItemType() != ItemNone && !IsBlockingKind(above->Kind())) {
        if (refusesInto(above)) return;
        s->SetItemType(above->ItemType());
        above->SetItemType(ItemEmpty);
        return;
    }
    // In set-up an item passes over holes and blocking spaces.
    for (int r = row + 2; r < kRows; ++r) {
        OrbelSpace* from = Space(column, r);
        // The nearest active, unblocked space ends the search even if it is empty; a later pass
        // can fill it and then this one.
        if (!from || from->ItemType() == ItemNone || IsBlockingKind(from->Kind())) continue;
        s->SetItemType(from->ItemType());
        from->SetItemType(ItemEmpty);
        return;
    }
}

// First lets the types settle, then refills the columns from the top while they go on falling.
// Only types move; DropItemsDown and DropNewItems bring the members after them. The ReceivedItem
// marks are cleared first, so afterwards they tell of this call alone.
void OrbelBoard::ApplyGravityAndRefill()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->SetReceivedItem(0);
    _swapTurn = false;

    bool received = true;
    for (int pass = 0; received && pass < kMaxPasses; ++pass) {
        received = false;
        // Going from the bottom row up moves a whole stack by one cell in a pass. With items in
        // rows 2 and 3 over two empty rows, the first pass brings them to 1 and 2, the second to 0
        // and 1, and the third finds nothing to move and ends the loop.
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                OrbelSpace* s = _grid[c][r];
                if (!s || s->ItemType() != ItemEmpty) continue;
                if (s->Kind() == KindMonkeyTrap || s->Kind() == KindGoalLock || s->Kind() == KindPadlock) continue;
                if (s->Kind() == KindTunnel && _setupFill) continue;
                if (r < kRows - 1) PullItemDown(r, c);
                if (s->ItemType() > 0) {
                    s->SetReceivedItem(1);
                    received = true;
                }
            }
        }
    }
    if (!_allowRefill && !_setupFill) return;

    for (int tries = 0; (_allowRefill || _setupFill) && tries < kSetupFills;) {
        // Allows one refill beyond those the emptied marks pay for; the first column without a
        // mark uses it up.
        bool extraColumn = _addExtraItemOnMatch && _replaceItemsOnly && !_setupFill && CountEmptiedByMatch() > 0;
        received = true;
        for (int pass = 0; received && pass < kMaxPasses; ++pass) {
            received = false;
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    OrbelSpace* s = _grid[c][r];
                    if (!s || s->ItemType() != ItemEmpty || s->Kind() == KindGoalLock) continue;
                    if (_setupFill && s->Kind() == KindTunnel) continue;
                    if (!_setupFill && (s->Kind() == KindMonkeyTrap || s->Kind() == KindPadlock)) continue;
                    int top = -1;
                    // New types enter at the highest active space of a column; the spaces below it
                    // are filled by pulling.
                    for (int t = kRows - 1; t >= 0; --t)
                        if (Active(c, t)) {
                            top = t;
                            break;
                        }
                    if (r < top) {
                        if (s->Kind() != KindMonkeyTrap && s->Kind() != KindTunnel && s->Kind() != KindPadlock)
                            PullItemDown(r, c);
                    } else {
                        bool mayRefill = true;
                        // When only removed items are replaced, each refill costs the column one
                        // emptied mark, so three marks allow three refills. The mark is spent even
                        // if the supply then gives nothing.
                        if (_replaceItemsOnly && !_setupFill) {
                            bool emptied = false;
                            for (int t = 0; t < kRows; ++t)
                                if (_grid[c][t] && _grid[c][t]->EmptiedByMatch() == 1) emptied = true;
                            if (emptied) {
                                ClearEmptiedMark(c);
                            } else if (extraColumn) {
                                extraColumn = false;
                            } else {
                                mayRefill = false;
                            }
                        }
                        if (mayRefill) {
                            if (s->Kind() == KindCatcher) {
                                s->SetItemType(NextItemType(c, _setupFill));
                                if (s->ItemType() != ItemDelicate) {
                                    s->SetItemType(ItemEmpty);
                                    break;   // the pass goes on with the next row
                                }
                            } else if (s->Kind() == KindMonkeyTrap || s->Kind() == KindTunnel || s->Kind() == KindPadlock) {
                                // The new type goes into the space below, as these kinds take none
                                // themselves. Traps and padlocks get this far only in set-up and
                                // tunnels only in play, by the tests above.
                                OrbelSpace* below = Space(c, r - 1);
                                if (r > 0 && below && below->ItemType() == ItemEmpty && !IsBlockingKind(below->Kind()) &&
                                    below->Kind() != KindCatcher) {
                                    below->SetItemType(NextItemType(c, _setupFill));
                                    below->SetReceivedItem(1);
                                    received = true;
                                }
                            } else {
                                s->SetItemType(NextItemType(c, _setupFill));
                            }
                            if (IsBuriedKind(s->Kind()) && s->ItemType() > 0 && _game) {
                                int extra = 0;
                                while (!_game->HasBuriedImage(s->ItemType()) && extra < kMaxBuriedDraws && s->ItemType() > 0) {
                                    s->SetItemType(NextItemType(c, _setupFill));
                                    ++extra;
                                }
                                if (s->ItemType() > 0 && !_game->HasBuriedImage(s->ItemType()) && GetDebugFlag())
                                    DebugVar2(0, u"Unable to find an item with a buried image!");
                            }
                        }
                    }
                    if (s->ItemType() > 0) {
                        s->SetReceivedItem(1);
                        received = true;
                    }
                }
            }
        }
        RerollBuriedItems();
        if (!_setupFill || FindValidMoves(true)) break;
        if (++tries >= kSetupFills) break;
        // The item count starts over so that _maxItemsAtStart holds for the new fill alone;
        // _dealtCount goes on.
        _itemsDealt = 0;
        for (auto& column : _grid)
            for (OrbelSpace* s : column)
                if (s && s->ItemType() != ItemNone) s->SetItemType(ItemEmpty);
    }
}

// Replaces types without a buried image on buried spaces. The refill has the same test, but only
// for what it deals there; a type that fell in from above is caught here.
void OrbelBoard::RerollBuriedItems()
{
    if (!_game) return;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || !IsBuriedKind(s->Kind()) || s->ItemType() <= 0) continue;
            for (int draw = 0; draw < kMaxBuriedDraws && s->ItemType() > 0 && !_game->HasBuriedImage(s->ItemType()); ++draw)
                s->SetItemType(NextItemType(c, _setupFill));
        }
}

// Hands the members down to match the types ApplyGravityAndRefill has already moved. Working from
// the bottom, each space without an item takes the nearest one above, which keeps their order:
// items in rows 2 and 3 over two gaps go to rows 0 and 1 in one sweep.
void OrbelBoard::DropItemsDown()
{
    auto findAbove = [&](int column, int row) -> OrbelSpace* {
        for (int r = row + 1; r < kRows; ++r) {
            OrbelSpace* up = Space(column, r);
            // In play a hole, an inactive or a blocking space ends the search; in set-up only a
            // found item does.
            if (!_setupFill) {
                if (!up || up->ItemType() == ItemNone || IsBlockingKind(up->Kind())) return nullptr;
                if (up->Kind() < -1 && !IsTransientKind(up->Kind())) return nullptr;
            } else if (!up) {
                continue;
            }
            if (up->Item()) return up;
        }
        return nullptr;
    };
    for (int r = 0; r < kRows - 1; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Item()) continue;
            if (s->Kind() == KindCatcher) {
                OrbelSpace* up = findAbove(c, r);
                // If the nearest item is not a delicate the catcher takes none; it does not look
                // past it.
                if (up && up->Item()->Type() == ItemDelicate) {
                    s->SetItem(up->Item());
                    s->SetTunnelHold(0);
                    if (s->HasCatcherTop()) PlaySound(u"AU_DELICATE_CAUGHT");
                    s->Item()->SetSpace(s);
                    up->SetItem(nullptr);
                }
                continue;
            }
            if (s->ItemType() == ItemNone || IsBlockingKind(s->Kind())) continue;
            OrbelSpace* up = findAbove(c, r);
            if (!up) continue;
            s->SetItem(up->Item());
            s->SetTunnelHold(0);
            s->Item()->SetSpace(s);
            up->SetItem(nullptr);
        }
    }
}

// Creates members for the types the refill has dealt. It must run after DropItemsDown: a filled
// space still without an item gets a new one, so running it first would duplicate items that were
// only falling.
void OrbelBoard::DropNewItems()
{
    for (int c = 0; c < kColumns; ++c) {
        // The new items of a column wait stacked in 40-pixel steps above
        // the board, the lowest first, each shifted a little at random.
        int stack = 0;
        for (int r = 0; r < kRows; ++r) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->ItemType() == ItemEmpty || s->ItemType() == ItemNone || s->Item()) continue;
            // The first new item of a column starts at -40 and the second at -80; the random shift
            // then puts the first between -90 and -70, before the fixed offsets some types add.
            stack -= kCellSize;
            const int type = s->ItemType();
            OrbelItem* item = CreateItem(type);
            s->SetItem(item);
            s->SetTunnelHold(0);
            if (IsCreatureType(type) && _game) {
                item->SetCreatureImage(_game->GetExtraImage1(type));
                item->SetHasCreatureImage(_game->HasCreatureImage(type));
            }
            // The draws are part of the board's random sequence, drawn and
            // in this order on every board, drawn or not.
            if (type == ItemDelicate && s->Kind() == KindCatcher) {
                const int yj = RandInt(-50, -30);
                const int xj = RandInt(-20, 20);
                if (s->CatcherTop()) s->CatcherTop()->Show();
                item->Move(s->GetX() + xj, stack + yj - 13, true);
                item->SetPriority(20);
            } else {
                // Two statements, y before x: as arguments of one call the order of the draws
                // would not be fixed, and a seed could give different boards.
                const int yj = -50 + RuntimeRandom::Below(21);
                const int xj = -20 + RuntimeRandom::Below(41);
                if (type == ItemWarming) {
                    item->Loop(66);
                    item->Move(s->GetX() + xj - 7, stack + yj - 5, true);
                } else {
                    item->Move(s->GetX() + xj, stack + yj, true);
                }
            }
            item->SetAlpha(s->Kind() == KindPreview ? 100 : 256);
            if (_itemsHiddenByInput || _itemsFadedOut)
                item->Hide();
            else
                item->Show();
            if (s->HasCatcherTop() && type == ItemDelicate) PlaySound(u"AU_DELICATE_CAUGHT");
            item->SetSpace(s);
            item->SetEnteringBoard(true);
        }
    }
}

// Spends a single mark, the lowest one, so the others can pay for further refills.
void OrbelBoard::ClearEmptiedMark(int column)
{
    for (int r = 0; r < kRows; ++r) {
        OrbelSpace* s = Space(column, r);
        if (s && s->EmptiedByMatch() == 1) {
            s->SetEmptiedByMatch(0);
            return;
        }
    }
}

// Turns transient kinds back into ordinary ones and reports whether there were any, so a caller
// can tell if the grid changed.
bool OrbelBoard::ClearTransientKinds()
{
    bool changed = false;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && IsTransientKind(s->Kind())) {
                s->SetKind(KindOrdinary);
                changed = true;
            }
    return changed;
}
