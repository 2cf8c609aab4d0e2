// The item's states: the break and its frames, the curse, the buried
// reveal, the ice, the fall-off of a monkey, the tunnel passage, the exit
// at the bottom, the hint pulse and the hover; and the small effects that
// go with them. Every removal reports its end to the board exactly once.

#include "board/OrbelItem.h"

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelBoardInterface.h"
#include "board/OrbelBoardScript.h"
#include "board/OrbelGame.h"
#include "board/OrbelItemType.h"
#include "board/OrbelMarker.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "board/OrbelTimer.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "core/RuntimeRandom.h"
#include "core/Sound.h"
#include "stage/Script.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "core/TextFormat.h"
#include "core/Timer.h"
#include "stage/AnimationManager.h"

namespace {

int Rand(int lo, int hi) { return Framework::RandInt(lo, hi); }

// A hint pulse shows a frame every 30 ms. The frames fall on a 30 ms grid
// of the frame clock, so the two items of a hint step in the same frames;
// each step's state change is the item's next change, which the loop waits
// for. ms from now to the first frame of the grid at least atLeast ms
// away; now is GetCurTime(): an item at rest has not been animated lately,
// so its own last time is old.
constexpr int kPulseFrameMs = 30;

int UntilPulseFrame(unsigned now, int atLeast)
{
    const long long at = static_cast<long long>(now) + atLeast;
    const long long frame = (at + kPulseFrameMs - 1) / kPulseFrameMs * kPulseFrameMs;
    return static_cast<int>(frame - static_cast<long long>(now));
}

// A factor between lo and hi from the shared generator.
float RandScale(float lo, float hi) { return Framework::RandFloat(lo, hi); }

// Item states of this member (the board's codes map onto them).
enum ItemStateNumber : int {
    kRest = 0,
    kMatched = 1,
    kExplode = 2,
    kExplodeDone = 3,
    kHintPulse = 4,
    kHintEnd = 5,
    kCurse = 6,
    kUnburied = 11,
    kLayerPeeled = 15,
    kIceCrack = 20,
    kIceBreak = 21,
    kIceGone = 25,
    kMonkeyFall = 30,
    kMonkeyFall2 = 31,
    kMonkeyFallDone = 32,
    kTunnelIn = 35,
    kTunnelHidden = 36,
    kTunnelOut = 37,
    kTunnelDone = 38,
    kLeaveBottom = 40,
    kLeaveBottom2 = 41,
    kLeaveBottom3 = 42,
    kLeaveBottomDone = 43,
    kUnmatchableWobble = 44,
    kFirstConfigured = 80,
    kLastConfigured = 239,
};

}  // namespace

OrbelItem::OrbelItem(Cast* cast, Script* parentScript, OrbelGame* game, OrbelBoard* board, Image* image,
                     Image* explodeImage, int type, int mouseOverLastFrame)
    : CastMemberImage(cast, image, -10000, -10000, kPriority, false),
      _type(type),
      _parentScript(parentScript),
      _game(game),
      _board(board),
      _savedPriority(kPriority),
      _mouseOverLastFrame(mouseOverLastFrame),
      _explodeImage(explodeImage)
{
    SetName(u"OrbelItem");
    UseTransparency(true);
    // The cast releases the item at the end of the frame it leaves in.
    DeleteOnRemovedFromCast(true);
}

OrbelItem::~OrbelItem() = default;

void OrbelItem::PlaySound(const wstring16& name) { _board->PlayBoardSound(name); }

bool OrbelItem::HighDetail() const { return _board->HighDetail(); }

void OrbelItem::SetImageKeep(Image* image)
{
    // An image member without a picture hides itself; the item keeps its
    // visibility through a change of picture.
    const bool visible = IsVisible();
    SetImage(image);
    // The copy the member makes keeps no colour key of its own.
    UseTransparency(true);
    if (visible && image) Show();
}

void OrbelItem::StandOnSpace(int dx, int dy)
{
    if (_space)
        Move(_space->GetX() + dx, _space->GetY() + dy, true);
    else
        ShiftBy(dx, dy);
}

// --- the board's codes ----------------------------------------------------

