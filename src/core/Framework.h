// The framework's random services: the everyday ranges drawn from the
// engine's RuntimeRandom (seeded with SetSeed, so a seed reproduces the same
// draws on every machine) and the 32-bit identifiers drawn from the one
// MT19937, which this class owns for the whole process.
#pragma once

#include <cstdint>
#include <memory>

class MT19937;

class Framework {
public:
    // lo + trunc(r * (hi - lo + 1) / 32768) with r from 0 to 32767.
    static int RandInt(int a, int b);
    // lo + r / 32767 * (hi - lo + 0.000001), in single precision.
    static float RandFloat(float a, float b);
    static uint32_t RandInt32(uint32_t a, uint32_t b);
    static void SetSeed(uint32_t seed);

    // Replaces the generator with one seeded so.
    static void SeedGenerator(uint32_t seed);
    // The process's generator, made with the tick count on first use.
    static MT19937& GetGenerator();

private:
    static std::unique_ptr<MT19937> _generator;
};
