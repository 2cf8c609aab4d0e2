#include "familytree/FamilyTreeBacking.h"

#include "stage/Image.h"
#include "stage/ImageResource.h"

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
    // The private copy: a one-frame sheet of the picture's size that the
    // image over it deletes, with the loaded picture copied in.
    Image* loaded = GetImage();
    if (!loaded || loaded->GetW() < 1 || loaded->GetH() < 1)
        return;
    if (GetDebugFlag())
        DebugVar2(3, u"GetImage");
    auto* sheet = new ImageResource(1, 1, loaded->GetW(), loaded->GetH(), nullptr, false);
    sheet->AllowImageDelete(true);
    _privateImage = new Image(sheet, 0, 0, true, false);
    loaded->Blit(_privateImage->GetCanvas(), 0, 0);
    SetImage(_privateImage);
}

FamilyTreeBacking::~FamilyTreeBacking()
{
    // The private sheet goes with the last image over it: this one or the
    // member's own copy, which the base deletes.
    delete _privateImage;
    _privateImage = nullptr;
}
