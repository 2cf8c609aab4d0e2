#include "familytree/FamilyTreeSliderButton.h"

#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeSlider.h"

FamilyTreeSliderButton::FamilyTreeSliderButton(Cast* cast, const wstring16& image, int id, int x, int y,
                                               int priority, FamilyTreeSlider* slider)
    : CastMemberButton(cast, image, id, x, y, priority), _slider(slider)
{
    SetName(u"FamilyTreeSliderButton");
}

void FamilyTreeSliderButton::OnMouseDown(int x, int y, int button)
{
    // The pressed look only; the scroll is this button's own.
    CastMemberButton::OnMouseDown(x, y, button);
    if (!_slider) {
        _pressPercent = kNoScroll;
        return;
    }
    _pressPercent = _slider->GetPercent();
    _slider->AutoScrollTo(GetID() == FamilyTreeSlider::kDownButtonId ? 100.0f : 0.0f);
}

void FamilyTreeSliderButton::OnMouseExit(int x, int y)
{
    CastMemberButton::OnMouseExit(x, y);
    StopOwnScroll();
}

void FamilyTreeSliderButton::OnMouseUp(int x, int y, int button)
{
    CastMemberButton::OnMouseUp(x, y, button);
    StopOwnScroll();
}

void FamilyTreeSliderButton::StopOwnScroll()
{
    if (_pressPercent == kNoScroll)
        return;
    _pressPercent = kNoScroll;
    if (_slider && _slider->GetTree())
        _slider->GetTree()->StopAutoScroll();
}
