/*
 * Draws a text from three surfaces rendered ahead: the normal colour, the hover colour and the
 * shadow. SetText measures the text and renders all three again, and SetFont goes through it; the
 * colour setters renew just the surfaces that use the colour. The mouse handlers point _face at
 * the normal or the hover surface through ShowFace, and Paint draws the shadow layers first and
 * _face on top.
 */
#include "stage/CastMemberText.h"

#include <cstdlib>
#include <locale>

#include "core/Application.h"
#include "core/ButtonListener.h"
#include "core/SDL_VideoWrapper.h"
#include "core/StringUtils.h"
#include "core/TextFormat.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/TextSurface.h"

CastMemberText::CastMemberText()
{
    SetName(u"CastMemberText");
}

CastMemberText::CastMemberText(Cast* cast, const wstring16& text, Font* font, const Color& c, const Color& c2,
                               const Color& shadow, int width, int x, int y, int priority)
    : CastMember(cast, x, y, priority)
{
    SetName(u"CastMemberText");
    Init(text, font, c, c2, shadow, width);
}

// _face is not deleted, since it only points at one of the surfaces freed here.
CastMemberText::~CastMemberText()
{
    delete _surface1;
    delete _surface1Hi;
    delete _surface2;
}

void CastMemberText::SetDefaults()
{
    _justification = 1;
    _shadowDist = 1;
    _buttonListener = nullptr;
    _extraShadow = false;
    _noShadow = false;
}

void CastMemberText::Init(const wstring16& text, Font* font, const Color& c, const Color& c2,
                          const Color& shadow, int width)
{
    // Has to come first: SetFont below sizes the member with _shadowDist.
    SetDefaults();
    _text = text;
    _boxWidth = width <= 0 ? 1 : width;
    _color = c;
    _color2 = c2;
    _shadowColor = shadow;
    // Comes after text, box width and colours are stored, because it renders and sizes with all of
    // them.
    SetFont(font);
    // A text with a hover colour is a link: it takes the pointer.
    if (c != c2) {
        AllowInput(true);
        AllowClicks(true);
    }
}

void CastMemberText::ResizeToText()
{
    // A negative distance puts the shadow to the upper left but needs as much room. A text 20 high
    // with a distance of 2 or -2 makes the member 22 high.
    const int d = std::abs(_shadowDist);
    SetDimensions(_boxWidth + d, _textSize.h + d);
}

void CastMemberText::SetFont(Font* font)
{
    Repaint();
    _font = font;
    _ascent = font ? font->Ascent() : 0;
    SetText(_text);
    ResizeToText();
    Repaint();
}

