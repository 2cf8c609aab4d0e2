// Blit and fill throughput of the canvas against a plain memcpy of the same
// bytes (the physical limit), for a full 800 x 600 x 32 frame and for 64 x 64
// sprites with a colour key and with per-pixel alpha. After the runs each
// canvas figure is printed as a ratio: canvas time / memcpy time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "stage/Canvas.h"

namespace {

constexpr int kFrameW = 800, kFrameH = 600, kSprite = 64;

// The screen's layout: 32 bits, no alpha.
Canvas* MakeScreen(int w, int h)
{
    return Canvas::CreateRGB(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

void Memcpy(benchmark::State& state, size_t bytes)
{
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_MemcpyFrame(benchmark::State& state)
{
    Memcpy(state, size_t(kFrameW) * kFrameH * 4);
}

void BM_MemcpySprite(benchmark::State& state)
{
    Memcpy(state, size_t(kSprite) * kSprite * 4);
}

// A whole frame from one screen-format canvas to another, raw or through SDL.
void CopyFrame(benchmark::State& state, bool raw)
{
    Canvas* src = MakeScreen(kFrameW, kFrameH);
    Canvas* dst = MakeScreen(kFrameW, kFrameH);
    Rectangle r(0, 0, kFrameW, kFrameH);
    for (auto _ : state) benchmark::DoNotOptimize(raw ? dst->RawBlit(r, *src, r) : dst->Blit(r, *src, r));
    delete src;
    delete dst;
}

void BM_RawBlitFrame(benchmark::State& state)
{
    CopyFrame(state, true);
}

void BM_BlitFrame(benchmark::State& state)
{
    CopyFrame(state, false);
}

void BM_FillFrame(benchmark::State& state)
{
    Canvas* dst = MakeScreen(kFrameW, kFrameH);
    Rectangle r(0, 0, kFrameW, kFrameH);
    const Color c(10, 20, 30);
    for (auto _ : state) benchmark::DoNotOptimize(dst->FillRect(r, c));
    delete dst;
}

// A sprite whose corners are the key colour and whose middle is solid.
Canvas* MakeKeyedSprite(bool rle)
{
    Canvas* s = MakeScreen(kSprite, kSprite);
    s->Clear(Color::Magenta());
    s->FillRect(Rectangle(8, 8, 48, 48), Color::Green());
    s->UseTransparency(true, rle);
    return s;
}

// A per-pixel sprite with an alpha ramp, as loaded images have.
Canvas* MakeAlphaSprite()
{
    Canvas* s = new Canvas(kSprite, kSprite, Canvas::FileFormat());
    SDL_Surface* surface = s->GetSurface();
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                (Uint32((x * 4) & 0xFF) << 24) | 0x00336699;
    return s;
}

void BlitSprite(benchmark::State& state, Canvas* sprite, Canvas* dst)
{
    Rectangle from(0, 0, kSprite, kSprite), to(100, 100, kSprite, kSprite);
    for (auto _ : state) benchmark::DoNotOptimize(dst->Blit(to, *sprite, from));
    delete sprite;
    delete dst;
}

void BM_BlitSpriteKey(benchmark::State& state)
{
    BlitSprite(state, MakeKeyedSprite(false), MakeScreen(kFrameW, kFrameH));
}

void BM_BlitSpriteKeyRle(benchmark::State& state)
{
    BlitSprite(state, MakeKeyedSprite(true), MakeScreen(kFrameW, kFrameH));
}

void BM_BlitSpriteAlpha(benchmark::State& state)
{
    BlitSprite(state, MakeAlphaSprite(), MakeScreen(kFrameW, kFrameH));
}

// Onto a canvas with its own alpha channel the engine's alpha blender runs.
void BM_BlitSpriteAlphaOntoAlpha(benchmark::State& state)
{
    BlitSprite(state, MakeAlphaSprite(), new Canvas(kFrameW, kFrameH, Canvas::FileFormat()));
}

BENCHMARK(BM_MemcpyFrame);
BENCHMARK(BM_RawBlitFrame);
BENCHMARK(BM_BlitFrame);
BENCHMARK(BM_FillFrame);
BENCHMARK(BM_MemcpySprite);
BENCHMARK(BM_BlitSpriteKey);
BENCHMARK(BM_BlitSpriteKeyRle);
BENCHMARK(BM_BlitSpriteAlpha);
BENCHMARK(BM_BlitSpriteAlphaOntoAlpha);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const frame[] = {"BM_RawBlitFrame", "BM_BlitFrame", "BM_FillFrame"};
    const char* const sprite[] = {"BM_BlitSpriteKey", "BM_BlitSpriteKeyRle", "BM_BlitSpriteAlpha",
                                  "BM_BlitSpriteAlphaOntoAlpha"};
    std::cout << "\nRatio of canvas time to memcpy of the same bytes (1.0 = memcpy speed):\n";
    for (const char* name : frame) reporter.PrintRatio(name, "BM_MemcpyFrame");
    for (const char* name : sprite) reporter.PrintRatio(name, "BM_MemcpySprite");
    return 0;
}
