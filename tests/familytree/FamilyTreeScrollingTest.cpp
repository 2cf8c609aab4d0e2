#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../core/AudioFixture.h"
#include "ScrollFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeSlider.h"
#include "familytree/FamilyTreeSliderKnob.h"
#include "familytree/TTValue.h"
#include "core/NextChange.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"

using treetest::Recorder;
using treetest::ScrollTest;

// ---------------------------------------------------------------- the range

TEST_F(ScrollTest, ATallBackingScrollsFromItsBottomToItsTop)
{
    Build(1800);
    EXPECT_EQ(tree->GetScrollMax(), 0);
    EXPECT_EQ(tree->GetScrollMin(), -1200);
    // The tree starts with its bottom on screen.
    EXPECT_EQ(tree->GetTreeTop(), -1200);
    EXPECT_EQ(tree->GetScrollPercent(), 0.0f);
    const int cardY = Root()->GetY();
    tree->ScrollToPercent(50);
    EXPECT_EQ(tree->GetTreeTop(), -600);
    EXPECT_EQ(tree->GetScrollPercent(), 50.0f);
    EXPECT_EQ(tree->GetBacking()->GetY(), -600);
    EXPECT_EQ(Root()->GetY(), cardY + 600);
    tree->ScrollToPercent(0);
    // One step of the whole range, and nothing more when asked again.
    tree->ScrollToPercent(100);
    EXPECT_EQ(tree->GetTreeTop(), 0);
    EXPECT_EQ(Root()->GetY(), cardY + 1200);
    tree->ScrollToPercent(100);
    EXPECT_EQ(Root()->GetY(), cardY + 1200);
    EXPECT_TRUE(tree->CanScrollBy(-1200));
    EXPECT_FALSE(tree->CanScrollBy(-1201));
    EXPECT_FALSE(tree->CanScrollBy(1));
}

TEST_F(ScrollTest, ABackingAsTallAsTheScreenCannotScrollAndDividesByNothing)
{
    Build(600);
    EXPECT_EQ(tree->GetScrollMin(), 0);
    EXPECT_EQ(tree->GetScrollMax(), 0);
    // All of the tree shows: it stands at its top.
    EXPECT_EQ(tree->GetScrollPercent(), 100.0f);
    EXPECT_TRUE(tree->CanScrollBy(0));
    EXPECT_FALSE(tree->CanScrollBy(1));
    EXPECT_FALSE(tree->CanScrollBy(-1));
    tree->ScrollToPercent(0);
    EXPECT_EQ(tree->GetTreeTop(), 0);
    // An automatic scroll goes nowhere, but its listener still hears the end.
    Recorder listener;
    TTValue* tween = tree->AutoScrollToGeneration(5, &listener, 0);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->GetEndValue(), 100.0f);
    EXPECT_EQ(tween->GetDuration(), 500u);
    Step(100);
    Step(700);
    EXPECT_EQ(listener.codes, std::vector<int>{CUE_MOVE_ENDED});
    EXPECT_EQ(tree->GetTreeTop(), 0);
}

// ---------------------------------------------------------------- moving everything

TEST_F(ScrollTest, AStepMovesTheCardsAndLeavesAndTheBackingOnlyUpAndDown)
{
    Build(1800);
    const int cardX = Root()->GetX();
    const int cardY = Root()->GetY();
    CastMemberImage* leaf = tree->GetLeaves().front();
    leaf->Move(300, 300, true);   // falling
    tree->ScrollBy(5, 40, nullptr);
    EXPECT_EQ(Root()->GetX(), cardX + 5);
    EXPECT_EQ(Root()->GetY(), cardY + 40);
    EXPECT_EQ(leaf->GetX(), 305);
    EXPECT_EQ(leaf->GetY(), 340);
    EXPECT_EQ(tree->GetBacking()->GetX(), 0);
    EXPECT_EQ(tree->GetBacking()->GetY(), -1160);
    EXPECT_EQ(tree->GetTreeLeft(), 5);
    // A parked leaf waits where it is, so that it can still fall.
    CastMemberImage* parked = tree->GetLeaves().back();
    EXPECT_EQ(parked->GetY(), FamilyTree::kLeafParkY);
    // The member being dragged is left where its drag put it.
    tree->ScrollBy(0, 10, Root());
    EXPECT_EQ(Root()->GetY(), cardY + 40);
    EXPECT_EQ(tree->GetBacking()->GetY(), -1150);
}

