// Told when a member that left its cast is released at the end of the frame;
// deleted says whether the member deletes itself right after the call.
#pragma once

class CastMember;

class RemoveListener {
public:
    virtual ~RemoveListener() = default;
    virtual void Remove(CastMember* /*member*/, bool /*deleted*/) {}
};