void OrbelItem::SetItemState(int code, bool flag)
{
    _lastCode = code;
    _landed = false;
    // A headless board only notes the code; its driver ends the animation.
    if (_board->IsHeadless()) return;
    _frameCounter = 0;
    _pulsesDone = 0;
    _pulsesWanted = 1;
    switch (code) {
    case 0:
        SetFrame(0, 0);
        ChangeState(kRest);
        break;
    case 1:
        ChangeState(kMatched, 1 + RuntimeRandom::Below(50));
        break;
    case 2:
        _hinting = true;
        _pulsesWanted = _pulsesRequested = flag ? 9999 : 5;
        ChangeState(kHintPulse, UntilPulseFrame(GetCurTime(), Rand(1, 100)));
        break;
    case 6:
    case 7:
    case 8:
        _curseKind = code - 6;
        ChangeState(kCurse);
        break;
    case 10:
        _frameCounter = 1;
        PlaySound(u"AU_BURIEDMATCHED");
        ChangeState(kUnburied);
        break;
    case 11:
        _frameCounter = 1;
        PlaySound(u"AU_BURIEDMATCHED");
        ChangeState(kLayerPeeled);
        break;
    case 20:
        _iceKind = std::min(_iceKind + 1, static_cast<int>(KindIceCracked));
        ChangeState(kIceCrack);
        break;
    case 21:
        _iceKind = std::clamp(_iceKind, static_cast<int>(KindIce), static_cast<int>(KindIceCracked));
        ChangeState(kIceBreak);
        break;
    case 30:
    case 35:
    case 40:
        ChangeState(code);
        break;
    default:
        if (code >= 51 && code <= 79) {
            _frameDelay = Rand(35, 45);
            ChangeState(kMatched, StaggerDelay(code));
        }
        break;
    }
}

void OrbelItem::Land()
{
    if (_landed) return;
    _landed = true;
    _board->ItemLanded(this);
}

void OrbelItem::ForgetSpaceAndLand()
{
    if (_space && _space->Item() == this) _space->SetItem(nullptr);
    Land();
}

void OrbelItem::LeaveCast()
{
    if (GetCast()) SetCast(nullptr);
}

// --- states -------------------------------------------------------------------

void OrbelItem::DoState(int state)
{
    if (state >= kFirstConfigured && state <= kLastConfigured) {
        CastMemberImage::DoState(state);
        return;
    }
    switch (state) {
    case kMatched: Matched(); break;
    case kExplode: ExplodeFrame(); break;
    case kExplodeDone:
        _board->SetCoinFlight(false);
        LeaveCast();
        break;
    case kHintPulse:
        if (++_frameCounter > 10) {
            _frameCounter = 0;
            ++_pulsesDone;
        }
        SetFrame(_frameCounter, 0);
        // A pulse is its 11 frames, 330 ms; after a late frame the next
        // stays half a frame at least.
        ChangeState(_pulsesDone >= _pulsesWanted ? kHintEnd : kHintPulse,
                    UntilPulseFrame(GetCurTime(), kPulseFrameMs / 2));
        break;
    case kHintEnd:
        _hinting = false;
        _hoverClock = 0;
        break;
    case kCurse: Curse(); break;
    case kUnburied:
        StartBuriedReveal(1);
        SetImageKeep(_game ? _game->GetItemImage(_type) : nullptr);
        StandOnSpace(_space ? 0 : 10, _space ? 0 : 10);
        break;
    case kLayerPeeled:
        StartBuriedReveal(0);
        SetImageKeep(_buriedImage);
        StandOnSpace(-10, -10);
        break;
    case kIceCrack:
    case kIceBreak: IceHit(); break;
    case kIceGone: RemoveIce(); break;
    case kMonkeyFall:
        SetImageKeep(_game ? _game->GetFallImage(_type) : nullptr);
        SetPriority(5);
        if (_board->UseGameCastForOrbelsFallOffAnimation()) MoveToGameCast();
        ShiftBy(0, -108);
        Cycle(350, 1, 1, 3, 12);
        MoveTo(GetX(), GetY() + 70, 350, 0, 1.0f, 100);
        ChangeState(kMonkeyFall2, 350);
        break;
    case kMonkeyFall2:
        Cycle(450, 1, 1, 2, 999);
        MoveTo(GetX(), GetY() + 150, 450, 0, 1.0f, 100);
        ForgetSpaceAndLand();
        ChangeState(kMonkeyFallDone, 450);
        break;
    case kMonkeyFallDone:
        if (_savedCast) ReturnToOwnCast();
        LeaveCast();
        break;
    case kTunnelIn: TunnelIn(); break;
    case kTunnelHidden:
        Hide();
        ChangeState(kTunnelOut, Rand(100, 300));
        break;
    case kTunnelOut: TunnelOut(); break;
    case kTunnelDone: Land(); break;   // the exit space keeps the item
    case kLeaveBottom: LeaveBottom(); break;
    case kLeaveBottom2: LeaveBottomFall(); break;
    case kLeaveBottom3:
        if (!(_type == ItemRemoveDynamic && _removeAfterMatch)) ForgetSpaceAndLand();
        ChangeState(kLeaveBottomDone, _type == ItemWarming ? 1500 : 1);
        break;
    case kLeaveBottomDone:
        if (_savedCast) ReturnToOwnCast();
        LeaveCast();
        break;
    case kUnmatchableWobble: {
        const int d = Rand(600, 1000);
        MoveTo(GetX() + Rand(-100, 100), 610, static_cast<unsigned>(d), 8, 1.0f, 100);
        ChangeState(kLeaveBottom3, d);
        break;
    }
    default:
        break;
    }
}

