#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeNode.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "familytree/FamilyTreeNodeLine.h"
#include "core/QueuedResources.h"
#include "core/Rectangle.h"
#include "stage/AnimationManager.h"
#include "stage/Cast.h"
#include "stage/CastMemberButton.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Canvas.h"
#include "stage/Image.h"
#include "stage/Resources.h"
#include "stage/SizedFonts.h"

using treetest::LogCapture;

namespace {

// The root "Ro" (no puzzle: its front counts as complete) and her father
// "Pa", whose front puzzle still misses its pieces, on the idle tree. The
// click animation has no states: the test plays the cue points itself.
class SelectionTest : public treetest::TreeOnScreenTest {
protected:
    void SetUp() override
    {
        TreeOnScreenTest::SetUp();
        Picture(u"img_portrait", 260, 260, Color(200, 40, 40));
        Picture(u"img_puzzleback", 260, 260, Color(120, 120, 120));
        Picture(u"img_node_btn_close", 440, 44, Color(90, 58, 34), 4);
        settings = TreeSettings(u"Ro");
        settings->Write(u"tree", u"numNodes", 2);
        settings->Write(u"nodes", u"1", u"Ro");
        settings->Write(u"nodes", u"2", u"Pa");
        settings->Write(u"node", u"useNodeSelectedDropShadow", 1);
        ConfigFile* ro = Member(u"Ro");
        ro->Write(u"personal", u"firstName", u"Ro");
        ro->Write(u"personal", u"lastName", u"Verrow");
        ro->Write(u"personal", u"generation", 12);
        ConfigFile* pa = Member(u"Pa");
        pa->Write(u"personal", u"firstName", u"Pa");
        pa->Write(u"personal", u"lastName", u"Verrow");
        pa->Write(u"personal", u"generation", 11);
        pa->Write(u"personal", u"img", u"img_portrait");
        pa->Write(u"personal", u"rootOffset", u"-55,-200");
        pa->Write(u"personal", u"generationBackgroundImg", u"img_genbg11");
        pa->Write(u"personal", u"generationMusic", u"MUS_GENERATION11");
        pa->Write(u"puzzle", u"back", u"img_puzzleback");
        pa->Write(u"puzzle", u"img1", u"img_pz_pa_1");
        player->Write(u"familytree", u"generation11", 1);
        click = treetest::MemoryClickCfg();
    }
    void Build()
    {
        tree = new FamilyTree(&host);
        host.state = FamilyTreeHost::kTreeIdle;
        tree->AllowInput(true);
        host.calls.clear();
        host.states.clear();
        ro = tree->GetNode(u"Ro");
        pa = tree->GetNode(u"Pa");
        ASSERT_NE(ro, nullptr);
        ASSERT_NE(pa, nullptr);
    }
    // Selects the card and zooms it, as the screen's states and frames do.
    void ZoomIn(FamilyTreeNode* card)
    {
        tree->OnNodeClicked(card);
        tree->UpdateSelectedBack();
        tree->BeginNodeSelect();
        tree->AnimateNodeSelect();
    }
    // Sends the zoomed card home, its zoom-out run to its end (at the
    // tree's resting scale of a quarter).
    void ZoomOut(FamilyTreeNode* card)
    {
        tree->OnNodeClicked(card);
        tree->AnimateNodeDeselect();
        card->SetScale(0.25f, 0.0f);
        tree->CuePoint(card, 0, FamilyTree::kCueZoomedOut);
    }
    double Define(const char16* key) const { return static_cast<double>(click->Value(u"Defines", key, -1)); }
    // The pixels of a card's (or a back's) screen, rendered first.
    static std::vector<unsigned char> ScreenPixels(CastMemberAnimationManager* screen)
    {
        AnimationManager* nested = screen->GetSecondaryAnim();
        nested->Render();
        SDL_Surface* surface = nested->GetPaintCanvas()->GetSurface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(surface->pitch) * size_t(surface->h));
    }
    // The pixels of the card painted on an empty screen.
    static std::vector<unsigned char> CardPainted(FamilyTreeNode* card)
    {
        Canvas target(800, 600, nullptr);
        Rectangle whole(0, 0, 800, 600);
        card->Paint(&target, &whole);
        SDL_Surface* surface = target.GetSurface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(surface->pitch) * size_t(surface->h));
    }
    // The tree built with a pixel painted into its backing on the screen's
    // last row (onScreen) and one out of sight (at 9, 100), and Pa zoomed in
    // and settled in the middle: the backing is left behind the part on
    // the screen. Null without a backing.
    Color onScreen{200, 10, 30};
    Color outOfSight{10, 220, 30};
    FamilyTreeBacking* SettledOverPaintedBacking()
    {
        Build();
        FamilyTreeBacking* backing = tree->GetBacking();
        if (!backing)
            return nullptr;
        backing->GetImage()->GetCanvas()->SetPixel(7, -backing->GetY() + 599, onScreen);
        backing->GetImage()->GetCanvas()->SetPixel(9, 100, outOfSight);
        ZoomIn(pa);
        pa->SetScale(1.0f, 0.0f);
        pa->Move(220, 50, true);
        tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
        MainCast().EndAnimationCycle();
        return backing;
    }

    ConfigFile* settings = nullptr;
    ConfigFile* click = nullptr;
    FamilyTreeNode* ro = nullptr;
    FamilyTreeNode* pa = nullptr;
};

}  // namespace

TEST_F(SelectionTest, AClickSelectsACardOnlyOnTheIdleTree)
{
    Build();
    for (int state : {0, int(FamilyTreeHost::kCardZoomed), int(FamilyTreeHost::kCardZoomingOut)}) {
        host.state = state;
        tree->OnNodeClicked(pa);
        EXPECT_EQ(tree->GetSelectedNode(), nullptr) << state;
    }
    EXPECT_TRUE(host.states.empty());

    host.state = FamilyTreeHost::kTreeIdle;
    // The card reports its own click while it rests on the tree.
    pa->Clicked(nullptr, 1);
    EXPECT_EQ(tree->GetSelectedNode(), pa);
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kCardRaising});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"dim", "input off"}));
    EXPECT_FALSE(tree->IsInputAllowed());
    EXPECT_EQ(tree->GetSelectedNodeName(), u"Pa");
    EXPECT_EQ(tree->GetSelectedGeneration(), 11);
    EXPECT_EQ(tree->GetGenerationBackgroundImg(), u"img_genbg11");
    EXPECT_EQ(tree->GetGenerationMusic(), u"MUS_GENERATION11");
    // A second card clicked while one is selected is not selected.
    tree->OnNodeClicked(ro);
    EXPECT_EQ(tree->GetSelectedNode(), pa);
}

