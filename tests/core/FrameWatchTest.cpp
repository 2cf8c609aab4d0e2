// The frame figures a tool reads from the log: counted per place (the
// screen state, and the play state within it), and written at the end.
#include <string>

#include "LogFixture.h"
#include "core/FrameWatch.h"

namespace {

// The log open, the figures forgotten before and after each test.
class FrameWatchTest : public logtest::LogFixture {
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        FrameWatch::Reset();
    }
    // Clears the figures while the fixture's log is still there, the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        FrameWatch::Reset();
        LogFixture::TearDown();
    }
};

TEST_F(FrameWatchTest, PassesAreCountedWhereTheyFellAndReportedAtTheEnd)
{
    // A play of 0 means that no play state is set for that pass.
    struct Pass {
        int screen, play;
        double ms;
    } passes[] = {
        {128, 0, 1.0}, {128, 0, 20.5}, {140, 209, 0.5}, {140, 212, 2.5}, {140, 212, 1.5}, {140, 0, 3.0},
    };
    for (const Pass& p : passes) {
        // Called on every pass, even when the number is unchanged, and each call drops the play
        // state. That is why the last pass, 140 with play 0, is counted at (140, 0) and not at
        // 212, where the pass before it fell.
        FrameWatch::SetScreenState(p.screen);
        if (p.play)
            FrameWatch::SetPlayState(p.play);
        FrameWatch::CountPass(p.ms);
    }
    const FrameWatch::Figures card = FrameWatch::FiguresAt(128, 0);
    EXPECT_EQ(card.passes, 2u);
    EXPECT_DOUBLE_EQ(card.longestMs, 20.5);
    // A long pass counts in both columns: 20.5 ms is over 2 and over 16, while the 1.0 ms pass is
    // in neither.
    EXPECT_EQ(card.over2Ms, 1u);
    EXPECT_EQ(card.over16Ms, 1u);
    const FrameWatch::Figures cascade = FrameWatch::FiguresAt(140, 212);
    EXPECT_EQ(cascade.passes, 2u);
    EXPECT_DOUBLE_EQ(cascade.longestMs, 2.5);
    EXPECT_EQ(cascade.over2Ms, 1u);
    EXPECT_EQ(FrameWatch::FiguresAt(140, 0).passes, 1u) << "a new screen state leaves the play state";

    FrameWatch::Report();
    const std::string log = Log();
    EXPECT_NE(log.find("Frames in screen state 128: 2, longest 20.50 ms, 1 over 2 ms, 1 over 16 ms"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Frames in screen state 140, play state 212: 2, longest 2.50 ms, 1 over 2 ms, 0 over 16 ms"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Longest frame: 20.50 ms in screen state 128"), std::string::npos) << log;
    EXPECT_EQ(FrameWatch::FiguresAt(128, 0).passes, 0u) << "reported figures are forgotten";
}

TEST_F(FrameWatchTest, NothingIsTimedBeforeTheFirstScreenStateNorWithoutALog)
{
    // This pair runs before any screen state is set, the second after the log is closed. Neither
    // may be counted, not even under -1.
    FrameWatch::PassBegins();
    FrameWatch::PassEnds();
    FrameWatch::SetScreenState(3);
    // The fixture's own Debug object is released before the log closes.
    opener.reset();
    Debug::CloseDebugFile();
    FrameWatch::PassBegins();
    FrameWatch::PassEnds();
    EXPECT_EQ(FrameWatch::FiguresAt(3, 0).passes, 0u);
    EXPECT_EQ(FrameWatch::FiguresAt(-1, 0).passes, 0u);
}

}  // namespace
