// The game screen's state machine on a dummy screen with a test clock, a
// family tree built from settings made in memory and boards without a
// screen: the fades' ends, the story or board decision, the quit answer's
// lock, the ways out with and without a tree, the board image builder
// thread, the completion percentage and a board's result.
#include "GameScreenFixture.h"
#include "../familytree/FamilyTreeFixture.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "core/DamagedCopy.h"
#include "core/TextFormat.h"
#include "familytree/FamilyTreeBacking.h"
#include "familytree/FamilyTreeButton.h"
#include "familytree/FamilyTreeNodeBack.h"
#include "flow/AnimatedDialog.h"
#include "flow/GameConfigFile.h"
#include "flow/GameThread.h"
#include "hints/PopupHintsManager.h"
#include "stage/Canvas.h"
#include "stage/CastMemberImage.h"
#include "stage/Image.h"

namespace {

using GameStatesTest = gamescreentest::GameScreenTest;
using gamescreentest::MemoryCfg;

// Sorelle's card with three boards: her "sorelle4" and two more.
void GiveSorelleThreeBoards(ConfigFile* boards)
{
    ConfigFile* sorelle = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
    for (int n : {2, 3}) {
        const wstring16 name = TextFormat::Format(u"sorelle%d", 4 + n - 1);
        sorelle->Write(u"orbelboards", TextFormat::Format(u"boardName%d", n), name);
        sorelle->Write(u"orbelboards", TextFormat::Format(u"boardHints%d", n), 0);
        boards->Write(name, u"boardGoal", 1);
    }
}

}  // namespace

// The end of a screen fade moves the screen on only in the states that
// wait for it; anywhere else it changes nothing.
TEST_F(GameStatesTest, FadeEndsMoveOnOnlyWhereTheScreenWaitsForThem)
{
    struct Row {
        int state;
        int code;
        int next;   // -1: the state stays
    } rows[] = {
        {GameScript::kBoardScreenFadeOut, 8, GameScript::kBackToTree},
        {GameScript::kReturnToMainMenu, 8, GameScript::kLeaveToMainMenu},
        {GameScript::kLeaveForClosingStory, 8, GameScript::kClosingStory},
        {GameScript::kBoardImagesLoading, 7, GameScript::kBoardOrStory},
        {GameScript::kBackToTree, 7, GameScript::kAward},
        {GameScript::kTreeIdle, 8, -1},
        {GameScript::kCardZoomed, 7, -1},
        {GameScript::kBoardScreenFadeOut, 7, -1},
        {GameScript::kBackToTree, 8, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        script->SetState(row.state);
        script->Cue(nullptr, row.code, 0);
        EXPECT_EQ(script->GetState(), row.next < 0 ? row.state : row.next);
    }
    // The board's images loaded and the screen faded in: the board (or its
    // story) comes a second later.
    script->SetState(GameScript::kBoardImagesLoading);
    script->Cue(nullptr, 7, 0);
    script->states.clear();
    RunFor(900);
    EXPECT_FALSE(script->Ran(GameScript::kBoardOrStory));
    RunFor(200);
    EXPECT_TRUE(script->Ran(GameScript::kBoardOrStory));
}

// The main road on the tree: a card, its board chosen, the fade-out to
// play, the generation's art, its story the first time (the story here
// ends at once), the board (none of that name can be made here, so the
// board screen is left at once), the fade back and the zoomed card again.
TEST_F(GameStatesTest, FromTheZoomedCardToTheBoardAndBack)
{
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    ConfigFile* settings = tree->GetConfig();
    settings->Write(u"generationCutScenes", u"pauseBeforeCutScene", 200);
    settings->Write(u"generationCutScenes", u"pauseAfterCutScene", 300);
    script->states.clear();
    ChooseBoard(tree);
    // The board itself cannot be made: the screen leaves it at once.
    boards->DeleteSection(u"sorelle4");
    RunFor(12000);
    std::vector<int> path;
    for (int state : script->states) {
        if (path.empty() || path.back() != state) {
            path.push_back(state);
        }
    }
    const std::vector<int> expected{GameScript::kCardRaising,       GameScript::kCardZoomingIn,
                                    GameScript::kBoardPreviews,     GameScript::kPreviewImagesLoading,
                                    GameScript::kPreviewsMoving,    GameScript::kPreviewsInPlace,
                                    GameScript::kPreviewsReady,     GameScript::kCardZoomed,
                                    GameScript::kBoardChosen,       GameScript::kBoardStarting,
                                    GameScript::kBoardImagesLoading,
                                    GameScript::kBoardOrStory,      GameScript::kBoardStory,
                                    GameScript::kGenerationStoryEnded, GameScript::kBoardOrStory,
                                    GameScript::kBoardsLeaving,     GameScript::kBoardPanelsClosing,
                                    GameScript::kStoryWin,          GameScript::kBoardScreenFadeOut,
                                    GameScript::kBackToTree,        GameScript::kAward,
                                    GameScript::kResultOnCard,      GameScript::kCardZoomed};
    EXPECT_EQ(path, expected);
    EXPECT_EQ(script->GetCurrentGeneration(), 12);
    EXPECT_TRUE(script->WasCutSceneSeen(u"story_generations2"));
    EXPECT_EQ(manager->GetMasterAlpha(), 255);
    // Her picture is complete: the zoomed card is shown as its back again.
    FamilyTreeNode* sorelle = tree->GetNode(u"SorelleVerrow");
    ASSERT_NE(sorelle->GetBack(), nullptr);
    EXPECT_TRUE(sorelle->GetBack()->IsVisible());
    EXPECT_FALSE(sorelle->IsVisible());

    // With the stories kept for the finished puzzle, the end of one goes
    // back to the idle tree.
    settings->Write(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", 1);
    script->DoState(GameScript::kGenerationStoryEnded);
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
}

// The idle tree asks the loader thread for the dim overlay a clicked card
// raises over, and a chosen board for the generation's music and ambience
// the board screen opens: each was read from the disk in the frame of the
// click or of the board screen's start, a second and more when it was busy.
TEST_F(GameStatesTest, TheIdleTreeAndTheChosenBoardAskTheLoaderForWhatComesNext)
{
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    const std::string game = GAME_DIR;
    Resources::PurgeImageResource(u"img_level0");
    Resources::RegisterImageResourceName(u"img_level0", AsciiTo16(game + "/images/game/level0.png,1,1,opaque"));
    const std::vector<wstring16> tracks = {u"MUS_GENERATION12", u"MUS_AMBI_GENERATION12"};
    for (const wstring16& track : tracks) {
        Resources::PurgeMusic(track);
        Resources::RegisterMusicName(track, AsciiTo16(game + "/music/generation12.ogg"));
    }
    script->DoState(GameScript::kTreeIdle);
    RunFor(10);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_level0")) << "made while the tree waits";

    ChooseBoard(tree);
    script->states.clear();
    for (int i = 0; i < 200 && !script->Ran(GameScript::kBoardChosen); ++i) {
        for (const wstring16& track : tracks)
            ASSERT_FALSE(Resources::IsCreated(RESOURCE_MUSIC, track)) << "not before the board is chosen";
        RunFor(10);
    }
    ASSERT_TRUE(script->Ran(GameScript::kBoardChosen));
    ASSERT_FALSE(script->Ran(GameScript::kBoardStarting));
    for (const wstring16& track : tracks)
        EXPECT_TRUE(Resources::IsCreated(RESOURCE_MUSIC, track)) << "made before the board screen opens it";
}

// Absurd numbers for the tree's stories are held where they are read and
// told: the switch for stories kept to a finished puzzle reads as off, and
// a pause before or after a story lasts at least a millisecond (a change
// with no delay never comes) and seconds, not days, so the road from the
// card through the story and the board comes back to the zoomed card.
TEST_F(GameStatesTest, AbsurdStoryPausesAndSwitchOfTheTreeAreHeldAndTheRoadGoesOn)
{
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    ConfigFile* settings = tree->GetConfig();
    settings->Write(u"generationCutScenes", u"pauseBeforeCutScene", u"2147483647");
    settings->Write(u"generationCutScenes", u"pauseAfterCutScene", u"-2147483648");
    settings->Write(u"generationCutScenes", u"showCutSceneOnPuzzleComplete", u"-2147483648");
    script->states.clear();
    testing::internal::CaptureStderr();
    ChooseBoard(tree);
    boards->DeleteSection(u"sorelle4");
    RunFor(40000);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* told : {"[generationCutScenes] pauseBeforeCutScene=2147483647 is outside 1 to 10000; 10000 is used.",
                             "[generationCutScenes] pauseAfterCutScene=-2147483648 is outside 1 to 10000; 1 is used.",
                             "[generationCutScenes] showCutSceneOnPuzzleComplete=-2147483648 is outside 0 to 1; 0 is used."}) {
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    }
    const auto ran = [this](int state) {
        return std::find(script->states.begin(), script->states.end(), state) != script->states.end();
    };
    EXPECT_TRUE(ran(GameScript::kBoardStory));
    EXPECT_TRUE(ran(GameScript::kResultOnCard));
    EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
}

// The board started from the zoomed card knows the player's best score on
// it so far, so that a better one at its end is told as a new best.
TEST_F(GameStatesTest, ABoardStartedFromTheTreeKnowsThePlayersBestOnIt)
{
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    script->GetPlayerFile()->Write(u"familytree_SorelleVerrow", u"sorelle4", 1200);
    ChooseBoard(tree);
    OrbelBoard* played = nullptr;
    for (int t = 0; t < 12000 && !played; t += 10) {
        RunFor(10);
        for (OrbelBoard* board : script->GetBoards())
            if (!board->IsPreview()) played = board;
    }
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->PreviousBest(), 1200);
}

