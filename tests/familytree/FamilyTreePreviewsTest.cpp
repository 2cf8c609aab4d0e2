#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PreviewTreeFixture.h"
#include "QueuedNames.h"
#include "board/CastMemberCheckmark.h"
#include "board/OrbelBoardPreviewDialog.h"
#include "core/QueuedResources.h"
#include "core/RuntimeRandom.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "familytree/FamilyTreeBacking.h"
#include "stage/CastMemberButton.h"
#include "stage/Resources.h"
#include "stage/ResourcesAhead.h"

using treetest::PreviewTreeTest;

namespace {

class PreviewsTest : public PreviewTreeTest {
protected:
    void SetUp() override
    {
        PreviewTreeTest::SetUp();
        click = treetest::MemoryClickCfg();
        toDialog = treetest::MemoryCfg(u"CFG_BOARDPREVIEW_CLICK");
    }
    double Define(ConfigFile* cfg, const wstring16& key) const
    {
        return static_cast<double>(cfg->Value(u"Defines", key, -1));
    }
    DialogItem* Item(int id) const { return tree->GetPreviewDialog()->GetItemByID(id); }
    // The tree goes with its previews, so the next Zoom makes all anew.
    void DropTree()
    {
        delete tree;
        tree = nullptr;
        for (OrbelBoard* b : host.boards) {
            b->DeleteBoardImages();
            Cast::SafeDelete(b->GetCast(), b);
        }
        host.boards.clear();
        MainCast().EndAnimationCycle();
    }
    // Ro's first board picked while the preview dialog cannot be shown;
    // told: what standard error says of the dialog's file as it is picked.
    void PickedBoardIsPlayedAtOnce(const char* told)
    {
        Zoom();
        Previews();
        testing::internal::CaptureStderr();
        OrbelBoard* board = Pick(1);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(board, nullptr);
        EXPECT_NE(said.find(told), std::string::npos) << said;
        EXPECT_EQ(tree->GetPreviewDialog(), nullptr);
        EXPECT_NE(board->AnimConfig(), toDialog) << "no flight into the dialog";
        EXPECT_TRUE(board->IsMoving());
        Arrive(board, 0.3f);
        EXPECT_EQ(tree->GetStateAfterFade(), FamilyTreeHost::kBoardChosen);
        tree->Cue(nullptr, 8, 0);
        EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kBoardChosen});
        EXPECT_EQ(tree->GetCurrentBoardName(), u"ro1");
    }

    ConfigFile* click = nullptr;
    ConfigFile* toDialog = nullptr;
};

}  // namespace

TEST_F(PreviewsTest, ACardWithoutItsPuzzleGetsNoPreviewsUnlessEverythingIsUnlocked)
{
    ro->Write(u"puzzle", u"back", u"img_puzzleback");
    ro->Write(u"puzzle", u"img1", u"img_pz_ro_1");
    Picture(u"img_puzzleback", 260, 260);
    tree = new FamilyTree(&host);
    host.state = FamilyTreeHost::kTreeIdle;
    card = tree->GetNode(u"Ro");
    ASSERT_NE(card, nullptr);
    tree->OnNodeClicked(card);
    tree->CreateBoardPreviews();
    EXPECT_TRUE(host.boards.empty());
    EXPECT_FALSE(tree->MoveBoardPreviewsIntoPlace());

    host.unlocked = true;
    tree->CreateBoardPreviews();
    EXPECT_EQ(host.boards.size(), 3u);
}

// Before the previews are made the loader thread is asked for what they
// and the dialog a click on one opens are made of: each board's backing
// (its own when it names one) and space sheet, and the dialog's pictures,
// each once and none already made. Without a loader the wait ends after
// its polls, and a card asks once.
TEST_F(PreviewsTest, ThePicturesOfThePreviewsAndOfTheirDialogAreAskedOfTheLoaderFirst)
{
    const std::string images = std::string(GAME_DIR) + "/images/";
    const struct {
        const char16* name;
        const char* file;
    } files[] = {
        {u"img_boardbacking2_1", "board/backing2_1.png"}, {u"img_boardspaces2", "board/spaces2.png"},
        {u"img_ro3_backing", "board/backing3_1.png"},     {u"img_face", "dialogs/tiles_parchment.png"},
        {u"img_button", "dialogs/btn_preview_play.png"},
    };
    for (const auto& f : files) {
        Resources::PurgeImageResource(f.name);
        Resources::RegisterImageResourceName(f.name, Debug::S2WS(images + f.file + ",1,1,perpixel"));
    }
    boards->Write(u"ro3", u"backingImg", u"img_ro3_backing");
    Zoom();
    EXPECT_TRUE(tree->WaitForPreviewPictures());
    QueuedResources queued;
    ASSERT_TRUE(Resources::GetFirstUnloadedQueuedResource(queued));
    std::vector<wstring16> asked;
    for (const wstring16& name : queued.names)
        if (!name.empty())
            asked.push_back(name);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<wstring16>{u"img_boardbacking2_1", u"img_boardspaces2", u"img_button", u"img_face",
                                             u"img_ro3_backing"}))
        << "the expert box's picture is made already";
    int polls = 1;
    while (tree->WaitForPreviewPictures())
        ++polls;
    EXPECT_EQ(polls, ResourcesAhead::kMostPolls);
    EXPECT_FALSE(Resources::GetFirstUnloadedQueuedResource(queued)) << "the group is off the queue";
    EXPECT_FALSE(tree->WaitForPreviewPictures()) << "asked once for the card";
    for (const auto& f : files)
        EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, f.name)) << "nothing made on this thread";
}

