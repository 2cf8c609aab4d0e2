// What the play script does on every frame besides its states: the board's
// per-frame effects, the hint shown after a while of idleness, the pause
// watch that covers the board with a paused text while the game clock
// stands or the window has lost the focus, and the gold shimmer that
// sweeps over the gold and silver spaces.

#include <algorithm>

#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "core/GameTime.h"
#include "core/NextChange.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"

namespace {

constexpr int kHintTries = 20;
// The paused text grows and the items fade for this long, then rest; after
// its whole show the watch leaves it alone.
constexpr int kPausedGrowMs = 550;
constexpr int kPausedShowMs = 1500;
constexpr unsigned kPausedFadeMs = 500;

}  // namespace

OrbelBoardScript::~OrbelBoardScript()
{
    if (_pausedImage) {
        _pausedImage->Hide();
        Cast::SafeDelete(_pausedImage->GetCast(), _pausedImage);
        _pausedImage = nullptr;
    }
}

// --- the frame ----------------------------------------------------------------------

void OrbelBoardScript::DoScript(unsigned now)
{
    Script::DoScript(now);
    // While the board appears its items' pictures are made, one a frame.
    if (GetState() == kBoardMade && _board && !_board->IsPreview()) _board->MakeNextItemPicture();
    if (!_board || _board->IsPreview() || IsHeld()) return;
    OrbelBoardInterface* owner = Owner();
    if (owner && !owner->IsMenuButtonEnabled()) return;
    if (GetState() > kEntranceFall) {
        _board->SetFreeGoldAwarded(false);
        _board->AnimateAmbient();
        _board->SparkleFreeGold();
        _board->TrackPointer();
        _board->CycleGoalLocks();
    }
    // A search for a run that may still come goes on, a slice a frame, while
    // the player's turn waits; its verdict that none can ends the play as the
    // cascade step would have. A swap under way waits for its own turn end.
    if (GetState() == kPlayerTurn && SwapsAllowed() && !_board->Resolving() && _board->CountPendingMoves() == 0 &&
        _board->StepRunSearch())
        NoValidMove();
    StepGoldShimmer();
    RunHintTimer(now);
}

bool OrbelBoardScript::HintTimerRuns() const
{
    OrbelBoardInterface* owner = Owner();
    return _board && !_board->IsPreview() && _board->IsInPlay() && !_paused && (!owner || owner->GetShowHints());
}

void OrbelBoardScript::RunHintTimer(unsigned now)
{
    if (!HintTimerRuns()) return;
    OrbelBoard& b = *_board;
    if (b.ItemsFadedOut()) {
        b.SetHintClock(0);
        return;
    }
    if (b.HintShowing()) return;
    if (b.HintClock() == 0) b.SetHintClock(now);
    // On a tutorial board the idle time does not count while a pop-up hint
    // is open.
    if (b.GetHelpAgainWanted() != 0 && b.IsPopupHintOpen()) b.SetHintClock(now);
    if (!SwapsAllowed() || now - b.HintClock() < static_cast<unsigned>(b.HintDelay())) return;
    const std::vector<Pt>& first = b.GetSwapMoves1();
    const std::vector<Pt>& second = b.GetSwapMoves2();
    const std::vector<Pt>& empty = b.GetEmptyMoves();
    const int n = static_cast<int>(std::min(first.size(), second.size()));
    const int m = static_cast<int>(empty.size());
    if (n + m <= 0) return;
    OrbelItem* hinted[2] = {nullptr, nullptr};
    for (int attempt = 1; n > 0 && attempt <= kHintTries; ++attempt) {
        const int i = Framework::RandInt(0, n - 1);
        OrbelSpace* a = b.GetSpace(first[size_t(i)].x, first[size_t(i)].y);
        OrbelSpace* c = b.GetSpace(second[size_t(i)].x, second[size_t(i)].y);
        OrbelItem* one = a ? a->Item() : nullptr;
        OrbelItem* two = c ? c->Item() : nullptr;
        // A monkey hinted would only run off: another move is tried first.
        const bool fine = one && two && one->Type() != ItemMonkey && two->Type() != ItemMonkey;
        if (fine || n == 1 || attempt == kHintTries) {
            hinted[0] = one;
            hinted[1] = two;
            break;
        }
    }
    if (!hinted[0] && !hinted[1] && m > 0) {
        const Pt cell = empty[size_t(Framework::RandInt(0, m - 1))];
        OrbelSpace* s = b.GetSpace(cell.x, cell.y);
        hinted[0] = s ? s->Item() : nullptr;
    }
    b.PlayBoardSound(u"AU_HINT");
    for (OrbelItem* item : hinted)
        if (item) item->SetItemState(2);
    b.SetHintedItem1(hinted[0]);
    b.SetHintedItem2(hinted[1]);
    b.AddHintDelay(Framework::RandInt(1000, 2000));
    b.ShowValidMovesHint();
    b.SetHintClock(now);
}

