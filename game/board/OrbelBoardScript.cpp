// The play script's states, its fall and cascade steps, the end-of-board
// tally and its cues. Everything it starts that takes time comes back as a
// cue (a move, a fade) or a cue point (a big text), and every wait it makes
// has a way on: a board never stays in one of its states for want of a cue.

#include "board/OrbelBoardScript.h"

#include <algorithm>
#include <cmath>

#include "board/CastMemberCheckmark.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelCatcher.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/OrbelTimer.h"
#include "app/Framework.h"
#include "core/FrameWatch.h"
#include "core/GameTime.h"
#include "core/RuntimeRandom.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"

namespace {

int Rand(int lo, int hi) { return Framework::RandInt(lo, hi); }

// The kinds on which items fall in at the entrance and count in its order.
bool EntranceKind(int kind)
{
    return kind == KindOrdinary || kind == KindPreview || kind == KindCatcher || kind == KindTunnel;
}

// The kinds whose items the fall step sends (the others hold their item).
bool FallKind(int kind)
{
    // StartFalls uses this test only to pick the item it marks as first of its column. Which items
    // really move is decided there by comparing each item's y with its rest point.
    return kind != KindUnset && kind != KindMonkeyTrap && kind != KindTunnel && kind != KindGoalLock &&
           kind != KindPadlock && kind != KindCatcher;
}

}  // namespace

OrbelBoardScript::OrbelBoardScript(GameTime* clock, OrbelBoard* board) : Script(clock), _board(board)
{
    SetName(u"OrbelBoardScript");
}

// The result can be null, with or without a board, so callers check it before use and mostly do
// without the owner's part when it is missing.
OrbelBoardInterface* OrbelBoardScript::Owner() const { return _board ? _board->GetOwner() : nullptr; }

// Deeper cascades fall faster, down to a floor. Level 1 takes 300 ms, level 4 takes 300 - 60 =
// 240, and from level 7 on the cut stays at 120, giving 180. An item entering the board gets 60 ms
// more at each level.
int OrbelBoardScript::FallMs(int cascadeLevel, bool entering)
{
    return (entering ? 360 : 300) - std::min(120, 20 * (cascadeLevel - 1));
}

// The script's own flag and the board's two switches are set together here, so changing one of
// them elsewhere would let them drift apart.
void OrbelBoardScript::AllowSwaps(bool on)
{
    _swapsAllowed = on;
    if (_board) {
        _board->SetInputAccepted(on);
        _board->SetSpecialsUsable(on);
    }
}

// A held script does not stop: DoState keeps asking here until the exit, the pause or the menu
// dialog is over. Without a board nothing is held.
bool OrbelBoardScript::IsHeld()
{
    if (!_board) return false;
    OrbelBoardInterface* owner = Owner();
    return _board->Exiting() || _board->GetPauseCount() > 0 || (owner && owner->IsMenuDialogOpen());
}

// Once this is true the closing states skip the bonus tally and go by kShimmerEnd instead.
bool OrbelBoardScript::GivenUp() const { return _board->BoardEnded(); }

// The larger of the two values is enough, because EndFallsPrepare only asks whether leftover items
// of either sort are worth anything.
int OrbelBoardScript::RemainingItemBonus() const
{
    return std::max(_board->GetRemainingItemBonus(), _board->GetRemainingPreviewItemBonus());
}

// --- the states ------------------------------------------------------------------------

