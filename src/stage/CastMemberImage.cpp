// The picture, its frames, loops, sequences and cycles, input and the
// state stack of CastMemberImage. Painting and hit tests are in
// CastMemberImagePaint.cpp, the animation states in
// CastMemberImageAnimation.cpp and CastMemberImageKeywords.cpp.
#include "stage/CastMemberImage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/ButtonListener.h"
#include "core/ConfigFile.h"
#include "core/NextChange.h"
#include "core/TextFormat.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMemberImageEcho.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/ImageTransform.h"

// Runs the member's picture over time and owns what that needs: the image, the back image and the
// frame sequence. Every constructor calls InitFields, and most then reach SetImage, which decides
// whether the given image is kept or copied. Animate records the clock in _curTime and advances a
// frame loop through AdvanceLoop, while cycles advance through HandleCycle; both end in SetFrame,
// which requests the repaint. Starting a loop ends a cycle and starting a cycle ends a loop, so
// one of them drives the frame at a time. A cycle reports its end through CyclingEnded, which
// sends a cue only if one was armed.
const char16* const CastMemberImage::kNotSetText = u"$(NoTsEt)$";

CastMemberImage::CastMemberImage()
{
    InitFields();
    SetCast(GetDefaultCast());
}

CastMemberImage::CastMemberImage(Cast* cast, Image* image, int x, int y, int priority, bool single)
    : CastMember(cast, x, y, priority)
{
    InitFields();
    if (GetDebugFlag())
        DebugVar2(1, u"Constructor - 1");
    // Has to be set before SetImage, which reads it to decide whether the member keeps this very
    // image or makes a copy.
    _single = single;
    SetDimensions(0, 0);
    SetImage(image);
    if (GetDebugFlag())
        DebugVar2(1, u"Leaving Constructor - 1");
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, ImageResource* resource, int col, int row)
    : CastMember(cast, x, y, priority)
{
    InitFields();
    if (GetDebugFlag())
        DebugVar2(1, u"Constructor - 2");
    SetImageResource(resource, col, row, false);
    if (GetDebugFlag())
        DebugVar2(1, u"Leaving Constructor - 2");
}

CastMemberImage::CastMemberImage(Cast* cast, const wstring16& key, int x, int y, int priority, bool single)
    : CastMember(cast, x, y, priority)
{
    InitFields();
    // Set first because SetImageResource hands the value on to the new Image and puts it back
    // afterwards.
    _single = single;
    SetDimensions(0, 0);
    SetImageResource(key);
}

CastMemberImage::CastMemberImage(Cast* cast, int x, int y, int priority, const wstring16& key, int /*unused1*/,
                                 int /*unused2*/)
    : CastMember(cast, x, y, priority)
{
    InitFields();
    SetImageResource(key);
}

// Prepares an animated member without starting the animation or giving it a picture. A
// configuration already registered under the name is borrowed; only one created here is marked as
// owned and deleted by the destructor.
CastMemberImage::CastMemberImage(const wstring16& name, ConfigFile* cfg, CueListener* listener,
                                 RemoveListener* removeListener)
{
    InitFields();
    if (!name.empty()) {
        _animConfig = AnimationServices::Get().GetCfg(name);
        if (!_animConfig) {
            _animConfig = new ConfigFile(name);
            _ownsConfig = true;
        }
    } else {
        _animConfig = cfg;
    }
    // The member listens to its own effects, so that their cues can move its states on. The
    // caller's listener is kept apart in _animCueListener.
    SetCueListener(this);
    _animCueListener = listener;
    SetRemoveListener(removeListener);
    // Comes last because it reads from _animConfig, which the branches above have just chosen.
    ReadConfigFlags();
}

CastMemberImage::~CastMemberImage()
{
    // The echo is told that its original is gone before any picture is freed. Our own pointer is
    // cleared first, so nothing reached from that call finds the echo still attached here.
    if (CastMemberImageEcho* echo = _echo) {
        _echo = nullptr;
        echo->SetOriginal(nullptr);
    }
    delete[] _sequence;
    _sequence = nullptr;
    if (_ownsConfig)
        delete _animConfig;
    _animConfig = nullptr;
    _looping = false;
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
    DeleteIfNotPrimarySurface(_spareZoom);
    _spareZoom = nullptr;
    DeleteImage();
    DeleteBackImage();
    delete _imageTransform;
    _imageTransform = nullptr;
}

