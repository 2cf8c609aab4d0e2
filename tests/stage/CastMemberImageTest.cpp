#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "StageFixture.h"
#include "core/NextChange.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"
#include "stage/ImageResource.h"

using stagetest::CueLog;
using stagetest::StageTest;

namespace {

// A cast with one image member over a blank sheet of frames x 1 frames of
// 10 x 10 pixels, in 32-bit ARGB.
class ImageMemberTest : public StageTest {
protected:
    ImageMemberTest() : cast(nullptr, nullptr) {}
    ~ImageMemberTest() override
    {
        cast.DestroyCastMembers();
        for (ImageResource* sheet : sheets)
            delete sheet;
    }

    ImageResource* Sheet(int frames)
    {
        sheets.push_back(new ImageResource(frames, 1, 10, 10, Canvas::FileFormat(), false));
        return sheets.back();
    }
    CastMemberImage* Member(int frames)
    {
        auto* m = new CastMemberImage(&cast, 0, 0, 1, Sheet(frames), 0, 0);
        m->SetCueListener(&cues);
        return m;
    }
    // The frames the member shows at each millisecond from..to, each
    // change recorded once.
    std::vector<int> Watch(CastMemberImage* m, unsigned from, unsigned to)
    {
        std::vector<int> shown;
        int last = m->GetFrame();
        for (unsigned t = from; t <= to; ++t) {
            m->Animate(t);
            if (m->GetFrame() != last)
                shown.push_back(last = m->GetFrame());
        }
        return shown;
    }

    Cast cast;
    CueLog cues;
    std::vector<ImageResource*> sheets;
};

}  // namespace

TEST_F(ImageMemberTest, LoopTimelineWithLoopDelayAndCount)
{
    CastMemberImage* m = Member(4);
    m->Animate(0);
    m->Loop(100, 2, 0, 500);
    struct Step {
        unsigned time;
        int frame;
        bool looping;
    } steps[] = {
        {99, 0, true},  {100, 1, true},  {200, 2, true},  {300, 3, true},   {400, 0, true},
        {999, 0, true}, {1000, 1, true}, {1100, 2, true}, {1200, 3, true}, {1300, 0, false},
        {5000, 0, false},
    };
    for (const Step& s : steps) {
        m->Animate(s.time);
        EXPECT_EQ(m->GetFrame(), s.frame) << s.time;
        EXPECT_EQ(m->GetLooping(), s.looping) << s.time;
    }
    EXPECT_EQ(m->GetLoopTimes(), 0);
}

TEST_F(ImageMemberTest, LoopNeedsMoreThanOneFrameAndPlainImagesHaveNone)
{
    CastMemberImage* one = Member(1);
    one->Loop(100);
    EXPECT_FALSE(one->GetLooping());
    EXPECT_EQ(one->GetNumFrames(), 1);

    Canvas picture(10, 10, Canvas::FileFormat());
    Image plain(&picture);
    auto* m = new CastMemberImage(&cast, &plain, 0, 0, 1, false);
    EXPECT_EQ(m->GetNumFrames(), 0);
    EXPECT_EQ(m->GetW(), 10);
}

// The running frame animation as owners ask for it: a loop while it runs,
// a cycle while it travels, nothing once either has ended or was refused.
TEST_F(ImageMemberTest, GetAnimationFollowsLoopsAndCycles)
{
    CastMemberImage* one = Member(1);
    one->Loop(100);
    EXPECT_EQ(one->GetAnimation(), CastMemberImage::kNoFrameAnimation);

    CastMemberImage* m = Member(4);
    m->Animate(0);
    EXPECT_EQ(m->GetAnimation(), CastMemberImage::kNoFrameAnimation);
    m->Loop(100, 1, 0, 0);
    EXPECT_EQ(m->GetAnimation(), CastMemberImage::kFrameLoop);
    for (unsigned t = 100; t <= 500; t += 100)
        m->Animate(t);
    EXPECT_EQ(m->GetAnimation(), CastMemberImage::kNoFrameAnimation);

    m->Cycle(300, 1, 1, 2, 0);
    EXPECT_EQ(m->GetAnimation(), CastMemberImage::kFrameCycle);
    for (unsigned t = 600; t <= 1000; t += 50)
        m->Animate(t);
    EXPECT_EQ(m->GetAnimation(), CastMemberImage::kNoFrameAnimation);
}

TEST_F(ImageMemberTest, FrameSequenceTextsAndTheirStringForm)
{
    struct Case {
        const char16* text;
        std::vector<int> frames;
        const char16* asString;
    } cases[] = {
        {u"0,1,2,3-4,2", {0, 1, 2, 4, 4, 4, 2}, u"0,1,2,4,4,4,2"},
        {u"2-7", {7, 7}, u"7,7"},
        {u"1,3", {1, 3}, u"1,3"},
        {u"5", {5}, u"5"},
        {u"x,2", {0, 2}, u"0,2"},
        {u"0-3,1", {1}, u"1"},
        {u" 2 - 5", {5, 5}, u"5,5"},
        {u"-3", {-3}, u"-3"},
    };
    CastMemberImage* m = Member(8);
    EXPECT_EQ(m->GetFrameSequenceString(), u"None");
    for (const Case& c : cases) {
        EXPECT_EQ(CastMemberImage::ParseFrameSequence(c.text), c.frames);
        m->NewFrameSequence(wstring16(c.text));
        EXPECT_EQ(m->GetFrameSequenceString(), c.asString);
        EXPECT_EQ(m->GetSequencePosition(), 0);
    }
    m->NewFrameSequence(nullptr, 0, true);
    EXPECT_EQ(m->GetFrameSequenceString(), u"None");

    // A huge repeat count is cut instead of exhausting memory.
    m->NewFrameSequence(u"2000000000-1,4");
    EXPECT_EQ(m->GetSequenceLength(), CastMemberImage::kMaxSequenceLength);
    EXPECT_EQ(CastMemberImage::ParseFrameSequence(u"99999999999999-2").size(),
              size_t(CastMemberImage::kMaxSequenceLength));
}

