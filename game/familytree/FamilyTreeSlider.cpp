#include "familytree/FamilyTreeSlider.h"

FamilyTreeSlider::FamilyTreeSlider(FamilyTree* tree) : Debug(u"FamilyTreeSlider"), _tree(tree) {}

void FamilyTreeSlider::AllowInput(bool on)
{
    _inputAllowed = on;
}
