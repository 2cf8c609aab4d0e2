// Painting, alpha, scaled surfaces, drop shadows and the pixel-accurate hit
// tests of CastMemberImage.
#include <algorithm>

#include "core/Application.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/ImageTransform.h"
#include "stage/SurfaceZoom.h"

namespace {

// The part of r that lies inside bounds (empty when none does).
SDL_Rect ClipTo(const SDL_Rect& r, const SDL_Rect& bounds)
{
    // The overlap runs from the larger of the left and top edges to the smaller of the right and
    // bottom ones. A span from -10, 30 wide, against bounds from 0 to 100 gives 0 to 20.
    const int x0 = std::max<int>(r.x, bounds.x);
    const int y0 = std::max<int>(r.y, bounds.y);
    const int x1 = std::min<int>(r.x + r.w, bounds.x + bounds.w);
    const int y1 = std::min<int>(r.y + r.h, bounds.y + bounds.h);
    SDL_Rect out;
    out.x = Sint16(x0);
    out.y = Sint16(y0);
    // The width is tested before it is narrowed, since a negative difference in an unsigned 16-bit
    // field would become a huge one: -5 would read as 65531.
    out.w = Uint16(x1 > x0 ? x1 - x0 : 0);
    out.h = Uint16(y1 > y0 ? y1 - y0 : 0);
    return out;
}

// Negative sizes become 0, but positions are merely narrowed to 16 bits, so callers must keep them
// within -32768 to 32767.
SDL_Rect MakeRect(int x, int y, int w, int h)
{
    SDL_Rect r;
    r.x = Sint16(x);
    r.y = Sint16(y);
    r.w = Uint16(w < 0 ? 0 : w);
    r.h = Uint16(h < 0 ? 0 : h);
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// alpha, scaled surfaces and drop shadows

void CastMemberImage::SetAlpha(int a)
{
    if (GetDebugFlag())
        DebugVar2(3, u"SetAlpha - %d", a);
    // A negative value leaves _alpha as it was, yet the rest still runs and applies the present
    // alpha again. OnAlpha gets the number asked for, not the limited one.
    if (a >= 0) {
        _alpha = LimitAlpha(a);
        OnAlpha(a);
    }
    if (_image) {
        // The shadow is made again from the faded picture when next painted,
        // so the canvas need not fade the old one on the way.
        Canvas* canvas = _image->GetCanvas();
        if (canvas && ShowDropShadow() && !_image->SharesSheetPixels())
            canvas->DeleteDropShadow();
        _image->SetAlpha(_alpha);
        RefactorDropShadow();
        // The scaled surface is a picture of its own, made from the image before this fade, so it
        // has to be made again for the new alpha to show in it.
        if (GetScaleX() != 1.0f || GetScaleY() != 1.0f || GetRotation() != 0.0f) {
            // A picture with its own alpha that also scales this frame is
            // zoomed once, by the scale step, not once for each: its
            // blits take nothing from the surface's own alpha set below.
            if (ScaleStepFollowsFade() && _scaledSurface && _scaledSurface->format->Amask != 0)
                _refreshNeeded = true;
            else
                SetScale(GetScaleX(), GetScaleY());
        }
    }
    if (_scaledSurface) {
        // SDL_SetAlpha replaces the run-length request along with the alpha, so a surface that had
        // it must be given it again here.
        const Uint32 rle = (_scaledSurface->flags & SDL_RLEACCELOK) ? SDL_RLEACCEL : 0;
        SDL_SetAlpha(_scaledSurface, SDL_SRCALPHA | rle, Uint8(_alpha));
    }
    Repaint();
}

void CastMemberImage::CheckDropShadow()
{
    // A shadow belongs to one member's picture, never to a shared sheet.
    if (_image && _image->SharesSheetPixels() && ShowDropShadow())
        _image->OwnPixels();
    // The canvas is looked up after OwnPixels, so that the shadow is made on the canvas the image
    // uses from then on.
    Canvas* canvas = _image ? _image->GetCanvas() : nullptr;
    // A shadow that exists is kept as it is. A change of alpha or scale shows in it just after
    // RefactorDropShadow has deleted it.
    if (!canvas || !ShowDropShadow() || canvas->GetDropShadow())
        return;
    Color color = GetShadowColor();
    // The shadow fades with its member: a shadow alpha of 128 on a member at 128 gives 128 * 128 /
    // 255, which is 64.
    canvas->CreateDropShadow(color, GetShadowAlpha() * GetAlpha() / 255);
}

void CastMemberImage::ReleaseShadowPixels()
{
    if (Canvas* canvas = _image ? _image->GetCanvas() : nullptr)
        canvas->ReleaseShadowRoom();
}

// Deletes the old shadow and notes what the next one is to be made from. Nothing is drawn here;
// CheckDropShadow makes the new shadow at the next paint that needs it.
void CastMemberImage::RefactorDropShadow()
{
    if (GetDebugFlag())
        DebugVar2(3, u"RefactorDropShadow");
    // A member without a shadow leaves a shared sheet alone. One that has a shadow takes its own
    // pixels first, so that the shadow work below does not touch what other members use.
    if (_image && _image->SharesSheetPixels()) {
        if (!ShowDropShadow())
            return;
        _image->OwnPixels();
    }
    Canvas* canvas = _image ? _image->GetCanvas() : nullptr;
    if (!canvas)
        return;
    canvas->DeleteDropShadow();
    // This is null for an unscaled member, so a source left from an earlier scale is not kept.
    canvas->SetDropShadowSourceSurface(_scaledSurface);
}

// Frees a surface made along the way, but not the image's own or the back image's, which belong to
// their canvases. Callers may therefore pass whatever a step returned, null included, without
// knowing where it came from.
void CastMemberImage::DeleteIfNotPrimarySurface(SDL_Surface* surface)
{
    if (!surface || surface == GetMySurface())
        return;
    if (_backImage && _backImage->GetCanvas() && surface == _backImage->GetCanvas()->GetSurface())
        return;
    SDL_VideoWrapper::SDL_FreeSurface(surface);
}

void CastMemberImage::PutAsideScaledSurface(SDL_Surface* surface)
{
    // A plain smoothed zoom that a new scale replaces is kept until the new
    // one is made, which takes its pixels when it has its size: a picture
    // zoomed again at one size (a loop's frames at a scale, a fade) asks
    // for no new memory each time. Nothing else made is kept a moment more.
    SDL_Surface* own = GetMySurface();
    // The old zoom is worth keeping just when the next one will be of the same plain kind and
    // exactly its size. A rotation, a transform, unsmoothed scaling or a picture without its own
    // alpha rules that out.
    const bool sameZoomFollows = own && surface && (GetScaleX() != 1.0f || GetScaleY() != 1.0f) &&
                                 GetRotation() == 0.0f && !_imageTransform && UseSmoothing() &&
                                 own->format->BytesPerPixel == 4 && own->format->Amask != 0 &&
                                 surface->w == SurfaceZoom::ZoomedLength(own->w, GetScaleX()) &&
                                 surface->h == SurfaceZoom::ZoomedLength(own->h, GetScaleY());
    // There is room for one spare. If one is already waiting, or the surface belongs to an image,
    // the call falls through to the ordinary release.
    if (sameZoomFollows && surface != own && !_spareZoom &&
        !(_backImage && _backImage->GetCanvas() && surface == _backImage->GetCanvas()->GetSurface())) {
        _spareZoom = surface;
        return;
    }
    DeleteIfNotPrimarySurface(surface);
}

// The result may be a new surface or, with no transform, zoom or rotation, the image's own one.
// Whoever replaces it must release it through DeleteIfNotPrimarySurface, not free it directly.
// Null means there was nothing to scale or a step failed.
SDL_Surface* CastMemberImage::CreateScaledSurface(float rotation, float x, float y, bool smoothing)
{
    SDL_Surface* s = GetMySurface();
    Canvas* canvas = _image ? _image->GetCanvas() : nullptr;
    SDL_Surface* spare = _spareZoom;
    // The member lets go of the spare at once, because it is either returned as the new zoom or
    // released below; a pointer kept here would be left dangling.
    _spareZoom = nullptr;
    if (spare) {
        // The zoom the engine's scaler would make, made in the last one's
        // pixels; otherwise those go before anything new is made.
        if (s && canvas && !_imageTransform && rotation == 0.0f && smoothing && s->format->Amask != 0 &&
            SurfaceZoom::ZoomInto(s, x, y, spare))
            return spare;
        DeleteIfNotPrimarySurface(spare);
    }
    if (!s || !canvas)
        return nullptr;
    // The transform chain runs twice: its first pass before the zoom, its
    // second on the zoomed picture.
    if (_imageTransform) {
        // A transform that works on the back picture gets that surface instead, provided the back
        // image has one; otherwise it works on the member's own.
        if (_imageTransform->UseBack() && _backImage && _backImage->GetCanvas() &&
            _backImage->GetCanvas()->GetSurface())
            s = _backImage->GetCanvas()->GetSurface();
        s = _imageTransform->Transform(s, 0);
        if (!s)
            return nullptr;
    }
    if (x != 1.0f || y != 1.0f || rotation != 0.0f) {
        SDL_Surface* zoomed = canvas->SuperZoomSurface(rotation, x, y, smoothing, s);
        // The source is released after the zoom has read it. It may be the first pass's result,
        // which must go, or an image's own surface, which must stay, hence the checked release.
        DeleteIfNotPrimarySurface(s);
        s = zoomed;
    }
    if (_imageTransform && s)
        s = _imageTransform->Transform(s, 1);
    return s;
}

// With a centred origin the picture grows and shrinks around its middle. At x 100 and width 80, a
// zoom 40 wide starts at 120 and one 120 wide starts at 80.
int CastMemberImage::GetScaledX()
{
    if (!ScaleOriginCentered())
        return GetX();
    const int w = GetW();
    const int sw = GetScaledWidth();
    return GetScaleX() < 1.0f ? GetX() + (w - sw) / 2 : GetX() - (sw - w) / 2;
}

int CastMemberImage::GetScaledY()
{
    // The vertical twin of GetScaledX. Without a centred origin the top edge stays where it is and
    // the height changes downward.
    if (!ScaleOriginCentered())
        return GetY();
    const int h = GetH();
    const int sh = GetScaledHeight();
    return GetScaleY() < 1.0f ? GetY() + (h - sh) / 2 : GetY() - (sh - h) / 2;
}

int CastMemberImage::GetScaledWidth()
{
    // The size comes from the surface really made, not from a multiplication, so rounding and the
    // larger box of a rotated picture are included.
    if (_scaledSurface)
        return _scaledSurface->w;
    return _image ? _image->GetW() : 0;
}

int CastMemberImage::GetScaledHeight()
{
    if (_scaledSurface)
        return _scaledSurface->h;
    return _image ? _image->GetH() : 0;
}

// ---------------------------------------------------------------------------
// painting

void CastMemberImage::Paint(Canvas* canvas, Rectangle* dirty)
{
    // Nothing is drawn unless both sides have a surface. This is settled before the clip is
    // touched, so the early return has nothing to restore.
    Canvas* own = _image ? _image->GetCanvas() : nullptr;
    if (!own || !own->GetSurface() || !canvas || !canvas->GetSurface())
        return;
    // The clip belongs to the target canvas, which others paint on too, so it is saved here and
    // put back as the last step.
    const Rectangle savedClip = canvas->GetClipRect();
    if (dirty)
        canvas->SetClipRect(dirty);
    SDL_Surface* dst = canvas->GetSurface();

    // The shadow goes down first so that the picture covers it.
    if (ShowDropShadow()) {
        CheckDropShadow();
        if (SDL_Surface* shadow = own->GetDropShadow()) {
            const Rectangle scaled = GetScaledRect();
            const Pt offset = GetShadowPos();
            // The shadow's distance grows with the member: an offset of 4 at scale 1.5 puts it 6
            // pixels from the scaled left edge.
            const int sx = int(float(JustifyOffset()) + float(offset.x) * GetScaleX() + float(scaled.x));
            const int sy = int(float(offset.y) * GetScaleY() + float(scaled.y));
            SDL_Rect at = MakeRect(sx, sy, 0, 0);
            SDL_VideoWrapper::SDL_BlitSurfaceWrapper(shadow, nullptr, dst, &at);
            // Bold is made by drawing the same thing again one pixel to the right; the shadow is
            // widened in the same way as the picture.
            if (IsBold()) {
                at = MakeRect(sx + 1, sy, 0, 0);
                SDL_VideoWrapper::SDL_BlitSurfaceWrapper(shadow, nullptr, dst, &at);
            }
        }
    }

    SDL_Surface* src = nullptr;
    SDL_Rect srcRect;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    // A scaled surface holds just the finished picture, so all of it is drawn. Without one the
    // picture is a frame within the sheet, and the frame's rectangle selects it.
    if (_scaledSurface) {
        src = _scaledSurface;
        srcRect = MakeRect(0, 0, src->w, src->h);
        x = JustifyOffset() + GetScaledX();
        y = GetScaledY();
        w = src->w;
        h = src->h;
    } else {
        src = own->GetSurface();
        const Rectangle& frame = _image->SrcRect();
        srcRect = MakeRect(frame.x, frame.y, frame.w, frame.h);
        x = GetX() + JustifyOffset();
        y = GetY();
        w = GetW();
        h = GetH();
        const Uint32 rle = _image->GetUseRLE() ? SDL_RLEACCEL : 0;
        // The alpha is a setting of the sheet's surface, and a shared sheet may still carry
        // another member's, so it is set right before the blit.
        SDL_SetAlpha(src, SDL_SRCALPHA | rle, Uint8(_image->GetAlpha()));
    }
    PaintPicture(canvas, src, srcRect, x, y, w, h, dirty);
    canvas->SetClipRect(savedClip);
}

// Gives the area this member is sure to cover completely, so that what lies behind it need not
// show. Whenever some pixel might let the background through, the answer is false and area is left
// unchanged.
bool CastMemberImage::GetOpaqueArea(Rectangle& area)
{
    Canvas* own = _image ? _image->GetCanvas() : nullptr;
    SDL_Surface* src = own ? own->GetSurface() : nullptr;
    // Scaled, blended and skewed pictures are ruled out: a blend adds to the background, and a
    // skew narrows the rows so that background shows at the sides.
    if (!src || _scaledSurface || _blendMode != 0 || (GetSkew() >= 1 && GetH() >= 2))
        return false;
    if ((src->flags & SDL_SRCCOLORKEY) || src->format->Amask != 0 || _image->GetAlpha() != 255 ||
        GetAlpha() != 255)
        return false;
    // The blit copies the frame's part that lies on the sheet, from the
    // member's place on.
    const Rectangle& frame = _image->SrcRect();
    const SDL_Rect onSheet = ClipTo(MakeRect(frame.x, frame.y, frame.w, frame.h), MakeRect(0, 0, src->w, src->h));
    if (onSheet.w == 0 || onSheet.h == 0)
        return false;
    // A frame that runs off the sheet covers less than its size. With a frame from 90, 20 wide, on
    // a sheet 100 wide, just the first 10 columns are reported.
    area = Rectangle(short(GetX() + JustifyOffset() + (onSheet.x - frame.x)), short(GetY() + (onSheet.y - frame.y)),
                     short(onSheet.w), short(onSheet.h));
    return true;
}

void CastMemberImage::PaintPicture(Canvas* canvas, SDL_Surface* src, SDL_Rect& srcRect, int x, int y, int w,
                                   int h, Rectangle* dirty)
{
    SDL_Surface* dst = canvas->GetSurface();
    // A skew needs at least two rows, because PaintSkewed divides by h - 1; a picture one row high
    // is drawn plainly.
    if (GetSkew() < 1 || h < 2) {
        SDL_Rect at = MakeRect(x, y, w, h);
        SDL_Rect from = srcRect;
        Blit(src, &from, dst, &at, dirty);
        if (IsBold()) {
            // SDL writes the clipped result back into the destination rectangle, so the second
            // pass starts from a fresh one.
            at = MakeRect(x + 1, y, w, h);
            from = srcRect;
            Blit(src, &from, dst, &at, dirty);
        }
        return;
    }
    PaintSkewed(src, srcRect, dst, x, y, w, h);
    if (IsBold())
        PaintSkewed(src, srcRect, dst, x + 1, y, w, h);
}

void CastMemberImage::Blit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect,
                           Rectangle* clip)
{
    // The blend writes pixels itself and does not see the clip set on the canvas, so it is handed
    // the clip. The ordinary blit follows the surface's own clip.
    if (_blendMode != 0)
        BlendBlit(src, srcRect, dst, dstRect, clip);
    else
        SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, srcRect, dst, dstRect);
}

