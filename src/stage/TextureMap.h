// TextureMap draws a picture (the texture) onto triangles in perspective, in
// software on 32-bit pixels, and hands back the result as a new surface the
// caller owns. It turns sprites about their horizontal or vertical axis like
// a card seen from a fixed distance, pulls their middle in or out, folds a
// corner and tints, dissolves or fades them. An object holds no state: make
// one, call one operation, delete it. Inputs are never changed or freed.
#pragma once

#include <SDL/SDL.h>

#include "core/Debug.h"

class Rectangle;

// One vertex: destination position, depth (distance from the eye) and the
// texture position it shows, all in pixels.
struct FVF {
    float x;
    float y;
    float z;
    float u;
    float v;
};

class TextureMap : public Debug {
public:
    // The colour-pass kinds of DrawColorOrAlpha.
    static constexpr int kDissolve = 12;
    static constexpr int kTint = 13;
    static constexpr int kFade = 17;

    TextureMap();
    ~TextureMap() override = default;
    TextureMap(const TextureMap&) = delete;
    TextureMap& operator=(const TextureMap&) = delete;

    // A cleared 32-bit surface with t's colour masks, large enough for t and
    // the n vertices; vertices at negative positions fall outside.
    SDL_Surface* CloneSurface(SDL_Surface* t, const FVF* v, int n);
    // t turned by degrees about its horizontal (X) or vertical (Y) axis, seen
    // from distance pixels away. Without showBack the picture tips back and
    // returns; with it the picture turns over and shows its reverse. A clip
    // rectangle, when given, limits the pixels drawn to it.
    SDL_Surface* RotateOnXAxis(int degrees, int distance, SDL_Surface* t, bool showBack,
                               const Rectangle* clip = nullptr);
    SDL_Surface* RotateOnYAxis(int degrees, int distance, SDL_Surface* t, bool showBack,
                               const Rectangle* clip = nullptr);
    // Four triangles meeting at the centre: type 5 pinches (the middle
    // recedes), 6 bulges, any other opens the picture from the middle.
    SDL_Surface* DrawQuadTriangles(int degree, SDL_Surface* t, int type);
    // The top-left corner folded in along the diagonal; corner is unused.
    SDL_Surface* DrawCornerBend(int degree, SDL_Surface* t, int corner);
    // Colour pass: kTint (amount percent towards grey, 99 sepia), kDissolve
    // (period amount), kFade (alpha x (amount - 1) / 255); others copy.
    SDL_Surface* DrawColorOrAlpha(int amount, SDL_Surface* t, int type);
    // kFade of a 32-bit picture with an alpha channel into the top-left of
    // dest, a 32-bit surface at least as large with the same masks; false,
    // dest untouched, for any other pair.
    static bool FadeInto(int amount, SDL_Surface* t, SDL_Surface* dest);
    // The same for the pixels of part alone (clipped to t), at their own
    // place in dest; the rest of dest is left as it was.
    static bool FadeInto(int amount, SDL_Surface* t, SDL_Surface* dest, const SDL_Rect& part);
    // A horizontal blur over the pixels as one run (rows are not respected).
    SDL_Surface* SmoothSurface(SDL_Surface* t);

    // Non-zero: the turns use four triangles through the centre; 0: two.
    static void UseCenterInXYTransform(int on) { _useCenterInXYTransform = on; }
    static int GetUseCenterInXYTransform() { return _useCenterInXYTransform; }

private:
    // Perspective-correct scanline fill of one clockwise triangle.
    void DrawTexturedTriangle(SDL_Surface* dest, const FVF* v, SDL_Surface* t, const Rectangle* clip);
    // A surface cloned from the triangles' vertices with them drawn on it.
    SDL_Surface* DrawTriangles(SDL_Surface* t, const FVF (*triangles)[3], int count, const Rectangle* clip);
    // The card turn shared by both axes once the corners are known.
    SDL_Surface* DrawCard(SDL_Surface* t, const FVF& tl, const FVF& tr, const FVF& bl, const FVF& br,
                          const FVF& centre, const Rectangle* clip);

    static int _useCenterInXYTransform;
};
