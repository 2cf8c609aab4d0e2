/*
 * Cuts a picture into a grid of equal frames and copies single frames into canvases. InitResource
 * fixes the grid and frame size, SelectFrame turns a column and row into the source rectangle held
 * in _frameSource, and CopySelected or CopyPacked then moves those pixels. The sheet's pixels lie
 * either in its own surface or, for a packed sheet, in _packed, with a one-pixel surface giving
 * the format. The sheet also counts the images attached to it and tells the caller when it may be
 * deleted; it never deletes itself.
 */
#include "stage/ImageResource.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"
#include "core/TextFormat.h"
#include "stage/Image.h"
#include "stage/PackedFrames.h"
#include "stage/PngRows.h"

std::atomic<int> ImageResource::_sheetCount{0};

ImageResource::ImageResource(const wstring16& path, int columns, int rows, SDL_PixelFormat* f, bool transparent,
                             bool rle)
    : Canvas(path, f), _transparency(transparent && !IsFileFormat(f)), _perPixel(IsFileFormat(f))
{
    ++_sheetCount;
    SetName(TextFormat::Format(u"%ls-%ls-%d-%d", u"ImageResource", path.c_str(), columns, rows));
    SetUseRLE(rle);
    if (rle && GetSurface()) SetRLE(true, nullptr);
    InitResource(columns, rows);
}

ImageResource::ImageResource(int columns, int rows, int frameW, int frameH, SDL_PixelFormat* f, bool)
    : Canvas(columns * frameW, rows * frameH, f), _transparency(!IsFileFormat(f)), _perPixel(IsFileFormat(f))
{
    ++_sheetCount;
    SetName(TextFormat::Format(u"%ls-%d-%d", u"ImageResource-Blank", columns, rows));
    InitResource(columns, rows);
}

ImageResource::ImageResource(ImageResource& other)
    : Canvas(other.GetW(), other.GetH(), nullptr), _transparency(true)
{
    ++_sheetCount;
    SetName(TextFormat::Format(u"%ls-%d-%d", u"ImageResource-Copied", other.GetNumFrames(), other.GetNumRows()));
    InitResource(other.GetNumFrames(), other.GetNumRows());
    Blit(other, 0, 0);
}

namespace {

// The surface a packed sheet stands on: one pixel in the per-pixel format,
// from which its frames take their format.
SDL_Surface* StandIn()
{
    return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                                  0xFF000000);
}

}  // namespace

ImageResource::ImageResource(const wstring16& path, std::unique_ptr<PackedFrames> frames, int w, int h)
    : Canvas(frames ? StandIn() : nullptr), _perPixel(true), _packed(std::move(frames)), _packedW(w), _packedH(h)
{
    ++_sheetCount;
    const int columns = _packed ? _packed->GetColumns() : 0;
    const int rows = _packed ? _packed->GetRows() : 0;
    SetName(TextFormat::Format(u"%ls-%ls-%d-%d", u"ImageResource-Packed", path.c_str(), columns, rows));
    if (!GetSurface()) _packed.reset();
    InitResource(columns, rows);
}

// Reads a PNG row by row into packed frames, so the whole picture is not unpacked at once. Null
// means that this way does not suit the file or grid and the caller should load it otherwise; a
// file that suits but cannot be read gives an invalid sheet instead.
ImageResource* ImageResource::LoadPacked(const wstring16& path, int columns, int rows)
{
    // A one-frame grid gains nothing from being cut up and is left to the other loader.
    if (columns < 1 || rows < 1 || columns * rows == 1) return nullptr;
    std::unique_ptr<PackedFrames> packed;
    int w = 0;
    int h = 0;
    bool packable = true;
    const bool read = Canvas::DecodePictureFile(path, [&](std::vector<uint8_t>& bytes) {
        PngRows png(bytes);
        auto frames = png.IsOpen() ? std::make_unique<PackedFrames>(columns, rows, png.GetW() / columns,
                                                                     png.GetH() / rows)
                                   : nullptr;
        if (!frames || !frames->IsValid()) {
            // Not for this reader: the whole-picture loader takes the file.
            packable = false;
            // Returns true although nothing was packed: packable then tells an unsuitable file
            // from a failed read.
            return true;
        }
        std::vector<Uint32> row(size_t(png.GetW()));
        while (!frames->IsComplete())
            if (!png.ReadRow(row.data())) return false;
            else frames->AddRow(row.data());
        // Handed over only once complete, so a picture that breaks off midway leaves packed null.
        packed = std::move(frames);
        w = png.GetW();
        h = png.GetH();
        return true;
    });
    if (read && !packable) return nullptr;
    return new ImageResource(path, std::move(packed), w, h);
}

