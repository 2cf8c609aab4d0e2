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
