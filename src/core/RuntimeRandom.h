// The program's single everyday random generator, with the arithmetic of the
// classic C runtime's rand: state := state * 214013 + 2531011 (mod 2^32), a
// draw is bits 16 to 30 of the new state (0 to 32767). The C library's own
// rand is never used, so a stored seed rebuilds the same board on every
// machine. Main thread only; no lock.
#pragma once

#include <cstdint>

class RuntimeRandom {
public:
    static constexpr int kMax = 32767;

    static void Seed(uint32_t seed) { _state = seed; }
    static int Next()
    {
        _state = _state * 214013u + 2531011u;
        return static_cast<int>((_state >> 16) & 0x7FFF);
    }
    // A draw over n values: floor(r * n / 32768).
    static int Below(int n) { return static_cast<int>(static_cast<int64_t>(Next()) * n / 32768); }
    static uint32_t GetState() { return _state; }

private:
    static uint32_t _state;
};
