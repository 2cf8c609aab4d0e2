// Told of mouse moves (and drags) before the cast sees them; answering true
// swallows the event.
#pragma once

class MouseMoveListener {
public:
    virtual ~MouseMoveListener() = default;
    virtual bool MouseMoved(int /*x*/, int /*y*/) { return false; }
    virtual bool MouseDragged(int /*x*/, int /*y*/) { return false; }
};