// The zoomed card's previews hold a screen and a backing each and show
// nothing under a board: they go while the board is played, and the way
// back makes them again where and as they were: the others at rest (one
// still locked with its lock on), the chosen one small on the card, ready
// to fly home.
TEST_F(GameStatesTest, ThePreviewsGoWhileABoardIsPlayedAndComeBackAsTheyWere)
{
    TreeSettings();
    GiveSorelleThreeBoards(boards);
    // The third waits for another board to be played first: it rests locked.
    boards->Write(u"sorelle6", u"lockedUntilAnotherBoardIsPlayed", 1);
    FamilyTree* tree = EnterTree();
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    for (int i = 0; i < 100 && script->GetState() != GameScript::kCardZoomed; ++i)
        RunFor(10);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    struct Place {
        int x, y;
        float scale;
        bool visible;
        int priority;
    };
    auto placeOf = [](OrbelBoard* b) {
        return Place{b->GetX(), b->GetY(), b->GetScale(), b->IsVisible(), b->GetPriority()};
    };
    std::vector<Place> before;
    for (int n = 1; n <= 3; ++n) {
        OrbelBoard* preview = tree->GetBoardPreview(n);
        ASSERT_NE(preview, nullptr) << n;
        EXPECT_EQ(preview->IsLocked(), n == 3) << n;
        before.push_back(placeOf(preview));
    }
    const Place home = before[1];
    tree->ButtonClicked(OrbelBoard::kPreviewClickId, 2);
    ASSERT_EQ(tree->GetChosenBoard(), tree->GetBoardPreview(2));
    auto played = [this] {
        const auto& listed = script->GetBoards();
        return std::any_of(listed.begin(), listed.end(), [](OrbelBoard* b) { return !b->IsPreview(); });
    };
    for (int i = 0; i < 1500 && !played(); ++i) {
        // Where the chosen one stands on the card when the board starts.
        if (OrbelBoard* chosen = tree->GetChosenBoard())
            before[1] = placeOf(chosen);
        RunFor(10);
    }
    ASSERT_TRUE(played()) << "the board is played; the screen is in state " << script->GetState();
    RunFor(50);
    for (OrbelBoard* listed : script->GetBoards()) EXPECT_FALSE(listed->IsPreview()) << Debug::WS2S(listed->GetBoardName());
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);

    // The way back, frame by frame: the frame it is entered in only lets
    // the played boards go; the tree comes back in the next; then the
    // previews are made one at a time, a frame apart, so no two stand half
    // made (backings read, nested screens not yet painted) at once.
    auto previewsListed = [this] {
        const auto& listed = script->GetBoards();
        return int(std::count_if(listed.begin(), listed.end(), [](OrbelBoard* b) { return b->IsPreview(); }));
    };
    script->SetState(GameScript::kBackToTree);
    script->DoState(GameScript::kBackToTree);
    EXPECT_EQ(previewsListed(), 0) << "the frame the boards go in makes nothing";
    std::vector<int> made;
    for (int i = 0; i < 300 && script->GetState() == GameScript::kBackToTree; ++i) {
        RunFor(10);
        made.push_back(previewsListed());
    }
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made[0], 0) << "the tree comes back a frame before the first preview";
    EXPECT_EQ(made.back(), 3);
    for (size_t f = 1; f < made.size(); ++f) {
        EXPECT_LE(made[f] - made[f - 1], 1) << "frame " << f;
        if (f >= 2 && made[f] > made[f - 1] && made[f - 1] > 0) {
            EXPECT_EQ(made[f - 1], made[f - 2]) << "a frame between two previews made, frame " << f;
        }
    }
    ASSERT_NE(tree->GetChosenBoard(), nullptr);
    EXPECT_EQ(tree->GetChosenBoard(), tree->GetBoardPreview(2));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        OrbelBoard* preview = tree->GetBoardPreview(n);
        ASSERT_NE(preview, nullptr);
        const Place now = placeOf(preview);
        // The one played rests at its own place, off the card's text, while
        // the result is shown; the others stand where they stood.
        const Place& was = n == 2 ? home : before[n - 1];
        EXPECT_EQ(now.x, was.x);
        EXPECT_EQ(now.y, was.y);
        EXPECT_FLOAT_EQ(now.scale, was.scale);
        EXPECT_EQ(now.visible, was.visible);
        EXPECT_EQ(now.priority, was.priority);
        EXPECT_TRUE(preview->IsPreview());
        EXPECT_EQ(preview->GetLockImage() != nullptr, n == 3) << "made again with its lock on";
        if (CastMemberImage* lock = preview->GetLockImage()) {
            EXPECT_EQ(lock->GetAlpha(), 255);
        }
    }
    // The result: the chosen preview flies home, the card waits again.
    script->DoState(GameScript::kResultOnCard);
    RunFor(1000);
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);
    EXPECT_EQ(tree->GetBoardPreview(2)->GetX(), home.x);
    EXPECT_EQ(tree->GetBoardPreview(2)->GetY(), home.y);
}

