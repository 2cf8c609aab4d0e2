#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Gate.h"
#include "core/CopyWriter.h"

namespace {

class CopyWriterTest : public testing::Test {
protected:
    void TearDown() override { CopyWriter::Finish(); }
};

}  // namespace

TEST_F(CopyWriterTest, OffEachWriteRunsAtOnceOnTheCallersThread)
{
    CopyWriter::WriteInBackground(false);
    std::thread::id ranOn;
    CopyWriter::Write([&ranOn] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(CopyWriter::Pending(), 0u);
}

TEST_F(CopyWriterTest, OnTheWritesRunLaterOnOneThreadInTheOrderGivenAndDrainWaitsForThem)
{
    CopyWriter::WriteInBackground(true);
    testsupport::Gate gate;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    CopyWriter::Write([&] {
        gate.Pass();
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(0);
        threads.push_back(std::this_thread::get_id());
    });
    for (int n = 1; n < 4; ++n)
        CopyWriter::Write([&, n] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(n);
            threads.push_back(std::this_thread::get_id());
        });
    // The caller is back before the first write could end.
    EXPECT_EQ(CopyWriter::Pending(), 4u);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(order.empty());
    }
    gate.Open();
    CopyWriter::Drain();
    EXPECT_EQ(CopyWriter::Pending(), 0u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(threads.size(), 4u);
    for (const std::thread::id& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST_F(CopyWriterTest, FinishRunsWhatWasGivenAndLaterWritesRunAtOnce)
{
    CopyWriter::WriteInBackground(true);
    testsupport::Gate gate;
    int ran = 0;
    CopyWriter::Write([&] {
        gate.Pass();
        ++ran;
    });
    std::thread opener([&gate] { gate.Open(); });
    CopyWriter::Finish();
    opener.join();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(CopyWriter::IsWritingInBackground());
    CopyWriter::Write([&ran] { ++ran; });
    EXPECT_EQ(ran, 2);
    // On again, a new thread takes the writes.
    CopyWriter::WriteInBackground(true);
    CopyWriter::Write([&ran] { ++ran; });
    CopyWriter::Drain();
    EXPECT_EQ(ran, 3);
}

// A write that throws, and one that ends the program (an uncaught exception
// on the writer thread runs the game's terminate handler, which finishes the
// writer): the writes given after each are still written, in order. The
// writer is held at its first write until all are given, so the finishing
// write finds the later ones queued however the threads are scheduled.
TEST_F(CopyWriterTest, AWriteThatThrowsOrFinishesTheWriterLeavesTheLaterWritesWritten)
{
    CopyWriter::WriteInBackground(true);
    testsupport::Gate gate;
    std::vector<int> ran;
    bool laterRanBeforeFinishReturned = false;
    CopyWriter::Write([&gate] {
        gate.Pass();
        throw std::runtime_error("no memory");
    });
    CopyWriter::Write([&] { ran.push_back(1); });
    CopyWriter::Write([&] {
        CopyWriter::Finish();
        laterRanBeforeFinishReturned = ran.size() == 3;
    });
    CopyWriter::Write([&] { ran.push_back(2); });
    CopyWriter::Write([&] { ran.push_back(3); });
    gate.Open();
    CopyWriter::Drain();
    EXPECT_TRUE(laterRanBeforeFinishReturned);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(CopyWriter::IsWritingInBackground());
}
