// CastMemberTooltip is the small framed text box shown beside the pointer
// while it rests on a member that has a tooltip configuration: a filled
// background, a one-pixel border and one rendered line per text line, drawn
// once into a sheet of its own and faded in. The tooltip owns its sheet
// (through its image) and its lines; the font belongs to the resource
// registry or to whoever passed it. The hovered member creates, shows, fades
// and frees it; the cast owns it.
#pragma once

#include <vector>

#include "stage/CastMemberImage.h"
#include "core/Color.h"
#include "core/Dimension.h"

class ConfigFile;
class Font;
class ImageResource;

class CastMemberTooltip : public CastMemberImage {
public:
    // Alignment values; any other value aligns left.
    static constexpr int kCentred = 2;
    static constexpr int kRight = 3;

    CastMemberTooltip();
    CastMemberTooltip(Cast* cast, const wstring16& text, Font* font, Color& fontColour, int x, int y, int priority,
                      int spacing, int spacingVert);
    // From the configuration file configName when it is not empty, else cfg.
    CastMemberTooltip(Cast* cast, const wstring16& configName, int x, int y, int priority, ConfigFile* cfg);
    ~CastMemberTooltip() override = default;

    virtual void CreateImage();
    virtual Color GetColorBackground() const { return _background; }
    virtual Color GetColorBorders() const { return _border; }
    virtual wstring16 GetTextLine(int i) const;
    virtual int GetTextLinesCount() const { return int(_lines.size()); }
    virtual int GetTextW() const { return _textSize.w; }
    virtual int GetTextH() const { return _textSize.h; }
    virtual int GetSpacing() const { return _spacing; }
    virtual int GetSpacingVert() const { return _spacingVert; }
    virtual int GetFadeOutSpeed() const { return _fadeOut; }
    virtual int GetFadeInSpeed() const { return _fadeIn; }
    virtual int GetFadeAlphaMax() const { return _fadeAlphaMax; }
    virtual void SetColorBackground(Color& c, bool rebuild);
    virtual void SetColorBorders(Color& c, bool rebuild);
    virtual void SetColorFont(Color& c, bool rebuild);
    virtual void SetFont(Font* font);
    virtual void SetSpacing(int spacing, bool rebuild);
    virtual void SetSpacingVert(int spacing, bool rebuild);
    virtual void SetFadeOutSpeed(int ms) { _fadeOut = ms; }
    virtual void SetFadeInSpeed(int ms) { _fadeIn = ms; }
    virtual void SetFadeAlphaMax(int alpha) { _fadeAlphaMax = alpha; }
    // Puts the box's lower-left corner beside the pointer at (x, y).
    virtual void MoveWithOffsets(int x, int y);
    virtual void SetTextLine(const wstring16& text, int i);
    virtual void SetTextLinesCount(int n);

    Color GetColorFont() const { return _fontColour; }
    Font* GetTooltipFont() const { return _font; }
    int GetAlignment() const { return _alignment; }
    Pt GetCursorOffset() const { return Pt(_cursorOffsetX, _cursorOffsetY); }
    Dimension GetBoxSize() const { return Dimension(_boxW, _boxH); }
    int GetMarginLeft() const { return _marginLeft; }

    int GetClassMemberType() const override { return 14; }

private:
    void Init();
    void LoadFromConfig(ConfigFile* cfg);

    Color _background = Color(0, 0, 0, 255);
    Color _border = Color(0, 0, 0, 255);
    Color _fontColour = Color(0, 0, 0, 255);
    Font* _font = nullptr;                 // not owned
    ImageResource* _sheet = nullptr;       // the box last built; the member's image deletes it
    std::vector<wstring16> _lines;
    Dimension _textSize = Dimension(0, 0); // of the line with the most characters
    int _spacing = 0;                      // extra pixels between characters
    int _spacingVert = 0;                  // extra pixels between lines
    int _fadeIn = 250;
    int _fadeOut = 250;
    int _fadeAlphaMax = 255;
    int _alignment = 0;
    int _marginLeft = 5;                   // space between the frame and the text
    int _marginRight = 5;
    int _marginTop = 5;
    int _marginBottom = 5;
    int _cursorOffsetX = 0;
    int _cursorOffsetY = 0;
    int _boxW = 0;
    int _boxH = 0;
};
