#include "BoardAppraiser.h"

#include <algorithm>
#include <cstdlib>

#include "BoardPlay.h"
#include "board/OrbelBoard.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"

namespace {

// The values of the rating. A turned space is worth 1 (a silver step or a
// burial layer a part of it); the rest are nudges that decide between moves
// that turn little.
constexpr double kSilverStep = 0.5;
constexpr double kBurialLayer = 0.3;
constexpr double kChargeOnly = 0.05;      // a plain space charged, waiting for an exclusive run
constexpr double kIceMelted = 0.8;
constexpr double kLockOpened = 2.0;       // a run of gold coins opens a goal lock
constexpr double kCoinCollected = 0.5;    // a silver coin towards the coin goal
constexpr double kTimeGained = 1.5;
constexpr double kKeysLost = -1.0;        // keys matched away while padlocks wait
constexpr double kIntoTarget = 3.0;       // a monkey into its trap, a key into its padlock
// A key, monkey, glass bauble or warming item is worth this much for every
// step nearer to a cell from which it reaches its padlock, trap, basket or
// ice; climbing a step counts as this many steps, falling as a part of one.
constexpr double kSeekerStep = 0.3;
constexpr double kSideCost = 2.5;          // a sideways step needs a swap that makes a run
constexpr double kClimbCost = 3.0;
constexpr double kFallCost = 0.25;
constexpr double kNoEntry = 99.0;          // no target left for it
constexpr double kStirPerCell = 0.03;
constexpr double kStirTarget = 0.04;    // per cell of a line through a space still to turn
constexpr double kStirSupply = 0.15;    // per item a column with an empty target takes in
// On a limited board every item removed is one fewer for the rest of it.
constexpr double kItemSpent = 0.12;
// Near the end the last spaces are what matters: the nudges towards them
// count this many times more.
constexpr int kEndgameSpaces = 6;
// A limited board plans ahead sooner: its last items must make every run.
constexpr int kLimitedEndgameSpaces = 20;
constexpr double kEndgameFactor = 3.0;
constexpr double kFollowUpShare = 0.8;
// A space in few lines of three weighs more: by up to this much, and more
// on a limited board, where it is lost once the items around it run out.
constexpr double kReach = 1.5;
constexpr double kLimitedReach = 3.0;

// Spaces the board still counts before it is complete.
bool StillToTurn(const OrbelSpace* s)
{
    if (!s || s->ItemType() == ItemNone) return false;
    const int k = s->Kind();
    if (k == KindGold || k == KindPreview || k == KindTunnel || k == KindUnset) return false;
    return !((k == KindCatcher || k == KindMonkeyTrap) && s->ItemType() > 0);
}


}  // namespace

BoardAppraiser::BoardAppraiser(OrbelBoard& board) : _board(board)
{
    // A cell that can hold an item of a run.
    auto runnable = [&](int c, int r) {
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows || board.IsNoSpace(c, r)) return false;
        const int k = board.GetKind(c, r);
        return k != KindMonkeyTrap && k != KindCatcher && k != KindGoalLock && k != KindPadlock &&
               k != KindPreview && k != KindTunnel;
    };
    const bool limited = board.GetBoardTypeWord() == u"limitedorbels";
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            // How many lines of three a cell lies in: a corner lies in few,
            // so chance turns it rarely and it is worth aiming at.
            int slots = 0;
            for (int start = -2; start <= 0; ++start) {
                bool across = true, up = true;
                for (int k = start; k < start + 3; ++k) {
                    across = across && runnable(c + k, r);
                    up = up && runnable(c, r + k);
                }
                slots += across + up;
            }
            _weight[c][r] = 1.0 + (limited ? kLimitedReach : kReach) / std::max(1, slots);
        }
}

void BoardAppraiser::ReadModel(Model& model) const
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) model.type[c][r] = _board.GetItemType(c, r);
}

bool BoardAppraiser::ClickableIn(const Model& model, int column, int row) const
{
    const OrbelSpace* s = _board.GetSpace(column, row);
    const int type = model.type[column][row];
    if (!s || type <= 0) return false;
    const int kind = s->Kind();
    if (kind < 0 || kind == KindPreview || kind == KindGoalLock || kind == KindCatcher || s->HasGoalLock()) return false;
    if (kind == KindMonkeyTrap || kind == KindPadlock) return false;
    return type != ItemUnswappable;
}

