// The dialog's text inputs, list box and slider: their builders, the
// editing keys of the focused text input, and the list box's arrows and
// slider.
#include <algorithm>

#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationServices.h"
#include "stage/Image.h"

namespace {

const char16* const kKeyClickSound = u"AU_KEY_CLICK";

}  // namespace

// ---------------------------------------------------------------------------
// builders

DialogItem* CastMemberDialog::AddTextInput(const wstring16& text, int x, int y, int w, int h, int id, Font* font,
                                           const Color& textColour, const Color& background, int maxChars,
                                           bool alphaNumericOnly, unsigned short mask)
{
    // The font is the only requirement. ValidateText is not used here, because an input may well
    // start empty.
    if (!font) {
        DebugVar2(-1, u"Dialog %d: the text input %d has no font; not added", GetID(), id);
        return nullptr;
    }
    auto* item = new DialogItem(this, kDialogItemTextInput, x, y, id, 1, w, h, background, maxChars, true);
    item->SetAlphaNumericOnly(alphaNumericOnly);
    item->SetMaskChar(mask);
    item->SetTextProperties(text, font, textColour, _textShadowDepth);
    item->SetCaret(false);
    _items.push_back(item);
    _textInputs.push_back(item);
    // The first input added gets the focus, and later ones leave it there. Tab then moves on in
    // the order of _textInputs.
    if (!_focusedInput)
        _focusedInput = item;
    return item;
}

DialogItem* CastMemberDialog::AddListBox(std::vector<wstring16> entries, int index, int x, int y, int w, int h,
                                         int id, Font* font, const Color& text, const Color& background,
                                         const Color& highlight, int scrollWidth)
{
    if (!font) {
        DebugVar2(-1, u"Dialog %d: the list box %d has no font; not added", GetID(), id);
        return nullptr;
    }
    auto* item = new DialogItem(this, kDialogItemListBox, x, y, id, 1, w, h, background, 0, true);
    item->SetScrollWidth(scrollWidth);
    // The blank only serves to hand over the font and the colour; the lines to show come from the
    // entries below.
    item->SetTextProperties(u" ", font, text, _textShadowDepth);
    item->SetListBoxHilightCol(highlight);
    // One list box a dialog: a second one takes over the entries.
    _listBoxItem = item;
    _items.push_back(item);
    item->SetListBoxEntries(entries);
    // The index picks one of the entries, so they are set first.
    item->SetListBoxIndex(index);
    return item;
}

DialogItem* CastMemberDialog::AddSlider(Image* first, Image* second, Image* knob, int value, bool horizontal,
                                        int margin, int x, int y, int id)
{
    // Only the first image is required, and it is tested before the item is made, so a null answer
    // leaves all three images with the caller.
    if (!first)
        return nullptr;
    for (Image* image : {first, second, knob})
        SetTransparency(image);
    auto* item = new DialogItem(this, kDialogItemSlider, x, y, id, 1, true, 1);
    item->SetImage(first);
    item->SetSliderImages(second, knob);
    item->SetSliderGeometry(horizontal, margin);
    item->SetSliderValue(value);
    _items.push_back(item);
    return item;
}

DialogItem* CastMemberDialog::AddSlider(const wstring16& first, const wstring16& second, const wstring16& knob,
                                        int value, bool horizontal, int margin, int x, int y, int id)
{
    Image* images[3] = {LoadFramedImage(first, 1, 1), LoadFramedImage(second, 1, 1), LoadFramedImage(knob, 1, 1)};
    DialogItem* item = AddSlider(images[0], images[1], images[2], value, horizontal, margin, x, y, id);
    if (item) {
        item->SetMustDestroyImage(true);
    } else {
        // The first image may have failed while the others loaded, so all three are deleted; for
        // those that are null this does nothing.
        for (Image* image : images)
            delete image;
    }
    return item;
}

// ---------------------------------------------------------------------------
// the list box's arrows and slider

