// ImageTransform is a pixel effect on an image member's picture, driven by
// one number, its degree: set at once, eased to a target over a time (with
// cue 15 at the end), or stepped for ever at an interval, wrapping or
// bouncing between limits. Transforms form a chain through their sons; the
// member holds the first and calls HandleTransform once a frame and
// Transform while rebuilding its picture. A transform owns its son (and so
// the rest of the chain); the owner and the listener are not owned. This
// base class changes no pixels itself: the subclasses do.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"
#include "stage/TimeTransform.h"

class CastMemberImage;
class CueListener;
class TextureMap;

class ImageTransform : public Debug {
public:
    static constexpr int kPresets = 10;
    // The viewing distance of the card turns, in pixels.
    static constexpr int kViewingDistance = 700;

    ImageTransform(CastMemberImage* owner, int type);
    ~ImageTransform() override;
    ImageTransform(const ImageTransform&) = delete;
    ImageTransform& operator=(const ImageTransform&) = delete;

    // Appends t at the end of the chain; a transform already in the chain
    // (this one included) is ignored.
    virtual void AddSon(ImageTransform* t);
    // Whether the owner should hand its back picture instead of its front.
    virtual bool UseBack();
    // The chain's picture for one pass: the last transform applies first.
    // s is freed through the owner when a new surface replaces it.
    virtual SDL_Surface* Transform(SDL_Surface* s, int pass);
    // One step of the running change; true when the picture must be rebuilt.
    virtual bool HandleTransform();
    // How long (ms of the owner's clock from now) until the chain changes the
    // picture by itself: 0 while a timed change runs, the next step of a
    // perpetual one, NextChange::kNone when every degree is only set.
    unsigned TimeToNextStep(unsigned now) const;
    virtual ImageTransform* GetImageTransform(int type);
    virtual void TransformPerpetually(float increment, int interval, int pass);
    virtual void SetDegree(float degree, int pass);
    virtual void StopTransform(bool atRest);
    virtual float GetDegree() const { return _degree; }
    virtual int GetMills() const { return _mills; }
    virtual float GetIncrement() const { return _increment; }
    virtual void TransformTo(float target, int ms, CueListener* listener, TimeTransform type, float factor,
                             int pass);
    virtual void TransformTo(float target, int ms, CueListener* listener, const double* table, float factor,
                             int limit, int pass);
    virtual void TransformTo(float target, int ms, CueListener* listener, int pass);
    // Limits of a perpetual run. A maximum not above the minimum is refused
    // (the previous limits stay), since no run could wrap over it.
    virtual void SetLimits(float maximum, float minimum, bool wrap, bool flag);
    virtual void SetPreset(int index, int value);

    // A configured number as a degree: held within float's range.
    static float ToDegree(double value);

    int GetType() const { return _type; }
    int GetPass() const { return _pass; }
    bool IsActive() const { return _active; }
    bool IsPerpetual() const { return _perpetual; }
    float GetMaximum() const { return _maximum; }
    float GetMinimum() const { return _minimum; }
    bool GetWrap() const { return _wrap; }
    float GetTarget() const { return _target; }
    int GetPreset(int index) const { return index >= 0 && index < kPresets ? _presets[index] : 0; }
    ImageTransform* GetSon() const { return _son; }
    const Easing& GetEasing() const { return _easing; }

    // trunc(degree) modulo m, made positive; 0 for a degree out of range.
    static int Amount(float degree, int modulus);
    // The amount the effect is drawn with; 0 leaves the picture as it is.
    // This base class has no effect of its own.
    virtual int EffectAmount() { return 0; }
    // The effect itself: a new surface made from s (s is left alone).
    virtual SDL_Surface* Apply(TextureMap& /*map*/, int /*n*/, SDL_Surface* /*s*/) { return nullptr; }
    // The defaults of the effects counted in percent: at most 98, bouncing.
    void UsePercentLimits();

protected:
    CastMemberImage* _owner;       // not owned
    int _type;
    int _pass = 0;                 // 0 before the member scales and rotates, 1 after
    float _degree = 0.0f;
    float _maximum = 360.0f;
    float _minimum = 0.0f;
    bool _wrap = true;             // wrap around at the limits, else bounce

private:
    void StartTimed(float target, int ms, CueListener* listener, int pass);
    void StepPerpetual();
    bool StepTimed(unsigned now, bool sonResult);
    unsigned OwnerTime() const;

    ImageTransform* _son = nullptr;  // owned
    Easing _easing;
    bool _active = false;
    float _target = 0.0f;
    float _increment = 0.0f;       // step of a perpetual run; the direction of a timed one
    int _mills = 0;                // duration, or interval between perpetual steps
    CueListener* _listener = nullptr;
    float _startDegree = 0.0f;
    unsigned _startTime = 0;       // start of the timed change, or the last perpetual step
    bool _perpetual = false;
    bool _stopAtRest = false;
    bool _limitFlag = true;        // stored by SetLimits, not used
    int _presets[kPresets] = {};
};
