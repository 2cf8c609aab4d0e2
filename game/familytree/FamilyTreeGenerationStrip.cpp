/*
 * Sets up a strip as a clickable, draggable cast member and copies its picture into an image the
 * caller supplies. Painting uses the strip's current position, scale and rotation, so these must
 * be set before PaintIntoBacking is called. Clicks pass through the scroll-drag base first and
 * then reach the tree.
 */
#include "familytree/FamilyTreeGenerationStrip.h"

#include "core/SDL_VideoWrapper.h"
#include "familytree/FamilyTree.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

FamilyTreeGenerationStrip::FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast)
    : FamilyTreeScrollDrag<CastMemberImage>(tree, false, cast, imageName, 0, 0, kPriority, false),
      _imageName(imageName)
{
    SetName(u"FamilyTreeGenerationStrip");
    AllowClicks(true);
    AllowDragging(true);
    AllowInput(true);
    UseTransparency(false);
    // The tree deletes its strips itself.
    DeleteOnRemovedFromCast(false);
}

void FamilyTreeGenerationStrip::PaintIntoBacking(Image* picture, int offset)
{
    Image* own = GetImage();
    Canvas* target = picture ? picture->GetCanvas() : nullptr;
    if (!own || !target)
        return;
    // The comparison is exact, so even a scale of 0.999 takes the path through a scaled surface.
    if (GetScaleX() == 1.0f && GetScaleY() == 1.0f && GetRotation() == 0.0f && !HasImageTransform()) {
        own->Blit(target, GetX(), GetY() + offset);
        return;
    }
    // Drawn scaled or turned: the picture as the screen shows it, made anew
    // from the strip's present scale and turn.
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
    }
    RefactorDropShadow();
    _scaledSurface = CreateScaledSurface(GetRotation(), GetScaleX(), GetScaleY(), UseSmoothing());
    RefactorDropShadow();
    if (!_scaledSurface || !target->GetSurface())
        return;
    // The offset shifts only the vertical place: a scaled y of -120 with offset 300 lands on row
    // 180.
    SDL_Rect to = {Sint16(GetScaledX()), Sint16(offset + GetScaledY()), Uint16(GetScaledWidth()),
                   Uint16(GetScaledHeight())};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(_scaledSurface, nullptr, target->GetSurface(), &to);
}

bool FamilyTreeGenerationStrip::Clicked(Receiver* receiver, int button)
{
    const bool used = FamilyTreeScrollDrag<CastMemberImage>::Clicked(receiver, button);
    // The tree is told whether or not the base used the click, and gets the point where the button
    // went down.
    if (FamilyTree* tree = GetTree())
        tree->OnStripClicked(GetMouseDownX(), GetMouseDownY());
    return used;
}
