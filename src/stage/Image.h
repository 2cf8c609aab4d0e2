// What a sprite draws: a canvas holding the current frame of a sprite sheet
// (or any canvas given to it), with the frame's column and row, mirroring,
// alpha and transparency, and the blits that put it onto another canvas.
// Ownership: the image owns the frame canvas its sheet made for it (never
// the sheet itself), and an outside canvas only after ForceCanvasDelete. A
// sheet that allows image deletion is deleted exactly once, by the last
// image over it after a non-copy image has let go of it; an image marked as
// a cast-member copy never asks for its sheet's deletion itself.
#pragma once

#include <atomic>

#include "core/Debug.h"
#include "core/Rectangle.h"

class Canvas;
class Color;
class ImageResource;

class Image : public Debug {
public:
    // A private one-frame sheet loaded from path, deleted with the image.
    Image(const wstring16& path, SDL_PixelFormat* f);
    // An image over sheet r at (col, row); allowDelete lets images delete r.
    Image(ImageResource* r, int col, int row, bool allowDelete, bool unused);
    // The sheet registered under the name. The registry owns its sheets and
    // destroys them at shutdown, so such an image never deletes one,
    // whatever allowDelete asks.
    Image(const wstring16& name, bool allowDelete);
    // Shares other's sheet at other's frame (mirroring and alpha not copied).
    explicit Image(Image* other);
    // Images over an outside canvas (not owned), whole or a part of it.
    explicit Image(Canvas* c);
    Image(Canvas* c, const Rectangle& r);
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    virtual void Init(ImageResource* r, int col, int row);
    Canvas* GetCanvas() { return _canvas; }
    // Replaces the drawn canvas; a frame canvas the image owned is deleted,
    // and the new one is not owned unless ForceCanvasDelete follows.
    void SetCanvas(Canvas* c);
    void ForceCanvasDelete() { _ownCanvas = true; }
    void MarkAsCastMemberCopy() { _castMemberCopy = true; }
    bool IsCastMemberCopy() const { return _castMemberCopy; }

    bool SetFrame(int col, int row);
    bool ResetFrame() { return SetFrame(_column, _row); }
    bool NextFrame();
    bool PrevFrame();
    bool IsCurrentFrame(int col, int row) const { return col == _column && row == _row; }
    void MirrorHorizontal(bool on);
    void MirrorVertical(bool on);
    void SetFrames(int columns, int rows);

    bool UseTransparency(bool on, bool rle);
    bool UseTransparency(Color& c, bool rle);
    bool GetUseRLE() const { return _useRLE; }
    void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }

    void Blit(Canvas* dest, int x, int y);
    void RawBlit(Canvas* dest, int x, int y);
    void RawBlit(SDL_Surface* dest, int x, int y);
    void Blit(SDL_Surface* dest, int x, int y);
    void BlitInto(Image* other, int x, int y);

    int GetW() const { return _srcRect.w; }
    int GetH() const { return _srcRect.h; }
    int GetSurfaceW();
    int GetSurfaceH();
    int GetFrameW() const;
    int GetFrameH() const;
    int GetNumFrames() const;
    int GetNumRows() const;
    int GetFrame() const { return _column; }
    int GetRow() const { return _row; }
    ImageResource* GetImageResource() { return _sheet; }
    Rectangle& SrcRect() { return _srcRect; }
    Rectangle* GetSrcRect() { return &_srcRect; }
    bool IsPerPixelFormat();
    static int GetClassUseCount() { return _imageCount.load(); }

    // A one-frame picture with its own transparency is copied for every
    // image over it. An image that only draws it can draw the sheet itself
    // instead: ShareSheetPixels lets the copy go and keeps sharing while the
    // image stays plain (frame 0, not mirrored, full alpha). Anything that
    // changes the image's pixels through the image first makes its own copy
    // again (OwnPixels); back at full alpha it shares again. Code that draws
    // into GetCanvas() of a sharing image must call OwnPixels first.
    bool ShareSheetPixels();
    // Shows other's sheet at other's frame, as a new Image(other) would,
    // copied into this image's own frame canvas instead of a new one when
    // the canvas is just what a new frame would be (an opaque, unkeyed
    // frame of the same size in the sheet's format, at full alpha, without
    // a shadow; both sheets opaque, unkeyed and of several frames): a member
    // changing its look between such sheets then makes and frees no
    // surface. False, with the image unchanged, otherwise.
    bool TakeFrameOf(Image* other);
    bool SharesSheetPixels() const { return _sharing; }
    void OwnPixels();

private:
    void ReleaseCanvas();
    void ReleaseSheet();
    bool CanShare() const;

    Canvas* _canvas = nullptr;         // drawn; owned only when _ownCanvas
    Rectangle _srcRect;                // the part of _canvas that is drawn
    Rectangle _dstRect;                // only x and y are used
    ImageResource* _sheet = nullptr;   // attached; see the header note on deletion
    int _column = 0;
    int _row = 0;
    int _alpha = 255;
    bool _useRLE = false;
    bool _castMemberCopy = false;
    bool _mirrorH = false;
    bool _mirrorV = false;
    bool _ownCanvas = false;
    bool _sharing = false;       // _canvas is the sheet itself
    bool _shareWanted = false;   // share again whenever the image is plain

    static std::atomic<int> _imageCount;
};
