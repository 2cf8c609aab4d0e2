// The front puzzle of a zoomed card with the inventory bar: which dropped
// pieces it takes and what it records, a placed piece dragged back into the
// bar, the change to the portrait only once the last piece has glided into
// its place, and the zoomed card's keys, outside presses and hover glow.
#include <gtest/gtest.h>

#include "../inventory/InventoryFixture.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeHost.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/CastMemberButton.h"
#include "stage/Image.h"

namespace {

// The card of the puzzle is placed here when zoomed.
constexpr int kCardX = 220;
constexpr int kCardY = 50;

class FrontPuzzleTest : public invtest::InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        Picture(u"img_portrait", 260, 260, Color(200, 40, 40));
        Picture(u"img_puzzleback", 260, 260, Color(120, 120, 120));
        Picture(u"img_node_btn_close", 440, 44, Color(90, 58, 34), 4);
        Picture(u"img_nodeglow", 120, 150, Color(250, 240, 160));
        Picture(u"img_nodebackingback", 360, 500, Color(243, 230, 200));
        ConfigFile* ada = Member(u"Ada");
        ada->Write(u"personal", u"firstName", u"Ada");
        ada->Write(u"personal", u"lastName", u"Lee");
        ada->Write(u"personal", u"img", u"img_portrait");
        ada->Write(u"personal", u"generation", 11);
        ada->Write(u"orbelboards", u"boardName1", u"ada1");
        ada->Write(u"puzzle", u"back", u"img_puzzleback");
        ada->Write(u"puzzle", u"puzzleOffsetIsFromTopOfNode", 1);
        ada->Write(u"puzzle", u"img1", u"img_pz_a_1");
        ada->Write(u"puzzle", u"pos1Offset", Pt(40, 60));
        ada->Write(u"puzzle", u"img2", u"img_pz_a_2");
        ada->Write(u"puzzle", u"pos2Offset", Pt(140, 60));
        ada->Write(u"puzzle", u"priority2Offset", 3);
        TreeSettings(u"Ada");
        tree = new FamilyTree(&screen);
        screen.tree = tree;
    }
    void TearDown() override
    {
        DropBar();
        screen.inventory = nullptr;
        screen.tree = nullptr;
        DropTree();
        InventoryTest::TearDown();
    }
    // Ada's card as the zoomed card: selected, at full size in the middle,
    // taking input.
    FamilyTreeNode* ZoomedCard()
    {
        card = new FamilyTreeNode(tree, FamilyTree::kCardPriority, u"Ada", u"img_nodebacking");
        screen.state = FamilyTreeHost::kTreeIdle;
        tree->OnNodeClicked(card);
        EXPECT_EQ(tree->GetSelectedNode(), card);
        card->SetScale(1.0f, 0.0f);
        card->Move(kCardX, kCardY, true);
        card->AllowInput(true);
        screen.state = FamilyTreeHost::kCardZoomed;
        return card;
    }
    // A piece of the bar dropped at (x, y) on the screen.
    InventoryItem* Dropped(const wstring16& name, int x, int y, int mode = 1)
    {
        auto* piece = new InventoryItem(x, y, nullptr, &MainCast(), name, 80);
        piece->SetMode(mode);
        return piece;
    }
    int Placed(const wstring16& key) { return int(double(player->Value(u"familytree_Ada", key, -1))); }

    FamilyTreeNode* card = nullptr;
};

}  // namespace