TEST_F(ImageMemberTest, LoopFollowsTheFrameSequence)
{
    CastMemberImage* m = Member(8);
    m->NewFrameSequence(u"2-7,3");
    m->Animate(0);
    m->Loop(10, -1, 0, 0);
    // Position 0 is where the loop starts; each step moves one along.
    EXPECT_EQ(Watch(m, 1, 55), (std::vector<int>{7, 3, 7, 3}));
}

// The main loop sleeps as long as a member says nothing changes: a frame of a
// loop or of a stepped cycle must never change before the announced time,
// and it changes right then. A timed cycle changes every frame.
TEST_F(ImageMemberTest, TheAnnouncedNextChangeIsTheNextFrameOfALoopOrSteppedCycle)
{
    struct Case {
        const char* name;
        void (*start)(CastMemberImage*);
    } cases[] = {
        {"loop with a pause after each round", [](CastMemberImage* m) { m->Loop(100, 2, 30, 500); }},
        {"stepped cycle", [](CastMemberImage* m) { m->Cycle2(70, 5, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CastMemberImage* m = Member(4);
        m->Animate(0);
        c.start(m);
        unsigned due = 0;
        int changes = 0;
        for (unsigned t = 1; t <= 2500; ++t) {
            const int before = m->GetFrame();
            m->Animate(t);
            const bool changed = m->GetFrame() != before;
            if (t < due) {
                ASSERT_FALSE(changed) << "changed at " << t << ", announced for " << due;
            } else if (due != 0) {
                EXPECT_TRUE(changed) << "announced for " << due;
            }
            changes += changed;
            const unsigned wait = m->TimeToNextChange(t);
            ASSERT_GT(wait, 0u) << t;
            due = wait == NextChange::kNone ? 0xFFFFFFFFu : t + wait;
        }
        EXPECT_GT(changes, 4);
        EXPECT_EQ(due, 0xFFFFFFFFu);   // done: nothing more is announced
    }
    CastMemberImage* timed = Member(8);
    timed->Animate(0);
    timed->Cycle(1000, 1, 1, 2, 3);
    timed->Animate(1);
    EXPECT_EQ(timed->TimeToNextChange(1), 0u);
}

// What changes nothing on screen by itself must not keep the main loop
// drawing every frame: a transform whose degree is only set (the side
// panel's reflections), a hidden member's timed move (a parked leaf still
// falling). A transform that runs, and a shown member's move, still do; a
// hidden move still announces its end, whose cue comes right then.
TEST_F(ImageMemberTest, ASetTransformAndAHiddenMoveLetTheLoopSleepUntilTheirRealChange)
{
    constexpr int kFade = 17;
    CastMemberImage* still = Member(1);
    still->Animate(0);
    still->SetTransform(kFade, 120.0f, -1);
    still->SetTransform(3, -180.0f, -1);
    still->Animate(1);
    EXPECT_EQ(still->TimeToNextChange(1), NextChange::kNone);

    CastMemberImage* stepped = Member(1);
    stepped->Animate(0);
    stepped->SetTransform(3, -180.0f, -1);
    stepped->Transform(kFade, 1.0f, 100, -1);
    stepped->Animate(30);
    EXPECT_EQ(stepped->TimeToNextChange(30), 70u) << "the next step of a perpetual transform";

    CastMemberImage* eased = Member(1);
    eased->Animate(0);
    eased->TransformTo(kFade, 50.0f, 400, nullptr, -1);
    eased->Animate(10);
    EXPECT_EQ(eased->TimeToNextChange(10), 0u);

    CastMemberImage* hidden = Member(1);
    hidden->Animate(0);
    hidden->Hide();
    hidden->MoveTo(0, 700, 500, 0, 1.0f, 100);
    hidden->SetMoveCue();
    hidden->Animate(100);
    EXPECT_EQ(hidden->TimeToNextChange(100), 400u);
    hidden->Animate(499);
    EXPECT_EQ(cues.Count(1), 0);
    hidden->Animate(500);
    hidden->Animate(501);
    EXPECT_EQ(cues.Count(1), 1) << "the move's end cue";
    EXPECT_FALSE(hidden->IsMoving());
    EXPECT_EQ(hidden->GetY(), 700);

    CastMemberImage* shown = Member(1);
    shown->Animate(0);
    shown->MoveTo(0, 700, 500, 0, 1.0f, 100);
    shown->Animate(100);
    EXPECT_EQ(shown->TimeToNextChange(100), 0u);
}

// A slow straight move (a gull crossing the sky) announces when its pixel
// next changes instead of asking for every frame; it never moves before the
// announced time. Fast moves, eased ones and curves still ask for every frame.
TEST_F(ImageMemberTest, ASlowStraightMoveAnnouncesItsNextPixel)
{
    struct Case {
        const char* name;
        Pt from, to;
        unsigned ms;
        TimeTransform easing;
        bool sleeps;
    } cases[] = {
        {"right to left across 0", Pt(820, 14), Pt(-50, 28), 22000, 0, true},
        {"left to right, downwards", Pt(-50, 30), Pt(820, 20), 27000, 0, true},
        {"up across 0", Pt(5, 40), Pt(5, -40), 4000, 0, true},
        {"faster than a pixel a frame", Pt(0, 0), Pt(800, 0), 500, 0, false},
        {"eased", Pt(0, 0), Pt(80, 0), 20000, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CastMemberImage* m = Member(1);
        m->Move(c.from.x, c.from.y, true);
        m->Animate(0);
        m->MoveTo(c.to.x, c.to.y, c.ms, c.easing, 1.0f, 100);
        unsigned due = 0;
        unsigned longest = 0;
        for (unsigned t = 1; t <= c.ms + 2; ++t) {
            const Pt before(m->GetX(), m->GetY());
            m->Animate(t);
            const bool moved = before.x != m->GetX() || before.y != m->GetY();
            if (t < due) {
                ASSERT_FALSE(moved) << "moved at " << t << ", announced for " << due;
            }
            const unsigned wait = m->TimeToNextChange(t);
            if (m->IsMoving())
                longest = std::max(longest, wait);
            due = wait == NextChange::kNone ? 0xFFFFFFFFu : t + wait;
        }
        EXPECT_EQ(m->GetX(), c.to.x);
        EXPECT_EQ(m->GetY(), c.to.y);
        if (c.sleeps) {
            EXPECT_GT(longest, 10u) << "the loop may sleep between pixels";
        } else {
            EXPECT_EQ(longest, 0u);
        }
    }
}

// Two slow moves at different rates (the two gulls of a harbour sky) step
// on a shared beat: a loop that wakes only when either announces a change
// draws about 25 frames a second for both, not one frame for each gull's
// pixel, and each frame moves a gull by no more than two pixels (a glide).
TEST_F(ImageMemberTest, SlowMovesAtDifferentRatesShareTheirFrames)
{
    CastMemberImage* gulls[2] = {Member(1), Member(1)};
    gulls[0]->Move(820, 14, true);
    gulls[1]->Move(-50, 30, true);
    for (CastMemberImage* g : gulls)
        g->Animate(0);
    gulls[0]->MoveTo(-50, 28, 22000, 0, 1.0f, 100);
    gulls[1]->MoveTo(820, 20, 27000, 0, 1.0f, 100);
    unsigned t = 1;
    int frames = 0;
    int widest = 0;
    while (t < 22000) {
        ++frames;
        unsigned wait = NextChange::kNone;
        for (CastMemberImage* g : gulls) {
            const int before = g->GetX();
            g->Animate(t);
            widest = std::max(widest, std::abs(g->GetX() - before));
            wait = std::min(wait, g->TimeToNextChange(t));
        }
        ASSERT_NE(wait, NextChange::kNone);
        t += std::max(wait, 1u);
    }
    EXPECT_LE(frames, 22000 / 40 + 10) << "the moves share a beat";
    EXPECT_LE(widest, 2) << "a glide, not a jump";
    gulls[0]->Animate(22001);
    EXPECT_EQ(gulls[0]->GetX(), -50);
    EXPECT_EQ(gulls[0]->GetY(), 28);
}

// A member paced on the beat (a falling leaf: 520 px in 7 s, faster than a
// slow move) moves and fades on the beat only: never before the time it
// announced, a change at every beat it moves or fades through (a drift, not
// a stop), and at its end where the unpaced member ends.
TEST_F(ImageMemberTest, AMemberPacedOnTheBeatMovesAndFadesOnTheBeatOnly)
{
    struct Case {
        const char* what;
        Pt to;          // the move's end from (100, 50); none when equal
        unsigned moveMs;
        int fadeFrom, fadeTo;   // no fade when equal
        unsigned fadeMs;
        unsigned start;
    } cases[] = {
        {"a leaf's fall", {30, 570}, 7000, 0, 0, 0, 13},
        {"a fade in", {100, 50}, 0, 0, 255, 400, 13},
        {"a fade out", {100, 50}, 0, 255, 0, 700, 47},
        {"falling and fading in", {160, 610}, 7600, 0, 255, 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CastMemberImage* m = Member(1);
        m->SetPacedOnBeat(true);
        m->Move(100, 50, true);
        m->Show();
        m->Animate(0);
        m->Animate(c.start);
        const bool moves = c.moveMs > 0;
        const bool fades = c.fadeFrom != c.fadeTo;
        if (fades) {
            m->SetAlpha(c.fadeFrom);
            m->FadeIn(c.fadeTo, c.fadeMs, nullptr);
        }
        if (moves)
            m->MoveTo(c.to.x, c.to.y, c.moveMs, 0, 1.0f, 100);
        const unsigned end = c.start + std::max(c.moveMs, c.fadeMs);
        unsigned due = 0;
        int changes = 0;
        for (unsigned t = c.start + 1; t <= end + 2; ++t) {
            const Pt before(m->GetX(), m->GetY());
            const int alpha = m->GetAlpha();
            m->Animate(t);
            const bool changed = before.x != m->GetX() || before.y != m->GetY() || alpha != m->GetAlpha();
            if (changed) {
                ++changes;
                ASSERT_GE(t, due) << "changed before the time it announced";
                const bool ended = t == c.start + c.moveMs || t == c.start + c.fadeMs;
                ASSERT_TRUE(t % CastMember::kBeat == 0 || ended) << "changed off the beat at " << t;
            }
            const unsigned wait = m->TimeToNextChange(t);
            due = wait == NextChange::kNone ? 0xFFFFFFFFu : t + wait;
        }
        EXPECT_GE(changes, int((end - c.start) / CastMember::kBeat) - 1) << "a change at every beat";
        EXPECT_LE(changes, int((end - c.start) / CastMember::kBeat) + 2);
        EXPECT_EQ(m->GetX(), c.to.x);
        EXPECT_EQ(m->GetY(), c.to.y);
        EXPECT_EQ(m->GetAlpha(), fades ? c.fadeTo : 255);
    }
}

// A loop whose frame time is a whole number of beats steps on the beat of
// the frame clock, whenever it started and however late a frame ran; any
// other loop keeps its own time from its start.
TEST_F(ImageMemberTest, ALoopOfWholeBeatsStepsOnTheBeat)
{
    struct Case {
        int msPerFrame;
        unsigned start;
        unsigned late;   // one frame runs this many ms after the second step is due
        std::vector<unsigned> steps;
    } cases[] = {
        {160, 40, 0, {200, 360, 520, 680}},
        {160, 47, 0, {240, 400, 560, 720}},
        {160, 47, 13, {240, 413, 560, 720}},
        {200, 1213, 0, {1440, 1640, 1840, 2040}},
        {90, 47, 0, {137, 227, 317, 407}},
        {90, 47, 13, {137, 240, 330, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msPerFrame << " ms from " << c.start << ", late " << c.late);
        CastMemberImage* m = Member(8);
        // The member's first script step is behind it.
        m->Animate(0);
        m->Animate(1);
        m->Animate(c.start);
        m->Loop(c.msPerFrame, -1, 0, 0);
        std::vector<unsigned> steps;
        unsigned t = c.start;
        while (steps.size() < c.steps.size()) {
            const unsigned wait = m->TimeToNextChange(t);
            ASSERT_NE(wait, NextChange::kNone);
            t += std::max(wait, 1u);
            if (steps.size() == 1)
                t += c.late;
            const int before = m->GetFrame();
            m->Animate(t);
            ASSERT_NE(m->GetFrame(), before) << "no step at the announced " << t;
            steps.push_back(t);
        }
        EXPECT_EQ(steps, c.steps);
    }
}

// The gulls of a harbour sky glide and beat their wings (loops of 160 and
// 200 ms started at no particular time): the wings change in the frames the
// glides draw, about 25 a second for everything, not in frames of their own.
TEST_F(ImageMemberTest, WingLoopsOfWholeBeatsShareTheGlidesFrames)
{
    CastMemberImage* gulls[2] = {Member(4), Member(4)};
    gulls[0]->Move(820, 14, true);
    gulls[1]->Move(-50, 30, true);
    gulls[0]->Animate(3);
    gulls[1]->Animate(1217);
    gulls[0]->MoveTo(-50, 28, 22000, 0, 1.0f, 100);
    gulls[0]->Loop(160, -1, 0, 0);
    gulls[1]->MoveTo(820, 20, 27000, 0, 1.0f, 100);
    gulls[1]->Loop(200, -1, 0, 0);
    unsigned t = 1218;
    int frames = 0;
    int wingBeats = 0;
    while (t < 22000) {
        ++frames;
        unsigned wait = NextChange::kNone;
        for (CastMemberImage* g : gulls) {
            const int before = g->GetFrame();
            g->Animate(t);
            wingBeats += g->GetFrame() != before;
            wait = std::min(wait, g->TimeToNextChange(t));
        }
        ASSERT_NE(wait, NextChange::kNone);
        t += std::max(wait, 1u);
    }
    EXPECT_LE(frames, (22000 - 1218) / 40 + 10) << "the wings beat in the glides' frames";
    EXPECT_GE(wingBeats, (22000 - 1218) / 160 + (22000 - 1218) / 200 - 4) << "the wings keep their time";
}

TEST_F(ImageMemberTest, TimedCycleTravelAndOrder)
{
    struct Case {
        int laps;
        CycleType direction;
        CycleStopType stop;
        int from;
        unsigned ms;
        std::vector<int> shown;
    } cases[] = {
        {1, 1, 2, 0, 1000, {1, 2, 3, 4, 5, 6, 7}},
        {2, 1, 2, 0, 1500, {1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7}},
        {2, -1, 1, 3, 800, {2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0}},
        // Forward past the end of the sheet: the cycle goes the way it
        // turns and arrives at the stop frame without a jump.
        {1, 1, 3, 6, 500, {7, 0, 1, 2, 3}},
        {1, -1, 3, 1, 500, {0, 7, 6, 5, 4, 3}},
    };
    for (const Case& c : cases) {
        CastMemberImage* m = Member(8);
        m->SetFrame(c.from, 0);
        m->Animate(0);
        m->SetCycleCue();
        m->Cycle(int(c.ms), c.laps, c.direction, c.stop, 3);
        const size_t before = cues.cues.size();
        EXPECT_EQ(Watch(m, 1, c.ms + 5), c.shown) << c.from << " " << c.direction;
        EXPECT_FALSE(m->IsCycling());
        ASSERT_EQ(cues.cues.size(), before + 1);
        EXPECT_EQ(cues.cues.back().first, CUE_CYCLE_ENDED);
    }
}

TEST_F(ImageMemberTest, SteppedCycleBackwardEndsWithItsCue)
{
    CastMemberImage* m = Member(5);
    m->Animate(0);
    m->SetCycleCue();
    m->Cycle2(50, 3, -1);
    EXPECT_EQ(Watch(m, 1, 400), (std::vector<int>{4, 3, 2}));
    EXPECT_FALSE(m->IsCycling());
    EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), 1);

    m->Cycle2(10, 0, 1);   // no count: runs until stopped
    Watch(m, 401, 1000);
    EXPECT_TRUE(m->IsCycling());
}

TEST_F(ImageMemberTest, CycleOnFewerThanTwoFramesEndsAtOnce)
{
    for (int frames : {1, 0}) {
        CastMemberImage* m = frames == 1 ? Member(1) : new CastMemberImage(&cast, nullptr, 0, 0, 1, false);
        m->SetCueListener(&cues);
        const int before = cues.Count(CUE_CYCLE_ENDED);
        m->Cycle(1000, 1, 1, 2, 0);   // no cue asked for: nothing is sent
        m->Cycle2(50, 3, 1);
        EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), before);
        m->SetCycleCue();
        m->Cycle(1000, 2, -1, 1, 0);
        EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), before + 1);
        EXPECT_FALSE(m->IsCycling());
        Watch(m, 1, 50);
        EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), before + 1);
    }
}

