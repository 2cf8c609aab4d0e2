// The one door between the engine and SDL's video calls. It sets the video
// mode so that the game's area fills a 4:3 screen or sits centred between
// black borders on a screen of another shape, shifts blits and fills aimed at
// such a screen by the borders, keeps an off-screen surface in place of the
// screen when embedded in a host, and counts the surfaces it creates and
// frees (for the leak report) and the screen updates (for diagnostics).
// Every member is static; nothing here owns a surface except the stored
// embedded-host screen.
#pragma once

#include <SDL/SDL.h>

#include <atomic>

class SDL_VideoWrapper {
public:
    static bool IsWideScreen() { return _isWideScreenFormat; }
    static void ForceStretch(int on) { _forceStretch = on; }
    static void UseSpecialAlphaBlit(int on) { _useSpecialAlphaBlit = on; }
    static int GetForceStretch() { return _forceStretch; }
    static int GetUseSpecialAlphaBlit() { return _useSpecialAlphaBlit; }
    static int GetOffsetX() { return _wideScreenXOffset; }
    static int GetOffsetY() { return _wideScreenYOffset; }
    // The size the application asked for, which setting the mode records;
    // SetDesiredScreenSize records it without a mode.
    static int GetDesiredScreenX() { return _desiredScreenX; }
    static int GetDesiredScreenY() { return _desiredScreenY; }
    static void SetDesiredScreenSize(int width, int height)
    {
        _desiredScreenX = width;
        _desiredScreenY = height;
    }
    // The screen is presented by page flipping; the primary manager says so
    // when it sets the mode.
    static bool IsDoubleBuffered() { return _isDoubleBuffered; }
    static void SetDoubleBuffered(bool on) { _isDoubleBuffered = on; }
    // The off-screen surface standing for the screen while embedded in a host.
    static SDL_Surface* GetStoredLastVideoSurface() { return _stored_LastVideoSurface; }
    // Whether the application draws into an off-screen surface owned by a
    // host; the framework sets it before the first mode (never in this game).
    static void SetEmbeddedInHost(bool on) { _embeddedInHost = on; }
    static bool IsEmbeddedInHost() { return _embeddedInHost; }

    // The desktop size that full-screen modes are shaped after. Read from
    // SDL's video information before the first mode is set (afterwards SDL
    // reports the mode instead); SetDesktopSize gives it explicitly.
    static void SetDesktopSize(int width, int height);
    static void GetDesktopSize(int& width, int& height);

