// FamilyTreeGenerationStrip is the film-strip picture that names a
// generation of the family tree, on the game cast at priority 130. The tree
// makes one per strip picture and removes it from its cast when the tree
// goes.
#pragma once

#include "stage/CastMemberImage.h"
#include "stage/DraggingListener.h"

class FamilyTree;

class FamilyTreeGenerationStrip : public CastMemberImage, public DraggingListener {
public:
    static constexpr int kClassMemberType = 113;
    static constexpr int kPriority = 130;

    FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast);
    ~FamilyTreeGenerationStrip() override = default;

    FamilyTree* GetTree() const { return _tree; }
    const wstring16& GetImageName() const { return _imageName; }

    int GetClassMemberType() const override { return kClassMemberType; }

private:
    FamilyTree* _tree;                  // the owner
    wstring16 _imageName;               // the strip picture's resource name
};
