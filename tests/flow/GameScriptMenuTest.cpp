// The in-game menu and the screen's chrome, input and ambience on the game
// screen's dummy screen: the menu's choices and what closes them, the
// game's options dialog and its two player options, the wheel on the tree,
// the music scheduler, the dimming of a waiting screen and the ambient
// animations' reactions. The menu, the message boxes and the options are
// small layouts made in memory.
#include "GameScreenFixture.h"

#include <set>
#include <utility>

#include "core/ConfigFileGame.h"
#include "core/Music.h"
#include "core/TextFormat.h"
#include "dialogs/DialogItem.h"
#include "dialogs/MenuDialog.h"
#include "familytree/FamilyTreeBacking.h"
#include "flow/CutScene.h"
#include "flow/CutSceneObject.h"
#include "familytree/FamilyTreeSlider.h"
#include "flow/AmbientAnimationImage.h"
#include "flow/GameOptionsDialog.h"
#include "flow/GameRulesDialog.h"
#include "stage/CastMemberButton.h"

namespace {

using gamescreentest::MemoryCfg;

// Keys of a layout made in memory: section, key, value.
using Entry = std::pair<std::pair<const char16*, const char16*>, const char16*>;

// The entries, and the tiled face "bg" every layout here starts with.
void Fill(ConfigFile* cfg, std::initializer_list<Entry> entries)
{
    for (const Entry& entry : {Entry{{u"bg", u"type"}, u"background"}, Entry{{u"bg", u"img"}, u"img_tiles"},
                               Entry{{u"bg", u"tilecols"}, u"3"}, Entry{{u"bg", u"tilerows"}, u"3"}}) {
        cfg->Write(entry.first.first, entry.first.second, entry.second);
    }
    for (const Entry& entry : entries) {
        cfg->Write(entry.first.first, entry.first.second, entry.second);
    }
}

class InGameMenu : public gamescreentest::GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Resources::RegisterFontName(u"FONT_BOX", AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSans.ttf,15"));
        for (auto [name, cols, w, h] : {std::tuple{u"img_tiles", 3, 16, 16}, std::tuple{u"img_btn", 4, 60, 24},
                                        std::tuple{u"img_box", 4, 20, 20}}) {
            Resources::RegisterImageResource(
                new ImageResource(cols, cols == 3 ? 3 : 1, w, h, Canvas::FileFormat(), false), name);
        }
        Layouts();
        manager->SetCast(script->GetCast());
        // As the game screen's loading makes it: the screen hears its
        // dialogs go.
        script->GetCast()->SetDialogAttachListener(script.get());
        RunFor(20);
    }
    void TearDown() override
    {
        if (Cast* cast = script->GetCast()) {
            cast->EndAnimationCycle();
        }
        GameScreenTest::TearDown();
    }
    // The menu with its seven choices on both screens, the four questions
    // of its choices, the options with the game's two boxes, a rules book.
    void Layouts()
    {
        ConfigFile* menu = MemoryCfg(u"CFG_MENUDIALOG");
        Fill(menu, {{{u"dialog", u"controls"}, u"menu"},
                    {{u"dialog", u"font"}, u"FONT_BOX"},
                    {{u"dialog", u"pos"}, u"256,424"},
                    {{u"famelytreedialog", u"controls"}, u"menu"},
                    {{u"famelytreedialog", u"font"}, u"FONT_BOX"},
                    {{u"menu", u"a"}, u"bg"}});
        for (int id = 1; id <= GameScript::kMenuResume; ++id) {
            const wstring16 section = TextFormat::Format(u"choice%d", id);
            menu->Write(section, u"type", u"button");
            menu->Write(section, u"img", u"img_btn");
            menu->Write(section, u"id", id);
            menu->Write(u"menu", TextFormat::Format(u"b%d", id), section);
        }
        menu->Write(u"choice7", u"esc", 1);

        ConfigFile* boxes = MemoryCfg(u"CFG_MESSAGEBOX");
        Fill(boxes, {{{u"yes", u"type"}, u"button"},
                     {{u"yes", u"img"}, u"img_btn"},
                     {{u"yes", u"id"}, u"1"},
                     {{u"no", u"type"}, u"button"},
                     {{u"no", u"img"}, u"img_btn"},
                     {{u"no", u"id"}, u"2"},
                     {{u"no", u"exitcode"}, u"2"},
                     {{u"no", u"esc"}, u"1"},
                     {{u"yesno", u"a"}, u"bg"},
                     {{u"yesno", u"b"}, u"yes"},
                     {{u"yesno", u"c"}, u"no"}});
        for (const char16* question : {u"returntomainmenu", u"quitconfirmation", u"restartboard",
                                       u"returntofamilytree"}) {
            boxes->Write(question, u"controls", u"yesno");
            boxes->Write(question, u"font", u"FONT_BOX");
        }

        ConfigFile* options = MemoryCfg(u"CFG_OPTIONS");
        Fill(options, {{{u"dialog", u"controls"}, u"boxes"},
                       {{u"dialog", u"font"}, u"FONT_BOX"},
                       {{u"dialog", u"minsize"}, u"300,200"},
                       {{u"boxes", u"a"}, u"bg"},
                       {{u"boxes", u"b"}, u"popuphelp"},
                       {{u"boxes", u"c"}, u"hints"},
                       {{u"popuphelp", u"type"}, u"checkbox"},
                       {{u"popuphelp", u"img"}, u"img_box"},
                       {{u"popuphelp", u"id"}, u"57"},
                       {{u"popuphelp", u"str"}, u"Pop-up help"},
                       {{u"popuphelp", u"pos"}, u"20,40"},
                       {{u"popuphelp", u"immediateaction"}, u"1"},
                       {{u"popuphelp", u"font"}, u"FONT_BOX"},
                       {{u"hints", u"type"}, u"checkbox"},
                       {{u"hints", u"img"}, u"img_box"},
                       {{u"hints", u"id"}, u"58"},
                       {{u"hints", u"str"}, u"Hints"},
                       {{u"hints", u"pos"}, u"20,80"},
                       {{u"hints", u"immediateaction"}, u"1"},
                       {{u"hints", u"font"}, u"FONT_BOX"},
                       {{u"okbutton", u"img"}, u"img_btn"},
                       {{u"okbutton", u"pos"}, u"120,150"},
                       {{u"okbutton", u"esc"}, u"1"}});
        ConfigFile* rules = MemoryCfg(u"CFG_RULES");
        Fill(rules, {{{u"dialog", u"controls"}, u"boxes"}, {{u"dialog", u"font"}, u"FONT_BOX"}});
    }
    // The in-game menu opened by its button, popped in.
    CastMemberDialog* OpenMenu()
    {
        script->ShowMenuDialog();
        RunFor(400);
        return script->GetInGameMenu();
    }
    // A board being played, as the screen lists it.
    OrbelBoard* PlayedBoard()
    {
        OrbelBoard* board = Board(u"sorelle4", 0);
        board->SetActive(true);
        script->AddBoard(board);
        return board;
    }
    // A choice as its button makes it: the menu closes and reports it.
    void Choose(CastMemberDialog* menu, int choice)
    {
        menu->DetachDialog();
        script->DialogButtonClicked(GameScript::kMenuDialogId, choice, 1);
        RunFor(800);
    }
    DialogMember* CurrentDialog() { return script->GetCast()->GetDialog(); }
};

