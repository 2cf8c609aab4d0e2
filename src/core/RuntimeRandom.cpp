#include "core/RuntimeRandom.h"

// The C runtime's generator starts as if seeded with 1.
uint32_t RuntimeRandom::_state = 1;
