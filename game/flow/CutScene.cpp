// The cut scene's life: reading the object records and building the members
// made at load, the states the code gives a meaning to, input, and clearing.
// Building each scene's objects from their files is in CutSceneScenes.cpp,
// the voice-over with its stop points and the text timeline in
// CutSceneTimeline.cpp.
#include "flow/CutScene.h"

#include <algorithm>

#include "core/Channel.h"
#include "core/ConfigFile.h"
#include "core/Sound.h"
#include "core/TextFormat.h"
#include "flow/CutSceneObject.h"
#include "stage/AnimationNeeds.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberFlash.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Script.h"

int CutScene::_serial = 0;

namespace {
constexpr int kLargestNumber = 1000000;
}  // namespace

CutScene::CutScene(Cast* cast, const wstring16& configName, Script* owner, int textSet, int nextState, int priority)
    : CastMemberImage(u"", WholeScene(configName), nullptr, nullptr),
      _config(AnimConfig()),
      _owner(owner),
      _textSet(textSet),
      _nextState(nextState),
      _priority(priority)
{
    SetName(Debug::SPN(u"CutScene", ++_serial));
    SetPriority(priority, true);
    SetCast(cast);
    if (cast) {
        cast->SetInputPriorityLimit(priority);
    }
    if (!_config || !cast) {
        // Nothing to play: the scene clears itself at once (once it is in a
        // cast), so that its owner still goes on.
        DebugVar2(-1, u"Cut scene %ls cannot play: %ls", configName.c_str(),
                  _config ? u"it has no cast" : u"its configuration is not registered or damaged");
        ChangeState(kClear);
        return;
    }
    while (LoadObject()) {
    }
    ReadCustomizations();
    // A scene that cannot begin, or that no button can end, would hold its
    // owner for ever: it is told of and cleared at once instead.
    const wstring16 lacking = Lacking();
    if (!lacking.empty()) {
        _config->TellLacking(lacking);
        ChangeState(kClear);
    }
}

CutScene::~CutScene()
{
    // The members went with their casts (or Clear); what is left here is
    // the cut scene's own: the records and the voice-over.
    Channel::DetachCueListener(this);
    for (CutSceneObject* object : _objects) {
        delete object;
    }
    _objects.clear();
    delete _voice;
    _voice = nullptr;
}

// ---------------------------------------------------------------------------
// reading the configuration

ConfigFile* CutScene::WholeScene(const wstring16& configName)
{
    ConfigFile* cfg = AnimationServices::Get().GetCfg(configName);
    if (!cfg || !cfg->IsWhole()) {
        return nullptr;
    }
    for (int n = 1;; ++n) {
        const wstring16 section = cfg->Value(u"Objects", Debug::SPN(u"Obj", n), u"");
        if (section.empty()) {
            break;
        }
        // A section without a Type ends the list; one that is not there at
        // all was lost.
        if (cfg->GetKeysInSection(section).empty()) {
            cfg->TellLacking(u"[" + section + u"] for its object " + Debug::SPN(u"Obj", n));
            return nullptr;
        }
    }
    return cfg;
}

wstring16 CutScene::Lacking() const
{
    if (_objects.empty()) {
        return u"[Objects] Obj1 and its section";
    }
    if (!AnimationNeeds::HasState(*_config, 0)) {
        return u"[State0]";
    }
    for (const CutSceneObject* object : _objects) {
        if (object->type == CutSceneObject::kButton && object->member) {
            return AnimationNeeds::HasState(*_config, object->inState)
                       ? wstring16()
                       : TextFormat::Format(u"[State%d] that brings its button %ls in", object->inState,
                                            object->section.c_str());
        }
    }
    return u"button object to end it";
}

