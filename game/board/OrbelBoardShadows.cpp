// The soft outline that the grid's shape casts on the backing, drawn into
// the nested screen's background whenever a start's grid casts other
// shadows than those drawn; and the rectangle the spaces cover on the
// screen.

#include <algorithm>
#include <memory>

#include "board/OrbelBoard.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

bool OrbelBoard::CastsShadow(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
    const OrbelSpace* s = _grid[column][row];
    if (!s || s->ItemType() == ItemNone) return false;
    if (s->Kind() == KindCatcher) return false;
    return !(_hidePreviewSpaces && s->Kind() == KindPreview);
}

std::vector<OrbelBoard::ShadowPiece> OrbelBoard::ShadowPieces(int height) const
{
    std::vector<ShadowPiece> pieces;
    const int rows = height / kCellSize;
    for (int r = -1; r <= kRows; ++r)
        for (int c = -1; c <= kColumns; ++c) {
            if (CastsShadow(c, r)) continue;
            const int x = _backingGridPixelOffset.x + kCellSize * (_backingGridOffset.x + c);
            const int y = _backingGridPixelOffset.y + kCellSize * (rows - _backingGridOffset.y - 1 - r);
            int mask = 0;
            if (CastsShadow(c - 1, r)) mask |= 8;
            if (CastsShadow(c + 1, r)) mask |= 2;
            if (CastsShadow(c, r - 1)) mask |= 4;
            if (CastsShadow(c, r + 1)) mask |= 1;
            pieces.push_back({x, y, mask});
            if (CastsShadow(c - 1, r - 1) && !(mask & (8 | 4))) pieces.push_back({x, y, 19});
            if (CastsShadow(c + 1, r - 1) && !(mask & (4 | 2))) pieces.push_back({x, y, 18});
            if (CastsShadow(c - 1, r + 1) && !(mask & (8 | 1))) pieces.push_back({x, y, 16});
            if (CastsShadow(c + 1, r + 1) && !(mask & (2 | 1))) pieces.push_back({x, y, 17});
        }
    return pieces;
}

void OrbelBoard::TakeSnapshot()
{
    if (_headless || _shadowName.empty() || !_memberCast) return;
    if (_backingResting && !WakeBacking()) return;
    Image* background = _memberCast->GetBackground();
    Canvas* canvas = background ? background->GetCanvas() : nullptr;
    if (!canvas || !canvas->GetSurface()) return;
    if (!Resources::GetImageResource(_shadowName)) {
        DebugVar2(1, u"Board %ls: shadow sheet %ls not found; the grid casts no shadow", _boardName.c_str(),
                  _shadowName.c_str());
        return;
    }
    std::vector<ShadowPiece> pieces = ShadowPieces(canvas->GetH());
    // A start whose grid casts the shadows already drawn has nothing to do,
    // nor has a grid that casts none on a clean backing (a board just made,
    // whose spaces hold nothing before its first play): the piece of a cell
    // without a solid neighbour is empty. The first play then draws on the
    // backing as it is, without reading it again.
    if (_shadowsDrawn && pieces == _drawnShadows) return;
    if (!_shadowsDrawn && std::all_of(pieces.begin(), pieces.end(), [](const ShadowPiece& p) { return p.frame == 0; }))
        return;
    if (_shadowsDrawn ? !CleanBacking(canvas) : !MakeBackingPrivate(background)) return;
    DrawShadowPieces(background->GetCanvas(), pieces);
    _drawnShadows = std::move(pieces);
    _shadowsDrawn = true;
    if (GetSecondaryAnim()) GetSecondaryAnim()->RepaintAll(false);
    Repaint();
}

void OrbelBoard::DrawShadowPieces(Canvas* canvas, const std::vector<ShadowPiece>& pieces)
{
    Image shadow(_shadowName, false);
    for (const ShadowPiece& piece : pieces) {
        shadow.SetFrame(piece.frame, 0);
        shadow.Blit(canvas, piece.x, piece.y);
    }
}

void OrbelBoard::SetBackingMayRest(bool on)
{
    _backingMayRest = on;
    // The nested screen's own pixels rest with the backing: a preview at
    // rest is its scaled picture.
    SetScreenMayRest(on);
    if (!on) {
        WakeBacking();
        return;
    }
    // Nothing waits to be painted: the surface already shows the scene.
    AnimationManager* nested = GetSecondaryAnim();
    if (nested && nested->GetPaintCanvas() && nested->GetPaintCanvas()->GetDirtyRects().empty()) RestBacking();
}

void OrbelBoard::SceneRendered()
{
    CastMemberAnimationManager::SceneRendered();
    if (_backingMayRest) RestBacking();
}

void OrbelBoard::ScenePainting()
{
    if (_backingResting) WakeBacking();
}

