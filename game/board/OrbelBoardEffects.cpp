// What a run does: the cells it marks, the creatures that escape or curse,
// the special items' rules and sounds, the hits on spaces; then the removal
// of matched items, the items that reach the bottom and the tunnels.

#include "board/OrbelBoard.h"
#include "core/Timer.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "core/RuntimeRandom.h"

namespace {
// Sounds a run makes, each at most once per call, in this order.
enum DueSound : unsigned {
    // One bit per sound, so the horizontal and the vertical pass can both add to the same value
    // and a sound asked for by several cells still plays once.
    DueUnswappable = 1u << 0,
    DueAddDynamic = 1u << 1,
    DueRemoveDynamic = 1u << 2,
    DueExclusive = 1u << 3,
    DueUnmatchable = 1u << 4,
};
}  // namespace

// Called by ApplyMatchEffects for every cell of a run that is long enough. The origin belongs to
// both the horizontal and the vertical run, so it can come through here twice in one call. Both
// cells must have a space, as neither pointer is tested.
void OrbelBoard::MarkRunCell(int column, int row, int originColumn, int originRow, int type, int count,
                             bool& delicateBreak, bool& delicateFall, bool& coinMatched, bool firstPass,
                             unsigned& dueSounds)
{
    OrbelSpace* x = Space(column, row);
    OrbelSpace* origin = Space(originColumn, originRow);
    x->SetMatchMark(1);
    // The origin's kind decides for the whole run: unless it is a monkey trap, creature cells are
    // cursed and the early return keeps them from being turned. With a trap at the origin they go
    // on to the common TurnSpace below.
    if (IsCreatureType(type) && origin->Kind() != KindMonkeyTrap) {
        x->SetEscapeMark(1);
        CurseSpace(column, row);
        return;
    }
    switch (type) {
    // The count is tested apart from the minimum run, so a run accepted with fewer than three
    // cells still marks its cells but stays silent.
    case ItemUnswappable: if (count >= 3) dueSounds |= DueUnswappable; break;
    case ItemWhitePearl: if (count >= 3) dueSounds |= DueAddDynamic; break;
    case ItemRemoveDynamic: if (count >= 3) dueSounds |= DueRemoveDynamic; break;
    case ItemExclusive: if (count >= 3) dueSounds |= DueExclusive; break;
    // The kind of this cell picks the flag, while the removal is noted on the origin. A run with
    // one cell on a catcher and two elsewhere sets both flags, and the caller then plays the
    // breaking sound alone.
    case ItemDelicate:
        (x->Kind() == KindCatcher ? delicateBreak : delicateFall) = true;
        SetRemoveAfterMatch(originColumn, originRow);
        break;
    case ItemUnmatchable:
        // The count is that of a single line: a row of three crossing a column of four gives 3 and
        // 4, never 7, so the sound needs six in one direction.
        if (count >= 6) dueSounds |= DueUnmatchable;
        SetRemoveAfterMatch(originColumn, originRow);
        break;
    case ItemTimePiece:
        _timePieceMatched = true;
        // The clock holds until the piece's time has flown to the timer.
        if (_countdown) _countdown->Pause();
        break;
    case ItemGoldCoin:
        // Without extra goal 1, a run of gold coins neither sets the goal flag nor notes a removal
        // here; its cells are still marked and turned.
        if (count >= 3 && _extraGoal == 1) {
            SetRemoveAfterMatch(originColumn, originRow);
            _extraGoalMet = true;
        }
        break;
    case ItemSilverCoin:
    case ItemBonusCoin:
        // This flag becomes the return value of ApplyMatchEffects. Both passes can set it, but the
        // removal is noted in the horizontal pass alone.
        coinMatched = true;
        if (firstPass) SetRemoveAfterMatch(originColumn, originRow);
        break;
    default:
        break;
    }
    // Iced items in a run are matched but neither hit nor emptied.
    if (!IsIceKind(x->Kind())) TurnSpace(column, row, false, _hasExclusive && type != ItemExclusive);
}

