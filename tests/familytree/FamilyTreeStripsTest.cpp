#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FamilyTreeFixture.h"
#include "core/ButtonListener.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeGenerationStrip.h"
#include "familytree/FamilyTreeGenerationStripReveal.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"
#include "stage/CastMemberTooltip.h"
#include "stage/Image.h"

using treetest::LogCapture;

namespace {

const Color kStrip12(200, 30, 30);
const Color kStrip11(30, 200, 30);
const Color kBacking(20, 60, 60);

struct Clicks : public ButtonListener {
    void ButtonClicked(int id, int value) override { heard.push_back({id, value}); }
    std::vector<std::pair<int, int>> heard;
};

// The root "Ro" of generation 12 with its strip at a configured place, her
// parents "Pa" and "Ma" of generation 11 sharing one strip picture that has
// no place, and "Ze" of generation 10, whose strip picture is empty; the
// tall backing of the fixture (800 x 1800, at y -1200).
class StripsTest : public treetest::TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        Picture(u"img_strip12", 170, 40, kStrip12);
        Picture(u"img_strip11", 170, 40, kStrip11);
        Picture(u"img_strip11_appears", 170, 40, kStrip11, 8);
        Picture(u"img_btn_show_scene", 40, 36, Color(90, 58, 34), 4);
        Picture(u"img_btn_show_scene_gold", 40, 36, Color(233, 185, 73), 4);
        settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"numNodes", 4);
        settings->Write(u"nodes", u"1", u"Ro");
        settings->Write(u"nodes", u"2", u"Pa");
        settings->Write(u"nodes", u"3", u"Ma");
        settings->Write(u"nodes", u"4", u"Ze");
        settings->Write(u"startingNodes", u"Ro", 1);
        settings->Write(u"generationStrip", u"pos12", u"8,1180");
        settings->Write(u"generationStrip", u"heightAdjustment", 7);
        Person(u"Ro", 12, u"img_strip12", u"0,0");
        Person(u"Pa", 11, u"img_strip11", u"-55,-200");
        Person(u"Ma", 11, u"img_strip11", u"55,-200");
        Person(u"Ze", 10, u"", u"0,-400");
        player->Write(u"familytree", u"generation11", 1);
    }
    void Person(const wstring16& name, int generation, const wstring16& strip, const wstring16& offset)
    {
        ConfigFile* cfg = Member(name);
        cfg->Write(u"personal", u"firstName", name);
        cfg->Write(u"personal", u"generation", generation);
        cfg->Write(u"personal", u"generationImg", strip);
        cfg->Write(u"personal", u"generationButtonOffset", u"128,2");
        cfg->Write(u"personal", u"rootOffset", offset);
    }
    FamilyTreeButton* Button(int id)
    {
        for (FamilyTreeButton* b : tree->GetGenerationButtons())
            if (b->GetGeneration() == id)
                return b;
        return nullptr;
    }
    Canvas* Backing() { return tree->GetBacking()->GetImage()->GetCanvas(); }
    // The cards of generation 10 made as when the generation opens.
    void OpenGeneration10()
    {
        player->Write(u"familytree", u"generation10", 1);
        tree->SetHoldNewNodes(true);
        tree->CreateNodes();
        tree->SetHoldNewNodes(false);
    }

    ConfigFile* settings = nullptr;
};

}  // namespace