TEST_F(SelectionTest, TheZoomedCardClosesByItsCloseButtonOnly)
{
    Build();
    ZoomIn(pa);
    pa->SetScale(1.0f, 0.0f);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
    ASSERT_EQ(host.state, FamilyTreeHost::kCardZoomed);
    host.states.clear();
    // A click on the zoomed card itself, or on another card, does nothing.
    pa->Clicked(nullptr, 1);
    tree->OnNodeClicked(ro);
    EXPECT_TRUE(host.states.empty());
    EXPECT_TRUE(pa->AllowInput());
    pa->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kCardZoomingOut});
    EXPECT_FALSE(pa->AllowInput());
    EXPECT_FALSE(pa->GetCloseButton()->AllowInput());
}

TEST_F(SelectionTest, TheZoomTargetsTheMiddleOfTheScreen)
{
    Build();
    // Pa stands at (165, -150); the middle for a 360 x 500 card is (220, 50).
    tree->OnNodeClicked(pa);
    tree->BeginNodeSelect();
    EXPECT_EQ(pa->GetPriority(), FamilyTree::kSelectedPriority);
    EXPECT_EQ(pa->GetHomePriority(), FamilyTree::kSelectedPriority);
    EXPECT_EQ(host.states.back(), FamilyTreeHost::kCardZoomingIn);
    const int scaledX = pa->GetScaledX();
    const int scaledY = pa->GetScaledY();
    tree->AnimateNodeSelect();
    EXPECT_EQ(tree->GetSelectedNodeHomeX(), 165);
    EXPECT_EQ(tree->GetSelectedNodeHomeY(), -150);
    EXPECT_EQ(tree->GetSelectedNodeHomeScaledX(), scaledX);
    EXPECT_EQ(tree->GetSelectedNodeHomeScaledY(), scaledY);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_POSX"), 220);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_POSY"), 50);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_HALFWAY_POSX"), 165 + 27);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_HALFWAY_POSY"), -150 + 100);
    EXPECT_FLOAT_EQ(Define(u"FAMILYTREE_NODE_SELECT_SCALETO_SCALE"), 1.0);
    EXPECT_FLOAT_EQ(Define(u"FAMILYTREE_NODE_SELECT_SCALETO_HALFWAY_SCALE"), 0.625);
    EXPECT_FLOAT_EQ(Define(u"FAMILYTREE_NODE_SELECT_BOUNCE_DOWN_SCALE"), 0.25);
    // The front zooms, with its close button and its name lines.
    EXPECT_EQ(pa->GetNextState(), 30);
    EXPECT_EQ(pa->GetCloseButton()->GetNextState(), 130);
    EXPECT_EQ(pa->GetFirstNameText()->GetNextState(), 330);
    EXPECT_EQ(pa->GetLastNameText()->GetNextState(), 335);
    EXPECT_TRUE(pa->IsFrontShowing());
    EXPECT_EQ(pa->GetShadowPos(), Pt(27, 27));
    EXPECT_EQ(pa->GetShadowAlpha(), 80);

    // Zoomed again from full size, the card stays where it is and keeps
    // the home it came from.
    pa->SetScale(1.0f, 0.0f);
    pa->Move(230, 60, true);
    tree->AnimateNodeSelect();
    EXPECT_EQ(tree->GetSelectedNodeHomeX(), 165);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_POSX"), 230);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_SELECT_MOVETO_HALFWAY_POSY"), 60);
    EXPECT_FLOAT_EQ(Define(u"FAMILYTREE_NODE_SELECT_BOUNCE_DOWN_SCALE"), 1.0);
}

TEST_F(SelectionTest, ACompleteCardTurnsToItsBackHalfwayAndGoesHomeOnItsFront)
{
    Build();
    ZoomIn(ro);
    EXPECT_EQ(ro->GetNextState(), 10);
    EXPECT_FALSE(ro->IsFrontShowing());
    EXPECT_NE(ro->GetCloseButton()->GetNextState(), 130);
    // Its back was made on the frame after the click (its pictures were
    // all made); halfway it takes the card's place, size and shadow, and
    // finishes the zoom.
    FamilyTreeNodeBack* back = ro->GetBack();
    ASSERT_NE(back, nullptr);
    ro->SetScale(0.625f, 0.0f);
    ro->Move(200, 40, true);
    tree->CuePoint(ro, 0, FamilyTree::kCueHalfway);
    EXPECT_FALSE(ro->IsVisible());
    EXPECT_TRUE(back->IsVisible());
    EXPECT_EQ(Pt(back->GetX(), back->GetY()), Pt(200, 40));
    EXPECT_FLOAT_EQ(back->GetScale(), 0.625f);
    EXPECT_EQ(back->GetPriority(), FamilyTree::kSelectedPriority - 1);
    EXPECT_EQ(back->GetBasePriority(), FamilyTree::kSelectedPriority - 1);
    EXPECT_EQ(back->GetShadowPos(), Pt(27, 27));
    EXPECT_EQ(back->GetNextState(), 15);
    // The zoom's end comes from the back: the card stands under it.
    back->SetScale(1.0f, 0.0f);
    back->Move(220, 50, true);
    tree->CuePoint(back, 0, FamilyTree::kCueZoomedIn);
    EXPECT_EQ(host.state, FamilyTreeHost::kBoardPreviews);
    EXPECT_FLOAT_EQ(ro->GetScale(), 1.0f);
    EXPECT_EQ(Pt(ro->GetX(), ro->GetY()), Pt(220, 50));
    // Opened, the back's close button comes in and sends the card home.
    tree->SetSelectedNodeInputState(true, true);
    ASSERT_NE(back->GetCloseButton(), nullptr);
    EXPECT_TRUE(back->GetCloseButton()->IsVisible());
    EXPECT_TRUE(back->GetCloseButton()->AllowInput());
    host.state = FamilyTreeHost::kCardZoomed;
    back->ButtonClicked(FamilyTreeNodeBack::kCloseButtonId, 1);
    EXPECT_EQ(host.state, FamilyTreeHost::kCardZoomingOut);
    tree->AnimateNodeDeselect();
    EXPECT_EQ(ro->GetNextState(), 50);
    EXPECT_FALSE(back->IsVisible()) << "the card goes home in the back's place";
    EXPECT_EQ(Pt(back->GetX(), back->GetY()), Pt(-10000, -10000));
    tree->CuePoint(ro, 0, FamilyTree::kCueTurnedFront);
    EXPECT_TRUE(ro->IsFrontShowing());
    ro->SetScale(0.25f, 0.0f);
    tree->CuePoint(ro, 0, FamilyTree::kCueZoomedOut);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    // Once home the card lets its back go.
    tree->CuePoint(ro, 0, FamilyTree::kCueDeleteBack);
    EXPECT_EQ(ro->GetBack(), nullptr);
    EXPECT_EQ(ro->GetBackImage(), nullptr);
}