// The loader thread is asked too for what each preview shows beside its
// backing (the boards' shadows, the hover glow, the new check marks): read
// from the disk in the frame that made the first preview, a busy disk held
// that frame.
TEST_F(PreviewsTest, WhatThePreviewsShowBesideTheirBackingsIsAskedOfTheLoaderToo)
{
    const std::string images = std::string(GAME_DIR) + "/images/board/";
    const struct {
        const char16* name;
        const char* file;
    } pictures[] = {
        {u"img_boardshadows", "boardshadows.png,20,1,perpixel"},
        {u"img_preview_highlight", "preview_highlight.png,1,1,perpixel"},
        {u"img_previewboard_checkmark_green", "previewboard_checkmark_green.png,1,1,perpixel"},
        {u"img_previewboard_checkmark_gold", "previewboard_checkmark_gold.png,1,1,perpixel"},
    };
    boards->Write(u"boardtype_standard", u"boardShadows", u"img_boardshadows");
    Zoom();
    for (const auto& p : pictures) {
        Resources::PurgeImageResource(p.name);
        Resources::RegisterImageResourceName(p.name, Debug::S2WS(images + p.file));
    }
    tree->WaitForPreviewPictures();
    // Asked and still queued, or made by a loader thread already: the wait
    // itself makes nothing.
    const std::vector<wstring16> asked = testsupport::FirstQueuedNames();
    for (const auto& p : pictures)
        EXPECT_TRUE(std::find(asked.begin(), asked.end(), p.name) != asked.end() ||
                    Resources::IsCreated(RESOURCE_IMAGES, p.name))
            << Debug::WS2S(p.name);
    for (int poll = 0; poll < 2 * ResourcesAhead::kMostPolls && tree->WaitForPreviewPictures(); ++poll) {
    }
}

// On the way back from a board the previews are made again one at a time,
// and before each the loader thread is asked for that preview's backing and
// space sheet alone, those not made yet: the frame that makes a preview
// decodes neither, and no other preview's pictures wait in memory meanwhile.
// Without a loader each wait ends after its polls.
TEST_F(PreviewsTest, TheWayBackAsksTheLoaderForEachPreviewsPicturesJustBeforeMakingIt)
{
    const std::string images = std::string(GAME_DIR) + "/images/";
    const struct {
        const char16* name;
        const char* file;
    } files[] = {
        {u"img_boardbacking2_1", "board/backing2_1.png"},
        {u"img_boardspaces2", "board/spaces2.png"},
        {u"img_ro2_backing", "board/backing3_1.png"},
        {u"img_ro3_backing", "board/backing3_1.png"},
    };
    auto registerFiles = [&] {
        for (const auto& f : files) {
            Resources::PurgeImageResource(f.name);
            Resources::RegisterImageResourceName(f.name, Debug::S2WS(images + f.file + ",1,1,perpixel"));
        }
    };
    boards->Write(u"ro2", u"backingImg", u"img_ro2_backing");
    boards->Write(u"ro3", u"backingImg", u"img_ro3_backing");
    Picture(u"img_ro2_backing", 560, 480, Color(30, 60, 90));
    Picture(u"img_ro3_backing", 560, 480, Color(30, 60, 90));
    Zoom();
    Previews();
    // The board starts: the previews go, and their pictures with them.
    tree->LetBoardPreviewsGo();
    for (OrbelBoard* board : host.boards) {
        board->DeleteBoardImages();
        Cast::SafeDelete(board->GetCast(), board);
    }
    host.boards.clear();
    MainCast().EndAnimationCycle();
    registerFiles();

    auto queuedNames = [] {
        std::vector<wstring16> asked;
        QueuedResources queued;
        if (Resources::GetFirstUnloadedQueuedResource(queued))
            for (const wstring16& name : queued.names)
                if (!name.empty())
                    asked.push_back(name);
        std::sort(asked.begin(), asked.end());
        return asked;
    };
    const std::vector<std::vector<wstring16>> expected = {
        {u"img_boardbacking2_1", u"img_boardspaces2"},
        {u"img_ro2_backing"},   // the space sheet is made already
        {u"img_ro3_backing"},
    };
    size_t made = 0;
    int calls = 0;
    bool more = true;
    std::vector<std::vector<wstring16>> asked;
    while (more && calls < 3 * (ResourcesAhead::kMostPolls + 4)) {
        more = tree->RestoreBoardPreviewsStep();
        ++calls;
        MainCast().EndAnimationCycle();
        const std::vector<wstring16> queued = queuedNames();
        if (!queued.empty() && (asked.empty() || asked.back() != queued)) {
            asked.push_back(queued);
            EXPECT_EQ(host.boards.size(), made) << "asked before its preview is made";
        }
        if (host.boards.size() != made) {
            EXPECT_EQ(host.boards.size(), made + 1) << "one preview a call";
            made = host.boards.size();
            EXPECT_TRUE(queuedNames().empty()) << "made once its pictures are no longer waited for";
        }
    }
    EXPECT_FALSE(more);
    EXPECT_EQ(made, 3u);
    EXPECT_EQ(asked, expected);
    for (int n = 1; n <= 3; ++n)
        EXPECT_NE(tree->GetBoardPreview(n), nullptr) << n;
}

