#include "platform/ProcessorClock.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <time.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define ORBELVANE_HAS_TSC 1
#endif

namespace {

std::int64_t MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace

int ProcessorClock::MeasureMHz()
{
    int mhz = CountedMHz(50);
    return mhz > 0 ? mhz : ReportedMHz();
}

int ProcessorClock::CountedMHz(int waitMs)
{
#ifdef ORBELVANE_HAS_TSC
    // Dividing by the time that really passed, rather than by the 50 ms
    // asked for, makes a preemption during the wait harmless: the counter
    // and the clock both go on. So the priority never has to be raised.
    std::int64_t start = MonotonicNs();
    std::uint64_t cyclesStart = __rdtsc();
    std::int64_t end = start + static_cast<std::int64_t>(waitMs) * 1000000;
    std::int64_t now = start;
    while (now < end) {
        now = MonotonicNs();
    }
    std::uint64_t cycles = __rdtsc() - cyclesStart;
    std::int64_t elapsedNs = MonotonicNs() - start;
    if (elapsedNs <= 0) {
        return 0;
    }
    return static_cast<int>(cycles * 1000 / static_cast<std::uint64_t>(elapsedNs));
#else
    (void)waitMs;
    return 0;
#endif
}

int ProcessorClock::ReportedMHz()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                return static_cast<int>(std::strtod(line.c_str() + colon + 1, nullptr));
            }
        }
    }
    // Processors that do not list their rate there often give the highest
    // rate of their frequency scaling, in kHz.
    std::ifstream scaling("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long khz = 0;
    if (scaling >> khz && khz > 0) {
        return static_cast<int>(khz / 1000);
    }
    return 0;
}
