// The animation-state machine of CastMemberImage: starting, continuing and
// stopping an animation, the start-up section, entering a state with its
// keywords in their fixed order, the end state, the defines, the typed
// readers with their trace, and the cues that move the animation on. The
// keyword handlers themselves are in CastMemberImageKeywords.cpp.
#include <cmath>
#include <limits>

#include "core/ConfigFile.h"
#include "core/TextFormat.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"

// ---------------------------------------------------------------------------
// starting and stopping

void CastMemberImage::StartAnimation(int initNumber, bool noFirstState)
{
    // The member listens to its own cues: the Cue methods below are what carry the animation from
    // one state to the next.
    SetCueListener(this);
    InitAnimation(initNumber);
    // A negative FirstState means no state is entered. InitAnimation has just read both values, so
    // it has to run first.
    if (!noFirstState && _firstState >= 0)
        ChangeState(_firstState, _startDelay);
}

void CastMemberImage::StartNewAnimation(ConfigFile* cfg, CueListener* owner, int initNumber)
{
    // A null configuration changes nothing: the listener, the owner and the configuration in use
    // all stay as they were.
    if (!cfg)
        return;
    SetCueListener(this);
    _animCueListener = owner;
    // Must be set before StartAnimation, because InitAnimation reads its section from it and gives
    // up when it is null.
    _animConfig = cfg;
    StartAnimation(initNumber, false);
}

void CastMemberImage::StartNewAnimation(const wstring16& name, CueListener* owner, int initNumber)
{
    ConfigFile* cfg = AnimationServices::Get().GetCfg(name);
    // An unknown name is only logged here. The null pointer is still passed on, and the other
    // overload returns on it.
    if (!cfg)
        DebugVar2(0, u"Animation configuration not registered: %ls", name.c_str());
    StartNewAnimation(cfg, owner, initNumber);
}

// Takes up a configuration in the middle. No Init section is read, so the name, number and trace
// flag are not reset here as InitAnimation would reset them; only PreInitAnimation runs before the
// change to the given state.
void CastMemberImage::ContinueAnimation(ConfigFile* cfg, CueListener* owner, int state, int delay)
{
    if (!cfg)
        return;
    SetCueListener(this);
    _animCueListener = owner;
    _animConfig = cfg;
    PreInitAnimation();
    ChangeState(state, delay);
}

void CastMemberImage::ContinueAnimation(const wstring16& name, CueListener* owner, int state, int delay)
{
    ConfigFile* cfg = AnimationServices::Get().GetCfg(name);
    if (!cfg)
        DebugVar2(0, u"Animation configuration not registered: %ls", name.c_str());
    ContinueAnimation(cfg, owner, state, delay);
}

void CastMemberImage::StopAnimation()
{
    ChangeState(kDoneState);
    ChangeStateLock(true);
}

void CastMemberImage::PreInitAnimation()
{
    // A state left waiting by an earlier animation would otherwise be entered on the next
    // sound-ended cue.
    _pendingSoundCueState = kNotSet;
    if (!GetCast())
        SetCast(GetDefaultCast());
}

// ---------------------------------------------------------------------------
// the start-up section

