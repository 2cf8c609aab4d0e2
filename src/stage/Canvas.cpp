/*
 * Creates, fills, copies and presents the pixels of SDL surfaces. The constructors and factories
 * pick a pixel format, have the video wrapper make a surface and pass it to Init, which puts a
 * canvas in its starting state. Drawing changes pixels in memory; what the window should show is
 * gathered as dirty rectangles by AddDirtyRect and sent, then emptied, by UpdateRects. RawCopy
 * serves both RawBlit forms and RawCopyUnshown, and updates the screen itself unless told not to.
 * The default format is file-wide state shared by all canvases, so setting it and creating
 * surfaces from it go through LockAll and UnlockAll.
 */
#include "stage/Canvas.h"

#include <algorithm>
#include <cstring>

#include "core/SDL_VideoWrapper.h"
#include "stage/PixelCopy.h"
#include "stage/SurfaceLock.h"

// Raised by the constructors and lowered by the destructor; atomic, so canvases made on different
// threads still count right.
std::atomic<int> Canvas::_useCount{0};

namespace {

// The default format is a copy, never a pointer into the screen surface, so
// it stays valid across a change of mode; it is only rewritten under the
// surface mutex.
SDL_PixelFormat g_defaultFormat;
bool g_hasDefaultFormat = false;
// Filled once, from the first default format or from the fallback, and not replaced by later
// defaults.
SDL_PixelFormat g_format32;
bool g_hasFormat32 = false;

// Fills a format record for a 32-bit layout with the given masks.
SDL_PixelFormat MakeFormat32(Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    SDL_PixelFormat f;
    // Shifts, losses and palette stay zero. The record only carries depth and masks to surface
    // creation, which works out the rest; it is not complete enough for SDL_MapRGB.
    std::memset(&f, 0, sizeof f);
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = r;
    f.Gmask = g;
    f.Bmask = b;
    f.Amask = a;
    f.alpha = 255;
    return f;
}

// What a canvas in "the default format" uses while none has been set: the
// 32-bit layout of the game's screen, without alpha.
SDL_PixelFormat FallbackFormat()
{
    return MakeFormat32(0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

SDL_Rect ToSdl(const Rectangle& r)
{
    SDL_Rect s;
    s.x = r.x;
    s.y = r.y;
    // A negative size must become 0 before the cast: -5 as a Uint16 would be 65531, a huge area
    // instead of an empty one.
    s.w = Uint16(std::max<short>(r.w, 0));
    s.h = Uint16(std::max<short>(r.h, 0));
    return s;
}

}  // namespace

Canvas::Canvas(SDL_Surface* surface)
{
    ++_useCount;
    Init(surface);
}

Canvas::Canvas(int w, int h, SDL_PixelFormat* f)
{
    ++_useCount;
    Init(CreateSurfaceInFormat(w, h, f));
}

Canvas::~Canvas()
{
    ClearDirtyRects();
    SDL_VideoWrapper::SDL_FreeSurface(_surface);
    _surface = nullptr;
    ClearDirtyRects();
    // The shadow surface may lie over _shadowPixels. It is freed here, while that buffer still
    // exists; the buffer itself goes after this body, with the other members.
    DeleteDropShadow();
    _dropShadowSource = nullptr;
    delete _surface32;
    --_useCount;
}

SDL_mutex* Canvas::Mutex()
{
    // Made on first use; never destroyed, since canvases with static
    // storage may still be released during exit.
    static SDL_mutex* mutex = SDL_CreateMutex();
    return mutex;
}

// SDL's mutex can be taken again by the thread that holds it, so calls may nest, but each needs
// its own UnlockAll.
void Canvas::LockAll()
{
    SDL_mutexP(Mutex());
}

void Canvas::UnlockAll()
{
    SDL_mutexV(Mutex());
}

SDL_Surface* Canvas::CreateSurfaceInFormat(int w, int h, SDL_PixelFormat* f)
{
    // An empty size yields no surface, and the canvas built from it reports width and height 0.
    if (w <= 0 || h <= 0) return nullptr;
    // Must come before f is read: FileFormat() is a marker address with no record behind it, so
    // copying from it would read invalid memory.
    if (IsFileFormat(f))
        return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00,
                                                      0x000000FF, 0xFF000000);
    SDL_PixelFormat chosen;
    if (f)
        chosen = *f;
    else if (!CopyDefaultPixelFormat(chosen))
        chosen = FallbackFormat();
    return SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, chosen.BitsPerPixel, chosen.Rmask,
                                                  chosen.Gmask, chosen.Bmask, chosen.Amask);
}

