// The dialog's builders and lookups: what each builder refuses, radio
// groups and their commits, setting check boxes, icons, buttons loaded from
// a file, and taking the OK button out again.
#include "DialogFixture.h"

#include "TestSupport.h"
#include "core/File.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemKind.h"
#include "stage/Cast.h"

namespace dialogtest {
namespace {

class DialogBuildersTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
        dialog->InitTextFont(font.get(), Color(0, 0, 0), 0, Color(0, 0, 0));
    }
    CastMemberDialog* dialog = nullptr;
};

TEST_F(DialogBuildersTest, TextBuildersNeedAFontAndTurnAnEmptyTextIntoASpace)
{
    DialogItem* empty = dialog->AddText(u"", 5, 5, 0, Color(0, 0, 0), font.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetText(), u" ");
    EXPECT_EQ(empty->GetType(), kDialogItemText);
    EXPECT_EQ(dialog->AddText(u"Hello", 5, 5, 0, Color(0, 0, 0), nullptr), nullptr);
    DialogItem* link = dialog->AddClickableText(u"", 5, 30, Color(0, 0, 200), font.get(), 8);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetText(), u" ");
    EXPECT_EQ(dialog->AddTextBox(u"", 5, 60, Color(0, 0, 0), font.get(), 1, Dimension(100, 40), 0, 9), nullptr);
    EXPECT_EQ(dialog->GetItems().size(), 2u) << "refused items are not kept";

    // The clickable text is underlined while it renders; the shared font
    // keeps its own style.
    font->SetStyle(1);
    dialog->AddClickableText(u"More", 5, 90, Color(0, 0, 200), font.get(), 8);
    EXPECT_EQ(font->GetStyle(), 1);
    font->SetStyle(0);

    // The short forms use the dialog's fore colour and font; the y-only
    // forms start at x -1.
    DialogItem* centred = dialog->AddText(u"Title", 20, 2, 300);
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->GetX(), -1);
    EXPECT_EQ(centred->GetFont(), font.get());
    EXPECT_EQ(centred->GetAlignment(), 2);
}

// Three radios of group 7 built with the second on; a commit of the third;
// a press on the first, which is no commit.
TEST_F(DialogBuildersTest, RadioGroupsCommitTogether)
{
    Image* round = FramedImage(4, 20, 20);
    dialog->SetRadioImage(round);
    DialogItem* radios[3];
    for (int i = 0; i < 3; ++i)
        radios[i] = dialog->AddRadioButton(u"Choice", 10, 10 + 30 * i, 7, i + 1, i == 1, false);
    auto states = [&] {
        std::string s;
        for (DialogItem* r : radios)
            s += std::string(r->GetState() ? "1" : "0") + (r->GetSavedState() ? "s" : "-");
        return s;
    };
    ASSERT_NE(radios[2], nullptr);
    EXPECT_EQ(dialog->GetRadioSetting(0), 2);
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(7), 2);
    EXPECT_EQ(states(), "0-1s0-");
    dialog->UpdateRadioButton(7, 3, true);
    EXPECT_EQ(dialog->GetRadioSetting(0), 3);
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(7), 3);
    EXPECT_EQ(states(), "0-0-1s");
    radios[0]->Set(&dialog->GetItems(), radios[0]->GetState(), -1, -1);
    EXPECT_EQ(states(), "1-0-0s") << "a press moves the state, not the saved one";
    EXPECT_EQ(dialog->GetRadioSetting(0), 1);
    EXPECT_EQ(dialog->GetActiveRadioItemSubID(99), -1);

    auto* plain = new CastMemberDialog(&MainCast(), 2, nullptr);
    plain->InitTextFont(font.get(), Color(0, 0, 0), 0, Color(0, 0, 0));
    EXPECT_EQ(plain->AddRadioButton(u"Choice", 10, 10, 7, 1, true, false), nullptr) << "no radio image set";
}