TEST_F(PreviewsTest, PreviewsAreMadeHiddenOnTheCardWithTheirTitlesAndScores)
{
    player->Write(u"familytree_Ro", u"ro2", 1500);
    ro->Write(u"orbelboards", u"boardGenerationNumber2", 7);
    Zoom();
    tree->CreateBoardPreviews();
    ASSERT_EQ(host.boards.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        OrbelBoard* board = tree->GetBoardPreview(n);
        ASSERT_NE(board, nullptr);
        EXPECT_TRUE(board->IsPreview());
        EXPECT_FALSE(board->IsVisible());
        EXPECT_FALSE(board->AllowInput());
        EXPECT_EQ(board->GetBoardIndex(), n);
        EXPECT_EQ(board->GetID(), OrbelBoard::kPreviewClickId);
        EXPECT_EQ(board->GetPriority(), card->GetPriority() + 1);
        EXPECT_FLOAT_EQ(board->GetScale(), 0.1f);
        // Centred on the zoomed card.
        EXPECT_EQ(board->GetX() + board->GetW() / 2, 220 + 180);
        EXPECT_EQ(board->GetY() + board->GetH() / 2, 50 + 250);
        EXPECT_EQ(board->GetName2(), TextFormat::Format(u"Lesson %d", n));
    }
    // The board's number in its generation names it when the member gives one.
    EXPECT_EQ(tree->GetBoardPreview(1)->GetName1(), u"Ro Verrow - Board 1");
    EXPECT_EQ(tree->GetBoardPreview(2)->GetName1(), u"Ro Verrow - Board 7");
    EXPECT_EQ(tree->GetBoardPreview(2)->GetYourBest(), 1500);
    EXPECT_EQ(tree->GetBoardPreview(1)->GetYourBest(), 0);

    // A second build makes no second preview of a board.
    tree->CreateBoardPreviews();
    EXPECT_EQ(host.boards.size(), 3u);
}

// A card whose file lists no board (cut short before its boards) shows no
// preview and says so on standard error, naming the member's file.
TEST_F(PreviewsTest, ACardWithoutABoardIsToldOfOnStandardError)
{
    ro->Write(u"orbelboards", u"boardName1", u"");
    Zoom();
    testing::internal::CaptureStderr();
    tree->CreateBoardPreviews();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.boards.empty());
    EXPECT_NE(err.find(Debug::WS2S(ro->GetFileName()) + " gives Ro's card no board to play"), std::string::npos) << err;
}

TEST_F(PreviewsTest, ANameTheBoardsDoNotDescribeGetsNoPreviewAndTheStackKeepsItsPlace)
{
    ro->Write(u"orbelboards", u"boardName2", u"nosuchboard");
    treetest::LogCapture log;
    Zoom();
    testing::internal::CaptureStderr();
    tree->CreateBoardPreviews();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host.boards.size(), 2u);
    EXPECT_EQ(log.Count("is not a board of CFG_BOARDS"), 1) << log.Text();
    // Told whatever the log says: a card without its previews strands the
    // player otherwise without a word.
    EXPECT_NE(err.find(Debug::WS2S(ro->GetFileName()) + " [orbelboards] boardName2=nosuchboard is not a board of CFG_BOARDS"),
              std::string::npos)
        << err;
    EXPECT_TRUE(tree->MoveBoardPreviewsIntoPlace());
    EXPECT_EQ(tree->GetPreviewsMoving(), 2);
    // The missing preview takes no room in the stack: the third follows the first.
    const double first = Define(click, u"ORBELBOARD_PREVIEW_MOVE_POSY1");
    const double third = Define(click, u"ORBELBOARD_PREVIEW_MOVE_POSY3");
    EXPECT_EQ(third - first, std::trunc(480 * 0.2 + 4));
}

TEST_F(PreviewsTest, PreviewsStackDownTheCardsLeftEdgeAndTheLastArrivalMovesTheScreenOn)
{
    Zoom();
    tree->CreateBoardPreviews();
    ASSERT_TRUE(tree->MoveBoardPreviewsIntoPlace());
    EXPECT_EQ(tree->GetPreviewsMoving(), 3);
    const float s = 0.2f;
    const int w = 560, h = 480;
    const int dx = int(w * s * 0.5f - w / 2);
    const int dy = int(h * s * 0.5f - h / 2);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const int runY = (n - 1) * int(h * s + 4);
        EXPECT_EQ(Define(click, TextFormat::Format(u"ORBELBOARD_PREVIEW_MOVE_POSX%d", n)), int(220 - w * s + dx + 10));
        EXPECT_EQ(Define(click, TextFormat::Format(u"ORBELBOARD_PREVIEW_MOVE_POSY%d", n)), 50 + dy + runY);
        OrbelBoard* board = tree->GetBoardPreview(n);
        EXPECT_EQ(board->GetState(), 200 + n);
        EXPECT_TRUE(board->IsPreviewMode());
        EXPECT_EQ(board->GetPriority(), 105);
        EXPECT_EQ(board->GetButtonListener(), tree);
    }
    EXPECT_DOUBLE_EQ(Define(click, u"ORBELBOARD_PREVIEW_SCALE"), 0.2);
    // The scaled right edge reaches into the card by the overlap.
    OrbelBoard* first = tree->GetBoardPreview(1);
    first->Move(int(Define(click, u"ORBELBOARD_PREVIEW_MOVE_POSX1")), 0, false);
    first->SetScale(s, 0.0f);
    EXPECT_EQ(first->GetScaledX() + first->GetScaledWidth(), 220 + 10);

    // Each arrival shows its glow; the last one moves the screen on.
    for (int n = 1; n <= 3; ++n) {
        OrbelBoard* board = tree->GetBoardPreview(n);
        board->Show();
        tree->CuePoint(board, 0, FamilyTree::kCuePreviewSettled);
        ASSERT_NE(board->GetHighlightEffect(), nullptr);
        EXPECT_TRUE(board->GetHighlightEffect()->IsVisible());
        EXPECT_EQ(host.states.empty(), n < 3) << n;
    }
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kPreviewsInPlace});
    // A preview's cue after the count is done, and a card's, change nothing.
    tree->CuePoint(first, 0, FamilyTree::kCuePreviewSettled);
    tree->CuePoint(card, 0, FamilyTree::kCuePreviewSettled);
    EXPECT_EQ(host.states.size(), 1u);

    // Visible previews are not flown in again.
    EXPECT_FALSE(tree->MoveBoardPreviewsIntoPlace());
}