TEST_F(ImageMemberTest, CycleEndsWhenThePictureLosesItsFrames)
{
    CastMemberImage* m = Member(8);
    m->Animate(0);
    m->SetCycleCue();
    m->Cycle(1000, 1, 1, 2, 0);
    Watch(m, 1, 100);
    m->SetImageResource(Sheet(1), 0, 0, false);
    Watch(m, 101, 200);
    EXPECT_FALSE(m->IsCycling());
    EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), 1);
}

TEST_F(ImageMemberTest, CycleOfZeroMillisecondsEndsAtOnceOnItsStopFrame)
{
    CastMemberImage* m = Member(8);
    m->SetCycleCue();
    m->Cycle(0, 1, 1, 3, 5);
    EXPECT_EQ(m->GetFrame(), 5);
    EXPECT_FALSE(m->IsCycling());
    EXPECT_EQ(cues.Count(CUE_CYCLE_ENDED), 1);
}

TEST_F(ImageMemberTest, CycleStopsALoopAndALoopStopsACycle)
{
    CastMemberImage* m = Member(8);
    m->Animate(0);
    m->Loop(10);
    m->Cycle(1000, 1, 1, 2, 0);
    EXPECT_FALSE(m->GetLooping());
    EXPECT_TRUE(m->IsCycling());
    m->Loop(10);
    EXPECT_FALSE(m->IsCycling());
}

