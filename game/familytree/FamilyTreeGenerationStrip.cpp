#include "familytree/FamilyTreeGenerationStrip.h"

FamilyTreeGenerationStrip::FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : FamilyTreeScrollDrag<CastMemberImage>(tree, false, cast, imageName, 0, 0, kPriority, false),
      _imageName(imageName)
{
    SetName(u"FamilyTreeGenerationStrip");
}