void CastMemberImage::InitAnimation(int n)
{
    // Stands until the Name key is read below. Log lines written before that, such as a break
    // request for this section, therefore show "None".
    _animName = u"None";
    PreInitAnimation();
    if (!_animConfig)
        return;
    // The numbered section is laid over the plain one key by key: with n = 2, a key is looked up
    // in "Init2" first and in "Init" when "Init2" lacks it. With n = 0 or less, "Init" is read
    // alone and has no fallback.
    const wstring16 section = n > 0 ? TextFormat::Format(u"Init%d", n) : wstring16(u"Init");
    const wstring16 fallback = n > 0 ? wstring16(u"Init") : wstring16();

    if (ReadInt(section, fallback, u"Break", 0) != 0)
        RequestBreak(section);
    _breakAllStates = ReadInt(section, fallback, u"BreakAllStates", 0) != 0;
    // The flag works from the next read on; the two reads before it still follow the previous
    // animation's flag.
    _traceOn = ReadInt(section, fallback, u"Trace", 0) != 0;
    SetDefinedVariables(u"Init");

    _animName = ReadString(section, fallback, u"Name", u"CastMember Animation");
    SetName(_animName);
    SetNumber(ReadInt(section, fallback, u"Number", 0));
    // Without the key the animation starts at state 0. Only an explicit negative value keeps
    // StartAnimation from entering a state.
    _firstState = ReadInt(section, fallback, u"FirstState", 0);
    if (ReadInt(section, fallback, u"Show", 1) != 0)
        Show();
    else
        Hide();

    _imageName = ReadString(section, fallback, u"Image", u"");
    // Image wins over ImageFile, which is not even read when Image is given. With neither, the
    // name stays empty and _imageMode below turns false, which makes this a text member.
    if (!_imageName.empty()) {
        _imageFileMode = false;
        // Only the pointer is dropped. Deleting the sheet is left to the image made over it.
        _ownSheet = nullptr;
    } else {
        _imageName = ReadString(section, fallback, u"ImageFile", u"");
        _imageFileMode = true;
    }
    _startDelay = ReadInt(section, fallback, u"StartDelay", 1);
    _imageMode = !_imageName.empty();

    // The font goes through the configuration's own fallbacks, not the readers.
    _font = AnimationServices::Get().GetFont(wstring16(_animConfig->Value(section, u"font", u"NoDefault")));
    if (!_font && !fallback.empty())
        _font = AnimationServices::Get().GetFont(wstring16(_animConfig->Value(fallback, u"font", u"NoDefault")));

    int frame = 0;
    int row = 0;
    int frames = 1;
    int rows = 1;
    bool perPixel = false;
    bool transparent = true;
    if (!_imageMode) {
        _text = ReadString(section, fallback, u"Text", u"");
        const int width = ReadInt(section, fallback, u"TextWidth", 0);
        const Color fontColor = ReadColor(section, fallback, u"FontCol", Color(255, 255, 255, 255));
        const Color shadowColor = ReadColor(section, fallback, u"ShadowCol", Color(0, 0, 0, 255));
        const Pt shadowDist = OnStage(ReadPoint(section, fallback, u"ShadowDist", Pt(0, 0)));
        const int shadowAlpha = ReadInt(section, fallback, u"ShadowAlpha", 255);
        const int justify = ReadInt(section, fallback, u"Justify", 1);
        const int spacing = ReadInt(section, fallback, u"Spacing", 0);
        Init(_text, _font, fontColor, width, spacing);
        // With a distance of 0, 0 the shadow's colour and alpha are read but go unused.
        if (shadowDist != Pt(0, 0))
            SetDropShadow(shadowDist.x, shadowDist.y, shadowColor, shadowAlpha);
        Justify(justify, true);
    } else {
        frame = ReadInt(section, fallback, u"Frame", 0);
        row = ReadInt(section, fallback, u"Row", 0);
        // The layout of the cells matters only for a sheet loaded from a file; ApplyImageSection
        // ignores these four values for a named image.
        if (_imageFileMode) {
            frames = ReadInt(section, fallback, u"ImageFrames", 1);
            rows = ReadInt(section, fallback, u"ImageRows", 1);
            // Only the value 1 turns this on, and the same goes for ImageTransparency. Show,
            // Pauseable and UseSmoothing accept any value other than 0.
            perPixel = ReadInt(section, fallback, u"ImagePerPixel", 0) == 1;
            transparent = ReadInt(section, fallback, u"ImageTransparency", 1) == 1;
        }
    }

    const Pt move = OnStage(ReadPoint(section, fallback, u"Move", Pt(kNotSet, kNotSet)));
    const Pt moveRel = OnStage(ReadPoint(section, fallback, u"MoveRel", Pt(kNotSet, kNotSet)));
    const int alpha = ReadInt(section, fallback, u"Alpha", 255);
    double scaleX = ReadDouble(section, fallback, u"ScaleX", 1.0);
    double scaleY = ReadDouble(section, fallback, u"ScaleY", 1.0);
    const double scale = ReadDouble(section, fallback, u"Scale", double(kNotSet));
    // Scale overrules the separate axes: ScaleX = 2 with Scale = 0.5 gives 0.5 on both. kNotSet
    // marks the missing key, so 1.0 can still be given explicitly to cancel them.
    if (scale != double(kNotSet)) {
        scaleX = scale;
        scaleY = scale;
    }
    const double rotation = ReadDouble(section, fallback, u"Rotation", 0.0);
    const int priority = ReadInt(section, fallback, u"Priority", 1);
    UseSmoothing(ReadInt(section, fallback, u"UseSmoothing", 1) != 0);

    _currentStateSection = u"State0";
    ResetScript();
    // A count left over from an earlier loop would make DoState treat the first state as one more
    // pass of it.
    _loopStateCounter = 0;

    if (_imageMode)
        ApplyImageSection(section, fallback, frame, row, frames, rows, perPixel, transparent);
    SetAlpha(alpha);
    // An absent "Move" still moves: the member then stands at -999 plus
    // the offset, off the screen.
    const int dx = moveRel.x == kNotSet ? 0 : moveRel.x;
    // Each axis is tested by itself, so a missing MoveRel adds 0 instead of kNotSet.
    const int dy = moveRel.y == kNotSet ? 0 : moveRel.y;
    Move(move.x + dx, move.y + dy, true);
    // Both the priority and the previous priority take the value, so a
    // later restore of the previous priority keeps this one.
    SetPriority(priority, true);
    SetPrevPri(priority);
    if (scaleX != 1.0 || scaleY != 1.0)
        SetScale(float(scaleX), float(scaleY));
    SetRotation(float(rotation));
    StopRotating(false);
    SetPauseable(ReadInt(section, fallback, u"Pauseable", 1) != 0);
    if (_imageMode && (frame != 0 || row != 0))
        SetFrame(frame, row);
}

