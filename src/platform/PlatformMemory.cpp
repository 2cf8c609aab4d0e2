#include "platform/PlatformMemory.h"

#include <malloc.h>

void PlatformMemory::ReturnLargeBlocksToSystem()
{
    // Setting the threshold at all also turns off the C library's own
    // raising of it.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void PlatformMemory::ReturnFreedPagesToSystem()
{
    malloc_trim(0);
}
