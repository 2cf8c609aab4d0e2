// CastMemberText shows one line of text in a TrueType font: a face text
// over a shadow text (the same line in the shadow colour, offset by the
// shadow distance), optionally over the member's drop shadow. A second face
// colour is shown while the pointer is over the member or pressed on it, so a
// text can serve as a link. The member owns its three renderings and remakes
// them only when the text, the font or a colour changes; the font and the
// button listener are not owned.
#pragma once

#include "stage/CastMember.h"
#include "core/Dimension.h"

class ButtonListener;
class Font;
class TextSurface;

class CastMemberText : public CastMember {
public:
    CastMemberText();
    CastMemberText(Cast* cast, const wstring16& text, Font* font, const Color& c, const Color& c2,
                   const Color& shadow, int width, int x, int y, int priority);
    ~CastMemberText() override;

    virtual void Init(const wstring16& text, Font* font, const Color& c, const Color& c2, const Color& shadow,
                      int width);
    virtual void SetExtraShadow(bool on) { _extraShadow = on; }
    virtual void SetNoShadow(bool on) { _noShadow = on; }
    virtual void SetColor(const Color& c);
    virtual void SetColor2(const Color& c);
    virtual void SetColorBoth(const Color& c);
    virtual void SetShadowColor(const Color& c);
    // The flag is accepted and unused; nothing is repainted.
    virtual void Justify(int justification, bool unused);
    // Where the text starts inside the member's rectangle.
    virtual int JustifyOffset();
    virtual void SetShadowDist(int d) { _shadowDist = d; }
    virtual void SetFont(Font* font);
    virtual void SetText(const wstring16& text);
    virtual void SetTextNumber(int n, bool grouped);
    virtual const wstring16& GetText() const { return _text; }
    virtual void RefreshSurface1();
    virtual void RefreshSurface1Hi();
    virtual void RefreshSurface2();
    virtual void SetButtonListener(ButtonListener* listener) { _buttonListener = listener; }
    virtual void CheckDropShadow();
    // The width of the face rendering; 0 when nothing was rendered.
    virtual int GetActualWidth();
    virtual int GetTextW() const { return _textSize.w; }

    int GetJustification() const { return _justification; }
    int GetShadowDist() const { return _shadowDist; }
    int GetBoxWidth() const { return _boxWidth; }
    const Color& GetColor() const { return _color; }
    const Color& GetColor2() const { return _color2; }
    const Color& GetShadowTextColor() const { return _shadowColor; }
    bool ShowsHiColor() const { return _face && _face == _surface1Hi; }
    TextSurface* GetShadowSurface() const { return _surface2; }

    // --- CastMember ---
    int GetClassMemberType() const override { return 3; }
    void Paint(Canvas* canvas, Rectangle* clip) override;
    bool Clicked(Receiver* receiver, int button) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseOver(int x, int y, bool inside) override;
    void OnAlpha(int a) override;

private:
    void SetDefaults();
    void ResizeToText();
    // Shows one of the two faces; repaints only when the face changes.
    void ShowFace(TextSurface* face);
    TextSurface* Render(const Color& c);

    wstring16 _text;
    Dimension _textSize;                 // the text as TextDim measures it with the font
    int _justification = 1;              // 2 centred, 3 right, else left
    int _shadowDist = 1;                 // right and down; negative: left and up
    Font* _font = nullptr;               // not owned
    int _ascent = 0;
    int _boxWidth = 1;                   // the member's width without the shadow distance
    Color _color;
    Color _color2;                       // shown while hovered or pressed
    Color _shadowColor;
    ButtonListener* _buttonListener = nullptr;   // not owned
    bool _extraShadow = false;           // the shadow text once more, one pixel further
    bool _noShadow = false;
    TextSurface* _surface1 = nullptr;    // owned: the text in the face colour
    TextSurface* _surface1Hi = nullptr;  // owned: in the hi-colour
    TextSurface* _surface2 = nullptr;    // owned: in the shadow colour
    TextSurface* _face = nullptr;        // surface 1 or surface 1 hi
};
