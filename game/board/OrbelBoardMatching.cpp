// Swaps, runs and scoring: the test of a proposed swap, the resolution of
// the runs a swap or a fall makes, the turning of spaces and the points.

#include <cstdint>
#include <cstdlib>

#include "board/CellRules.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/RuntimeRandom.h"

// Neighbours share a row or a column and differ by exactly 1 in the other. (2,3) and (2,4) pass;
// the diagonal (2,3) and (3,4) fails, and so does a cell paired with itself, whose differences are
// both 0.
bool OrbelBoard::AreAdjacent(int column1, int row1, int column2, int row2)
{
    return (column1 == column2 && std::abs(row1 - row2) == 1) || (row1 == row2 && std::abs(column1 - column2) == 1);
}

// Returns the number of matched spaces, 0 when nothing matched, or a negative number for a
// refusal: -1 both empty, -2 no usable space, -3 not neighbours or refused by a trap, -4 a goal
// lock, -5 a catcher, -6 a padlock. All refusals come before the item types are exchanged. A 0
// does not tell whether the swap stood: it is returned both for a swap taken back and for one that
// stays without a run.
int OrbelBoard::TrySwap(int column1, int row1, int column2, int row2)
{
    _itemLeftBottom = _specialMarked = _monkeyFell = _monkeyMatched = false;
    _lastSwap[0] = column1;
    _lastSwap[1] = row1;
    _lastSwap[2] = column2;
    _lastSwap[3] = row2;
    _swapTurn = true;
    if (!AreAdjacent(column1, row1, column2, row2)) return -3;
    OrbelSpace* a = Space(column1, row1);
    OrbelSpace* b = Space(column2, row2);
    if (!a || !b) return -2;
    if (a->ItemType() == ItemEmpty && b->ItemType() == ItemEmpty) return -1;
    if (a->Kind() < 0 || b->Kind() < 0) return -2;
    // A monkey trap takes part only while it is empty and the other space holds a monkey, so a
    // monkey can be put in but not pulled out again. Either space may be the trap, hence the test
    // in both directions.
    auto trapRefuses = [](const OrbelSpace* trap, const OrbelSpace* other) {
        return trap->Kind() == KindMonkeyTrap && !(trap->ItemType() == ItemEmpty && other->ItemType() == ItemMonkey);
    };
    if (trapRefuses(a, b) || trapRefuses(b, a)) return -3;
    if (a->Kind() == KindGoalLock || b->Kind() == KindGoalLock) return -4;
    // Delicate items enter a catcher only by falling into it: the player
    // can neither click nor drag into a catcher, so no swap into or out of
    // one is accepted, and the move search lists none.
    if (a->Kind() == KindCatcher || b->Kind() == KindCatcher) return -5;
    auto padlockRefuses = [](const OrbelSpace* lock, const OrbelSpace* other) {
        return lock->Kind() == KindPadlock && !(lock->ItemType() == ItemEmpty && other->ItemType() == ItemKey);
    };
    if (padlockRefuses(a, b) || padlockRefuses(b, a)) return -6;

    bool oneEmpty = a->ItemType() == ItemEmpty || b->ItemType() == ItemEmpty;
    // The types must be exchanged before the runs are looked for, because the matching reads each
    // type in its new place.
    a->SwapItemTypeWith(b);
    int result = ResolveSwapMatches(column1, row1, column2, row2);
    // A swap without a run is taken back only when the board demands matches and both spaces held
    // items. Moving an item into an empty space stands either way, and then counts as a move
    // below.
    if (_matchedSwapsOnly && result == 0 && !oneEmpty) {
        a->SwapItemTypeWith(b);
        return 0;
    }
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->MatchMark() >= 1) s->SetSettled(false);
    if (a->MatchMark() == 0) a->SetSettled(true);
    if (b->MatchMark() == 0) b->SetSettled(true);
    // ResolveSwapMatches has already set the counter to 0 if the swap made a run. From 4, a swap
    // that stays without a run gives 5, while a matching one outside the setup fill gives 0 and
    // then 1.
    _freeGoldCounter += 1;
    return result;
}

