/*
 * Keeps eight picture slots, a normal and a mirrored one for each cursor kind, and shows one of
 * them through the base image member. SetCursor picks the kind and restarts its frame loop, and
 * SetFlipped goes through it again so that picture, hot spot and loop change together. Move turns
 * a pointer position into a top-left position by subtracting the hot spot offset in _origin.
 * SetCursor stores that offset unscaled, and Animate scales it again in each call.
 */
#include "stage/CastMemberCursor.h"

#include <algorithm>

#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "core/Dimension.h"
#include "stage/Image.h"

namespace {

// The initial position, off screen until the first mouse move.
constexpr int kUnplaced = -100;
// A loop that practically never ends.
constexpr int kEndlessLoops = 999999999;

}  // namespace

CastMemberCursor::CastMemberCursor(Cast* cast, Image* arrow, Pt arrowHot, Image* hand, Pt handHot, Image* wait,
                                   Pt waitHot, int arrowDelay, int handDelay, int waitDelay, int arrowSpeed,
                                   int handSpeed, int waitSpeed)
    : CastMemberImage(cast, arrow, kUnplaced, kUnplaced, 1, false)
{
    SetName(u"CastMemberCursor");
    SetLook(kArrow, false, arrow, arrowHot, arrowDelay, arrowSpeed);
    SetLook(kHand, false, hand, handHot, handDelay, handSpeed);
    SetLook(kWait, false, wait, waitHot, waitDelay, waitSpeed);
    _kind = kArrow;
    _origin = arrowHot;
    _flipped = false;
    _useFlipped = true;
    // Joining the cast through the base made it an ordinary member; a new
    // priority removes and re-adds it, which puts it in the cursor slot.
    SetPriority(0, false);
    // The pointer must not take input itself, as it lies over whatever is being clicked.
    AllowInput(false);
    AllowDragging(false);
    SetHighestPriorityOnDrag(false);
    Show();
}

CastMemberCursor::~CastMemberCursor()
{
    // The slot is cleared only while it still holds this cursor, so a cursor that has since
    // replaced it stays in place.
    if (GetCast() && GetCast()->GetCursor() == this)
        GetCast()->SetCursor(nullptr);
    for (Look& look : _looks)
        delete look.image;
}

// Takes ownership of the image and deletes the slot's former one, unless the same image is given
// again. Each slot needs an image of its own, since the destructor deletes slot by slot. What is
// on screen changes only with the next SetCursor.
void CastMemberCursor::SetLook(int kind, bool flipped, Image* image, Pt hot, int delay, int speed)
{
    Look& look = _looks[size_t(Index(kind, flipped))];
    if (look.image != image)
        delete look.image;
    look = {image, hot, delay, speed};
}

const CastMemberCursor::Look& CastMemberCursor::Current() const
{
    // Kind 2 mirrored, for example, is slot (2 - 1) * 2 + 1 = 3; without a picture there, slot 2
    // is used even while flipped.
    const Look& mirrored = _looks[size_t(Index(_kind, true))];
    return _flipped && mirrored.image ? mirrored : _looks[size_t(Index(_kind, false))];
}

void CastMemberCursor::SetCursor(int kind)
{
    // A custom kind without a picture, and any unknown kind, falls back to the arrow.
    if (kind == kHand || kind == kWait)
        _kind = kind;
    else if (kind == kCustom && _looks[size_t(Index(kCustom, false))].image)
        _kind = kCustom;
    else
        _kind = kArrow;
    const Look& look = Current();
    // Unscaled here; the next Animate scales it.
    _origin = look.hot;
    SetImage(look.image);
    Loop(look.speed, look.speed < 1 ? 0 : kEndlessLoops, 0, look.delay);
}

void CastMemberCursor::InitCustomCursor(Image* image, Pt hot, int /*unused*/)
{
    const Look& old = _looks[size_t(Index(kCustom, false))];
    SetLook(kCustom, false, image, hot, 0, old.speed);
}

void CastMemberCursor::InitFlippedCursor(int kind, Image* image, Pt hot, int delay, int speed)
{
    if (kind < kArrow || kind > kCustom)
        return;
    SetLook(kind, true, image, hot, delay, speed);
}

void CastMemberCursor::UseFlippedCursor(bool on)
{
    // This must come before the flag is cleared, because SetFlipped does nothing once _useFlipped
    // is false and the mirrored look would stay.
    if (!on)
        SetFlipped(false);
    _useFlipped = on;
}

void CastMemberCursor::SetFlipped(bool flipped)
{
    if (!_useFlipped)
        return;
    _flipped = flipped;
    SetCursor(GetCursor());
}

void CastMemberCursor::SetOriginToScale(Pt hot)
{
    // Fractions are cut off: a hot spot at 5 with scale 0.5 gives 2.
    _origin = Pt(int(GetScaleX() * float(hot.x)), int(GetScaleY() * float(hot.y)));
}

void CastMemberCursor::SetCursorRect(SDL_Rect* r)
{
    if (!r) {
        _clip.reset();
        return;
    }
    _clip = std::make_unique<Clip>();
    _clip->left = r->x;
    _clip->top = r->y;
    // The rectangle's w and h are read as right and bottom coordinates, not as sizes: w 640 with a
    // hot spot offset of 4 gives a limit of 636.
    _clip->right = Uint16(r->w - _origin.x);
    _clip->bottom = Uint16(r->h - _origin.y);
}

void CastMemberCursor::Move(int x, int y, bool /*unused*/)
{
    if (GetX() == kUnplaced) {
        _rect.x = Sint16(x);
        _rect.y = Sint16(y);
    }
    Cast* cast = GetCast();
    AnimationManager* manager = cast ? cast->GetAnimationManager() : nullptr;
    // No flip happens during a drag. With a screen 800 wide and a picture 32 wide, x = 785 flips
    // (801 > 800) and 784 does not. Flipping replaces _origin, so it has to precede the placement
    // below.
    if (manager && !cast->GetDragObj()) {
        // Near the right edge the mirrored picture, pointing left, is used.
        const bool beyond = x + GetW() / 2 > manager->GetDimension()->w;
        if (beyond && !_flipped)
            SetFlipped(true);
        else if (!beyond && _flipped)
            SetFlipped(false);
    }
    if (_clip) {
        if (x < _clip->left)
            x = _clip->left;
        else if (y < _clip->top)
            y = _clip->top;
        else if (x > int(_clip->right))
            x = _clip->right;
        else if (y > int(_clip->bottom))
            y = _clip->bottom;
    }
    // The hot spot lies on the pointer; the picture never leaves the screen
    // at the left or the top. The base move also tells a dragging listener.
    CastMember::Move(std::max(x, _origin.x) - _origin.x, std::max(y, _origin.y) - _origin.y, false);
}

void CastMemberCursor::SetPriority(int /*priority*/, bool /*allowBelowOne*/)
{
    // Both arguments are ignored, so the constructor's call with 0 also ends at kPriority; true
    // lets the base accept a value below one.
    CastMember::SetPriority(kPriority, true);
    SetPrevPri(kPriority);
    Repaint();
}

void CastMemberCursor::UseTransparentBackground()
{
    CastMemberImage::UseTransparentBackground();
    for (Look& look : _looks)
        if (look.image)
            look.image->UseTransparency(true, false);
}

void CastMemberCursor::Animate(unsigned now)
{
    CastMemberImage::Animate(now);
    SetOriginToScale(Current().hot);
    Repaint();
}
