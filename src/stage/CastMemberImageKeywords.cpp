// The keyword handlers of CastMemberImage's animation states: sound and
// music, display, movement, scale and rotation, and state flow. Each reads
// its keyword from the present state section; an absent keyword reads as its
// sentinel and does nothing.
#include <vector>

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/AnimationServices.h"
#include "stage/CastMemberImage.h"

namespace {

// A point counts as given when neither coordinate is the sentinel, so a single kNotSet coordinate
// makes the whole point absent and the handler does nothing.
bool IsSet(const Pt& p)
{
    return p.x != CastMemberImage::kNotSet && p.y != CastMemberImage::kNotSet;
}

}  // namespace

// ---------------------------------------------------------------------------
// sound and music

void CastMemberImage::TryMusicStop()
{
    // The default is 0, so an absent keyword and an explicit 0 both leave the music playing.
    if (ReadInt(_currentStateSection, u"MusicStop", 0) != 0)
        AnimationServices::Get().MusicStop();
}

void CastMemberImage::TryMusicFadeOut()
{
    // MusicFadeTime is read just when a fade is asked for, and 1000 stands in when the state gives
    // no time.
    if (ReadInt(_currentStateSection, u"MusicFadeOut", 0) != 0)
        AnimationServices::Get().MusicFadeOut(ReadInt(_currentStateSection, u"MusicFadeTime", 1000));
}

void CastMemberImage::TrySoundInit()
{
    const wstring16 name = ReadString(_currentStateSection, u"SoundInit", u"0");
    // The default text "0" is one character long, so the length test covers an absent keyword, an
    // explicit 0 and an empty value together. A sound name therefore needs at least two
    // characters.
    if (name.size() > 1)
        AnimationServices::Get().SoundInit(name);
}

void CastMemberImage::TrySoundPlay()
{
    PlaySoundKeyword(u"SoundPlay", false);
}

void CastMemberImage::TrySoundPlayOneOf()
{
    PlaySoundKeyword(u"SoundPlayOneOf", true);
}

// Common body of SoundPlay and SoundPlayOneOf. SoundCueState is looked at first; SoundCue counts
// only when no cue state is given. Without either, the listener stays null and the sound plays
// without a cue.
void CastMemberImage::PlaySoundKeyword(const wstring16& keyword, bool oneOf)
{
    const wstring16 name = ReadString(_currentStateSection, keyword, u"0");
    if (name.size() <= 1)
        return;
    const int cueState = ReadInt(_currentStateSection, u"SoundCueState", kNotSet);
    int loops = ReadInt(_currentStateSection, u"SoundLoops", 1);
    // At least one play is asked for. The calls below take loops - 1, so SoundLoops 3 is passed as
    // 2, and 0 or a negative number is passed as 0.
    if (loops < 1)
        loops = 1;
    CueListener* listener = nullptr;
    if (cueState != kNotSet) {
        // The new cue state replaces one still pending from an earlier sound. It is stored before
        // the sound starts, so it is in place whenever this member is told of the end.
        _pendingSoundCueState = cueState;
        listener = this;
    } else if (ReadInt(_currentStateSection, u"SoundCue", 0) != 0) {
        if (_pendingSoundCueState != kNotSet) {
            // One sound end at a time moves the animation: the pending cue
            // state wins, so this sound plays without telling anyone.
            if (_traceOn && GetDebugFlag())
                DebugVar2(0,
                          u"ANIMATION TRACE: Name:%ls, Number:%7d, NOTICE: A SoundCue was ignored because there is "
                          u"a pending SoundCueState in effect.",
                          _animName.c_str(), GetNumber());
        } else {
            listener = this;
        }
    }
    if (oneOf)
        AnimationServices::Get().SoundPlayOneOf(name, loops - 1, listener, -1, 1, false);
    else
        AnimationServices::Get().SoundPlay(name, loops - 1, listener, -1, 1);
}

// ---------------------------------------------------------------------------
// display

void CastMemberImage::TryHide()
{
    const int hide = ReadInt(_currentStateSection, u"Hide", kNotSet);
    // Hide=0 does nothing; it does not show the member. That differs from Show, where 0 hides.
    if (hide != kNotSet && hide != 0)
        Hide();
}