void OrbelBoard::CollectSilverCoins()
{
    // Coins count when they are matched; the flight to the counter only
    // shows it. So the goal can be met even when no coin ever flies.
    if (_setupFill || _extraGoal != 6) return;
    int n = CountMatchedSilverCoins();
    if (n > 0) {
        // Counting down stops at 0: with 2 coins left, a match of 3 leaves 0, not -1. Counting up
        // may pass the required number, so that test is "at least".
        if (_silverCoinsCountDown)
            _silverCoinCount = std::max(0, _silverCoinCount - n);
        else
            _silverCoinCount += n;
    }
    if (!_extraGoalMet) {
        bool complete = _silverCoinsCountDown ? _silverCoinCount <= 0 : _silverCoinCount >= _silverCoinsRequired;
        if (complete) _extraGoalMet = true;
    }
}

// The flag is taken before the effects are applied, so locks open only in the resolution that
// turns the goal from unmet to met. Coins are collected first because they can meet the goal in
// this same resolution.
void OrbelBoard::FinishResolution(bool extraGoalWasOpen)
{
    CollectSilverCoins();
    if (extraGoalWasOpen && _extraGoalMet) {
        bool allOpen = OpenGoalLocksForExtraGoal(_extraGoal == 1);
        // For extra goal 1 each success opens one lock, and the goal is made unmet again while
        // locks remain. With three locks the first two successes reset it and the third leaves it
        // met.
        if (_extraGoal == 1 && !allOpen) _extraGoalMet = false;
    }
}

// Looks for runs at the two swapped cells only, unlike ResolveMatches, which walks the whole
// board. The order is fixed: old marks are cleared, effects set new ones, and the counts and the
// score are then read from those marks.
int OrbelBoard::ResolveSwapMatches(int column1, int row1, int column2, int row2)
{
    HoldScoreDisplay();
    ClearMatchMarks();
    ClearTurnMarks();
    bool wasOpen = !_extraGoalMet;
    _matchCell = Pt(-1, -1);
    _timePieceMatched = false;
    // Both cells are resolved before either result is tested, since one swap can make a run at
    // each end. When both match, the first cell becomes _matchCell.
    bool m1 = ApplyMatchEffects(column1, row1);
    bool m2 = ApplyMatchEffects(column2, row2);
    if (m1)
        _matchCell = Pt(column1, row1);
    else if (m2)
        _matchCell = Pt(column2, row2);
    if ((m1 || m2) && !_setupFill) {
        if (_extraGoal != 6) {
            OfferFirstMatchAward();
            _coinRunMade = true;
        }
        _freeGoldCounter = 0;
        PlaySound(u"AU_FREE_GOLD_MATCHED");
    }
    FinishResolution(wasOpen);
    int matched = CountMatched();
    int escaping = CountEscaping();
    // A swap starts a new combo. ResolveMatches leaves the value alone, so the falls that follow a
    // swap keep building on it.
    _comboPoints = 0;
    ScoreMatch(matched, escaping, true);
    // ScoreMatch clears the points only when it gets past its early return. This also covers the
    // setup fill and matches of fewer than 3, so no stale points reach a later popup.
    if (matched > 0)
        for (auto& column : _grid)
            for (OrbelSpace* s : column)
                if (s) s->SetPoints(0);
    for (int& v : _lastSwap) v = -1;
    ReleaseScoreDisplay();
    return matched;
}

