/*
 * Changes a point in place; Add and Subtract both go through Move.
 */
#include "core/Pt.h"

Pt& Pt::Set(int px, int py)
{
    x = px;
    y = py;
    return *this;
}

Pt& Pt::Copy(const Pt& other)
{
    *this = other;
    return *this;
}

Pt& Pt::Move(int dx, int dy)
{
    x += dx;
    y += dy;
    return *this;
}

Pt& Pt::Add(const Pt& other)
{
    return Move(other.x, other.y);
}

Pt& Pt::Subtract(const Pt& other)
{
    return Move(-other.x, -other.y);
}

Pt& Pt::Scale(int factor)
{
    x *= factor;
    y *= factor;
    return *this;
}

// The divisor must not be 0. Dividing -7 by 2 gives -3.
Pt& Pt::operator/=(int divisor)
{
    x /= divisor;
    y /= divisor;
    return *this;
}
