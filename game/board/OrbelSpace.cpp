// A space's construction and the road of a swap: the click or drag that
// selects a space and sets two items moving, and the cue handler that, once
// both have arrived, asks the board to test the swap and lets it stand,
// sends the items back or resolves the matches. Its overlays and looks are
// in OrbelSpaceOverlays.cpp and OrbelSpaceLooks.cpp.

#include "board/OrbelSpace.h"

#include <cstdlib>

#include "board/MonkeyTrap.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelCatcher.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelScorePopup.h"
#include "board/OrbelSpaceKind.h"
#include "core/ConfigFile.h"
#include "app/Framework.h"
#include "core/GameTime.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"
#include "stage/Script.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

OrbelSpace::OrbelSpace(OrbelBoard* board, Cast* cast, const wstring16& sheet, int x, int y, int column, int row)
    : CastMemberImage(cast, static_cast<Image*>(nullptr), x, y, kPriority, false),
      _board(board),
      _owner(board->GetOwner()),
      _script(board->GetScript()),
      _parentScript(board->GetParentScript()),
      _game(board->GetGame()),
      _column(column),
      _row(row)
{
    SetName(u"OrbelSpace");
    // The sheet is loaded only for a space that lies in a cast; without one the size falls back to
    // the cell size below.
    if (cast && !sheet.empty()) SetImageResource(sheet);
    // A space without a picture (a headless board's) still answers for its
    // whole cell.
    if (GetW() == 0 || GetH() == 0) SetDimensions(OrbelBoard::kCellSize, OrbelBoard::kCellSize);
    if (_game) {
        _silverImage = _game->GetSilverSpaceImage();
        _goldImage = _game->GetGoldSpaceImage(board->BackingSet());
    }
}

OrbelSpace::~OrbelSpace()
{
    RemoveOverlay(_overlayImage);
    RemoveOverlay(_iceBottom);
    RemoveOverlay(_iceTop);
    // The member is cleared before its overlay is removed, so code that reads _catcherTop during
    // the removal finds null.
    CastMemberImage* top = _catcherTop;
    _catcherTop = nullptr;
    RemoveOverlay(top);
    RemoveOverlay(_catcherBottom);
    RemoveOverlay(_monkeyTrap);
    RemoveOverlay(_goalLock);
    RemoveOverlay(_padlock);
}

void OrbelSpace::PlaySound(const wstring16& name) { _board->PlayBoardSound(name); }

// --- selection ----------------------------------------------------------------------

OrbelSpace* OrbelSpace::Selected() const
{
    // The selection lives in the marker's target, not in a space, so a board without a marker has
    // no selection.
    OrbelMarker* marker = _board->GetMarker();
    return marker ? marker->GetTarget() : nullptr;
}

// The grid comparison catches a space that the board no longer holds at its own column and row. It
// reads s to do so, so s must still exist.
bool OrbelSpace::Dead(const OrbelSpace* s) const
{
    return !s || _board->GetSpace(s->_column, s->_row) != s || s->_itemType == ItemNone;
}

OrbelSpace* OrbelSpace::SpaceUnder(int x, int y) const
{
    const Pt cell = _board->SpaceAt(x, y);
    return cell.x < 0 ? nullptr : _board->GetSpace(cell.x, cell.y);
}

void OrbelSpace::Select(OrbelSpace* space, int markerMode)
{
    _board->SetSpaceHum(space);
    _board->SetMarkerMode(markerMode);
    PlaySound(u"AU_GEMCLICK");
}

void OrbelSpace::ResumeTurn()
{
    // StartSwap closes the input, so a swap that comes to nothing has to pass through here to open
    // it again. Once play has ended the input flag is left alone and the script goes to state 225
    // instead.
    if (_board->IsPlayEnded()) {
        if (_script) _script->ChangeState(225);
        return;
    }
    _board->SetInputAccepted(true);
    _board->SetFreeGoldAwarded(false);
    if (_script) _script->ChangeState(210);
}

// --- the click ------------------------------------------------------------------------