// Resolves the board after items have moved by themselves. Runs are tested just at spaces marked
// as having received an item, while monkey falls and the bottom edge are checked at every space
// whose type is not ItemNone.
int OrbelBoard::ResolveMatches()
{
    HoldScoreDisplay();
    ClearMatchMarks();
    ClearTurnMarks();
    // Must come before the scan: it marks tunnel arrivals as received items, and without that mark
    // the loop would not test them for runs.
    MarkTunnelArrivals();
    bool wasOpen = !_extraGoalMet;
    _matchCell = Pt(-1, -1);
    _timePieceMatched = false;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            if (s->ReceivedItem() == 1 && ApplyMatchEffects(c, r) && !_setupFill) {
                if (_extraGoal != 6) {
                    OfferFirstMatchAward();
                    _coinRunMade = true;
                }
                _freeGoldCounter = 0;
            }
            if (s->ItemType() != ItemNone) {
                CheckMonkeyFall(c, r);
                ItemReachedBottom(c, r);
            }
        }
    }
    ClearTransientTypes();
    FinishResolution(wasOpen);
    int matched = CountMatched();
    int falling = CountFallingMonkeys();
    int leaving = CountLeavingAtBottom();
    int tunnels = CountReadyTunnels();
    ScoreMatch(matched, CountEscaping(), false);
    for (int& v : _lastSwap) v = -1;
    ReleaseScoreDisplay();
    // The sum can be above 0 without a single run, for example when an item leaves at the bottom
    // or a tunnel is ready, so it must not be read as a count of matched spaces.
    return matched + leaving + falling + tunnels;
}

void OrbelBoard::RunExtent(int column, int row, int type, bool horizontal, int& low, int& high) const
{
    CellRules::RunExtent(*this, column, row, type, horizontal, low, high);
}

bool OrbelBoard::IsMatchAt(int column, int row) { return CellRules::IsMatchAt(*this, column, row); }

namespace {
// Iced and preview spaces end a run even when they hold the right item.
bool ScanStep(const OrbelSpace* s, int type)
{
    return s && s->ItemType() == type && !IsIceKind(s->Kind()) && s->Kind() != KindPreview;
}
}  // namespace

// Returns the last column of the run, inclusive. The starting cell itself is not tested: from
// column 3, with 4 and 5 matching and 6 not, the answer is 5, and with no matching neighbour it is
// 3.
int OrbelBoard::FindRunEndRight(int column, int row, int type) const
{
    while (column + 1 < kColumns && ScanStep(Space(column + 1, row), type)) ++column;
    return column;
}

int OrbelBoard::FindRunStartLeft(int column, int row, int type) const
{
    while (column - 1 >= 0 && ScanStep(Space(column - 1, row), type)) --column;
    return column;
}

// Rows count upwards from the bottom of the board, so "up" means a higher row number.
int OrbelBoard::FindRunStartUp(int column, int row, int type) const
{
    while (row + 1 < kRows && ScanStep(Space(column, row + 1), type)) ++row;
    return row;
}

int OrbelBoard::FindRunEndDown(int column, int row, int type) const
{
    while (row - 1 >= 0 && ScanStep(Space(column, row - 1), type)) --row;
    return row;
}

// Moves a space one step towards its goal, at most once until ClearTurnMarks runs, so two runs
// crossing at a space do not turn it twice. On goal 1 an ordinary space can go straight to gold;
// on goal 2 it first turns silver and needs a hit in a later turn for gold.
void OrbelBoard::TurnSpace(int column, int row, bool shatter, bool awaitExclusive)
{
    OrbelSpace* s = Space(column, row);
    if (!s || _setupFill || _boardGoal == 0 || s->TurnedThisTurn() == 1) return;
    if (s->ItemType() == ItemNone) return;
    int kind = s->Kind();
    // The last step to gold; a non-exclusive item on a board with exclusive
    // items only charges the space.
    auto toGold = [&](bool await) {
        s->SetTurnedThisTurn(1);
        s->SetKind(await ? KindAwaitingExclusive : KindGold);
        if (!await) AddToScore(_pointsGold);
        ShowGold(column, row, _pointsGold, await);
    };
    // A buried or iced space spends the hit on its covering, and the goal branches are not reached
    // in the same call.
    if (IsBuriedKind(kind)) {
        s->SetKind(kind + 1);
        s->SetTurnedThisTurn(1);
        MarkBuriedHit(column, row, kind + 2);
    } else if (IsIceKind(kind)) {
        // The step is capped at KindIceCracked, and a shatter jumps straight there.
        // ClearMatchedTypes makes the final change to KindIceBroken.
        s->SetKind(shatter ? KindIceCracked : std::min(kind + 1, static_cast<int>(KindIceCracked)));
        s->SetTurnedThisTurn(1);
        MarkIceHit(column, row, shatter);
    } else if (_boardGoal == 1) {
        // An ordinary space hit by a non-exclusive item only becomes KindAwaitingExclusive and
        // pays no gold points. A later hit with awaitExclusive false turns it gold and pays them;
        // another non-exclusive hit changes nothing.
        if (kind == KindOrdinary || (kind == KindAwaitingExclusive && !awaitExclusive))
            toGold(kind == KindOrdinary && awaitExclusive);
    } else if (_boardGoal == 2) {
        if (kind == KindOrdinary && s == _specialSpace) {
            // A free gold turns a plain space gold at once, whatever item hit it.
            s->SetTurnedThisTurn(1);
            s->SetKind(KindGold);
            AddToScore(_pointsGold);
            ShowGold(column, row, _pointsGold, awaitExclusive);
        } else if (kind == KindOrdinary) {
            s->SetKind(KindSilver);
            s->SetTurnedThisTurn(1);
            AddToScore(_pointsSilver);
            s->ShowSilverLook();
            s->AddPoints(_pointsSilver);
        } else if (kind == KindSilver) {
            toGold(awaitExclusive);
        }
    }
    // Dropped by the first call that gets past the guards, whichever space that call handles, so a
    // free gold does not carry over to a later one.
    _specialSpace = nullptr;
}