bool OrbelItem::CaughtByTrap()
{
    if (_type != ItemMonkey || !_space || !_space->HasClosedTrap()) return false;
    // The trap opens as it lets the monkey go, so the monkey's next break
    // is a break: it is caught only once.
    _space->ReleaseMonkey(this);
    _board->SetCaughtMonkeys(std::max(0, _board->CaughtMonkeys() + 1));
    ChangeState(kRest);
    return true;
}

void OrbelItem::BreakEffects(int minMs, int maxMs, int fadeMs, bool preview)
{
    if (!HighDetail()) return;
    const float from = preview ? 1.5f : 1.0f;
    ScaleTo(RandScale(from, from + 0.5f), Rand(minMs, maxMs), nullptr);
    FadeOut(Rand(0, 250), static_cast<unsigned>(fadeMs), nullptr);
    RotateTo(static_cast<float>(Rand(-45, 45)), fadeMs, nullptr);
}

void OrbelItem::Matched()
{
    if (_type == ItemUnmatchable) {
        ChangeState(kLeaveBottom);
        return;
    }
    _jitter = 0;
    if (_type == ItemWarming && _removeAfterMatch) {
        PlaySound(u"AU_ICEMELTED");
        SetImageKeep(_game ? _game->GetExtraImage1(_type) : nullptr);
    } else {
        if (_type == ItemWarming) {
            PlaySound(u"AU_WARMING_ORBEL_EXPLODES");
            _jitter = Rand(-20, 20);
        }
        SetImageKeep(_explodeImage);
    }
    _lastFrame = GetNumFrames() - 1;
    _frameCounter = 1;
    SetFrame(1, 0);
    if (CaughtByTrap()) return;
    SetPriority(20);
    switch (_type) {
    case ItemGoldCoin:
    case ItemSilverCoin:
    case ItemBonusCoin: ShiftBy(-40, -40); break;
    case ItemWarming: _removeAfterMatch ? ShiftBy(-38, -38) : ShiftBy(-33, -58); break;
    case 9: ShiftBy(-30, -30); break;
    case ItemDelicate: ShiftBy(-25, -25); break;
    case ItemExclusive: ShiftBy(-18, -18); break;
    case ItemKey: PlaySound(u"AU_KEYS_MATCH"); break;
    default: ShiftBy(-10, -10); break;
    }
    if (IsCoinType(_type)) {
        ScaleTo(RandScale(1.0f, 1.5f), 250, nullptr);
    } else if (_type != ItemWarming && _type != ItemDelicate && _type != ItemExclusive && _type != 9) {
        BreakEffects(100, 300, 300, _previewBonus);
    }
    ChangeState(kExplode);
}

void OrbelItem::ExplodeFrame()
{
    const int frame = _frameCounter++;
    SetFrame(frame, 0);
    const bool coin = IsCoinType(_type);
    int end = 6;
    if (IsCreatureType(_type))
        end = _lastFrame;
    else if (coin)
        end = _lastFrame - 3;
    else if (_type == ItemWarming && _removeAfterMatch)
        end = _lastFrame - 1;
    if (coin && frame == 5) ScaleTo(1.0f, 250, nullptr);
    if (coin && frame == 7) {
        PlaySound(_type == ItemGoldCoin ? u"AU_GOLD_COIN_TING" : u"AU_FREE_GOLD_TING");
        if (_type != ItemGoldCoin) StartSpecialAnimation();
    }
    // An image with fewer frames than the end frame asks still ends: the
    // landing must come, or the turn would never settle.
    const bool last = frame >= end;
    // A time piece's removal ends before a fourteenth frame: its time flies
    // to the timer as it ends, or the clock its match held would never run
    // on.
    if (_type == ItemTimePiece && (frame == 14 || (last && frame < 14))) StartSpecialAnimation();
    if (last) ForgetSpaceAndLand();
    int delay = 40;
    if (coin)
        delay = _frameDelay;
    else if (_type == ItemMonkey)
        delay = 50;
    else if (_type == ItemWarming && !_removeAfterMatch)
        delay = std::max(30, _jitter + 50);
    else if (_type == ItemDelicate || _type == ItemKey)
        delay = 66;
    ChangeState(last ? kExplodeDone : kExplode, delay);
}

