/*
 * Renders a text in a TrueType font into a new sheet and gives that sheet to the image member as
 * its picture. Init and the setters store their values and, unless told to wait, go on to
 * CreateImage, which takes the single-line or the wrapped path; both measure the text, place it by
 * the justification, copy it into the sheet and end in ShowSheet. The member's current width helps
 * to decide the sheet's width, so it must be set or reset before a rendering. The TrySet methods
 * take text, colour and spacing from the section of the current state.
 */
#include "stage/CastMemberTextImage.h"

#include <algorithm>
#include <locale>
#include <memory>

#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/PixelCopy.h"
#include "stage/SurfaceLock.h"
#include "stage/TextLayout.h"
#include "stage/TextSurface.h"

CastMemberTextImage::CastMemberTextImage()
{
    SetName(u"CastMemberTextImage");
    SetDefaults();
}

CastMemberTextImage::CastMemberTextImage(Cast* cast, const wstring16& text, Font* font, const Color& color, int x,
                                         int y, int priority, int width, int spacing)
{
    SetName(u"CastMemberTextImage");
    SetDefaults();
    SetCast(cast);
    Move(x, y, true);
    SetPriority(priority, false);
    Init(text, font, color, width, spacing);
}

// Nothing is rendered here: the font is still null, and the picture comes with a later Init or
// SetFont.
CastMemberTextImage::CastMemberTextImage(const wstring16& name, ConfigFile* cfg, CueListener* listener,
                                         RemoveListener* removeListener)
    : CastMemberImage(name, cfg, listener, removeListener)
{
    SetName(u"CastMemberTextImage");
    SetDefaults();
}

// Init runs this again, so a justification or button listener set before Init is lost, while the
// wrap and "@" flags survive. AllowInput is virtual: when Init is called on a subclass, its
// override runs here, and the subclass has to turn input on again afterwards.
void CastMemberTextImage::SetDefaults()
{
    CastMemberImage::SetButtonListener(nullptr);
    // Clearing the image member's listener must not open the text to input.
    AllowInput(false);
    AllowClicks(false);
    _font = nullptr;
    _autoSize = true;
    _justification = 2;
}

void CastMemberTextImage::Init(const wstring16& text, Font* font, const Color& color, int width, int spacing)
{
    SetDefaults();
    _text = text;
    _autoSize = width == 0;
    _color = color;
    _maxWidth = width;
    // Width and spacing must be in place before SetFont, which renders at once and justifies
    // within GetW().
    SetDimensions(width, GetH());
    _spacing = spacing;
    SetFont(font);
    TTF_Font* raw = _font ? _font->GetRawFont() : nullptr;
    _textSize = raw ? StringUtils::TextDim(_text, raw) : Dimension(0, 0);
    if (!_text.empty() && !_autoSize)
        _textSize.w += (int(_text.size()) - 1) * _spacing;
    SetDimensions(GetW(), _textSize.h);
}

int CastMemberTextImage::Measure(const wstring16& s) const
{
    TTF_Font* raw = _font ? _font->GetRawFont() : nullptr;
    return raw ? StringUtils::TextDim(s, raw).w : 0;
}

// Spacing lies between characters only: 5 characters measuring 40 at spacing 2 give 40 + 4 * 2 =
// 48. An empty text is kept apart because its size less one would subtract a spacing.
int CastMemberTextImage::SpacedWidth(const wstring16& s) const
{
    return Measure(s) + (s.empty() ? 0 : (int(s.size()) - 1) * _spacing);
}

void CastMemberTextImage::SetFont(Font* font)
{
    _font = font;
    _fontAscent = font ? font->Ascent() : 0;
    SetText(_text, false);
    SetDimensions(GetW(), _textSize.h + 1);
}

void CastMemberTextImage::SetText(const wstring16& text, bool resetSize)
{
    // The sheet is made at least as wide as the member, so without a reset a short text after a
    // long one can keep the wide picture.
    if (resetSize)
        SetDimensions(0, 0);
    // SetFont passes _text itself; the conditional yields a copy, so the assignment does not read
    // what it is overwriting.
    _text = text.empty() ? wstring16(u" ") : text;
    CreateImage();
}

void CastMemberTextImage::SetTextNumber(int n, bool grouped)
{
    // Grouping follows the program's global locale, which std::locale() copies.
    SetText(grouped ? StringUtils::FormatNum(n, std::locale()) : TextFormat::Format(u"%d", n), false);
}

void CastMemberTextImage::SetColor(const Color& c, bool rebuild)
{
    _color = c;
    if (rebuild)
        CreateImage();
}

void CastMemberTextImage::SetSpacing(int spacing, bool rebuild)
{
    // An unchanged value returns before the rebuild flag is looked at, so a spacing stored without
    // a rebuild appears with the next rendering, not by setting it again.
    if (spacing == _spacing)
        return;
    _spacing = spacing;
    if (rebuild)
        CreateImage();
}

void CastMemberTextImage::Justify(int justification, bool rebuild)
{
    if (justification == _justification)
        return;
    _justification = justification;
    if (rebuild)
        CreateImage();
}

void CastMemberTextImage::SetDropShadow(int dx, int dy, Color color, int alpha)
{
    CastMemberImage::SetDropShadow(dx, dy, color, alpha);
}