void CastMemberImage::ApplyImageSection(const wstring16& /*section*/, const wstring16& /*fallback*/, int /*frame*/,
                                        int /*row*/, int frames, int rows, bool perPixel, bool transparent)
{
    if (!_imageFileMode) {
        SetImageResource(_imageName);
        return;
    }
    // The member's own sheet: the image made over it may delete it, so it
    // goes when the picture is replaced or the member is deleted.
    ImageResource* sheet =
        new ImageResource(_imageName, frames, rows, perPixel ? Canvas::FileFormat() : nullptr, transparent, false);
    // No image has taken over the sheet yet, so it must be deleted here. The member is left
    // without a picture, and InitAnimation goes on with the remaining settings.
    if (!sheet->IsValid()) {
        DebugVar2(0, u"Animation %ls: image file could not be loaded: %ls", _animName.c_str(), _imageName.c_str());
        delete sheet;
        SetImage(nullptr);
        return;
    }
    // While _single is set, the image made over the sheet keeps it as given and becomes its owner,
    // instead of working on a copy. The earlier setting is put back because it concerns the
    // member's other pictures too.
    const bool single = _single;
    _single = true;
    SetImageResource(sheet, 0, 0, false);
    _single = single;
    _ownSheet = sheet;
}

// ---------------------------------------------------------------------------
// entering a state

void CastMemberImage::SetCurrentStateStr(int state)
{
    _currentStateSection = TextFormat::Format(u"State%d", state);
}

