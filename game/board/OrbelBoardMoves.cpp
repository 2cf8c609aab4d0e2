// Valid moves, the end of falls and removals (landing), and what follows a
// completed fall: the goal test, gravity and refill.

#include "board/CellRules.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/RunReachSearch.h"
#include "core/Text.h"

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
    // The search reads a copy of the grid, types and kinds side by side,
    // instead of each space through its pointer: it asks after every cell of
    // every trial swap and most of their neighbours.
    RunSearchGrid g = CopyGrid();
    auto ordinaryPair = [&g](int c1, int r1, int c2, int r2) {
        return CellRules::Ordinary(g.GetItemType(c1, r1), g.GetKind(c1, r1)) &&
               CellRules::Ordinary(g.GetItemType(c2, r2), g.GetKind(c2, r2));
    };
    auto trial = [&g](int c1, int r1, int c2, int r2) {
        g.Swap(c1, r1, c2, r2);
        bool match = (CellRules::MayMatchAt(g, c1, r1) && CellRules::IsMatchAt(g, c1, r1)) ||
                     (CellRules::MayMatchAt(g, c2, r2) && CellRules::IsMatchAt(g, c2, r2));
        g.Swap(c1, r1, c2, r2);
        return match;
    };
    // A monkey into an empty trap and a key into an empty padlock are moves
    // of their own. (A delicate item reaches a catcher only by falling.)
    auto special = [this, &g](int c1, int r1, int c2, int r2) {
        if (!CellRules::SpecialMove(g, c1, r1, c2, r2)) return false;
        AddMove(_swapMoves1, &_swapMoves2, Pt(c1, r1), Pt(c2, r2));
        return true;
    };
    // Where no space is the copy holds ItemNone, which no move takes.
    auto spaces = [&g](int c1, int r1, int c2, int r2) {
        return g.GetItemType(c1, r1) != ItemNone && g.GetItemType(c2, r2) != ItemNone;
    };
    // Whether a move up into an empty space makes a run (those are listed
    // only when they do).
    bool emptyMoveRuns = false;
    for (int r = kRows - 1; r >= 0; --r) {
        for (int c = 0; c < kColumns - 1; ++c) {
            if (!spaces(c, r, c + 1, r)) continue;
            if (ordinaryPair(c, r, c + 1, r)) {
                bool leftEmpty = g.GetItemType(c, r) == ItemEmpty, rightEmpty = g.GetItemType(c + 1, r) == ItemEmpty;
                if (leftEmpty != rightEmpty) {
                    AddMove(_emptyMoves, nullptr, leftEmpty ? Pt(c + 1, r) : Pt(c, r), Pt());
                } else if (!leftEmpty && trial(c, r, c + 1, r)) {
                    AddMove(_swapMoves1, &_swapMoves2, Pt(c, r), Pt(c + 1, r));
                    if (stopAtFirst) return true;
                }
            }
            bool found = special(c, r, c + 1, r);
            found = special(c + 1, r, c, r) || found;
            if (found && stopAtFirst) return true;
        }
    }
    for (int r = kRows - 1; r >= 1; --r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!spaces(c, r, c, r - 1)) continue;
            if (ordinaryPair(c, r, c, r - 1)) {
                if (g.GetItemType(c, r) != ItemEmpty) {
                    if (trial(c, r, c, r - 1)) {
                        AddMove(_swapMoves1, &_swapMoves2, Pt(c, r), Pt(c, r - 1));
                        if (stopAtFirst) return true;
                    }
                } else if (g.GetItemType(c, r - 1) != ItemEmpty) {
                    int t = g.GetItemType(c, r - 1);
                    auto holds = [&](int cc, int rr) { return g.GetItemType(cc, rr) == t; };
                    bool run = (holds(c - 1, r) && holds(c - 2, r)) || (holds(c - 1, r) && holds(c + 1, r)) ||
                               (holds(c + 1, r) && holds(c + 2, r)) || (holds(c, r + 1) && holds(c, r + 2));
                    if (run) {
                        AddMove(_emptyMoves, nullptr, Pt(c, r - 1), Pt());
                        emptyMoveRuns = true;
                    }
                }
            }
            bool found = special(c, r, c, r - 1);
            found = special(c, r - 1, c, r) || found;
            if (found && stopAtFirst) return true;
        }
    }
    if (!SupplyHasRunnableType()) return false;
    if (!_swapMoves1.empty() || emptyMoveRuns) return true;
    // A slide into an empty space is a move while the supply can still drop
    // new items behind it. Once it is spent, slides and swaps that make no
    // run count only while some line of them can still lead to a run:
    // moves that only ever carry the same items about would hold the board
    // for good.
    if (!_setupFill && SupplySpent()) return RunMayStillCome(g);
    if (!_emptyMoves.empty()) return true;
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

