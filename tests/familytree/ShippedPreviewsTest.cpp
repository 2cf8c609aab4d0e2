// The zoomed root card's board previews and the preview dialog as the
// shipped data builds them: the game folder's configurations, fonts,
// pictures and animations, on a dummy screen. With PREVIEW_SCENE_SHOT set
// to a file stem the screen is saved as <stem>-previews.bmp,
// <stem>-dialog.bmp, <stem>-before-board.bmp and <stem>-after-board.bmp to be
// looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ShippedTreeFixture.h"
#include "board/OrbelBoard.h"
#include "board/OrbelBoardConfigFile.h"
#include "board/OrbelBoardPreviewDialog.h"
#include "board/OrbelBoardSummary.h"
#include "board/OrbelGame.h"
#include "core/StringUtils.h"
#include "familytree/FamilyMemberConfig.h"
#include "stage/Font.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTree.h"
#include "familytree/FamilyTreeNode.h"
#include "stage/Cast.h"

namespace fs = std::filesystem;

namespace {

class ShippedPreviewsTest : public treetest::ShippedTreeFixture {
protected:
    void SetUp() override
    {
        ShippedTreeFixture::SetUp();
        // The preview dialog draws the menu's dialog pictures.
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
    }
    // One frame of every nested screen on the main one, and of the main one,
    // and the tree's share of it.
    void Frame()
    {
        t += 16;
        stagetest::Ticks() = t;
        std::vector<AnimationManager*> nested;
        for (CastMember* member : MainCast().GetCastMembers())
            if (auto* screen = dynamic_cast<CastMemberAnimationManager*>(member))
                if (screen->GetSecondaryAnim())
                    nested.push_back(screen->GetSecondaryAnim());
        for (AnimationManager* m : nested)
            m->DoIt();
        manager->DoIt();
        // The game's script gives the preview dialog its share a frame.
        if (tree)
            tree->MakePreviewDialogStep();
        for (AnimationManager* m : nested)
            m->Render();
        manager->Render();
    }
    bool RunUntil(int state, unsigned ms)
    {
        for (const unsigned end = t + ms; host.state != state && t < end;)
            Frame();
        return host.state == state;
    }
    void RunFor(unsigned ms)
    {
        for (const unsigned end = t + ms; t < end;)
            Frame();
    }
    void Shoot(const char* suffix)
    {
        if (const char* shot = std::getenv("PREVIEW_SCENE_SHOT"))
            SDL_SaveBMP(screen, (std::string(shot) + suffix).c_str());
    }

    // Her card clicked on the idle tree: it zooms and its previews fly in
    // with the shipped animations until every one has arrived.
    void ZoomHerCard()
    {
        tree = new FamilyTree(&host);
        host.state = FamilyTreeHost::kTreeIdle;
        tree->AllowInput(true);
        card = tree->GetNode(u"SorelleVerrow");
        ASSERT_NE(card, nullptr);
        tree->OnNodeClicked(card);
        tree->BeginNodeSelect();
        tree->AnimateNodeSelect();
        ASSERT_TRUE(RunUntil(FamilyTreeHost::kBoardPreviews, 1500));
        tree->CreateBoardPreviews();
        ASSERT_EQ(host.boards.size(), 4u);
        ASSERT_TRUE(tree->MoveBoardPreviewsIntoPlace());
        // Their first scene painted, they fly as pictures: no backing is
        // held during the fly-in.
        RunFor(100);
        ASSERT_NE(host.state, FamilyTreeHost::kPreviewsInPlace) << "still flying";
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(tree->GetBoardPreview(n)->IsBackingResting()) << n;
        ASSERT_TRUE(RunUntil(FamilyTreeHost::kPreviewsInPlace, 1500)) << host.state;
        tree->UpdateLockedBoardPreviews();
    }

    unsigned t = 10;
    FamilyTreeNode* card = nullptr;
};

}  // namespace

