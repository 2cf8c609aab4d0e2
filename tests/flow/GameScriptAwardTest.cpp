// The award show of the game screen with a real inventory bar: which won
// board awards a piece, the show's members and the places written for its
// animations, the flight into the bar and the landing, and the three
// announcements; the shipped show's animations send the cue points the
// screen waits for.
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../inventory/InventoryFixture.h"
#include "core/QueuedResources.h"
#include "GameScreenFixture.h"
#include "QueuedNames.h"
#include "hints/PopupHintsManager.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItem.h"
#include "stage/Cast.h"
#include "stage/CastMemberImage.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"
#include "stage/ResourcesAhead.h"

using gamescreentest::MemoryCfg;

namespace {

using AwardScript = gamescreentest::RecordingScript;

// Picture sizes of the show's members.
struct Sheet {
    const char16* name;
    int w, h, frames;
};
const Sheet kShowSheets[] = {
    {u"img_pz_tobren_1", 100, 200, 1}, {u"img_shine_loop", 960, 120, 8}, {u"img_fireworks_small", 480, 40, 12},
    {u"img_sparkles_big", 500, 50, 10}, {u"img_piecefound", 400, 90, 1}, {u"img_tabletfound", 400, 90, 1},
    {u"img_bigtext_expertmodeunlocked", 500, 110, 1}, {u"img_bigtext_ixtovalsboardsunlocked", 500, 110, 1},
    {u"img_bigtext_youwin", 500, 110, 1},
};

class AwardTest : public gamescreentest::GameScreenTestOf<AwardScript> {
protected:
    void SetUp() override
    {
        GameScreenTestOf::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        Resources::RegisterFontName(u"FONT18", treetest::GameFont("DejaVuSerif-Bold.ttf", 18));
        Resources::RegisterFontName(u"FONT14", treetest::GameFont("DejaVuSerif.ttf", 14));
        for (const char16* bar : {u"img_inventorybacking", u"img_inventorypanel", u"img_inventorybackingfront"})
            Register(bar, bar == std::u16string(u"img_inventorypanel") ? 660 : 800,
                     bar == std::u16string(u"img_inventorybackingfront") ? 14 : 130, 1);
        Register(u"img_inventorybtnleft", 144, 60, 4);
        Register(u"img_inventorybtnright", 144, 60, 4);
        for (const Sheet& sheet : kShowSheets)
            Register(sheet.name, sheet.w, sheet.h, sheet.frames);
        images = MemoryCfg(u"CFG_IMAGES");
        images->Write(u"gameimages", u"img_pz_tobren_1", u"images/x.png");
        invtest::BarSettings();
        show = MemoryCfg(u"CFG_PUZZLEPIECEAWARDED");
        show->Write(u"Defines", u"CENTER_BIGTEXT_X", 400);
        show->Write(u"Defines", u"CENTER_BIGTEXT_Y", 470);
        tablet = MemoryCfg(u"CFG_TABLETPIECEAWARDED");
        tablet->Write(u"Defines", u"CENTER_BIGTEXT_X", 400);
        tablet->Write(u"Defines", u"CENTER_BIGTEXT_Y", 480);
        tablet->Write(u"Defines", u"CENTER_X", 330);
        MemoryCfg(u"CFG_PIECEFOUNDTEXT");
        MemoryCfg(u"CFG_TABLETFOUNDTEXT");
        for (ConfigFile* cfg : {show, tablet})
            treetest::WithStates(cfg, {102, 104, 109, 112, 113, 114, 115}, {102, 109});
    }
    void TearDown() override
    {
        CloseScreen();
        Resources::DestroyFonts();
        Resources::DestroyImageResources();
        TTF_Quit();
        InstallFolderFixture::TearDown();
    }
    void Register(const wstring16& name, int w, int h, int frames)
    {
        auto* sheet = new ImageResource(frames, 1, w / frames, h, Canvas::FileFormat(), false);
        sheet->Clear(Color(200, 160, 90));
        Resources::RegisterImageResource(sheet, name);
    }
    // The tree with Sorelle zoomed and her board chosen, the bar made as
    // the game screen makes it, and the board won.
    OrbelBoard* WonBoard()
    {
        // The game screen shows the game cast, as the game's start makes it.
        manager->SetCast(script->GetGameCast());
        RunFor(10);
        // The screen's objects are made over frames, as state 109 makes them.
        for (int i = 0; i < 10 && !script->GetInventory(); ++i)
            script->DoState(GameScript::kGameScreenObjects);
        tree = EnterTree();
        bar = script->GetInventory();
        EXPECT_NE(bar, nullptr);
        ChooseBoard(tree);
        // The screen would fade out to play the board: it stays on the tree,
        // with the card zoomed.
        manager->CancelFades();
        manager->SetMasterAlpha(255);
        script->ChangeState(GameScript::kCardZoomed);
        RunFor(10);
        board = Board(u"sorelle4", 900);
        script->RecordBoardResult(board);
        return board;
    }
    int State(const wstring16& key) { return int(double(script->GetPlayerFile()->Value(u"inventory", key, 0))); }
    int Define(ConfigFile* cfg, const char16* key) { return int(double(cfg->Value(u"Defines", key, -1))); }