size_t ImageResource::GetPackedBytes() const
{
    return _packed ? _packed->GetPackedBytes() : 0;
}

int ImageResource::GetW()
{
    // The surface of a packed sheet is one pixel, so the picture's size comes from the stored
    // numbers; InitResource divides it to find the frame size.
    return _packed ? _packedW : Canvas::GetW();
}

int ImageResource::GetH()
{
    return _packed ? _packedH : Canvas::GetH();
}

ImageResource::~ImageResource()
{
    DebugVar2(1, u"Destructor");
    --_sheetCount;
}

namespace {
constexpr int kMostFramesPerSide = 4096;
}  // namespace

void ImageResource::InitResource(int columns, int rows)
{
    DebugVar2(1, u"InitResource");
    // A sheet has at most a frame for each pixel along a side.
    if (columns > kMostFramesPerSide || rows > kMostFramesPerSide || columns < 0 || rows < 0) {
        DebugVar2(0, u"A sheet of %d x %d frames is held to 0 to %d frames a side", columns, rows, kMostFramesPerSide);
        columns = std::clamp(columns, 0, kMostFramesPerSide);
        rows = std::clamp(rows, 0, kMostFramesPerSide);
    }
    // The packed frames were cut by their own grid: it stays.
    if (_packed && (columns != _packed->GetColumns() || rows != _packed->GetRows())) {
        DebugVar2(0, u"A packed sheet of %d x %d frames keeps its grid; %d x %d is not used", _packed->GetColumns(),
                  _packed->GetRows(), columns, rows);
        columns = _packed->GetColumns();
        rows = _packed->GetRows();
    }
    _columns = columns;
    _rows = rows;
    _frames = columns * rows;
    // Leaving here for an empty grid also keeps the divisions below from dividing by 0.
    if (columns < 1 || rows < 1 || !GetSurface()) {
        SetHasSurfaceFlag(false);
        _frameW = _frameH = 0;
        return;
    }
    SetHasSurfaceFlag(true);
    // Whole-number division: a picture 100 wide in 3 columns gives frames 33 wide, and the last
    // pixel column belongs to no frame.
    _frameW = GetW() / columns;
    _frameH = GetH() / rows;
    _frameTarget = {0, 0, Uint16(_frameW), Uint16(_frameH)};
    SetSize(TextFormat::Format(u"%d, %d", _frameW, _frameH));
}

// Returns a new canvas that the caller owns, the sheet itself, or null. A caller must compare the
// result with the sheet before deleting it. Mode 2 applies mirroring and alpha; the other modes
// ignore both.
Canvas* ImageResource::GetNewFrame(int col, int row, int mode, bool mirrorH, bool mirrorV, int alpha)
{
    DebugVar2(1, u"GetNewFrame column = %d, row = %d", col, row);
    if (!IsValid()) return nullptr;
    if (IsSingleFrame() && !_perPixel) return this;
    Canvas* frame;
    if (_perPixel) {
        frame = new Canvas(_frameW, _frameH, GetSurface()->format);
        frame->SetName(u"miniCanvas");
    } else {
        frame = Canvas::CreateRGBCompatible(0, _frameW, _frameH);
    }
    SDL_Surface* sheet = GetSurface();
    // The key is set before the pixels are copied, so the frame keys the same value as the sheet
    // and asks for RLE as the sheet does.
    if (frame->GetSurface() && (sheet->flags & SDL_RLEACCELOK)) {
        const Uint32 keyFlag = (sheet->flags & SDL_SRCCOLORKEY) ? SDL_SRCCOLORKEY : 0;
        SDL_SetColorKey(frame->GetSurface(), keyFlag | SDL_RLEACCEL, sheet->format->colorkey);
    }
    if (!IsValid() || !frame->GetSurface()) {
        delete frame;
        return nullptr;
    }
    switch (mode) {
    case 1:
        CopyFrameInto(frame, col, row);
        break;
    case 2:
        // Must come before the copy, which reads the canvas's per-pixel alpha to scale the pixels.
        frame->SetPerPixelAlpha(alpha);
        SelectFrame(col, row);
        if (_packed)
            CopyPacked(frame, mirrorH, mirrorV);
        else
            CopyFrame(&_frameSource, frame, mirrorH, mirrorV);
        break;
    default:
        SetFrame(frame, col, row, false, false);
        break;
    }
    return frame;
}

