// Building a cut scene's scenes: each scene's text, picture, nested screen,
// voice-over and movie come from the object's file for that scene (or its
// default), named from the object's section and the text set, and only from
// inside the data tree.
#include "core/ConfigFile.h"
#include "core/DataTreePath.h"
#include "core/Pt.h"
#include "flow/CutScene.h"
#include "flow/CutSceneObject.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/CastMemberAnimationManager.h"
#include "stage/CastMemberFlash.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"
#include "stage/Resources.h"
#include "stage/StageHost.h"

namespace {

// Where a scene's picture, nested screen and movie wait for their in-state.
constexpr int kWaitX = 800;
constexpr int kWaitY = 0;
// The movie's place and size on the screen.
constexpr int kFlashX = 165;
constexpr int kFlashY = 25;
constexpr int kFlashW = 464;
constexpr int kFlashH = 348;

}  // namespace

bool CutScene::NextScene()
{
    for (CutSceneObject* object : _objects) {
        const int type = object->type;
        if (type == CutSceneObject::kNestedScreen || type == CutSceneObject::kCutSceneItself) {
            if (!object->member) {
                CreateObject(*object);
            }
            continue;
        }
        if (!object->imgName.empty()) {
            continue;
        }
        if (!CreateObject(*object) && type == CutSceneObject::kText) {
            return false;
        }
    }
    ChangeState(kSceneIn, 10);
    if (_sceneNumber == 1) {
        LinkManagers();
    }
    ++_sceneNumber;
    return true;
}

bool CutScene::CreateObject(CutSceneObject& object)
{
    switch (object.type) {
    case CutSceneObject::kText:
        return CreateText(object);
    case CutSceneObject::kCutSceneItself:
        object.member = this;
        return true;
    default:
        break;
    }
    const wstring16 file = SceneFile(object);
    if (file.empty()) {
        return false;
    }
    switch (object.type) {
    case CutSceneObject::kVoiceOver:
        _voiceFile = file;
        break;
    case CutSceneObject::kImage:
        CreateImage(object, file);
        break;
    case CutSceneObject::kNestedScreen:
        CreateNestedScreen(object, file);
        break;
    case CutSceneObject::kFlashMovie:
        CreateFlash(object, file);
        break;
    default:
        break;
    }
    return true;
}

bool CutScene::CreateText(CutSceneObject& object)
{
    auto* member = dynamic_cast<CastMemberTextImage*>(object.member);
    if (!member) {
        return false;
    }
    const wstring16 section = TextSetSection();
    wstring16 text;
    if (object.name == u"Name") {
        text = Resources::GetString(CfgText(section, u"Name", u"") + Debug::SPN(u"T", _sceneNumber));
    } else {
        text = CfgText(section, object.name, u"");
    }
    if (text.empty()) {
        return false;
    }
    // A text with a width of its own keeps that box, so that its lines are
    // justified in it and a short line stands where the data centred the
    // box; without one the box takes the text's size.
    member->SetText(text, object.size <= 0);
    return true;
}

wstring16 CutScene::SceneFileName(const CutSceneObject& object, const wstring16& base, bool fallback) const
{
    // A voice-over is numbered by its scene and text set alone.
    if (object.type == CutSceneObject::kVoiceOver && !fallback) {
        return object.path + u"/" + Debug::SPN(u"vo", _sceneNumber + 10 * _textSet + 1000) + u"." + object.ext;
    }
    return object.path + u"/" + Debug::SPN(base, _sceneNumber) + u"." + object.ext;
}