void OrbelSpace::OnMouseDown(int x, int y, int /*button*/)
{
    // The tests narrow from the whole board to this space: preview and closed input, pad repeat,
    // goal hint, cursor mode, space kind, item type, and only then selection and swap. A new
    // refusal must stand before the selection code to keep the marker where it is.
    OrbelBoard* b = _board;
    if (b->IsPreviewMode() || !b->IsInputAccepted()) return;
    const bool pad = _owner && _owner->IsGamepadInput();
    b->SetPadMode(pad);
    if (pad) {
        const int now = static_cast<int>(_parentScript ? _parentScript->GetFrameTime() : GetCurTime());
        // Presses that follow too closely are dropped: after one taken at 1000, a press at 1010 is
        // ignored and one at 1011 goes through. Only an accepted press moves the mark.
        if (b->LastPadStep() + 10 >= now) return;
        b->SetLastPadStep(now);
    }
    if (!b->DecideGoalHint(_item, this)) return;
    b->EnableHelpAgain(false);
    OrbelMarker* marker = b->GetMarker();
    const int markerState = marker ? marker->GetMarkerState() : 0;
    OrbelSpace* selected = Selected();

    // With the pad, a press outside the selected space first carries the selection to the space
    // under the pointer and stops there; no swap starts from it.
    if (b->PadMode() && selected && !selected->Contains(x, y) && markerState != OrbelMarker::kStatePadSelect) {
        if (OrbelSpace* under = SpaceUnder(x, y)) {
            b->SetSpaceHum(under);
            b->SetMarkerMode(3);
            b->SetPadCursorMoved(true);
        }
        return;
    }
    // This comes before the kind and item tests, so in cursor mode 2 a click on ice, a burial or
    // an unswappable item still reaches FreeGoldClick, which applies its own conditions.
    if (_owner && _owner->GetCursorMode() == 2) {
        FreeGoldClick();
        return;
    }
    if (_kind < 0) {
        PlaySound(_kind == KindIce ? u"AU_ICEUNMATCHED" : u"AU_BURIEDUNMATCHED");
        return;
    }
    if (_kind == KindPreview) {
        PlaySound(u"AU_PREVIEWSPACE");
        return;
    }
    // A case that breaks only adds its sound and goes on to the selection. The unswappable item
    // and the monkey on a trap return, which ends the click.
    switch (_itemType) {
    case ItemBlackCrow: PlaySound(u"AU_CROW_CLICKED"); break;
    case ItemMonkey:
        if (_hasMonkeyTrap) {
            PlaySound(u"AU_MONKEY_TRAP_CLICK");
            return;
        }
        PlaySound(u"AU_MONKEY_CLICKED");
        break;
    case ItemDelicate: PlaySound(u"AU_DELICATE_CLICKED"); break;
    case ItemUnswappable: PlaySound(u"AU_UNSWAPPABLE_CLICKED"); return;
    case ItemUnmatchable: PlaySound(u"AU_UNMATCHABLE_CLICKED"); break;
    default: break;
    }
    if (_hasGoalLock || _kind == KindCatcher) return;

    // A second click on the selected space drops the selection. A marker that is only the pad
    // cursor does not count as a selection here, nor does a mouse selection while in pad mode.
    if (selected == this && markerState != OrbelMarker::kStatePadCursor &&
        (!b->PadMode() || markerState != OrbelMarker::kStateMouseSelect)) {
        if (GetCast()) GetCast()->Tracking(nullptr);
        b->SetSpaceHum(nullptr);
        b->SetMarkerMode(b->PadMode() ? 1 : 0);
        PlaySound(u"AU_GEMCLICK");
        return;
    }
    // Only a marker in the mouse-select state makes this click the second half of a swap;
    // otherwise it selects. A first mouse click passes mode 2, a first pad press with the marker
    // as pad cursor passes 3.
    if (!selected || markerState != OrbelMarker::kStateMouseSelect) {
        Select(this, b->PadMode() && markerState != OrbelMarker::kStateMouseSelect ? 3 : 2);
        return;
    }
    // Two empty spaces, or two items of one type where the board does not allow such swaps, have
    // nothing to exchange, so the click moves the selection here instead.
    const bool bothEmpty = !_item && !selected->_item;
    const bool sameType = _item && selected->_item && _item->Type() == selected->_item->Type();
    if (bothEmpty || (sameType && !b->AllowsSameTypeSwaps())) {
        Select(this, 2);
        return;
    }
    if (Dead(selected) || !OrbelBoard::AreAdjacent(_column, _row, selected->_column, selected->_row)) {
        Select(this, 2);
        return;
    }
    StartSwap(selected, true);
}

