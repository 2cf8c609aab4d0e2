/*
 * Keeps one static record of the screen's size, borders and update count, and routes drawing
 * through it. Setting a mode fills in the offsets; the blit and fill wrappers then shift the
 * caller's rectangle by them before drawing. A blit first tries a plain row copy, then the
 * alpha-keeping blend when both surfaces have 8-bit alpha, and otherwise goes to SDL. The desktop
 * size has to be read before SDL sets its first mode, since the choice of borders rests on it.
 * Surfaces made through the wrapper are counted on creation and must be freed through it for the
 * count to balance.
 */
#include "core/SDL_VideoWrapper.h"

#include <algorithm>
#include <cstring>

int SDL_VideoWrapper::_desiredScreenX = 0;
int SDL_VideoWrapper::_desiredScreenY = 0;
int SDL_VideoWrapper::_wideScreenX = 0;
int SDL_VideoWrapper::_wideScreenY = 0;
int SDL_VideoWrapper::_wideScreenXOffset = 0;
int SDL_VideoWrapper::_wideScreenYOffset = 0;
bool SDL_VideoWrapper::_isWideScreenFormat = false;
bool SDL_VideoWrapper::_isDoubleBuffered = false;
int SDL_VideoWrapper::_forceStretch = 0;
// Starts switched on, so two surfaces with full 8-bit alpha are blended by SpecialAlphaBlitSurface
// unless told otherwise.
int SDL_VideoWrapper::_useSpecialAlphaBlit = 1;
SDL_Surface* SDL_VideoWrapper::_stored_LastVideoSurface = nullptr;
unsigned SDL_VideoWrapper::_updateRectCount = 0;
bool SDL_VideoWrapper::_embeddedInHost = false;
// While this is false, GetDesktopSize asks SDL again on each call.
bool SDL_VideoWrapper::_desktopKnown = false;
int SDL_VideoWrapper::_desktopW = 0;
int SDL_VideoWrapper::_desktopH = 0;
std::atomic<int> SDL_VideoWrapper::_surfaceCount{0};

namespace {

// One channel of a pixel as an 8-bit value.
inline Uint8 Channel(Uint32 pixel, Uint32 mask, Uint8 shift, Uint8 loss)
{
    // The loss shift scales a narrow channel up and leaves its low bits zero: a 5-bit 31 with loss
    // 3 becomes 248, not 255.
    return Uint8(((pixel & mask) >> shift) << loss);
}

// The reverse of Channel: takes 8-bit values and drops the low bits that the format cannot hold.
inline Uint32 Pack(const SDL_PixelFormat* f, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) | ((b >> f->Bloss) << f->Bshift) |
           ((a >> f->Aloss) << f->Ashift);
}

bool HasFullAlpha(const SDL_Surface* s)
{
    // A loss of 0 means that the alpha channel has all eight bits.
    return s->format->Amask != 0 && s->format->Aloss == 0;
}

bool IsByteLane(Uint32 mask)
{
    // A zero mask fails too, so a format without alpha takes the general path.
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}

// Both surfaces hold the same layout of four byte-wide channels: the
// blend can then work on all lanes of a pixel at once.
bool SameByteLanes(const SDL_PixelFormat* a, const SDL_PixelFormat* b)
{
    return a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask &&
           IsByteLane(a->Rmask) && IsByteLane(a->Gmask) && IsByteLane(a->Bmask) && IsByteLane(a->Amask);
}

