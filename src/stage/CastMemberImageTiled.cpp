/*
 * Fills a fixed rectangle with copies of one picture. Both constructors and SetImage end in
 * CoverArea, which puts the stored area in place as the member's size, so GetW and GetH then mean
 * the area and not the picture. Paint clips to the dirty part of that area and blits the tiles
 * that touch it. The hit tests fold a point back onto the first tile and then ask the base class.
 */
#include "stage/CastMemberImageTiled.h"

#include <algorithm>

#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/Image.h"

CastMemberImageTiled::CastMemberImageTiled(Cast* cast, const wstring16& key, int x, int y, int w, int h,
                                           int priority)
    : CastMemberImage(cast, key, x, y, priority, false), _areaW(std::max(0, w)), _areaH(std::max(0, h))
{
    CoverArea();
}

CastMemberImageTiled::CastMemberImageTiled(Cast* cast, Image* image, int x, int y, int w, int h, int priority)
    : CastMemberImage(cast, image, x, y, priority, true), _areaW(std::max(0, w)), _areaH(std::max(0, h))
{
    CoverArea();
}

void CastMemberImageTiled::CoverArea()
{
    if (GetImage())
        SetDimensions(_areaW, _areaH);
}

void CastMemberImageTiled::SetImage(Image* image)
{
    // The area is applied after the base call, so that it has the last word on the member's size.
    CastMemberImage::SetImage(image);
    CoverArea();
}

void CastMemberImageTiled::Paint(Canvas* canvas, Rectangle* dirty)
{
    Image* image = GetImage();
    Canvas* own = image ? image->GetCanvas() : nullptr;
    SDL_Surface* src = own ? own->GetSurface() : nullptr;
    // The const reference keeps the temporary rectangle alive until Paint returns.
    const Rectangle& frame = image ? image->SrcRect() : Rectangle();
    // The frame size divides below and is the step of both loops, so zero must not get past here.
    if (!src || frame.w <= 0 || frame.h <= 0 || !canvas || !canvas->GetSurface())
        return;
    // Tiles cut at the area's edges: the clip is the dirty part of the area.
    Rectangle area = Rectangle(short(GetX()), short(GetY()), short(GetW()), short(GetH()));
    if (dirty)
        area = area - *dirty;
    if (area.IsEmpty())
        return;
    const Rectangle savedClip = canvas->GetClipRect();
    canvas->SetClipRect(&area);
    SDL_Surface* dst = canvas->GetSurface();
    const Uint32 rle = image->GetUseRLE() ? SDL_RLEACCEL : 0;
    SDL_SetAlpha(src, SDL_SRCALPHA | rle, Uint8(image->GetAlpha()));
    // Only the tiles that touch the clip are laid down.
    const int firstX = GetX() + (area.x - GetX()) / frame.w * frame.w;
    const int firstY = GetY() + (area.y - GetY()) / frame.h * frame.h;
    for (int y = firstY; y < area.y + area.h; y += frame.h) {
        for (int x = firstX; x < area.x + area.w; x += frame.w) {
            SDL_Rect from = {frame.x, frame.y, Uint16(frame.w), Uint16(frame.h)};
            SDL_Rect to = {Sint16(x), Sint16(y), Uint16(frame.w), Uint16(frame.h)};
            SDL_VideoWrapper::SDL_BlitSurfaceWrapper(src, &from, dst, &to);
        }
    }
    canvas->SetClipRect(savedClip);
}

bool CastMemberImageTiled::GetOpaqueArea(Rectangle& area)
{
    Image* image = GetImage();
    Rectangle tile;
    // A single tile with a see-through border would repeat that border across the area, so the
    // opaque part must be as large as the whole picture.
    if (!image || !CastMemberImage::GetOpaqueArea(tile) || tile.w != image->GetW() || tile.h != image->GetH())
        return false;
    area = Rectangle(short(GetX()), short(GetY()), short(GetW()), short(GetH()));
    return true;
}

bool CastMemberImageTiled::OntoFirstTile(int& x, int& y)
{
    Image* image = GetImage();
    const int tw = image ? image->GetW() : 0;
    const int th = image ? image->GetH() : 0;
    const int dx = x - GetX();
    const int dy = y - GetY();
    if (tw <= 0 || th <= 0 || dx < 0 || dy < 0 || dx >= GetW() || dy >= GetH())
        return false;
    // With the member at 10 and tiles 32 wide, x = 100 lies 90 in, 90 % 32 is 26, and the point
    // becomes 36.
    x = GetX() + dx % tw;
    y = GetY() + dy % th;
    return true;
}

int CastMemberImageTiled::GetOnPixelAlpha(int x, int y)
{
    return OntoFirstTile(x, y) ? CastMemberImage::GetOnPixelAlpha(x, y) : 0;
}

bool CastMemberImageTiled::OnPixel(int x, int y)
{
    return OntoFirstTile(x, y) && CastMemberImage::OnPixel(x, y);
}
