/*
 * Keeps size, colour and blend as plain fields and makes surfaces from them on demand through
 * MakeSurface. Asking for GetSurface creates the full-size surface, which BlendOnto then prefers;
 * until that happens it tiles the strip. Code here calls Canvas::GetSurface by its qualified name
 * to look for the surface without creating it. Clear and SetBlend update the field and whichever
 * surfaces exist, so the two forms stay alike.
 */
#include "stage/FadeCanvas.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"

namespace {

void Fill(SDL_Surface* s, const Color& c)
{
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.GetR(), c.GetG(), c.GetB(), c.GetA()));
}

}  // namespace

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

FadeCanvas::~FadeCanvas()
{
    if (_strip) SDL_VideoWrapper::SDL_FreeSurface(_strip);
}

SDL_Surface* FadeCanvas::MakeSurface(int h)
{
    if (_w <= 0 || h <= 0) return nullptr;
    // No alpha mask: with one the layer would blend its per-pixel alpha
    // instead of the per-surface value and show solid colour.
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(0, _w, h, _bitsPerPixel, _rMask, _gMask, _bMask, 0);
    if (!s) return nullptr;
    Fill(s, _color);
    SDL_SetAlpha(s, SDL_SRCALPHA, Uint8(_blend));
    return s;
}

SDL_Surface* FadeCanvas::GetSurface()
{
    if (SDL_Surface* s = Canvas::GetSurface()) return s;
    SDL_Surface* s = MakeSurface(_h);
    if (!s) return nullptr;
    SetSurface(s);
    SetHasSurfaceFlag(true);
    return s;
}

SDL_Surface* FadeCanvas::Strip()
{
    // A layer lower than kStripRows gets a strip of its own height.
    if (!_strip) _strip = MakeSurface(std::min(_h, kStripRows));
    return _strip;
}

void FadeCanvas::BlendOnto(Canvas& target, const Rectangle& r)
{
    if (SDL_Surface* whole = Canvas::GetSurface()) {
        target.Blit(r, whole, r);
        return;
    }
    // The part of r the layer covers, as a blit from the whole layer would
    // clip it.
    const int x0 = std::max<int>(r.x, 0);
    const int y0 = std::max<int>(r.y, 0);
    const int x1 = std::min<int>(r.x + r.w, _w);
    const int y1 = std::min<int>(r.y + r.h, _h);
    SDL_Surface* strip = x1 > x0 && y1 > y0 ? Strip() : nullptr;
    if (!strip) return;
    // With strips of 8 rows an area 20 high is covered by blits of 8, 8 and 4 rows.
    for (int y = y0; y < y1; y += strip->h) {
        const short rows = short(std::min(y1 - y, strip->h));
        const Rectangle to(short(x0), short(y), short(x1 - x0), rows);
        target.Blit(to, strip, Rectangle(short(x0), 0, short(x1 - x0), rows));
    }
}

bool FadeCanvas::Clear(const Color& c)
{
    _color = c;
    if (_strip) Fill(_strip, c);
    // Without full-size pixels storing the colour is enough and counts as success; MakeSurface
    // fills with it later.
    return !HasPixels() || Canvas::Clear(c);
}

void FadeCanvas::SetBlend(int alpha)
{
    _blend = std::clamp(alpha, 0, 255);
    if (_strip) SDL_SetAlpha(_strip, SDL_SRCALPHA, Uint8(_blend));
    if (SDL_Surface* s = Canvas::GetSurface()) {
        // SDL_SetAlpha takes the flags as a new setting, so RLE acceleration must be passed again
        // or it is lost.
        const Uint32 flags = SDL_SRCALPHA | (HasRLE() ? SDL_RLEACCEL : 0u);
        SDL_SetAlpha(s, flags, Uint8(_blend));
    }
}

void FadeCanvas::Release()
{
    if (_strip) {
        SDL_VideoWrapper::SDL_FreeSurface(_strip);
        _strip = nullptr;
    }
    SDL_Surface* s = Canvas::GetSurface();
    if (!s) return;
    // The base lets go of the surface before it is freed, so it never holds a dangling pointer.
    SetSurface(nullptr);
    SetHasSurfaceFlag(false);
    SDL_VideoWrapper::SDL_FreeSurface(s);
}