// A complete card zooms to its back without a turn: the picture of the
// back for a turn was made at the click all the same and held, unseen,
// until the card went home. Under its back the front shows nothing, yet
// its screen and its shadow kept their pixels. Now the turn picture is made
// when the card turns, and the front lets its screen's pixels go under the
// back and paints the same again when it comes up.
TEST_F(SelectionTest, ACardZoomedToItsBackHoldsNoTurnPictureAndItsFrontLetsItsPixelsGoUnderIt)
{
    Build();
    for (unsigned t = 1; t <= 5; ++t)
        Frame(t * 20);
    const std::vector<unsigned char> front = ScreenPixels(ro);
    ZoomIn(ro);
    FamilyTreeNodeBack* back = ro->GetBack();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ro->GetBackImage(), nullptr) << "no picture for a turn the zoom does not show";
    ro->SetScale(0.625f, 0.0f);
    tree->CuePoint(ro, 0, FamilyTree::kCueHalfway);
    back->SetScale(1.0f, 0.0f);
    back->Move(220, 50, true);
    tree->CuePoint(back, 0, FamilyTree::kCueZoomedIn);
    ASSERT_FALSE(ro->IsVisible());
    EXPECT_TRUE(ro->IsScreenResting());
    EXPECT_FALSE(back->IsScreenResting()) << "the back shows";

    // Home on its front: the front's screen is painted again as it shows.
    tree->SetSelectedNodeInputState(true, true);
    host.state = FamilyTreeHost::kCardZoomed;
    back->ButtonClicked(FamilyTreeNodeBack::kCloseButtonId, 1);
    tree->AnimateNodeDeselect();
    tree->CuePoint(ro, 0, FamilyTree::kCueTurnedFront);
    ro->SetScale(0.25f, 0.0f);
    tree->CuePoint(ro, 0, FamilyTree::kCueZoomedOut);
    EXPECT_FALSE(ro->IsScreenResting());
    EXPECT_EQ(ScreenPixels(ro), front);

    // A turn in place takes the picture as it starts.
    ZoomIn(pa);
    pa->FlipOver();
    ASSERT_NE(pa->GetBackImage(), nullptr);
    EXPECT_EQ(pa->GetBackImage()->GetW(), pa->GetBack()->GetW());
    DropTree();
}

// A complete card's back decoded its page and built its texts on the click
// itself, a frame far over the budget. Now the click asks the loader thread
// for the back's pictures and the back is made on the first frame that
// finds them made, or halfway through the zoom, where it takes over, when
// the loader is late; a card that zooms on its front asks for nothing.
TEST_F(SelectionTest, TheClickAsksForTheBacksPicturesAndTheBackIsMadeOnceTheyAreInOrHalfway)
{
    const wstring16 page = FamilyTreeNodeBack::kPageImage;
    Resources::PurgeImageResource(page);
    Resources::RegisterImageResourceName(
        page, Debug::S2WS(std::string(GAME_DIR) + "/images/familytree/nodebackingback.png,1,1,perpixel"));
    Build();
    tree->OnNodeClicked(ro);
    EXPECT_EQ(ro->GetBack(), nullptr) << "nothing of the back is made on the click";
    EXPECT_TRUE(tree->IsSelectedBackAhead());
    QueuedResources queued;
    ASSERT_TRUE(Resources::GetFirstUnloadedQueuedResource(queued));
    EXPECT_NE(std::find(queued.names.begin(), queued.names.end(), page), queued.names.end());
    // No loader runs here: the frames wait for it...
    for (int frame = 0; frame < 5; ++frame)
        tree->UpdateSelectedBack();
    EXPECT_EQ(ro->GetBack(), nullptr);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, page)) << "nothing decoded on this thread meanwhile";
    // ...until halfway, where the back is made after all, without a turn
    // picture, and what was asked goes off the queue.
    tree->BeginNodeSelect();
    tree->AnimateNodeSelect();
    ro->SetScale(0.625f, 0.0f);
    tree->CuePoint(ro, 0, FamilyTree::kCueHalfway);
    ASSERT_NE(ro->GetBack(), nullptr);
    EXPECT_TRUE(ro->GetBack()->IsVisible());
    EXPECT_EQ(ro->GetBackImage(), nullptr);
    EXPECT_FALSE(tree->IsSelectedBackAhead());
    EXPECT_FALSE(Resources::GetFirstUnloadedQueuedResource(queued)) << "the group is off the queue";
    DropTree();

    // With its pictures made, the first frame after the click makes it,
    // the next the texts above the biography and the one after the
    // biography.
    Build();
    tree->OnNodeClicked(ro);
    EXPECT_EQ(ro->GetBack(), nullptr);
    tree->UpdateSelectedBack();
    ASSERT_NE(ro->GetBack(), nullptr);
    EXPECT_EQ(ro->GetBack()->GetX(), -10000) << "it waits far off for halfway";
    EXPECT_TRUE(ro->GetBack()->AreTextsPending());
    EXPECT_TRUE(tree->IsSelectedBackAhead());
    tree->UpdateSelectedBack();
    EXPECT_NE(ro->GetBack()->GetText(FamilyTreeNodeBack::kFullName), nullptr);
    EXPECT_TRUE(ro->GetBack()->AreTextsPending());
    EXPECT_TRUE(tree->IsSelectedBackAhead());
    tree->UpdateSelectedBack();
    EXPECT_FALSE(ro->GetBack()->AreTextsPending());
    EXPECT_FALSE(tree->IsSelectedBackAhead());
    DropTree();

    // A card zooming on its front asks for no back.
    Build();
    tree->OnNodeClicked(pa);
    EXPECT_FALSE(tree->IsSelectedBackAhead());
    tree->UpdateSelectedBack();
    EXPECT_EQ(pa->GetBack(), nullptr);
    DropTree();
}