void OrbelItem::Curse()
{
    if (CaughtByTrap()) return;
    SetImageKeep(_creatureImage);
    _lastFrame = GetNumFrames() - 1;
    ShiftBy(-10, -10);
    SetFrame(0, 0);
    if ((_curseKind == 1 || _curseKind == 2) && _space) _space->PlayCurseAnimation(_curseKind == 2);
    BreakEffects(300, 600, 600, _previewBonus);
    ChangeState(kExplode);
}

void OrbelItem::StartBuriedReveal(int variant)
{
    _revealRunning = true;
    const int d = variant == 1 ? 30 : 40;
    CastMemberImage* effect =
        _board->StartEffect(u"CFG_BURIEDITEMREVEALED", GetCast(), variant, GetX() - d, GetY() - d, this);
    // Without the reveal animation its cue point comes at once, so that
    // the landing it carries is never lost.
    if (!effect) CuePoint(nullptr, 0, variant == 1 ? 1 : 2);
}

void OrbelItem::IceHit()
{
    if (_iceBottom && _iceTop) {
        _iceCues = 0;
        ConfigFile* ice = Resources::GetCfg(u"CFG_ICE");
        _iceBottom->ContinueAnimation(ice, this, 10, 1);
        _iceTop->ContinueAnimation(ice, this, 20, 1);
        if (!ice) ChangeState(kIceGone);
    } else {
        ChangeState(kIceGone);
    }
    Land();
}

void OrbelItem::RemoveIce()
{
    _iceKind = 0;
    for (CastMemberImage** ice : {&_iceBottom, &_iceTop}) {
        if (!*ice) continue;
        (*ice)->Hide();
        Cast::SafeDelete((*ice)->GetCast(), *ice);
        *ice = nullptr;
    }
    _melting = false;
}

void OrbelItem::TunnelIn()
{
    if (!_space) {
        ChangeState(kTunnelDone);
        return;
    }
    PlaySound(u"AU_PASS_THROUGH_TUNNEL");
    const int d = Rand(100, 300);
    ScaleTo(RandScale(0.01f, 0.1f), d, nullptr);
    // The rules have already made the exit space this item's space.
    ChangeState(kTunnelHidden, d);
}

void OrbelItem::TunnelOut()
{
    StandOnSpace(_type == ItemWarming ? -7 : 0, _type == ItemWarming ? -5 : 0);
    Show();
    const int d = Rand(100, 300);
    ScaleTo(1.0f, d, nullptr);
    ChangeState(kTunnelDone, d);
}

void OrbelItem::LeaveBottom()
{
    const bool special = _removeAfterMatch;
    Image* image = _game ? _game->GetFallImage(_type) : nullptr;
    if ((_type == ItemWhitePearl || _type == ItemRemoveDynamic) && !special) {
        image = _game ? _game->GetFallImage1(_type) : nullptr;
    } else if (_type == ItemWarming && !special) {
        PlaySound(u"AU_WARMING_ORBEL_EXPLODES");
        image = _explodeImage;
    }
    SetImageKeep(image);
    _lastFrame = GetNumFrames() - 1;
    if (_type == ItemWhitePearl && special)
        ShiftBy(-10, -17);
    else if (_type == ItemRemoveDynamic && special)
        ShiftBy(-51, -82);
    else if (_type == ItemWarming)
        ShiftBy(-33, -58);
    else if (_type == ItemDelicate)
        ShiftBy(-25, -25);
    else if (_type == ItemUnmatchable)
        ShiftBy(-50, -50);
    else if (_type == ItemUnswappable)
        ShiftBy(-10, -10);
    else if (_type == ItemKey)
        ShiftBy(-6, -2);
    else
        ShiftBy(-5, -2);
    SetPriority(5);
    if (_type == ItemWarming) {
        SetFrame(0, 0);
        Cycle2(50, _lastFrame - 1, 1);
    } else if (_type == ItemDelicate) {
        SetFrame(0, 0);
        Cycle2(66, _lastFrame - 1, 1);
    } else if (_type == ItemUnswappable) {
        SetFrame(0, 0);
        Cycle(350, 1, 1, 2, 999);
    } else if (_type == ItemUnmatchable) {
        SetFrame(0, 0);
        Cycle(1000, 1, 1, 2, 999);
    } else {
        SetFrame(1, 0);
        Cycle(610, 1, 1, 2, 999);
    }
    if (_board->UseGameCastForOrbelsFallOffAnimation()) MoveToGameCast();
    ChangeState(kLeaveBottom2, Rand(50, 150));
}