    ConfigFile* images = nullptr;
    ConfigFile* show = nullptr;
    ConfigFile* tablet = nullptr;
    FamilyTree* tree = nullptr;
    Inventory* bar = nullptr;
    OrbelBoard* board = nullptr;
};

}  // namespace

TEST_F(AwardTest, AWonBoardAwardsItsPieceOnlyWhileTheBarLacksIt)
{
    OrbelBoard* won = WonBoard();
    EXPECT_EQ(State(u"img_pz_tobren_1"), 3);
    struct Row {
        int state;
        int mode;
        bool awarded;
        const char* why;
    } rows[] = {
        {0, 1, true, "not owned"},
        {3, 1, true, "awarded, not yet delivered"},
        {1, 1, false, "in the bar"},
        {2, 1, false, "on its card"},
        {0, 2, false, "expert mode, Sorelle is not the emperor"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1", row.state);
        script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1Expert", row.state);
        script->CheatSetGameMode(row.mode);
        EXPECT_EQ(script->PrepareAwardImage(won), row.awarded);
        EXPECT_EQ(script->GetPreparedAwardName(), row.awarded ? u"img_pz_tobren_1" : u"");
    }
    // A board the tree did not start awards nothing.
    script->CheatSetGameMode(1);
    script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1", 0);
    OrbelBoard* other = Board(u"tobren1", 900);
    EXPECT_FALSE(script->PrepareAwardImage(other));
    delete other;
    delete won;
}

TEST_F(AwardTest, TheShowPutsThePieceShineFireworksSparklesAndTextOverTheScreen)
{
    OrbelBoard* won = WonBoard();
    script->ShowPieceAwarded(won);
    CastMemberImage* piece = script->GetAwardImage();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetCast(), script->GetCast());
    EXPECT_EQ(piece->GetPriority(), -5);
    EXPECT_EQ(piece->AnimConfig(), show);
    EXPECT_TRUE(piece->IsVisible());
    struct Row {
        CastMemberImage* member;
        int priority;
        float scale;
    } rows[] = {
        {script->GetAwardShine(), -3, 2.0f},       {script->GetAwardFireworks(1), -4, 2.0f},
        {script->GetAwardFireworks(2), -4, 1.0f},  {script->GetAwardSparkles(), -6, 1.0f},
        {script->GetAwardText(), -7, 1.0f},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.member, nullptr);
        EXPECT_EQ(row.member->GetPriority(), row.priority);
        EXPECT_FLOAT_EQ(row.member->GetScaleX(), row.scale);
        EXPECT_EQ(row.member->AnimConfig(), row.member == script->GetAwardText() ? Resources::GetCfg(u"CFG_PIECEFOUNDTEXT") : show);
    }
    EXPECT_TRUE(script->GetAwardShine()->GetLooping());
    CastMemberImage* text = script->GetAwardText();
    EXPECT_EQ(text->GetX() + text->GetW() / 2, 400);
    EXPECT_EQ(text->GetY() + text->GetH() / 2, 470);
    EXPECT_FALSE(text->IsVisible());
    EXPECT_EQ(Define(show, u"CENTER_X_OFFSET"), 0);
    // Showing the piece again keeps the one member, at half size.
    script->ShowAwardImage(script->GetCast(), 0, 0);
    EXPECT_EQ(script->GetAwardImage(), piece);
    EXPECT_FLOAT_EQ(piece->GetScaleX(), 0.5f);
    // The piece's animation ends the show: the screen fades out.
    script->CuePoint(piece, 0, 102);
    EXPECT_EQ(script->GetState(), GameScript::kBoardScreenFadeOut);
    delete won;
}

