// The image transforms of CastMemberImage: finding or making the member's
// transform of a type, forwarding to it, running the chain each frame, and
// the five numbered keyword chains of the animation states that drive them.
#include "core/ConfigFile.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageTransform.h"
#include "stage/ImageTransformCenterPoint.h"
#include "stage/ImageTransformColor.h"
#include "stage/ImageTransformCornerBend.h"
#include "stage/ImageTransformZ.h"

namespace {

// Types up to 4, negative ones included, go to the first class, 5 to 7 to the second, 8 to 11 to
// the third, and all higher numbers to the last. No number is refused, so the result is never
// null.
ImageTransform* MakeImageTransform(CastMemberImage* owner, int type)
{
    if (type <= 4)
        return new ImageTransformZ(owner, type);
    if (type <= 7)
        return new ImageTransformCenterPoint(owner, type);
    if (type <= 11)
        return new ImageTransformCornerBend(owner, type);
    return new ImageTransformColor(owner, type);
}

}  // namespace

// Asks the chain that hangs from _imageTransform for the type. On a miss, create 0 returns null
// and leaves the member as it was; other values make the transform, which becomes the head of an
// empty chain or is handed to the head as a son.
ImageTransform* CastMemberImage::GetImageTransform(int type, int create)
{
    ImageTransform* t = _imageTransform ? _imageTransform->GetImageTransform(type) : nullptr;
    if (!t) {
        if (create == 0)
            return nullptr;
        t = MakeImageTransform(this, type);
    }
    if (_imageTransform)
        _imageTransform->AddSon(t);
    else
        _imageTransform = t;
    // Reached for a transform that already existed too, so even the getters below wake the member
    // when they find one.
    Wake();
    return t;
}

void CastMemberImage::SetTransformPreset(int type, int index, int value)
{
    // With create 1 the lookup cannot return null, so this and the other setters use the result
    // unchecked.
    GetImageTransform(type, 1)->SetPreset(index, value);
}

void CastMemberImage::SetTransform(int type, float degree, int after)
{
    GetImageTransform(type, 1)->SetDegree(degree, AfterFlag(after));
    // Hands the member its own scale again, so that SetScale runs once more with the new degree in
    // place.
    SetScale(GetScaleX(), GetScaleY());
}

void CastMemberImage::Transform(int type, float increment, int ms, int after)
{
    GetImageTransform(type, 1)->TransformPerpetually(increment, ms, AfterFlag(after));
}

void CastMemberImage::TransformSetLimits(int type, float maximum, float minimum, bool circular, bool smooth)
{
    GetImageTransform(type, 1)->SetLimits(maximum, minimum, circular, smooth);
}

void CastMemberImage::StopTransform(int type, bool upright)
{
    // Stopping looks up with create 0, so a type that was never used does not get a transform just
    // to be stopped.
    if (ImageTransform* t = GetImageTransform(type, 0))
        t->StopTransform(upright);
}

float CastMemberImage::GetTransformDegree(int type)
{
    ImageTransform* t = GetImageTransform(type, 0);
    // A type without a transform reads as 0, which a caller cannot tell from a transform standing
    // at 0.
    return t ? t->GetDegree() : 0.0f;
}

int CastMemberImage::GetTransformMills(int type)
{
    ImageTransform* t = GetImageTransform(type, 0);
    return t ? t->GetMills() : 0;
}

float CastMemberImage::GetTransformIncrement(int type)
{
    ImageTransform* t = GetImageTransform(type, 0);
    return t ? t->GetIncrement() : 0.0f;
}

void CastMemberImage::TransformTo(int type, float degree, int ms, CueListener* listener, TimeTransform easing,
                                  float factor, int after)
{
    GetImageTransform(type, 1)->TransformTo(degree, ms, listener, easing, factor, AfterFlag(after));
}

void CastMemberImage::TransformTo(int type, float degree, int ms, CueListener* listener, const double* table,
                                  float factor, int n, int after)
{
    GetImageTransform(type, 1)->TransformTo(degree, ms, listener, table, factor, n, AfterFlag(after));
}

void CastMemberImage::TransformTo(int type, float degree, int ms, CueListener* listener, int after)
{
    GetImageTransform(type, 1)->TransformTo(degree, ms, listener, AfterFlag(after));
}

bool CastMemberImage::HandleImageTransform()
{
    return _imageTransform && _imageTransform->HandleTransform();
}

// ---------------------------------------------------------------------------
// keyword chains; each reads its keys with the chain's number appended