void OrbelSpace::FreeGoldClick()
{
    OrbelBoard* b = _board;
    // The cursor mode is reset before the conditions are tested, so a refused click ends it too,
    // but without reaching UseSpecial.
    _owner->SetCursorMode(1);
    if ((!_item && _showsGold) || _kind == KindPreview) return;
    b->UseSpecial();
    PlaySound(u"AU_FREE_GOLD_AWARDED");
    PlayFreeGoldAward();
    if (_item) {
        b->ApplyFreeGold(_column, _row);
        b->RemoveItem();
        if (_script) _script->SetCascadeLevel(1);
        // With an item present the gold goes through the board's removal. An empty space has
        // nothing to remove, so it is turned, settled and scored directly below.
        b->ArmFreeGoldSparkle(30, _owner->GetCursorPos());
    } else if (!IsBlockingKind(_kind)) {
        _kind = KindGold;
        _turnedThisTurn = 1;
        b->ShowGold(_column, _row, 0, false);
        b->Settle();
        b->AddPoints(_column, _row);
    }
    if (b->KeepWand() && b->HasSpecialButtonCharges() && _script) _script->ButtonClicked(101, 1);
}

// --- the drag ---------------------------------------------------------------------------

void OrbelSpace::OnMouseExit(int x, int y)
{
    CancelTracking();
    OrbelBoard* b = _board;
    OrbelSpace* selected = Selected();
    if (b->IsPreviewMode() || Dead(selected) || !b->IsInputAccepted()) return;
    OrbelSpace* under = SpaceUnder(x, y);
    if (!under || !b->DecideDragHint(under->_column, under->_row)) return;
    b->EnableHelpAgain(false);
    // Only the direction of the drag counts: leaving column 3 with the pointer already over column
    // 6 gives a step of 1, so a fast drag still aims at the direct neighbour.
    const int stepColumn = under->_column > _column ? 1 : (under->_column < _column ? -1 : 0);
    const int stepRow = under->_row > _row ? 1 : (under->_row < _row ? -1 : 0);
    if (stepColumn == 0 && stepRow == 0) return;
    const bool unswappable = _item && _item->Type() == ItemUnswappable;
    OrbelSpace* target = nullptr;
    // A diagonal exit has two candidates. Leaving (3,3) towards (4,4) tries (4,3) first, which
    // needs two items of different types and a kind that is not negative; failing that it tries
    // (3,4).
    if (stepColumn != 0 && stepRow != 0) {
        OrbelSpace* across = b->GetSpace(_column + stepColumn, _row);
        if (!across) return;
        if (_item && across->_item && _item->Type() != across->_item->Type() && across->_kind >= 0 && !unswappable) {
            target = across;
        } else {
            OrbelSpace* upDown = b->GetSpace(_column, _row + stepRow);
            if (!upDown || (upDown->_item && _item && upDown->_item->Type() == _item->Type()) || _kind < 0 || unswappable)
                return;
            target = upDown;
        }
    } else {
        target = b->GetSpace(_column + stepColumn, _row + stepRow);
    }
    if (Dead(target) || Dead(this)) return;
    // An empty space answers false before its lock or catcher is looked at; the catcher test
    // further down therefore covers empty spaces as well.
    auto heldBy = [](const OrbelSpace* s) {
        if (!s->_item) return false;
        return s->_item->Type() == ItemUnswappable || (s->_item->Type() == ItemMonkey && s->_hasMonkeyTrap) ||
               (s->_item->Type() == ItemKey && s->_hasPadlock) || s->_hasGoalLock || s->_kind == KindCatcher;
    };
    if (target->_kind < 0 || _kind < 0 || _hasGoalLock) return;
    if (_kind == KindCatcher || target->_kind == KindCatcher || _kind == KindPreview || target->_kind == KindPreview)
        return;
    if (heldBy(this) || heldBy(target)) return;
    const bool sameType = _item && target->_item && _item->Type() == target->_item->Type();
    if (!b->PadMode() && sameType && (b->MatchedSwapsOnly() || !b->AllowsSameTypeSwaps())) return;
    // The target runs the swap and receives the cues, as the second clicked space does on the
    // click path; the space dragged from takes the place of the selected one.
    target->StartSwap(this, false);
}

// --- the swap ------------------------------------------------------------------------

bool OrbelSpace::ItemMayEnter(const OrbelSpace* from, const OrbelSpace* to, int type) const
{
    // The answer is for one item in one direction. StartSwap asks once for each item, so one may
    // be sent while the other is refused.
    if (from->_kind == KindGoalLock || to->_kind == KindGoalLock) return false;
    // An item held in a trap, a catcher or a padlock stays there.
    if (from->_kind == KindMonkeyTrap || from->_kind == KindCatcher || from->_kind == KindPadlock) return false;
    // An empty trap admits only a monkey and an empty padlock only a key; an occupied one admits
    // nothing.
    if (to->_kind == KindMonkeyTrap && (to->_itemType != ItemEmpty || type != ItemMonkey)) return false;
    if (to->_kind == KindPadlock && (to->_itemType != ItemEmpty || type != ItemKey)) return false;
    // Delicate items reach a catcher only by falling into it: the swap test
    // and the move search refuse every swap with a catcher, and so does the
    // player's hand.
    return to->_kind != KindCatcher;
}