void OrbelBoardScript::DoState(int state)
{
    // A preview's script only waits (in its idle state) for its cues.
    if (!_board || _board->IsPreview()) return;
    OrbelBoardInterface* owner = Owner();
    const bool menuOff = owner && !owner->IsMenuButtonEnabled();
    // The range test relies on the order of the state constants: a state added between
    // kAfterCutScene and kBoardOut will also run while the board is paused or exiting.
    const bool neverHeld = state == kExit || (state >= kAfterCutScene && state <= kBoardOut);
    // A held state is scheduled again without running any of its code, so it leaves no trace in
    // the history. A disabled menu button holds only the states before kPlayBegins; later ones run
    // on regardless of it.
    if (!neverHeld && (IsHeld() || (menuOff && state < kPlayBegins))) {
        ChangeState(state, kHeldRetryMs);
        return;
    }
    // The oldest entry goes before the new one is added, so the list keeps the latest kHistory
    // states, which DumpToLog prints oldest first.
    if (_history.size() >= kHistory) _history.erase(_history.begin());
    _history.push_back(state);
    ++_entered;
    FrameWatch::SetPlayState(state);
    // A state may change what hovers and which duties wait.
    _board->GridChanged();
    switch (state) {
    case kStart:
        _board->SetLoseDialogShown(false);
        _board->SetRestartChosen(false);
        _board->SetSpecialFlashed(false);
        _board->SetActive(true);
        _board->SetControlsState(true);
        if (owner) owner->SetMenuItemActive(false);
        ChangeState(kBuriedAndIce, 300);
        break;
    // The usual way on is the timer's kCueReached, which Cue turns into kReady. The wait names the
    // same state, so both ways lead to one place.
    case kTimerIn:
        _board->ShowTimer();
        AwaitCue(u"the timer's appearance", kReady, kTransitionCueWaitMs);
        break;
    case kBuriedAndIce: BuriedAndIceAppear(); break;
    case kBuriedShuffle: BuriedShuffle(); break;
    case kEntranceFall: EntranceFallRow(); break;
    // No next state is set here when a hint or the big text is shown. After the texts, CuePoint
    // carries the play on, with point 6 leading to kGo and point 3 to kPlayBegins. A tutorial
    // board skips both texts.
    case kReady:
        _board->ShowGoalLocks();
        _board->ShowCatchers(true);
        _board->ShowMonkeyTraps();
        _board->RealignItems();
        if (_board->IsTutorialBoard())
            ChangeState(kPlayBegins);
        else if (!_board->ShowEnteredModeHint() && !_board->ShowItemKindHints())
            _board->ShowBigText(OrbelBoard::BigText::Ready);
        break;
    case kGo: _board->ShowBigText(OrbelBoard::BigText::Go); break;
    case kPlayBegins: PlayBegins(); break;
    case kPlayerTurn:
        // The limit can be reached while the play is on its way to this state, so it is asked once
        // more before the player is given the turn.
        if (_board->IsPlayEnded()) {
            ChangeState(kLimitReached);
        } else {
            // Written out at once: tools that play a board as a player does
            // make their next move once the board has settled.
            DebugVar2(0, u"Board %ls waits for a move", _board->GetBoardName().c_str());
            Debug::DebugFlush();
        }
        break;
    case kFall: StartFalls(); break;
    case kCascade: ResolveCascades(); break;
    case kPlayOver:
        _board->StopTimer();
        ChangeState(kIceMelts, _board->RestartChosen() ? 1 : 1000);
        break;
    case kIceMelts:
        _board->MeltIce();
        ChangeState(kWaitForIce);
        break;
    // The state polls by entering itself again until the ice has melted, so the monkeys are not
    // released while ice is still melting.
    case kWaitForIce: ChangeState(_board->IceMelting() ? kWaitForIce : kMonkeysEscape); break;
    case kMonkeysEscape: MonkeysEscape(); break;
    // One trap that has not settled is enough to keep the whole board waiting; the grid is looked
    // over again every 100 ms.
    case kWaitForMonkeys: {
        bool releasing = false;
        for (int r = 0; r < OrbelBoard::kRows; ++r)
            for (int c = 0; c < OrbelBoard::kColumns; ++c)
                if (OrbelSpace* s = _board->GetSpace(c, r)) releasing |= s->HasMonkeyTrap() && s->TrapSettled() == 0;
        if (releasing)
            ChangeState(kWaitForMonkeys, 100);
        else
            ChangeState(kEndFallsPrepare);
        break;
    }
    case kEndFallsPrepare: EndFallsPrepare(); break;
    case kEndFall: EndFallRow(); break;
    // This state may be entered twice. With the shimmer running, the first entry only clears its
    // flags and comes back; the second ends the gold shimmer and sends the board out, after 700 ms
    // if there was a shimmer to end and after 100 ms if not.
    case kShimmerEnd:
        if (_shimmerRunning) {
            _shimmerRunning = _shimmerReverse = false;
            ChangeState(kShimmerEnd);
        } else {
            ChangeState(kBoardOut, _board->EndGoldShimmer() ? 700 : 100);
        }
        break;
    case kResult:
        // Only a board marked as finished leaves from here. Any other comes back in and is
        // restarted, which is why kNoBonus and BonusStart set that mark on the paths that have no
        // tally to show.
        if (!_board->IsFinished()) {
            ChangeState(kBoardInAgain);
            break;
        }
        // Won() has already recorded this board once. This second call comes after the tally, when
        // the bonus points have been added.
        if (_board->IsWon() && owner) owner->RecordBoardResult(_board);
        if (_board->AwardsTabletPiece() && owner && owner->PrepareAwardImage(_board))
            _board->RevealTabletPiece();
        else
            ChangeState(kExit);
        break;
    case kBoardInAgain:
        _board->StartBoard();
        _board->FadeInWithAttached(255, 1500, this);
        _board->PlayBoardSound(u"AU_BOARD_IN");
        AwaitCue(u"the board's fade-in", [this] { Cue(_board, 6, 0); }, kTransitionCueWaitMs);
        break;
    case kRestart: _board->RestartBoard(); break;
    case kLimitReached: LimitReached(); break;
    case kNoMoreMoves:
        _board->ShowBigText(OrbelBoard::BigText::NoMoreMoves);
        _board->FadeOutHelpAgain();
        break;
    case kNoMoreSwaps:
        _board->PlayBoardSound(u"AU_ZERO_SWAPS");
        _board->ShowBigText(OrbelBoard::BigText::NoMoreSwaps);
        _board->FadeOutHelpAgain();
        break;
    case kLosePause: ChangeState(kLoseChoices, 1500); break;
    case kLoseChoices: _board->ShowLoseChoices(OrbelBoard::kLoseDialog); break;
    case kWon: Won(); break;
    case kAfterComplete:
        // A lesson board's last word waits for its balloon to close.
        if (_board->ShowMoreHelpHint()) break;
        ChangeState(_board->BonusEnabled() ? kPlayOver : kNoBonus);
        break;
    case kNoBonus:
        _board->SetFinished(true);
        ChangeState(kPlayOver);
        break;
    case kExit: Exit(); break;
    case kBonusStart: BonusStart(); break;
    case kTimeBonus: TimeBonus(); break;
    case kRemainingItems: RemainingItems(); break;
    case kGoldAndSilverSpaces: GoldAndSilverSpaces(); break;
    case kRemainingSwaps: RemainingSwaps(); break;
    case kSummary: _board->ShowBonusSummary(); break;
    case kTallyEnd:
        _tallyRunning = false;
        _board->FinishBonusImage();
        break;
    case kAfterCutScene: AfterCutScene(); break;
    case kAwardShow:
        // While the owner still has an award show waiting, the state repeats itself every
        // millisecond and the piece is not shown yet.
        if (owner && owner->AwardShowWaiting(_board)) {
            SameState(1);
            break;
        }
        if (owner) owner->ShowPieceAwarded(_board);
        break;
    case kBoardOut:
        _board->FadeOutHelpAgain();
        _board->FadeOutWithAttached(1500, this);
        _board->PlayBoardSound(u"AU_BOARD_OUT");
        AwaitCue(u"the board's fade-out", [this] { Cue(_board, 6, 0); }, kTransitionCueWaitMs);
        break;
    default:
        break;
    }
}

