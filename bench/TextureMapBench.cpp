// Cost of turning a 128 x 128 card by 30 degrees about its vertical axis
// with the perspective texture mapper, against a plain scaled copy of the
// same picture at the same size through SDL_gfx's zoomSurface. Both make and
// free one new surface per call. Prints texture map time / zoom time.
// Then a 720 x 432 dialog face growing and fading in, a frame of it: the
// engine's own smoothed zoom against SDL_gfx's, and the face's frame as it
// was made (the library's zoom, then the fade of the whole zoom for each of
// the six areas painted) against the zoom made faded for each area alone.
// Prints each new figure / its old one.
#include <benchmark/benchmark.h>

#include <SDL/SDL_rotozoom.h>

#include <iostream>

#include "RatioReporter.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/SurfaceZoom.h"
#include "stage/TextureMap.h"

namespace {

constexpr int kCard = 128;

SDL_Surface* MakeCard()
{
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, kCard, kCard, 32, 0x00FF0000,
                                                            0x0000FF00, 0x000000FF, 0xFF000000);
    for (int y = 0; y < kCard; ++y)
        for (int x = 0; x < kCard; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | Uint32(x << 16) | Uint32(y);
    return s;
}

void BM_TextureMapTurnY30(benchmark::State& state)
{
    SDL_Surface* card = MakeCard();
    for (auto _ : state) {
        TextureMap map;
        SDL_Surface* out = map.RotateOnYAxis(30, 700, card, false);
        benchmark::DoNotOptimize(out);
        SDL_VideoWrapper::SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(card);
}

void BM_ZoomSurfaceSameSize(benchmark::State& state)
{
    SDL_Surface* card = MakeCard();
    for (auto _ : state) {
        SDL_Surface* out = zoomSurface(card, 1.0, 1.0, SMOOTHING_OFF);
        benchmark::DoNotOptimize(out);
        SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(card);
}

constexpr int kFaceW = 720, kFaceH = 432, kAreas = 6, kAlpha = 150;
constexpr float kFaceScale = 0.87f;

// A face with its own alpha: opaque but for a clear band round it.
SDL_Surface* MakeFace()
{
    SDL_Surface* s = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, kFaceW, kFaceH, 32, 0x00FF0000,
                                                            0x0000FF00, 0x000000FF, 0xFF000000);
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            const bool edge = x < 8 || y < 8 || x >= kFaceW - 8 || y >= kFaceH - 8;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                (edge ? 0u : 0xFF000000u) | Uint32((x * 7) & 0xff) << 16 | Uint32((y * 5) & 0xff) << 8 | Uint32(x ^ y);
        }
    return s;
}

void BM_FaceZoomLibrary(benchmark::State& state)
{
    SDL_Surface* face = MakeFace();
    for (auto _ : state) {
        SDL_Surface* out = rotozoomSurface(face, 0.0, kFaceScale, SMOOTHING_ON);
        benchmark::DoNotOptimize(out);
        SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(face);
}

void BM_FaceZoomOwn(benchmark::State& state)
{
    SDL_Surface* face = MakeFace();
    for (auto _ : state) {
        SDL_Surface* out = SurfaceZoom::Zoom(face, kFaceScale, kFaceScale);
        benchmark::DoNotOptimize(out);
        SDL_VideoWrapper::SDL_FreeSurface(out);
    }
    SDL_VideoWrapper::SDL_FreeSurface(face);
}

// The areas painted: bands across the zoom.
SDL_Rect Area(int i, int w, int h)
{
    const int top = h * i / kAreas, bottom = h * (i + 1) / kAreas;
    return SDL_Rect{0, Sint16(top), Uint16(w), Uint16(bottom - top)};
}

void BM_FaceFrameZoomThenFades(benchmark::State& state)
{
    SDL_Surface* face = MakeFace();
    SDL_Surface* kept = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, kFaceW, kFaceH, 32, 0x00FF0000,
                                                               0x0000FF00, 0x000000FF, 0xFF000000);
    for (auto _ : state) {
        SDL_Surface* zoom = rotozoomSurface(face, 0.0, kFaceScale, SMOOTHING_ON);
        for (int i = 0; i < kAreas; ++i)
            TextureMap::FadeInto(kAlpha + 1, zoom, kept);
        benchmark::DoNotOptimize(kept->pixels);
        SDL_FreeSurface(zoom);
    }
    SDL_VideoWrapper::SDL_FreeSurface(kept);
    SDL_VideoWrapper::SDL_FreeSurface(face);
}

void BM_FaceFrameFadedZoomOfEachArea(benchmark::State& state)
{
    SDL_Surface* face = MakeFace();
    SDL_Surface* kept = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, kFaceW, kFaceH, 32, 0x00FF0000,
                                                               0x0000FF00, 0x000000FF, 0xFF000000);
    const int w = SurfaceZoom::ZoomedLength(kFaceW, kFaceScale), h = SurfaceZoom::ZoomedLength(kFaceH, kFaceScale);
    for (auto _ : state) {
        Uint8 table[256];
        SurfaceZoom::FadeTable(kAlpha, table);
        for (int i = 0; i < kAreas; ++i)
            SurfaceZoom::ZoomPart(face, w, h, Area(i, w, h), kept, 0, 0, table);
        benchmark::DoNotOptimize(kept->pixels);
    }
    SDL_VideoWrapper::SDL_FreeSurface(kept);
    SDL_VideoWrapper::SDL_FreeSurface(face);
}

BENCHMARK(BM_TextureMapTurnY30);
BENCHMARK(BM_ZoomSurfaceSameSize);
BENCHMARK(BM_FaceZoomLibrary);
BENCHMARK(BM_FaceZoomOwn);
BENCHMARK(BM_FaceFrameZoomThenFades);
BENCHMARK(BM_FaceFrameFadedZoomOfEachArea);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nTexture map turn / zoomSurface of the same size, new / old:\n";
    reporter.PrintRatio("BM_TextureMapTurnY30", "BM_ZoomSurfaceSameSize");
    reporter.PrintRatio("BM_FaceZoomOwn", "BM_FaceZoomLibrary");
    reporter.PrintRatio("BM_FaceFrameFadedZoomOfEachArea", "BM_FaceFrameZoomThenFades");
    return 0;
}
