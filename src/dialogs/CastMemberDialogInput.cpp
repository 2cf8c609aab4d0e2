// The dialog's mouse and keys: presses routed to its items, drags, the
// release of the plain dialog form, Enter and Esc, hover and tooltips, and
// the closing protocol with its reports (to the dialog itself first, then
// to the owner).
#include <algorithm>

#include "core/StringUtils.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"

namespace {

constexpr unsigned kCaretBlinkMs = 500;
// Hover and tooltips wait while the dialog fades at or below this alpha.
constexpr int kHoverMinAlpha = 230;

bool IsPressable(int kind)
{
    return kind == kDialogItemButton || kind == kDialogItemCustomButton || kind == kDialogItemClickableText;
}

}  // namespace

// ---------------------------------------------------------------------------
// reports

void CastMemberDialog::ReportButtonClicked(int itemId, int howToSelf, int howToOwner, DialogListener* owner)
{
    DialogButtonClicked(GetID(), itemId, howToSelf);
    if (owner)
        owner->DialogButtonClicked(GetID(), itemId, howToOwner);
}

void CastMemberDialog::ReportItemSet(int itemId, int subId, bool state, DialogListener* owner)
{
    DialogItemSet(GetID(), itemId, subId, state);
    if (owner)
        owner->DialogItemSet(GetID(), itemId, subId, state);
}

void CastMemberDialog::ReportItemSet(int itemId, int subId, const wstring16& text, DialogListener* owner)
{
    DialogItemSet(GetID(), itemId, subId, text);
    if (owner)
        owner->DialogItemSet(GetID(), itemId, subId, text);
}

void CastMemberDialog::ImmediateAction(DialogItem* item)
{
    if (item)
        ReportItemSet(item->GetID(), item->GetSubID(), item->GetState(), _listener);
}

void CastMemberDialog::SliderSet(int itemId, int value)
{
    DialogItemSet(GetID(), itemId, value, false);
    RepaintAll(nullptr);
    if (_listener)
        _listener->DialogItemSet(GetID(), itemId, value, false);
}

void CastMemberDialog::CloseWith(DialogItem* item, int howToSelf, int howToOwner)
{
    // The owner hears of the click even when the detach has just made the
    // dialog forget it.
    DialogListener* owner = _listener;
    const int itemId = item->GetID();
    DetachDialog();
    ReportButtonClicked(itemId, howToSelf, howToOwner, owner);
    _pressedItem = nullptr;
}

// ---------------------------------------------------------------------------
// closing

void CastMemberDialog::CommitItems(bool includeImmediate)
{
    // A listener may change the items while it hears of one: walk a copy
    // and skip what has gone.
    const std::vector<DialogItem*> items = _items;
    for (DialogItem* item : items) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end())
            continue;
        const int kind = item->GetType();
        if ((kind == kDialogItemCheckBox || kind == kDialogItemRadioButton) &&
            (includeImmediate || !item->ImmediateAction())) {
            item->SetSavedState(item->GetState());
            ReportItemSet(item->GetID(), item->GetSubID(), item->GetState(), _listener);
        } else if (kind == kDialogItemTextInput) {
            ReportItemSet(item->GetID(), item->GetSubID(), StringUtils::Trim(item->GetText()), _listener);
        }
    }
}

void CastMemberDialog::PutBackItems()
{
    for (DialogItem* item : _items) {
        item->ReleaseIme();
        const int kind = item->GetType();
        if (kind == kDialogItemCheckBox || kind == kDialogItemRadioButton) {
            item->SetState(item->GetSavedState());
            item->SetDirty();
        }
    }
}

bool CastMemberDialog::ProcessDialogClosing(DialogItem* item, int /*how*/)
{
    // The plain dialog decides by the item's id: 1 commits (every box), 2
    // puts back.
    if (!item)
        return true;
    if (item->GetID() == kOKButtonID) {
        if (!ValidateCloseDialog(kOKButtonID))
            return false;
        CommitItems(true);
    } else if (item->GetID() == kCancelButtonID) {
        PutBackItems();
    }
    return true;
}

// ---------------------------------------------------------------------------
// mouse

bool CastMemberDialog::RefuseMouse()
{
    return GetRotation() != 0.0f && !ScaleIsFullSize();
}

bool CastMemberDialog::IsHiddenScrollItem(const DialogItem* item) const
{
    return (item == _upArrowItem && !_upArrowShown) || (item == _downArrowItem && !_downArrowShown) ||
           (item == _sliderItem && !_sliderShown);
}