// Buried items are placed and faded in first, then the iced ones with their two ice pictures. The
// counts and first cells found on the way are kept in fields, the first cell being the lowest
// row's leftmost. The time to the next state matches the longest fade started: 2000 ms with ice,
// 500 ms without.
void OrbelBoardScript::BuriedAndIceAppear()
{
    _buriedShown = _icedShown = 0;
    _firstBuriedCell = _firstIcedCell = Pt(-1, -1);
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!s || !IsBuriedKind(s->Kind())) continue;
            // A buried space with nothing in it has nothing to uncover, so it becomes an ordinary
            // one and later passes treat it like its neighbours.
            if (!s->Item()) {
                s->ShowPlainLook();
                s->SetKind(KindOrdinary);
                continue;
            }
            // Items of KindBuried2 stand 10 units up and to the left of their space, so a space at
            // 200, 300 shows its item at 190, 290.
            const int shift = s->Kind() == KindBuried2 ? -10 : 0;
            s->Item()->SetAlpha(0);
            s->Item()->Move(s->GetX() + shift, s->GetY() + shift, true);
            s->Item()->SetFrame(0, 0);
            s->Item()->Show();
            s->Item()->FadeIn(255, 500, nullptr);
            if (_buriedShown++ == 0) _firstBuriedCell = Pt(c, r);
        }
    if (_buriedShown > 0) _board->PlayBoardSound(u"AU_BURIEDAPPEAR");
    Cast* cast = _board->GetNestedCast();
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!s || !IsIceKind(s->Kind()) || !s->Item()) continue;
            OrbelItem* item = s->Item();
            // The frozen item stands in its space under the ice.
            item->Move(s->GetX(), s->GetY(), true);
            item->SetAlpha(0);
            item->Show();
            item->FadeIn(255, 2000, nullptr);
            // The pictures are made only when the item has none yet, so entering this state again
            // reuses them. They are set to be deleted when they leave the cast, so the item must
            // not be left pointing at them after that.
            if (cast && !item->IceBottom()) {
                item->SetIceBottom(new CastMemberImage(cast, u"img_icebottom", 0, 0, 74, false));
                item->SetIceTop(new CastMemberImage(cast, u"img_icetop", 0, 0, 72, false));
                item->IceBottom()->DeleteOnRemovedFromCast(true);
                item->IceTop()->DeleteOnRemovedFromCast(true);
            }
            for (CastMemberImage* ice : {item->IceBottom(), item->IceTop()}) {
                if (!ice) continue;
                ice->Show();
                ice->SetFrame(0, 0);
                ice->SetAlpha(0);
                ice->Move(s->GetX() - 12, s->GetY() - 10, true);
                ice->FadeIn(255, 2000, nullptr);
            }
            item->SetIceKind(KindIce);
            if (_icedShown++ == 0) _firstIcedCell = Pt(c, r);
        }
    if (_icedShown > 0) _board->PlayBoardSound(u"AU_ICEAPPEAR");
    ChangeState(kBuriedShuffle, _icedShown > 0 ? 2000 : 500);
}

void OrbelBoardScript::BuriedShuffle()
{
    bool any = false;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!s || !IsBuriedKind(s->Kind()) || !s->Item()) continue;
            s->Item()->PlayBuriedIdle(s->Kind() < KindBuried2);
            any = true;
        }
    // EntranceFallRow runs once for each row and carries its progress in these two fields, so they
    // have to be reset before its first entry.
    _rowCounter = 0;
    _entranceLastSeen = false;
    ChangeState(kEntranceFall, any ? 1500 : 1);
}

// Each entry sends one row, starting with row 0, and then schedules the next 75 ms later. Every
// item reports the end of its move to this script, and the arrival of the one marked as last,
// handled in ItemArrived, takes the play out of the entrance.
void OrbelBoardScript::EntranceFallRow()
{
    OrbelItem* last = nullptr;
    for (int c = 0; c < OrbelBoard::kColumns; ++c) {
        bool marked = false;
        for (int r = 0; r < OrbelBoard::kRows; ++r) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!marked && s && s->Item() && s->Kind() == KindOrdinary) {
                s->Item()->SetFirstOfColumn(true);
                marked = true;
            }
        }
    }
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            // The scan does not stop at a match, so it ends with the rightmost item of the highest
            // occupied row. It has to use the same kind test as the sending loop below, or the
            // last mark could fall on an item that is never sent.
            if (s && s->Item() && EntranceKind(s->Kind())) last = s->Item();
        }
    const int r = _rowCounter;
    for (int c = 0; c < OrbelBoard::kColumns; ++c) {
        OrbelSpace* s = _board->GetSpace(c, r);
        if (!s || !s->Item() || !EntranceKind(s->Kind())) continue;
        OrbelItem* item = s->Item();
        item->SetCueListener(this);
        // The listener and the move cue must both be set before MoveTo, since the end of this move
        // is what ItemArrived counts on.
        item->SetMoveCue();
        if (item == last) {
            item->SetLastOfFall(true);
            _entranceLastSeen = true;
        }
        const int startX = s->GetX() + Rand(-20, 20);
        const int startY = Rand(-50, -30);
        item->Move(startX, startY, true);
        const Pt rest = _board->ItemRestPoint(s, item);
        if (item->Type() == ItemWarming) {
            item->Loop(66);
        } else if (item->Type() == ItemDelicate && s->Kind() == KindCatcher) {
            if (s->CatcherTop()) s->CatcherTop()->Show();
            item->SetPriority(20);
        }
        // Higher rows fall for a shorter time: row 0 takes between 400 and 500 ms, row 5 between
        // 250 and 350. The value is cast to unsigned, so it must not go below zero; the base is
        // still 10 at row 13 but -20 at row 14.
        const int ms = 400 - 30 * r + Rand(0, 100);
        item->MoveTo(rest.x, rest.y, static_cast<unsigned>(ms), 0, 1.0f, 100);
        item->SetAlpha(_board->ItemsFadedOut() ? 0 : (s->Kind() == KindPreview ? 100 : 256));
        if (_board->ItemsHiddenByInput() || _board->ItemsFadedOut())
            item->Hide();
        else
            item->Show();
    }
    _board->PlayBoardSound(u"AU_FALL");
    if (++_rowCounter < OrbelBoard::kRows) {
        ChangeState(kEntranceFall, 75);
        return;
    }
    // A board without any item that falls in has no last arrival to wait
    // for: the play goes on at once.
    if (!_entranceLastSeen) ChangeState(_board->IsTimerEnabled() ? kTimerIn : kReady, 500);
}

