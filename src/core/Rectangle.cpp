/*
 * Does the arithmetic of 16-bit rectangles: shifting, joining, intersecting, hit tests and fitting
 * points. Joining and intersecting work out the right and bottom edges in int, since x + w can
 * exceed a short, and narrow only the result. Union and Intersect assign that result back, and
 * because assignment leaves the frame counter alone, they change just the four fields. OnScreen
 * reads a screen size shared by all rectangles, which SetScreenWH has to set first.
 */
#include "core/Rectangle.h"

#include <algorithm>

#include "core/Dimension.h"

int Rectangle::_screenW = 0;
int Rectangle::_screenH = 0;

Rectangle::Rectangle(const Rectangle* other)
{
    // A null pointer leaves the default, an empty rectangle at the origin.
    if (other) Set(other->x, other->y, other->w, other->h);
}

Rectangle::Rectangle(const SDL_Rect* r)
{
    // SDL's sizes are unsigned, so one above 32767 turns negative and the rectangle counts as
    // empty.
    if (r) Set(r->x, r->y, short(r->w), short(r->h));
}

Rectangle& Rectangle::operator=(const Rectangle& other)
{
    return Set(other.x, other.y, other.w, other.h);
}

// Each call refills the same buffer, so a pointer from an earlier call shows the new values.
SDL_Rect* Rectangle::SdlRect()
{
    _sdlRect.x = x;
    _sdlRect.y = y;
    _sdlRect.w = Uint16(w);
    _sdlRect.h = Uint16(h);
    return &_sdlRect;
}

Rectangle& Rectangle::Set(short px, short py, short width, short height)
{
    x = px;
    y = py;
    w = width;
    h = height;
    return *this;
}

Rectangle& Rectangle::SetDim(short width, short height)
{
    w = width;
    h = height;
    return *this;
}

Rectangle& Rectangle::SetPoint(short px, short py)
{
    x = px;
    y = py;
    return *this;
}

Rectangle& Rectangle::Offset(short dx, short dy)
{
    // The sum is cut back to 16 bits: 32760 + 10 is stored as -32766.
    x = short(x + dx);
    y = short(y + dy);
    return *this;
}

Rectangle& Rectangle::SetEmpty()
{
    Set(0, 0, 0, 0);
    // Set leaves the counter alone, so it is renewed here.
    _frameCount = kFreshFrameCount;
    return *this;
}

Rectangle Rectangle::operator+(const Pt& p) const
{
    Rectangle r(*this);
    return r.Offset(p);
}

Rectangle Rectangle::operator-(const Pt& p) const
{
    Rectangle r(*this);
    return r -= p;
}

Rectangle Rectangle::operator+(const Dimension& d) const
{
    return Rectangle(x, y, short(w + d.w), short(h + d.h));
}

Rectangle Rectangle::operator-(const Dimension& d) const
{
    return Rectangle(x, y, short(w - d.w), short(h - d.h));
}

Rectangle Rectangle::operator+(const Rectangle& other) const
{
    // (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15). An empty operand at the origin still
    // stretches the box to there.
    const int left = std::min<int>(x, other.x);
    const int top = std::min<int>(y, other.y);
    const int right = std::max<int>(x + w, other.x + other.w);
    const int bottom = std::max<int>(y + h, other.y + other.h);
    Rectangle result;
    if (right - left > 0 && bottom - top > 0) {
        result.Set(short(left), short(top), short(right - left), short(bottom - top));
        result._frameCount = std::max(_frameCount, other._frameCount);
    }
    return result;
}

Rectangle& Rectangle::Union(const Rectangle& other)
{
    return *this = *this + other;
}

Rectangle Rectangle::operator-(const Rectangle& other) const
{
    // The later start and the earlier end bound the common part: (0, 0, 10, 10) and (5, 5, 10, 10)
    // give (5, 5, 5, 5).
    const int left = std::max<int>(x, other.x);
    const int top = std::max<int>(y, other.y);
    const int right = std::min<int>(x + w, other.x + other.w);
    const int bottom = std::min<int>(y + h, other.y + other.h);
    if (right - left > 0 && bottom - top > 0)
        return Rectangle(short(left), short(top), short(right - left), short(bottom - top));
    return Rectangle();
}

Rectangle& Rectangle::Intersect(const Rectangle& other)
{
    return *this = *this - other;
}

bool Rectangle::operator==(const Rectangle& other) const
{
    return x == other.x && y == other.y && w == other.w && h == other.h;
}

