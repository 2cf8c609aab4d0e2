/*
 * Draws a picture turned, bent, tinted, dissolved, faded or smoothed, in most cases into a new
 * surface handed to the caller. The geometric effects turn the picture's corners into vertices
 * with a depth and a texture position and pass them to DrawTriangles, which makes a cleared
 * surface and fills it triangle by triangle with perspective-correct sampling. The pixel effects
 * walk the rows directly. Texture32 lets the effects take pictures of other depths, and its
 * converted copy lives just for the call. FadeInto instead writes into a surface the caller
 * supplies.
 */
#include "stage/TextureMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/SDL_VideoWrapper.h"
#include "core/Rectangle.h"

// Read by DrawCard: 0 draws a card as two halves, any other value as four triangles round its
// centre.
int TextureMap::_useCenterInXYTransform = 1;

namespace {

// The angle constant the turns have always used; a more precise pi would
// move every turned card by a pixel here and there.
constexpr float kPi = 3.14159f;

float Radians(int degrees)
{
    return float(degrees) * kPi / 180.0f;
}

// 1/z, u/z and v/z at the three vertices and their screen derivatives.
struct TriangleGradients {
    // Across a triangle on screen 1/z, u/z and v/z change at a constant rate, while u and v do
    // not, so these are interpolated and divided back per pixel. They may be unset when valid is
    // false, so valid has to be checked first.
    float oneOverZ[3];
    float uOverZ[3];
    float vOverZ[3];
    float dOneOverZdX, dOneOverZdY;
    float dUOverZdX, dUOverZdY;
    float dVOverZdX, dVOverZdY;
    bool valid = false;

    explicit TriangleGradients(const FVF* v)
    {
        const float denom = (v[1].x - v[2].x) * (v[0].y - v[2].y) - (v[0].x - v[2].x) * (v[1].y - v[2].y);
        // A triangle with no area draws nothing; its derivatives would be
        // infinite.
        if (!(std::fabs(denom) > 1e-6f))
            return;
        for (int i = 0; i < 3; ++i) {
            oneOverZ[i] = 1.0f / v[i].z;
            uOverZ[i] = v[i].u * oneOverZ[i];
            vOverZ[i] = v[i].v * oneOverZ[i];
        }
        const float k = 1.0f / denom;
        auto dx = [&](const float* q) {
            return k * ((q[1] - q[2]) * (v[0].y - v[2].y) - (q[0] - q[2]) * (v[1].y - v[2].y));
        };
        auto dy = [&](const float* q) {
            return -k * ((q[1] - q[2]) * (v[0].x - v[2].x) - (q[0] - q[2]) * (v[1].x - v[2].x));
        };
        dOneOverZdX = dx(oneOverZ);
        dOneOverZdY = dy(oneOverZ);
        dUOverZdX = dx(uOverZ);
        dUOverZdY = dy(uOverZ);
        dVOverZdX = dx(vOverZ);
        dVOverZdY = dy(vOverZ);
        // A vertex at depth 0 makes 1/z infinite; the derivatives then turn infinite or NaN, and
        // the triangle is dropped.
        valid = std::isfinite(dOneOverZdX) && std::isfinite(dOneOverZdY) && std::isfinite(dUOverZdX) &&
                std::isfinite(dUOverZdY) && std::isfinite(dVOverZdX) && std::isfinite(dVOverZdY);
    }
};

// Screen coordinates far outside any surface are pulled in before they are
// turned into integers, so a wild vertex never overflows a conversion.
int CeilToInt(float f)
{
    // The negated comparison also catches NaN, which would otherwise reach the integer conversion.
    if (!(f > -1.0e6f))
        return -1000000;
    if (f > 1.0e6f)
        return 1000000;
    return int(std::ceil(f));
}

// One edge of the triangle, stepped a scanline at a time.
struct TriangleEdge {
    float x = 0.0f, xStep = 0.0f;
    int y = 0;
    int height = 0;
    float oneOverZ = 0.0f, oneOverZStep = 0.0f;
    float uOverZ = 0.0f, uOverZStep = 0.0f;
    float vOverZ = 0.0f, vOverZStep = 0.0f;