void CastMemberDialog::CheckArrows()
{
    if (!_listBoxItem)
        return;
    const int scroll = _listBoxItem->GetListBoxScrollPos();
    // The furthest scroll position: 20 entries on 8 lines give 12, while 5 entries on 8 lines give
    // -3, which means that everything fits.
    const int range = int(_listEntries.size()) - _listBoxItem->GetListBoxNumLines();
    // At the top with nothing below. Position 0 with range -3 hides the arrows; position 0 with
    // range 12 fails the second test and shows them.
    if (scroll <= 0 && scroll >= range) {
        // Everything fits: no arrows, no slider.
        _upArrowShown = false;
        _downArrowShown = false;
        _sliderShown = false;
        RepaintAll(nullptr);
        return;
    }
    _upArrowShown = true;
    _downArrowShown = true;
    _sliderShown = true;
    // The range can still be zero or less here, if the list is scrolled but its entries would now
    // fit. The test keeps the division below from dividing by zero.
    if (_sliderItem && range > 0) {
        // The slider runs opposite to the list: the top is 100 and the bottom 0. Position 3 of 12
        // gives 300 / 12 = 25 and so 75. Multiplying first matters, as 3 / 12 in integers would be
        // 0.
        _sliderItem->SetSliderValue(100 - scroll * 100 / range);
        DebugVar2(2, u"Range: %d   pos: %d   thumbPos: %d", range, scroll, scroll * 100 / range);
    }
    RepaintAll(nullptr);
}

// ---------------------------------------------------------------------------
// the editing keys

bool CastMemberDialog::EditFocusedTextInput(SDLKey key, SDLMod mod, unsigned short character, bool alphanumeric)
{
    // The order of the tests below matters: focus change, clipboard and backspace come before the
    // character filter, which would otherwise refuse them in an alphanumeric field. False means
    // that the key was not used.
    DialogItem* input = _focusedInput;
    if (!input)
        return false;
    if (key == SDLK_TAB && _textInputs.size() > 1) {
        auto it = std::find(_textInputs.begin(), _textInputs.end(), input);
        // After the last input the focus wraps to the first, and it also goes there if the focused
        // input is not in the list.
        _focusedInput = (it == _textInputs.end() || it + 1 == _textInputs.end()) ? _textInputs.front() : *(it + 1);
        DrawCarets(true);
        RepaintAll(nullptr);
        return true;
    }
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // Tested before pasting, so Insert with both Ctrl and Shift held copies.
    if (ctrl && (key == SDLK_c || key == SDLK_INSERT))
        return DialogItem::SetClipboardText(input->GetText());
    if ((ctrl && key == SDLK_v) || (shift && key == SDLK_INSERT))
        return input->InsertText(DialogItem::GetClipboardText());
    if (key == SDLK_BACKSPACE) {
        wstring16 text = input->GetText();
        // pop_back on an empty string is undefined. The key counts as used even when there is
        // nothing to remove.
        if (!text.empty()) {
            text.pop_back();
            input->SetText(text);
        }
        return true;
    }
    if (input->AlphaNumericOnly() && !alphanumeric)
        return false;
    // Control characters (Ctrl with a letter, a lone Tab) are taken but
    // never typed into a field.
    if (character >= 32 && character <= 127) {
        unsigned short c = character;
        // Only a to z are shifted: b becomes b - a + A, which is B. Digits and signs stay as they
        // are.
        if (input->GetUppercaseOnly() && c >= u'a' && c <= u'z')
            c = static_cast<unsigned short>(c - u'a' + u'A');
        // A full field drops the character without a click, yet the key still counts as used.
        if (int(input->GetText().size()) < input->GetMaxChars()) {
            input->SetText(input->GetText() + char16(c));
            AnimationServices::Get().SoundPlay(kKeyClickSound, 0, nullptr, -1, 1);
        }
    }
    return true;
}
