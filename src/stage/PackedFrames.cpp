/*
 * Packs sheet rows into one word list per frame and writes single frames back out. AddRow cuts a
 * sheet row into its columns and appends the runs to the frames it crosses, with _rowsAdded
 * telling which grid row it falls in. Unpack works only once the last row is in, and reads a frame
 * from its start because its rows have no index.
 */
#include "stage/PackedFrames.h"

#include <cstring>

namespace {

// Both counts of a run word have 16 bits, so a frame may not be wider than this.
constexpr int kMostRun = 0xFFFF;

}  // namespace

PackedFrames::PackedFrames(int columns, int rows, int frameW, int frameH)
{
    if (columns < 1 || rows < 1 || frameW < 1 || frameH < 1 || frameW > kMostRun)
        return;
    _columns = columns;
    _rows = rows;
    _frameW = frameW;
    _frameH = frameH;
    _frames.resize(size_t(columns) * size_t(rows));
}

void PackedFrames::AddRow(const Uint32* pixels)
{
    if (!IsValid() || _rowsAdded >= _rows * _frameH)
        return;
    const int gridRow = _rowsAdded / _frameH;
    for (int col = 0; col < _columns; ++col) {
        std::vector<Uint32>& frame = _frames[size_t(gridRow) * size_t(_columns) + size_t(col)];
        const Uint32* part = pixels + size_t(col) * size_t(_frameW);
        int x = 0;
        // Each turn writes one word, even when one of its counts is 0: in a frame 6 wide, 0 0 A B
        // 0 0 gives (2, 2) A B (2, 0). Runs end with the row.
        while (x < _frameW) {
            int clear = 0;
            while (x + clear < _frameW && part[x + clear] == 0)
                ++clear;
            int kept = 0;
            while (x + clear + kept < _frameW && part[x + clear + kept] != 0)
                ++kept;
            frame.push_back(Uint32(clear) << 16 | Uint32(kept));
            frame.insert(frame.end(), part + x + clear, part + x + clear + kept);
            x += clear + kept;
        }
    }
    // The last row: each frame keeps only the room it fills.
    if (++_rowsAdded == _rows * _frameH)
        for (std::vector<Uint32>& frame : _frames)
            frame.shrink_to_fit();
}

bool PackedFrames::Unpack(int col, int row, SDL_Surface* dest) const
{
    if (!IsComplete() || col < 0 || col >= _columns || row < 0 || row >= _rows || !dest || !dest->format ||
        dest->format->BytesPerPixel != 4 || dest->w < _frameW || dest->h < _frameH)
        return false;
    if (SDL_MUSTLOCK(dest) && SDL_LockSurface(dest) != 0)
        return false;
    const std::vector<Uint32>& frame = _frames[size_t(row) * size_t(_columns) + size_t(col)];
    size_t at = 0;
    bool whole = true;
    for (int y = 0; whole && y < _frameH; ++y) {
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dest->pixels) + size_t(y) * dest->pitch);
        int x = 0;
        while (x < _frameW) {
            if (at >= frame.size()) {
                whole = false;
                break;
            }
            const int clear = int(frame[at] >> 16);
            const int kept = int(frame[at] & 0xFFFF);
            ++at;
            // Checked before the copy, so a bad count can neither write past the row nor read past
            // the packed words.
            if (x + clear + kept > _frameW || at + size_t(kept) > frame.size()) {
                whole = false;
                break;
            }
            std::memset(out + x, 0, size_t(clear) * 4);
            std::memcpy(out + x + clear, frame.data() + at, size_t(kept) * 4);
            at += size_t(kept);
            x += clear + kept;
        }
    }
    if (SDL_MUSTLOCK(dest))
        SDL_UnlockSurface(dest);
    return whole;
}

size_t PackedFrames::GetPackedBytes() const
{
    size_t bytes = 0;
    // Capacity counts the room held, which can be more than the words in use until the last row
    // trims it.
    for (const std::vector<Uint32>& frame : _frames)
        bytes += frame.capacity() * sizeof(Uint32);
    return bytes;
}