TEST_F(SelectionTest, TheEndOfTheZoomComesOnlyFromTheZoomedCard)
{
    Build();
    ZoomIn(pa);
    host.states.clear();
    host.calls.clear();
    tree->CuePoint(ro, 0, FamilyTree::kCueZoomedIn);
    tree->CuePoint(nullptr, 0, FamilyTree::kCueZoomedIn);
    EXPECT_TRUE(host.states.empty());
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kCardZoomed});
    // Its pieces are still missing: the bar opens for them.
    EXPECT_EQ(host.calls, std::vector<std::string>{"inventory open"});
    EXPECT_TRUE(pa->AllowInput());
    EXPECT_FALSE(pa->AllowClicks());
    EXPECT_TRUE(pa->GetCloseButton()->AllowInput());

    // With everything unlocked any card shows its boards.
    DropTree();
    host.unlocked = true;
    Build();
    ZoomIn(pa);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
    EXPECT_EQ(host.state, FamilyTreeHost::kBoardPreviews);
}

TEST_F(SelectionTest, TheZoomOutTakesTheCardHomeAndGivesTheTreeBack)
{
    Build();
    ZoomIn(pa);
    pa->SetScale(1.0f, 0.0f);
    pa->Move(220, 50, true);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
    tree->OnNodeClicked(pa);
    host.calls.clear();
    host.states.clear();
    tree->AnimateNodeDeselect();
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_DESELECT_MOVETO_POSX"), 165);
    EXPECT_EQ(Define(u"FAMILYTREE_NODE_DESELECT_MOVETO_POSY"), -150);
    EXPECT_FLOAT_EQ(Define(u"FAMILYTREE_NODE_DESELECT_SCALETO_SCALE"), 0.25);
    EXPECT_EQ(pa->GetNextState(), 40);
    EXPECT_EQ(pa->GetCloseButton()->GetNextState(), 150);
    EXPECT_EQ(pa->GetFirstNameText()->GetNextState(), 350);
    EXPECT_EQ(pa->GetLastNameText()->GetNextState(), 355);
    EXPECT_EQ(tree->GetDeselectingNode(), pa);
    EXPECT_EQ(host.calls, std::vector<std::string>{"undim"});

    // The end of the zoom-out counts only from the card, back at its size.
    tree->CuePoint(ro, 0, FamilyTree::kCueZoomedOut);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedOut);
    EXPECT_EQ(tree->GetSelectedNode(), pa);
    pa->SetScale(0.25f, 0.0f);
    pa->Move(165, -150, true);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedOut);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    EXPECT_EQ(pa->GetPriority(), FamilyTree::kCardPriority);
    EXPECT_EQ(pa->GetHomePriority(), FamilyTree::kCardPriority);
    EXPECT_EQ(pa->GetShadowPos(), Pt(0, 0));
    EXPECT_TRUE(pa->AllowClicks());
    EXPECT_TRUE(ro->AllowClicks());
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kTreeIdle});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"undim", "delete boards", "inventory closed"}));
    tree->CuePoint(pa, 0, FamilyTree::kCueDeleteBack);
    EXPECT_EQ(tree->GetDeselectingNode(), nullptr);
}

TEST_F(SelectionTest, AZoomOutEndsAlsoAtAScaleTheStageHadToChange)
{
    // The stage keeps scales from 0.1 on: a card asked to rest at 0.05
    // rests at 0.1, and its zoom-out must still end.
    for (const char16* resting : {u"0.05", u"0.3"}) {
        settings->Write(u"node", u"unselectedScale", resting);
        Build();
        ZoomIn(pa);
        host.state = FamilyTreeHost::kCardZoomed;
        tree->OnNodeClicked(pa);
        tree->AnimateNodeDeselect();
        // A timed scale may end a hair off the value it was given.
        const float asked = float(std::stod(Debug::WS2S(resting)));
        pa->SetScale(asked * 1.00001f, 0.0f);
        tree->CuePoint(pa, 0, FamilyTree::kCueZoomedOut);
        EXPECT_EQ(tree->GetSelectedNode(), nullptr) << Debug::WS2S(resting);
        EXPECT_EQ(host.state, FamilyTreeHost::kTreeIdle) << Debug::WS2S(resting);
        DropTree();
    }
}

TEST_F(SelectionTest, WithoutItsAnimationTheCardStillZoomsAndComesBack)
{
    delete click;   // the registry forgets it
    click = nullptr;
    Build();
    LogCapture log;
    ZoomIn(pa);
    EXPECT_FLOAT_EQ(pa->GetScale(), 1.0f);
    EXPECT_EQ(pa->GetX(), 220);
    EXPECT_EQ(pa->GetY(), 50);
    EXPECT_TRUE(pa->GetCloseButton()->IsVisible());
    EXPECT_EQ(host.state, FamilyTreeHost::kCardZoomed);
    EXPECT_EQ(log.Count("CFG_FAMILYTREE_CLICK"), 1);
    pa->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    tree->AnimateNodeDeselect();
    EXPECT_FLOAT_EQ(pa->GetScale(), 0.25f);
    EXPECT_EQ(pa->GetX(), 165);
    EXPECT_EQ(pa->GetY(), -150);
    EXPECT_FALSE(pa->GetCloseButton()->IsVisible());
    EXPECT_EQ(host.state, FamilyTreeHost::kTreeIdle);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    EXPECT_EQ(tree->GetDeselectingNode(), nullptr);
}