void BoardAppraiser::CollectRuns(const Model& model, int column, int row, std::vector<Cell>& cells) const
{
    const int type = model.type[column][row];
    if (type <= 0 || _board.GetKind(column, row) == KindPreview) return;
    const int minimum = _board.GetMinimumRun(type);
    auto holds = [&](int c, int r) {
        return c >= 0 && c < kColumns && r >= 0 && r < kRows && model.type[c][r] == type &&
               _board.GetKind(c, r) != KindPreview;
    };
    for (int axis = 0; axis < 2; ++axis) {
        const int dc = axis == 0 ? 1 : 0, dr = axis == 0 ? 0 : 1;
        int low = 0, high = 0;
        while (holds(column - (low + 1) * dc, row - (low + 1) * dr)) ++low;
        while (holds(column + (high + 1) * dc, row + (high + 1) * dr)) ++high;
        if (low + high + 1 < minimum) continue;
        for (int k = -low; k <= high; ++k) {
            Cell cell{column + k * dc, row + k * dr};
            bool known = false;
            for (const Cell& c : cells) known = known || (c.column == cell.column && c.row == cell.row);
            if (!known) cells.push_back(cell);
        }
    }
}

double BoardAppraiser::Progress(int column, int row, int type) const
{
    const int kind = _board.GetKind(column, row);
    const bool exclusiveOnly = _board.HasExclusiveItems() && type != ItemExclusive;
    if (IsBuriedKind(kind)) return kBurialLayer;
    if (kind == KindOrdinary) {
        if (exclusiveOnly) return kChargeOnly;
        return _board.GetBoardGoal() == 2 ? kSilverStep : 1.0;
    }
    if (kind == KindSilver && _board.GetBoardGoal() == 2) return exclusiveOnly ? 0.0 : kSilverStep;
    if (kind == KindAwaitingExclusive) return exclusiveOnly ? 0.0 : 1.0;
    return 0.0;
}

double BoardAppraiser::StirValue(const Situation& situation, const Rated& rated, const std::vector<Cell>& removed) const
{
    // The lowest row of each column whose item changes: the two swapped
    // cells, and every removed cell with everything above it.
    int changedFrom[kColumns];
    for (int& row : changedFrom) row = kRows;
    int removedInColumn[kColumns] = {};
    for (const Cell& cell : removed) {
        changedFrom[cell.column] = std::min(changedFrom[cell.column], cell.row);
        ++removedInColumn[cell.column];
    }
    auto changed = [&](int c, int r) {
        if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return false;
        if (r >= changedFrom[c]) return true;
        return (c == rated.move.selected.x && r == rated.move.selected.y) ||
               (c == rated.move.receiving.x && r == rated.move.receiving.y);
    };
    // Items that fall make cascades: welcome where new items are plenty, a
    // waste of them on a board of limited items.
    const double perCell = situation.limited ? -kStirPerCell : kStirPerCell;
    double value = 0;
    for (int c = 0; c < kColumns; ++c)
        if (changedFrom[c] < kRows)
            for (int r = changedFrom[c]; r < kRows && !_board.IsNoSpace(c, r); ++r) value += perCell;
    // A space still to turn gets a new chance when the cells a run through
    // it would need change; an empty basket, trap or padlock when new items
    // come down its column.
    const double share = (situation.endgame ? kEndgameFactor : 1.0) * (situation.stuck ? kEndgameFactor : 1.0);
    static const int kLine[8][2] = {{-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}, {0, 1}, {0, 2}};
    for (const Cell& t : situation.targets) {
        const int kind = _board.GetKind(t.column, t.row);
        if (kind == KindCatcher || kind == KindMonkeyTrap || kind == KindPadlock) {
            value += share * kStirSupply * removedInColumn[t.column];
            continue;
        }
        int fresh = 0;
        for (const auto& d : kLine) fresh += changed(t.column + d[0], t.row + d[1]);
        value += share * kStirTarget * fresh * Weight(t.column, t.row);
    }
    return value;
}

