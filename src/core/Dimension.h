// An integer size in pixels. A plain value with public width and height;
// a size with a non-positive side is empty.
#pragma once

class Dimension {
public:
    Dimension() = default;
    Dimension(int width, int height) : w(width), h(height) {}
    Dimension(const Dimension& other) = default;
    virtual ~Dimension() = default;
    Dimension& operator=(const Dimension& other) = default;

    Dimension& Set(int width, int height);
    Dimension& Copy(const Dimension& other);
    bool IsEmpty() const { return w <= 0 || h <= 0; }
    // 0 empty, 1 landscape, 2 portrait, 3 square.
    int Shape() const;

    bool operator==(const Dimension& other) const { return w == other.w && h == other.h; }
    bool operator!=(const Dimension& other) const { return !(*this == other); }

    int w = 0;
    int h = 0;
};
