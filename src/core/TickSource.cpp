/*
 * Reads time through one process-wide function pointer, null at first.
 */
#include "core/TickSource.h"

#include <SDL/SDL.h>

namespace {
TickSource::Function gSource = nullptr;
}

unsigned TickSource::Now()
{
    return gSource ? gSource() : SDL_GetTicks();
}

void TickSource::SetForTest(Function function)
{
    gSource = function;
}
