// ImageClipAnimationManager is a nested screen drawn on a registered
// picture, used as a clipping window: whatever its cast holds is cut off at
// the picture's edges (the inventory bar's item panel). The nested screen
// owns its image over the picture; a picture that is not registered leaves
// a screen of one pixel, in which nothing shows.
#pragma once

#include "stage/CastMemberAnimationManager.h"

class ImageClipAnimationManager : public CastMemberAnimationManager {
public:
    ImageClipAnimationManager(StageHost* framework, Cast* cast, const wstring16& imageName, int x, int y);

private:
    static Image* PanelImage(const wstring16& imageName);
};