// The show's pictures not made yet are made on the loader thread while the
// board waits (its frames decode none of them); then the show stands as
// ever. With all of them made, or nothing to award, no frame is waited and
// nothing is asked for.
TEST_F(AwardTest, TheShowsPicturesAreMadeOnTheLoaderThreadBeforeTheShowStarts)
{
    OrbelBoard* won = WonBoard();
    EXPECT_FALSE(script->AwardShowWaiting(won)) << "every picture is made already";
    // The shine as the game data has it: a sheet of eight frames the
    // registry reads by name and holds run-length packed.
    Resources::PurgeImageResource(u"img_shine_loop");
    std::vector<uint8_t> rgba(size_t(960) * 120 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4 * 7)
        rgba[i] = rgba[i + 3] = 200;
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = 960;
    png.height = 120;
    png.format = PNG_FORMAT_RGBA;
    const std::string path = dir.Path() + "/shine.png";
    ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr), 0);
    Resources::RegisterImageResourceName(u"img_shine_loop", AsciiTo16(path + ",8,1,perpixel,delay,packed"));
    ASSERT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_shine_loop"));
    // Nothing to award (the piece is in the bar): nothing is asked for.
    script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1", 1);
    EXPECT_FALSE(script->AwardShowWaiting(won));
    SDL_Delay(50);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_shine_loop"));
    script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1", 0);
    int polls = 0;
    while (script->AwardShowWaiting(won) && polls < 2000) {
        ++polls;
        SDL_Delay(2);
    }
    EXPECT_LT(polls, 2000);
    ASSERT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_shine_loop")) << "made before the show";
    EXPECT_GT(Resources::GetImageResource(u"img_shine_loop")->GetPackedBytes(), 0u) << "held packed";
    script->ShowPieceAwarded(won);
    ASSERT_NE(script->GetAwardShine(), nullptr);
    EXPECT_EQ(script->GetAwardShine()->GetW(), 120);
    delete won;
}

// Once the board's screen has faded out, the show's members that have
// played to their end (hidden) go, and with them the sheets that the
// registry can read again; the piece, its shine and its text go on to the
// tree, and so does a member still showing.
TEST_F(AwardTest, TheShowsFinishedMembersAndTheirSheetsGoOnceTheScreenHasFadedOut)
{
    const wstring16 file = AsciiTo16(std::string(GAME_DIR) + "/images/gameicon.png");
    Resources::PurgeImageResource(u"img_sparkles_big");
    Resources::RegisterImageResourceName(u"img_sparkles_big", file);
    OrbelBoard* won = WonBoard();
    script->ShowPieceAwarded(won);
    ASSERT_NE(script->GetAwardSparkles(), nullptr);
    ASSERT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, u"img_sparkles_big"));
    script->GetAwardSparkles()->Hide();
    script->GetAwardFireworks(1)->Hide();
    script->GetAwardFireworks(2)->Show();
    script->CuePoint(script->GetAwardImage(), 0, 102);
    ASSERT_EQ(script->GetState(), GameScript::kBoardScreenFadeOut);
    script->Cue(nullptr, 8, 0);
    EXPECT_EQ(script->GetAwardSparkles(), nullptr);
    EXPECT_EQ(script->GetAwardFireworks(1), nullptr);
    EXPECT_NE(script->GetAwardFireworks(2), nullptr) << "still showing";
    for (CastMemberImage* kept : {script->GetAwardImage(), script->GetAwardShine(), script->GetAwardText()})
        EXPECT_NE(kept, nullptr);
    RunFor(10);
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, u"img_sparkles_big")) << "read again from its file";
    EXPECT_NE(Resources::GetImageResource(u"img_fireworks_small"), nullptr) << "nothing would make it again";
    delete won;
}

