// The board's timer: the timer member (on the side panel, else on the
// board's own screen) and the engine countdown that drives it on the
// owner's game clock; its showing, start and stop, the time added by a
// matched time piece and the time bonus of the end-of-board tally.

#include <algorithm>

#include "app/Framework.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelTimer.h"
#include "core/ConfigFileGame.h"
#include "core/Timer.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/Script.h"
#include "stage/StageHost.h"

namespace {

constexpr int kCountdownId = 100;
constexpr unsigned kCountdownStepMs = 100;
constexpr unsigned kTimerFadeMs = 1000;

}  // namespace

bool OrbelBoard::IsEasierExpertMode() const
{
    if (!_owner || !_owner->GetFamilyTree() || _gameMode != 2) return false;
    Framework* app = Framework::GetApp();
    ConfigFileGame* settings = app ? app->GetSettings() : nullptr;
    return settings && settings->ValueAsBool(u"game", u"easierexpertmode", false);
}

int OrbelBoard::TimerSeconds() const
{
    // The easier retry of the lose dialog gives a minute more per retry,
    // and from the fifth on all the time one could want.
    if (_gameMode != 2 && _helpRequested && _helpLevel > 0) return _helpLevel > 4 ? 6000 : _time + 60 * (_helpLevel + 1);
    return _time + (IsEasierExpertMode() ? 60 : 0);
}

void OrbelBoard::CreateTimer()
{
    if (!_timerEnabled || _headless) return;
    if (_orbelTimer) {
        _orbelTimer->Hide();
        Cast::SafeDelete(_orbelTimer->GetCast(), _orbelTimer);
        _orbelTimer = nullptr;
    }
    Cast* cast = _orbelBoardPanelEnabled ? GetPanelCast() : _memberCast;
    if (!cast) {
        DebugVar2(1, u"Board %ls: no side panel for the timer; it stands on the board", _boardName.c_str());
        cast = _memberCast;
    }
    OrbelTimer::Art art;
    art.head = GetDefinitionValue(u"orbelTimerHeadImgName");
    art.headBack = GetDefinitionValue(u"orbelTimerHeadBackImgName");
    art.back = GetDefinitionValue(u"orbelTimerBackImgName");
    art.tongue = GetDefinitionValue(u"orbelTimerTongueImgName");
    art.eye = GetDefinitionValue(u"orbelTimerEyeImgName");
    art.pos = GetDefinitionPoint(u"orbelTimerPos");
    art.backPos = GetDefinitionPoint(u"orbelTimerBackPos");
    art.barOffset = GetDefinitionPoint(u"orbelTimerBarOffset");
    art.eyePos = GetDefinitionPoint(u"orbelTimerEyePos");
    art.eyeFlashOffset = GetDefinitionPoint(u"orbelTimerEyeFlashOffset");
    art.moveAnimTo = GetDefinitionPoint(u"orbelTimerMoveAnimToPos");
    art.ticks = static_cast<int>(GetDefinitionNumber(u"orbelTimerTicks"));
    // A required image name read as missing comes back as "0": no picture.
    for (wstring16* name : {&art.head, &art.headBack, &art.back, &art.tongue, &art.eye})
        if (*name == u"0") name->clear();
    _orbelTimer = new OrbelTimer(StageHost::Get(), cast, art, this);
    _orbelTimer->SetScript(_script);
    _orbelTimer->SetCueListener(_script);
    _orbelTimer->Hide();
    if (_orbelBoardPanelEnabled) {
        if (_timerEcho) {
            _timerEcho->SetOriginal(_orbelTimer);
        } else {
            const Pt offset = GetDefinitionPoint(u"orbelTimerEchoOffsetPos");
            _timerEcho = new CastMemberImageEcho(_orbelTimer);
            _timerEcho->SetCast(cast);
            _timerEcho->SetName(u"Timer Echo Guy");
            _timerEcho->SetOffsetPosition(Pt(offset.x, _orbelTimer->GetH() + offset.y));
            _timerEcho->SetOffsetAlpha(MirrorAlpha() - 255);
            _timerEcho->SetOffsetTransform(3, -180.0f, -1);
            _timerEcho->MirrorY(true);
            _timerEcho->SetClipY(140);
        }
    }
    _countdown.reset();
    GameTime* clock = _parentScript ? _parentScript->GetGameTime() : nullptr;
    _countdown.reset(new Timer(clock, kCountdownId, GetSecondaryAnim(), _orbelTimer));
}

void OrbelBoard::ShowTimer()
{
    if (!_orbelTimer) {
        // Nothing to fade in and grow: the play goes on to its ready text.
        if (_script) _script->ChangeState(OrbelBoardScript::kReady, 500);
        return;
    }
    if (!_orbelTimer->IsVisible()) {
        _orbelTimer->SetAlpha(0);
        _orbelTimer->Show();
    }
    _orbelTimer->FadeIn(1000, kTimerFadeMs, nullptr);
    _orbelTimer->SetValue(0);
    _orbelTimer->Show();
    _orbelTimer->ShowTongue();
}

void OrbelBoard::StartTimer()
{
    if (_countdown) _countdown->Start(TimerSeconds() * 1000, kCountdownStepMs);
}

void OrbelBoard::StopTimer()
{
    if (_countdown) _countdown->Stop(false);
}

void OrbelBoard::AddTimeToTimer(unsigned ms)
{
    if (!_countdown || !_countdown->Started() || !_orbelTimer) return;
    const unsigned total = static_cast<unsigned>(std::max(0, TimerSeconds())) * 1000u;
    // A timer of no length has no steps to grow.
    if (total > 0) {
        const unsigned left = static_cast<unsigned>(std::max(0, _countdown->GetTimeRemaining()));
        _orbelTimer->AnimateTo(static_cast<int>((left + ms) * static_cast<unsigned>(_orbelTimer->GetTicks()) / total), 10);
    }
    _countdown->Add(ms, true);
    _countdown->Unpause();
}

int OrbelBoard::TickTimeBonus()
{
    if (!_timerEnabled) return 0;
    // A step counts only while there is one left to count.
    const bool step = _timeBonusSteps > 0;
    _timeBonusSteps -= 1;
    if (_orbelTimer) _orbelTimer->SetValue(_orbelTimer->GetValue() - 1);
    const bool easier = (_gameMode != 2 && _helpRequested && _helpLevel > 0) || IsEasierExpertMode();
    if (step) AddBonus(easier ? 0 : static_cast<int>(GetDefinitionNumber(u"pointsRemainingTimeBonus")), u"time");
    if (_timeBonusSteps <= 0 && _orbelTimer) {
        _orbelTimer->SetValue(0);
        _orbelTimer->HideTongue();
    }
    return _timeBonusSteps;
}
