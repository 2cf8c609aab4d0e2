// Valid moves, the end of falls and removals (landing), and what follows a
// completed fall: the goal test, gravity and refill.

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {
bool OrdinaryPair(const OrbelSpace* a, const OrbelSpace* b)
{
    auto ok = [](const OrbelSpace* s) {
        if (s->ItemType() == ItemNone || s->ItemType() == ItemUnswappable) return false;
        if (s->Kind() < 0) return false;
        return s->Kind() != KindPreview && s->Kind() != KindMonkeyTrap && s->Kind() != KindGoalLock &&
               s->Kind() != KindPadlock && s->Kind() != KindCatcher;
    };
    return ok(a) && ok(b);
}

// An item that may be swapped into a trap or a padlock: it lies on a space
// the swap test accepts (kind 0 or above) that is not already that target.
bool Carries(const OrbelSpace* s, int type, int targetKind)
{
    return s->ItemType() == type && s->Kind() >= 0 && s->Kind() != targetKind;
}

bool EmptyTarget(const OrbelSpace* s, int kind) { return s->Kind() == kind && s->ItemType() == ItemEmpty; }
}  // namespace

void OrbelBoard::ClearMoveLists()
{
    _emptyMoves.clear();
    _swapMoves1.clear();
    _swapMoves2.clear();
}

void OrbelBoard::AddMove(std::vector<Pt>& first, std::vector<Pt>* second, const Pt& a, const Pt& b)
{
    first.push_back(a);
    if (second) second->push_back(b);
}

bool OrbelBoard::SupplyHasRunnableType() const
{
    for (int i = 0; i < kItemDefSlots; ++i)
        for (const OrbelItemDef* d : {&_workItemDefs[i], &_workAltItemDefs[i]})
            if (d->type > 0 && CountItemsOfType(d->type) >= d->minNumInSequence) return true;
    return false;
}

bool OrbelBoard::FindValidMoves(bool stopAtFirst)
{
    ClearMoveLists();
    auto trial = [this](OrbelSpace* a, OrbelSpace* b) {
        a->SwapItemTypeWith(b);
        bool match = (MayMatchAt(a->Column(), a->Row()) && IsMatchAt(a->Column(), a->Row())) ||
                     (MayMatchAt(b->Column(), b->Row()) && IsMatchAt(b->Column(), b->Row()));
        a->SwapItemTypeWith(b);
        return match;
    };
    // A monkey into an empty trap and a key into an empty padlock are moves
    // of their own. (A delicate item reaches a catcher only by falling.)
    auto special = [this](OrbelSpace* x, OrbelSpace* y) {
        bool found = false;
        if (Carries(x, ItemMonkey, KindMonkeyTrap) && EmptyTarget(y, KindMonkeyTrap)) {
            AddMove(_swapMoves1, &_swapMoves2, Pt(x->Column(), x->Row()), Pt(y->Column(), y->Row()));
            found = true;
        }
        if (Carries(x, ItemKey, KindPadlock) && EmptyTarget(y, KindPadlock)) {
            AddMove(_swapMoves1, &_swapMoves2, Pt(x->Column(), x->Row()), Pt(y->Column(), y->Row()));
            found = true;
        }
        return found;
    };
    // Whether a move up into an empty space makes a run (those are listed
    // only when they do).
    bool emptyMoveRuns = false;
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns - 1; ++c) {
            OrbelSpace* left = _grid[c][r];
            OrbelSpace* right = _grid[c + 1][r];
            if (!left || !right) continue;
            if (OrdinaryPair(left, right)) {
                bool leftEmpty = left->ItemType() == ItemEmpty, rightEmpty = right->ItemType() == ItemEmpty;
                if (leftEmpty != rightEmpty) {
                    AddMove(_emptyMoves, nullptr, leftEmpty ? Pt(c + 1, r) : Pt(c, r), Pt());
                } else if (!leftEmpty && trial(left, right)) {
                    AddMove(_swapMoves1, &_swapMoves2, Pt(c, r), Pt(c + 1, r));
                    if (stopAtFirst) return true;
                }
            }
            bool found = special(left, right);
            found = special(right, left) || found;
            if (found && stopAtFirst) return true;
        }
    }
    for (int r = kRows - 1; r >= 1; --r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* upper = _grid[c][r];
            OrbelSpace* lower = _grid[c][r - 1];
            if (!upper || !lower) continue;
            if (OrdinaryPair(upper, lower)) {
                if (upper->ItemType() != ItemEmpty) {
                    if (trial(upper, lower)) {
                        AddMove(_swapMoves1, &_swapMoves2, Pt(c, r), Pt(c, r - 1));
                        if (stopAtFirst) return true;
                    }
                } else if (lower->ItemType() != ItemEmpty) {
                    int t = lower->ItemType();
                    auto holds = [&](int cc, int rr) { return GetItemType(cc, rr) == t; };
                    bool run = (c >= 2 && holds(c - 1, r) && holds(c - 2, r)) ||
                               (c >= 1 && c <= 11 && holds(c - 1, r) && holds(c + 1, r)) ||
                               (c <= 10 && holds(c + 1, r) && holds(c + 2, r)) ||
                               (r <= 8 && holds(c, r + 1) && holds(c, r + 2));
                    if (run) {
                        AddMove(_emptyMoves, nullptr, Pt(c, r - 1), Pt());
                        emptyMoveRuns = true;
                    }
                }
            }
            bool found = special(upper, lower);
            found = special(lower, upper) || found;
            if (found && stopAtFirst) return true;
        }
    }
    if (!SupplyHasRunnableType()) return false;
    if (!_swapMoves1.empty() || emptyMoveRuns) return true;
    // A slide into an empty space is a move while the supply can still drop
    // new items behind it. Once it is spent, slides count only while a few
    // of them in a row can still make a run: slides that only ever move the
    // same items about would hold the board for good.
    if (!_emptyMoves.empty() && (!SupplySpent() || SlidesMakeRun(kSlideSearchDepth))) return true;
    return !_matchedSwapsOnly;
}

