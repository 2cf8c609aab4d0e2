#include "familytree/FamilyTreeSliderKnob.h"

#include <algorithm>

#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeSlider.h"
#include "stage/Cast.h"

FamilyTreeSliderKnob::FamilyTreeSliderKnob(Cast* cast, const wstring16& image, int priority, FamilyTreeSlider* slider)
    : CastMemberImage(cast, image, 0, 0, priority, false), _slider(slider), _imageName(image)
{
    SetName(u"FamilyTreeSliderKnob");
    SetDraggingListener(this);
    UseTransparency(true);
    MoveBackOnNoReceiver(false);
    // Raised over everything while dragged, a knob let go after a short drag
    // would keep that priority and stay drawn over the screen's dialogs.
    SetHighestPriorityOnDrag(false);
    _lastX = _askedX = GetX();
    _lastY = GetY();
}

void FamilyTreeSliderKnob::SetRange(int top, int bottom)
{
    if (bottom <= top)
        return;
    _rangeTop = top;
    _rangeBottom = bottom;
}

bool FamilyTreeSliderKnob::IsDraggedMember() const
{
    Cast* cast = GetCast();
    return cast && cast->GetDragObj() == this;
}

void FamilyTreeSliderKnob::Move(int x, int y, bool notify)
{
    if (_movedByTrack || IsDraggedMember()) {
        CastMemberImage::Move(GetX(), std::clamp(y, _rangeTop, _rangeBottom), notify);
        if (_slider) {
            // The tree's answer must not move the knob back.
            _echo = true;
            _slider->ScrollToPercent(_slider->GetPercent());
        }
    } else {
        CastMemberImage::Move(x, y, notify);
    }
    _lastX = GetX();
    _lastY = GetY();
    _askedX = x;
    _movedByTrack = false;
}

void FamilyTreeSliderKnob::SetPercent(float knobPercent)
{
    if (_echo) {
        _echo = false;
        return;
    }
    // Without a range the knob keeps its place: its percentages mean nothing.
    if (!GetCast() || IsDraggedMember() || !HasRange())
        return;
    const int y = int(_rangeTop + double(_rangeBottom - _rangeTop) * knobPercent / 100.0);
    Move(GetX(), y, true);
}

bool FamilyTreeSliderKnob::Dragged(Receiver* receiver)
{
    return FamilyTree::TakeDrop(this, receiver);
}

void FamilyTreeSliderKnob::OnDrag(CastMember* member)
{
    // Every member that moves while anything is dragged reports here.
    if (member != this || !IsDraggedMember())
        return;
    if (_slider && _slider->GetTree())
        _slider->GetTree()->StopAutoScroll();
    _lastX = GetX();
    _lastY = GetY();
}
