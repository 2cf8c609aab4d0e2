// Dialog items: the frame each look shows, the wrapping of text boxes,
// alignment, the hit areas, pinning, fitting a text into a box, and the
// dialog forgetting an item it deletes.
#include "DialogFixture.h"

#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "core/StringUtils.h"
#include "stage/Cast.h"
#include "stage/TextSurface.h"

namespace dialogtest {
namespace {

class DialogItemTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    }
    int Width(const wstring16& text) { return StringUtils::TextDim(text, font->GetRawFont()).w; }

    CastMemberDialog* dialog = nullptr;
};

// Which frame a look shows; each rule overrides the ones before it.
TEST_F(DialogItemTest, FrameRules)
{
    struct Case {
        int kind;
        int frames;
        bool state, hover, dialogActive, inactive;
        int frame;
    };
    const Case cases[] = {
        {kDialogItemButton, 4, false, false, true, false, 0},
        {kDialogItemButton, 4, true, false, true, false, 1},
        {kDialogItemButton, 4, true, true, true, false, 2},    // hover wins over pressed
        {kDialogItemButton, 4, false, true, false, false, 0},  // under a child dialog
        {kDialogItemButton, 4, true, true, true, true, 3},
        {kDialogItemCheckBox, 4, false, false, true, false, 0},
        {kDialogItemCheckBox, 4, true, false, true, false, 1},
        {kDialogItemCheckBox, 4, false, false, true, true, 2},
        {kDialogItemCheckBox, 4, true, false, true, true, 3},
        {kDialogItemRadioButton, 4, false, false, true, true, 2},
        {kDialogItemCustomButton, 3, false, true, true, false, 2},
        {kDialogItemCustomButton, 3, true, false, true, true, 2},  // inactive: the last frame
        {kDialogItemCustomButton, 6, true, false, true, true, 5},
        {kDialogItemCustomButton, 2, true, true, true, false, 1},  // few frames: the owner's frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " state " << c.state << " hover " << c.hover << " active "
                                        << c.dialogActive << " inactive " << c.inactive);
        DialogItem item(dialog, c.kind, 0, 0, 1, c.frames, false, 1);
        item.SetFrame(1, 0);
        item.SetState(c.state);
        item.SwapImages(c.hover, true);
        item.SetInactive(c.inactive);
        EXPECT_EQ(item.FrameToShow(c.dialogActive), c.frame);
    }
}

// An inactive unticked box shows its inactive-off frame, not the ticked one.
TEST_F(DialogItemTest, InactiveUntickedCheckBoxPaintsItsInactiveOffFrame)
{
    DialogItem* box = dialog->AddCheckBox(u"Sound", 10, 10, 5, false, 8, Color(0, 0, 0), font.get(), false,
                                          FramedImage(4, 20, 20), 0);
    ASSERT_NE(box, nullptr);
    box->SetInactive(true);
    dialog->CreateCanvas(200, 60);
    dialog->UpdateAll();
    ASSERT_TRUE(box->Paint(dialog->GetCanvas(), 0, 0, true));
    const Color shown = dialog->GetCanvas()->GetPixel(15, 15);
    EXPECT_EQ(shown.GetB(), kFrameColours[2].GetB());
    EXPECT_EQ(shown.GetR(), kFrameColours[2].GetR());
}

// Text boxes: "@" makes paragraphs, an empty one is a line holding a space,
// words are laid greedily, and a word wider than the box gets a line of its
// own instead of emptying the box.
TEST_F(DialogItemTest, TextBoxWrapping)
{
    const int width = Width(u"one two ") + 1;
    struct Case {
        wstring16 text;
        int boxWidth;
        int lines;
    };
    const Case cases[] = {
        {u"one two three", width, 2},
        {u"one two@three", 400, 2},
        {u"one@@two", 400, 3},
        {u"one two three@@four", width, 4},
        {u"unbreakableword next", 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        DialogItem* box = dialog->AddTextBox(c.text, 0, 0, Color(0, 0, 0), font.get(), 1, Dimension(c.boxWidth, 0),
                                             0, 1);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetTextBoxLineCount(), c.lines);
        dialog->RemoveElementFromItems(box);
    }
    EXPECT_EQ(dialog->AddTextBox(u"", 0, 0, Color(0, 0, 0), font.get(), 1, Dimension(100, 0), 0, 1), nullptr);
}

