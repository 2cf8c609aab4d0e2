// The soft outline that the grid's shape casts on the backing, drawn once
// per board start into the nested screen's background; and the rectangle
// the spaces cover on the screen.

#include <algorithm>

#include "board/OrbelBoard.h"
#include "board/OrbelItemType.h"
#include "board/OrbelSpace.h"
#include "board/OrbelSpaceKind.h"
#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/Resources.h"

namespace {

constexpr int kBackingCopyPriority = 999;

}  // namespace

bool OrbelBoard::CastsShadow(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return false;
    const OrbelSpace* s = _grid[column][row];
    if (!s || s->_itemType == ItemNone) return false;
    if (s->_kind == KindCatcher) return false;
    return !(_hidePreviewSpaces && s->_kind == KindPreview);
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
    Image* background = _memberCast->GetBackground();
    Canvas* canvas = background ? background->GetCanvas() : nullptr;
    if (!canvas || !canvas->GetSurface()) return;
    if (!Resources::GetImageResource(_shadowName)) {
        DebugVar2(1, u"Board %ls: shadow sheet %ls not found; the grid casts no shadow", _boardName.c_str(),
                  _shadowName.c_str());
        return;
    }
    // The backing as it came, kept once: each start draws its shadows on a
    // clean copy.
    if (!_backingCopy) CreateBackingCopy(canvas);
    Canvas* clean = _backingCopy && _backingCopy->GetImage() ? _backingCopy->GetImage()->GetCanvas() : nullptr;
    if (clean && clean->GetSurface()) {
        SDL_Rect all = {0, 0, static_cast<Uint16>(canvas->GetW()), static_cast<Uint16>(canvas->GetH())};
        clean->CopyFrameInto(&all, canvas, 0, 0);
    }
    Image shadow(_shadowName, false);
    for (const ShadowPiece& piece : ShadowPieces(canvas->GetH())) {
        shadow.SetFrame(piece.frame, 0);
        shadow.Blit(canvas, piece.x, piece.y);
    }
    if (GetSecondaryAnim()) GetSecondaryAnim()->RepaintAll(false);
    Repaint();
}

void OrbelBoard::CreateBackingCopy(Canvas* from)
{
    auto* copy = new Canvas(from->GetW(), from->GetH(), from->GetSurface()->format);
    SDL_Rect all = {0, 0, static_cast<Uint16>(from->GetW()), static_cast<Uint16>(from->GetH())};
    from->CopyFrameInto(&all, copy, 0, 0);
    auto* image = new Image(copy);
    image->ForceCanvasDelete();
    _backingCopy = new CastMemberImage(_memberCast, image, 0, 0, kBackingCopyPriority, true);
    _backingCopy->UseTransparency(true);
    _backingCopy->Hide();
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
