// CastMemberDialogResizable is the dialog whose whole look comes from one
// section of a configuration: its size, margins, text, font, colours and
// the controls on it. Init builds its face once: the size is measured from
// the wrapped text and the controls and rounded up to whole tiles, a canvas
// of that size is tiled from the background control's sheet (corners,
// edges, interior), the text becomes one text item per line, the controls
// are placed by their pins, and whatever is marked for combining is baked
// into the face. After that it is an image dialog whose background image is
// the face. The dialog owns its face image (and through it the face
// canvas); the text items belong to its item list like every item.
#pragma once

#include <vector>

#include "core/Color.h"
#include "core/Pt.h"
#include "dialogs/CastMemberDialogImage.h"

class Canvas;
class ConfigFile;
class Control;
class ControlBackground;
class Font;
class Image;

class CastMemberDialogResizable : public CastMemberDialogImage {
public:
    // A margin no section has set yet.
    static constexpr int kMarginUnset = -999;

    // The configuration is not read here: the creator calls Init.
    CastMemberDialogResizable(ConfigFile* cfg, Cast* cast, int dialogId, DialogListener* listener);
    ~CastMemberDialogResizable() override;

    int GetClassMemberType() const override { return 9; }
    // The face's height once it is built.
    int GetH() const override;

    using CastMemberDialog::Init;
    // Builds the dialog from the section (the "dialog" section of the same
    // file supplies defaults first). Called once.
    virtual void Init(ConfigFile* cfg, const wstring16& section);
    // The pictures the controls of a section's layout name, each once: what
    // Init would load, for asking the loader for them before.
    static std::vector<wstring16> PictureNames(ConfigFile* cfg, const wstring16& section);
    // Reads the keys of one section; a key it lacks keeps the value held.
    virtual void LoadConfigOptions(ConfigFile* cfg, const wstring16& section);

    // --- measuring (the steps of Init) ---
    // Wraps the text at the first word boundary past shortestFullLine,
    // cuts it past maxlines, and measures it.
    virtual void CalculateTextDims(int& width, int& height, int shortestFullLine);
    // The extent of the buttons, check boxes, radios and radio sets that
    // the layout places (pinned, or at (-1, -1)).
    virtual void CalculateButtonDims(int& width, int& height);
    // The dialog's size in whole tiles, where its text starts and where its
    // controls start.
    // Each item placed off a dialog of w x h is moved where it lies whole
    // on it, and told on standard error.
    void HoldItemsInside(int w, int h);
    virtual void CalculateDialogDims(int& width, int& height, int& textTop, int& buttonsTop, int header, int footer);
    // One text item per line of the text from (x, y); answers the y below
    // the last line.
    virtual int AddTextBlock(int x, int y, int width);
    // Moves the controls; answers where the next one would go. The plain
    // dialog leaves them to their pins.
    virtual int RepositionControls(int buttonsTop, int /*width*/) { return buttonsTop; }

    // --- the face ---
    virtual void PaintBackground(Canvas* canvas, int w, int h, int header, int footer);
    virtual void PaintEdges(Canvas* canvas, int w, int h, int header, int footer);
    virtual void PaintCorners(Canvas* canvas, int w, int h, int header, int footer);
    // Bakes the combined labels, animations and (with textcombine) the text
    // lines into the face and removes their items and controls.
    virtual void PaintExtras(Canvas* canvas);
    // The background control's header strip; 0 without one.
    virtual int GetHeaderHeight();
    // The background sheet has more than one tile.
    virtual bool UsesTiles();

    // --- after Init ---
    virtual Pt GetCfgPos() const { return _position; }
    virtual void HandleButtonClicked(int /*itemId*/, int /*how*/) {}
    // Mark-up text: lines cut at "<BR>", a line in "<H>...</H>" in the
    // header font, "<B>", "<U>" and "<I>" pairs styling the normal font;
    // a clickable text of two characters or more below (id 5).
    virtual void SetHTMLText(const wstring16& text, const wstring16& clickable, Color colour, Pt unused, Font* font,
                             Font* headerFont);
    // The first button with the id; nothing when none has it.
    virtual void SetInactive(int id, bool inactive);
    // The text item of that line, or null.
    virtual DialogItem* GetTextItem(int index);
    int GetTextItemCount() const { return int(_textItems.size()); }
    // A text item leaves the text items and the dialog; other items stay.
    virtual void RemoveElementFromTextItems(DialogItem* item);

    void Animate(unsigned now) override;
    void MouseDownOutsideOfDialog() override;

    // --- what the layout read (tests and subclasses) ---
    const wstring16& GetSectionName() const { return _sectionName; }
    const wstring16& GetControlsSection() const { return _controlsSection; }
    const wstring16& GetText() const { return _text; }
    Image* GetFaceImage() const { return _faceImage; }
    int GetMarginLeft() const { return _marginLeft; }
    int GetMarginRight() const { return _marginRight; }
    int GetMarginTop() const { return _marginTop; }
    int GetMarginBottom() const { return _marginBottom; }
    int GetMaxLines() const { return _maxLines; }
    int GetSpareWidth() const { return _spareWidth; }
    int GetSpareHeight() const { return _spareHeight; }
    int GetOrientation() const { return _orientation; }
    int GetButtonSpacing() const { return _buttonSpacing; }
    Font* GetFont() const { return _font; }
    void SetText(const wstring16& text) { _text = text; }

protected:
    // A button, check box, radio or radio set that the layout places: one
    // with a pin, or one at (-1, -1). Inputs and labels never count.
    static bool CountsInButtonDims(const Control* control);
    // The dialog's font, else FONT_DEFAULT; null when neither exists.
    Font* TextFont() const;
    // The face canvas: per-pixel alpha while dialog backgrounds are
    // alpha-blended, else the member's format filled with the key colour
    // where the face has see-through parts.
    Canvas* CreateFaceCanvas(int width, int height, ControlBackground* background);
    // One tile of the sheet at (x, y) of the canvas.
    void PaintTile(Canvas* canvas, int column, int row, int x, int y);

    wstring16 _sectionName;
    wstring16 _controlsSection;
    Pt _position = Pt(-1, -1);          // -1 on an axis: centred on that axis
    wstring16 _text;                    // "@" and wrapping become line breaks
    Image* _faceImage = nullptr;        // owned; deletes the face canvas with itself
    int _textWidth = 0;
    int _textHeight = 0;
    int _orientation = 2;               // 1: controls in a column; else in a row
    int _buttonSpacing = 8;
    Font* _font = nullptr;              // the registry's; null means FONT_DEFAULT
    Color _fontColor = Color(128, 128, 128, 255);
    int _spareHeight = 0;               // what rounding to whole tiles added
    int _justify = 2;                   // 2 centred, 3 right, else left
    int _textCombine = 0;
    int _margin = 20;
    int _marginLeft = 20;
    int _marginRight = 20;
    int _marginTop = 20;                // below the header strip
    int _marginBottom = 20;
    int _maxLines = 10;
    Pt _minSize = Pt(100, 40);          // width, height
    int _shortestFullLine = 200;        // a line breaks at the first space past this width
    int _xOffset = 0;                   // shifts a menu dialog's column
    int _spareWidth = 0;
    int _shadowDepth = 2;
    Pt _textOffset = Pt(0, 0);
    std::vector<DialogItem*> _textItems;   // one per line; also in the items
};
