// A space's overlays: the monkey trap that catches and lets go a monkey,
// the goal lock and the padlock with their openings, the catcher column and
// the tunnel exits. On a drawn board each overlay is a member over the
// space whose animation states the image sets' configurations give
// ("CFG_MONKEYTRAP", "CFG_GOALLOCK", "CFG_PADLOCK"); the cue points of those
// animations end a release or an opening. Without a member or its
// animation (a headless board, a missing configuration) the board ends the
// release or opening at its next frame instead.

#include "board/GoalLock.h"
#include "board/MonkeyTrap.h"
#include "board/OrbelBoard.h"
#include "board/OrbelCatcher.h"
#include "board/OrbelGame.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/Padlock.h"
#include "core/ConfigFile.h"
#include "core/RuntimeRandom.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

void OrbelSpace::RemoveOverlay(CastMemberImage*& member) { OrbelBoard::DropMember(member); }

Cast* OrbelSpace::OverlayCast() const
{
    if (GetCast()) return GetCast();
    return _board->GetNestedCast();
}

Pt OrbelSpace::OverlayOffset(const wstring16& key)
{
    ConfigFile* orbel = Resources::GetCfg(u"CFG_ORBEL");
    return orbel ? orbel->ValueAsPoint(u"spacesitems", key, Pt(0, 0)) : Pt(0, 0);
}

// --- the monkey trap --------------------------------------------------------------

void OrbelSpace::CreateMonkeyTrap()
{
    _hasMonkeyTrap = true;
    _trapOpen = true;
    _trapEscapeState = false;
    _trappedMonkey = nullptr;
    Cast* cast = OverlayCast();
    if (!cast) return;
    RemoveOverlay(_monkeyTrap);
    const Pt offset = OverlayOffset(u"monkeytrapoffset");
    _monkeyTrap = new MonkeyTrap(GetX() + offset.x, GetY() + offset.y, this, cast, u"img_space3_trap", GetPriority() - 1);
    _monkeyTrap->Show();
}

void OrbelSpace::ShowMonkeyTrap()
{
    if (_monkeyTrap) _monkeyTrap->Show(true);
}

void OrbelSpace::TrapMonkey()
{
    _trapOpen = false;
    _trapEscapeState = false;
    _trappedMonkey = nullptr;
    if (_item) _item->Hide();
    if (_monkeyTrap) _monkeyTrap->ContinueAnimation(Resources::GetCfg(u"CFG_MONKEYTRAP"), nullptr, MonkeyTrap::kStateTrapped, 1);
    PlaySound(u"AU_MONKEY_TRAPPED");
}

void OrbelSpace::ReleaseMonkey(OrbelItem* monkey)
{
    // Open from here on: a monkey that breaks on the trap once it is out
    // breaks for good instead of being caught again.
    _trapOpen = true;
    _trappedMonkey = monkey;
    _trapSettled = 0;
    ConfigFile* trap = Resources::GetCfg(u"CFG_MONKEYTRAP");
    if (_monkeyTrap && trap)
        _monkeyTrap->ContinueAnimation(trap, this, MonkeyTrap::kStateEscape, 1);
    else
        _board->QueueTrapRelease(this);
}

void OrbelSpace::EndMonkeyRelease()
{
    if (_item && _item->Type() == ItemMonkey) _item->Show();
    _trapSettled = 1;
    if (_trappedMonkey) {
        _trappedMonkey->Show();
        _trappedMonkey->ChangeState(_trapEscapeState ? 6 : 1);
    }
    _trapEscapeState = false;
    _trappedMonkey = nullptr;
    PlaySound(u"AU_MONKEY_ESCAPED");
}

void OrbelSpace::PlayTrapIdle()
{
    if (_monkeyTrap) _monkeyTrap->ContinueAnimation(Resources::GetCfg(u"CFG_MONKEYTRAP"), nullptr, MonkeyTrap::kStateIdle, 1);
}

// --- the catcher column -------------------------------------------------------------

void OrbelSpace::CreateCatcherColumn()
{
    _hasCatcherTop = true;
    Cast* cast = OverlayCast();
    if (!cast) return;
    CastMemberImage* top = _catcherTop;
    _catcherTop = nullptr;
    RemoveOverlay(top);
    RemoveOverlay(_catcherBottom);
    const Pt offset = OverlayOffset(TextFormat::Format(u"catchercol%doffset", _column + 1));
    const int x = GetX() + offset.x;
    const int y = GetY() + offset.y;
    _catcherTop = new OrbelCatcher(cast, TextFormat::Format(u"img_space4_%dtop", _column + 1), x, y, GetPriority() - 1, this);
    _catcherTop->Show(false);
    const wstring16 bottom = TextFormat::Format(u"img_space4_%dbottom", _column + 1);
    if (!Resources::GetImageResource(bottom)) return;
    _catcherBottom = new CastMemberImage(cast, bottom, x, y, GetPriority() - 1, false);
    _catcherBottom->DeleteOnRemovedFromCast(true);
    _catcherBottom->Show();
    Hide();
}

