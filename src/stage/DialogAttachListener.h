// Told when a dialog attaches to a cast or leaves it; isTop (wasTop) says
// whether it is (was) the second dialog opened over the first.
#pragma once

class DialogMember;

class DialogAttachListener {
public:
    virtual ~DialogAttachListener() = default;
    virtual void DialogAttached(DialogMember* /*dialog*/, int /*id*/, bool /*isTop*/) {}
    virtual void DialogDetached(DialogMember* /*dialog*/, int /*id*/, bool /*wasTop*/) {}
};