TEST_F(ImageMemberTest, PixelHitTestsFollowAlphaAndColourKey)
{
    ImageResource* sheet = Sheet(1);
    Color opaque(200, 10, 10, 255);
    Color clear(0, 0, 0, 0);
    sheet->Clear(opaque);
    sheet->SetPixel(2, 3, clear);
    auto* m = new CastMemberImage(&cast, 100, 50, 1, sheet, 0, 0);
    struct Hit {
        int x, y;
        bool hit;
        int alpha;
    } hits[] = {
        {100, 50, true, 255}, {102, 53, false, 0}, {109, 59, true, 255}, {110, 50, false, 0}, {99, 55, false, 0},
    };
    for (const Hit& h : hits) {
        EXPECT_EQ(m->OnPixel(h.x, h.y), h.hit) << h.x << "," << h.y;
        EXPECT_EQ(m->GetOnPixelAlpha(h.x, h.y), h.alpha) << h.x << "," << h.y;
    }
    m->UsePerPixelAccuracy(false);
    EXPECT_TRUE(m->OnPixel(102, 53));
    EXPECT_FALSE(m->OnPixel(110, 50));
    m->SetHotRect(0, 0, 2, 2);
    EXPECT_TRUE(m->OnPixel(101, 51));
    EXPECT_FALSE(m->OnPixel(105, 55));
    m->ClearHotRect();
    EXPECT_TRUE(m->OnPixel(105, 55));

    // A colour-keyed picture without an alpha channel.
    SDL_Surface* rgb = SDL_VideoWrapper::SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 10, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Canvas keyed(rgb);
    Color magenta(255, 0, 255);
    keyed.Clear(opaque);
    keyed.SetPixel(4, 4, magenta);
    keyed.SetColorKey(magenta, false);
    Image picture(&keyed);
    auto* k = new CastMemberImage(&cast, &picture, 0, 0, 1, false);
    EXPECT_FALSE(k->OnPixel(4, 4));
    EXPECT_TRUE(k->OnPixel(5, 4));
    k->UsePerPixelAccuracy(false);
    EXPECT_TRUE(k->OnPixel(4, 4));
}