TEST_F(FrontPuzzleTest, OnlyAPieceOfThisPuzzleDroppedNearItsPlaceIsTaken)
{
    // Piece 1's place on the screen: the card's position plus its offset.
    const int px = kCardX + 40;
    const int py = kCardY + 60;
    struct Row {
        const char* what;
        const char16* piece;
        int dx, dy;
        int mode;
        bool selected;
        bool input;
        bool taken;
    } rows[] = {
        {"on its place", u"img_pz_a_1", 0, 0, 1, true, true, true},
        {"5 off on both axes", u"img_pz_a_1", 5, -5, 1, true, true, true},
        {"6 off across", u"img_pz_a_1", 6, 0, 1, true, true, false},
        {"6 off down", u"img_pz_a_1", 0, -6, 1, true, true, false},
        {"another member's piece", u"img_pz_b_1", 0, 0, 1, true, true, false},
        {"an expert piece in normal mode", u"img_pz_a_1", 0, 0, 2, true, true, false},
        {"a card not zoomed", u"img_pz_a_1", 0, 0, 1, false, true, false},
        {"a card taking no input", u"img_pz_a_1", 0, 0, 1, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        player->DeleteSection(u"familytree_Ada");
        FamilyTreeNode* zoomed = ZoomedCard();
        if (!r.selected)
            tree->OnNodeClicked(nullptr);  // the idle tree's deferred click: nothing
        zoomed->AllowInput(r.input);
        FamilyTreeNode* other = r.selected ? nullptr : new FamilyTreeNode(tree, 1, u"Ada", u"img_nodebacking");
        FamilyTreeNode* target = r.selected ? zoomed : other;
        if (other) {
            other->Move(kCardX, kCardY, true);
            other->AllowInput(true);
        }
        InventoryItem* piece = Dropped(r.piece, px + r.dx, py + r.dy, r.mode);
        EXPECT_TRUE(target->ReceiverContains(px, py));
        EXPECT_EQ(target->ReceiverAccepts(piece, true), r.taken);
        EXPECT_EQ(Placed(r.piece), r.taken ? 1 : -1);
        EXPECT_EQ(target->GetPuzzlePieces().size(), r.taken ? 1u : 0u);
        if (r.taken) {
            // The piece stays where it was on the screen and glides into its
            // place in the card's own cast.
            EXPECT_NE(piece->GetCast(), &MainCast());
            EXPECT_EQ(piece->GetX(), 40 + r.dx);
            Run(200);
            EXPECT_EQ(piece->GetX(), 40);
            EXPECT_EQ(piece->GetY(), 60);
        } else {
            Cast::SafeDelete(piece->GetCast(), piece);
        }
        if (other)
            Cast::SafeDelete(other->GetCast(), other);
        DropTree();
        tree = new FamilyTree(&screen);
        screen.tree = tree;
    }
}

TEST_F(FrontPuzzleTest, AnExpertPieceIsRecordedUnderItsExpertKeyAndTheBarUsesIt)
{
    Own(u"img_pz_a_1Expert", InventoryItemState::InBar);
    screen.mode = 2;
    screen.complete = true;
    screen.inventory = MakeBar();
    OpenBar();
    ASSERT_EQ(bar->GetItems().size(), 1u);
    InventoryItem* piece = bar->GetItems()[0];
    FamilyTreeNode* zoomed = ZoomedCard();
    // As the drag leaves it: on the game screen, over the place.
    piece->SetCast(&MainCast());
    piece->Move(kCardX + 40, kCardY + 60, true);
    EXPECT_TRUE(zoomed->ReceiverAccepts(piece, true));
    EXPECT_EQ(Placed(u"img_pz_a_1Expert"), 1);
    EXPECT_EQ(Placed(u"img_pz_a_1"), -1);
    EXPECT_EQ(State(u"img_pz_a_1Expert"), int(InventoryItemState::Placed));
    EXPECT_TRUE(bar->GetItems().empty());
}

TEST_F(FrontPuzzleTest, APlacedPieceDraggedOffGoesBackIntoTheBarAndIsNoLongerPlaced)
{
    player->Write(u"familytree_Ada", u"img_pz_a_1", 1);
    screen.inventory = MakeBar();
    OpenBar();
    FamilyTreeNode* zoomed = ZoomedCard();
    ASSERT_EQ(zoomed->GetPuzzlePieces().size(), 1u);
    InventoryItem* piece = zoomed->GetPuzzlePieces()[0];
    EXPECT_EQ(piece->GetX(), 40);
    zoomed->AllowPuzzlePieceDragging(true);
    EXPECT_TRUE(piece->AllowInput());
    // The first drag step of the placed piece.
    piece->Move(45, 70, true);
    zoomed->OnDrag(piece);
    EXPECT_TRUE(zoomed->GetPuzzlePieces().empty());
    EXPECT_EQ(Placed(u"img_pz_a_1"), 0);
    EXPECT_EQ(State(u"img_pz_a_1"), int(InventoryItemState::InBar));
    EXPECT_EQ(piece->GetCast(), bar->GetCast());
    EXPECT_EQ(bar->GetCast()->GetDragObj(), piece);
    EXPECT_EQ(bar->GetDraggedItem(), piece);
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_EQ(piece->GetX(), kCardX + 45);
    EXPECT_EQ(piece->GetY(), kCardY + 70);
    // Gone from the card's file, the next card made leaves it out.
    DropTree();
    tree = new FamilyTree(&screen);
    screen.tree = tree;
    EXPECT_TRUE(ZoomedCard()->GetPuzzlePieces().empty());
}

TEST_F(FrontPuzzleTest, TheLastPieceTurnsThePuzzleIntoThePortraitOnlyOnceItHasGlidedIn)
{
    // The change to the portrait runs, and ends only when told.
    treetest::MemoryCfg(u"CFG_PUZZLE_TO_PICTURE");
    player->Write(u"familytree_Ada", u"img_pz_a_1", 1);
    FamilyTreeNode* zoomed = ZoomedCard();
    ASSERT_EQ(zoomed->GetPortrait()->GetImage()->GetImageResource(), Resources::GetImageResource(u"img_puzzleback"));
    InventoryItem* piece = Dropped(u"img_pz_a_2", kCardX + 140, kCardY + 62);
    ASSERT_TRUE(zoomed->ReceiverAccepts(piece, true));
    EXPECT_TRUE(zoomed->IsPuzzleComplete());
    // Dropped, not yet in place: still the puzzle.
    EXPECT_EQ(zoomed->GetPortrait()->GetImage()->GetImageResource(), Resources::GetImageResource(u"img_puzzleback"));
    EXPECT_EQ(piece->GetPriority(), 70);
    Run(200);
    EXPECT_EQ(piece->GetPriority(), 83);
    EXPECT_EQ(zoomed->GetPortrait()->GetImage()->GetImageResource(), Resources::GetImageResource(u"img_portrait"));
    EXPECT_EQ(zoomed->GetPuzzlePieces().size(), 2u);
    EXPECT_FALSE(zoomed->AllowInput());
    EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "menu off"), screen.calls.end());
    EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "piece use hint done"), screen.calls.end());
    // The change's end: the pieces go and the waiting screen is asked to
    // turn the card to its back (it shows the generation's story button
    // with the turn); a card the screen does not wait on turns by itself.
    screen.states.clear();
    zoomed->CuePoint(piece, 0, FamilyTreeNode::kCuePiecesGone);
    EXPECT_TRUE(zoomed->GetPuzzlePieces().empty());
    EXPECT_EQ(screen.states, std::vector<int>{FamilyTreeHost::kCardTurning});
    EXPECT_TRUE(zoomed->IsFrontShowing());
    screen.state = FamilyTreeHost::kPreviewsMoving;
    zoomed->CuePoint(piece, 0, FamilyTreeNode::kCuePiecesGone);
    EXPECT_EQ(screen.states.size(), 1u);
    EXPECT_NE(zoomed->GetBack(), nullptr);
    EXPECT_FALSE(zoomed->IsFrontShowing());
    // The card goes with its back before the screen does.
    Cast::SafeDelete(zoomed->GetCast(), zoomed);
    MainCast().EndAnimationCycle();
}

