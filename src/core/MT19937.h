// The framework's Mersenne Twister (the published MT19937 algorithm, through
// the standard library's engine): 32-bit numbers for identifiers such as the
// session id and the players' ids. One object per process, owned by the
// framework; no lock, main thread only.
#pragma once

#include <cstdint>
#include <random>

class MT19937 {
public:
    explicit MT19937(uint32_t seed) : _engine(seed) {}

    uint32_t NextUInt32() { return static_cast<uint32_t>(_engine()); }
    // The next output divided by 2^32: [0, 1) with 32 bits of precision.
    double NextUnit() { return NextUInt32() / 4294967296.0; }

    // lo to hi inclusive on the framework's generator; hi below lo gives
    // 2147483648 (after one draw, as any other call).
    static uint32_t Range(uint32_t lo, uint32_t hi);
    uint32_t Draw(uint32_t lo, uint32_t hi);

private:
    std::mt19937 _engine;
};