RunSearchGrid OrbelBoard::CopyGrid() const
{
    RunSearchGrid g;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (const OrbelSpace* s = _grid[c][r]) {
                g.SetItemType(c, r, s->ItemType());
                g.SetKind(c, r, s->Kind());
            }
    for (int type = 1; type < kItemTypeSlots; ++type) g.SetMinimumRun(type, GetMinimumRun(type));
    return g;
}

RunReachSearch* OrbelBoard::CurrentRunSearch(const RunSearchGrid& now)
{
    return _runSearch && _runSearch->Start() == now ? _runSearch.get() : nullptr;
}

bool OrbelBoard::RunMayStillCome(const RunSearchGrid& now)
{
    RunReachSearch* search = CurrentRunSearch(now);
    if (!search) {
        // The search keeps its memory for the next one.
        if (_runSearch)
            _runSearch->Start(now, !_matchedSwapsOnly, _hasAllCoinTypes, kRunSearchBound);
        else
            _runSearch.reset(new RunReachSearch(now, !_matchedSwapsOnly, _hasAllCoinTypes, kRunSearchBound));
        search = _runSearch.get();
        StepAndTellRunSearch(*search);
    }
    return search->GetStatus() != RunReachSearch::Status::NoRunCanCome;
}

void OrbelBoard::StepAndTellRunSearch(RunReachSearch& search)
{
    if (search.GetStatus() != RunReachSearch::Status::Running) return;
    search.Step(kRunSearchSlice);
    if (search.GetStatus() != RunReachSearch::Status::Undecided) return;
    // Never end a board that might still be won.
    DebugVar2(0, u"Board %ls: the search for a run that may still come stopped after %d arrangements, as %ls; "
                 u"the play goes on",
              _boardName.c_str(), search.Seen(), AsciiTo16(search.UndecidedReason()).c_str());
}

bool OrbelBoard::StepRunSearch()
{
    RunReachSearch* search = CurrentRunSearch(CopyGrid());
    if (!search || search->GetStatus() != RunReachSearch::Status::Running) return false;
    StepAndTellRunSearch(*search);
    return search->GetStatus() == RunReachSearch::Status::NoRunCanCome;
}

bool OrbelBoard::RunSearchPending()
{
    RunReachSearch* search = CurrentRunSearch(CopyGrid());
    return search && search->GetStatus() == RunReachSearch::Status::Running;
}

bool OrbelBoard::FindValidMovesToTheEnd()
{
    bool any = FindValidMoves(false);
    if (!any || !RunSearchPending()) return any;
    while (RunSearchPending()) StepRunSearch();
    return FindValidMoves(false);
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

bool OrbelBoard::IsSpaceToTurn(const OrbelSpace* s)
{
    if (!s || s->ItemType() == ItemNone) return false;
    const int k = s->Kind();
    if (k == KindGold || k == KindPreview || k == KindTunnel || k == KindUnset) return false;
    return !((k == KindCatcher || k == KindMonkeyTrap) && s->ItemType() > 0);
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
            if (!IsSpaceToTurn(_grid[c][r])) continue;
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
        PlaySound(kLastGoldSound);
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