// Runs in the constructor body, after the base and the default member values are set up. The name
// given here lasts until SetImage calls UpdateName.
void CastMemberImage::InitFields()
{
    SetName(u"CastMemberImage");
    _scaledSurfaceCapable = true;
    SetUnscaled();
    _rotation = 0.0f;
    if (GetDebugFlag())
        DebugVar2(1, u"Init");
}

void CastMemberImage::ReadConfigFlags()
{
    if (!_animConfig)
        return;
    // Read before DeleteOnDone, which also turns _removeOnDone on. In the other order,
    // DeleteOnDone=1 with RemoveOnDone missing would end with the member not being removed.
    _removeOnDone = ReadInt(u"Init", u"RemoveOnDone", 0) != 0;
    if (ReadInt(u"Init", u"DeleteOnDone", 0) != 0)
        SetAnimDeleteOnDone(true);
}

void CastMemberImage::UpdateName()
{
    SetName(_image ? u"CastMemberImage " + _image->GetFullName() : wstring16(u"CastMemberImage NULL Image"));
}

// Switching this off clears the delete flags but leaves _removeOnDone as it was, since the
// configuration may have asked for removal on its own.
void CastMemberImage::SetAnimDeleteOnDone(bool on)
{
    _deleteOnDone = on;
    // A member deleted when done has to leave its cast first, and the cast
    // is what deletes it; the flag alone would leave it on the stage.
    if (on)
        _removeOnDone = true;
    DeleteOnRemovedFromCast(on);
}

void CastMemberImage::DeleteOnRemovedFromCast(bool on)
{
    _deleteOnRemoved = on;
    CastMember::DeleteOnRemovedFromCast(on);
}

// ---------------------------------------------------------------------------
// picture

void CastMemberImage::DeleteImage()
{
    if (!_image)
        return;
    try {
        delete _image;
        _image = nullptr;
        // A sheet made for this image goes with it, so the pointer must not outlive it.
        _ownSheet = nullptr;
    } catch (...) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"WARNING: Caught Exception trying to delete this Image");
            Debug::DebugFlush();
        }
    }
}

void CastMemberImage::DeleteBackImage()
{
    if (!_backImage)
        return;
    try {
        delete _backImage;
        _backImage = nullptr;
    } catch (...) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"WARNING: Caught Exception trying to delete Back Image");
            Debug::DebugFlush();
        }
    }
}

// Replaces the picture. With _single set, the member takes over the given image and later deletes
// it; otherwise it makes its own copy and the caller keeps the original. Null removes the picture
// and hides the member.
void CastMemberImage::SetImage(Image* image)
{
    if (GetDebugFlag())
        DebugVar2(3, u"SetImage");
    // Marks the area of the old picture while the member still has the old size; after
    // SetDimensions, the part a smaller picture uncovers would be missed.
    SetDirtyRect();
    // A copied look over a sheet is drawn into the frame canvas the member
    // already has when that one fits, not into a new one.
    const bool reused = !_single && image && _image && image->GetImageResource() && _image->TakeFrameOf(image);
    if (reused) {
        _image->MarkAsCastMemberCopy();
        _ownSheet = nullptr;
    } else {
        DeleteImage();
    }
    if (image) {
        if (_single) {
            _image = image;
        } else if (!reused) {
            // An image over a sheet is copied as such, so it can still change frames. Any other is
            // rebuilt from its canvas and source rectangle.
            _image = image->GetImageResource() ? new Image(image) : new Image(image->GetCanvas(), image->SrcRect());
            _image->MarkAsCastMemberCopy();
        }
        SetDimensions(_image->GetW(), _image->GetH());
        Repaint();
    } else {
        Hide();
    }
    // The scaled surface was made from the former picture and would show it again.
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
    RefactorDropShadow();
    UpdateName();
}

// Builds an image for one cell of the sheet and hands it to SetImage. Without a sheet the picture
// is removed and the member hidden.
void CastMemberImage::SetImageResource(ImageResource* resource, int col, int row, bool unused)
{
    if (!resource) {
        DebugVar2(0, u"No sprite sheet for image member %ls", GetFullName().c_str());
        SetImage(nullptr);
        return;
    }
    // The member owns the new image, so it is kept as it is, not copied.
    const bool single = _single;
    // Raised only for the call below. Without it SetImage would copy the new image, and nobody
    // would delete the first one. The caller's value is still passed to Image and then restored.
    _single = true;
    SetImage(new Image(resource, col, row, single, unused));
    _single = single;
    // Must follow SetImage, because it acts on the image now in place.
    UseTransparency(resource->HasTransparency());
}