// Each choice of the menu does what it names; what it opens is up once the
// menu has gone.
TEST_F(InGameMenu, EachChoiceOpensWhatItNames)
{
    EnterTree();
    struct Row {
        int choice;
        int dialogId;       // the dialog up afterwards, 0 none
        bool boardListens;  // the board answers the question
    } rows[] = {
        {GameScript::kMenuMainMenu, GameScript::kReturnToMenuDialogId, false},
        {GameScript::kMenuQuit, GameScript::kQuitDialogId, false},
        {GameScript::kMenuOptions, MainMenuScript::kOptionsDialogId, false},
        {GameScript::kMenuRules, MainMenuScript::kRulesDialogId, false},
        {GameScript::kMenuRestartBoard, 105, true},
        {GameScript::kMenuFamilyTree, 106, true},
        {GameScript::kMenuResume, 0, false},
    };
    OrbelBoard* board = PlayedBoard();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.choice);
        CastMemberDialog* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(script->IsMenuOpen());
        Choose(menu, row.choice);
        DialogMember* up = CurrentDialog();
        if (row.dialogId == 0) {
            EXPECT_EQ(up, nullptr);
            EXPECT_FALSE(script->IsMenuOpen());
        } else {
            ASSERT_NE(up, nullptr);
            EXPECT_EQ(up->GetID(), row.dialogId);
            if (row.boardListens) {
                EXPECT_EQ(static_cast<CastMemberDialog*>(up)->GetListener(), board);
            }
            // The question is answered no, the dialog left with Esc (the
            // rules book here has no Esc button: it is closed): the screen
            // is back to play.
            auto* dialog = static_cast<CastMemberDialog*>(up);
            if (!dialog->EscKeyPressed()) {
                dialog->DetachDialog();
            }
            RunFor(800);
            EXPECT_EQ(CurrentDialog(), nullptr);
        }
        EXPECT_TRUE(script->IsMenuAvailable());
        EXPECT_FALSE(script->IsMenuOpen()) << "the screen is not left dimmed";
        EXPECT_EQ(board->GetPauseCount(), 0) << "each pause of the menu is taken back";
    }
    EXPECT_NE(dynamic_cast<GameOptionsDialog*>(script->GetOptionsDialog()), nullptr);
    EXPECT_NE(dynamic_cast<GameRulesDialog*>(script->GetRulesDialog()), nullptr);
}