// (d * (255 - a) + s * a) / 255 on the two lanes selected by 0x00FF00FF
// (shifted by 0 or 8), with the exact integer division.
inline Uint32 BlendLanes(Uint32 s, Uint32 d, Uint32 a)
{
    // Each lane's sum is at most 255 * 255 = 65025, which fits in 16 bits, so no lane carries into
    // its neighbour.
    Uint32 x = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * (255 - a);
    // Per lane this is (x + 1 + (x >> 8)) >> 8. With s = 200, d = 100, a = 128, x is 38300, and
    // (38300 + 1 + 149) >> 8 = 150, the same as 38300 / 255 rounded down.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The alpha-over blend of one pixel, as in the general path below. The
// alpha lane comes by value so that stores into the pixels cannot make the
// compiler reload it from the format.
inline Uint32 BlendSameLanes(Uint32 p, Uint32 q, Uint32 amask, unsigned ashift)
{
    const Uint32 a = (p & amask) >> ashift;
    if (a == 0) return q;
    if (a == 255) return p;
    // BlendLanes handles two bytes at a time, so the other two are moved down by 8 bits, blended
    // and moved back.
    const Uint32 mixed = BlendLanes(p, q, a) | (BlendLanes(p >> 8, q >> 8, a) << 8);
    const Uint32 da = (q & amask) >> ashift;
    // The blended alpha lane is thrown away for the larger of the two alphas, so drawing never
    // makes the destination more transparent.
    return (mixed & ~amask) | (std::max(a, da) << ashift);
}

}  // namespace

// A size that is not positive in both directions counts as unknown, so the next GetDesktopSize
// asks SDL.
void SDL_VideoWrapper::SetDesktopSize(int width, int height)
{
    _desktopW = width;
    _desktopH = height;
    _desktopKnown = width > 0 && height > 0;
}

void SDL_VideoWrapper::GetDesktopSize(int& width, int& height)
{
    if (!_desktopKnown) {
        // Before the first mode is set SDL reports the desktop here; later
        // it reports the mode, so the first answer is kept.
        const SDL_VideoInfo* info = ::SDL_GetVideoInfo();
        if (info && info->current_w > 0 && info->current_h > 0) SetDesktopSize(info->current_w, info->current_h);
    }
    width = _desktopW;
    height = _desktopH;
}

SDL_Surface* SDL_VideoWrapper::SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bpp,
                                                       unsigned flags)
{
    int desktopW = 0, desktopH = 0;
    // Must come before any call that sets a mode, because SDL then reports the mode in place of
    // the desktop.
    GetDesktopSize(desktopW, desktopH);
    if (_embeddedInHost) {
        // The same size again keeps the existing surface, its pixels and any pointers to it;
        // another size replaces it.
        if (_stored_LastVideoSurface && _stored_LastVideoSurface->w == width &&
            _stored_LastVideoSurface->h == height)
            return _stored_LastVideoSurface;
        SDL_FreeSurface(_stored_LastVideoSurface);
    }
    _desiredScreenX = _wideScreenX = width;
    _desiredScreenY = _wideScreenY = height;
    _isWideScreenFormat = false;
    _wideScreenXOffset = _wideScreenYOffset = 0;
    if (_embeddedInHost) {
        // The wrapper's own creator is called here, so the surface is counted. The alpha mask is
        // 0, which keeps blits onto it out of SpecialAlphaBlitSurface.
        _stored_LastVideoSurface =
            SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bpp, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        return _stored_LastVideoSurface;
    }
    // A window or a forced stretch uses exactly the size asked for; the offsets stay 0 and nothing
    // is shifted.
    if (!fullScreen || _forceStretch != 0) return AddToClassCount(::SDL_SetVideoMode(width, height, bpp, flags));

    int modeW = width, modeH = height;
    // An unknown desktop height counts as 4:3, which avoids dividing by zero and leads to no
    // borders.
    const float aspect = desktopH > 0 ? float(desktopW) / float(desktopH) : 4.0f / 3.0f;
    // A desktop smaller than the game cannot hold it between borders; the
    // display scales the game's own size instead.
    const bool fits = desktopW >= width && desktopH >= height;
    // For an 800x600 game, a 1920x1080 desktop (about 1.78) becomes the mode itself, while a
    // 1024x768 one (4:3) leaves the mode at 800x600.
    if (aspect != 4.0f / 3.0f && fits) {
        _isWideScreenFormat = true;
        modeW = desktopW;
        modeH = desktopH;
    }
    _wideScreenX = modeW;
    _wideScreenY = modeH;
    SDL_Surface* screen = ::SDL_SetVideoMode(modeW, modeH, bpp, flags);
    if (!screen) return nullptr;
    if (screen->w != _wideScreenX || screen->h != _wideScreenY) {
        // The display did not take the mode asked for: take what it gave.
        const int gotW = screen->w, gotH = screen->h;
        screen = ::SDL_SetVideoMode(gotW, gotH, bpp, flags);
        if (!screen) return nullptr;
        // Set even on a 4:3 desktop, because the surface now differs from the mode requested and
        // the game's area has to be placed inside it.
        _isWideScreenFormat = true;
        _wideScreenX = gotW;
        _wideScreenY = gotH;
    } else if (!_isWideScreenFormat) {
        return AddToClassCount(screen);
    }
    // For 800x600 inside 1920x1080 the offsets are (1920 - 800) / 2 = 560 and (1080 - 600) / 2 =
    // 240.
    _wideScreenXOffset = (_wideScreenX - _desiredScreenX) / 2;
    _wideScreenYOffset = (_wideScreenY - _desiredScreenY) / 2;
    return AddToClassCount(screen);
}

