// A sprite sheet: one canvas holding a grid of equally sized frames,
// columns by rows (a row is one animation strip). Sheets are loaded from
// image files, made blank at a frame size, or copied from another sheet.
// Frames are copied out into frame canvases that the caller (an Image) owns.
// A packed sheet holds its frames run-length packed instead of as one big
// picture (its own surface is a one-pixel stand-in that carries the format)
// and cuts each frame out when an image draws it.
// Who deletes a sheet: its creator, unless it allows image deletion, in
// which case the last Image over it deletes it (see Image).
#pragma once

#include <memory>

#include "stage/Canvas.h"

class Image;
class PackedFrames;

class ImageResource : public Canvas {
public:
    // f: a format, null (the default format) or Canvas::FileFormat() (per
    // pixel: the file's own alpha, as 32-bit ARGB).
    ImageResource(const wstring16& path, int columns, int rows, SDL_PixelFormat* f, bool transparent, bool rle);
    // A blank sheet of columns x rows frames of frameW by frameH; the last
    // flag is accepted and unused.
    ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* f, bool unused);
    // A copy in the default format with the other's grid and pixels.
    explicit ImageResource(ImageResource& other);
    // A per-pixel sheet of columns x rows frames held packed: an 8-bit RGBA
    // file is read a row at a time, so the whole picture is never held.
    // Null for a file that cannot be read that way (another kind of
    // picture, a single frame, frames of no size): the caller loads it
    // whole. A file that cannot be read at all gives an invalid sheet, told
    // of as any picture left out.
    static ImageResource* LoadPacked(const wstring16& path, int columns, int rows);
    ~ImageResource() override;
    ImageResource(const ImageResource&) = delete;
    ImageResource& operator=(const ImageResource&) = delete;

    // Divides the sheet; fewer than 1 column or row makes it invalid.
    void InitResource(int columns, int rows);
    bool IsValid() const { return HasSurfaceFlag(); }
    bool IsPacked() const { return _packed != nullptr; }
    // The packed pixels' size in bytes; 0 for a sheet that is not packed.
    size_t GetPackedBytes() const;
    // A packed sheet answers the size of the whole sheet it holds.
    int GetW() override;
    int GetH() override;

    // A canvas holding frame (col, row): the sheet itself for a one-frame
    // sheet that is not per-pixel, else a new canvas the caller owns.
    // mode 0: plain copy; 1: CopyFrameInto; 2: raw copy with the given
    // mirroring and per-pixel alpha factor.
    Canvas* GetNewFrame(int col, int row, int mode, bool mirrorH, bool mirrorV, int alpha);
    // Copies frame (col, row) into c; a column or row out of range is
    // logged and becomes 0. False (col and row 0) when nothing is copied.
    bool SetFrame(Canvas* c, int& col, int& row, bool mirrorH, bool mirrorV);
    // Step through the grid, wrapping at both ends; false for a one-frame sheet.
    bool NextFrame(Canvas* c, int& col, int& row);
    bool PrevFrame(Canvas* c, int& col, int& row);
    bool CopyFrameInto(Canvas* c, int& col, int& row);
    // Draws img's canvas into cell (col, row) at (x, y) inside the cell,
    // only when it fits the cell.
    void CopyIntoGrid(int col, int row, Image* img, int x, int y);
    void BlitInto(Image* img, int x, int y);

    void AllowImageDelete(bool allow);
    bool AllowImageDelete();
    int GetNumFrames() const { return _columns; }
    int GetNumRows() const { return _rows; }
    int GetMyW() const { return _frameW; }
    int GetMyH() const { return _frameH; }
    bool HasTransparency() const { return _transparency; }
    bool IsPerPixelFormat() const { return _perPixel; }
    static int GetClassUseCount() { return _sheetCount.load(); }

    // Images over this sheet; the last one out deletes a sheet that
    // allows image deletion once an owning image has let go of it.
    void AttachImage() { ++_users; }
    // True when the caller (the detaching image) must delete the sheet.
    bool DetachImage(bool owner);
    // The sheet's owner lets go of it: true when no Image draws it, so the
    // caller deletes it now; otherwise the last Image to detach does.
    bool ReleaseWhenUnused();
    int GetImageCount() const { return _users; }

private:
    ImageResource(const wstring16& path, std::unique_ptr<PackedFrames> frames, int w, int h);
    bool IsSingleFrame() const { return _frames == 1; }
    // Cuts the selected frame out of the packed pixels into c.
    bool CopyPacked(Canvas* c, bool mirrorH, bool mirrorV);
    // Clamps col and row into the grid (logging) and sets the frame source.
    void SelectFrame(int& col, int& row);
    bool CopySelected(Canvas* c, bool mirrorH, bool mirrorV);

    int _rows = 0;
    int _columns = 0;
    int _frames = 0;
    bool _allowImageDelete = false;   // an Image may delete this sheet
    bool _transparency = false;       // asked for colour-key transparency
    int _frameW = 0;
    int _frameH = 0;
    SDL_Rect _frameTarget = {0, 0, 0, 0};
    SDL_Rect _frameSource = {0, 0, 0, 0};
    bool _perPixel = false;           // made in the file's own format with alpha
    int _users = 0;                   // images over this sheet
    bool _releasePending = false;     // its owner (an owning image, or the registry's purge) let go; delete when unused
    std::unique_ptr<PackedFrames> _packed;   // the frames, when the sheet is packed
    int _packedW = 0;                         // a packed sheet's size, as its file has it
    int _packedH = 0;

    static std::atomic<int> _sheetCount;
};