// --- the goal lock ----------------------------------------------------------------------

void OrbelSpace::CreateGoalLock()
{
    _hasGoalLock = true;
    _goalLockDue = false;
    _goalLockOpening = false;
    Cast* cast = OverlayCast();
    if (!cast) return;
    RemoveOverlay(_goalLock);
    const Pt offset = OverlayOffset(u"goallockoffset");
    _goalLock = new GoalLock(GetX() + offset.x, GetY() + offset.y, this, cast, u"img_space5_goallock", GetPriority() - 1);
    _goalLock->Show();
}

void OrbelSpace::ShowGoalLock()
{
    if (!_goalLock || _goalLockOpening) return;
    _goalLock->Show(true);
    if (_goalLock->GetLooping()) return;
    // The plates start their loops at different times, so they never turn
    // together. The delay is drawn before the speed.
    const int delay = 1000 + RuntimeRandom::Next() * 1001 / 32768;
    const int speed = 80 + RuntimeRandom::Next() * 11 / 32768 - 5;
    _goalLock->Loop(speed, -1, delay, 0);
}

void OrbelSpace::OpenGoalLock()
{
    _goalLockDue = false;
    _goalLockOpening = true;
    PlaySound(u"AU_LOCK_UNLOCKED");
    Cast* cast = OverlayCast();
    ConfigFile* locks = Resources::GetCfg(u"CFG_GOALLOCK");
    if (!cast || !locks) {
        _board->QueueOpening(this);
        return;
    }
    RemoveOverlay(_goalLock);
    const Pt offset = OverlayOffset(u"goallockoffset");
    _goalLock = new GoalLock(GetX() + offset.x, GetY() + offset.y, this, cast, u"img_space5_unlocked", GetPriority() - 1);
    _goalLock->Show();
    _goalLock->ContinueAnimation(locks, this, GoalLock::kStateOpening, 1);
}

// --- the padlock -------------------------------------------------------------------------

void OrbelSpace::CreatePadlock()
{
    _hasPadlock = true;
    _padlockDue = false;
    _padlockOpening = false;
    Cast* cast = OverlayCast();
    if (!cast) return;
    RemoveOverlay(_padlock);
    const Pt offset = OverlayOffset(u"padlockoffset");
    auto* padlock = new Padlock(GetX() + offset.x, GetY() + offset.y, this, cast, u"img_space9_padlock", GetPriority() - 1);
    _padlock = padlock;
    padlock->Show();
    padlock->CreateShake(u"img_space9_shake");
}

void OrbelSpace::OpenPadlock()
{
    _padlockDue = false;
    _padlockOpening = true;
    // The key leaves with the opening.
    if (_item && _item->Type() == ItemKey) {
        _board->ReleaseItem(_item);
        _item = nullptr;
    }
    if (_itemType == ItemKey) _itemType = ItemEmpty;
    PlaySound(u"AU_KEYS_UNLOCK");
    Cast* cast = OverlayCast();
    ConfigFile* padlocks = Resources::GetCfg(u"CFG_PADLOCK");
    if (!cast || !padlocks) {
        _board->QueueOpening(this);
        return;
    }
    RemoveOverlay(_padlock);
    const Pt offset = OverlayOffset(u"padlockunlockedoffset");
    _padlock = new Padlock(GetX() + offset.x, GetY() + offset.y, this, cast, u"img_space9_unlocked", GetPriority() - 1);
    _padlock->Show();
    _padlock->ContinueAnimation(padlocks, this, Padlock::kStateOpening, 1);
}

void OrbelSpace::RemoveOpeningOverlay()
{
    if (_goalLockOpening) RemoveOverlay(_goalLock);
    if (_padlockOpening) RemoveOverlay(_padlock);
}

// --- tunnels ------------------------------------------------------------------------------

void OrbelSpace::SetTunnel(const Pt& exit1, const Pt& exit2, const Pt& exit3, bool twoWay)
{
    _tunnelExits[0] = exit1;
    _tunnelExits[1] = exit2;
    _tunnelExits[2] = exit3;
    _tunnelChosenExit = -1;
    _showsGold = _showsSilver = _showsExclusive = false;
    _isTunnel = true;
    // A tunnel end has no first exit; it is never two-way.
    _tunnelEnd = exit1.x < 0;
    _tunnelTwoWay = twoWay && !_tunnelEnd;
    Image* picture = _game ? _game->GetTunnelImage(_tunnelEnd ? 2 : (_tunnelTwoWay ? 1 : 0)) : nullptr;
    if (!GetCast() || !picture) return;
    const bool visible = IsVisible();
    SetImage(picture);
    SetFrame(0, 0);
    SetPriority(kLookPriority);
    UseTransparency(true);
    Show(visible);
}