void OrbelBoard::ScoreMatch(int matched, int escaping, bool bySwap)
{
    if (_setupFill || matched < 3) return;
    // A run of 3 adds 1 to the combo and a run of 5 adds 3. If a swap matches 5 spaces of which 2
    // are escaping, it adds 5 - 2 = 3.
    int increment = (bySwap && escaping > 0) ? matched - escaping : matched - 2;
    _comboPoints = std::min(_comboPoints + increment, _pointsLimit);
    int escapedType = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->MatchMark() != 1 || s->Kind() < 0) continue;
            // Each matched space pays the whole combo value. A swap matching 3 pays 1 each, 3 in
            // all; a fall matching 4 then raises the combo to 3 and pays 12, as long as the limit
            // is not reached.
            int points = _comboPoints;
            if (s->EscapeMark() == 1) {
                // The 74 is added after the limit was applied, so a combo of 3 pays 77 for an
                // escape made by a fall. The same mark pays nothing in a swap.
                points = bySwap ? 0 : _comboPoints + 74;
                if (!bySwap) escapedType = s->ItemType();
            }
            if (GetHelpLevel() > 4) points = 0;
            AddToScore(points);
            s->AddPoints(points);
        }
    }
    ShowScorePopups();
    if (escapedType != 0) PlayIndirectMatchSound(escapedType);
}

int OrbelBoard::AddToScore(int points)
{
    _score += points;
    // Lesson boards stop at 5000: 4990 plus 30 gives 5000.
    if (_boardTutorial && _score >= 5000) _score = 5000;
    // The score on screen follows every change, curses included; within a
    // resolution it is shown once, when the resolution ends.
    if (_scoreDisplayHeld > 0)
        _scoreDisplayStale = true;
    else if (_scoreNumber)
        ShowScore();
    return _score;
}

void OrbelBoard::ReleaseScoreDisplay()
{
    // Holds are counted, so nested ones show the score only at the outermost release, and only if
    // it changed meanwhile. A release without a hold does nothing.
    if (_scoreDisplayHeld > 0 && --_scoreDisplayHeld == 0 && _scoreDisplayStale) ShowScore();
}

void OrbelBoard::AddPoints(int column, int row)
{
    AddToScore(_pointsGold);
    if (OrbelSpace* s = Space(column, row)) s->AddPoints(_pointsGold);
    ShowScorePopups();
}

// Points on a space are scratch values for the popup. They are zeroed everywhere afterwards so the
// next popup does not include them again; negative values are shown too.
void OrbelBoard::ShowScorePopups()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Points() != 0) s->ShowScorePopup();
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->SetPoints(0);
}