double BoardAppraiser::SeekerDistance(const Situation& situation, int type, int column, int row) const
{
    double best = kNoEntry;
    for (const Cell& e : situation.entries[SeekerIndex(type)]) {
        // Falling is cheap (every removal below does it); moving sideways or
        // climbing takes swaps that must make runs.
        const double d = kSideCost * std::abs(column - e.column) + kClimbCost * std::max(0, e.row - row) +
                         kFallCost * std::max(0, row - e.row);
        best = std::min(best, d);
    }
    return best;
}

double BoardAppraiser::NewSeekerDistance(const Situation& situation, int type) const
{
    // A new one is dealt into any column and falls from its top. Glass only
    // ever falls (it moves sideways only by a swap that makes a run, which
    // seldom comes), so one that lands beside its basket's column is as
    // lost as one far away: the supply is worth trying again until one
    // lands in the right column.
    double sum = 0, best = kNoEntry;
    int columns = 0;
    for (int c = 0; c < kColumns; ++c) {
        int top = kRows - 1;
        while (top >= 0 && _board.IsNoSpace(c, top)) --top;
        if (top < 0) continue;
        const double d = SeekerDistance(situation, type, c, top);
        sum += d;
        best = std::min(best, d);
        ++columns;
    }
    if (columns == 0) return kNoEntry;
    return type == ItemDelicate ? best : sum / columns;
}

double BoardAppraiser::SeekerValue(const Situation& situation, const Rated& rated,
                                   const std::vector<Cell>& removed) const
{
    double value = 0;
    // The swapped items move one cell each.
    const BoardMove& move = rated.move;
    for (int side = 0; side < 2; ++side) {
        const Pt& from = side == 0 ? move.selected : move.receiving;
        const Pt& to = side == 0 ? move.receiving : move.selected;
        const int type = _board.GetItemType(from.x, from.y);
        if (SeekerIndex(type) < 0 || situation.entries[SeekerIndex(type)].empty()) continue;
        value += kSeekerStep * (SeekerDistance(situation, type, from.x, from.y) -
                                SeekerDistance(situation, type, to.x, to.y));
    }
    // Seekers above removed cells fall by as many cells; one that falls off
    // the bottom is gone, which is good for one that was farther from its
    // target than a new one would be (the supply deals another in its place)
    // and bad for one nearer.
    int removedBelow[kColumns][kRows] = {};
    for (const Cell& cell : removed)
        for (int r = cell.row + 1; r < kRows; ++r) ++removedBelow[cell.column][r];
    for (int c = 0; c < kColumns; ++c) {
        int bottom = 0;
        while (bottom < kRows && _board.IsNoSpace(c, bottom)) ++bottom;
        for (int r = 0; r < kRows; ++r) {
            const int fall = removedBelow[c][r];
            const int type = _board.GetItemType(c, r);
            if (fall == 0 || SeekerIndex(type) < 0) continue;
            const double before = SeekerDistance(situation, type, c, r);
            // Glass stays in a basket at the bottom and a pearl builds its space
            // there; anything else leaves.
            const bool kept = (type == ItemDelicate && _board.GetKind(c, bottom) == KindCatcher) ||
                              (type == ItemWhitePearl && SeekerDistance(situation, type, c, bottom) == 0);
            const bool gone = r - fall <= bottom && !kept;
            const double after = gone ? NewSeekerDistance(situation, type) : SeekerDistance(situation, type, c, r - fall);
            value += kSeekerStep * (before - after);
        }
    }
    return value;
}

int BoardAppraiser::SeekerIndex(int type)
{
    switch (type) {
    case ItemKey: return 0;
    case ItemMonkey: return 1;
    case ItemDelicate: return 2;
    case ItemWarming: return 3;
    case ItemWhitePearl: return 4;
    default: return -1;
    }
}