void OrbelItem::LeaveBottomFall()
{
    const bool special = _removeAfterMatch;
    const int d = _type == ItemUnmatchable ? Rand(500, 800) : 0;
    const bool stays = ((_type == ItemWhitePearl || _type == ItemRemoveDynamic) && special) ||
                       ((_type == ItemWarming || _type == ItemDelicate) && !special);
    if (_type == ItemUnmatchable) {
        ChangeState(kUnmatchableWobble, Rand(1, 600));
        return;
    }
    if (!stays) MoveTo(GetX(), 610, static_cast<unsigned>(500 + d), 8, 1.0f, 100);
    if (_type == ItemRemoveDynamic && special) {
        // The stone takes its square down with it.
        OrbelSpace* space = _space;
        if (space && space->Item() == this) space->SetItem(nullptr);
        if (space && space->ItemType() == ItemNone) _board->RemoveSpace(space);
        _space = nullptr;
        Land();
    }
    ChangeState(kLeaveBottom3, 500 + d);
}

// --- hints, hover, idle animations -----------------------------------------------

void OrbelItem::OnMouseOver(int /*x*/, int /*y*/, bool over)
{
    if (!_board->SwapsAllowed() || IsDragging() || !_space || _space->Kind() == KindPreview) return;
    const int dir = _type == ItemMonkey ? -1 : 1;
    if (!over) {
        _hoverClock = 0;
        _hoverPlayed = false;
        // A hover frame on show plays back to rest.
        if (IsVisible() && !_hinting && GetNumFrames() > 1 && GetFrame() != 0 && _type != ItemWarming) {
            StopLooping(GetFrame());
            Cycle(150, 1, -dir, 3, 0);
        }
    } else if (IsVisible() && !_hinting && !_hoverPlayed && GetAnimation() == kNoFrameAnimation && _iceKind == 0) {
        const unsigned now = _parentScript ? _parentScript->GetFrameTime() : GetCurTime();
        if (_hoverClock == 0) {
            _hoverClock = now == 0 ? 1 : now;
        } else if (now - _hoverClock > kHoverDelayMs) {
            // Once for each time the pointer comes over the item.
            _hoverPlayed = true;
            _hoverCycle = true;
            _hoverClock = 0;
            SetFrame(0, 0);
            Cycle(100, 1, dir, 3, _mouseOverLastFrame);
        }
    }
    OrbelMarker* marker = _board->GetMarker();
    if (marker && marker->GetMarkerState() == 2 && _board->MarkerReset()) {
        marker->SetMarkerState(0);
        marker->Move(-10000, -10000, true);
        _board->SetMarkerReset(false);
    }
}

void OrbelItem::OnCycle(double fraction)
{
    // The hover's own cycle sounds as it arrives; the item's other cycles
    // (idle, falls) stay silent.
    if (fraction < 1.0 || !_hoverCycle) return;
    _hoverCycle = false;
    const bool deepBuried = _space && _space->Kind() == KindBuried3;
    if (!deepBuried && !_buriedAnimating && !_board->ItemsFadedOut() && _board->IsInPlay())
        Sound::PlayOneOf(u"AU_ORBEL_MOUSE_OVER", nullptr, -1, 1, false);
    _buriedAnimating = false;
}

void OrbelItem::UpdateHover(int x, int y)
{
    // Over the item's column of its space: the whole cell, whatever the
    // picture's offset while it animates.
    if (!_space) return;
    const bool over = x >= _space->GetX() && x < _space->GetX() + OrbelBoard::kCellSize && y >= _space->GetY() &&
                      y < _space->GetY() + OrbelBoard::kCellSize;
    // While the pointer stays off, nothing changes: the hover only plays
    // back once, when the pointer leaves.
    if (over || _pointerOver) OnMouseOver(x, y, over);
    // A pointer that left ends the hover waiting for it, even while swaps
    // are refused (the item then ignores the pointer): the next visit waits
    // and plays afresh, and no hover stays due for an item not under it.
    if (!over) {
        _hoverClock = 0;
        _hoverPlayed = false;
    }
    _pointerOver = over;
}

