// DialogItem is one element of a CastMemberDialog: a text, a line, a button,
// a check box, a radio button, an image, an icon, a text input, a list box,
// a slider, a clickable text or a wrapped text box, told apart by its kind
// (DialogItemKind). An item is not a cast member: it receives no events and
// never draws to the screen; its dialog hit-tests it, routes presses to it
// and paints it onto the dialog's canvas, always at coordinates relative to
// the dialog. The dialog owns its items. An item owns its rendered texts,
// its hot rectangle and, once SetMustDestroyImage(true), its images; its
// font, its dialog and its tooltip configuration are not owned, and its
// tooltip member belongs to the dialog's cast.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <vector>

#include "core/Debug.h"
#include "core/Color.h"
#include "core/Dimension.h"
#include "core/Pt.h"
#include "core/Rectangle.h"

class Canvas;
class Cast;
class CastMember;
class CastMemberDialog;
class ConfigFile;
class Font;
class Image;
class ImeHandler;
class TextSurface;

class DialogItem : public Debug {
public:
    // The pin bits of PinAdjust.
    static constexpr int kPinLeft = 0x1;
    static constexpr int kPinRight = 0x2;
    static constexpr int kPinTop = 0x4;
    static constexpr int kPinBottom = 0x8;
    static constexpr int kPinCentreX = 0x10;
    static constexpr int kPinCentreY = 0x20;
    static constexpr int kPinSnap5 = 0x40;