void OrbelSpace::SendItem(OrbelItem* item, OrbelSpace* target, int ms)
{
    _settled = false;
    target->_settled = false;
    // The item reports its arrival to this space, whichever way it travels. Each item sent adds
    // one to _pendingMoves, and Cue takes one off for each arrival.
    item->SetCueListener(this);
    item->SetMoveCue();
    ++_pendingMoves;
    const bool warming = item->Type() == ItemWarming;
    // A warming item stands 7 left of and 5 above its space: for a space at (100, 200) it goes to
    // (93, 195). SendBack uses the same offset, and the two must agree or the item would come home
    // displaced.
    item->MoveTo(target->GetX() - (warming ? 7 : 0), target->GetY() - (warming ? 5 : 0), static_cast<unsigned>(ms), 0,
                 1.0f, 100);
}

void OrbelSpace::StartSwap(OrbelSpace* selected, bool clickPath)
{
    OrbelBoard* b = _board;
    OrbelSpace* s = selected;
    if (clickPath && GetCast()) GetCast()->Tracking(nullptr);
    b->SetInputAccepted(false);
    // Both are reset before any item is sent, because SendItem counts upward from here and Cue
    // chooses its branch by _returning.
    _pendingMoves = 0;
    _returning = false;
    const bool unswappable = (_item && _item->Type() == ItemUnswappable) || (s->_item && s->_item->Type() == ItemUnswappable);
    // The drag path has already turned unswappable items away in OnMouseExit, so only the click
    // path is tested here.
    const bool allowed = !(clickPath && unswappable);
    bool moved = false;
    if (allowed) {
        OrbelItem* mine = _item;
        OrbelItem* theirs = s->_item;
        if (theirs && ItemMayEnter(s, this, theirs->Type())) {
            SendItem(theirs, this, kSwapMs);
            moved = true;
        }
        if (mine && ItemMayEnter(this, s, mine->Type())) {
            SendItem(mine, s, kSwapMs);
            moved = true;
        }
    }
    // One moving item is enough: a swap with an empty space leaves _pendingMoves at 1 rather than
    // 2, and resolves on that single arrival.
    if (moved) {
        b->SetMarkerMode(0);
        if (clickPath) PlaySound(u"AU_GEMCLICK");
        return;
    }
    if (clickPath && allowed) Select(this, 2);
    ResumeTurn();
}

void OrbelSpace::SendBack(OrbelItem* item, OrbelSpace* home, int ms)
{
    // Unlike SendItem, this does not touch _pendingMoves; ResolveArrival sets the count itself
    // after sending the items home.
    if (!item || !home) return;
    item->SetCueListener(this);
    item->SetMoveCue();
    const bool warming = item->Type() == ItemWarming;
    item->MoveTo(home->GetX() - (warming ? 7 : 0), home->GetY() - (warming ? 5 : 0), static_cast<unsigned>(ms), 0,
                 1.0f, 100);
    if (item->Type() == ItemUnmatchable) item->StartUnmatchableFlyBack(home);
}

void OrbelSpace::Cue(CastMember* member, int code, int value)
{
    OrbelBoard* b = _board;
    // Code 12 ends the exclusive look. If this space does not show it and the board still has
    // exclusive items, the cue falls through to the tests below.
    if (code == 12) {
        if (_showsExclusive) {
            _kind = KindOrdinary;
            _turnedThisTurn = 0;
            ShowPlainLook();
            SendExclusiveSparkle();
            return;
        }
        if (!b->HasExclusiveItems()) {
            ShowPlainLook();
            return;
        }
    }
    // The member is deleted here, so the return must follow before anything below uses the
    // pointer.
    if (code == 6 && member && member->GetID() == -9999) {
        Cast::SafeDelete(member->GetCast(), member);
        return;
    }
    if (b->IsBusy()) return;
    if (member == this) {
        CastMemberImage::Cue(member, code, value);
        return;
    }
    // Only the items this space set moving count towards the swap; the
    // animation members it made report their ends here too.
    auto* item = dynamic_cast<OrbelItem*>(member);
    if (!item) return;
    // On the way home only code 1 counts as an arrival. The turn resumes when the last item is
    // back, while an unmatchable item gets each of these cues passed on for its fly-back.
    if (_returning || code == 2) {
        if (code == 1) {
            --_pendingMoves;
            if (item && item->Space()) item->Space()->_settled = true;
            if (_pendingMoves == 0) {
                _returning = false;
                b->SetMarkerMode(1);
                ResumeTurn();
            }
        }
        if (item && item->Type() == ItemUnmatchable) item->FlyBackCue(code);
        return;
    }
    // In a swap of two items the first arrival lowers the count from 2 to 1 and returns; the
    // second brings it to 0 and resolves the swap.
    if (--_pendingMoves != 0) return;
    ResolveArrival();
}