void OrbelItem::CatchInCatcher(OrbelSpace* space)
{
    if (_type == ItemDelicate && space && space->HasCatcherTop()) PlaySound(u"AU_DELICATE_CAUGHT");
    _space = space;
}

void OrbelItem::PlayLandingEffect()
{
    if (_type == ItemWarming || !_space) return;
    if (_type == ItemDelicate && _space->Kind() == KindCatcher) return;
    if (_space->Kind() == KindPreview) return;
    Cast* cast = _board->GetNestedCast();
    CastMemberImage* dust = _board->StartEffect(OrbelBoard::kItemDust, cast, 0, GetX(), GetY(), nullptr);
    if (dust) dust->SetPriority(65);
}

void OrbelItem::PlayBuriedIdle(bool deep)
{
    if (_revealRunning) return;
    if (!deep) ContinueAnimation(Resources::GetCfg(u"CFG_BURIEDRANDOMANIMS"), this, 100, 1);
    _buriedAnimating = true;
}

void OrbelItem::PlayCreatureIdle()
{
    if (_type == ItemMonkey && _space && _space->HasClosedTrap()) {
        _space->PlayTrapIdle();
        return;
    }
    if (GetAnimation() != kNoFrameAnimation) return;
    SetFrame(1, 0);
    Cycle(250 + RuntimeRandom::Next() * 251 / 32768, 2, 1, 1, 0);
}

void OrbelItem::StartIceMelt()
{
    if (!_iceBottom || !_iceTop) return;
    _melting = true;
    _iceCues = 0;
    ConfigFile* ice = Resources::GetCfg(u"CFG_ICE");
    _iceBottom->ContinueAnimation(ice, this, 10, 1);
    _iceTop->ContinueAnimation(ice, this, 20, 1);
    if (!ice) ChangeState(kIceGone);
}

void OrbelItem::StartSpecialAnimation()
{
    OrbelBoard* b = _board;
    Cast* screen = b ? b->GetCast() : nullptr;
    if (!b || b->IsHeadless()) return;
    const Pt board(b->GetX(), b->GetY());
    switch (_type) {
    case ItemBonusCoin:
    case ItemSilverCoin: {
        OrbelBoardScript* play = b->GetScript();
        const bool silver = _type == ItemSilverCoin;
        // A flight under way shows this coin too when it arrives: the coin
        // was counted with it when the run was matched.
        if (b->CoinFlight()) return;
        // The coins stop flying once the last goal lock opened, and during
        // the tally; the counter shows the count without them.
        if ((play && play->IsTallyRunning()) || (silver && b->HasGoalLocks() && b->AllGoalLocksOpen())) {
            if (silver) b->ShowSilverCoinCount(false);
            return;
        }
        const bool onPanel = silver ? b->SilverCoinsPlaceToPanel() : b->SpecialPlaceToPanel();
        const Pt dest = b->GetDefinitionPoint(silver ? u"silverCoinsDestPos" : u"specialCoinAnimDestPos");
        const Pt base = onPanel && b->GetPanel() ? b->PanelPosition() : board;
        StartCoinFlight(Pt(board.x + GetX(), board.y + GetY()), Pt(base.x + dest.x, base.y + dest.y));
        break;
    }
    case ItemTimePiece: {
        OrbelTimer* timer = b->GetOrbelTimer();
        Timer* countdown = b->GetCountdown();
        if (!countdown || !countdown->Started()) return;
        Cast* timerCast = timer ? timer->GetCast() : nullptr;
        AnimationManager* host = timerCast ? timerCast->GetAnimationManager() : nullptr;
        CastMemberAnimationManager* panel = host ? host->GetOwner() : nullptr;
        if (!timer || !screen || !timer->IsVisible()) {
            // Nowhere to fly: the time goes on the timer at once.
            b->AddTimeToTimer(static_cast<unsigned>(b->GetAddTime()) * 1000u);
            return;
        }
        // The timer stands on the panel, or on the board's own screen.
        const Pt origin = panel && panel != b ? Pt(panel->GetX(), panel->GetY()) : board;
        auto* flight = new CastMemberImage(screen, TextFormat::Format(u"img_item%dm1", _type), 0, 0, 5, false);
        flight->SetName(u"Special Add Time Animation");
        flight->SetID(kAddTimeId);
        flight->UseTransparency(true);
        flight->CenterAt(board.x + GetX() + GetW() / 2, board.y + GetY() + GetH() / 2, true);
        flight->SetFrame(1, 0);
        flight->Loop(667);
        flight->Show();
        flight->SetCueListener(b->GetScript());
        flight->SetMoveCue();
        const int x = origin.x + timer->GetX() + timer->GetW() / 2 - flight->GetW() / 2;
        const int y = origin.y + timer->GetY() + timer->GetH() / 2 - flight->GetH() / 2;
        flight->MoveTo(x, y, 367, 2, 1.0f, 100);
        break;
    }
    case ItemExclusive: {
        if (_companion || !GetCast()) return;
        auto* glow = new CastMemberImage(GetCast(), TextFormat::Format(u"img_item%dm2", _type), GetX() - 25, GetY() - 25,
                                         5, false);
        glow->SetName(u"Special Exclusive Glow Animation");
        glow->SetID(kSparkleId);
        glow->UseTransparency(true);
        glow->SetAlpha(256);
        glow->SetFrame(1, 0);
        glow->Show();
        glow->Cycle(800, 1, 1, 2, 999);
        glow->SetCueListener(this);
        glow->SetTimeCue(800);
        _companion = glow;
        break;
    }
    default:
        break;
    }
}

