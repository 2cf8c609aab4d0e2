// PackedPixels keeps a canvas's pixels deflated, so a big picture that is
// out of sight for a while costs a fraction of its size and comes back
// pixel for pixel, with whatever was painted into it. Packing and unpacking
// go row by row into small blocks: neither needs a second picture-sized
// buffer. Pictures with a palette are not packed (their colours live
// outside the pixels).
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

class Canvas;
class ImageResource;

class PackedPixels {
public:
    PackedPixels();
    ~PackedPixels();
    PackedPixels(const PackedPixels&) = delete;
    PackedPixels& operator=(const PackedPixels&) = delete;

    // Deflates the canvas's pixels, replacing anything held before; false
    // (nothing held) without a surface, for a palette picture, or when the
    // pixels cannot be read.
    bool Pack(Canvas& canvas);
    // Packing spread over calls (a frame's share each): deflates up to rows
    // more rows of the canvas, whose pixels must not change meanwhile; the
    // first call replaces anything held before. True once it is over: the
    // whole picture is held (IsEmpty false), or nothing is (no surface, a
    // palette, or another canvas given). Until then nothing counts as held;
    // Clear abandons it.
    bool PackRows(Canvas& canvas, int rows);
    bool IsPacking() const { return _packing != nullptr; }
    // A new one-frame sheet of the packed size and pixel layout holding the
    // packed pixels; the caller owns it. The packed bytes are let go either
    // way, each block as soon as it is read. Null when nothing is held or the bytes do not inflate to the
    // whole picture.
    ImageResource* Unpack();
    // Unpacking spread over calls (a frame's share each): inflates up to
    // rows more rows into the sheet Unpack will hand out; true once the
    // picture is whole (or the bytes failed to inflate), when Unpack hands
    // the sheet out at once. Unpack finishes one begun here.
    bool UnpackRows(int rows);
    bool IsUnpacking() const { return _unpacking != nullptr; }
    bool IsEmpty() const { return (_blocks.empty() || _packing) && !_unpacking; }
    // The deflated size, in bytes.
    size_t GetPackedBytes() const;
    void Clear();

private:
    struct Packing;
    struct Unpacking;
    // A packing's deflation of rows more rows; false when it failed.
    bool Deflate(SDL_Surface& surface, int rows);
    void EndPacking();
    // An unpacking's inflation as far as it went; false when it failed.
    bool Inflate(Unpacking& work, int rows);
    void EndUnpacking();

    std::unique_ptr<Packing> _packing;                  // the packing begun, if any
    std::unique_ptr<Unpacking> _unpacking;              // the unpacking begun, if any
    std::vector<std::vector<unsigned char>> _blocks;   // the deflated stream, in order
    int _w = 0;
    int _h = 0;
    SDL_PixelFormat _format = {};                       // bits and masks only, no palette
};