TEST_F(ImageMemberTest, BlendBlitAddsColoursAndKeepsWhite)
{
    CastMemberImage* m = Member(1);
    Canvas src(2, 1, Canvas::FileFormat());
    Canvas dst(2, 1, Canvas::FileFormat());
    Color colour(100, 150, 200, 255);
    Color white(255, 255, 255, 255);
    Color black(0, 0, 0, 255);
    src.Clear(colour);
    dst.SetPixel(0, 0, white);
    dst.SetPixel(1, 0, black);
    SDL_Rect from = {0, 0, 2, 1};
    SDL_Rect to = {0, 0, 2, 1};
    Rectangle clip(0, 0, 2, 1);
    m->BlendBlit(src.GetSurface(), &from, dst.GetSurface(), &to, &clip);
    const Color a = dst.GetPixel(0, 0);
    const Color b = dst.GetPixel(1, 0);
    EXPECT_EQ(std::vector<int>({a.GetR(), a.GetG(), a.GetB()}), std::vector<int>({255, 255, 255}));
    EXPECT_EQ(std::vector<int>({b.GetR(), b.GetG(), b.GetB()}), std::vector<int>({100, 150, 200}));

    // Wholly outside the clip: nothing changes.
    dst.SetPixel(1, 0, black);
    Rectangle away(5, 5, 2, 2);
    m->BlendBlit(src.GetSurface(), &from, dst.GetSurface(), &to, &away);
    EXPECT_EQ(dst.GetPixel(1, 0).GetR(), 0);
}

TEST_F(ImageMemberTest, DraggedWithoutReceiverFollowsMoveBack)
{
    CastMemberImage* m = Member(1);
    m->MoveBackOnNoReceiver(true);
    EXPECT_FALSE(m->Dragged(nullptr));
    m->MoveBackOnNoReceiver(false);
    EXPECT_TRUE(m->Dragged(nullptr));
}

TEST_F(ImageMemberTest, NegativeAlphaKeepsTheAlphaButRefreshes)
{
    CastMemberImage* m = Member(1);
    m->SetAlpha(100);
    m->SetAlpha(-5);
    EXPECT_EQ(m->GetAlpha(), 100);
    EXPECT_EQ(m->GetImage()->GetAlpha(), 100);
}