void CastMemberImage::TryShow()
{
    const int show = ReadInt(_currentStateSection, u"Show", kNotSet);
    // Absent and 0 must be told apart here, because Show=0 is a request to hide.
    if (show == kNotSet)
        return;
    if (show != 0)
        Show();
    else
        Hide();
}

void CastMemberImage::TryFrameSequence()
{
    // kNotSetText marks an absent keyword. An empty value is something else: it goes on to the
    // branch that removes the sequence.
    const wstring16 value = ReadString(_currentStateSection, u"FrameSequence", kNotSetText);
    if (value == kNotSetText)
        return;
    // Anything that does not begin with a digit, the empty text included,
    // removes the sequence.
    if (!value.empty() && value[0] >= u'0' && value[0] <= u'9')
        NewFrameSequence(value);
    else
        NewFrameSequence(nullptr, 0, true);
}

void CastMemberImage::TryNextSequenceFrame()
{
    const int step = ReadInt(_currentStateSection, u"NextSequenceFrame", kNotSet);
    // The value is a switch, not a stride: NextSequenceFrame=5 still moves on by one place. An
    // empty sequence is turned away here, before it can be indexed.
    if (step == kNotSet || step == 0 || _sequenceLength == 0)
        return;
    // With three frames in the sequence, position 2 steps to 3, which reaches the length, so the
    // lap is reported and position 0 is shown next.
    if (++_sequencePosition >= _sequenceLength) {
        OnLooped();
        _sequencePosition = 0;
    }
    // The sequence chooses the frame alone; the present row is kept.
    SetFrame(_sequence[_sequencePosition], GetRow());
}

void CastMemberImage::TrySetImage()
{
    if (!_imageMode)
        return;
    const wstring16 name = ReadString(_currentStateSection, u"Image", u"");
    if (!name.empty())
        SetImageResource(name);
}

void CastMemberImage::TrySetFrame()
{
    if (!_imageMode)
        return;
    const int frame = ReadInt(_currentStateSection, u"Frame", kNotSet);
    const int row = ReadInt(_currentStateSection, u"Row", kNotSet);
    // Frame and Row may be given separately. The one that is absent keeps its present value, so
    // Row=2 alone changes the row under the same frame.
    if (frame != kNotSet)
        SetFrame(frame, row != kNotSet ? row : GetRow());
    else if (row != kNotSet)
        SetFrame(GetFrame(), row);
}

void CastMemberImage::TrySetPriority()
{
    const int priority = ReadInt(_currentStateSection, u"Priority", kNotSet);
    if (priority != kNotSet)
        SetPriority(priority, true);
}

void CastMemberImage::TryCycle()
{
    if (!_imageMode)
        return;
    const int laps = ReadInt(_currentStateSection, u"Cycle", kNotSet);
    if (laps == kNotSet)
        return;
    int stop = ReadInt(_currentStateSection, u"CycleStopFrame", 0);
    // The cue is asked for before Cycle is called, so it is already set when the cycling starts.
    if (ReadInt(_currentStateSection, u"CycleCue", 0) != 0)
        SetCycleCue();
    const int time = ReadInt(_currentStateSection, u"CycleTime", 1000);
    const int direction = ReadInt(_currentStateSection, u"CycleDirection", 1);
    const int frames = GetNumFrames();
    // The stop frame is held between 0 and the frame count, both included: with 8 frames, -2
    // becomes 0 and 12 becomes 8.
    stop = stop < 0 ? 0 : (stop > frames ? frames : stop);
    // Just -1 is passed on as the reverse direction; any other CycleDirection, 0 included, is
    // taken as 1.
    Cycle(time, laps, direction == -1 ? -1 : 1, 3, stop);
}

void CastMemberImage::TrySetAlpha()
{
    const int alpha = ReadInt(_currentStateSection, u"Alpha", kNotSet);
    // A negative value other than the sentinel still reaches SetAlpha, which then keeps the
    // present alpha and applies it again.
    if (alpha != kNotSet)
        SetAlpha(alpha);
}

