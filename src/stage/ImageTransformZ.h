// ImageTransformZ turns its member's picture like a card: types 1 (and any
// number below 1) and 3 about the horizontal axis, 2 and 4 about the vertical
// one; 3 and 4 show the picture's own reverse past 90 degrees, 1 and 2 show
// the member's back picture there when it has one.
#pragma once

#include "stage/ImageTransform.h"

class ImageTransformZ : public ImageTransform {
public:
    ImageTransformZ(CastMemberImage* owner, int type);

    bool UseBack() override;

protected:
    int EffectAmount() override;
    SDL_Surface* Apply(TextureMap& map, int n, SDL_Surface* s) override;

private:
    // Types 1 and 2 (and below) may show the member's back picture.
    bool TakesBackPicture() const { return _type <= 2; }
    // This transform itself turns far enough to show the back picture.
    bool ShowsBack();
};