TEST_F(AwardTest, ABoardThatRevealsATabletShowsTheTabletForm)
{
    TreeSettings();
    ConfigFile* sorelle = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
    sorelle->Write(u"orbelboards", u"specialRevealFlag1", 1);
    OrbelBoard* won = WonBoard();
    // The board stands on the screen and has revealed its block.
    won->Move(120, 40, true);
    won->SetSpecialReveal(1, Pt(3, 4), Pt(0, 0), Pt(0, 0));
    // As the board's script does: the piece is prepared, then revealed.
    ASSERT_TRUE(script->PrepareAwardImage(won));
    won->RevealTabletPiece();
    // The board here has no screen of its own, so the piece is laid in the
    // niche on the game cast, as the reveal lays it in the board's: at half
    // size, its middle on the block's as drawn (not its unscaled box's,
    // which put it up and to the left).
    script->ShowAwardImage(script->GetCast(), won->GetRevealCenter().x, won->GetRevealCenter().y);
    CastMemberImage* inNiche = script->GetAwardImage();
    ASSERT_NE(inNiche, nullptr);
    EXPECT_FLOAT_EQ(inNiche->GetScaleX(), 0.5f);
    EXPECT_EQ(inNiche->GetScaledWidth(), 50);
    EXPECT_EQ(inNiche->GetScaledX() + inNiche->GetScaledWidth() / 2, won->GetRevealCenter().x);
    EXPECT_EQ(inNiche->GetScaledY() + inNiche->GetScaledHeight() / 2, won->GetRevealCenter().y);
    const Pt centre(120 + won->GetRevealCenter().x, 40 + won->GetRevealCenter().y);
    script->ShowPieceAwarded(won);
    CastMemberImage* piece = script->GetAwardImage();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->AnimConfig(), tablet);
    // The show takes the block's middle on the screen, in memory only: the
    // tablet rises there and its text is centred below it.
    EXPECT_EQ(Define(tablet, u"CENTER_X"), centre.x);
    EXPECT_EQ(Define(tablet, u"CENTER_Y"), centre.y);
    EXPECT_EQ(piece->GetX() + piece->GetW() / 2, centre.x);
    EXPECT_EQ(piece->GetY() + piece->GetH() / 2, centre.y);
    CastMemberImage* text = script->GetAwardText();
    EXPECT_EQ(text->AnimConfig(), Resources::GetCfg(u"CFG_TABLETFOUNDTEXT"));
    EXPECT_EQ(text->GetX() + text->GetW() / 2, centre.x);
    EXPECT_EQ(text->GetY() + text->GetH() / 2, 480);
    delete won;
}

// The screen's step after the boards left only shows the story-win dialog;
// the award show waits for the dialog's end (the board asks for it). A
// board that cannot show one lets the screen go on by itself.
TEST_F(AwardTest, TheStoryWinStepLeavesTheAwardShowToTheBoard)
{
    OrbelBoard* won = WonBoard();
    won->SetWon(true);
    script->AddBoard(won);
    script->SetState(GameScript::kStoryWin);
    script->DoState(GameScript::kStoryWin);
    // The step may wait a few passes for the dialog's file and pictures.
    for (int pass = 0; pass < 2 * ResourcesAhead::kMostPolls && script->GetNextState() == GameScript::kStoryWin; ++pass)
        script->DoState(GameScript::kStoryWin);
    EXPECT_EQ(script->GetAwardImage(), nullptr);
    EXPECT_EQ(script->GetNextState(), GameScript::kBoardScreenFadeOut);
}

// The story-win step first asks the loader thread for the pictures of the
// dialog a won board opens (its panel and button, each once) and waits for
// them, the dialog not open yet, so its first frame decodes none; without a
// loader the wait ends after its polls and the step goes on as before. With
// no board won nothing is asked and it goes on at once.
TEST_F(AwardTest, TheStoryWinStepHasTheLoaderMakeTheDialogsPicturesFirst)
{
    ConfigFile* dialog = MemoryCfg(u"CFG_STORY_WIN_DIALOG");
    dialog->Write(u"Objects", u"Obj1", u"Panel");
    dialog->Write(u"Objects", u"Obj2", u"Title");
    dialog->Write(u"Objects", u"Obj3", u"OkButton");
    dialog->Write(u"Objects", u"Obj4", u"Again");
    dialog->Write(u"Panel", u"ImgName", u"img_storywinpanel");
    dialog->Write(u"Title", u"Type", 0);
    dialog->Write(u"OkButton", u"ImgName", u"img_btn_ok");
    dialog->Write(u"Again", u"ImgName", u"img_storywinpanel");
    const std::string images = std::string(GAME_DIR) + "/images/dialogs/";
    struct Row {
        const char* way;
        bool won;
        int polls;   // the step's passes before the screen goes on
    } rows[] = {{"a board won", true, ResourcesAhead::kMostPolls + 1}, {"none won", false, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        // The board is won first: the way to it (the tree entered again on
        // the second row) may make the same pictures for screens of its own.
        OrbelBoard* board = WonBoard();
        for (const char16* name : {u"img_storywinpanel", u"img_btn_ok"})
            Resources::PurgeImageResource(name);
        Resources::RegisterImageResourceName(u"img_storywinpanel", Debug::S2WS(images + "storywinpanel.png,1,1,perpixel"));
        Resources::RegisterImageResourceName(u"img_btn_ok", Debug::S2WS(images + "btn_ok.png,4,1,perpixel"));
        board->SetWon(row.won);
        script->AddBoard(board);
        script->SetState(GameScript::kStoryWin);
        script->DoState(GameScript::kStoryWin);
        QueuedResources queued;
        std::vector<wstring16> asked;
        if (Resources::GetFirstUnloadedQueuedResource(queued))
            for (const wstring16& name : queued.names)
                if (!name.empty())
                    asked.push_back(name);
        if (row.won)
            EXPECT_EQ(asked, (std::vector<wstring16>{u"img_storywinpanel", u"img_btn_ok"}));
        else
            EXPECT_TRUE(asked.empty());
        for (const char16* name : {u"img_storywinpanel", u"img_btn_ok"})
            EXPECT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, name)) << "nothing made on this thread";
        int polls = 1;
        while (script->GetNextState() == GameScript::kStoryWin && polls < 2 * ResourcesAhead::kMostPolls) {
            script->DoState(GameScript::kStoryWin);
            ++polls;
        }
        EXPECT_EQ(polls, row.polls);
        EXPECT_EQ(script->GetNextState(), GameScript::kBoardScreenFadeOut);
        EXPECT_FALSE(Resources::GetFirstUnloadedQueuedResource(queued)) << "the group is off the queue";
        script->DeleteBoards(true);
    }
}