// Setting a check box from code: SetCheckBox changes its state, and
// UpdateCheckbox commits it, leaving it as asked (it is not toggled).
TEST_F(DialogBuildersTest, CheckBoxesSetAndCommittedFromCode)
{
    Image* square = FramedImage(4, 20, 20);
    EXPECT_EQ(dialog->AddCheckBox(u"Sound", 10, 10, 4, false, 8, false, nullptr), nullptr) << "no image at all";
    DialogItem* box = dialog->AddCheckBox(u"Sound", 10, 10, 4, false, 8, false, square);
    ASSERT_NE(box, nullptr);
    dialog->SetCheckBox(4, true);
    EXPECT_TRUE(dialog->GetCheckBox(4));
    EXPECT_FALSE(box->GetSavedState());
    dialog->SetCheckBox(4, true);
    EXPECT_TRUE(dialog->GetCheckBox(4)) << "already on: unchanged";
    dialog->UpdateCheckbox(4, true);
    EXPECT_TRUE(box->GetState());
    EXPECT_TRUE(box->GetSavedState());
    dialog->UpdateCheckbox(4, false);
    EXPECT_FALSE(box->GetState());
    EXPECT_FALSE(box->GetSavedState());
    EXPECT_FALSE(dialog->GetCheckBox(99));
    dialog->SetCheckBox(99, true);

    // The dialog's own check-box image replaces the one given.
    Image* own = FramedImage(4, 24, 24);
    dialog->SetCheckBoxImage(own);
    DialogItem* themed = dialog->AddCheckBox(u"Music", 10, 40, 5, true, 8, false, square);
    EXPECT_EQ(themed->GetImage(), own);
    EXPECT_EQ(themed->GetFrameWidth(), 24);
}

TEST_F(DialogBuildersTest, IconsLinesAndImages)
{
    EXPECT_EQ(dialog->AddIcon(2), nullptr) << "no icon sheet";
    dialog->SetIconImage(FramedImage(3, 32, 32));
    EXPECT_EQ(dialog->AddIcon(0), nullptr);
    DialogItem* icon = dialog->AddIcon(2);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetFrame(), 1);
    EXPECT_EQ(icon->GetX(), 10);
    EXPECT_EQ(icon->GetID(), -1);

    DialogItem* line = dialog->AddLine(0, 40, 100, 2);
    EXPECT_EQ(line->GetTextColor(), Color(255, 255, 255));
    EXPECT_EQ(line->GetLineExtent(), -1);

    EXPECT_EQ(dialog->AddImage(static_cast<Image*>(nullptr), 0, 0, 1, 0, false, 3, 1, 0), nullptr);
    DialogItem* picture = dialog->AddImage(FramedImage(4, 16, 16), 0, 50, 4, 2, true, 3, 1, 0);
    EXPECT_EQ(picture->GetFrame(), 2);
    EXPECT_EQ(picture->GetFrameWidth(), 16);
}

// A button image read from a file is cut into its four frames, and the
// button deletes it with itself.
TEST_F(DialogBuildersTest, ButtonsFromAnImageFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/btn.bmp";
    SDL_Surface* strip = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 30, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_EQ(SDL_SaveBMP(strip, path.c_str()), 0);
    SDL_FreeSurface(strip);
    DialogItem* button = dialog->AddButton(File::FromNative(path), 10, 10, 1, 1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetFrameWidth(), 40);
    EXPECT_EQ(button->GetFrameHeight(), 30);
    EXPECT_EQ(dialog->GetButtons().size(), 1u);
    DialogItem* custom = dialog->AddCustomButton(File::FromNative(path), 10, 50, 2, 2, 0);
    EXPECT_EQ(custom->GetFrameWidth(), 80);
    EXPECT_EQ(dialog->AddButton(File::FromNative(dir.Path() + "/missing.bmp"), 10, 10, 3, 1), nullptr);
    EXPECT_EQ(dialog->AddButton(static_cast<Image*>(nullptr), 10, 10, 3, 1), nullptr);
}

TEST_F(DialogBuildersTest, ChangeToOKButtonTakesTheOKButtonOut)
{
    dialog->AddLine(0, 0, 200, 2, Color(0, 0, 0), 60);
    dialog->SetButtonImages(FramedImage(4, 60, 30), FramedImage(4, 60, 30));
    dialog->Show(1, 0, -1, -1, false);
    ASSERT_NE(dialog->GetOKButton(), nullptr);
    dialog->ChangeToOKButton();
    EXPECT_EQ(dialog->GetOKButton(), nullptr);
    ASSERT_EQ(dialog->GetButtons().size(), 1u);
    EXPECT_EQ(dialog->GetButtons()[0], dialog->GetSecondButton());
    EXPECT_EQ(dialog->GetItemByID(1), nullptr);
}

}  // namespace
}  // namespace dialogtest
