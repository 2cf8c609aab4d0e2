// Stand-in for the member that hosts a nested AnimationManager: only the
// hooks a nested manager calls on its host. The nested-screen member (its
// own surface, scaling and painting) replaces it.
#pragma once

#include "stage/CastMember.h"

class Event;

class CastMemberAnimationManager : public CastMember {
public:
    CastMemberAnimationManager(Cast* cast, int x, int y, int priority) : CastMember(cast, x, y, priority)
    {
        SetName(u"CastMemberAnimationManager");
    }
    ~CastMemberAnimationManager() override = default;

    int GetClassMemberType() const override { return 12; }
    // Maps a point already in the nested screen's space; nothing by default.
    virtual void TransmogrifyCoordinates(int& /*x*/, int& /*y*/) {}
    virtual bool MouseEventFilter(Event* /*event*/) { return true; }
    virtual bool JoystickEventFilter(Event* /*event*/) { return true; }
    // The nested screen finished painting; the host copies the changed areas.
    virtual void SceneRendered() {}
    // The cast at the top of the chain of nested screens holding this member;
    // the framework animates the nested screen only while that is the
    // primary screen's current cast.
    virtual Cast* GetTopmostCast() const { return GetCast(); }
    // Whether the nested screen may paint and take input now.
    virtual bool Active() const { return true; }
};