// Called from the constructors, where the virtual calls run Canvas's own versions. The member
// initialisers have already set the pointers to null, so the deletes do nothing the first time. A
// surface held before a later call is replaced, not freed.
void Canvas::Init(SDL_Surface* surface)
{
    _alpha = 255;
    _perPixelAlpha = 255;
    _useRLE = false;
    _hasColorKey = false;
    _colorKeyValue = 0;
    DeleteDropShadow();
    _dropShadowAlpha = 0;
    _shadowSkip = 0;
    _dropShadowSource = nullptr;
    delete _surface32;
    _surface32 = nullptr;
    _hasSurface = surface != nullptr;
    if (surface)
        SetSurface(surface);
    else
        _surface = nullptr;
    SetName(u"Canvas");
}

// Swaps the pointer only: the former surface is not freed here and stays the caller's concern. The
// dirty rectangles go because they were clipped to the former surface's size.
void Canvas::SetSurface(SDL_Surface* surface)
{
    _surface = surface;
    ClearDirtyRects();
}

// The caller owns the canvas. It is returned even when no surface could be made, so test
// GetSurface() rather than the canvas pointer.
Canvas* Canvas::CreateRGB(Uint32 flags, int w, int h, int depth, Uint32 r, Uint32 g, Uint32 b, Uint32 a)
{
    Canvas* c = new Canvas(SDL_VideoWrapper::SDL_CreateRGBSurface(flags, w, h, depth, r, g, b, a));
    c->SetName(u"Canvas::CreateRGB");
    return c;
}

Canvas* Canvas::CreateRGBCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* f)
{
    return CreateCompatible(flags, w, h, f);
}

Canvas* Canvas::CreateRGBCompatible(Uint32 flags, int w, int h)
{
    return CreateCompatible(flags, w, h, nullptr);
}

// Takes the first format available: f, the default, the screen's, the fallback. The mutex is held
// from that choice until the surface exists, so the default cannot be replaced in between. f must
// be null or a real record, not the FileFormat() marker.
Canvas* Canvas::CreateCompatible(Uint32 flags, int w, int h, SDL_PixelFormat* f)
{
    LockAll();
    SDL_PixelFormat chosen;
    SDL_Surface* screen = SDL_VideoWrapper::SDL_GetVideoSurface();
    if (f)
        chosen = *f;
    else if (g_hasDefaultFormat)
        chosen = g_defaultFormat;
    else if (screen)
        chosen = *screen->format;
    else
        chosen = FallbackFormat();
    Canvas* c = CreateRGB(flags, w, h, chosen.BitsPerPixel, chosen.Rmask, chosen.Gmask, chosen.Bmask, chosen.Amask);
    UnlockAll();
    c->SetName(u"Canvas::CreateRGBCompatible");
    return c;
}

void Canvas::SetDefaultPixelFormat(SDL_PixelFormat* f)
{
    LockAll();
    // With f null this is all that happens: the old record keeps its contents, but nothing reads
    // it while the flag is down.
    g_hasDefaultFormat = false;
    if (f) {
        g_defaultFormat = *f;
        // A palette belongs to its surface; the copy must not point into it.
        g_defaultFormat.palette = nullptr;
        g_hasDefaultFormat = true;
        if (!g_hasFormat32) {
            g_format32 = g_defaultFormat;
            g_hasFormat32 = true;
        }
    }
    UnlockAll();
}

SDL_PixelFormat* Canvas::GetDefaultPixelFormat()
{
    return g_hasDefaultFormat ? &g_defaultFormat : nullptr;
}

// When false comes back, out is untouched, so the caller has to supply a format of its own, as
// CreateSurfaceInFormat does.
bool Canvas::CopyDefaultPixelFormat(SDL_PixelFormat& out)
{
    LockAll();
    const bool has = g_hasDefaultFormat;
    if (has) out = g_defaultFormat;
    UnlockAll();
    return has;
}

SDL_PixelFormat* Canvas::Get32PixelFormat()
{
    // Asking before any default is set fixes the fallback as the 32-bit format; a later
    // SetDefaultPixelFormat then leaves it alone.
    if (!g_hasFormat32) {
        g_format32 = FallbackFormat();
        g_hasFormat32 = true;
    }
    return &g_format32;
}

bool Canvas::Lock()
{
    return Lock(_surface);
}

bool Canvas::Unlock()
{
    return Unlock(_surface);
}