// The copy of the backing's part on the screen shows in its place: the
// backing's painted pixel at (7, 599) of the screen and its own colour.
static void ExpectPartOnTheScreen(FamilyTreeBacking* backing, const Color& painted)
{
    CastMemberImage* part = backing->GetVisiblePart();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsVisible());
    EXPECT_EQ(part->GetPriority(), FamilyTreeBacking::kPriority);
    EXPECT_EQ(Pt(part->GetX(), part->GetY()), Pt(backing->GetX(), 0));
    EXPECT_EQ(Pt(part->GetW(), part->GetH()), Pt(800, 600));
    SDL_Surface* shown = part->GetImage()->GetCanvas()->GetSurface();
    EXPECT_EQ(Canvas::GetPixel(shown, 7, 599), painted);
    EXPECT_EQ(Canvas::GetPixel(shown, 400, 300), Color(20, 60, 60));
}

// The backing is whole and shown again, the copy gone, with the pixels
// painted on the last row of the screen (the backing at y then) and out of
// sight (at 9, 100).
static void ExpectWholeAgain(FamilyTreeBacking* backing, int y, const Color& onScreen, const Color& outOfSight)
{
    EXPECT_FALSE(backing->IsPacked());
    EXPECT_EQ(backing->GetVisiblePart(), nullptr);
    EXPECT_TRUE(backing->IsVisible());
    ASSERT_NE(backing->GetImage(), nullptr);
    SDL_Surface* whole = backing->GetImage()->GetCanvas()->GetSurface();
    EXPECT_EQ(Canvas::GetPixel(whole, 7, -y + 599), onScreen);
    EXPECT_EQ(Canvas::GetPixel(whole, 9, 100), outOfSight);
    EXPECT_EQ(Canvas::GetPixel(whole, 400, 900), Color(20, 60, 60));
}

// The frames the tree asks for at once (its backing coming back a share a
// frame), each stepped as the game screen does; at most limit.
static int FramesUntilTheTreeRests(FamilyTree* tree, Cast& cast, int limit = 40)
{
    int frames = 0;
    while (tree->TimeToNextChange() == 0 && frames < limit) {
        tree->UpdateBacking();
        cast.EndAnimationCycle();
        ++frames;
    }
    return frames;
}

// Once the card has gone home (or the way back has ended), the frames the
// tree asks for leave its backing whole and shown again.
static void ExpectWholeOnceRested(FamilyTree* tree, Cast& cast, FamilyTreeBacking* backing, int y,
                                  const Color& onScreen, const Color& outOfSight)
{
    cast.EndAnimationCycle();
    FramesUntilTheTreeRests(tree, cast);
    ExpectWholeAgain(backing, y, onScreen, outOfSight);
}