bool OrbelItem::TakeSparkle(CastMember* sparkle)
{
    for (CastMember*& slot : _sparkles) {
        if (slot) continue;
        slot = sparkle;
        return true;
    }
    return false;
}

void OrbelItem::StartCoinFlight(const Pt& from, const Pt& to)
{
    Cast* screen = _board ? _board->GetCast() : nullptr;
    if (!screen) return;
    CueListener* play = _board->GetScript();
    _board->SetCoinFlight(true);
    // The member copies the image sets' picture.
    auto* coin = new CastMemberImage(screen, static_cast<Image*>(nullptr), from.x, from.y, 5, false);
    coin->SetName(u"Special Coin Animation");
    coin->SetID(kCoinFlightId);
    coin->SetImage(_explodeImage);
    coin->UseTransparency(true);
    coin->SetScale(0.5f, 0.0f);
    coin->SetAlpha(256);
    coin->SetFrame(2, 0);
    coin->Show();
    coin->FadeOut(64, 350, nullptr);
    coin->SetCueListener(play);
    coin->SetMoveCue();
    coin->MoveTo(to.x, to.y, 370, 2, 1.0f, 100);
    // The hidden twin arrives first: its arrival is what counts the coin.
    auto* counted = new CastMemberImage(screen, static_cast<Image*>(nullptr), from.x, from.y, 5, false);
    counted->SetName(u"Special Coin Animation Hided");
    counted->SetID(kCoinFlightId);
    counted->Hide();
    counted->SetCueListener(play);
    counted->SetMoveCue();
    counted->MoveTo(to.x, to.y, 100, 2, 1.0f, 100);
}

// --- the unmatchable orbel's flight back -----------------------------------------

void OrbelItem::StartUnmatchableFlyBack(OrbelSpace* home)
{
    _flying = true;
    SetImageKeep(_game ? _game->GetExtraImage1(_type) : nullptr);
    SetFrame(0, 0);
    SetPriority(GetPriority() - 5);
    ShiftBy(-20, -20);
    Cycle(250, 1, 1, 3, 8);
    _returnPoint = home ? Pt(home->GetX() - 20, home->GetY() - 20) : Pt(GetX(), GetY());
    _hasReturnPoint = true;
    SetTimeCue(250);
}

bool OrbelItem::FlyBackCue(int code)
{
    if (code == 2 && _flying && _hasReturnPoint) {
        Cycle(500, 1, 1, 3, 23);
        MoveTo(_returnPoint.x, _returnPoint.y, 500, 0, 1.0f, 100);
        _hasReturnPoint = false;
        SetMoveCue();
        return true;
    }
    if (code == 1 && _flying) {
        _flying = false;
        Cycle(250, 1, 1, 2, 999);
        SetTimeCue(250);
        return true;
    }
    if (code == 2 && !_flying && _type == ItemUnmatchable) {
        SetImageKeep(_game ? _game->GetItemImage(_type) : nullptr);
        SetFrame(0, 0);
        SetPriority(GetPriority() + 5);
        ShiftBy(20, 20);
        return true;
    }
    return false;
}