Rectangle& CastMemberTextImage::GetTotalScreenRect()
{
    Rectangle& r = CastMemberImage::GetTotalScreenRect();
    // Moving the corner and widening by the same 20 keeps the right and lower edges in place: x
    // 100, w 50 becomes x 80, w 70, still ending at 150.
    r.x = Sint16(r.x - kRepaintMargin);
    r.y = Sint16(r.y - kRepaintMargin);
    r.w = Sint16(r.w + kRepaintMargin);
    r.h = Sint16(r.h + kRepaintMargin);
    return r;
}

ImageResource* CastMemberTextImage::NewSheet(int w, int h)
{
    // The sheet keeps the rendering's own alpha, so the anti-aliased edges
    // blend with whatever lies under the text.
    auto* sheet = new ImageResource(1, 1, w, h, Canvas::FileFormat(), false);
    sheet->SetName(u"TextImage Resource: " + _text);
    sheet->Clear(Color(0, 0, 0, 0));
    return sheet;
}

namespace {

void CopyInto(TextSurface& line, ImageResource* sheet, int x, int y)
{
    SDL_Surface* s = line.GetSurface();
    if (!s || !sheet->GetSurface())
        return;
    SurfaceLock lockS(s);
    SurfaceLock lockD(sheet->GetSurface());
    PixelCopy::Copy(s, 0, 0, s->w, s->h, sheet->GetSurface(), x, y, false, false);
}

}  // namespace

void CastMemberTextImage::CreateImage()
{
    if (_wrap)
        CreateWrapped();
    else
        CreateSingleLine();
}

void CastMemberTextImage::CreateSingleLine()
{
    TextSurface surface(_text, _font, _color, 255, _spacing);
    const int w = std::max(surface.GetW(), kMinSize);
    const int h = std::max(surface.GetH(), kMinSize);
    // The sheet covers the member's width or the rendering, whichever is wider: a rendering of 120
    // in a member of 200 gets a sheet of 200, and after a reset to 0 a sheet of 120.
    ImageResource* sheet = NewSheet(std::max(GetW(), w), h);
    _textSize = Dimension(SpacedWidth(_text), 0);
    TTF_Font* raw = _font ? _font->GetRawFont() : nullptr;
    if (raw)
        _textSize.h = StringUtils::TextDim(_text, raw).h;
    const int x = TextLayout::JustifyX(_justification, GetW(), _textSize.w);
    CopyInto(surface, sheet, x, 0);
    _lines.assign(1, _text);
    _lineXs.assign(1, x);
    ShowSheet(sheet);
}

void CastMemberTextImage::CreateWrapped()
{
    _lines = TextLayout::Wrap(_text, _maxWidth, _spacing, _useAtBreak,
                              [this](const wstring16& s) { return Measure(s); });
    std::vector<std::unique_ptr<TextSurface>> rendered;
    int height = 0;
    // All lines are rendered before the sheet exists because its height is their sum: three lines
    // of 14 make 42, and the second loop places them at y 0, 14 and 28.
    for (const wstring16& line : _lines) {
        rendered.push_back(std::make_unique<TextSurface>(line, _font, _color, 255, _spacing));
        height += rendered.back()->GetH();
    }
    int width = _maxWidth;
    if (rendered.size() == 1)
        width = rendered.front()->GetW() + (int(_text.size()) - 1) * _spacing;
    width = std::max(width, kMinSize);
    height = std::max(height, kMinSize);
    // The lines are placed within the new picture: after a reset of the
    // size the member's own width is still 0 here.
    const int sheetWidth = std::max(GetW(), width);
    ImageResource* sheet = NewSheet(sheetWidth, height);
    _textSize = Dimension(width, height);
    _lineXs.clear();
    int y = 0;
    for (std::unique_ptr<TextSurface>& line : rendered) {
        const int x = TextLayout::JustifyX(_justification, sheetWidth, line->GetW());
        CopyInto(*line, sheet, x, y);
        _lineXs.push_back(x);
        y += line->GetH();
    }
    ShowSheet(sheet);
}

void CastMemberTextImage::ShowSheet(ImageResource* sheet)
{
    // The image made over the sheet is the member's, and deleting it
    // deletes the sheet: each rebuild frees the previous one.
    sheet->AllowImageDelete(true);
    SetImageResource(sheet, 0, 0, false);
    // A fixed-width member returns to _maxWidth whatever the width of the new sheet; the height is
    // left alone.
    if (!_autoSize)
        SetDimensions(_maxWidth, GetH());
    // A colour key would leave out pixels of the key colour; without it the sheet's alpha alone
    // decides what shows.
    if (GetImage() && GetImage()->GetCanvas())
        GetImage()->GetCanvas()->ClearColorKey();
    Repaint();
    SetAlpha(GetAlpha());
}

void CastMemberTextImage::TrySetText()
{
    const wstring16 section = GetCurrentStateSection();
    // An empty or absent Text keeps the present text, and the present colour is the default for
    // FontCol, so a section without these keys changes nothing.
    const wstring16 text = ReadString(section, u"Text", u"");
    if (!text.empty())
        SetText(text, false);
    const Color color = ReadColor(section, u"FontCol", _color);
    if (!color.Equals(_color))
        SetColor(color, true);
}

void CastMemberTextImage::TrySetSpacing()
{
    // The kNotSet default tells an absent key from a real spacing of 0.
    const int spacing = ReadInt(GetCurrentStateSection(), u"Spacing", kNotSet);
    if (spacing != kNotSet && spacing != _spacing)
        SetSpacing(spacing, true);
}
