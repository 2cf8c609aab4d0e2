// ScreenTransitionCrossFade, the engine's one screen transition: the old
// screen, copied into the fade canvas as the transition begins, fades out
// while the new background picture fades in over black, both following the
// manager's master alpha as its fade-out runs.
#pragma once

#include <SDL/SDL.h>

#include "stage/ScreenTransition.h"

class FadeCanvas;

class ScreenTransitionCrossFade : public ScreenTransition {
public:
    ScreenTransitionCrossFade(AnimationManager* manager, Image* image, int time, CueListener* listener);

    void TransitionBegin() override;
    void DoIt(Canvas* canvas, Rectangle* r) override;
    void TransitionEnded() override;

private:
    FadeCanvas* FadeLayer() const;
    SDL_Surface* PictureSurface() const;

    // The new picture's own alpha setting, given back when the transition
    // ends: it stays the background and must not keep the last fade step.
    Uint32 _pictureAlphaFlags = 0;
    Uint8 _pictureAlpha = 255;
};