// While the played board shows its story cut scene, the menu button makes
// the scene's own buttons blink instead of opening the menu; once the scene
// has gone the button opens the menu again.
TEST_F(InGameMenu, TheMenuButtonPointsAtTheBoardsStoryCutSceneInstead)
{
    EnterTree();
    OrbelBoard* board = PlayedBoard();
    ConfigFile* story = MemoryCfg(u"CFG_STORY_CUT");
    story->Write(u"Objects", u"Obj1", u"Ok");
    story->Write(u"Ok", u"Type", 1);
    story->Write(u"Ok", u"ImgName", u"img_btn");
    auto* scene = new CutScene(script->GetCast(), u"CFG_STORY_CUT", script.get(), 1, 0, 100);
    ASSERT_EQ(scene->GetObjects().size(), 1u);
    CastMember* ok = scene->GetObjects().front()->member;
    ASSERT_NE(ok, nullptr);
    board->SetCutScene(scene);

    script->ButtonClicked(GameScript::kMenuButtonId, 1);
    EXPECT_NE(ok->GetBlinkState(), 0) << "the scene's button blinks";
    EXPECT_EQ(ok->GetBlinkTimes(), 5);
    RunFor(400);
    EXPECT_FALSE(script->IsMenuOpen());
    EXPECT_EQ(CurrentDialog(), nullptr);

    board->SetCutScene(nullptr);
    scene->Clear(false);
    Cast::SafeDelete(scene->GetCast(), scene);
    script->ButtonClicked(GameScript::kMenuButtonId, 1);
    RunFor(400);
    EXPECT_TRUE(script->IsMenuOpen());
    ASSERT_NE(script->GetInGameMenu(), nullptr);
}

// Before the tree screen has been seen (the opening story) the way back to
// the main menu asks nothing: the game is saved and left at once.
TEST_F(InGameMenu, TheMainMenuChoiceBeforeTheTreeLeavesWithoutAQuestion)
{
    script->SetState(GameScript::kGameStarting);
    CastMemberDialog* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Choose(menu, GameScript::kMenuMainMenu);
    EXPECT_TRUE(script->Ran(GameScript::kReturnToMainMenu));
    AnimatedDialog* box = script->GetMessageBox();
    EXPECT_EQ(box, nullptr);
}

// The restart choice is greyed unless a board is played and has allowed it.
TEST_F(InGameMenu, RestartIsOfferedOnlyOnABoardThatAllowsIt)
{
    EnterTree();
    auto restartInactive = [this] {
        CastMemberDialog* menu = OpenMenu();
        DialogItem* restart = menu ? menu->GetItemByID(GameScript::kMenuRestartBoard) : nullptr;
        EXPECT_NE(restart, nullptr);
        const bool inactive = restart && restart->GetInactive();
        Choose(menu, GameScript::kMenuResume);
        return inactive;
    };
    EXPECT_TRUE(restartInactive()) << "the tree screen";
    PlayedBoard();
    script->SetMenuItemActive(false);
    EXPECT_TRUE(restartInactive()) << "a board that has not allowed its restart";
    script->SetMenuItemActive(true);
    EXPECT_FALSE(restartInactive());
}