// False also means that the surface needs no lock, so it is not by itself a failure. Call Unlock
// only after a true result.
bool Canvas::Lock(SDL_Surface* surface)
{
    return surface && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
}

bool Canvas::Unlock(SDL_Surface* surface)
{
    if (!surface || !SDL_MUSTLOCK(surface)) return false;
    SDL_UnlockSurface(surface);
    return true;
}

Color Canvas::GetPixel(int x, int y)
{
    return GetPixel(_surface, x, y);
}

void Canvas::SetPixel(int x, int y, Color& c)
{
    SetPixel(_surface, x, y, c);
}

Color Canvas::GetPixel(SDL_Surface* surface, int x, int y)
{
    if (!PixelCopy::Inside(surface, x, y)) return Color(0, 0, 0, 0);
    // The lock covers just the read; decoding the value needs only the surface's format.
    Uint32 value;
    {
        SurfaceLock lock(surface);
        value = PixelCopy::Read(surface, x, y);
    }
    Color c;
    SDL_GetRGBA(value, surface->format, &c.R(), &c.G(), &c.B(), &c.A());
    return c;
}

void Canvas::SetPixel(SDL_Surface* surface, int x, int y, Color& c)
{
    if (!PixelCopy::Inside(surface, x, y)) return;
    const Uint32 value = SDL_MapRGBA(surface->format, c.GetR(), c.GetG(), c.GetB(), c.GetA());
    SurfaceLock lock(surface);
    PixelCopy::Write(surface, x, y, value);
}

// Rounds c to a colour the surface can hold by mapping it there and back; c itself is changed, its
// alpha is not. On a 5-6-5 surface reds 200 and 207 both map to 25 of 31 and so come back equal.
Color Canvas::MatchColor(Color& c)
{
    if (_surface) {
        const Uint32 value = SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB());
        SDL_GetRGB(value, _surface->format, &c.R(), &c.G(), &c.B());
    }
    return c;
}

int Canvas::GetW()
{
    return _surface ? _surface->w : 0;
}

int Canvas::GetH()
{
    return _surface ? _surface->h : 0;
}

bool Canvas::AddDirtyRect(Rectangle* r, bool force)
{
    if (!r) return false;
    // Force and the off-screen setting skip this test only; the clipping to the canvas below still
    // applies.
    if (!_offscreenDirtyRects && !force && !r->OnScreen()) return false;
    const int width = GetW(), height = GetH();
    // Clips r in place, so the caller's rectangle changes even when it is refused. On a canvas 800
    // wide, x -10 with w 30 becomes x 0 with w 20, and x 790 with w 30 keeps a width of 10.
    if (r->x < 0) {
        r->w = short(r->w + r->x);
        r->x = 0;
    }
    if (r->y < 0) {
        r->h = short(r->h + r->y);
        r->y = 0;
    }
    if (r->x + r->w > width) r->w = short(width - r->x);
    if (r->y + r->h > height) r->h = short(height - r->y);
    if (r->w <= 0 || r->h <= 0) return false;
    // Only the newest entry is tried, so r may still overlap older ones. After a merge the list
    // holds the enlarged entry and r stays with the caller.
    if (!_dirtyRects.empty() && _dirtyRects.back() && _dirtyRects.back()->QuickIntersects(*r)) {
        _dirtyRects.back()->Union(*r);
        return false;
    }
    _dirtyRects.push_back(r);
    return true;
}

bool Canvas::AddDirtyRect(short x, short y, short w, short h, bool force)
{
    Rectangle* r = new Rectangle(x, y, w, h);
    if (AddDirtyRect(r, force)) return true;
    delete r;
    return false;
}

void Canvas::ClearDirtyRects()
{
    // Taken out one at a time, front first, so that the list is consistent
    // at every step.
    while (!_dirtyRects.empty()) {
        Rectangle* r = _dirtyRects.front();
        _dirtyRects.erase(_dirtyRects.begin());
        delete r;
    }
}

// With del false, ownership passes back to the caller. A rectangle not in the list is left alone,
// even with del true.
void Canvas::ClearDirtyRect(Rectangle* r, bool del)
{
    auto it = std::find(_dirtyRects.begin(), _dirtyRects.end(), r);
    if (it == _dirtyRects.end()) return;
    _dirtyRects.erase(it);
    if (del) delete r;
}

