// The laid-out dialog's face: its canvas, the tiles of the background
// control's sheet (interior, edges, corners) and what is baked into it.
#include <algorithm>

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/Control.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

namespace {

// The see-through colour of a face that has no background control.
const Color kNoBackgroundKey(2, 5, 9, 255);

struct TileGrid {
    int tw = 1;     // tile size
    int th = 1;
    int cols = 1;   // tiles across and down the sheet
    int rows = 1;
};

TileGrid GridOf(ControlBackground* background)
{
    TileGrid grid;
    if (!background)
        return grid;
    grid.tw = std::max(1, background->GetW());
    grid.th = std::max(1, background->GetH());
    grid.cols = std::max(1, background->GetTileCols());
    grid.rows = std::max(1, background->GetTileRows());
    return grid;
}

}  // namespace

Canvas* CastMemberDialogResizable::CreateFaceCanvas(int width, int height, ControlBackground* background)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    const bool alpha = AlphaBlendedDialogBackgroundsEnabled();
    auto* canvas = new Canvas(width, height, alpha ? Canvas::FileFormat() : GetSWPixelFormat());
    if (!canvas->GetSurface()) {
        DebugVar2(-1, u"Dialog %d [%ls]: no %d x %d face could be made", GetID(), _sectionName.c_str(), width,
                  height);
        delete canvas;
        return nullptr;
    }
    canvas->SetName(u"CastMemberDialogResizable Canvas");
    // An alpha face starts clear; any other one is filled with the key
    // colour wherever the tiles leave it showing, and that colour is made
    // see-through.
    if (!alpha) {
        if (!background) {
            canvas->Clear(kNoBackgroundKey);
            UseTransparentBackground(kNoBackgroundKey);
        } else if (background->GetHeaderHeight() > 0 || background->GetFooterHeight() > 0 ||
                   background->ImageUsesColorKey()) {
            canvas->Clear(background->GetKeyColor());
            UseTransparentBackground(background->GetKeyColor());
        }
    }
    return canvas;
}

void CastMemberDialogResizable::PaintTile(Canvas* canvas, int column, int row, int x, int y)
{
    ControlBackground* background = GetBackgroundControl();
    Image* sheet = background ? background->GetImage() : nullptr;
    if (!sheet || !canvas)
        return;
    if (!sheet->IsCurrentFrame(column, row))
        sheet->SetFrame(column, row);
    AlphaBackgroundBlitDispatcher(sheet, canvas, x, y);
}

// The tiles stop above the bottom edge's row, which sits on the footer
// strip: no tile is painted into the strip.
void CastMemberDialogResizable::PaintBackground(Canvas* canvas, int w, int h, int header, int footer)
{
    const TileGrid g = GridOf(GetBackgroundControl());
    for (int y = header + g.th; y < h - g.th - footer; y += g.th)
        for (int x = g.tw; x < w - g.tw; x += g.tw)
            PaintTile(canvas, g.cols / 2, g.rows / 2, x, y);
}

void CastMemberDialogResizable::PaintEdges(Canvas* canvas, int w, int h, int header, int footer)
{
    const TileGrid g = GridOf(GetBackgroundControl());
    const int bottom = h - g.th - footer;
    for (int x = g.tw; x < w - g.tw; x += g.tw)
        PaintTile(canvas, g.cols / 2, 0, x, header);
    for (int x = g.tw; x < w - g.tw; x += g.tw)
        PaintTile(canvas, g.cols / 2, g.rows - 1, x, bottom);
    for (int y = header + g.th; y < bottom; y += g.th)
        PaintTile(canvas, 0, g.rows / 2, 0, y);
    for (int y = header + g.th; y < bottom; y += g.th)
        PaintTile(canvas, g.cols - 1, g.rows / 2, w - g.tw, y);
}

void CastMemberDialogResizable::PaintCorners(Canvas* canvas, int w, int h, int header, int footer)
{
    const TileGrid g = GridOf(GetBackgroundControl());
    const int bottom = h - g.th - footer;
    PaintTile(canvas, 0, 0, 0, header);
    PaintTile(canvas, g.cols - 1, 0, w - g.tw, header);
    PaintTile(canvas, g.cols - 1, g.rows - 1, w - g.tw, bottom);
    PaintTile(canvas, 0, g.rows - 1, 0, bottom);
}

void CastMemberDialogResizable::PaintExtras(Canvas* canvas)
{
    if (!canvas)
        return;
    auto combined = [](Control* control) {
        return control->GetCombine() &&
               (control->GetKind() == kControlAnimation || control->GetKind() == kControlLabel);
    };
    for (Control* control : _controls) {
        DialogItem* item = control->GetItem();
        if (!combined(control) || !item)
            continue;
        if (control->GetKind() == kControlAnimation) {
            if (item->GetImage())
                item->DrawImg(canvas, 0, 0);
        } else {
            // Baked where it stood, justified as it was.
            item->DrawText(canvas, 0, 0, item->GetOffsetX(), 0);
        }
    }
    if (_textCombine != 0) {
        for (DialogItem* line : _textItems)
            line->DrawText(canvas, 0, 0, line->GetW() > 0 ? line->GetOffsetX() : 0, 0);
        while (!_textItems.empty())
            RemoveElementFromTextItems(_textItems.back());
    }
    // The baked controls go with their items: they cost nothing per frame.
    const std::vector<Control*> controls = _controls;
    for (Control* control : controls) {
        if (!combined(control))
            continue;
        if (DialogItem* item = control->GetItem())
            RemoveElementFromItems(item);
        _controls.erase(std::find(_controls.begin(), _controls.end(), control));
        delete control;
    }
}
