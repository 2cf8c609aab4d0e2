// CastMemberTextImage is an image member whose picture is text rendered in a
// TrueType font: one line, or lines wrapped at spaces to a maximum width with
// "@" as an optional break, letter spacing, left, centred or right
// justification and a colour. The rendering becomes a one-frame sheet that
// the member shows and owns (the image over it deletes it); the font is not
// owned. Changes of text, font, colour, spacing or justification rebuild the
// picture at once; the wrap, "@" and auto-size flags wait for the next one.
#pragma once

#include "stage/CastMemberImage.h"
#include "core/Dimension.h"

class CastMemberTextImage : public CastMemberImage {
public:
    // The area repainted around the text reaches this far to the left and up.
    static constexpr int kRepaintMargin = 20;
    // The smallest picture, in either direction.
    static constexpr int kMinSize = 8;

    CastMemberTextImage();
    CastMemberTextImage(Cast* cast, const wstring16& text, Font* font, const Color& color, int x, int y,
                        int priority, int width, int spacing);
    CastMemberTextImage(const wstring16& name, ConfigFile* cfg, CueListener* listener, RemoveListener* removeListener);
    ~CastMemberTextImage() override = default;

    virtual void CreateImage();
    virtual const Color& GetColor() const { return _color; }
    virtual const wstring16& GetText() const { return _text; }
    virtual void SetAutoSize(bool on) { _autoSize = on; }
    virtual void SetColor(const Color& c, bool rebuild);
    virtual void SetFont(Font* font);
    // An empty text shows a single space, so there is always a picture.
    virtual void SetText(const wstring16& text, bool resetSize);
    virtual void SetTextNumber(int n, bool grouped);
    // The measured width of the text, letter spacing included.
    virtual int GetTextW() const { return _textSize.w; }
    virtual void SetSpacing(int spacing, bool rebuild);
    virtual void SetUseAtAsLineBreak(bool on) { _useAtBreak = on; }
    virtual void SetWrap(bool on) { _wrap = on; }

    Font* GetFont() const { return _font; }
    int GetSpacing() const { return _spacing; }
    int GetJustification() const { return _justification; }
    int GetMaxWidth() const { return _maxWidth; }
    const Dimension& GetTextSize() const { return _textSize; }
    // The lines of the last wrapped rendering; one entry without wrap.
    const std::vector<wstring16>& GetLines() const { return _lines; }
    // Where each line was placed in the picture by the last rendering.
    const std::vector<int>& GetLineXs() const { return _lineXs; }

    // --- CastMember and CastMemberImage ---
    int GetClassMemberType() const override { return 11; }
    // The base's area with the margin on the left and at the top. (The base
    // fills its buffer in SetTotalScreenRect and hands it out here; widening
    // it here keeps that one buffer.)
    Rectangle& GetTotalScreenRect() override;
    void SetDropShadow(int dx, int dy, Color color, int alpha) override;
    void Init(const wstring16& text, Font* font, const Color& color, int width, int spacing) override;
    void Justify(int justification, bool rebuild) override;
    void TrySetText() override;
    void TrySetSpacing() override;

private:
    void SetDefaults();
    int Measure(const wstring16& s) const;
    // The text's measured width plus the spacing between its characters.
    int SpacedWidth(const wstring16& s) const;
    void CreateSingleLine();
    void CreateWrapped();
    // Makes the picture's sheet, owned by the image that shows it.
    ImageResource* NewSheet(int w, int h);
    void ShowSheet(ImageResource* sheet);

    wstring16 _text;
    Font* _font = nullptr;           // not owned
    int _fontAscent = 0;
    Color _color = Color(0, 0, 0, 255);
    int _maxWidth = 0;               // the width to wrap to and justify within
    bool _autoSize = true;           // the member takes the rendered width
    int _spacing = 0;                // extra pixels after each character but the last
    int _justification = 2;          // 2 centred, 3 right, else left
    bool _wrap = false;
    bool _useAtBreak = false;
    Dimension _textSize;
    std::vector<wstring16> _lines;
    std::vector<int> _lineXs;
};