void OrbelBoardScript::PlayBegins()
{
    OrbelBoardInterface* owner = Owner();
    const bool expert = owner && owner->GetGameMode() == 2;
    // Outside mode 2 the music is always kind 2. In mode 2 a random draw chooses between kinds 2
    // and 3.
    const int kind = expert && Rand(1, 2) == 2 ? 3 : 2;
    if (owner) {
        owner->ControlMusic(kind, 4000, 2000, 1.0f);
        owner->SetMenuItemActive(true);
    }
    _board->EnableSpaceInput();
    _board->AskEndingResources();
    AllowSwaps(true);
    _board->SetFreeGoldAwarded(false);
    _board->SetMarkerMode(1);
    GameTime* clock = GetGameTime();
    // The start time comes from the script's clock when there is one and from the frame time
    // otherwise. ResolveCascades stamps the end of a turn by the same rule, so the two times can
    // be compared.
    _board->SetPlayStartTime(clock ? static_cast<unsigned>(clock->Time()) : GetFrameTime());
    _board->SetInPlay(true);
    _board->SetPauseAllowed(true);
    _board->SetHintClock(0);
    _board->SetHintDelay(10000);
    _board->StartTimer();
    if (_board->IsTutorialBoard() && (!owner || owner->GetGameMode() != 2)) _board->CreateHelpAgainButton();
    _board->ShowWelcomeHint();
    // Written through at once, as the splash states are: tools watching the
    // log wait for the board to take swaps.
    DebugVar2(0, u"Board %ls: play begins", _board->GetBoardName().c_str());
    Debug::DebugFlush();
    ChangeState(kPlayerTurn);
}

void OrbelBoardScript::LimitReached()
{
    // The verdict waits, asking again every 50 ms, until running matches and pending moves are
    // through. A last move made just before the limit can therefore still turn the remaining
    // spaces gold and win.
    if (_board->Resolving() || _board->CountPendingMoves() > 0) {
        ChangeState(kLimitReached, 50);
        return;
    }
    if (_board->CountSpacesToTurnGold() == 0) {
        _board->StopTimer();
        _board->SetControlsState(false);
        _board->SetGoalReached(true);
        ChangeState(kWon);
        return;
    }
    if (OrbelBoardInterface* owner = Owner()) owner->ControlMusic(0, 0, 4000, 1.0f);
    // The text is shown once at most; if it has been up already, the play goes directly to the
    // pause before the choices.
    if (_board->TimesUpShown())
        ChangeState(kLosePause);
    else
        _board->ShowBigText(OrbelBoard::BigText::TimesUp);
}

void OrbelBoardScript::Won()
{
    _board->SetWon(true);
    if (OrbelBoardInterface* owner = Owner()) owner->RecordBoardResult(_board);
    _board->ShowBigText(OrbelBoard::BigText::Complete);
    // After a lesson the balloon that names the help-again button still
    // points at it: the button goes when that balloon has gone.
    if (!_board->MoreHelpHintDue()) _board->FadeOutHelpAgain();
}

void OrbelBoardScript::MonkeysEscape()
{
    bool any = false;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!s || !s->HasMonkeyTrap() || s->ItemType() != ItemMonkey) continue;
            // The sound belongs to the first monkey found, so several escaping together are heard
            // once.
            if (!any) _board->PlayBoardSound(u"AU_MONKEY_ESCAPED");
            any = true;
            s->ReleaseMonkey(nullptr);
        }
    ChangeState(any ? kWaitForMonkeys : kEndFallsPrepare);
}

// The fall counters start from zero here because StartFalls used the same ones during play.
// Leftover items that earn points are not dropped: the tally starts instead, and RemainingItems
// breaks them where they stand.
void OrbelBoardScript::EndFallsPrepare()
{
    _finalFallsPending = false;
    _rowCounter = _falling = _landed = 0;
    _board->ShowCatchers(true);
    _shimmerStarted = false;
    StartGoldShimmer();
    if (GivenUp()) _board->StopTimer();
    if (!GivenUp() && _board->BonusEnabled() && RemainingItemBonus() > 0) {
        _finalFallsPending = true;
        ChangeState(kBonusStart, 700);
        return;
    }
    ChangeState(kEndFall);
}

void OrbelBoardScript::EndFallRow()
{
    const int r = _rowCounter;
    bool any = false;
    for (int c = 0; c < OrbelBoard::kColumns; ++c) {
        OrbelSpace* s = _board->GetSpace(c, r);
        if (!s || !s->Item()) continue;
        OrbelItem* item = s->Item();
        item->SetCueListener(this);
        item->SetMoveCue();
        item->SetAlpha(_board->ItemsFadedOut() ? 0 : 256);
        const int x = item->GetX() + Rand(-20, 20);
        // The target depends only on the row: row 0 goes to y 1250 and row 5 to y 1000. Lower rows
        // aim further down, so the stack keeps its order as it leaves.
        const int y = (25 - r) * 50;
        const int ms = Rand(0, 500) + 700;
        item->MoveTo(x, y, static_cast<unsigned>(ms), 8, 1.0f, 100);
        ++_falling;
        any = true;
    }
    if (any) _board->PlayBoardSound(u"AU_FALL");
    if (++_rowCounter < OrbelBoard::kRows) {
        ChangeState(kEndFall, 75);
        return;
    }
    // With nothing sent no arrival will ever come, so the next state is chosen here.
    if (_falling == 0) {
        ChangeState(!GivenUp() && _board->BonusEnabled() ? kBonusStart : kShimmerEnd, 1000);
        return;
    }
    // The arrivals move the play on; when they have all come in while the
    // rows were still being sent, none is left to do it, so it moves on now.
    _finalFallsPending = true;
    // One arrival fewer than the number sent is enough. With 30 items sent the play moves on at
    // the 29th, and a single item is not waited for at all.
    if (_landed >= _falling - 1) MoveOnAfterEndFall();
}

void OrbelBoardScript::MoveOnAfterEndFall()
{
    // Clearing the flag keeps the one arrival that may still be on its way from scheduling the
    // next state a second time.
    _finalFallsPending = false;
    ChangeState(!GivenUp() && _board->BonusEnabled() ? kBonusStart : kShimmerEnd, 1000);
}

