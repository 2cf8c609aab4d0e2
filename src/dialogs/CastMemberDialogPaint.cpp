// The dialog's canvas: its background, the repaint requests, the paint pass
// onto the cast's surface with the dialog's alpha, scale and drop shadow,
// the pixel hit test and the scaled geometry.
#include <SDL/SDL.h>

#include <algorithm>

#include "core/Application.h"
#include "core/SDL_VideoWrapper.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/Image.h"
#include "stage/TextureMap.h"

namespace {

const Color kDefaultKey(254, 0, 254, 255);

}  // namespace

Canvas* CastMemberDialog::CreateCanvas(int w, int h)
{
    delete _canvas;
    _canvas = nullptr;
    if (_scaledSurface) {
        DeleteIfNotPrimarySurface(_scaledSurface);
        _scaledSurface = nullptr;
        RefactorDropShadow();
    }
    if ((w <= 0 || h <= 0) && _background) {
        w = _background->GetW();
        h = _background->GetH();
    }
    if (w <= 0 || h <= 0)
        return nullptr;
    _canvas = new Canvas(w, h, _alphaDialogBackgrounds ? Canvas::FileFormat() : GetSWPixelFormat());
    _canvas->SetName(u"CastMemberDialog Canvas");
    SetUnscaled();
    _rotation = 0.0f;
    _scaledRectBuffer.Set(0, 0, short(_canvas->GetW()), short(_canvas->GetH()));
    return _canvas;
}

void CastMemberDialog::InitCanvas()
{
    if (!_canvas)
        return;
    UpdateBackground();
    if (UsesTransparentBackground()) {
        const Color* transparent = GetTransparentBackgroundColor();
        Color key = transparent ? *transparent : kDefaultKey;
        _canvas->SetColorKey(key, false);
        if (transparent)
            _canvas->Clear(*transparent);
    }
    for (DialogItem* item : _items)
        item->SetDirty();
}

void CastMemberDialog::UpdateBackground()
{
    if (!_canvas || !_canvas->GetSurface())
        return;
    const int w = _canvas->GetW();
    const int h = _canvas->GetH();
    if (_background && _background->GetW() > 0 && _background->GetH() > 0) {
        for (int x = 0; x < w; x += _background->GetW())
            for (int y = 0; y < h; y += _background->GetH())
                AlphaBackgroundBlitDispatcher(_background, _canvas, x, y);
    }
    if (_overlayImage)
        AlphaBackgroundBlitDispatcher(_overlayImage, _canvas, _overlayX, _overlayY);
    for (int i = 0; i < _borderWidth; ++i)
        _canvas->DrawRect(Rectangle(short(i), short(i), short(w - 2 * i), short(h - 2 * i)), _outerBorderColor);
    const int b = _borderWidth;
    _canvas->DrawRect(Rectangle(short(b), short(b), short(w - 2 * b), short(h - 2 * b)), _innerBorderColor);
}

void CastMemberDialog::UpdateAll()
{
    _backgroundRefreshPending = false;
    UpdateBackground();
    for (DialogItem* item : _items)
        item->SetDirty();
}

void CastMemberDialog::SetMembersDirty()
{
    for (DialogItem* item : _items)
        item->SetDirty();
    // The items' look depends on whether the dialog is current, which the
    // cast changes: the dialog must be painted again for them.
    Repaint();
}

void CastMemberDialog::RepaintAll(Rectangle* rect)
{
    _backgroundRefreshPending = true;
    if (!rect) {
        Repaint();
        return;
    }
    if (!GetCast())
        return;
    Rectangle* onScreen = new Rectangle(*rect);
    onScreen->Offset(short(GetX()), short(GetY()));
    if ((CheckHostsForOffscreenDirtyRectsEnabled() || onScreen->OnScreen()) &&
        GetCast()->AddDirtyRect(onScreen, false))
        return;
    delete onScreen;
}

void CastMemberDialog::CheckDropShadow()
{
    if (!_canvas)
        return;
    const Pt offset = GetShadowPos();
    if (offset.x == 0 && offset.y == 0)
        return;
    if (!Application::DropShadowsAllowed() || !Application::DialogDropShadowsAllowed())
        return;
    if (_canvas->GetDropShadow())
        return;
    Color colour = GetShadowColor();
    _canvas->CreateDropShadow(colour, GetShadowAlpha() * GetAlpha() / 255);
}