// The story-win dialog's file not read yet, the step asks the loader thread
// for it alone and waits, before it names the dialog's pictures: naming them
// read the file on this thread, a second and more on a busy disk. The wait
// ends once the file is read, or after its polls.
TEST_F(AwardTest, TheStoryWinStepHasTheLoaderReadTheDialogsFileBeforeNamingItsPictures)
{
    const auto queuedNames = testsupport::FirstQueuedNames;
    // The board is won first: its making may read the dialog's file.
    OrbelBoard* board = WonBoard();
    board->SetWon(true);
    const std::string file = std::string(GAME_DIR) + "/cfg/stories/storywin.cfg";
    Resources::PurgeCfg(OrbelBoard::kStoryWinDialog);
    Resources::RegisterCfgName(OrbelBoard::kStoryWinDialog, AsciiTo16(file));
    script->AddBoard(board);
    script->SetState(GameScript::kStoryWin);
    script->DoState(GameScript::kStoryWin);
    // Queued, or read by the loader thread already.
    const std::vector<wstring16> asked = queuedNames();
    EXPECT_TRUE(asked == std::vector<wstring16>{OrbelBoard::kStoryWinDialog} ||
                Resources::IsCreated(RESOURCE_CONFIGS, OrbelBoard::kStoryWinDialog))
        << "the file alone is asked first";
    if (!Resources::IsCreated(RESOURCE_CONFIGS, OrbelBoard::kStoryWinDialog)) {
        EXPECT_EQ(script->GetNextState(), GameScript::kStoryWin) << "the step waits for the file";
    }
    int polls = 1;
    while (script->GetNextState() == GameScript::kStoryWin &&
           queuedNames() == std::vector<wstring16>{OrbelBoard::kStoryWinDialog} && polls < 2 * ResourcesAhead::kMostPolls) {
        script->DoState(GameScript::kStoryWin);
        ++polls;
    }
    EXPECT_LE(polls, ResourcesAhead::kMostPolls + 1) << "at most for the file's polls";
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_CONFIGS, OrbelBoard::kStoryWinDialog))
        << "read once the wait is over, to name the pictures";
    script->DeleteBoards(true);
}

TEST_F(AwardTest, WithoutAPieceToAwardTheScreenGoesOnAfterAMoment)
{
    OrbelBoard* won = WonBoard();
    script->GetPlayerFile()->Write(u"inventory", u"img_pz_tobren_1", 1);
    script->ShowPieceAwarded(won);
    EXPECT_EQ(script->GetAwardImage(), nullptr);
    EXPECT_EQ(script->GetState(), GameScript::kBoardScreenFadeOut);
    delete won;
}

