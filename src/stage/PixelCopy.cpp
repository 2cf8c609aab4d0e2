/*
 * Moves raw pixel bytes straight through surface memory with memcpy and converts no colours. The
 * single-pixel calls test their coordinates first, while the block copy works out which part
 * exists in both surfaces, once for a plain block and row by row for a mirrored one. Rows are
 * reached through the pitch, since a row may take more bytes than its pixels.
 */
#include "stage/PixelCopy.h"

#include <algorithm>
#include <cstring>

bool PixelCopy::Inside(const SDL_Surface* s, int x, int y)
{
    return s && s->pixels && x >= 0 && y >= 0 && x < s->w && y < s->h;
}

Uint32 PixelCopy::Read(const SDL_Surface* s, int x, int y)
{
    if (!Inside(s, x, y)) return 0;
    const int bpp = s->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
    Uint32 value = 0;
    // At most the four bytes of value are filled; a 3-byte pixel leaves the fourth at zero.
    std::memcpy(&value, p, size_t(std::min(bpp, 4)));
    return value;
}

void PixelCopy::Write(SDL_Surface* s, int x, int y, Uint32 value)
{
    if (!Inside(s, x, y)) return;
    const int bpp = s->format->BytesPerPixel;
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * bpp;
    std::memcpy(p, &value, size_t(std::min(bpp, 4)));
}

bool PixelCopy::Copy(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy,
                     bool mirrorH, bool mirrorV)
{
    if (!src || !dst || !src->pixels || !dst->pixels) return false;
    const int bpp = src->format->BytesPerPixel;
    if (bpp != dst->format->BytesPerPixel) return false;
    if (!mirrorH && !mirrorV) {
        // The plain copy clips once and then copies whole rows: the common
        // case of every raw blit, where per-row work would cost more than
        // the short rows themselves.
        const int first = std::max({0, -sx, -dx});
        // With w 10, sx -2, dx 5, a source 20 wide and a destination 12 wide, first is 2 and last
        // is 7: source columns 0 to 4 go to columns 7 to 11.
        const int last = std::min({w, src->w - sx, dst->w - dx});
        const int top = std::max({0, -sy, -dy});
        const int bottom = std::min({h, src->h - sy, dst->h - dy});
        // A block wholly outside is a success with nothing to copy.
        if (first >= last || top >= bottom) return true;
        const size_t bytes = size_t((last - first) * bpp);
        const Uint8* sp = static_cast<const Uint8*>(src->pixels) + (sy + top) * src->pitch + (sx + first) * bpp;
        Uint8* dp = static_cast<Uint8*>(dst->pixels) + (dy + top) * dst->pitch + (dx + first) * bpp;
        for (int k = top; k < bottom; ++k, sp += src->pitch, dp += dst->pitch)
            std::memcpy(dp, sp, bytes);
        return true;
    }
    for (int k = 0; k < h; ++k) {
        const int srcRow = sy + k;
        const int dstRow = dy + (mirrorV ? h - 1 - k : k);
        if (srcRow < 0 || srcRow >= src->h || dstRow < 0 || dstRow >= dst->h) continue;
        const Uint8* sp = static_cast<const Uint8*>(src->pixels) + srcRow * src->pitch;
        Uint8* dp = static_cast<Uint8*>(dst->pixels) + dstRow * dst->pitch;
        // Columns j of the block whose source and destination both exist.
        int first = std::max({0, -sx, mirrorH ? dx + w - dst->w : -dx});
        // Mirrored, column j lands on dx + w - 1 - j, which must lie inside dst. With w 10 and dx
        // -3, j stops before 7, so columns 6 down to 0 are written.
        int last = std::min({w, src->w - sx, mirrorH ? dx + w : dst->w - dx});
        if (first >= last) continue;
        if (!mirrorH) {
            std::memcpy(dp + (dx + first) * bpp, sp + (sx + first) * bpp, size_t((last - first) * bpp));
            continue;
        }
        // The order of the pixels turns round, but the bytes within one pixel keep theirs, so each
        // is copied whole.
        for (int j = first; j < last; ++j)
            std::memcpy(dp + (dx + w - 1 - j) * bpp, sp + (sx + j) * bpp, size_t(bpp));
    }
    return true;
}
