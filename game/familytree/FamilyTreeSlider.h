// FamilyTreeSlider is the scroll bar at the side of the family tree screen:
// a track, an up and a down button and a knob that follows the scroll
// position. The tree owns it and deletes it with itself. This first form has
// no parts yet; every operation the tree calls answers as a slider without
// parts would, so the tree's switches already reach it.
#pragma once

#include <array>

#include "core/Debug.h"

class CastMember;
class FamilyTree;

class FamilyTreeSlider : public Debug {
public:
    explicit FamilyTreeSlider(FamilyTree* tree);
    ~FamilyTreeSlider() override = default;
    FamilyTreeSlider(const FamilyTreeSlider&) = delete;
    FamilyTreeSlider& operator=(const FamilyTreeSlider&) = delete;

    FamilyTree* GetTree() const { return _tree; }
    // Input of every part on or off.
    void AllowInput(bool on);
    // Set by the tree right before it deletes the slider, when the whole
    // game screen is going: the parts are then left to their cast.
    void SetShuttingDown(bool on) { _shuttingDown = on; }
    bool IsShuttingDown() const { return _shuttingDown; }

    // The parts; null while the slider has none.
    CastMember* GetTrack() const { return nullptr; }
    CastMember* GetUpButton() const { return nullptr; }
    CastMember* GetDownButton() const { return nullptr; }
    CastMember* GetKnob() const { return nullptr; }
    // The four parts (track, up, down, knob), shown and hidden together.
    std::array<CastMember*, 4> GetParts() const { return {GetTrack(), GetUpButton(), GetDownButton(), GetKnob()}; }

private:
    FamilyTree* _tree;                  // the owner
    bool _inputAllowed = false;
    bool _shuttingDown = false;
};