void SDL_VideoWrapper::RenderBorders(SDL_Surface* surface)
{
    if (!_isWideScreenFormat || !surface) return;
    // SDL_FillRect draws only inside the clip rectangle, which may exclude the borders, so it is
    // lifted for the fills and put back afterwards.
    SDL_Rect kept;
    ::SDL_GetClipRect(surface, &kept);
    ::SDL_SetClipRect(surface, nullptr);
    const Uint32 black = ::SDL_MapRGB(surface->format, 0, 0, 0);
    const int xo = _wideScreenXOffset, yo = _wideScreenYOffset;
    // Top, left, right and bottom. With offsets 560 and 240 on 1920x1080 the right band starts at
    // 1360, just where an 800-wide area that begins at 560 ends.
    SDL_Rect bands[4] = {
        {0, 0, Uint16(_wideScreenX), Uint16(yo)},
        {0, 0, Uint16(xo), Uint16(_wideScreenY)},
        {Sint16(_wideScreenX - xo), 0, Uint16(xo), Uint16(_wideScreenY)},
        {0, Sint16(_wideScreenY - yo), Uint16(_wideScreenX), Uint16(yo)},
    };
    // An offset of 0 in one direction gives empty bands, which are skipped.
    for (SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) ::SDL_FillRect(surface, &band, black);
    ::SDL_SetClipRect(surface, &kept);
}

void SDL_VideoWrapper::ShiftForBorders(SDL_Surface* dst, SDL_Rect* rect)
{
    // A null rectangle stands for the whole surface and has no position to shift.
    if (!_isWideScreenFormat || !rect || _isDoubleBuffered || !dst) return;
    // The screen is recognised by its size, not by its pointer.
    if (dst->w != _wideScreenX || dst->h != _wideScreenY) return;
    // With offsets 560 and 240 the game's (0, 0) becomes (560, 240). The caller's rectangle keeps
    // the shifted position, so it must be set afresh before it is used again.
    rect->x = Sint16(rect->x + _wideScreenXOffset);
    rect->y = Sint16(rect->y + _wideScreenYOffset);
}

int SDL_VideoWrapper::SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                             SDL_Rect* dstRect)
{
    // The shift comes first because both blits below clip against the final position. When
    // CopyOpaqueBlit declines, it leaves dstRect as it was, so the second blit starts from the
    // same place.
    ShiftForBorders(dst, dstRect);
    if (CopyOpaqueBlit(src, srcRect, dst, dstRect))
        return 0;
    return SDL_UpperBlit(src, srcRect, dst, dstRect);
}

