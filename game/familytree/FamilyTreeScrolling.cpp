// The tree's scrolling and its slider, in a first form that keeps the view
// where it is: no drag scrolls, no automatic scroll runs, and one asked for
// ends at once, so whoever waits for its end goes on.
#include "familytree/FamilyTree.h"

bool FamilyTree::CanScrollBy(int) const
{
    return false;
}

void FamilyTree::ScrollBy(int, int, CastMember*) {}

float FamilyTree::GetScrollPercent() const
{
    return 0.0f;
}

void FamilyTree::ScrollToPercent(float) {}

void FamilyTree::ScrollSliderBy(float) {}

TTValue* FamilyTree::AutoScrollToGeneration(int, CueListener* listener, int)
{
    if (listener)
        listener->Cue(nullptr, CUE_MOVE_ENDED, 0);
    return nullptr;
}

void FamilyTree::AutoScrollToPercent(float) {}

void FamilyTree::UpdateAutoScroll() {}

void FamilyTree::StopAutoScroll() {}