// Matches every item of the type wherever it lies, with no run needed, and returns how many there
// were.
int OrbelBoard::MatchAllOfType(int type)
{
    int count = 0;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            OrbelSpace* s = _grid[c][r];
            if (!s || !s->Item() || s->Item()->Type() != type) continue;
            // The old marks are cleared only at the first item found, so a call for a type that is
            // not on the board leaves them as they were.
            if (count == 0) {
                ClearMatchMarks();
                ClearTurnMarks();
            }
            s->SetMatchMark(1);
            TurnSpace(c, r, false, false);
            _comboPoints = 0;
            ++count;
        }
    }
    _altType = type;
    if (count > 0) {
        // ScoreMatch ignores fewer than 3, so one or two items are passed as 3 and give a combo of
        // 1. Five items give 3.
        ScoreMatch(count < 3 ? 3 : count, 0, false);
        RemoveItem();
    }
    return count;
}

// Returns true when no goal lock is left to open, which includes a board that had none.
bool OrbelBoard::OpenGoalLocksForExtraGoal(bool oneAtATime)
{
    int n = 0;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->Kind() == KindGoalLock && s->ItemType() != ItemNone) ++n;
    if (n == 0) return true;
    int k = 0, j = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Kind() != KindGoalLock || s->ItemType() == ItemNone) continue;
            ++k;
            if (oneAtATime) {
                // The last lock is taken if none was drawn before it, so a one-at-a-time call
                // opens exactly one. The return below is then true only when n was 1.
                bool chosen = RuntimeRandom::Below(n) == 0;
                if (!chosen && !(k == n && j == 0)) continue;
            }
            s->SetKind(KindOrdinary);
            // Marked as turned so that TurnSpace leaves the newly opened space alone until the
            // marks are next cleared.
            s->SetTurnedThisTurn(1);
            s->SetGoalLockDue(true);
            _goalLocksPending = true;
            ++j;
            if (oneAtATime) return j >= n;
        }
    }
    return j >= n;
}

void OrbelBoard::ClearMatchMarks()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->ClearMatchMarks();
}

void OrbelBoard::ClearTurnMarks()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->SetTurnedThisTurn(0);
}

void OrbelBoard::ClearReceivedMarks()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) s->SetReceivedItem(0);
}

void OrbelBoard::MarkTunnelArrivals()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s && s->TunnelArrival() > 0) {
                // The arrival is used up here, so it causes one test for runs and not another in
                // the next resolution.
                s->SetTunnelArrival(0);
                s->SetReceivedItem(1);
                s->SetTunnelHold(1);
            }
}

void OrbelBoard::MarkItemForRemoval(int column, int row)
{
    OrbelSpace* s = Space(column, row);
    if (s && s->Item()) {
        s->Item()->SetRemoveAfterMatch(true);
        _specialMarked = true;
    }
}

void OrbelBoard::ClearMatchedTypes()
{
    for (auto& column : _grid) {
        for (OrbelSpace* s : column) {
            if (!s) continue;
            // Outside the setup fill, matched spaces of a negative kind keep their item type.
            // Emptied spaces become ItemEmpty, not ItemNone, which other methods here skip.
            if (s->ItemType() != ItemNone && s->MatchMark() == 1 && (_setupFill || s->Kind() >= 0)) {
                s->SetItemType(ItemEmpty);
                s->SetEmptiedByMatch(1);
            }
            // Coverings finish over the whole board, not just at matched spaces, and stay
            // untouched during the setup fill.
            if (!_setupFill) {
                if (s->Kind() == KindBuried1) s->SetKind(KindUnburied);
                if (s->Kind() == KindIceCracked) s->SetKind(KindIceBroken);
            }
        }
    }
}

namespace {
// The words of a space that resolving a swap may change.
struct SpaceWords {
    // ProbeSwap fills these by position, so a new or moved field needs the same change in its
    // initialiser list.
    int itemType, kind, turned, matchMark, emptied, escape, received, curseKind, points;
    bool iceHit, iceShattered, buriedHit, buriedHitDeep, settled, showsGold, showsSilver, showsExclusive, goalLockDue;
    bool removeAfterMatch;
};
}  // namespace

