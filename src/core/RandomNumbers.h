// The engine's two random sources behind one face: the everyday ranges drawn
// from the runtime generator (RuntimeRandom), and 32-bit numbers for
// identifiers from the process's Mersenne Twister. All operations are
// static; the framework derives this class, so they are also reached as
// Framework::RandInt and the like. Main thread only; no lock.
#pragma once

#include <cstdint>
#include <memory>

#include "core/MT19937.h"

class RandomNumbers {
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

protected:
    static std::unique_ptr<MT19937> _generator;   // owned; the framework drops it at shutdown
};
