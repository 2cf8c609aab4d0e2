/*
 * Edits one line of text at a caret and shows the part that fits the field's width. Keys and
 * pastes change _entered and _caretIndex; SetText then leads to UpdateText, which corrects caret
 * and scroll, has the image base render the visible part and moves the caret member to match. The
 * fields share one static list ordered by when they last took the focus: taking it strips it from
 * the others, and a deleted field passes it to the last one left. Init must come before typing,
 * since the length limit is 0 until then.
 */
#include "stage/CastMemberTextInput.h"

#include <algorithm>

#include "core/File.h"
#include "core/StringUtils.h"
#include "platform/PlatformClipboard.h"
#include "stage/Cast.h"
#include "stage/Font.h"
#include "stage/KeyListener.h"

namespace {

constexpr int kBlinkForever = 999999999;

}  // namespace

// The caret: a text image that tells its field when the cast deletes it
// first (a whole cast going away deletes its members in priority order).
class CastMemberTextInput::Caret : public CastMemberTextImage {
public:
    explicit Caret(CastMemberTextInput* field) : _field(field) { SetName(u"TextInputCaret"); }
    ~Caret() override
    {
        if (_field) {
            _field->CaretDeleted();
        }
    }
    // Called by the field's destructor before it gives the caret up, so a caret deleted later in
    // the frame does not call back into a field that is gone.
    void Forget() { _field = nullptr; }

private:
    CastMemberTextInput* _field;   // not owned; the field owns the caret
};

std::vector<CastMemberTextInput*> CastMemberTextInput::_allInputs;

CastMemberTextInput::CastMemberTextInput()
{
    SetName(u"CastMemberTextInput");
    _caret = new Caret(this);
    UsePerPixelAccuracy(false);
    _allInputs.push_back(this);
    // A new field takes the focus from whichever field had it. The caret must exist by now, since
    // SetFocus starts its blinking.
    SetFocus(true);
}

CastMemberTextInput::~CastMemberTextInput()
{
    // The field leaves the list first, so that back() is another live field. SetFocus also shows
    // the field that receives the focus.
    _allInputs.erase(std::remove(_allInputs.begin(), _allInputs.end(), this), _allInputs.end());
    if (!_allInputs.empty()) {
        _allInputs.back()->SetFocus(true);
    }
    if (_caret) {
        Caret* caret = _caret;
        _caret = nullptr;
        caret->Forget();
        // In a cast the caret leaves at the end of the frame; otherwise it
        // is only ours.
        Cast::SafeDelete(caret->GetCast(), caret);
    }
}

void CastMemberTextInput::Init(Font* font, int width, int maxLength)
{
    _maxLength = maxLength;
    _measureFont = font;
    _caretIndex = 0;
    _scroll = 0;
    // The base Init calls SetDefaults, which centres the text and, through the virtual AllowInput,
    // turns input off and hides the caret. Justify and AllowInput(true) therefore have to follow
    // it. Text already entered is kept.
    CastMemberTextImage::Init(_entered, font, Color(0, 0, 0, 255), width, 0);
    Justify(1, true);
    if (Cast* cast = GetDefaultCast()) {
        SetCast(cast);
    }
    AllowInput(true);
    AllowKeystrokes(true);
    if (_caret) {
        _caret->Init(u"|", font, Color(0, 0, 0, 255), 10, 0);
        _caret->Justify(1, true);
        // The field owns the caret, so leaving a cast must not delete it.
        _caret->DeleteOnRemovedFromCast(false);
        _caret->SetBlinkRate(500, 500);
    }
    UpdateText();
}

void CastMemberTextInput::Clear()
{
    _caretIndex = 0;
    _scroll = 0;
    SetText(wstring16());
}

// Neither the length limit nor the character filter applies here, and the caret stays at its index
// unless the new text is shorter. The inherited SetText with two arguments changes only the
// picture, not _entered.
void CastMemberTextInput::SetText(const wstring16& text)
{
    _entered = text;
    UpdateText();
}

