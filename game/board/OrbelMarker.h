// The one image that shows which space is selected, or where the gamepad
// cursor stands. It follows its target space and flashes through its four
// frames while shown; parked, it stands off the board. Owned by the board's
// nested cast; the board keeps a plain pointer and removes it itself.
#pragma once

#include "stage/CastMemberImage.h"

class OrbelSpace;

class OrbelMarker : public CastMemberImage {
public:
    static constexpr int kClassMemberType = 102;
    static constexpr int kPriority = 50;
    static constexpr int kParked = -10000;
    // The marker states: parked, the pad cursor, a selection made with the
    // mouse, a selection made with the pad.
    enum : int { kStateParked = 0, kStatePadCursor = 1, kStateMouseSelect = 2, kStatePadSelect = 3 };

    OrbelMarker(Cast* cast, Image* image);

    virtual int GetMarkerState() const { return _markerState; }
    virtual void SetMarkerState(int state) { _markerState = state; }
    // The target space (null: nothing selected); a space brings the marker
    // onto it, shown and flashing.
    virtual void SetTarget(OrbelSpace* space);
    OrbelSpace* GetTarget() const { return _target; }
    virtual void StartFlash() { ChangeState(1); }
    virtual void Park();
    virtual bool IsOnBoard() const { return IsVisible() && GetX() >= 0 && GetY() >= 0; }

    int GetClassMemberType() const override { return kClassMemberType; }
    void DoState(int state) override;

private:
    OrbelSpace* _target = nullptr;   // not owned
    int _markerState = kStateParked;
    int _frameCounter = 0;
};
