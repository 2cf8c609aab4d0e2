#include <gtest/gtest.h>

#include "ScrollFixture.h"
#include "familytree/FamilyTreeSliderButton.h"
#include "stage/CastMemberImage.h"

using treetest::Recorder;

namespace {

class SliderTest : public treetest::ScrollTest {
protected:
    FamilyTreeSlider* Slider() { return tree->GetSlider(); }
    // A point inside a member.
    static int MidX(CastMember* m) { return m->GetX() + m->GetW() / 2; }
    static int MidY(CastMember* m) { return m->GetY() + m->GetH() / 2; }
};

}  // namespace

TEST_F(SliderTest, TheKnobRunsAlongItsTrackOrTheRangeConfiguredWithinIt)
{
    struct Row {
        const char16* range;   // knobRangeY, or null
        int top;
        int bottom;
    };
    const Row rows[] = {
        {nullptr, 20, 540},      // the whole track: 20 .. 20 + 560 - 40
        {u"44,516", 44, 516},
        {u"0,9999", 20, 540},    // never past the track
        {u"300,300", FamilyTreeSliderKnob::kNoRangeTop, FamilyTreeSliderKnob::kNoRangeBottom},
        {u"400,100", FamilyTreeSliderKnob::kNoRangeTop, FamilyTreeSliderKnob::kNoRangeBottom},
    };
    Picture(u"img_backingfull", 800, 1800);
    for (const Row& row : rows) {
        if (row.range)
            settings->Write(u"slider", u"knobRangeY", row.range);
        else
            settings->DeleteKey(u"slider", u"knobRangeY");
        tree = new FamilyTree(&host);
        EXPECT_EQ(Knob()->GetRangeTop(), row.top);
        EXPECT_EQ(Knob()->GetRangeBottom(), row.bottom);
        delete tree;
        tree = nullptr;
    }
}

TEST_F(SliderTest, ThePartsStandWhereTheSettingsPutThem)
{
    settings->Write(u"slider", u"priority", 119);
    settings->Write(u"slider", u"knobPosAdjustment", u"2,0");
    Build(1800);
    CastMemberImage* track = Slider()->GetTrack();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetX(), 770);
    EXPECT_EQ(track->GetY(), 20);
    EXPECT_EQ(track->GetPriority(), 119);
    EXPECT_EQ(track->GetID(), FamilyTreeSlider::kTrackId);
    // The buttons relative to the track.
    EXPECT_EQ(Slider()->GetUpButton()->GetX(), 770);
    EXPECT_EQ(Slider()->GetUpButton()->GetY(), 20);
    EXPECT_EQ(Slider()->GetDownButton()->GetY(), 556);
    EXPECT_EQ(Slider()->GetDownButton()->GetID(), FamilyTreeSlider::kDownButtonId);
    EXPECT_EQ(Slider()->GetUpButton()->GetID(), FamilyTreeSlider::kUpButtonId);
    EXPECT_EQ(Slider()->GetUpButton()->GetPriority(), 117);
    // Centred on the track and moved by the adjustment; then put at the
    // tree's scroll: the bottom of the tree shows, so the knob is at the
    // bottom of its range.
    EXPECT_EQ(Knob()->GetX(), 772);
    EXPECT_EQ(Knob()->GetY(), 516);
    EXPECT_EQ(Slider()->GetPercent(), 100.0f);
    EXPECT_EQ(Knob()->GetPriority(), 117);
    EXPECT_TRUE(tree->IsSliderKnobInputAllowed());
    // The knob maps the other way round from the tree.
    tree->ScrollToPercent(100);
    EXPECT_EQ(Knob()->GetY(), 44);
    EXPECT_EQ(Slider()->GetPercent(), 0.0f);
    tree->ScrollToPercent(25);
    EXPECT_EQ(Knob()->GetY(), 44 + 472 * 75 / 100);
}

TEST_F(SliderTest, WithoutATrackTheButtonsStandAsConfiguredAndTheKnobStaysPut)
{
    settings->DeleteKey(u"slider", u"img");
    settings->DeleteKey(u"slider", u"upBtnPos");
    settings->DeleteKey(u"slider", u"downBtnPos");
    Build(1800);
    EXPECT_EQ(Slider()->GetTrack(), nullptr);
    EXPECT_EQ(Slider()->GetDownButton()->GetX(), 6);
    EXPECT_EQ(Slider()->GetDownButton()->GetY(), 570);
    EXPECT_EQ(Slider()->GetUpButton()->GetY(), 12);
    ASSERT_NE(Knob(), nullptr);
    EXPECT_FALSE(Knob()->HasRange());
    const int y = Knob()->GetY();
    tree->ScrollToPercent(60);
    EXPECT_EQ(Knob()->GetY(), y);
}

