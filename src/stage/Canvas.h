// A Canvas wraps one SDL surface: the screen, sprite sheets, frames, fade
// layers and text all live on one. The canvas owns its surface (and its drop
// shadow and 32-bit copy) and the dirty rectangles in its list. Statics hold
// the default pixel format (a copied record, replaced under the surface
// mutex when the screen mode changes) and the mutex itself, which serialises
// creating surfaces in the screen's format against a change of screen mode.
// Pixel passes work on 32-bit surfaces and clip to both surfaces, so none
// reads or writes outside its surface.
#pragma once

#include <SDL/SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Debug.h"
#include "core/Color.h"
#include "core/Rectangle.h"

class Canvas : public Debug {
public:
    // The format pointer that asks for the image file's own format with
    // its alpha channel (32-bit ARGB for blank canvases).
    static SDL_PixelFormat* FileFormat() { return reinterpret_cast<SDL_PixelFormat*>(~uintptr_t(0)); }
    static bool IsFileFormat(const SDL_PixelFormat* f) { return f == FileFormat(); }

    explicit Canvas(SDL_Surface* surface = nullptr);
    // A software surface of w by h; f null means the default pixel format,
    // FileFormat() 32-bit ARGB.
    Canvas(int w, int h, SDL_PixelFormat* f);
    // Loads an image (see the loaders below); f null means the default
    // format (the file's own while none is set), FileFormat() the file's own
    // with alpha, as 32-bit ARGB. An empty path or a failed load leaves the
    // canvas without surface.
    Canvas(const wstring16& path, SDL_PixelFormat* f);
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Factories; each names its canvas after itself.
    static Canvas* CreateRGB(Uint32 flags, int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a);
    Canvas* CreateRGBCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* f);
    static Canvas* CreateRGBCompatible(Uint32 flags, int w, int h);

    // The default pixel format: a copy of f (null: none). Swapped under the
    // surface mutex, so a surface being created never sees half a format.
    static void SetDefaultPixelFormat(SDL_PixelFormat* f);
    // The record itself; for the main thread. Other threads use
    // CopyDefaultPixelFormat.
    static SDL_PixelFormat* GetDefaultPixelFormat();
    // Copies the default format under the mutex; false when none is set.
    static bool CopyDefaultPixelFormat(SDL_PixelFormat& out);
    // The first screen format given, kept for 32-bit work.
    static SDL_PixelFormat* Get32PixelFormat();
    static void LockAll();
    static void UnlockAll();
    static int GetClassUseCount() { return _useCount.load(); }

    virtual void Init(SDL_Surface* surface);
    virtual void DeleteDropShadow();
    virtual void SetDropShadowSourceSurface(SDL_Surface* surface) { _dropShadowSource = surface; }
    virtual SDL_Surface* GetSurface() { return _surface; }
    virtual SDL_Surface* Get32Surface();
    virtual void SetSurface(SDL_Surface* surface);
    virtual bool Lock();
    virtual bool Unlock();
    static bool Lock(SDL_Surface* surface);
    static bool Unlock(SDL_Surface* surface);

    virtual Color GetPixel(int x, int y);
    virtual void SetPixel(int x, int y, Color& c);
    // Outside the surface a pixel reads as (0, 0, 0, 0) and is not written.
    static Color GetPixel(SDL_Surface* surface, int x, int y);
    static void SetPixel(SDL_Surface* surface, int x, int y, Color& c);
    virtual Color MatchColor(Color& c);
    virtual int GetW();
    virtual int GetH();

    // Offers an owned rectangle: true when the canvas kept it, false when
    // the caller must delete it (refused, or merged into the last entry).
    virtual bool AddDirtyRect(Rectangle* r, bool force);
    virtual bool AddDirtyRect(short x, short y, short w, short h, bool force);
    virtual void ClearDirtyRects();
    virtual void ClearDirtyRect(Rectangle* r, bool del);
    virtual void UpdateRects();
    virtual bool Flip();
    virtual std::vector<Rectangle*>& GetDirtyRects() { return _dirtyRects; }
    virtual bool OffscreenDirtyRectsEnabled() { return _offscreenDirtyRects; }
    virtual void EnableOffscreenDirtyRects(bool on) { _offscreenDirtyRects = on; }

    virtual bool HasColorKey();
    virtual bool SetColorKey(Color& c, bool rle);
    virtual Color GetColorKey();
    virtual bool ClearColorKey();
    bool UseTransparency(bool on, bool rle);
    bool UseTransparency(Color& c, bool rle);
    virtual void SetClipRect(const Rectangle& r);
    virtual void SetClipRect(Rectangle* r);
    virtual Rectangle GetClipRect();

    virtual bool FillRect(const Rectangle& r, const Color& c);
    virtual bool DrawRect(const Rectangle& r, const Color& c);
    virtual bool Clear(const Color& c);

    virtual bool Blit(SDL_Surface* s, int x, int y);
    virtual bool Blit(Canvas& c, int x, int y);
    virtual bool Blit(const Rectangle& dst, SDL_Surface* s, const Rectangle& src);
    virtual bool Blit(Rectangle& dst, Canvas& c, Rectangle& src);
    // Raw pixel copies, ignoring keys and alpha; false when the rectangle
    // does not fit both surfaces after clipping or the pixel layouts differ.
    virtual bool RawBlit(SDL_Surface* s, SDL_Surface* d, int x, int y);
    virtual bool RawBlit(Rectangle& dst, Canvas& c, Rectangle& src);
    // The raw copy without showing the rectangle on the screen: for a frame
    // that paints members over it and presents the finished area itself.
    bool RawCopyUnshown(Rectangle& dst, Canvas& c, Rectangle& src);

    // Drop shadows, alpha, frame copies and zoom.
    virtual SDL_Surface* CreateDropShadow(Color& c, int alpha);
    virtual SDL_Surface* CreateDropShadow16(Color& c, int alpha);
    virtual SDL_Surface* GetDropShadow() { return _dropShadow; }
    // The pixels kept for this canvas's shadows, made or not.
    size_t GetShadowRoom() const { return _shadowCapacity; }
    // The shadow goes with the pixels kept for it.
    void ReleaseShadowRoom();
    virtual int GetDropShadowAlpha() { return _dropShadowAlpha; }
    virtual void SetAlpha(int alpha);
    int GetAlpha() const { return _alpha; }
    void SetPerPixelAlpha(int factor) { _perPixelAlpha = factor; }
    int GetPerPixelAlpha() const { return _perPixelAlpha; }
    void TransformPerPixelAlpha(Canvas* c);
    // Copies the frame r of this sheet into dest (dest's size), mirrored as
    // asked; dest's per-pixel alpha factor is applied afterwards.
    virtual bool CopyFrame(SDL_Rect* r, Canvas* dest, bool mirrorH, bool mirrorV);
    // Copies r.w by r.h pixels of this frame canvas, from column r.x of its
    // first row, into dest at (x, y).
    bool CopyFrameInto(SDL_Rect* r, Canvas* dest, int x, int y);
    // A new rotated and scaled surface of s (null: this canvas's own); the
    // caller owns it.
    virtual SDL_Surface* SuperZoomSurface(float angle, float zoomX, float zoomY, bool smooth, SDL_Surface* s);
    virtual void ProcessToNoBlackSurface();
    static void BurnInAlphaHole(SDL_Surface* s, int x, int y, int w, int h);
    virtual bool HasRLE();
    virtual void SetRLE(bool on, SDL_Surface* s);
    void SetUseRLE(bool on) { _useRLE = on; }

    // Image loading. Every surface returned is new, counted by the video
    // wrapper and owned by the caller; null on failure (with a log line).
    // A plain image is decoded whenever it exists; its scrambled companion
    // (the name with "e" appended) is preferred when it decodes and is not
    // older than the plain file, and is
    // written only into the application-data folder, under a temporary name
    // renamed into place, so a read-only data tree loads every image.
    static SDL_Surface* LoadImgToSurface(const wstring16& path);
    static SDL_Surface* LoadImgCompatibleToSurface(const wstring16& path, SDL_PixelFormat* f);
    // The file's own format converted to 32-bit ARGB, colour keys as alpha 0.
    static SDL_Surface* LoadImgToArgbSurface(const wstring16& path);
    // The same conversion of a surface already decoded, which it takes over.
    static SDL_Surface* ToArgbSurface(SDL_Surface* loaded);
    // Hands a picture file's bytes to decode as the loaders above read
    // them: the scrambled companion first (a few tries), then the plain
    // file, whose companion is made again when it was missing, stale or did
    // not decode. False, logged and told like any picture left out, when
    // neither decodes.
    static bool DecodePictureFile(const wstring16& path, const std::function<bool(std::vector<uint8_t>&)>& decode);
    static Canvas* LoadImg(const wstring16& path);
    static Canvas* LoadImgCompatible(const wstring16& path, SDL_PixelFormat* f);

    void DumpSurface(SDL_Rect*, SDL_Surface*) {}
    static void DumpSurfaceInfo(SDL_Surface* s, const wstring16& name);