namespace {

// The block a blit copies, clipped as SDL_UpperBlit clips: the source
// rectangle to the source surface (moving the destination with it), then
// to the destination's clip rectangle (moving the source with it).
struct BlitBlock {
    int sx, sy, dx, dy, w, h;
    // Clipping can push a size below zero, not just to it.
    bool Empty() const { return w <= 0 || h <= 0; }
};

BlitBlock ClipBlit(const SDL_Surface* src, const SDL_Rect* srcRect, const SDL_Surface* dst, const SDL_Rect* dstRect)
{
    // Only the position of dstRect counts; the size comes from the source.
    BlitBlock b{srcRect ? srcRect->x : 0, srcRect ? srcRect->y : 0, dstRect ? dstRect->x : 0,
                dstRect ? dstRect->y : 0, srcRect ? srcRect->w : src->w, srcRect ? srcRect->h : src->h};
    // A source x of -5 with width 20 becomes x 0 with width 15, and the destination moves right by
    // 5 so that the remaining pixels land where they would have.
    if (b.sx < 0) { b.w += b.sx; b.dx -= b.sx; b.sx = 0; }
    if (b.sy < 0) { b.h += b.sy; b.dy -= b.sy; b.sy = 0; }
    b.w = std::min(b.w, src->w - b.sx);
    b.h = std::min(b.h, src->h - b.sy);
    const SDL_Rect& clip = dst->clip_rect;
    // With the clip starting at 10 and the destination at 4, d is 6: the block loses 6 columns and
    // reading starts 6 further into the source.
    if (b.dx < clip.x) { const int d = clip.x - b.dx; b.w -= d; b.sx += d; b.dx = clip.x; }
    if (b.dy < clip.y) { const int d = clip.y - b.dy; b.h -= d; b.sy += d; b.dy = clip.y; }
    b.w = std::min(b.w, clip.x + clip.w - b.dx);
    b.h = std::min(b.h, clip.y + clip.h - b.dy);
    return b;
}

// What SDL_UpperBlit leaves in the destination rectangle.
void ReportBlock(const BlitBlock& b, SDL_Rect* dstRect)
{
    if (!dstRect)
        return;
    dstRect->x = Sint16(b.dx);
    dstRect->y = Sint16(b.dy);
    dstRect->w = Uint16(b.Empty() ? 0 : b.w);
    dstRect->h = Uint16(b.Empty() ? 0 : b.h);
}

// True when the pixels can be read and written directly, without locking the surface first.
bool PlainMemory(const SDL_Surface* s)
{
    return s->pixels && !s->locked && !SDL_MUSTLOCK(s) && (s->flags & SDL_HWSURFACE) == 0;
}

}  // namespace

bool SDL_VideoWrapper::CopyOpaqueBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect)
{
    if (!src || !dst || !PlainMemory(src) || !PlainMemory(dst))
        return false;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    // One-byte pixels are palette indices, and equal indices may mean different colours, so only
    // wider pixels with identical masks can be copied as bytes.
    if (sf->BytesPerPixel < 2 || sf->BitsPerPixel != df->BitsPerPixel || sf->BytesPerPixel != df->BytesPerPixel ||
        sf->Rmask != df->Rmask || sf->Gmask != df->Gmask || sf->Bmask != df->Bmask || sf->Amask != df->Amask)
        return false;
    if (src->flags & SDL_SRCCOLORKEY)
        return false;
    // Surface alpha blends unless it is fully opaque on a picture without
    // an alpha channel; a channel is blended whenever alpha is on.
    if ((src->flags & SDL_SRCALPHA) && (sf->Amask != 0 || sf->alpha != SDL_ALPHA_OPAQUE))
        return false;
    // SpecialAlphaBlitSurface blends such a pair whether or not SDL_SRCALPHA is set, so the flag
    // test above is not enough to rule it out.
    if (_useSpecialAlphaBlit != 0 && HasFullAlpha(src) && HasFullAlpha(dst))
        return false;
    const BlitBlock block = ClipBlit(src, srcRect, dst, dstRect);
    ReportBlock(block, dstRect);
    // A fully clipped blit counts as done, so the caller does not try it again.
    if (block.Empty())
        return true;
    const int sx = block.sx, sy = block.sy, dx = block.dx, dy = block.dy, w = block.w, h = block.h;
    const int bpp = sf->BytesPerPixel;
    const size_t bytes = size_t(w) * size_t(bpp);
    const Uint8* from = static_cast<const Uint8*>(src->pixels) + sy * src->pitch + sx * bpp;
    Uint8* into = static_cast<Uint8*>(dst->pixels) + dy * dst->pitch + dx * bpp;
    // Moving down by one row from the top would overwrite row 1 before it was read. memmove covers
    // the overlap within a single row.
    if (src == dst && from < into) {
        // Overlapping rows of one surface: copy from the bottom up.
        for (int row = h - 1; row >= 0; --row)
            std::memmove(into + row * dst->pitch, from + row * src->pitch, bytes);
        return true;
    }
    // Each pointer steps by its own surface's pitch, since the two may differ in width or padding.
    for (int row = 0; row < h; ++row, from += src->pitch, into += dst->pitch)
        std::memmove(into, from, bytes);
    return true;
}

