// FamilyTreeGenerationStrip is the film-strip picture that names a
// generation of the family tree, on the game cast at priority 130. The tree
// makes one per strip picture and removes it from its cast when the tree
// goes. Dragging it scrolls the tree up and down.
#pragma once

#include "familytree/FamilyTreeScrollDrag.h"
#include "stage/CastMemberImage.h"

class FamilyTree;

class FamilyTreeGenerationStrip : public FamilyTreeScrollDrag<CastMemberImage> {
public:
    static constexpr int kClassMemberType = 113;
    static constexpr int kPriority = 130;

    FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast);
    ~FamilyTreeGenerationStrip() override = default;

    const wstring16& GetImageName() const { return _imageName; }

    int GetClassMemberType() const override { return kClassMemberType; }

private:
    wstring16 _imageName;               // the strip picture's resource name
};