// Settled in the middle, the card leaves only the part of the tree on the
// screen in sight: the big picture waits packed behind a copy of that part,
// in its place, and is whole again, with every pixel, as the card goes home
// or the tree scrolls.
TEST_F(SelectionTest, TheZoomedCardLeavesTheBigPictureBehindACopyOfItsPartOnTheScreen)
{
    struct Row {
        const char* way;
        bool scroll;   // the tree scrolls instead of the card closing
    } rows[] = {{"the card closes", false}, {"the tree scrolls", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        Build();
        FamilyTreeBacking* backing = tree->GetBacking();
        ASSERT_NE(backing, nullptr);
        // A pixel on the screen and one out of sight, each painted into it.
        const int y = backing->GetY();
        ASSERT_EQ(y, 600 - 1800);
        Canvas* canvas = backing->GetImage()->GetCanvas();
        Color onScreen(200, 10, 30);
        Color outOfSight(10, 220, 30);
        canvas->SetPixel(7, -y + 599, onScreen);
        canvas->SetPixel(9, 100, outOfSight);
        ZoomIn(pa);
        EXPECT_EQ(backing->GetVisiblePart(), nullptr) << "packed only once the zoom has settled";
        pa->SetScale(1.0f, 0.0f);
        pa->Move(220, 50, true);
        tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
        MainCast().EndAnimationCycle();
        FramesUntilTheTreeRests(tree, MainCast());

        EXPECT_TRUE(backing->IsPacked());
        EXPECT_EQ(backing->GetImage(), nullptr);
        EXPECT_EQ(backing->GetY(), y);
        EXPECT_TRUE(tree->IsBackingVisible());
        CastMemberImage* part = backing->GetVisiblePart();
        ExpectPartOnTheScreen(backing, Color(200, 10, 30));
        // Settling again (the card turned over in place) keeps it packed.
        tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
        EXPECT_EQ(backing->GetVisiblePart(), part);

        if (row.scroll) {
            tree->ScrollBy(0, 40, nullptr);
        } else {
            ZoomOut(pa);
        }
        MainCast().EndAnimationCycle();
        FramesUntilTheTreeRests(tree, MainCast());
        ExpectWholeAgain(backing, y, Color(200, 10, 30), Color(10, 220, 30));
        DropTree();
    }
}

// The copy of the part on the screen shows as soon as the zoom has settled;
// the big picture behind it is packed a share a frame (the screen asking
// for each of those frames) and goes once packed. The card going home
// before the packing is over has the whole picture back at once, with
// every pixel.
TEST_F(SelectionTest, TheBigPictureIsPackedAShareAFrameBehindThePartShownAtOnce)
{
    struct Row {
        const char* way;
        int frames;    // frames stepped before the card goes home
    } rows[] = {{"packed to its end", 100}, {"the card goes home half-way", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        FamilyTreeBacking* backing = SettledOverPaintedBacking();
        ASSERT_NE(backing, nullptr);
        const int y = backing->GetY();
        ExpectPartOnTheScreen(backing, onScreen);
        EXPECT_FALSE(backing->IsVisible());
        EXPECT_FALSE(backing->IsPacked());
        EXPECT_NE(backing->GetImage(), nullptr) << "the picture goes only once packed";
        // An 800 x 1800 picture in shares of a quarter of a megabyte (81
        // rows): 23 frames.
        const int frames = FramesUntilTheTreeRests(tree, MainCast(), row.frames);
        if (row.frames >= 23) {
            EXPECT_EQ(frames, 23);
            EXPECT_TRUE(backing->IsPacked());
            EXPECT_EQ(backing->GetImage(), nullptr);
            ExpectPartOnTheScreen(backing, onScreen);
        } else {
            EXPECT_EQ(frames, row.frames);
            EXPECT_FALSE(backing->IsPacked());
            EXPECT_EQ(tree->TimeToNextChange(), 0u) << "the packing still asks for frames";
        }
        ZoomOut(pa);
        ExpectWholeOnceRested(tree, MainCast(), backing, y, onScreen, outOfSight);
        DropTree();
    }
}

// A board started from the zoomed card packs the copy of the part on the
// screen as well; the way back to the card shows that copy again, pixel for
// pixel, while the big picture stays packed (it was the way back's biggest
// picture), and the picture is whole again once the card goes home.
TEST_F(SelectionTest, TheWayBackToTheZoomedCardShowsThePartOnTheScreenWithoutTheWholePicture)
{
    FamilyTreeBacking* backing = SettledOverPaintedBacking();
    ASSERT_NE(backing, nullptr);
    const int y = backing->GetY();
    ASSERT_NE(backing->GetVisiblePart(), nullptr);

    for (int board = 0; board < 2; ++board) {
        SCOPED_TRACE(board);
        // The board starts: everything of the tree goes out of sight.
        tree->HideAll();
        backing->PackAway();
        MainCast().EndAnimationCycle();
        EXPECT_EQ(backing->GetVisiblePart(), nullptr);
        EXPECT_TRUE(backing->IsPacked());
        // The way back.
        tree->ShowAll();
        MainCast().EndAnimationCycle();
        FramesUntilTheTreeRests(tree, MainCast());
        EXPECT_TRUE(backing->IsPacked());
        EXPECT_EQ(backing->GetImage(), nullptr);
        EXPECT_FALSE(backing->IsVisible());
        ExpectPartOnTheScreen(backing, onScreen);
    }
    ZoomOut(pa);
    ExpectWholeOnceRested(tree, MainCast(), backing, y, onScreen, outOfSight);
    // Unpacked, the tree shows whole again after the next board.
    backing->PackAway();
    tree->ShowAll();
    EXPECT_FALSE(backing->IsPacked());
    EXPECT_EQ(backing->GetVisiblePart(), nullptr);
    DropTree();
}

// The board's start packs that copy a share a frame instead of all in the
// frame the screen went black in: hidden at once, it goes once packed (an
// 800 x 600 copy in shares of a quarter of a megabyte: 8 frames), the screen asking
// for each of those frames. The way back shows it again pixel for pixel,
// from its packed pixels or, back before they were all packed, as it is.
TEST_F(SelectionTest, TheCopyOfThePartOnTheScreenIsPackedAShareAFrameOnceTheBoardStarts)
{
    struct Row {
        const char* way;
        int frames;    // frames stepped before the way back
    } rows[] = {{"packed to its end", 100}, {"back half-way", 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        FamilyTreeBacking* backing = SettledOverPaintedBacking();
        ASSERT_NE(backing, nullptr);
        const int y = backing->GetY();
        FramesUntilTheTreeRests(tree, MainCast());
        ASSERT_TRUE(backing->IsPacked());
        CastMemberImage* part = backing->GetVisiblePart();
        ASSERT_NE(part, nullptr);

        tree->HideAll();
        backing->PackAwayLater();
        EXPECT_EQ(backing->GetVisiblePart(), part);
        EXPECT_FALSE(part->IsVisible());
        EXPECT_EQ(tree->TimeToNextChange(), 0u);
        const int frames = FramesUntilTheTreeRests(tree, MainCast(), row.frames);
        if (row.frames >= 8) {
            EXPECT_EQ(frames, 8);
            EXPECT_EQ(backing->GetVisiblePart(), nullptr);
        } else {
            EXPECT_EQ(backing->GetVisiblePart(), part);
            EXPECT_EQ(tree->TimeToNextChange(), 0u) << "the packing still asks for frames";
        }
        EXPECT_TRUE(backing->IsPacked());
        EXPECT_EQ(backing->GetImage(), nullptr);

        tree->ShowAll();
        MainCast().EndAnimationCycle();
        FramesUntilTheTreeRests(tree, MainCast());
        EXPECT_FALSE(backing->IsVisible());
        ExpectPartOnTheScreen(backing, onScreen);
        ZoomOut(pa);
        ExpectWholeOnceRested(tree, MainCast(), backing, y, onScreen, outOfSight);
        DropTree();
    }
}

// The way back to the zoomed card unpacks the copy of the part on the screen
// a share a frame while the screen is black (an 800 x 600 copy in shares of
// half a megabyte: 4 frames), the screen asking for each of those frames,
// and shows it only once whole: no frame inflates a screenful. Packed away
// again half-way (its bytes half read), or with the card going home
// half-way, the tree has its whole picture back instead, every pixel.
TEST_F(SelectionTest, TheWayBackUnpacksTheCopyOfThePartOnTheScreenAShareAFrame)
{
    enum Then { kToItsEnd, kPackedAgain, kCardGoesHome };
    struct Row {
        const char* way;
        Then then;
    } rows[] = {{"unpacked to its end", kToItsEnd},
                {"the next board starts half-way", kPackedAgain},
                {"the card goes home half-way", kCardGoesHome}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        FamilyTreeBacking* backing = SettledOverPaintedBacking();
        ASSERT_NE(backing, nullptr);
        const int y = backing->GetY();
        FramesUntilTheTreeRests(tree, MainCast());
        tree->HideAll();
        backing->PackAwayLater();
        FramesUntilTheTreeRests(tree, MainCast());
        ASSERT_EQ(backing->GetVisiblePart(), nullptr);
        ASSERT_TRUE(backing->IsPacked());

        tree->ShowAll();
        EXPECT_EQ(backing->GetVisiblePart(), nullptr) << "nothing shows before the copy is whole";
        EXPECT_FALSE(backing->IsVisible());
        EXPECT_TRUE(tree->IsBackingUnpacking());
        EXPECT_EQ(tree->TimeToNextChange(), 0u);
        int frames = 0;
        while (tree->IsBackingUnpacking() && frames < 2) {
            tree->UpdateBacking();
            MainCast().EndAnimationCycle();
            ++frames;
        }
        EXPECT_EQ(backing->GetVisiblePart(), nullptr);
        switch (row.then) {
        case kToItsEnd:
            while (tree->IsBackingUnpacking() && frames < 40) {
                tree->UpdateBacking();
                MainCast().EndAnimationCycle();
                ++frames;
            }
            EXPECT_EQ(frames, 4);
            EXPECT_TRUE(backing->IsPacked());
            EXPECT_EQ(backing->GetImage(), nullptr);
            EXPECT_FALSE(backing->IsVisible());
            ExpectPartOnTheScreen(backing, onScreen);
            ZoomOut(pa);
            break;
        case kPackedAgain:
            tree->HideAll();
            backing->PackAwayLater();
            EXPECT_FALSE(tree->IsBackingUnpacking());
            FramesUntilTheTreeRests(tree, MainCast());
            EXPECT_EQ(backing->GetVisiblePart(), nullptr) << "no copy shows on the hidden tree";
            tree->ShowAll();
            EXPECT_FALSE(tree->IsBackingUnpacking());
            ZoomOut(pa);
            break;
        case kCardGoesHome:
            ZoomOut(pa);
            break;
        }
        ExpectWholeOnceRested(tree, MainCast(), backing, y, onScreen, outOfSight);
        DropTree();
    }
}

// A click animation cut short reads cleanly but lacks a state the tree
// starts or a cue point it waits for: the card would never finish its zoom.
// It is told of and left out, and the card zooms and comes back as without
// the file.
TEST_F(SelectionTest, AClickAnimationCutShortIsLeftOutAndTheCardStillZoomsAndComesBack)
{
    for (const char16* lost : {u"State710", u"State90006"}) {
        delete click;   // the registry forgets it
        click = treetest::MemoryClickCfg();
        click->DeleteSection(lost);
        Build();
        testing::internal::CaptureStderr();
        ZoomIn(pa);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("CFG_FAMILYTREE_CLICK.cfg is damaged"), std::string::npos) << said;
        EXPECT_FLOAT_EQ(pa->GetScale(), 1.0f);
        EXPECT_EQ(host.state, FamilyTreeHost::kCardZoomed);
        pa->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
        tree->AnimateNodeDeselect();
        EXPECT_FLOAT_EQ(pa->GetScale(), 0.25f);
        EXPECT_EQ(host.state, FamilyTreeHost::kTreeIdle);
        EXPECT_EQ(tree->GetSelectedNode(), nullptr);
        DropTree();
    }
}

// The card going home leaves the part of the tree on the screen in place
// until its zoom has ended (its previews gone with it); the whole picture
// then comes back a share a frame, the screen asking for each of those
// frames, shown in the part's place once whole, and the tree rests again.
TEST_F(SelectionTest, TheTreeComesBackAShareAFrameOnceTheZoomedCardIsHome)
{
    FamilyTreeBacking* backing = SettledOverPaintedBacking();
    ASSERT_NE(backing, nullptr);
    const int y = backing->GetY();
    FramesUntilTheTreeRests(tree, MainCast());
    ASSERT_NE(backing->GetVisiblePart(), nullptr);

    // The zoom-out itself runs over the part.
    tree->OnNodeClicked(pa);
    tree->AnimateNodeDeselect();
    MainCast().EndAnimationCycle();
    EXPECT_TRUE(backing->IsPacked());
    ExpectPartOnTheScreen(backing, onScreen);
    EXPECT_NE(tree->TimeToNextChange(), 0u) << "nothing to unpack before the zoom has ended";
    pa->SetScale(0.25f, 0.0f);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedOut);
    MainCast().EndAnimationCycle();
    // The frame that ends the zoom only readies the unpacking; then an
    // 800 x 1800 picture comes back in shares of whole rows, none over the
    // frame's bytes: eight of them.
    const int rowsPerShare = FamilyTreeBacking::kUnpackBytesPerFrame / (800 * 4);
    const int shares = (1800 + rowsPerShare - 1) / rowsPerShare;
    EXPECT_EQ(shares, 8);
    for (int frame = 0; frame < shares; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(tree->TimeToNextChange(), 0u);
        tree->UpdateBacking();
        MainCast().EndAnimationCycle();
        EXPECT_TRUE(backing->IsPacked());
        ExpectPartOnTheScreen(backing, onScreen);
    }
    EXPECT_EQ(tree->TimeToNextChange(), 0u);
    tree->UpdateBacking();
    MainCast().EndAnimationCycle();
    ExpectWholeAgain(backing, y, onScreen, outOfSight);
    EXPECT_NE(tree->TimeToNextChange(), 0u) << "the tree rests again";
    EXPECT_EQ(FramesUntilTheTreeRests(tree, MainCast()), 0);
    DropTree();
}

// While the tree is out of sight (a board is up) its cards keep no shadow
// pixels, a zoomed card's being the size of the card; shown again, a card
// makes its shadow again when it is painted.
TEST_F(SelectionTest, TheTreeOutOfSightKeepsNoShadowPixelsForItsCards)
{
    Build();
    Canvas* canvas = pa->GetImage() ? pa->GetImage()->GetCanvas() : nullptr;
    ASSERT_NE(canvas, nullptr);
    pa->SetDropShadow(5, 5, Color(0, 0, 0, 255), 100);
    pa->CheckDropShadow();
    ASSERT_NE(canvas->GetDropShadow(), nullptr);
    EXPECT_GT(canvas->GetShadowRoom(), 0u);
    tree->HideAll();
    EXPECT_EQ(canvas->GetDropShadow(), nullptr);
    EXPECT_EQ(canvas->GetShadowRoom(), 0u);
    tree->ShowAll();
    pa->CheckDropShadow();
    EXPECT_NE(canvas->GetDropShadow(), nullptr);
    DropTree();
}

// While the tree is out of sight (a board is up) the pixels of its card
// screens, and of a card's back, go back to the system. Shown again, the
// screens come back a screen a frame, the screen asking for each of those
// frames, and each shows what it showed before; a card shown at its own
// size meanwhile paints its screen again as it is painted.
TEST_F(SelectionTest, TheTreeOutOfSightLetsItsCardScreensGoAndTheyComeBackTheSameOneAFrame)
{
    Build();
    pa->CreateBack();
    ASSERT_NE(pa->GetBack(), nullptr);
    // The screens paint once the screen holding them has run a few frames.
    for (unsigned t = 1; t <= 5; ++t)
        Frame(t * 20);
    CastMemberAnimationManager* screens[] = {ro, pa, pa->GetBack()};
    auto pixels = [](CastMemberAnimationManager* screen) {
        AnimationManager* nested = screen->GetSecondaryAnim();
        nested->Render();
        SDL_Surface* surface = nested->GetPaintCanvas()->GetSurface();
        const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(surface->pitch) * size_t(surface->h));
    };
    std::vector<std::vector<unsigned char>> before;
    for (CastMemberAnimationManager* screen : screens) {
        before.push_back(pixels(screen));
        EXPECT_NE(std::count(before.back().begin(), before.back().end(), 0), std::ptrdiff_t(before.back().size()));
    }

    for (int board = 0; board < 2; ++board) {
        SCOPED_TRACE(board);
        tree->HideAll();
        for (CastMemberAnimationManager* screen : screens)
            EXPECT_TRUE(screen->IsScreenResting());
        tree->ShowAll();
        for (size_t frame = 1; frame <= std::size(screens); ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(tree->TimeToNextChange(), 0u);
            tree->UpdateBacking();
            size_t resting = 0;
            for (CastMemberAnimationManager* screen : screens)
                resting += screen->IsScreenResting() ? 1 : 0;
            EXPECT_EQ(resting, std::size(screens) - frame);
        }
        tree->UpdateBacking();
        EXPECT_NE(tree->TimeToNextChange(), 0u) << "every screen is back";
        for (size_t i = 0; i < std::size(screens); ++i)
            EXPECT_EQ(pixels(screens[i]), before[i]) << i;
    }

    // Shown at its own size before its turn, the card paints its screen
    // again at once.
    tree->HideAll();
    tree->ShowAll();
    pa->SetScale(1.0f, 0.0f);
    ASSERT_TRUE(pa->IsScreenResting());
    Canvas target(800, 600, nullptr);
    Rectangle whole(0, 0, 800, 600);
    pa->Paint(&target, &whole);
    EXPECT_FALSE(pa->IsScreenResting());
    EXPECT_EQ(pixels(pa), before[1]);
    DropTree();
}

