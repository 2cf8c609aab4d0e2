// CastMemberTextInput is a one-line text entry field: a text image showing
// the visible part of the entered text, with a blinking caret member ("|")
// that the field owns and that shares its cast. It edits at the caret,
// filters what may be typed or pasted, copies to and pastes from the desktop
// clipboard, scrolls to keep the caret visible and tells its KeyListener of
// Enter and of every key. Exactly one live field holds the focus: the one
// that took it last. Typed text may become a file name, so "/", "\", "."
// and ":" are never admitted, whatever the allowed symbols say.
#pragma once

#include <vector>

#include "stage/CastMemberTextImage.h"

class KeyListener;

class CastMemberTextInput : public CastMemberTextImage {
public:
    CastMemberTextInput();
    ~CastMemberTextInput() override;

    using CastMemberTextImage::Init;
    using CastMemberTextImage::SetColor;
    using CastMemberTextImage::SetText;

    virtual void Clear();
    virtual void Init(Font* font, int width, int maxLength);
    virtual void SetKeyListener(KeyListener* listener) { _keyListener = listener; }
    virtual CastMemberTextImage* GetCaret();
    virtual int GetCaretPixelPos();
    virtual void UpdateText();
    virtual void SetText(const wstring16& text);
    virtual void SetCaretOffset(int offset) { _caretOffset = offset; }
    virtual void SetColor(Color& color);
    virtual void SetColorBoth(Color& color) { SetColor(color); }
    virtual void SetShadowColor(Color& color);
    virtual void SetAllowedSymbols(wstring16 symbols) { _allowedSymbols = symbols; }
    // Only the allowed symbols may be typed or pasted: the alphanumerics
    // (the blank and the underscore among them) count only when listed.
    virtual void SetAllowedSymbolsOnly(bool on) { _allowedSymbolsOnly = on; }
    // Called with the text after every key, before it is shown; a subclass
    // may change it in place.
    virtual void TransformText(wstring16& /*text*/) {}
    virtual void SetScrollable(bool on) { _scrollable = on; }
    virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
    virtual void SetFocus(bool on);
    virtual bool HasFocus() const { return _focus; }
    virtual int GetCaretVerticalOffset() const { return _caretVerticalOffset; }
    virtual void SetCaretVerticalOffset(int offset) { _caretVerticalOffset = offset; }
    virtual const wstring16& GetAllowedSymbols() const { return _allowedSymbols; }

    int GetClassMemberType() const override { return 10; }
    void SetCast(Cast* cast) override;
    void OnMouseDown(int x, int y, int button) override;
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short unicode, bool alphanumeric) override;
    void Show() override;
    void Hide() override;
    void Move(int x, int y, bool notify) override;
    void SetPriority(int priority, bool allowBelowOne = false) override;
    void AllowInput(bool on) override;
    using CastMemberTextImage::AllowInput;
    // The whole entered text (the image shows only the visible part).
    const wstring16& GetText() const override { return _entered; }

    int GetCaretIndex() const { return _caretIndex; }
    int GetScroll() const { return _scroll; }
    // The text the image shows: a single space when nothing is visible.
    const wstring16& GetVisibleText() const { return CastMemberTextImage::GetText(); }
    static const std::vector<CastMemberTextInput*>& AllInputs() { return _allInputs; }
    // Whether a character may be typed or pasted: the alphanumerics, then
    // the allowed symbols (only those when so set), never a path character.
    bool Admits(char16 c) const;

private:
    // The caret knows its field, so whichever of the two is deleted first,
    // the other never reaches it afterwards.
    class Caret;
    friend class Caret;

    bool InsertTextAtCaret(const wstring16& insert, bool filter);
    int GetTextPixelWidth(const wstring16& text) const;
    static bool AlphaNumeric(unsigned short c);
    static wstring16 GetClipboardText();
    static bool SetClipboardText(const wstring16& text);
    void PositionCaret(int index);
    void Unfocus();
    // The cast deleted the caret first: the field no longer names it.
    void CaretDeleted() { _caret = nullptr; }

    KeyListener* _keyListener = nullptr;   // not owned
    Font* _measureFont = nullptr;          // the font given to Init; not owned
    wstring16 _allowedSymbols;
    bool _allowedSymbolsOnly = false;
    wstring16 _entered;                    // the whole text
    int _maxLength = 0;
    int _caretIndex = 0;                   // 0..length
    int _scroll = 0;                       // first visible character
    bool _uppercaseOnly = false;
    bool _scrollable = false;
    Caret* _caret = nullptr;               // owned; null once the cast deleted it
    int _caretOffset = -3;                 // added to the caret's x
    int _caretVerticalOffset = -2;         // subtracted from the field's y for the caret
    bool _focus = false;

    static std::vector<CastMemberTextInput*> _allInputs;   // oldest focus first
};
