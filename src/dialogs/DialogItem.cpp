// Dialog items: construction, texts, geometry, the hit test and the answer
// to a press. Painting is in DialogItemPaint.cpp.
#include "dialogs/DialogItem.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItemKind.h"
#include "stage/AnimationServices.h"
#include "stage/Cast.h"
#include "stage/CastMember.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/TextSurface.h"

namespace {

// Interface sounds go through the stage's services, which play them by name.
void PlayNamedSound(const wstring16& name)
{
    AnimationServices::Get().SoundPlay(name, 0, nullptr, -1, 1);
}

// How many characters SetText drops at most to fit a box.
constexpr int kMaxFitSteps = 500;
// The room a text input or list box keeps beside its text.
constexpr int kBoxTextMargin = 10;

}  // namespace

DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int frames, bool immediate,
                       int rows)
    : _dialog(dialog)
{
    DialogItemInit(dialog, kind, x, y, id, 0, 0, immediate);
    SetName(u"DialogItem 1");
    _frames = std::max(frames, 1);
    _rows = std::max(rows, 1);
    _frame = 0;
    _row = 0;
}

DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width,
                       bool immediate, int height, int verticalAlignment)
    : _dialog(dialog)
{
    DialogItemInit(dialog, kind, x, y, id, alignment, width, immediate);
    SetName(u"DialogItem 2");
    _frameWidth = width;
    _textSize = Dimension(width, height);
    // Has to follow DialogItemInit, which would overwrite it with the default for the kind.
    _verticalAlignment = verticalAlignment;
}

DialogItem::DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width,
                       int height, const Color& background, int maxChars, bool immediate)
    : _dialog(dialog)
{
    DialogItemInit(dialog, kind, x, y, id, alignment, width, immediate);
    SetName(u"DialogItem 3");
    _frameWidth = width;
    _boxSize = Dimension(width, height);
    _backgroundColor = background;
    _maxChars = maxChars;
}

// The part the three constructors share. The image kinds pass an alignment width of 0, which makes
// GetOffsetX return 0 for them. The shadow colour is taken from the dialog once, here; later
// changes go through SetColor2.
void DialogItem::DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width,
                                bool immediate)
{
    _dialog = dialog;
    _kind = kind;
    _x = x;
    _y = y;
    _id = id;
    _alignment = alignment;
    _alignmentWidth = width;
    _immediate = immediate;
    _verticalAlignment = (kind == kDialogItemText || kind == kDialogItemClickableText) ? 2 : 0;
    if (dialog)
        _shadowColor = dialog->GetItemShadowColor();
}

// The dialog must still be alive here, because the tooltip is released through the dialog's cast.
// When the item owns its images, each of the three pointers is deleted, so no two of them may
// point to the same image.
DialogItem::~DialogItem()
{
    ReleaseIme();
    DeleteTextSurfaces();
    DeleteTextBoxSurfaces();
    if (_mustDestroyImage) {
        delete _image;
        delete _secondImage;
        delete _knobImage;
    }
    ReleaseTooltipMember();
}

Cast* DialogItem::GetCast() const
{
    return _dialog ? _dialog->GetCast() : nullptr;
}

bool DialogItem::IsButton() const
{
    return _kind == kDialogItemButton || _kind == kDialogItemCustomButton;
}

// ---------------------------------------------------------------------------
// text

Dimension DialogItem::Measure(const wstring16& text) const
{
    if (!_font || !_font->GetRawFont() || text.empty())
        return Dimension(0, 0);
    return StringUtils::TextDim(text, _font->GetRawFont());
}

// Measures, trims, renders and then repaints, in that order, since each step uses the result of
// the one before.
void DialogItem::SetText(const wstring16& text)
{
    _text = text;
    // A text box keeps the size it was constructed with; for other kinds the size follows the
    // text.
    if (_kind != kDialogItemTextBox)
        _textSize = Measure(_text);
    // Runs before the surfaces are built so that they show the trimmed text. The dropped
    // characters are gone from _text as well, so GetText returns the shortened string.
    if (_kind == kDialogItemTextInput || _kind == kDialogItemListBox)
        FitTextToBox();
    CheckTextSurfaces();
    CheckTextBoxSurfaces();
    // For kinds other than the text box the frame only grows here: with a frame 20 high, a text 12
    // high leaves it at 20 and a text 30 high makes it 30.
    if (_kind == kDialogItemTextBox || _textSize.h > _frameHeight)
        _frameHeight = _textSize.h;
    _dirty = true;
    RepaintAll();
}