// A menu that could not be closed (no face, the list of its controls lost,
// or no Resume button among them) is told of on standard error and left
// out: the menu key does nothing, the board is not paused and the screen
// stays bright; the file counts as damaged from then on.
TEST_F(InGameMenu, AMenuThatCouldNotBeClosedIsToldOfAndLeftOutAndTheBoardGoesOn)
{
    EnterTree();
    OrbelBoard* board = PlayedBoard();
    struct Row {
        const char* damage;
        const char16* section;
        const char16* key;
        const char16* value;   // nullptr: the key is removed
        const char* told;
    } rows[] = {
        {"no face", u"menu", u"a", nullptr, "has no in-game menu with a face"},
        {"its controls' list lost", u"dialog", u"controls", u"lost", "has no in-game menu with a face"},
        {"no Resume button", u"choice7", u"id", u"4000", "has no in-game menu with a Resume button (id 7)"},
        {"Resume hidden", u"choice7", u"visible", u"0", "has no in-game menu with a Resume button (id 7)"},
    };
    std::set<std::string> told;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.damage);
        Layouts();
        ConfigFile* menu = Resources::GetCfg(u"CFG_MENUDIALOG");
        if (row.value) {
            menu->Write(row.section, row.key, row.value);
        } else {
            menu->DeleteKey(row.section, row.key);
        }
        testing::internal::CaptureStderr();
        script->ButtonClicked(GameScript::kMenuButtonId, 1);
        RunFor(400);
        const std::string err = testing::internal::GetCapturedStderr();
        // Standard error has each text once.
        if (told.insert(row.told).second) {
            EXPECT_NE(err.find(row.told), std::string::npos) << err;
        }
        EXPECT_NE(Debug::WS2S(menu->Lacking()).find(std::string(row.told).substr(7)), std::string::npos);
        EXPECT_EQ(script->GetInGameMenu(), nullptr);
        EXPECT_FALSE(script->IsMenuOpen());
        EXPECT_EQ(CurrentDialog(), nullptr);
        EXPECT_EQ(board->GetPauseCount(), 0) << "the board goes on";
        EXPECT_FALSE(menu->IsWhole());
        // Asked again, it stays out without a word more.
        script->ButtonClicked(GameScript::kMenuButtonId, 1);
        RunFor(400);
        EXPECT_EQ(script->GetInGameMenu(), nullptr);
        EXPECT_EQ(board->GetPauseCount(), 0);
    }
}

// Absurd numbers in the menu's layout and face (margins, gaps, the
// orientation, the least size, the header, the shadow, the fade) are held
// where they are read and told: the menu stands on the screen, small, with
// every button on its face apart from the others, and Resume closes it. A
// button whose id is no menu choice is told of and greyed, and Esc still
// resumes.
TEST_F(InGameMenu, AbsurdNumbersInTheMenuLeaveAMenuOnTheScreenWhoseButtonsCanBeReached)
{
    EnterTree();
    OrbelBoard* board = PlayedBoard();
    Layouts();
    ConfigFile* cfg = Resources::GetCfg(u"CFG_MENUDIALOG");
    const std::pair<std::pair<const char16*, const char16*>, const char16*> absurd[] = {
        {{u"dialog", u"margin"}, u"2147483647"},
        {{u"dialog", u"buttonspacebetween"}, u"-2147483648"},
        {{u"dialog", u"orientation"}, u"-2147483648"},
        {{u"dialog", u"minsize"}, u"2147483647,-2147483648"},
        {{u"dialog", u"xoffset"}, u"2147483647"},
        {{u"dialog", u"pos"}, u"-2147483648,2147483647"},
        {{u"bg", u"headerheight"}, u"-2147483648"},
        {{u"bg", u"shadow"}, u"2147483647,-2147483648"},
        {{u"bg", u"fadetime"}, u"2147483647"},
        {{u"choice2", u"id"}, u"2147483647"},
    };
    for (const auto& entry : absurd) {
        cfg->Write(entry.first.first, entry.first.second, entry.second);
    }
    testing::internal::CaptureStderr();
    CastMemberDialog* menu = OpenMenu();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(menu, nullptr) << err;
    for (const char* told : {"[dialog] margin=2147483647 is outside 0 to 150; 150 is used.",
                             "[dialog] minsize=2147483647,-2147483648 is outside 0,0 to 800,600",
                             "[bg] fadetime=2147483647 is outside 0 to 5000",
                             "the in-game menu's button 4000 is no menu choice (1 to 7); it is greyed."}) {
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    }
    EXPECT_GE(menu->GetX(), 0);
    EXPECT_GE(menu->GetY(), 0);
    EXPECT_LE(menu->GetX() + menu->GetW(), 800);
    EXPECT_LE(menu->GetY() + menu->GetH(), 600);
    std::vector<DialogItem*> buttons = menu->GetButtons();
    ASSERT_EQ(buttons.size(), 7u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const DialogItem* b = buttons[i];
        SCOPED_TRACE(b->GetID());
        EXPECT_GE(b->GetX(), 0);
        EXPECT_GE(b->GetY(), 0);
        EXPECT_LE(b->GetX() + b->GetW(), menu->GetW());
        EXPECT_LE(b->GetY() + b->GetH(), menu->GetH());
        for (size_t j = 0; j < i; ++j) {
            const DialogItem* o = buttons[j];
            const bool apart = b->GetX() >= o->GetX() + o->GetW() || o->GetX() >= b->GetX() + b->GetW() ||
                               b->GetY() >= o->GetY() + o->GetH() || o->GetY() >= b->GetY() + b->GetH();
            EXPECT_TRUE(apart) << "over button " << o->GetID();
        }
        if (b->GetID() != GameScript::kMenuRestartBoard) {
            EXPECT_EQ(b->GetInactive(), b->GetID() == 4000);
        }
    }
    ASSERT_NE(menu->GetEscKeyItem(), nullptr);
    EXPECT_EQ(menu->GetEscKeyItem()->GetID(), GameScript::kMenuResume);
    EXPECT_TRUE(menu->EscKeyPressed());
    RunFor(800);
    EXPECT_FALSE(script->IsMenuOpen());
    EXPECT_EQ(board->GetPauseCount(), 0);
}