void Canvas::UpdateRects()
{
    // The frame's areas go to the window in one request: the window system
    // is waited for once a frame, not once an area.
    const int width = GetW(), height = GetH();
    std::vector<SDL_Rect> areas;
    areas.reserve(_dirtyRects.size());
    bool whole = false;
    for (Rectangle* r : _dirtyRects) {
        // A null entry stands for the whole surface, which makes the remaining entries irrelevant.
        if (!r) {
            whole = true;
            break;
        }
        // Entries can be altered through GetDirtyRects, so they are clipped again. Here a negative
        // x moves to 0 without shortening w: -10 with 30 becomes 0 with 30, which updates a little
        // more than asked. The inner max keeps the upper bound at 0 for an empty canvas, since
        // std::clamp requires it not to lie below the lower one.
        r->x = short(std::clamp<int>(r->x, 0, std::max(width - 1, 0)));
        r->y = short(std::clamp<int>(r->y, 0, std::max(height - 1, 0)));
        if (r->x + r->w >= width) r->w = short(width - r->x);
        if (r->y + r->h >= height) r->h = short(height - r->y);
        // SDL reads a zero size as "the whole screen"; an empty entry
        // updates nothing.
        if (r->w > 0 && r->h > 0) areas.push_back(SDL_Rect{r->x, r->y, Uint16(r->w), Uint16(r->h)});
    }
    if (whole)
        SDL_VideoWrapper::SDL_UpdateRect(_surface, 0, 0, 0, 0);
    else if (!areas.empty())
        SDL_VideoWrapper::SDL_UpdateRects(_surface, int(areas.size()), areas.data());
    ClearDirtyRects();
}

bool Canvas::Flip()
{
    return _surface && SDL_VideoWrapper::SDL_Flip(_surface) == 0;
}

// Reads the surface's own flag, so a key set directly through SDL counts too, unlike in
// _hasColorKey.
bool Canvas::HasColorKey()
{
    return _surface && (_surface->flags & SDL_SRCCOLORKEY) != 0;
}

bool Canvas::SetColorKey(Color& c, bool rle)
{
    if (!_surface) return false;
    _colorKeyValue = SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB());
    _hasColorKey = true;
    const Uint32 flags = SDL_SRCCOLORKEY | ((rle || _useRLE) ? SDL_RLEACCEL : 0);
    return SDL_SetColorKey(_surface, flags, _colorKeyValue) == 0;
}

// Prefers the key remembered by SetColorKey. A colour comes back even when no key is active, so
// ask HasColorKey first.
Color Canvas::GetColorKey()
{
    Color c;
    if (!_surface) return c;
    // Decoded with the surface's own format, whatever its layout.
    const Uint32 key = _hasColorKey ? _colorKeyValue : _surface->format->colorkey;
    SDL_GetRGB(key, _surface->format, &c.R(), &c.G(), &c.B());
    c.SetA(255);
    return c;
}

bool Canvas::ClearColorKey()
{
    _hasColorKey = false;
    return _surface && SDL_SetColorKey(_surface, 0, 0) == 0;
}

// The key is the colour of the top-left pixel, so that pixel must belong to the background.
bool Canvas::UseTransparency(bool on, bool rle)
{
    if (!on) return ClearColorKey();
    Color corner = GetPixel(0, 0);
    return SetColorKey(corner, rle);
}

bool Canvas::UseTransparency(Color& c, bool rle)
{
    return SetColorKey(c, rle);
}

void Canvas::SetClipRect(const Rectangle& r)
{
    if (!_surface) return;
    const SDL_Rect s = ToSdl(r);
    SDL_SetClipRect(_surface, &s);
}

// Null lifts the clipping: the whole surface can be drawn on again.
void Canvas::SetClipRect(Rectangle* r)
{
    if (!_surface) return;
    if (r)
        SetClipRect(*r);
    else
        SDL_SetClipRect(_surface, nullptr);
}

Rectangle Canvas::GetClipRect()
{
    if (!_surface) return Rectangle();
    return Rectangle(_surface->clip_rect);
}

// The colour's alpha is dropped: on a surface with an alpha channel the area becomes opaque,
// unlike with Clear and DrawRect. SDL may clip the rectangle it is given, which touches only the
// local copy.
bool Canvas::FillRect(const Rectangle& r, const Color& c)
{
    if (!_surface) return false;
    SDL_Rect s = ToSdl(r);
    const Uint32 value = SDL_MapRGB(_surface->format, c.GetR(), c.GetG(), c.GetB());
    return SDL_VideoWrapper::SDL_FillRectWrapper(_surface, &s, value) == 0;
}