// The block of lines sits at the top, in the middle or at the bottom of a
// taller box.
TEST_F(DialogItemTest, TextBoxVerticalAlignment)
{
    dialog->InitBackground(PlainImage(300, 120, Color(255, 255, 255)), false);
    dialog->InitBorders(Color(255, 255, 255), Color(255, 255, 255), 0);
    dialog->CreateCanvas(300, 120);
    Color black(0, 0, 0);
    const int lineH = TextSurface(u"Ag", font.get(), black, 255, 0).GetH();
    struct Case {
        int alignment;
        int top;
    };
    for (const Case& c : {Case{0, 0}, Case{2, (100 - lineH) / 2}, Case{5, 100 - lineH}}) {
        SCOPED_TRACE(c.alignment);
        DialogItem* box = dialog->AddTextBox(u"Hg", 10, 10, Color(0, 0, 0), font.get(), 1, Dimension(200, 100),
                                             c.alignment, 1);
        dialog->UpdateAll();
        ASSERT_TRUE(box->Paint(dialog->GetCanvas(), 0, 0, true));
        int firstInk = -1;
        for (int y = 10; y < 112 && firstInk < 0; ++y)
            for (int x = 10; x < 60; ++x)
                if (dialog->GetCanvas()->GetPixel(x, y).GetR() < 128) {
                    firstInk = y - 10;
                    break;
                }
        EXPECT_GE(firstInk, c.top);
        EXPECT_LT(firstInk, c.top + lineH / 2 + 2);
        dialog->RemoveElementFromItems(box);
    }
}

TEST_F(DialogItemTest, AlignedTextOffsets)
{
    DialogItem* text = dialog->AddText(u"Title", 0, 0, 0, Color(0, 0, 0), font.get(), 2, 300);
    ASSERT_NE(text, nullptr);
    const int w = Width(u"Title");
    EXPECT_EQ(text->GetOffsetX(), (300 - w) / 2);
    DialogItem* right = dialog->AddText(u"Title", 0, 0, 0, Color(0, 0, 0), font.get(), 3, 300);
    EXPECT_EQ(right->GetOffsetX(), 300 - w);
    DialogItem* left = dialog->AddText(u"Title", 0, 0, 0, Color(0, 0, 0), font.get(), 2, 0);
    EXPECT_EQ(left->GetOffsetX(), 0) << "no width: left-aligned";
}

// Hit areas in screen coordinates: a box is hit on its text too, a text
// never; the plain area includes its far edge, a hot rectangle does not.
TEST_F(DialogItemTest, HitAreas)
{
    dialog->Move(100, 50, false);
    DialogItem* box = dialog->AddCheckBox(u"Music", 10, 10, 5, false, 8, Color(0, 0, 0), font.get(), false,
                                          FramedImage(4, 20, 20), 0);
    DialogItem* text = dialog->AddText(u"Music", 10, 40, 0, Color(0, 0, 0), font.get());
    DialogItem* button = dialog->AddButton(FramedImage(4, 40, 20), 10, 70, 1, 1);
    const int textEnd = 110 + 20 + 8 + Width(u"Music");
    EXPECT_TRUE(box->Contains(115, 65)) << "on the box";
    EXPECT_TRUE(box->Contains(textEnd - 2, 65)) << "on its text";
    EXPECT_FALSE(box->Contains(textEnd + 2, 65));
    EXPECT_FALSE(text->Contains(115, 95));
    EXPECT_TRUE(button->Contains(150, 140)) << "the far edge counts";
    EXPECT_FALSE(button->Contains(151, 140));
    button->SetHotRect(5, 5, 10, 10);
    EXPECT_TRUE(button->Contains(115 + 9, 125 + 9));
    EXPECT_FALSE(button->Contains(115 + 10, 125 + 9)) << "a hot rectangle is half-open";
    EXPECT_FALSE(button->Contains(150, 140));
    button->ClearHotRect();
    EXPECT_TRUE(button->Contains(150, 140));
}