int SDL_VideoWrapper::SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* rect, Uint32 color)
{
    // A null rectangle is not shifted, so it fills the whole surface, borders included.
    ShiftForBorders(dst, rect);
    return ::SDL_FillRect(dst, rect, color);
}

int SDL_VideoWrapper::SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                              SDL_Rect* dstRect)
{
    if (!src || !dst) return 1;
    // The loops below read whole 32-bit pixels, so other depths go to SDL. The result is 1 on this
    // path as well.
    if (src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) {
        ::SDL_UpperBlit(src, srcRect, dst, dstRect);
        return 1;
    }
    const BlitBlock block = ClipBlit(src, srcRect, dst, dstRect);
    ReportBlock(block, dstRect);
    const int sx = block.sx, sy = block.sy, dx = block.dx, dy = block.dy, w = block.w, h = block.h;
    if (w <= 0 || h <= 0) return 1;

    // Each flag records whether this call took the lock, so that the unlocks at the end match.
    // Locking comes before the pixel pointers are read, as they may only be valid while locked.
    const bool lockedSrc = SDL_MUSTLOCK(src) && ::SDL_LockSurface(src) == 0;
    const bool lockedDst = SDL_MUSTLOCK(dst) && ::SDL_LockSurface(dst) == 0;
    const SDL_PixelFormat* sf = src->format;
    const SDL_PixelFormat* df = dst->format;
    const bool lanes = SameByteLanes(sf, df);
    for (int row = 0; row < h; ++row) {
        // The pitch is in bytes, so the row is found on a byte pointer before the cast and the
        // column is added in pixels.
        const Uint32* sp =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (sy + row) * src->pitch) + sx;
        Uint32* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (dy + row) * dst->pitch) + dx;
        // With identical byte layouts a pixel is blended without unpacking its channels; the
        // result is the same as in the general loop.
        if (lanes) {
            const Uint32 amask = df->Amask;
            const unsigned ashift = df->Ashift;
            for (int col = 0; col < w; ++col) dp[col] = BlendSameLanes(sp[col], dp[col], amask, ashift);
            continue;
        }
        for (int col = 0; col < w; ++col) {
            const Uint32 p = sp[col];
            // A source without an alpha mask reads as alpha 0 here, which leaves the destination
            // untouched.
            const Uint32 a = Channel(p, sf->Amask, sf->Ashift, sf->Aloss);
            if (a == 0) continue;
            const Uint32 sr = Channel(p, sf->Rmask, sf->Rshift, sf->Rloss);
            const Uint32 sg = Channel(p, sf->Gmask, sf->Gshift, sf->Gloss);
            const Uint32 sb = Channel(p, sf->Bmask, sf->Bshift, sf->Bloss);
            if (a == 255) {
                dp[col] = Pack(df, sr, sg, sb, 255);
                continue;
            }
            const Uint32 q = dp[col];
            const Uint32 dr = Channel(q, df->Rmask, df->Rshift, df->Rloss);
            const Uint32 dg = Channel(q, df->Gmask, df->Gshift, df->Gloss);
            const Uint32 db = Channel(q, df->Bmask, df->Bshift, df->Bloss);
            const Uint32 da = Channel(q, df->Amask, df->Ashift, df->Aloss);
            // Colours are weighted by the source alpha alone. The alpha is the larger one: 128
            // over 255 stays 255, and 128 over 0 becomes 128.
            dp[col] = Pack(df, (dr * (255 - a) + sr * a) / 255, (dg * (255 - a) + sg * a) / 255,
                           (db * (255 - a) + sb * a) / 255, std::max(da, a));
        }
    }
    if (lockedDst) ::SDL_UnlockSurface(dst);
    if (lockedSrc) ::SDL_UnlockSurface(src);
    return 1;
}

