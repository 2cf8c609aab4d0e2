// FamilyTreeButton is a story button of the family tree: the one on a
// generation's strip replays that generation's story; two more, without a
// strip, replay the opening story (generation id 14) and the closing story
// (id 0). Every one reports button id 111 with its generation id to its
// listener (the tree) and plays its super button's click state. Dragging
// one scrolls the tree up and down; dropped, it stays where the drag left
// it, in line with its strip. The tree owns them through their cast.
#pragma once

#include "familytree/FamilyTreeScrollDrag.h"
#include "stage/CastMemberButton.h"

class FamilyTree;

class FamilyTreeButton : public FamilyTreeScrollDrag<CastMemberButton> {
public:
    static constexpr int kClassMemberType = 119;
    static constexpr int kButtonId = 111;
    static constexpr int kPriority = 129;
    static constexpr int kOpeningStory = 14;
    static constexpr int kClosingStory = 0;

    FamilyTreeButton(Cast* cast, const wstring16& imageName, int x, int y, FamilyTree* tree);
    ~FamilyTreeButton() override = default;

    const wstring16& GetImageName() const { return _imageName; }
    int GetGeneration() const { return _generation; }
    void SetGeneration(int generation) { _generation = generation; }

    int GetClassMemberType() const override { return kClassMemberType; }
    // Tells the listener (id 111, the generation id) when enabled, then
    // plays the click state; answers false.
    bool Clicked(Receiver* receiver, int button) override;

private:
    wstring16 _imageName;
    int _generation = -1;               // 0 closing story, 14 opening story, else the generation
};