// A piece 100 wide and 200 high lands 25 wide: its middle at the first
// slot's middle, 10 in from the panel's left and 75 down.
TEST_F(AwardTest, ThePieceFliesToTheFirstSlotOfTheOpenBarAndLandsThere)
{
    OrbelBoard* won = WonBoard();
    script->ShowPieceAwarded(won);
    CastMemberImage* piece = script->GetAwardImage();
    ASSERT_NE(piece, nullptr);
    bar->Appear(true, true, -1);
    RunFor(800);
    ASSERT_EQ(bar->GetY(), 470);
    script->FlyPieceToInventory();
    EXPECT_DOUBLE_EQ(double(show->Value(u"Defines", u"PIECE_MOVE_TO_FINAL_SCALE", 0.0)), 0.25);
    const int xOff = 0 + 50 - 37 + 10;
    const int yOff = 100 - 75 + 50;
    EXPECT_EQ(Define(show, u"PIECE_MOVE_TO_FINAL_X2"), 48 + xOff);
    EXPECT_EQ(Define(show, u"PIECE_MOVE_TO_FINAL_Y2"), 470 + yOff);
    EXPECT_EQ(Define(show, u"SHINE_MOVE_TO_FINAL_X2"), 48 + xOff);
    EXPECT_EQ(Define(show, u"SHINE_MOVE_TO_FINAL_Y2"), 470 + yOff);
    EXPECT_EQ(bar->GetFlyInWidth(), 25);
    EXPECT_EQ(bar->GetScrollEasing(), 0);
    RunFor(50);
    EXPECT_TRUE(bar->IsScrolling());

    // The flight's end: the piece arrives where the flight left it.
    piece->CenterAt(48 + xOff, 470 + yOff, true);
    script->CuePoint(piece, 0, 109);
    EXPECT_EQ(script->GetAwardImage(), nullptr);
    EXPECT_EQ(script->GetAwardShine(), nullptr);
    ASSERT_EQ(bar->GetItems().size(), 1u);
    InventoryItem* item = bar->GetItems()[0];
    EXPECT_EQ(item->GetItemName(), u"img_pz_tobren_1");
    EXPECT_EQ(item->GetX(), 48 + xOff - 50 - 48);
    EXPECT_EQ(State(u"img_pz_tobren_1"), 1);
    EXPECT_EQ(bar->GetScrollOffset(), 0);
    // The bar closes and the screen goes on to the result on the card.
    RunFor(800);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_TRUE(script->Ran(GameScript::kAward));
    // The show's piece went without taking the shared picture with it: the
    // bar's piece and whatever shows it later still draw it.
    ImageResource* picture = Resources::GetImageResource(u"img_pz_tobren_1");
    ASSERT_NE(picture, nullptr);
    Cast::SafeDelete(item->GetCast(), item);
    RunFor(20);
    CastMemberImage again(nullptr, u"img_pz_tobren_1", 0, 0, 1, false);
    EXPECT_EQ(again.GetW(), 100);
    EXPECT_EQ(Resources::GetImageResource(u"img_pz_tobren_1"), picture);
    delete won;
}

// A show whose file lacks its flight (cut short) or is not there could
// never send the landing's cue point: the show over the board is skipped,
// and with the bar open the piece is put in it at once, as if it had flown
// there, and the screen goes on.
TEST_F(AwardTest, AShowThatCannotRunPutsThePieceInTheBarAtOnceAndTheScreenGoesOn)
{
    show->DeleteSection(u"State90109");   // the state that sends the landing's cue point
    OrbelBoard* won = WonBoard();
    script->ShowPieceAwarded(won);
    CastMemberImage* piece = script->GetAwardImage();
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->IsVisible());
    EXPECT_EQ(script->GetAwardShine(), nullptr);
    bar->Appear(true, true, -1);
    RunFor(800);
    script->FlyPieceToInventory();
    EXPECT_EQ(script->GetAwardImage(), nullptr);
    ASSERT_EQ(bar->GetItems().size(), 1u);
    EXPECT_EQ(bar->GetItems()[0]->GetItemName(), u"img_pz_tobren_1");
    EXPECT_EQ(State(u"img_pz_tobren_1"), 1);
    RunFor(800);
    EXPECT_EQ(bar->GetY(), 610);
    EXPECT_TRUE(script->Ran(GameScript::kAward));
    delete won;
}

// A piece whose picture is missing has no height: the flight writes the
// piece's own size instead of dividing by it.
TEST_F(AwardTest, APieceWithoutAPictureStillFlies)
{
    OrbelBoard* won = WonBoard();
    Resources::PurgeImageResource(u"img_pz_tobren_1");
    script->ShowPieceAwarded(won);
    ASSERT_NE(script->GetAwardImage(), nullptr);
    ASSERT_EQ(script->GetAwardImage()->GetH(), 0);
    script->FlyPieceToInventory();
    EXPECT_DOUBLE_EQ(double(show->Value(u"Defines", u"PIECE_MOVE_TO_FINAL_SCALE", 0.0)), 1.0);
    delete won;
}

TEST_F(AwardTest, AfterTheBoardTheBarOpensForTheFlightWithItsPiecesLocked)
{
    OrbelBoard* won = WonBoard();
    script->ShowPieceAwarded(won);
    bar->Hide();
    script->DoState(GameScript::kAward);
    EXPECT_TRUE(bar->AreItemsLocked());
    EXPECT_TRUE(bar->IsVisible());
    script->states.clear();
    RunFor(1400);
    // Faded in, slid open: the flight follows.
    EXPECT_EQ(bar->GetY(), 470);
    EXPECT_TRUE(script->Ran(GameScript::kPieceFlight));
    delete won;
}