TEST_F(ShippedPreviewsTest, TheRootsPreviewsFlyBesideHerCardAndOneOpensInItsDialog)
{
    treetest::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(ZoomHerCard());
    tree->AddCheckmarksToBoardPreviews();
    tree->AllowBoardPreviewsInput(true);
    host.state = FamilyTreeHost::kCardZoomed;
    RunFor(1200);
    Shoot("-previews.bmp");
    const int s = card->GetScaledX();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        OrbelBoard* board = tree->GetBoardPreview(n);
        EXPECT_TRUE(board->IsVisible());
        EXPECT_FLOAT_EQ(board->GetScale(), 0.2f);
        // Down the card's left edge, reaching into it, on the screen.
        EXPECT_EQ(board->GetScaledX() + board->GetScaledWidth(), s + 10);
        EXPECT_GE(board->GetScaledX(), 0);
        EXPECT_LE(board->GetScaledY() + board->GetScaledHeight(), 600);
        // Only the first lesson may be played by a new player.
        EXPECT_EQ(board->IsLocked(), n > 1);
        EXPECT_EQ(board->AllowInput(), n == 1);
        // At rest it is a picture: its backing waits unread.
        EXPECT_TRUE(board->IsBackingResting());
    }

    tree->GetBoardPreview(1)->Clicked(nullptr, 1);
    OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
    ASSERT_NE(dialog, nullptr);
    RunFor(1200);
    // The chosen one has its backing for the dialog's buttons and texts;
    // the others stay pictures.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(tree->GetBoardPreview(n)->IsBackingResting(), n != 1) << n;
    Shoot("-dialog.bmp");
    EXPECT_EQ(log.Errors(), 0) << log.Text();
    EXPECT_EQ(dialog->GetX(), dialog->GetRestingX());
    EXPECT_GE(dialog->GetY(), 0);
    EXPECT_LE(dialog->GetY() + dialog->GetH(), 600);
    for (DialogItem* item : dialog->GetItems()) {
        if (!item->GetVisible())
            continue;
        SCOPED_TRACE(testing::Message() << "item " << item->GetID() << " " << Debug::WS2S(item->GetText()));
        const int w = item->GetType() == 1 ? item->GetTextSize().w + item->GetOffsetX() : item->GetW();
        EXPECT_GE(item->GetX(), 0);
        EXPECT_LE(item->GetX() + w, dialog->GetW());
        EXPECT_LE(item->GetY() + item->GetH(), dialog->GetH());
    }
    for (int id : {FamilyTree::kCloseItem, FamilyTree::kPlayItem, FamilyTree::kExpertBoxItem})
        EXPECT_NE(dialog->GetItemByID(id), nullptr) << id;
    EXPECT_EQ(dialog->GetItemByID(FamilyTree::kTitleLine1Item)->GetText(), u"Sorelle Verrow - Board 1");
    // The preview stands in the dialog's window, which the tree's settings
    // place: it sits over the dialog, drawn in full.
    OrbelBoard* chosen = tree->GetChosenBoard();
    const FamilyTreeLayout& layout = tree->GetLayout();
    EXPECT_FLOAT_EQ(chosen->GetScale(), layout.orbelBoardPreviewSelectedScale);
    EXPECT_EQ(chosen->GetScaledX(), dialog->GetX() + layout.orbelBoardPreviewPos.x);
    EXPECT_EQ(chosen->GetScaledY(), dialog->GetY() + layout.orbelBoardPreviewPos.y);
    EXPECT_EQ(chosen->GetScaledWidth(), layout.orbelBoardPreviewDim.w);
    EXPECT_EQ(chosen->GetScaledHeight(), layout.orbelBoardPreviewDim.h);
    EXPECT_LT(chosen->GetPriority(), dialog->GetPriority());

    // Enter plays the board.
    ASSERT_EQ(dialog->GetEnterKeyItem(), dialog->GetItemByID(FamilyTree::kPlayItem));
    framework->OnKeyDown(SDLK_RETURN, KMOD_NONE, 13);
    EXPECT_TRUE(chosen->IsMoving());
    EXPECT_TRUE(dialog->IsDetachPending());
    // On its way onto the card it is a picture again.
    EXPECT_TRUE(chosen->IsBackingResting());
}

