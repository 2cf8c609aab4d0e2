// CastMemberImage is the cast member that shows an Image: a picture or one
// frame of a sprite sheet, with frame loops, frame sequences and cycles,
// alpha, drop shadow, scale, rotation, skew, an additive blend and a
// pixel-accurate hit test. It is also its own CueListener: given an
// animation configuration it runs the configuration's "Init" section and its
// "State%d" sections, one state per frame, moved on by the cues of the
// effects the states start. The member owns its image, back image and frame
// sequence, and the configuration only when it created it; the echo, the
// listeners and a configuration got by name are not owned.
#pragma once

#include <string>
#include <vector>

#include "core/CueListener.h"
#include "stage/CastMember.h"

class ButtonListener;
class CastMemberImageEcho;
class ConfigFile;
class Font;
class Image;
class ImageResource;
class ImageTransform;

using CycleType = int;       // 1 forward, -1 backward
using CycleStopType = int;   // 1 frame 0, 2 last frame, 3 the given frame, else as before

class CastMemberImage : public CastMember, public CueListener {
public:
    // Marks a keyword as absent: numbers and points of -999, this text.
    static constexpr int kNotSet = -999;
    static const char16* const kNotSetText;
    // The end state, and the first state number that is ignored.
    static constexpr int kDoneState = 999;
    static constexpr int kIgnoredStates = 1000;
    // Longer frame sequences are cut: no animation needs more, and a count
    // in the text must not be able to exhaust memory.
    static constexpr int kMaxSequenceLength = 10000;