TEST_F(PreviewsTest, ALockedPreviewShowsItsLockAndNeverTakesInput)
{
    boards->Write(u"ro2", u"lockedUntilAnotherBoardIsPlayed", 1);
    Zoom();
    Previews();
    OrbelBoard* locked = tree->GetBoardPreview(2);
    ASSERT_NE(locked->GetLockImage(), nullptr);
    EXPECT_TRUE(locked->GetLockImage()->IsVisible());
    EXPECT_FALSE(locked->AllowInput());
    EXPECT_TRUE(tree->GetBoardPreview(1)->AllowInput());
    EXPECT_EQ(tree->GetBoardPreview(1)->GetLockImage(), nullptr);

    // Once a board is won the lock fades away and the preview takes input.
    host.totalBoards = 1;
    tree->UpdateLockedBoardPreviews();
    tree->AllowBoardPreviewsInput(true);
    EXPECT_TRUE(locked->AllowInput());
    EXPECT_TRUE(locked->GetLockImage()->FadingOut());
}

// The lock answers for its preview, which takes no input: it carries the
// label that says why the board is locked (by the rule that locks it in
// the mode played), and a click on it reaches the tree, which makes it
// blink; an unlocked preview's lock does not answer.
TEST_F(PreviewsTest, ALocksLabelAndClickSayThatThePreviewIsLocked)
{
    ConfigFile* untilPlayed = treetest::MemoryCfg(u"CFG_TOOLTIP_LOCKED");
    ConfigFile* finalSet = treetest::MemoryCfg(u"CFG_TOOLTIP_FINALSET");
    settings->Write(u"node", u"lockedPreviewTooltip", u"CFG_TOOLTIP_LOCKED");
    settings->Write(u"node", u"finalSetPreviewTooltip", u"CFG_TOOLTIP_FINALSET");
    boards->Write(u"ro2", u"lockedUntilAnotherBoardIsPlayed", 1);
    boards->Write(u"ro2", u"oneOfFinalSetOfBoards", 1);
    struct Row {
        int mode;
        ConfigFile* label;
    } rows[] = {{1, untilPlayed}, {2, finalSet}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        host.mode = row.mode;
        host.complete = row.mode == 2;
        Zoom();
        Previews();
        OrbelBoard* locked = tree->GetBoardPreview(2);
        ASSERT_TRUE(locked->IsLocked());
        CastMemberImage* lock = locked->GetLockImage();
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->GetTooltipCfg(), row.label);
        EXPECT_TRUE(lock->AllowInput());
        EXPECT_EQ(lock->GetButtonListener(), static_cast<ButtonListener*>(tree));
        EXPECT_NE(lock->GetBlinkTimes(), 3);
        lock->Clicked(nullptr, 1);
        EXPECT_EQ(lock->GetBlinkTimes(), 3);
        EXPECT_EQ(tree->GetPreviewDialog(), nullptr) << "a locked board opens nothing";
        // The next row zooms a new tree, with new previews.
        for (OrbelBoard* board : host.boards) {
            board->DeleteBoardImages();
            Cast::SafeDelete(board->GetCast(), board);
        }
        host.boards.clear();
        delete tree;
        tree = nullptr;
        MainCast().EndAnimationCycle();
    }
}

TEST_F(PreviewsTest, APreviewsClickOpensTheDialogOnlyOnTheZoomedCard)
{
    Zoom();
    Previews();
    host.state = FamilyTreeHost::kCardZoomingOut;
    Pick(2);
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);
    EXPECT_TRUE(tree->GetCurrentBoardName().empty());

    host.state = FamilyTreeHost::kCardZoomed;
    OrbelBoard* board = Pick(2);
    EXPECT_EQ(tree->GetChosenBoard(), board);
    EXPECT_EQ(tree->GetCurrentBoardName(), u"ro2");
    EXPECT_EQ(tree->GetChosenBoardIndex(), 2);
    EXPECT_TRUE(tree->WasPreviewBoardClicked());
    ASSERT_NE(tree->GetPreviewDialog(), nullptr);
    EXPECT_EQ(tree->GetPreviewDialog()->GetPreviewBoard(), board);
    EXPECT_EQ(board->GetPriority(), 98);
    EXPECT_EQ(board->GetState(), 0);
    // No preview and no card takes input while the dialog is up.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(tree->GetBoardPreview(n)->AllowInput()) << n;
    EXPECT_FALSE(card->AllowInput());
    // The preview flies to the window at the dialog's resting place.
    OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
    EXPECT_EQ(dialog->GetW(), 480);
    const int x = int(400 - 480 / 2 + 100 - 280 * (1 - 0.5f) + int((280 - 560 * 0.5f) * 0.5f));
    const int y = 300 - dialog->GetH() / 2 + 70 - int(240 * (1 - 0.5f));
    EXPECT_EQ(Define(toDialog, u"SELECT_MOVETO_POSX"), x);
    EXPECT_EQ(Define(toDialog, u"SELECT_MOVETO_POSY"), y);
    EXPECT_DOUBLE_EQ(Define(toDialog, u"PREVIEW_SCALE"), 0.5);
    EXPECT_NEAR(Define(toDialog, u"PREVIEW_SCALE1"), 0.52, 1e-6);
    board->SetScale(0.5f, 0.0f);
    board->Move(x, y, false);
    EXPECT_EQ(board->GetScaledX(), 400 - 240 + 100);
    EXPECT_EQ(board->GetScaledY(), 300 - dialog->GetH() / 2 + 70);
}