// Corrects col and row in the caller's variables and leaves the rectangle for the copy that
// follows. With 4 x 2 frames of 32 x 16, column 2 and row 1 give x 64 and y 16, while column 4 is
// out of range and becomes 0.
void ImageResource::SelectFrame(int& col, int& row)
{
    if (col < 0 || col >= _columns) {
        DebugVar2(3, u"ImageResource::SetFrame Column Out of Range %d", col);
        DebugVar2(3, u"ImageResource::SetFrame MaxColumns %d", _columns);
        col = 0;
    }
    if (row < 0 || row >= _rows) {
        DebugVar2(3, u"ImageResource::SetFrame Row Out of Range %d", row);
        DebugVar2(3, u"ImageResource::SetFrame MaxRows %d", _rows);
        row = 0;
    }
    _frameSource = {Sint16(col * _frameW), Sint16(row * _frameH), Uint16(_frameW), Uint16(_frameH)};
}

// Copies the frame last chosen by SelectFrame, which must have run first. The packed case is
// tested before the rest because a packed sheet's surface holds no picture.
bool ImageResource::CopySelected(Canvas* c, bool mirrorH, bool mirrorV)
{
    if (_packed) return CopyPacked(c, mirrorH, mirrorV);
    if (_perPixel || mirrorH || mirrorV) return CopyFrame(&_frameSource, c, mirrorH, mirrorV);
    SDL_Surface* sheet = GetSurface();
    SDL_Surface* frame = c->GetSurface();
    if (!frame) return false;
    // A keyed sheet leaves its key pixels out of the blit; the frame shows
    // the key colour there so that the frame keys the same pixels.
    if (sheet->flags & SDL_SRCCOLORKEY) {
        Uint8 r, g, b;
        SDL_GetRGB(sheet->format->colorkey, sheet->format, &r, &g, &b);
        SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, r, g, b));
    }
    // Copies, because SDL writes the clipped rectangle back into the target it is given and
    // _frameTarget must stay whole for the next frame.
    SDL_Rect from = _frameSource, to = _frameTarget;
    return ::SDL_UpperBlit(sheet, &from, frame, &to) == 0;
}

bool ImageResource::CopyPacked(Canvas* c, bool mirrorH, bool mirrorV)
{
    // Turns the rectangle back into grid numbers: x 64 with frames 32 wide is column 2.
    const int col = _frameSource.x / _frameW;
    const int row = _frameSource.y / _frameH;
    SDL_Surface* frame = c->GetSurface();
    if (!frame) return false;
    // A frame canvas of the sheet's own size takes the pixels straight;
    // any other (or a mirrored frame) is copied from a cut-out as an
    // unpacked sheet's would be.
    if (!mirrorH && !mirrorV && frame->w == _frameW && frame->h == _frameH && frame->format->BytesPerPixel == 4) {
        if (!_packed->Unpack(col, row, frame)) return false;
        // Unpack writes the stored pixels, so an alpha set on the canvas has to be applied again
        // after each one.
        if (c->GetPerPixelAlpha() != 255) TransformPerPixelAlpha(c);
        return true;
    }
    Canvas cut(_frameW, _frameH, GetSurface()->format);
    if (!_packed->Unpack(col, row, cut.GetSurface())) return false;
    SDL_Rect whole = {0, 0, Uint16(_frameW), Uint16(_frameH)};
    return cut.CopyFrame(&whole, c, mirrorH, mirrorV);
}

bool ImageResource::SetFrame(Canvas* c, int& col, int& row, bool mirrorH, bool mirrorV)
{
    DebugVar2(1, u"SetFrame canvas = %d, column = %d, row = %d %d", c ? c->GetObjectId() : 0, col, row,
              int(_perPixel));
    // An unmirrored one-frame sheet that is not per-pixel serves as its own frame, so there is
    // nothing to copy. The position is still put back to 0, 0 for the caller.
    if (!IsValid() || !c || (IsSingleFrame() && !_perPixel && !mirrorH && !mirrorV)) {
        col = row = 0;
        return false;
    }
    SelectFrame(col, row);
    CopySelected(c, mirrorH, mirrorV);
    return true;
}

