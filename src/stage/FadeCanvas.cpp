#include "stage/FadeCanvas.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"

FadeCanvas::FadeCanvas(int w, int h, const SDL_PixelFormat* like, int blendAlpha)
    : Canvas(static_cast<SDL_Surface*>(nullptr)),
      _w(std::max(0, w)),
      _h(std::max(0, h)),
      _bitsPerPixel(like ? like->BitsPerPixel : 32),
      _rMask(like ? like->Rmask : 0x00ff0000u),
      _gMask(like ? like->Gmask : 0x0000ff00u),
      _bMask(like ? like->Bmask : 0x000000ffu),
      _blend(std::clamp(blendAlpha, 0, 255))
{
    SetName(u"fadeCanvas");
}

SDL_Surface* FadeCanvas::GetSurface()
{
    if (SDL_Surface* s = Canvas::GetSurface()) return s;
    if (_w <= 0 || _h <= 0) return nullptr;
    // No alpha mask: with one the layer would blend its per-pixel alpha
    // instead of the per-surface value and show solid colour.
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(0, _w, _h, _bitsPerPixel, _rMask, _gMask, _bMask, 0);
    if (!s) return nullptr;
    SetSurface(s);
    SetHasSurfaceFlag(true);
    Canvas::Clear(_color);
    SDL_SetAlpha(s, SDL_SRCALPHA, Uint8(_blend));
    return s;
}

bool FadeCanvas::Clear(const Color& c)
{
    _color = c;
    return !HasPixels() || Canvas::Clear(c);
}

void FadeCanvas::SetBlend(int alpha)
{
    _blend = std::clamp(alpha, 0, 255);
    if (SDL_Surface* s = Canvas::GetSurface()) {
        const Uint32 flags = SDL_SRCALPHA | (HasRLE() ? SDL_RLEACCEL : 0u);
        SDL_SetAlpha(s, flags, Uint8(_blend));
    }
}

void FadeCanvas::Release()
{
    SDL_Surface* s = Canvas::GetSurface();
    if (!s) return;
    SetSurface(nullptr);
    SetHasSurfaceFlag(false);
    SDL_VideoWrapper::SDL_FreeSurface(s);
}