// Closing the options writes the settings (what the dialog changed is
// only in memory until then); the other dialogs of the screen only make the
// menu available again.
TEST_F(InGameMenu, TheOptionsWriteTheSettingsWhenTheyClose)
{
    EnterTree();
    const std::string settingsFile = AppData() + "game.cfg";
    framework->GetSettings()->SetSoundsVolume(99, false);
    auto written = [&] { return testsupport::ReadFile(settingsFile).find("soundsvol=99") != std::string::npos; };
    for (int id : {int(GameScript::kRulesDialogId), int(GameScript::kQuitDialogId), 108}) {
        script->DialogDetached(nullptr, id, false);
        EXPECT_TRUE(script->IsMenuAvailable());
    }
    EXPECT_FALSE(written());
    script->DialogDetached(nullptr, GameScript::kOptionsDialogId, false);
    EXPECT_TRUE(written());
}

// A player option toggled twice and the dialog left with Esc: the screen
// has the value from before the first toggle again; the player file keeps
// what was written last, and is on the disk at once.
TEST_F(InGameMenu, OptionsToggledTwiceThenEscPutTheScreenBack)
{
    EnterTree();
    script->SetShowPopupHelp(true);
    script->SetShowHints(false);
    script->ShowOptions();
    auto* options = dynamic_cast<GameOptionsDialog*>(script->GetOptionsDialog());
    ASSERT_NE(options, nullptr);
    RunFor(500);
    DialogItem* popupHelp = options->GetItemByID(GameOptionsDialog::kPopupHelpItem);
    DialogItem* hints = options->GetItemByID(GameOptionsDialog::kHintsItem);
    ASSERT_NE(popupHelp, nullptr);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(popupHelp->GetState()) << "the boxes show the screen's values";
    EXPECT_FALSE(hints->GetState());

    options->DialogItemSet(options->GetID(), GameOptionsDialog::kPopupHelpItem, 0, false);
    options->DialogItemSet(options->GetID(), GameOptionsDialog::kPopupHelpItem, 0, true);
    options->DialogItemSet(options->GetID(), GameOptionsDialog::kPopupHelpItem, 0, false);
    options->DialogItemSet(options->GetID(), GameOptionsDialog::kHintsItem, 0, true);
    EXPECT_FALSE(script->GetShowPopupHelp());
    EXPECT_TRUE(script->GetShowHints());
    EXPECT_EQ(options->GetSavedPopupHelp(), 1);
    EXPECT_EQ(options->GetSavedHints(), 0);
    // Written through: a fresh read of the file has the last values.
    ConfigFile again(script->GetPlayerFile()->GetFileName(), true, false, true);
    EXPECT_FALSE(again.ValueAsBool(u"game", u"showpopuphelp", true));
    EXPECT_TRUE(again.ValueAsBool(u"game", u"showhints", false));

    options->EscKeyPressed();
    EXPECT_TRUE(script->GetShowPopupHelp());
    EXPECT_FALSE(script->GetShowHints());
    EXPECT_FALSE(script->GetPlayerFile()->ValueAsBool(u"game", u"showpopuphelp", true));
    // It pops out before it goes; then the cast has no dialog.
    EXPECT_TRUE(options->IsClosing());
    RunFor(800);
    EXPECT_EQ(CurrentDialog(), nullptr);
    EXPECT_EQ(script->GetOptionsDialog(), options) << "the menu's field keeps it until the next call";

    // Opened again, the first is replaced.
    script->ShowOptions();
    EXPECT_NE(script->GetOptionsDialog(), options);
}

