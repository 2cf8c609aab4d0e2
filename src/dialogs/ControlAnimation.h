// ControlAnimation is a picture on a dialog laid out from configuration
// that plays the frames of its sprite sheet: a number of passes (for ever
// when negative), forwards or backwards, longer on the first and last
// frames, with a sound once a pass. With combine set its first picture is
// painted into the dialog's face instead. It owns its image; the dialog
// owns the item, and calls Animate every frame and Reset after a press
// outside it.
#pragma once

#include "dialogs/Control.h"

class Image;

class ControlAnimation : public Control {
public:
    ControlAnimation();
    ~ControlAnimation() override;

    // The common keys, then img, frame, row, speed, sound, loops,
    // direction, repeatstart, repeatend and (with an image) combine; true
    // when the image loaded.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    // Plays again from the current frame, its passes counted anew.
    void Reset(unsigned now);
    // One step when it is due.
    virtual void Animate(unsigned now);
    // One frame of the image; 0 without an image.
    int GetW() override;
    int GetH() override;

    Image* GetImage() const { return _image; }
    bool IsPlaying() const { return _playing; }
    int GetCurrentFrame() const { return _currentFrame; }
    unsigned GetNextStepTime() const { return _nextStep; }

private:
    bool _playing = false;
    int _framesAcross = 1;
    int _frame = 0;              // the frame the item shows first
    int _imageRows = 1;          // passed to the image builder
    int _row = 0;                // the row the item shows first
    Image* _image = nullptr;     // owned
    int _speed = 100;            // ms a frame
    wstring16 _sound;            // once a pass; "none" plays nothing
    int _loops = 1;              // passes; negative: for ever; 0: never
    int _direction = 1;          // 1 or more forwards, else backwards
    int _repeatStart = 1;        // frame 0 stays speed times this
    int _repeatEnd = 1;          // the last frame stays speed times this
    int _loopCount = 0;
    int _currentFrame = 0;
    unsigned _nextStep = 0;
};