void OrbelBoardScript::BonusStart()
{
    // With all four tally animations off there is nothing to show, so the board counts as finished
    // and goes straight to the result, passing over the shimmer and the fade-out.
    if (!_board->TimerBonusAnimEnabled() && !_board->SpacesBonusAnimEnabled() && !_board->SwapsBonusAnimEnabled() &&
        !_board->ItemsBonusAnimEnabled()) {
        _board->SetFinished(true);
        ChangeState(kResult, _board->IsTutorialBoard() ? 1 : 2000);
        return;
    }
    _tallyRunning = true;
    // RemainingItems and GoldAndSilverSpaces both keep their place in the grid in these fields
    // between entries, so the tally must start them at the first cell.
    _scanRow = _scanColumn = 0;
    _board->CreateBonusImage();
}

void OrbelBoardScript::TimeBonus()
{
    // The order of the tests matters: the tick is taken before the animation switch is asked. A
    // board with its timer enabled therefore takes one tick even with the animation off, and goes
    // through them one per entry with it on.
    if (_board->IsTimerEnabled() && _board->TickTimeBonus() > 0 && _board->TimerBonusAnimEnabled()) {
        ChangeState(kTimeBonus);
        return;
    }
    if (_board->GetRemainingItemBonus() > 0) {
        // From here on the row counter counts broken items, and RemainingItems picks its sounds by
        // it.
        _rowCounter = 0;
        ChangeState(kRemainingItems, 600);
    } else {
        // Zero tells RemainingSwaps that this is its first step, on which it chooses how many
        // swaps to count at a time.
        _swapsStep = 0;
        ChangeState(kRemainingSwaps);
    }
}

void OrbelBoardScript::RemainingItems()
{
    if (!_board->ItemsBonusAnimEnabled()) {
        _swapsStep = 0;
        ChangeState(kRemainingSwaps);
        return;
    }
    // The scan goes to the next cell with an item, column by column within
    // a row; each item counts once and breaks.
    auto next = [this](int& c, int& r) {
        // The column returns to 0 only when the row moves on, so a scan can resume inside a row.
        // From column 3 of row 2 it looks through the rest of row 2 and then row 3 from its first
        // column. Both arguments are left on the cell found.
        for (; r < OrbelBoard::kRows; ++r, c = 0)
            for (; c < OrbelBoard::kColumns; ++c) {
                OrbelSpace* s = _board->GetSpace(c, r);
                if (s && s->Item()) return s;
            }
        return static_cast<OrbelSpace*>(nullptr);
    };
    OrbelSpace* s = next(_scanColumn, _scanRow);
    if (!s) {
        // GoldAndSilverSpaces comes later and scans with the same fields, so they go back to the
        // first cell; otherwise it would find the grid already used up.
        _scanRow = _scanColumn = 0;
        _swapsStep = 0;
        ChangeState(kRemainingSwaps, 600);
        return;
    }
    const bool preview = s->Kind() == KindPreview;
    OrbelItem* item = s->Item();
    item->SetPreviewBonus(preview);
    _board->AddBonus(preview ? _board->GetRemainingPreviewItemBonus() : _board->GetRemainingItemBonus(), u"items");
    // The small random delay keeps the breaks from looking mechanical. A draw of 0 gives 1 ms and
    // a draw of 32767 gives 1 + 49 = 50 ms.
    item->ChangeState(1, 1 + RuntimeRandom::Next() * 50 / 32768);
    const int n = ++_rowCounter;
    const wstring16 group = preview ? u"AU_REMAINING_ITEM3" : u"AU_REMAINING_ITEM";
    // The count runs across ordinary and preview items together. The first sound starts its
    // ordered group with other flags than the second to fifth, and from the sixth on a single
    // sound repeats.
    if (n == 1)
        Sound::PlayInOrder(group, nullptr, -1, 1, true, true);
    else if (n <= 5)
        Sound::PlayInOrder(group, nullptr, -1, 1, false, false);
    else
        _board->PlayBoardSound(preview ? u"AU_REMAINING_ITEM4" : u"AU_REMAINING_ITEM6");
    // The place moves past this cell at once, because the item has only been told to break and may
    // still be in its space at the next entry, where it would be counted again.
    if (++_scanColumn >= OrbelBoard::kColumns) {
        _scanColumn = 0;
        ++_scanRow;
    }
    // The look ahead works on copies, so the stored place stays where the next entry has to begin.
    int c = _scanColumn, r = _scanRow;
    OrbelSpace* following = next(c, r);
    if (!following) {
        ChangeState(kRemainingItems, 80);
        return;
    }
    const bool nextPreview = following->Kind() == KindPreview;
    // The pause is 600 ms when ordinary items give way to a preview one, 130 ms between two
    // preview items and 80 ms in the other cases.
    ChangeState(kRemainingItems, nextPreview ? (preview ? 130 : 600) : 80);
}

void OrbelBoardScript::GoldAndSilverSpaces()
{
    if (!_board->SpacesBonusAnimEnabled()) {
        ChangeState(kSummary);
        return;
    }
    OrbelBoardInterface* owner = Owner();
    // With this easier help the spaces still light up one after another, but each adds 0 points.
    const bool easier = (!owner || owner->GetGameMode() != 2) && _board->GetChosenHelpLevel() >= 5;
    for (; _scanRow < OrbelBoard::kRows; ++_scanRow, _scanColumn = 0) {
        for (; _scanColumn < OrbelBoard::kColumns; ++_scanColumn) {
            OrbelSpace* s = _board->GetSpace(_scanColumn, _scanRow);
            if (!s || (!s->ShowsGold() && !s->ShowsSilver())) continue;
            const bool gold = s->ShowsGold();
            _board->AddBonus(easier ? 0
                                    : (gold ? _board->PointsRemainingGoldSpaceBonus()
                                            : _board->PointsRemainingSilverSpaceBonus()),
                             u"spaces");
            s->ShowBonusLook(gold);
            s->ChangeState(4);
            // The return below skips the loop's own step, so the column is advanced by hand;
            // without it the same space would be scored at every entry and the tally would never
            // end. A column past the last one is put right by the loops on the next entry.
            ++_scanColumn;
            ChangeState(kGoldAndSilverSpaces);
            return;
        }
    }
    ChangeState(kSummary);
}