TEST_F(StripsTest, EachStripPictureGivesOneStripPaintedIntoTheBackingAndOneButton)
{
    tree = new FamilyTree(&host);
    ASSERT_NE(tree->GetNode(u"Pa"), nullptr);
    ASSERT_NE(tree->GetNode(u"Ma"), nullptr);
    // One strip each for generations 12 and 11 (Pa and Ma share theirs).
    const auto& strips = tree->GetGenerationStrips();
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0]->GetImageName(), u"img_strip12");
    EXPECT_EQ(strips[1]->GetImageName(), u"img_strip11");
    EXPECT_TRUE(tree->HasGenerationStrip(u"img_strip11"));
    EXPECT_FALSE(tree->HasGenerationStrip(u""));
    // A configured place is inside the backing picture.
    EXPECT_EQ(Pt(strips[0]->GetX(), strips[0]->GetY()), Pt(8, 1180 - 1200));
    // No place: centred across the screen at its card's row.
    FamilyTreeNode* pa = tree->GetNode(u"Pa");
    EXPECT_EQ(Pt(strips[1]->GetX(), strips[1]->GetY()), Pt(400 - 85, pa->GetScaledY() + 7));
    // Painted into the tree's own picture, the strips themselves hide.
    for (FamilyTreeGenerationStrip* strip : strips) {
        EXPECT_FALSE(strip->IsVisible()) << Debug::WS2S(strip->GetImageName());
        EXPECT_EQ(strip->GetClassMemberType(), 113);
        EXPECT_EQ(strip->GetPriority(), 130);
        EXPECT_TRUE(strip->AllowDragging());
    }
    EXPECT_EQ(Backing()->GetPixel(9, 1181), kStrip12);
    EXPECT_EQ(Backing()->GetPixel(177, 1219), kStrip12);
    EXPECT_EQ(Backing()->GetPixel(178, 1181), kBacking);
    EXPECT_EQ(Backing()->GetPixel(316, pa->GetScaledY() + 7 + 1200), kStrip11);

    // The buttons: 12 and 11 on their strips, 14 for the opening story;
    // none for Ze's generation, whose strip picture is empty.
    std::vector<int> ids;
    for (FamilyTreeButton* b : tree->GetGenerationButtons())
        ids.push_back(b->GetGeneration());
    EXPECT_EQ(ids, (std::vector<int>{12, 11, FamilyTreeButton::kOpeningStory}));
    FamilyTreeButton* b12 = Button(12);
    EXPECT_EQ(Pt(b12->GetX(), b12->GetY()), Pt(8 + 128, 1180 - 1200 + 2));
    EXPECT_EQ(b12->GetImageName(), u"img_btn_show_scene");
    EXPECT_EQ(b12->GetID(), FamilyTreeButton::kButtonId);
    EXPECT_EQ(b12->GetPriority(), FamilyTreeButton::kPriority);
    EXPECT_TRUE(b12->IsSuperButton());
    // Their stories have not been seen: they wait hidden.
    for (FamilyTreeButton* b : tree->GetGenerationButtons())
        EXPECT_FALSE(b->IsVisible()) << b->GetGeneration();
}