// One notch of the wheel on the tree scrolls up 1 percent and down 2; with
// a modal dialog up, or while a card is dragged, it does nothing.
TEST_F(InGameMenu, TheWheelScrollsTheTreeUnlessSomethingHoldsIt)
{
    // A backing taller than the screen, and the tree's slider: a track
    // down the right edge and its knob (28 pixels high).
    TreeSettings();
    Resources::RegisterImageResource(new ImageResource(1, 1, 800, 2400, Canvas::FileFormat(), false),
                                     u"img_backingfull");
    Resources::RegisterImageResource(new ImageResource(1, 1, 20, 528, Canvas::FileFormat(), false), u"img_track");
    Resources::RegisterImageResource(new ImageResource(1, 1, 20, 28, Canvas::FileFormat(), false), u"img_knob");
    ConfigFile* settings = Resources::GetCfg(u"CFG_FAMILYTREE");
    settings->Write(u"slider", u"img", u"img_track");
    settings->Write(u"slider", u"pos", u"770,50");
    settings->Write(u"slider", u"knobImg", u"img_knob");
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    FamilyTreeSlider* slider = tree->GetSlider();
    ASSERT_NE(slider, nullptr);
    // The tree screen shows and takes input.
    tree->GetBacking()->Show();
    tree->AllowInput(true);
    ASSERT_TRUE(tree->IsSliderKnobInputAllowed());
    slider->ScrollToPercent(50.0f);
    const float start = slider->GetPercent();
    script->MouseWheelDown(400, 300, false);
    const float down = slider->GetPercent() - start;
    script->MouseWheelUp(400, 300, false);
    const float up = slider->GetPercent() - start - down;
    // 1 percent of the knob's 500-pixel range is 5 pixels: no rounding.
    EXPECT_EQ(down, 2.0f);
    EXPECT_EQ(up, -1.0f);

    ASSERT_NE(OpenMenu(), nullptr);
    const float held = slider->GetPercent();
    script->MouseWheelDown(400, 300, false);
    script->MouseWheelUp(400, 300, false);
    EXPECT_EQ(slider->GetPercent(), held) << "the menu is modal";
}

// The screen dims with the time the clock has stood still, down to 92;
// with the menu open it is 92 at once; beyond 2.5 s nothing changes.
TEST_F(InGameMenu, DimmingFollowsTheTimeTheClockStoodStill)
{
    struct Row {
        int ms;
        bool menuOpen;
        int alpha;   // expected; -1: unchanged
    } rows[] = {
        {0, false, 255}, {800, false, 155}, {1400, false, 92}, {2500, false, 92}, {3000, false, -1},
        {100, true, 92},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ms);
        if (row.menuOpen) {
            OpenMenu();
        }
        manager->SetMasterAlpha(200);
        script->DimScreenByTime(row.ms);
        EXPECT_EQ(manager->GetMasterAlpha(), row.alpha < 0 ? 200 : row.alpha);
    }
}

// The music scheduler: the tree's theme starts once and stays; a request
// for the tree while it plays changes nothing; stopping fades out at once;
// a generation without its tracks keeps the scheduler stepping between the
// missing music and the missing ambience instead of stalling for ever.
TEST_F(InGameMenu, TheMusicSchedulerStepsOnWithAndWithoutItsTracks)
{
    // A generation without its music and ambience.
    script->ControlMusic(GameScript::kMusicGeneration, 1000, 1000, 1.0f);
    std::vector<int> nexts;
    for (int step = 0; step < 8; ++step) {
        Ticks() = std::max(Ticks(), script->GetMusicNextChange());
        RunFor(10);
        nexts.push_back(script->GetMusicNext());
    }
    EXPECT_TRUE(script->started.empty());
    EXPECT_NE(std::find(nexts.begin(), nexts.end(), GameScript::kMusicGeneration), nexts.end());
    EXPECT_NE(std::find(nexts.begin(), nexts.end(), GameScript::kMusicAmbience), nexts.end());
    EXPECT_EQ(script->GetMusicPlaying(), GameScript::kMusicNone);

    Resources::RegisterMusic(new Music(u"familytree.ogg"), u"MUS_FAMILYTREE");
    EnterTree();
    script->started.clear();
    script->ResetMusicState();
    script->ControlMusic(GameScript::kMusicTree, 3000, 1000, 1.0f);
    RunFor(20);
    ASSERT_EQ(script->started.size(), 1u);
    EXPECT_EQ(script->started[0].second, 3000) << "the request's fade-in";
    EXPECT_EQ(script->GetMusicPlaying(), GameScript::kMusicTree);
    EXPECT_EQ(script->GetMusicNext(), GameScript::kMusicNone);
    const unsigned wait = script->GetMusicNextChange() - Ticks();
    EXPECT_GE(wait, 119000u);
    EXPECT_LE(wait, 210000u);
    EXPECT_EQ(script->GetMusicFadeIn(), 15000);

    script->ControlMusic(GameScript::kMusicTree, 3000, 1000, 1.0f);
    Ticks() += 250000;
    RunFor(20);
    EXPECT_EQ(script->started.size(), 1u) << "the tree's theme goes on";

    script->ControlMusic(GameScript::kMusicNone, 0, 1600, 1.0f);
    ASSERT_FALSE(script->fadeOuts.empty());
    EXPECT_EQ(script->fadeOuts.back(), 1600);
    EXPECT_EQ(script->GetMusicPlaying(), GameScript::kMusicNone);
}

