/*
 * Draws the fold through the texture mapper, which is given types 8 to 11 as 1 to 4.
 */
#include "stage/ImageTransformCornerBend.h"

#include "stage/TextureMap.h"

ImageTransformCornerBend::ImageTransformCornerBend(CastMemberImage* owner, int type) : ImageTransform(owner, type)
{
    SetName(u"ImageTransformCornerBend");
    UsePercentLimits();
}

SDL_Surface* ImageTransformCornerBend::Apply(TextureMap& map, int n, SDL_Surface* s)
{
    return map.DrawCornerBend(n, s, _type - 7);
}