// Plays the swap for real through TrySwap, then puts everything back and returns TrySwap's answer.
// Any further state that TrySwap or its helpers come to change must be saved and restored here
// too, or merely asking about a move would alter the board.
int OrbelBoard::ProbeSwap(int column1, int row1, int column2, int row2)
{
    std::vector<SpaceWords> saved;
    saved.reserve(kColumns * kRows);
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s)
                saved.push_back({s->ItemType(), s->Kind(), s->TurnedThisTurn(), s->MatchMark(), s->EmptiedByMatch(),
                                 s->EscapeMark(), s->ReceivedItem(), s->CurseKind(), s->Points(), s->IceHit(),
                                 s->IceShattered(), s->BuriedHit(), s->BuriedHitDeep(), s->Settled(), s->ShowsGold(),
                                 s->ShowsSilver(), s->ShowsExclusive(), s->GoalLockDue(),
                                 s->Item() && s->Item()->RemoveAfterMatch()});
    const int score = _score, freeGold = _freeGoldCounter, silver = _silverCoinCount, combo = _comboPoints;
    const bool met = _extraGoalMet, locksPending = _goalLocksPending, coinRun = _coinRunMade, warming = _releaseWarming;
    const bool left = _itemLeftBottom, marked = _specialMarked, fell = _monkeyFell, monkeyMatched = _monkeyMatched;
    const bool timePiece = _timePieceMatched, swapTurn = _swapTurn;
    OrbelSpace* const special = _specialSpace;
    const Pt matchCell = _matchCell;
    const size_t sounds = _soundLog.size();
    // Opening goal locks may draw random numbers. Restoring the state keeps a probe from changing
    // the draws that follow it.
    const uint32_t random = RuntimeRandom::GetState();

    int result = TrySwap(column1, row1, column2, row2);

    size_t i = 0;
    for (auto& column : _grid)
        for (OrbelSpace* s : column)
            if (s) {
                // Relies on walking the grid in the same order as the saving loop and skipping the
                // same null cells, so spaces must not be added or removed in between.
                const SpaceWords& w = saved[i++];
                s->SetItemType(w.itemType);
                s->SetKind(w.kind);
                s->SetTurnedThisTurn(w.turned);
                s->SetMatchMark(w.matchMark);
                s->SetEmptiedByMatch(w.emptied);
                s->SetEscapeMark(w.escape);
                s->SetReceivedItem(w.received);
                s->SetCurseKind(w.curseKind);
                s->SetPoints(w.points);
                s->SetIceHit(w.iceHit);
                s->SetIceShattered(w.iceShattered);
                s->SetBuriedHit(w.buriedHit);
                s->SetBuriedHitDeep(w.buriedHitDeep);
                s->SetSettled(w.settled);
                s->SetShowsGold(w.showsGold);
                s->SetShowsSilver(w.showsSilver);
                s->SetShowsExclusive(w.showsExclusive);
                s->SetGoalLockDue(w.goalLockDue);
                if (s->Item()) s->Item()->SetRemoveAfterMatch(w.removeAfterMatch);
            }
    _score = score;
    _freeGoldCounter = freeGold;
    _silverCoinCount = silver;
    _comboPoints = combo;
    _extraGoalMet = met;
    _goalLocksPending = locksPending;
    _coinRunMade = coinRun;
    _releaseWarming = warming;
    _itemLeftBottom = left;
    _specialMarked = marked;
    _monkeyFell = fell;
    _monkeyMatched = monkeyMatched;
    _timePieceMatched = timePiece;
    _swapTurn = swapTurn;
    _specialSpace = special;
    _matchCell = matchCell;
    // Cuts off the sounds logged during the probe and keeps the earlier ones.
    _soundLog.resize(sounds);
    RuntimeRandom::Seed(random);
    // Needed for refused swaps, which return before ResolveSwapMatches clears these cells. The
    // values from before the probe are not brought back.
    for (int& v : _lastSwap) v = -1;
    return result;
}
