// ScreenTransition replaces the background picture of a screen's current
// cast through an animated effect that rides on the manager's fade: Start
// schedules it, the manager's next Render outside a fade begins it with a
// forced fade-out over the transition's time, the cast draws its fade layer
// through DoIt while that fade runs, and the fade's end finishes it. This
// base draws nothing itself. The creator owns the transition; the manager
// only points at it from Start until the fade-out ends. The new picture and
// the listener are not owned.
#pragma once

#include "stage/TimeTransform.h"

class AnimationManager;
class Canvas;
class CueListener;
class Image;
class Rectangle;

class ScreenTransition {
public:
    ScreenTransition(AnimationManager* manager, Image* image, int time, CueListener* listener);
    // A transition still scheduled or running is taken off its manager.
    virtual ~ScreenTransition();
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // The background picture that is replaced is deleted as the new one is
    // installed.
    virtual void DeletePrevBackgroundImage() { _deletePrevBackground = true; }
    virtual void SetBackgroundImage(Image* image);
    virtual void SetTimeTransform(TimeTransform type, float factor);
    virtual void SetTime(int ms) { _time = ms; }
    virtual int GetTime() const { return _time; }
    virtual void SetImage(Image* image) { _image = image; }
    virtual Image* GetImage() const { return _image; }
    // Schedules the transition on its manager.
    virtual void Start();
    virtual void TransitionBegin();
    // Draws the transition over r in place of the fade layer.
    virtual void DoIt(Canvas* /*canvas*/, Rectangle* /*r*/) {}
    virtual void StartAnimationCycle() {}
    virtual void EndAnimationCycle() {}
    virtual void TransitionEnded();
    virtual void SetListener(CueListener* listener) { _listener = listener; }
    virtual CueListener* GetListener() const { return _listener; }

    AnimationManager* GetManager() const { return _manager; }
    const Easing& GetEasing() const { return _easing; }

protected:
    virtual void DeletePrevBackgroundImageNow();

    AnimationManager* _manager;            // not owned
    Image* _image;                         // the new background; not owned
    int _time;                             // ms: the length of the fade-out
    CueListener* _listener;                // not owned
    bool _deletePrevBackground = false;
    Easing _easing;                        // for effects that shape their progress
};