void BoardAppraiser::FindEntries(Situation& situation) const
{
    // A cell from which a swap (or, for glass, a fall) takes a seeker into
    // its target. Keys and monkeys leave the board from the bottom of a
    // column, so such a cell is no entry for them.
    auto columnBottom = [&](int c, int r) { return r == 0 || _board.IsNoSpace(c, r - 1); };
    auto entryAt = [&](int c, int r, int index, bool bottomAllowed) {
        const OrbelSpace* s = _board.GetSpace(c, r);
        if (!s || s->ItemType() == ItemNone || s->Kind() < 0 || IsBlockingKind(s->Kind()) || s->Kind() == KindPreview) return;
        if (!bottomAllowed && columnBottom(c, r)) return;
        situation.entries[index].push_back(Cell{c, r});
    };
    auto stillToTurn = [&](int c, int r) { return StillToTurn(_board.GetSpace(c, r)); };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _board.GetSpace(c, r);
            if (!s || s->ItemType() == ItemNone) continue;
            // A white pearl at the bottom of a column over a hole builds a
            // space there; worth it where spaces still to turn beside the
            // hole have too few neighbours for a run.
            if (r > 0 && _board.IsNoSpace(c, r - 1) && _board.GetLayoutCode(r - 1, c) == 9 &&
                (stillToTurn(c - 1, r - 1) || stillToTurn(c + 1, r - 1)))
                entryAt(c, r, SeekerIndex(ItemWhitePearl), true);
            if (IsIceKind(s->Kind())) {
                for (const Cell& n : {Cell{c - 1, r}, Cell{c + 1, r}, Cell{c, r - 1}, Cell{c, r + 1}})
                    entryAt(n.column, n.row, SeekerIndex(ItemWarming), true);
                continue;
            }
            if (s->ItemType() != ItemEmpty) continue;
            if (s->Kind() == KindCatcher) {
                entryAt(c, r + 1, SeekerIndex(ItemDelicate), true);
            } else if ((s->Kind() == KindPadlock && !s->PadlockOpening()) || s->Kind() == KindMonkeyTrap) {
                const int index = SeekerIndex(s->Kind() == KindPadlock ? ItemKey : ItemMonkey);
                entryAt(c, r + 1, index, true);
                entryAt(c - 1, r, index, false);
                entryAt(c + 1, r, index, false);
            }
        }
}

void BoardAppraiser::Settle(Model& model, int column) const
{
    // Items drop over empty spaces whose kind lets them in, as gravity
    // would move them after a move that removed nothing.
    auto open = [&](int r) {
        const OrbelSpace* s = _board.GetSpace(column, r);
        return s && s->ItemType() != ItemNone && s->Kind() >= 0 && !IsBlockingKind(s->Kind());
    };
    for (int r = 0; r + 1 < kRows; ++r) {
        if (!open(r) || model.type[column][r] != ItemEmpty) continue;
        for (int above = r + 1; above < kRows && open(above); ++above)
            if (model.type[column][above] > 0) {
                model.type[column][r] = model.type[column][above];
                model.type[column][above] = ItemEmpty;
                break;
            } else if (model.type[column][above] != ItemEmpty) {
                break;
            }
    }
}

double BoardAppraiser::RunSpecialValue(const Situation& situation, int type, int length) const
{
    switch (type) {
    case ItemGoldCoin: return situation.locksWaiting && _board.GetExtraGoal() == 1 ? kLockOpened : 0.0;
    case ItemSilverCoin: return situation.coinsWanted ? kCoinCollected * length : 0.0;
    case ItemTimePiece: return situation.timed ? kTimeGained : 0.0;
    case ItemKey: return situation.padlocksWaiting ? kKeysLost : 0.0;
    default: return 0.0;
    }
}

