#include "stage/PackedPixels.h"

#include <zlib.h>

#include <limits>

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

// A packing under way: the deflation's state and the next row to read.
struct PackedPixels::Packing {
    z_stream stream = {};
    int y = 0;
};

// An unpacking under way: the sheet being filled, the inflation's state,
// the next block to read and the next row to fill.
struct PackedPixels::Unpacking {
    ImageResource* sheet = nullptr;   // owned until handed out
    z_stream stream = {};
    bool streamOpen = false;
    size_t block = 0;
    int y = 0;
    int result = Z_OK;
    bool ok = true;
};

PackedPixels::PackedPixels() = default;

PackedPixels::~PackedPixels()
{
    Clear();
}

size_t PackedPixels::GetPackedBytes() const
{
    size_t bytes = 0;
    for (const std::vector<unsigned char>& block : _blocks)
        bytes += block.size();
    return bytes;
}

void PackedPixels::Clear()
{
    EndPacking();
    if (_unpacking) {
        delete _unpacking->sheet;
        _unpacking->sheet = nullptr;
        EndUnpacking();
    }
    _blocks.clear();
    _blocks.shrink_to_fit();
    _w = 0;
    _h = 0;
    _format = SDL_PixelFormat{};
}

bool PackedPixels::Pack(Canvas& canvas)
{
    Clear();
    PackRows(canvas, std::numeric_limits<int>::max());
    return !IsEmpty();
}

bool PackedPixels::PackRows(Canvas& canvas, int rows)
{
    SDL_Surface* surface = canvas.GetSurface();
    if (!_packing) {
        Clear();
        if (!surface || !surface->format || surface->format->BitsPerPixel <= 8 || surface->w <= 0 || surface->h <= 0)
            return true;
        _packing = std::make_unique<Packing>();
        if (deflateInit(&_packing->stream, kLevel) != Z_OK) {
            _packing.reset();
            return true;
        }
        _w = surface->w;
        _h = surface->h;
        _format.BitsPerPixel = surface->format->BitsPerPixel;
        _format.BytesPerPixel = surface->format->BytesPerPixel;
        _format.Rmask = surface->format->Rmask;
        _format.Gmask = surface->format->Gmask;
        _format.Bmask = surface->format->Bmask;
        _format.Amask = surface->format->Amask;
    }
    // A canvas that is not the one begun on (or changed its size) ends the
    // packing with nothing held.
    const bool same = surface && surface->w == _w && surface->h == _h &&
                      surface->format->BytesPerPixel == _format.BytesPerPixel;
    if (!same || !Deflate(*surface, rows)) {
        Clear();
        return true;
    }
    if (_packing->y < _h)
        return false;
    EndPacking();
    _blocks.back().shrink_to_fit();
    return true;
}

bool PackedPixels::Deflate(SDL_Surface& surface, int rows)
{
    if (!LockPixels(&surface))
        return false;
    z_stream& stream = _packing->stream;
    const size_t rowBytes = size_t(surface.w) * surface.format->BytesPerPixel;
    bool ok = true;
    for (int done = 0; ok && done < rows && _packing->y < surface.h; ++done) {
        const int y = _packing->y++;
        stream.next_in = static_cast<Bytef*>(surface.pixels) + size_t(y) * surface.pitch;
        stream.avail_in = uInt(rowBytes);
        const int flush = y + 1 == surface.h ? Z_FINISH : Z_NO_FLUSH;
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
    UnlockPixels(&surface);
    return ok;
}

void PackedPixels::EndPacking()
{
    if (_packing)
        deflateEnd(&_packing->stream);
    _packing.reset();
}

void PackedPixels::EndUnpacking()
{
    if (_unpacking && _unpacking->streamOpen)
        inflateEnd(&_unpacking->stream);
    _unpacking.reset();
}

bool PackedPixels::UnpackRows(int rows)
{
    if (!_unpacking) {
        if (IsEmpty())
            return true;
        _unpacking = std::make_unique<Unpacking>();
        Unpacking& work = *_unpacking;
        work.sheet = new ImageResource(1, 1, _w, _h, &_format, false);
        SDL_Surface* surface = work.sheet->GetSurface();
        work.ok = surface && surface->w == _w && surface->h == _h &&
                  surface->format->BytesPerPixel == _format.BytesPerPixel && inflateInit(&work.stream) == Z_OK;
        work.streamOpen = work.ok;
    }
    Unpacking& work = *_unpacking;
    if (work.ok && rows > 0)
        work.ok = Inflate(work, rows);
    return !work.ok || work.y >= _h;
}

bool PackedPixels::Inflate(Unpacking& work, int rows)
{
    SDL_Surface* surface = work.sheet->GetSurface();
    if (!LockPixels(surface))
        return false;
    const size_t rowBytes = size_t(_w) * _format.BytesPerPixel;
    z_stream& stream = work.stream;
    bool ok = true;
    for (int done = 0; ok && done < rows && work.y < _h; ++done, ++work.y) {
        stream.next_out = static_cast<Bytef*>(surface->pixels) + size_t(work.y) * surface->pitch;
        stream.avail_out = uInt(rowBytes);
        while (stream.avail_out > 0 && work.result == Z_OK) {
            if (stream.avail_in == 0) {
                // A block read to its end goes at once: the picture and
                // its packed bytes are never held whole together.
                if (work.block > 0)
                    std::vector<unsigned char>().swap(_blocks[work.block - 1]);
                if (work.block == _blocks.size())
                    break;
                stream.next_in = _blocks[work.block].data();
                stream.avail_in = uInt(_blocks[work.block].size());
                ++work.block;
            }
            work.result = inflate(&stream, Z_NO_FLUSH);
        }
        ok = stream.avail_out == 0 && (work.result == Z_OK || work.result == Z_STREAM_END);
    }
    UnlockPixels(surface);
    return ok;
}

ImageResource* PackedPixels::Unpack()
{
    if (IsEmpty())
        return nullptr;
    UnpackRows(_h);
    ImageResource* sheet = nullptr;
    if (_unpacking->ok && _unpacking->y >= _h) {
        sheet = _unpacking->sheet;
        _unpacking->sheet = nullptr;
    }
    Clear();
    return sheet;
}