// Given no rectangle, SDL fills the clip rectangle, so a clip still set limits what is cleared.
bool Canvas::Clear(const Color& c)
{
    if (!_surface) return false;
    // With the colour's own alpha: a sheet cleared to a see-through colour
    // must stay see-through where nothing is drawn on it.
    return SDL_FillRect(_surface, nullptr, SDL_MapRGBA(_surface->format, c.GetR(), c.GetG(), c.GetB(), c.GetA())) == 0;
}

bool Canvas::DrawRect(const Rectangle& r, const Color& c)
{
    if (!_surface) return false;
    const Uint32 value = SDL_MapRGBA(_surface->format, c.GetR(), c.GetG(), c.GetB(), c.GetA());
    SurfaceLock lock(_surface);
    // The last column and row lie inside r: x 10 with w 5 ends at column 14, y 20 with h 4 at row
    // 23.
    const int right = r.x + r.w - 1, bottom = r.y + r.h - 1;
    for (int row = r.y; row <= bottom; ++row) {
        if (row == r.y || row == bottom) {
            for (int col = r.x; col <= right; ++col) PixelCopy::Write(_surface, col, row, value);
        } else {
            PixelCopy::Write(_surface, r.x, row, value);
            PixelCopy::Write(_surface, right, row, value);
        }
    }
    return true;
}

bool Canvas::Blit(SDL_Surface* s, int x, int y)
{
    if (!s || !_surface) return false;
    // SDL uses only the position of a destination rectangle, so its size can stay 0. The call goes
    // straight to SDL, past the wrapper's own alpha blender.
    SDL_Rect at = {Sint16(x), Sint16(y), 0, 0};
    return ::SDL_UpperBlit(s, nullptr, _surface, &at) == 0;
}

bool Canvas::Blit(Canvas& c, int x, int y)
{
    return Blit(c.GetSurface(), x, y);
}

bool Canvas::Blit(const Rectangle& dst, SDL_Surface* s, const Rectangle& src)
{
    SDL_Rect to = ToSdl(dst);
    SDL_Rect from = ToSdl(src);
    // The wrapper answers 0 (success) when a surface is missing and 1 from
    // its own alpha blender; only SDL's negative codes are failures.
    return SDL_VideoWrapper::SDL_BlitSurfaceWrapper(s, &from, _surface, &to) >= 0;
}

// Both rectangles are copied on the way down, so they come back unchanged despite the non-const
// references.
bool Canvas::Blit(Rectangle& dst, Canvas& c, Rectangle& src)
{
    return Blit(static_cast<const Rectangle&>(dst), c.GetSurface(), static_cast<const Rectangle&>(src));
}

namespace {

// Whether d is s with the red and blue channels exchanged.
bool RedBlueSwapped(const SDL_PixelFormat* s, const SDL_PixelFormat* d)
{
    // An alpha mask missing on one side is accepted, so ARGB pixels can go to a BGR layout whose
    // top byte is unused.
    return d->Rmask == s->Bmask && d->Gmask == s->Gmask && d->Bmask == s->Rmask &&
           (d->Amask == s->Amask || d->Amask == 0 || s->Amask == 0);
}

// Alpha masks are not compared: a raw copy between surfaces with and without alpha just carries
// the top byte along.
bool SameLayout(const SDL_PixelFormat* s, const SDL_PixelFormat* d)
{
    return s->BytesPerPixel == d->BytesPerPixel && s->Rmask == d->Rmask && s->Gmask == d->Gmask &&
           s->Bmask == d->Bmask;
}

// The raw copy of both RawBlit forms: clip to d's clip rectangle, refuse what
// does not fit both surfaces, then copy rows or swap red and blue; shown
// names whether the copied rectangle is then updated on the screen.
bool RawCopy(SDL_Surface* s, int sx, int sy, int w, int h, SDL_Surface* d, int x, int y, bool shown = true)
{
    if (!s || !d) return false;
    const SDL_Rect& clip = d->clip_rect;
    // What is cut from the left must also be skipped in the source, or the picture would shift.
    // With clip.x 10, x 4, sx 0 and w 20, diff is 6, giving x 10, sx 6 and w 14.
    if (x < clip.x) {
        const int diff = clip.x - x;
        w -= diff;
        sx += diff;
        x = clip.x;
    }
    if (y < clip.y) {
        const int diff = clip.y - y;
        h -= diff;
        sy += diff;
        y = clip.y;
    }
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    if (w <= 0 || h <= 0) return false;
    if (x < 0 || x + w > d->w || y < 0 || y + h > d->h) return false;
    // The source rectangle is not trimmed: if what remains after clipping reaches past the source,
    // the whole copy is refused.
    if (sx < 0 || sx + w > s->w || sy < 0 || sy + h > s->h) return false;
    const SDL_PixelFormat* sf = s->format;
    const SDL_PixelFormat* df = d->format;
    const bool swap = sf->BytesPerPixel == 4 && df->BytesPerPixel == 4 && !SameLayout(sf, df) &&
                      RedBlueSwapped(sf, df);
    // Pixels of different layouts cannot be copied raw; nothing is drawn.
    if (!swap && !SameLayout(sf, df)) return false;
    {
        // This block ends before the screen update below, so both locks are released by then; SDL
        // must not update a locked surface.
        SurfaceLock lockS(s);
        SurfaceLock lockD(d);
        if (swap) {
            for (int row = 0; row < h; ++row) {
                const Uint32* sp = PixelCopy::Row32(s, sy + row) + sx;
                Uint32* dp = PixelCopy::Row32(d, y + row) + x;
                for (int col = 0; col < w; ++col) {
                    const Uint32 p = sp[col];
                    // Green and the top byte stay while the outer colour bytes trade places:
                    // 0x80112233 becomes 0x80332211.
                    dp[col] = (p & 0xFF00FF00) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
                }
            }
        } else {
            PixelCopy::Copy(s, sx, sy, w, h, d, x, y, false, false);
        }
    }
    if (shown)
        SDL_VideoWrapper::SDL_UpdateRect(d, x, y, Uint32(w), Uint32(h));
    return true;
}

}  // namespace