    CastMemberImage();
    CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool single);
    CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* resource, int col, int row);
    CastMemberImage(Cast* cast, const wstring16& key, int x, int y, int priority, bool single);
    CastMemberImage(Cast* cast, int x, int y, int priority, const wstring16& key, int unused1, int unused2);
    // An animated member: the configuration registered under name (or read
    // from that file and owned when none is registered), else cfg.
    CastMemberImage(const wstring16& name, ConfigFile* cfg, CueListener* listener, RemoveListener* removeListener);
    ~CastMemberImage() override;

    // --- picture ---
    virtual ConfigFile* AnimConfig() const { return _animConfig; }
    // On also makes the member leave its cast at the end state and be
    // deleted by the cast then, as the "DeleteOnDone" key does.
    virtual void SetAnimDeleteOnDone(bool on);
    virtual void DeleteImage();
    virtual Image* GetImage() const { return _image; }
    virtual void SetImage(Image* image);
    virtual void SetImageResource(ImageResource* resource, int col, int row, bool unused);
    virtual void SetImageResource(const wstring16& key);
    virtual const wstring16& GetImageResourceKey() const { return _imageResourceKey; }
    virtual void SetEcho(CastMemberImageEcho* echo) { _echo = echo; }
    virtual int GetNumFrames() const;
    virtual int GetFrame() const;
    virtual void NextFrame();
    virtual void PrevFrame();
    virtual int GetRow() const;
    virtual void SetNewFrameOnly(int col, int row);
    virtual void SetFrame(int col, int row);
    virtual void BlendBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect,
                           Rectangle* clip);
    static int SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);

    // --- loops, sequences and cycles ---
    virtual void Loop(int msPerFrame, int times, int firstDelay, int loopDelay);
    virtual void Loop(int msPerFrame) { Loop(msPerFrame, -1, 0, 0); }
    virtual void Loop() { Loop(1, -1, 0, 0); }
    virtual void OnLooped() {}
    virtual void StopLooping(int frame);
    virtual void UseTransparency(Color& color);
    virtual void UseTransparency(bool on);
    virtual bool GetLooping() const { return _looping; }
    virtual int GetLoopTimes() const { return _loopTimes; }
    virtual int GetLoopSpeed() const { return _loopSpeed; }
    virtual void MirrorHorizontal(bool on);
    virtual void MirrorVertical(bool on);
    virtual void CheckDropShadow();
    // The shadow and the pixels kept for the next one go; the next paint
    // makes the shadow again. For a member out of sight a while.
    void ReleaseShadowPixels();
    virtual int GetOnPixelAlpha(int x, int y);
    virtual void SetButtonListener(ButtonListener* listener);
    ButtonListener* GetButtonListener() const { return _buttonListener; }
    virtual const int* GetFrameSequence() const { return _sequence; }
    virtual void NewFrameSequence(ConfigFile* cfg, const wstring16& section, const wstring16& key);
    virtual void NewFrameSequence(const wstring16& text);
    virtual void NewFrameSequence(int* frames, int count, bool copy);
    virtual wstring16 GetFrameSequenceString();
    virtual void BlitInto(Image* target, int x, int y);
    virtual void ResetFrame();
    virtual void Cycle(int ms, int laps, CycleType direction, CycleStopType stop, int stopFrame);
    virtual void Cycle2(int msPerStep, int steps, CycleType direction);
    virtual void OnCycle(double /*fraction*/) {}
    virtual void CyclingEnded();
    virtual void SetCycleCue() { _cycleCue = true; }
    bool IsCycling() const { return _cycling; }
    // The frame animation under way: kNoFrameAnimation, kFrameLoop (a loop,
    // over the frames or a frame sequence) or kFrameCycle. A loop that a
    // single-frame image refused is none.
    enum FrameAnimation { kNoFrameAnimation = 0, kFrameLoop = 1, kFrameCycle = 2 };
    virtual int GetAnimation() const;
    int GetSequenceLength() const { return _sequenceLength; }
    int GetSequencePosition() const { return _sequencePosition; }

    // --- state stack ---
    virtual int PopState();
    virtual void PushState(int state) { _stateStack.push_back(state); }
    virtual void PopChangeState(int delay);
    virtual void ClearStateStack() { _stateStack.clear(); }
    virtual void SetUseFirstFrameAsHotSpot(bool on) { _firstFrameHotSpot = on; }
    virtual bool UseFirstFrameAsHotSpot() const { return _firstFrameHotSpot; }
    const std::vector<int>& GetStateStack() const { return _stateStack; }

    // --- the animation: starting, continuing, stopping ---
    virtual void StartAnimation(int initNumber, bool noFirstState);
    virtual void StartNewAnimation(const wstring16& name, CueListener* owner, int initNumber);
    virtual void StartNewAnimation(ConfigFile* cfg, CueListener* owner, int initNumber);
    virtual void StopAnimation();
    virtual void ContinueAnimation(const wstring16& name, CueListener* owner, int state, int delay);
    virtual void ContinueAnimation(ConfigFile* cfg, CueListener* owner, int state, int delay);
    virtual void PreInitAnimation();
    virtual void InitAnimation(int n);
    virtual int JustifyOffset() { return 0; }
    virtual void SetCurrentStateStr(int state);
    virtual void SetDefinedVariables(const wstring16& section);

    // --- keyword handlers, in the order a state applies them ---
    virtual bool TryBreak();
    virtual void TryTrace();
    virtual void TryMusicStop();
    virtual void TryMusicFadeOut();
    virtual void TrySoundInit();
    virtual void TrySoundPlay();
    virtual void TrySoundPlayOneOf();
    virtual void TrySetImage();
    virtual void TrySetText() {}
    virtual void TrySetSpacing() {}
    virtual void TryMove();
    virtual void TryMoveRel();
    virtual void TryMoveRelFixed();
    virtual void TryMoveTo();
    virtual void TryMoveToRel();
    virtual void TryMoveToRelFixed();
    virtual void TryCenterAt();
    virtual void TryCycle();
    virtual void TrySetAlpha();
    virtual void TryFadeTo();
    virtual void TrySetScale();
    virtual void TryScaleTo();
    virtual void TrySetRotation();
    virtual void TryRotate();
    virtual void TryLoop();
    virtual void TryRotateStop();
    virtual void TryRotateTo();
    // The numbered image-transform chains: each acts for n and goes on with
    // n + 1 until its leading key is missing.
    virtual void TrySetTransforms(int n);
    virtual void TryTransforms(int n);
    virtual void TryTransformsSetLimits(int n);
    virtual void TryTransformsStop(int n);
    virtual void TryTransformsTo(int n);
    virtual void TryBlink();
    virtual void TryBlinkStop();
    virtual void TryShow();
    virtual void TryHide();
    virtual void TrySetFrame();
    virtual void TrySetPriority();
    virtual void TryChangeNextState();
    virtual void TryChangeState();
    virtual void TryLoopState();
    virtual void TryCuePoint();
    virtual bool TryDone();
    virtual void TryBroadcast();
    virtual void TryPushState();
    virtual void TryPopChangeState();
    virtual void TryFrameSequence();
    virtual void TryNextSequenceFrame();

    // --- readers: the key from section, else from fallback, else def ---
    virtual wstring16 ReadString(const wstring16& section, const wstring16& key, const wstring16& def);
    virtual wstring16 ReadString(const wstring16& section, const wstring16& fallback, const wstring16& key,
                                 const wstring16& def);
    virtual int ReadInt(const wstring16& section, const wstring16& key, int def);
    virtual int ReadInt(const wstring16& section, const wstring16& fallback, const wstring16& key, int def);
    virtual double ReadDouble(const wstring16& section, const wstring16& key, double def);
    virtual double ReadDouble(const wstring16& section, const wstring16& fallback, const wstring16& key,
                              double def);
    virtual Pt ReadPoint(const wstring16& section, const wstring16& key, Pt def);
    virtual Pt ReadPoint(const wstring16& section, const wstring16& fallback, const wstring16& key, Pt def);
    virtual Color ReadColor(const wstring16& section, const wstring16& key, Color def);
    virtual Color ReadColor(const wstring16& section, const wstring16& fallback, const wstring16& key, Color def);
    // The owner's cue point; the listener's own form stays visible.
    using CueListener::CuePoint;
    virtual void CuePoint(int value);

    // --- text hooks of the start-up section; text image members fill them ---
    virtual void Init(const wstring16& /*text*/, Font* /*font*/, const Color& /*color*/, int /*width*/,
                      int /*spacing*/)
    {
    }
    virtual void Justify(int /*justification*/, bool /*now*/) {}

    // --- image transforms: one per type number, kept as one owned chain.
    // An "after" of -1 stands for the rotating flag (1 while a rotation runs).
    virtual ImageTransform* GetImageTransform(int type, int create);
    virtual void SetTransformPreset(int type, int index, int value);
    virtual void SetTransform(int type, float degree, int after);
    virtual void Transform(int type, float increment, int ms, int after);
    virtual void TransformSetLimits(int type, float maximum, float minimum, bool circular, bool smooth);
    virtual void StopTransform(int type, bool upright);
    virtual float GetTransformDegree(int type);
    virtual int GetTransformMills(int type);
    virtual float GetTransformIncrement(int type);
    virtual void TransformTo(int type, float degree, int ms, CueListener* listener, TimeTransform easing,
                             float factor, int after);
    virtual void TransformTo(int type, float degree, int ms, CueListener* listener, const double* table,
                             float factor, int n, int after);
    virtual void TransformTo(int type, float degree, int ms, CueListener* listener, int after);
    virtual CastMemberImageEcho* GetEcho() const { return _echo; }

    // --- back picture, surfaces, fixed point ---
    virtual void SetBackImage(Image* image);
    virtual Image* GetBackImage() const { return _backImage; }
    virtual void DeleteBackImage();
    virtual void FlipToBack();
    virtual SDL_Surface* GetMySurface();
    virtual void SetFixed(int x, int y);
    virtual void SetSingle(bool on) { _single = on; }
    Pt GetFixed() const { return _fixed; }

    // --- animation state, for owners and tests ---
    const wstring16& GetAnimationName() const { return _animName; }
    const wstring16& GetCurrentStateSection() const { return _currentStateSection; }
    int GetPendingSoundCueState() const { return _pendingSoundCueState; }
    int GetLoopStateCounter() const { return _loopStateCounter; }
    int GetFirstState() const { return _firstState; }
    int GetStartDelay() const { return _startDelay; }
    bool IsImageMode() const { return _imageMode; }
    bool GetRemoveOnDone() const { return _removeOnDone; }
    bool GetDeleteOnDone() const { return _deleteOnDone; }
    bool GetDeleteOnRemoved() const { return _deleteOnRemoved; }
    bool IsTraceOn() const { return _traceOn; }
    const wstring16& GetText() const { return _text; }
    Font* GetFont() const { return _font; }

    // The additive blend: 0 plain blits, else BlendBlit; 2 adds a moving
    // sparkle.
    void SetBlendMode(int mode) { _blendMode = mode; }

    // --- CastMember ---
    int GetClassMemberType() const override { return 1; }
    bool Dragged(Receiver* receiver) override;
    bool Clicked(Receiver* receiver, int button) override;
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    // Opaque where the plain road of Paint copies a frame without colour
    // key, alpha, blend, zoom or skew.
    bool GetOpaqueArea(Rectangle& area) override;
    // Showing, hiding and dirty areas are passed on to the echo.
    void Show() override;
    using CastMember::Show;
    void Hide() override;
    void SetDirtyRect() override;
    void HandleCycle() override;
    void CancelAllCues() override;
    void Animate(unsigned time) override;
    // Besides the member's own: the next step of a frame loop or of a
    // stepped cycle; a timed cycle changes every frame.
    unsigned TimeToNextChange(unsigned now) const override;
    // Nor a frame loop nor a cycle runs.
    bool AtRest() const override;
    void DoState(int state) override;
    void UseTransparentBackground() override;
    void SetAlpha(int a) override;
    bool OnPixel(int x, int y) override;
    int GetScaledX() override;
    int GetScaledY() override;
    int GetScaledWidth() override;
    int GetScaledHeight() override;
    void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
    void PutAsideScaledSurface(SDL_Surface* surface) override;
    SDL_Surface* CreateScaledSurface(float rotation, float x, float y, bool smoothing) override;
    void RefactorDropShadow() override;
    void AdjustPauseTimes(unsigned pausedMs) override;
    void DeleteOnRemovedFromCast(bool on) override;
    void SetHotRect(int x, int y, int w, int h) override;
    void ClearHotRect() override;

    // --- CueListener: the effects a state started report their end ---
    void Cue(CastMember* member, int code, int value) override;
    void Cue(CastMember* member, int code, const wstring16& text) override;

    // A configured place or offset held within the stage's 16-bit
    // coordinates, so that no later sum or scaling leaves int.
    static Pt OnStage(const Pt& p);
    static constexpr int kStageLimit = 32767;

    // The frames of a sequence text: items split at ",", n is frame n and
    // k-n is frame n repeated k times.
    static std::vector<int> ParseFrameSequence(const wstring16& text);
    // Decimal digits after blanks and a sign; 0 without digits.
    static int DecimalInt(const std::string& text);