// The chosen board stands centred in the dialog's window and at its top
// at whatever scale the tree's settings give it (it came a pixel off where
// the scaled board's half-size was not whole).
TEST_F(PreviewsTest, TheChosenBoardStandsInItsWindowAtAnyScale)
{
    for (float scale : {0.5f, 0.55f, 0.57f, 0.61f, 0.625f}) {
        SCOPED_TRACE(scale);
        settings->Write(u"node", u"orbelBoardPreviewSelectedScale", double(scale));
        settings->Write(u"node", u"orbelBoardPreviewDim", u"350,300");
        Zoom();
        Previews();
        OrbelBoard* board = Pick(1);
        ASSERT_NE(board, nullptr);
        OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
        ASSERT_NE(dialog, nullptr);
        board->SetScale(scale, 0.0f);
        board->Move(int(Define(toDialog, u"SELECT_MOVETO_POSX")), int(Define(toDialog, u"SELECT_MOVETO_POSY")), false);
        const int left = 400 - dialog->GetW() / 2 + 100;
        const int top = 300 - dialog->GetH() / 2 + 70;
        EXPECT_EQ(board->GetScaledX(), left + (350 - board->GetScaledWidth()) / 2);
        EXPECT_EQ(board->GetScaledY(), top);
        EXPECT_EQ(board->GetScaledWidth(), int(std::floor(560 * double(scale) + 0.5)));
        // The next row zooms a new tree, with new previews.
        DropTree();
    }
}

TEST_F(PreviewsTest, TheDialogShowsTheBoardsTextsAndTheExpertBoxOnceTheGameIsComplete)
{
    player->Write(u"familytree_Ro", u"ro1", 1234567);
    players->Write(u"familytree_Ro", u"ro1", 2000000);
    players->Write(u"familytree_Ro", u"ro1By", u"Ann[1,9]");
    host.totalScore = 12345;
    Zoom();
    Previews();
    Pick(1);
    EXPECT_EQ(Item(FamilyTree::kTitleLine1Item)->GetText(), u"Ro Verrow - Board 1");
    EXPECT_EQ(Item(FamilyTree::kTitleLine2Item)->GetText(), u"Lesson 1");
    EXPECT_EQ(Item(FamilyTree::kHighScoreItem)->GetText(), u"Best: 2,000,000");
    // The holder's name reads as it was typed.
    EXPECT_EQ(Item(FamilyTree::kHighScoreHolderItem)->GetText(), u"by Ann[1,9]");
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 1,234,567");
    EXPECT_EQ(Item(FamilyTree::kTotalScoreItem)->GetText(), u"Family score: 12,345");
    EXPECT_FALSE(Item(FamilyTree::kExpertBoxItem)->GetVisible());

    // A board nobody has won shows no score lines.
    host.complete = true;
    host.state = FamilyTreeHost::kCardZoomed;
    Pick(2);
    EXPECT_FALSE(Item(FamilyTree::kHighScoreItem)->GetVisible());
    EXPECT_FALSE(Item(FamilyTree::kHighScoreHolderItem)->GetVisible());
    EXPECT_FALSE(Item(FamilyTree::kYourBestItem)->GetVisible());
    EXPECT_TRUE(Item(FamilyTree::kExpertBoxItem)->GetVisible());
    EXPECT_FALSE(tree->GetPreviewDialog()->GetCheckBox(FamilyTree::kExpertBoxItem));
}

TEST_F(PreviewsTest, TheExpertBoxSwitchesTheModeAndTheScoresFollow)
{
    player->Write(u"familytree_Ro", u"ro1", 900);
    player->Write(u"familytree_Ro", u"ro1Expert", 4000);
    host.complete = true;
    Zoom();
    Previews();
    Pick(1);
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 900");
    tree->GetPreviewDialog()->SetCheckBox(FamilyTree::kExpertBoxItem, true);
    tree->DialogItemSet(FamilyTree::kPreviewDialogId, FamilyTree::kExpertBoxItem, 0, true);
    EXPECT_EQ(host.mode, 2);
    EXPECT_EQ(tree->GetChosenBoard()->GetGameMode(), 2);
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 4,000");
    tree->GetPreviewDialog()->SetCheckBox(FamilyTree::kExpertBoxItem, false);
    tree->DialogItemSet(FamilyTree::kPreviewDialogId, FamilyTree::kExpertBoxItem, 0, false);
    EXPECT_EQ(host.mode, 1);
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 900");
    // Another dialog's box is not the preview's.
    tree->DialogItemSet(104, FamilyTree::kExpertBoxItem, 0, true);
    EXPECT_EQ(host.mode, 1);
}

TEST_F(PreviewsTest, CloseSendsThePreviewHomeAndOnceTheGameIsCompleteSwitchesToExpertMode)
{
    host.complete = true;
    Zoom();
    Previews();
    OrbelBoard* board = Pick(3);
    const Pt home(tree->GetChosenBoardHomeX(), tree->GetChosenBoardHomeY());
    Arrive(board, 0.5f);
    EXPECT_EQ(tree->GetChosenBoard(), board);
    tree->DialogButtonClicked(FamilyTree::kPreviewDialogId, FamilyTree::kCloseItem, 1);
    EXPECT_EQ(host.mode, 2);
    EXPECT_EQ(board->GetGameMode(), 2);
    EXPECT_TRUE(tree->GetCurrentBoardName().empty());
    EXPECT_TRUE(board->IsMoving());
    // Home again: the previews and the card take input, the chosen one is
    // let go.
    board->Move(home.x, home.y, false);
    Arrive(board, 0.2f);
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);
    EXPECT_EQ(board->GetPriority(), 105);
    EXPECT_EQ(host.state, FamilyTreeHost::kCardZoomed);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(tree->GetBoardPreview(n)->AllowInput()) << n;
    EXPECT_TRUE(card->GetCloseButton() == nullptr || card->GetCloseButton()->AllowInput());
    // A scale between the resting and the dialog's is no arrival.
    board->SetScale(0.35f, 0.0f);
    tree->Cue(board, 4, 0);
    EXPECT_EQ(host.states.size(), 1u);
}