double BoardAppraiser::BestFollowUp(const Situation& situation, const Model& model,
                                    const std::vector<Cell>& turned) const
{
    auto nearTarget = [&](int c, int r) {
        for (const Cell& t : situation.focus)
            if (std::abs(t.column - c) + std::abs(t.row - r) <= 2) return true;
        return false;
    };
    auto isTarget = [&](const Cell& cell) {
        for (const Cell& t : turned)
            if (t.column == cell.column && t.row == cell.row) return false;
        return StillToTurn(_board.GetSpace(cell.column, cell.row));
    };
    Model work = model;
    double best = 0;
    std::vector<Cell> run;
    auto consider = [&](int c1, int r1, int c2, int r2) {
        if (!nearTarget(c1, r1) && !nearTarget(c2, r2)) return;
        if (!ClickableIn(work, c1, r1) || !ClickableIn(work, c2, r2)) return;
        if (work.type[c1][r1] == work.type[c2][r2] && !_board.AllowsSameTypeSwaps()) return;
        std::swap(work.type[c1][r1], work.type[c2][r2]);
        run.clear();
        CollectRuns(work, c1, r1, run);
        const size_t first = run.size();
        CollectRuns(work, c2, r2, run);
        double value = 0;
        for (size_t i = 0; i < run.size(); ++i) {
            const int type = work.type[i < first ? c1 : c2][i < first ? r1 : r2];
            if (!IsCreatureType(type) && isTarget(run[i]))
                value += Progress(run[i].column, run[i].row, type) * Weight(run[i].column, run[i].row);
        }
        if (first > 0) value += RunSpecialValue(situation, work.type[c1][r1], static_cast<int>(first));
        if (run.size() > first)
            value += RunSpecialValue(situation, work.type[c2][r2], static_cast<int>(run.size() - first));
        std::swap(work.type[c1][r1], work.type[c2][r2]);
        best = std::max(best, value);
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (c + 1 < kColumns) consider(c, r, c + 1, r);
            if (r + 1 < kRows) consider(c, r, c, r + 1);
        }
    return best;
}

void BoardAppraiser::RateMove(const Situation& situation, Rated& rated) const
{
    const Pt& s = rated.move.selected;
    const Pt& r = rated.move.receiving;
    const OrbelSpace* into = _board.GetSpace(r.x, r.y);
    const int moving = _board.GetItemType(s.x, s.y);

    // A monkey dropped into its trap, a key into its padlock.
    if (into->ItemType() == ItemEmpty && ((into->Kind() == KindMonkeyTrap && moving == ItemMonkey) ||
                                         (into->Kind() == KindPadlock && moving == ItemKey))) {
        rated.value = kIntoTarget * Weight(r.x, r.y) * (situation.endgame ? kEndgameFactor : 1.0);
        rated.turned = rated.value;
        return;
    }

    Model model;
    ReadModel(model);
    std::swap(model.type[s.x][s.y], model.type[r.x][r.y]);
    // The runs through the two cells; an item moved into an empty space
    // first falls as far as it can, and the runs it then makes count too.
    std::vector<Cell> origins = {Cell{s.x, s.y}, Cell{r.x, r.y}};
    if (moving == ItemEmpty || into->ItemType() == ItemEmpty) {
        const Model before = model;
        Settle(model, s.x);
        if (r.x != s.x) Settle(model, r.x);
        for (int c : {s.x, r.x})
            for (int row = 0; row < kRows; ++row)
                if (model.type[c][row] != before.type[c][row] && model.type[c][row] > 0) origins.push_back(Cell{c, row});
    }
    std::vector<std::vector<Cell>> runs(origins.size());
    for (size_t i = 0; i < origins.size(); ++i) CollectRuns(model, origins[i].column, origins[i].row, runs[i]);
    double turned = 0, special = 0;
    std::vector<Cell> removed, turnedCells;
    auto seen = [](const std::vector<Cell>& cells, const Cell& cell) {
        for (const Cell& c : cells)
            if (c.column == cell.column && c.row == cell.row) return true;
        return false;
    };
    std::vector<Cell> counted;
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::vector<Cell>& run = runs[i];
        if (run.empty()) continue;
        const int type = model.type[origins[i].column][origins[i].row];
        const bool creature = IsCreatureType(type);
        bool fresh = false;
        for (const Cell& cell : run) {
            if (seen(counted, cell)) continue;
            fresh = true;
            counted.push_back(cell);
            const int kind = _board.GetKind(cell.column, cell.row);
            if (creature) {
                // A run of creatures made by a swap curses what it lies on.
                if (kind == KindGold) turned -= Weight(cell.column, cell.row);
                if (kind == KindSilver) turned -= kSilverStep * Weight(cell.column, cell.row);
            } else {
                turned += Progress(cell.column, cell.row, type) * Weight(cell.column, cell.row);
                turnedCells.push_back(cell);
            }
            if (kind >= 0) removed.push_back(cell);
        }
        if (fresh) special += RunSpecialValue(situation, type, static_cast<int>(run.size()));
    }
    // A warming item next to ice melts it, run or not.
    for (const Pt& p : {s, r}) {
        if (model.type[p.x][p.y] != ItemWarming) continue;
        static const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : kNeighbours)
            if (IsIceKind(_board.GetKind(p.x + d[0], p.y + d[1])))
                special += kIceMelted * Weight(p.x + d[0], p.y + d[1]);
    }
    const double seekers = SeekerValue(situation, rated, removed) * (situation.endgame ? kEndgameFactor : 1.0);
    rated.turned = turned;
    rated.value = turned + special + StirValue(situation, rated, removed) + seekers;
    if (situation.limited) rated.value -= kItemSpent * static_cast<double>(removed.size());

    if (situation.followUp) {
        // What the move leaves for the next one: cells a removal empties and
        // everything above them come from the refill, so nothing is known there.
        for (const Cell& cell : removed)
            for (int row = cell.row; row < kRows; ++row) model.type[cell.column][row] = kUnknown;
        rated.value += kFollowUpShare * BestFollowUp(situation, model, turnedCells);
    }
}

