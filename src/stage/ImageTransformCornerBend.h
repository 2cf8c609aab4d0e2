// ImageTransformCornerBend folds the top-left corner of its member's picture
// in along the diagonal, by degree (modulo 100); types 8 to 11 act alike.
#pragma once

#include "stage/ImageTransform.h"

class ImageTransformCornerBend : public ImageTransform {
public:
    ImageTransformCornerBend(CastMemberImage* owner, int type);

protected:
    int EffectAmount() override { return Amount(_degree, 100); }
    SDL_Surface* Apply(TextureMap& map, int n, SDL_Surface* s) override;
};
