// PackedFrames holds the frames of a 32-bit sprite sheet run-length packed,
// each frame on its own: the runs of clear pixels (every bit zero, as the
// empty space around a spark or a burst is) are held as counts, all other
// pixels as they are. A frame comes back pixel for pixel, cut out of the
// packed bytes when it is drawn, and cutting it costs little more than a
// copy. The sheet goes in a row at a time from the top, so it is never held
// whole.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <vector>

class PackedFrames {
public:
    // A grid of columns x rows frames of frameW x frameH; invalid (nothing
    // can be added or cut) for an empty grid or a frame wider than 65535.
    PackedFrames(int columns, int rows, int frameW, int frameH);

    bool IsValid() const { return !_frames.empty(); }
    // Packs the next row of the sheet: columns * frameW pixels. Rows past
    // the sheet's last are ignored.
    void AddRow(const Uint32* pixels);
    // Every row of the sheet has been added.
    bool IsComplete() const { return IsValid() && _rowsAdded == _rows * _frameH; }
    // Writes frame (col, row) over the top left frameW x frameH of a 32-bit
    // surface at least that big; false (nothing written) when the frame is
    // outside the grid, the sheet is not complete or the surface does not fit.
    bool Unpack(int col, int row, SDL_Surface* dest) const;
    size_t GetPackedBytes() const;
    int GetColumns() const { return _columns; }
    int GetRows() const { return _rows; }
    int GetFrameW() const { return _frameW; }
    int GetFrameH() const { return _frameH; }

private:
    // Each frame, row by row: a word (clear run << 16 | kept run) and the
    // kept pixels after it, until the row's width is reached.
    std::vector<std::vector<Uint32>> _frames;
    int _columns = 0;
    int _rows = 0;
    int _frameW = 0;
    int _frameH = 0;
    int _rowsAdded = 0;
};