// While the tree is out of sight its cards' lines let their renderings at
// the size shown go, and the tree closes its fonts at those sizes (one for
// each size a zoom passed through); shown again, a card opens what it
// needs and paints the same pixels as before.
TEST_F(SelectionTest, TheTreeOutOfSightLetsItsCardLinesAndTheirFontsGoAndPaintsThemTheSameAgain)
{
    Build();
    auto painted = [this]() { return CardPainted(pa); };
    FamilyTreeNodeLine* lines[] = {pa->GetFirstNameText(), pa->GetLastNameText()};
    for (FamilyTreeNodeLine* line : lines)
        ASSERT_NE(line, nullptr);
    const std::vector<unsigned char> before = painted();
    for (FamilyTreeNodeLine* line : lines)
        ASSERT_NE(line->GetShown(), nullptr);
    ASSERT_GT(tree->GetSizedFonts()->OpenCount(), 0u);

    tree->HideAll();
    EXPECT_EQ(tree->GetSizedFonts()->OpenCount(), 0u);
    for (FamilyTreeNodeLine* line : lines)
        EXPECT_EQ(line->GetShown(), nullptr);
    MainCast().EndAnimationCycle();
    tree->ShowAll();
    EXPECT_EQ(painted(), before);
    EXPECT_GT(tree->GetSizedFonts()->OpenCount(), 0u);
    DropTree();
}