protected:
    virtual bool CopyFrameNoMirror(SDL_Rect* r, Canvas* dest);
    bool HasSurfaceFlag() const { return _hasSurface; }
    void SetHasSurfaceFlag(bool on) { _hasSurface = on; }

private:
    static SDL_mutex* Mutex();
    bool CopyFrameBlock(SDL_Rect* r, Canvas* dest, bool mirrorH, bool mirrorV);
    // Both CreateRGBCompatible forms: under the mutex, f or the screen's format.
    static Canvas* CreateCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* f);
    // The surface for a blank canvas in format f (see the constructor).
    static SDL_Surface* CreateSurfaceInFormat(int w, int h, SDL_PixelFormat* f);
    // A blank 32-bit shadow of source's size over _shadowPixels.
    SDL_Surface* CreateShadowSurface32(SDL_Surface* source, bool perPixel);

    Uint32 _colorKeyValue = 0;
    bool _hasColorKey = false;
    bool _hasSurface = false;
    std::vector<Rectangle*> _dirtyRects;   // owned
    SDL_Surface* _surface = nullptr;       // owned
    SDL_Surface* _dropShadowSource = nullptr;   // not owned; shadows are made from it when set
    Canvas* _surface32 = nullptr;          // owned; made by Get32Surface
    SDL_Surface* _dropShadow = nullptr;    // owned; a 32-bit one lies over _shadowPixels
    // The 32-bit shadows' pixels, kept when a shadow goes: a member scaled
    // or faded makes a new shadow every frame, and one no larger than the
    // largest before allocates nothing. A member shrinking to rest far
    // below its largest size gives the room back (see CreateShadowSurface32).
    std::unique_ptr<Uint32[]> _shadowPixels;
    size_t _shadowCapacity = 0;            // in pixels
    size_t _lastShadowPixels = 0;          // the size of the shadow made last, in pixels
    int _dropShadowAlpha = 0;
    bool _dropShadowPerPixel = false;      // the shadow follows its source's alpha
    Uint32 _shadowSkip = 0;                // shadow pixels of this colour keep their alpha on fades
    int _perPixelAlpha = 255;              // applied to frames copied into this canvas; 255 = none
    int _alpha = 255;
    bool _useRLE = false;                  // colour keys set here ask for RLE acceleration
    bool _offscreenDirtyRects = false;     // accept dirty rectangles off the screen

    static std::atomic<int> _useCount;
};