// The dialog a click opens is made over the frames it waits off the screen
// anyway: the click lays it out (its size places the preview's flight), the
// next frame's share writes its texts, the one after shows it, its wait cut
// by the time the shares took; whole, it is the dialog made at once. One
// left before it is whole goes cleanly, and the next click makes a new one.
TEST_F(PreviewsTest, TheDialogIsMadeOverTheFramesOfItsWaitAndEndsAsOneMadeAtOnce)
{
    player->Write(u"familytree_Ro", u"ro1", 1234567);
    host.totalScore = 12345;
    unsigned& now = stagetest::Ticks();
    now = 5000;
    Zoom();
    Previews();
    OrbelBoard* board = tree->GetBoardPreview(1);
    ASSERT_NE(board, nullptr);
    board->Clicked(nullptr, 1);
    OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetW(), 480);
    EXPECT_EQ(dialog->GetPreviewBoard(), board);
    EXPECT_EQ(board->AnimConfig(), toDialog) << "the preview flies to the dialog from the click";
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_NE(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 1,234,567");
    // The click's own frame.
    EXPECT_TRUE(tree->MakePreviewDialogStep());
    EXPECT_NE(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 1,234,567");
    now += 17;
    EXPECT_TRUE(tree->MakePreviewDialogStep());
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 1,234,567");
    EXPECT_EQ(Item(FamilyTree::kTotalScoreItem)->GetText(), u"Family score: 12,345");
    EXPECT_FALSE(dialog->IsShown());
    now += 16;
    EXPECT_FALSE(tree->MakePreviewDialogStep());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetState(), OrbelBoardPreviewDialog::kEnterState);
    EXPECT_EQ(dialog->GetEntranceWait(), 100 - 33);
    EXPECT_EQ(dialog->GetX(), 1000);
    EXPECT_EQ(dialog->GetPreviewBoard(), board);
    // Whole: nothing is left to do, and it is as one made at once is.
    EXPECT_FALSE(tree->MakePreviewDialogStep());
    const int w = dialog->GetW();
    const int h = dialog->GetH();
    DropTree();
    Zoom();
    Previews();
    ASSERT_NE(Pick(1), nullptr);
    ASSERT_NE(tree->GetPreviewDialog(), nullptr);
    EXPECT_EQ(tree->GetPreviewDialog()->GetW(), w);
    EXPECT_EQ(tree->GetPreviewDialog()->GetH(), h);
    EXPECT_TRUE(tree->GetPreviewDialog()->IsShown());
    EXPECT_EQ(Item(FamilyTree::kYourBestItem)->GetText(), u"Your best: 1,234,567");
}

TEST_F(PreviewsTest, ADialogLeftBeforeItIsWholeGoesCleanly)
{
    // The tree goes after each share in turn: the dialog, shown or not,
    // goes with it, nothing left behind.
    for (int shares = 0; shares <= 3; ++shares) {
        SCOPED_TRACE(testing::Message() << shares << " shares");
        Zoom();
        Previews();
        OrbelBoard* board = tree->GetBoardPreview(1);
        ASSERT_NE(board, nullptr);
        board->Clicked(nullptr, 1);
        ASSERT_NE(tree->GetPreviewDialog(), nullptr);
        for (int n = 0; n < shares; ++n)
            tree->MakePreviewDialogStep();
        EXPECT_EQ(tree->GetPreviewDialog()->IsShown(), shares == 3);
        DropTree();
    }
}

// A dialog closed with Close stayed, its face as large as the dialog,
// until the next choice or the card's zoom-out. It goes as soon as it has
// left its cast's dialog slot; its cast deletes it at the frame's end, and
// the next choice makes a new one.
TEST_F(PreviewsTest, AClosedDialogGoesOnceItHasLeft)
{
    Zoom();
    Previews();
    OrbelBoard* board = Pick(1);
    ASSERT_NE(board, nullptr);
    OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
    ASSERT_NE(dialog, nullptr);
    Cast* cast = dialog->GetCast();
    ASSERT_NE(cast, nullptr);
    tree->DialogButtonClicked(FamilyTree::kPreviewDialogId, FamilyTree::kCloseItem, 1);
    dialog->DetachDialog();
    // Still leaving: it stays.
    EXPECT_EQ(tree->GetPreviewDialog(), dialog);
    EXPECT_TRUE(cast->Contains(dialog));
    // Its closing fade ends: it leaves its slot and goes.
    dialog->SetAlpha(0);
    dialog->Cue(nullptr, 6, 0);
    EXPECT_EQ(tree->GetPreviewDialog(), nullptr);
    EXPECT_FALSE(cast->Contains(dialog));
    EXPECT_TRUE(cast->RemovedMembersContains(dialog));
    cast->EndAnimationCycle();
    board->Move(tree->GetChosenBoardHomeX(), tree->GetChosenBoardHomeY(), false);
    Arrive(board, 0.2f);
    ASSERT_NE(Pick(2), nullptr);
    EXPECT_NE(tree->GetPreviewDialog(), nullptr);
}

TEST_F(PreviewsTest, PlayShrinksThePreviewOntoTheCardAndFadesOutToTheBoard)
{
    Zoom();
    Previews();
    OrbelBoard* board = Pick(1);
    // A scale that ends elsewhere than at one of the three does nothing.
    Arrive(board, 0.42f);
    EXPECT_EQ(tree->GetChosenBoard(), board);
    tree->DialogButtonClicked(FamilyTree::kPreviewDialogId, FamilyTree::kPlayItem, 1);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "menu off"), host.calls.end());
    EXPECT_TRUE(board->IsMoving());
    const float sD = 0.3f;
    board->Move(int(400 - 280 * sD + int(560 * sD * 0.5f - 280)), int(300 - 240 * sD + int(480 * sD * 0.5f - 240)),
                false);
    board->SetScale(sD, 0.0f);
    // The board is centred on the card.
    EXPECT_EQ(board->GetScaledX() + board->GetScaledWidth() / 2, 220 + 180);
    EXPECT_EQ(board->GetScaledY() + board->GetScaledHeight() / 2, 50 + 250);
    host.calls.clear();
    tree->Cue(board, 4, 0);
    EXPECT_EQ(tree->GetStateAfterFade(), FamilyTreeHost::kBoardChosen);
    EXPECT_FALSE(MainCast().GetAnimationManager()->MasterInput());
    // The fade's end hides the boards and the tree and starts the board;
    // while it plays, the closed dialog is gone and the tree's backing
    // waits packed.
    EXPECT_NE(tree->GetPreviewDialog(), nullptr);
    tree->Cue(nullptr, 8, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"hide boards", "check marks off"}));
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kBoardChosen});
    EXPECT_FALSE(card->IsVisible());
    EXPECT_EQ(tree->GetPreviewDialog(), nullptr);
    ASSERT_NE(tree->GetBacking(), nullptr);
    EXPECT_TRUE(tree->GetBacking()->IsPacked());
    EXPECT_EQ(tree->GetStateAfterFade(), -1);
    EXPECT_EQ(tree->GetCurrentBoardName(), u"ro1");
}

