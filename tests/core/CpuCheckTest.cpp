/*
 * Runs CpuCheck against a clock with a fixed speed and settings held in memory, then against a
 * real game.cfg in a temporary folder. The check takes one measurement, compares it with the two
 * thresholds from the settings and writes detail and buffering back through the same interface.
 * That it has run is remembered for the whole process, so a test calls ResetForTest before the run
 * it expects to happen.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ConfigFileGame.h"
#include "core/CpuCheck.h"
#include "core/CpuCheckSettings.h"
#include "core/GameSettingsCpuCheck.h"
#include "platform/ProcessorClock.h"

namespace {

// Counts its measurements, so a test can tell a check that was skipped before measuring from one
// that measured.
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
        // Records that the check is marked as done together with the detail setting. _checkCpu
        // itself stays true, so a second Run in the same test is held back by the once-per-process
        // rule and not by these settings.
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
    // Both thresholds are inclusive: 1200 MHz keeps double buffering and 800 MHz keeps high
    // detail, while 799 loses it.
    const Row rows[] = {
        {2000, true, true}, {1200, true, true}, {1000, true, false},
        {800, true, false}, {799, false, false}, {700, false, false},
    };
    for (const Row& row : rows) {
        FixedClock clock(row.mhz);
        FakeSettings settings;
        // Each row is a fresh start-up; the check runs once per process.
        CpuCheck::ResetForTest();
        CpuCheck::Outcome outcome = CpuCheck().Run(clock, &settings);
        EXPECT_TRUE(outcome.ran) << row.mhz;
        EXPECT_EQ(outcome.mhz, row.mhz);
        EXPECT_EQ(settings._highDetail, row.highDetail) << row.mhz;
        EXPECT_EQ(outcome.highDetail, row.highDetail) << row.mhz;
        EXPECT_EQ(settings._doubleBuffered, row.doubleBuffered) << row.mhz;
        EXPECT_EQ(settings._checkCpuWritten, 0) << row.mhz;
        EXPECT_FALSE(settings._highDetailFlushed);
        // The flush travels with the buffering call, and only when buffering is switched off: true
        // at 1000 MHz, false at 1200.
        EXPECT_EQ(settings._doubleBufferFlushed, !row.doubleBuffered) << row.mhz;
    }
}

TEST(CpuCheck, RunsOnceAndOnlyWhenAskedFor)
{
    CpuCheck::ResetForTest();
    FixedClock clock(700);
    FakeSettings off;
    off._checkCpu = false;
    // Neither a switched-off check nor null settings use up the single run: both return before
    // measuring, and the run with the settings below still goes ahead without a reset.
    EXPECT_FALSE(CpuCheck().Run(clock, &off).ran);
    EXPECT_FALSE(CpuCheck().Run(clock, nullptr).ran);
    EXPECT_EQ(clock._measured, 0);
    EXPECT_TRUE(off._highDetail);

    FakeSettings on;
    EXPECT_TRUE(CpuCheck().Run(clock, &on).ran);
    // Raised by hand so that a second run would show: 700 MHz is under 800 and would lower it
    // again.
    on._highDetail = true;
    EXPECT_FALSE(CpuCheck().Run(clock, &on).ran);
    EXPECT_EQ(clock._measured, 1);
    EXPECT_TRUE(on._highDetail);
}

TEST(CpuCheck, UnmeasurableClockLeavesTheSettingsAlone)
{
    CpuCheck::ResetForTest();
    // A speed of 0 means no measurement. Taken as a real speed it would lie under both thresholds
    // and switch both features off.
    FixedClock clock(0);
    FakeSettings settings;
    CpuCheck::Outcome outcome = CpuCheck().Run(clock, &settings);
    EXPECT_FALSE(outcome.ran);
    EXPECT_TRUE(settings._highDetail);
    EXPECT_TRUE(settings._doubleBuffered);
    EXPECT_EQ(settings._checkCpuWritten, -1);
}

TEST(CpuCheck, SlowMachineLeavesGameCfgWithDetailAndBufferingOffAndTheCheckDone)
{
    struct Row { int mhz; const char* highDetail; const char* doubleBuffered; };
    // A null doubleBuffered means the file must not contain allowdoublebuffered=0 at all.
    const Row rows[] = {
        {2000, "highdetail=1\r\n", nullptr},
        {1000, "highdetail=1\r\n", "allowdoublebuffered=0\r\n"},
        {700, "highdetail=0\r\n", "allowdoublebuffered=0\r\n"},
    };
    for (const Row& row : rows) {
        testsupport::TempDir dir;
        std::string path = dir.Path() + "/game.cfg";
        testsupport::WriteFile(path, "[game]\ncheckcpu=1\n");
        {
            // The scope closes the settings and the config file before the text is read back.
            ConfigFileGame game(AsciiTo16(path));
            GameSettingsCpuCheck settings(game);
            FixedClock clock(row.mhz);
            CpuCheck::ResetForTest();
            EXPECT_TRUE(CpuCheck().Run(clock, &settings).ran);
        }
        std::string text = testsupport::ReadFile(path);
        EXPECT_NE(text.find(row.highDetail), std::string::npos) << row.mhz << text;
        EXPECT_NE(text.find("checkcpu=0\r\n"), std::string::npos) << row.mhz << text;
        EXPECT_EQ(text.find("allowdoublebuffered=0"), row.doubleBuffered ? text.find(row.doubleBuffered) : std::string::npos)
            << row.mhz << text;
    }
}
