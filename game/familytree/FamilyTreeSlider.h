// FamilyTreeSlider is the scroll bar at the side of the family tree screen:
// a track, an up and a down button and a knob that can be dragged along the
// track. It turns knob positions into scroll percentages of the tree and
// back: dragging the knob or clicking the track scrolls the tree at once,
// holding a button scrolls it on its own towards that end until the button
// is let go, and every other scroll of the tree moves the knob to match.
// Knob percentages run from 0 with the knob at the top of its range to 100
// at the bottom; the tree gets 100 minus the knob's percentage, so the knob
// at the top shows the top of the tree. Its parts live on the game cast; the
// tree owns the slider and deletes it with itself, and the slider takes its
// parts off the cast then. Without the tree's settings it has no parts.
#pragma once

#include <array>

#include "core/ButtonListener.h"
#include "core/Debug.h"

class CastMember;
class CastMemberImage;
class FamilyTree;
class FamilyTreeSliderButton;
class FamilyTreeSliderKnob;

class FamilyTreeSlider : public Debug, public ButtonListener {
public:
    static constexpr int kTrackId = 104;
    static constexpr int kDownButtonId = 105;
    static constexpr int kUpButtonId = 106;

    explicit FamilyTreeSlider(FamilyTree* tree);
    ~FamilyTreeSlider() override;
    FamilyTreeSlider(const FamilyTreeSlider&) = delete;
    FamilyTreeSlider& operator=(const FamilyTreeSlider&) = delete;

    FamilyTree* GetTree() const { return _tree; }
    // Scrolls the tree to where the knob stands at that knob percentage.
    void ScrollToPercent(float knobPercent);
    // Puts the knob where a tree scrolled to that percentage shows it.
    void SetKnobPercent(float treePercent);
    // The knob's percentage from its place in its range; 0 without a knob.
    float GetPercent() const;
    // An eased scroll of the tree to that knob percentage, unless the knob
    // is there already.
    void AutoScrollTo(float knobPercent);
    // Input of every part on or off.
    void AllowInput(bool on);
    // Every hidden part is shown at alpha 0; then all fade in over ms.
    void FadeIn(int ms);
    // Every shown part fades out over a second and hides.
    void FadeOut();
    void Hide();
    // Set by the tree right before it deletes the slider, when the whole
    // game screen is going: the parts are then left to their cast.
    void SetShuttingDown(bool on) { _shuttingDown = on; }
    bool IsShuttingDown() const { return _shuttingDown; }
    bool IsInverted() const { return _inverted; }

    // The parts; each may be null: no track without "img", no knob without
    // "knobImg", none at all without the tree's settings.
    CastMemberImage* GetTrack() const { return _track; }
    FamilyTreeSliderButton* GetDownButton() const { return _downButton; }
    FamilyTreeSliderButton* GetUpButton() const { return _upButton; }
    FamilyTreeSliderKnob* GetKnob() const { return _knob; }
    // The four parts (track, up, down, knob), shown and hidden together.
    std::array<CastMember*, 4> GetParts() const;

    // --- ButtonListener: the track and both buttons report here ---
    void ButtonClicked(int id, int mouseButton) override;

private:
    void CreateTrack();
    void CreateButtons();
    void CreateKnob();

    FamilyTree* _tree;                          // the owner
    CastMemberImage* _track = nullptr;
    FamilyTreeSliderButton* _downButton = nullptr;
    FamilyTreeSliderButton* _upButton = nullptr;
    FamilyTreeSliderKnob* _knob = nullptr;
    bool _shuttingDown = false;                 // the parts are left to their cast
    bool _inverted = true;                      // tree percentage = 100 - knob percentage
};