namespace {

// The red, green and blue of a pixel, for comparisons.
std::vector<int> Rgb(Canvas& canvas, int x, int y)
{
    const Color c = canvas.GetPixel(x, y);
    return {c.GetR(), c.GetG(), c.GetB()};
}

}  // namespace

TEST_F(ImageMemberTest, PaintsTheCurrentFrameAtItsPlaceAndSkewsRowByRow)
{
    ImageResource* sheet = Sheet(2);
    Color red(255, 0, 0, 255);
    Color blue(0, 0, 255, 255);
    Color black(0, 0, 0, 255);
    sheet->FillRect(Rectangle(0, 0, 10, 10), red);
    sheet->FillRect(Rectangle(10, 0, 10, 10), blue);
    auto* m = new CastMemberImage(&cast, 5, 5, 1, sheet, 0, 0);
    Canvas screen(30, 30, Canvas::FileFormat());
    Rectangle all(0, 0, 30, 30);
    const std::vector<int> r = {255, 0, 0}, b = {0, 0, 255}, k = {0, 0, 0};

    screen.Clear(black);
    m->Paint(&screen, &all);
    EXPECT_EQ(Rgb(screen, 5, 5), r);
    EXPECT_EQ(Rgb(screen, 14, 14), r);
    EXPECT_EQ(Rgb(screen, 4, 5), k);
    EXPECT_EQ(Rgb(screen, 15, 15), k);

    m->SetFrame(1, 0);
    screen.Clear(black);
    Rectangle part(0, 0, 10, 30);   // the dirty rectangle clips the paint
    m->Paint(&screen, &part);
    EXPECT_EQ(Rgb(screen, 9, 9), b);
    EXPECT_EQ(Rgb(screen, 10, 9), k);

    // Half skew toward the top: the top row is half as wide and centred,
    // the bottom row keeps the full width.
    m->SetFrame(0, 0);
    m->SetSkew(50, true);
    screen.Clear(black);
    m->Paint(&screen, &all);
    EXPECT_EQ(Rgb(screen, 6, 5), k);
    EXPECT_EQ(Rgb(screen, 7, 5), r);
    EXPECT_EQ(Rgb(screen, 11, 5), r);
    EXPECT_EQ(Rgb(screen, 12, 5), k);
    EXPECT_EQ(Rgb(screen, 5, 14), r);
    EXPECT_EQ(Rgb(screen, 14, 14), r);
}

TEST_F(ImageMemberTest, FirstFrameCanBeTheHotSpot)
{
    ImageResource* sheet = Sheet(2);
    Color opaque(10, 200, 10, 255);
    Color clear(0, 0, 0, 0);
    sheet->Clear(opaque);
    sheet->SetPixel(12, 2, clear);   // a hole in frame 1 only
    auto* m = new CastMemberImage(&cast, 0, 0, 1, sheet, 1, 0);
    EXPECT_FALSE(m->OnPixel(2, 2));
    m->SetUseFirstFrameAsHotSpot(true);
    EXPECT_TRUE(m->OnPixel(2, 2));
    EXPECT_EQ(m->GetFrame(), 1);
}

TEST_F(ImageMemberTest, ScaledAndMirroredPicturesPaintAndHitWhereTheyAre)
{
    ImageResource* sheet = Sheet(1);
    Color red(255, 0, 0, 255);
    Color blue(0, 0, 255, 255);
    Color black(0, 0, 0, 255);
    sheet->FillRect(Rectangle(0, 0, 5, 10), red);
    sheet->FillRect(Rectangle(5, 0, 5, 10), blue);
    auto* m = new CastMemberImage(&cast, 10, 10, 1, sheet, 0, 0);
    Canvas screen(40, 40, Canvas::FileFormat());
    Rectangle all(0, 0, 40, 40);
    const std::vector<int> r = {255, 0, 0}, b = {0, 0, 255}, k = {0, 0, 0};

    m->MirrorHorizontal(true);
    screen.Clear(black);
    m->Paint(&screen, &all);
    EXPECT_EQ(Rgb(screen, 10, 10), b);
    EXPECT_EQ(Rgb(screen, 19, 10), r);
    m->MirrorHorizontal(false);

    // Twice the size, grown about the centre: (5, 5) to (24, 24).
    m->SetScale(2.0f, 2.0f);
    EXPECT_EQ(m->GetScaledWidth(), 20);
    EXPECT_EQ(std::make_pair(m->GetScaledX(), m->GetScaledY()), std::make_pair(5, 5));
    screen.Clear(black);
    m->Paint(&screen, &all);
    EXPECT_EQ(Rgb(screen, 6, 15), r);
    EXPECT_EQ(Rgb(screen, 23, 15), b);
    EXPECT_EQ(Rgb(screen, 3, 15), k);
    EXPECT_EQ(Rgb(screen, 26, 15), k);
    EXPECT_TRUE(m->OnPixel(6, 6));
    EXPECT_FALSE(m->OnPixel(4, 4));
    EXPECT_TRUE(m->OnPixel(23, 23));

    // Shrunk about the centre too (the zoom rounds the size up).
    m->SetScale(0.5f, 0.5f);
    EXPECT_LT(m->GetScaledWidth(), 10);
    EXPECT_EQ(m->GetScaledX(), 10 + (10 - m->GetScaledWidth()) / 2);
    EXPECT_FALSE(m->OnPixel(10, 10));
    EXPECT_TRUE(m->OnPixel(14, 14));
}

TEST_F(ImageMemberTest, TimedCycleOfNoLengthArrivesOnItsFirstStep)
{
    CastMemberImage* m = Member(8);
    m->SetFrame(0, 0);
    m->Animate(0);
    m->SetCycleCue();
    const size_t before = cues.cues.size();
    m->Cycle(0, 1, 1, 3, 3);
    m->Animate(0);
    EXPECT_EQ(m->GetFrame(), 3);
    m->Animate(1);
    EXPECT_FALSE(m->IsCycling());
    ASSERT_EQ(cues.cues.size(), before + 1);
    EXPECT_EQ(cues.cues.back().first, CUE_CYCLE_ENDED);
}

