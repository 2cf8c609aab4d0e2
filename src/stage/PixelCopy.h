// Direct pixel access shared by the canvas's pixel passes: single pixels of
// any depth and block copies between surfaces of one pixel size. Every
// operation clips to both surfaces, so nothing reads or writes outside
// them. Callers hold the surfaces locked where SDL requires it.
#pragma once

#include <SDL/SDL.h>

class PixelCopy {
public:
    static bool Inside(const SDL_Surface* s, int x, int y);
    // The pixel's bytes in the low bytes of a zeroed value; 0 outside.
    static Uint32 Read(const SDL_Surface* s, int x, int y);
    // Writes the low bytes of value; nothing outside.
    static void Write(SDL_Surface* s, int x, int y, Uint32 value);
    static Uint32* Row32(SDL_Surface* s, int y)
    {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
    // Copies the w by h block at (sx, sy) of src to (dx, dy) of dst, the
    // block mirrored left-right and/or top-bottom; parts outside either
    // surface are skipped. False (nothing copied) when the pixel sizes differ.
    static bool Copy(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy,
                     bool mirrorH, bool mirrorV);
};
