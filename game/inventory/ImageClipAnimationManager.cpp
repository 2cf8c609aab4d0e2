/*
 * Builds a nested screen over a registered picture; PanelImage supplies the image while the base
 * class is still being constructed, and so uses nothing from the object.
 */
#include "inventory/ImageClipAnimationManager.h"

#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/Resources.h"

ImageClipAnimationManager::ImageClipAnimationManager(StageHost* framework, Cast* cast, const wstring16& imageName,
                                                     int x, int y)
    : CastMemberAnimationManager(framework, cast, PanelImage(imageName), x, y, 1, true)
{
    SetName(u"ImageClipAnimationManager");
    // Logged here rather than in PanelImage, which runs before the object and its name exist.
    if (!Resources::GetImageResource(imageName))
        DebugVar2(-1, u"The clipping window's picture %ls is not registered: nothing in it shows", imageName.c_str());
}

Image* ImageClipAnimationManager::PanelImage(const wstring16& imageName)
{
    if (Image* image = Resources::NewImage(imageName))
        return image;
    auto* canvas = new Canvas(1, 1, nullptr);
    auto* image = new Image(canvas);
    image->ForceCanvasDelete();
    return image;
}