void CutScene::HoldOnScreen(const CutSceneObject& object, CastMember& button)
{
    // The place the button's in-state gives it: one off the screen could
    // never be clicked, so it is held where the whole button shows.
    const wstring16 section = TextFormat::Format(u"State%d", object.inState);
    const Pt low(0, 0);
    const Pt high(std::max(0, kParkX - button.GetW()), std::max(0, kParkY - button.GetH()));
    const Pt half(button.GetW() / 2, button.GetH() / 2);
    struct Place {
        const char16* key;
        Pt offset;
    };
    for (const Place& place : {Place{u"Move", Pt(0, 0)}, Place{u"CenterAt", half}}) {
        if (!_config->ValueExists(section, place.key)) {
            continue;
        }
        const Pt given = _config->ValueAsPoint(section, place.key, low + place.offset);
        const Pt held =
            _config->PointInRange(section, place.key, low + place.offset, low + place.offset, high + place.offset);
        if (held != given) {
            // In memory only: the shipped file is never written.
            _config->AllowFlushes(false);
            _config->Write(section, place.key, held);
        }
    }
}

int CutScene::CfgInt(const wstring16& section, const wstring16& key, int def) const
{
    // States, times, sizes and counts: a value far beyond any is held (and
    // logged), so no sum of them overflows.
    return _config->ValueInRange(section, key, def, -kLargestNumber, kLargestNumber);
}

wstring16 CutScene::CfgText(const wstring16& section, const wstring16& key, const wstring16& def) const
{
    return _config->Value(section, key, def);
}

wstring16 CutScene::TextSetSection() const
{
    return Debug::SPN(u"T", _textSet);
}

bool CutScene::LoadObject()
{
    ++_objectCount;
    const wstring16 section = CfgText(u"Objects", Debug::SPN(u"Obj", _objectCount), u"");
    const int type = section.empty() ? CutSceneObject::kNone : CfgInt(section, u"Type", CutSceneObject::kNone);
    if (type == CutSceneObject::kNone) {
        --_objectCount;
        return false;
    }
    auto* object = new CutSceneObject;
    object->section = section;
    object->type = type;
    object->index = _objectCount;
    object->inState = CfgInt(section, u"InState", 0);
    object->outState = CfgInt(section, u"OutState", 0);
    if (object->inState == 0) {
        object->inState = object->index * 100;
    }
    if (object->outState == 0) {
        object->outState = object->index * 100 + 50;
    }
    object->constant = CfgInt(section, u"Constant", 0);
    object->perPixel = CfgInt(section, u"PerPixel", 0);
    object->imgPerPixelAccuracy = CfgInt(section, u"ImgPerPixelAccuracy", 1);
    object->size = CfgInt(section, u"Size", 700);
    object->dragable = CfgInt(section, u"Dragable", 0);
    object->manager = CfgInt(section, u"Manager", 0);
    object->loop = CfgInt(section, u"Loop", 0);
    object->loopSpeed = CfgInt(section, u"LoopSpeed", 50);
    object->endTime = CfgInt(section, u"EndTime", -1);
    object->path = CfgText(section, u"Path", u"");
    object->defaultBase = CfgText(section, u"Default", u"");
    object->ext = CfgText(section, u"Ext", u"");
    object->imgName = CfgText(section, u"ImgName", u"");
    object->extraStops = CfgInt(section, u"ExtraStops", 0);
    object->name = CfgText(section, u"Name", u"Name");
    object->enter = CfgInt(section, u"Enter", 0) != 0;
    object->esc = CfgInt(section, u"Esc", 0) != 0;
    _acceptsKeys = _acceptsKeys || object->enter || object->esc;
    _objects.push_back(object);

    const int priority = _priority - object->index;
    if (type == CutSceneObject::kText) {
        wstring16 fontName = CfgText(section, u"Font", u"NoDefault");
        auto* text = new CastMemberTextImage(GetCast(), u"", AnimationServices::Get().GetFont(fontName),
                                             _config->ValueAsColor(section, u"Color", Color(0, 0, 0, 255)), kParkX,
                                             kParkY, priority, object->size, 0);
        text->SetUseAtAsLineBreak(true);
        text->SetWrap(true);
        text->Justify(CfgInt(section, u"Justify", 2), true);
        const Pt shadow = _config->ValueAsPoint(section, u"ShadowPos", Pt(0, 0));
        if (shadow != Pt(0, 0)) {
            text->SetDropShadow(shadow.x, shadow.y,
                                _config->ValueAsColor(section, u"ShadowColor", Color(0, 0, 0, 255)), 255);
        }
        Adopt(text);
        object->member = text;
    } else if (!object->imgName.empty() && type == CutSceneObject::kButton) {
        auto* button = new CastMemberButton(GetCast(), object->imgName, object->index, kParkX, kParkY, priority);
        button->SetButtonListener(this);
        button->UsePerPixelAccuracy(object->imgPerPixelAccuracy != 0);
        button->SetMouseClickSound(CfgText(section, u"MouseClickSound", u""));
        button->SetMouseOverSound(CfgText(section, u"MouseOverSound", u""));
        button->Move(kParkX, kParkY, true);
        Adopt(button);
        object->member = button;
        HoldOnScreen(*object, *button);
    } else if (!object->imgName.empty() && type == CutSceneObject::kImage) {
        auto* image = new CastMemberImage(GetCast(), object->imgName, kParkX, kParkY, priority, false);
        DressImage(*image, *object);
        Adopt(image);
        object->member = image;
    }
    return true;
}

