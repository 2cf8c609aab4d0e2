/*
 * Keeps a drawable frame of a sprite sheet and puts it onto canvases or raw surfaces. Constructors
 * over a sheet go through Init, which attaches to the sheet and asks it for a frame canvas; later
 * changes of frame, mirroring or per-pixel alpha have the sheet copy its pixels into that canvas
 * again. The canvas can also be the sheet itself, either because the sheet handed itself out as
 * its frame or because the image is sharing, and _ownCanvas and _sharing keep these cases apart.
 * Methods that alter pixels call OwnPixels first, so that a sharing image does not change the
 * sheet under the others.
 */
#include "stage/Image.h"

#include "stage/Resources.h"
#include "stage/Canvas.h"
#include "stage/ImageResource.h"

std::atomic<int> Image::_imageCount{0};

Image::Image(const wstring16& path, SDL_PixelFormat* f)
{
    ++_imageCount;
    SetName(u"Image-1-" + path);
    ImageResource* sheet = new ImageResource(path, 1, 1, f, true, false);
    if (!sheet->IsValid()) {
        // No image has attached yet, so the sheet can be deleted directly. The image stays without
        // canvas or sheet, and its blits and frame calls then do nothing.
        delete sheet;
        DebugVar2(-1, u"Image Init Failed - %ls", path.c_str());
        return;
    }
    sheet->AllowImageDelete(true);
    // Init is virtual, but from a constructor the call reaches Image::Init, not an override.
    Init(sheet, 0, 0);
}

Image::Image(ImageResource* r, int col, int row, bool allowDelete, bool)
{
    ++_imageCount;
    SetName(u"Image-IR-" + (r ? r->GetFullName() : wstring16()));
    // Permission is granted here but never withdrawn: passing false leaves a sheet that already
    // allows deletion as it was.
    if (r && allowDelete) r->AllowImageDelete(true);
    Init(r, col, row);
}

Image::Image(const wstring16& name, bool)
{
    ++_imageCount;
    ImageResource* r = Resources::GetImageResource(name);
    SetName(u"Image-IR-" + (r ? r->GetFullName() : wstring16()));
    if (!r) {
        DebugVar2(0, u"Image Init Failed - %ls is not a registered sheet", name.c_str());
    }
    Init(r, 0, 0);
}

Image::Image(Image* other)
{
    ++_imageCount;
    ImageResource* sheet = other ? other->_sheet : nullptr;
    SetName(u"Image-Copy-" + (sheet ? sheet->GetFullName() : wstring16()));
    if (sheet) Init(sheet, other->_column, other->_row);
}

Image::Image(Canvas* c)
{
    ++_imageCount;
    SetName(u"Image");
    _canvas = c;
    if (c) _srcRect.Set(0, 0, short(c->GetW()), short(c->GetH()));
}

Image::Image(Canvas* c, const Rectangle& r)
{
    ++_imageCount;
    SetName(u"Image");
    _canvas = c;
    _srcRect = r;
}

Image::~Image()
{
    // The canvas goes first, because ReleaseCanvas compares it with _sheet and ReleaseSheet may
    // delete that sheet.
    ReleaseCanvas();
    ReleaseSheet();
    --_imageCount;
}

void Image::ReleaseCanvas()
{
    // The sheet itself is never deleted as a canvas.
    if (_ownCanvas && _canvas && _canvas != _sheet) delete _canvas;
    _canvas = nullptr;
    _ownCanvas = false;
    _sharing = false;
}

// Sharing needs a sheet whose one frame is the whole picture and an image that would draw it
// unchanged. A canvas must already be there, so an image whose frame could not be made does not
// start sharing.
bool Image::CanShare() const
{
    return _sheet && _sheet->IsValid() && _sheet->GetNumFrames() == 1 && _sheet->GetNumRows() == 1 && _sheet->IsPerPixelFormat() && _column == 0 &&
           _row == 0 && !_mirrorH && !_mirrorV && _alpha == 255 && _canvas;
}

bool Image::ShareSheetPixels()
{
    // Noted before the tests, so a refused wish is remembered. An image at alpha 128 gets false
    // here, and SetAlpha(255) later starts the sharing.
    _shareWanted = true;
    if (_sharing) return true;
    if (!CanShare()) return false;
    const Rectangle src = _srcRect;
    ReleaseCanvas();
    _canvas = _sheet;
    // Set after ReleaseCanvas, which clears the flag.
    _sharing = true;
    _srcRect = src;
    return true;
}

// Ends sharing by having the sheet make a separate frame canvas. A shared sheet is per-pixel, and
// for those GetNewFrame makes a new canvas even when there is one frame. If it cannot, the image
// is left with no canvas, which callers must check for.
void Image::OwnPixels()
{
    if (!_sharing) return;
    const Rectangle src = _srcRect;
    _sharing = false;
    _canvas = _sheet->GetNewFrame(_column, _row, 0, false, false, 255);
    _ownCanvas = _canvas && _canvas != _sheet;
    _srcRect = src;
}

