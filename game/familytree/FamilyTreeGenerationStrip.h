// FamilyTreeGenerationStrip is the film-strip picture that names a
// generation of the family tree, on the game cast at priority 130. The tree
// makes one per strip picture and removes it from its cast when the tree
// goes. On a tree with a backing picture the strip is painted into that
// picture and stays hidden: the painted copy is what the player sees, and
// the strip itself only shows while a newly opened generation's strip is
// revealed. Dragging it scrolls the tree up and down.
#pragma once

#include "familytree/FamilyTreeScrollDrag.h"
#include "stage/CastMemberImage.h"

class FamilyTree;
class Image;

class FamilyTreeGenerationStrip : public FamilyTreeScrollDrag<CastMemberImage> {
public:
    static constexpr int kClassMemberType = 113;
    static constexpr int kPriority = 130;

    FamilyTreeGenerationStrip(const wstring16& imageName, FamilyTree* tree, Cast* cast);
    ~FamilyTreeGenerationStrip() override = default;

    const wstring16& GetImageName() const { return _imageName; }
    // The generation the strip names (that of the card it was made for).
    int GetGeneration() const { return _generation; }
    void SetGeneration(int generation) { _generation = generation; }
    // Draws the strip as it stands on screen into a picture (the backing's
    // own copy), offset vertically by offset: its plain picture at scale 1,
    // else the picture as it is scaled and turned. Nothing without a picture.
    void PaintIntoBacking(Image* picture, int offset);

    int GetClassMemberType() const override { return kClassMemberType; }
    // A click on the strip shown itself (a tree without a backing picture)
    // is the tree's, as a click on its painted copy is.
    bool Clicked(Receiver* receiver, int button) override;

private:
    wstring16 _imageName;               // the strip picture's resource name
    int _generation = -1;
};