// The zoomed card whose front puzzle has just been completed is turned by
// the screen: after a second the story button of the card's generation
// fades in (its story has not been told yet) and the card turns to its
// back, which then shows the card's previews as a zoom onto the back does.
TEST_F(GameStatesTest, ACompletedCardTurnsOverWithItsGenerationsStoryButton)
{
    TreeSettings();
    ConfigFile* sorelle = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
    sorelle->Write(u"personal", u"generationImg", u"img_strip12");
    sorelle->Write(u"personal", u"generationButtonImg", u"img_btn_story");
    sorelle->Write(u"puzzle", u"back", u"img_puzzleback");
    sorelle->Write(u"puzzle", u"img1", u"img_pz_sorelle_1");
    for (const char16* name : {u"img_strip12", u"img_btn_story", u"img_puzzleback", u"img_pz_sorelle_1"})
        Resources::RegisterImageResource(new ImageResource(1, 1, 40, 20, Canvas::FileFormat(), false), name);
    FamilyTree* tree = EnterTree();
    FamilyTreeButton* button = nullptr;
    for (FamilyTreeButton* each : tree->GetGenerationButtons())
        button = each->GetGeneration() == 12 ? each : button;
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsVisible()) << "her generation's story is not told yet";
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    for (int i = 0; i < 100 && script->GetState() != GameScript::kCardZoomed; ++i)
        RunFor(10);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_TRUE(card->IsFrontShowing());
    EXPECT_EQ(tree->GetBoardPreview(1), nullptr) << "an incomplete card shows no previews";

    // Her last piece placed and the change to her portrait over.
    script->GetPlayerFile()->Write(u"familytree_SorelleVerrow", u"img_pz_sorelle_1", 1);
    script->states.clear();
    card->CuePoint(card, 0, FamilyTreeNode::kCuePiecesGone);
    RunFor(900);
    EXPECT_TRUE(script->Ran(GameScript::kCardTurning));
    EXPECT_FALSE(script->Ran(GameScript::kCardTurned));
    EXPECT_TRUE(card->IsFrontShowing());
    RunFor(1500);
    EXPECT_TRUE(script->Ran(GameScript::kCardTurned));
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(card->IsFrontShowing());
    ASSERT_NE(card->GetBack(), nullptr);
    EXPECT_TRUE(card->GetBack()->IsVisible());
    EXPECT_TRUE(script->Ran(GameScript::kBoardPreviews));
    EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_NE(tree->GetBoardPreview(1), nullptr);
}