bool Image::TakeFrameOf(Image* other)
{
    ImageResource* sheet = other ? other->_sheet : nullptr;
    // Frames of a keyed, per-pixel or one-frame sheet are made differently
    // (a key set, the file's own format, the sheet itself); so may this
    // image's frame have been.
    auto plain = [](ImageResource* r) {
        SDL_Surface* s = r && r->IsValid() ? r->GetSurface() : nullptr;
        return s && !r->IsPerPixelFormat() && r->GetNumFrames() * r->GetNumRows() > 1 &&
               !(s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK));
    };
    // Both the old and the new sheet must be plain, and the image must own a separate canvas:
    // writing into a canvas that is shared or lent would change someone else's pixels.
    if (!_ownCanvas || _sharing || !_canvas || !_canvas->GetSurface() || !plain(_sheet) || !plain(sheet)) return false;
    const SDL_Surface* frame = _canvas->GetSurface();
    const SDL_PixelFormat* f = frame->format;
    const SDL_PixelFormat* made = sheet->GetSurface()->format;
    // Equal depth, masks and size mean that the new frame covers the old one completely, with no
    // pixel of the old look left at the edges.
    if (frame->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK) || f->BitsPerPixel != made->BitsPerPixel ||
        f->Rmask != made->Rmask || f->Gmask != made->Gmask || f->Bmask != made->Bmask || f->Amask != made->Amask ||
        frame->w != sheet->GetMyW() || frame->h != sheet->GetMyH())
        return false;
    if (_canvas->GetDropShadow() || _canvas->GetAlpha() != 255 || _canvas->GetPerPixelAlpha() != 255) return false;
    // Local copies, because SetFrame corrects out-of-range values through its references and other
    // must keep its own.
    int col = other->_column, row = other->_row;
    if (sheet != _sheet) {
        // Runs before _castMemberCopy is cleared below, so the old sheet is let go under the old
        // marking. The frame canvas is a separate object and outlives that sheet, and other's
        // attachment holds the new one.
        ReleaseSheet();
        _sheet = sheet;
        sheet->AttachImage();
        SetName(u"Image-Copy-" + sheet->GetFullName());
    }
    sheet->SetFrame(_canvas, col, row, false, false);
    _column = col;
    _row = row;
    _castMemberCopy = false;
    _mirrorH = _mirrorV = false;
    _srcRect.Set(0, 0, short(_canvas->GetW()), short(_canvas->GetH()));
    _alpha = 255;
    _useRLE = false;
    _shareWanted = false;
    return true;
}

void Image::ReleaseSheet()
{
    if (!_sheet) return;
    ImageResource* sheet = _sheet;
    // Cleared before the delete, so the image never holds a pointer to a sheet that is gone.
    // DetachImage answers true when this was the last user and a release is due.
    _sheet = nullptr;
    if (sheet->DetachImage(!_castMemberCopy)) delete sheet;
}

void Image::Init(ImageResource* r, int col, int row)
{
    // With the same sheet only the canvas is renewed. Detaching and attaching again could take the
    // user count through 0 and delete the sheet that is about to be used.
    if (r != _sheet) {
        ReleaseCanvas();
        ReleaseSheet();
        _sheet = r;
        if (r) r->AttachImage();
    } else {
        ReleaseCanvas();
    }
    if (r) {
        _canvas = r->GetNewFrame(col, row, 0, false, false, 255);
        // A one-frame sheet that is not per-pixel returns itself as its frame; the image must not
        // own that.
        _ownCanvas = _canvas && _canvas != r;
    }
    _column = col;
    _row = row;
    _castMemberCopy = false;
    _mirrorH = _mirrorV = false;
    _srcRect.Set(0, 0, short(_canvas ? _canvas->GetW() : 0), short(_canvas ? _canvas->GetH() : 0));
    _alpha = 255;
    _useRLE = false;
    _shareWanted = false;
}

void Image::SetCanvas(Canvas* c)
{
    // Without this test, setting the canvas already in use would delete it and then keep the dead
    // pointer. _srcRect is left alone, so a canvas of another size needs its source rectangle set
    // separately.
    if (c == _canvas) return;
    ReleaseCanvas();
    _shareWanted = false;
    _canvas = c;
}

bool Image::SetFrame(int col, int row)
{
    if (!_canvas || !_sheet) return false;
    // The shared sheet is never copied onto itself.
    if (_sharing && col == 0 && row == 0 && !_mirrorH && !_mirrorV) return false;
    OwnPixels();
    _column = col;
    _row = row;
    // The members go in by reference: a column or row outside the sheet comes back as 0, so
    // IsCurrentFrame compares with the frame really shown.
    return _sheet->SetFrame(_canvas, _column, _row, _mirrorH, _mirrorV);
}