bool OrbelBoard::SupplySpent() const
{
    if (!_allowRefill) return true;
    if (_maxItemsToRefillPerRow < 0) return false;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (_grid[c][r]) {
                if (_refillsDealt[c] < _maxItemsToRefillPerRow) return false;
                break;
            }
        }
    }
    return true;
}

bool OrbelBoard::ApplySlide(int column, int row, int toColumn, std::vector<std::pair<OrbelSpace*, int>>& undo,
                            int& landing)
{
    // The item goes into the empty neighbour and falls through the empty
    // spaces under it; the items above its old place fall one space.
    OrbelSpace* from = _grid[column][row];
    landing = row;
    while (landing > 0 && _grid[toColumn][landing - 1] && _grid[toColumn][landing - 1]->ItemType() == ItemEmpty &&
           OrdinaryPair(_grid[toColumn][landing - 1], from))
        --landing;
    OrbelSpace* to = _grid[toColumn][landing];
    if (!from || !to) return false;
    std::vector<OrbelSpace*> column_;
    column_.push_back(from);
    for (int r = row + 1; r < kRows && _grid[column][r] && _grid[column][r]->ItemType() > ItemEmpty &&
                          OrdinaryPair(_grid[column][r], from);
         ++r)
        column_.push_back(_grid[column][r]);
    undo.emplace_back(to, to->ItemType());
    for (OrbelSpace* s : column_) undo.emplace_back(s, s->ItemType());
    to->SetItemType(from->ItemType());
    for (size_t i = 0; i + 1 < column_.size(); ++i) column_[i]->SetItemType(column_[i + 1]->ItemType());
    column_.back()->SetItemType(ItemEmpty);
    return true;
}

bool OrbelBoard::SlidesMakeRun(int depth)
{
    // Every slide of an item into an empty space beside it, then, while
    // depth allows, every slide after it.
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* from = _grid[c][r];
            if (!from || from->ItemType() <= ItemEmpty) continue;
            for (int tc : {c - 1, c + 1}) {
                if (tc < 0 || tc >= kColumns) continue;
                OrbelSpace* to = _grid[tc][r];
                if (!to || to->ItemType() != ItemEmpty || !OrdinaryPair(from, to)) continue;
                std::vector<std::pair<OrbelSpace*, int>> undo;
                int landing = r;
                if (!ApplySlide(c, r, tc, undo, landing)) continue;
                bool run = IsMatchAt(tc, landing);
                for (int rr = r; !run && rr < kRows && _grid[c][rr] && _grid[c][rr]->ItemType() > ItemEmpty; ++rr)
                    run = IsMatchAt(c, rr);
                if (!run && depth > 1) run = SlidesMakeRun(depth - 1);
                for (auto it = undo.rbegin(); it != undo.rend(); ++it) it->first->SetItemType(it->second);
                if (run) return true;
            }
        }
    }
    return false;
}

