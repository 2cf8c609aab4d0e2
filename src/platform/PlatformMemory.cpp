#include "platform/PlatformMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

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

void PlatformMemory::DiscardPages(void* start, unsigned long bytes)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(start) + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(start) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}
