#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ThreadClock.h"

// Another thread's clock counts that thread's work, not the reader's; no
// clock reads as unknown.
TEST(ThreadClock, CountsTheProcessorTimeOfTheThreadThatTookIt)
{
    EXPECT_EQ(ThreadClock().UsedMs(), -1);
    std::atomic<int> id{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        id = ThreadClock::OfThisThread().Id();
        volatile unsigned long spin = 0;
        while (!stop)
            spin = spin + 1;
    });
    while (id == 0)
        std::this_thread::yield();
    ThreadClock clock = ThreadClock::FromId(id);
    const long long start = clock.UsedMs();
    ASSERT_GE(start, 0);
    // The reader sleeps; the worker's time grows by what it spins.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (clock.UsedMs() - start < 50 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(clock.UsedMs() - start, 50);
    stop = true;
    worker.join();
}
