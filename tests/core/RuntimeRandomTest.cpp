/*
 * Pins the generator to known draws: Seed restarts the sequence, so the same seed must give the
 * same draws again, which Below keeps under its limit.
 */
#include <gtest/gtest.h>

#include "core/RuntimeRandom.h"

TEST(RuntimeRandom, SeedOneGivesTheClassicSequence)
{
    RuntimeRandom::Seed(1);
    EXPECT_EQ(RuntimeRandom::Next(), 41);
    EXPECT_EQ(RuntimeRandom::Next(), 18467);
    EXPECT_EQ(RuntimeRandom::Next(), 6334);
}

TEST(RuntimeRandom, SameSeedSameDrawsAndBelowStaysInRange)
{
    RuntimeRandom::Seed(12345);
    int a[5];
    for (int& v : a) v = RuntimeRandom::Below(7);
    RuntimeRandom::Seed(12345);
    for (int v : a) {
        EXPECT_EQ(RuntimeRandom::Below(7), v);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
}
