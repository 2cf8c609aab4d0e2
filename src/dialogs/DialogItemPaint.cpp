// Painting a dialog item onto its dialog's canvas, at coordinates relative
// to the dialog: the frame rules of buttons and boxes, images, aligned texts
// and wrapped text boxes.
#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/TextSurface.h"

// Picks the frame by letting later tests overrule earlier ones: the item's own _inactive flag
// beats an inactive dialog state passed as active, which beats hover, which beats _state. A
// hovered button that is on shows frame 2, or 3 once it is _inactive.
int DialogItem::FrameToShow(bool active) const
{
    switch (_kind) {
    case kDialogItemButton: {
        int frame = _state ? 1 : 0;
        if (_hover)
            frame = 2;
        if (!active)
            frame = 0;
        if (_inactive)
            frame = 3;
        return frame;
    }
    case kDialogItemCheckBox:
    case kDialogItemRadioButton:
        // Frames: 0 off, 1 on, 2 inactive off, 3 inactive on.
        if (_inactive)
            return _state ? 3 : 2;
        return _state ? 1 : 0;
    // With fewer than three frames there is no hover picture, so the stored frame is kept.
    // Otherwise the last frame stands for inactive: number 4 of five, while with three frames
    // hover and inactive share number 2.
    case kDialogItemCustomButton: {
        if (_frames < 3)
            return _frame;
        const int last = _frames - 1;
        int frame = _state ? 1 : 0;
        if (_hover)
            frame = 2;
        if (!active)
            frame = 0;
        if (_inactive)
            frame = last;
        return std::min(frame, last);
    }
    default:
        return _frame;
    }
}

// Returns true if the item was painted. A hidden item keeps its dirty mark and so is painted once
// it is shown, whereas a canvas without pixels clears the mark.
bool DialogItem::Paint(Canvas* canvas, int ox, int oy, bool active)
{
    if (!_dirty || !_visible)
        return false;
    if (_dialog && _dialog->IsHiddenScrollItem(this))
        return false;
    if (!canvas || !canvas->GetSurface() || !canvas->GetSurface()->pixels) {
        _dirty = false;
        return false;
    }
    switch (_kind) {
    case kDialogItemText:
    case kDialogItemClickableText:
        DrawText(canvas, ox, oy, GetOffsetX(), 0);
        break;
    case kDialogItemLine:
        _paintRect.Set(short(_x + ox), short(_y + oy), short(_lineWidth), short(_lineHeight));
        canvas->FillRect(_paintRect, _textColor);
        break;
    case kDialogItemButton:
    case kDialogItemCustomButton:
        _frame = FrameToShow(active);
        DrawImg(canvas, ox, oy);
        break;
    case kDialogItemCheckBox:
    case kDialogItemRadioButton: {
        _frame = FrameToShow(active);
        DrawImg(canvas, ox, oy);
        // The text sits right of the box, centred on it.
        const int fontH = _font ? _font->GetH() : 0;
        // DrawText subtracts the last argument from the top, so a positive one raises the text:
        // font height 20, box 14 and _textDrop 1 give 3 - 1 = 2 pixels up.
        DrawText(canvas, ox + _indent, oy, _frameWidth, (fontH - _frameHeight) / 2 - _textDrop);
        break;
    }
    case kDialogItemImage:
    case kDialogItemIcon:
        DrawImg(canvas, ox, oy);
        break;
    case kDialogItemTextBox:
        DrawTextBox(canvas, ox, oy);
        break;
    case kDialogItemTextInput:
        // The 2 is added to kInputTextExtraLeft, so the text starts 7 pixels inside the box.
        DrawTextInput(canvas, ox, oy, 2, 0);
        break;
    case kDialogItemListBox:
        DrawListBox(canvas, ox, oy, 10, 0);
        break;
    case kDialogItemSlider:
        DrawSlider(canvas, ox, oy);
        break;
    default:
        break;
    }
    _dirty = false;
    return true;
}