wstring16 CutScene::SceneFile(const CutSceneObject& object)
{
    std::vector<wstring16> candidates;
    // A picture may be named whole in its object's section ("ImagePic"),
    // as the code that starts a dialog writes it; then only that file is
    // shown, in every scene.
    const wstring16 named = object.type == CutSceneObject::kImage ? CfgText(object.section, u"ImagePic", u"") : u"";
    if (!named.empty()) {
        candidates.push_back(named);
    } else {
        const wstring16 base = object.name == u"Name" ? CfgText(TextSetSection(), u"Name", u"") : object.name;
        candidates.push_back(SceneFileName(object, base, false));
        if (!object.defaultBase.empty()) {
            candidates.push_back(SceneFileName(object, object.defaultBase, true));
        }
    }
    for (const wstring16& file : candidates) {
        if (!DataTreePath::IsInside(file)) {
            DebugVar2(0, u"Cut scene object %ls: %ls lies outside the data tree and is not read",
                      object.section.c_str(), file.c_str());
            continue;
        }
        if (DataTreePath::Exists(file)) {
            return file;
        }
    }
    if (!named.empty()) {
        DebugVar2(0, u"Cut scene object %ls: its picture %ls is not found", object.section.c_str(),
                  named.c_str());
    }
    return u"";
}

void CutScene::CreateImage(CutSceneObject& object, const wstring16& file)
{
    auto* image = new Image(file, object.perPixel != 0 ? Canvas::FileFormat() : nullptr);
    if (!image->GetCanvas()) {
        delete image;
        return;
    }
    // The cut scene itself shows its first object's picture.
    CastMemberImage* member = dynamic_cast<CastMemberImage*>(object.member);
    if (!_objects.empty() && _objects.front() == &object) {
        member = this;
        object.member = this;
    }
    if (member) {
        member->SetImage(image);
        delete image;   // the member shows its own copy over the same picture
    } else {
        member = new CastMemberImage(GetCast(), image, kWaitX, kWaitY, _priority - object.index, true);
        Adopt(member);
        object.member = member;
    }
    DressImage(*member, object);
    if (object.constant == 0 || _sceneNumber == 1) {
        member->Move(kWaitX, kWaitY, true);
    }
}

void CutScene::CreateNestedScreen(CutSceneObject& object, const wstring16& file)
{
    auto* image = new Image(file, object.perPixel != 0 ? Canvas::FileFormat() : nullptr);
    if (!image->GetCanvas()) {
        delete image;
        return;
    }
    auto* screen =
        new CastMemberAnimationManager(StageHost::Get(), GetCast(), image, kWaitX, kWaitY, _priority - object.index, true);
    Adopt(screen);
    object.member = screen;
    screen->Move(kWaitX, kWaitY, true);
}

void CutScene::CreateFlash(CutSceneObject& object, const wstring16& file)
{
    auto* movie = dynamic_cast<CastMemberFlash*>(object.member);
    if (!movie) {
        movie = new CastMemberFlash(GetCast(), kFlashX, kFlashY, kFlashW, kFlashH, _priority - object.index,
                                    GetSWPixelFormat());
        Adopt(movie);
        object.member = movie;
    }
    movie->FlashLoadMovie(file);
    movie->SetImageUpdateFrequency(1, true);
    movie->FlashStop();
    _flash = movie;
    _flashEndTime = object.endTime;
}

void CutScene::LinkManagers()
{
    for (CutSceneObject* object : _objects) {
        if (object->extraStops != 0 && object->member) {
            _talker = object->member;
            _talkerBase = object->index * 100;
        }
    }
    for (CutSceneObject* screenObject : _objects) {
        auto* screen = dynamic_cast<CastMemberAnimationManager*>(screenObject->member);
        if (screenObject->type != CutSceneObject::kNestedScreen || !screen) {
            continue;
        }
        if (screenObject->dragable != 0) {
            screen->AllowDragging(true);
            screen->AllowInput(true);
        }
        // Manager 0 is every object's default: it names no nested screen.
        if (screenObject->manager == 0 || !screen->GetSecondaryAnim()) {
            continue;
        }
        Cast* inner = screen->GetSecondaryAnim()->GetCast();
        for (CutSceneObject* object : _objects) {
            if (object == screenObject || object->manager != screenObject->manager || !object->member ||
                object->member == this) {
                continue;
            }
            object->member->SetCast(inner);
            object->member->SetPriority(100 - object->index, true);
        }
    }
}