void CastMemberImage::SetImageResource(const wstring16& key)
{
    // The key is kept even when no sheet is found, so GetImageResourceKey returns what was last
    // asked for, not what is shown.
    _imageResourceKey = key;
    ImageResource* sheet = AnimationServices::Get().GetImageResource(key);
    if (!sheet)
        DebugVar2(0, u"Sprite sheet not found: %ls", key.c_str());
    SetImageResource(sheet, 0, 0, false);
}

// Takes ownership: the image is deleted when it is replaced or when the member goes.
void CastMemberImage::SetBackImage(Image* image)
{
    DeleteBackImage();
    _backImage = image;
}

// Only the two owned pointers change places, so nothing is copied or deleted, and either may be
// null. Size, name and repainting are not touched here.
void CastMemberImage::FlipToBack()
{
    Image* front = _image;
    _image = _backImage;
    _backImage = front;
}

// The surface still belongs to the image's canvas; the caller must not free it or hold it across a
// change of picture.
SDL_Surface* CastMemberImage::GetMySurface()
{
    return _image && _image->GetCanvas() ? _image->GetCanvas()->GetSurface() : nullptr;
}

void CastMemberImage::BlitInto(Image* target, int x, int y)
{
    if (!_image || !_image->GetCanvas() || !target || !target->GetCanvas())
        return;
    target->OwnPixels();
    target->GetCanvas()->Blit(*_image->GetCanvas(), x, y);
    Repaint();
}

void CastMemberImage::UseTransparency(bool on)
{
    if (GetDebugFlag())
        DebugVar2(3, u"UseTransparency");
    if (_image)
        _image->UseTransparency(on, false);
}

void CastMemberImage::UseTransparency(Color& color)
{
    if (GetDebugFlag())
        DebugVar2(3, u"UseTransparency");
    if (_image)
        _image->UseTransparency(color, false);
}

void CastMemberImage::UseTransparentBackground()
{
    if (GetDebugFlag())
        DebugVar2(3, u"UseTransparentBackground");
    CastMember::UseTransparentBackground();
    if (_image)
        _image->UseTransparency(true, false);
}

void CastMemberImage::MirrorHorizontal(bool on)
{
    if (_image)
        _image->MirrorHorizontal(on);
    Repaint();
}

void CastMemberImage::MirrorVertical(bool on)
{
    if (_image)
        _image->MirrorVertical(on);
    Repaint();
}

void CastMemberImage::SetFixed(int x, int y)
{
    // The pair (-1, -1) stands for the present position: a member at (40, 60) then stores (40,
    // 60). A single -1 is taken as an ordinary coordinate.
    if (x == -1 && y == -1)
        _fixed = Pt(GetX(), GetY());
    else
        _fixed = Pt(x, y);
}

void CastMemberImage::SetButtonListener(ButtonListener* listener)
{
    if (GetDebugFlag())
        DebugVar2(3, u"SetButtonListener");
    _buttonListener = listener;
    AllowInput(true);
    AllowClicks(true);
}

// ---------------------------------------------------------------------------
// frames

int CastMemberImage::GetNumFrames() const
{
    ImageResource* sheet = _image ? _image->GetImageResource() : nullptr;
    return sheet ? sheet->GetNumFrames() : 0;
}

int CastMemberImage::GetFrame() const
{
    return _image ? _image->GetFrame() : 0;
}

int CastMemberImage::GetRow() const
{
    return _image ? _image->GetRow() : 0;
}

void CastMemberImage::NextFrame()
{
    if (_image && _image->NextFrame())
        Repaint();
}

void CastMemberImage::PrevFrame()
{
    if (_image && _image->PrevFrame())
        Repaint();
}

void CastMemberImage::ResetFrame()
{
    if (_image)
        _image->ResetFrame();
    Repaint();
}

void CastMemberImage::SetFrame(int col, int row)
{
    if (!_image)
        return;
    _refreshNeeded = _image->SetFrame(col, row);
    // A scaled member scales its new frame in the next Animate.
    if (_refreshNeeded)
        Wake();
    // The shadow follows the outline of the frame, so it is renewed with each frame set.
    RefactorDropShadow();
    Repaint();
}

