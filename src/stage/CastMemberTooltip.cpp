/*
 * Builds a framed text box into a sheet and hands that sheet to the member as its picture. Text,
 * colours and measures come either from constructor arguments or from a ConfigFile through
 * LoadFromConfig; Init then calls CreateImage, shows the member and starts the fade. CreateImage
 * works from the current fields, so the colour and spacing setters only store a value and run it
 * again when asked. While the list of lines is empty, Init and CreateImage return at once.
 * MoveWithOffsets places the box by the height CreateImage stored, so a build has to come first.
 */
#include "stage/CastMemberTooltip.h"

#include <algorithm>
#include <memory>

#include "core/ConfigFile.h"
#include "core/StringUtils.h"
#include "stage/AnimationServices.h"
#include "stage/Font.h"
#include "stage/ImageResource.h"
#include "stage/TextSurface.h"

namespace {

const char16* const kMissingText = u"!!! YOU FORGET TO ADD TOOLTIP TEXT !!!";

TTF_Font* RawFont(Font* font)
{
    return font ? font->GetRawFont() : nullptr;
}

// The measured size of a line; nothing without a font.
Dimension Measure(const wstring16& text, TTF_Font* font)
{
    return font ? StringUtils::TextDim(text, font) : Dimension(0, 0);
}

}  // namespace

// Has no lines yet, so Init returns before building or showing anything; a caller must set lines
// and then call CreateImage.
CastMemberTooltip::CastMemberTooltip()
{
    SetName(u"CastMemberTooltip");
    Init();
}

// Margins, fade times, alignment and cursor offsets keep their member defaults here, since only
// LoadFromConfig reads them: left-aligned text, margins of 5 and no offset.
CastMemberTooltip::CastMemberTooltip(Cast* cast, const wstring16& text, Font* font, Color& fontColour, int x,
                                     int y, int priority, int spacing, int spacingVert)
    : CastMemberImage(cast, nullptr, x, y, priority, false)
{
    SetName(u"CastMemberTooltip");
    SetPriority(priority, false);
    _fontColour = fontColour;
    _background = Color(255, 255, 225, 255);
    _border = Color(0, 0, 0, 255);
    _font = font;
    _lines.assign(1, text);
    _spacing = spacing;
    _spacingVert = spacingVert;
    Init();
}

CastMemberTooltip::CastMemberTooltip(Cast* cast, const wstring16& configName, int x, int y, int priority,
                                     ConfigFile* cfg)
    : CastMemberImage(cast, nullptr, x, y, priority, false)
{
    SetName(u"CastMemberTooltip");
    SetPriority(priority, false);
    if (!configName.empty()) {
        // The temporary file object lives only until the end of this block, so LoadFromConfig must
        // copy out what it needs and keep no pointer to it.
        auto own = std::make_unique<ConfigFile>(configName);
        LoadFromConfig(own.get());
    } else {
        LoadFromConfig(cfg);
    }
    Init();
}

void CastMemberTooltip::Init()
{
    if (_lines.empty())
        return;
    // Called from a constructor, this reaches CreateImage of this class even if a derived class
    // overrides it.
    CreateImage();
    Show();
    // Alpha goes to 0 before the fade starts, so the box rises from invisible. A negative fade
    // time is held at 0, because the cast to unsigned would turn it into a huge one.
    SetAlpha(0);
    FadeIn(_fadeAlphaMax, unsigned(std::max(0, _fadeIn)), nullptr);
}

