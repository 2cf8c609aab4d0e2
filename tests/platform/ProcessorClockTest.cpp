#include <gtest/gtest.h>

#include "platform/ProcessorClock.h"

TEST(ProcessorClock, MeasuresAPlausibleRate)
{
    // Any processor this runs on lies between 100 MHz and 10 GHz.
    int mhz = ProcessorClock().MeasureMHz();
    EXPECT_GT(mhz, 100);
    EXPECT_LT(mhz, 10000);
    int counted = ProcessorClock::CountedMHz(5);
    if (counted != 0) {
        EXPECT_NEAR(counted, ProcessorClock::CountedMHz(20), counted / 5 + 50);
    }
}