// Drops characters from the end and measures again until the text fits. A box 200 wide with the
// default scroll column of 16 leaves 200 - 16 - 10 = 174 for text. The loop also ends when the
// text is empty or the step limit is reached.
void DialogItem::FitTextToBox()
{
    const int room = _boxSize.w - _scrollWidth - kBoxTextMargin;
    for (int step = 0; step < kMaxFitSteps && !_text.empty() && _textSize.w > room; ++step) {
        _text.pop_back();
        _textSize = Measure(_text);
    }
}

// The look is stored before SetText is called, because SetText measures with the font and renders
// with the colour and depth.
void DialogItem::SetTextProperties(const wstring16& text, Font* font, const Color& colour, int shadowDepth)
{
    _textColor = colour;
    _font = font;
    _shadowDepth = shadowDepth;
    SetText(text);
}

// A surface gets its colour when it is created, so a new colour means building the surfaces again.
// Both checks can be called for any kind: each returns at once for the kinds the other one
// handles.
void DialogItem::SetColor(const Color& colour)
{
    _textColor = colour;
    CheckTextSurfaces();
    CheckTextBoxSurfaces();
    _dirty = true;
    RepaintAll();
}

// Only stores the offsets; nothing is rendered again or marked dirty.
void DialogItem::SetShadowOffsets(Pt first, Pt second)
{
    _shadowOffset1 = first;
    _shadowOffset2 = second;
}

void DialogItem::DeleteTextSurfaces()
{
    delete _textSurface;
    _textSurface = nullptr;
    delete _shadowSurface;
    _shadowSurface = nullptr;
}

void DialogItem::DeleteTextBoxSurfaces()
{
    for (TextSurface* surface : _lineSurfaces)
        delete surface;
    _lineSurfaces.clear();
    for (TextSurface* surface : _lineShadowSurfaces)
        delete surface;
    _lineShadowSurfaces.clear();
}

// Rebuilds the surfaces from nothing. The old ones are deleted before the font and text are
// checked, so an item without a usable font or text ends up with none.
void DialogItem::CheckTextSurfaces()
{
    if (_kind == kDialogItemTextBox)
        return;
    DeleteTextSurfaces();
    if (!_font || !_font->GetRawFont() || _text.empty())
        return;
    wstring16 shown = _text;
    // Only the copy is masked: with '*' as the mask, "abc" is rendered as "***" while _text stays
    // "abc".
    if (_maskChar != 0)
        std::fill(shown.begin(), shown.end(), char16(_maskChar));
    if (_shadowDepth > 0)
        _shadowSurface = new TextSurface(shown, _font, _shadowColor, 255, 0);
    _textSurface = new TextSurface(shown, _font, _textColor, 255, 0);
}

// Wraps the text into one surface per line. '@' separates paragraphs, and each paragraph starts on
// a new line.
void DialogItem::CheckTextBoxSurfaces()
{
    if (_kind != kDialogItemTextBox)
        return;
    DeleteTextBoxSurfaces();
    if (!_font || !_font->GetRawFont())
        return;
    std::vector<wstring16> paragraphs;
    StringUtils::SplitString(_text, u"@", paragraphs);
    for (wstring16& paragraph : paragraphs) {
        // An empty paragraph becomes a space so that it still produces a line and keeps its blank
        // row.
        if (paragraph.empty())
            paragraph = u" ";
        // Words keep the space that follows them and are laid greedily.
        std::vector<wstring16> words;
        size_t start = 0;
        while (start < paragraph.size()) {
            size_t space = paragraph.find(u' ', start);
            // "go to it" becomes "go ", "to " and "it", so joining the words gives the paragraph
            // back unchanged.
            size_t end = space == wstring16::npos ? paragraph.size() : space + 1;
            words.push_back(paragraph.substr(start, end - start));
            start = end;
        }
        wstring16 line;
        int running = 0;
        for (const wstring16& word : words) {
            const int w = Measure(word).w;
            // With a wrap width of 100, words 40, 50 and 30 wide give a line of 90, and the third
            // word starts the next since 120 is too wide. The test for an empty line lets a word
            // wider than the box stand on its own line instead of emitting an empty one first. The
            // space after a word counts towards its width.
            if (running + w <= _alignmentWidth || line.empty()) {
                line += word;
                running += w;
                continue;
            }
            if (!CreateTextBoxSurface(line))
                return;
            line = word;
            running = w;
        }
        // The loop emits a line only when the next word overflows it, so the last line of the
        // paragraph is emitted here.
        if (!line.empty() && !CreateTextBoxSurface(line))
            return;
    }
}

