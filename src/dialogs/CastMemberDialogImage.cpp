/*
 * Runs a dialog drawn from a background image, with buttons made from the button specs. Show adds
 * the buttons, sizes the dialog, makes sure of a canvas, has InitCanvas fill it and then attaches
 * the dialog. MouseUp takes a release over the pressed item and asks ProcessDialogClosing whether
 * the dialog may close, which also commits or puts back the items.
 */
#include "dialogs/CastMemberDialogImage.h"

#include <algorithm>

#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

namespace {

constexpr int kResizableType = 9;

}  // namespace

CastMemberDialogImage::CastMemberDialogImage(Cast* cast, int dialogId, DialogListener* listener)
    : CastMemberDialog(cast, dialogId, listener)
{
    SetName(u"CastMemberDialogImage");
}

void CastMemberDialogImage::Show(int buttons, int timeout, int x, int y, bool child)
{
    Show(buttons, timeout, x, y, child, 0);
}

void CastMemberDialogImage::Show(int /*buttons*/, int timeout, int x, int y, bool child, int /*extra*/)
{
    // PreShow runs even if the dialog is already shown, as it is tested first.
    if (!PreShow() || _shown)
        return;
    SetShowTimeout(timeout);
    for (ButtonSpec* spec : _buttonSpecs) {
        if (!spec->image)
            continue;
        DialogItem* item = AddButton(spec->image, spec->position.x, spec->position.y, spec->id, spec->exitCode);
        if (item && spec->exitCode == kExitOK)
            SetEnterKeyItem(item);
        if (item && spec->exitCode == kExitCancel)
            SetEscKeyItem(item);
    }
    _notYetShown = false;
    if (!_background || _background->GetW() <= 0 || _background->GetH() <= 0) {
        DebugVar2(0, u"Image dialog %d has no background image to show", GetID());
        return;
    }
    // Only the dialog is capped, not the canvas: a background of 1024 by 768 gives a dialog of 800
    // by 600 on a canvas of 1024 by 768.
    SetDimensions(std::min(_background->GetW(), 800), std::min(_background->GetH(), 600));
    if (!_canvas)
        CreateCanvas(_background->GetW(), _background->GetH());
    if (!_canvas || !_canvas->GetSurface())
        return;
    InitCanvas();
    if (AttachAndPlace(x, y, child, GetClassMemberType() != kResizableType))
        _justShown = true;
}

void CastMemberDialogImage::InitCanvas()
{
    if (!_canvas)
        return;
    UpdateBackground();
    if (UsesTransparentBackground()) {
        if (const Color* transparent = GetTransparentBackgroundColor()) {
            Color key = *transparent;
            _canvas->SetColorKey(key, false);
            _canvas->Clear(*transparent);
        } else {
            _canvas->UseTransparency(true, false);
        }
    }
    // The background was drawn over the whole picture, so every item has to be drawn again.
    for (DialogItem* item : _items)
        item->SetDirty();
}

void CastMemberDialogImage::UpdateBackground()
{
    if (!_background || !_canvas || !_canvas->GetSurface())
        return;
    AlphaBackgroundBlitDispatcher(_background, _canvas, 0, 0);
    // Drawn after the background so that it lies on top.
    if (_overlayImage)
        AlphaBackgroundBlitDispatcher(_overlayImage, _canvas, _overlayX, _overlayY);
}

bool CastMemberDialogImage::MouseUp(int x, int y, int button)
{
    if (DialogItem* item = ReleaseOverPressedItem(x, y)) {
        if (item->GetExit() == kExitStay) {
            ReportButtonClicked(item->GetID(), button, button, _listener);
        } else if (ProcessDialogClosing(item, button)) {
            CloseWith(item, button, button);
            return true;
        }
    }
    return EndRelease(x, y, button);
}

bool CastMemberDialogImage::ProcessDialogClosing(DialogItem* item, int /*how*/)
{
    if (!item)
        return true;
    if (item->GetExit() == kExitOK) {
        // Validation comes before the commit, so a refusal leaves the items uncommitted. Exit
        // codes other than OK and Cancel close without committing or putting back.
        if (!ValidateCloseDialog(item->GetID()))
            return false;
        CommitItems(false);
    } else if (item->GetExit() == kExitCancel) {
        PutBackItems();
    }
    return true;
}
