// The start-up processor check: measures the clock once and, on a slow
// machine, turns high detail and double buffering off in the settings. The
// clock and the settings are the caller's; nothing is owned.
#pragma once

#include "core/Debug.h"

class CpuCheckSettings;
class ProcessorClock;

class CpuCheck : public Debug {
public:
    struct Outcome {
        bool ran = false;          // the settings were changed from a measurement
        int mhz = 0;
        bool highDetail = true;
        bool doubleBuffered = true;   // false: double buffering was turned off
    };

    CpuCheck();

    // Does nothing without settings, when "checkcpu" is off, or when the
    // check already ran in this process.
    Outcome Run(ProcessorClock& clock, CpuCheckSettings* settings);

    static bool HasRun() { return _hasRun; }
    static void ResetForTest() { _hasRun = false; }

private:
    static bool _hasRun;
};
