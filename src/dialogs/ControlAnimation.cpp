/*
 * Plays the frames of a sprite sheet on a dialog item, one step for each call that is due. Load
 * reads the image and the timing, AddTo makes the item and sets the first due time, and Animate
 * moves the frame on and sets the next. AddTo has to follow Load, since it hands over the image
 * and frame count found there.
 */
#include "dialogs/ControlAnimation.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/AnimationServices.h"
#include "stage/Image.h"

ControlAnimation::ControlAnimation() : Control(kControlAnimation)
{
    SetName(u"ControlAnimation");
}

ControlAnimation::~ControlAnimation()
{
    delete _image;
}

bool ControlAnimation::Load(ConfigFile* cfg, const wstring16& section)
{
    if (!Control::Load(cfg, section))
        return false;
    // Deleted first so that a second Load does not leak the earlier image.
    delete _image;
    _image = NewImage(cfg->Value(section, u"img", u"NoDefault"));
    // A sheet without frames across still shows its one picture.
    _framesAcross = _image ? std::max(1, _image->GetNumFrames()) : 1;
    _frame = Number(cfg, section, u"frame", _frame);
    _row = Number(cfg, section, u"row", _row);
    _speed = Number(cfg, section, u"speed", _speed);
    _sound = static_cast<wstring16>(cfg->Value(section, u"sound", _sound));
    _loops = Number(cfg, section, u"loops", _loops);
    _direction = Number(cfg, section, u"direction", _direction);
    _repeatStart = Number(cfg, section, u"repeatstart", 1);
    _repeatEnd = Number(cfg, section, u"repeatend", 1);
    if (_image)
        _combine = cfg->ValueAsBool(section, u"combine", false) ? 1 : 0;
    _playing = _image && _loops != 0;
    // False reports a missing image only; the other keys have been read by then.
    return _image != nullptr;
}

void ControlAnimation::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    SetItem(dialog->AddImage(_image, _position.x, _position.y, _framesAcross, _frame, true, _id, _imageRows, _row));
    _playing = _image && _loops != 0;
    // Stepping begins at 0 even when _frame had the item show another picture first.
    _currentFrame = 0;
    _loopCount = 0;
    _nextStep = dialog->GetCurTime();
}

void ControlAnimation::Reset(unsigned now)
{
    // This also revives an animation whose passes were used up.
    _playing = _image && _loops != 0;
    _loopCount = 0;
    _nextStep = now;
}

void ControlAnimation::Animate(unsigned now)
{
    if (!_item || !_playing || now < _nextStep)
        return;
    // The sound plays on the step that leaves frame 1. A sheet with a single frame stays at 0 and
    // so plays none.
    if (_currentFrame == 1 && _sound != u"none")
        AnimationServices::Get().SoundPlay(_sound, 0, nullptr, -1, 1);
    // Forwards over 4 frames with one loop, the steps show 1, 2, 3 and 0; the return to 0 counts
    // the pass and ends the play.
    if (_direction < 1) {
        if (--_currentFrame < 0) {
            _currentFrame = _framesAcross - 1;
            ++_loopCount;
        }
    } else if (++_currentFrame >= _framesAcross) {
        _currentFrame = 0;
        ++_loopCount;
    }
    // The frame just reached stays shown when the passes are used up.
    if (_loops >= 0 && _loopCount >= _loops) {
        _loopCount = 0;
        _playing = false;
    }
    _item->SetFrame(_currentFrame, 0);
    // With speed 100 and repeatend 5 the last frame stays 500 ms. Number holds both factors to
    // 4000, so their product fits an int. Time runs from now, not from the due time, so a late
    // call shifts later steps instead of bunching them.
    if (_currentFrame == 0)
        _nextStep = now + unsigned(_speed * _repeatStart);
    else if (_currentFrame == _framesAcross - 1)
        _nextStep = now + unsigned(_speed * _repeatEnd);
    else
        _nextStep = now + unsigned(_speed);
}

int ControlAnimation::GetW()
{
    return _image ? _image->GetW() : 0;
}

int ControlAnimation::GetH()
{
    return _image ? _image->GetH() : 0;
}