void OrbelBoard::ItemLanded(OrbelItem* item)
{
    _landedCount += 1;
    if (item && item->Space()) {
        if (!_firstLandingSpace)
            _firstLandingSpace = item->Space();
        else if (!_secondLandingSpace)
            _secondLandingSpace = item->Space();
    }
    if (_landedCount < _expectedLandings) return;
    if (_goalLocksPending) {
        int n = UpdateGoalLocks();
        _expectedLandings += n;
        _goalLocksOpened = n;
        _goalLockOpenTime = ClockTime();
        if (CountGoalLocks() == 0) _releaseGoldCoins = true;
        if (_expectedLandings != _landedCount) return;
    }
    if (_padlocksPending) {
        _expectedLandings += UpdatePadlocks();
        if (_expectedLandings != _landedCount) return;
    }
    if (_hasKeys && !_keysReleased && CountLockedPadlocks() == 0) _releaseKeys = true;
    ClearMatchedTypes();
    // A release that matched items waits for their removals, which land
    // again; one that started no animation goes straight on.
    auto released = [this](int count) { return count > 0 && _expectedLandings > _landedCount; };
    if (_releaseGoldCoins) {
        _releaseGoldCoins = false;
        if (_extraGoal == 1 && released(MatchAllOfType(ItemGoldCoin))) return;
    }
    if (_releaseKeys) {
        _releaseKeys = false;
        _keysReleased = true;
        if (released(MatchAllOfType(ItemKey))) return;
    }
    if (_releaseWarming) {
        _releaseWarming = false;
        if (released(MatchAllOfType(ItemWarming))) return;
    }
    if (_typeToRelease > 0) {
        int type = _typeToRelease;
        _typeToRelease = 0;
        if (released(MatchAllOfType(type))) return;
    }
    // The lesson's goal hint holds the board until it is closed.
    if (OnTutorialItemLanded(item)) return;
    Settle();
}

int OrbelBoard::UpdateGoalLocks()
{
    int started = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (s && s->HasGoalLock() && s->GoalLockDue()) {
                s->OpenGoalLock();
                ++started;
            }
        }
    _goalLocksPending = false;
    if (CountGoalLocks() == 0) _allGoalLocksOpen = true;
    return started;
}

int OrbelBoard::UpdatePadlocks()
{
    int started = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (s && s->HasPadlock() && s->PadlockDue()) {
                s->OpenPadlock();
                ++started;
            }
        }
    _padlocksPending = false;
    return started;
}

void OrbelBoard::EndOpening(OrbelSpace* space)
{
    // The opening's picture goes with it, also when it is cut short.
    space->RemoveOpeningOverlay();
    if (space->GoalLockOpening()) {
        space->SetGoalLockOpening(false);
        space->SetHasGoalLock(false);
        GoalLockOpened(space->Column(), space->Row());
        ItemLanded(nullptr);
    } else if (space->PadlockOpening()) {
        space->SetPadlockOpening(false);
        space->SetHasPadlock(false);
        ClearSpaceKind(space->Column(), space->Row());
        ItemLanded(nullptr);
    }
}

void OrbelBoard::FinishGoalLockOpenings()
{
    _goalLocksOpened = _goalLockOpenTime = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            OrbelSpace* s = _grid[c][r];
            if (!s || !s->GoalLockOpening()) continue;
            for (auto it = _pending.begin(); it != _pending.end(); ++it)
                if (it->opening == s) {
                    _pending.erase(it);
                    break;
                }
            EndOpening(s);
        }
}

int OrbelBoard::CountKeysReadyInPadlocks() const
{
    if (!_hasKeys || _keysReleased) return 0;
    int n = 0;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindPadlock && s->ItemType() == ItemKey && !s->PadlockOpening()) ++n;
    return n;
}

int OrbelBoard::CountPendingMoves() const
{
    int n = 0;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->ItemType() != ItemNone) n += s->GetPendingMoves();
    return n;
}

int OrbelBoard::CountSpacesToTurnGold()
{
    if (_forceComplete || _goalReached) return 0;
    _firstOpenSpace = Pt(-1, -1);
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (_boardGoal != 1 && _boardGoal != 2) {
                // No space can complete such a board.
                count = 1;
                continue;
            }
            const OrbelSpace* s = _grid[c][r];
            if (!s || s->ItemType() == ItemNone) continue;
            int k = s->Kind();
            if (k == KindGold || k == KindPreview || k == KindTunnel || k == KindUnset) continue;
            if ((k == KindCatcher || k == KindMonkeyTrap) && s->ItemType() > 0) continue;
            if (count++ == 0) _firstOpenSpace = Pt(c, r);
        }
    }
    if (count > 0) return count;
    if (_extraGoal == 6) {
        bool coinsDone = _silverCoinsCountDown ? _silverCoinCount <= 0 : _silverCoinCount >= _silverCoinsRequired;
        if (!coinsDone) return 1;
    }
    return _extraGoalMet ? 0 : 1;
}

void OrbelBoard::Settle()
{
    if (CountSpacesToTurnGold() == 0 && !_goalReached) {
        if (_owner) {
            _owner->SetMenuItemActive(false);
            _owner->SetCursorMode(1);
        }
        CreateSpecialButtons();
        StopTimer();
        if (_owner) _owner->ControlMusic(0, 0, 1600, 1.0f);
        PlaySound(u"AU_LASTGOLD");
        _goalReached = true;
        _inPlay = false;
        // The lesson's praise comes first; its closing settles again.
        if (ShowPendingExcellent()) return;
    }
    // A board that has ended (won, its limit reached, given up) lets no
    // more items fall.
    if (_won || _playEnded || _boardEnded) return;
    ApplyGravityAndRefill();
    DropItemsDown();
    DropNewItems();
    ClearTransientKinds();
    if (_script)
        _script->ChangeState(211);
    else
        _fallRequested = true;
}
