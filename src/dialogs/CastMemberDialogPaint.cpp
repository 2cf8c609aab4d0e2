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
#include "stage/SurfaceZoom.h"
#include "stage/TextureMap.h"

namespace {

const Color kDefaultKey(254, 0, 254, 255);

// The part of source, drawn at at, that falls within dst's clip rectangle,
// in source's coordinates; empty when none does.
SDL_Rect DrawnPart(SDL_Surface* source, const SDL_Rect& at, SDL_Surface* dst)
{
    SDL_Rect clip;
    SDL_GetClipRect(dst, &clip);
    const int x0 = std::max(int(at.x), int(clip.x)), y0 = std::max(int(at.y), int(clip.y));
    const int x1 = std::min(int(at.x) + source->w, int(clip.x) + int(clip.w));
    const int y1 = std::min(int(at.y) + source->h, int(clip.y) + int(clip.h));
    if (x0 >= x1 || y0 >= y1)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{Sint16(x0 - at.x), Sint16(y0 - at.y), Uint16(x1 - x0), Uint16(y1 - y0)};
}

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
    std::vector<Uint32>().swap(_zoomPixels);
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
    MakePendingZoom();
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
    // The pixels of a put-off zoom go once the dialog is at its full size.
    if (!_scaledSurface && !_zoomPixels.empty())
        std::vector<Uint32>().swap(_zoomPixels);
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
    // Only the part within the area painted is drawn, and only it is faded.
    SDL_Rect part = DrawnPart(source, at, dst);
    if (part.w == 0) {
        target->SetClipRect(savedClip);
        return;
    }
    // SDL cannot add a surface alpha to per-pixel alpha: a copy with the
    // member's alpha applied is drawn instead. A surface without an alpha
    // channel carries the member's alpha as its surface alpha. The copy is
    // made afresh each paint, so the alpha is applied once however often it
    // is drawn.
    SDL_Surface* faded = nullptr;
    SDL_Surface* made = nullptr;
    if (GetAlpha() != 255 && source->format->Amask != 0) {
        faded = FadedCopy(source, part);
        if (!faded) {
            MakePendingZoom();
            TextureMap map;
            faded = made = map.DrawColorOrAlpha(GetAlpha() + 1, source, TextureMap::kFade);
        }
    } else {
        ReleaseFadedCopy();
        MakePendingZoom();
        if (source == _scaledSurface && source->format->Amask == 0)
            SDL_SetAlpha(source, GetAlpha() == 255 ? 0 : SDL_SRCALPHA, Uint8(GetAlpha()));
    }
    at.x = Sint16(at.x + part.x);
    at.y = Sint16(at.y + part.y);
    SDL_VideoWrapper::SDL_BlitSurfaceWrapper(faded ? faded : source, &part, dst, &at);
    if (made)
        SDL_VideoWrapper::SDL_FreeSurface(made);
    target->SetClipRect(savedClip);
}

SDL_Surface* CastMemberDialog::FadedCopy(SDL_Surface* source, const SDL_Rect& part)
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
    // A zoom still to be made is made for the part alone, faded as it is
    // made: the same pixels as the zoom faded afterwards.
    if (_zoomPending && source == _scaledSurface && _canvas) {
        Uint8 table[256];
        SurfaceZoom::FadeTable(GetAlpha(), table);
        if (SurfaceZoom::ZoomPart(_canvas->GetSurface(), source->w, source->h, part, kept, 0, 0, table))
            return kept;
        MakePendingZoom();
    }
    return TextureMap::FadeInto(GetAlpha() + 1, source, kept, part) ? kept : nullptr;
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
        MakePendingZoom();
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
    SDL_Surface* face = _canvas ? _canvas->GetSurface() : nullptr;
    if (face && face->format->BytesPerPixel == 4 && face->format->Amask != 0 && rotation == 0.0f && smooth &&
        !HasImageTransform()) {
        const int w = SurfaceZoom::ZoomedLength(face->w, x);
        const int h = SurfaceZoom::ZoomedLength(face->h, y);
        // Kept as large as the face with room for an overshoot, so a scale
        // a frame does not ask for new pixels each frame; pages never
        // written cost no memory.
        const size_t wanted = size_t(w) * size_t(h);
        if (_zoomPixels.size() < wanted)
            _zoomPixels.resize(std::max(wanted, size_t(face->w + face->w / 16) * size_t(face->h + face->h / 16)));
        const SDL_PixelFormat* f = face->format;
        SDL_Surface* zoom = SDL_VideoWrapper::SDL_CreateRGBSurfaceFrom(_zoomPixels.data(), w, h, 32, w * 4, f->Rmask,
                                                                       f->Gmask, f->Bmask, f->Amask);
        if (zoom) {
            _zoomPending = true;
            return zoom;
        }
    }
    _zoomPending = false;
    return _canvas && _canvas->GetSurface() ? _canvas->SuperZoomSurface(rotation, x, y, smooth, nullptr) : nullptr;
}

SDL_Surface* CastMemberDialog::GetScaledSurface() const
{
    MakePendingZoom();
    return _scaledSurface;
}

void CastMemberDialog::MakePendingZoom() const
{
    if (!_zoomPending)
        return;
    _zoomPending = false;
    if (!_scaledSurface || !_canvas)
        return;
    const SDL_Rect whole = {0, 0, Uint16(_scaledSurface->w), Uint16(_scaledSurface->h)};
    SurfaceZoom::ZoomPart(_canvas->GetSurface(), _scaledSurface->w, _scaledSurface->h, whole, _scaledSurface, 0, 0);
}

void CastMemberDialog::DeleteIfNotPrimarySurface(SDL_Surface* surface)
{
    if (!surface || (_canvas && surface == _canvas->GetSurface()))
        return;
    if (surface == _scaledSurface)
        _zoomPending = false;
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