    TriangleEdge(const TriangleGradients& g, const FVF* v, int top, int bottom)
    {
        const FVF& a = v[top];
        const FVF& b = v[bottom];
        y = CeilToInt(a.y);
        // An edge covers the rows from ceil(top) up to but not including ceil(bottom): 2.3 to 5.0
        // gives rows 3 and 4. Edges that meet at a vertex thus neither share a row nor skip one.
        // Leaving on a height of 0 also avoids dividing by a zero y difference below.
        height = CeilToInt(b.y) - y;
        if (height <= 0)
            return;
        // The edge starts at its first whole row, so x and the three values are moved on from the
        // vertex by that distance: 0.7 rows for a vertex at y 2.3.
        const float yPrestep = float(y) - a.y;
        xStep = (b.x - a.x) / (b.y - a.y);
        x = xStep * yPrestep + a.x;
        const float xPrestep = x - a.x;
        oneOverZ = g.oneOverZ[top] + yPrestep * g.dOneOverZdY + xPrestep * g.dOneOverZdX;
        oneOverZStep = xStep * g.dOneOverZdX + g.dOneOverZdY;
        uOverZ = g.uOverZ[top] + yPrestep * g.dUOverZdY + xPrestep * g.dUOverZdX;
        uOverZStep = xStep * g.dUOverZdX + g.dUOverZdY;
        vOverZ = g.vOverZ[top] + yPrestep * g.dVOverZdY + xPrestep * g.dVOverZdX;
        vOverZStep = xStep * g.dVOverZdX + g.dVOverZdY;
    }