// The bar's pieces are locked for the flight only until the awarded piece's
// hint has been seen once: after that every award leaves them draggable.
TEST_F(AwardTest, ThePiecesAreLockedForTheFlightOnlyUntilTheAwardHintWasSeen)
{
    MemoryCfg(u"CFG_HINTS")->Write(u"hintpuzzlepieceawarded", u"text", u"Your piece waits in the satchel.");
    OrbelBoard* won = WonBoard();
    PopupHintsManager* hints = script->GetPopupHintsManager();
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(hints->FindHint(u"hintpuzzlepieceawarded"), nullptr);
    struct Row {
        bool seen;
        bool locked;
    } rows[] = {{false, true}, {true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seen);
        if (row.seen)
            hints->MarkHintShown(u"hintpuzzlepieceawarded");
        bar->SetItemsLocked(false);
        script->ShowPieceAwarded(won);
        script->DoState(GameScript::kAward);
        ASSERT_NE(script->GetState(), GameScript::kResultOnCard) << "the piece is on its way to the bar";
        EXPECT_EQ(bar->AreItemsLocked(), row.locked);
    }
    delete won;
}

TEST_F(AwardTest, TheAnnouncementsBounceInAndTwoOfThemHoldTheTree)
{
    ConfigFile* bounce = MemoryCfg(u"CFG_BIGTEXT_BOUNCE");
    bounce->Write(u"Defines", u"CENTER_BIGTEXT_X", 400);
    bounce->Write(u"Defines", u"CENTER_BIGTEXT_Y", 260);
    struct Row {
        void (GameScript::*show)();
        const char16* image;
        int state;
        bool holds;
    } rows[] = {
        {&GameScript::ShowIxtovalBoardsUnlockedText, u"img_bigtext_ixtovalsboardsunlocked", 901, false},
        {&GameScript::ShowExpertModeUnlockedText, u"img_bigtext_expertmodeunlocked", 900, true},
        {&GameScript::ShowYouWinText, u"img_bigtext_youwin", 902, true},
    };
    for (const Row& row : rows) {
        (script.get()->*row.show)();
        EXPECT_EQ(script->IsBigTextShowing(), row.holds) << row.state;
        CastMember* top = script->GetCast()->GetCastMembers().front();
        auto* text = dynamic_cast<CastMemberImage*>(top);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetImageResourceKey(), row.image);
        EXPECT_EQ(text->GetPriority(), -7);
        EXPECT_EQ(text->GetNextState(), row.state);
        EXPECT_EQ(text->AnimConfig(), bounce);
        EXPECT_EQ(text->GetX() + text->GetW() / 2, 400);
        EXPECT_EQ(text->GetY() + text->GetH() / 2, 260);
    }
}

TEST_F(AwardTest, WithoutItsAnimationAnAnnouncementIsLeftOutAndHoldsNothing)
{
    treetest::LogCapture log;
    script->ShowExpertModeUnlockedText();
    EXPECT_FALSE(script->IsBigTextShowing());
    EXPECT_EQ(log.Count("CFG_BIGTEXT_BOUNCE is not registered"), 1);
}

namespace {

// The shipped show's animations on members of a plain screen.
class ShippedShowTest : public stagetest::ScreenTest {
protected:
    struct Points : public CueListener {
        void CuePoint(CastMember*, int, int point) override { points.push_back(point); }
        std::vector<int> points;
    };
    ConfigFile* Shipped(const char* file)
    {
        auto* cfg = new ConfigFile(AsciiTo16(std::string(GAME_DIR) + "/cfg/anims/" + file), true, false, false);
        cfg->AllowFlushes(false);
        owned.emplace_back(cfg);
        return cfg;
    }
    // Runs the member from state until the cue point arrives; the time it
    // took, or -1.
    int Until(CastMemberImage* member, ConfigFile* cfg, int state, int point, unsigned limit)
    {
        Points listener;
        member->ContinueAnimation(cfg, &listener, state, 1);
        for (unsigned t = 0; t < limit; t += 10) {
            Frame(now += 10);
            if (std::find(listener.points.begin(), listener.points.end(), point) != listener.points.end()) {
                member->CancelAllCues();
                return int(t);
            }
        }
        return -1;
    }
    void TearDown() override
    {
        MainCast().DestroyCastMembers();
        owned.clear();
        ScreenTest::TearDown();
        sheets.Clear();
    }
    stagetest::SheetMaker sheets;
    std::vector<std::unique_ptr<ConfigFile>> owned;
    unsigned now = 1000;
};

}  // namespace

