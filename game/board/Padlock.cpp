/*
 * Puts a clickable padlock over a space and plays a shake on each press. CreateShake makes the
 * hidden shake image one priority below the padlock, OnMouseDown shows it and starts one cycle,
 * and the cue that ends the cycle comes back to Cue, which hides it again. Taking the padlock off
 * its cast also takes the shake image down.
 */
#include "board/Padlock.h"

#include "board/OrbelSpace.h"
#include "core/CueTypes.h"
#include "stage/Cast.h"

Padlock::Padlock(int x, int y, OrbelSpace* space, Cast* cast, const wstring16& image, int priority)
    : OrbelSpaceOverlay(x, y, space, cast, image, priority, u"Padlock")
{
    AllowInput(true);
    AllowClicks(true);
    AllowDragging(false);
    SetHighestPriorityOnDrag(false);
    SetMouseDownSound(u"AU_PADLOCK_CLICK");
}

void Padlock::CreateShake(const wstring16& image)
{
    if (_shake || !GetCast()) return;
    _shake = new CastMemberImage(GetCast(), image, GetX(), GetY(), GetPriority() - 1, false);
    _shake->UseTransparency(true);
    _shake->Hide();
    _shake->DeleteOnRemovedFromCast(true);
    _shake->SetCueListener(this);
    _shake->SetHighestPriorityOnDrag(false);
}

void Padlock::SetCast(Cast* cast)
{
    if (!cast && _shake) {
        CastMemberImage* shake = _shake;
        // Cleared before the teardown, so a cue the image still sends no longer matches _shake in
        // Cue.
        _shake = nullptr;
        shake->Hide();
        shake->CancelAllCues();
        shake->StopLooping(0);
        shake->SetCueListener(nullptr);
        Cast::SafeDelete(shake->GetCast(), shake);
    }
    OrbelSpaceOverlay::SetCast(cast);
}

void Padlock::OnMouseDown(int x, int y, int button)
{
    // The press is the space's: the padlock only shows that it is shut.
    if (_space) _space->OnMouseDown(x, y, button);
    if (!_shake) return;
    _shake->Show();
    // Set at each press, because the padlock's priority may have changed since CreateShake.
    _shake->SetPriority(GetPriority() - 1);
    _shake->SetCycleCue();
    _shake->Cycle(500, 1, 1, 2, 0);
}

void Padlock::Cue(CastMember* member, int code, int value)
{
    if (member && member == _shake && code == CUE_CYCLE_ENDED) {
        _shake->Hide();
        _shake->SetFrame(0, 0);
        return;
    }
    CastMemberImage::Cue(member, code, value);
}