bool ImageResource::NextFrame(Canvas* c, int& col, int& row)
{
    DebugVar2(1, u"NextFrame canvas = %d, column = %d, row = %d", c ? c->GetObjectId() : 0, col, row);
    // Tested before the step, so a refused call leaves col and row untouched.
    if (IsSingleFrame() || !IsValid()) return false;
    // Goes along the row, then down: in a 4 x 2 sheet column 3 of row 0 leads to column 0 of row
    // 1, and column 3 of row 1 back to 0, 0.
    if (++col >= _columns) {
        col = 0;
        if (++row >= _rows) row = 0;
    }
    return SetFrame(c, col, row, false, false);
}

bool ImageResource::PrevFrame(Canvas* c, int& col, int& row)
{
    DebugVar2(1, u"PrevFrame canvas = %d, column = %d, row = %d", c ? c->GetObjectId() : 0, col, row);
    if (IsSingleFrame() || !IsValid()) return false;
    // The reverse walk: in a 4 x 2 sheet 0, 0 leads back to column 3 of row 1.
    if (--col < 0) {
        col = _columns - 1;
        if (--row < 0) row = _rows - 1;
    }
    return SetFrame(c, col, row, false, false);
}

// Unlike SetFrame, this also copies the frame of a one-frame sheet, for a caller that wants the
// pixels in a canvas of its own.
bool ImageResource::CopyFrameInto(Canvas* c, int& col, int& row)
{
    if (!IsValid() || !c) return false;
    SelectFrame(col, row);
    return CopySelected(c, false, false);
}

void ImageResource::CopyIntoGrid(int col, int row, Image* img, int x, int y)
{
    if (!img || !img->GetCanvas() || !IsValid()) return;
    // A cell outside the grid is refused, not corrected to 0 as when reading, so a wrong number
    // does not overwrite the first frame.
    if (col < 0 || col >= _columns || row < 0 || row >= _rows) return;
    const int w = img->GetCanvas()->GetW(), h = img->GetCanvas()->GetH();
    // The picture must fit whole inside its cell, or it would spill into the next frame. In a cell
    // 32 wide, a picture 30 wide fits at x 2 but is refused at x 3.
    if (_frameW - x < w || _frameH - y < h || x < 0 || y < 0) return;
    Rectangle to(short(col * _frameW + x), short(row * _frameH + y), short(w), short(h));
    Rectangle from(0, 0, short(w), short(h));
    Blit(to, *img->GetCanvas(), from);
}

void ImageResource::BlitInto(Image* img, int x, int y)
{
    if (!img || !img->GetCanvas()) return;
    Canvas* c = img->GetCanvas();
    // A picture that is too big is reported when debugging is on, but the blit below runs either
    // way.
    if (GetDebugFlag()) {
        if (x + c->GetW() > GetW()) DebugVar2(-1, u"BlitInto Failed Width Too big %d > %d", x + c->GetW(), GetW());
        if (y + c->GetH() > GetH()) DebugVar2(-1, u"BlitInto Failed Width Too big %d > %d", y + c->GetH(), GetH());
    }
    Blit(*c, x, y);
}

void ImageResource::AllowImageDelete(bool allow)
{
    DebugVar2(1, u"AllowImageDelete(%d)", int(allow));
    // Read when an image detaches, so a change made while images are attached still counts for
    // them.
    _allowImageDelete = allow;
}

bool ImageResource::AllowImageDelete()
{
    DebugVar2(1, u"AllowImageDelete - %d", int(_allowImageDelete));
    return _allowImageDelete;
}

// Asks for the sheet's release. True means that no image uses it and the caller may delete it now;
// otherwise the last DetachImage answers true and that caller deletes it.
bool ImageResource::ReleaseWhenUnused()
{
    _releasePending = true;
    return _users == 0;
}

bool ImageResource::DetachImage(bool owner)
{
    if (_users > 0) --_users;
    // The wish outlives the image that made it. With an owner and a cast-member copy attached, the
    // owner leaving first marks the release but gets false, since one user remains; the copy
    // leaving next gets true and deletes the sheet.
    if (owner && _allowImageDelete) _releasePending = true;
    return _releasePending && _users == 0;
}