void OrbelBoardScript::RemainingSwaps()
{
    if (!_board->SwapsBonusAnimEnabled()) {
        ChangeState(kGoldAndSilverSpaces);
        return;
    }
    int left = _board->GetSwapsLeft();
    // The chunk is chosen once, from the number of swaps at the start. With 50 left they go one by
    // one; with 64 they go in six tens and a last step of 4, which the minimum below cuts to what
    // is left.
    if (_swapsStep == 0) _swapsChunk = left < 51 ? 1 : 10;
    ++_swapsStep;
    if (left <= 0) {
        _board->UseSwaps(_board->GetSwapsLeft(), false);
        ChangeState(kGoldAndSilverSpaces, 600);
        return;
    }
    const int chunk = std::min(_swapsChunk, left);
    _board->UseSwaps(chunk, false);
    OrbelBoardInterface* owner = Owner();
    // Here any help level above 0 takes the points away once help was requested, while the spaces
    // bonus asks for level 5. The swaps are still counted down in view.
    const bool easier = (!owner || owner->GetGameMode() != 2) && _board->HelpRequested() && _board->GetChosenHelpLevel() > 0;
    _board->AddBonus(chunk * (easier ? 0 : _board->PointsRemainingSwapsBonus()), u"swaps");
    ChangeState(kRemainingSwaps, 70);
}

void OrbelBoardScript::AfterCutScene()
{
    if (OrbelBoardInterface* owner = Owner()) owner->SendAmbientEvent(2);
    _board->EndCutScene();
    // A first result, with no previous best, is not announced, and neither is a tie. After the
    // text, cue point 8 leads to the same kAwardShow that the other branch enters at once.
    if (_board->PreviousBest() > 0 && _board->PreviousBest() < _board->GetScore()) {
        _board->SetUseBigTextOnGameCast(true);
        _board->ShowBigText(OrbelBoard::BigText::NewHighScore);
    } else {
        ChangeState(kAwardShow);
    }
}

void OrbelBoardScript::Exit() { _board->ExitBoard(); }

// --- the fall step and the cascade step --------------------------------------------------

void OrbelBoardScript::StartFalls()
{
    // Each item away from its rest point is sent off and counted, its space staying unsettled
    // until ItemArrived sees it land. When as many have landed as were sent, the cascade step
    // follows.
    _falling = _landed = 0;
    _firstArrival = true;
    for (int c = 0; c < OrbelBoard::kColumns; ++c)
        for (int r = 0; r < OrbelBoard::kRows; ++r) {
            OrbelSpace* s = _board->GetSpace(c, r);
            // Rows are searched from 0 upwards and the search stops at the first hit, so one
            // displaced item at most is marked in each column, the lowest.
            if (s && s->Item() && FallKind(s->Kind()) && s->Item()->GetY() != s->GetY()) {
                s->Item()->SetFirstOfColumn(true);
                break;
            }
        }
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            if (!s || !s->Item()) continue;
            OrbelItem* item = s->Item();
            const Pt rest = _board->ItemRestPoint(s, item);
            if (item->GetY() != rest.y && s->Kind() != KindBuried2) {
                ++_falling;
                s->SetSettled(false);
                item->SetCueListener(this);
                item->SetMoveCue();
                if (item->Type() == ItemWarming) item->Loop(66);
                if (item->Type() == ItemDelicate && s->Kind() == KindCatcher) item->SetPriority(20);
                item->MoveTo(rest.x, rest.y, static_cast<unsigned>(FallMs(_cascadeLevel, item->EnteringBoard())), 8, 1.0f, 100);
                item->SetAlpha(s->Kind() == KindPreview ? 100 : 255);
                // The entering mark gives this fall its longer time, so it may be cleared only
                // after FallMs has read it. The next fall of the same item then runs at the normal
                // speed.
                item->SetEnteringBoard(false);
                if (_board->ItemsHiddenByInput() || _board->ItemsFadedOut())
                    item->Hide();
                else if (!IsIceKind(s->Kind()) || item->IceBottom())
                    item->Show();
            }
            // These marks are cleared on every item in the grid, moved or not, so none is carried
            // over into the next cascade step.
            item->SetIceHitMark(false);
            item->SetUnburiedMark(false);
            item->SetIceShatteredMark(false);
        }
    // When nothing had to move no arrival will call for the cascade step, so it is scheduled here
    // with the same 160 ms that ItemArrived uses.
    if (_falling == 0) ChangeState(kCascade, 160);
}

// A space counts as settled when its item lands. An empty one has no arrival to report, so it is
// marked here before matches are looked for.
void OrbelBoardScript::MarkEmptySpacesLanded()
{
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = _board->GetSpace(c, r))
                if (!s->Item()) s->SetSettled(true);
}

void OrbelBoardScript::PlayCascadeSound()
{
    if (_cascadeLevel <= 1)
        Sound::PlayInOrder(u"AU_MATCH_MORE", nullptr, -1, 1, true, true);
    else if (_cascadeLevel <= 5)
        Sound::PlayInOrder(u"AU_MATCH_MORE", nullptr, -1, 1, false, false);
    else
        _board->PlayBoardSound(u"AU_MATCH_MORE6");
}

void OrbelBoardScript::BackToTurn()
{
    if (_board->IsPlayEnded()) {
        ChangeState(kLimitReached);
        return;
    }
    AllowSwaps(true);
    _board->SetFreeGoldAwarded(false);
    ChangeState(kPlayerTurn);
}

// Without silver coins the timer and the controls stop for good. With coins only the swaps are
// blocked, and the offer flag is cleared so that cue point 4 can make the offer after the text.
void OrbelBoardScript::NoValidMove()
{
    if (_board->AllowChainReactions()) {
        NoMoveLeft();
        return;
    }
    if (_board->GetSilverCoinsInHand() == 0) {
        _board->StopTimer();
        _board->SetControlsState(false);
    } else {
        _freeGoldOffered = false;
        AllowSwaps(false);
    }
    ChangeState(kNoMoreMoves);
}