namespace {

// Every pixel of a canvas, for comparing two paints whole.
std::vector<Uint32> Pixels(Canvas& canvas)
{
    std::vector<Uint32> out;
    for (int y = 0; y < canvas.GetSurface()->h; ++y)
        for (int x = 0; x < canvas.GetSurface()->w; ++x) {
            const Color c = canvas.GetPixel(x, y);
            out.push_back(Uint32(c.GetR()) << 24 | Uint32(c.GetG()) << 16 | Uint32(c.GetB()) << 8 | c.GetA());
        }
    return out;
}

}  // namespace

// A member with a soft drop shadow, scaled and faded frame after frame as
// the big texts pop in and fade out, paints what a new member given only
// the last scale and alpha paints: no shadow, zoom or fade of an earlier
// frame shows through (the shadows reuse one pixel buffer across sizes).
TEST_F(ImageMemberTest, AScaledOrFadingMemberWithAShadowPaintsItsLatestScaleAndAlpha)
{
    struct Step {
        float scale;
        int alpha;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"growing", {{0.3f, 255}, {0.6f, 255}, {1.12f, 255}}},
        {"shrinking into a larger buffer", {{1.5f, 255}, {1.12f, 255}, {0.4f, 255}}},
        {"fading at full size", {{1.0f, 255}, {1.0f, 180}, {1.0f, 90}, {1.0f, 20}}},
        {"fading while scaled, same size", {{0.8f, 255}, {0.8f, 150}, {0.8f, 60}}},
        {"popping in while fading in", {{0.2f, 0}, {0.7f, 120}, {1.15f, 255}, {1.0f, 255}}},
        {"settling, then fading", {{1.12f, 255}, {1.0f, 255}, {1.0f, 128}}},
    };
    ImageResource* sheet = Sheet(1);
    // Opaque red on the left, half-clear blue on the right, a clear border:
    // a picture with its own alpha, as the big texts are.
    Color clear(0, 0, 0, 0);
    Color red(255, 0, 0, 255);
    Color blue(0, 0, 255, 128);
    sheet->Clear(clear);
    sheet->FillRect(Rectangle(1, 1, 4, 8), red);
    sheet->FillRect(Rectangle(5, 1, 4, 8), blue);
    const auto make = [&]() {
        auto* m = new CastMemberImage(&cast, 15, 15, 1, sheet, 0, 0);
        m->UseSmoothing(true);
        m->SetDropShadow(3, 3, Color(0, 0, 0, 255), 80);
        return m;
    };
    const auto paint = [](CastMemberImage* m) {
        Canvas screen(40, 40, Canvas::FileFormat());
        screen.Clear(Color(200, 200, 200, 255));
        Rectangle all(0, 0, 40, 40);
        m->Paint(&screen, &all);
        return Pixels(screen);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CastMemberImage* stepped = make();
        // As the animation steps them: each only when it changes.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (i == 0 || s.scale != c.steps[i - 1].scale)
                stepped->SetScale(s.scale, s.scale);
            if (i == 0 || s.alpha != c.steps[i - 1].alpha)
                stepped->SetAlpha(s.alpha);
            paint(stepped);
        }
        CastMemberImage* fresh = make();
        fresh->SetScale(c.steps.back().scale, c.steps.back().scale);
        fresh->SetAlpha(c.steps.back().alpha);
        EXPECT_EQ(paint(stepped), paint(fresh));
        if (c.steps.back().scale != 1.0f || c.steps.back().alpha != 255) {
            EXPECT_NE(paint(fresh), paint(make())) << "the last step paints as a plain member";
        }
        cast.DestroyCastMembers();
    }
}

namespace {

// An image member that counts the zooms it makes.
class CountingZooms : public CastMemberImage {
public:
    using CastMemberImage::CastMemberImage;
    SDL_Surface* CreateScaledSurface(float rotation, float x, float y, bool smoothing) override
    {
        ++zooms;
        return CastMemberImage::CreateScaledSurface(rotation, x, y, smoothing);
    }
    int zooms = 0;
};

// A sheet of three frames with their own alpha, each painted apart: an
// opaque block and a half-clear one, in colours of the frame's own.
void PaintFrames(ImageResource* sheet)
{
    sheet->Clear(Color(0, 0, 0, 0));
    const Color colours[] = {Color(255, 0, 0, 255), Color(0, 255, 0, 255), Color(0, 0, 255, 255)};
    for (int f = 0; f < 3; ++f) {
        sheet->FillRect(Rectangle(short(f * 10 + 1), 1, 4, 8), colours[f]);
        sheet->FillRect(Rectangle(short(f * 10 + 5), 1, 4, 8), Color(255, 255, 255, 128));
    }
}

}  // namespace