// Draws the picture as a trapezoid, one row at a time, each row squeezed and centred. The caller
// makes sure that h is at least 2.
void CastMemberImage::PaintSkewed(SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* dst, int x, int y,
                                  int w, int h)
{
    AnimationManager* manager = GetAnimationManager();
    const int limit = std::min(manager ? manager->GetW() : 800, dst->w);
    const double skew = double(GetSkew());
    for (int i = 0; i < h; ++i) {
        const int row = y + i;
        // SDL_SoftStretch does not clip, so rows outside the surface or past the end of the source
        // must be left out by hand.
        if (row < 0 || row >= dst->h || i >= srcRect.h)
            continue;
        const int k = SkewTowardTop() ? h - 1 - i : i;
        // The loss grows evenly from row to row up to the skew in percent. With w 200, h 101 and
        // skew 50, k = 0 gives 200, k = 50 gives 150 and k = 100 gives 100.
        const int rowW = int(double(w) - double(w) * (double(k) * skew / double(h - 1)) / 100.0);
        if (rowW <= 0)
            continue;
        int dx = x + (w - rowW) / 2;
        int dw = rowW;
        int sx = srcRect.x;
        int sw = srcRect.w;
        // A partly hidden row loses the hidden part of its destination and
        // the same proportion of its source.
        if (dx < 0) {
            const int hidden = -dx;
            // For a row 100 wide taken from 200 source pixels, 25 hidden pixels on the left cut 50
            // from the source, so the visible part keeps its proportions.
            const int cut = int(double(hidden) * double(srcRect.w) / double(rowW));
            dx = 0;
            dw -= hidden;
            sx += cut;
            sw -= cut;
        }
        if (dx + dw > limit) {
            const int hidden = dx + dw - limit;
            dw -= hidden;
            sw -= int(double(hidden) * double(srcRect.w) / double(rowW));
        }
        if (dw <= 0 || sw <= 0)
            continue;
        SDL_Rect from = MakeRect(sx, srcRect.y + i, sw, 1);
        SDL_Rect to = MakeRect(dx, row, dw, 1);
        SDL_SoftStretch(src, &from, dst, &to);
    }
}