bool CastMemberDialog::MouseDown(int x, int y, int button)
{
    if (GetRotation() != 0.0f || !ScaleIsFullSize() || Fading())
        return false;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        DialogItem* item = *it;
        if (IsHiddenScrollItem(item) || !item->GetVisible() || item->GetInactive() || !item->Contains(x, y))
            continue;
        item->PlaySound(item->GetMouseDownSound());
        const int kind = item->GetType();
        if (IsPressable(kind)) {
            _pressedItem = item;
            item->SwapImages(false, false);
            item->SetState(true);
            item->SetDirty();
        } else if (kind == kDialogItemSlider) {
            _pressedItem = item;
            item->SetSlider(x, y);
            SliderStart();
        } else if (kind == kDialogItemTextInput) {
            _focusedInput = item;
            DrawCarets(true);
            RepaintAll(nullptr);
        } else if (!item->Set(&_items, item->GetState(), x, y)) {
            RepaintAll(nullptr);
            return CastMember::MouseDown(x, y, button);
        }
        item->HideTooltip();
        // The release and the drags come back here, also when the dialog is
        // modeless and the cast routes the press like any member's.
        if (GetCast() && !GetCast()->GetDragObj())
            GetCast()->Tracking(this);
        RepaintAll(nullptr);
        return true;
    }
    if (_exitOnAnyClick) {
        EscKeyPressed();
        return false;
    }
    return CastMember::MouseDown(x, y, button);
}

bool CastMemberDialog::MouseDrag(int x, int y)
{
    DialogItem* item = _pressedItem;
    if (!item)
        return CastMember::MouseDrag(x, y);
    if (GetRotation() == 0.0f && ScaleIsFullSize()) {
        if (item->GetType() == kDialogItemSlider)
            item->SetSlider(x, y);
        else
            // A button looks pressed only while the pointer is on it.
            item->SetState(item->Contains(x, y));
    } else {
        item->SetState(false);
    }
    item->SetDirty();
    if (item->IsButton() || item->GetType() == kDialogItemSlider) {
        Rectangle frame(short(item->GetX()), short(item->GetY()), short(item->GetFrameWidth()),
                        short(item->GetFrameHeight()));
        RepaintAll(&frame);
    } else {
        RepaintAll(nullptr);
    }
    return true;
}

bool CastMemberDialog::MouseMove(int x, int y, bool inside)
{
    if (RefuseMouse())
        return false;
    return CastMember::MouseMove(x, y, inside);
}

bool CastMemberDialog::MouseUp(int x, int y, int button)
{
    if (RefuseMouse())
        return false;
    if (DialogItem* item = ReleaseOverPressedItem(x, y)) {
        // The plain dialog closes on any button whose closing is not
        // refused; a clickable text only reports.
        if (item->GetType() != kDialogItemClickableText && ProcessDialogClosing(item, button)) {
            CloseWith(item, 0, 0);
            return true;
        }
        ReportButtonClicked(item->GetID(), button, button, _listener);
    }
    return EndRelease(x, y, button);
}

DialogItem* CastMemberDialog::ReleaseOverPressedItem(int x, int y)
{
    DialogItem* item = _pressedItem;
    if (!item)
        return nullptr;
    if (item->GetType() == kDialogItemSlider) {
        SliderStop();
        item->PlaySound(item->GetMouseUpSound());
        return nullptr;
    }
    if (!item->Contains(x, y)) {
        item->PlaySound(item->GetMouseUpSound());
        return nullptr;
    }
    item->PlaySound(item->GetMouseClickSound());
    item->SetState(false);
    return item;
}

bool CastMemberDialog::EndRelease(int x, int y, int button)
{
    if (_pressedItem) {
        _pressedItem->SetState(false);
        _pressedItem = nullptr;
    }
    RepaintAll(nullptr);
    // The member's own release ends a drag of the dialog; a press that an
    // item took started none, and must not end one (it would drop the
    // dialog back to an earlier priority).
    if (!IsDragging() && !IsTracking())
        return true;
    // A dialog raised while it was dragged goes back to its place.
    const bool dragged = IsDragging() && GetHighestPriorityOnDrag();
    const int priorityBeforeDrag = GetPrevPri();
    const bool taken = CastMember::MouseUp(x, y, button);
    if (dragged && !IsMoving() && GetPriority() != priorityBeforeDrag)
        SetPriority(priorityBeforeDrag, false);
    return taken;
}

void CastMemberDialog::MouseDownOutsideOfDialog()
{
    if (_disposeOnOutsideClick || _exitOnAnyClick) {
        EscKeyPressed();
        return;
    }
    if (GetState() > kStatePollTimeout || IsModeless() || FadingToHide())
        return;
    _attentionAlpha = GetAlpha();
    _attentionDimAlpha = std::max(1, GetAlpha() - 64);
    ChangeState(kStateAttention, 1);
}

bool CastMemberDialog::Dragged(Receiver* receiver)
{
    SetReceiver(receiver);
    const bool movedBack = ForceOnScreen(true);
    Repaint();
    if (movedBack)
        return false;
    return receiver || !GetMoveBackOnNoReceiver();
}

void CastMemberDialog::MoveEnded()
{
    ForceOnScreen(true);
    CastMember::MoveEnded();
}

// ---------------------------------------------------------------------------
// keys