// The awarded piece's shine fades as it shrinks and turns through its loop's
// frames: however the fade, the scale and the frames meet in a pass, the
// member is zoomed at most once a pass and paints what a new member given
// only that pass's frame, scale and alpha paints. A zoom again at the same
// size is made in the pixels of the one it replaces.
TEST_F(ImageMemberTest, AMemberFadingScalingAndLoopingIsZoomedOnceAPassAndPaintsThatPass)
{
    struct Case {
        const char* what;
        bool fades, scales, loops;
        bool hidesAtTheFadesEnd;
    };
    const Case cases[] = {
        {"fading while it shrinks (the shine's flight)", true, true, true, false},
        {"fading while it shrinks, no loop", true, true, false, false},
        {"fading away and hidden while it grows", true, true, false, true},
        {"fading at one scale", true, false, false, false},
        {"shrinking alone", false, true, false, false},
        {"looping at one scale (the shine over the tree)", false, false, true, false},
    };
    ImageResource* sheet = Sheet(3);
    PaintFrames(sheet);
    const auto make = [&](auto* m) {
        m->UseSmoothing(true);
        m->SetScale(2.0f, 2.0f);
        return m;
    };
    const auto paint = [](CastMemberImage* m) {
        Canvas screen(60, 60, Canvas::FileFormat());
        screen.Clear(Color(200, 200, 200, 255));
        Rectangle all(0, 0, 60, 60);
        if (m->IsVisible())
            m->Paint(&screen, &all);
        return Pixels(screen);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* m = make(new CountingZooms(&cast, 20, 20, 1, sheet, 0, 0));
        m->Show();
        m->Animate(0);
        if (c.fades) {
            if (c.hidesAtTheFadesEnd)
                m->FadeHide(200, nullptr);
            else
                m->FadeOut(30, 200, nullptr);
        }
        if (c.scales)
            m->ScaleTo(c.hidesAtTheFadesEnd ? 2.5f : 0.5f, 300, nullptr);
        if (c.loops)
            m->Loop(30);
        SDL_Surface* lastZoom = m->GetScaledSurface();
        int reused = 0;
        for (unsigned t = 10; t <= 320; t += 10) {
            const int before = m->zooms;
            const int sizeBefore = m->GetScaledWidth();
            m->Animate(t);
            EXPECT_LE(m->zooms - before, 1) << "at " << t << " ms";
            if (m->GetScaledSurface() == lastZoom && m->zooms > before)
                ++reused;
            if (m->GetScaledWidth() == sizeBefore && m->zooms > before) {
                EXPECT_EQ(m->GetScaledSurface(), lastZoom) << "a zoom of the same size at " << t << " ms";
            }
            lastZoom = m->GetScaledSurface();
            auto* fresh = make(new CastMemberImage(&cast, 20, 20, 1, sheet, 0, 0));
            fresh->SetFrame(m->GetFrame(), 0);
            fresh->SetScale(m->GetScaleX(), m->GetScaleY());
            fresh->SetAlpha(m->GetAlpha());
            if (m->IsVisible())
                fresh->Show();
            EXPECT_EQ(paint(m), paint(fresh)) << "at " << t << " ms";
        }
        if (c.loops && !c.scales) {
            EXPECT_GT(reused, 0);
        }
        cast.DestroyCastMembers();
    }
}

// A member that changes its look to another sheet's frame (a plain square
// turning gold) shows that frame exactly as a member made over it would.
// Between opaque, unkeyed sheets of one frame size it draws the frame into
// the picture it has, making and freeing no surface; keyed, per-pixel or
// other-sized looks take a picture of their own as before.
TEST_F(ImageMemberTest, ALookTakenFromAnotherSheetPaintsAsANewMemberAndReusesAPlainPicture)
{
    struct Case {
        const char* what;
        bool keyed;          // the member keeps its colour key
        bool perPixelLook;   // the new look's sheet has its own alpha
        int lookSize;        // the new look's frame size
        bool reuses;
    } cases[] = {
        {"opaque to opaque", false, false, 10, true},
        {"keyed member", true, false, 10, false},
        {"per-pixel look", false, true, 10, false},
        {"larger look", false, false, 12, false},
    };
    const Color plain(10, 20, 30, 255), gold(200, 160, 40, 255), black(0, 0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* plainSheet = new ImageResource(3, 1, 10, 10, nullptr, false);
        plainSheet->Clear(plain);
        auto* goldSheet = new ImageResource(4, 1, c.lookSize, c.lookSize, c.perPixelLook ? Canvas::FileFormat() : nullptr, false);
        goldSheet->Clear(black);
        // Each frame of the look a colour of its own.
        for (int f = 0; f < 4; ++f)
            goldSheet->FillRect(Rectangle(short(f * c.lookSize), 0, short(c.lookSize), short(c.lookSize)),
                                Color(gold.GetR(), gold.GetG(), Uint8(gold.GetB() + 10 * f), 255));
        sheets.push_back(plainSheet);
        sheets.push_back(goldSheet);
        Image look(goldSheet, 2, 0, false, false);

        auto* m = new CastMemberImage(&cast, 5, 5, 1, plainSheet, 1, 0);
        m->UseTransparency(c.keyed);
        m->Show();
        // Held here as well, the old picture's surface cannot be freed and
        // come back at the same address as a new one.
        SDL_Surface* before = m->GetMySurface();
        ++before->refcount;
        m->SetImage(&look);
        m->UseTransparency(false);
        EXPECT_EQ(m->GetMySurface() == before, c.reuses);
        SDL_FreeSurface(before);

        auto* fresh = new CastMemberImage(&cast, &look, 5, 5, 1, false);
        fresh->UseTransparency(false);
        fresh->Show();
        EXPECT_EQ(m->GetW(), fresh->GetW());
        EXPECT_EQ(m->GetH(), fresh->GetH());
        EXPECT_EQ(m->GetFrame(), 2);
        auto paint = [](CastMemberImage* member) {
            Canvas screen(30, 30, Canvas::FileFormat());
            screen.Clear(Color(1, 2, 3, 255));
            Rectangle all(0, 0, 30, 30);
            member->Paint(&screen, &all);
            std::vector<std::vector<int>> pixels;
            for (int y = 0; y < 30; y += 3)
                for (int x = 0; x < 30; x += 3) pixels.push_back(Rgb(screen, x, y));
            return pixels;
        };
        EXPECT_EQ(paint(m), paint(fresh));
        // Its frames are the new sheet's from now on.
        m->SetFrame(0, 0);
        fresh->SetFrame(0, 0);
        EXPECT_EQ(paint(m), paint(fresh));
        cast.DestroyCastMembers();
    }
}