TEST_F(StripsTest, StoryButtonsAreMadeOncePerIdAndOnlyForTheKnownIds)
{
    settings->Write(u"generationStrip", u"btnPos14", u"380,1660");
    tree = new FamilyTree(&host);
    FamilyTreeButton* opening = Button(FamilyTreeButton::kOpeningStory);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->GetImageName(), u"img_btn_show_scene_gold");
    EXPECT_EQ(Pt(opening->GetX(), opening->GetY()), Pt(380, 1660 - 1200));
    // The closing story's button comes only when its story is offered.
    EXPECT_FALSE(tree->HasGenerationButton(FamilyTreeButton::kClosingStory));
    const size_t made = tree->GetGenerationButtons().size();
    struct Case {
        int id;
        size_t more;
    };
    for (const Case& c : {Case{14, 0}, Case{15, 0}, Case{99, 0}, Case{0, 1}, Case{0, 0}}) {
        const size_t before = tree->GetGenerationButtons().size();
        tree->CreateGenerationButton(nullptr, c.id, nullptr);
        EXPECT_EQ(tree->GetGenerationButtons().size(), before + c.more) << c.id;
    }
    EXPECT_EQ(tree->GetGenerationButtons().size(), made + 1);
    // The closing story's button without a place of its own stands at 0, 0.
    FamilyTreeButton* closing = Button(FamilyTreeButton::kClosingStory);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->GetImageName(), u"img_btn_show_scene_gold");
    EXPECT_EQ(Pt(closing->GetX(), closing->GetY()), Pt(0, 0));
    // A generation's button needs its member's picture.
    LogCapture log;
    tree->CreateGenerationButton(nullptr, 5, nullptr);
    EXPECT_FALSE(tree->HasGenerationButton(5));
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(StripsTest, AStoryButtonIsOfferedOnceItsStoryWasSeenOrEverythingIsOpen)
{
    host.seen = {u"story_opening", u"story_generations2", u"story_closing"};
    tree = new FamilyTree(&host);
    struct Case {
        int id;
        bool offered;
    };
    // Generation 12's story is the screen's second; 11's (the third) is unseen.
    for (const Case& c : {Case{14, true}, Case{0, true}, Case{12, true}, Case{11, false}, Case{15, false}})
        EXPECT_EQ(tree->ShowsGenerationCutScene(c.id), c.offered) << c.id;
    // Seen stories' buttons fade in as they are made; the closing one exists.
    EXPECT_TRUE(tree->HasGenerationButton(FamilyTreeButton::kClosingStory));
    EXPECT_TRUE(Button(12)->IsVisible());
    EXPECT_FALSE(Button(11)->IsVisible());
    // Stories told on completed puzzles hide the buttons below the root.
    settings->Write(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", 1);
    EXPECT_FALSE(tree->ShowsGenerationCutScene(11));
    EXPECT_TRUE(tree->ShowsGenerationCutScene(12));
    host.unlocked = true;
    settings->Write(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", 0);
    EXPECT_TRUE(tree->ShowsGenerationCutScene(11));
}

TEST_F(StripsTest, AStoryButtonTellsItsGenerationWhileItIsEnabled)
{
    // The click state of the buttons' animation shows their third look.
    treetest::MemoryCfg(u"CFG_SUPER_BUTTON_1")->Write(u"State400", u"Frame", 2);
    tree = new FamilyTree(&host);
    FamilyTreeButton* b11 = Button(11);
    ASSERT_NE(b11, nullptr);
    Clicks clicks;
    b11->SetButtonListener(&clicks);
    EXPECT_FALSE(b11->Clicked(nullptr, 1));
    EXPECT_EQ(b11->GetFrame(), 2);
    b11->SetEnabled(false);
    b11->Clicked(nullptr, 1);
    b11->SetEnabled(true);
    b11->SetButtonListener(nullptr);
    b11->Clicked(nullptr, 1);
    EXPECT_EQ(clicks.heard, (std::vector<std::pair<int, int>>{{FamilyTreeButton::kButtonId, 11}}));
}

// What tells the player what a strip and a story button are: each story
// button carries the label its settings name (the opening and closing
// stories their own, a generation's the common one); the pointer resting
// on a strip painted into the backing shows the strip's label, and off the
// strips none; a click on a strip makes its story button blink when the
// button is up.
TEST_F(StripsTest, StripsAndStoryButtonsSayWhatTheyAre)
{
    ConfigFile* opening = treetest::MemoryCfg(u"CFG_TOOLTIP_OPENING");
    ConfigFile* generation = treetest::MemoryCfg(u"CFG_TOOLTIP_GENERATION");
    ConfigFile* strip = treetest::MemoryCfg(u"CFG_TOOLTIP_STRIP");
    settings->Write(u"generationStrip", u"btnTooltip14", u"CFG_TOOLTIP_OPENING");
    settings->Write(u"generationStrip", u"btnTooltip", u"CFG_TOOLTIP_GENERATION");
    settings->Write(u"generationStrip", u"stripTooltip", u"CFG_TOOLTIP_STRIP");
    host.seen = {u"story_generations2"};
    tree = new FamilyTree(&host);
    EXPECT_EQ(Button(FamilyTreeButton::kOpeningStory)->GetTooltipCfg(), opening);
    EXPECT_EQ(Button(12)->GetTooltipCfg(), generation);
    EXPECT_EQ(Button(11)->GetTooltipCfg(), generation);

    // Ro's strip stands at (8, -20), 170 x 40, painted into the backing.
    FamilyTreeBacking* backing = tree->GetBacking();
    EXPECT_EQ(tree->GetStripAt(20, -10), tree->GetGenerationStrips()[0]);
    backing->OnMouseHover(20, 10);
    EXPECT_EQ(backing->GetTooltipCfg(), strip);
    backing->OnMouseHover(400, 300);
    EXPECT_EQ(backing->GetTooltipCfg(), nullptr);

    // Generation 12's story was seen: its button is up and blinks at a
    // click on its strip; generation 11's waits hidden and stays so.
    FamilyTreeButton* b12 = Button(12);
    ASSERT_TRUE(b12->IsVisible());
    tree->OnStripClicked(400, 300);
    EXPECT_NE(b12->GetBlinkTimes(), 3);
    tree->OnStripClicked(20, 10);
    EXPECT_EQ(b12->GetBlinkTimes(), 3);
    FamilyTreeGenerationStrip* strip11 = tree->GetGenerationStrips()[1];
    tree->OnStripClicked(strip11->GetX() + 2, strip11->GetY() + 2);
    EXPECT_FALSE(Button(11)->IsVisible());
    EXPECT_NE(Button(11)->GetBlinkTimes(), 3);
}

// The label of a strip stands clear of the strip it names: above it by the
// label's pointer offset, or below it when the strip is too near the
// screen's top. Put beside the pointer, which rests on the strip, it
// covered the strip's lettering.
TEST_F(StripsTest, AStripsLabelStandsClearOfTheStripItNames)
{
    ConfigFile* label = treetest::MemoryCfg(u"CFG_TOOLTIP_STRIP");
    label->Write(u"margins", u"top", 15);
    label->Write(u"margins", u"bottom", 15);
    label->Write(u"margins", u"left", 60);
    label->Write(u"margins", u"right", 60);
    label->Write(u"appearance", u"cursoroffsety", -4);
    label->Write(u"bodytext", u"line1", u"This strip names a generation.");
    settings->Write(u"generationStrip", u"stripTooltip", u"CFG_TOOLTIP_STRIP");
    tree = new FamilyTree(&host);
    FamilyTreeBacking* backing = tree->GetBacking();
    FamilyTreeGenerationStrip* strip = tree->GetGenerationStrips()[0];
    const struct {
        const char* what;
        int stripY;
        bool above;
    } rows[] = {{"room above", 300, true}, {"near the top", 10, false}, {"partly above the screen", -20, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        strip->Move(strip->GetX(), row.stripY, true);
        backing->OnMouseHover(strip->GetX() + 12, strip->GetY() + 30);
        CastMemberTooltip* tip = backing->GetTooltip();
        ASSERT_NE(tip, nullptr);
        ASSERT_GT(tip->GetH(), 20);
        if (row.above)
            EXPECT_EQ(tip->GetY() + tip->GetH(), strip->GetY() - 4);
        else
            EXPECT_EQ(tip->GetY(), strip->GetY() + strip->GetH() + 4);
        EXPECT_GE(tip->GetY(), 0);
    }
}

TEST_F(StripsTest, AScaledStripIsPaintedAsTheScreenShowsIt)
{
    tree = new FamilyTree(&host);
    auto* strip = new FamilyTreeGenerationStrip(u"img_strip12", tree, &MainCast());
    strip->SetScale(2.0f, 0.0f);
    strip->Move(100, 100, true);
    // Drawn around its middle at twice its size: 15..355 by 80..160.
    strip->PaintIntoBacking(tree->GetBacking()->GetImage(), 0);
    EXPECT_EQ(Backing()->GetPixel(20, 84), kStrip12);
    EXPECT_EQ(Backing()->GetPixel(350, 155), kStrip12);
    EXPECT_EQ(Backing()->GetPixel(12, 120), kBacking);
    EXPECT_EQ(Backing()->GetPixel(200, 163), kBacking);
    strip->PaintIntoBacking(nullptr, 0);
    MainCast().SafeDelete(strip);
}

TEST_F(StripsTest, ANewGenerationsStripWaitsBehindItsRevealUntilTheRevealHasRun)
{
    settings->Write(u"generationStrip", u"revealCycleTime", 800);
    player->Write(u"familytree", u"generation11", 0);
    tree = new FamilyTree(&host);
    EXPECT_EQ(tree->StartGenerationStripReveal(), 1) << "nothing waits";
    ASSERT_EQ(tree->GetGenerationStrips().size(), 1u);
    // Generation 11 opens: its cards and its strip are made, held back.
    player->Write(u"familytree", u"generation11", 1);
    tree->SetHoldNewNodes(true);
    tree->CreateNodes();
    tree->SetHoldNewNodes(false);
    ASSERT_EQ(tree->GetGenerationStrips().size(), 2u);
    FamilyTreeGenerationStrip* strip = tree->GetGenerationStrips()[1];
    ASSERT_EQ(tree->GetStripReveals().size(), 1u);
    FamilyTreeGenerationStripReveal* reveal = tree->GetStripReveals()[0];
    EXPECT_EQ(reveal->GetStrip(), strip);
    EXPECT_EQ(reveal->GetImageResourceKey(), u"img_strip11_appears");
    EXPECT_EQ(Pt(reveal->GetX(), reveal->GetY()), Pt(strip->GetX(), strip->GetY()));
    EXPECT_EQ(reveal->GetPriority(), strip->GetPriority());
    EXPECT_FALSE(reveal->IsVisible());
    EXPECT_FALSE(strip->IsVisible());
    const int stripY = strip->GetY() + 1200;
    EXPECT_EQ(Backing()->GetPixel(316, stripY + 1), kBacking) << "not painted before its reveal";
    // Scrolling carries the waiting reveal with the strip.
    tree->ScrollBy(0, 10, nullptr);
    EXPECT_EQ(reveal->GetY(), strip->GetY());

    EXPECT_EQ(tree->StartGenerationStripReveal(), 800);
    EXPECT_TRUE(reveal->IsVisible());
    for (unsigned t = 20; t <= 1000 && !tree->GetStripReveals().empty(); t += 20)
        Frame(t);
    EXPECT_TRUE(tree->GetStripReveals().empty());
    EXPECT_FALSE(MainCast().Contains(reveal));
    EXPECT_FALSE(strip->IsVisible());
    EXPECT_EQ(Backing()->GetPixel(316, stripY + 1), kStrip11);
    EXPECT_EQ(tree->StartGenerationStripReveal(), 1);
}

TEST_F(StripsTest, ARevealThatCannotCycleEndsAtOnce)
{
    // A reveal picture of one frame (or none) has nothing to unroll: the
    // strip is painted straight away instead of waiting for ever.
    Resources::DestroyImageResources();
    Picture(u"img_nodebacking", 360, 500);
    Picture(u"img_backingfull", 800, 1800, kBacking);
    Picture(u"img_strip11", 170, 40, kStrip11);
    player->Write(u"familytree", u"generation11", 0);
    tree = new FamilyTree(&host);
    player->Write(u"familytree", u"generation11", 1);
    tree->SetHoldNewNodes(true);
    tree->CreateNodes();
    tree->SetHoldNewNodes(false);
    ASSERT_EQ(tree->GetStripReveals().size(), 1u);
    const int stripY = tree->GetGenerationStrips().back()->GetY() + 1200;
    EXPECT_EQ(tree->StartGenerationStripReveal(), 2000);
    EXPECT_TRUE(tree->GetStripReveals().empty());
    EXPECT_EQ(Backing()->GetPixel(316, stripY + 1), kStrip11);
}

TEST_F(StripsTest, TheZoomedMembersStoryButtonFadesIn)
{
    tree = new FamilyTree(&host);
    tree->ShowSelectedGenerationButton();
    EXPECT_FALSE(Button(11)->IsVisible()) << "no card is zoomed";
    host.state = FamilyTreeHost::kTreeIdle;
    tree->OnNodeClicked(tree->GetNode(u"Ma"));
    tree->ShowSelectedGenerationButton();
    FamilyTreeButton* b11 = Button(11);
    EXPECT_TRUE(b11->IsVisible());
    EXPECT_EQ(b11->GetAlpha(), 0);
    EXPECT_TRUE(b11->FadingIn());
    EXPECT_FALSE(Button(12)->IsVisible());
}