    static SDL_Surface* SDL_SetVideoModeWrapper(bool fullScreen, int width, int height, int bpp,
                                                unsigned flags);
    static void RenderBorders(SDL_Surface* surface);
    // Shifts dstRect (changing the caller's rectangle) by the borders when
    // the destination is the bordered screen, then blits.
    static int SDL_BlitSurfaceWrapper(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                      SDL_Rect* dstRect);
    static int SDL_FillRectWrapper(SDL_Surface* dst, SDL_Rect* rect, Uint32 color);
    // Alpha-over blit that keeps the destination's alpha: used between two
    // surfaces that both carry a full 8-bit alpha channel. Returns 1.
    static int SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                       SDL_Rect* dstRect);
    static int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
    // The blit SDL would do as a plain copy (same layout, no colour key, no
    // alpha that changes a pixel, plain memory on both sides), done with the
    // C library's row copy: the same pixels and the same clipped dstRect as
    // SDL_UpperBlit, at the speed of memcpy. False, touching nothing, for
    // any other blit.
    static bool CopyOpaqueBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
    static SDL_Surface* SDL_GetVideoSurface();

    // Screen updates; anything but the screen is ignored, as SDL would.
    static void SDL_UpdateRects(SDL_Surface* surface, int count, SDL_Rect* rects);
    static void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
    static int SDL_Flip(SDL_Surface* surface);
    static unsigned GetUpdateCount(bool reset);

    // Counted surface creation and release.
    static SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 rMask,
                                             Uint32 gMask, Uint32 bMask, Uint32 aMask);
    static SDL_Surface* SDL_CreateRGBSurfaceFrom(void* pixels, int width, int height, int depth, int pitch,
                                                 Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask);
    static SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* format, Uint32 flags);
    // Counts a surface that SDL or a library made outside the wrapper.
    static SDL_Surface* AddToClassCount(SDL_Surface* surface);
    static void SDL_FreeSurface(SDL_Surface* surface);
    static int GetClassUseCount() { return _surfaceCount.load(); }

    // The SDL calls of the same names, unchanged.
    static void SDL_GetClipRect(SDL_Surface* s, SDL_Rect* r) { ::SDL_GetClipRect(s, r); }
    static SDL_bool SDL_SetClipRect(SDL_Surface* s, const SDL_Rect* r) { return ::SDL_SetClipRect(s, r); }
    static int SDL_LockSurface(SDL_Surface* s) { return ::SDL_LockSurface(s); }
    static void SDL_UnlockSurface(SDL_Surface* s) { ::SDL_UnlockSurface(s); }
    static int SDL_PollEvent(SDL_Event* e) { return ::SDL_PollEvent(e); }
    static int SDL_PushEvent(SDL_Event* e) { return ::SDL_PushEvent(e); }
    static Uint32 SDL_GetTicks() { return ::SDL_GetTicks(); }
    static void SDL_Delay(Uint32 ms) { ::SDL_Delay(ms); }
    static const SDL_VideoInfo* SDL_GetVideoInfo() { return ::SDL_GetVideoInfo(); }
    static int SDL_SetColorKey(SDL_Surface* s, Uint32 flag, Uint32 key) { return ::SDL_SetColorKey(s, flag, key); }
    static int SDL_SetAlpha(SDL_Surface* s, Uint32 flag, Uint8 alpha) { return ::SDL_SetAlpha(s, flag, alpha); }
    static Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) { return ::SDL_MapRGB(f, r, g, b); }
    static Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
    {
        return ::SDL_MapRGBA(f, r, g, b, a);
    }
    static void SDL_GetRGB(Uint32 p, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b)
    {
        ::SDL_GetRGB(p, f, r, g, b);
    }
    static void SDL_GetRGBA(Uint32 p, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a)
    {
        ::SDL_GetRGBA(p, f, r, g, b, a);
    }
    static int SDL_SoftStretch(SDL_Surface* src, SDL_Rect* sr, SDL_Surface* dst, SDL_Rect* dr)
    {
        return ::SDL_SoftStretch(src, sr, dst, dr);
    }
    static int SDL_FillRect(SDL_Surface* dst, SDL_Rect* r, Uint32 color) { return ::SDL_FillRect(dst, r, color); }
    static void SDL_Quit() { ::SDL_Quit(); }

private:
    static int _desiredScreenX;
    static int _desiredScreenY;
    static int _wideScreenX;        // size of the video surface actually set
    static int _wideScreenY;
    static int _wideScreenXOffset;  // where the desired area starts inside it
    static int _wideScreenYOffset;
    static bool _isWideScreenFormat;
    static bool _isDoubleBuffered;  // set by the primary manager with the mode
    static int _forceStretch;       // nonzero: always the desired size, the display stretches
    static int _useSpecialAlphaBlit;
    static SDL_Surface* _stored_LastVideoSurface;   // owned; the screen while embedded in a host
    static unsigned _updateRectCount;

    // Shifts a rectangle aimed at the bordered screen by the offsets.
    static void ShiftForBorders(SDL_Surface* dst, SDL_Rect* rect);
    static bool IsScreen(SDL_Surface* surface);

    static bool _embeddedInHost;
    static bool _desktopKnown;
    static int _desktopW;
    static int _desktopH;
    static std::atomic<int> _surfaceCount;   // changed by the loader thread too
};