void CastMemberImage::SetNewFrameOnly(int col, int row)
{
    if (GetDebugFlag())
        DebugVar2(3, u"SetNewFrameOnly %d, %d", col, row);
    // Skips the shadow and repaint work when the cell is already shown. A timed cycle relies on
    // this, as many of its steps fall on the same frame.
    if (col != GetFrame() || row != GetRow())
        SetFrame(col, row);
}

// ---------------------------------------------------------------------------
// loops and frame sequences

void CastMemberImage::Loop(int msPerFrame, int times, int firstDelay, int loopDelay)
{
    if (GetNumFrames() <= 1)
        return;
    Wake();
    _loopLastStep = _curTime;
    _loopTimes = times;
    _loopSpeed = msPerFrame;
    _loopFirstDelay = firstDelay;
    _loopDelay = loopDelay;
    _loopExtraDelay = firstDelay;
    // A running cycle is dropped without CyclingEnded, so its listener gets no cue at this point.
    _cycling = false;
    _looping = true;
}

void CastMemberImage::StopLooping(int frame)
{
    _looping = false;
    // Also returns to row 0, as loops and cycles do with every frame they set.
    SetFrame(frame, 0);
}

void CastMemberImage::Animate(unsigned time)
{
    // Stored before AdvanceLoop, which compares it with the due time. Loop and the cycles also
    // take their start times from it.
    _curTime = time;
    AdvanceLoop();
    CastMember::Animate(time);
}

unsigned CastMemberImage::TimeToNextChange(unsigned now) const
{
    unsigned wait = CastMember::TimeToNextChange(now);
    if (_cycling) {
        // A timed cycle works out its frame from the elapsed time, so it wants to be called again
        // at once.
        if (_cycleMode == 1)
            return 0;
        wait = std::min(wait, NextChange::Until(now, static_cast<long long>(_cycleStart) + _cycleLength));
    }
    // The frames of an endless loop out of sight are not seen; a counted
    // loop still steps to its end.
    if (_looping && GetNumFrames() > 1 && (_loopTimes >= 0 || !OutOfSight()))
        wait = std::min(wait, NextChange::Until(now, LoopStepDue()));
    return wait;
}

bool CastMemberImage::AtRest() const
{
    return !_looping && !_cycling && CastMember::AtRest();
}

bool CastMemberImage::LoopStepsOnBeat() const
{
    // The test for a positive speed is needed because 0 divides evenly by any beat and would
    // otherwise pass.
    return _loopSpeed > 0 && _loopSpeed % static_cast<int>(kBeat) == 0;
}

long long CastMemberImage::LoopStepDue() const
{
    // A loop of whole beats steps on the beat, where slow moves and the
    // other such loops step too: a gull's wing beats in the frames its glide
    // draws, not in frames of its own. Its first frame and a pause after a
    // round last up to a beat longer.
    const long long due = static_cast<long long>(_loopLastStep) + _loopSpeed + _loopExtraDelay;
    return LoopStepsOnBeat() ? BeatAtOrAfter(due) : due;
}

int CastMemberImage::GetAnimation() const
{
    if (_cycling)
        return kFrameCycle;
    return _looping ? kFrameLoop : kNoFrameAnimation;
}

// Makes at most one step per call, however late it is, so frames are delayed rather than skipped.
void CastMemberImage::AdvanceLoop()
{
    const int frames = GetNumFrames();
    if (!_looping || frames <= 1)
        return;
    if (static_cast<long long>(_curTime) < LoopStepDue())
        return;
    // On the beat the step counts from its beat, so a late frame does not
    // carry the loop off the beat.
    _loopLastStep = LoopStepsOnBeat() ? BeatAtOrBefore(_curTime) : _curTime;
    // The pause is used up by this step; only the end of a round sets a new one.
    _loopExtraDelay = 0;
    bool completed = false;
    int next = 0;
    if (!_sequence) {
        next = GetFrame() + 1;
        if (next >= frames) {
            completed = true;
            next = 0;
        }
    } else {
        // The position moves before it is read. A new sequence 4,5,6 therefore gives 5, then 6,
        // and 4 only when the round completes.
        if (++_sequencePosition >= _sequenceLength) {
            completed = true;
            _sequencePosition = 0;
        }
        next = _sequence[_sequencePosition];
    }
    if (completed) {
        _loopExtraDelay = _loopDelay;
        // Only positive counts go down, so -1 loops without end.
        if (_loopTimes > 0)
            --_loopTimes;
        OnLooped();
    }
    SetFrame(next, 0);
    // With one round over 3 frames, the steps show 1, 2 and 0; the wrap brings the count to 0 and
    // the loop stops on frame 0. A sequence also ends on frame 0, whatever its first entry is.
    if (_loopTimes == 0)
        StopLooping(0);
}