// Looks for the runs through one cell in both directions, marks those that reach the minimum
// length, then plays the sounds they asked for. Nothing is taken off the board here: the marks
// wait for RemoveItem. Returns true if a silver or bonus coin was in a marked run.
bool OrbelBoard::ApplyMatchEffects(int column, int row)
{
    OrbelSpace* origin = Space(column, row);
    if (!origin || origin->Kind() == KindPreview) return false;
    int type = origin->ItemType();
    bool coinMatched = false, delicateBreak = false, delicateFall = false;
    unsigned due = 0;
    if (type > 0) {
        int m = GetMinimumRun(type);
        // Both ends are inclusive, so low 2 and high 4 make a run of 3.
        int low, high;
        RunExtent(column, row, type, true, low, high);
        if (high - low + 1 >= m)
            for (int k = low; k <= high; ++k)
                MarkRunCell(k, row, column, row, type, high - low + 1, delicateBreak, delicateFall, coinMatched, true, due);
        RunExtent(column, row, type, false, low, high);
        if (high - low + 1 >= m)
            for (int k = low; k <= high; ++k)
                MarkRunCell(column, k, column, row, type, high - low + 1, delicateBreak, delicateFall, coinMatched, false, due);
    }
    // Sounds wait until both passes are over, so a cross of two runs does not play one twice.
    if (due & DueUnswappable) PlaySound(u"AU_UNSWAPPABLE_FALLS");
    if (due & DueAddDynamic) PlaySound(u"AU_ADD_DYNAMIC_MATCHED");
    if (due & DueRemoveDynamic) PlaySound(u"AU_REMOVE_DYNAMIC_MATCHED");
    if (_timePieceMatched && !_setupFill) PlaySound(u"AU_ADD_TIME_MATCHED");
    if ((due & DueExclusive) && !_setupFill) PlaySound(u"AU_EXCLUSIVE_MATCHED");
    if (due & DueUnmatchable) PlaySound(u"AU_UNMATCHABLE_MATCHED");
    if (delicateBreak)
        PlaySound(u"AU_DELICATE_BREAK");
    else if (delicateFall)
        PlaySound(u"AU_DELICATE_FALLS");

    // Needs no run: a warming item acts on the iced spaces beside it, and is itself marked and
    // removed if it found at least one. Beside no ice it is left as it was.
    if (type == ItemWarming) {
        static const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        bool melted = false;
        for (const auto& d : kNeighbours) {
            OrbelSpace* n = Space(column + d[0], row + d[1]);
            if (!n || !IsIceKind(n->Kind())) continue;
            n->SetMatchMark(1);
            TurnSpace(column + d[0], row + d[1], true, false);
            melted = true;
        }
        if (melted) {
            origin->SetMatchMark(1);
            TurnSpace(column, row, false, false);
            SetRemoveAfterMatch(column, row);
        }
    }
    return coinMatched;
}

void OrbelBoard::CurseSpace(int column, int row)
{
    OrbelSpace* s = Space(column, row);
    // The turned flag limits a space to one curse a turn. It also covers the origin of two
    // crossing runs, which MarkRunCell sends here twice.
    if (!s || _setupFill || !_swapTurn || s->TurnedThisTurn() == 1) return;
    if (s->Kind() == KindMonkeyTrap || s->Kind() == KindPadlock) return;
    s->SetTurnedThisTurn(1);
    int cost = 0;
    // Kinds 1, 2 and 3 stand for a plain, a silver and a gold space. RemoveItem adds 5 to them to
    // get the item states 6, 7 and 8.
    int curseKind = 1;
    if (s->Kind() == KindSilver) {
        s->SetKind(KindOrdinary);
        cost = _pointsSilver;
        curseKind = 2;
    } else if (s->Kind() == KindGold) {
        s->SetKind(KindOrdinary);
        // Under board goal 2 a gold space costs its silver points as well: with 100 for gold and
        // 50 for silver, the loss is 150 before the surcharge below.
        cost = _pointsGold + (_boardGoal == 2 ? _pointsSilver : 0);
        curseKind = 3;
    }
    // Outside game mode 2, a help level of 5 or more drops this surcharge, so cursing a plain
    // space then costs nothing, though the curse is still shown.
    if (_gameMode == 2 || _helpLevel < 5) cost += 25;
    if (cost != 0) AddToScore(-cost);
    ShowCurse(column, row, -cost, curseKind);
}

// The cost arrives already negated, so AddPoints lowers the points shown. The curse kind stays on
// the space until RemoveItem reads it and sets it back to 0.
void OrbelBoard::ShowCurse(int column, int row, int cost, int curseKind)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    s->ShowPlainLook();
    s->AddPoints(cost);
    s->SetCurseKind(curseKind);
}

void OrbelBoard::ShowGold(int column, int row, int points, bool exclusive)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    // The exclusive look carries no points; the value passed in is ignored.
    if (exclusive) {
        s->ShowGoldLook(3);
        return;
    }
    s->ShowGoldLook(0);
    s->AddPoints(points);
}

