// Stand-in for a screen transition: the calls the frame and the cast make on
// a transition while it is scheduled or running. The transitions themselves
// replace it; until then no manager ever holds one.
#pragma once

class Canvas;
class Rectangle;

class ScreenTransition {
public:
    virtual ~ScreenTransition() = default;
    virtual void StartAnimationCycle() {}
    virtual void EndAnimationCycle() {}
    virtual void TransitionEnded() {}
    // Draws the transition over r instead of the fade layer.
    virtual void DoIt(Canvas* /*canvas*/, Rectangle* /*r*/) {}
};
