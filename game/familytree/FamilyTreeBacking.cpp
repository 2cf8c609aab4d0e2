#include "familytree/FamilyTreeBacking.h"

FamilyTreeBacking::FamilyTreeBacking(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : CastMemberImage(cast, imageName, 0, 0, kPriority, false), _tree(tree), _imageName(imageName)
{
    SetName(u"FamilyTreeBacking");
    SetDraggingListener(this);
    AllowClicks(true);
    AllowInput(true);
    // Dragging stays off until a drag scrolls the tree instead of moving the
    // picture away from it.
    AllowDragging(false);
    MoveBackOnNoReceiver(false);
    SetHighestPriorityOnDrag(false);
    UseTransparency(false);
    DeleteOnRemovedFromCast(false);
}