void DialogItem::DrawImg(Canvas* canvas, int ox, int oy)
{
    if (!_image || !_image->GetCanvas() || !canvas)
        return;
    const Rectangle savedClip = canvas->GetClipRect();
    _paintRect.Set(short(_x + ox), short(_y + oy), short(_frameWidth), short(_frameHeight));
    canvas->SetClipRect(_paintRect);
    // The frame is taken from the image's first row; the row kept with the
    // item is not used for painting.
    if (!_image->IsCurrentFrame(_frame, 0))
        _image->SetFrame(_frame, 0);
    // Set on every paint, even when the frame is unchanged, so that the source size follows this
    // item's frame size.
    _image->SrcRect().Set(0, 0, short(_frameWidth), short(_frameHeight));
    _image->Blit(canvas, _x + ox, _y + oy);
    canvas->SetClipRect(savedClip);
}

// Draws one prepared line of text, 1 pixel below the item's y less drop. The paint area is 2
// larger than the text each way to hold a shadow at offsets 1 and 2.
void DialogItem::DrawText(Canvas* canvas, int ox, int oy, int offsetX, int drop)
{
    if (!_textSurface || !_textSurface->GetSurface() || !canvas)
        return;
    const int top = _y + oy - drop + 1;
    const int left = _x + ox + offsetX;
    const Rectangle savedClip = canvas->GetClipRect();
    _paintRect.Set(short(left), short(top), short(_textSurface->GetW() + 2), short(_textSurface->GetH() + 2));
    // The clip is narrowed before UpdateBackground, so anything that call draws on this canvas
    // stays within the text's area.
    canvas->SetClipRect(_paintRect);
    if (_dialog)
        _dialog->UpdateBackground();
    if (_shadowSurface) {
        _shadowSurface->Blit(canvas, left + 1, top + 1);
        if (_shadowDepth > 1)
            _shadowSurface->Blit(canvas, left + 2, top + 2);
    }
    _textSurface->Blit(canvas, left, top);
    canvas->SetClipRect(savedClip);
}

// Stacks the prepared line surfaces, with the first line's height used as the step for all of
// them. Without lines nothing is drawn.
void DialogItem::DrawTextBox(Canvas* canvas, int ox, int oy)
{
    if (_lineSurfaces.empty() || !canvas)
        return;
    const int lineH = _lineSurfaces.front()->GetH();
    const int total = lineH * int(_lineSurfaces.size());
    // A box without a height of its own takes that of its lines, and keeps it for later paints.
    if (_textSize.h < 1)
        _textSize.h = total;
    const int height = _textSize.h;
    // The smaller value keeps the vertical offset from going negative: 100 of text in a box of 60
    // starts at the top and is clipped below. With 60 of text in a box of 100, alignment 2 starts
    // at 20 and alignment 5 at 40.
    const int visible = std::min(height, total);
    const Rectangle savedClip = canvas->GetClipRect();
    _paintRect.Set(short(_x + ox), short(_y + oy), short(_alignmentWidth + 2), short(height + 2));
    canvas->SetClipRect(_paintRect);
    if (_dialog)
        _dialog->UpdateBackground();
    int top = 0;
    if (_verticalAlignment == 2)
        top = (height - visible) / 2;
    else if (_verticalAlignment == 5)
        top = height - visible;
    for (size_t i = 0; i < _lineSurfaces.size(); ++i) {
        TextSurface* line = _lineSurfaces[i];
        int left = 0;
        // Alignment 2 centres and 3 sets the line to the right; others stay left. A line of 120 in
        // a width of 200 starts at 40 or 80.
        if (_alignment == 2)
            left = (_alignmentWidth - line->GetW()) / 2;
        else if (_alignment == 3)
            left = _alignmentWidth - line->GetW();
        const int lx = _x + ox + left;
        const int ly = _y + oy + top + int(i) * lineH;
        // There may be fewer shadow surfaces than lines; lines without one are drawn plain.
        if (i < _lineShadowSurfaces.size()) {
            _lineShadowSurfaces[i]->Blit(canvas, lx + _shadowOffset1.x, ly + _shadowOffset1.y);
            if (_shadowDepth > 1)
                _lineShadowSurfaces[i]->Blit(canvas, lx + _shadowOffset2.x, ly + _shadowOffset2.y);
        }
        line->Blit(canvas, lx, ly);
    }
    canvas->SetClipRect(savedClip);
}
