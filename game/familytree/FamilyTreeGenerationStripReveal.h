// FamilyTreeGenerationStripReveal is the one-shot animation that unrolls a
// newly opened generation's strip; it stands in the strip's place until its
// frames have cycled once. The tree owns it through its cast.
#pragma once

#include "stage/CastMemberImage.h"

class FamilyTreeGenerationStrip;

class FamilyTreeGenerationStripReveal : public CastMemberImage {
public:
    FamilyTreeGenerationStripReveal(Cast* cast, const wstring16& imageName, int x, int y, int priority);
    ~FamilyTreeGenerationStripReveal() override = default;

    FamilyTreeGenerationStrip* GetStrip() const { return _strip; }
    void SetStrip(FamilyTreeGenerationStrip* strip) { _strip = strip; }

private:
    FamilyTreeGenerationStrip* _strip = nullptr;   // the strip it reveals; not owned
};