void CastMemberTooltip::LoadFromConfig(ConfigFile* cfg)
{
    // Without a configuration the lines stay empty, so the Init that follows builds no box.
    if (!cfg) {
        DebugVar2(0, u"LoadFromConfig : NULL parameter.");
        return;
    }
    // Numbers are read as real values and truncated, held within int.
    auto number = [cfg](const char16* section, const char16* key, int def) {
        const double v = double(cfg->Value(section, key, double(def)));
        // The comparison of v with itself fails only for NaN, which takes the default; converting
        // NaN or a value beyond int would be undefined. 7.9 becomes 7 and 5e12 becomes 1000000000.
        return v == v ? int(std::clamp(v, -1.0e9, 1.0e9)) : def;
    };
    _background = cfg->ValueAsColor(u"background", u"backcolor", Color(255, 255, 225, 255));
    _border = cfg->ValueAsColor(u"background", u"borderscolor", Color(0, 0, 0, 255));
    const wstring16 fontName = cfg->Value(u"font", u"font", u"NoDefault");
    _font = AnimationServices::Get().GetFont(fontName);
    if (!_font)
        DebugVar2(0, u"Tooltip %ls: no font \"%ls\"; the box is drawn without text", cfg->GetFileName().c_str(),
                  fontName.c_str());
    _fontColour = cfg->ValueAsColor(u"font", u"fontcolor", Color(0, 0, 128, 255));
    _spacing = number(u"font", u"spacing", 0);
    _spacingVert = number(u"font", u"spacingvert", 0);
    _marginLeft = number(u"margins", u"left", 5);
    _marginRight = number(u"margins", u"right", 5);
    _marginTop = number(u"margins", u"top", 5);
    _marginBottom = number(u"margins", u"bottom", 5);
    _fadeIn = number(u"appearance", u"fadein", 250);
    _fadeOut = number(u"appearance", u"fadeout", 250);
    _fadeAlphaMax = std::clamp(number(u"appearance", u"fadealphamax", 255), 0, 255);
    _alignment = number(u"appearance", u"alignment", kCentred);
    _cursorOffsetX = number(u"appearance", u"cursoroffsetx", 5);
    _cursorOffsetY = number(u"appearance", u"cursoroffsety", 5);
    // Old lines are dropped first, then each key of the section adds one line in the order the key
    // list gives. An empty value becomes the visible reminder text instead of a blank line.
    _lines.clear();
    for (const wstring16& key : cfg->GetKeysInSection(u"bodytext")) {
        const wstring16 line = cfg->Value(u"bodytext", key, u"");
        _lines.push_back(line.empty() ? wstring16(kMissingText) : line);
    }
}

// Works in two passes: the first renders the lines and adds up their sizes, the second blits them
// once the sheet exists, because the box size depends on every line.
void CastMemberTooltip::CreateImage()
{
    if (_lines.empty())
        return;
    TTF_Font* raw = RawFont(_font);
    std::vector<std::unique_ptr<TextSurface>> rendered;
    int maxW = 0;
    int totalH = 0;
    size_t longest = 0;
    for (size_t i = 0; i < _lines.size(); ++i) {
        // Without a font nothing is rendered: the box is an empty frame.
        rendered.push_back(raw ? std::make_unique<TextSurface>(_lines[i], _font, _fontColour, 255, _spacing)
                               : nullptr);
        if (rendered.back()) {
            maxW = std::max(maxW, rendered.back()->GetW());
            totalH += rendered.back()->GetH();
        }
        // Length is counted in characters, not pixels, and the strict comparison keeps the earlier
        // line on a tie.
        if (_lines[i].size() > _lines[longest].size())
            longest = i;
    }
    int w = maxW + _marginLeft + _marginRight;
    int h = _marginTop + _marginBottom + totalH + int(_lines.size() - 1) * _spacingVert;
    // Negative margins or spacing can bring a side below one pixel; 8 keeps the sheet at a usable
    // size.
    if (w < 1)
        w = 8;
    if (h < 1)
        h = 8;

    // The sheet is never narrower than the member already is, while the box is drawn only w wide.
    auto* sheet = new ImageResource(1, 1, std::max(w, GetW()), h, nullptr, true);
    sheet->SetName(u"TextImage Resource: " + _lines.front());
    _textSize = Measure(_lines[longest], raw);
    // n characters have n - 1 gaps, so 10 characters at spacing 2 add 18. An empty line is left
    // out, since its count of -1 would take spacing away.
    if (!_lines[longest].empty())
        _textSize.w += int(_lines[longest].size() - 1) * _spacing;

    const Rectangle box(0, 0, short(w), short(h));
    sheet->FillRect(box, _background);
    sheet->DrawRect(box, _border);
    // A centred line sits in the middle of the space between the margins,
    // so the widest line starts exactly at the left margin.
    int y = _marginTop;
    for (size_t i = 0; i < _lines.size(); ++i) {
        const int lineW = Measure(_lines[i], raw).w;
        int x = _marginLeft;
        // With w = 90 and margins of 5, a line measuring 40 starts at 5 + (90 - 10 - 40) / 2 = 25
        // when centred and at 90 - 40 - 5 = 45 when aligned right.
        if (_alignment == kCentred)
            x = _marginLeft + (w - _marginLeft - _marginRight - lineW) / 2;
        else if (_alignment == kRight)
            x = w - lineW - _marginRight;
        if (!rendered[i])
            continue;
        // A line too wide for its space can get a negative x; it then starts at the sheet's left
        // edge.
        rendered[i]->Blit(sheet, std::max(0, x), y);
        y += rendered[i]->GetH() + _spacingVert;
    }
    rendered.clear();

    // The member keeps the sheet as its own picture and deletes it with it.
    SetSingle(true);
    SetImageResource(sheet, 0, 0, false);
    SetSingle(false);
    UseTransparency(false);
    _sheet = sheet;
    _boxW = w;
    _boxH = h;
    Move(GetX() + _cursorOffsetX, GetY() + _cursorOffsetY - h, true);
    Repaint();
    // Sets the current alpha again now that the member has a new picture.
    SetAlpha(GetAlpha());
}

