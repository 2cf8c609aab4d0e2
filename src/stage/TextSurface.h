// One line of text rendered anti-aliased ("blended") by SDL_ttf into a
// 32-bit surface with alpha, kept twice: the untouched rendering and the
// one that is drawn, whose alpha is re-derived from the first on every fade
// so that fading down and back up loses nothing. An optional drop shadow is
// a hard silhouette of every covered pixel. The text surface owns all three
// surfaces; the Font it was made with is not kept.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"
#include "core/Color.h"
#include "core/Rectangle.h"

class Canvas;
class Font;

class TextSurface : public Debug {
public:
    // The last argument is accepted and unused (callers pass 0 or a line spacing).
    TextSurface(const wstring16& text, Font* font, Color& c, int alpha, int unused);
    ~TextSurface() override;
    TextSurface(const TextSurface&) = delete;
    TextSurface& operator=(const TextSurface&) = delete;

    virtual SDL_Surface* GetSurface() { return _textSurface; }
    virtual Rectangle& SrcRect() { return _srcRect; }
    virtual Rectangle& DstRect() { return _dstRect; }
    // 0 when nothing was rendered.
    virtual int GetW() { return _srcRect.w; }
    virtual int GetH() { return _srcRect.h; }
    // Draws the text onto dest at (x, y) with its alpha; the destination
    // rectangle is back where it was afterwards.
    virtual void Blit(Canvas* dest, int x, int y);

    void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }
    Color GetColorKey();
    // Makes the shadow in c at alpha (c's alpha becomes alpha); null when
    // nothing was rendered or drop shadows are switched off.
    SDL_Surface* CreateDropShadow(Color& c, int alpha);
    SDL_Surface* GetDropShadow() { return _dropShadow; }
    int GetDropShadowAlpha() const { return _dropShadowAlpha; }

private:
    void FreeDropShadow();

    SDL_Surface* _textSurfaceOrig = nullptr;   // owned; never changed after rendering
    SDL_Surface* _textSurface = nullptr;       // owned; the one drawn
    Rectangle _srcRect;
    Rectangle _dstRect;
    int _alpha = 255;
    SDL_Surface* _dropShadow = nullptr;        // owned
    int _dropShadowAlpha = 0;
    Uint32 _shadowSkip = 0;                    // the shadow's transparent pixel value
};