void OrbelBoard::RestBacking()
{
    // Only a backing its file (or the registry) gives again may go.
    if (_backingResting || _headless || !_memberCast || _screenBackingName.empty()) return;
    Image* background = GetBackgroundImage();
    if (!background || background != _memberCast->GetBackground()) return;
    if (!Resources::IsCreated(RESOURCE_IMAGES, _screenBackingName) &&
        !Resources::CanRemakeImageResource(_screenBackingName))
        return;
    ReleaseBackgroundImage();
    _backingResting = true;
}

bool OrbelBoard::WakeBacking()
{
    if (!_backingResting) return true;
    std::unique_ptr<Image> fresh(BackingImage(_screenBackingName));
    Canvas* canvas = fresh ? fresh->GetCanvas() : nullptr;
    if (!canvas || !canvas->GetSurface()) {
        DebugVar2(-1, u"Board %ls: backing %ls cannot be read again; the preview keeps the pixels it shows",
                  _boardName.c_str(), _screenBackingName.c_str());
        return false;
    }
    if (_shadowsDrawn && !_shadowName.empty()) {
        if (!MakeBackingPrivate(fresh.get())) return false;
        DrawShadowPieces(fresh->GetCanvas(), _drawnShadows);
    }
    _backingResting = false;
    SetBackgroundImage(fresh.release());
    DebugVar2(1, u"Board %ls: backing read again", _boardName.c_str());
    return true;
}

bool OrbelBoard::MakeBackingPrivate(Image* background)
{
    // The background is the registry's sheet of the backing itself when the
    // picture is opaque, and every board of that art set draws the same
    // sheet: the shadows must never land in a picture another board (or
    // the next one) shows.
    ImageResource* sheet = background->GetImageResource();
    Canvas* canvas = background->GetCanvas();
    if (!sheet || canvas != sheet) return true;   // pixels of its own already
    const bool registered =
        Resources::IsCreated(RESOURCE_IMAGES, _screenBackingName) && Resources::GetImageResource(_screenBackingName) == sheet;
    if (!registered && sheet->GetImageCount() <= 1) return true;   // a file only this board read
    // Drawn by this board alone and made again from its file on demand:
    // taken out of the registry, it is this board's, and goes with it.
    if (registered && sheet->GetImageCount() == 1 && Resources::CanRemakeImageResource(_screenBackingName)) {
        Resources::PurgeImageResource(_screenBackingName);
        return true;
    }
    // Shared, or nothing could make it again: the board draws a copy.
    auto* copy = new Canvas(canvas->GetW(), canvas->GetH(), canvas->GetSurface()->format);
    SDL_Rect all = {0, 0, static_cast<Uint16>(canvas->GetW()), static_cast<Uint16>(canvas->GetH())};
    canvas->CopyFrameInto(&all, copy, 0, 0);
    if (!copy->GetSurface()) {
        delete copy;
        return false;
    }
    background->SetCanvas(copy);
    background->ForceCanvasDelete();
    return true;
}

bool OrbelBoard::CleanBacking(Canvas* canvas)
{
    // The backing's clean pixels come from its file (or the registry's
    // sheet) again, not from a copy kept for the whole play: a grid that
    // casts other shadows is rare (a white pearl's new space, the preview
    // ring shown), and one read then costs less than a copy held always.
    std::unique_ptr<Image> clean(BackingImage(_screenBackingName));
    Canvas* from = clean ? clean->GetCanvas() : nullptr;
    if (!from || !from->GetSurface() || from->GetW() != canvas->GetW() || from->GetH() != canvas->GetH()) {
        DebugVar2(1, u"Board %ls: backing %ls cannot be read again; its shadows stay as they were", _boardName.c_str(),
                  _screenBackingName.c_str());
        return false;
    }
    SDL_Rect all = {0, 0, static_cast<Uint16>(canvas->GetW()), static_cast<Uint16>(canvas->GetH())};
    from->CopyFrameInto(&all, canvas, 0, 0);
    clean.reset();
    // The sheet read for this goes again unless something else draws it.
    if (Resources::IsCreated(RESOURCE_IMAGES, _screenBackingName))
        Resources::PurgeUndrawnImageResources({Resources::GetImageResource(_screenBackingName)});
    return true;
}

void OrbelBoard::ComputePlayArea()
{
    int left = 1000, top = 1000, right = 0, bottom = 0;
    bool any = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const OrbelSpace* s = _grid[c][r];
            if (!s) continue;
            any = true;
            left = std::min(left, s->GetX());
            top = std::min(top, s->GetY());
            right = std::max(right, s->GetX() + s->GetW());
            bottom = std::max(bottom, s->GetY() + s->GetH());
        }
    if (!any) left = top = right = bottom = 0;
    _playArea = Rectangle(static_cast<short>(GetX() + left), static_cast<short>(GetY() + top),
                          static_cast<short>(right - left), static_cast<short>(bottom - top));
}