TEST_F(SliderTest, WithoutAKnobImageThereIsNoKnob)
{
    settings->DeleteKey(u"slider", u"knobImg");
    Build(1800);
    EXPECT_EQ(Knob(), nullptr);
    EXPECT_EQ(Slider()->GetPercent(), 0.0f);
    Slider()->SetKnobPercent(30);
    tree->ScrollToPercent(40);
    EXPECT_EQ(tree->GetScrollPercent(), 40.0f);
    EXPECT_FALSE(tree->IsSliderKnobInputAllowed());
    // Still drawn and switched with the others.
    EXPECT_NE(Slider()->GetTrack(), nullptr);
    tree->HideAll();
    EXPECT_FALSE(Slider()->GetTrack()->IsVisible());
}

TEST_F(SliderTest, DraggingTheKnobScrollsTheTreeAndStopsAtTheEndsOfItsRange)
{
    Build(1800);
    Recorder listener;
    tree->AutoScrollToGeneration(6, &listener, 0);
    const int x = MidX(Knob());
    const int y = MidY(Knob());
    MainCast().MouseDown(x, y, 1);
    // Half way up: the tree is half way too.
    MainCast().MouseDrag(x, y - 236);
    EXPECT_EQ(Knob()->GetY(), 280);
    EXPECT_EQ(tree->GetScrollPercent(), 50.0f);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(listener.codes.size(), 1u);
    // The tree's own scroll does not pull the knob from under the pointer.
    tree->ScrollToPercent(10);
    EXPECT_EQ(Knob()->GetY(), 280);
    // Above the top of the range it stops there and the tree is at its top.
    MainCast().MouseDrag(x + 40, 0);
    EXPECT_EQ(Knob()->GetY(), 44);
    EXPECT_EQ(Knob()->GetX(), 770);
    EXPECT_EQ(tree->GetScrollPercent(), 100.0f);
    MainCast().MouseDrag(x, 599);
    EXPECT_EQ(Knob()->GetY(), 516);
    EXPECT_EQ(tree->GetScrollPercent(), 0.0f);
    MainCast().MouseUp(x, 599, 1);
    EXPECT_EQ(Knob()->GetPriority(), 117);
    // Let go, it follows the tree again.
    tree->ScrollToPercent(100);
    tree->ScrollToPercent(50);
    EXPECT_EQ(Knob()->GetY(), 280);
}

TEST_F(SliderTest, AClickOnTheTrackCentresTheKnobThere)
{
    Build(1800);
    tree->ScrollToPercent(100);
    Recorder listener;
    tree->AutoScrollToGeneration(6, &listener, 0);
    // Below the knob: it centres on the click and the tree follows.
    MainCast().MouseDown(780, 300, 1);
    MainCast().MouseUp(780, 300, 1);
    EXPECT_EQ(Knob()->GetY(), 280);
    EXPECT_EQ(tree->GetScrollPercent(), 50.0f);
    EXPECT_EQ(listener.codes.size(), 1u);
    // Near the end of the track it stops at the end of its range.
    MainCast().MouseDown(780, 550, 1);
    MainCast().MouseUp(780, 550, 1);
    EXPECT_EQ(Knob()->GetY(), 516);
    EXPECT_EQ(tree->GetScrollPercent(), 0.0f);
}

TEST_F(SliderTest, HoldingAButtonScrollsTheTreeUntilItIsLetGoOrLeft)
{
    Build(1800);
    FamilyTreeSliderButton* up = Slider()->GetUpButton();
    FamilyTreeSliderButton* down = Slider()->GetDownButton();
    // At the bottom the down button starts nothing; nor does it move the
    // knob by itself.
    MainCast().MouseDown(MidX(down), MidY(down), 1);
    EXPECT_FALSE(tree->IsAutoScrolling());
    MainCast().MouseUp(MidX(down), MidY(down), 1);
    EXPECT_EQ(Knob()->GetY(), 516);
    // The up button scrolls on its own while it is held.
    stagetest::Ticks() = 100;
    MainCast().MouseDown(MidX(up), MidY(up), 1);
    EXPECT_TRUE(tree->IsAutoScrolling());
    EXPECT_EQ(tree->GetAutoScroll()->GetEndValue(), 100.0f);
    EXPECT_EQ(up->GetPressPercent(), 100.0f);
    Step(100);
    Step(400);
    Step(3000);
    const int held = tree->GetTreeTop();
    EXPECT_GT(held, -1200);
    EXPECT_LT(Knob()->GetY(), 516);
    MainCast().MouseUp(MidX(up), MidY(up), 1);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(up->GetPressPercent(), FamilyTreeSliderButton::kNoScroll);
    Step(3100);
    EXPECT_EQ(tree->GetTreeTop(), held);
    // Leaving the button while it is held stops the scroll as well.
    MainCast().MouseDown(MidX(down), MidY(down), 1);
    EXPECT_TRUE(tree->IsAutoScrolling());
    MainCast().MouseDrag(100, 100);
    EXPECT_FALSE(tree->IsAutoScrolling());
    MainCast().MouseUp(100, 100, 1);
}

