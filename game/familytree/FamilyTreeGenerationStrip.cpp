#include "familytree/FamilyTreeGenerationStrip.h"

FamilyTreeGenerationStrip::FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : CastMemberImage(cast, imageName, 0, 0, kPriority, false), _tree(tree), _imageName(imageName)
{
    SetName(u"FamilyTreeGenerationStrip");
    SetDraggingListener(this);
}
