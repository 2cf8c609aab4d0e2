// Canvas pixel effects: drop shadows, alpha, per-pixel alpha scaling, frame
// copies, rotation and zoom, and the small pixel passes.
#include <SDL/SDL_rotozoom.h>

#include <algorithm>

#include "core/Application.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/PixelCopy.h"
#include "stage/SurfaceLock.h"
#include "stage/SurfaceZoom.h"

namespace {

int ClampByte(int v)
{
    return std::clamp(v, 0, 255);
}

Uint32 AlphaOf(Uint32 pixel, const SDL_PixelFormat* f)
{
    return ((pixel & f->Amask) >> f->Ashift) << f->Aloss;
}

Uint32 WithAlpha(Uint32 pixel, const SDL_PixelFormat* f, Uint32 alpha)
{
    return (pixel & ~f->Amask) | (((alpha >> f->Aloss) << f->Ashift) & f->Amask);
}

Uint32 ColorMask(const SDL_PixelFormat* f)
{
    return f->Rmask | f->Gmask | f->Bmask;
}

bool Is32(const SDL_Surface* s)
{
    return s && s->pixels && s->format->BytesPerPixel == 4;
}

}  // namespace

void Canvas::DeleteDropShadow()
{
    SDL_VideoWrapper::SDL_FreeSurface(_dropShadow);
    _dropShadow = nullptr;
    _dropShadowPerPixel = false;
}

void Canvas::ReleaseShadowRoom()
{
    DeleteDropShadow();
    _shadowPixels.reset();
    _shadowCapacity = 0;
    _lastShadowPixels = 0;
}

SDL_Surface* Canvas::CreateDropShadow(Color& c, int alpha)
{
    DeleteDropShadow();
    if (!Application::DropShadowsAllowed()) return nullptr;
    SDL_Surface* source = _dropShadowSource ? _dropShadowSource : _surface;
    if (!source) return nullptr;
    alpha = ClampByte(alpha);
    _dropShadowAlpha = alpha;
    c.SetA(Color::uchar(alpha));
    if (_surface && _surface->format->BitsPerPixel == 16) return CreateDropShadow16(c, alpha);
    if (!Is32(source)) return nullptr;

    const SDL_PixelFormat* sf = source->format;
    const bool perPixel = sf->Amask != 0;
    SDL_Surface* shadow = CreateShadowSurface32(source, perPixel);
    if (!shadow) return nullptr;
    {
        SurfaceLock lockSource(source);
        SurfaceLock lockShadow(shadow);
        const Uint32 cmask = ColorMask(sf);
        const Uint32 key = SDL_MapRGB(source->format, c.GetR(), c.GetG(), c.GetB()) & cmask;
        const Uint32 first = PixelCopy::Read(source, 0, 0) & cmask;
        for (int y = 0; y < source->h; ++y) {
            const Uint32* sp = PixelCopy::Row32(source, y);
            Uint32* dp = PixelCopy::Row32(shadow, y);
            for (int x = 0; x < source->w; ++x) {
                const Uint32 p = sp[x];
                if (perPixel)
                    dp[x] = WithAlpha(key, sf, AlphaOf(p, sf) * Uint32(alpha) / 255);
                else
                    dp[x] = (p & cmask) == first ? 0 : key | (Uint32(alpha) << 24);
            }
        }
    }
    _dropShadow = shadow;
    _dropShadowPerPixel = perPixel;
    return shadow;
}