// Clicks on the buttons as a hand makes them (a press, a few frames, the
// release) from a place between two whole percents of a tree as tall as the
// game's: every frame moves the tree the way the button points or not at
// all, never back against it, and five clicks each way move it that way.
TEST_F(SliderTest, EveryClickOfAButtonMovesTheTreeOnlyTheWayItPoints)
{
    Build(2700);
    tree->ScrollBy(0, -1000 - tree->GetTreeTop(), nullptr);
    ASSERT_EQ(tree->GetTreeTop(), -1000);
    struct Row {
        const char* what;
        FamilyTreeSliderButton* button;
        int sign;   // the way the tree's position goes: down is towards its bottom
    } rows[] = {
        {"down", Slider()->GetDownButton(), -1},
        {"up", Slider()->GetUpButton(), +1},
    };
    unsigned t = 1000;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int start = tree->GetTreeTop();
        for (int click = 0; click < 5; ++click) {
            stagetest::Ticks() = t;
            MainCast().MouseDown(MidX(row.button), MidY(row.button), 1);
            ASSERT_TRUE(tree->IsAutoScrolling());
            int last = tree->GetTreeTop();
            for (int frame = 0; frame < 10; ++frame) {
                Step(t += 16);
                EXPECT_GE((tree->GetTreeTop() - last) * row.sign, 0) << "click " << click << ", frame " << frame;
                last = tree->GetTreeTop();
            }
            MainCast().MouseUp(MidX(row.button), MidY(row.button), 1);
            Step(t += 16);
            EXPECT_EQ(tree->GetTreeTop(), last);
            t += 200;
        }
        EXPECT_GT((tree->GetTreeTop() - start) * row.sign, 0);
    }
}

// A click let go before the next frame (as quick as a hand's) steps the
// tree by the configured pixels the way the button points; at an end it
// steps no farther than the end, and a step far off is held to a few screens.
TEST_F(SliderTest, AQuickClickOfAButtonStepsTheTreeByTheConfiguredStep)
{
    struct Row {
        const char* what;
        const char16* step;
        bool down;
        int from;   // the tree's position before the click
        int after;  // and after it
    } rows[] = {
        {"up from the middle", u"100", false, -1000, -900},
        {"down from the middle", u"100", true, -1000, -1100},
        {"up, near the top", u"100", false, -40, 0},
        {"down, near the foot", u"100", true, -1150, -1200},
        {"a step far off", u"99999", false, -1200, 0},
        {"no step configured", u"0", false, -1000, -1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        settings->Write(u"slider", u"buttonStep", row.step);
        Build(1800);
        ASSERT_EQ(tree->GetScrollMin(), -1200);
        tree->ScrollBy(0, row.from - tree->GetTreeTop(), nullptr);
        FamilyTreeSliderButton* button = row.down ? Slider()->GetDownButton() : Slider()->GetUpButton();
        MainCast().MouseDown(MidX(button), MidY(button), 1);
        MainCast().MouseUp(MidX(button), MidY(button), 1);
        EXPECT_FALSE(tree->IsAutoScrolling());
        EXPECT_EQ(tree->GetTreeTop(), row.after);
        delete tree;
        tree = nullptr;
    }
}

TEST_F(SliderTest, TheSliderFadesInAndOutWithAllItsParts)
{
    Build(1800);
    Slider()->Hide();
    for (CastMember* part : Slider()->GetParts())
        EXPECT_FALSE(part->IsVisible());
    Frame(10);
    Slider()->FadeIn(300);
    for (CastMember* part : Slider()->GetParts()) {
        EXPECT_TRUE(part->IsVisible());
        EXPECT_EQ(part->GetAlpha(), 0);
    }
    Frame(400);
    for (CastMember* part : Slider()->GetParts())
        EXPECT_EQ(part->GetAlpha(), 255);
    Slider()->FadeOut();
    Frame(800);
    Frame(1500);
    for (CastMember* part : Slider()->GetParts())
        EXPECT_FALSE(part->IsVisible());
    tree->AllowInput(false);
    for (CastMember* part : Slider()->GetParts())
        EXPECT_FALSE(part->AllowInput());
}