TEST_F(ScrollTest, WhileACardIsZoomedItsBoardPreviewsGoWithEveryStep)
{
    struct PreviewHost : public treetest::FakeHost {
        CastMember* FindBoardMember(const wstring16& name) override { return name == u"a1" ? preview : nullptr; }
        int GetScreenState() override { return kTreeIdle; }
        CastMember* preview = nullptr;
    };
    ConfigFile* ada = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"Ada"));
    ada->Write(u"orbelboards", u"boardName1", u"a1");
    ada->Write(u"orbelboards", u"boardName2", u"a2");
    Picture(u"img_backingfull", 800, 1800);
    Picture(u"img_preview", 100, 80);
    PreviewHost previews;
    previews.app = host.app;
    previews.cast = host.cast;
    previews.player = host.player;
    previews.preview = new CastMemberImage(&MainCast(), u"img_preview", 100, 100, 50, false);
    tree = new FamilyTree(&previews);
    tree->OnNodeClicked(Root());
    ASSERT_EQ(tree->GetSelectedNode(), Root());
    const int cardY = Root()->GetY();
    // The zoomed card dragged about takes its previews along; the tree stays.
    tree->ScrollBy(3, 7, Root());
    EXPECT_EQ(previews.preview->GetX(), 103);
    EXPECT_EQ(previews.preview->GetY(), 107);
    EXPECT_EQ(tree->GetTreeTop(), -1200);
    EXPECT_EQ(tree->GetChosenBoardHomeY(), -10000 + 7);
    // Any other step moves the tree, the card and the previews.
    tree->ScrollBy(0, 20, nullptr);
    EXPECT_EQ(previews.preview->GetY(), 127);
    EXPECT_EQ(Root()->GetY(), cardY + 20);
    EXPECT_EQ(tree->GetTreeTop(), -1180);
    delete tree;
    tree = nullptr;
}

TEST_F(ScrollTest, DraggingTheBackingAStripOrAStripButtonScrollsTheTreeWithinItsRange)
{
    Build(1800);
    tree->AllowNodesInput(false);
    struct Row {
        const char* what;
        CastMember* member;
        bool stopsAutoScroll;
    };
    auto* strip = new FamilyTreeGenerationStrip(u"img_strip", tree, &MainCast());
    strip->Move(20, 300, true);
    strip->AllowInput(true);
    strip->AllowDragging(true);
    auto* button = new FamilyTreeButton(&MainCast(), u"img_button", 20, 400, tree);
    button->AllowInput(true);
    button->AllowDragging(true);
    const Row rows[] = {
        {"backing", tree->GetBacking(), true},
        {"strip", strip, false},
        {"button", button, false},
    };
    for (const Row& row : rows) {
        tree->ScrollToPercent(0);
        const int x = row.member->GetX() + 10;
        const int y = std::max(row.member->GetY(), 0) + 10;
        const int memberY = row.member->GetY();
        const int cardY = Root()->GetY();
        Recorder listener;
        tree->AutoScrollToGeneration(1, &listener, 0);
        // Up from the bottom of the tree would go past it: refused.
        Drag(x, y, {y - 30});
        EXPECT_EQ(tree->GetTreeTop(), -1200) << row.what;
        EXPECT_EQ(row.member->GetY(), memberY) << row.what;
        // Down it scrolls, every step.
        Drag(x, y, {y + 30, y + 100});
        EXPECT_EQ(tree->GetTreeTop(), -1100) << row.what;
        EXPECT_EQ(row.member->GetY(), memberY + 100) << row.what;
        EXPECT_EQ(Root()->GetY(), cardY + 100) << row.what;
        EXPECT_EQ(tree->GetBacking()->GetY(), -1100) << row.what;
        EXPECT_EQ(tree->IsAutoScrolling(), !row.stopsAutoScroll) << row.what;
        EXPECT_EQ(listener.codes.size(), row.stopsAutoScroll ? 1u : 0u) << row.what;
        // Sideways it stays; past the top a step is refused as a whole.
        Drag(x + 50, y + 100, {y + 100 + 1101});
        EXPECT_EQ(tree->GetTreeTop(), -1100) << row.what;
        EXPECT_EQ(row.member->GetX(), x - 10) << row.what;
        tree->StopAutoScroll();
    }
    // None was raised over the cards by its drag.
    EXPECT_EQ(strip->GetPriority(), FamilyTreeGenerationStrip::kPriority);
    EXPECT_EQ(button->GetPriority(), FamilyTreeButton::kPriority);
}

