#include "familytree/FamilyTreeButton.h"

FamilyTreeButton::FamilyTreeButton(Cast* cast, const wstring16& imageName, int x, int y, FamilyTree* tree)
    : FamilyTreeScrollDrag<CastMemberButton>(tree, false, cast, imageName, kButtonId, x, y, kPriority),
      _imageName(imageName)
{
    SetName(u"FamilyTreeButton");
}