// Adds the source's colours to the target's, which brightens and does not cover. It clips for
// itself against the source, the target and the clip given.
void CastMemberImage::BlendBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect,
                                Rectangle* clip)
{
    // The loops below step four bytes per pixel, so surfaces of another depth are turned away and
    // nothing is drawn.
    if (!src || !dst || src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4)
        return;
    SDL_Rect from = srcRect ? *srcRect : MakeRect(0, 0, src->w, src->h);
    from = ClipTo(from, MakeRect(0, 0, src->w, src->h));
    SDL_Rect to = dstRect ? *dstRect : MakeRect(0, 0, from.w, from.h);
    SDL_Rect bounds = MakeRect(0, 0, dst->w, dst->h);
    if (clip)
        bounds = ClipTo(MakeRect(clip->x, clip->y, clip->w, clip->h), bounds);
    int w = std::min<int>(from.w, to.w);
    int h = std::min<int>(from.h, to.h);
    int fx = from.x;
    int fy = from.y;
    int tx = to.x;
    int ty = to.y;
    if (tx >= bounds.x + bounds.w || ty >= bounds.y + bounds.h || tx + w <= bounds.x || ty + h <= bounds.y)
        return;
    // Clipping on the left or top moves the source by the same amount.
    if (tx < bounds.x) {
        fx += bounds.x - tx;
        w -= bounds.x - tx;
        tx = bounds.x;
    }
    if (ty < bounds.y) {
        fy += bounds.y - ty;
        h -= bounds.y - ty;
        ty = bounds.y;
    }
    // The right and bottom edges need no shift of the source; cutting the length is enough.
    w = std::min(w, bounds.x + bounds.w - tx);
    h = std::min(h, bounds.y + bounds.h - ty);
    if (w <= 0 || h <= 0)
        return;
    // Both surfaces must be locked before their pixels are reached, and no return stands between
    // here and the unlocking below.
    if (SDL_MUSTLOCK(src))
        SDL_LockSurface(src);
    if (SDL_MUSTLOCK(dst))
        SDL_LockSurface(dst);
    for (int row = 0; row < h; ++row) {
        const Uint8* s = static_cast<const Uint8*>(src->pixels) + (fy + row) * src->pitch + fx * 4;
        Uint8* d = static_cast<Uint8*>(dst->pixels) + (ty + row) * dst->pitch + tx * 4;
        // Starting the counter at the row number shifts the gaps of mode 2 one pixel to the left
        // on every next row, so they form slanting lines.
        int counter = row;
        for (int col = 0; col < w; ++col, ++counter, s += 4, d += 4) {
            // Three colour bytes are added and held at 255, so 200 + 100 gives 255 and does not
            // wrap to 44. The target's fourth byte is left alone.
            for (int b = 0; b < 3; ++b)
                d[b] = Uint8(std::min(255, int(d[b]) + int(s[b])));
            // Mode 2 leaves out the pixel after a match. With period 4 and phase 1, row 0 skips
            // columns 2, 6 and 10, and row 1 skips 1, 5 and 9. The width test keeps the skip
            // inside the row.
            if (_blendMode == 2 && _blendPeriod > 0 && counter % _blendPeriod == _blendPhase && w - col >= 3) {
                ++col;
                ++counter;
                s += 4;
                d += 4;
            }
        }
    }
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
    if (SDL_MUSTLOCK(src))
        SDL_UnlockSurface(src);
    // The phase moves on with each blit that gets this far, so the slanting gaps travel from paint
    // to paint. A bold member blits twice and so moves it twice.
    if (++_blendPhase > _blendPeriod)
        _blendPhase = 0;
}