// Measures with the font given to Init; one set later through SetFont is drawn but not measured
// here. Letter spacing is not counted, in keeping with the 0 that Init passes. Without a font
// every width is 0, so nothing scrolls or is cut.
int CastMemberTextInput::GetTextPixelWidth(const wstring16& text) const
{
    Font* font = _measureFont;
    if (!font || !font->GetRawFont() || text.empty()) {
        return 0;
    }
    return StringUtils::TextDim(text, font->GetRawFont()).w;
}

void CastMemberTextInput::UpdateText()
{
    int length = static_cast<int>(_entered.size());
    _caretIndex = std::max(0, std::min(_caretIndex, length));
    _scroll = std::max(0, std::min(_scroll, length));
    if (_caretIndex < _scroll) {
        _scroll = _caretIndex;
    }
    int width = GetMaxWidth();
    // Scrolls right until the text between the first visible character and the caret fits, then
    // the next loop cuts the end. With 10-pixel characters, width 50, 8 characters and the caret
    // at 8, _scroll stops at 3 and characters 3 to 7 show. Moving the caret to 1 then sets _scroll
    // to 1 and shows characters 1 to 5.
    while (_scroll < _caretIndex &&
           GetTextPixelWidth(_entered.substr(static_cast<size_t>(_scroll),
                                             static_cast<size_t>(_caretIndex - _scroll))) > width) {
        ++_scroll;
    }
    int count = length - _scroll;
    while (count > 0 &&
           GetTextPixelWidth(_entered.substr(static_cast<size_t>(_scroll), static_cast<size_t>(count))) > width) {
        --count;
    }
    CastMemberTextImage::SetText(_entered.substr(static_cast<size_t>(_scroll), static_cast<size_t>(count)), false);
    PositionCaret(_caretIndex);
}

int CastMemberTextInput::GetCaretPixelPos()
{
    int visible = std::max(0, _caretIndex - _scroll);
    const wstring16& shown = GetVisibleText();
    // A single space is what the base shows for an empty text, so it adds no width to the caret's
    // position.
    wstring16 before = shown == u" " ? wstring16() : shown.substr(0, std::min<size_t>(static_cast<size_t>(visible), shown.size()));
    return JustifyOffset() + _caretOffset + GetTextPixelWidth(before);
}

void CastMemberTextInput::PositionCaret(int index)
{
    // The clamp lets callers pass an index outside the text, as OnMouseDown does with -1. _scroll
    // is not adjusted here; only UpdateText does that.
    _caretIndex = std::max(0, std::min(index, static_cast<int>(_entered.size())));
    if (_caret) {
        _caret->Move(GetX() + GetCaretPixelPos(), GetY() - _caretVerticalOffset, false);
    }
}

bool CastMemberTextInput::AlphaNumeric(unsigned short c)
{
    return c == u' ' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= u'a' && c <= u'z');
}

bool CastMemberTextInput::Admits(char16 c) const
{
    // Tested before the allowed symbols, so listing one of these there has no effect.
    if (c == u'/' || c == u'\\' || c == u'.' || c == u':') {
        return false;
    }
    if (_allowedSymbolsOnly) {
        return _allowedSymbols.find(c) != wstring16::npos;
    }
    return AlphaNumeric(c) || _allowedSymbols.find(c) != wstring16::npos;
}

// Inserts all of the text or none of it. False means a character was refused or the length limit
// would be passed: with 8 of 10 characters entered, a paste of 3 is dropped whole. True does not
// prove an insertion, since a text too wide for a field that does not scroll is left out and still
// returns true.
bool CastMemberTextInput::InsertTextAtCaret(const wstring16& insert, bool filter)
{
    if (insert.empty()) {
        return true;
    }
    if (filter) {
        for (char16 c : insert) {
            if (!Admits(c)) {
                return false;
            }
        }
    }
    if (_entered.size() + insert.size() > static_cast<size_t>(std::max(0, _maxLength))) {
        return false;
    }
    wstring16 piece = insert;
    if (_uppercaseOnly) {
        for (char16& c : piece) {
            if (c >= u'a' && c <= u'z') {
                c = static_cast<char16>(c - u'a' + u'A');
            }
        }
    }
    // The caret index must lie within the text for these cuts; KeyDown clamps it before it comes
    // here.
    size_t at = static_cast<size_t>(_caretIndex);
    wstring16 candidate = _entered.substr(0, at) + piece + _entered.substr(at);
    if (_scrollable || GetTextPixelWidth(candidate) < GetMaxWidth()) {
        _entered = candidate;
        _caretIndex += static_cast<int>(piece.size());
    }
    return true;
}

