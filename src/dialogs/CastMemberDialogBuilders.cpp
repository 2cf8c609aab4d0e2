// The dialog's builders (one family per item kind: each makes the item,
// checks it and appends it, or deletes it and answers null), the item
// lookups, the check-box and radio operations, and the controls built from
// a configuration section.
#include <algorithm>

#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/Control.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

// LoadFramedImage cuts a button's sheet into this many frames and the button's item is given the
// same count, so both uses must stay in step.
constexpr int kButtonFrames = 4;
constexpr int kBoxFrames = 4;
constexpr int kIconFrames = 3;
constexpr int kUnderline = 4;

template <typename T>
void Erase(std::vector<T*>& list, const T* item)
{
    // std::remove only moves the kept pointers forward, and erase then trims the tail. An item
    // that is not in the list changes nothing, and the item itself is not deleted here.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---------------------------------------------------------------------------
// texts

bool CastMemberDialog::ValidateText(DialogItem* item)
{
    return item && !item->GetText().empty() && item->GetFont();
}

// Plain and clickable texts both come through here and differ only in kind. A null answer means
// that nothing was appended and no item is left behind.
DialogItem* CastMemberDialog::AddTextItem(int kind, const wstring16& text, int x, int y, int id,
                                          const Color& colour, Font* font, int alignment, int width)
{
    auto* item = new DialogItem(this, kind, x, y, id, alignment, width, false, 0, 2);
    // ValidateText turns down an empty text, so one blank stands in for it. AddTextBox makes no
    // such swap and answers null for an empty text.
    const wstring16 shown = text.empty() ? wstring16(u" ") : text;
    // A clickable text is rendered underlined; the font is shared, so its
    // style goes back to what it was.
    const int style = font ? font->GetStyle() : 0;
    if (kind == kDialogItemClickableText && font)
        font->SetStyle(kUnderline);
    item->SetTextProperties(shown, font, colour, _textShadowDepth);
    if (kind == kDialogItemClickableText && font)
        font->SetStyle(style);
    if (!ValidateText(item)) {
        delete item;
        return nullptr;
    }
    _items.push_back(item);
    return item;
}

DialogItem* CastMemberDialog::AddText(const wstring16& text, int x, int y, int id, const Color& colour, Font* font,
                                      int alignment, int width)
{
    return AddTextItem(kDialogItemText, text, x, y, id, colour, font, alignment, width);
}

DialogItem* CastMemberDialog::AddText(const wstring16& text, int x, int y, int id, const Color& colour, Font* font)
{
    return AddText(text, x, y, id, colour, font, 0, 0);
}

// The short overloads are told apart by the number of integers alone: two are x and y, three are
// y, alignment and width, and four are x, y, alignment and width. Adding or dropping one argument
// in a call therefore changes what the others mean. The defaults differ too: alignment is 1 here,
// but 0 in the overload that takes an id, a colour and a font.
DialogItem* CastMemberDialog::AddText(const wstring16& text, int x, int y)
{
    return AddText(text, x, y, 0, _foreColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(const wstring16& text, int x, int y, int alignment, int width)
{
    return AddText(text, x, y, 0, _foreColor, _textFont, alignment, width);
}

DialogItem* CastMemberDialog::AddText(const wstring16& text, int y)
{
    return AddText(text, -1, y, 0, _foreColor, _textFont, 1, 0);
}

DialogItem* CastMemberDialog::AddText(const wstring16& text, int y, int alignment, int width)
{
    return AddText(text, -1, y, 0, _foreColor, _textFont, alignment, width);
}

DialogItem* CastMemberDialog::AddClickableText(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                               int alignment, int width, int id)
{
    return AddTextItem(kDialogItemClickableText, text, x, y, id, colour, font, alignment, width);
}

DialogItem* CastMemberDialog::AddClickableText(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                               int id)
{
    return AddClickableText(text, x, y, colour, font, 0, 0, id);
}

DialogItem* CastMemberDialog::AddTextBox(const wstring16& text, int x, int y, const Color& colour, Font* font,
                                         int alignment, Dimension size, int verticalAlignment, int id)
{
    // Tested before the item is made, so an empty text costs no allocation.
    if (text.empty())
        return nullptr;
    auto* item = new DialogItem(this, kDialogItemTextBox, x, y, id, alignment, size.w, false, size.h,
                                verticalAlignment);
    item->SetTextProperties(text, font, colour, _textShadowDepth);
    if (!ValidateText(item)) {
        delete item;
        return nullptr;
    }
    _items.push_back(item);
    return item;
}

// ---------------------------------------------------------------------------
// check boxes and radio buttons

DialogItem* CastMemberDialog::AddBox(int kind, const wstring16& text, int x, int y, int id, int subId, bool on,
                                     int indent, const Color& colour, Font* font, bool immediate, Image* image,
                                     int textDrop)
{
    // The dialog's own image for the kind wins over the one passed in, which serves only when the
    // dialog has none.
    Image* own = kind == kDialogItemCheckBox ? _checkBoxImage : _radioImage;
    if (own)
        image = own;
    auto* item = new DialogItem(this, kind, x, y, id, kBoxFrames, immediate, 1);
    item->SetSubID(subId);
    item->SetIndent(indent);
    item->SetTextDrop(textDrop);
    item->SetTextProperties(text, font, colour, _textShadowDepth);
    // Must come before the image is used and before any radio state changes: a refused button
    // leaves _radioSetting and the rest of its group as they were.
    if (!ValidateText(item) || !image) {
        delete item;
        return nullptr;
    }
    image->UseTransparency(true, false);
    item->SetImage(image);
    if (kind == kDialogItemCheckBox) {
        // State and saved state start out equal, so a new check box holds no uncommitted change.
        item->SetState(on);
        item->SetSavedState(on);
    } else if (on) {
        // Committed before it joins the items: the rest of its group and
        // their saved states go off, it and its saved state on.
        _radioSetting = subId;
        item->Set(&_items, true, -1, -1);
    } else {
        // Only the saved state is written; the state itself stays as the constructor left it.
        item->SetSavedState(false);
    }
    _items.push_back(item);
    return item;
}

// Check boxes get sub-id 0, the value UpdateCheckbox searches for. Changing it in one place would
// stop the other from finding the box.
DialogItem* CastMemberDialog::AddCheckBox(const wstring16& text, int x, int y, int id, bool on, int indent,
                                          const Color& colour, Font* font, bool immediate, Image* image,
                                          int textDrop)
{
    return AddBox(kDialogItemCheckBox, text, x, y, id, 0, on, indent, colour, font, immediate, image, textDrop);
}

DialogItem* CastMemberDialog::AddCheckBox(const wstring16& text, int x, int y, int id, bool on, int indent,
                                          bool immediate, Image* image)
{
    return AddCheckBox(text, x, y, id, on, indent, _foreColor, _textFont, immediate, image, 0);
}

// The buttons of one group share an id and differ in sub-id. The indent is fixed at 8, where a
// check box takes it from the caller.
DialogItem* CastMemberDialog::AddRadioButton(const wstring16& text, int x, int y, int id, int subId, bool on,
                                             const Color& colour, Font* font, bool immediate, Image* image)
{
    return AddBox(kDialogItemRadioButton, text, x, y, id, subId, on, 8, colour, font, immediate, image, 0);
}

// No fallback image is passed, so this answers null unless the dialog has its own radio image.
DialogItem* CastMemberDialog::AddRadioButton(const wstring16& text, int x, int y, int id, int subId, bool on,
                                             bool immediate)
{
    return AddRadioButton(text, x, y, id, subId, on, _foreColor, _textFont, immediate, nullptr);
}

// ---------------------------------------------------------------------------
// lines, images, icons and buttons

DialogItem* CastMemberDialog::AddLine(int x, int y, int w, int h, const Color& colour, int extent)
{
    // Lines and icons both carry id -1, so a lookup by id cannot tell them apart; keep the
    // returned pointer if the item is needed later.
    auto* item = new DialogItem(this, kDialogItemLine, x, y, -1, 0, w, false, h, 0);
    item->SetLine(w, h, extent);
    item->SetColor(colour);
    _items.push_back(item);
    return item;
}

DialogItem* CastMemberDialog::AddLine(int x, int y, int w, int h)
{
    return AddLine(x, y, w, h, Color(255, 255, 255, 255), -1);
}

// Answers null when the sheet does not load. Otherwise the caller owns the returned image and must
// delete it or hand it to an item.
Image* CastMemberDialog::LoadFramedImage(const wstring16& path, int frames, int rows)
{
    // Counts below one are raised to one, so a request for 0 frames still makes a sheet of one
    // frame and one row.
    auto* sheet = new ImageResource(path, std::max(frames, 1), std::max(rows, 1), nullptr, true, false);
    if (!sheet->IsValid()) {
        sheet->DebugVar2(-1, u"Dialog image %ls did not load", path.c_str());
        // No Image has taken the sheet over yet, so it has to be deleted here.
        delete sheet;
        return nullptr;
    }
    // The image is the sheet's only user and deletes it with itself.
    return new Image(sheet, 0, 0, true, false);
}

// The image stays the caller's: the item is not told to destroy it. The overload that takes a name
// does that for the image it loads.
DialogItem* CastMemberDialog::AddImage(Image* image, int x, int y, int frames, int frame, bool transparent, int id,
                                       int rows, int row)
{
    if (!image)
        return nullptr;
    auto* item = new DialogItem(this, kDialogItemImage, x, y, id, frames, false, rows);
    // With a single frame, both frame and row are ignored, even if the sheet has several rows.
    if (frames > 1)
        item->SetFrame(frame, row);
    if (transparent)
        SetTransparency(image);
    item->SetImage(image);
    _items.push_back(item);
    return item;
}

// The transparency argument has no effect here; an image loaded by name is passed on as
// transparent in every case.
DialogItem* CastMemberDialog::AddImage(const wstring16& name, int x, int y, int frames, int frame,
                                       bool /*transparent*/, int id, int rows, int row)
{
    Image* image = LoadFramedImage(name, frames, rows);
    DialogItem* item = AddImage(image, x, y, frames, frame, true, id, rows, row);
    // Ownership moves to the item only once there is one. If loading failed, image is null,
    // AddImage answers null and the delete does nothing.
    if (item)
        item->SetMustDestroyImage(true);
    else
        delete image;
    return item;
}

DialogItem* CastMemberDialog::AddIcon(int n)
{
    // The number counts from one and zero or less means no icon: 1 shows frame 0 and 3 shows frame
    // 2, the last of the three.
    if (n <= 0 || !_iconImage)
        return nullptr;
    auto* item = new DialogItem(this, kDialogItemIcon, 10, 10, -1, kIconFrames, false, 1);
    item->SetFrame(n - 1, 0);
    // The icon image belongs to the dialog, so the item is not marked to destroy it.
    item->SetImage(_iconImage);
    _items.push_back(item);
    return item;
}

// Takes over the item from its caller and deletes it on failure, so callers can pass a new item
// straight in. A button lands in two lists, _items and _buttons, and must leave both before it is
// deleted.
DialogItem* CastMemberDialog::DoAddButton(DialogItem* item, Image* image, int exitCode, int frames)
{
    if (!image || !item) {
        delete item;
        return nullptr;
    }
    item->SetFrames(frames);
    item->SetImage(image);
    item->SetExit(exitCode);
    SetTransparency(image);
    _items.push_back(item);
    _buttons.push_back(item);
    return item;
}

DialogItem* CastMemberDialog::AddButton(Image* image, int x, int y, int id, int exitCode)
{
    if (!image)
        return nullptr;
    return DoAddButton(new DialogItem(this, kDialogItemButton, x, y, id, kButtonFrames, false, 1), image, exitCode,
                       kButtonFrames);
}

DialogItem* CastMemberDialog::AddButton(const wstring16& name, int x, int y, int id, int exitCode)
{
    Image* image = LoadFramedImage(name, kButtonFrames, 1);
    DialogItem* item = AddButton(image, x, y, id, exitCode);
    // As with images loaded by name, the item destroys the image from here on, and a failed button
    // leaves that to this method.
    if (item)
        item->SetMustDestroyImage(true);
    else
        delete image;
    return item;
}

// The caller gives the frame count, where AddButton fixes it at kButtonFrames. For the overload
// that takes a name, the same count also cuts the sheet.
DialogItem* CastMemberDialog::AddCustomButton(Image* image, int x, int y, int id, int frames, int exitCode)
{
    if (!image)
        return nullptr;
    return DoAddButton(new DialogItem(this, kDialogItemCustomButton, x, y, id, frames, false, 1), image, exitCode,
                       frames);
}

DialogItem* CastMemberDialog::AddCustomButton(const wstring16& name, int x, int y, int id, int frames, int exitCode)
{
    Image* image = LoadFramedImage(name, frames, 1);
    DialogItem* item = AddCustomButton(image, x, y, id, frames, exitCode);
    if (item)
        item->SetMustDestroyImage(true);
    else
        delete image;
    return item;
}

// ---------------------------------------------------------------------------
// lookups and state

DialogItem* CastMemberDialog::GetItemByID(int id)
{
    // Ids need not be unique: the first match in order of adding wins. Texts added through the
    // short overloads all have id 0.
    for (DialogItem* item : _items)
        if (item->GetID() == id)
            return item;
    return nullptr;
}

// The item's type is not checked, so any item with this id whose state is on will match, a check
// box included.
DialogItem* CastMemberDialog::GetActiveRadioItem(int id)
{
    for (DialogItem* item : _items)
        if (item->GetID() == id && item->GetState())
            return item;
    return nullptr;
}

// Answers -1 when no item with the id is on.
int CastMemberDialog::GetActiveRadioItemSubID(int id)
{
    DialogItem* item = GetActiveRadioItem(id);
    return item ? item->GetSubID() : -1;
}

bool CastMemberDialog::GetCheckBox(int id)
{
    DialogItem* item = GetItemByID(id);
    return item && item->GetState();
}

void CastMemberDialog::SetCheckBox(int id, bool on)
{
    DialogItem* item = GetItemByID(id);
    if (!item || item->GetState() == on)
        return;
    // Set is not given the wanted value, as it toggles a check box. The test above has made sure
    // that the state differs from it, so one toggle arrives there: a box that is off, asked to be
    // on, goes on.
    if (!item->Set(&_items, item->GetState(), -1, -1))
        Repaint();
}

// Serves check boxes as well as radio buttons and changes only the first item that matches both id
// and sub-id. Without a match nothing happens, not even a repaint.
void CastMemberDialog::UpdateRadioButton(int id, int subId, bool on)
{
    for (DialogItem* item : _items) {
        const int kind = item->GetType();
        if ((kind != kDialogItemCheckBox && kind != kDialogItemRadioButton) || item->GetID() != id ||
            item->GetSubID() != subId)
            continue;
        item->SetState(on);
        // Switching a radio button on goes through Set with the whole item list, so that the
        // others of its group go off. Switching one off touches that button alone and may leave
        // the group with none on.
        if (kind == kDialogItemRadioButton && on) {
            item->Set(&_items, true, -1, -1);
        } else {
            // A check box is committed as it is set (a Set would toggle it).
            item->SetSavedState(kind == kDialogItemCheckBox ? on : false);
            item->SetDirty();
            RepaintAll(nullptr);
        }
        return;
    }
}

void CastMemberDialog::UpdateCheckbox(int id, bool on)
{
    UpdateRadioButton(id, 0, on);
}

ControlBackground* CastMemberDialog::GetBackgroundControl()
{
    // The kind is what makes the downcast valid, so it must be tested first. With several
    // backgrounds the first one added is returned.
    for (Control* control : _controls)
        if (control->GetKind() == kControlBackground)
            return static_cast<ControlBackground*>(control);
    return nullptr;
}

// Deletes the item, so the caller's pointer is dead afterwards. An item that is not in _items is
// left untouched and is not deleted.
void CastMemberDialog::RemoveElementFromItems(DialogItem* item)
{
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end())
        return;
    _items.erase(it);
    // Nothing the dialog keeps may point at the deleted item.
    Erase(_buttons, item);
    Erase(_textInputs, item);
    // The addresses of the members are listed so that each can be cleared in place. A new member
    // that keeps an item pointer has to be added here, or it would dangle after the delete.
    for (DialogItem** kept : {&_pressedItem, &_okButton, &_secondButton, &_focusedInput, &_enterKeyItem,
                              &_escKeyItem, &_upArrowItem, &_downArrowItem, &_sliderItem, &_listBoxItem})
        if (*kept == item)
            *kept = nullptr;
    // The control stays in _controls and only drops its item.
    for (Control* control : _controls)
        if (control->GetItem() == item)
            control->ForgetItem();
    delete item;
    RepaintAll(nullptr);
}

// The item stays in _items and stays alive; it just no longer counts among the buttons.
void CastMemberDialog::RemoveElementFromButtons(DialogItem* item)
{
    Erase(_buttons, item);
}

void CastMemberDialog::ChangeToOKButton()
{
    // The pointer is passed by value, so the removal can clear _okButton while it still works on
    // the item. A second call then finds null and only repaints.
    if (_okButton)
        RemoveElementFromItems(_okButton);
    Repaint();
}

void CastMemberDialog::PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra)
{
    // The items adjust themselves one by one, and a single repaint follows once all have been
    // done.
    for (DialogItem* item : _items)
        item->PinAdjust(left, right, top, bottom, topExtra, bottomExtra);
    RepaintAll(nullptr);
}

void CastMemberDialog::PinAdjust(int margin, int topExtra, int bottomExtra)
{
    PinAdjust(margin, margin, margin, margin, topExtra, bottomExtra);
}

// ---------------------------------------------------------------------------
// controls from configuration

int CastMemberDialog::AddControlsFromConfig(ConfigFile* cfg, const wstring16& section)
{
    if (!cfg)
        return 0;
    std::vector<wstring16> keys = cfg->GetKeysInSection(section);
    // Sorted by code unit: "b10" comes before "b2".
    if (_sortControls)
        std::sort(keys.begin(), keys.end());
    for (const wstring16& key : keys) {
        // The value of each key is the name under which its control is created and loaded, so the
        // keys themselves serve only to order the controls.
        const wstring16 name = cfg->Value(section, key, u"_end_");
        Control* control = Control::CreateControlFromConfig(cfg, name);
        if (!control) {
            DebugVar2(0, u"Dialog %d: [%ls] %ls = %ls names no control; skipped", GetID(), section.c_str(),
                      key.c_str(), name.c_str());
            continue;
        }
        control->Load(cfg, name);
        control->AddTo(this);
        _controls.push_back(control);
    }
    // Has to follow the loop, since it looks for the buttons in _controls.
    SetKeyEquivalentsFromConfig();
    // Counts keys, not controls: five keys of which one names no control still give 5.
    return int(keys.size());
}

void CastMemberDialog::SetKeyEquivalentsFromConfig()
{
    // Walks all controls, including those of earlier calls, in the order they were added. One
    // button may be given both keys, as the two tests are independent.
    for (Control* control : _controls) {
        if (control->GetKind() != kControlButton)
            continue;
        auto* button = static_cast<ControlButton*>(control);
        if (button->IsEscKey())
            SetEscKeyItem(button->GetItem());
        if (button->IsEnterKey())
            SetEnterKeyItem(button->GetItem());
    }
}