protected:
    bool HandleImageTransform() override;

private:
    int AfterFlag(int after) const { return after == -1 ? (IsRotating() ? 1 : 0) : after; }
    void InitFields();
    void UpdateName();
    void ReadConfigFlags();
    void AdvanceLoop();
    // A loop whose frame time is a whole number of beats steps on the beat.
    bool LoopStepsOnBeat() const;
    // The frame-clock time of the loop's next step.
    long long LoopStepDue() const;
    void StepTimedCycle();
    void StepSteppedCycle();
    // The state after the requested one; the largest state number has none
    // and stays (it is ignored anyway).
    int NextState() const { return GetState() < kIntMax ? GetState() + 1 : GetState(); }
    static constexpr int kIntMax = 2147483647;
    // One keyword of the present state, read only when it is there.
    bool StateHas(const wstring16& key) const;
    // The listener an effect with a cue sub-key gets: this member or none.
    CueListener* CueListenerFor(int cue) { return cue != 0 ? this : nullptr; }
    void PlaySoundKeyword(const wstring16& keyword, bool oneOf);
    void StartTimedMove(int x, int y);
    void RequestBreak(const wstring16& where);
    void Trace(const wstring16& section, const wstring16& key, const wstring16& value);
    void ApplyImageSection(const wstring16& section, const wstring16& fallback, int frame, int row,
                           int frames, int rows, bool perPixel, bool transparent);
    void PaintPicture(Canvas* canvas, SDL_Surface* src, SDL_Rect& srcRect, int x, int y, int w, int h,
                      Rectangle* dirty);
    void PaintSkewed(SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, int x, int y, int w, int h);
    void Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect, Rectangle* clip);
    // The pixel test of OnPixel and GetOnPixelAlpha: -1 outside, else the
    // answer for the pixel (the alpha on surfaces with an alpha channel).
    int PixelAnswer(int x, int y);

    // picture
    Image* _image = nullptr;                 // owned
    Image* _backImage = nullptr;             // owned
    SDL_Surface* _spareZoom = nullptr;       // owned; the zoom a new scale replaces, until it is made
    CastMemberImageEcho* _echo = nullptr;    // not owned
    ButtonListener* _buttonListener = nullptr;
    Pt _fixed = Pt(-1, -1);                  // (-1, -1): no fixed point
    bool _single = false;                    // SetImage keeps the given image itself
    wstring16 _imageResourceKey;
    bool _hasHotRect = false;                // the base keeps the rectangle itself

    // additive blend: 0 plain blits, else BlendBlit; 2 adds a moving sparkle
    int _blendMode = 0;
    int _blendPhase = 0;
    int _blendPeriod = 8;

    // frame loop
    bool _looping = false;
    int _loopSpeed = 0;
    int _loopTimes = 0;                      // -1: without end
    unsigned _loopLastStep = 0;
    int _loopFirstDelay = 0;
    int _loopDelay = 0;
    int _loopExtraDelay = 0;                 // the pause pending before the next step

    // frame sequence
    int* _sequence = nullptr;                // owned, array new
    int _sequenceLength = 0;
    int _sequencePosition = 0;

    // cycles
    bool _cycling = false;
    int _cycleMode = 0;                      // 1 timed, 2 stepped
    bool _cycleFinished = false;
    unsigned _cycleStart = 0;
    int _cycleLength = 0;                    // ms of the whole cycle, or of one step
    int _cycleStartFrame = 0;
    int _cycleStopFrame = 0;
    int _cycleLaps = 0;
    int _cycleTravel = 0;                    // frames to travel, or steps left
    int _cycleDirection = 1;
    bool _cycleCue = false;

    std::vector<int> _stateStack;
    bool _firstFrameHotSpot = false;

    // animation
    ConfigFile* _animConfig = nullptr;
    bool _ownsConfig = false;
    CueListener* _animCueListener = nullptr; // not owned
    bool _removeOnDone = false;
    bool _deleteOnDone = false;
    bool _deleteOnRemoved = false;           // mirrors the base's flag, which has no getter
    int _pendingSoundCueState = kNotSet;
    wstring16 _animName;
    wstring16 _currentStateSection = u"State0";
    int _loopStateCounter = 0;
    int _loopStateTime = 0;
    bool _traceOn = false;
    bool _breakAllStates = false;
    int _firstState = 0;
    int _startDelay = 1;

    // start-up section
    wstring16 _imageName;
    bool _imageMode = true;
    bool _imageFileMode = false;
    ImageResource* _ownSheet = nullptr;      // made from "ImageFile"; the image over it deletes it
    wstring16 _text;
    Font* _font = nullptr;                   // not owned
};