    // Buttons, check boxes, radio buttons, images, icons, custom buttons and
    // sliders: frames and rows at least 1.
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int frames, bool immediate, int rows);
    // Texts, clickable texts, lines and text boxes: width is the alignment
    // width and the frame width; (width, height) the text size.
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width, bool immediate,
               int height, int verticalAlignment);
    // Text inputs and list boxes: (width, height) is the box.
    DialogItem(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width, int height,
               const Color& background, int maxChars, bool immediate);
    ~DialogItem() override;
    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

    virtual void SetUppercaseOnly(bool on) { _uppercaseOnly = on; }
    virtual bool GetUppercaseOnly() const { return _uppercaseOnly; }

    // --- identity ---
    int GetType() const { return _kind; }
    int GetID() const { return _id; }
    int GetSubID() const { return _subId; }
    void SetSubID(int subId) { _subId = subId; }
    CastMemberDialog* GetDialog() const { return _dialog; }
    Cast* GetCast() const;
    // Kinds 3 and 7 (button, custom button).
    bool IsButton() const;

    // --- text ---
    void SetText(const wstring16& text);
    const wstring16& GetText() const { return _text; }
    void SetTextProperties(const wstring16& text, Font* font, const Color& colour, int shadowDepth);
    // The text colour; the text is rendered again.
    void SetColor(const Color& colour);
    // The shadow colour, used at the next rendering.
    void SetColor2(const Color& colour) { _shadowColor = colour; }
    void SetShadowDepth(int depth) { _shadowDepth = depth; }
    int GetShadowDepth() const { return _shadowDepth; }
    void SetShadowOffsets(Pt first, Pt second);
    void SetFont(Font* font) { _font = font; }
    Font* GetFont() const { return _font; }
    const Color& GetTextColor() const { return _textColor; }
    void SetMaskChar(unsigned short mask) { _maskChar = mask; }
    unsigned short GetMaskChar() const { return _maskChar; }
    const Dimension& GetTextSize() const { return _textSize; }
    void CheckTextSurfaces();
    void CheckTextBoxSurfaces();
    bool CreateTextBoxSurface(const wstring16& line);
    void DeleteTextSurfaces();
    void DeleteTextBoxSurfaces();
    int GetTextBoxLineCount() const { return int(_lineSurfaces.size()); }
    // How far an aligned text or clickable text starts right of its x.
    int GetOffsetX() const;
    int GetAlignment() const { return _alignment; }
    int GetAlignmentWidth() const { return _alignmentWidth; }
    int GetVerticalAlignment() const { return _verticalAlignment; }

    // --- geometry and look ---
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    int GetScreenX() const;
    int GetScreenY() const;
    int GetW() const { return _frameWidth; }
    int GetH() const { return _frameHeight; }
    // The item moves; the dialog repaints.
    void Move(int x, int y);
    void SetImage(Image* image);
    Image* GetImage() const { return _image; }
    int GetFrameWidth() const { return _frameWidth; }
    int GetFrameHeight() const { return _frameHeight; }
    void SetFrames(int frames) { _frames = frames < 1 ? 1 : frames; }
    int GetFrames() const { return _frames; }
    void SetFrame(int frame, int row);
    int GetFrame() const { return _frame; }
    int GetRow() const { return _row; }
    void SetMustDestroyImage(bool on) { _mustDestroyImage = on; }
    void SetIndent(int indent) { _indent = indent; }
    int GetIndent() const { return _indent; }
    void SetTextDrop(int drop) { _textDrop = drop; }
    // A line's size and the extent the dialog's sizing uses.
    void SetLine(int width, int height, int extent);
    int GetLineWidth() const { return _lineWidth; }
    int GetLineHeight() const { return _lineHeight; }
    int GetLineExtent() const { return _lineExtent; }
    const Dimension& GetBoxSize() const { return _boxSize; }
    const Color& GetBackgroundColor() const { return _backgroundColor; }
    int GetScrollWidth() const { return _scrollWidth; }
    void SetScrollWidth(int width) { _scrollWidth = width; }
    void SetSpecialMode(bool on) { _specialMode = on; }
    bool GetSpecialMode() const { return _specialMode; }
    // The hover look (the attention blink forces it); true when it changed.
    bool SwapImages(bool hover, bool force);
    bool GetHover() const { return _hover; }
    void SetAlpha(int alpha);
    void SetVisible(bool visible);
    bool GetVisible() const { return _visible; }
    void SetInactive(bool inactive);
    bool GetInactive() const { return _inactive; }
    void SetDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    // The dialog's whole repaint.
    void RepaintAll();
    const Rectangle& GetPaintRect() const { return _paintRect; }
    // The frame a button, check box or radio button shows in a dialog that
    // is (active) or is not its cast's current dialog.
    int FrameToShow(bool active) const;
    // Paints the item when it is dirty and visible; true when it painted.
    bool Paint(Canvas* canvas, int ox, int oy, bool active);
    void DrawImg(Canvas* canvas, int ox, int oy);
    void DrawText(Canvas* canvas, int ox, int oy, int offsetX, int drop);
    void DrawTextBox(Canvas* canvas, int ox, int oy);
    void PinAdjust(int left, int right, int top, int bottom, int topExtra, int bottomExtra);
    void PinAdjust(int margin, int topExtra, int bottomExtra);
    void SetPin(int pin) { _pin = pin; }
    int GetPin() const { return _pin; }
    void SetNoMargins(bool on) { _noMargins = on; }

    // --- input ---
    // Screen coordinates: whether a press there hits the item.
    bool Contains(int x, int y) const;
    // The item's answer to a press (flag: its current state) or to a commit
    // from the builders; true when it changed.
    bool Set(std::vector<DialogItem*>* items, bool flag, int x, int y);
    // A list box's answer to a press at y (screen): the line there is
    // chosen and reported; false when the press is below the entries.
    bool SetListLine(int y);
    // Buttons and custom buttons only.
    void SetExit(int exitCode);
    int GetExit() const { return _exitCode; }
    bool ImmediateAction() const { return _immediate; }
    bool GetState() const { return _state; }
    void SetState(bool on) { _state = on; }
    bool GetSavedState() const { return _savedState; }
    void SetSavedState(bool on) { _savedState = on; }
    void SetHotRect(int x, int y, int w, int h);
    void ClearHotRect() { _hotRect.reset(); }
    void SetMouseClickSound(const wstring16& name) { _clickSound = name; }
    void SetMouseOverSound(const wstring16& name) { _overSound = name; }
    void SetMouseDownSound(const wstring16& name) { _downSound = name; }
    void SetMouseUpSound(const wstring16& name) { _upSound = name; }
    const wstring16& GetMouseClickSound() const { return _clickSound; }
    const wstring16& GetMouseOverSound() const { return _overSound; }
    const wstring16& GetMouseDownSound() const { return _downSound; }
    const wstring16& GetMouseUpSound() const { return _upSound; }
    // Plays a down, click or up sound when it is set; the over sound of the
    // same hover is then suppressed.
    void PlaySound(const wstring16& name);
    bool GetSoundSuppressed() const { return _soundSuppressed; }
    void SetSoundSuppressed(bool on) { _soundSuppressed = on; }
    // Null also hides and deletes the tooltip member.
    void SetTooltipCfg(ConfigFile* cfg);
    ConfigFile* GetTooltipCfg() const { return _tooltipCfg; }
    CastMember* GetTooltipMember() const { return _tooltip; }
    void SetTooltipMember(CastMember* member) { _tooltip = member; }
    // Hides the tooltip member and, when asked, deletes it.
    void FreeTooltip(bool deleteIt);
    void HideTooltip();
    // Hides and deletes the tooltip member while the dialog's cast holds it.
    void ReleaseTooltipMember();

    // --- text input ---
    int GetMaxChars() const { return _maxChars; }
    bool AlphaNumericOnly() const { return _alphaNumericOnly; }
    void SetAlphaNumericOnly(bool on) { _alphaNumericOnly = on; }
    bool GetCaret() const { return _caretShown; }
    // The caret of a text input; the item becomes dirty.
    void SetCaret(bool on);
    // Appends a pasted text: false (nothing changes) when a character is
    // outside 1 to 127 or not allowed, or the text would pass max chars;
    // an empty text is accepted.
    bool InsertText(const wstring16& text);
    // The desktop clipboard's text.
    static bool SetClipboardText(const wstring16& text);
    static wstring16 GetClipboardText();
    // ' ', digits, letters and '_'.
    static bool AlphaNumeric(unsigned short character);
    // Connects the input method to a text input; a handler that cannot
    // start (none behind it) is dropped again, and null is ignored.
    void GetIme(ImeHandler* handler);
    // Ends the input method's input and drops the handler.
    void ReleaseIme();
    ImeHandler* GetImeHandler() const { return _ime; }
    // The width of the text as drawn (masked or not); 0 without text.
    int GetShownTextWidth() const;

    // --- list box (its entries are the dialog's) ---
    void SetListBoxEntries(const std::vector<wstring16>& entries);
    // In range only; other values are ignored.
    void SetListBoxIndex(int index);
    // -1 for other kinds.
    int GetListBoxIndex() const;
    // "" when the index is out of range or the item is no list box.
    wstring16 GetListBoxSelectedText() const;
    // The lines the box shows; 0 for other kinds.
    int GetListBoxNumLines();
    // At most the entries less the lines shown, at least 0.
    void SetListBoxScrollPos(int pos);
    int GetListBoxScrollPos() const { return _scrollPos; }
    void ListBoxScrollUp();
    void ListBoxScrollDown();
    void SetListBoxHilightCol(const Color& colour) { _highlightColor = colour; }
    const Color& GetHighlightColor() const { return _highlightColor; }
    // The height of a line, measured once from an "L" in the font.
    int GetListBoxLineHeight();

    // --- slider ---
    // A slider's track images and geometry (the first image is the item's
    // image); the item deletes them only when it must destroy its images.
    void SetSliderImages(Image* second, Image* knob) { _secondImage = second; _knobImage = knob; }
    void SetSliderGeometry(bool horizontal, int margin);
    Image* GetSecondImage() const { return _secondImage; }
    Image* GetKnobImage() const { return _knobImage; }
    bool IsHorizontalSlider() const { return _sliderHorizontal; }
    int GetSliderMargin() const { return _sliderMargin; }
    // The value from a pointer at (x, y), screen coordinates; a change is
    // reported through the dialog's SliderSet. A track with no room for
    // the knob to travel keeps its value and reports nothing.
    int SetSlider(int x, int y);
    // The value (clamped to 0 to 100), without a report.
    void SetSliderValue(int value);
    int GetSliderValue() const { return _sliderValue; }
    // The knob's travel along the track; 0 or less when it cannot move.
    int GetSliderSpan() const;
    // The knob's offset from the track's start (past half the margin).
    int GetSliderKnobOffset() const;

    // --- painting of the three ---
    void DrawTextInput(Canvas* canvas, int ox, int oy, int textLeft, int unused);
    void DrawListBox(Canvas* canvas, int ox, int oy, int textTop, int unused);
    void DrawSlider(Canvas* canvas, int ox, int oy);

