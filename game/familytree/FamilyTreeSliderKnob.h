// FamilyTreeSliderKnob is the knob of the family tree's slider. Dragged, or
// moved by a click on the track, it slides only along its range (the top
// edges it may take) and scrolls the tree to match; otherwise the slider
// puts it where the tree's scroll says. While it drives the tree, the
// tree's answer does not move it back (the echo flag). It is its own
// dragging listener; the slider is not owned.
#pragma once

#include "stage/CastMemberImage.h"
#include "stage/DraggingListener.h"

class FamilyTreeSlider;

class FamilyTreeSliderKnob : public CastMemberImage, public DraggingListener {
public:
    static constexpr int kClassMemberType = 118;
    // The range of a knob whose track gave it none.
    static constexpr int kNoRangeTop = -9999;
    static constexpr int kNoRangeBottom = 9999;

    FamilyTreeSliderKnob(Cast* cast, const wstring16& image, int priority, FamilyTreeSlider* slider);
    ~FamilyTreeSliderKnob() override = default;

    // The top edges the knob may take; a range whose bottom is not below its
    // top is refused and the knob keeps the one it had.
    void SetRange(int top, int bottom);
    int GetRangeTop() const { return _rangeTop; }
    int GetRangeBottom() const { return _rangeBottom; }
    bool HasRange() const { return _rangeTop != kNoRangeTop || _rangeBottom != kNoRangeBottom; }
    // The next move comes from a click on the track: it is held to the range
    // and scrolls the tree like a drag.
    void SetMovedByTrack(bool on) { _movedByTrack = on; }
    bool IsEchoing() const { return _echo; }
    // Puts the knob at a knob percentage of its range, unless the tree is
    // following the knob just now or the player is dragging it.
    void SetPercent(float knobPercent);

    int GetClassMemberType() const override { return kClassMemberType; }
    void Move(int x, int y, bool notify) override;
    bool Dragged(Receiver* receiver) override;
    void OnDrag(CastMember* member) override;

private:
    bool IsDraggedMember() const;

    FamilyTreeSlider* _slider;              // not owned
    wstring16 _imageName;
    bool _movedByTrack = false;
    bool _echo = false;                     // the last scroll came from the knob itself
    int _rangeTop = kNoRangeTop;
    int _rangeBottom = kNoRangeBottom;
    int _lastX = 0;                         // the position after the last move
    int _lastY = 0;
    int _askedX = 0;                        // the x the last move asked for
};
