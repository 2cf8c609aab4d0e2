#include <gtest/gtest.h>

#include "core/CpuCheck.h"
#include "core/CpuCheckSettings.h"
#include "platform/ProcessorClock.h"

namespace {

class FixedClock : public ProcessorClock {
public:
    explicit FixedClock(int mhz) : _mhz(mhz) {}
    int MeasureMHz() override { ++_measured; return _mhz; }
    int _mhz;
    int _measured = 0;
};

// The settings file as the check sees it, with the defaults of game.cfg.
class FakeSettings : public CpuCheckSettings {
public:
    bool CheckCpu() const override { return _checkCpu; }
    int CpuThreshold() const override { return 800; }
    int DoubleBufferThreshold() const override { return 1200; }
    void SetHighDetail(bool on, bool flush) override
    {
        _highDetail = on;
        _checkCpuWritten = 0;
        _highDetailFlushed = flush;
    }
    void SetAllowDoubleBuffered(bool on, bool flush) override
    {
        _doubleBuffered = on;
        _doubleBufferFlushed = flush;
    }

    bool _checkCpu = true;
    int _checkCpuWritten = -1;   // -1: never written
    bool _highDetail = true;
    bool _doubleBuffered = true;
    bool _highDetailFlushed = false;
    bool _doubleBufferFlushed = false;
};

}  // namespace

TEST(CpuCheck, DefaultThresholdsDecideDetailAndBuffering)
{
    struct Row { int mhz; bool highDetail; bool doubleBuffered; };
    const Row rows[] = {
        {2000, true, true}, {1200, true, true}, {1000, true, false},
        {800, true, false}, {799, false, false}, {700, false, false},
    };
    for (const Row& row : rows) {
        FixedClock clock(row.mhz);
        FakeSettings settings;
        CpuCheck::Outcome outcome = CpuCheck().Run(clock, &settings);
        // Each row is a fresh start-up; the check runs once per process.
        CpuCheck::ResetForTest();
        EXPECT_TRUE(outcome.ran) << row.mhz;
        EXPECT_EQ(outcome.mhz, row.mhz);
        EXPECT_EQ(settings._highDetail, row.highDetail) << row.mhz;
        EXPECT_EQ(outcome.highDetail, row.highDetail) << row.mhz;
        EXPECT_EQ(settings._doubleBuffered, row.doubleBuffered) << row.mhz;
        EXPECT_EQ(settings._checkCpuWritten, 0) << row.mhz;
        EXPECT_FALSE(settings._highDetailFlushed);
        EXPECT_EQ(settings._doubleBufferFlushed, !row.doubleBuffered) << row.mhz;
    }
}

TEST(CpuCheck, RunsOnceAndOnlyWhenAskedFor)
{
    FixedClock clock(700);
    FakeSettings off;
    off._checkCpu = false;
    EXPECT_FALSE(CpuCheck().Run(clock, &off).ran);
    EXPECT_FALSE(CpuCheck().Run(clock, nullptr).ran);
    EXPECT_EQ(clock._measured, 0);
    EXPECT_TRUE(off._highDetail);

    FakeSettings on;
    EXPECT_TRUE(CpuCheck().Run(clock, &on).ran);
    on._highDetail = true;
    EXPECT_FALSE(CpuCheck().Run(clock, &on).ran);
    EXPECT_EQ(clock._measured, 1);
    EXPECT_TRUE(on._highDetail);
}

TEST(CpuCheck, UnmeasurableClockLeavesTheSettingsAlone)
{
    FixedClock clock(0);
    FakeSettings settings;
    CpuCheck::Outcome outcome = CpuCheck().Run(clock, &settings);
    EXPECT_FALSE(outcome.ran);
    EXPECT_TRUE(settings._highDetail);
    EXPECT_TRUE(settings._doubleBuffered);
    EXPECT_EQ(settings._checkCpuWritten, -1);
}