TEST_F(ScrollTest, ACardPressedStopsTheScrollAndDraggedScrollsTheTreeUpAndDownOnly)
{
    Build(1800);
    tree->AllowNodesInput(true);
    FamilyTreeNode* card = Root();
    const int x = card->GetScaledX() + 5;
    const int y = card->GetScaledY() + 5;
    const int cardX = card->GetX();
    const int cardY = card->GetY();
    Drag(x, y, {y - 40});
    EXPECT_EQ(card->GetY(), cardY);
    Drag(x, y, {y + 60});
    EXPECT_EQ(tree->GetTreeTop(), -1140);
    EXPECT_EQ(tree->GetBacking()->GetY(), -1140);
    EXPECT_EQ(card->GetY(), cardY + 60);
    EXPECT_EQ(card->GetX(), cardX);
    // A press on a card holds the tree still under the pointer.
    Recorder listener;
    tree->AutoScrollToGeneration(1, &listener, 0);
    MainCast().MouseDown(x, y + 60, 1);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(listener.codes, std::vector<int>{CUE_MOVE_ENDED});
    MainCast().MouseUp(x, y + 60, 1);
}

// ---------------------------------------------------------------- the tween

TEST_F(ScrollTest, TheTweenEasesAlongTheTableAndEndsOnce)
{
    TTValue tween;
    Recorder listener;
    EXPECT_EQ(tween.Update(10), 0.0f);
    tween.Start(0, 100.0f, 0.0f, 1000, &listener, 1.0f);
    // Its clock starts with the first update.
    EXPECT_NEAR(tween.Update(5000), 100.0f, 0.01f);
    // 40.5 % of the time: 0.345213 + 0.5 x 0.016423 of the way.
    EXPECT_NEAR(tween.Update(5405), 100.0f - 35.34245f, 0.001f);
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_EQ(tween.Update(6000), 0.0f);
    EXPECT_FALSE(tween.IsRunning());
    EXPECT_EQ(listener.codes, std::vector<int>{CUE_MOVE_ENDED});
    EXPECT_EQ(listener.senders, std::vector<CastMember*>{&tween});
    EXPECT_EQ(tween.Update(7000), 0.0f);
    EXPECT_EQ(listener.codes.size(), 1u);
    // A tween of no length ends at its first step.
    tween.Start(0, 10.0f, 20.0f, 0, nullptr, 1.0f);
    EXPECT_EQ(tween.Update(8000), 20.0f);
    EXPECT_FALSE(tween.IsRunning());
}

TEST_F(ScrollTest, AnAutomaticScrollToAGenerationTakesItsTargetAndPaceFromTheSettings)
{
    Build(1800);
    struct Row {
        int stripY;
        int offset;
        int durationArg;
        float start;    // the tree's percentage before the scroll
        float target;
        unsigned duration;
    };
    const Row rows[] = {
        {900, 100, 0, 100, 33, 670},      // 100 - 80000 / 1200 = 33.3; 67 % of 1000 ms
        {594, 0, 0, 100, 51, 500},        // 50.5 rounds up; 49 % would be 490 ms
        {1193, 0, 0, 100, 0, 990},        // 0.58 rounds to 1, which snaps to the bottom after the pace is taken
        {7, 0, 0, 100, 100, 500},         // 99.4 snaps to the top
        {24, 0, 0, 100, 98, 500},         // 2 % lasts the shortest scroll
        {1500, 0, 0, 100, 0, 1250},       // past the bottom: -25, paced as such
        {-600, 0, 0, 100, 100, 500},      // past the top
        {900, 100, 3000, 100, 33, 3000},  // a duration given
        {900, 100, 0, 0, 33, 500},        // from the bottom: 33 % would be 330 ms
    };
    for (const Row& row : rows) {
        tree->ScrollToPercent(row.start);
        settings->Write(u"generationStrip", u"pos7", TextFormat::Format(u"8,%d", row.stripY));
        settings->Write(u"generationStrip", u"offsetAutoScroll", row.offset);
        Recorder listener;
        TTValue* tween = tree->AutoScrollToGeneration(7, &listener, row.durationArg);
        ASSERT_EQ(tween, tree->GetAutoScroll());
        EXPECT_EQ(tween->GetStartValue(), row.start) << row.stripY;
        EXPECT_EQ(tween->GetEndValue(), row.target) << row.stripY;
        EXPECT_EQ(tween->GetDuration(), row.duration) << row.stripY;
        EXPECT_EQ(tween->GetListener(), &listener);
        EXPECT_TRUE(tree->IsAutoScrolling());
        tree->StopAutoScroll();
    }
    // The configured pace is for the whole range.
    settings->Write(u"generationStrip", u"timeAutoScroll", 15000);
    settings->Write(u"generationStrip", u"pos7", u"8,600");
    settings->Write(u"generationStrip", u"offsetAutoScroll", 0);
    tree->ScrollToPercent(100);
    EXPECT_EQ(tree->AutoScrollToGeneration(7, nullptr, 0)->GetDuration(), 7500u);
    tree->StopAutoScroll();
}