wstring16 CastMemberTextInput::GetClipboardText()
{
    return File::FromNative(PlatformClipboard::GetText());
}

bool CastMemberTextInput::SetClipboardText(const wstring16& text)
{
    return PlatformClipboard::SetText(File::Native(text));
}

// Returns false when the field lacks the focus or an insertion or copy was refused; the text is
// then unchanged and OnKeyDown is not sent. Other keys, even those that edit nothing, pass through
// TransformText and SetText and reach the listener.
bool CastMemberTextInput::KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric)
{
    if (!_focus) {
        return false;
    }
    int length = static_cast<int>(_entered.size());
    _caretIndex = std::max(0, std::min(_caretIndex, length));
    // With Num Lock on, keypad digits become ordinary digit keys before the switch: keypad 4 types
    // "4" and acts as the left arrow only with Num Lock off.
    if ((mod & KMOD_NUM) && key >= SDLK_KP0 && key <= SDLK_KP9) {
        int digit = key - SDLK_KP0;
        key = static_cast<SDLKey>(SDLK_0 + digit);
        unicode = static_cast<unsigned short>(u'0' + digit);
        alphanumeric = true;
    }
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;
    switch (key) {
    case SDLK_BACKSPACE:
        if (_caretIndex > 0) {
            _entered.erase(static_cast<size_t>(_caretIndex - 1), 1);
            --_caretIndex;
            // Scrolling back by one keeps the field filled: with 5 characters visible, caret 8 and
            // scroll 3 become 7 and 2, and 5 still show. UpdateText alone would leave the scroll
            // where it was.
            if (_scroll > 0) {
                --_scroll;
            }
        }
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // The listener gets the visible part, a single space when that is empty; GetText() on the
        // field gives the whole text. The field must survive this call, as the code below goes on
        // using it, and OnKeyDown follows for the same key.
        if (_keyListener) {
            _keyListener->OnEnterKey(this, GetVisibleText());
        }
        break;
    case SDLK_DELETE:
    case SDLK_KP_PERIOD:
        if (_caretIndex < length) {
            _entered.erase(static_cast<size_t>(_caretIndex), 1);
        }
        if (_scroll > 0) {
            --_scroll;
        }
        break;
    case SDLK_LEFT:
    case SDLK_KP4:
        if (_caretIndex > 0) {
            --_caretIndex;
        }
        break;
    case SDLK_RIGHT:
    case SDLK_KP6:
        if (_caretIndex < length) {
            ++_caretIndex;
        }
        break;
    case SDLK_INSERT:
        if (ctrl) {
            if (!SetClipboardText(_entered)) {
                return false;
            }
        } else if (shift) {
            if (!InsertTextAtCaret(GetClipboardText(), true)) {
                return false;
            }
        }
        break;
    default:
        if (ctrl && key == SDLK_v) {
            if (!InsertTextAtCaret(GetClipboardText(), true)) {
                return false;
            }
        } else if (ctrl && key == SDLK_c) {
            if (!SetClipboardText(GetVisibleText())) {
                return false;
            }
        } else if ((alphanumeric || _allowedSymbols.find(static_cast<char16>(unicode)) != wstring16::npos) &&
                   Admits(static_cast<char16>(unicode))) {
            // The filter is off because the condition above has already asked Admits.
            if (!InsertTextAtCaret(wstring16(1, static_cast<char16>(unicode)), false)) {
                return false;
            }
        }
        break;
    }
    // A subclass may shorten the text here; SetText then brings caret and scroll back into range.
    TransformText(_entered);
    SetText(_entered);
    if (_keyListener) {
        _keyListener->OnKeyDown(this, key, mod, unicode, alphanumeric, GetVisibleText());
    }
    return true;
}

