/*
 * Moves the marker onto a target space and runs its flash: state 1 resets the frame counter, and
 * state 2 shows one frame and enters itself again after a delay of 100.
 */
#include "board/OrbelMarker.h"

#include "board/OrbelSpace.h"

OrbelMarker::OrbelMarker(Cast* cast, Image* image) : CastMemberImage(cast, image, kParked, kParked, kPriority, false)
{
    SetName(u"Marker");
    AllowInput(false);
    AllowDragging(false);
    UseTransparency(true);
}

void OrbelMarker::SetTarget(OrbelSpace* space)
{
    _target = space;
    if (!space) return;
    Move(space->GetX(), space->GetY(), true);
    Show();
    StartFlash();
}

void OrbelMarker::Park()
{
    // State 0 matches no branch of DoState, which ends the flash.
    ChangeState(0);
    Move(kParked, kParked, true);
    _markerState = kStateParked;
}

void OrbelMarker::DoState(int state)
{
    // The four frames cycle for as long as the marker is shown.
    if (state == 1) {
        _frameCounter = 0;
        ChangeState(2);
    } else if (state == 2) {
        SetFrame(_frameCounter, 0);
        _frameCounter = (_frameCounter + 1) % 4;
        ChangeState(2, 100);
    }
}
