/*
 * Draws numbers from two independent sources, so SetSeed does not affect the Mersenne Twister, nor
 * SeedGenerator the everyday ranges. Bounds may come in either order.
 */
#include "core/RandomNumbers.h"

#include <SDL/SDL.h>

#include <algorithm>

#include "core/RuntimeRandom.h"

std::unique_ptr<MT19937> RandomNumbers::_generator;

int RandomNumbers::RandInt(int a, int b)
{
    int lo = std::min(a, b);
    int hi = std::max(a, b);
    // In 64 bits: the whole int range spans more than an int holds.
    double span = static_cast<double>(hi) - lo + 1.0;
    // For 1 to 6, a draw of 0 gives 1 and 32767 gives 1 + trunc(5.9998) = 6, so both ends can
    // occur.
    return static_cast<int>(lo + static_cast<int64_t>(RuntimeRandom::Next() * span / 32768.0));
}

float RandomNumbers::RandFloat(float a, float b)
{
    float lo = std::min(a, b);
    float hi = std::max(a, b);
    float unit = static_cast<float>(RuntimeRandom::Next() / 32767.0);
    return static_cast<float>(lo + unit * (hi - lo + 0.000001));
}

uint32_t RandomNumbers::RandInt32(uint32_t a, uint32_t b)
{
    return MT19937::Range(std::min(a, b), std::max(a, b));
}

void RandomNumbers::SetSeed(uint32_t seed)
{
    RuntimeRandom::Seed(seed);
}

void RandomNumbers::SeedGenerator(uint32_t seed)
{
    // The old generator is destroyed, so references from GetGenerator end here.
    _generator = std::make_unique<MT19937>(seed);
}

MT19937& RandomNumbers::GetGenerator()
{
    if (!_generator) {
        _generator = std::make_unique<MT19937>(SDL_GetTicks());
    }
    return *_generator;
}
