// FamilyTreeBacking is the big picture behind the family tree's cards, on
// the game cast at the back of the tree screen (priority 150). It shows a
// private copy of its picture, so that what the tree paints into it (the
// lines of the open generations) stays with this tree and never reaches the
// shared picture of the registry. The tree owns it and removes it from its
// cast when the tree goes. This form shows the picture and takes input;
// scrolling by dragging it comes with the tree's scrolling.
#pragma once

#include "stage/CastMemberImage.h"
#include "stage/DraggingListener.h"

class FamilyTree;

class FamilyTreeBacking : public CastMemberImage, public DraggingListener {
public:
    static constexpr int kClassMemberType = 112;
    static constexpr int kPriority = 150;

    FamilyTreeBacking(const wstring16& imageName, FamilyTree* tree, Cast* cast);
    ~FamilyTreeBacking() override;

    FamilyTree* GetTree() const { return _tree; }
    const wstring16& GetImageName() const { return _imageName; }

    int GetClassMemberType() const override { return kClassMemberType; }

private:
    Image* _privateImage = nullptr;     // owned, with its own sheet; null without a picture
    FamilyTree* _tree;                  // the owner
    wstring16 _imageName;
};