// The dialog shows the board large in its window and, right of it, what
// the player needs to know of it. For every shipped board of every member,
// in both game modes, each of those texts fits the width its item gives it
// (the titles over the whole dialog, the board's kind, limits and goal in
// the column), every item stands inside the dialog's picture, and the
// column stands clear of the window.
TEST_F(ShippedPreviewsTest, EveryBoardsTextsFitTheirPlacesInTheDialog)
{
    tree = new FamilyTree(&host);
    ConfigFile* cfg = Resources::GetCfg(u"CFG_PREVIEWDIALOG");
    ASSERT_NE(cfg, nullptr);
    auto* dialog = new OrbelBoardPreviewDialog(cfg, &MainCast(), FamilyTree::kPreviewDialogId, nullptr, -1, -1);
    dialog->Init(cfg, u"dialog");
    const FamilyTreeLayout& layout = tree->GetLayout();
    // The board in its window, inside the dialog.
    const int windowRight = layout.orbelBoardPreviewPos.x + layout.orbelBoardPreviewDim.w;
    EXPECT_GE(layout.orbelBoardPreviewPos.x, 0);
    EXPECT_LE(windowRight, dialog->GetW());
    EXPECT_LE(layout.orbelBoardPreviewPos.y + layout.orbelBoardPreviewDim.h, dialog->GetH());
    // The board at the dialog's scale fills the window.
    EXPECT_EQ(int(560 * layout.orbelBoardPreviewSelectedScale + 0.5f), layout.orbelBoardPreviewDim.w);
    EXPECT_EQ(int(480 * layout.orbelBoardPreviewSelectedScale + 0.5f), layout.orbelBoardPreviewDim.h);
    for (DialogItem* item : dialog->GetItems()) {
        SCOPED_TRACE(item->GetID());
        EXPECT_GE(item->GetX(), 0);
        EXPECT_LE(item->GetX() + item->GetW(), dialog->GetW());
        EXPECT_LE(item->GetY() + item->GetH(), dialog->GetH());
    }
    const int column[] = {FamilyTree::kKindItem, FamilyTree::kLimitsItem, FamilyTree::kGoalItem,
                          FamilyTree::kExtraGoalItem, FamilyTree::kHighScoreItem, FamilyTree::kYourBestItem,
                          FamilyTree::kTotalScoreItem};
    for (int id : column) {
        DialogItem* item = dialog->GetItemByID(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_GT(item->GetX(), windowRight) << id;
    }
    auto fits = [&](int id, const wstring16& text, const std::string& what) {
        DialogItem* item = dialog->GetItemByID(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_NE(item->GetFont(), nullptr) << id;
        EXPECT_LE(StringUtils::TextDim(text, item->GetFont()->GetRawFont()).w, item->GetW())
            << what << ": item " << id << " \"" << Debug::WS2S(text) << "\"";
    };
    ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
    OrbelBoardConfigFile boards(Resources::GetCfg(u"CFG_BOARDS"));
    int checked = 0;
    for (const wstring16& key : settings->GetKeysInSection(u"nodes")) {
        const FamilyMemberConfig member = FamilyMemberConfig::Of(settings->Value(u"nodes", key, u""));
        if (!member.HasConfig())
            continue;
        for (int n = 1; !member.GetBoardName(n).empty(); ++n) {
            const std::string what = Debug::WS2S(member.GetBoardName(n));
            fits(FamilyTree::kTitleLine1Item, FamilyTree::GetBoardTitle(member, n), what);
            for (int mode : {1, 2}) {
                host.mode = mode;
                OrbelGame game(&host, nullptr, OrbelGame::AllImages());
                OrbelBoard board(&game, &boards, member.GetBoardName(n), 2, &host, 1);
                const OrbelBoardSummary summary(board);
                EXPECT_FALSE(summary.Kind().empty()) << what;
                EXPECT_FALSE(summary.Limits().empty()) << what;
                EXPECT_FALSE(summary.Goal().empty()) << what;
                fits(FamilyTree::kTitleLine2Item, board.GetName2(), what);
                fits(FamilyTree::kKindItem, summary.Kind(), what);
                fits(FamilyTree::kLimitsItem, summary.Limits(), what);
                fits(FamilyTree::kGoalItem, summary.Goal(), what);
                fits(FamilyTree::kExtraGoalItem, summary.ExtraGoal(), what);
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 2 * 80);
    MainCast().SafeDelete(dialog);
}

// A board played from the zoomed card and back: the previews go while it is
// played and are made again, the chosen one on the card to fly home. Each
// comes back drawn as it was: the same screen rectangle and the same pixels
// (its grid, shadows and frame), whether it flew in or was put in place.
TEST_F(ShippedPreviewsTest, APlayedBoardsPreviewsComeBackDrawnAsTheyWere)
{
    treetest::LogCapture log;
    // Her lessons are won: every board of hers may be played.
    host.totalTutorials = 3;
    ASSERT_NO_FATAL_FAILURE(ZoomHerCard());
    tree->AllowBoardPreviewsInput(true);
    host.state = FamilyTreeHost::kCardZoomed;
    RunFor(1200);
    struct Drawn {
        SDL_Rect rect;
        std::vector<Uint32> pixels;
    };
    // What the screen shows of each preview, its drop shadow included.
    auto drawn = [this](OrbelBoard* board) {
        Drawn d{{Sint16(board->GetScaledX()), Sint16(board->GetScaledY()), Uint16(board->GetScaledWidth()),
                 Uint16(board->GetScaledHeight())},
                {}};
        SDL_LockSurface(screen);
        for (int y = d.rect.y; y < d.rect.y + d.rect.h + 8; ++y)
            for (int x = d.rect.x; x < d.rect.x + d.rect.w + 8; ++x)
                d.pixels.push_back(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch +
                                                              x * screen->format->BytesPerPixel));
        SDL_UnlockSurface(screen);
        return d;
    };
    std::vector<Drawn> before;
    for (int n = 1; n <= 4; ++n) before.push_back(drawn(tree->GetBoardPreview(n)));
    Shoot("-before-board.bmp");

    // Her fourth board is chosen and played.
    tree->GetBoardPreview(4)->Clicked(nullptr, 4);
    ASSERT_NE(tree->GetPreviewDialog(), nullptr);
    RunFor(1200);
    tree->DialogButtonClicked(FamilyTree::kPreviewDialogId, FamilyTree::kPlayItem, 0);
    ASSERT_TRUE(RunUntil(FamilyTreeHost::kBoardChosen, 4000)) << host.state;
    // The screen lets the previews go as the board starts.
    tree->LetBoardPreviewsGo();
    for (OrbelBoard* board : host.boards) {
        board->DeleteBoardImages();
        Cast::SafeDelete(board->GetCast(), board);
    }
    host.boards.clear();
    RunFor(100);

    // The way back: made again, the chosen one flies home as the screen
    // fades in; the part of the tree on the screen comes back first, a
    // share a frame, as the game screen steps it while the screen is black.
    tree->ShowAll();
    for (int frame = 0; frame < 20 && tree->IsBackingUnpacking(); ++frame)
        tree->UpdateBacking();
    manager->SetMasterInput(true);
    manager->FadeIn(200, nullptr, true);
    tree->RestoreBoardPreviews();
    ASSERT_EQ(host.boards.size(), 4u);
    tree->CloseBoardPreviewDialog(false);
    RunFor(2500);
    Shoot("-after-board.bmp");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const Drawn now = drawn(tree->GetBoardPreview(n));
        const Drawn& was = before[size_t(n - 1)];
        EXPECT_EQ(now.rect.x, was.rect.x);
        EXPECT_EQ(now.rect.y, was.rect.y);
        EXPECT_EQ(now.rect.w, was.rect.w);
        EXPECT_EQ(now.rect.h, was.rect.h);
        // A level of rounding in the scaled picture is not a difference.
        size_t differing = 0;
        for (size_t i = 0; i < now.pixels.size() && i < was.pixels.size(); ++i)
            for (int shift : {0, 8, 16}) {
                const int a = int((now.pixels[i] >> shift) & 0xff), b = int((was.pixels[i] >> shift) & 0xff);
                if (std::abs(a - b) > 2) {
                    ++differing;
                    break;
                }
            }
        EXPECT_EQ(differing, 0u);
    }
    EXPECT_EQ(log.Errors(), 0) << log.Text();
}
