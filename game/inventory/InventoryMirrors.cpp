// The reflections of the inventory bar: each piece, the dragged or returning
// piece and the scroll buttons are painted upside down and fainter into the
// bar's own picture, below the mirror line (the bottom edge of the pieces
// in the panel). The untouched picture is kept once and copied back before
// every repaint.
#include "inventory/Inventory.h"
#include "inventory/InventoryButton.h"
#include "inventory/InventoryItem.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Image.h"

namespace {

// The mirror line lies this far below the panel's top.
constexpr int kMirrorLine = 100;

// Copies the pixels as they are: both surfaces hold the bar's opaque picture.
void CopyPixels(SDL_Surface* from, SDL_Surface* to)
{
    if (!from || !to)
        return;
    SDL_Rect at = {0, 0, 0, 0};
    ::SDL_UpperBlit(from, nullptr, to, &at);
}

}  // namespace

int Inventory::MirrorAlpha(int a, int mirrorAlpha)
{
    return mirrorAlpha + ((a - 255) * 100 / 255) * mirrorAlpha / 100;
}

void Inventory::RedrawMirrors()
{
    if (!_redrawMirrors)
        return;
    _redrawMirrors = false;
    Canvas* surface = GetBackgroundImage() ? GetBackgroundImage()->GetCanvas() : nullptr;
    if (!surface || !surface->GetSurface())
        return;
    if (!_pristineBacking) {
        _pristineRect = {0, 0, Uint16(surface->GetW()), Uint16(surface->GetH())};
        _pristineBacking = new Canvas(surface->GetW(), surface->GetH(), nullptr);
        CopyPixels(surface->GetSurface(), _pristineBacking->GetSurface());
    } else {
        CopyPixels(_pristineBacking->GetSurface(), surface->GetSurface());
    }
    const Rectangle saved = surface->GetClipRect();
    surface->SetClipRect(Rectangle(short(_mirrorClipPanelPos.x), short(_mirrorClipPanelPos.y),
                                   short(_mirrorClipPanelDim.x), short(_mirrorClipPanelDim.y)));
    for (InventoryItem* item : _items) {
        if (item != _draggedItem && item != _returningItem)
            PaintMirror(item);
    }
    surface->SetClipRect(Rectangle(short(_mirrorClipDraggedPos.x), short(_mirrorClipDraggedPos.y),
                                   short(_mirrorClipDraggedDim.x), short(_mirrorClipDraggedDim.y)));
    if (_draggedItem)
        PaintMirror(_draggedItem);
    if (_returningItem)
        PaintMirror(_returningItem);
    for (InventoryButton* button : {_leftButton, _rightButton}) {
        if (button && button->IsVisible())
            PaintMirror(button);
    }
    surface->SetClipRect(saved);
    if (AnimationManager* inner = GetSecondaryAnim())
        inner->RepaintAll();
}

void Inventory::PaintMirror(CastMember* member)
{
    auto* image = dynamic_cast<CastMemberImage*>(member);
    Canvas* surface = GetBackgroundImage() ? GetBackgroundImage()->GetCanvas() : nullptr;
    if (!image || !surface)
        return;
    const int line = _panelRect.y + kMirrorLine;
    image->MirrorVertical(true);
    const int alpha = image->GetAlpha();
    image->SetAlpha(MirrorAlpha(alpha, _mirrorAlpha));
    SDL_Surface* picture = image->GetScaledSurface();
    if (!picture && image->GetImage() && image->GetImage()->GetCanvas())
        picture = image->GetImage()->GetCanvas()->GetSurface();
    int x = 0;
    int y = line;
    if (member == _draggedItem || member == _returningItem) {
        x = image->GetScaledX();
        int bottom = image->GetScaledY() + image->GetScaledHeight();
        if (member->GetCast() != GetPanelCast()) {
            x -= GetX();
            bottom -= GetY();
        }
        y = MirrorTop(bottom, line);
    } else if (member == _leftButton || member == _rightButton) {
        x = member->GetX();
    } else {
        x = _panelRect.x + image->GetScaledX();
    }
    if (picture)
        surface->Blit(picture, x, y);
    image->MirrorVertical(false);
    image->SetAlpha(alpha);
}