void CastMemberImage::TrySetTransforms(int n)
{
    // The degree key keeps the chain going: the first number without one ends it. Keys numbered 1,
    // 2 and 4 would leave 4 unread when the chain starts at 1. The other keys have defaults and
    // may be left out.
    const double degree = ReadDouble(_currentStateSection, SPN(u"TransformDegree", n), double(kNotSet));
    if (degree == double(kNotSet))
        return;
    // The five chains read the same TransformType key for a given number, so number 2 means the
    // same type in each of them. TransformAfter is shared in the same way by the set, perpetual
    // and timed chains.
    SetTransform(ReadInt(_currentStateSection, SPN(u"TransformType", n), 0), ImageTransform::ToDegree(degree),
                 ReadInt(_currentStateSection, SPN(u"TransformAfter", n), -1));
    TrySetTransforms(n + 1);
}

void CastMemberImage::TryTransforms(int n)
{
    // An increment of 0 is a value like others and does not end the chain; only a missing key, or
    // one equal to kNotSet, does.
    const double increment = ReadDouble(_currentStateSection, SPN(u"Transform", n), double(kNotSet));
    if (increment == double(kNotSet))
        return;
    const int ms = ReadInt(_currentStateSection, SPN(u"TransformTime", n), 1);
    Transform(ReadInt(_currentStateSection, SPN(u"TransformType", n), 0), ImageTransform::ToDegree(increment), ms,
              ReadInt(_currentStateSection, SPN(u"TransformAfter", n), -1));
    TryTransforms(n + 1);
}

void CastMemberImage::TryTransformsSetLimits(int n)
{
    // Limits are read as whole numbers and passed on without ToDegree, unlike the degrees of the
    // other chains. The maximum decides whether the entry exists, so a minimum on its own has no
    // effect.
    const int maximum = ReadInt(_currentStateSection, SPN(u"TransformMax", n), kNotSet);
    if (maximum == kNotSet)
        return;
    const bool circular = ReadInt(_currentStateSection, SPN(u"TransformCircular", n), 1) != 0;
    const bool smooth = ReadInt(_currentStateSection, SPN(u"TransformSmooth", n), 1) != 0;
    const int minimum = ReadInt(_currentStateSection, SPN(u"TransformMin", n), 0);
    TransformSetLimits(ReadInt(_currentStateSection, SPN(u"TransformType", n), 0), float(maximum), float(minimum),
                       circular, smooth);
    TryTransformsSetLimits(n + 1);
}

void CastMemberImage::TryTransformsStop(int n)
{
    // Here 0 means the same as a missing key, so an entry switched off with 0 also cuts off the
    // numbers after it.
    if (ReadInt(_currentStateSection, SPN(u"TransformStop", n), 0) == 0)
        return;
    const bool upright = ReadInt(_currentStateSection, SPN(u"TransformStopUpright", n), 1) != 0;
    StopTransform(ReadInt(_currentStateSection, SPN(u"TransformType", n), 0), upright);
    TryTransformsStop(n + 1);
}

void CastMemberImage::TryTransformsTo(int n)
{
    const int cue = ReadInt(_currentStateSection, SPN(u"TransformToCue", n), 0);
    const int time = ReadInt(_currentStateSection, SPN(u"TransformToTime", n), 1000);
    const TimeTransform easing = ReadInt(_currentStateSection, SPN(u"TransformToTimeTransform", n), 0);
    const double factor = ReadDouble(_currentStateSection, SPN(u"TransformToTimeTransformMultiplier", n), 1.0);
    const int type = ReadInt(_currentStateSection, SPN(u"TransformType", n), 0);
    const int after = ReadInt(_currentStateSection, SPN(u"TransformAfter", n), -1);
    CueListener* listener = CueListenerFor(cue);
    // An absolute target wins; the relative key is read only when there is none, and the chain
    // ends when both are missing.
    double target = ReadDouble(_currentStateSection, SPN(u"TransformTo", n), double(kNotSet));
    if (target == double(kNotSet)) {
        const double by = ReadDouble(_currentStateSection, SPN(u"TransformToRel", n), double(kNotSet));
        if (by == double(kNotSet))
            return;
        // The relative step counts from the degree at this moment: at 30, a step of 15 aims for
        // 45. A type that has no transform yet counts from 0 and would aim for 15.
        target = double(GetTransformDegree(type)) + by;
    }
    TransformTo(type, ImageTransform::ToDegree(target), time, listener, easing, ImageTransform::ToDegree(factor), after);
    TryTransformsTo(n + 1);
}
