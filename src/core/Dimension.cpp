/*
 * Sets, copies and classifies a width and height; Set and Copy return the object itself, allowing
 * chained calls.
 */
#include "core/Dimension.h"

Dimension& Dimension::Set(int width, int height)
{
    w = width;
    h = height;
    return *this;
}

Dimension& Dimension::Copy(const Dimension& other)
{
    *this = other;
    return *this;
}

int Dimension::Shape() const
{
    if (IsEmpty()) return 0;
    if (w > h) return 1;
    if (w < h) return 2;
    return 3;
}