void CastMemberDialog::RefactorDropShadow()
{
    if (!_canvas)
        return;
    _canvas->DeleteDropShadow();
    _canvas->SetDropShadowSourceSurface(_scaledSurface);
}

void CastMemberDialog::Paint(Canvas* target, Rectangle* dirty)
{
    if (_backgroundRefreshPending) {
        _backgroundRefreshPending = false;
        UpdateBackground();
        for (DialogItem* item : _items)
            item->SetDirty();
    }
    if (!_shown || !_canvas || !_canvas->GetSurface() || !target || !target->GetSurface()) {
        ReleaseFadedCopy();
        return;
    }
    const Rectangle savedClip = target->GetClipRect();
    if (dirty)
        target->SetClipRect(dirty);
    SDL_Surface* dst = target->GetSurface();

    CheckDropShadow();
    if (ShowDropShadow() && Application::DialogDropShadowsAllowed()) {
        if (SDL_Surface* shadow = _canvas->GetDropShadow()) {
            const Rectangle scaled = GetScaledRect();
            const Pt offset = GetShadowPos();
            SDL_Rect at = {Sint16(scaled.x + int(float(offset.x) * GetScaleX())),
                           Sint16(scaled.y + int(float(offset.y) * GetScaleY())), 0, 0};
            SDL_VideoWrapper::SDL_BlitSurfaceWrapper(shadow, nullptr, dst, &at);
        }
    }

    bool painted = _overlayChanged;
    _overlayChanged = false;
    const bool active = IsCurrentDialog();
    for (DialogItem* item : _items)
        painted = item->Paint(_canvas, 0, 0, active) || painted;
    if (painted && _scaledSurface && !ScaleIsFullSize())
        SetScale(GetScaleX(), GetScaleY());

    SDL_Surface* source = _canvas->GetSurface();
    SDL_Rect at = {Sint16(GetX()), Sint16(GetY()), 0, 0};
    if (_scaledSurface && !ScaleIsFullSize()) {
        source = _scaledSurface;
        at.x = Sint16(GetScaledX());
        at.y = Sint16(GetScaledY());
    }
    // SDL cannot add a surface alpha to per-pixel alpha: a copy with the
    // member's alpha applied is drawn instead. A surface without an alpha
    // channel carries the member's alpha as its surface alpha. The copy is
    // never kept, so the alpha is applied once however often it is drawn.
    SDL_Surface* faded = nullptr;
    SDL_Surface* made = nullptr;
    if (GetAlpha() != 255 && source->format->Amask != 0) {
        faded = FadedCopy(source);
        if (!faded) {
            TextureMap map;
            faded = made = map.DrawColorOrAlpha(GetAlpha() + 1, source, TextureMap::kFade);
        }
    } else {
        ReleaseFadedCopy();
        if (source == _scaledSurface && source->format->Amask == 0)
            SDL_SetAlpha(source, GetAlpha() == 255 ? 0 : SDL_SRCALPHA, Uint8(GetAlpha()));
    }
    SDL_Rect part = {0, 0, Uint16(source->w), Uint16(source->h)};
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(faded ? faded : source, faded ? &part : nullptr, dst, &at);
    if (made)
        SDL_VideoWrapper::SDL_FreeSurface(made);
    target->SetClipRect(savedClip);
}

SDL_Surface* CastMemberDialog::FadedCopy(SDL_Surface* source)
{
    const SDL_PixelFormat* f = source->format;
    SDL_Surface* kept = _fadedSurface;
    if (!kept || kept->w < source->w || kept->h < source->h || kept->format->Rmask != f->Rmask ||
        kept->format->Gmask != f->Gmask || kept->format->Bmask != f->Bmask || kept->format->Amask != f->Amask) {
        ReleaseFadedCopy();
        // Room for an entrance's overshoot past the face's own size.
        const int faceW = _canvas ? _canvas->GetW() : 0;
        const int faceH = _canvas ? _canvas->GetH() : 0;
        const int w = std::max(source->w, faceW + faceW / 16);
        const int h = std::max(source->h, faceH + faceH / 16);
        _fadedSurface = kept =
            SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        if (!kept)
            return nullptr;
    }
    return TextureMap::FadeInto(GetAlpha() + 1, source, kept) ? kept : nullptr;
}