bool CastMemberDialog::KeyDown(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    if ((mod & KMOD_NUM) && key >= SDLK_KP0 && key <= SDLK_KP9) {
        const int digit = key - SDLK_KP0;
        key = SDLKey(SDLK_0 + digit);
        character = static_cast<unsigned short>(u'0' + digit);
        alphanumeric = true;
    }
    if (!IsCurrentDialog())
        return false;
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        EnterKeyPressed();
        return true;
    case SDLK_ESCAPE:
        EscKeyPressed();
        return true;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD:
        DelKeyPressed();
        return true;
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_RIGHT:
    case SDLK_LEFT:
        ArrowKeyPressed(key);
        return true;
    default:
        break;
    }
    if (_focusedInput)
        return EditFocusedTextInput(key, mod, character, alphanumeric);
    return false;
}

bool CastMemberDialog::KeyUp(SDLKey, SDLMod, unsigned short, bool)
{
    return false;
}

bool CastMemberDialog::EnterKeyPressed()
{
    DialogItem* item = _enterKeyItem;
    if (!item || GetRotation() != 0.0f || !ScaleIsFullSize() || !item->IsButton())
        return false;
    item->PlaySound(item->GetMouseClickSound());
    if (item->GetExit() == kExitStay) {
        ReportButtonClicked(item->GetID(), 0, 1, _listener);
        return false;
    }
    if (!ProcessDialogClosing(item, 0))
        return false;
    CloseWith(item, 0, 1);
    return true;
}

bool CastMemberDialog::EscKeyPressed()
{
    DialogItem* item = _escKeyItem;
    if (!item || GetRotation() != 0.0f || !ScaleIsFullSize() || !item->IsButton())
        return false;
    item->PlaySound(item->GetMouseClickSound());
    // Esc closes whatever the closing answers.
    ProcessDialogClosing(item, 0);
    CloseWith(item, 0, 1);
    return true;
}

// ---------------------------------------------------------------------------
// per frame: move on show, hover, tooltips, caret

void CastMemberDialog::Animate(unsigned now)
{
    if (_justShown) {
        _justShown = false;
        if (_moveOnShowOffset.x != 0 || _moveOnShowOffset.y != 0)
            MoveTo(GetX() + _moveOnShowOffset.x, GetY() + _moveOnShowOffset.y, unsigned(_moveOnShowTime), 0, 1.0f,
                   100);
    }
    UpdateHover();
    UpdateTooltips();
    if (_focusedInput && now - _caretTime > kCaretBlinkMs) {
        DrawCarets(_caretPhase);
        _caretTime = now;
        _caretPhase = !_caretPhase;
        Repaint();
    }
    CastMember::Animate(now);
}

void CastMemberDialog::UpdateHover()
{
    Cast* cast = GetCast();
    if (!cast || !_manager)
        return;
    if (RefuseMouse()) {
        bool changed = false;
        if (_pressedItem) {
            _pressedItem->SetState(false);
            _pressedItem->SetDirty();
            changed = true;
        } else {
            for (DialogItem* button : _buttons)
                changed = button->SwapImages(false, false) || changed;
        }
        if (changed)
            Repaint();
        return;
    }
    CastMember* holder = cast->GetDragObj() ? cast->GetDragObj() : cast->GetTrackObj();
    if ((holder && holder != this) || _pressedItem || (Fading() && GetAlpha() <= kHoverMinAlpha))
        return;
    const int mx = _manager->GetLastMouseX();
    const int my = _manager->GetLastMouseY();
    for (DialogItem* item : _items) {
        if (!item->IsButton() || item->GetSpecialMode())
            continue;
        item->SwapImages(item->Contains(mx, my), false);
    }
}

void CastMemberDialog::UpdateTooltips()
{
    Cast* cast = GetCast();
    if (!cast || !_manager)
        return;
    const int mx = _manager->GetLastMouseX();
    const int my = _manager->GetLastMouseY();
    const bool moved = mx != _lastPointer.x || my != _lastPointer.y;
    _lastPointer = Pt(mx, my);
    for (DialogItem* item : _items) {
        if (_detaching || !item->Contains(mx, my)) {
            item->HideTooltip();
            continue;
        }
        ConfigFile* cfg = item->GetTooltipCfg();
        if (!cfg)
            continue;
        auto* tooltip = static_cast<CastMemberTooltip*>(item->GetTooltipMember());
        if (!tooltip) {
            item->SetTooltipMember(new CastMemberTooltip(cast, wstring16(), mx, my, 1, cfg));
            continue;
        }
        // Moved only when the pointer moved, and raised and faded in only
        // when it appears, so a resting pointer costs no repaint.
        if (moved)
            tooltip->MoveWithOffsets(mx, my);
        if (!tooltip->IsVisible()) {
            tooltip->SetPriority(1, false);
            tooltip->Show();
            tooltip->FadeIn(tooltip->GetFadeAlphaMax(), unsigned(tooltip->GetFadeInSpeed()), nullptr);
        }
    }
}

void CastMemberDialog::DrawCarets(bool on)
{
    for (DialogItem* input : _textInputs)
        input->SetCaret(input == _focusedInput ? on : false);
}