TEST_F(DialogItemTest, PinAdjustTable)
{
    dialog->SetDimensions(300, 200);
    struct Case {
        int pin;
        bool noMargins;
        int x, y;
    };
    // The item is 40 x 20 at (7, 13); margins 10, top extra 30, bottom extra 5.
    const Case cases[] = {
        {DialogItem::kPinRight | DialogItem::kPinBottom, false, 300 - 40 - 10, 200 - 20 - 10 - 5},
        {DialogItem::kPinRight | DialogItem::kPinBottom, true, 260, 180},
        {DialogItem::kPinLeft | DialogItem::kPinTop, false, 10, 40},
        {DialogItem::kPinLeft | DialogItem::kPinTop, true, 0, 0},
        {DialogItem::kPinCentreX | DialogItem::kPinCentreY, false, 130, 90},
        {DialogItem::kPinSnap5, false, 5, 10},
        {0, false, 7, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pin);
        DialogItem* button = dialog->AddButton(FramedImage(4, 40, 20), 7, 13, 1, 1);
        button->SetPin(c.pin);
        button->SetNoMargins(c.noMargins);
        button->PinAdjust(10, 30, 5);
        EXPECT_EQ(button->GetX(), c.x);
        EXPECT_EQ(button->GetY(), c.y);
        dialog->RemoveElementFromItems(button);
    }
}

TEST_F(DialogItemTest, TextOfABoxKeepsOnlyWhatFits)
{
    DialogItem input(dialog, kDialogItemTextInput, 0, 0, 6, 1, 100, 24, Color(255, 255, 255), 40, true);
    input.SetTextProperties(u"a rather long name that cannot fit", font.get(), Color(0, 0, 0), 0);
    EXPECT_LE(Width(input.GetText()), 100 - 16 - 10);
    EXPECT_GT(Width(input.GetText() + u"n"), 100 - 16 - 10 - 12) << "only the end was dropped";
    EXPECT_EQ(input.GetText().substr(0, 6), u"a rath");
}

// Deleting an item clears every reference the dialog keeps to it, so a key
// or a repaint after the removal cannot reach it.
TEST_F(DialogItemTest, RemovedItemLeavesNoReferenceBehind)
{
    DialogItem* ok = dialog->AddButton(FramedImage(4, 40, 20), 10, 10, 1, 1);
    dialog->SetEnterKeyItem(ok);
    dialog->SetEscKeyItem(ok);
    dialog->SetUpArrowItem(ok);
    dialog->SetDownArrowItem(ok);
    dialog->SetSliderItem(ok);
    dialog->RemoveElementFromItems(ok);
    EXPECT_TRUE(dialog->GetItems().empty());
    EXPECT_TRUE(dialog->GetButtons().empty());
    EXPECT_EQ(dialog->GetEnterKeyItem(), nullptr);
    EXPECT_EQ(dialog->GetEscKeyItem(), nullptr);
    EXPECT_EQ(dialog->GetUpArrowItem(), nullptr);
    EXPECT_EQ(dialog->GetDownArrowItem(), nullptr);
    EXPECT_EQ(dialog->GetSliderItem(), nullptr);
    EXPECT_FALSE(dialog->EnterKeyPressed());
    dialog->RemoveElementFromItems(ok);   // no longer there: nothing happens
}

}  // namespace
}  // namespace dialogtest