// A card's previews are boards of their own: state 126 builds one a frame,
// so that no frame holds the screen for the time of them all, and sends
// them flying once all are there.
TEST_F(GameStatesTest, ACardsPreviewsAreBuiltOneAFrame)
{
    TreeSettings();
    GiveSorelleThreeBoards(boards);
    treetest::MemoryClickCfg();
    FamilyTree* tree = EnterTree();
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    ASSERT_NE(tree->GetSelectedNode(), nullptr);
    auto made = [&] {
        int count = 0;
        for (int n = 1; n <= 3; ++n)
            count += tree->GetBoardPreview(n) ? 1 : 0;
        return count;
    };
    script->SetState(GameScript::kPreviewsMoving);
    for (int frame = 1; frame <= 2; ++frame) {
        script->DoState(GameScript::kPreviewsMoving);
        EXPECT_EQ(made(), frame);
        EXPECT_EQ(script->GetState(), GameScript::kPreviewsMoving);
        EXPECT_EQ(tree->GetPreviewsMoving(), 0) << "none flies before all are made";
    }
    script->DoState(GameScript::kPreviewsMoving);
    EXPECT_EQ(made(), 3);
    EXPECT_EQ(tree->GetPreviewsMoving(), 3);
}

// The tree's picture packed behind the zoomed card over frames goes before
// the previews are made: state 126 makes none while the packing is under
// way, and the first once the picture has gone.
TEST_F(GameStatesTest, ThePreviewsAreMadeOnceTheTreesPictureHasGone)
{
    auto* sheet = new ImageResource(1, 1, 800, 1800, Canvas::FileFormat(), false);
    sheet->Clear(Color(20, 60, 60));
    Resources::RegisterImageResource(sheet, FamilyTree::kBackingImage);
    FamilyTree* tree = EnterTree();
    FamilyTreeBacking* backing = tree->GetBacking();
    ASSERT_NE(backing, nullptr);
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    backing->PackBehindVisiblePart();
    ASSERT_TRUE(tree->IsBackingPacking());
    script->SetState(GameScript::kPreviewsMoving);
    int frames = 0;
    for (; tree->IsBackingPacking() && frames < 50; ++frames) {
        script->DoState(GameScript::kPreviewsMoving);
        EXPECT_EQ(tree->GetBoardPreview(1), nullptr) << frames;
        EXPECT_EQ(script->GetState(), GameScript::kPreviewsMoving);
        tree->UpdateBacking();
    }
    EXPECT_GT(frames, 1) << "the picture is packed over frames";
    EXPECT_EQ(backing->GetImage(), nullptr);
    script->DoState(GameScript::kPreviewsMoving);
    EXPECT_NE(tree->GetBoardPreview(1), nullptr);
}

// State 126 waits for the previews' flight only when the card shows
// previews: a card that shows none (here its puzzle is not complete, and a
// board of its name stands hidden in the screen's list) is ready at once,
// and nothing flies beside it.
TEST_F(GameStatesTest, ACardThatShowsNoPreviewsDoesNotWaitForThem)
{
    TreeSettings();
    ConfigFile* sorelle = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
    sorelle->Write(u"puzzle", u"back", u"img_puzzleback");
    sorelle->Write(u"puzzle", u"img1", u"img_pz_sorelle_1");
    treetest::MemoryClickCfg();
    FamilyTree* tree = EnterTree();
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    script->SetState(GameScript::kTreeIdle);
    tree->OnNodeClicked(card);
    ASSERT_EQ(tree->GetSelectedNode(), card);
    OrbelBoard* stray = Board(u"sorelle4", 0);
    stray->Hide();
    script->AddBoard(stray);
    script->DoState(GameScript::kPreviewsMoving);
    EXPECT_EQ(script->GetState(), GameScript::kPreviewsInPlace);
    EXPECT_FALSE(stray->IsVisible());
    EXPECT_FALSE(stray->IsPreview());
}

// The quit answer lets go of the box it came from: the box, shrinking
// away, answers no one any more.
TEST_F(GameStatesTest, TheQuitAnswerLeavesTheBoxWithoutAListener)
{
    EnterTree();
    MemoryCfg(u"CFG_MESSAGEBOX")->Write(u"quit", u"title", u"Quit?");
    script->ShowMessageBox(u"quit", GameScript::kQuitDialogId, script.get(), 0, -1, -1, false);
    AnimatedDialog* box = script->GetMessageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetListener(), static_cast<DialogListener*>(script.get()));
    script->DialogButtonClicked(GameScript::kQuitDialogId, 1, 1);
    EXPECT_EQ(script->GetState(), SplashScript::kQuit);
    EXPECT_EQ(box->GetListener(), nullptr);
}

// A player's file found damaged and kept aside is told of inside the game,
// not only on standard error: a box over the idle tree, once; its answer
// gives the tree back, and the next idle tree shows no box.
TEST_F(GameStatesTest, APlayersFileKeptAsideIsToldOfInABoxOverTheIdleTreeOnce)
{
    FamilyTree* tree = EnterTree();
    MemoryCfg(u"CFG_MESSAGEBOX")->Write(u"playerfilekeptaside", u"title", u"Damaged");
    DamagedCopy::NoteKeptAside(u"Anna.plr.damaged");
    script->DoState(GameScript::kTreeIdle);
    AnimatedDialog* box = script->GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetID(), GameScript::kKeptAsideDialogId);
    EXPECT_EQ(box->GetListener(), static_cast<DialogListener*>(script.get()));
    script->DialogButtonClicked(GameScript::kKeptAsideDialogId, 1, 1);
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
    EXPECT_TRUE(tree->IsInputAllowed());
    script->DoState(GameScript::kTreeIdle);
    EXPECT_EQ(script->GetMessageBox(), box) << "told once: no second box";
}

// The end of the tree's own scroll, by what the scroll was for: the event
// scroll gives the tree its input back (once: a later scroll ends its own
// way), the first visit's scroll leaves the sign-in book due, the expert
// game's announcement is followed by its hint; each ends on the idle tree.
TEST_F(GameStatesTest, TheEndOfTheTreesScrollDependsOnWhatItWasFor)
{
    FamilyTree* tree = EnterTree();
    // The event scroll: the tree takes no input while it runs.
    script->ScrollTreeForEvent();
    EXPECT_FALSE(tree->IsInputAllowed());
    ASSERT_TRUE(tree->IsAutoScrolling());
    script->SetState(GameScript::kCardZoomed);
    tree->StopAutoScroll();
    EXPECT_TRUE(tree->IsInputAllowed());
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
    // A later scroll in the expert game, after its announcement: the step
    // after its hint gives the cards their input, the tree's own switch is
    // left as it was.
    script->CheatSetGameMode(GameScript::kGameModeExpert);
    tree->AllowInput(false);
    script->AutoScrollEnded();
    EXPECT_TRUE(tree->GetNode(u"SorelleVerrow")->AllowInput());
    EXPECT_FALSE(tree->IsInputAllowed());
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
}