// Each coordinate is held on its own: (40000, -50000) becomes (32767, -32767).
Pt CastMemberImage::OnStage(const Pt& p)
{
    auto hold = [](int v) { return v > kStageLimit ? kStageLimit : (v < -kStageLimit ? -kStageLimit : v); };
    return Pt(hold(p.x), hold(p.y));
}

int CastMemberImage::DecimalInt(const std::string& text)
{
    // Out-of-range numbers are held at the ends of int instead of wrapping.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : int(value));
}

std::vector<int> CastMemberImage::ParseFrameSequence(const wstring16& text)
{
    std::vector<int> frames;
    size_t start = 0;
    // The "<=" lets the empty item after a last comma through, so "1," gives 1 and 0, and an empty
    // text gives a single 0.
    while (start <= text.size() && frames.size() < size_t(kMaxSequenceLength)) {
        size_t comma = text.find(u',', start);
        if (comma == wstring16::npos)
            comma = text.size();
        const std::string item = Debug::WS2S(text.substr(start, comma - start));
        // A minus sign after the first character joins a count and a frame.
        const size_t first = item.find_first_not_of(" \t");
        // The search starts after the first visible character, so "-2" is frame -2, while "3-5"
        // gives frame 5 three times. A count of 0 or less adds nothing.
        const size_t dash = first == std::string::npos ? std::string::npos : item.find('-', first + 1);
        if (dash != std::string::npos) {
            const int count = DecimalInt(item.substr(0, dash));
            const int frame = DecimalInt(item.substr(dash + 1));
            for (int i = 0; i < count && frames.size() < size_t(kMaxSequenceLength); ++i)
                frames.push_back(frame);
        } else {
            frames.push_back(DecimalInt(item));
        }
        start = comma + 1;
    }
    return frames;
}

// With copy off, the member takes over the array, which must come from array new. It is freed here
// even when the count is unusable, so the caller must not touch it again. No frames means that
// loops run over the plain frames.
void CastMemberImage::NewFrameSequence(int* frames, int count, bool copy)
{
    // The old array goes before the new one is read, so the argument must not be the member's
    // present sequence.
    delete[] _sequence;
    _sequence = nullptr;
    _sequenceLength = 0;
    _sequencePosition = 0;
    if (!frames || count <= 0) {
        if (!copy)
            delete[] frames;
        return;
    }
    if (copy) {
        _sequence = new int[size_t(count)];
        for (int i = 0; i < count; ++i)
            _sequence[i] = frames[i];
    } else {
        _sequence = frames;
    }
    _sequenceLength = count;
}

void CastMemberImage::NewFrameSequence(const wstring16& text)
{
    const std::vector<int> frames = ParseFrameSequence(text);
    if (frames.size() >= size_t(kMaxSequenceLength))
        DebugVar2(0, u"Frame sequence cut to %d frames: %ls", kMaxSequenceLength, text.c_str());
    // The cast only meets the signature; with copy on, the array is read and not kept.
    NewFrameSequence(frames.empty() ? nullptr : const_cast<int*>(frames.data()), int(frames.size()), true);
}

void CastMemberImage::NewFrameSequence(ConfigFile* cfg, const wstring16& section, const wstring16& key)
{
    if (!cfg) {
        NewFrameSequence(nullptr, 0, true);
        return;
    }
    NewFrameSequence(wstring16(cfg->Value(section, key, u"NoDefault")));
}

// Repeats come out written in full: a sequence read from "3-5,7" returns as "5,5,5,7".
wstring16 CastMemberImage::GetFrameSequenceString()
{
    if (GetDebugFlag())
        DebugVar2(3, u"GetFrameSequenceString");
    if (!_sequence)
        return u"None";
    wstring16 text;
    for (int i = 0; i < _sequenceLength; ++i) {
        if (i > 0)
            text += u",";
        text += TextFormat::Format(u"%d", _sequence[i]);
    }
    return text;
}