// On success the two lists own the new surfaces. On failure all lines built so far are gone too,
// which is why the caller stops at once.
bool DialogItem::CreateTextBoxSurface(const wstring16& line)
{
    TextSurface* shadow = nullptr;
    if (_shadowDepth > 0)
        shadow = new TextSurface(line, _font, _shadowColor, 255, 0);
    TextSurface* text = new TextSurface(line, _font, _textColor, 255, 0);
    if (!text->GetSurface() || (shadow && !shadow->GetSurface())) {
        // A box that cannot render a line shows nothing rather than a part.
        delete shadow;
        delete text;
        DeleteTextBoxSurfaces();
        return false;
    }
    // The depth does not change during a rebuild, so the shadow list is either empty or matches
    // the line list index by index.
    if (shadow)
        _lineShadowSurfaces.push_back(shadow);
    _lineSurfaces.push_back(text);
    return true;
}

// A text 80 wide in an alignment width of 200 starts at 60 when centred and at 120 when right
// aligned. A text wider than the alignment width gives a negative offset, so it sticks out on the
// left. A width of 0 turns alignment off.
int DialogItem::GetOffsetX() const
{
    if (_alignmentWidth == 0)
        return 0;
    if (_alignment == 2)
        return (_alignmentWidth - _textSize.w) / 2;
    if (_alignment == 3)
        return _alignmentWidth - _textSize.w;
    return 0;
}

// ---------------------------------------------------------------------------
// geometry and look

int DialogItem::GetScreenX() const
{
    return _x + (_dialog ? _dialog->GetX() : 0);
}

int DialogItem::GetScreenY() const
{
    return _y + (_dialog ? _dialog->GetY() : 0);
}

void DialogItem::RepaintAll()
{
    if (_dialog)
        _dialog->RepaintAll(nullptr);
}

void DialogItem::RepaintFrame()
{
    if (!_dialog)
        return;
    // The rectangle is relative to the dialog, so the dialog's own position is not added. Its
    // fields are shorts, which limits the coordinates it can carry.
    Rectangle frame{short(_x), short(_y), short(_frameWidth), short(_frameHeight)};
    _dialog->RepaintAll(&frame);
}

void DialogItem::Move(int x, int y)
{
    _x = x;
    _y = y;
    _dirty = true;
    RepaintAll();
}

// The frame takes the size of the image's surface, or 0 by 0 when the image is null or has no
// canvas. The image held before is not deleted here, and no repaint is requested.
void DialogItem::SetImage(Image* image)
{
    _image = image;
    Canvas* canvas = image ? image->GetCanvas() : nullptr;
    _frameWidth = canvas ? image->GetSurfaceW() : 0;
    _frameHeight = canvas ? image->GetSurfaceH() : 0;
    _dirty = true;
}

void DialogItem::SetFrame(int frame, int row)
{
    _frame = frame;
    _row = row;
    _dirty = true;
    RepaintAll();
}

void DialogItem::SetLine(int width, int height, int extent)
{
    _lineWidth = width;
    _lineHeight = height;
    _lineExtent = extent;
}

bool DialogItem::SwapImages(bool hover, bool force)
{
    // In special mode only forced calls change the hover flag, so ordinary pointer movement cannot
    // disturb the blink.
    if (_specialMode && !force)
        return false;
    if (_hover == hover)
        return false;
    _hover = hover;
    // A click's own sound suppresses the over sound of the hover that
    // follows it, once.
    if (hover && !_overSound.empty()) {
        if (!_soundSuppressed && !_inactive)
            PlayNamedSound(_overSound);
        // Cleared even when the item is inactive and no sound was due. An item without an over
        // sound never gets here and keeps the flag.
        _soundSuppressed = false;
    }
    _dirty = true;
    if (_image)
        RepaintFrame();
    return true;
}

