/*
 * Checks two random sources against fixed draws and range limits: MT19937, a Mersenne Twister, and
 * the runtime generator behind Framework::RandInt and RandFloat. Both keep their state between
 * calls, so each test seeds first and its expected values depend on the order of the draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Framework.h"
#include "core/MT19937.h"

TEST(MT19937, ReferenceOutputsForTheDefaultSeed)
{
    MT19937 mt(5489);
    EXPECT_EQ(mt.NextUInt32(), 3499211612u);
    EXPECT_EQ(mt.NextUInt32(), 581869302u);
    EXPECT_EQ(mt.NextUInt32(), 3890346734u);
    // Three draws are spent, so these 9996 make 9999 and the last check sees the ten thousandth.
    for (int i = 3; i < 9999; ++i) {
        mt.NextUInt32();
    }
    EXPECT_EQ(mt.NextUInt32(), 4123659995u);
}

TEST(MT19937, RangeEdges)
{
    Framework::SeedGenerator(5489);
    // The full range maps each output onto itself.
    EXPECT_EQ(MT19937::Range(0, 4294967295u), 3499211612u);
    EXPECT_EQ(MT19937::Range(5, 5), 5u);
    // Reversed limits are not swapped here, as they are by RandInt32 below: the result lies
    // outside both.
    EXPECT_EQ(MT19937::Range(6, 5), 2147483648u);
    for (int i = 0; i < 200; ++i) {
        uint32_t v = Framework::RandInt32(10, 3);
        EXPECT_GE(v, 3u);
        EXPECT_LE(v, 10u);
    }
}

TEST(FrameworkRandom, EverydayRangesUseTheRuntimeGeneratorAndItsSeed)
{
    Framework::SetSeed(1);
    // The classic runtime's first draw after seed 1 is 41.
    EXPECT_EQ(Framework::RandInt(0, 32767), 41);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = Framework::RandInt(7, 3);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 7);
        seen.insert(v);
        float f = Framework::RandFloat(1, 1);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 1.000001f);
    }
    EXPECT_EQ(seen.size(), 5u);
    Framework::SetSeed(77);
    int a = Framework::RandInt(0, 1000);
    float b = Framework::RandFloat(2, -2);
    Framework::SetSeed(77);
    EXPECT_EQ(Framework::RandInt(0, 1000), a);
    EXPECT_EQ(Framework::RandFloat(-2, 2), b);
    EXPECT_GE(b, -2.0f);
    EXPECT_LE(b, 2.000001f);
}

TEST(FrameworkRandom, TheWholeIntRangeStaysInRange)
{
    Framework::SetSeed(9);
    for (int i = 0; i < 200; ++i) {
        // 2147483648 does not fit an int, hence the subtraction; the span holds 2^32 values.
        int v = Framework::RandInt(2147483647, -2147483647 - 1);
        EXPECT_GE(v, -2147483647 - 1);
        EXPECT_LE(v, 2147483647);
    }
}
