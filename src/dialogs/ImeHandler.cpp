/*
 * Feeds a dialog's text field from the input-method queue. StartInput binds one field and creates
 * the member that shows the composition, ImeCheck then takes one event a call, and EndInput writes
 * back what is still composed and unbinds. The events drive two things the key handlers read:
 * _composing, which says whether the editor is open, and _cursorLength, which says whether
 * anything is composed.
 */
#include "dialogs/ImeHandler.h"

#include <algorithm>

#include "core/Application.h"
#include "core/InputMethod.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "stage/Cast.h"
#include "stage/CastMemberText.h"

namespace {

// The committed text kept at most before it reaches the field.
constexpr size_t kResultBufferUnits = 499;
const Color kComposingRed(255, 0, 0, 255);

}  // namespace

ImeHandler::ImeHandler()
{
    SetName(u"ImeHandler");
    // A back-end already installed (by another handler or by a caller's
    // own) serves this handler as well.
    const int result = InputMethod_Init();
    _usable = result == INPUTMETHOD_OK || result == INPUTMETHOD_ALREADY_INIT;
}

ImeHandler::~ImeHandler()
{
    if (_member && _member->GetCast())
        Cast::SafeDelete(_member->GetCast(), _member);
    _member = nullptr;
}

ImeHandler* ImeHandler::Get()
{
    return dynamic_cast<ImeHandler*>(Application::GetIme());
}

// With the editor open, Return passes while _cursorLength is 0, so it can still reach the dialog;
// with 3 characters composed it returns 0 like other keys.
int ImeHandler::OnKeyDown(SDLKey key, SDLMod, unsigned short)
{
    if (_item && _composing && (key != SDLK_RETURN || _cursorLength > 0))
        return 0;
    return 1;
}

int ImeHandler::OnKeyUp(SDLKey, SDLMod, unsigned short)
{
    return (_item && _composing) ? 0 : 1;
}

void ImeHandler::GetCaretColor(Color* colour) const
{
    if (_composing && colour)
        *colour = kComposingRed;
}

int ImeHandler::StartInput(DialogItem* item, Font* font)
{
    // One field at a time: a second call is refused until EndInput has cleared _item, even for the
    // same field.
    if (_item || !_usable || !item)
        return 0;
    _item = item;
    _font = font;
    CastMemberDialog* dialog = item->GetDialog();
    Cast* cast = item->GetCast();
    if (cast) {
        // The member goes into the cast and not into the dialog, so the dialog's position is added
        // to the item's.
        const int x = (dialog ? dialog->GetX() : 0) + item->GetX();
        const int y = (dialog ? dialog->GetY() : 0) + item->GetY();
        _member = new CastMemberText(cast, wstring16(), font, kComposingRed, kComposingRed, Color(0, 0, 0, 255), 500,
                                     x, y, -10);
        _member->Show();
    }
    return 1;
}

int ImeHandler::EndInput(DialogItem* item)
{
    if (!_usable || !item || item != _item)
        return 0;
    if (_member) {
        // The composition exists only in the member, so it is read before the member is deleted.
        item->SetText(item->GetText() + _member->GetText());
        _member->Hide();
        if (_member->GetCast())
            Cast::SafeDelete(_member->GetCast(), _member);
    }
    _item = nullptr;
    _font = nullptr;
    _member = nullptr;
    // _composing is left as it is: only the opened and closed events change it, so the editor's
    // state carries over to the next field.
    InputMethod_Reset();
    _result.clear();
    _cursorLength = 0;
    CloseIme();
    return 1;
}

int ImeHandler::Room() const
{
    if (!_item)
        return 0;
    // A limit of 0 or less means none is set. With the default 12 and 9 characters in the field 3
    // may follow; a field already past its limit gives 0, not a negative count.
    const int limit = _item->GetMaxChars() > 0 ? _item->GetMaxChars() : kDefaultLimit;
    return std::max(0, limit - int(_item->GetText().size()));
}

void ImeHandler::ShowComposition(const wstring16& text)
{
    if (_item && _member)
        _member->SetText(text);
}

void ImeHandler::ImeCheck()
{
    if (_firstCheck) {
        _firstCheck = false;
        _result.clear();
    }
    if (InputMethod_GetEventNumber() <= 0)
        return;
    switch (InputMethod_GetCurrentMessage()) {
    case INPUTMETHOD_OPENED:
        _composing = true;
        InputMethod_Reset();
        _result.clear();
        _cursorLength = 0;
        break;
    case INPUTMETHOD_COMPOSITION:
        MessageChange(0);
        break;
    case INPUTMETHOD_RESULT: {
        if (const char16* text = InputMethod_GetCurrentEditingString())
            _result = (_result + text).substr(0, kResultBufferUnits);
        if (_item) {
            // Room must be asked before the result is appended, since it counts the field's
            // present text.
            _result = _result.substr(0, size_t(Room()));
            _item->SetText(_item->GetText() + _result);
            // The shown composition is emptied once its result is in the field; otherwise EndInput
            // would append it a second time.
            ShowComposition(wstring16());
        }
        InputMethod_Reset();
        _result.clear();
        _cursorLength = 0;
        break;
    }
    case INPUTMETHOD_CLOSED:
        _composing = false;
        break;
    default:
        break;
    }
    // Reached for unknown messages too, so that no event stays at the head of the queue and is
    // read again on the next call.
    InputMethod_MoveNextEvent();
}

int ImeHandler::MessageChange(int /*unused*/)
{
    const char16* text = InputMethod_GetCurrentEditingString();
    const wstring16 composition = text ? wstring16(text) : wstring16();
    // The cursor counts bytes of the 16-bit text.
    const size_t cursor = std::min(composition.size(), size_t(std::max(0, InputMethod_GetCurrentCursorPosition()) / 2));
    // Without a field Room is 0, so the cuts below use the composition's own lengths instead and
    // _cursorLength still counts it.
    const size_t room = size_t(Room());
    if (cursor != 0) {
        const wstring16 before = composition.substr(0, cursor).substr(0, _item ? room : cursor);
        ShowComposition(before);
        _cursorLength = int(before.size());
    } else {
        ShowComposition(wstring16());
        _cursorLength = 0;
    }
    if (cursor < composition.size()) {
        const wstring16 after = composition.substr(cursor).substr(0, _item ? room : composition.size());
        ShowComposition(after);
        _cursorLength = int(after.size());
    }
    return 0;
}