bool Rectangle::Contains(short px, short py) const
{
    const short dx = short(px - x);
    const short dy = short(py - y);
    // With w = 10, distances 0 to 9 are inside. An empty rectangle contains nothing, as no
    // distance is both at least 0 and below 0.
    return dx >= 0 && dy >= 0 && dx < w && dy < h;
}

bool Rectangle::QuickIntersects(const Rectangle& r) const
{
    // x + w is one past the last column, so the strict test lets touching pass: columns 0 to 9 and
    // a start at 10 count.
    if (r.x + r.w < x) return false;
    if (r.y + r.h < y) return false;
    if (x + w < r.x) return false;
    if (y + h < r.y) return false;
    return true;
}

namespace {

// One axis of Intersects: the narrower span's start or inclusive end lies in
// the wider span.
bool SpansOverlap(int firstPos, int firstLen, int secondPos, int secondLen)
{
    // Ends are inclusive: a span of 10 from 0 ends at 9 and misses one starting at 10.
    const int secondEnd = secondPos + secondLen - 1;
    const int firstEnd = firstPos + firstLen - 1;
    // Looking at the first span's two ends is enough while it is the shorter; a longer one could
    // enclose the second unnoticed.
    return (firstPos >= secondPos && firstPos <= secondEnd) ||
           (firstEnd >= secondPos && firstEnd <= secondEnd);
}

// The value reached by stepping v by whole lengths until it lies in
// [start, start + length); computed at once so that far points cost nothing.
int WrapInto(int v, int start, int length)
{
    // The subtraction is widened because it may not fit an int. The remainder takes the sign of
    // the offset, so a negative one is raised by one length: -3 in 0 to 9 becomes 7. The length
    // must not be 0.
    long long offset = (static_cast<long long>(v) - start) % length;
    if (offset < 0) offset += length;
    return static_cast<int>(start + offset);
}

}  // namespace

bool Rectangle::Intersects(const Rectangle& a, const Rectangle& b, int m1, int, int m3, int, int m5, int,
                           int m7, int)
{
    // With equal widths a counts as the narrow one, so the order of the arguments then decides
    // which margins apply to which.
    const Rectangle& narrow = (b.w < a.w) ? b : a;
    const Rectangle& wide = (b.w < a.w) ? a : b;
    int firstX = narrow.x, firstW = narrow.w, secondX = wide.x, secondW = wide.w;
    if (m1 != 0 || m3 != 0) {
        // Margins of 2 and 3 turn x = 10, w = 20 into x = 12, w = 15.
        firstX += m1;
        firstW -= m1 + m3;
    }
    if (m5 != 0 || m7 != 0) {
        secondX += m5;
        secondW -= m5 + m7;
    }
    if (!SpansOverlap(firstX, firstW, secondX, secondW)) return false;
    // Heights are ordered separately, as the narrower rectangle may be the taller. No margins
    // apply vertically.
    const Rectangle& low = (b.h < a.h) ? b : a;
    const Rectangle& tall = (b.h < a.h) ? a : b;
    return SpansOverlap(low.y, low.h, tall.y, tall.h);
}

bool Rectangle::Intersects(const Rectangle& r, int m1, int m2, int m3, int m4, int m5, int m6, int m7,
                           int m8) const
{
    return Intersects(*this, r, m1, m2, m3, m4, m5, m6, m7, m8);
}

Pt Rectangle::Clip(Pt p) const
{
    p.x = std::max<int>(p.x, x);
    // The last column inside is x + w - 1: with x = 10 and w = 5, 20 becomes 14.
    if (p.x >= x + w) p.x = x + w - 1;
    p.y = std::max<int>(p.y, y);
    if (p.y >= y + h) p.y = y + h - 1;
    return p;
}

Pt Rectangle::Wrap(Pt p) const
{
    // Keeps a zero length from reaching the remainder in WrapInto.
    if (IsEmpty()) return Pt(0, 0);
    return Pt(WrapInto(p.x, x, w), WrapInto(p.y, y, h));
}

bool Rectangle::OnScreen() const
{
    // The size tests matter because a rectangle of zero width at x = 5 would pass both horizontal
    // edge tests.
    return x < _screenW && y < _screenH && x + w > 0 && y + h > 0 && w > 0 && h > 0;
}

void Rectangle::SetScreenWH(int width, int height)
{
    _screenW = width;
    _screenH = height;
}
