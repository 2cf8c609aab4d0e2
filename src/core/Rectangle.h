// A 16-bit rectangle: the currency of dirty rectangles, clipping and hit
// tests. It covers columns x to x + w - 1 and rows y to y + h - 1 and is
// empty when w or h is not positive. All stored arithmetic is 16-bit. The
// frame counter is how many frames a dirty rectangle stays in a cast's list;
// the rectangle itself never decides anything on it and equality ignores it.
#pragma once

#include <SDL/SDL.h>

#include "core/Pt.h"

class Dimension;

class Rectangle {
public:
    static constexpr short kFreshFrameCount = 2;

    Rectangle() = default;
    Rectangle(short px, short py, short width, short height) : x(px), y(py), w(width), h(height) {}
    Rectangle(const Rectangle& other) : x(other.x), y(other.y), w(other.w), h(other.h) {}
    explicit Rectangle(const Rectangle* other);
    Rectangle(const SDL_Rect& r) : x(r.x), y(r.y), w(short(r.w)), h(short(r.h)) {}
    explicit Rectangle(const SDL_Rect* r);
    virtual ~Rectangle() = default;

    // Copies the four fields; the frame counter of this rectangle stays.
    Rectangle& operator=(const Rectangle& other);
    Rectangle& Copy(const Rectangle& other) { return *this = other; }

    operator Pt() const { return Pt(x, y); }
    // The rectangle as SDL wants it; valid until this rectangle changes or dies.
    SDL_Rect* SdlRect();

    Rectangle& Set(short px, short py, short width, short height);
    Rectangle& SetDim(short width, short height);
    // Place the rectangle (absolute).
    Rectangle& SetPoint(short px, short py);
    Rectangle& Move(short px, short py) { return SetPoint(px, py); }
    Rectangle& Move(const Pt& p) { return SetPoint(short(p.x), short(p.y)); }
    // Shift the rectangle (relative).
    Rectangle& Offset(short dx, short dy);
    Rectangle& Offset(const Pt& p) { return Offset(short(p.x), short(p.y)); }
    Rectangle& operator+=(const Pt& p) { return Offset(p); }
    Rectangle& operator-=(const Pt& p) { return Offset(short(-p.x), short(-p.y)); }
    Rectangle& SetEmpty();
    bool IsEmpty() const { return w <= 0 || h <= 0; }

    Rectangle operator+(const Pt& p) const;
    Rectangle operator-(const Pt& p) const;
    Rectangle operator+(const Dimension& d) const;
    Rectangle operator-(const Dimension& d) const;
    // The bounding box of both; empty operands are not skipped.
    Rectangle operator+(const Rectangle& other) const;
    Rectangle& Union(const Rectangle& other);
    Rectangle& operator+=(const Rectangle& other) { return Union(other); }
    // The common part, (0, 0, 0, 0) when there is none.
    Rectangle operator-(const Rectangle& other) const;
    Rectangle& Intersect(const Rectangle& other);
    Rectangle& operator-=(const Rectangle& other) { return Intersect(other); }

    bool operator==(const Rectangle& other) const;
    bool operator!=(const Rectangle& other) const { return !(*this == other); }

    bool Contains(short px, short py) const;
    bool Contains(const Pt& p) const { return Contains(short(p.x), short(p.y)); }
    // Overlap or touch along an edge.
    bool QuickIntersects(const Rectangle& r) const;
    // Overlap (touching does not count). m1 and m3 trim the narrower
    // rectangle's left and right, m5 and m7 the wider one's; the even
    // margins are accepted and unused.
    static bool Intersects(const Rectangle& a, const Rectangle& b, int m1 = 0, int m2 = 0, int m3 = 0,
                           int m4 = 0, int m5 = 0, int m6 = 0, int m7 = 0, int m8 = 0);
    bool Intersects(const Rectangle& r, int m1 = 0, int m2 = 0, int m3 = 0, int m4 = 0, int m5 = 0,
                    int m6 = 0, int m7 = 0, int m8 = 0) const;
    // The point clamped into / wrapped around the rectangle.
    Pt Clip(Pt p) const;
    Pt Wrap(Pt p) const;
    // At least partly inside the screen size last given to SetScreenWH.
    bool OnScreen() const;
    static void SetScreenWH(int width, int height);
    static int ScreenW() { return _screenW; }
    static int ScreenH() { return _screenH; }

    short FrameCount() const { return _frameCount; }
    void SetFrameCount(short count) { _frameCount = count; }

    short x = 0;
    short y = 0;
    short w = 0;
    short h = 0;

private:
    short _frameCount = kFreshFrameCount;
    SDL_Rect _sdlRect = {0, 0, 0, 0};   // buffer handed out by SdlRect

    static int _screenW;
    static int _screenH;
};
