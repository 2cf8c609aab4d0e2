// Cost of turning a 128 x 128 card by 30 degrees about its vertical axis
// with the perspective texture mapper, against a plain scaled copy of the
// same picture at the same size through SDL_gfx's zoomSurface. Both make and
// free one new surface per call. Prints texture map time / zoom time.
#include <benchmark/benchmark.h>

#include <SDL/SDL_rotozoom.h>

#include <iostream>

#include "core/SDL_VideoWrapper.h"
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

BENCHMARK(BM_TextureMapTurnY30);
BENCHMARK(BM_ZoomSurfaceSameSize);

class TurnRatio : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.benchmark_name() == "BM_TextureMapTurnY30")
                _turn = run.GetAdjustedRealTime();
            else if (run.benchmark_name() == "BM_ZoomSurfaceSameSize")
                _zoom = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Print() const
    {
        if (_turn > 0 && _zoom > 0)
            std::cout << "\nTexture map turn / zoomSurface of the same size: " << _turn / _zoom << "\n";
    }

private:
    double _turn = 0;
    double _zoom = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TurnRatio reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();
    return 0;
}
