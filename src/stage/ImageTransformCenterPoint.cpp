/*
 * Draws through the texture mapper's triangles; the limit of 98 keeps a bouncing run short of 100,
 * which counts as 0.
 */
#include "stage/ImageTransformCenterPoint.h"

#include "stage/TextureMap.h"

ImageTransformCenterPoint::ImageTransformCenterPoint(CastMemberImage* owner, int type) : ImageTransform(owner, type)
{
    SetName(u"ImageTransformCenterPoint");
    UsePercentLimits();
}

SDL_Surface* ImageTransformCenterPoint::Apply(TextureMap& map, int n, SDL_Surface* s)
{
    return map.DrawQuadTriangles(n, s, _type);
}