// An offset far off puts the target many trees' lengths past the bottom,
// which the pace made a scroll of minutes (the screen, waiting for its end,
// took it for one that never came): a scroll takes half a minute at most,
// and still ends at the bottom.
TEST_F(ScrollTest, AScrollPacedFarPastTheTreesEndTakesHalfAMinuteAtMost)
{
    Build(1800);
    settings->Write(u"generationStrip", u"timeAutoScroll", 15000);
    settings->Write(u"generationStrip", u"pos7", u"8,600");
    settings->Write(u"generationStrip", u"offsetAutoScroll", -10000);
    tree->ScrollToPercent(100);
    Recorder listener;
    TTValue* tween = tree->AutoScrollToGeneration(7, &listener, 0);
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->GetEndValue(), 0.0f);
    EXPECT_EQ(tween->GetDuration(), unsigned(FamilyTreeHost::kLongestAutoScrollMs));
    tree->StopAutoScroll();
}

TEST_F(ScrollTest, TheAutomaticScrollCarriesTheTreeAndTheKnobToTheEnd)
{
    Build(1800);
    Recorder listener;
    tree->AutoScrollToGeneration(12, &listener, 1000);   // pos12 unset: y 0, the top
    Step(1000);
    EXPECT_LE(tree->GetTreeTop(), -1199);
    Step(1500);
    const int halfway = tree->GetTreeTop();
    EXPECT_GT(halfway, -1200);
    EXPECT_LT(halfway, 0);
    EXPECT_EQ(tree->TimeToNextChange(), 0u);
    Step(2000);
    EXPECT_EQ(tree->GetTreeTop(), 0);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(listener.codes, std::vector<int>{CUE_MOVE_ENDED});
    EXPECT_EQ(listener.senders, std::vector<CastMember*>{tree->GetAutoScroll()});
    // The knob followed to the top of its range.
    EXPECT_EQ(Knob()->GetY(), Knob()->GetRangeTop());
    EXPECT_EQ(tree->GetSlider()->GetPercent(), 0.0f);
    Step(2100);
    EXPECT_EQ(tree->TimeToNextChange(), NextChange::kNone);
}

TEST_F(ScrollTest, StoppingAScrollTellsItsListenerAtOnceAndARestartTellsNobody)
{
    Build(1800);
    Recorder first;
    Recorder second;
    tree->AutoScrollToGeneration(3, &first, 0);
    tree->AutoScrollToGeneration(4, &second, 0);
    EXPECT_TRUE(first.codes.empty());
    Step(100);
    Step(200);
    const int stoppedAt = tree->GetTreeTop();
    tree->StopAutoScroll();
    EXPECT_EQ(second.codes, std::vector<int>{CUE_MOVE_ENDED});
    EXPECT_EQ(second.senders, std::vector<CastMember*>{tree->GetAutoScroll()});
    EXPECT_FALSE(tree->IsAutoScrolling());
    tree->StopAutoScroll();
    Step(5000);
    EXPECT_EQ(second.codes.size(), 1u);
    EXPECT_TRUE(first.codes.empty());
    EXPECT_EQ(tree->GetTreeTop(), stoppedAt);
}