void OrbelSpace::ResolveArrival()
{
    OrbelBoard* b = _board;
    b->SetHintDelay(Framework::RandInt(12000, 15000));
    // The partner is read from the marker again rather than kept from StartSwap, so the selection
    // must not change while the items are moving.
    OrbelSpace* s = Selected();
    if (!s) {
        ResumeTurn();
        return;
    }
    OrbelItem* m = s->_item;
    OrbelItem* v = _item;
    b->SetSpacesLeftAtSwap(b->CountSpacesToTurnGold());
    // Taken before TrySwap, so it sees the item word as it stood before the board's test. Moving
    // from row 2 into an empty space in row 3 is free, and is counted as a used swap only if it
    // matches.
    const bool freeMove = _row > s->_row && _itemType == ItemEmpty;
    // A positive result means a match, 0 a swap without one, and a negative result a refusal.
    const int result = b->TrySwap(_column, _row, s->_column, s->_row);
    b->SetQuietTurns(0);
    for (OrbelItem* item : {v, m}) {
        if (!item) continue;
        item->CyclingEnded();
        item->SetFrame(0, 0);
    }
    if (result > 0 || !freeMove) b->CountSwapUsed();
    if (b->IsSwapsEnabled() && result == 0) _settled = s->_settled = true;
    bool holdMatchSound = false;
    // An item that arrived on an inactive space goes home alone, hence one pending move.
    if (_itemType == ItemNone && m) {
        SendBack(m, s, kSwapMs);
        _returning = true;
        _pendingMoves = 1;
        b->SetResolving(false);
        PlaySound(u"AU_MISMATCH");
    } else if ((result < 0 || (b->MatchedSwapsOnly() && result == 0)) && m && v) {
        // A refused swap, or one that made no run where only runs count,
        // sends both items home.
        const bool unmatchable = m->Type() == ItemUnmatchable || v->Type() == ItemUnmatchable;
        const int ms = unmatchable ? kUnmatchableFlyBackMs : kSwapMs;
        SendBack(m, s, ms);
        SendBack(v, this, ms);
        if (unmatchable) PlaySound(u"AU_UNMATCHABLE_FLY_BACK");
        _returning = true;
        _pendingMoves = 2;
        b->SetResolving(false);
        b->ShowBadMoveHint(m);
        PlaySound(u"AU_MISMATCH");
    } else {
        // The item pointers change hands only once the swap stands. The branches above leave them
        // untouched, so there each item still belongs to the space it returns to.
        _item = m;
        s->_item = v;
        if (m) m->CatchInCatcher(this);
        if (v) v->CatchInCatcher(s);
        _tunnelHold = s->_tunnelHold = 0;
        // This must follow the exchange, since it looks at the item each space now holds.
        for (OrbelSpace* onto : {this, s})
            if (onto->_item && onto->_item->Type() == ItemMonkey && onto->_hasMonkeyTrap) onto->TrapMonkey();
        // An exclusive item that landed on a space with a match mark suppresses the ordinary match
        // sound below.
        holdMatchSound = (m && m->Type() == ItemExclusive && _matchMark != 0) ||
                         (v && v->Type() == ItemExclusive && s->_matchMark != 0);
        b->SetResolving(true);
        b->SetSwapTime(_parentScript && _parentScript->GetGameTime() ? _parentScript->GetGameTime()->Time() : 0);
        if (_script) _script->SetCascadeLevel(result > 0 ? 1 : 0);
        // When RemoveItem returns 0 the board is settled directly from here.
        if (b->RemoveItem() == 0) b->Settle();
    }
    b->EndHintHighlight();
    b->SetSpaceHum(nullptr);
    if (result > 0 && !holdMatchSound) PlaySound(u"AU_MATCH");
    b->OnTutorialSwapDone(result);
}

void OrbelSpace::CuePoint(CastMember* member, int code, int point)
{
    switch (point) {
    case 3: ShowExclusiveLook(); break;
    case 10:
        // Point 10 from any other kind of member is dropped here and does not reach the base
        // class.
        if (!member || member->GetClassMemberType() == MonkeyTrap::kClassMemberType) EndMonkeyRelease();
        break;
    case 25:
    case 35:
        _board->EndOpening(this);
        break;
    default: CastMemberImage::CuePoint(member, code, point); break;
    }
}