void CastMemberImage::TryFadeTo()
{
    const int target = ReadInt(_currentStateSection, u"FadeTo", kNotSet);
    if (target == kNotSet)
        return;
    const int cue = ReadInt(_currentStateSection, u"FadeToCue", 0);
    const int time = ReadInt(_currentStateSection, u"FadeToTime", 1000);
    CueListener* listener = CueListenerFor(cue);
    // A negative time becomes 0 before the conversion; as an unsigned number, -1 would be a fade
    // of over four thousand million units.
    const unsigned ms = time < 0 ? 0u : unsigned(time);
    // The present alpha decides the direction. When it already equals the target the call goes to
    // FadeOut, so the listener is still handed over.
    if (GetAlpha() < target)
        FadeIn(target, ms, listener);
    else
        FadeOut(target, ms, listener);
}

void CastMemberImage::TryLoop()
{
    const int speed = ReadInt(_currentStateSection, u"Loop", kNotSet);
    if (speed == kNotSet)
        return;
    const int times = ReadInt(_currentStateSection, u"LoopTimes", 1);
    const int first = ReadInt(_currentStateSection, u"LoopBeginDelay", 0);
    const int pause = ReadInt(_currentStateSection, u"LoopEndDelay", 0);
    // One keyword both starts and stops looping. Loop=50 starts with speed 50, Loop=0 stops with
    // 0, and Loop=-200 stops with 200 as the argument.
    if (speed >= 1)
        Loop(speed, times, first, pause);
    else
        StopLooping(-speed);
}

void CastMemberImage::TryBlinkStop()
{
    if (ReadInt(_currentStateSection, u"BlinkStop", 0) != 0)
        StopBlinking();
}

void CastMemberImage::TryBlink()
{
    const int count = ReadInt(_currentStateSection, u"Blink", kNotSet);
    // Zero and negative counts are ignored; stopping a blink is left to BlinkStop.
    if (count == kNotSet || count <= 0)
        return;
    const int on = ReadInt(_currentStateSection, u"BlinkTimeOn", 1000);
    const int off = ReadInt(_currentStateSection, u"BlinkTimeOff", 1000);
    // Cue and rate are set before Blink, so that the blinking starts with this state's values and
    // not with those of an earlier one.
    if (ReadInt(_currentStateSection, u"BlinkCue", 0) != 0)
        SetBlinkCue();
    SetBlinkRate(on, off);
    Blink(count);
}

// ---------------------------------------------------------------------------
// movement

void CastMemberImage::TryCenterAt()
{
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"CenterAt", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        CenterAt(p.x, p.y, true);
}

void CastMemberImage::TryMove()
{
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"Move", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        Move(p.x, p.y, true);
}

void CastMemberImage::TryMoveRel()
{
    // The keyword's point is a distance from the present position, so the result depends on any
    // move made before this handler runs.
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"MoveRel", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        Move(GetX() + p.x, GetY() + p.y, true);
}

void CastMemberImage::TryMoveRelFixed()
{
    // Measured from _fixed instead of the present position, so steps already taken since _fixed
    // was set do not add to the result.
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"MoveRelFixed", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        Move(_fixed.x + p.x, _fixed.y + p.y, true);
}

void CastMemberImage::TryMoveTo()
{
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"MoveTo", Pt(kNotSet, kNotSet)));
    if (!IsSet(p))
        return;
    Pt target = p;
    // With MoveToCentered the point names where the middle should come to rest. For a 100 by 60
    // member, a point of 400,300 gives a top left corner of 350,270.
    if (ReadInt(_currentStateSection, u"MoveToCentered", 0) != 0)
        target = Pt(p.x - GetW() / 2, p.y - GetH() / 2);
    StartTimedMove(target.x, target.y);
}

void CastMemberImage::TryMoveToRel()
{
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"MoveToRel", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        StartTimedMove(GetX() + p.x, GetY() + p.y);
}

void CastMemberImage::TryMoveToRelFixed()
{
    const Pt p = OnStage(ReadPoint(_currentStateSection, u"MoveToRelFixed", Pt(kNotSet, kNotSet)));
    if (IsSet(p))
        StartTimedMove(_fixed.x + p.x, _fixed.y + p.y);
}

