#include "stage/SurfaceZoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SDL_VideoWrapper.h"

namespace {

// Where each zoomed column (or row) samples the picture: the left pixel and
// the step to its right neighbour (0 on the last one), and the neighbour's
// weight in 1/65536. As the library does, the first to the last pixel are
// spread over the zoomed length less one in 16.16 steps, stopping at the
// last pixel.
struct Sample {
    int at;
    int next;
    int weight;
};

void Samples(int length, int zoomed, int from, int to, std::vector<Sample>& out)
{
    const int last = length - 1;
    const long long step = zoomed > 1 ? (long long)(65536.0 * double(last) / double(zoomed - 1)) : 0;
    const long long end = ((long long)length << 16) - 1;
    out.clear();
    for (int i = from; i < to; ++i) {
        const long long place = std::min(step * i, end);
        const int at = int(place >> 16);
        out.push_back(Sample{at, at < last ? 1 : 0, int(place & 0xffff)});
    }
}

bool Is32(const SDL_Surface* s)
{
    return s && s->format && s->format->BytesPerPixel == 4 && s->pixels;
}

// The four channels of a pixel in the four 16-bit lanes of a 64-bit number
// and back: a channel times a weight of at most 256 stays within its lane,
// so one multiplication weighs all four.
inline Uint64 Spread(Uint32 p)
{
    const Uint64 v = p;
    return (v | (v << 24)) & 0x00ff00ff00ff00ffull;
}

inline Uint32 Pack(Uint64 v)
{
    return Uint32(v | (v >> 24));
}

// The blend of two pixels, weight (in 1/65536) towards b; the weight is
// cut to 1/256, so a channel may lie a level or two off the library's.
inline Uint32 Mix(Uint32 a, Uint32 b, Uint32 weight)
{
    const Uint64 w = weight >> 8;
    return Pack(((Spread(a) * (256 - w) + Spread(b) * w) >> 8) & 0x00ff00ff00ff00ffull);
}

// One source row blended along the row at the zoomed columns.
void MixRow(const Uint32* row, const std::vector<Sample>& columns, Uint32* out)
{
    for (const Sample& c : columns)
        *out++ = Mix(row[c.at], row[c.at + c.next], Uint32(c.weight));
}

}  // namespace

int SurfaceZoom::ZoomedLength(int length, float zoom)
{
    return std::max(1, int(std::floor(double(length) * double(zoom) + 0.5)));
}

bool SurfaceZoom::ZoomPart(SDL_Surface* src, int w, int h, const SDL_Rect& part, SDL_Surface* dest, int offsetX,
                           int offsetY, const Uint8* alpha)
{
    if (!Is32(src) || !Is32(dest) || src->w <= 0 || src->h <= 0 || w <= 0 || h <= 0)
        return false;
    const SDL_PixelFormat* f = src->format;
    const SDL_PixelFormat* g = dest->format;
    if (f->Rmask != g->Rmask || f->Gmask != g->Gmask || f->Bmask != g->Bmask || f->Amask != g->Amask)
        return false;
    // The part within the zoomed picture and, at its place, within dest.
    const int x0 = std::max({int(part.x), 0, offsetX});
    const int y0 = std::max({int(part.y), 0, offsetY});
    const int x1 = std::min({int(part.x) + int(part.w), w, dest->w + offsetX});
    const int y1 = std::min({int(part.y) + int(part.h), h, dest->h + offsetY});
    if (x0 >= x1 || y0 >= y1)
        return true;
    thread_local std::vector<Sample> columns, rows;
    Samples(src->w, w, x0, x1, columns);
    Samples(src->h, h, y0, y1, rows);
    const Uint32 amask = f->Amask;
    const int ashift = f->Ashift;
    if (SDL_MUSTLOCK(src))
        SDL_LockSurface(src);
    if (SDL_MUSTLOCK(dest))
        SDL_LockSurface(dest);
    // Each source row is blended along once and serves the zoomed rows on
    // both sides of it: two blended rows are kept, and the one a zoomed row
    // still needs is never the one replaced.
    const Uint8* pixels = static_cast<const Uint8*>(src->pixels);
    const size_t n = columns.size();
    thread_local std::vector<Uint32> kept[2];
    kept[0].resize(n);
    kept[1].resize(n);
    int keptRow[2] = {-1, -1};
    auto blended = [&](int at, int spare) -> const Uint32* {
        for (int k = 0; k < 2; ++k)
            if (keptRow[k] == at)
                return kept[k].data();
        const int k = keptRow[0] == spare ? 1 : 0;
        MixRow(reinterpret_cast<const Uint32*>(pixels + size_t(at) * size_t(src->pitch)), columns, kept[k].data());
        keptRow[k] = at;
        return kept[k].data();
    };
    for (int y = y0; y < y1; ++y) {
        const Sample& r = rows[size_t(y - y0)];
        const Uint32* top = blended(r.at, r.at + r.next);
        const Uint32* bottom = r.next ? blended(r.at + r.next, r.at) : top;
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dest->pixels) + (y - offsetY) * dest->pitch) +
                      (x0 - offsetX);
        // Between the two rows the weight is the same for every pixel: the
        // channels are blended as bytes, which the compiler does many at once.
        // Both passes cut the weights to 1/256, as Mix does.
        const unsigned w = unsigned(r.weight) >> 8;
        const Uint8* t = reinterpret_cast<const Uint8*>(top);
        const Uint8* b = reinterpret_cast<const Uint8*>(bottom);
        Uint8* o = reinterpret_cast<Uint8*>(out);
        for (size_t i = 0; i < n * 4; ++i)
            o[i] = Uint8((unsigned(t[i]) * (256 - w) + unsigned(b[i]) * w) >> 8);
        if (alpha && amask) {
            for (size_t i = 0; i < n; ++i)
                out[i] = (out[i] & ~amask) | (Uint32(alpha[(out[i] & amask) >> ashift]) << ashift);
        }
    }
    if (SDL_MUSTLOCK(dest))
        SDL_UnlockSurface(dest);
    if (SDL_MUSTLOCK(src))
        SDL_UnlockSurface(src);
    return true;
}

