#include "core/MT19937.h"

#include "core/RandomNumbers.h"

uint32_t MT19937::Range(uint32_t lo, uint32_t hi)
{
    return RandomNumbers::GetGenerator().Draw(lo, hi);
}

uint32_t MT19937::Draw(uint32_t lo, uint32_t hi)
{
    // The span is counted in 64 bits, so the whole 32-bit range has 2^32
    // values and every one of them can come out.
    int64_t span = static_cast<int64_t>(hi) - static_cast<int64_t>(lo) + 1;
    int64_t x = static_cast<int64_t>(NextUnit() * static_cast<double>(span));
    if (hi < lo) {
        return 2147483648u;
    }
    uint32_t result = static_cast<uint32_t>(lo + static_cast<uint64_t>(x));
    return result > hi ? hi : result;
}