private:
    void DialogItemInit(CastMemberDialog* dialog, int kind, int x, int y, int id, int alignment, int width,
                        bool immediate);
    // The text's width in the font, with the last character dropped until
    // it fits a text input's or list box's room.
    void FitTextToBox();
    // The slider's extents along its axis: the track, the knob.
    int SliderTrackLength() const;
    int SliderKnobLength() const;
    // The dialog's list entries; null without a dialog.
    const std::vector<wstring16>* Entries() const;
    Dimension Measure(const wstring16& text) const;
    void RepaintFrame();

    CastMemberDialog* _dialog;           // the owner; not owned
    int _kind = 0;
    int _id = 0;
    int _subId = 0;                      // a radio button's value in its group
    int _x = 0;
    int _y = 0;
    int _lineWidth = 0;
    int _lineHeight = 0;
    int _lineExtent = 0;
    wstring16 _text;
    Font* _font = nullptr;               // not owned
    Color _textColor = Color(0, 0, 0, 255);
    Color _shadowColor = Color(0, 0, 0, 255);
    int _shadowDepth = 0;                // 0 none, 1 one shadow, 2 or more two
    Pt _shadowOffset1 = Pt(1, 1);        // a text box's two shadows
    Pt _shadowOffset2 = Pt(2, 2);
    unsigned short _maskChar = 0;        // shown for every character when set
    TextSurface* _textSurface = nullptr;     // owned
    TextSurface* _shadowSurface = nullptr;   // owned
    Dimension _textSize;                 // for a text box: the box
    std::vector<TextSurface*> _lineSurfaces;        // a text box's lines; owned
    std::vector<TextSurface*> _lineShadowSurfaces;  // owned
    Dimension _boxSize;                  // text input and list box
    Color _backgroundColor = Color(0, 0, 0, 255);
    int _alignment = 0;                  // 2 centred, 3 right, else left
    int _alignmentWidth = 0;             // the width alignment uses; a text box's wrap width
    int _verticalAlignment = 0;          // a text box: 2 centred, 5 bottom, else top
    int _indent = 8;                     // gap between a box's image and its text
    Image* _image = nullptr;             // owned only when _mustDestroyImage
    int _frameWidth = 0;
    int _frameHeight = 0;
    int _frames = 1;
    int _frame = 0;
    int _rows = 1;
    int _row = 0;                        // kept with the frame; painting uses row 0
    bool _mustDestroyImage = false;
    bool _state = false;                 // on, or a button's pressed look
    bool _savedState = false;            // the value at the last commit
    bool _hover = false;
    bool _specialMode = false;           // the hover flag is left to the attention blink
    bool _inactive = false;
    bool _visible = true;
    bool _dirty = true;
    int _exitCode = 0;
    bool _immediate = false;             // a change is reported at once
    bool _alphaNumericOnly = true;
    bool _uppercaseOnly = false;
    int _maxChars = 0;
    bool _caretShown = false;
    int _listIndex = 0;
    int _scrollPos = 0;
    int _listLineHeight = 0;
    int _scrollWidth = 16;               // the column a list keeps for its arrows
    Color _highlightColor = Color(0, 0, 0, 255);
    int _sliderValue = 0;
    bool _sliderHorizontal = false;
    int _sliderMargin = 0;
    Image* _secondImage = nullptr;       // a slider's track after the knob
    Image* _knobImage = nullptr;
    int _textDrop = 0;                   // moves a box's text down
    std::unique_ptr<Rectangle> _hotRect; // replaces the hit area; relative to the item
    int _pin = 0;
    bool _noMargins = false;
    Rectangle _paintRect;                // the area painted last
    wstring16 _clickSound;
    wstring16 _overSound;
    wstring16 _downSound;
    wstring16 _upSound;
    bool _soundSuppressed = false;
    ConfigFile* _tooltipCfg = nullptr;   // not owned
    CastMember* _tooltip = nullptr;      // a CastMemberTooltip in the dialog's cast
    ImeHandler* _ime = nullptr;          // not owned
};