// A generation story fades its bed in even when it plays before the tree
// screen has loaded the screen's tracks (as the story viewer plays it).
TEST_F(InGameMenu, AGenerationStoryBeforeTheTreeStillHasItsBed)
{
    Music* bed = new Music(u"bumper.ogg");
    Resources::RegisterMusic(bed, u"MUS_BUMPER");
    script->PlayGenerationStory(5, 0);
    RunFor(20);
    ASSERT_EQ(script->started.size(), 1u);
    EXPECT_EQ(script->started[0].first, bed);
    EXPECT_EQ(script->started[0].second, 1000);
    EXPECT_EQ(script->GetMusicPlaying(), GameScript::kMusicBumper);
    script->CloseCutScene();
}

// An ambient animation keeps the reactions of its state base whose event
// and state are both set, and jumps to each one's state on its event.
TEST_F(InGameMenu, AnAmbientAnimationReactsToItsEventsOnly)
{
    ConfigFile* cfg = MemoryCfg(u"CFG_AMBIENT_TEST");
    Fill(cfg, {{{u"Init200", u"StartStateEvent1"}, u"1,210"},
               {{u"Init200", u"StartStateEvent2"}, u"0,500"},
               {{u"Init200", u"StartStateEvent3"}, u"2,0"},
               {{u"Init200", u"StartStateEvent7"}, u"2,220"},
               {{u"Init200", u"FirstState"}, u"200"},
               {{u"Init100", u"StartStateEvent1"}, u"1,110"},
               {{u"State200", u"Show"}, u"0"},
               {{u"State210", u"Show"}, u"0"},
               {{u"State220", u"Show"}, u"0"}});
    auto* animation = new AmbientAnimationImage(cfg, 200);
    animation->SetCast(script->GetCast());
    animation->Init();
    EXPECT_EQ(animation->GetReactions(), (std::vector<std::pair<int, int>>{{1, 210}, {2, 220}}));
    animation->OnEvent(3);
    RunFor(20);
    EXPECT_EQ(animation->GetState(), 200);
    animation->OnEvent(2);
    RunFor(20);
    EXPECT_EQ(animation->GetState(), 220);
    script->GetCast()->SafeDelete(animation);
}

// A player idle on a board gets the generation's background effect once
// the idle time and the interval have passed; its cue point 310 ends it,
// and the next one waits for the next interval.
TEST_F(InGameMenu, AnIdlePlayerOnABoardSeesTheBackgroundEffect)
{
    TreeSettings();
    ConfigFile* effect = MemoryCfg(u"CFG_AMBIENTBG_TEST");
    Fill(effect, {{{u"Defines", u"RANDOM_EFFECT_INTERVAL_LOW"}, u"5000"},
                  {{u"Defines", u"RANDOM_EFFECT_INTERVAL_HIGH"}, u"5000"},
                  {{u"Defines", u"START_EFFECT_AFTER_USER_IDLE"}, u"3000"},
                  {{u"Init", u"FirstState"}, u"1"},
                  {{u"State1", u"ChangeNextState"}, u"500"},
                  {{u"State2", u"CuePoint"}, u"310"}});
    Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"))
        ->Write(u"personal", u"generationAmbientBackgroundAnimation", u"CFG_AMBIENTBG_TEST");
    FamilyTree* tree = EnterTree();
    ASSERT_NE(tree, nullptr);
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    script->CreateAmbientEffect();
    ASSERT_NE(script->GetAmbientEffect(), nullptr);
    EXPECT_EQ(script->GetEffectInterval(), 5000);

    OrbelBoard* board = PlayedBoard();
    board->SetInPlay(true);
    RunFor(100);
    EXPECT_FALSE(script->IsEffectRunning()) << "the first frame only starts the count";
    RunFor(4000);
    EXPECT_FALSE(script->IsEffectRunning()) << "the interval has not passed";
    RunFor(1200);
    EXPECT_TRUE(script->IsEffectRunning());
    RunFor(700);
    EXPECT_FALSE(script->IsEffectRunning()) << "its cue point 310 ended it";
    RunFor(3000);
    EXPECT_FALSE(script->IsEffectRunning()) << "the next waits for its interval";
}

