// A screen's fade layer: one colour as big as the screen, blended over the
// scene with a per-surface alpha while the screen fades (and holding the
// old picture during a cross-fade). A plain fade is blended from a strip of
// a few rows of the colour, laid down again and again over the area: the
// blend of each pixel depends only on the two colours and the alpha, so the
// screen shows the same pixels as under a layer of its whole size. Pixels of
// the whole size exist only while something draws into them (a cross-fade's
// old picture): they are made the first time the surface is asked for. Both
// go with Release once the screen stands at full alpha again, so a screen
// at rest, and each nested screen that never fades, carries no second
// surface of its size. Size, colour and blend alpha are kept while the
// pixels are away and given to them again when they come back. Owned by its
// AnimationManager; casts only hold it.
#pragma once

#include "stage/Canvas.h"

class FadeCanvas : public Canvas {
public:
    // w by h pixels in the colour channels of like (its alpha mask left out:
    // a fade layer blends by its per-surface alpha alone; null like: 32-bit
    // RGB), black, blended with the given alpha.
    FadeCanvas(int w, int h, const SDL_PixelFormat* like, int blendAlpha);
    ~FadeCanvas() override;
    FadeCanvas(const FadeCanvas&) = delete;
    FadeCanvas& operator=(const FadeCanvas&) = delete;

    // The pixels, made (filled with the colour, blended as set) when missing;
    // null only when they cannot be made.
    SDL_Surface* GetSurface() override;
    int GetW() override { return _w; }
    int GetH() override { return _h; }
    // Sets the colour; the pixels, when they exist, are filled with it now.
    bool Clear(const Color& c) override;
    // The per-surface alpha the layer is blended with (0 transparent).
    void SetBlend(int alpha);
    int GetBlend() const { return _blend; }
    // Blends the layer over the part of r it covers: from the whole pixels
    // when they exist, else from the strip.
    void BlendOnto(Canvas& target, const Rectangle& r);
    // Lets the pixels and the strip go; the next GetSurface or BlendOnto
    // makes them again.
    void Release();
    bool HasPixels() { return Canvas::GetSurface() != nullptr; }
    bool HasStrip() const { return _strip != nullptr; }
    // The rows of the strip a plain fade is blended from.
    static constexpr int kStripRows = 8;

private:
    SDL_Surface* MakeSurface(int h);
    SDL_Surface* Strip();

    int _w;
    int _h;
    int _bitsPerPixel;
    Uint32 _rMask, _gMask, _bMask;
    Color _color{0, 0, 0, 255};
    int _blend;
    SDL_Surface* _strip = nullptr;   // owned: the full width by kStripRows in the colour
};