// Common end of the three MoveTo handlers. They work out the absolute target, and this reads the
// shared MoveTo sub-keys, so cue, time and curve behave alike for all three.
void CastMemberImage::StartTimedMove(int x, int y)
{
    if (ReadInt(_currentStateSection, u"MoveToCue", 0) != 0)
        SetMoveCue();
    const int time = ReadInt(_currentStateSection, u"MoveToTime", 1000);
    const TimeTransform type = ReadInt(_currentStateSection, u"MoveToTimeTransform", 0);
    const double factor = ReadDouble(_currentStateSection, u"MoveToTimeTransformMultiplier", 1.0);
    std::vector<Pt> points;
    // Up to ten curve points are gathered in number order. A missing number is skipped and does
    // not end the list: points 1 and 3 alone give a curve with two points.
    for (int i = 1; i <= 10; ++i) {
        const wstring16 key = TextFormat::Format(u"MoveToBezierPt%d", i);
        if (StateHas(key))
            points.push_back(OnStage(ReadPoint(_currentStateSection, key, Pt(0, 0))));
    }
    // Negative times become 0 here, since the unsigned conversion would turn them into very long
    // moves.
    const unsigned ms = time < 0 ? 0u : unsigned(time);
    if (!points.empty())
        MoveTo(x, y, ms, points, type, 1.0f, 100);
    else
        MoveTo(x, y, ms, type, float(factor), 100);
}

// ---------------------------------------------------------------------------
// scale and rotation

void CastMemberImage::TrySetScale()
{
    const double scale = ReadDouble(_currentStateSection, u"Scale", double(kNotSet));
    // The sentinel is an int, which a double holds exactly, so comparing with == is reliable. A
    // plain Scale wins, and ScaleX and ScaleY are then not read.
    if (scale != double(kNotSet)) {
        SetScale(float(scale), 0.0f);
        return;
    }
    const double x = ReadDouble(_currentStateSection, u"ScaleX", double(kNotSet));
    const double y = ReadDouble(_currentStateSection, u"ScaleY", double(kNotSet));
    if (x == double(kNotSet) && y == double(kNotSet))
        return;
    // An axis that is absent keeps its present scale, so ScaleX=2 on a member at 1 by 1.5 gives 2
    // by 1.5.
    SetScale(x == double(kNotSet) ? GetScaleX() : float(x), y == double(kNotSet) ? GetScaleY() : float(y));
}

void CastMemberImage::TryScaleTo()
{
    double x = ReadDouble(_currentStateSection, u"ScaleTo", double(kNotSet));
    // ScaleTo sets both axes to one target. The separate axis keys are read just when it is
    // absent.
    double y = x;
    if (x == double(kNotSet)) {
        x = ReadDouble(_currentStateSection, u"ScaleToX", double(kNotSet));
        y = ReadDouble(_currentStateSection, u"ScaleToY", double(kNotSet));
        if (x == double(kNotSet) && y == double(kNotSet))
            return;
        // The axis not named gets its present scale as the target, so it stays as it is while the
        // other one changes.
        if (x == double(kNotSet))
            x = GetScaleX();
        if (y == double(kNotSet))
            y = GetScaleY();
    }
    const int cue = ReadInt(_currentStateSection, u"ScaleToCue", 0);
    const int time = ReadInt(_currentStateSection, u"ScaleToTime", 1000);
    const TimeTransform type = ReadInt(_currentStateSection, u"ScaleToTimeTransform", 0);
    const double factor = ReadDouble(_currentStateSection, u"ScaleToTimeTransformMultiplier", 1.0);
    ScaleTo(float(x), time, CueListenerFor(cue), type, float(factor), float(y));
}

void CastMemberImage::TrySetRotation()
{
    const double rotation = ReadDouble(_currentStateSection, u"Rotation", double(kNotSet));
    if (rotation != double(kNotSet))
        SetRotation(float(rotation));
}

void CastMemberImage::TryRotate()
{
    const double step = ReadDouble(_currentStateSection, u"Rotate", double(kNotSet));
    if (step != double(kNotSet))
        Rotate(float(step), ReadInt(_currentStateSection, u"RotateTime", 1));
}

void CastMemberImage::TryRotateStop()
{
    // Stopping upright is the default; the state must say RotateStopUpright=0 to pass false.
    if (ReadInt(_currentStateSection, u"RotateStop", 0) != 0)
        StopRotating(ReadInt(_currentStateSection, u"RotateStopUpright", 1) != 0);
}

