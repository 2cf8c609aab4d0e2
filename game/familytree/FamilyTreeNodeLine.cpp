#include "familytree/FamilyTreeNodeLine.h"

#include <algorithm>
#include <cmath>

#include "core/Rectangle.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Font.h"
#include "stage/SizedFonts.h"

FamilyTreeNodeLine::FamilyTreeNodeLine(Cast* cast, const wstring16& text, Font* font, const Color& color,
                                       int priority)
    : CastMemberTextImage(cast, text, font, color, 0, 0, priority, 0, 0)
{
    SetName(u"FamilyTreeNodeLine");
}

FamilyTreeNodeLine::~FamilyTreeNodeLine()
{
    // The rendering stays in the cast, which deletes it; it is never painted.
    _shown = nullptr;
}

int FamilyTreeNodeLine::ShownSize(int size, float scale)
{
    return std::max(kSmallestSize, int(std::lround(float(size) * scale)));
}

void FamilyTreeNodeLine::Paint(Canvas*, Rectangle*) {}

void FamilyTreeNodeLine::ReleaseShown()
{
    if (_shown)
        Cast::SafeDelete(_shown->GetCast(), _shown);
    _shown = nullptr;
    _shownFont = nullptr;
    _shownText.clear();
    _shownShadow = -1;
}

void FamilyTreeNodeLine::Render(Font* font, int shadowDistance)
{
    if (_shown && _shownFont == font && _shownText == GetText() && _shownShadow == shadowDistance &&
        _shown->GetColor() == GetColor())
        return;
    if (!_shown) {
        // A hidden member of the same cast: the cast never paints it and
        // deletes it with the card; the card paints it itself.
        if (!GetCast())
            return;
        _shown = new CastMemberTextImage(GetCast(), GetText(), font, GetColor(), 0, 0, GetPriority(), 0, 0);
        _shown->Hide();
    } else {
        if (_shownFont != font)
            _shown->SetFont(font);
        if (!(_shown->GetColor() == GetColor()))
            _shown->SetColor(GetColor(), false);
        _shown->SetText(GetText(), true);
    }
    if (ShowDropShadow())
        _shown->SetDropShadow(shadowDistance, shadowDistance, GetShadowColor(), GetShadowAlpha());
    _shownFont = font;
    _shownText = GetText();
    _shownShadow = shadowDistance;
}

void FamilyTreeNodeLine::PaintOnCard(Canvas* canvas, Rectangle* dirty, int left, int top, float sx, float sy,
                                     int alpha, SizedFonts* fonts)
{
    Font* base = GetFont();
    if (!IsVisible() || !base || !canvas || sy <= 0.0f || sx <= 0.0f)
        return;
    const int size = ShownSize(base->GetSize(), sy);
    Font* font = fonts ? fonts->Get(base, size) : base;
    // The shadow keeps at least a pixel: it is what lifts small letters
    // off the paper.
    const Pt shadow = GetShadowPos();
    const int distance = shadow.x == 0 ? 0 : std::max(1, int(std::lround(float(shadow.x) * sy)));
    Render(font, distance);
    if (!_shown)
        return;
    // A card squeezed sideways (turning over) squeezes its lines with it.
    const float squeeze = sx / sy;
    if (std::fabs(squeeze - 1.0f) > 0.01f)
        _shown->SetScale(squeeze, 1.0f);
    else if (_shown->GetScaleX() != 1.0f)
        _shown->SetScale(1.0f, 1.0f);
    // The centre of the line and its baseline where the scaled line would stand.
    const float centre = float(GetX()) + float(GetW()) / 2.0f;
    const float baseline = float(GetY() + base->Ascent());
    // A squeezed rendering is scaled about its own centre.
    const int x = left + int(std::lround(centre * sx)) - _shown->GetW() / 2;
    const int y = top + int(std::lround(baseline * sy)) - font->Ascent();
    _shown->Move(x, y, false);
    // The card's fade and the line's own.
    const int shownAlpha = alpha * GetAlpha() / 255;
    if (_shown->GetAlpha() != shownAlpha)
        _shown->SetAlpha(shownAlpha);
    _shown->Paint(canvas, dirty);
}
