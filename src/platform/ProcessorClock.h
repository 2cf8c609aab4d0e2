// The processor's clock rate in MHz. The default measurement counts the
// time-stamp counter across a 50 ms busy wait timed by the monotonic clock,
// at the process's own priority; where there is no such counter it reads the
// rate the kernel reports. Tests derive it to inject a rate.
#pragma once

class ProcessorClock {
public:
    virtual ~ProcessorClock() = default;
    // 0 when the rate cannot be found.
    virtual int MeasureMHz();

    // The rate the kernel reports for the first processor, 0 if none.
    static int ReportedMHz();
    // Cycles counted per microsecond of monotonic time over waitMs; 0 when
    // the processor has no usable counter.
    static int CountedMHz(int waitMs);
};