// After the board the zoomed card comes back; its board is no longer the
// current one and the card takes its input again.
TEST_F(GameStatesTest, AfterTheBoardTheZoomedCardWaitsAgain)
{
    FamilyTree* tree = EnterTree();
    ChooseBoard(tree);
    script->DoState(GameScript::kAward);
    EXPECT_EQ(script->GetState(), GameScript::kResultOnCard);
    script->DoState(GameScript::kResultOnCard);
    EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_TRUE(tree->GetCurrentBoardName().empty());
    // The card's board previews take their input again once the chosen
    // one is home.
    RunFor(800);
    EXPECT_EQ(tree->GetChosenBoard(), nullptr);
    ASSERT_NE(tree->GetBoardPreview(1), nullptr);
    EXPECT_TRUE(tree->GetBoardPreview(1)->AllowInput());
}

// The zoomed card's close button: the card goes home and the tree is idle
// again (a zoom-out without its animation ends at once, within state 132).
TEST_F(GameStatesTest, TheZoomedCardClosesBackToTheIdleTree)
{
    FamilyTree* tree = EnterTree();
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    // The previews settle beside the card 200 ms before it is ready.
    RunFor(600);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    RunFor(1500);
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    EXPECT_TRUE(card->AllowClicks());
}

// The dark overlay behind a zoomed card covers the screen: the idle tree
// does not hold it; the first zoom makes it and shows it, its picture (a
// strip) laid over the whole screen.
TEST_F(GameStatesTest, TheDimOverlayIsMadeWhenItFirstShows)
{
    script->GetGameConfig()->Write(u"game", u"useFadeScreen", 1);
    Resources::RegisterImageResource(new ImageResource(1, 1, 80, 8, Canvas::FileFormat(), true), u"img_level0");
    FamilyTree* tree = EnterTree();
    EXPECT_EQ(script->GetDimOverlay(), nullptr);
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    RunFor(600);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    CastMemberImage* overlay = script->GetDimOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_EQ(overlay->GetW(), script->GetApplication()->GetAppWidth());
    EXPECT_EQ(overlay->GetH(), script->GetApplication()->GetAppHeight());
    EXPECT_EQ(overlay->GetImage()->GetH(), 8);
    // The next show uses the same overlay.
    script->HideDimOverlay();
    RunFor(500);
    script->ShowDimOverlay();
    EXPECT_EQ(script->GetDimOverlay(), overlay);
    EXPECT_TRUE(overlay->IsVisible());
}

// Once a board is in play the sheets that nothing draws go (the next
// lookup makes each again); a drawn one stays.
TEST_F(GameStatesTest, TheBoardInPlayLetsTheSheetsNothingDrawsGo)
{
    EnterTree();
    for (const char16* name : {u"img_undrawn", u"img_drawn"}) {
        Resources::RegisterImageResource(new ImageResource(1, 1, 4, 4, nullptr, false), name);
        Resources::RegisterImageResourceName(name, u"images/none.png");
    }
    auto drawn = std::make_unique<Image>(u"img_drawn", false);
    script->DoState(GameScript::kBoardPlay);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_undrawn"));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_drawn"));
    drawn.reset();
    Resources::PurgeImageResource(u"img_drawn");
}

// The game screen's objects wait, while the screen is dark, for the loader
// thread to make the side panel's and the bar's pictures: the frames that
// make the panel and the bar decode none of them.
TEST_F(GameStatesTest, TheSidePanelsAndTheBarsPicturesAreMadeOnTheLoaderBeforeTheirFrames)
{
    TreeSettings();
    const wstring16 pictures[] = {u"img_orbelboardpanelbacking", u"img_orbelboardpanelfront",
                                  u"img_inventorybacking",       u"img_inventorybackingfront",
                                  u"img_inventorypanel",         u"img_inventorybtnleft",
                                  u"img_inventorybtnright"};
    for (const wstring16& picture : pictures)
        treetest::PictureFile(install, picture);
    Resources loader;
    for (int frame = 0; frame < 2000 && !script->GetInventory(); ++frame) {
        bool made = true;
        for (const wstring16& picture : pictures)
            made = made && Resources::IsCreated(RESOURCE_IMAGES, picture);
        const bool panel = script->GetBoardPanel() != nullptr;
        script->DoState(GameScript::kGameScreenObjects);
        if (script->GetBoardPanel() != nullptr && !panel) {
            EXPECT_TRUE(made) << "the panel was made in frame " << frame << " with its pictures still to decode";
        }
        if (script->GetInventory()) {
            EXPECT_TRUE(panel) << "the panel and the bar are made in frames of their own";
        }
        // The loader has its while, as it would between frames.
        SDL_Delay(2);
    }
    loader.Stop();
    EXPECT_NE(script->GetBoardPanel(), nullptr);
    EXPECT_NE(script->GetInventory(), nullptr);
}

// The quit answer locks the machine: whatever asks for a state before the
// quit state has run, the program goes out.
TEST_F(GameStatesTest, TheQuitAnswerCannotBeOverridden)
{
    FamilyTree* tree = EnterTree();
    script->AddBoard(Board(u"sorelle4", 10));
    script->DialogButtonClicked(GameScript::kQuitDialogId, 1, 1);
    EXPECT_EQ(script->GetState(), SplashScript::kQuit);
    EXPECT_TRUE(script->IsDestroying());
    EXPECT_EQ(script->GetCast()->GetInputCatcher(), nullptr);
    // A board leaving, a card click and a return to the menu all ask in vain.
    script->OnBoardExit(script->GetBoards().front());
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    script->ChangeState(GameScript::kReturnToMainMenu, 300);
    EXPECT_EQ(script->GetState(), SplashScript::kQuit);
    RunFor(30);
    EXPECT_TRUE(script->Ran(SplashScript::kQuit));
    EXPECT_FALSE(script->Ran(GameScript::kReturnToMainMenu));
    EXPECT_FALSE(script->Ran(GameScript::kCardRaising));
}

