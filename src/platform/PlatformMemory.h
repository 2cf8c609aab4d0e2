// How the process's memory allocator hands big blocks back to the system.
// Pictures are big blocks that come and go (a screen's picture decoded and
// converted, a card's screen made and dropped); each should cost memory only
// while it lives.
#pragma once

class PlatformMemory {
public:
    // Every block from the threshold up gets pages of its own, which go back
    // to the system when it is freed. Without this the C library raises the
    // threshold to the size of each big block freed, so later pictures land
    // in its heaps and their pages stay with the process after they are
    // gone. Call once at start, before the first picture.
    static void ReturnLargeBlocksToSystem();
    // Hands the free pages inside the allocator's heaps back to the system:
    // many small blocks freed at once (a screen's worth of members and
    // their pictures) leave whole pages free that the heaps otherwise keep.
    // Walks every heap, so it is for the moments a big set has just gone.
    static void ReturnFreedPagesToSystem();
    // The whole pages inside the given bytes go back to the system at once;
    // they read as zeros until written again. For pixels that are painted
    // again before anything reads them.
    static void DiscardPages(void* start, unsigned long bytes);
    // The threshold: blocks of this many bytes and more get pages of their own.
    static constexpr int kLargeBlockBytes = 128 * 1024;
};
