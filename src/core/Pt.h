// An integer point: a position or an offset in pixels. A plain value with
// public coordinates; the mutators return the point itself so that calls
// can be chained.
#pragma once

class Pt {
public:
    Pt() = default;
    Pt(int px, int py) : x(px), y(py) {}
    Pt(const Pt& other) = default;
    virtual ~Pt() = default;
    Pt& operator=(const Pt& other) = default;

    Pt& Set(int px, int py);
    Pt& Copy(const Pt& other);
    // A relative move, unlike Rectangle::Move, which places the rectangle.
    Pt& Move(int dx, int dy);
    Pt& Add(const Pt& other);
    Pt& Subtract(const Pt& other);
    Pt& Scale(int factor);

    Pt& operator+=(const Pt& other) { return Add(other); }
    Pt& operator-=(const Pt& other) { return Subtract(other); }
    Pt& operator*=(int factor) { return Scale(factor); }
    // Integer division, truncating toward zero.
    Pt& operator/=(int divisor);

    Pt operator-() const { return Pt(-x, -y); }
    Pt operator+() const { return *this; }
    Pt operator+(const Pt& other) const { return Pt(x + other.x, y + other.y); }
    Pt operator-(const Pt& other) const { return Pt(x - other.x, y - other.y); }
    Pt operator*(int factor) const { return Pt(x * factor, y * factor); }
    Pt operator/(int divisor) const { return Pt(x / divisor, y / divisor); }
    bool operator==(const Pt& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Pt& other) const { return !(*this == other); }

    int x = 0;
    int y = 0;
};