void OrbelBoard::MarkBuriedHit(int column, int row, int depth)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    s->SetShowsGold(false);
    s->SetShowsSilver(false);
    s->SetIsTunnel(false);
    // The sign alone matters: zero or more leads to item state 10 in RemoveItem, a negative depth
    // to state 11. The item keeps its space in both cases.
    if (depth >= 0)
        s->SetBuriedHit(true);
    else
        s->SetBuriedHitDeep(true);
}

void OrbelBoard::MarkIceHit(int column, int row, bool shatter)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    if (shatter)
        s->SetIceShattered(true);
    else
        s->SetIceHit(true);
    // Counted anew after each hit, so the hit that brings the count to zero is the one that sets
    // the release.
    if (CountIce() == 0) _releaseWarming = true;
}

void OrbelBoard::PlayIndirectMatchSound(int type)
{
    PlaySound(type == ItemMonkey ? u"AU_MONKEY_MATCHED_INDIRECTLY" : u"AU_CROW_MATCHED_INDIRECTLY");
}

void OrbelBoard::PlayAddDynamicSound() { PlaySound(u"AU_ADD_DYNAMIC_MATCHED"); }

// Turns the marks left on the spaces into item states, then moves items through tunnels and counts
// the keys. Returns how many animations must report their end; a start that is not counted in
// _expectedLandings would upset that number.
int OrbelBoard::RemoveItem()
{
    _expectedLandings = _landedCount = _goalLocksOpened = 0;
    int stagger = 0, curseState = 0;
    bool cursedMonkey = false;
    // The item must exist, which each caller tests first. Without a display the item also goes on
    // the pending list.
    auto start = [&](OrbelSpace* s, int code, bool detach) {
        OrbelItem* item = s->Item();
        item->SetItemState(code);
        if (_headless) _pending.push_back({item, nullptr, Pending::Item});
        ++_expectedLandings;
        // The item keeps its space to animate on; the space forgets it.
        if (detach) {
            s->SetItem(nullptr);
            s->SetTunnelHold(0);
        }
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->MatchMark() < 1) continue;
            s->SetSettled(false);
            OrbelItem* item = s->Item();
            // The order of these tests is the priority. Buried and ice hits come first and keep
            // the item in place, so a space that is also cursed or matched loses only its cover
            // this time.
            if (item && s->BuriedHit()) {
                item->SetUnburiedMark(true);
                start(s, 10, false);
            } else if (item && s->BuriedHitDeep()) {
                item->SetPeeledMark(true);
                start(s, 11, false);
            } else if (item && s->IceHit()) {
                item->SetIceHitMark(true);
                start(s, 20, false);
            } else if (item && s->IceShattered()) {
                item->SetIceShatteredMark(true);
                start(s, 21, false);
            } else if (item && s->CurseKind() >= 1 && s->CurseKind() <= 3) {
                _monkeyMatched = true;
                // Holds the state of the latest special case in the scan. A later escape (30) or
                // bottom exit (40) overwrites it, and the curse sound at the end is then not
                // played.
                curseState = 5 + s->CurseKind();
                cursedMonkey = item->Type() == ItemMonkey;
                start(s, curseState, true);
            } else if (item && s->EscapeMark() == 2) {
                PlaySound(u"AU_MONKEY_FALL");
                curseState = 30;
                _monkeyFell = true;
                start(s, 30, true);
            } else if (item && s->MatchMark() == 2) {
                switch (item->Type()) {
                case ItemUnswappable: PlaySound(u"AU_UNSWAPPABLE_FALLS"); break;
                case ItemDelicate: PlaySound(u"AU_DELICATE_FALLS"); break;
                case ItemUnmatchable: PlaySound(u"AU_UNMATCHABLE_FALLS"); break;
                case ItemWarming: PlaySound(u"AU_WARMING_ORBEL_EXPLODES"); break;
                case ItemGoldCoin:
                case ItemSilverCoin:
                case ItemBonusCoin: PlaySound(u"AU_FREE_GOLD_OFF_BOTTOM"); break;
                case ItemKey: PlaySound(u"AU_KEY_OFF_BOTTOM"); break;
                default: break;
                }
                curseState = 40;
                s->SetMatchMark(1);
                _itemLeftBottom = true;
                start(s, 40, true);
            } else if (item && (s->Kind() >= 0 || IsTransientKind(s->Kind()))) {
                int code = 1;
                if (IsCoinType(item->Type())) {
                    // With no match cell to spread from, coins get rising codes in scan order, 51,
                    // 52 and so on, held at 79. The sound comes with the third step, which the
                    // counter passes once.
                    if (_matchCell.x < 0) {
                        stagger = std::min(stagger + 1, 29);
                        code = 50 + stagger;
                        if (stagger == 3 && item->Type() != ItemGoldCoin) PlaySound(u"AU_FREE_GOLD_MATCHED");
                    } else {
                        // The code grows with the distance from the match in rows plus columns:
                        // for a match at column 3, row 4, a coin at column 5, row 3 gets 51 + 1 +
                        // 2 = 54.
                        code = 51 + std::abs(r - _matchCell.y) + std::abs(c - _matchCell.x);
                    }
                } else {
                    if (IsCreatureType(item->Type())) _monkeyMatched = true;
                    if (_altType != 0 && item->Type() == _altType) {
                        stagger = std::min(stagger + 1, 29);
                        code = 50 + stagger;
                    }
                }
                start(s, code, true);
            } else if (s->MatchMark() == 2) {
                // Nothing to animate; the clearing still empties the space.
                s->SetMatchMark(1);
            }
            // Hits and curses are used up here; left standing, they would start the same animation
            // again at the next removal.
            s->ClearHitMarks();
            s->SetCurseKind(0);
        }
    }
    // Tunnels send their items on to a free exit.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Kind() != KindTunnel || !s->IsTunnel() || s->TunnelEnd() || !s->Item()) continue;
            // Runs after the matches, so a matched item has already left and is not sent through a
            // tunnel.
            if (s->MatchMark() != 0 || s->TunnelHold() != 0) continue;
            OrbelSpace* candidates[3];
            int indexes[3];
            int n = 0;
            for (int e = 0; e < 3; ++e) {
                const Pt& exit = s->TunnelExits()[e];
                OrbelSpace* x = exit.x >= 0 ? Space(exit.x, exit.y) : nullptr;
                // An exit emptied by the pass above still has its match mark and is refused. The
                // arrival mark keeps a second tunnel from choosing the same exit.
                if (x && !x->Item() && x->TunnelArrival() == 0 && x->MatchMark() == 0) {
                    candidates[n] = x;
                    indexes[n++] = e;
                }
            }
            if (n == 0) continue;
            int pick = RuntimeRandom::Below(n);
            OrbelSpace* x = candidates[pick];
            // The pick counts free exits, not exit slots: with slots 0 and 2 free, pick 1 stands
            // for slot 2.
            s->SetTunnelChosenExit(indexes[pick]);
            // Type and item change hands before the animation runs, so the exit is taken at once
            // and the tunnel is free for the board's logic.
            x->SetItemType(s->Item()->Type());
            s->SetItemType(ItemEmpty);
            x->SetTunnelArrival(1);
            OrbelItem* item = s->Item();
            item->SetItemState(35);
            item->SetSpace(x);
            x->SetItem(item);
            s->SetItem(nullptr);
            s->SetTunnelHold(0);
            if (_headless) _pending.push_back({item, nullptr, Pending::Item});
            ++_expectedLandings;
            s->ClearHitMarks();
            s->SetCurseKind(0);
        }
    }
    if (_hasKeys && !_keysReleased) {
        int n = CountKeysInPadlocks();
        // Keys add to the landings only if their padlocks open along with the matches; otherwise
        // the call has just marked them as due.
        if (_unlockPadlocksWithMatchAnimations) _expectedLandings += n;
    }
    if (curseState >= 6 && curseState <= 8)
        PlaySound(cursedMonkey ? u"AU_MONKEY_MATCHED_DIRECTLY" : u"AU_CROW_MATCHED_DIRECTLY");
    return _expectedLandings;
}