void CastMemberImage::TryRotateTo()
{
    // The sub-keys are read first; only the trace shows the difference.
    const int cue = ReadInt(_currentStateSection, u"RotateToCue", 0);
    const int time = ReadInt(_currentStateSection, u"RotateToTime", 1000);
    const TimeTransform type = ReadInt(_currentStateSection, u"RotateToTimeTransform", 0);
    const double factor = ReadDouble(_currentStateSection, u"RotateToTimeTransformMultiplier", 1.0);
    double target = ReadDouble(_currentStateSection, u"RotateTo", double(kNotSet));
    if (target == double(kNotSet)) {
        // RotateToRel is a fallback for an absent RotateTo; when both are given the absolute angle
        // wins.
        const double by = ReadDouble(_currentStateSection, u"RotateToRel", double(kNotSet));
        if (by == double(kNotSet))
            return;
        // The sum is not wrapped here: a member at 350 with RotateToRel=20 is sent to 370, not to
        // 10.
        target = double(GetRotation()) + by;
    }
    RotateTo(float(target), time, CueListenerFor(cue), type, float(factor));
}

// ---------------------------------------------------------------------------
// state flow

void CastMemberImage::TryPushState()
{
    const wstring16 value = ReadString(_currentStateSection, u"PushState", kNotSetText);
    if (value == kNotSetText)
        return;
    std::vector<wstring16> pieces;
    StringUtils::Tokenize(value, pieces, u",");
    // The numbers are pushed from left to right, so "3,7" pushes 3 first and then 7.
    for (const wstring16& piece : pieces)
        PushState(DecimalInt(Debug::WS2S(piece)));
}

void CastMemberImage::TryPopChangeState()
{
    const int delay = ReadInt(_currentStateSection, u"PopChangeState", kNotSet);
    if (delay != kNotSet)
        PopChangeState(delay);
}

void CastMemberImage::TryChangeNextState()
{
    const int delay = ReadInt(_currentStateSection, u"ChangeNextState", kNotSet);
    if (delay == kNotSet)
        return;
    // Clearing the counter drops a count left by an earlier LoopState, so this change is a plain
    // one. It has to come before ChangeState.
    _loopStateCounter = 0;
    // The keyword's value is the delay, raised to at least 1, so ChangeNextState=0 still changes
    // the state after a delay of 1.
    ChangeState(NextState(), delay < 1 ? 1 : delay);
}

void CastMemberImage::TryChangeState()
{
    // The point is a pair rather than a place: x is the state to go to and y the delay. Both are
    // needed, and the delay is passed on without a lower limit.
    const Pt p = ReadPoint(_currentStateSection, u"ChangeState", Pt(kNotSet, kNotSet));
    if (!IsSet(p))
        return;
    _loopStateCounter = 0;
    ChangeState(p.x, p.y);
}

void CastMemberImage::TryLoopState()
{
    const Pt p = ReadPoint(_currentStateSection, u"LoopState", Pt(kNotSet, kNotSet));
    if (!IsSet(p))
        return;
    const int counter = ReadInt(_currentStateSection, u"LoopCounter", 1);
    // The counter is held at 1 or more, because 0 is what the plain state changes write to say
    // that no loop is running.
    _loopStateCounter = counter < 1 ? 1 : counter;
    // The loop's own time is kept in the member for later passes; the change made now uses the
    // delay from the keyword's pair.
    _loopStateTime = ReadInt(_currentStateSection, u"LoopTime", 100);
    ChangeState(p.x, p.y);
}

void CastMemberImage::TryCuePoint()
{
    const int value = ReadInt(_currentStateSection, u"CuePoint", kNotSet);
    if (value != kNotSet)
        CuePoint(value);
}

void CastMemberImage::TryBroadcast()
{
    const wstring16 value = ReadString(_currentStateSection, u"Broadcast", kNotSetText);
    if (value == kNotSetText)
        return;
    std::vector<wstring16> pieces;
    // The bar separates messages, so a message may itself contain commas. The pieces go to the
    // siblings one by one, in the order written.
    StringUtils::Tokenize(value, pieces, u"|");
    for (const wstring16& piece : pieces)
        BroadcastToSiblings(this, piece);
}

bool CastMemberImage::TryDone()
{
    // Being present is enough: Done=0 finishes the animation too, unlike the switches above where
    // 0 means no. The result tells the caller whether the state was done.
    if (ReadInt(_currentStateSection, u"Done", kNotSet) == kNotSet)
        return false;
    ChangeState(kDoneState);
    return true;
}
