/*
 * Answers the Flash calls without playing a movie: loading, full-screen and background requests
 * return null or false, or do nothing. What does real work is the address test and the copy of a
 * bottom-up pixel block into a surface.
 */
#include "stage/FlashRenderer.h"

#include <algorithm>
#include <cstring>

#include "core/Debug.h"
#include "platform/FlashPlayerControl.h"

bool FlashRenderer::IsRenderAddress(const wstring16& path)
{
    // 12 is the length of the prefix; a shorter path compares unequal, and case matters.
    return path.compare(0, 12, u"renderswf://") == 0;
}

SDL_Surface* FlashRenderer::SWFHelperLoadAsSDLSurface(const wstring16& address)
{
    if (!FlashPlayerControl::IsAvailable()) {
        Debug log(u"SWFHelper");
        log.DebugVar2(0, u"No Flash player: the image %ls is not rendered", address.c_str());
        return nullptr;
    }
    // A kit would play the movie in a temporary window here; none exists.
    return nullptr;
}

void FlashRenderer::CopyUpsideDownDIBToSurface(int width, SDL_Surface* surface, int x, int y, const void* pixels,
                                               int height)
{
    if (!surface || !pixels || width <= 0 || height <= 0 || surface->format->BytesPerPixel != 4) {
        return;
    }
    bool locked = SDL_MUSTLOCK(surface);
    if (locked && SDL_LockSurface(surface) < 0) {
        return;
    }
    const auto* block = static_cast<const uint8_t*>(pixels);
    for (int row = 0; row < height; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= surface->h) {
            continue;
        }
        // Clips the columns: x = -3, width 10 and a surface 5 wide give from = 3 and to = 8, so
        // five pixels land in columns 0 to 4.
        int from = std::max(0, -x);
        int to = std::min(width, surface->w - x);
        if (to <= from) {
            // The column range is the same for each row, so nothing further can be drawn; leaving
            // by break still reaches the unlock.
            break;
        }
        // Source rows are packed at width * 4 bytes and run bottom to top: with height 4, row 0
        // reads source row 3. The target steps by its own pitch.
        const uint8_t* src = block + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 4 +
                             static_cast<size_t>(from) * 4;
        uint8_t* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(dy) * surface->pitch +
                       static_cast<size_t>(x + from) * 4;
        std::memcpy(dst, src, static_cast<size_t>(to - from) * 4);
    }
    if (locked) {
        SDL_UnlockSurface(surface);
    }
}

bool FlashRenderer::StartFullScreenFlashWindow(const wstring16&, bool, int, int)
{
    return false;
}

void FlashRenderer::StopFullScreenFlashWindow()
{
}

void FlashRenderer::AnimateFullScreenFlashMovie()
{
}

bool FlashRenderer::IsFullScreenFlashWindowPlaying()
{
    return false;
}

Image* FlashRenderer::GetFlashFrameImage()
{
    return nullptr;
}

bool FlashRenderer::RenderFlashBackground(const wstring16&, int)
{
    return false;
}

Image* FlashRenderer::GetFlashBackgroundImage()
{
    return nullptr;
}

void FlashRenderer::FreeFlashBackground()
{
}
