#include "stage/CastMemberImageEcho.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

namespace {

constexpr int kFadeTransform = 17;

}  // namespace

CastMemberImageEcho::CastMemberImageEcho()
{
    InitEcho();
}

CastMemberImageEcho::CastMemberImageEcho(CastMemberImage* echoed)
    : CastMemberImage(echoed ? echoed->GetCast() : nullptr, echoed ? echoed->GetImage() : nullptr,
                      echoed ? echoed->GetX() : 0, echoed ? echoed->GetY() : 0, echoed ? echoed->GetPriority() : 1,
                      false)
{
    InitEcho();
    SetOriginal(echoed);
}

CastMemberImageEcho::~CastMemberImageEcho()
{
    if (_echoed)
        _echoed->SetEcho(nullptr);
    _echoed = nullptr;
}

void CastMemberImageEcho::InitEcho()
{
    SetName(u"CastMemberImageEcho");
}

void CastMemberImageEcho::SetOriginal(CastMemberImage* echoed)
{
    if (echoed == _echoed)
        return;
    if (_echoed) {
        _echoed->SetEcho(nullptr);
        // A live view of the old echoed member's canvas goes with it.
        if (_liveCanvas) {
            _liveCanvas = false;
            DeleteImage();
        }
    }
    _echoed = echoed;
    if (!echoed) {
        if (_hideOnNullOriginal)
            Hide();
        return;
    }
    echoed->SetEcho(this);
    SetOffsetAlpha(0);
    SetOffsetPosition(Pt(0, 0));
    SetOffsetPriority(0);
    if (_showSynched)
        Show(echoed->IsVisible());
    TakePicture(echoed);
}

void CastMemberImageEcho::AdoptSheet(ImageResource* sheet)
{
    // Kept as given, not copied: the image made over the sheet is the
    // echo's, and it deletes the sheet with itself.
    SetSingle(true);
    SetImageResource(sheet, 0, 0, false);
    SetSingle(false);
}

void CastMemberImageEcho::TakePicture(CastMemberImage* echoed)
{
    Image* picture = echoed->GetImage();
    Canvas* c = picture ? picture->GetCanvas() : nullptr;
    SDL_Surface* surface = c ? c->GetSurface() : nullptr;
    if (!surface) {
        DebugVar2(0, u"Echo of %ls: the echoed member has no picture yet", echoed->GetFullName().c_str());
        return;
    }
    const bool keyed = c->HasColorKey();
    if (keyed && !picture->GetImageResource()) {
        // A canvas of its own that its owner redraws every frame (a nested
        // screen): the echo shows it live, starting from the clear key colour.
        Color key = c->GetColorKey();
        c->FillRect(Rectangle(0, 0, short(c->GetW()), short(c->GetH())), key);
        SetSingle(true);
        SetImage(new Image(c));
        SetSingle(false);
        _liveCanvas = true;
        UseTransparency(key);
        return;
    }
    // Any other picture, which may be a sprite sheet that other members
    // share, is copied pixel for pixel and never written.
    Rectangle from = picture->SrcRect();
    auto* sheet = new ImageResource(1, 1, std::max<int>(1, from.w), std::max<int>(1, from.h), surface->format, false);
    Rectangle to(0, 0, from.w, from.h);
    if (!sheet->RawBlit(to, *c, from))
        sheet->Blit(to, surface, from);
    AdoptSheet(sheet);
    if (keyed) {
        Color key = c->GetColorKey();
        UseTransparency(key);
    } else {
        UseTransparency(false);
    }
}

void CastMemberImageEcho::SynchShowWithOriginal(bool on)
{
    _showSynched = on;
    if (on && _echoed)
        Show(_echoed->IsVisible());
}

void CastMemberImageEcho::SetOffsetAlpha(int a)
{
    _offsetAlpha = a;
    SetAlpha(a + 255);
}

void CastMemberImageEcho::SetOffsetPosition(Pt p)
{
    _offsetX = p.x;
    _offsetY = p.y;
    if (_echoed)
        Move(_echoed->GetX() + p.x, _echoed->GetY() + p.y, true);
}

