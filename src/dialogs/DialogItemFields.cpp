// The three items with behaviour of their own: the text input (typed and
// pasted text, the clipboard, the input method), the list box (its lines,
// selection and scrolling over the dialog's entries) and the slider (its
// geometry and value), with their painting.
#include <algorithm>

#include "core/File.h"
#include "core/StringUtils.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "dialogs/ImeHandler.h"
#include "platform/PlatformClipboard.h"
#include "stage/Canvas.h"
#include "stage/CastMemberText.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/TextSurface.h"

namespace {

constexpr int kCaretWidth = 3;
// A list's lines and text input's text sit this far inside the box.
constexpr int kInputTextTop = 3;
constexpr int kInputTextExtraLeft = 5;
constexpr int kListTextTop = 4;
constexpr int kListHighlightTop = 2;

// Narrows the coordinates to short and turns a negative width or height into 0, so a size worked
// out by subtraction, such as the caret's height in a very low box, gives an empty rectangle.
Rectangle Rect(int x, int y, int w, int h)
{
    return Rectangle(short(x), short(y), short(std::max(0, w)), short(std::max(0, h)));
}

}  // namespace

// ---------------------------------------------------------------------------
// text input

bool DialogItem::AlphaNumeric(unsigned short c)
{
    return c == u' ' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Takes the whole text or none of it: one character outside 32 to 127, one that breaks the
// alphanumeric rule, or too great a length returns false and leaves the field as it was. Empty
// text counts as success.
bool DialogItem::InsertText(const wstring16& text)
{
    if (text.empty())
        return true;
    // Control characters are refused as the typed path never adds them.
    for (char16 c : text)
        if (c < 32 || c > 127 || (_alphaNumericOnly && !AlphaNumeric(c)))
            return false;
    // The limit applies to old and new text together: with a limit of 14 and 10 characters
    // present, a paste of 5 is refused, not cut to 4.
    if (int(_text.size() + text.size()) > _maxChars)
        return false;
    // Capitals are made on a copy, after the checks. Each letter is replaced one for one, so the
    // length just tested still holds.
    wstring16 added = text;
    if (GetUppercaseOnly())
        for (char16& c : added)
            if (c >= u'a' && c <= u'z')
                c = char16(c - u'a' + u'A');
    // New text goes at the end, which is also the one place the caret is drawn.
    SetText(_text + added);
    return true;
}

int DialogItem::GetShownTextWidth() const
{
    return _textSurface ? _textSurface->GetW() : 0;
}

// Converts with File::Native on the way out, while GetClipboardText uses File::FromNative on the
// way in; the two must stay a pair or copied text would not come back the same.
bool DialogItem::SetClipboardText(const wstring16& text)
{
    return PlatformClipboard::SetText(File::Native(text));
}

wstring16 DialogItem::GetClipboardText()
{
    return File::FromNative(PlatformClipboard::GetText());
}

// Attaches a handler, despite the name. A null handler leaves the present one in place, and _ime
// stays set only if StartInput returns something other than 0.
void DialogItem::GetIme(ImeHandler* handler)
{
    if (!handler)
        return;
    _ime = handler;
    // Without a back-end the handler cannot start: the field keeps the
    // engine's own typed-text path.
    if (_ime->StartInput(this, _font) == 0)
        _ime = nullptr;
}

// _ime is cleared before EndInput runs, so code reached from there finds no handler on this item,
// and a second call does nothing.
void DialogItem::ReleaseIme()
{
    ImeHandler* handler = _ime;
    _ime = nullptr;
    if (handler)
        handler->EndInput(this);
}

// Paints in layers: background, shadow, text, then the caret. Any input method composition is only
// moved into place here, to start where the committed text ends.
void DialogItem::DrawTextInput(Canvas* canvas, int ox, int oy, int textLeft, int /*unused*/)
{
    _paintRect = Rect(_x + ox, _y + oy, _boxSize.w, _boxSize.h);
    canvas->FillRect(_paintRect, _backgroundColor);
    const int left = _x + ox + textLeft + kInputTextExtraLeft;
    const int top = _y + oy + kInputTextTop;
    const int textW = _textSurface ? _textSurface->GetW() : 0;
    const Rectangle savedClip = canvas->GetClipRect();
    if (_textSurface) {
        // The 2 extra pixels leave room for the shadow, which is drawn at most 2 to the right and
        // 2 down.
        canvas->SetClipRect(Rect(left, top, textW + 2, _textSurface->GetH() + 2) - savedClip);
        if (_shadowSurface) {
            _shadowSurface->Blit(canvas, left + 1, top + 1);
            if (_shadowDepth > 1)
                _shadowSurface->Blit(canvas, left + 2, top + 2);
        }
        _textSurface->Blit(canvas, left, top);
    }
    // left and top are relative to the dialog, so the dialog's own position is added to place the
    // composition.
    CastMemberText* composition = _ime ? _ime->GetCastMemberText() : nullptr;
    if (composition && _dialog)
        composition->Move(_dialog->GetX() + left + textW, _dialog->GetY() + top, true);
    // The caret begins at the text's right edge and is 3 wide, but the text clip ends 2 past that
    // edge, so the clip has to be restored before the caret is drawn.
    canvas->SetClipRect(savedClip);
    if (!_caretShown)
        return;
    Color caret = _textColor;
    if (_ime)
        _ime->GetCaretColor(&caret);
    // The caret follows the uncommitted text too: with left 100, text 40 wide and a composition 25
    // wide it stands at 165.
    const int caretX = left + textW + (composition ? composition->GetActualWidth() : 0);
    // Taking off 6 leaves 3 pixels free above and below: a box 24 high gets a caret of 18.
    canvas->FillRect(Rect(caretX, _y + oy + kInputTextTop, kCaretWidth, _boxSize.h - 6), caret);
}

// ---------------------------------------------------------------------------
// list box

const std::vector<wstring16>* DialogItem::Entries() const
{
    // The lines belong to the dialog, not to the item, so an item without a dialog has none and
    // callers must test for null.
    return _dialog ? &_dialog->GetListEntries() : nullptr;
}

// Measured once from a capital L and then kept. Until a usable font is there the result stays 0
// and the next call tries again, so callers must not divide by it untested.
int DialogItem::GetListBoxLineHeight()
{
    if (_listLineHeight == 0 && _font && _font->GetRawFont())
        _listLineHeight = StringUtils::TextDim(u"L", _font->GetRawFont()).h;
    return _listLineHeight;
}

// Counts whole lines only: a box 100 high with lines of 15 holds 6. An unknown line height gives
// 0.
int DialogItem::GetListBoxNumLines()
{
    if (_kind != kDialogItemListBox)
        return 0;
    const int line = GetListBoxLineHeight();
    return line > 0 ? _boxSize.h / line : 0;
}

void DialogItem::SetListBoxEntries(const std::vector<wstring16>& entries)
{
    if (_kind != kDialogItemListBox || !_dialog)
        return;
    // The dialog must get the new entries first, because the scroll limit below is worked out from
    // the count read back through Entries().
    _dialog->SetListEntries(entries);
    if (_listIndex >= int(entries.size()))
        _listIndex = 0;
    // A shorter list cannot stay scrolled past its end.
    SetListBoxScrollPos(_scrollPos);
    _dialog->CheckArrows();
    _dirty = true;
    RepaintAll();
}

// An index outside the list is ignored and the old selection stays. This neither scrolls to the
// line nor reports it; SetListLine does the reporting.
void DialogItem::SetListBoxIndex(int index)
{
    const std::vector<wstring16>* entries = Entries();
    if (_kind != kDialogItemListBox || !entries || index < 0 || index >= int(entries->size()))
        return;
    _listIndex = index;
    _dirty = true;
    RepaintAll();
}

int DialogItem::GetListBoxIndex() const
{
    return _kind == kDialogItemListBox ? _listIndex : -1;
}

wstring16 DialogItem::GetListBoxSelectedText() const
{
    const std::vector<wstring16>* entries = Entries();
    if (_kind != kDialogItemListBox || !entries || _listIndex < 0 || _listIndex >= int(entries->size()))
        return wstring16();
    return (*entries)[size_t(_listIndex)];
}

// The furthest position is the one that shows the last full page: 20 entries in a box of 6 lines
// stop at 14, and a list that fits stays at 0. The item is only marked dirty, so callers update
// the arrows themselves.
void DialogItem::SetListBoxScrollPos(int pos)
{
    if (_kind != kDialogItemListBox)
        return;
    const std::vector<wstring16>* entries = Entries();
    const int most = std::max(0, (entries ? int(entries->size()) : 0) - GetListBoxNumLines());
    _scrollPos = std::clamp(pos, 0, most);
    _dirty = true;
}

void DialogItem::ListBoxScrollUp()
{
    if (_kind != kDialogItemListBox)
        return;
    if (_scrollPos > 0)
        SetListBoxScrollPos(_scrollPos - 1);
    if (_dialog)
        _dialog->CheckArrows();
}

void DialogItem::ListBoxScrollDown()
{
    if (_kind != kDialogItemListBox)
        return;
    // No test for the end is needed, as SetListBoxScrollPos clamps the position.
    SetListBoxScrollPos(_scrollPos + 1);
    if (_dialog)
        _dialog->CheckArrows();
}

bool DialogItem::SetListLine(int y)
{
    const std::vector<wstring16>* entries = Entries();
    const int lineHeight = GetListBoxLineHeight();
    bool chosen = false;
    if (entries && lineHeight > 0) {
        // The pointer's y includes the dialog's position, so that is taken off along with the
        // item's. With y 250, dialog 100, item 40, lines of 20 and scroll 3, 110 / 20 gives row 5
        // and so entry 8.
        const int line = (y - _y - (_dialog ? _dialog->GetY() : 0)) / lineHeight + _scrollPos;
        if (!entries->empty() && line >= 0 && line < int(entries->size())) {
            SetListBoxIndex(line);
            // A line chosen again is reported again, and the press is
            // taken either way (it starts no drag of the dialog).
            if (_dialog)
                _dialog->ImmediateAction(this);
            chosen = true;
        }
    }
    RepaintAll();
    return chosen;
}

void DialogItem::DrawListBox(Canvas* canvas, int ox, int oy, int textTop, int /*unused*/)
{
    (void)textTop;   // the lines' top offset inside the box is fixed
    const Rectangle box = Rect(_x + ox, _y + oy, _boxSize.w, _boxSize.h);
    _paintRect = box;
    if (_backgroundColor.GetA() != 0)
        canvas->FillRect(box, _backgroundColor);
    const Rectangle savedClip = canvas->GetClipRect();
    canvas->SetClipRect(box - savedClip);
    const std::vector<wstring16>* entries = Entries();
    const int lineHeight = GetListBoxLineHeight();
    // The strip at the right is kept for scrolling; the highlight and the centred text use only
    // what remains.
    const int textRoom = _boxSize.w - _scrollWidth;
    if (entries && _font && lineHeight > 0) {
        for (int i = _scrollPos; i < int(entries->size()); ++i) {
            // A line that starts inside the box is painted even if it is cut off: with a height of
            // 100 and lines of 15, a seventh line starts at 90, one more than GetListBoxNumLines
            // counts.
            const int row = (i - _scrollPos) * lineHeight;
            // Lines wholly below the box are cut by the clip anyway.
            if (row > _boxSize.h)
                break;
            // Drawn before the test for an empty entry, so a selected blank line still shows its
            // highlight.
            if (i == _listIndex)
                canvas->FillRect(Rect(_x + ox, row + _y + oy + kListHighlightTop, textRoom, lineHeight + 2),
                                 _highlightColor);
            const wstring16& entry = (*entries)[size_t(i)];
            if (entry.empty())
                continue;
            TextSurface text(entry, _font, _textColor, 255, 0);
            const int left = _x + ox + (textRoom - text.GetW()) / 2;
            const int top = row + _y + oy + kListTextTop;
            if (_shadowDepth > 0) {
                TextSurface shadow(entry, _font, _shadowColor, 255, 0);
                shadow.Blit(canvas, left + _shadowDepth, top + _shadowDepth);
            }
            text.Blit(canvas, left, top);
        }
    }
    canvas->DrawRect(box, _textColor);
    canvas->DrawRect(Rect(_x + ox + _boxSize.w - _scrollWidth, _y + oy, _scrollWidth, _boxSize.h), _textColor);
    canvas->SetClipRect(savedClip);
}

// ---------------------------------------------------------------------------
// slider

void DialogItem::SetSliderGeometry(bool horizontal, int margin)
{
    _sliderHorizontal = horizontal;
    _sliderMargin = margin;
}

int DialogItem::SliderTrackLength() const
{
    return _sliderHorizontal ? _frameWidth : _frameHeight;
}

int DialogItem::SliderKnobLength() const
{
    if (!_knobImage)
        return 0;
    return _sliderHorizontal ? _knobImage->GetW() : _knobImage->GetH();
}

// The distance the knob can travel: a track of 200 with margin 10 and a knob of 20 leaves 170. It
// can be zero or negative, which both callers handle before using it.
int DialogItem::GetSliderSpan() const
{
    return SliderTrackLength() - _sliderMargin - SliderKnobLength();
}

// Half the margin lies before the knob's path. With a span of 170, margin 10 and value 50 the
// offset is 85 + 5 = 90. A vertical slider runs upwards, so value 100 puts its knob at the top.
int DialogItem::GetSliderKnobOffset() const
{
    const int span = std::max(0, GetSliderSpan());
    const int travelled = _sliderHorizontal ? span * _sliderValue / 100 : span * (100 - _sliderValue) / 100;
    return _sliderMargin / 2 + travelled;
}

// Sets the value without telling the dialog, unlike SetSlider, which reports changes made with the
// pointer.
void DialogItem::SetSliderValue(int value)
{
    _sliderValue = std::clamp(value, 0, 100);
    _dirty = true;
}

int DialogItem::SetSlider(int x, int y)
{
    if (_kind != kDialogItemSlider)
        return _sliderValue;
    const int span = GetSliderSpan();
    // A knob that fills its track (with the margin) cannot travel: there is
    // no value to read from the pointer.
    if (span <= 0)
        return _sliderValue;
    const int pointer = _sliderHorizontal ? x : y;
    const int origin = _sliderHorizontal ? GetScreenX() : GetScreenY();
    // Half the knob is taken off so that its centre follows the pointer. With origin 100, knob 20,
    // span 170 and the pointer at 195, along is 85 and a horizontal slider reads 50.
    const int along = std::max(0, pointer - SliderKnobLength() / 2 - origin);
    const double fraction = double(std::min(span, along)) / span;
    const int value = int((_sliderHorizontal ? fraction : 1.0 - fraction) * 100.0);
    // Only a changed value is stored and reported, so small pointer moves within one percent stay
    // silent.
    if (value != _sliderValue) {
        _sliderValue = value;
        _dirty = true;
        if (_dialog)
            _dialog->SliderSet(_id, value);
    }
    return _sliderValue;
}

// The two images share one position and the clip decides which part of each appears: _image up to
// the knob's centre, _secondImage beyond it. The knob goes on top.
void DialogItem::DrawSlider(Canvas* canvas, int ox, int oy)
{
    if (!_image || !_image->GetCanvas())
        return;
    const int x = _x + ox;
    const int y = _y + oy;
    const int w = _image->GetW();
    const int h = _image->GetH();
    const Rectangle savedClip = canvas->GetClipRect();
    const Rectangle track = Rect(x, y, w, h) - savedClip;
    _paintRect = Rect(x, y, w, h);
    canvas->SetClipRect(track);
    if (_dialog)
        _dialog->UpdateBackground();
    const int knob = GetSliderKnobOffset();
    // With the knob at offset 90 and 20 long, the images meet at 100, hidden under the knob's
    // middle.
    const int split = knob + SliderKnobLength() / 2;
    const Rectangle before = _sliderHorizontal ? Rect(x, y, split, h) : Rect(x, y, w, split);
    const Rectangle after = _sliderHorizontal ? Rect(x + split, y, w - split, h) : Rect(x, y + split, w, h - split);
    canvas->SetClipRect(before - track);
    _image->Blit(canvas, x, y);
    if (_secondImage) {
        canvas->SetClipRect(after - track);
        _secondImage->Blit(canvas, x, y);
    }
    canvas->SetClipRect(track);
    if (_knobImage) {
        // _indent shifts the knob across the track, while the offset moves it along the track.
        if (_sliderHorizontal)
            _knobImage->Blit(canvas, x + knob, y + _indent);
        else
            _knobImage->Blit(canvas, x + _indent, y + knob);
    }
    canvas->SetClipRect(savedClip);
}
