// ImageTransformColor runs the texture mapper's colour pass over its
// member's picture: type 12 dissolves with period degree, 13 moves degree
// percent towards grey (99 sepia), 17 fades (alpha x (degree - 1) / 255,
// counting down from 256, which leaves the picture as it is); other types
// copy the picture unchanged.
#pragma once

#include "stage/ImageTransform.h"

class ImageTransformColor : public ImageTransform {
public:
    ImageTransformColor(CastMemberImage* owner, int type);

    int GetModulus() const { return _modulus; }

protected:
    int EffectAmount() override;
    SDL_Surface* Apply(TextureMap& map, int n, SDL_Surface* s) override;

private:
    int _modulus = 100;   // the degree counts modulo this
};