TEST_F(ScrollTest, TheScrollingSoundLoopsWhileTheTreeScrollsItself)
{
    auto Fading = [](int n) {
        Channel* c = Channel::GetChannel(n);
        return c->IsFadingOut() || !c->IsPlaying();
    };
    // The mixer on SDL's dummy driver, with a one-second tone as the loop.
    ASSERT_TRUE(Audio::Open(1024, 44100, AUDIO_S16SYS, 2));
    ASSERT_TRUE(Channel::Allocate(16));
    const std::string tone = dir.Path() + "/loop.wav";
    audiotest::WriteTone(tone, 22050);
    Resources::CreateNewSound(u"AU_SCROLLING_LOOP", Debug::S2WS(tone));
    Build(1800);
    tree->AutoScrollToGeneration(3, nullptr, 1000);
    const int channel = tree->GetScrollLoopChannel();
    ASSERT_GE(channel, Channel::kFirstFreeChannel);
    EXPECT_TRUE(Channel::GetChannel(channel)->IsPlaying());
    // A scroll that follows keeps the same loop.
    tree->AutoScrollToGeneration(4, nullptr, 1000);
    EXPECT_EQ(tree->GetScrollLoopChannel(), channel);
    Step(100);
    Step(1200);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(tree->GetScrollLoopChannel(), channel);
    // The first frame after the end fades it out (one still silent at the
    // start of its fade-in ends at once).
    Step(1250);
    EXPECT_EQ(tree->GetScrollLoopChannel(), -1);
    EXPECT_TRUE(Fading(channel));
    // A stop fades it out at once.
    tree->AutoScrollToGeneration(5, nullptr, 1000);
    const int next = tree->GetScrollLoopChannel();
    ASSERT_GE(next, Channel::kFirstFreeChannel);
    tree->StopAutoScroll();
    EXPECT_EQ(tree->GetScrollLoopChannel(), -1);
    EXPECT_TRUE(Fading(next));
    delete tree;
    tree = nullptr;
    Channel::StopAll();
    Resources::DestroySounds();
    Channel::Allocate(0);
    Audio::Close();
    Channel::DeleteGlobals();
}

// ---------------------------------------------------------------- the wheel

TEST_F(ScrollTest, TheWheelMovesTheKnobAtLeastOneStepAndStopsAtTheEnds)
{
    Build(1800);
    FamilyTreeSlider* slider = tree->GetSlider();
    // At the bottom the knob is at 100; rolled further down nothing moves
    // and the wheel gives up after one more try.
    EXPECT_EQ(slider->GetPercent(), 100.0f);
    tree->ScrollSliderBy(2.0f);
    EXPECT_EQ(tree->GetTreeTop(), -1200);
    // Rolled up, the knob moves however the percentages round.
    tree->ScrollSliderBy(-1.0f);
    EXPECT_LT(slider->GetPercent(), 100.0f);
    EXPECT_GT(tree->GetTreeTop(), -1200);
    for (int i = 0; i < 200; ++i)
        tree->ScrollSliderBy(-1.0f);
    EXPECT_EQ(slider->GetPercent(), 0.0f);
    EXPECT_EQ(tree->GetTreeTop(), 0);
    tree->ScrollSliderBy(-1.0f);
    EXPECT_EQ(tree->GetTreeTop(), 0);
    tree->ScrollSliderBy(2.0f);
    EXPECT_GT(slider->GetPercent(), 0.0f);
    const int top = tree->GetTreeTop();
    EXPECT_LT(top, 0);
    // No step while the backing takes no input, for no delta, or while the
    // tree is being torn down.
    tree->AllowBackingInput(false);
    tree->ScrollSliderBy(2.0f);
    EXPECT_EQ(tree->GetTreeTop(), top);
    tree->AllowBackingInput(true);
    tree->ScrollSliderBy(0.0f);
    EXPECT_EQ(tree->GetTreeTop(), top);
    tree->SetShuttingDown(true);
    tree->ScrollSliderBy(2.0f);
    EXPECT_EQ(tree->GetTreeTop(), top);
}