void CastMemberTextInput::OnMouseDown(int x, int, int)
{
    SetFocus(true);
    const wstring16& shown = GetVisibleText();
    int visibleLength = shown == u" " ? 0 : static_cast<int>(shown.size());
    int i = 0;
    // Stops at the first prefix that ends right of the pointer and puts the caret one before it.
    // With the text at 100, 10-pixel characters and the caret offset of -3, the edges are 97, 107
    // and 117: a click at 110 stops at i = 2, giving index _scroll + 1. A click past the end gives
    // the end of the visible text.
    while (i <= visibleLength &&
           x >= GetX() + JustifyOffset() + GetTextPixelWidth(shown.substr(0, static_cast<size_t>(i))) + _caretOffset) {
        ++i;
    }
    PositionCaret(_scroll + i - 1);
}

// The field keeps its place in _allInputs, so after SetFocus(false) it can still be the one that a
// deleted field passes the focus to.
void CastMemberTextInput::Unfocus()
{
    if (_caret) {
        _caret->HideAfterBlink(true);
        _caret->StopBlinking();
        _caret->Hide();
    }
    _focus = false;
}

void CastMemberTextInput::SetFocus(bool on)
{
    if (!on) {
        Unfocus();
        return;
    }
    for (CastMemberTextInput* field : _allInputs) {
        field->Unfocus();
    }
    // Moving the field to the end marks it as the latest to take the focus, the order the
    // destructor relies on.
    _allInputs.erase(std::remove(_allInputs.begin(), _allInputs.end(), this), _allInputs.end());
    _allInputs.push_back(this);
    _focus = true;
    if (_caret) {
        _caret->HideAfterBlink(false);
        _caret->Blink(kBlinkForever);
    }
    Show();
}

void CastMemberTextInput::SetCast(Cast* cast)
{
    CastMemberTextImage::SetCast(cast);
    if (_caret) {
        _caret->SetCast(cast);
    }
}

void CastMemberTextInput::Show()
{
    CastMemberTextImage::Show();
    if (_caret) {
        _caret->Show();
    }
}

void CastMemberTextInput::Hide()
{
    CastMemberTextImage::Hide();
    if (_caret) {
        _caret->Hide();
    }
}

void CastMemberTextInput::Move(int x, int y, bool notify)
{
    CastMemberTextImage::Move(x, y, notify);
    // The caret's position is computed from the field's, so it can follow only after the field has
    // moved.
    PositionCaret(_caretIndex);
}

void CastMemberTextInput::SetPriority(int priority, bool allowBelowOne)
{
    CastMemberTextImage::SetPriority(priority, allowBelowOne);
    if (_caret) {
        _caret->SetPriority(priority - 1, allowBelowOne);
    }
}

void CastMemberTextInput::SetColor(Color& color)
{
    if (_caret) {
        _caret->SetColor(color, true);
    }
    CastMemberTextImage::SetColor(color, true);
}

void CastMemberTextInput::SetShadowColor(Color& color)
{
    // Caret and field each keep their own shadow distance; only the colour changes, at full alpha.
    if (_caret) {
        Pt at = _caret->GetShadowPos();
        _caret->SetDropShadow(at.x, at.y, color, 255);
    }
    Pt at = GetShadowPos();
    SetDropShadow(at.x, at.y, color, 255);
}

void CastMemberTextInput::AllowInput(bool on)
{
    if (_caret) {
        if (on) {
            _caret->Show();
        } else {
            _caret->Hide();
        }
    }
    CastMemberTextImage::AllowInput(on);
}

CastMemberTextImage* CastMemberTextInput::GetCaret()
{
    return _caret;
}