// Works on the two surfaces passed in; this canvas's own surface plays no part.
bool Canvas::RawBlit(SDL_Surface* s, SDL_Surface* d, int x, int y)
{
    if (!s) return false;
    return RawCopy(s, 0, 0, s->w, s->h, d, x, y);
}

bool Canvas::RawBlit(Rectangle& dst, Canvas& c, Rectangle& src)
{
    return RawCopy(c.GetSurface(), src.x, src.y, src.w, src.h, _surface, dst.x, dst.y);
}

bool Canvas::RawCopyUnshown(Rectangle& dst, Canvas& c, Rectangle& src)
{
    return RawCopy(c.GetSurface(), src.x, src.y, src.w, src.h, _surface, dst.x, dst.y, false);
}

// A surface that is not 16-bit is returned as it is. The 32-bit copy belongs to this canvas and
// lasts until the next call or the destructor, so callers must neither free nor keep it.
SDL_Surface* Canvas::Get32Surface()
{
    if (!_surface || _surface->format->BitsPerPixel != 16) return _surface;
    delete _surface32;
    _surface32 = new Canvas(GetW(), GetH(), Get32PixelFormat());
    _surface32->SetName(u"_rotoTemp");
    // Without a key every pixel is copied, background included; the copy then takes its own key
    // from its top-left pixel.
    ClearColorKey();
    const int kept = _alpha;
    // At alpha 128 the blit would mix the picture half and half with the blank copy. It is
    // therefore made at full alpha, and the kept value is then set on both canvases.
    if (kept != 255) SetAlpha(255);
    _surface32->Blit(*this, 0, 0);
    if (kept != 255) {
        SetAlpha(kept);
        _surface32->SetAlpha(kept);
    }
    _surface32->UseTransparency(true, false);
    return _surface32->GetSurface();
}

void Canvas::DumpSurfaceInfo(SDL_Surface* s, const wstring16& name)
{
    Debug log(u"Canvas");
    if (!s) {
        log.DebugVar2(0, u"No Surface Info for %ls", name.c_str());
        return;
    }
    const SDL_PixelFormat* f = s->format;
    // Logs bytes and bits per pixel, then masks, shifts and losses, each as red-green-blue-alpha,
    // then alpha and colour key. Masks appear in decimal: 0x00FF0000 reads 16711680.
    log.DebugVar2(0, u"Surface Info for %ls = %d, %d, %d-%d-%d-%d::%d-%d-%d-%d::%d-%d-%d-%d::%d, %d", name.c_str(),
                  f->BytesPerPixel, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask, f->Rshift, f->Gshift,
                  f->Bshift, f->Ashift, f->Rloss, f->Gloss, f->Bloss, f->Aloss, f->alpha, f->colorkey);
}