void CastMemberImageEcho::SetOffsetPriority(int p)
{
    _offsetPriority = p;
    if (_echoed)
        SetPriority(_echoed->GetPriority() + p, false);
}

void CastMemberImageEcho::SetOffsetTransform(int type, float factor, int limit)
{
    _transformType = type;
    _transformFactor = factor;
    _transformLimit = limit;
}

void CastMemberImageEcho::MirrorY(bool on)
{
    _mirrorY = on;
    if (on && _echoed) {
        _echoedReferenceY = _echoed->GetY();
        _echoReferenceY = GetY();
    } else if (!on) {
        _echoedReferenceY = -1;
    }
}

void CastMemberImageEcho::SetAlpha(int a)
{
    if (a >= 0) {
        _alpha = LimitAlpha(a);
        OnAlpha(a);
        // The fade transform carries the echo's alpha, so it applies to the
        // echoed member's live picture as well.
        if (_echoed)
            SetTransform(kFadeTransform, float(_alpha + 1), -1);
    }
    Repaint();
}

void CastMemberImageEcho::SetDirtyRect()
{
    if (!_suppressDirty)
        CastMemberImage::SetDirtyRect();
}

SDL_Surface* CastMemberImageEcho::EchoedScaledSurface() const
{
    return _echoed ? _echoed->GetScaledSurface() : nullptr;
}

SDL_Surface* CastMemberImageEcho::EchoedCanvasSurface() const
{
    Image* image = _echoed ? _echoed->GetImage() : nullptr;
    Canvas* c = image ? image->GetCanvas() : nullptr;
    SDL_Surface* s = c ? c->GetSurface() : nullptr;
    return s && s->format ? s : nullptr;
}

SDL_Surface* CastMemberImageEcho::GetMySurface()
{
    if (SDL_Surface* s = EchoedScaledSurface())
        return s;
    if (SDL_Surface* s = EchoedCanvasSurface())
        return s;
    return CastMemberImage::GetMySurface();
}

void CastMemberImageEcho::DeleteIfNotPrimarySurface(SDL_Surface* surface)
{
    if (!surface || surface == EchoedScaledSurface() || surface == EchoedCanvasSurface())
        return;
    Image* own = GetImage();
    if (own && own->GetCanvas() && surface == own->GetCanvas()->GetSurface())
        return;
    CastMemberImage::DeleteIfNotPrimarySurface(surface);
}

SDL_Surface* CastMemberImageEcho::CreateScaledSurface(float rotation, float x, float y, bool smoothing)
{
    SDL_Surface* s = CastMemberImage::CreateScaledSurface(rotation, x, y, smoothing);
    // The echoed member frees its scaled surface whenever it rescales, and
    // its picture when it goes: the echo keeps a copy of its own rather than
    // a pointer that may go stale.
    if (s && (s == EchoedScaledSurface() || s == EchoedCanvasSurface()))
        s = SDL_VideoWrapper::SDL_ConvertSurface(s, s->format, s->flags);
    return s;
}

void CastMemberImageEcho::UpdateImageFromOriginal()
{
    if (!_echoed)
        return;
    if (_mirrorY && _echoedReferenceY != -1)
        Move(GetX(), _echoReferenceY + (_echoedReferenceY - _echoed->GetY()), true);
    if (_transformType != 0)
        SetTransform(_transformType, _transformFactor, _transformLimit);
    if (!_alphaApplied) {
        SetAlpha(_offsetAlpha + 255);
        _alphaApplied = true;
    }
}

void CastMemberImageEcho::Paint(Canvas* canvas, Rectangle* dirty)
{
    Image* image = GetImage();
    if (!image || !image->GetCanvas() || !canvas)
        return;
    _suppressDirty = true;
    UpdateImageFromOriginal();
    _suppressDirty = false;
    Rectangle clipped = dirty ? *dirty : Rectangle(0, 0, short(canvas->GetW()), short(canvas->GetH()));
    if (_clipY >= 0 && _clipY < clipped.y + clipped.h) {
        const int h = std::max(0, _clipY - int(clipped.y));
        if (h == 0)
            return;
        clipped.h = short(h);
    }
    CastMemberImage::Paint(canvas, &clipped);
}
