/*
 * Schedules a transition on its manager, swaps the cast's background and passes the begin and end
 * on to the listener. The cast is looked up through the manager at each swap, so without a manager
 * or a cast nothing is replaced. Deleting the old picture depends on the flag set beforehand and
 * on who owns that picture.
 */
#include "stage/ScreenTransition.h"

#include "core/CueListener.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/Image.h"

ScreenTransition::ScreenTransition(AnimationManager* manager, Image* image, int time, CueListener* listener)
    : _manager(manager), _image(image), _time(time), _listener(listener)
{
}

ScreenTransition::~ScreenTransition()
{
    // Another transition may have been scheduled since, and it must stay in place.
    if (_manager && _manager->GetScreenTransition() == this)
        _manager->ScheduleScreenTransition(nullptr);
}

void ScreenTransition::Start()
{
    if (_manager)
        _manager->ScheduleScreenTransition(this);
}

void ScreenTransition::SetBackgroundImage(Image* image)
{
    Cast* cast = _manager ? _manager->GetCast() : nullptr;
    if (!cast)
        return;
    Image* previous = cast->GetBackground();
    // A background the cast made is deleted by the cast itself when it is
    // replaced; only one the cast merely showed is deleted here.
    const bool castDeletes = cast->OwnsBackground();
    // The old picture and its ownership are read before this call, which replaces both.
    cast->SetBackground(image);
    // Setting the same picture again must not delete it.
    if (_deletePrevBackground && previous && previous != image && !castDeletes)
        delete previous;
}

void ScreenTransition::DeletePrevBackgroundImageNow()
{
    Cast* cast = _manager ? _manager->GetCast() : nullptr;
    if (!_deletePrevBackground || !cast || !cast->GetBackground())
        return;
    if (cast->OwnsBackground()) {
        cast->DeleteBackground();
        return;
    }
    Image* previous = cast->GetBackground();
    // Detached first, so the cast is not left pointing at a deleted picture.
    cast->SetBackground(nullptr);
    delete previous;
}

void ScreenTransition::SetTimeTransform(TimeTransform type, float factor)
{
    _easing.type = type;
    _easing.factor = factor;
    _easing.table = TimeTransformTables::ForType(type, _easing.n);
}

void ScreenTransition::TransitionBegin()
{
    if (_listener)
        _listener->ScreenTransitionBegun();
}

void ScreenTransition::TransitionEnded()
{
    if (_listener)
        _listener->ScreenTransitionEnded();
}