SDL_Surface* SurfaceZoom::MakeZoomed(SDL_Surface* src, float zoomX, float zoomY)
{
    const int w = ZoomedLength(src->w, zoomX);
    const int h = ZoomedLength(src->h, zoomY);
    const SDL_PixelFormat* f = src->format;
    return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

SDL_Surface* SurfaceZoom::Zoom(SDL_Surface* src, float zoomX, float zoomY)
{
    if (!Is32(src))
        return nullptr;
    SDL_Surface* made = MakeZoomed(src, zoomX, zoomY);
    if (!made)
        return nullptr;
    const int w = made->w;
    const int h = made->h;
    const SDL_Rect whole = {0, 0, Uint16(w), Uint16(h)};
    ZoomPart(src, w, h, whole, made, 0, 0);
    return made;
}

bool SurfaceZoom::ZoomInto(SDL_Surface* src, float zoomX, float zoomY, SDL_Surface* dest)
{
    if (!Is32(src) || !Is32(dest) || (dest->flags & SDL_RLEACCEL))
        return false;
    const int w = ZoomedLength(src->w, zoomX);
    const int h = ZoomedLength(src->h, zoomY);
    if (dest->w != w || dest->h != h || dest->pitch != w * 4)
        return false;
    const SDL_Rect whole = {0, 0, Uint16(w), Uint16(h)};
    if (!ZoomPart(src, w, h, whole, dest, 0, 0))
        return false;
    // As a new surface of that format has them: blended by its own alpha,
    // drawn whole.
    SDL_SetAlpha(dest, dest->format->Amask ? SDL_SRCALPHA : 0, 255);
    SDL_SetClipRect(dest, nullptr);
    return true;
}

SDL_Surface* SurfaceZoom::ZoomNearest(SDL_Surface* src, float zoomX, float zoomY)
{
    if (!Is32(src) || src->w <= 0 || src->h <= 0 || !(zoomX > 0.0f) || !(zoomY > 0.0f))
        return nullptr;
    SDL_Surface* made = MakeZoomed(src, zoomX, zoomY);
    if (!made)
        return nullptr;
    const int w = made->w;
    const int h = made->h;
    // The library's steps: the picture's length over the zoomed length in
    // 16.16 (worked out in single precision), each place kept below the
    // picture's end.
    const long long stepX = (long long)(65536.0 * double(float(src->w) / float(w)));
    const long long stepY = (long long)(65536.0 * double(float(src->h) / float(h)));
    const long long endX = ((long long)src->w << 16) - 1;
    const long long endY = ((long long)src->h << 16) - 1;
    thread_local std::vector<int> columns;
    columns.resize(size_t(w));
    long long place = 0;
    for (int x = 0; x < w; ++x) {
        columns[size_t(x)] = int(place >> 16);
        place = std::min(place + stepX, endX);
    }
    if (SDL_MUSTLOCK(src))
        SDL_LockSurface(src);
    const Uint8* pixels = static_cast<const Uint8*>(src->pixels);
    Uint8* out = static_cast<Uint8*>(made->pixels);
    place = 0;
    int lastRow = -1;
    for (int y = 0; y < h; ++y) {
        const int row = int(place >> 16);
        Uint32* to = reinterpret_cast<Uint32*>(out + size_t(y) * size_t(made->pitch));
        if (row == lastRow) {
            std::copy_n(reinterpret_cast<const Uint32*>(out + size_t(y - 1) * size_t(made->pitch)), w, to);
        } else {
            const Uint32* from = reinterpret_cast<const Uint32*>(pixels + size_t(row) * size_t(src->pitch));
            for (int x = 0; x < w; ++x)
                to[x] = from[columns[size_t(x)]];
        }
        lastRow = row;
        place = std::min(place + stepY, endY);
    }
    if (SDL_MUSTLOCK(src))
        SDL_UnlockSurface(src);
    SDL_SetAlpha(made, SDL_SRCALPHA, 255);
    return made;
}

void SurfaceZoom::FadeTable(int alpha, Uint8 table[256])
{
    for (int a = 0; a < 256; ++a)
        table[a] = Uint8(std::clamp(a * alpha / 255, 0, 255));
}