SDL_Surface* Canvas::CreateShadowSurface32(SDL_Surface* source, bool perPixel)
{
    const SDL_PixelFormat* sf = source->format;
    const size_t n = size_t(source->w) * size_t(source->h);
    // A member shrinking (a preview settling small on its card) makes
    // ever smaller shadows: once the room is more than kShrinkRoom times
    // what it needs, it is made again at the size needed, so a member at
    // rest holds shadow pixels near its own shadow's size, not its
    // largest's. Only a shadow no larger than the last counts as shrinking:
    // a member growing keeps the room it was given.
    constexpr size_t kShrinkRoom = 4;
    const bool shrinking = n <= _lastShadowPixels && n > 0 && _shadowCapacity > kShrinkRoom * n;
    _lastShadowPixels = n;
    if (_shadowCapacity < n || shrinking) {
        // A member popping in grows its shadow every frame: room for its
        // own size at once, and a quarter more past it, spares it a new
        // buffer each frame. Every pixel is written before it is read:
        // nothing is kept.
        const size_t own = _surface ? size_t(_surface->w) * size_t(_surface->h) : 0;
        const size_t room = n <= own && !shrinking ? own : n + n / 4;
        _shadowPixels.reset();
        _shadowPixels.reset(new Uint32[room]);
        _shadowCapacity = room;
    }
    SDL_Surface* shadow = SDL_VideoWrapper::SDL_CreateRGBSurfaceFrom(
        _shadowPixels.get(), source->w, source->h, 32, source->w * 4, sf->Rmask, sf->Gmask, sf->Bmask,
        perPixel ? sf->Amask : 0xFF000000);
    // A soft shadow blends as a converted copy of its source would: with
    // the source's blend flags.
    if (shadow && perPixel && (source->flags & SDL_SRCALPHA))
        SDL_SetAlpha(shadow, source->flags & (SDL_SRCALPHA | SDL_RLEACCELOK), sf->alpha);
    return shadow;
}

SDL_Surface* Canvas::CreateDropShadow16(Color&, int alpha)
{
    if (!_surface || _surface->format->BitsPerPixel != 16) return nullptr;
    const SDL_PixelFormat* f = _surface->format;
    SDL_Surface* shadow =
        SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, _surface->w, _surface->h, 16, f->Rmask, f->Gmask,
                                               f->Bmask, 0);
    if (!shadow) return nullptr;
    Uint32 first;
    {
        SurfaceLock lockSurface(_surface);
        SurfaceLock lockShadow(shadow);
        first = PixelCopy::Read(_surface, 0, 0);
        for (int y = 0; y < _surface->h; ++y)
            for (int x = 0; x < _surface->w; ++x)
                PixelCopy::Write(shadow, x, y, PixelCopy::Read(_surface, x, y) == first ? first : 0);
    }
    Uint8 r, g, b;
    SDL_GetRGB(first, f, &r, &g, &b);
    SDL_SetColorKey(shadow, SDL_SRCCOLORKEY, SDL_MapRGB(shadow->format, r, g, b));
    SDL_SetAlpha(shadow, SDL_SRCALPHA, Uint8(ClampByte(alpha)));
    _shadowSkip = SDL_MapRGB(shadow->format, 255, 255, 255);
    _dropShadow = shadow;
    _dropShadowAlpha = ClampByte(alpha);
    return shadow;
}

void Canvas::SetAlpha(int alpha)
{
    if (!_surface) return;
    alpha = ClampByte(alpha);
    _alpha = alpha;
    const Uint32 rle = HasRLE() ? SDL_RLEACCEL : 0;
    SDL_SetAlpha(_surface, SDL_SRCALPHA | rle, Uint8(alpha));
    if (!_dropShadow) return;
    const Uint32 shadowAlpha = Uint32(alpha * _dropShadowAlpha / 255);
    if (_dropShadow->format->BitsPerPixel == 16) {
        SDL_SetAlpha(_dropShadow, SDL_SRCALPHA | rle, Uint8(shadowAlpha));
        return;
    }
    if (!Is32(_dropShadow)) return;
    SDL_Surface* source = _dropShadowSource ? _dropShadowSource : _surface;
    // A shadow with soft edges is faded from its source's alpha, so that
    // its transparent surround stays transparent; a hard shadow takes one
    // alpha on every pixel that is not the skip colour.
    const bool followSource = _dropShadowPerPixel && Is32(source) && source->format->Amask != 0 &&
                              source->w == _dropShadow->w && source->h == _dropShadow->h;
    SurfaceLock lockShadow(_dropShadow);
    SurfaceLock lockSource(followSource ? source : nullptr);
    const SDL_PixelFormat* f = _dropShadow->format;
    const Uint32 cmask = ColorMask(f);
    const Uint32 hardAlphaMask = f->Amask ? f->Amask : 0xFF000000;
    for (int y = 0; y < _dropShadow->h; ++y) {
        Uint32* dp = PixelCopy::Row32(_dropShadow, y);
        const Uint32* sp = followSource ? PixelCopy::Row32(source, y) : nullptr;
        for (int x = 0; x < _dropShadow->w; ++x) {
            if (followSource) {
                dp[x] = WithAlpha(dp[x], f, AlphaOf(sp[x], source->format) * shadowAlpha / 255);
            } else if ((dp[x] & cmask) != _shadowSkip) {
                dp[x] = (dp[x] & ~hardAlphaMask) | ((shadowAlpha << 24) & hardAlphaMask);
            }
        }
    }
}