// A zoom paints the card's lines at a size a frame and opens a face for
// each size it passes through: once a frame, and as the zoom ends, the
// faces no line shows any more are closed, while the sizes the cards show
// stay open and paint the same pixels.
TEST_F(SelectionTest, AZoomKeepsOpenOnlyTheFacesItsCardsLinesShow)
{
    Build();
    auto painted = [](FamilyTreeNode* card) { return CardPainted(card); };
    painted(ro);
    const Pt home(pa->GetX(), pa->GetY());
    const std::vector<unsigned char> atRest = painted(pa);
    const size_t restingFaces = tree->GetSizedFonts()->OpenCount();
    ASSERT_GT(restingFaces, 0u);

    ZoomIn(pa);
    for (const float scale : {0.4f, 0.55f, 0.7f, 0.85f}) {
        pa->SetScale(scale, 0.0f);
        painted(pa);
    }
    EXPECT_GT(tree->GetSizedFonts()->OpenCount(), restingFaces) << "each size of the zoom was opened";
    tree->CloseUnshownFonts();
    std::vector<const Font*> shown;
    for (FamilyTreeNode* card : {ro, pa})
        card->AddShownFonts(shown);
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_EQ(tree->GetSizedFonts()->OpenCount(), shown.size()) << "only the faces shown stay";
    const std::vector<unsigned char> zoomed = painted(pa);
    EXPECT_EQ(painted(pa), zoomed);

    pa->Move(220, 50, true);
    tree->CuePoint(pa, 0, FamilyTree::kCueZoomedIn);
    ZoomOut(pa);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    pa->Move(home.x, home.y, true);
    painted(pa);
    tree->CloseUnshownFonts();
    EXPECT_EQ(tree->GetSizedFonts()->OpenCount(), restingFaces) << "home again, the zoom's faces are closed";
    EXPECT_EQ(painted(pa), atRest);
    DropTree();
}