// Two flags with like names work here. The script's own is read at cue point 4. The board's stays
// set until a turn ends with a valid move and swaps left, so if the player is still stuck after
// the offer, the text is not repeated and the button's action is run directly.
void OrbelBoardScript::NoMoveLeft()
{
    if (_board->GetSilverCoinsInHand() == 0) {
        _board->StopTimer();
        _board->SetControlsState(false);
        ChangeState(kNoMoreMoves);
        return;
    }
    if (_board->IsPlayEnded()) {
        ChangeState(kLimitReached);
    } else if (!_board->FreeGoldOffered()) {
        _freeGoldOffered = false;
        AllowSwaps(false);
        _board->SetFreeGoldOffered(true);
        ChangeState(kNoMoreMoves);
    } else {
        AllowSwaps(true);
        _board->SetFreeGoldAwarded(false);
        ButtonClicked(kFreeGoldButton, 1);
        ChangeState(kPlayerTurn);
    }
}

void OrbelBoardScript::SwapsRanOut()
{
    AllowSwaps(false);
    _board->StopTimer();
    _board->SetControlsState(false);
    // KeepWand is set at cue point 5, when a player out of swaps still had a coin to use. If the
    // coins are gone as well by now, the text is passed over and the play goes to the pause before
    // the choices.
    if (_board->GetSilverCoinsInHand() == 0 && _board->KeepWand())
        ChangeState(kLosePause);
    else
        ChangeState(kNoMoreSwaps, 600);
}

void OrbelBoardScript::ResolveCascades()
{
    MarkEmptySpacesLanded();
    _board->SetResolving(false);
    const int matches = _board->ResolveMatches();
    // Marks of value 2 are counted so that matches made up of these alone stay silent: 3 matches
    // with 3 such marks play nothing, 4 matches with 3 play the cascade sound. A space carrying
    // both marks counts twice.
    int bottom = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = _board->GetSpace(c, r)) bottom += (s->MatchMark() == 2) + (s->EscapeMark() == 2);
    const int padlocks = _board->CountKeysReadyInPadlocks();
    const bool noSwapsLeft = _board->IsSwapsEnabled() && _board->GetSwapsLeft() <= 0;
    if (!_board->AllowChainReactions()) {
        // The goal is tested before valid moves and swaps, so a board whose last swap turns the
        // last space gold is won. The branch with chain reactions keeps the same order, but only
        // once no match and no ready key is left.
        if (_board->CountSpacesToTurnGold() == 0) {
            _board->StopTimer();
            if (OrbelBoardInterface* owner = Owner()) owner->SetMenuButtonEnabled(false);
            _board->EnableHelpAgain(false);
            _board->SetGoalReached(true);
            ChangeState(kWon);
        } else if (!_board->FindValidMoves(false)) {
            NoValidMove();
        } else if (noSwapsLeft) {
            // Without chain reactions too, a board whose swaps are out ends.
            SwapsRanOut();
        } else {
            BackToTurn();
        }
    } else if (matches + padlocks == 0) {
        _board->AddQuietTurn();
        if (_board->CountSpacesToTurnGold() == 0) {
            _board->StopTimer();
            _board->SetControlsState(false);
            _board->SetGoalReached(true);
            ChangeState(kWon);
        } else if (!_board->FindValidMoves(false)) {
            NoMoveLeft();
        } else if (!noSwapsLeft) {
            _board->SetFreeGoldOffered(false);
            BackToTurn();
        } else {
            SwapsRanOut();
        }
        GameTime* clock = GetGameTime();
        _board->SetTurnEndTime(clock ? static_cast<unsigned>(clock->Time()) : GetFrameTime());
    } else {
        if (matches > bottom) PlayCascadeSound();
        // The level rises only when something was really removed, and with it the speed of the
        // next fall and the choice of its sound. With nothing removed the board is told of a
        // landing without an item instead.
        if (_board->RemoveItem() > 0)
            ++_cascadeLevel;
        else
            _board->ItemLanded(nullptr);
    }
    _board->EnableHelpAgain(matches == 0);
    _board->DecideCascadeHints(matches);
    if (matches == 0) {
        _board->SetHintClock(0);
        _board->ShowItemKindHints2();
    }
}

// --- cues ------------------------------------------------------------------------------------

void OrbelBoardScript::ItemArrived(OrbelItem* item)
{
    OrbelSpace* s = item->Space();
    // What an arrival means depends on the state: in the entrance only the item marked last moves
    // the play on, in a fall step the count does, and at the end of the board the count does so
    // once every row has been sent.
    const int state = GetState();
    if (state == kEntranceFall) {
        if (_board->HighDetail() && (item->FirstOfColumn() || Rand(1, 60) == 1)) item->PlayLandingEffect();
        item->SetFirstOfColumn(false);
        if (item->LastOfFall()) {
            item->SetLastOfFall(false);
            if (OrbelBoardInterface* owner = Owner()) owner->OpenBoardPanel(_board);
            if (_board->IsTimerEnabled())
                ChangeState(kTimerIn);
            else
                ChangeState(kReady, 500);
        }
    } else if (state == kFall) {
        if (_firstArrival) {
            _firstArrival = false;
            Sound::PlayOneOf(u"AU_GEMLAND", nullptr, -1, 1, false);
        }
        ++_landed;
        item->ReturnToOwnCast();
        if (s) s->SetSettled(true);
        if (_board->HighDetail() && (item->FirstOfColumn() || Rand(1, kLandingEffectChance) == 1))
            item->PlayLandingEffect();
        item->SetFirstOfColumn(false);
        if (_landed == _falling) ChangeState(kCascade, 160);
    } else if (state == kEndFall || _finalFallsPending) {
        ++_landed;
        if (_finalFallsPending && _landed >= _falling - 1) MoveOnAfterEndFall();
    }
}