void CastMemberDialog::ReleaseFadedCopy()
{
    if (_fadedSurface)
        SDL_VideoWrapper::SDL_FreeSurface(_fadedSurface);
    _fadedSurface = nullptr;
}

bool CastMemberDialog::OnPixel(int x, int y)
{
    if (!_canvas || !_canvas->GetSurface())
        return false;
    SDL_Surface* surface = _canvas->GetSurface();
    int lx = x - GetX();
    int ly = y - GetY();
    if (_scaledSurface && !ScaleIsFullSize()) {
        surface = _scaledSurface;
        lx = x - GetScaledX();
        ly = y - GetScaledY();
    } else if (lx >= GetW() || ly >= GetH()) {
        return false;
    }
    if (lx < 0 || ly < 0 || lx >= surface->w || ly >= surface->h)
        return false;
    if (!UsePerPixelAccuracy())
        return true;
    const Color pixel = Canvas::GetPixel(surface, lx, ly);
    if (surface->format->Amask != 0)
        return pixel.GetA() != 0;
    if (surface->flags & SDL_SRCCOLORKEY)
        return SDL_MapRGB(surface->format, pixel.GetR(), pixel.GetG(), pixel.GetB()) != surface->format->colorkey;
    return true;
}

void CastMemberDialog::SetAlpha(int alpha)
{
    if (alpha >= 0) {
        _alpha = LimitAlpha(alpha);
        OnAlpha(alpha);
    }
    if (_canvas)
        _canvas->SetAlpha(_alpha);
    RefactorDropShadow();
    // The zoom of a 32-bit face copies its pixels, whatever the face's
    // alpha; any other face is made 32-bit by a blit that takes that alpha
    // in, so its zoom is made again.
    if (_canvas && !ScaleIsFullSize() && !(_scaledSurface && _canvas->GetSurface() &&
                                           _canvas->GetSurface()->format->BitsPerPixel == 32))
        SetScale(GetScaleX(), GetScaleY());
    Repaint();
}

SDL_Surface* CastMemberDialog::CreateScaledSurface(float rotation, float x, float y, bool smooth)
{
    return _canvas && _canvas->GetSurface() ? _canvas->SuperZoomSurface(rotation, x, y, smooth, nullptr) : nullptr;
}

void CastMemberDialog::DeleteIfNotPrimarySurface(SDL_Surface* surface)
{
    if (!surface || (_canvas && surface == _canvas->GetSurface()))
        return;
    SDL_VideoWrapper::SDL_FreeSurface(surface);
}

int CastMemberDialog::GetScaledWidth()
{
    if (_scaledSurface)
        return _scaledSurface->w;
    return _canvas ? _canvas->GetW() : GetW();
}

int CastMemberDialog::GetScaledHeight()
{
    if (_scaledSurface)
        return _scaledSurface->h;
    return _canvas ? _canvas->GetH() : GetH();
}

int CastMemberDialog::GetScaledX()
{
    const int w = _canvas ? _canvas->GetW() : GetW();
    return GetX() + (w - GetScaledWidth()) / 2;
}

int CastMemberDialog::GetScaledY()
{
    const int h = _canvas ? _canvas->GetH() : GetH();
    return GetY() + (h - GetScaledHeight()) / 2;
}

Rectangle& CastMemberDialog::GetScaledRect()
{
    if (_canvas && !ScaleIsFullSize())
        _scaledRectBuffer.Set(short(GetScaledX()), short(GetScaledY()), short(GetScaledWidth()),
                              short(GetScaledHeight()));
    else
        _scaledRectBuffer = _rect;
    return _scaledRectBuffer;
}

void CastMemberDialog::AlphaBackgroundBlitDispatcher(Image* image, Canvas* canvas, int x, int y)
{
    if (!image || !canvas)
        return;
    if (_alphaDialogBackgrounds)
        image->RawBlit(canvas, x, y);
    else
        image->Blit(canvas, x, y);
}
