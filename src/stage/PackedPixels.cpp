#include "stage/PackedPixels.h"

#include <zlib.h>

#include "stage/Canvas.h"
#include "stage/ImageResource.h"

namespace {

// The deflated stream grows in blocks of this size, so packing never holds
// a buffer the size of the picture.
constexpr size_t kBlockBytes = 256 * 1024;

// Fast deflation: the picture is packed and unpacked while the screen is
// black between two screens, where time counts more than the last bytes.
constexpr int kLevel = 1;

// Canvas::Lock answers false for a surface that needs no lock; here only a
// lock that was needed and failed counts.
bool LockPixels(SDL_Surface* surface)
{
    return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
}

void UnlockPixels(SDL_Surface* surface)
{
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
}

}  // namespace

size_t PackedPixels::GetPackedBytes() const
{
    size_t bytes = 0;
    for (const std::vector<unsigned char>& block : _blocks)
        bytes += block.size();
    return bytes;
}

void PackedPixels::Clear()
{
    _blocks.clear();
    _blocks.shrink_to_fit();
    _w = 0;
    _h = 0;
    _format = SDL_PixelFormat{};
}

bool PackedPixels::Pack(Canvas& canvas)
{
    Clear();
    SDL_Surface* surface = canvas.GetSurface();
    if (!surface || !surface->format || surface->format->BitsPerPixel <= 8 || surface->w <= 0 || surface->h <= 0)
        return false;
    z_stream stream = {};
    if (deflateInit(&stream, kLevel) != Z_OK)
        return false;
    if (!LockPixels(surface)) {
        deflateEnd(&stream);
        return false;
    }
    const size_t rowBytes = size_t(surface->w) * surface->format->BytesPerPixel;
    bool ok = true;
    for (int y = 0; ok && y < surface->h; ++y) {
        stream.next_in = static_cast<Bytef*>(surface->pixels) + size_t(y) * surface->pitch;
        stream.avail_in = uInt(rowBytes);
        const int flush = y + 1 == surface->h ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // Each row goes in whole; the last one also drains the stream.
        do {
            if (_blocks.empty() || _blocks.back().size() == kBlockBytes) {
                _blocks.emplace_back();
                _blocks.back().reserve(kBlockBytes);
            }
            std::vector<unsigned char>& block = _blocks.back();
            const size_t used = block.size();
            block.resize(kBlockBytes);
            stream.next_out = block.data() + used;
            stream.avail_out = uInt(kBlockBytes - used);
            result = deflate(&stream, flush);
            block.resize(kBlockBytes - stream.avail_out);
        } while (result == Z_OK && (stream.avail_in > 0 || (flush == Z_FINISH && stream.avail_out == 0)));
        ok = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    }
    UnlockPixels(surface);
    deflateEnd(&stream);
    if (!ok) {
        Clear();
        return false;
    }
    _blocks.back().shrink_to_fit();
    _w = surface->w;
    _h = surface->h;
    _format.BitsPerPixel = surface->format->BitsPerPixel;
    _format.BytesPerPixel = surface->format->BytesPerPixel;
    _format.Rmask = surface->format->Rmask;
    _format.Gmask = surface->format->Gmask;
    _format.Bmask = surface->format->Bmask;
    _format.Amask = surface->format->Amask;
    return true;
}

ImageResource* PackedPixels::Unpack()
{
    if (IsEmpty())
        return nullptr;
    auto* sheet = new ImageResource(1, 1, _w, _h, &_format, false);
    SDL_Surface* surface = sheet->GetSurface();
    z_stream stream = {};
    bool ok = surface && surface->w == _w && surface->h == _h &&
              surface->format->BytesPerPixel == _format.BytesPerPixel && inflateInit(&stream) == Z_OK;
    if (ok && !LockPixels(surface)) {
        inflateEnd(&stream);
        ok = false;
    }
    if (ok) {
        const size_t rowBytes = size_t(_w) * _format.BytesPerPixel;
        size_t block = 0;
        int result = Z_OK;
        for (int y = 0; ok && y < _h; ++y) {
            stream.next_out = static_cast<Bytef*>(surface->pixels) + size_t(y) * surface->pitch;
            stream.avail_out = uInt(rowBytes);
            while (stream.avail_out > 0 && result == Z_OK) {
                if (stream.avail_in == 0) {
                    // A block read to its end goes at once: the picture
                    // and its packed bytes are never held whole together.
                    if (block > 0)
                        std::vector<unsigned char>().swap(_blocks[block - 1]);
                    if (block == _blocks.size())
                        break;
                    stream.next_in = _blocks[block].data();
                    stream.avail_in = uInt(_blocks[block].size());
                    ++block;
                }
                result = inflate(&stream, Z_NO_FLUSH);
            }
            ok = stream.avail_out == 0 && (result == Z_OK || result == Z_STREAM_END);
        }
        UnlockPixels(surface);
        inflateEnd(&stream);
    }
    Clear();
    if (!ok) {
        delete sheet;
        return nullptr;
    }
    return sheet;
}