unsigned OrbelBoardScript::TimeToNextChange(unsigned now) const
{
    unsigned wait = Script::TimeToNextChange(now);
    if (!_board || _board->IsPreview()) return wait;
    // The shimmer steps a cell a frame, the paused text grows every frame.
    if (_shimmerRunning || _pausedImagePhase == 2) return 0;
    if (HintTimerRuns() && _board->HintClock() != 0 && !_board->HintShowing() && !_board->ItemsFadedOut())
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_board->HintClock()) + _board->HintDelay()));
    // The duties begin once the entrance fall is over.
    if (_history.empty() || _history.back() <= kEntranceFall) return wait;
    return std::min(wait, _board->TimeToNextDuty(now));
}

// --- the pause watch ------------------------------------------------------------------------

void OrbelBoardScript::DoIt()
{
    if (!_board || _board->IsPreview()) return;
    GameTime* clock = GetGameTime();
    Framework* app = Framework::GetApp();
    const bool stopped = clock && clock->Stopped();
    const bool focus = !app || app->HasInputFocus();
    if (!_paused) {
        if (!stopped && focus) return;
        _paused = true;
        _pausedImagePhase = 1;
        _pausedSince = clock ? clock->Time() : 0;
        _board->Pause();
        return;
    }
    // Only a clock that runs again with the focus back ends the pause: a
    // window without the focus would otherwise pause and resume by turns.
    if (!stopped && focus) {
        _paused = false;
        _pausedImagePhase = 0;
        _board->Resume();
        _board->SetAttachedAlpha(255);
        if (_pausedImage) _pausedImage->FadeHide(kPausedFadeMs, nullptr);
        return;
    }
    const int ms = stopped ? clock->TimeSinceStopped() : static_cast<int>(clock ? clock->Time() - _pausedSince : 0);
    AnimatePausedImage(ms);
}

void OrbelBoardScript::AnimatePausedImage(int ms)
{
    if (ms > kPausedShowMs) return;
    const bool active = _board->IsActive();
    if (!_pausedImage) {
        Cast* cast = _board->GetCast();
        if (!cast) return;
        _pausedImage = new CastMemberImage(cast, u"img_bigtext_paused", 300, 300, 4, false);
        _pausedImage->UseTransparency(true);
    }
    switch (_pausedImagePhase) {
    case 1:
        _pausedImage->Show();
        _pausedImage->UseSmoothing(true);
        _pausedImage->SetDropShadow(17, 17, Color(0, 0, 0, 255), 64);
        _pausedImage->CenterAt(400, 300, true);
        _pausedImage->AllowNegativePriority(true);
        _pausedImage->SetPriority(-7, true);
        _pausedImage->SetPriority(-7, true);
        _pausedImage->SetScale(0.5f, 0.0f);
        _pausedImage->SetAlpha(0);
        _pausedImagePhase = 2;
        break;
    case 2:
        if (ms > kPausedGrowMs) {
            _pausedImagePhase = 3;
            if (active) _board->FadeOutItems(1);
            _pausedImage->SetScale(1.0f, 0.0f);
            _pausedImage->SetAlpha(255);
        } else {
            _pausedImage->SetScale(static_cast<float>(ms) / 1000.0f + 0.5f, 0.0f);
            const int c = ms * 255 / 500;
            int a = 255 - c;
            if (a <= 0) a = 1;
            _pausedImage->SetAlpha(255 - a);
            if (active) _board->FadeOutItems(a);
        }
        break;
    default:
        break;
    }
}

// --- the gold shimmer --------------------------------------------------------------------------

void OrbelBoardScript::StartGoldShimmer()
{
    if (_shimmerStarted || !_board->HighDetail()) return;
    _shimmerStarted = _shimmerRunning = true;
    _shimmerReverse = false;
    _shimmerColumn = _shimmerRow = 0;
}

void OrbelBoardScript::StepGoldShimmer()
{
    if (!_shimmerRunning) return;
    OrbelSpace* s = _board->GetSpace(_shimmerColumn, _shimmerRow);
    if (s && (s->ShowsGold() || s->ShowsSilver())) s->ChangeState(_shimmerReverse ? 1 : 7);
    if (++_shimmerRow > 10) {
        _shimmerRow = 0;
        if (++_shimmerColumn > 12) _shimmerRunning = _shimmerReverse = false;
    }
}

void OrbelBoardScript::PlayGoldShimmer()
{
    _shimmerStarted = false;
    StartGoldShimmer();
    _board->PlayBoardSound(u"AU_GOLD_SHIMMER");
}
