// The board preview dialog: where it rests, its pop-in and pop-out, and
// the preview board that follows it while the player drags it.
#include <gtest/gtest.h>

#include "ScreenBoardFixture.h"
#include "board/OrbelBoardPreviewDialog.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "core/TextFormat.h"
#include "stage/Cast.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"

using boardtest::ScreenBoard;

namespace {

class TreeListener : public CueListener {};

// A dialog of the given size laid out from a face of 50-pixel tiles, with
// a close button, over a preview board on a screen.
class PreviewDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        board = std::make_unique<ScreenBoard>(boardtest::PlainDefinition(), "test", 1, false, nullptr, &tree, 1);
        auto* face = new ImageResource(3, 3, 50, 50, nullptr, false);
        face->Clear(Color(243, 230, 200));
        Resources::RegisterImageResource(face, u"img_face");
        auto* button = new ImageResource(4, 1, 60, 30, nullptr, false);
        button->Clear(Color(200, 160, 90));
        Resources::RegisterImageResource(button, u"img_button");
        cfg = new ConfigFile(u"/nonexistent/previewdialog.cfg", true, false, true);
        cfg->AllowFlushes(false);
        Resources::RegisterCfg(cfg, u"CFG_PREVIEWDIALOG");
        cfg->Write(u"dialog", u"controls", u"parts");
        cfg->Write(u"dialog", u"margin", 10);
        cfg->Write(u"parts", u"a", u"face");
        cfg->Write(u"parts", u"b", u"close");
        cfg->Write(u"face", u"type", u"background");
        cfg->Write(u"face", u"img", u"img_face");
        cfg->Write(u"face", u"tilecols", 3);
        cfg->Write(u"face", u"tilerows", 3);
        cfg->Write(u"face", u"headerheight", 0);
        cfg->Write(u"close", u"type", u"button");
        cfg->Write(u"close", u"img", u"img_button");
        cfg->Write(u"close", u"id", 107);
        cfg->Write(u"close", u"exitcode", 3);
        cfg->Write(u"close", u"pos", u"20,20");
    }
    void TearDown() override
    {
        board.reset();
        Resources::DestroyCfgs();
        Resources::DestroyImageResources();
    }
    OrbelBoardPreviewDialog* Open(int w, int h)
    {
        cfg->Write(u"dialog", u"minsize", TextFormat::Format(u"%d,%d", w, h));
        auto* dialog = new OrbelBoardPreviewDialog(cfg, board->Board().GetCast(), 108, nullptr, -1, -1);
        dialog->Init(cfg, u"dialog");
        dialog->SetPreviewBoard(&board->Board());
        dialog->SetPriority(100, false);
        dialog->Show(0, 0, -1, -1, false, 200);
        return dialog;
    }

    TreeListener tree;
    std::unique_ptr<ScreenBoard> board;
    ConfigFile* cfg = nullptr;
};

}  // namespace

