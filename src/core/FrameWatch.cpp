/*
 * Sorts the durations of loop passes by the place that is current when each pass ends, in one
 * process-wide record. The state setters move the place, PassBegins and PassEnds bracket a pass
 * and hand its duration to CountPass, and Report writes the totals and clears them. Report needs
 * the log still open, or the totals are dropped.
 */
#include "core/FrameWatch.h"

#include <chrono>
#include <map>
#include <utility>

#include "core/Debug.h"
#include "core/TextFormat.h"

namespace {

using Clock = std::chrono::steady_clock;
using Place = std::pair<int, int>;  // screen state, play state

struct Watch {
    Place place{-1, 0};
    Clock::time_point passStart;
    bool inPass = false;
    std::map<Place, FrameWatch::Figures> figures;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

wstring16 PlaceText(const Place& place)
{
    if (place.second == 0)
        return TextFormat::Format(u"screen state %d", place.first);
    return TextFormat::Format(u"screen state %d, play state %d", place.first, place.second);
}

}  // namespace

void FrameWatch::SetScreenState(int state) { TheWatch().place = Place(state, 0); }

// Changes only the second half of the place, so it must follow SetScreenState, which puts it back
// to 0.
void FrameWatch::SetPlayState(int state) { TheWatch().place.second = state; }

void FrameWatch::PassBegins()
{
    Watch& watch = TheWatch();
    // Nothing is kept before the screen script's first state, nor without a log.
    watch.inPass = watch.place.first >= 0 && Debug::HasLog();
    if (watch.inPass)
        watch.passStart = Clock::now();
}

void FrameWatch::PassEnds()
{
    Watch& watch = TheWatch();
    if (!watch.inPass)
        return;
    watch.inPass = false;
    CountPass(std::chrono::duration<double, std::milli>(Clock::now() - watch.passStart).count());
}

void FrameWatch::CountPass(double ms)
{
    // A place seen for the first time gets zeroed figures here. The limits are exclusive and
    // overlap: 16.0 ms counts only as over 2 ms, 17 ms counts in both.
    Figures& f = TheWatch().figures[TheWatch().place];
    ++f.passes;
    if (ms > f.longestMs)
        f.longestMs = ms;
    f.over2Ms += ms > 2.0;
    f.over16Ms += ms > 16.0;
}

void FrameWatch::Report()
{
    Watch& watch = TheWatch();
    if (watch.figures.empty() || !Debug::HasLog()) {
        watch.figures.clear();
        return;
    }
    Debug log(u"FrameWatch");
    const std::pair<const Place, Figures>* longest = nullptr;
    for (const auto& entry : watch.figures) {
        const Figures& f = entry.second;
        log.DebugRaw(TextFormat::Format(u"Frames in %ls: %u, longest %.2f ms, %u over 2 ms, %u over 16 ms",
                                        PlaceText(entry.first).c_str(), f.passes, f.longestMs, f.over2Ms,
                                        f.over16Ms));
        // On a tie the place that sorts first is kept. The map has entries here, so longest is set
        // once the loop ends.
        if (!longest || f.longestMs > longest->second.longestMs)
            longest = &entry;
    }
    log.DebugRaw(TextFormat::Format(u"Longest frame: %.2f ms in %ls", longest->second.longestMs,
                                    PlaceText(longest->first).c_str()));
    watch.figures.clear();
}

FrameWatch::Figures FrameWatch::FiguresAt(int screenState, int playState)
{
    // A find, because operator[] would add an empty entry for Report to print.
    const auto found = TheWatch().figures.find(Place(screenState, playState));
    return found == TheWatch().figures.end() ? Figures() : found->second;
}

void FrameWatch::Reset()
{
    TheWatch() = Watch();
}
