// How the time-driven parts of a screen (members, timers, scripts, screens)
// say when they next change by themselves, so that the main loop can sleep
// until then: milliseconds of the frame clock from now, 0 when something
// changes every frame, kNone when nothing is pending. An answer may be early,
// never late: sleeping past it would make an animation or a timer late.
#pragma once

class NextChange {
public:
    static constexpr unsigned kNone = 0xFFFFFFFFu;

    // The wait from now until due: 0 once due has passed, below kNone always.
    static unsigned Until(unsigned now, long long due)
    {
        const long long wait = due - static_cast<long long>(now);
        if (wait <= 0) return 0;
        return wait >= kNone ? kNone - 1 : static_cast<unsigned>(wait);
    }
};