void CastMemberImage::DoState(int state)
{
    // States from kIgnoredStates up have no section and do nothing. kDoneState has to stay below
    // that bound, or the end branch would not be reached.
    if (!_animConfig || state >= kIgnoredStates)
        return;
    // The end state has no section of its own, so no keyword runs for it. The owner is told with
    // the member's number, by which it can tell several animations apart.
    if (state == kDoneState) {
        if (_removeOnDone || _deleteOnRemoved)
            SetCast(nullptr);
        if (_animCueListener)
            _animCueListener->Cue(this, CUE_ANIMATION_DONE, GetNumber());
        return;
    }
    // Has to come before the Try calls: they look up their keys in the section named here.
    SetCurrentStateStr(state);
    // Comes first so that a Trace key in this state already covers the state's other reads. The
    // flag then holds for later states until one of them changes it.
    TryTrace();
    if (_breakAllStates || TryBreak())
        RequestBreak(_currentStateSection);
    SetDefinedVariables(_currentStateSection);
    TryHide();
    TryShow();
    // One pass of a running loop. With a counter of 3 on entry, it drops to 2 and the same state
    // is asked for again; the next entry leaves 1 and repeats; the one after leaves 0 and asks for
    // the next state. There is no return here, so the keywords below run on every pass.
    if (_loopStateCounter > 0) {
        --_loopStateCounter;
        ChangeState(_loopStateCounter <= 0 ? NextState() : GetState(), _loopStateTime);
    }

    // The order of these calls is the order in which the keywords take effect; the order of the
    // keys in the configuration plays no part. Moving a call can change what existing animations
    // do.
    TryMusicStop();
    TryMusicFadeOut();
    TrySoundInit();
    TrySoundPlay();
    TrySoundPlayOneOf();
    TryFrameSequence();
    TryNextSequenceFrame();
    TrySetImage();
    TrySetFrame();
    TrySetText();
    TrySetSpacing();
    TrySetPriority();
    TryCenterAt();
    TryMove();
    TryMoveRel();
    TryMoveRelFixed();
    TryMoveTo();
    TryMoveToRel();
    TryMoveToRelFixed();
    TryCycle();
    TrySetAlpha();
    TryFadeTo();
    TrySetScale();
    TryScaleTo();
    TrySetRotation();
    TryRotate();
    TryRotateStop();
    TryRotateTo();
    TryLoop();
    TrySetTransforms(1);
    TryTransforms(1);
    TryTransformsSetLimits(1);
    TryTransformsStop(1);
    TryTransformsTo(1);
    TryBlinkStop();
    TryBlink();
    TryPushState();
    TryPopChangeState();
    TryChangeNextState();
    TryChangeState();
    TryLoopState();
    TryCuePoint();
    TryBroadcast();
    TryDone();
}

// Lets a section override shared defines. If Defines holds Speed = 5 and State3 has Speed = 8,
// entering State3 writes 8 into Defines, where it stays after the state is left, until another
// section overrides it. A key that Defines does not already list is not added.
void CastMemberImage::SetDefinedVariables(const wstring16& section)
{
    if (!_animConfig)
        return;
    const std::vector<wstring16> defines = _animConfig->GetKeysInSection(u"Defines");
    if (defines.empty())
        return;
    const std::vector<wstring16> keys = _animConfig->GetKeysInSection(section);
    for (const wstring16& d : defines) {
        for (const wstring16& s : keys) {
            // The names must match exactly, upper and lower case included.
            if (d != s)
                continue;
            // The override lives in memory only: every member sharing this
            // configuration sees it, but the shipped file must never take
            // it in, or the next run would start from this run's values.
            _animConfig->AllowFlushes(false);
            _animConfig->Write(u"Defines", d, wstring16(_animConfig->Value(section, s, u"NoDefault")));
        }
    }
}

bool CastMemberImage::StateHas(const wstring16& key) const
{
    return _animConfig && _animConfig->ValueExists(_currentStateSection, key);
}

bool CastMemberImage::TryBreak()
{
    return ReadInt(_currentStateSection, u"Break", 0) != 0;
}

void CastMemberImage::TryTrace()
{
    // kNotSet separates a missing key, which leaves the flag alone, from Trace = 0, which turns it
    // off.
    const int trace = ReadInt(_currentStateSection, u"Trace", kNotSet);
    if (trace != kNotSet)
        _traceOn = trace != 0;
}

