#include "familytree/FamilyTreeButton.h"

FamilyTreeButton::FamilyTreeButton(Cast* cast, const wstring16& imageName, int x, int y, FamilyTree* tree)
    : CastMemberButton(cast, imageName, kButtonId, x, y, kPriority), _tree(tree), _imageName(imageName)
{
    SetName(u"FamilyTreeButton");
    SetDraggingListener(this);
}
