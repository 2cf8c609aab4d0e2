/*
 * Turns a dragged member's vertical steps into scrolling of the whole tree: Move checks each step
 * against the scroll range, and OnDrag scrolls by the distance from the last recorded position.
 */
#include "familytree/FamilyTreeScrollDrag.h"

#include "familytree/FamilyTree.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberImage.h"

template <class Base>
bool FamilyTreeScrollDrag<Base>::IsDraggedMember() const
{
    Cast* cast = Base::GetCast();
    return cast && cast->GetDragObj() == this;
}

template <class Base>
void FamilyTreeScrollDrag<Base>::Move(int x, int y, bool notify)
{
    if (!IsDraggedMember()) {
        Base::Move(x, y, notify);
    } else if (_tree && _tree->CanScrollBy(y - Base::GetY())) {
        // The base's move reports the step to OnDrag, which scrolls the rest.
        Base::Move(Base::GetX(), y, notify);
    }
    // Recorded after the move, since OnDrag needs the old position to measure the step, and also
    // when not dragged, so a later drag does not count that movement.
    _lastX = Base::GetX();
    _lastY = Base::GetY();
}

template <class Base>
bool FamilyTreeScrollDrag<Base>::Dragged(Receiver* receiver)
{
    return FamilyTree::TakeDrop(this, receiver);
}

template <class Base>
void FamilyTreeScrollDrag<Base>::OnDrag(CastMember* member)
{
    if (member != this)
        return;
    if (IsDraggedMember() && _tree) {
        if (_stopsAutoScroll)
            _tree->StopAutoScroll();
        // Dragged from y 100 to 130, the tree scrolls by 30; this member is excepted because it
        // has already moved.
        _tree->ScrollBy(0, Base::GetY() - _lastY, this);
    }
    _lastX = Base::GetX();
    _lastY = Base::GetY();
}

// The template bodies are defined in this source file, so another base needs its own instantiation
// here to link.
template class FamilyTreeScrollDrag<CastMemberImage>;
template class FamilyTreeScrollDrag<CastMemberButton>;