void CutScene::ReadCustomizations()
{
    _flashButtonsOnOutsideClick = CfgInt(u"Customizations", u"EnableButtonFlashingOnOutsideClicks", 1) == 1;
}

void CutScene::DressImage(CastMemberImage& image, const CutSceneObject& object)
{
    if (object.perPixel == 0) {
        image.UseTransparency(true);
    }
    if (object.dragable != 0) {
        image.AllowDragging(true);
        image.AllowInput(true);
    }
    if (object.loop != 0) {
        image.Loop(object.loopSpeed, object.loop, 0, 0);
    }
}

void CutScene::Adopt(CastMember* member)
{
    member->DeleteOnRemovedFromCast(true);
    member->SetRemoveListener(this);
}

CutSceneObject* CutScene::ObjectByNumber(int n) const
{
    return n >= 1 && n <= int(_objects.size()) ? _objects[size_t(n - 1)] : nullptr;
}

// ---------------------------------------------------------------------------
// the states

void CutScene::DoState(int state)
{
    CastMemberImage::DoState(state);
    switch (state) {
    case kNextScene:
        if (!_ending && !NextScene()) {
            ChangeState(kConstantsOut, 10);
        }
        break;
    case kStartVoice:
        if (!StartVoiceOver()) {
            ChangeState(kSceneOut, kNoVoiceSceneMs);
        }
        break;
    case kSceneOut:
        _voiceChannel = -1;
        StartMembers(false);
        break;
    case kClear:
        Clear(true);
        break;
    case kFlashEnd:
        if (_flashEndTime >= 0) {
            ChangeState(kSceneOut, _flashEndTime);
        }
        break;
    case kAfterVoice:
        ChangeState(kSceneOut, CfgInt(u"globals", u"VoiceDelayAfter", 1000));
        break;
    case kFlashStop:
    case kFlashPlay:
    case kTimelineStart:
    case kTimelineWait:
    case kTimelineOut:
    case kTimelineIn:
        DoTimelineState(state);
        break;
    case kConstantsOut:
        for (CutSceneObject* object : _objects) {
            if (object->constant != 0) {
                StartMember(*object, object->outState);
            }
        }
        break;
    case kSceneIn:
        StartMembers(true);
        if (_acceptsKeys) {
            AllowInput(true);
            AllowKeystrokes(true);
        }
        break;
    case kVoiceAndTimeline:
        StartVoiceOver();
        ChangeState(kTimelineStart, 200);
        break;
    default:
        break;
    }
}

