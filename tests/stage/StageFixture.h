// Shared pieces of the stage tests: a member that records what happens to
// it, a cue recorder, and a fixture with a stepped tick count and a screen
// size, so tests step time instead of sleeping.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/CueListener.h"
#include "core/TickSource.h"
#include "stage/Cast.h"
#include "stage/CastMember.h"
#include "core/Rectangle.h"

namespace stagetest {

inline unsigned& Ticks()
{
    static unsigned ticks = 1;
    return ticks;
}

class RecordingMember : public CastMember {
public:
    RecordingMember(Cast* cast, int x, int y, int priority, int w = 50, int h = 50, int* deaths = nullptr)
        : CastMember(cast, x, y, priority), _deaths(deaths)
    {
        SetDimensions(w, h);
        Show();
    }
    ~RecordingMember() override
    {
        if (_deaths)
            ++*_deaths;
    }

    void DoState(int state) override { states.push_back(state); }
    bool Clicked(Receiver* receiver, int button) override
    {
        ++clicks;
        return CastMember::Clicked(receiver, button);
    }
    bool Dragged(Receiver* receiver) override
    {
        ++drops;
        CastMember::Dragged(receiver);
        return receiver != nullptr;
    }
    void OnMouseUp(int, int, int) override { ++ups; }
    void OnMouseDown(int, int, int) override { ++downs; }
    void OnMouseExit(int, int) override { ++exits; }
    void OnMouseEnter(int, int) override { ++enters; }
    void Paint(Canvas*, Rectangle*) override { ++paints; }

    std::vector<int> states;
    int clicks = 0;
    int drops = 0;
    int ups = 0;
    int downs = 0;
    int exits = 0;
    int enters = 0;
    int paints = 0;

private:
    int* _deaths;
};

class CueLog : public CueListener {
public:
    void Cue(CastMember* member, int code, int value) override { cues.push_back({code, value}); (void)member; }
    int Count(int code) const
    {
        int n = 0;
        for (const auto& c : cues)
            n += c.first == code;
        return n;
    }
    std::vector<std::pair<int, int>> cues;
};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rectangle::SetScreenWH(800, 600);
        Ticks() = 1;
        TickSource::SetForTest([] { return Ticks(); });
    }
    void TearDown() override { TickSource::SetForTest(nullptr); }

    // Animates every member of the cast at each millisecond from..to.
    void Run(Cast& cast, unsigned from, unsigned to)
    {
        for (unsigned t = from; t <= to; ++t)
            cast.Animate(t, false, 0);
    }
};

}  // namespace stagetest
