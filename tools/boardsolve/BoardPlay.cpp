/*
 * Plays single moves on a board it does not own and decides after each kept turn whether the play
 * goes on. A move passes three gates in Play: the click and travel rules of IsAccepted, the
 * board's own swap probe, and the runner, which may still send the swap back. Only a swap the
 * runner kept adds to the turn, cascade, swap and time counters, and Decide then turns those
 * counters and the runner's state into the outcome. The margin methods read the same figures and
 * change nothing.
 */
#include "BoardPlay.h"

#include <algorithm>
#include <cstdio>

#include "board/OrbelBoard.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {

// A space the player's click takes: not frozen, buried or otherwise held
// (negative kinds), not a preview, goal-lock or catcher space, and not an
// unswappable item or a monkey already sitting in its trap.
bool Clickable(const OrbelSpace* s)
{
    // Refusing null here lets the later lines dereference the space. ItemEmpty passes, because an
    // item may be moved into an empty space.
    if (!s || s->ItemType() == ItemNone) return false;
    if (s->Kind() < 0 || s->Kind() == KindPreview || s->Kind() == KindGoalLock || s->Kind() == KindCatcher) return false;
    if (s->HasGoalLock()) return false;
    if (s->ItemType() == ItemUnswappable) return false;
    return !(s->Kind() == KindMonkeyTrap && s->ItemType() == ItemMonkey);
}

// Whether the item on `from` travels to `to` when the swap starts: a trap
// takes only a monkey and a padlock only a key, each only while empty, and
// an item held in a trap, catcher or padlock stays where it is.
bool Travels(const OrbelSpace* from, const OrbelSpace* to)
{
    if (from->ItemType() <= 0) return false;
    if (from->Kind() == KindMonkeyTrap || from->Kind() == KindCatcher || from->Kind() == KindPadlock) return false;
    if (to->Kind() == KindMonkeyTrap) return to->ItemType() == ItemEmpty && from->ItemType() == ItemMonkey;
    if (to->Kind() == KindPadlock) return to->ItemType() == ItemEmpty && from->ItemType() == ItemKey;
    return true;
}

// The sound log is how a matched time piece is noticed. Play clears the log before each swap, so a
// hit belongs to the current turn.
bool ListedTimePiece(const std::vector<wstring16>& sounds)
{
    return std::find(sounds.begin(), sounds.end(), u"AU_ADD_TIME_MATCHED") != sounds.end();
}

}  // namespace

BoardPlay::BoardPlay(OrbelBoard* board) : _board(board), _runner(board), _limits(BoardLimits::Of(*board))
{
    // Deciding before the first move means a board that is already complete or has no way on
    // starts out as over.
    Decide();
}

bool BoardPlay::IsAccepted(const BoardMove& move) const
{
    const Pt& s = move.selected;
    const Pt& r = move.receiving;
    if (!OrbelBoard::AreAdjacent(s.x, s.y, r.x, r.y)) return false;
    const OrbelSpace* selected = _board->GetSpace(s.x, s.y);
    const OrbelSpace* receiving = _board->GetSpace(r.x, r.y);
    if (!Clickable(selected) || !Clickable(receiving)) return false;
    if (selected->ItemType() == ItemEmpty && receiving->ItemType() == ItemEmpty) return false;
    if (selected->ItemType() == receiving->ItemType() && !_board->AllowsSameTypeSwaps()) return false;
    // One direction is enough: a monkey going into an empty trap travels although nothing comes
    // back.
    return Travels(selected, receiving) || Travels(receiving, selected);
}

bool BoardPlay::Play(const BoardMove& move)
{
    if (IsOver() || !IsAccepted(move)) return false;
    const Pt& s = move.selected;
    const Pt& r = move.receiving;
    // The board's swap test takes the receiving space first.
    const int probe = _board->ProbeSwap(r.x, r.y, s.x, s.y);
    const bool bothFilled = _board->GetItemType(s.x, s.y) > 0 && _board->GetItemType(r.x, r.y) > 0;
    // A probe of 0 is refused only when both spaces hold items and the board takes matched swaps
    // only, so a move into an empty space still passes with 0. Both this test and the free one
    // below must read the items before the swap moves them.
    if (probe < 0 || (probe == 0 && bothFilled && _board->MatchedSwapsOnly())) return false;
    // Lifting an item into the empty space above it costs no swap.
    const bool free = r.y > s.y && _board->GetItemType(r.x, r.y) == ItemEmpty;

    _board->ClearSoundLog();
    const int result = _runner.Swap(r.x, r.y, s.x, s.y);
    if (!_runner.LastSwapKept()) return false;
    ++_turns;
    _cascades += _runner.LastCascades();
    // A lift into the empty space above is charged after all when its result is above 0.
    if (_limits.kind == BoardLimits::Kind::Swaps && (result > 0 || !free)) ++_swapsUsed;
    if (_limits.kind == BoardLimits::Kind::Time) {
        // A swap with a result above 0 and two cascades costs 2 + 1 * (1 + 2) = 5 seconds; a kept
        // move with result 0 costs 2 + 1 * 0.5 = 2.5.
        const double waves = result > 0 ? 1.0 + _runner.LastCascades() : 0.5;
        _secondsUsed += BoardLimits::kSecondsPerSwap + BoardLimits::kSecondsPerWave * waves;
        // A matched time piece gives its seconds back, never more than the
        // clock started with.
        if (ListedTimePiece(_board->GetSoundLog()))
            _secondsUsed = std::max(0.0, _secondsUsed - _limits.secondsAdded);
    }
    Decide();
    return true;
}