std::vector<BoardAppraiser::Rated> BoardAppraiser::RateMoves(const BoardPlay& play, bool stuck) const
{
    Situation situation;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (StillToTurn(_board.GetSpace(c, r))) situation.targets.push_back(Cell{c, r});
    situation.timed = play.GetLimits().kind == BoardLimits::Kind::Time;
    situation.stuck = stuck;
    situation.limited = play.GetLimits().kind == BoardLimits::Kind::Items && !stuck;
    FindEntries(situation);
    situation.locksWaiting = _board.CountGoalLocks() > 0;
    situation.padlocksWaiting = _board.CountLockedPadlocks() > 0;
    situation.coinsWanted = _board.GetExtraGoal() == 6 && !_board.IsExtraGoalMet();
    // Near the end the follow-up looks around the last spaces and, while
    // coins still open locks, around the coins.
    situation.focus = situation.targets;
    const int coin = situation.coinsWanted ? ItemSilverCoin : (situation.locksWaiting ? ItemGoldCoin : 0);
    for (int r = 0; coin && r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (_board.GetItemType(c, r) == coin) situation.focus.push_back(Cell{c, r});
    const int spaces = static_cast<int>(situation.targets.size());
    situation.endgame = spaces <= (situation.limited ? kLimitedEndgameSpaces : kEndgameSpaces);
    situation.followUp = situation.endgame;

    std::vector<Rated> moves;
    auto consider = [&](int c1, int r1, int c2, int r2) {
        const OrbelSpace* first = _board.GetSpace(c1, r1);
        const OrbelSpace* second = _board.GetSpace(c2, r2);
        if (!first || !second) return;
        // An item goes into an empty space; of two items either may be the
        // one clicked first.
        Rated rated;
        rated.move = first->ItemType() == ItemEmpty ? BoardMove{Pt(c2, r2), Pt(c1, r1)} : BoardMove{Pt(c1, r1), Pt(c2, r2)};
        if (!play.IsAccepted(rated.move)) return;
        if (first->ItemType() > 0 && second->ItemType() > 0 && _board.MatchedSwapsOnly()) {
            OrbelSpace* x = _board.GetSpace(c1, r1);
            OrbelSpace* y = _board.GetSpace(c2, r2);
            x->SwapItemTypeWith(y);
            const bool match = _board.IsMatchAt(c1, r1) || _board.IsMatchAt(c2, r2);
            x->SwapItemTypeWith(y);
            if (!match) return;
        }
        RateMove(situation, rated);
        moves.push_back(rated);
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (c + 1 < kColumns) consider(c, r, c + 1, r);
            if (r + 1 < kRows) consider(c, r, c, r + 1);
        }
    // When no move turns anything, a move that sets up the next one is the
    // way on: rate them again with what they set up.
    const bool nothingTurns = std::none_of(moves.begin(), moves.end(), [](const Rated& m) { return m.turned > 0; });
    if (!situation.followUp && nothingTurns && !situation.targets.empty()) {
        situation.followUp = true;
        for (Rated& m : moves) RateMove(situation, m);
    }
    return moves;
}
