// SurfaceZoom scales a 32-bit picture with smoothing, in fixed point, into a
// surface the caller keeps: the same sizes, sample places and blend of
// neighbouring pixels as the zoom library's smoothed zoom, with the blend's
// weights cut to 1/256, so a picture it makes equals the library's but for
// rounding (a channel a level or two off), in less than half the time.
// Each source row is blended along once for the zoomed rows on both sides
// of it, and between two rows all channels at once. It can make only a part of
// the zoomed picture (the part that is drawn) and fade the alpha of what it
// writes in the same pass, so a dialog growing and fading in a step a frame
// reads its face once a frame and writes each drawn pixel once. Inputs are
// never freed; nothing is kept between calls.
#pragma once

#include <SDL/SDL.h>

class SurfaceZoom {
public:
    // The length of a side of length pixels zoomed by zoom: rounded, at
    // least 1 (the library's own rounding).
    static int ZoomedLength(int length, float zoom);
    // The pixels of part (in the zoomed picture's coordinates, clipped to
    // it and to dest) of src zoomed to w x h, written to dest at part's own
    // place less (offsetX, offsetY). With alpha (256 entries, indexed by a
    // pixel's alpha) each written pixel's alpha is looked up in it. False,
    // nothing written, unless src and dest are 32-bit with the same masks.
    static bool ZoomPart(SDL_Surface* src, int w, int h, const SDL_Rect& part, SDL_Surface* dest, int offsetX,
                         int offsetY, const Uint8* alpha = nullptr);
    // A new surface (the caller owns it) with src zoomed by zoomX, zoomY
    // whole; null unless src is 32-bit.
    static SDL_Surface* Zoom(SDL_Surface* src, float zoomX, float zoomY);
    // src zoomed by zoomX, zoomY whole, made again in dest's pixels when
    // dest is the zoom's size in src's format (as Zoom would make it);
    // false, nothing written, when it is not.
    static bool ZoomInto(SDL_Surface* src, float zoomX, float zoomY, SDL_Surface* dest);
    // A new surface (the caller owns it) with src zoomed by zoomX, zoomY
    // without smoothing, as the zoom library makes it: its sizes, its
    // sample of each zoomed pixel, its flags (blended by the surface's
    // alpha, opaque); each zoomed row that samples the same row as the
    // one above is copied from it. Null unless src is 32-bit and both
    // zooms are above 0.
    static SDL_Surface* ZoomNearest(SDL_Surface* src, float zoomX, float zoomY);
    // The alpha table of a member's alpha (0 to 255) laid over each alpha,
    // as the texture map's fade by alpha + 1 makes it.
    static void FadeTable(int alpha, Uint8 table[256]);

private:
    // A new surface the size of src zoomed by zoomX, zoomY, in src's format.
    static SDL_Surface* MakeZoomed(SDL_Surface* src, float zoomX, float zoomY);
};