// ---------------------------------------------------------------------------
// cycles

void CastMemberImage::Cycle(int ms, int laps, CycleType direction, CycleStopType stop, int stopFrame)
{
    const int frames = GetNumFrames();
    // A cycle needs two frames to travel between; with fewer it would divide
    // by the frame count. It ends at once instead, so a state that waits for
    // its cue moves on.
    if (frames < 2) {
        DebugVar2(0, u"Cycle ignored: %ls has %d frame(s)", GetFullName().c_str(), frames);
        CyclingEnded();
        return;
    }
    Wake();
    // Ends the loop on the frame it shows, which becomes the start frame below.
    StopLooping(GetFrame());
    _cycleStart = _curTime;
    _cycleLength = ms;
    _cycleMode = 1;
    _cycleFinished = false;
    _cycleDirection = direction == -1 ? -1 : 1;
    switch (stop) {
    case 1:
        _cycleStopFrame = 0;
        break;
    case 2:
        _cycleStopFrame = frames - 1;
        break;
    case 3:
        _cycleStopFrame = stopFrame >= frames ? frames - 1 : (stopFrame < 0 ? 0 : stopFrame);
        break;
    default:
        break;
    }
    _cycleStartFrame = GetFrame();
    _cycleLaps = laps;
    // The distance is counted the way the cycle turns, so a forward cycle
    // from a frame past its stop frame wraps round to it instead of jumping
    // back at the end.
    const int ahead = _cycleDirection > 0 ? _cycleStopFrame - _cycleStartFrame : _cycleStartFrame - _cycleStopFrame;
    const long long turns = static_cast<long long>(frames) * (static_cast<long long>(laps) - 1);
    // With 8 frames, forward from 6 to 2, ahead is -4 and the travel is 4: 7, 0, 1, 2. A second
    // lap makes it 12. Starting on the stop frame with one lap gives 0, so the frame stays put.
    const long long travel = (ahead + frames) % frames + turns;
    _cycleTravel = travel < 0 ? 0 : (travel > kIntMax ? kIntMax : int(travel));
    _cycling = true;
    if (ms <= 0) {
        // Nothing to time: show the stop frame and end now.
        _cycling = false;
        SetFrame(_cycleStopFrame, 0);
        CyclingEnded();
    }
}

// Moves one frame every msPerStep for the given number of steps, from the present frame and
// without a stop frame.
void CastMemberImage::Cycle2(int msPerStep, int steps, CycleType direction)
{
    if (GetNumFrames() < 2) {
        DebugVar2(0, u"Cycle ignored: %ls has fewer than 2 frames", GetFullName().c_str());
        CyclingEnded();
        return;
    }
    Wake();
    StopLooping(GetFrame());
    _cycleMode = 2;
    _cycleStart = _curTime;
    _cycleLength = msPerStep;
    _cycleTravel = steps;
    _cycleDirection = direction == -1 ? -1 : 1;
    _cycling = true;
}

void CastMemberImage::HandleCycle()
{
    if (!_cycling)
        return;
    if (_cycleMode == 1)
        StepTimedCycle();
    else
        StepSteppedCycle();
}

void CastMemberImage::StepTimedCycle()
{
    // The end takes two calls: one shows the stop frame and reports it through OnCycle, the next
    // sends the cue. The cue thus does not come in the same step as the last frame.
    if (_cycleFinished) {
        _cycling = false;
        SetFrame(_cycleStopFrame, 0);
        CyclingEnded();
        return;
    }
    double f = 0.0;
    // Subtracting here would wrap the unsigned difference to a huge value and end the cycle at
    // once, so the fraction stays 0.
    if (_curTime < _cycleStart) {
        if (GetDebugFlag()) {
            DebugVar2(-1, u"ERROR: _curTime is < _cycleStartTime - THIS SHOULD NEVER HAPPEN");
            Debug::DebugFlush();
        }
    } else if (_cycleLength <= 0) {
        // A cycle of no length arrives on its first step.
        f = 1.0;
    } else {
        f = double(_curTime - _cycleStart) / double(_cycleLength);
    }
    _cycleFinished = f >= 1.0;
    if (_cycleFinished) {
        SetFrame(_cycleStopFrame, 0);
    } else {
        const int frames = GetNumFrames();
        if (frames < 2) {
            // The picture was replaced by one with fewer frames: nothing
            // left to cycle through, so the cycle ends here.
            _cycling = false;
            CyclingEnded();
            return;
        }
        // With a travel of 4 over 1000 ms, 600 ms gives 2.4 and so 2 frames; forward from 6 of 8,
        // that shows frame 0.
        const int s = int(double(_cycleTravel) * f) % frames;
        // Adding the frame count keeps the backward remainder from going negative: 1 - 3 + 8 shows
        // frame 6.
        const int frame = _cycleDirection > 0 ? (_cycleStartFrame + s) % frames
                                              : (_cycleStartFrame - s + frames) % frames;
        SetNewFrameOnly(frame, 0);
    }
    // The fraction can pass 1 on the last step: 1050 ms into a cycle of 1000 ms reports 1.05.
    OnCycle(f);
}

