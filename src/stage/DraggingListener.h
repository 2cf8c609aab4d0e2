// Told when a member's drag starts, steps and ends. notAccepted in
// EndDragging is true when no receiver took the drop.
#pragma once

class CastMember;

class DraggingListener {
public:
    virtual ~DraggingListener() = default;
    virtual void StartDragging(CastMember* /*member*/) {}
    virtual void EndDragging(CastMember* /*member*/, bool /*notAccepted*/) {}
    virtual void OnDrag(CastMember* /*member*/) {}
};
