/*
 * Checks the transforms a cast member applies to its picture: turns, bends and colour changes,
 * picked by a type number and linked in a chain. The first tests set them up directly and move the
 * clock by hand, then compare degrees, limits, targets and end cues, and finally pixels of the
 * resulting surfaces. The last two write the same requests as animation script text and let the
 * animation run them. Looking up a transform with second argument 0 creates nothing, while 1
 * creates it on first use, so tests pass 1 before relying on one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnimationFixture.h"
#include "core/SDL_VideoWrapper.h"
#include "stage/Image.h"
#include "stage/ImageTransformCenterPoint.h"
#include "stage/ImageTransformColor.h"
#include "stage/ImageTransformCornerBend.h"
#include "stage/ImageTransformZ.h"

using animtest::AnimationTest;
using animtest::Probe;

namespace {

// Gives each test a visible member over a sheet filled with one opaque colour, 0xFF336699, so that
// a pixel check knows what an untouched picture holds.
class ImageTransformTest : public AnimationTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the sheet filled on the next line comes
        // from it.
        AnimationTest::SetUp();
        SDL_FillRect(sheet->GetSurface(), nullptr, 0xFF336699);
        member = new CastMemberImage(&cast, 0, 0, 1, sheet, 0, 0);
        member->Show();
    }
    // The member's clock at t, one frame.
    void At(unsigned t) { cast.Animate(t, false, 0); }

    CastMemberImage* member = nullptr;
    stagetest::CueLog cues;
};

// The further sections are joined straight on to the text of state 1, so state1 must end with a
// line break or the next section header would run into its last line.
std::string WithState1(const std::string& state1, const std::string& others = "")
{
    return "[Init]\nImage=SHEET\nMove=0,0\nFirstState=1\n[State1]\n" + state1 + others;
}

}  // namespace

TEST_F(ImageTransformTest, TypeNumbersChooseTheClassAndLookupsCreateNothing)
{
    // A type that was never used reads as zero everywhere, and stopping it does nothing. The
    // lookup with 0 afterwards proves that none of these calls created a transform.
    EXPECT_EQ(member->GetTransformDegree(5), 0.0f);
    EXPECT_EQ(member->GetTransformMills(5), 0);
    EXPECT_EQ(member->GetTransformIncrement(5), 0.0f);
    member->StopTransform(5, true);
    EXPECT_EQ(member->GetImageTransform(5, 0), nullptr);

    // The cases sit on the edges of the ranges: up to 4 is a Z transform, 5 to 7 a centre point, 8
    // to 11 a corner bend, 12 and above a colour. Numbers outside the usual range, such as -3 and
    // 40, still get the class at their end.
    struct Case {
        int type;
        const char16* name;
    } cases[] = {{-3, u"ImageTransformZ"},           {1, u"ImageTransformZ"},
                 {4, u"ImageTransformZ"},            {5, u"ImageTransformCenterPoint"},
                 {7, u"ImageTransformCenterPoint"},  {8, u"ImageTransformCornerBend"},
                 {11, u"ImageTransformCornerBend"},  {12, u"ImageTransformColor"},
                 {17, u"ImageTransformColor"},       {40, u"ImageTransformColor"}};
    for (const Case& c : cases) {
        ImageTransform* t = member->GetImageTransform(c.type, 1);
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_EQ(t->GetName(), c.name) << c.type;
        // A second request must return the same object, or degrees and timers set earlier would be
        // lost.
        EXPECT_EQ(member->GetImageTransform(c.type, 1), t) << "one transform per type";
    }
    // The cast relies on the loop above having created type 17 as a colour transform. The fade
    // begins at 256, which is opaque, and counts down to 1.
    auto* fade = static_cast<ImageTransformColor*>(member->GetImageTransform(17, 0));
    EXPECT_EQ(fade->GetModulus(), 256);
    EXPECT_EQ(fade->GetDegree(), 256.0f);
    EXPECT_EQ(fade->GetMinimum(), 1.0f);
    ImageTransform* bend = member->GetImageTransform(8, 0);
    EXPECT_EQ(bend->GetMaximum(), 98.0f);
    EXPECT_FALSE(bend->GetWrap());
    // Slot 3 keeps its value; index 10 lies outside the presets, so the value is dropped and reads
    // back as 0.
    bend->SetPreset(3, 7);
    bend->SetPreset(10, 9);
    bend->SetPreset(-1, 9);
    EXPECT_EQ(bend->GetPreset(3), 7);
    EXPECT_EQ(bend->GetPreset(10), 0);
}

TEST_F(ImageTransformTest, PerpetualRunsWrapAndBounceAtTheirLimits)
{
    // A bounce mirrors the overshoot and turns the increment round: 90 + 10 is 100, two past 98,
    // so the degree becomes 96 and the increment -10. A wrap shifts by 360 and keeps the
    // increment: 350 + 30 gives 20.
    struct Case {
        int type;
        float start, increment;
        float degree, nextIncrement;
    } cases[] = {
        {5, 90, 10, 96, -10},    // bounces off 98
        {5, 5, -10, 5, 10},      // bounces off 0
        {0, 350, 30, 20, 30},    // wraps past 360
        {0, 10, -30, 340, -30},  // wraps below 0
        {0, 330, 30, 360, 30},   // the maximum itself is inside
    };
    // The clock runs on across the cases and is never set back, since the same member and its
    // transforms serve them all.
    unsigned now = 0;
    for (const Case& c : cases) {
        member->GetImageTransform(c.type, 1)->SetDegree(c.start, 0);
        member->Transform(c.type, c.increment, 10, 0);
        // Half the interval of 10 has passed, so no step may have been taken yet.
        At(now + 5);
        EXPECT_EQ(member->GetTransformDegree(c.type), c.start) << "not yet due";
        now += 10;
        At(now);
        EXPECT_EQ(member->GetTransformDegree(c.type), c.degree) << c.type << " from " << c.start;
        EXPECT_EQ(member->GetTransformIncrement(c.type), c.nextIncrement);
        member->StopTransform(c.type, false);
        EXPECT_FALSE(member->GetImageTransform(c.type, 0)->IsActive());
    }
}

TEST_F(ImageTransformTest, PerpetualWrapWithMaximumNotAboveMinimumNeverHangs)
{
    ImageTransform* t = member->GetImageTransform(0, 1);
    // Neither call changes what this transform reports: the limits still read 0 and 360
    // afterwards.
    t->SetLimits(10, 10, true, true);
    t->SetLimits(0, 100, true, true);
    EXPECT_EQ(t->GetMaximum(), 360.0f);
    EXPECT_EQ(t->GetMinimum(), 0.0f);
    // A degree far past the limits wraps by remainder in one step, even
    // where subtracting the range would no longer change a float.
    t->SetDegree(1.0e10f, 0);
    // Near 1.0e10 neighbouring floats lie 1024 apart, so taking away 360 rounds back to the same
    // number, and a loop subtracting the range would never end.
    member->Transform(0, 45, 1, 0);
    At(2);
    EXPECT_GE(t->GetDegree(), 0.0f);
    EXPECT_LE(t->GetDegree(), 360.0f);
}

TEST_F(ImageTransformTest, StopAtRestRunsOnUntilWithinOneStepOfZero)
{
    ImageTransform* t = member->GetImageTransform(0, 1);
    t->SetDegree(100, 0);
    member->Transform(0, -15, 10, 0);
    // With true the transform is not halted at once but keeps stepping towards zero; with false,
    // as in the test above, it stops where it is.
    member->StopTransform(0, true);
    unsigned now = 0;
    int steps = 0;
    // The limit of 50 steps ends the loop even if the transform never comes to rest.
    while (t->IsActive() && steps < 50) {
        now += 10;
        At(now);
        ++steps;
    }
    // The sixth step reaches 10, which is less than one step of 15 from zero, so in that same step
    // the degree is set to 0 and the transform ends.
    EXPECT_EQ(steps, 6);  // 85, 70, 55, 40, 25, 10, then rest
    EXPECT_EQ(t->GetDegree(), 0.0f);
}

TEST_F(ImageTransformTest, TransformToNegatesTurnTargetsAndCuesAtTheEnd)
{
    // The clock is at 1 when the run begins, so a run of 1000 ends at 1001 and its middle is at
    // 501.
    At(1);
    member->TransformTo(1, 90, 1000, &cues, 0);
    ImageTransform* t = member->GetImageTransform(1, 0);
    // The turn is kept with its sign reversed: a request for 90 becomes a target of -90,
    // approached in steps of -1.
    EXPECT_EQ(t->GetTarget(), -90.0f);
    EXPECT_EQ(t->GetIncrement(), -1.0f);
    At(501);
    EXPECT_NEAR(t->GetDegree(), -45.0f, 0.5f);
    EXPECT_EQ(cues.Count(15), 0);
    At(1001);
    EXPECT_EQ(t->GetDegree(), -90.0f);
    EXPECT_FALSE(t->IsActive());
    ASSERT_EQ(cues.Count(15), 1);
    At(1500);
    // Time goes on after the end, and the cue must not be sent a second time.
    EXPECT_EQ(cues.Count(15), 1);
}

TEST_F(ImageTransformTest, TheFadeStartsOpaqueAndEndsFullyTransparent)
{
    At(1);
    member->TransformTo(17, 1, 500, &cues, 0);
    // Unlike the turn above, the fade keeps its target as given, without a change of sign.
    EXPECT_EQ(member->GetImageTransform(17, 0)->GetTarget(), 1.0f);
    At(251);  // half-way: degree 128, alpha x 127 / 255
    ASSERT_NE(member->GetScaledSurface(), nullptr);
    EXPECT_EQ(Canvas::GetPixel(member->GetScaledSurface(), 5, 5).GetA(), 127);
    At(501);
    EXPECT_EQ(cues.Count(15), 1);
    ASSERT_NE(member->GetScaledSurface(), nullptr);
    // The lowest degree is 1, not 0, and it must already give alpha 0, or a faint picture would
    // remain at the end.
    EXPECT_EQ(Canvas::GetPixel(member->GetScaledSurface(), 5, 5).GetA(), 0);
}

TEST_F(ImageTransformTest, EachPassOfTheChainAppliesOnlyItsOwnTransforms)
{
    member->GetImageTransform(2, 1)->SetDegree(60, 0);
    member->GetImageTransform(13, 1)->SetDegree(50, 1);
    // Type 2 was created first and heads the chain, so one call on it also reaches type 13. The
    // second argument of Transform chooses the pass: 0 for the turn, 1 for the colour.
    ImageTransform* root = member->GetImageTransform(2, 0);
    SDL_Surface* s = member->GetImage()->GetCanvas()->GetSurface();
    // The result is a new surface the caller must free. When nothing applies, Transform returns
    // its input instead, so the check that the two differ also keeps the member's own picture from
    // being freed below.
    SDL_Surface* turned = root->Transform(s, 0);
    ASSERT_NE(turned, s);
    // Turned by 60 degrees the card is narrower: its left columns are clear,
    // its middle keeps its colour.
    EXPECT_EQ(Canvas::GetPixel(turned, 2, 5).GetA(), 0);
    // The red part is still 0x33, so the colour change did not slip into the first pass.
    EXPECT_EQ(Canvas::GetPixel(turned, 10, 5).GetR(), 0x33);
    SDL_Surface* toned = root->Transform(s, 1);
    ASSERT_NE(toned, s);
    EXPECT_EQ(toned->h, s->h);
    // The first pixel of a picture is never toned, so look at another one
    // after giving it a colour of its own.
    SDL_VideoWrapper::SDL_FreeSurface(toned);
    Color red(255, 0, 0, 255);
    Canvas::SetPixel(s, 3, 3, red);
    toned = root->Transform(s, 1);
    EXPECT_EQ(Canvas::GetPixel(toned, 3, 3).GetR(), 170);
    SDL_VideoWrapper::SDL_FreeSurface(toned);
    SDL_VideoWrapper::SDL_FreeSurface(turned);
}

TEST_F(ImageTransformTest, AmountsThatComeToZeroLeaveThePicture)
{
    SDL_Surface* s = member->GetImage()->GetCanvas()->GetSurface();
    // At these degrees there is no visible change, so the very same surface must come back rather
    // than a copy; a caller tells from the pointer whether there is anything to free.
    for (float degree : {0.0f, 100.0f, 200.0f}) {
        member->GetImageTransform(6, 1)->SetDegree(degree, 0);
        EXPECT_EQ(member->GetImageTransform(6, 0)->Transform(s, 0), s) << degree;
    }
    member->GetImageTransform(17, 1)->SetDegree(256, 0);
    EXPECT_EQ(member->GetImageTransform(17, 0)->Transform(s, 0), s);
    // Degree 40 gives the transform real work, so the null surface is not let through merely
    // because the amount is zero.
    member->GetImageTransform(6, 0)->SetDegree(40, 0);
    EXPECT_EQ(member->GetImageTransform(6, 0)->Transform(nullptr, 0), nullptr);
}

TEST_F(ImageTransformTest, TheBackPictureShowsWhileATurnIsPastNinety)
{
    auto* backSheet = new ImageResource(1, 1, 20, 10, Canvas::FileFormat(), false);
    SDL_FillRect(backSheet->GetSurface(), nullptr, 0xFFFF0000);
    // The test deletes neither the image nor its sheet: the image goes to the member, and the
    // third flag lets the sheet go with the image.
    member->SetBackImage(new Image(backSheet, 0, 0, true, false));
    ImageTransform* t = member->GetImageTransform(1, 1);
    struct Case {
        float degree;
        bool back;
    } cases[] = {{45, false}, {90, false}, {91, true}, {270, true}, {271, false}, {-180, true}};
    // The back shows from just above 90 up to and including 270, and for a negative turn as well:
    // -180 shows the back. At exactly 90 the front is still used.
    for (const Case& c : cases) {
        member->SetTransform(1, c.degree, 0);
        EXPECT_EQ(t->UseBack(), c.back) << c.degree;
    }
    member->SetTransform(1, 180, 0);
    ASSERT_NE(member->GetScaledSurface(), nullptr);
    const SDL_Surface* shown = member->GetScaledSurface();
    // Front and back are told apart by red: 255 on the back sheet, 0x33 on the front. Both are
    // filled evenly, so mirroring cannot affect the pixel read.
    EXPECT_EQ(Canvas::GetPixel(const_cast<SDL_Surface*>(shown), 10, 5).GetR(), 255);
}

TEST_F(AnimationTest, TransformKeywordChains)
{
    // The number ending a keyword is a slot in the script, not the type; without a TransformType
    // line the slot has type 0. Each entry gives the text, the time to run to and the check to
    // make then.
    struct Case {
        const char* state1;
        unsigned runTo;
        std::function<void(Probe*)> check;
    } cases[] = {
        {"TransformDegree1=30\nTransformType1=9\n", 5,
         [](Probe* m) {
             // The degree stands before the type in the text and still lands on type 9, so the
             // order of the two lines does not matter.
             ImageTransform* t = m->GetImageTransform(9, 0);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->GetName(), u"ImageTransformCornerBend");
             EXPECT_EQ(t->GetDegree(), 30.0f);
             EXPECT_NE(m->GetScaledSurface(), nullptr);
         }},
        {"Transform1=5\nTransform2=3\nTransformType1=0\nTransformType2=12\nTransformTime2=7\n", 5,
         [](Probe* m) {
             ASSERT_NE(m->GetImageTransform(0, 0), nullptr);
             ASSERT_NE(m->GetImageTransform(12, 0), nullptr);
             // Slots 1 and 2 become neighbours in the chain, with type 12 as the son of type 0.
             EXPECT_EQ(m->GetImageTransform(0, 0)->GetSon(), m->GetImageTransform(12, 0));
             EXPECT_TRUE(m->GetImageTransform(12, 0)->IsPerpetual());
             EXPECT_EQ(m->GetTransformMills(12), 7);
         }},
        {"Transform1=5\nTransform3=5\nTransformType3=12\n", 5,
         [](Probe* m) {
             // Slot 2 is absent, so the chain ends there and slot 3 creates nothing.
             EXPECT_NE(m->GetImageTransform(0, 0), nullptr);
             EXPECT_EQ(m->GetImageTransform(12, 0), nullptr);
         }},
        {"TransformMax1=45.7\n", 5,
         [](Probe* m) {
             ImageTransform* t = m->GetImageTransform(0, 0);
             ASSERT_NE(t, nullptr);
             // The limit is cut to a whole number, 45.7 to 45, without rounding up.
             EXPECT_EQ(t->GetMaximum(), 45.0f);
             EXPECT_EQ(t->GetMinimum(), 0.0f);
             EXPECT_TRUE(t->GetWrap());
         }},
        {"Transform1=5\nTransformStop1=0\nTransformStop2=1\n", 5,
         [](Probe* m) { EXPECT_TRUE(m->GetImageTransform(0, 0)->IsActive()); }},
        {"Transform1=5\nTransformStop1=1\nTransformStopUpright1=0\n", 5,
         [](Probe* m) { EXPECT_FALSE(m->GetImageTransform(0, 0)->IsActive()); }},
        {"TransformTo1=40\nTransformType1=6\nTransformToTime1=50\n", 100,
         [](Probe* m) { EXPECT_EQ(m->GetTransformDegree(6), -40.0f); }},
    };
    for (const Case& c : cases) {
        Probe* m = Start(WithState1(c.state1));
        Run(1, c.runTo);
        // The check has to come before the members are destroyed, since m points at one of them.
        // Clearing them gives the next case an empty cast.
        c.check(m);
        cast.DestroyCastMembers();
    }
}

TEST_F(AnimationTest, TransformToRelWithACueMovesTheAnimationOn)
{
    Probe* m = Start(WithState1("TransformToRel1=10\nTransformToCue1=1\nTransformToTime1=100\n", "[State2]\n"));
    Run(1, 50);
    ASSERT_NE(m->GetImageTransform(0, 0), nullptr);
    // Starting from degree 0, the relative 10 is reversed like other turns and gives a target of
    // -10.
    EXPECT_EQ(m->GetImageTransform(0, 0)->GetTarget(), -10.0f);
    EXPECT_EQ(States(m), std::vector<int>({1}));
    // The transform takes 100, so state 1 is still running at 50, and its end cue has moved the
    // animation to state 2 by 200.
    Run(51, 200);
    EXPECT_EQ(States(m), std::vector<int>({1, 2}));
}