void CutScene::StartMembers(bool in)
{
    for (CutSceneObject* object : _objects) {
        int state = in ? object->inState : object->outState;
        if (object->constant != 0) {
            if (in && !FirstScenePlaying()) {
                state += 10;
            } else if (!in && !_ending) {
                state -= 10;
            }
        }
        StartMember(*object, state);
    }
}

void CutScene::StartMember(CutSceneObject& object, int state)
{
    // Every member made here is an image member; the records hold them as
    // plain members only because the cast does.
    if (auto* member = dynamic_cast<CastMemberImage*>(object.member)) {
        member->ContinueAnimation(_config, nullptr, state, 1);
    }
}

// ---------------------------------------------------------------------------
// input

bool CutScene::Contains(int /*x*/, int /*y*/)
{
    return GetCast() != nullptr;
}

bool CutScene::MouseDown(int x, int y, int button)
{
    if (!_flashButtonsOnOutsideClick) {
        return CastMemberImage::MouseDown(x, y, button);
    }
    for (CutSceneObject* object : _objects) {
        if (object->type == CutSceneObject::kButton && object->member) {
            object->member->Flash(2);
        }
    }
    return true;
}

void CutScene::BlinkButtons()
{
    for (CutSceneObject* object : _objects) {
        if (object->type == CutSceneObject::kButton && object->member) {
            object->member->Blink(5, 100);
        }
    }
}

bool CutScene::KeyDown(SDLKey key, SDLMod /*mod*/, unsigned short /*unicode*/, bool /*alphanumeric*/)
{
    if (_ending || (key != SDLK_ESCAPE && key != SDLK_RETURN)) {
        return false;
    }
    for (CutSceneObject* object : _objects) {
        const bool flagged = key == SDLK_ESCAPE ? object->esc : object->enter;
        if (flagged && object->member) {
            object->member->Clicked(nullptr, 0);
            return true;
        }
    }
    return false;
}

void CutScene::ButtonClicked(int /*id*/, int /*mouseButton*/)
{
    // A paused voice stops at once, a playing one fades.
    Channel::FadeOutChannel(_voiceChannel, kVoiceFadeMs);
    _ending = 1;
    ChangeState(kSceneOut);
}

void CutScene::ChangeStateSound(int state, int delay)
{
    if (!_ending) {
        ChangeState(state, delay);
    }
}

void CutScene::Remove(CastMember* member, bool /*deleted*/)
{
    for (CutSceneObject* object : _objects) {
        if (object->member == member) {
            object->member = nullptr;
        }
    }
    if (member == _talker) {
        _talker = nullptr;
    }
    if (member == _flash) {
        _flash = nullptr;
    }
}

// ---------------------------------------------------------------------------
// clearing

void CutScene::Clear(bool notify)
{
    if (notify && _nextState != 0 && _owner) {
        _owner->ChangeState(_nextState, kOwnerDelayMs);
    }
    _nextState = 0;
    if (Cast* cast = GetCast()) {
        cast->UnsetInputPriorityLimit();
    }
    // Nothing is left to press: the cut scene stops taking the screen's input.
    AllowInput(false);
    AllowKeystrokes(false);
    for (CutSceneObject* object : _objects) {
        CastMember* member = object->member;
        if (member && member != this) {
            member->SetRemoveListener(nullptr);
            // A member without a cast has left it already and is deleted
            // when that cast releases it at the end of the frame.
            if (Cast* cast = member->GetCast()) {
                cast->SafeDelete(member);
            }
        }
        delete object;
    }
    _objects.clear();
    _talker = nullptr;
    _flash = nullptr;
    Channel::DetachCueListener(this);
    delete _voice;
    _voice = nullptr;
    _voiceChannel = -1;
    _stopPhase = 4;
}