// More than a count: it marks each padlock found as due and may open it. Padlocks already opening
// are skipped, so a repeated call does not count them again.
int OrbelBoard::CountKeysInPadlocks()
{
    int count = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Kind() != KindPadlock || s->ItemType() != ItemKey || s->PadlockOpening()) continue;
            ++count;
            _padlocksPending = true;
            s->SetPadlockDue(true);
            if (_unlockPadlocksWithMatchAnimations) {
                // The key leaves with the opening, which reports its end
                // like an item.
                s->OpenPadlock();
                _padlocksPending = false;
            }
        }
    }
    return count;
}

void OrbelBoard::CheckMonkeyFall(int column, int row)
{
    OrbelSpace* s = Space(column, row);
    if (_setupFill || !s || s->ItemType() != ItemMonkey || s->EscapeMark() != 0 || s->Kind() == KindMonkeyTrap) return;
    // Row 0 is the bottom of the grid, and a gap below counts as a bottom too. The match mark is
    // needed besides the escape mark, since RemoveItem passes over spaces without one.
    if (row == 0 || IsNoSpace(column, row - 1)) {
        s->SetEscapeMark(2);
        s->SetMatchMark(1);
    }
}

void OrbelBoard::ItemReachedBottom(int column, int row)
{
    OrbelSpace* s = Space(column, row);
    if (_setupFill || _hasAllCoinTypes || !s || s->MatchMark() != 0) return;
    int t = s->ItemType();
    switch (t) {
    case ItemGoldCoin: case ItemSilverCoin: case ItemBonusCoin: case ItemWarming: case ItemWhitePearl:
    case ItemDelicate: case ItemUnswappable: case ItemUnmatchable: case ItemRemoveDynamic: case ItemKey:
        break;
    default:
        return;
    }
    // An active space below means the item can still go further, so this is not its bottom.
    if (row > 0 && Active(column, row - 1)) return;
    if (t == ItemWhitePearl) {
        // The pearl builds a space in the gap below it if the layout has code 9 there and some
        // spaces are still to turn gold. Failing that it only sounds, and leaves the board all the
        // same.
        if (row > 0 && !Space(column, row - 1) && GetLayoutCode(row - 1, column) == 9 && CountSpacesToTurnGold() > 0) {
            PlaySound(u"AU_ADD_DYNAMIC_ITEM_USED");
            int below = row - 1;
            int x = _backingGridPixelOffset.x + kCellSize * (_backingGridOffset.x + column);
            // Rows count upwards but pixels downwards, hence the subtraction: with 10 backing
            // rows, an offset of 1 and row 2, the space lies 10 - 1 - 1 - 2 = 6 cells below the
            // top.
            int y = _backingGridPixelOffset.y + kCellSize * (_backingRows - _backingGridOffset.y - 1 - below);
            OrbelSpace* made = NewSpace(column, below, x, y);
            made->SetFrame(column + _spacesGridOffset.x, 10 - _spacesGridOffset.y - below);
            made->AllowInput(true);
            made->Show();
            // A passing type; ClearTransientTypes later makes it an empty space.
            made->SetItemType(ItemNewSpace);
            made->SetKind(KindOrdinary);
            _grid[column][below] = made;
            MarkItemForRemoval(column, row);
        } else {
            PlayAddDynamicSound();
        }
    } else if (t == ItemRemoveDynamic) {
        PlaySound(u"AU_REMOVE_DYNAMIC_ITEM_USED");
        s->SetItemType(ItemRemovedSpace);
        s->SetKind(KindUnset);
        MarkItemForRemoval(column, row);
    } else if (t == ItemDelicate && s->Kind() == KindCatcher) {
        // A delicate item on a catcher stays: it gets no bottom mark.
        return;
    }
    // Mark 2 tells RemoveItem to send the item off the bottom with state 40.
    s->SetMatchMark(2);
}

