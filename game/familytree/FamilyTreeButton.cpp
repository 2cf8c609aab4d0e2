/*
 * Readies a story button for clicks and dragging, then turns a click on it into a report of its
 * generation id, which stays -1 until SetGeneration is called.
 */
#include "familytree/FamilyTreeButton.h"

#include "core/ButtonListener.h"

FamilyTreeButton::FamilyTreeButton(Cast* cast, const wstring16& imageName, int x, int y, FamilyTree* tree)
    : FamilyTreeScrollDrag<CastMemberButton>(tree, false, cast, imageName, kButtonId, x, y, kPriority),
      _imageName(imageName)
{
    SetName(u"FamilyTreeButton");
    AllowClicks(true);
    AllowDragging(true);
    AllowInput(true);
    UseTransparency(false);
    // The tree deletes its buttons itself.
    DeleteOnRemovedFromCast(false);
}

bool FamilyTreeButton::Clicked(Receiver* /*receiver*/, int /*button*/)
{
    ButtonListener* listener = GetButtonListener();
    if (!GetEnabled() || !listener)
        return false;
    listener->ButtonClicked(kButtonId, _generation);
    // The button is still used after the report, so the listener must not delete it inside
    // ButtonClicked.
    if (IsSuperButton())
        DoState(kClickedState);
    return false;
}