TEST_F(PreviewDialogTest, ItRestsInTheMiddleOfTheScreen)
{
    const struct {
        int w, h, x, y;
    } cases[] = {{300, 200, 250, 200}, {500, 450, 150, 75}, {450, 300, 175, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        OrbelBoardPreviewDialog* dialog = Open(c.w, c.h);
        ASSERT_EQ(dialog->GetW(), c.w);
        ASSERT_EQ(dialog->GetH(), c.h);
        EXPECT_EQ(dialog->GetRestingX(), c.x);
        EXPECT_EQ(dialog->GetRestingY(), c.y);
        Cast::SafeDelete(dialog->GetCast(), dialog);
        board->Frame();
    }
}

TEST_F(PreviewDialogTest, ItPopsInWithoutInputAndCarriesTheBoardOnlyOnceItRests)
{
    OrbelBoardPreviewDialog* dialog = Open(300, 200);
    OrbelBoard& preview = board->Board();
    // Shown off the screen, then it flies in.
    EXPECT_EQ(dialog->GetX(), 1000);
    EXPECT_EQ(dialog->GetState(), OrbelBoardPreviewDialog::kEnterState);
    board->RunFor(150);
    EXPECT_EQ(dialog->GetX(), 250);
    EXPECT_EQ(dialog->GetY(), 200);
    EXPECT_FALSE(dialog->AllowInput());
    EXPECT_LT(dialog->GetScale(), 1.0f);
    // While it takes no input a move leaves the board where it is.
    const Pt start(preview.GetX(), preview.GetY());
    dialog->Move(260, 200, true);
    EXPECT_EQ(Pt(preview.GetX(), preview.GetY()), start);
    dialog->Move(250, 200, true);
    board->RunFor(800);
    EXPECT_TRUE(dialog->AllowInput());
    EXPECT_FLOAT_EQ(dialog->GetScale(), 1.0f);
    EXPECT_EQ(dialog->GetAlpha(), 255);
    // At rest the board follows every drag step, two in one frame included.
    dialog->Move(270, 210, true);
    dialog->Move(275, 215, true);
    EXPECT_EQ(Pt(preview.GetX(), preview.GetY()), Pt(start.x + 25, start.y + 15));
}

// Its creator may spend part of the wait off the screen making it: the
// entrance comes after what is left of the wait, and the move off the
// screen never takes the preview board along (showing let the dialog take
// input again, so a board handed to it first was carried off with it).
TEST_F(PreviewDialogTest, ItWaitsOffTheScreenWhatIsLeftOfItsWaitLeavingTheBoardWhereItIs)
{
    const struct {
        int wait;    // asked; 0: the wait untouched
        int kept;    // the wait it keeps
        bool inAt60; // entered 60 ms after showing
    } cases[] = {{0, 100, false}, {40, 40, true}, {-30, 1, true}, {100, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        cfg->Write(u"dialog", u"minsize", u"300,200");
        auto* dialog = new OrbelBoardPreviewDialog(cfg, board->Board().GetCast(), 108, nullptr, -1, -1);
        dialog->Init(cfg, u"dialog");
        OrbelBoard& preview = board->Board();
        const Pt start(preview.GetX(), preview.GetY());
        dialog->SetPreviewBoard(&preview);
        if (c.wait != 0)
            dialog->SetEntranceWait(c.wait);
        EXPECT_EQ(dialog->GetEntranceWait(), c.kept);
        dialog->SetPriority(100, false);
        dialog->Show(0, 0, -1, -1, false, 200);
        EXPECT_EQ(dialog->GetX(), 1000);
        EXPECT_EQ(Pt(preview.GetX(), preview.GetY()), start);
        board->RunFor(60);
        EXPECT_EQ(dialog->GetX() != 1000, c.inAt60);
        board->RunFor(900);
        EXPECT_EQ(dialog->GetX(), 250);
        EXPECT_TRUE(dialog->AllowInput());
        EXPECT_EQ(Pt(preview.GetX(), preview.GetY()), start);
        Cast::SafeDelete(dialog->GetCast(), dialog);
        board->Frame();
    }
}

TEST_F(PreviewDialogTest, ItLeavesItsDialogSlotOnlyOnceItHasShrunkAway)
{
    OrbelBoardPreviewDialog* dialog = Open(300, 200);
    board->RunFor(900);
    Cast* cast = dialog->GetCast();
    ASSERT_EQ(cast->GetDialog(), dialog);
    dialog->DetachDialog();
    EXPECT_FALSE(dialog->AllowInput());
    EXPECT_TRUE(dialog->IsDetachPending());
    board->RunFor(200);
    EXPECT_EQ(cast->GetDialog(), dialog);
    EXPECT_LT(dialog->GetScale(), 1.03f);
    board->RunFor(600);
    EXPECT_FALSE(dialog->IsDetachPending());
    EXPECT_NE(cast->GetDialog(), dialog);
    delete dialog;
}
