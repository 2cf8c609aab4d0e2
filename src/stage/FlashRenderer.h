// The three other uses of the Flash kit: images given as "renderswf://"
// addresses, a full-screen movie behind a cast, and a movie frame as a
// cast's background. Each needs a kit window; with no kit on this platform
// a render gives no surface (the image loader then treats the image as
// missing), and full-screen movies and backgrounds do not start.
#pragma once

#include <SDL/SDL.h>

#include "core/Text.h"

class Image;

class FlashRenderer {
public:
    // The scheme of render addresses.
    static bool IsRenderAddress(const wstring16& path);
    // A new surface owned by the caller, or null.
    static SDL_Surface* SWFHelperLoadAsSDLSurface(const wstring16& address);
    // Copies a 32-bit bottom-up block of width x height into the surface at
    // (x, y), clipped to the surface; skipped when it cannot be locked.
    static void CopyUpsideDownDIBToSurface(int width, SDL_Surface* surface, int x, int y, const void* pixels,
                                           int height);
    static bool StartFullScreenFlashWindow(const wstring16& movie, bool keepLastFrame, int startFrame,
                                           int stopFrame);
    static void StopFullScreenFlashWindow();
    static void AnimateFullScreenFlashMovie();
    static bool IsFullScreenFlashWindowPlaying();
    static Image* GetFlashFrameImage();
    static bool RenderFlashBackground(const wstring16& movie, int frame);
    static Image* GetFlashBackgroundImage();
    static void FreeFlashBackground();
};
