// FamilyTreeSliderButton is the up or the down arrow of the family tree's
// slider. Pressed, it shows its pressed look, steps the tree at once by the
// slider's "buttonStep" pixels and starts it scrolling on its own towards
// its end; the scroll stops when the button is let go or the pointer leaves
// it. It reports its clicks to the slider, which is not
// owned.
#pragma once

#include "stage/CastMemberButton.h"

class FamilyTreeSlider;

class FamilyTreeSliderButton : public CastMemberButton {
public:
    // The knob percentage stored while no scroll of this button runs.
    static constexpr float kNoScroll = 1234.0f;

    FamilyTreeSliderButton(Cast* cast, const wstring16& image, int id, int x, int y, int priority,
                           FamilyTreeSlider* slider);
    ~FamilyTreeSliderButton() override = default;

    float GetPressPercent() const { return _pressPercent; }

    void OnMouseDown(int x, int y, int button) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseUp(int x, int y, int button) override;

private:
    // Stops the scroll this button started, if any.
    void StopOwnScroll();
    // The step of a press, the way the button points (down: towards the
    // tree's foot), held within the tree's ends.
    void StepTree(bool down);

    FamilyTreeSlider* _slider;          // not owned
    float _pressPercent = kNoScroll;    // the knob percentage when pressed
};
