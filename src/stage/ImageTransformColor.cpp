/*
 * Passes the degree to the texture mapper's colour pass, with limits and a modulus that depend on
 * the type.
 */
#include "stage/ImageTransformColor.h"

#include "stage/TextureMap.h"

ImageTransformColor::ImageTransformColor(CastMemberImage* owner, int type) : ImageTransform(owner, type)
{
    SetName(u"ImageTransformColor");
    UsePercentLimits();
    // The minimum is 1 because amount 0 means no effect: the picture would show whole instead of
    // clear.
    if (type == TextureMap::kFade) {
        _modulus = 256;
        _degree = 256.0f;
        _maximum = 256.0f;
        _minimum = 1.0f;
    }
}

int ImageTransformColor::EffectAmount()
{
    // A fade at its full 256 is opaque: the picture stays as it is.
    if (_type == TextureMap::kFade && _degree >= float(_modulus) && _degree < float(_modulus + 1))
        return 0;
    return Amount(_degree, _modulus);
}

SDL_Surface* ImageTransformColor::Apply(TextureMap& map, int n, SDL_Surface* s)
{
    return map.DrawColorOrAlpha(n, s, _type);
}