TEST_F(PreviewsTest, TheDialogPlayClosedGoesWhenThePreviewReachesTheCardOnceItHasLeft)
{
    // Its closing fade has ended before the preview arrives on the card: it
    // goes then, before the fade-out to the board (one still leaving goes
    // at the fade-out's end: PlayShrinksThePreviewOntoTheCard...).
    Zoom();
    Previews();
    OrbelBoard* board = Pick(1);
    ASSERT_NE(board, nullptr);
    OrbelBoardPreviewDialog* dialog = tree->GetPreviewDialog();
    ASSERT_NE(dialog, nullptr);
    tree->DialogButtonClicked(FamilyTree::kPreviewDialogId, FamilyTree::kPlayItem, 1);
    dialog->SetAlpha(0);
    dialog->Cue(nullptr, 6, 0);
    ASSERT_FALSE(dialog->IsShown());
    Arrive(board, 0.3f);
    EXPECT_EQ(tree->GetStateAfterFade(), FamilyTreeHost::kBoardChosen);
    EXPECT_EQ(tree->GetPreviewDialog(), nullptr);
    tree->Cue(nullptr, 8, 0);
    EXPECT_EQ(tree->GetPreviewDialog(), nullptr);
    EXPECT_EQ(host.states, std::vector<int>{FamilyTreeHost::kBoardChosen});
}

TEST_F(PreviewsTest, BackFromAWonBoardThePreviewFliesHomeAndDrawsItsCheckMark)
{
    Zoom();
    Previews();
    OrbelBoard* board = Pick(2);
    const Pt home(tree->GetChosenBoardHomeX(), tree->GetChosenBoardHomeY());
    tree->SaveBoardScore(800, 1, false);
    EXPECT_TRUE(tree->IsBoardJustCompleted());
    board->SetScale(0.3f, 0.0f);
    tree->CloseBoardPreviewDialog(false);
    EXPECT_TRUE(tree->GetCurrentBoardName().empty());
    EXPECT_TRUE(board->IsMoving());
    board->Move(home.x, home.y, false);
    Arrive(board, 0.2f);
    ASSERT_NE(board->GetNewCheckMark(), nullptr);
    EXPECT_TRUE(board->GetNewCheckMark()->IsVisible());
    EXPECT_EQ(board->GetNewCheckMark()->GetImageName(), u"img_previewboard_checkmark_green");
    // Drawn over the preview, from the left up to its middle.
    EXPECT_LT(board->GetNewCheckMark()->GetPriority(), board->GetPriority());
    EXPECT_EQ(board->GetNewCheckMark()->GetRevealLimit(), board->GetScaledX() + board->GetScaledWidth() / 2);
    EXPECT_FALSE(tree->IsBoardJustCompleted());
    EXPECT_TRUE(board->GetHighlightEffect()->IsVisible());
    EXPECT_TRUE(board->AllowInput());
}

// Back from its board, the preview played rests at its own place on the
// card while the result is shown, not over the card's middle and its text;
// the dialog's closing then ends its stay there as a flight home does.
TEST_F(PreviewsTest, BackFromItsBoardThePreviewRestsAtHomeOffTheCardsText)
{
    Zoom();
    Previews();
    OrbelBoard* board = Pick(2);
    const Pt home(tree->GetChosenBoardHomeX(), tree->GetChosenBoardHomeY());
    board->Move(300, 250, false);
    board->SetScale(0.3f, 0.0f);
    tree->RestChosenPreviewAtHome();
    EXPECT_EQ(Pt(board->GetX(), board->GetY()), home);
    EXPECT_FLOAT_EQ(board->GetScale(), 0.2f);
    EXPECT_EQ(tree->GetChosenBoard(), board) << "its stay ends with the dialog's closing";
    tree->CloseBoardPreviewDialog(false);
    Arrive(board, 0.2f);
    EXPECT_EQ(Pt(board->GetX(), board->GetY()), home);
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);
    EXPECT_TRUE(board->AllowInput());
}

TEST_F(PreviewsTest, ResultHeldForTheCardsShowKeepsTheInputOffWhenThePreviewIsHome)
{
    Zoom();
    Previews();
    OrbelBoard* board = Pick(1);
    board->SetScale(0.3f, 0.0f);
    tree->CloseBoardPreviewDialog(true);
    host.state = FamilyTreeHost::kCardCompleted;
    Arrive(board, 0.2f);
    // The card's show of its completion goes on: no state is asked for.
    EXPECT_TRUE(host.states.empty());
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(tree->GetBoardPreview(n)->AllowInput()) << n;
}