void CastMemberImage::RequestBreak(const wstring16& where)
{
    // There is no debugger hook on this platform's release builds: the stop
    // request is a log line, which never disturbs the running game.
    DebugVar2(0, u"ANIMATION BREAK: Name:%ls, Number:%7d, Section:%ls", _animName.c_str(), GetNumber(),
              where.c_str());
}

// ---------------------------------------------------------------------------
// cues

void CastMemberImage::Cue(CastMember* /*member*/, int /*code*/, int /*value*/)
{
    // Advances on any code, unlike the text form of Cue below, which heeds only the end of a
    // sound.
    ChangeState(NextState());
}

void CastMemberImage::Cue(CastMember* /*member*/, int code, const wstring16& /*text*/)
{
    if (code != CUE_SOUND_ENDED)
        return;
    // A state reserved for the end of the sound goes before the normal next state, and serves
    // once. The loop counter is cleared first, or DoState would count the entry into that state as
    // a loop pass.
    if (_pendingSoundCueState != kNotSet) {
        _loopStateCounter = 0;
        ChangeState(_pendingSoundCueState);
        _pendingSoundCueState = kNotSet;
    } else {
        ChangeState(NextState());
    }
}

void CastMemberImage::CuePoint(int value)
{
    // The code is the same one that DoState sends at the end. A listener tells the two apart by
    // the method called, CuePoint or Cue.
    if (_animCueListener)
        _animCueListener->CuePoint(this, CUE_ANIMATION_DONE, value);
}

// ---------------------------------------------------------------------------
// readers

void CastMemberImage::Trace(const wstring16& section, const wstring16& key, const wstring16& value)
{
    DebugVar2(0, u"ANIMATION TRACE: Name:%ls, Number:%7d, Section:%8ls, Setting:%15ls, Value:%ls", _animName.c_str(),
              GetNumber(), section.c_str(), key.c_str(), value.c_str());
}

