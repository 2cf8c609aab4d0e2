// ImeHandler carries text typed through an input-method editor into a
// dialog's text input: the main loop asks it once a pass to take the next
// event of the input-method queue (core/InputMethod.h), it shows the text
// being composed in a text member placed after the field's text, and it
// appends each committed result to the field. While the editor composes it
// swallows the keys meant for the editor.
//
// On Linux the queue has no back-end: the handler is then not usable,
// StartInput answers 0 (so a field drops it and keeps the engine's own
// typed-text path, SDL's UNICODE key events) and ImeCheck finds no events.
// A back-end installed with InputMethod_InitFromOther makes it work.
//
// Ownership: the field and its font are not owned; the composition member
// is the handler's until it leaves its cast through Cast::SafeDelete.
#pragma once

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/ImeHook.h"

class CastMemberText;
class DialogItem;
class Font;

class ImeHandler : public Debug, public ImeHook {
public:
    // At most this many characters of composition and result are shown and
    // taken, less what the field holds, when the field sets no limit.
    static constexpr int kDefaultLimit = 12;

    ImeHandler();
    ~ImeHandler() override;
    ImeHandler(const ImeHandler&) = delete;
    ImeHandler& operator=(const ImeHandler&) = delete;

    // The application's handler, when the one it has is an ImeHandler.
    static ImeHandler* Get();

    // 0 swallows a key while a field is edited and the editor is open,
    // unless it is Return with nothing composed.
    int OnKeyDown(SDLKey key, SDLMod mod, unsigned short character) override;
    int OnKeyUp(SDLKey key, SDLMod mod, unsigned short character) override;
    // Opaque red while composing; otherwise the colour is left as it is.
    void GetCaretColor(Color* colour) const;
    CastMemberText* GetCastMemberText() const { return _member; }
    bool IsComposing() const { return _composing; }
    bool IsUsable() const { return _usable; }
    DialogItem* GetItem() const { return _item; }
    // 1 when the field is now edited through the handler; 0 when another
    // field is, or the handler is not usable.
    int StartInput(DialogItem* item, Font* font);
    // Appends what is composed to the field and lets it go; 1 when the
    // field was the one edited.
    int EndInput(DialogItem* item);
    // Takes one event of the input-method queue.
    void ImeCheck() override;
    // Shows the composition of the current event; -1 when it cannot.
    int MessageChange(int unused);
    // Closes the editor; there is none to close without a back-end.
    void CloseIme() {}

private:
    // The most characters the field may still take.
    int Room() const;
    void ShowComposition(const wstring16& text);

    bool _usable = false;
    bool _composing = false;               // the editor is open
    DialogItem* _item = nullptr;           // the field edited; not owned
    Font* _font = nullptr;                 // the field's; not owned
    CastMemberText* _member = nullptr;     // shows the composition
    int _cursorLength = 0;                 // characters of composition shown
    wstring16 _result;                     // committed text not yet appended
    bool _firstCheck = true;
};
