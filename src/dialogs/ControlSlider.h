// ControlSlider is a slider on a dialog laid out from configuration: the
// track before and after the knob and the knob, image resources it owns;
// the knob's offset across the track and the margin along it; horizontal
// unless orientation is off. It starts at 50. The dialog owns the item.
#pragma once

#include "dialogs/Control.h"

class Image;

class ControlSlider : public Control {
public:
    ControlSlider();
    ~ControlSlider() override;

    // The common keys, then the three image names, knoboffset,
    // knobleftrightoffset and orientation; true when the left image and
    // the knob loaded.
    bool Load(ConfigFile* cfg, const wstring16& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    virtual void AddTo(CastMemberDialog* dialog, int id, int value);
    // The left image's size; 0 without it.
    int GetW() override;
    int GetH() override;

private:
    Image* _left = nullptr;    // owned, as the two below
    Image* _right = nullptr;
    Image* _knob = nullptr;
    int _knobOffset = 0;             // across the track
    int _knobLeftRightOffset = 0;    // the margin along it
    bool _orientation = true;        // horizontal
};