// --- casts, moves, priority ------------------------------------------------------------

void OrbelItem::SetCast(Cast* cast)
{
    if (!cast) {
        RemoveIce();
        for (CastMember** m : {&_companion, &_sparkles[0], &_sparkles[1], &_sparkles[2]}) {
            if (!*m) continue;
            (*m)->Hide();
            Cast::SafeDelete((*m)->GetCast(), *m);
            *m = nullptr;
        }
    }
    CastMemberImage::SetCast(cast);
}

void OrbelItem::MoveToGameCast()
{
    Cast* game = _board->GetGameCast();
    if (!game || game == GetCast()) return;
    const int x = GetX() + _board->GetX();
    const int y = GetY() + _board->GetY();
    _savedCast = GetCast();
    _savedPriority = GetPriority();
    // The item stays the board's to delete: it leaves the game cast with a
    // plain removal, never a release.
    DeleteOnRemovedFromCast(false);
    CastMemberImage::SetCast(game);
    DeleteOnRemovedFromCast(true);
    Move(x, y, true);
    SetPriority(_board->GetPriority() - 1);
}

void OrbelItem::ReturnToOwnCast()
{
    if (!_savedCast) return;
    const int x = GetX() - _board->GetX();
    const int y = GetY() - _board->GetY();
    Cast* own = _savedCast;
    _savedCast = nullptr;
    DeleteOnRemovedFromCast(false);
    CastMemberImage::SetCast(own);
    DeleteOnRemovedFromCast(true);
    Move(x, y, true);
    SetPriority(_savedPriority);
}

void OrbelItem::Show()
{
    if (GetImage() && GetW() > 0 && GetH() > 0) CastMemberImage::Show();
}

void OrbelItem::FollowMe(int x, int y)
{
    for (CastMember* sparkle : _sparkles)
        if (sparkle) sparkle->MoveTo(x, y, 256, 2, 1.0f, 100);
    if (_companion) _companion->MoveTo(x - 25, y - 25, 256, 2, 1.0f, 100);
}

void OrbelItem::Move(int x, int y, bool notify)
{
    CastMemberImage::Move(x, y, notify);
    if (_companion || _sparkles[0] || _sparkles[1] || _sparkles[2]) FollowMe(x, y);
}

void OrbelItem::MoveTo(int x, int y, unsigned ms, TimeTransform type, float factor, int n)
{
    CastMemberImage::MoveTo(x, y, ms, type, factor, n);
    if (_companion || _sparkles[0] || _sparkles[1] || _sparkles[2]) FollowMe(x, y);
}

void OrbelItem::SetPriority(int priority, bool allowBelowOne)
{
    if (_iceBottom) _iceBottom->SetPriority(priority + 1, allowBelowOne);
    if (_iceTop) _iceTop->SetPriority(priority - 1, allowBelowOne);
    CastMemberImage::SetPriority(priority, allowBelowOne);
}

// --- cues ---------------------------------------------------------------------------

void OrbelItem::Cue(CastMember* member, int code, int value)
{
    for (CastMember*& sparkle : _sparkles) {
        if (member && member == sparkle && code == 1) {
            StartSpecialAnimation();
            sparkle->Hide();
            Cast::SafeDelete(sparkle->GetCast(), sparkle);
            sparkle = nullptr;
            return;
        }
    }
    if (member && member == _companion && code == 2) {
        _companion->Hide();
        Cast::SafeDelete(_companion->GetCast(), _companion);
        _companion = nullptr;
        return;
    }
    if (code == 12 && _space && IsBuriedKind(_space->Kind())) {
        SetFrame(0, 0);
        return;
    }
    (void)value;
    ChangeState(GetState() + 1);
}

void OrbelItem::CuePoint(CastMember* /*member*/, int /*code*/, int point)
{
    switch (point) {
    case 1: {
        const bool stays = _iceHitMark || _unburiedMark || _iceShatteredMark;
        if (!stays && _space && _space->Item() == this) _space->SetItem(nullptr);
        Land();
        if (!stays) LeaveCast();
        _revealRunning = false;
        break;
    }
    case 2:
        Land();
        _peeledMark = false;
        _revealRunning = false;
        break;
    case 10:
    case 20:
        if (++_iceCues >= 2) {
            _iceCues = 0;
            ChangeState(kIceGone);
        }
        break;
    default:
        break;
    }
}