// A board won in generation 1, the last, opens no generation below it, so
// a generation still waiting to be revealed stays pending.
TEST_F(InGameMenu, AWinInTheLastGenerationKeepsThePendingReveal)
{
    TreeSettings();
    Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"))->Write(u"personal", u"generation", 1);
    FamilyTree* tree = EnterTree();
    ChooseBoard(tree);
    tree->OpenGeneration(5);
    ASSERT_EQ(tree->GetPendingGeneration(), 5);
    OrbelBoard* board = Board(u"sorelle4", 900);
    script->AddBoard(board);
    script->RecordBoardResult(board);
    EXPECT_EQ(tree->GetPendingGeneration(), 5);
}

}  // namespace

// A menu of seven wide buttons (as wide as the shipped ones) whose layout
// numbers are absurd but whose ids are sound: an orientation far off is no
// row; the menu keeps its column, every button stands whole on the screen
// apart from the others, and a press on Resume, the first of them, closes
// it. Held to the nearer end, such an orientation laid the buttons in a
// row wider than the screen, Resume beyond its right edge.
TEST_F(InGameMenu, AnOrientationFarOffKeepsTheMenuAColumnOnTheScreen)
{
    EnterTree();
    OrbelBoard* board = PlayedBoard();
    Resources::RegisterImageResource(new ImageResource(4, 1, 220, 40, Canvas::FileFormat(), false), u"img_wide_btn");
    for (const char16* orientation : {u"2147483647", u"-2147483648"}) {
        SCOPED_TRACE(Debug::WS2S(orientation));
        Layouts();
        ConfigFile* cfg = Resources::GetCfg(u"CFG_MENUDIALOG");
        for (int id = 1; id <= GameScript::kMenuResume; ++id) {
            cfg->Write(TextFormat::Format(u"choice%d", id), u"img", u"img_wide_btn");
        }
        // Resume first, as the shipped menu lists it.
        cfg->Write(u"menu", u"b7", u"choice1");
        cfg->Write(u"menu", u"b1", u"choice7");
        for (const Entry& entry : {Entry{{u"dialog", u"orientation"}, orientation},
                                   Entry{{u"dialog", u"margin"}, u"2147483647"},
                                   Entry{{u"dialog", u"buttonspacebetween"}, u"-2147483648"},
                                   Entry{{u"dialog", u"minsize"}, u"2147483647,-2147483648"},
                                   Entry{{u"dialog", u"pos"}, u"-2147483648,2147483647"}}) {
            cfg->Write(entry.first.first, entry.first.second, entry.second);
        }
        testing::internal::CaptureStderr();
        CastMemberDialog* menu = OpenMenu();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(menu, nullptr) << err;
        EXPECT_NE(err.find("[dialog] orientation=" + Debug::WS2S(orientation) + " is outside 0 to 2; 1 is used."),
                  std::string::npos)
            << err;
        EXPECT_EQ(static_cast<MenuDialog*>(menu)->GetOrientation(), 1);
        const std::vector<DialogItem*> buttons = menu->GetButtons();
        ASSERT_EQ(buttons.size(), 7u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const DialogItem* b = buttons[i];
            SCOPED_TRACE(b->GetID());
            EXPECT_GE(menu->GetX() + b->GetX(), 0);
            EXPECT_GE(menu->GetY() + b->GetY(), 0);
            EXPECT_LE(menu->GetX() + b->GetX() + b->GetW(), 800);
            EXPECT_LE(menu->GetY() + b->GetY() + b->GetH(), 600);
            for (size_t j = 0; j < i; ++j) {
                const DialogItem* o = buttons[j];
                EXPECT_TRUE(b->GetY() >= o->GetY() + o->GetH() || o->GetY() >= b->GetY() + b->GetH())
                    << "over button " << o->GetID();
            }
        }
        DialogItem* resume = menu->GetItemByID(GameScript::kMenuResume);
        ASSERT_NE(resume, nullptr);
        const int x = menu->GetX() + resume->GetX() + resume->GetW() / 2;
        const int y = menu->GetY() + resume->GetY() + resume->GetH() / 2;
        RunFor(600);
        script->GetCast()->MouseDown(x, y, 1);
        RunFor(20);
        script->GetCast()->MouseUp(x, y, 1);
        RunFor(800);
        EXPECT_FALSE(script->IsMenuOpen()) << "Resume pressed at " << x << "," << y;
        EXPECT_EQ(board->GetPauseCount(), 0);
    }
}