// The way back to the menu may be taken before the tree screen exists (the
// opening story's menu): it saves, fades out and goes back without a tree.
TEST_F(GameStatesTest, ReturningToTheMenuWorksWithAndWithoutATree)
{
    for (bool withTree : {false, true}) {
        SCOPED_TRACE(withTree);
        if (withTree) {
            EnterTree();
        }
        script->states.clear();
        script->SetState(GameScript::kGameStarting);
        script->ReturnToMainMenu(0);
        RunFor(400);
        ASSERT_TRUE(script->Ran(GameScript::kReturnToMainMenu));
        RunFor(1200);
        EXPECT_TRUE(script->Ran(GameScript::kLeaveToMainMenu));
        EXPECT_EQ(script->GetFamilyTree(), nullptr);
        RunFor(1500);
        EXPECT_TRUE(script->Ran(MainMenuScript::kLeaveGame));
    }
}

// A board that leaves while the screen is going its own way out does not
// bring the board screen's end states back.
TEST_F(GameStatesTest, ABoardLeavingDuringTheWayOutKeepsTheWayOut)
{
    EnterTree();
    script->AddBoard(Board(u"sorelle4", 10));
    script->SetState(GameScript::kTreeIdle);
    script->ReturnToMainMenu(0);
    EXPECT_EQ(script->GetState(), GameScript::kReturnToMainMenu);
    // A board not on the list is not heard at all.
    OrbelBoard* stray = Board(u"other", 0);
    script->SetState(GameScript::kBoardPlay);
    script->OnBoardExit(stray);
    EXPECT_EQ(script->GetState(), GameScript::kBoardPlay);
    script->OnBoardExit(script->GetBoards().front());
    EXPECT_EQ(script->GetState(), GameScript::kBoardsLeaving);
    delete stray;
}