bool Image::NextFrame()
{
    if (!_canvas || !_sheet) return false;
    OwnPixels();
    // The sheet steps _column and _row itself, wrapping from the last frame to the first.
    return _sheet->NextFrame(_canvas, _column, _row);
}

bool Image::PrevFrame()
{
    if (!_canvas || !_sheet) return false;
    OwnPixels();
    return _sheet->PrevFrame(_canvas, _column, _row);
}

void Image::MirrorHorizontal(bool on)
{
    if (on == _mirrorH) return;
    OwnPixels();
    _mirrorH = on;
    ResetFrame();
}

void Image::MirrorVertical(bool on)
{
    if (on == _mirrorV) return;
    OwnPixels();
    _mirrorV = on;
    ResetFrame();
}

void Image::SetFrames(int columns, int rows)
{
    if (_sheet) _sheet->InitResource(columns, rows);
}

bool Image::UseTransparency(bool on, bool rle)
{
    // The key is set on the canvas's surface, so a sharing image must leave the sheet first.
    OwnPixels();
    _useRLE = rle;
    return _canvas && _canvas->UseTransparency(on, rle);
}

bool Image::UseTransparency(Color& c, bool rle)
{
    OwnPixels();
    _useRLE = rle;
    return _canvas && _canvas->SetColorKey(c, rle);
}

void Image::SetAlpha(int alpha)
{
    // A sharing image is at full alpha already, so there is nothing to change and no copy is made.
    if (_sharing && alpha == 255) return;
    OwnPixels();
    // Stored before CanShare is asked, since that tests _alpha.
    _alpha = alpha;
    if (!_canvas) return;
    if (alpha == 255 && _shareWanted && CanShare()) {
        // Plain again: the copy goes and the sheet is drawn.
        ShareSheetPixels();
        return;
    }
    if (IsPerPixelFormat()) {
        // SDL cannot combine a surface alpha with per-pixel alpha: the
        // frame is copied again with its pixels' alpha scaled.
        _canvas->SetPerPixelAlpha(alpha);
        _canvas->SetAlpha(alpha);
        // The pixels come from the sheet afresh, so scalings do not add up: alpha 128 followed by
        // 64 scales the original pixels by 64, not the halved ones.
        if (_sheet && _sheet->IsPerPixelFormat()) ResetFrame();
        return;
    }
    _canvas->SetAlpha(alpha);
}

void Image::Blit(Canvas* dest, int x, int y)
{
    if (!_canvas || !dest) return;
    _dstRect.Set(short(x), short(y), _srcRect.w, _srcRect.h);
    dest->Blit(_dstRect, *_canvas, _srcRect);
}

void Image::RawBlit(Canvas* dest, int x, int y)
{
    if (!_canvas || !dest) return;
    _dstRect.Set(short(x), short(y), _srcRect.w, _srcRect.h);
    dest->RawBlit(_dstRect, *_canvas, _srcRect);
}

void Image::RawBlit(SDL_Surface* dest, int x, int y)
{
    if (!_canvas || !dest) return;
    // The whole canvas surface is handed over; _srcRect is not used here, unlike in the blits onto
    // a Canvas.
    _canvas->RawBlit(_canvas->GetSurface(), dest, x, y);
}

void Image::Blit(SDL_Surface* dest, int x, int y)
{
    if (!_canvas || !dest || !_canvas->GetSurface()) return;
    // SDL reads only the position of the target rectangle; the size comes from the source, so the
    // zeros do no harm.
    SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
    ::SDL_UpperBlit(_canvas->GetSurface(), _srcRect.SdlRect(), dest, &to);
}

void Image::BlitInto(Image* other, int x, int y)
{
    if (!_canvas || !other || !other->_canvas) return;
    // A sharing target gets its own copy first, or the drawing would land in the sheet and show in
    // the other images over it.
    other->OwnPixels();
    _canvas->Blit(*other->_canvas, x, y);
}

int Image::GetSurfaceW()
{
    return _canvas ? _canvas->GetW() : 0;
}

int Image::GetSurfaceH()
{
    return _canvas ? _canvas->GetH() : 0;
}

int Image::GetFrameW() const
{
    return (_sheet && _sheet->GetNumFrames() > 0) ? _srcRect.w / _sheet->GetNumFrames() : _srcRect.w;
}

int Image::GetFrameH() const
{
    return (_sheet && _sheet->GetNumRows() > 0) ? _srcRect.h / _sheet->GetNumRows() : _srcRect.h;
}

int Image::GetNumFrames() const
{
    return (_canvas && _sheet) ? _sheet->GetNumFrames() : 0;
}

int Image::GetNumRows() const
{
    return (_canvas && _sheet) ? _sheet->GetNumRows() : 0;
}

bool Image::IsPerPixelFormat()
{
    return _canvas && _canvas->GetSurface() && (_canvas->GetSurface()->flags & SDL_SRCALPHA) != 0;
}