TEST_F(FrontPuzzleTest, EscAndEnterAndOutsidePressesNeedAUsableCloseButton)
{
    FamilyTreeNode* zoomed = ZoomedCard();
    CastMemberButton* close = zoomed->GetCloseButton();
    ASSERT_NE(close, nullptr);
    struct Row {
        const char* what;
        bool visible, enabled, fading;
        bool keysUsed, pressUsed;
    } rows[] = {
        {"shown and enabled", true, true, false, true, true},
        {"hidden", false, true, false, false, false},
        {"disabled", true, false, false, false, true},
        {"fading out", true, true, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        close->FadeStop();
        close->CancelFadeToHide();
        close->SetAlpha(255);
        close->Show(r.visible);
        close->SetEnabled(r.enabled);
        if (r.fading)
            close->FadeHide(400, nullptr);
        screen.state = FamilyTreeHost::kCardZoomed;
        screen.states.clear();
        // A press inside the card is the card's own.
        EXPECT_FALSE(zoomed->OnClickOutside(kCardX + 10, kCardY + 10));
        EXPECT_EQ(zoomed->OnClickOutside(5, 5), r.pressUsed);
        EXPECT_FALSE(zoomed->OnKeyDown('a'));
        // Without the member's board on the screen Enter closes as Esc does.
        for (int key : {27, 13}) {
            screen.state = FamilyTreeHost::kCardZoomed;
            screen.states.clear();
            EXPECT_EQ(zoomed->OnKeyDown(key), r.keysUsed) << key;
            EXPECT_EQ(!screen.states.empty() && screen.states.back() == FamilyTreeHost::kCardZoomingOut, r.keysUsed)
                << key;
            // Closing took the selection's input away; the zoom goes on.
            zoomed->AllowInput(true);
            if (tree->GetSelectedNode() != zoomed) {
                screen.state = FamilyTreeHost::kTreeIdle;
                tree->OnNodeClicked(zoomed);
            }
        }
    }
}

TEST_F(FrontPuzzleTest, ACardOnTheTreeGlowsUnderThePointerAndTheZoomedOneDoesNot)
{
    auto* onTree = new FamilyTreeNode(tree, FamilyTree::kCardPriority, u"Ada", u"img_nodebacking");
    onTree->SetScale(tree->GetLayout().unselectedScale, 0.0f);
    onTree->AllowInput(true);
    onTree->OnMouseOver(0, 0, true);
    ASSERT_NE(onTree->GetGlow(), nullptr);
    EXPECT_TRUE(onTree->GetGlow()->IsVisible());
    Run(400);
    EXPECT_EQ(onTree->GetGlow()->GetAlpha(), 255);
    onTree->OnMouseOver(0, 0, false);
    Run(400);
    EXPECT_FALSE(onTree->GetGlow()->IsVisible());
    // Leaving fades the glow out even while the card takes no input.
    onTree->OnMouseOver(0, 0, true);
    onTree->AllowInput(false);
    onTree->OnMouseOver(0, 0, false);
    Run(400);
    EXPECT_FALSE(onTree->GetGlow()->IsVisible());
    Cast::SafeDelete(onTree->GetCast(), onTree);
    MainCast().EndAnimationCycle();
    FamilyTreeNode* zoomed = ZoomedCard();
    zoomed->OnMouseOver(0, 0, true);
    EXPECT_EQ(zoomed->GetGlow(), nullptr);
}