void Canvas::TransformPerPixelAlpha(Canvas* c)
{
    if (!c) return;
    const int factor = c->GetPerPixelAlpha();
    SDL_Surface* s = c->GetSurface();
    if (factor < 0 || factor > 254 || !Is32(s) || s->format->Amask == 0) return;
    SurfaceLock lock(s);
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = PixelCopy::Row32(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = AlphaOf(row[x], f);
            if (a > 0) row[x] = WithAlpha(row[x], f, Uint32(factor) * a / 255);
        }
    }
}

bool Canvas::CopyFrame(SDL_Rect* r, Canvas* dest, bool mirrorH, bool mirrorV)
{
    if (!mirrorH && !mirrorV) return CopyFrameNoMirror(r, dest);
    return CopyFrameBlock(r, dest, mirrorH, mirrorV);
}

bool Canvas::CopyFrameNoMirror(SDL_Rect* r, Canvas* dest)
{
    return CopyFrameBlock(r, dest, false, false);
}

bool Canvas::CopyFrameBlock(SDL_Rect* r, Canvas* dest, bool mirrorH, bool mirrorV)
{
    if (!r || !dest || !_surface || !dest->GetSurface()) return false;
    SDL_Surface* d = dest->GetSurface();
    bool copied;
    {
        SurfaceLock lockS(_surface);
        SurfaceLock lockD(d);
        // The frame canvas's width decides how much of each row is taken.
        copied = PixelCopy::Copy(_surface, r->x, r->y, d->w, r->h, d, 0, 0, mirrorH, mirrorV);
    }
    if (dest->GetPerPixelAlpha() != 255) TransformPerPixelAlpha(dest);
    return copied;
}

bool Canvas::CopyFrameInto(SDL_Rect* r, Canvas* dest, int x, int y)
{
    if (!r || !dest || !_surface || !dest->GetSurface()) return false;
    SDL_Surface* d = dest->GetSurface();
    SurfaceLock lockS(_surface);
    SurfaceLock lockD(d);
    return PixelCopy::Copy(_surface, r->x, 0, r->w, r->h, d, x, y, false, false);
}

namespace {

// The zoom library makes its surfaces with spare rows below the picture and
// then shortens them, leaving the clip rectangle over those rows: a fill or
// blit clipped by it (such as the one that unpacks a run-length encoded
// surface) would write past the pixels. The clip is set to the picture.
SDL_Surface* Fitted(SDL_Surface* s)
{
    if (s) SDL_SetClipRect(s, nullptr);
    return s;
}

}  // namespace