namespace {

// An animation's numbers are places on a tall picture, states, counts and
// priorities: one far beyond is held (and told), so no sum of them
// overflows. Its times, a minute at most, are held so that nothing waits
// for ever on a cue that an absurd time would put off.
constexpr int kLargestNumber = 100000;
constexpr int kLongestTime = 60000;   // ms

// Goes by the ending of the key, and something must stand before it: "StartDelay" is a time, while
// a key named just "Delay" is not. A new keyword with such an ending gets the time limits by
// itself.
bool IsTime(const wstring16& key)
{
    for (const char16* end : {u"Time", u"Delay", u"TimeOn", u"TimeOff"}) {
        const wstring16 suffix(end);
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

// The delays of a state change, whose negative values mean at once or
// nothing.
bool IsChangeDelay(const wstring16& key) { return key == u"ChangeNextState" || key == u"PopChangeState"; }

int Lowest(const wstring16& key)
{
    // For example, StartDelay = -5 is held at 0, PopChangeState = -5 is kept, and a plain number
    // may go down to -100000.
    return IsChangeDelay(key) ? -kLongestTime : IsTime(key) ? 0 : -kLargestNumber;
}
int Highest(const wstring16& key) { return IsChangeDelay(key) || IsTime(key) ? kLongestTime : kLargestNumber; }

// The section a reader looks in: the first when it holds the key.
wstring16 ReadSection(const ConfigFile* cfg, const wstring16& section, const wstring16& fallback,
                      const wstring16& key)
{
    // An empty section name tells the readers to return their default. This is also what protects
    // them from using a null configuration.
    if (!cfg)
        return wstring16();
    // The fallback is returned without checking that it holds the key; the configuration then gets
    // the caller's default along with the lookup.
    return !section.empty() && cfg->ValueExists(section, key) ? section : fallback;
}

}  // namespace

wstring16 CastMemberImage::ReadString(const wstring16& section, const wstring16& key, const wstring16& def)
{
    return ReadString(section, wstring16(), key, def);
}

wstring16 CastMemberImage::ReadString(const wstring16& section, const wstring16& fallback, const wstring16& key,
                                      const wstring16& def)
{
    const wstring16 from = ReadSection(_animConfig, section, fallback, key);
    if (from.empty())
        return def;
    const wstring16 value = _animConfig->Value(from, key, def);
    // Tracing needs both the animation's own flag and the global debug flag. Strings of one
    // character or none are not logged.
    if (_traceOn && GetDebugFlag() && value.size() > 1)
        Trace(from, key, value);
    return value;
}

int CastMemberImage::ReadInt(const wstring16& section, const wstring16& key, int def)
{
    return ReadInt(section, wstring16(), key, def);
}

int CastMemberImage::ReadInt(const wstring16& section, const wstring16& fallback, const wstring16& key, int def)
{
    const wstring16 from = ReadSection(_animConfig, section, fallback, key);
    if (from.empty())
        return def;
    // The limits follow from the key's name, not from the caller, so a key is held to the same
    // range in every section.
    const int value = _animConfig->ValueInRange(from, key, def, Lowest(key), Highest(key));
    // kNotSet is left out of the log, since callers pass it as the default for a missing key.
    if (_traceOn && GetDebugFlag() && value != kNotSet)
        Trace(from, key, TextFormat::Format(u"%d", value));
    return value;
}

double CastMemberImage::ReadDouble(const wstring16& section, const wstring16& key, double def)
{
    return ReadDouble(section, wstring16(), key, def);
}

double CastMemberImage::ReadDouble(const wstring16& section, const wstring16& fallback, const wstring16& key,
                                   double def)
{
    const wstring16 from = ReadSection(_animConfig, section, fallback, key);
    if (from.empty())
        return def;
    // A picture is scaled at most this many times: a larger scale would be
    // a picture too big to make.
    constexpr double kLargestScale = 16;
    const bool scale = key == u"Scale" || key == u"ScaleX" || key == u"ScaleY" || key == u"ScaleTo" ||
                       key == u"ScaleToX" || key == u"ScaleToY";
    // Scales are held to 16 either way, and other real numbers, such as Rotation, to 100000.
    // Negative values are allowed for both.
    const double bound = scale ? kLargestScale : double(kLargestNumber);
    const double value = _animConfig->RealInRange(from, key, def, -bound, bound);
    if (_traceOn && GetDebugFlag() && value != double(kNotSet))
        Trace(from, key, TextFormat::Format(u"%f", value));
    return value;
}

Pt CastMemberImage::ReadPoint(const wstring16& section, const wstring16& key, Pt def)
{
    return ReadPoint(section, wstring16(), key, def);
}

Pt CastMemberImage::ReadPoint(const wstring16& section, const wstring16& fallback, const wstring16& key, Pt def)
{
    const wstring16 from = ReadSection(_animConfig, section, fallback, key);
    if (from.empty())
        return def;
    const Pt value = _animConfig->PointInRange(from, key, def, -kLargestNumber, kLargestNumber);
    // Left out only when both coordinates are kNotSet; a point with just one of them set is still
    // logged.
    if (_traceOn && GetDebugFlag() && value != Pt(kNotSet, kNotSet))
        Trace(from, key, TextFormat::Format(u"%d, %d", value.x, value.y));
    return value;
}

Color CastMemberImage::ReadColor(const wstring16& section, const wstring16& key, Color def)
{
    return ReadColor(section, wstring16(), key, def);
}

Color CastMemberImage::ReadColor(const wstring16& section, const wstring16& fallback, const wstring16& key,
                                 Color def)
{
    const wstring16 from = ReadSection(_animConfig, section, fallback, key);
    if (from.empty())
        return def;
    // Colours are given no range here, unlike the numbers. The trace shows red, green and blue but
    // not alpha.
    const Color value = _animConfig->ValueAsColor(from, key, def);
    if (_traceOn && GetDebugFlag())
        Trace(from, key, TextFormat::Format(u"%d, %d, %d", value.GetR(), value.GetG(), value.GetB()));
    return value;
}
