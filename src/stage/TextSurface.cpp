/*
 * Renders a line of text twice through SDL_ttf and keeps one copy untouched as the source for the
 * other, which is drawn. SetAlpha recomputes the drawn copy's alpha from the source and fades the
 * drop shadow in step. CreateDropShadow takes the shadow's shape from the source, so an earlier
 * fade does not affect it. Both copies exist or neither does, and without them nothing is drawn
 * and no shadow is made.
 */
#include "stage/TextSurface.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>

#include "core/Application.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/Font.h"
#include "stage/PixelCopy.h"
#include "stage/SurfaceLock.h"

namespace {

SDL_Surface* Render(const wstring16& text, Font* font, Color& c)
{
    if (!font || !font->GetRawFont()) {
        // Sets SDL's error text itself, because the constructor logs SDL_GetError when a rendering
        // is missing.
        SDL_SetError("no font open");
        return nullptr;
    }
    // UTF-16 units are exactly what SDL_ttf's UNICODE calls take.
    return TTF_RenderUNICODE_Blended(font->GetRawFont(), reinterpret_cast<const Uint16*>(text.c_str()), c);
}

// The alpha mask is required because fading and the shadow both read coverage from the alpha
// channel.
bool Is32(const SDL_Surface* s)
{
    return s && s->pixels && s->format->BytesPerPixel == 4 && s->format->Amask != 0;
}

}  // namespace

TextSurface::TextSurface(const wstring16& text, Font* font, Color& c, int alpha, int)
{
    SetName(u"Text Surface");
    if (text.empty()) {
        DebugVar2(1, u"TextSurface called with empty wstring.");
        return;
    }
    _textSurfaceOrig = Render(text, font, c);
    _textSurface = Render(text, font, c);
    if (!Is32(_textSurfaceOrig) || !Is32(_textSurface)) {
        DebugVar2(-1, u"_textSurfaceOrig or _textSurface is NULL, GetError returns: %ls",
                  C2W(SDL_GetError()));
        Debug::DebugFlush();
        // Freed with SDL's own call, as the copies go through AddToClassCount further down, once
        // both are known to be usable.
        if (_textSurfaceOrig) SDL_FreeSurface(_textSurfaceOrig);
        if (_textSurface) SDL_FreeSurface(_textSurface);
        _textSurfaceOrig = _textSurface = nullptr;
        return;
    }
    SDL_VideoWrapper::AddToClassCount(_textSurfaceOrig);
    SDL_VideoWrapper::AddToClassCount(_textSurface);
    _srcRect.Set(0, 0, short(_textSurface->w), short(_textSurface->h));
    _dstRect = _srcRect;
    if (alpha < 255) SetAlpha(alpha);
}

TextSurface::~TextSurface()
{
    SDL_VideoWrapper::SDL_FreeSurface(_textSurfaceOrig);
    SDL_VideoWrapper::SDL_FreeSurface(_textSurface);
    FreeDropShadow();
}

void TextSurface::FreeDropShadow()
{
    SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
    _dropShadow = nullptr;
}

void TextSurface::Blit(Canvas* dest, int x, int y)
{
    if (!dest || !_textSurface) return;
    // An origin set through DstRect() is added to x and y, so the rectangle is moved and moved
    // back, not overwritten.
    _dstRect.Offset(short(x), short(y));
    dest->Blit(_dstRect, _textSurface, _srcRect);
    _dstRect.Offset(short(-x), short(-y));
}

void TextSurface::SetAlpha(int alpha)
{
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == _alpha) return;
    _alpha = alpha;
    if (_dropShadow) {
        const SDL_PixelFormat* f = _dropShadow->format;
        const Uint32 cmask = f->Rmask | f->Gmask | f->Bmask;
        // The two alphas multiply: text alpha 128 over shadow alpha 100 gives 128 * 100 / 255 =
        // 50.
        const Uint32 shadowAlpha = Uint32(alpha * _dropShadowAlpha / 255);
        // The colour key asks for run-length encoding, which SDL may apply when the shadow is
        // drawn; the lock gives back plain pixels to edit.
        SurfaceLock lock(_dropShadow);
        for (int y = 0; y < _dropShadow->h; ++y) {
            Uint32* row = PixelCopy::Row32(_dropShadow, y);
            for (int x = 0; x < _dropShadow->w; ++x)
                if ((row[x] & cmask) != (_shadowSkip & cmask)) row[x] = (row[x] & cmask) | (shadowAlpha << 24);
        }
    }
    if (!_textSurface) return;
    const SDL_PixelFormat* f = _textSurfaceOrig->format;
    SurfaceLock lockOrig(_textSurfaceOrig);
    SurfaceLock lockText(_textSurface);
    for (int y = 0; y < _textSurfaceOrig->h; ++y) {
        const Uint32* from = PixelCopy::Row32(_textSurfaceOrig, y);
        Uint32* to = PixelCopy::Row32(_textSurface, y);
        for (int x = 0; x < _textSurfaceOrig->w; ++x) {
            // Source coverage 200 at alpha 128 becomes 100. Uncovered pixels are alike in both
            // copies and stay as they are.
            const Uint32 a = (from[x] & f->Amask) >> f->Ashift;
            if (a == 0) continue;
            to[x] = (from[x] & ~f->Amask) | (((Uint32(alpha) * a / 255) << f->Ashift) & f->Amask);
        }
    }
}

Color TextSurface::GetColorKey()
{
    Color c;
    if (_textSurfaceOrig)
        SDL_GetRGB(_textSurfaceOrig->format->colorkey, _textSurfaceOrig->format, &c.R(), &c.G(), &c.B());
    c.SetA(255);
    return c;
}

SDL_Surface* TextSurface::CreateDropShadow(Color& c, int alpha)
{
    if (!_textSurfaceOrig) return nullptr;
    // The old shadow goes before the switch is checked, so a call with drop shadows off still
    // removes it. Pointers returned by earlier calls are dead from here.
    FreeDropShadow();
    if (!Application::DropShadowsAllowed()) return nullptr;
    alpha = std::clamp(alpha, 0, 255);
    _dropShadowAlpha = alpha;
    c.SetA(Color::uchar(alpha));
    const SDL_PixelFormat* f = _textSurfaceOrig->format;
    SDL_Surface* shadow = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, _textSurfaceOrig->w,
                                                                 _textSurfaceOrig->h, f->BitsPerPixel, f->Rmask,
                                                                 f->Gmask, f->Bmask, 0xFF000000);
    if (!shadow) return nullptr;
    {
        SurfaceLock lockOrig(_textSurfaceOrig);
        SurfaceLock lockShadow(shadow);
        const Uint32 colour = SDL_MapRGBA(shadow->format, c.GetR(), c.GetG(), c.GetB(), 0);
        _shadowSkip = SDL_MapRGBA(shadow->format, 255, 255, 255, 0);
        for (int y = 0; y < shadow->h; ++y) {
            const Uint32* from = PixelCopy::Row32(_textSurfaceOrig, y);
            Uint32* to = PixelCopy::Row32(shadow, y);
            // A coverage of 1 counts as much as 255, which gives the hard edge.
            for (int x = 0; x < shadow->w; ++x)
                to[x] = (from[x] & f->Amask) != 0 ? colour | (Uint32(alpha) << 24) : _shadowSkip;
        }
    }
    SDL_SetColorKey(shadow, SDL_SRCCOLORKEY | SDL_RLEACCEL, _shadowSkip);
    _dropShadow = shadow;
    return shadow;
}