int SDL_VideoWrapper::SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect)
{
    if (!src || !dst) return 0;
    // This path returns 1 where SDL returns 0 for success, so a nonzero result does not by itself
    // mean failure.
    if (_useSpecialAlphaBlit != 0 && HasFullAlpha(src) && HasFullAlpha(dst))
        return SpecialAlphaBlitSurface(src, srcRect, dst, dstRect);
    return ::SDL_UpperBlit(src, srcRect, dst, dstRect);
}

SDL_Surface* SDL_VideoWrapper::SDL_GetVideoSurface()
{
    // Null while embedded until the first mode has been set.
    if (_embeddedInHost) return _stored_LastVideoSurface;
    return ::SDL_GetVideoSurface();
}

bool SDL_VideoWrapper::IsScreen(SDL_Surface* surface)
{
    // The null test comes first because the stored surface is itself null outside a host.
    return surface && (surface == _stored_LastVideoSurface || surface == ::SDL_GetVideoSurface());
}

void SDL_VideoWrapper::SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects)
{
    // SDL only presents its own screen, and touches its video state even to
    // find that out; other surfaces never reach it.
    if (!IsScreen(surface)) return;
    // A negative count adds nothing. The embedded surface is counted but not passed on, as SDL
    // does not present it.
    _updateRectCount += unsigned(std::max(count, 0));
    if (surface != _stored_LastVideoSurface) ::SDL_UpdateRects(surface, count, rects);
}

void SDL_VideoWrapper::SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    if (!IsScreen(surface)) return;
    ++_updateRectCount;
    if (surface != _stored_LastVideoSurface) ::SDL_UpdateRect(surface, x, y, w, h);
}

int SDL_VideoWrapper::SDL_Flip(SDL_Surface* surface)
{
    if (!IsScreen(surface)) return -1;
    ++_updateRectCount;
    // The embedded surface has nothing to flip, so this reports success.
    if (surface == _stored_LastVideoSurface) return 0;
    return ::SDL_Flip(surface);
}

unsigned SDL_VideoWrapper::GetUpdateCount(bool reset)
{
    // Read before the reset, so the caller gets the updates counted since the last one.
    const unsigned count = _updateRectCount;
    if (reset) _updateRectCount = 0;
    return count;
}

SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 rMask,
                                                    Uint32 gMask, Uint32 bMask, Uint32 aMask)
{
    return AddToClassCount(::SDL_CreateRGBSurface(flags, width, height, depth, rMask, gMask, bMask, aMask));
}

// SDL uses the caller's pixel buffer without copying or freeing it, so the buffer must outlive the
// surface.
SDL_Surface* SDL_VideoWrapper::SDL_CreateRGBSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                                        Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask)
{
    return AddToClassCount(
        ::SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, pitch, rMask, gMask, bMask, aMask));
}

// Makes a new surface; the source still belongs to the caller and is freed separately.
SDL_Surface* SDL_VideoWrapper::SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* format, Uint32 flags)
{
    if (!src || !format) return nullptr;
    return AddToClassCount(::SDL_ConvertSurface(src, format, flags));
}

SDL_Surface* SDL_VideoWrapper::AddToClassCount(SDL_Surface* surface)
{
    // A failed creation passes through as null and is not counted.
    if (surface) ++_surfaceCount;
    return surface;
}

void SDL_VideoWrapper::SDL_FreeSurface(SDL_Surface* surface)
{
    if (!surface) return;
    --_surfaceCount;
    // Clears the stored pointer before the memory goes, so that IsScreen and SDL_GetVideoSurface
    // cannot meet a freed surface.
    if (surface == _stored_LastVideoSurface) _stored_LastVideoSurface = nullptr;
    ::SDL_FreeSurface(surface);
}