void OrbelBoard::ClearTransientTypes()
{
    for (auto& column : _grid)
        for (OrbelSpace* s : column) {
            if (!s) continue;
            if (s->ItemType() == ItemNewSpace) s->SetItemType(ItemEmpty);
            if (s->ItemType() == ItemRemovedSpace) s->SetItemType(ItemNone);
        }
}

// Counts tunnels that hold an unmatched item and have a free exit. The break counts a tunnel once,
// however many of its exits are free.
int OrbelBoard::CountReadyTunnels()
{
    int n = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            OrbelSpace* s = _grid[c][r];
            if (!s || s->Kind() != KindTunnel || !s->IsTunnel() || s->TunnelEnd() || !s->Item()) continue;
            if (s->MatchMark() != 0 || s->TunnelHold() != 0) continue;
            for (const Pt& exit : s->TunnelExits()) {
                OrbelSpace* x = exit.x >= 0 ? Space(exit.x, exit.y) : nullptr;
                if (x && !x->Item() && x->MatchMark() == 0) {
                    ++n;
                    break;
                }
            }
        }
    return n;
}

void OrbelBoard::ClearSpaceKind(int column, int row)
{
    OrbelSpace* s = Space(column, row);
    if (!s) return;
    s->SetKind(KindOrdinary);
    // Counts as turned, so CurseSpace leaves the space alone for the rest of the turn.
    s->SetTurnedThisTurn(1);
    s->ShowPlainLook();
}

void OrbelBoard::GoalLockOpened(int column, int row)
{
    ClearSpaceKind(column, row);
    // The space is made ordinary first, so that the count is of the locks still left.
    if (CountGoalLocks() == 0) {
        _extraGoalMet = true;
        if (_extraGoal == 6 && _silverCoinsCountDown) {
            // Every silver coin leaves at the end of the fall; their counter
            // has nothing more to count.
            _typeToRelease = ItemSilverCoin;
            FadeOutSilverCoinCounter();
        }
    }
}