TEST_F(PreviewsTest, TheCheckMarkShownFollowsTheModeTheGameAndTheLessons)
{
    boards->Write(u"ro3", u"boardTutorial", 1);
    Zoom();
    Previews();
    OrbelBoard* board = tree->GetBoardPreview(1);
    OrbelBoard* lesson = tree->GetBoardPreview(3);
    struct Case {
        bool show, complete, normalWon, expertWon;
        float scale;
        bool on, gold;
    } cases[] = {
        {true, false, false, false, 0.2f, false, false},
        {true, false, true, false, 0.2f, true, false},
        {true, false, true, false, 0.25f, true, false},   // within the tolerance of the resting size
        {true, false, true, false, 0.3f, false, false},   // on its way to the card
        {false, false, true, true, 0.2f, false, false},
        {true, true, true, false, 0.2f, false, false},    // normal wins count no more once the game is done
        {true, true, false, true, 0.2f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.show << c.complete << c.normalWon << c.expertWon << " " << c.scale);
        host.complete = c.complete;
        player->DeleteSection(u"familytree_Ro");
        if (c.normalWon)
            player->Write(u"familytree_Ro", u"ro1", 10);
        if (c.expertWon)
            player->Write(u"familytree_Ro", u"ro1Expert", 10);
        board->SetScale(c.scale, 0.0f);
        tree->AddBoardCheckmark(board, c.show);
        // Each case starts without a mark: one is made only to be drawn.
        CastMemberCheckmark* mark = board->GetNewCheckMark();
        EXPECT_EQ(mark != nullptr && mark->IsVisible(), c.on);
        if (c.on) {
            EXPECT_EQ(mark->GetImageName(), c.gold ? u"img_previewboard_checkmark_gold"
                                                   : u"img_previewboard_checkmark_green");
        }
        board->DeleteBoardImages();
    }
    // A lesson counts as done in expert mode once the game is complete.
    host.complete = true;
    player->DeleteSection(u"familytree_Ro");
    tree->AddBoardCheckmark(lesson, true);
    ASSERT_NE(lesson->GetNewCheckMark(), nullptr);
    EXPECT_EQ(lesson->GetNewCheckMark()->GetImageName(), u"img_previewboard_checkmark_gold");
}

TEST_F(PreviewsTest, EnterPicksTheFirstBoardNotYetWonAndLessonsOnlyInNormalMode)
{
    boards->Write(u"ro1", u"boardTutorial", 1);
    player->Write(u"familytree_Ro", u"ro2", 100);
    Zoom();
    Previews();
    tree->PlayNextBoardOfSelectedNode();
    EXPECT_EQ(tree->GetCurrentBoardName(), u"ro1");

    // In expert mode the lesson is passed over.
    DropTree();
    host.boards.clear();
    host.mode = 2;
    Zoom();
    Previews();
    tree->PlayNextBoardOfSelectedNode();
    EXPECT_EQ(tree->GetCurrentBoardName(), u"ro2");
}

TEST_F(PreviewsTest, EnterOnACardWhoseBoardsAreAllWonPicksOneOfThem)
{
    for (int n = 1; n <= 3; ++n)
        player->Write(u"familytree_Ro", TextFormat::Format(u"ro%d", n), 100);
    Zoom();
    Previews();
    tree->PlayNextBoardOfSelectedNode();
    const wstring16 chosen = tree->GetCurrentBoardName();
    EXPECT_TRUE(chosen == u"ro1" || chosen == u"ro2" || chosen == u"ro3") << Debug::WS2S(chosen);

    // Boards that take no input (locked) are not drawn: the key always
    // opens the one that can be played, whatever the chance gives.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        DropTree();
        host.boards.clear();
        Zoom();
        Previews();
        for (int n : {2, 3}) {
            ASSERT_NE(tree->GetBoardPreview(n), nullptr);
            tree->GetBoardPreview(n)->AllowInput(false);
        }
        RuntimeRandom::Seed(seed * 0x9E3779B9u);
        tree->PlayNextBoardOfSelectedNode();
        ASSERT_NE(tree->GetChosenBoard(), nullptr);
        EXPECT_EQ(tree->GetCurrentBoardName(), u"ro1");
    }
}

TEST_F(PreviewsTest, TheZoomOutSendsThePreviewsIntoTheCardAndLetsThemGo)
{
    Zoom();
    Previews();
    tree->AddBoardCheckmark(tree->GetBoardPreview(1), true);
    host.state = FamilyTreeHost::kCardZoomed;
    tree->OnNodeClicked(card);
    tree->AnimateNodeDeselect();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        OrbelBoard* board = tree->GetBoardPreview(n);
        EXPECT_EQ(board->GetState(), 700 + 10 * n);
        EXPECT_FALSE(board->IsPreviewMode());
        EXPECT_FALSE(board->AllowInput());
        EXPECT_EQ(board->GetButtonListener(), nullptr);
        const int x = tree->GetSelectedNodeHomeX() - 560 / 2 + 360 / 2;
        EXPECT_EQ(Define(click, TextFormat::Format(u"FAMILYTREE_BOARD_DESELECT_MOVETO_POSX%d", n)), x);
    }
    EXPECT_NEAR(Define(click, u"FAMILYTREE_BOARD_DESELECT_SCALEUP"), 0.21, 1e-6);
}

// A preview dialog without its Play button (its file cut short) is told of
// and left out, as a missing one is: the chosen board is played at once,
// its preview flies straight onto the card and not first into a dialog
// that is not there, and the screen fades out to the board.
TEST_F(PreviewsTest, APreviewDialogCutShortIsLeftOutAndThePickedBoardIsPlayedAtOnce)
{
    ConfigFile* dialog = Resources::GetCfg(u"CFG_PREVIEWDIALOG");
    dialog->DeleteKey(u"parts", u"b108");
    dialog->DeleteSection(u"button108");
    PickedBoardIsPlayedAtOnce("has no Play button (item 108)");
}

TEST_F(PreviewsTest, WithoutItsPreviewDialogThePickedBoardIsPlayedAtOnce)
{
    Resources::RegisterCfg(new ConfigFile(u"/nonexistent/previewdialog.cfg"), u"CFG_PREVIEWDIALOG");
    PickedBoardIsPlayedAtOnce("");
}