SDL_Surface* Canvas::SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth, SDL_Surface* s)
{
    if (!s) s = _surface;
    if (!s) return nullptr;
    // The zoom of a picture in a format without alpha drops its colour key:
    // its transparent parts would show as a box of the key colour. The key
    // is set again on the result, and such a picture is zoomed without
    // smoothing, which would blend the key colour into its edges.
    const bool keyed = (s->flags & SDL_SRCCOLORKEY) && s->format->Amask == 0 && s->format->BytesPerPixel == 4;
    const int smoothing = smooth && !keyed ? SMOOTHING_ON : SMOOTHING_OFF;
    // A smoothed zoom of a picture with its own alpha, not turned, is made
    // by the engine's own scaler (the same picture but for rounding, in
    // less than half the time): the growing and shrinking members zoom a
    // picture a frame.
    if (angle == 0.0f && smoothing == SMOOTHING_ON && s->format->BytesPerPixel == 4 && s->format->Amask != 0 &&
        zoomX > 0.0f && zoomY > 0.0f)
        if (SDL_Surface* zoomed = SurfaceZoom::Zoom(s, zoomX, zoomY))
            return zoomed;
    SDL_Surface* result = nullptr;
    // Unsmoothed and not turned (a keyed board preview flying to its place),
    // the same pixels come from the engine's own copy of the library's
    // sampling, which copies repeated rows whole.
    if (angle == 0.0f && smoothing == SMOOTHING_OFF && s->format->BytesPerPixel == 4)
        result = SurfaceZoom::ZoomNearest(s, zoomX, zoomY);
    if (!result && zoomX == zoomY) {
        result = Fitted(SDL_VideoWrapper::AddToClassCount(rotozoomSurface(s, angle, zoomX, smoothing)));
    } else if (!result) {
        result = Fitted(SDL_VideoWrapper::AddToClassCount(zoomSurface(s, zoomX, zoomY, smoothing)));
        if (angle != 0.0f && result) {
            SDL_Surface* turned =
                Fitted(SDL_VideoWrapper::AddToClassCount(rotozoomSurface(result, angle, 1.0, smoothing)));
            SDL_VideoWrapper::SDL_FreeSurface(result);
            result = turned;
        }
    }
    if (keyed && result && result->format->Amask == 0)
        SDL_SetColorKey(result, SDL_SRCCOLORKEY, s->format->colorkey);
    // A picture with its own alpha needs no key, and the zoom's keyed RLE
    // would fill its transparent pixels with the key colour when it is next
    // locked (a dark box behind a scaled dialog and in its shadow).
    if (result && result->format->Amask != 0 && (result->flags & SDL_SRCCOLORKEY))
        SDL_SetColorKey(result, 0, 0);
    return result;
}

void Canvas::ProcessToNoBlackSurface()
{
    if (!_surface || !_surface->pixels) return;
    SurfaceLock lock(_surface);
    const SDL_PixelFormat* f = _surface->format;
    for (int y = 0; y < _surface->h; ++y) {
        for (int x = 0; x < _surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(PixelCopy::Read(_surface, x, y), f, &r, &g, &b, &a);
            if (r < 10 && g < 10 && b < 10) PixelCopy::Write(_surface, x, y, SDL_MapRGBA(f, 10, 10, 10, a));
        }
    }
}

void Canvas::BurnInAlphaHole(SDL_Surface* s, int x, int y, int w, int h)
{
    if (!Is32(s)) return;
    const Uint32 alphaMask = s->format->Amask ? s->format->Amask : 0xFF000000;
    const int left = std::max(x, 0), right = std::min(x + w, s->w);
    const int top = std::max(y, 0), bottom = std::min(y + h, s->h);
    for (int row = top; row < bottom; ++row) {
        Uint32* p = PixelCopy::Row32(s, row);
        for (int col = left; col < right; ++col) p[col] &= ~alphaMask;
    }
}

bool Canvas::HasRLE()
{
    return _surface && (_surface->flags & (SDL_RLEACCEL | SDL_RLEACCELOK)) != 0;
}

void Canvas::SetRLE(bool on, SDL_Surface* s)
{
    if (!s) s = _surface;
    if (!s) return;
    const Uint32 rle = on ? SDL_RLEACCEL : 0;
    if (s->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(s, SDL_SRCCOLORKEY | rle, s->format->colorkey);
    else
        SDL_SetAlpha(s, SDL_SRCALPHA | rle, s->format->alpha);
}