// The value goes straight to the image and surfaces and is not kept in the item, so text rendered
// again later does not receive it.
void DialogItem::SetAlpha(int alpha)
{
    switch (_kind) {
    case kDialogItemButton:
    case kDialogItemImage:
    case kDialogItemCustomButton:
    case kDialogItemIcon:
        if (_image)
            _image->SetAlpha(alpha);
        break;
    case kDialogItemCheckBox:
    case kDialogItemRadioButton:
        if (_image)
            _image->SetAlpha(alpha);
        // Check boxes and radio buttons have a label beside their image, so they go on to the text
        // surfaces.
        [[fallthrough]];
    case kDialogItemText:
        if (_textSurface)
            _textSurface->SetAlpha(alpha);
        if (_shadowSurface)
            _shadowSurface->SetAlpha(alpha);
        break;
    default:
        break;
    }
    _dirty = true;
}

void DialogItem::SetVisible(bool visible)
{
    _visible = visible;
    _dirty = true;
    RepaintAll();
}

void DialogItem::SetInactive(bool inactive)
{
    _inactive = inactive;
    _dirty = true;
    RepaintAll();
}

// Later steps override earlier ones: centring, then snapping, then the edges. In a dialog 400
// wide, an item 103 wide is centred at 148 and snapped to 145; pinned right with a margin of 10 it
// lands at 287, not rounded. If both left and right are set, right wins. The item is marked dirty,
// but the caller has to ask for the repaint.
void DialogItem::PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra)
{
    if (!_dialog || _pin == 0)
        return;
    const int dw = _dialog->GetW();
    const int dh = _dialog->GetH();
    if (_pin & kPinCentreX)
        _x = (dw - _frameWidth) / 2;
    if (_pin & kPinCentreY)
        _y = (dh - _frameHeight) / 2;
    // Rounds both axes towards zero, including one that no centre bit has touched.
    if (_pin & kPinSnap5) {
        _x -= _x % 5;
        _y -= _y % 5;
    }
    if (_pin & kPinLeft)
        _x = _noMargins ? 0 : left;
    if (_pin & kPinRight) {
        _x = _noMargins ? dw - _frameWidth : dw - _frameWidth - right;
        if (_noMargins && GetDebugFlag())
            DebugVar2(0, u"PIN RIGHT NO-M %d", _x);
    }
    if (_pin & kPinTop)
        _y = _noMargins ? 0 : top + topExtra;
    if (_pin & kPinBottom) {
        _y = _noMargins ? dh - _frameHeight : dh - _frameHeight - bottom - bottomExtra;
        if (_noMargins && GetDebugFlag())
            DebugVar2(0, u"PIN BOTTOM NO-M %d", _y);
    }
    _dirty = true;
}

void DialogItem::PinAdjust(int margin, int topExtra, int bottomExtra)
{
    PinAdjust(margin, margin, margin, margin, topExtra, bottomExtra);
}

// ---------------------------------------------------------------------------
// input

bool DialogItem::Contains(int x, int y) const
{
    // Other kinds, such as plain texts, images and icons, are never hit, even when they have a hot
    // rectangle.
    switch (_kind) {
    case kDialogItemButton:
    case kDialogItemCheckBox:
    case kDialogItemRadioButton:
    case kDialogItemCustomButton:
    case kDialogItemTextInput:
    case kDialogItemListBox:
    case kDialogItemSlider:
    case kDialogItemClickableText:
        break;
    default:
        return false;
    }
    const int dx = _dialog ? _dialog->GetX() : 0;
    const int dy = _dialog ? _dialog->GetY() : 0;
    // The press is converted to coordinates inside the hot rectangle. With the dialog at 100, the
    // item at 50 and the rectangle at 5, a press at 155 becomes 0, the first column inside; the
    // far edges are outside.
    if (_hotRect) {
        const int hx = x - _x - _hotRect->x - dx;
        const int hy = y - _y - _hotRect->y - dy;
        return hx >= 0 && hx < _hotRect->w && hy >= 0 && hy < _hotRect->h;
    }
    int w = _frameWidth;
    int h = _frameHeight;
    if (_kind == kDialogItemListBox) {
        // The arrow column is left out, so a press on it does not count as a press on the list.
        w = _boxSize.w - _scrollWidth;
        h = _boxSize.h;
    } else if (_kind == kDialogItemTextInput) {
        w = _boxSize.w;
        h = _boxSize.h;
    } else if (_kind == kDialogItemClickableText) {
        w = _textSize.w;
        h = _textSize.h;
    } else if (_kind == kDialogItemCheckBox || _kind == kDialogItemRadioButton) {
        // The label belongs to the hit area: an image 16 wide, an indent of 8 and a text 60 wide
        // give 84.
        w += _textSize.w + _indent;
    }
    const int left = dx + _x;
    const int top = dy + _y;
    // Unlike the hot rectangle, the far edges count as inside: a left of 100 and a width of 20
    // accept 100 to 120.
    return x >= left && x <= left + w && y >= top && y <= top + h;
}