int CastMemberImage::SpecialAlphaBlitSurface(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst,
                                             SDL_Rect* dstRect)
{
    return SDL_VideoWrapper::SpecialAlphaBlitSurface(src, srcRect, dst, dstRect);
}

// ---------------------------------------------------------------------------
// hit tests

int CastMemberImage::PixelAnswer(int x, int y)
{
    // Answers -1 outside the picture, 0 on a see-through pixel and a positive number on a hit. The
    // caller must already have checked that the image and its canvas exist.
    Canvas* own = _image->GetCanvas();
    SDL_Surface* surface = nullptr;
    int px = 0;
    int py = 0;
    if (_scaledSurface) {
        surface = _scaledSurface;
        px = x - GetScaledX();
        py = y - GetScaledY();
        if (px < 0 || py < 0 || px >= surface->w || py >= surface->h)
            return -1;
    } else {
        surface = own->GetSurface();
        px = x - GetX();
        py = y - GetY();
        if (!surface || px < 0 || py < 0 || px >= GetW() || py >= GetH())
            return -1;
        // The point was relative to the member; adding the frame's corner makes it a place on the
        // sheet.
        px += _image->SrcRect().x;
        py += _image->SrcRect().y;
    }
    // Without pixel accuracy the whole rectangle counts, so being inside it is already a hit.
    if (!UsePerPixelAccuracy())
        return 1;
    const Color pixel = Canvas::GetPixel(surface, px, py);
    // A picture with its own alpha answers with that alpha, so the faintest visible pixel, at 1,
    // still counts as a hit.
    if (surface->format->Amask)
        return pixel.GetA();
    // The key is looked up on the image's own canvas even when a scaled surface is tested, and
    // just the three colour parts are compared.
    if (own->GetSurface() && (own->GetSurface()->flags & SDL_SRCCOLORKEY)) {
        const Color key = own->GetColorKey();
        if (pixel.GetR() == key.GetR() && pixel.GetG() == key.GetG() && pixel.GetB() == key.GetB())
            return 0;
    }
    return 1;
}

bool CastMemberImage::OnPixel(int x, int y)
{
    if (GetDebugFlag())
        DebugVar2(3, u"OnPixel %d, %d", x, y);
    if (!_image || !_image->GetCanvas())
        return false;
    // A hot rectangle replaces the picture's shape: the base class decides, and no pixel is read.
    if (_hasHotRect)
        return CastMember::OnPixel(x, y);
    const int savedFrame = GetFrame();
    // With _firstFrameHotSpot the clickable shape is that of frame 0, whatever frame is showing,
    // so the test is made with that frame set.
    const bool swapped = _firstFrameHotSpot && savedFrame != 0;
    if (swapped)
        SetFrame(0, 0);
    const bool hit = PixelAnswer(x, y) > 0;
    if (swapped)
        SetFrame(savedFrame, 0);
    return hit;
}

int CastMemberImage::GetOnPixelAlpha(int x, int y)
{
    if (!_image || !_image->GetCanvas())
        return 0;
    if (_hasHotRect)
        return CastMember::OnPixel(x, y) ? 1 : 0;
    // The -1 for a point outside becomes 0, so callers see a miss and a see-through pixel as the
    // same answer.
    return std::max(0, PixelAnswer(x, y));
}