void OrbelBoardScript::Cue(CastMember* member, int code, int value)
{
    if (code == 1 && member) {
        // The listener is taken off before anything else, so a later move of this member reports
        // here only if its sender sets the listener again, as the fall steps do.
        member->SetCueListener(nullptr);
        if (member->GetID() == OrbelItem::kCoinFlightId || member->GetID() == OrbelItem::kAddTimeId) {
            if (member->GetID() == OrbelItem::kAddTimeId) _board->AddTimeToTimer(static_cast<unsigned>(_board->GetAddTime()) * 1000u);
            // Of a coin's two flights the hidden one, the quicker, counts.
            if (member->GetID() == OrbelItem::kCoinFlightId && !member->IsVisible() && _board->GetExtraGoal() == 6)
                _board->BumpSilverCoinCounter();
            member->Move(1000, 1000, true);
            // The member is gone after this call, so the return must follow: the lines below would
            // otherwise use a deleted object.
            Cast::SafeDelete(member->GetCast(), member);
            return;
        }
        if (auto* item = dynamic_cast<OrbelItem*>(member)) ItemArrived(item);
        // The new check mark of a preview has been taken away.
        if (member == static_cast<CastMember*>(_board->GetNewCheckMark())) member->Hide();
        return;
    }
    if (code == 4) {
        if (member == _board && _board->IsPreview()) HoverBump();
        return;
    }
    if (code == 6) {
        // The state decides what the end of a fade means. In any other state the cue is ignored,
        // so a late one does not disturb the play.
        if (GetState() == kBoardOut)
            ChangeState(kResult, 1500);
        else if (GetState() == kBoardInAgain)
            ChangeState(kRestart, 1000);
        return;
    }
    OrbelTimer* timer = _board->GetOrbelTimer();
    if (!timer || member != timer) return;
    if (code == OrbelTimer::kCueTongueOut) {
        // The tongue is out: it grows to the whole time.
        timer->AnimateTo(timer->GetTicks(), 4);
    } else if (code == OrbelTimer::kCueReached) {
        // The timer can report a reached value in other states too, so only the one that ends its
        // appearance moves the play on.
        if (GetState() == kTimerIn) ChangeState(kReady, 500);
        if (value == 0) timer->HideTongue();
    }
}

// One hover takes two calls. From a scale of 1.0 the first starts a dip to 0.95 over 250 ms and
// asks for a cue at its end; that cue, code 4, brings the second call, which scales back to 1.0.
// The way back has no listener, so no third call follows from it.
void OrbelBoardScript::HoverBump()
{
    constexpr float kDip = 0.05f;
    constexpr int kDipMs = 250;
    OrbelBoard& b = *_board;
    if (b.HoverPending() && !b.HoverBumped()) {
        b.SetHoverBumped(true);
        // A dip that begins while the last one is still going back returns
        // to the same scale, so hovers never shrink the preview for good.
        if (!b.IsScaling()) _bumpRestScale = b.GetScale();
        b.ScaleTo(_bumpRestScale - kDip, kDipMs, this);
        return;
    }
    // The dip has ended (its scale's end is this same cue): back up, unless
    // the tree has scaled the preview meanwhile.
    if (b.HoverBumped() && std::fabs(b.GetScale() - (_bumpRestScale - kDip)) < 0.001f)
        b.ScaleTo(_bumpRestScale, kDipMs, nullptr);
    b.SetHoverPending(false);
    b.SetHoverBumped(false);
}

void OrbelBoardScript::CuePoint(CastMember* /*member*/, int /*code*/, int point)
{
    // Each big text ends in one of these points, and the states that only show a text depend on
    // them to go on.
    switch (point) {
    case 6: ChangeState(kGo); break;
    case 3: ChangeState(kPlayBegins); break;
    case 2: ChangeState(kAfterComplete); break;
    case 7: ChangeState(kLosePause); break;
    case 5:
        // With a coin in hand the board is marked to keep the wand and the button's action is run
        // for the player; SwapsRanOut reads that mark later. Without a coin the play ends.
        if (_board->GetSilverCoinsInHand() > 0) {
            _board->SetKeepWand(true);
            ButtonClicked(kFreeGoldButton, 1);
        } else {
            _board->StopTimer();
            _board->SetControlsState(false);
            ChangeState(kLosePause);
        }
        break;
    case 4:
        // The first pass sets the flag, allows swaps again and gives the turn back. A pass that
        // finds it already set goes to the lose choices instead of offering again.
        if (_freeGoldOffered) {
            ChangeState(kLosePause);
        } else if (_board->IsPlayEnded()) {
            ChangeState(kLimitReached);
        } else {
            _freeGoldOffered = true;
            AllowSwaps(true);
            _board->SetFreeGoldAwarded(false);
            ButtonClicked(kFreeGoldButton, 1);
            ChangeState(kPlayerTurn);
        }
        break;
    case 8:
        // The new-high-score text has had its say; the next one is made anew.
        _board->RemoveBigText(8);
        ChangeState(kAwardShow);
        break;
    default: break;
    }
}

void OrbelBoardScript::ButtonClicked(int id, int /*value*/)
{
    if (id != kFreeGoldButton || !_board) return;
    if (_board->GetPriority() != _board->BasePriority()) _board->SetPriority(_board->BasePriority(), true);
    OrbelBoardInterface* owner = Owner();
    if (!owner) return;
    // The action is a toggle: cursor mode 2 goes back to 1, and any other mode becomes 2 with
    // sound and animation. The script calls it as well as the button, so a call made while mode 2
    // is already on turns it off.
    if (owner->GetCursorMode() == 2) {
        owner->SetCursorMode(1);
    } else {
        _board->PlayBoardSound(u"AU_FREE_GOLD_BUTTON");
        owner->SetCursorMode(2);
        owner->StartCursorAnimation();
    }
}

void OrbelBoardScript::DumpToLog()
{
    wstring16 states;
    for (int s : _history) states += TextFormat::Format(u" %d", s);
    DebugVar2(0, u"States entered:%ls", states.c_str());
    for (int r = OrbelBoard::kRows - 1; r >= 0; --r) {
        wstring16 line;
        for (int c = 0; c < OrbelBoard::kColumns; ++c) {
            OrbelSpace* s = _board->GetSpace(c, r);
            line += !s ? u'0' : (s->Settled() ? u'1' : u'2');
        }
        DebugVar2(0, u"%ls", line.c_str());
    }
}