bool DialogItem::Set(std::vector<DialogItem*>* items, bool flag, int /*x*/, int y)
{
    _dirty = true;
    switch (_kind) {
    case kDialogItemCheckBox:
        // The flag is the state before the press, so true switches the box off. The saved state is
        // left alone.
        _state = !flag;
        if (_immediate && _dialog)
            _dialog->ImmediateAction(this);
        RepaintAll();
        return true;
    case kDialogItemRadioButton:
        // The group is the radio buttons that share the id.
        if (items) {
            for (DialogItem* other : *items) {
                // When this item is in the list it is cleared as well, so its own state has to be
                // set after the loop. With the flag set, the saved states move along with the
                // shown ones.
                if (other->_kind != kDialogItemRadioButton || other->_id != _id)
                    continue;
                other->_state = false;
                if (flag)
                    other->_savedState = false;
                other->_dirty = true;
            }
        }
        _state = true;
        if (flag)
            _savedState = true;
        // The setting is passed on before the immediate action, so the dialog already has the new
        // value when that action runs.
        if (_dialog)
            _dialog->SetRadioSetting(_subId);
        if (_immediate && _dialog)
            _dialog->ImmediateAction(this);
        RepaintAll();
        return true;
    case kDialogItemListBox:
        return SetListLine(y);
    default:
        if (_immediate) {
            // An immediate item has no later commit to wait for, so its current state is saved
            // before the dialog is told.
            _savedState = _state;
            if (_dialog)
                _dialog->ImmediateAction(this);
        }
        return true;
    }
}

void DialogItem::SetExit(int exitCode)
{
    if (IsButton())
        _exitCode = exitCode;
}

void DialogItem::SetHotRect(int x, int y, int w, int h)
{
    _hotRect = std::make_unique<Rectangle>(short(x), short(y), short(w), short(h));
}

void DialogItem::PlaySound(const wstring16& name)
{
    if (name.empty())
        return;
    PlayNamedSound(name);
    // Makes the next hover skip its over sound once. An empty name returns earlier and leaves the
    // flag as it was.
    _soundSuppressed = true;
}

void DialogItem::SetTooltipCfg(ConfigFile* cfg)
{
    // Swapping one configuration for another keeps the existing tooltip member; only null removes
    // it.
    if (!cfg)
        FreeTooltip(true);
    _tooltipCfg = cfg;
}

void DialogItem::HideTooltip()
{
    if (_tooltip)
        _tooltip->Hide();
}

// The tooltip is used without asking the cast whether it still holds it, so the member must be
// alive. ReleaseTooltipMember makes that check and is the one the destructor uses.
void DialogItem::FreeTooltip(bool deleteIt)
{
    HideTooltip();
    if (deleteIt && _tooltip) {
        Cast::SafeDelete(_tooltip->GetCast(), _tooltip);
        _tooltip = nullptr;
    }
}

void DialogItem::ReleaseTooltipMember()
{
    // The cast may already have deleted the member (a cast being destroyed
    // deletes its members in list order): it is touched only while the
    // dialog's cast still holds it.
    Cast* cast = GetCast();
    if (_tooltip && cast && cast->Contains(_tooltip)) {
        _tooltip->Hide();
        cast->SafeDelete(_tooltip);
    }
    // Forgotten in either case, so a second call does nothing.
    _tooltip = nullptr;
}

// ---------------------------------------------------------------------------
// text input

void DialogItem::SetCaret(bool on)
{
    _caretShown = on;
    // The flag is stored for any kind, but only a text input has to be painted again for it. The
    // repaint itself is left to the caller.
    if (_kind == kDialogItemTextInput)
        _dirty = true;
}