void CastMemberText::SetText(const wstring16& text)
{
    // Repaint is called before and after the change, because the member's size may differ between
    // the two.
    Repaint();
    _text = text;
    // Without an open font nothing can be measured or drawn.
    TTF_Font* raw = _font ? _font->GetRawFont() : nullptr;
    _textSize = raw ? StringUtils::TextDim(_text, raw) : Dimension(0, 0);
    ResizeToText();
    RefreshSurface2();
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetTextNumber(int n, bool grouped)
{
    // A default std::locale is the program's global locale, so that is the one handed over for
    // grouping.
    SetText(grouped ? StringUtils::FormatNum(n, std::locale()) : TextFormat::Format(u"%d", n));
}

TextSurface* CastMemberText::Render(const Color& c)
{
    Color copy = c;
    return new TextSurface(_text, _font, copy, 255, 0);
}

void CastMemberText::RefreshSurface1()
{
    delete _surface1;
    _surface1 = Render(_color);
    // _face may have pointed at the surface just deleted, so it must be set again.
    _face = _surface1;
}

void CastMemberText::RefreshSurface1Hi()
{
    delete _surface1Hi;
    _surface1Hi = Render(_color2);
    // The deleted hover surface may have been showing. The text falls back to its normal colour
    // until the next mouse event picks the hover surface.
    _face = _surface1;
}

void CastMemberText::RefreshSurface2()
{
    delete _surface2;
    _surface2 = Render(_shadowColor);
}

void CastMemberText::SetColor(const Color& c)
{
    _color = c;
    RefreshSurface1();
    Repaint();
}

void CastMemberText::SetColor2(const Color& c)
{
    _color2 = c;
    RefreshSurface1Hi();
    // Setting a hover colour makes the text take the pointer even if it equals the normal colour;
    // SetColorBoth leaves the input settings alone.
    AllowInput(true);
    AllowClicks(true);
    Repaint();
}

void CastMemberText::SetColorBoth(const Color& c)
{
    _color = c;
    _color2 = c;
    RefreshSurface1();
    RefreshSurface1Hi();
    Repaint();
}

void CastMemberText::SetShadowColor(const Color& c)
{
    _shadowColor = c;
    RefreshSurface2();
    Repaint();
}

void CastMemberText::Justify(int justification, bool /*unused*/)
{
    _justification = justification;
}

// Gives the distance from the member's left edge to the text: 2 centres, 3 aligns right, other
// values align left. In a member 104 wide, a text of 60 starts at 22 when centred. Aligned right
// with a shadow distance of 4 it starts at 40, which leaves the last 4 pixels to the shadow.
int CastMemberText::JustifyOffset()
{
    switch (_justification) {
    case 2:
        return (GetW() - _textSize.w) / 2;
    case 3:
        return GetW() - _shadowDist - _textSize.w;
    default:
        return 0;
    }
}

int CastMemberText::GetActualWidth()
{
    return _surface1 ? _surface1->GetW() : 0;
}

bool CastMemberText::Clicked(Receiver* /*receiver*/, int button)
{
    if (_buttonListener)
        _buttonListener->ButtonClicked(GetID(), button);
    // The result is false whether or not a listener was told.
    return false;
}

void CastMemberText::CheckDropShadow()
{
    const Pt offset = GetShadowPos();
    // The drop shadow is made during painting, when an offset first calls for it, and then kept
    // with _surface2. RefreshSurface2 replaces that surface, so the next Paint checks again.
    if ((offset.x == 0 && offset.y == 0) || !Application::DropShadowsAllowed() || !_surface2 ||
        _surface2->GetDropShadow())
        return;
    Color shadow = GetShadowColor();
    _surface2->CreateDropShadow(shadow, GetShadowAlpha());
    _surface2->SetAlpha(GetAlpha());
}

void CastMemberText::Paint(Canvas* canvas, Rectangle* clip)
{
    if (!canvas)
        return;
    const int x = GetX();
    const int y = GetY();
    const int o = JustifyOffset();
    CheckDropShadow();
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(clip);
    if (ShowDropShadow() && _surface2 && _surface2->GetDropShadow()) {
        SDL_Surface* shadow = _surface2->GetDropShadow();
        const Pt offset = GetShadowPos();
        SDL_Rect src = {0, 0, Uint16(shadow->w), Uint16(shadow->h)};
        // The offset grows with the member's scale while the justify offset does not: at x = 100,
        // an offset of 3 at scale 2 lands at 106 plus o.
        SDL_Rect dst = {Sint16(int(float(offset.x) * GetScaleX() + float(x)) + o),
                        Sint16(int(float(offset.y) * GetScaleY() + float(y))), Uint16(GetW()), Uint16(GetH())};
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(shadow, &src, canvas->GetSurface(), &dst);
    }
    if (!_noShadow && _surface2) {
        const int d = _shadowDist;
        _surface2->Blit(canvas, x + o + d, y + d);
        // The second copy lies one pixel further out on both axes and thickens the shadow: for a
        // distance of 1, the copies sit at 1 and 2.
        if (_extraShadow)
            _surface2->Blit(canvas, x + o + d + 1, y + d + 1);
    }
    if (_face)
        _face->Blit(canvas, x + o, y);
    canvas->SetClipRect(saved);
}

void CastMemberText::ShowFace(TextSurface* face)
{
    // OnMouseOver may come again and again with the same face, and this spares the repaint.
    if (_face == face)
        return;
    _face = face;
    Repaint();
}

void CastMemberText::OnMouseDown(int /*x*/, int /*y*/, int /*button*/)
{
    ShowFace(_surface1Hi);
}

void CastMemberText::OnMouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    ShowFace(_surface1);
}

void CastMemberText::OnMouseEnter(int /*x*/, int /*y*/)
{
    ShowFace(_surface1Hi);
}

void CastMemberText::OnMouseExit(int /*x*/, int /*y*/)
{
    ShowFace(_surface1);
}

void CastMemberText::OnMouseOver(int /*x*/, int /*y*/, bool inside)
{
    ShowFace(inside ? _surface1Hi : _surface1);
}

void CastMemberText::OnAlpha(int /*a*/)
{
    // The hidden face gets the alpha as well, so a change of face during a fade does not jump in
    // brightness.
    for (TextSurface* s : {_surface1, _surface1Hi, _surface2})
        if (s && s->GetSurface())
            s->SetAlpha(GetAlpha());
    Repaint();
}
