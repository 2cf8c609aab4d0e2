#include "familytree/FamilyTreeBacking.h"

#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

FamilyTreeBacking::FamilyTreeBacking(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : FamilyTreeScrollDrag<CastMemberImage>(tree, true, cast, imageName, 0, 0, kPriority, false),
      _imageName(imageName)
{
    SetName(u"FamilyTreeBacking");
    AllowClicks(true);
    AllowInput(true);
    AllowDragging(true);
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
    // Nothing else shows the shared picture, and it is the biggest of the
    // screen: the registry lets it go, when it can load it again for the
    // next tree, so the picture is held once and not twice.
    if (Resources::CanRemakeImageResource(imageName))
        Resources::PurgeImageResource(imageName);
}

FamilyTreeBacking::~FamilyTreeBacking()
{
    // The private sheet goes with the last image over it: this one or the
    // member's own copy, which the base deletes.
    delete _privateImage;
    _privateImage = nullptr;
}
