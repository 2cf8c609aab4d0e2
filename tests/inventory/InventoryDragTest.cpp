// Dragging pieces out of the inventory bar: the hand-over to the screen, the
// gaps, the insertion zones, the return and landing with their sounds.
#include "InventoryFixture.h"

using invtest::InventoryTest;

namespace {

class DragTest : public InventoryTest {
protected:
    void ThreePieces()
    {
        Own(u"img_pz_a_1", InventoryItemState::InBar);
        Own(u"img_pz_a_2", InventoryItemState::InBar);
        Own(u"img_pz_b_1", InventoryItemState::InBar);
        MakeBar();
        OpenBar();
    }
    // The middle of item i's visible picture on the screen.
    Pt Centre(size_t i)
    {
        InventoryItem* item = bar->GetItems().at(i);
        const Rectangle panel = bar->PanelScreenRect();
        return Pt(panel.x + item->GetScaledX() + item->GetScaledWidth() / 2,
                  panel.y + item->GetScaledY() + item->GetScaledHeight() / 2);
    }
};

}  // namespace

TEST_F(DragTest, APieceDraggedOutMovesOntoTheScreen)
{
    ThreePieces();
    ASSERT_EQ(bar->GetItems().size(), 3u);
    EXPECT_EQ(bar->GetY(), 470);
    InventoryItem* middle = bar->GetItems()[1];
    const Pt at = Centre(1);
    MouseTo(at.x, at.y, false);
    Step();
    Press(at.x, at.y);
    Step();
    MouseTo(at.x + 3, at.y - 5, true);
    Step();
    EXPECT_EQ(bar->GetDraggedItem(), middle);
    EXPECT_EQ(middle->GetCast(), &MainCast());
    MouseTo(at.x + 3, at.y - 200, true);
    Step();
    Step();
    EXPECT_EQ(bar->GetItems().size(), 2u);
}

TEST_F(DragTest, ALiftedPieceLeavesItsPlaceAsAGapAtOnce)
{
    // The first piece: the next one keeps its place by a left gap of the
    // piece's width and both margins; a later piece: the one before it
    // opens its right gap by the width and one margin.
    struct Row {
        size_t lifted;
        size_t neighbour;
        bool left;
        int gap;
    } rows[] = {{0, 1, true, 25 + 20}, {2, 1, false, 25 + 10}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lifted);
        ThreePieces();
        InventoryItem* neighbour = bar->GetItems()[r.neighbour];
        const Pt at = Centre(r.lifted);
        MouseTo(at.x, at.y, false);
        Step();
        Press(at.x, at.y);
        Step();
        MouseTo(at.x + 2, at.y - 3, true);
        Step();
        EXPECT_EQ(r.left ? neighbour->GetLeftSpacer()->GetX() : neighbour->GetRightSpacer()->GetX(), r.gap);
        Release(at.x + 2, at.y - 3);
        Run(1500);
        DropBar();
    }
}

TEST_F(DragTest, APieceNobodyTakesGlidesBackToItsPlaceWithBothSounds)
{
    ThreePieces();
    InventoryItem* middle = bar->GetItems()[1];
    const Pt at = Centre(1);
    MouseTo(at.x, at.y, false);
    Step();
    Press(at.x, at.y);
    Step();
    MouseTo(at.x, at.y - 5, true);
    Step();
    ASSERT_EQ(bar->GetDraggedItem(), middle);
    // Far above the bar, where nothing takes it.
    MouseTo(at.x, 150, true);
    Step();
    bar->ClearSoundLog();
    Release(at.x, 150);
    Step();
    EXPECT_EQ(Count(bar->GetSoundLog(), u"AU_PUZZLE_PIECE_MOVE_BACK"), 1);
    EXPECT_EQ(bar->GetReturningItem(), middle);
    Run(600);
    EXPECT_EQ(Count(bar->GetSoundLog(), u"AU_PUZZLE_PIECE_ON_INVENTORY_BAR"), 1);
    ASSERT_EQ(bar->GetItems().size(), 3u);
    EXPECT_EQ(bar->GetItems()[1], middle);
    EXPECT_EQ(middle->GetCast(), bar->GetPanelCast());
    EXPECT_EQ(bar->GetReturningItem(), nullptr);
}

TEST_F(DragTest, HeldAtEitherEndOfThePanelThePieceWouldGoFirstOrLast)
{
    ThreePieces();
    const Pt at = Centre(1);
    MouseTo(at.x, at.y, false);
    Step();
    Press(at.x, at.y);
    Step();
    MouseTo(at.x, at.y - 5, true);
    Step();
    Step();
    const Rectangle panel = bar->PanelScreenRect();
    MouseTo(panel.x + 2, at.y, true);
    Step();
    EXPECT_EQ(bar->GetInsertionIndex(), 0);
    MouseTo(panel.x + panel.w - 150, at.y, true);
    Step();
    EXPECT_EQ(bar->GetInsertionIndex(), 2);
    // Outside the panel it would go back where it came from.
    MouseTo(at.x, 200, true);
    Step();
    EXPECT_EQ(bar->GetInsertionIndex(), 1);
    Release(at.x, 200);
    Run(1500);
}

TEST(MirrorTest, ReflectionsAreFainterAndALiftedPieceReflectsAsFarBelowTheLine)
{
    struct AlphaRow {
        int alpha, setting, reflected;
    } alphas[] = {{255, 127, 127}, {128, 127, 65}, {0, 127, 0}, {255, 90, 90}, {200, 90, 72}};
    for (const AlphaRow& r : alphas)
        EXPECT_EQ(Inventory::MirrorAlpha(r.alpha, r.setting), r.reflected) << r.alpha << " " << r.setting;
    struct TopRow {
        int bottom, top;
    } tops[] = {{100, 100}, {130, 100}, {90, 110}, {40, 160}};
    for (const TopRow& r : tops)
        EXPECT_EQ(Inventory::MirrorTop(r.bottom, 100), r.top) << r.bottom;
}