void CastMemberImage::StepSteppedCycle()
{
    if (static_cast<long long>(_curTime) < static_cast<long long>(_cycleStart) + _cycleLength)
        return;
    // Counted from the actual time, so a late step moves the later ones back instead of being
    // caught up.
    _cycleStart = _curTime;
    const int frames = GetNumFrames();
    if (frames < 2) {
        _cycling = false;
        CyclingEnded();
        return;
    }
    const int frame = _cycleDirection > 0 ? (GetFrame() + 1) % frames : (GetFrame() - 1 + frames) % frames;
    SetFrame(frame, 0);
    // A count of 0 or less never reaches 0: the cycle runs until stopped.
    if (_cycleTravel > 0 && --_cycleTravel == 0) {
        _cycling = false;
        CyclingEnded();
    }
}

void CastMemberImage::CyclingEnded()
{
    _cycling = false;
    if (!_cycleCue)
        return;
    // Both flags are cleared before the listener is called, so it can arm and start another cycle
    // from within Cue without that being undone here.
    _cycleCue = false;
    if (CueListener* listener = GetCueListener())
        listener->Cue(this, CUE_CYCLE_ENDED, 0);
}

void CastMemberImage::CancelAllCues()
{
    CastMember::CancelAllCues();
    // The cycle itself goes on turning, but ends without a cue.
    _cycleCue = false;
}

void CastMemberImage::AdjustPauseTimes(unsigned pausedMs)
{
    CastMember::AdjustPauseTimes(pausedMs);
    if (!Pauseable())
        return;
    // Moving the start by the length of the pause keeps the elapsed time as it was; otherwise a
    // timed cycle would jump ahead and a loop would step early.
    if (_cycling)
        _cycleStart += pausedMs;
    if (_looping)
        _loopLastStep += pausedMs;
}

// ---------------------------------------------------------------------------
// input

bool CastMemberImage::Clicked(Receiver* /*receiver*/, int button)
{
    if (GetDebugFlag())
        DebugVar2(3, u"Clicked");
    if (_buttonListener)
        _buttonListener->ButtonClicked(GetID(), button);
    return false;
}

bool CastMemberImage::Dragged(Receiver* receiver)
{
    if (GetDebugFlag())
        DebugVar2(3, u"Dragged");
    SetReceiver(receiver);
    // A drop on no receiver is refused only if the member is set to move back. The result tells
    // the caller whether the drop stands.
    const bool refused = !receiver && GetMoveBackOnNoReceiver();
    ForceOnScreen(!refused);
    Repaint();
    return !refused;
}

void CastMemberImage::SetHotRect(int x, int y, int w, int h)
{
    _hasHotRect = true;
    CastMember::SetHotRect(x, y, w, h);
}

void CastMemberImage::ClearHotRect()
{
    _hasHotRect = false;
    CastMember::ClearHotRect();
}

// ---------------------------------------------------------------------------
// state stack

int CastMemberImage::PopState()
{
    if (_stateStack.empty())
        return kNotSet;
    const int state = _stateStack.back();
    _stateStack.pop_back();
    return state;
}

void CastMemberImage::PopChangeState(int delay)
{
    // The language pushes before it pops; an empty stack changes nothing.
    if (_stateStack.empty()) {
        DebugVar2(0, u"PopChangeState on an empty state stack ignored: %ls", GetFullName().c_str());
        return;
    }
    const int state = PopState();
    // A delay of -1 means none was given, so the form of ChangeState without a delay is used.
    if (delay == -1)
        ChangeState(state);
    else
        ChangeState(state, delay);
}