// The image sets are built on the worker thread on request (not on the way
// into the game), once; the thread pauses again, and stopping a paused
// thread is quick.
TEST_F(GameStatesTest, TheBuilderThreadBuildsOnRequestOnceAndStopsQuickly)
{
    script->StartGameThread();
    GameThread* thread = script->GetGameThread();
    ASSERT_NE(thread, nullptr);
    script->StartGameThread();
    EXPECT_EQ(script->GetGameThread(), thread);
    EXPECT_EQ(script->GetOrbelGame(), nullptr);

    // State 100 waits for the game's groups, then asks for the sets.
    MemoryCfg(u"CFG_IMAGES")->Write(u"gameimages", u"x", u"");
    MemoryCfg(u"CFG_AUDIO")->Write(u"GameSounds", u"x", u"");
    Resources::GetCfg(u"CFG_IMAGES")->DeleteKey(u"gameimages", u"x");
    Resources::GetCfg(u"CFG_AUDIO")->DeleteKey(u"GameSounds", u"x");
    Resources::Queue(RESOURCE_IMAGES, u"CFG_IMAGES", u"gameimages", nullptr, 0);
    Resources::Queue(RESOURCE_SOUNDS, u"CFG_AUDIO", u"GameSounds", nullptr, 0);
    for (int i = 0; i < 3000 && !(Resources::IsGroupLoaded(u"CFG_IMAGES", u"gameimages") &&
                                  Resources::IsGroupLoaded(u"CFG_AUDIO", u"GameSounds"));
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // State 100 goes on without them: the waiting tree does not hold them.
    script->DoState(GameScript::kGameLoading);
    EXPECT_FALSE(script->IsBuildRequested());
    EXPECT_EQ(script->GetOrbelGame(), nullptr);
    script->RequestBoardImageSets();
    EXPECT_TRUE(script->IsBuildRequested() || script->GetOrbelGame());
    for (int i = 0; i < 3000 && !script->GetOrbelGame(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    OrbelGame* built = script->GetOrbelGame();
    ASSERT_NE(built, nullptr);
    for (int i = 0; i < 3000 && !thread->IsPaused(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(thread->IsPaused());
    EXPECT_FALSE(script->IsBuildRequested());
    // A step without a request builds nothing new.
    script->BuildOrbelGame();
    EXPECT_EQ(script->GetOrbelGame(), built);

    // Stop wakes the paused thread, which ends at once rather than after a
    // poll. A busy machine may hold up any one stop, so the quickest of
    // three paused threads' stops is timed.
    long quickest = -1;
    for (int stop = 0; stop < 3; ++stop) {
        if (stop > 0) {
            script->StartGameThread();
            for (int i = 0; i < 3000 && !script->GetGameThread()->IsPaused(); ++i)
                SDL_Delay(1);
        }
        const auto start = std::chrono::steady_clock::now();
        script->StopGameThread();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(script->GetGameThread(), nullptr);
        quickest = quickest < 0 ? long(ms.count()) : std::min(quickest, long(ms.count()));
    }
    EXPECT_LT(quickest, 200);

    // Leaving the game stops the thread before the sets go.
    script->StartGameThread();
    script->DestroyGame();
    EXPECT_EQ(script->GetGameThread(), nullptr);
    EXPECT_EQ(script->GetOrbelGame(), nullptr);
}

// The tree waits without the boards' image sets: a card with previews asks
// for them as it rises, its previews draw with them, and once the card is
// home and the tree waits again they go, with the sheets only they drew and
// the previews' art.
TEST_F(GameStatesTest, TheBoardImageSetsLiveFromAZoomedCardsPreviewsToTheIdleTree)
{
    auto* item = new ImageResource(1, 1, 4, 4, nullptr, false);
    Resources::RegisterImageResource(item, u"img_item1");
    Resources::RegisterImageResourceName(u"img_item1", u"images/item1.png");
    FamilyTree* tree = EnterTree();
    script->DoState(GameScript::kTreeIdle);
    EXPECT_EQ(script->GetOrbelGame(), nullptr);
    EXPECT_FALSE(script->IsBuildRequested());

    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    for (int i = 0; i < 100 && script->GetState() != GameScript::kCardZoomed; ++i)
        RunFor(10);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    OrbelGame* sets = script->GetOrbelGame();
    ASSERT_NE(sets, nullptr);
    ASSERT_NE(tree->GetBoardPreview(1), nullptr);
    EXPECT_EQ(tree->GetBoardPreview(1)->GetGame(), sets);
    EXPECT_EQ(sets->GetItemImage(1)->GetImageResource(), item);
    // The preview's art set, made when it was first drawn.
    const wstring16 backing = tree->GetBoardPreview(1)->GetBackingName();
    ASSERT_FALSE(backing.empty());
    Resources::RegisterImageResource(new ImageResource(1, 1, 4, 4, nullptr, false), backing);
    Resources::RegisterImageResourceName(backing, u"images/backing.png");

    card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    RunFor(1500);
    ASSERT_EQ(script->GetState(), GameScript::kTreeIdle);
    EXPECT_EQ(script->GetOrbelGame(), nullptr);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_item1"));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, backing));
    Resources::PurgeImageResource(u"img_item1");
    Resources::PurgeImageResource(backing);
}

// The image sets go once the tree is idle again and are made anew for the
// next card with previews. With the generation's preview pictures still
// loaded and the sets not made yet, the previews (124) and a chosen board
// (134) wait for the sets in their loading states (125, 135), frame by
// frame, rather than going on to a state that would stop the screen until
// the builder thread is done; with the sets there they go straight on.
TEST_F(GameStatesTest, PreviewsAndABoardWaitForTheImageSetsFrameByFrame)
{
    FamilyTree* tree = EnterTree();
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    tree->OnNodeClicked(card);
    for (int i = 0; i < 100 && script->GetState() != GameScript::kCardZoomed; ++i)
        RunFor(10);
    ASSERT_EQ(script->GetState(), GameScript::kCardZoomed);
    card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    RunFor(1500);
    ASSERT_EQ(script->GetState(), GameScript::kTreeIdle);
    ASSERT_EQ(script->GetOrbelGame(), nullptr);
    struct Row {
        int state;
        int waiting;
        int next;
    } rows[] = {
        {GameScript::kBoardPreviews, GameScript::kPreviewImagesLoading, GameScript::kPreviewsMoving},
        {GameScript::kBoardChosen, GameScript::kBoardPreviewImagesLoading, GameScript::kBoardStarting},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        script->ReleaseBoardImageSets();
        ASSERT_EQ(script->GetOrbelGame(), nullptr);
        script->SetState(row.state);
        script->DoState(row.state);
        EXPECT_EQ(script->GetState(), row.waiting);
        script->RequestBoardImageSets();
        for (int i = 0; i < 6000 && !script->GetOrbelGame(); ++i)
            SDL_Delay(5);
        ASSERT_NE(script->GetOrbelGame(), nullptr);
        script->SetState(row.state);
        script->DoState(row.state);
        EXPECT_EQ(script->GetState(), row.next);
        for (int i = 0; i < 6000 && script->IsBuildRequested(); ++i)
            SDL_Delay(5);
    }
}

TEST_F(GameStatesTest, CompletionPercentOfTheBoardsOfBothModes)
{
    struct Row {
        int total, normal, expert, complete;
        int percent;
    } rows[] = {
        {40, 0, 0, 0, 0},    {40, 37, 0, 0, 46},  {40, 41, 0, 0, 49},  {40, 41, 0, 1, 51},
        {40, 40, 39, 1, 98}, {40, 40, 40, 2, 100}, {40, 40, 40, 1, 99}, {40, 40, 40, 0, 49},
        {300, 1, 0, 0, 1},   {40, 90, 0, 2, 100},
        // Without a number of boards: nothing played is none, anything is the least.
        {0, 0, 0, 0, 0},     {0, 3, 0, 0, 1},     {-5, 3, 2, 2, 1},
    };
    ConfigFile* file = script->GetPlayerFile();
    ASSERT_NE(file, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.total) + " " + std::to_string(row.normal) + "+" +
                     std::to_string(row.expert) + " complete " + std::to_string(row.complete));
        boards->Write(u"boards", u"total", row.total);
        file->Write(u"stats", u"totalBoards", row.normal);
        file->Write(u"stats", u"totalBoardsExpert", row.expert);
        file->Write(u"stats", u"complete", row.complete);
        EXPECT_EQ(script->GetCompletionPercent(), row.percent);
    }
    boards->Write(u"boards", u"total", 40);
    file->Write(u"stats", u"totalBoards", 74);
    file->Write(u"stats", u"totalBoardsExpert", 0);
    EXPECT_TRUE(script->AllBoardsComplete());
    file->Write(u"stats", u"totalBoards", 73);
    EXPECT_FALSE(script->AllBoardsComplete());
}

// A won board hands its score, its seed and the generation it opens to the
// tree; a board the tree did not start records nothing but the opening
// story's mark.
TEST_F(GameStatesTest, ABoardsResultReachesThePlayerFileOnlyForTheTreesBoard)
{
    FamilyTree* tree = EnterTree();
    ChooseBoard(tree);
    OrbelBoard* other = Board(u"tobren1", 700);
    script->RecordBoardResult(other);
    EXPECT_TRUE(script->WasCutSceneSeen(u"story_opening"));
    EXPECT_EQ(Stat(u"totalScore"), 0);
    EXPECT_FALSE(script->WasBoardTypeSeen(u"boardtype_standard"));
    script->SaveBoardSeed(other);
    EXPECT_TRUE(script->GetPlayerFile()->GetKeysInSection(u"familytree_SorelleVerrow").empty());

    OrbelBoard* played = Board(u"sorelle4", 1200);
    script->SaveBoardSeed(played);
    script->RecordBoardResult(played);
    ConfigFile* file = script->GetPlayerFile();
    EXPECT_EQ(int(double(file->Value(u"familytree_SorelleVerrow", u"sorelle4", 0))), 1200);
    EXPECT_TRUE(file->ValueExists(u"familytree_SorelleVerrow", u"sorelle4_seed"));
    EXPECT_EQ(Stat(u"totalScore"), 1200);
    EXPECT_EQ(Stat(u"totalBoards"), 1);
    // A board without hints opens the generation below.
    EXPECT_TRUE(tree->IsGenerationOpen(11));
    EXPECT_EQ(tree->GetPendingGeneration(), 11);
    EXPECT_TRUE(script->WasBoardTypeSeen(u"boardtype_standard"));
    // And it reached the disk.
    const std::string text = testsupport::ReadFile(AppData() + "Anna.plr");
    EXPECT_NE(text.find("sorelle4=1200"), std::string::npos) << text;
    EXPECT_NE(text.find("generation11=1"), std::string::npos) << text;
    delete other;
    delete played;
}

// The award show's piece lands in the bar even when the board reports its
// result again while the show runs (which clears the name being prepared).
TEST_F(GameStatesTest, ASecondResultDuringTheAwardShowKeepsThePiece)
{
    FamilyTree* tree = EnterTree();
    ChooseBoard(tree);
    ASSERT_EQ(tree->GetCurrentPuzzlePieceImage(), u"img_pz_tobren_1");
    script->barTakesPieces = true;
    OrbelBoard* board = Board(u"sorelle4", 900);
    script->RecordBoardResult(board);
    EXPECT_EQ(script->marked, std::vector<wstring16>{u"img_pz_tobren_1"});
    script->ShowPieceAwarded(board);
    script->RecordBoardResult(board);
    CastMember* piece = nullptr;
    for (CastMember* member : manager->GetCast()->GetCastMembers()) {
        if (member->GetY() == -1000 || member->GetX() == -1000) {
            piece = member;
        }
    }
    ASSERT_NE(piece, nullptr);
    script->CuePoint(piece, 0, 109);
    EXPECT_EQ(script->landed, std::vector<wstring16>{u"img_pz_tobren_1"});
    // Expert mode awards only on the emperor's boards.
    script->landed.clear();
    script->CheatSetGameMode(GameScript::kGameModeExpert);
    EXPECT_FALSE(script->PrepareAwardImage(board));
    delete board;
}

// The first visit of a player nobody has signed in as: the tree scrolls
// from its top to the present generation, and once the scroll is over the
// sign-in book is asked for on the idle tree.
TEST_F(GameStatesTest, TheFirstVisitScrollsTheTreeThenAsksWhoPlays)
{
    User("players.cfg", "[players]\r\nAnna=1\r\n[info]\r\nn=2\r\ncurplayer=\r\n");
    CloseScreen();
    StartClock();
    OpenScreen();
    TreeSettings();
    script->states.clear();
    script->ChangeState(GameScript::kTreeSetUp);
    RunFor(1500);
    ASSERT_TRUE(script->Ran(GameScript::kTreeShown)) << ::testing::PrintToString(script->states);
    FamilyTree* tree = script->GetFamilyTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->IsAutoScrolling());
    // The scroll asks for every frame while it runs.
    EXPECT_EQ(script->TimeToNextChange(Ticks()), 0u);
    EXPECT_EQ(std::count(script->states.begin(), script->states.end(), int(GameScript::kTreeIdle)), 1);
    RunFor(20000);
    EXPECT_FALSE(tree->IsAutoScrolling());
    EXPECT_EQ(std::count(script->states.begin(), script->states.end(), int(GameScript::kTreeIdle)), 2);
}

// A card's zoom whose end never comes (its click animation runs but never
// sends the cue) keeps the player waiting seconds, not the two minutes of
// the cue wait limit: the zoom to the middle, the previews' flight out of
// the card (the same animation's) and the zoom back to the tree each end
// where they were going within the transitions' wait, told.
TEST_F(GameStatesTest, ACardZoomWhoseEndNeverComesEndsWithinSecondsNotMinutes)
{
    TreeSettings();
    treetest::MemoryClickCfg();
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    FamilyTreeNode* card = tree->GetNode(u"SorelleVerrow");
    ASSERT_NE(card, nullptr);
    testing::internal::CaptureStderr();
    tree->OnNodeClicked(card);
    const auto waitFor = [this](int state, unsigned most) {
        unsigned waited = 0;
        for (; waited < most && script->GetState() != state; waited += 100)
            RunFor(100);
        return waited;
    };
    const unsigned in = waitFor(GameScript::kCardZoomed, 30000);
    EXPECT_EQ(script->GetState(), GameScript::kCardZoomed);
    EXPECT_LE(in, 2 * Script::kTransitionCueWaitMs + 2000);
    EXPECT_FLOAT_EQ(card->GetScale(), tree->GetLayout().selectedScale);
    card->ButtonClicked(FamilyTreeNode::kCloseButtonId, 1);
    const unsigned out = waitFor(GameScript::kTreeIdle, 30000);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(script->GetState(), GameScript::kTreeIdle);
    EXPECT_LE(out, Script::kTransitionCueWaitMs + 2000);
    EXPECT_FLOAT_EQ(card->GetScale(), tree->GetLayout().unselectedScale);
    EXPECT_EQ(tree->GetSelectedNode(), nullptr);
    for (const char* told : {"waited 10000 ms for the card's zoom to the middle, which never came",
                             "waited 10000 ms for the previews' flight onto the card, which never came",
                             "waited 10000 ms for the card's zoom back to the tree, which never came"}) {
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    }
}
