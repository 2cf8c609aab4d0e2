// FamilyTreeScrollDrag is the drag rule the big members of the family tree
// screen share (the backing picture, the generation strips and their story
// buttons): dragged, such a member moves only up and down, refuses any step
// that would take the tree past either end of its scroll range, and every
// step it makes scrolls the rest of the tree with it. Not dragged, it moves
// wherever it is asked to. It is its own dragging listener. Base is the
// member class it is built on (an image or a button).
#pragma once

#include <utility>

#include "stage/DraggingListener.h"

class FamilyTree;
class Receiver;

template <class Base>
class FamilyTreeScrollDrag : public Base, public DraggingListener {
public:
    // stopsAutoScroll: a drag of the member ends a running automatic scroll
    // first. The remaining arguments are the base's.
    template <class... Args>
    explicit FamilyTreeScrollDrag(FamilyTree* tree, bool stopsAutoScroll, Args&&... args)
        : Base(std::forward<Args>(args)...), _tree(tree), _stopsAutoScroll(stopsAutoScroll)
    {
        Base::SetDraggingListener(this);
        // It stays where the drag leaves it, at its own priority.
        Base::MoveBackOnNoReceiver(false);
        Base::SetHighestPriorityOnDrag(false);
        _lastX = Base::GetX();
        _lastY = Base::GetY();
    }

    FamilyTree* GetTree() const { return _tree; }
    int GetLastX() const { return _lastX; }
    int GetLastY() const { return _lastY; }

    void Move(int x, int y, bool notify) override;
    bool Dragged(Receiver* receiver) override;
    void OnDrag(CastMember* member) override;

private:
    bool IsDraggedMember() const;

    FamilyTree* _tree;          // the owner
    bool _stopsAutoScroll;
    int _lastX = 0;             // the position seen at the last move or drag report
    int _lastY = 0;
};
