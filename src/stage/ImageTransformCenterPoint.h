// ImageTransformCenterPoint moves or deepens the middle of its member's
// picture: type 5 pinches it, 6 bulges it, 7 opens the picture from the
// middle, by degree percent (the degree counts modulo 100).
#pragma once

#include "stage/ImageTransform.h"

class ImageTransformCenterPoint : public ImageTransform {
public:
    ImageTransformCenterPoint(CastMemberImage* owner, int type);

protected:
    int EffectAmount() override { return Amount(_degree, 100); }
    SDL_Surface* Apply(TextureMap& map, int n, SDL_Surface* s) override;
};
