#include "stage/ImageTransformZ.h"

#include "stage/CastMemberImage.h"
#include "stage/TextureMap.h"

ImageTransformZ::ImageTransformZ(CastMemberImage* owner, int type) : ImageTransform(owner, type)
{
    SetName(u"ImageTransformZ");
}

bool ImageTransformZ::ShowsBack()
{
    // The angle as drawn (the targets of timed turns are negative), so a
    // turn either way shows the back over the same half of the circle.
    const int n = Amount(_degree, 360);
    return TakesBackPicture() && _owner && _owner->GetBackImage() && n > 90 && n <= 270;
}

bool ImageTransformZ::UseBack()
{
    return ImageTransform::UseBack() || ShowsBack();
}

int ImageTransformZ::EffectAmount()
{
    const int n = Amount(_degree, 360);
    // The picture given is then already the back one: turn it from its front.
    return n != 0 && ShowsBack() ? (n + 180) % 360 : n;
}

SDL_Surface* ImageTransformZ::Apply(TextureMap& map, int n, SDL_Surface* s)
{
    switch (_type) {
    case 2: return map.RotateOnYAxis(n, kViewingDistance, s, false);
    case 3: return map.RotateOnXAxis(n, kViewingDistance, s, true);
    case 4: return map.RotateOnYAxis(n, kViewingDistance, s, true);
    default: return map.RotateOnXAxis(n, kViewingDistance, s, false);
    }
}