    void Step()
    {
        x += xStep;
        ++y;
        --height;
        oneOverZ += oneOverZStep;
        uOverZ += uOverZStep;
        vOverZ += vOverZStep;
    }
};

// A texel index: rounded to nearest and held inside the texture.
int TexelIndex(float f, int size)
{
    // The caller has already added the half for rounding; here the value is cut down and clamped,
    // and NaN becomes texel 0.
    if (!(f >= 0.0f))
        return 0;
    if (f >= float(size - 1))
        return size - 1;
    return int(f);
}

// The pixel rows of a 32-bit surface.
Uint32* Row(SDL_Surface* s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// Locks a surface for the life of a pass when SDL asks for it.
class PixelLock {
public:
    explicit PixelLock(SDL_Surface* s) : _surface(s)
    {
        if (_surface && SDL_MUSTLOCK(_surface))
            SDL_LockSurface(_surface);
    }
    ~PixelLock()
    {
        if (_surface && SDL_MUSTLOCK(_surface))
            SDL_UnlockSurface(_surface);
    }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;

private:
    SDL_Surface* _surface;
};

// A 32-bit view of a texture: t itself, or a converted copy this object
// frees, so every pass can walk 32-bit pixels.
class Texture32 {
public:
    explicit Texture32(SDL_Surface* t) : _surface(t)
    {
        // The converted copy has no alpha mask, so DrawColorOrAlpha fades such a picture as a
        // whole. A failed conversion leaves Get() null, which callers test for.
        if (t && t->format->BitsPerPixel != 32) {
            SDL_PixelFormat f = *t->format;
            f.palette = nullptr;
            f.BitsPerPixel = 32;
            f.BytesPerPixel = 4;
            f.Rmask = 0x00FF0000;
            f.Gmask = 0x0000FF00;
            f.Bmask = 0x000000FF;
            f.Amask = 0;
            f.Rshift = 16;
            f.Gshift = 8;
            f.Bshift = 0;
            f.Ashift = 0;
            f.Rloss = f.Gloss = f.Bloss = 0;
            f.Aloss = 8;
            _copy = SDL_VideoWrapper::SDL_ConvertSurface(t, &f, SDL_SWSURFACE);
            _surface = _copy;
        }
    }
    ~Texture32()
    {
        if (_copy)
            SDL_VideoWrapper::SDL_FreeSurface(_copy);
    }
    Texture32(const Texture32&) = delete;
    Texture32& operator=(const Texture32&) = delete;
    SDL_Surface* Get() const { return _surface; }

private:
    SDL_Surface* _surface;
    SDL_Surface* _copy = nullptr;
};

}  // namespace

TextureMap::TextureMap()
{
    SetName(u"TextureMap");
}

// Copies no pixels: the result is blank, has t's channel masks, and its size spans t and the n
// vertices. With n 0, v is not read, so null may be passed.
SDL_Surface* TextureMap::CloneSurface(SDL_Surface* t, const FVF* v, int n)
{
    if (!t)
        return nullptr;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = float(t->w);
    float maxY = float(t->h);
    for (int i = 0; i < n; ++i) {
        minX = std::min(minX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxX = std::max(maxX, v[i].x);
        maxY = std::max(maxY, v[i].y);
    }
    // The size is bounded so that a wild vertex cannot ask for a huge
    // surface; no sound turn comes near the bound.
    const float limit = 16384.0f;
    const int w = int(std::min(maxX, limit)) - int(std::max(minX, -limit));
    const int h = int(std::min(maxY, limit)) - int(std::max(minY, -limit));
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(w, 1), std::max(h, 1), 32,
                                                            t->format->Rmask, t->format->Gmask, t->format->Bmask,
                                                            t->format->Amask);
    if (!s) {
        DebugVar2(-1, u"CloneSurface: no surface of %d x %d", w, h);
        return nullptr;
    }
    PixelLock lock(s);
    // Zero is fully transparent in a format with alpha, so what the triangles do not cover draws
    // nothing.
    for (int y = 0; y < s->h; ++y)
        std::memset(Row(s, y), 0, size_t(s->w) * 4);
    return s;
}

// Fills one triangle of dest with pixels of t. Both must be locked and 32-bit in the same format,
// as pixels are copied unconverted. The vertices must run clockwise on screen: the other way
// round, left and right change places and the rows come out empty.
void TextureMap::DrawTexturedTriangle(SDL_Surface* dest, const FVF* v, SDL_Surface* t, const Rectangle* clip)
{
    const TriangleGradients g(v);
    if (!g.valid)
        return;
    // Sorts the vertices by y. The compare numbers are the middle and bottom indices, with 0
    // written as 3 when vertex 1 is on top, so that they count on clockwise from the top. The
    // middle vertex is on the left when it comes after the bottom one: top 1, middle 0, bottom 2
    // compares 3 with 2, so left.
    const float y0 = v[0].y, y1 = v[1].y, y2 = v[2].y;
    int top, middle, bottom, middleCompare, bottomCompare;
    if (y0 < y1) {
        if (y2 < y0) {
            top = 2; middle = 0; bottom = 1; middleCompare = 0; bottomCompare = 1;
        } else if (y1 < y2) {
            top = 0; middle = 1; bottom = 2; middleCompare = 1; bottomCompare = 2;
        } else {
            top = 0; middle = 2; bottom = 1; middleCompare = 2; bottomCompare = 1;
        }
    } else {
        if (y2 < y1) {
            top = 2; middle = 1; bottom = 0; middleCompare = 1; bottomCompare = 0;
        } else if (y0 < y2) {
            top = 1; middle = 0; bottom = 2; middleCompare = 3; bottomCompare = 2;
        } else {
            top = 1; middle = 2; bottom = 0; middleCompare = 2; bottomCompare = 3;
        }
    }
    const bool middleIsLeft = middleCompare > bottomCompare;

    int minX = 0, minY = 0, maxX = dest->w, maxY = dest->h;
    if (clip) {
        minX = std::max(minX, int(clip->x));
        minY = std::max(minY, int(clip->y));
        maxX = std::min(maxX, int(clip->x) + int(clip->w));
        maxY = std::min(maxY, int(clip->y) + int(clip->h));
    }
    const int tw = t->w;
    const int th = t->h;

    auto scanline = [&](const TriangleEdge& left, const TriangleEdge& right) {
        const int y = left.y;
        if (y < minY || y >= maxY)
            return;
        int xStart = CeilToInt(left.x);
        int xEnd = CeilToInt(right.x);
        if (xStart <= minX)
            xStart = minX;
        if (xEnd <= minX)
            return;
        xEnd = std::min(xEnd, maxX);
        // Taken after clamping to minX, so the values start at the first drawn pixel even when the
        // row is clipped. A left edge at 12.25 starts at column 13, a step of 0.75.
        const float xPrestep = float(xStart) - left.x;
        float oneOverZ = left.oneOverZ + xPrestep * g.dOneOverZdX;
        float uOverZ = left.uOverZ + xPrestep * g.dUOverZdX;
        float vOverZ = left.vOverZ + xPrestep * g.dVOverZdX;
        Uint32* out = Row(dest, y);
        for (int x = xStart; x < xEnd; ++x) {
            // Undoes the division by z: u/z = 20 and 1/z = 0.5 give z = 2 and u = 40.
            const float z = 1.0f / oneOverZ;
            const int u = TexelIndex(uOverZ * z + 0.5f, tw);
            const int vv = TexelIndex(vOverZ * z + 0.5f, th);
            out[x] = Row(t, vv)[u];
            oneOverZ += g.dOneOverZdX;
            uOverZ += g.dUOverZdX;
            vOverZ += g.dVOverZdX;
        }
    };

    // The long edge runs beside both short ones. Its row count is the sum of theirs, so it carries
    // on into the second loop without being set up again.
    TriangleEdge topToBottom(g, v, top, bottom);
    TriangleEdge topToMiddle(g, v, top, middle);
    TriangleEdge middleToBottom(g, v, middle, bottom);
    // Scanlines outside the destination are stepped over, not drawn.
    while (topToMiddle.height > 0) {
        if (middleIsLeft)
            scanline(topToMiddle, topToBottom);
        else
            scanline(topToBottom, topToMiddle);
        topToMiddle.Step();
        topToBottom.Step();
    }
    while (middleToBottom.height > 0) {
        if (middleIsLeft)
            scanline(middleToBottom, topToBottom);
        else
            scanline(topToBottom, middleToBottom);
        middleToBottom.Step();
        topToBottom.Step();
    }
}

// Sizes the surface from the vertices of all the triangles, then draws them in order, a later one
// overwriting an earlier. t must already be 32-bit; the callers here pass it through Texture32
// first.
SDL_Surface* TextureMap::DrawTriangles(SDL_Surface* t, const FVF (*triangles)[3], int count, const Rectangle* clip)
{
    SDL_Surface* dest = CloneSurface(t, &triangles[0][0], count * 3);
    if (!dest)
        return nullptr;
    PixelLock lockDest(dest);
    PixelLock lockTexture(t);
    for (int i = 0; i < count; ++i)
        DrawTexturedTriangle(dest, triangles[i], t, clip);
    return dest;
}

SDL_Surface* TextureMap::DrawCard(SDL_Surface* t, const FVF& tl, const FVF& tr, const FVF& bl, const FVF& br,
                                  const FVF& centre, const Rectangle* clip)
{
    // The surface is sized from the corners; the centre lies inside them.
    const FVF throughCentre[4][3] = {{bl, tl, centre}, {tl, tr, centre}, {tr, br, centre}, {br, bl, centre}};
    const FVF twoHalves[2][3] = {{bl, tl, tr}, {bl, tr, br}};
    if (_useCenterInXYTransform != 0)
        return DrawTriangles(t, throughCentre, 4, clip);
    return DrawTriangles(t, twoHalves, 2, clip);
}

namespace {

// The angle of a turn folded into the range the card geometry handles:
// without a back the picture tips to 90 degrees and returns; with one it
// turns over (flip exchanges the texture's rows or columns).
int FoldAngle(int degrees, bool showBack, bool& flip)
{
    // For angles from 0 up: 120 degrees becomes 180 - 120 = 60 without a back, and 300 with flip
    // when there is one; 200 becomes 540 - 200 = 340, or 20 with flip. The card is thus at most 90
    // degrees from flat and its vertices stay clockwise.
    int a = degrees % 360;
    flip = false;
    if (a > 90) {
        flip = showBack && a < 270;
        if (a < 180)
            a = flip ? a + 180 : 180 - a;
        else if (a < 270)
            a = flip ? a - 180 : 540 - a;
    }
    return a;
}

// What both card turns start from: the folded angle in degrees and
// radians, the picture's size and halves, the viewing distance.
struct CardTurn {
    CardTurn(SDL_Surface* s, int degrees, int distance, bool showBack)
        : a(FoldAngle(degrees, showBack, flip)), w(float(s->w)), h(float(s->h)), hw(w / 2.0f), hh(h / 2.0f),
          d(float(distance)), r(Radians(a))
    {
    }
    // Has to stand before a: members are set in this order, and FoldAngle writes flip while a is
    // being set. Placed after a, its initialiser would wipe that result. Likewise hw and hh need w
    // and h first, and r needs a.
    bool flip = false;
    int a;
    float w, h, hw, hh, d, r;
};

// Truncation towards zero of a value that may be far out of range.
int TruncToInt(float f)
{
    if (!(f > -1.0e6f))
        return -1000000;
    if (f > 1.0e6f)
        return 1000000;
    return int(f);
}

}  // namespace

// Tips the picture about its horizontal middle line, moved right by dx so that the near edge
// starts at x 0. A 100 x 140 picture at 30 degrees and distance 350 gives zt = 385, dx = 4 and dy
// = 14: a top edge from (8,14) to (100,14) and a bottom edge from (0,126) to (108,126), on a
// surface 108 x 140.
SDL_Surface* TextureMap::RotateOnXAxis(int degrees, int distance, SDL_Surface* t, bool showBack,
                                       const Rectangle* clip)
{
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    const CardTurn c(s, degrees, distance, showBack);
    const float w = c.w, h = c.h, hw = c.hw, hh = c.hh, d = c.d, r = c.r;
    const int a = c.a;
    const bool flip = c.flip;
    const float zt = d + std::sin(r) * hh;
    // The two edges lie equally far before and behind the middle line at depth d. A distance above
    // half the picture's height keeps both depths above 0.
    const float zb = 2.0f * d - zt;
    const float dx = float(TruncToInt(std::fabs(hw - d * hw / zt)));
    const float dy = float(TruncToInt(hh - std::cos(r) * hh * d / zt));
    const float sx = a <= 90 ? dx : -dx;
    const float vTop = flip ? h : 0.0f;
    const float vBottom = flip ? 0.0f : h;
    const FVF tl = {dx + sx, dy, zt, 0.0f, vTop};
    const FVF tr = {dx - sx + w, dy, zt, w, vTop};
    const FVF bl = {dx - sx, h - dy, zb, 0.0f, vBottom};
    const FVF br = {dx + sx + w, h - dy, zb, w, vBottom};
    const FVF centre = {dx + hw, hh, d, hw, hh};
    return DrawCard(s, tl, tr, bl, br, centre, clip);
}

// Turns the picture about its vertical middle line, moved down by dy so that the near edge starts
// at y 0. A 100 x 140 picture at 30 degrees and distance 350 gives za = 375, dx = 9 and dy = 4: a
// left edge from (9,0) to (9,148) and a right edge from (91,8) to (91,140). Here the distance has
// to exceed half the width.
SDL_Surface* TextureMap::RotateOnYAxis(int degrees, int distance, SDL_Surface* t, bool showBack,
                                       const Rectangle* clip)
{
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    const CardTurn c(s, degrees, distance, showBack);
    const float w = c.w, h = c.h, hw = c.hw, hh = c.hh, d = c.d, r = c.r;
    const int a = c.a;
    const bool flip = c.flip;
    const float zr = d + std::sin(r) * hw;
    const float zl = 2.0f * d - zr;
    // The depth of the farther edge whichever way the picture turns, so 30 and 330 degrees get the
    // same insets but for rounding.
    const float za = d + std::fabs(std::sin(r) * hw);
    const float dx = float(TruncToInt(hw - std::cos(r) * hw * d / za));
    const float dy = float(TruncToInt(std::fabs(hh - d * hh / za)));
    const float sy = a <= 90 ? dy : -dy;
    const float uLeft = flip ? w : 0.0f;
    const float uRight = flip ? 0.0f : w;
    const FVF tl = {dx, dy - sy, zl, uLeft, 0.0f};
    const FVF bl = {dx, dy + sy + h, zl, uLeft, h};
    const FVF tr = {w - dx, dy + sy, zr, uRight, 0.0f};
    const FVF br = {w - dx, dy - sy + h, zr, uRight, h};
    const FVF centre = {hw, dy + hh, d, hw, hh};
    return DrawCard(s, tl, tr, bl, br, centre, clip);
}

// Draws the picture as four triangles, one per side, with their tips at the middle. For types 5
// and 6 just the tips' depth changes. Otherwise the tips also move towards their own sides: degree
// 40 on a 100 x 140 picture gives depth 0.9, offY 28 and offX 20, and the gap between them stays
// cleared.
SDL_Surface* TextureMap::DrawQuadTriangles(int degree, SDL_Surface* t, int type)
{
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    const float w = float(s->w), h = float(s->h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    float depth = 1.0f;
    float offY = 0.0f;
    float offX = 0.0f;
    if (type == 5) {
        depth = 1.0f + float(degree + 1) / 200.0f;
    } else if (type == 6) {
        // The depth reaches 0 at degree 199, and in the last case at 400, so degree has to stay
        // below that.
        depth = 1.0f - float(degree + 1) / 200.0f;
    } else {
        depth = 1.0f - float(degree) / 400.0f;
        offY = float(TruncToInt(float(degree) * cy / 100.0f));
        offX = float(TruncToInt(float(degree) * cx / 100.0f));
    }
    const FVF topLeft = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    const FVF topRight = {w, 0.0f, 1.0f, w, 0.0f};
    const FVF bottomLeft = {0.0f, h, 1.0f, 0.0f, h};
    const FVF bottomRight = {w, h, 1.0f, w, h};
    const FVF triangles[4][3] = {
        {topLeft, topRight, {cx, cy - offY, depth, cx, cy}},
        {bottomRight, bottomLeft, {cx, cy + offY, depth, cx, cy}},
        {bottomLeft, topLeft, {cx - offX, cy, depth, cx, cy}},
        {topRight, bottomRight, {cx + offX, cy, depth, cx, cy}},
    };
    return DrawTriangles(s, triangles, 4, nullptr);
}

// Moves the texture's top-left corner inwards and nearer while the other three stay put: degree 30
// gives fold 10 and depth 0.845. The corner has to stay above the line from bottom left to top
// right, or its triangle turns anticlockwise and is not drawn.
SDL_Surface* TextureMap::DrawCornerBend(int degree, SDL_Surface* t, int /*corner*/)
{
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    const float w = float(s->w), h = float(s->h);
    const float fold = float(degree / 3);
    const FVF bottomLeft = {0.0f, h, 1.0f, 0.0f, h};
    const FVF foldPoint = {fold, fold, 1.0f - float(degree + 1) / 200.0f, 0.0f, 0.0f};
    const FVF topRight = {w, 0.0f, 1.0f, w, 0.0f};
    const FVF bottomRight = {w, h, 1.0f, w, h};
    const FVF triangles[2][3] = {{bottomLeft, foldPoint, topRight}, {bottomLeft, topRight, bottomRight}};
    return DrawTriangles(s, triangles, 2, nullptr);
}

bool TextureMap::FadeInto(int amount, SDL_Surface* t, SDL_Surface* dest)
{
    if (!t)
        return false;
    const SDL_Rect whole = {0, 0, Uint16(t->w), Uint16(t->h)};
    return FadeInto(amount, t, dest, whole);
}

bool TextureMap::FadeInto(int amount, SDL_Surface* t, SDL_Surface* dest, const SDL_Rect& part)
{
    // The formats have to match because pixels are copied with just the alpha replaced, and dest
    // has to hold all of t because part is clipped to t's size alone.
    if (!t || !dest || t->format->BytesPerPixel != 4 || dest->format->BytesPerPixel != 4 || !t->format->Amask ||
        dest->w < t->w || dest->h < t->h || dest->format->Rmask != t->format->Rmask ||
        dest->format->Gmask != t->format->Gmask || dest->format->Bmask != t->format->Bmask ||
        dest->format->Amask != t->format->Amask)
        return false;
    const SDL_PixelFormat* f = t->format;
    // Every alpha the picture can hold, faded once: the pass is a look-up a
    // pixel, as the dialogs' entrances fade a picture of their size a frame.
    Uint32 faded[256];
    // amount is the alpha plus 1: 256 keeps the picture as it is, 1 makes it transparent, and at
    // 129 an alpha of 200 becomes 200 * 128 / 255 = 100.
    for (int a = 0; a < 256; ++a)
        faded[a] = (Uint32(std::clamp(a * (amount - 1) / 255, 0, 255)) << f->Ashift) & f->Amask;
    const Uint32 amask = f->Amask;
    const Uint8 ashift = f->Ashift;
    const int x0 = std::max(int(part.x), 0), x1 = std::min(int(part.x) + int(part.w), t->w);
    const int y0 = std::max(int(part.y), 0), y1 = std::min(int(part.y) + int(part.h), t->h);
    PixelLock lockDest(dest);
    PixelLock lockTexture(t);
    for (int y = y0; y < y1; ++y) {
        const Uint32* in = Row(t, y);
        Uint32* out = Row(dest, y);
        for (int x = x0; x < x1; ++x) {
            const Uint32 p = in[x];
            out[x] = (p & ~amask) | faded[(p & amask) >> ashift];
        }
    }
    return true;
}

SDL_Surface* TextureMap::DrawColorOrAlpha(int amount, SDL_Surface* t, int type)
{
    if (type == kFade && t && t->format->BytesPerPixel == 4 && t->format->Amask) {
        SDL_Surface* dest = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(t->w, 1), std::max(t->h, 1),
                                                                   32, t->format->Rmask, t->format->Gmask,
                                                                   t->format->Bmask, t->format->Amask);
        if (dest && FadeInto(amount, t, dest))
            return dest;
        if (dest)
            SDL_VideoWrapper::SDL_FreeSurface(dest);
    }
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    SDL_Surface* dest = CloneSurface(s, nullptr, 0);
    if (!dest)
        return nullptr;
    // Declared after texture, so the locks are released before a converted copy is freed.
    PixelLock lockDest(dest);
    PixelLock lockTexture(s);
    const SDL_PixelFormat* f = s->format;
    // The top-left pixel stands for the background: tint and dissolve leave pixels of exactly this
    // value alone.
    const Uint32 first = Row(s, 0)[0];
    auto channel = [](Uint32 p, Uint32 mask, Uint8 shift) { return int((p & mask) >> shift); };
    long long index = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* in = Row(s, y);
        Uint32* out = Row(dest, y);
        for (int x = 0; x < s->w; ++x, ++index) {
            Uint32 p = in[x];
            if (type == kTint && p != first) {
                const int r = channel(p, f->Rmask, f->Rshift);
                const int g = channel(p, f->Gmask, f->Gshift);
                const int b = channel(p, f->Bmask, f->Bshift);
                // Amounts from 0 to 100 move the channels towards their mean: (200, 100, 60) has
                // mean 120 and becomes (160, 110, 90) at 50. The value 99 is set apart and gives a
                // brownish tone, here 360 / 15 = 24 and so (144, 104, 84).
                const int m = (r + g + b) / 3;
                int nr, ng, nb;
                if (amount == 99) {
                    const int q = (r + g + b) / 15;
                    nr = q + 120;
                    ng = q + 80;
                    nb = q + 60;
                } else {
                    nr = r + (m - r) * amount / 100;
                    ng = g + (m - g) * amount / 100;
                    nb = b + (m - b) * amount / 100;
                }
                nr = std::clamp(nr, 0, 255);
                ng = std::clamp(ng, 0, 255);
                nb = std::clamp(nb, 0, 255);
                p = (p & f->Amask) | ((Uint32(nr) << f->Rshift) & f->Rmask) |
                    ((Uint32(ng) << f->Gshift) & f->Gmask) | ((Uint32(nb) << f->Bshift) & f->Bmask);
            } else if (type == kDissolve && amount > 0) {
                // index counts on across row ends. In each run of amount pixels the first half may
                // go and a coin toss decides, so amount 8 clears about two in eight. The test for
                // amount above 0 keeps a zero out of the remainder.
                if (index % amount < amount / 2 && p != first && (std::rand() & 1) != 0)
                    p = 0;
            } else if (type == kFade && f->Amask) {
                const int a = channel(p, f->Amask, f->Ashift);
                const int na = std::clamp(a * (amount - 1) / 255, 0, 255);
                p = (p & ~f->Amask) | ((Uint32(na) << f->Ashift) & f->Amask);
            }
            out[x] = p;
        }
    }
    // A picture without an alpha channel fades as a whole instead.
    if (type == kFade && !f->Amask)
        SDL_SetAlpha(dest, SDL_SRCALPHA, Uint8(std::clamp(amount - 1, 0, 255)));
    return dest;
}

// Weighs a pixel 1-2-1 with the ones before and after it, channel by channel: 10, 20, 40 gives 90
// / 4 = 22. The picture is taken as one long run, so a row's first pixel is blended with the last
// of the row above. The very first and last pixels stay cleared.
SDL_Surface* TextureMap::SmoothSurface(SDL_Surface* t)
{
    Texture32 texture(t);
    SDL_Surface* s = texture.Get();
    if (!s)
        return nullptr;
    SDL_Surface* dest = CloneSurface(s, nullptr, 0);
    if (!dest)
        return nullptr;
    PixelLock lockDest(dest);
    PixelLock lockTexture(s);
    const long long w = s->w;
    const long long count = w * s->h;
    auto at = [w](SDL_Surface* surface, long long i) -> Uint32& {
        return Row(surface, int(i / w))[i % w];
    };
    for (long long i = 1; i + 1 < count; ++i) {
        const Uint32 a = at(s, i - 1), b = at(s, i), c = at(s, i + 1);
        Uint32 out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const Uint32 sum = ((a >> shift) & 0xFF) + 2 * ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF);
            out |= ((sum >> 2) & 0xFF) << shift;
        }
        at(dest, i) = out;
    }
    return dest;
}
