#include "familytree/FamilyTreeSliderButton.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeSlider.h"

namespace {

// The farthest a press may step the tree: a few screens.
constexpr int kLongestStep = 2000;

}  // namespace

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
    const bool down = GetID() == FamilyTreeSlider::kDownButtonId;
    StepTree(down);
    _slider->AutoScrollTo(down ? 100.0f : 0.0f);
}

void FamilyTreeSliderButton::StepTree(bool down)
{
    // A press moves the tree by a step at once, so that a click as short as
    // a hand makes one moves it as far as that; held, the button goes on
    // scrolling from there. The step stops at the ends of the tree.
    FamilyTree* tree = _slider->GetTree();
    ConfigFile* cfg = tree ? tree->GetConfig() : nullptr;
    if (!cfg)
        return;
    const int step = cfg->ValueInRange(u"slider", u"buttonStep", 0, 0, kLongestStep);
    const int top = tree->GetTreeTop();
    const int target = std::clamp(top + (down ? -step : step), tree->GetScrollMin(), tree->GetScrollMax());
    if (step > 0 && target != top)
        tree->ScrollBy(0, target - top, nullptr);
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