// The fireworks and the sparkles have played to their end (hidden) by the
// time the screen has faded out after the piece's show (its cue point and
// the fade's second): the way back to the tree lets them go.
TEST_F(ShippedShowTest, TheShippedFireworksAndSparklesAreOverWhenTheScreenHasFadedOut)
{
    constexpr int kFadeOutMs = 1000;
    for (const char* file : {"puzzlepieceawarded.cfg", "tabletpieceawarded.cfg"}) {
        SCOPED_TRACE(file);
        ConfigFile* cfg = Shipped(file);
        std::vector<CastMemberImage*> others;
        for (int state : {113, 114, 115}) {
            auto* member = new CastMemberImage(&MainCast(), 0, 0, 1, sheets.Sheet(10, 500, 50, Color(9, 9, 9)), 0, 0);
            member->ContinueAnimation(cfg, nullptr, state, 1);
            others.push_back(member);
        }
        auto* piece = new CastMemberImage(&MainCast(), 0, 0, 1, sheets.Sheet(1, 100, 200, Color(9, 9, 9)), 0, 0);
        ASSERT_GT(Until(piece, cfg, 102, 102, 6000), 0);
        for (unsigned t = 0; t < kFadeOutMs; t += 10)
            Frame(now += 10);
        for (CastMemberImage* member : others)
            EXPECT_FALSE(member->IsVisible());
    }
}

TEST_F(ShippedShowTest, TheShippedPieceShowsAreOverInSecondsAndTheirFlightsLand)
{
    for (const char* file : {"puzzlepieceawarded.cfg", "tabletpieceawarded.cfg"}) {
        SCOPED_TRACE(file);
        ConfigFile* cfg = Shipped(file);
        EXPECT_EQ(int(double(cfg->Value(u"Defines", u"ALLOW_FLUSHES", -1))), 0);
        auto* piece = new CastMemberImage(&MainCast(), 0, 0, 1, sheets.Sheet(1, 100, 200, Color(9, 9, 9)), 0, 0);
        const int shown = Until(piece, cfg, 102, 102, 6000);
        EXPECT_GT(shown, 1000);
        EXPECT_LT(shown, 5000);
        cfg->Write(u"Defines", u"PIECE_MOVE_TO_FINAL_X2", 71);
        cfg->Write(u"Defines", u"PIECE_MOVE_TO_FINAL_Y2", 545);
        cfg->Write(u"Defines", u"PIECE_MOVE_TO_FINAL_SCALE", 0.25);
        EXPECT_GT(Until(piece, cfg, 109, 109, 3000), 0);
        EXPECT_EQ(piece->GetX() + piece->GetW() / 2, 71);
        EXPECT_EQ(piece->GetY() + piece->GetH() / 2, 545);
        EXPECT_FLOAT_EQ(piece->GetScaleX(), 0.25f);
    }
}

// The chosen preview's backing rested unread while its board was played,
// and the first frame of its flight home decoded it on the main thread.
// Now the card's result asks the loader for it (once the award's pictures
// have gone) and waits for it before the preview flies, a few frames.
TEST_F(AwardTest, TheChosenPreviewsBackingIsMadeOnTheLoaderBeforeItFliesHome)
{
    // The backing of her boards' previews, read from its file.
    const wstring16 backing = u"img_boardbacking2_1";
    Resources::PurgeImageResource(backing);
    Resources::RegisterImageResourceName(backing, AsciiTo16(std::string(GAME_DIR) + "/images/board/backing2_1.png"));
    OrbelBoard* won = WonBoard();
    OrbelBoard* chosen = tree->GetChosenBoard();
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->GetScreenBackingName(), backing);
    chosen->GetSecondaryAnim()->Render();
    chosen->SetBackingMayRest(true);
    ASSERT_TRUE(chosen->IsBackingResting());
    Resources::PurgeUndrawnImageResources();
    ASSERT_FALSE(Resources::IsCreated(RESOURCE_IMAGES, backing));
    script->DoState(GameScript::kAward);
    // The preview's dialog is closed (and the preview sent home) once the
    // wait is over.
    ASSERT_EQ(tree->GetCurrentBoardName(), u"sorelle4");
    script->DoState(GameScript::kResultOnCard);
    EXPECT_EQ(tree->GetCurrentBoardName(), u"sorelle4") << "it waits for the loader";
    int polls = 0;
    while (!tree->GetCurrentBoardName().empty() && polls < 2000) {
        ++polls;
        SDL_Delay(2);
        script->DoState(GameScript::kResultOnCard);
    }
    EXPECT_LT(polls, 2000);
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_IMAGES, backing)) << "made before the flight";
    EXPECT_TRUE(chosen->IsBackingResting()) << "woken by the flight's first paint, not before";
    delete won;
}
