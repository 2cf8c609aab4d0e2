// Receiver is a drop target: the cast asks it whether a point is inside it
// and whether it takes a member dropped or clicked onto it. By default it
// contains no point and accepts nothing.
#pragma once

class CastMember;

class Receiver {
public:
    Receiver() = default;
    virtual ~Receiver() = default;
    Receiver(const Receiver&) {}
    Receiver& operator=(const Receiver&) { return *this; }

    virtual bool ReceiverContains(int /*x*/, int /*y*/) { return false; }
    virtual bool ReceiverAccepts(CastMember* /*member*/, bool /*onDrag*/) { return false; }
    // The member sent to the receiver has arrived.
    virtual void ReceiverMoveEnded(CastMember* /*member*/) {}
};