// The order of the tests settles ties. On a 60 second board, completing at exactly 60 wins, but at
// 60.5 the clock has already beaten the win. Completion comes before the swap count, so a win with
// the last granted swap stands.
void BoardPlay::Decide()
{
    const bool complete = _runner.IsComplete();
    if (_limits.kind == BoardLimits::Kind::Time && _secondsUsed > _limits.seconds) {
        _outcome = Outcome::OutOfTime;
    } else if (complete) {
        _outcome = Outcome::Won;
    } else if (_limits.kind == BoardLimits::Kind::Swaps && _swapsUsed >= _limits.swaps) {
        _outcome = Outcome::OutOfSwaps;
    } else if (_limits.kind == BoardLimits::Kind::Time && _secondsUsed >= _limits.seconds) {
        _outcome = Outcome::OutOfTime;
    } else if (_turns > 0 && _runner.NoMoveLeft()) {
        _outcome = Outcome::NoMoves;
    } else if (_turns == 0 && !_board->FindValidMovesToTheEnd()) {
        // Before the first turn the board itself is searched for moves; after that the runner's
        // answer is used.
        _outcome = Outcome::NoMoves;
    } else {
        _outcome = Outcome::Playing;
    }
}

int BoardPlay::ItemsLeft() const
{
    if (_limits.kind != BoardLimits::Kind::Items) return 0;
    int left = 0;
    for (int c = 0; c < OrbelBoard::kColumns; ++c) {
        bool hasSpace = false;
        for (int r = 0; r < OrbelBoard::kRows && !hasSpace; ++r) hasSpace = !_board->IsNoSpace(c, r);
        // With 6 items per column, a column dealt 4 still has 2. The clamp keeps a column dealt
        // more than its share from lowering the others' sum.
        if (hasSpace) left += std::max(0, _limits.itemsPerColumn - _board->GetRefillsDealt(c));
    }
    return left;
}

double BoardPlay::Margin() const
{
    switch (_limits.kind) {
    case BoardLimits::Kind::Swaps: return _limits.swaps - _swapsUsed;
    // This goes negative once the time is overspent, as 60 - 62 = -2; MarginShare cuts such a
    // value to 0.
    case BoardLimits::Kind::Time: return _limits.seconds - _secondsUsed;
    case BoardLimits::Kind::Items: return ItemsLeft();
    case BoardLimits::Kind::None: break;
    }
    return 0;
}

double BoardPlay::MarginShare() const
{
    double whole = 0;
    switch (_limits.kind) {
    case BoardLimits::Kind::Swaps: whole = _limits.swaps; break;
    case BoardLimits::Kind::Time: whole = _limits.seconds; break;
    case BoardLimits::Kind::Items: whole = static_cast<double>(_limits.itemsPerColumn) * _limits.supplyColumns; break;
    case BoardLimits::Kind::None: return 1.0;
    }
    // With 12 of 53 swaps left the share is about 0.23. A limit of zero gives 0 instead of a
    // division by zero.
    return whole > 0 ? std::max(0.0, Margin()) / whole : 0.0;
}

std::string BoardPlay::DescribeMargin() const
{
    char text[64];
    switch (_limits.kind) {
    case BoardLimits::Kind::Swaps: std::snprintf(text, sizeof text, "%d swaps left", _limits.swaps - _swapsUsed); break;
    case BoardLimits::Kind::Time: std::snprintf(text, sizeof text, "%.0f s left", Margin()); break;
    case BoardLimits::Kind::Items: std::snprintf(text, sizeof text, "%d items left", ItemsLeft()); break;
    case BoardLimits::Kind::None: return "-";
    }
    return text;
}

const char* BoardPlay::OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Playing: return "still playing";
    case Outcome::Won: return "won";
    case Outcome::NoMoves: return "no move left";
    case Outcome::OutOfSwaps: return "out of swaps";
    case Outcome::OutOfTime: return "out of time";
    }
    return "?";
}