// An index out of range gives an empty string, which a caller cannot tell from an empty line.
wstring16 CastMemberTooltip::GetTextLine(int i) const
{
    return i >= 0 && i < int(_lines.size()) ? _lines[size_t(i)] : wstring16();
}

// Ignores an index out of range and never adds a line. The picture stays as it was until
// CreateImage runs.
void CastMemberTooltip::SetTextLine(const wstring16& text, int i)
{
    if (i >= 0 && i < int(_lines.size()))
        _lines[size_t(i)] = text;
}

// A negative count acts as 0, added lines are empty and surplus ones are dropped from the end.
// With a count of 0 a later CreateImage leaves the old picture in place.
void CastMemberTooltip::SetTextLinesCount(int n)
{
    _lines.resize(size_t(std::max(0, n)));
}

// Passing rebuild as false lets a caller change several settings and pay for one build with the
// last of them.
void CastMemberTooltip::SetColorBackground(Color& c, bool rebuild)
{
    _background = c;
    if (rebuild)
        CreateImage();
}

void CastMemberTooltip::SetColorBorders(Color& c, bool rebuild)
{
    _border = c;
    if (rebuild)
        CreateImage();
}

void CastMemberTooltip::SetColorFont(Color& c, bool rebuild)
{
    _fontColour = c;
    if (rebuild)
        CreateImage();
}

void CastMemberTooltip::SetSpacing(int spacing, bool rebuild)
{
    // An unchanged value returns before the rebuild, so SetSpacing(2, false) followed by
    // SetSpacing(2, true) does not redraw.
    if (spacing == _spacing)
        return;
    _spacing = spacing;
    if (rebuild)
        CreateImage();
}

void CastMemberTooltip::SetSpacingVert(int spacing, bool rebuild)
{
    if (spacing == _spacingVert)
        return;
    _spacingVert = spacing;
    if (rebuild)
        CreateImage();
}

void CastMemberTooltip::SetFont(Font* font)
{
    _font = font;
    CreateImage();
    SetDimensions(GetW(), _textSize.h + 1);
}

// For a pointer at y = 200, an offset of 5 and a box 36 high, the top goes to 169 and the bottom
// edge to 205.
void CastMemberTooltip::MoveWithOffsets(int x, int y)
{
    Move(x + _cursorOffsetX, y + _cursorOffsetY - _boxH, true);
}
