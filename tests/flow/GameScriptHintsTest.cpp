// The game screen's message boxes, the wording of its lose dialog, and the
// hints it opens at its own moments: the pop-up help option, once per
// player, normal mode only for the piece and first-board hints, and what a
// closed hint leads to.
#include "GameScreenFixture.h"

#include "../hints/PopupHintsFixture.h"
#include "dialogs/DialogItem.h"
#include "flow/AnimatedDialog.h"
#include "flow/LoseDialogTexts.h"
#include "hints/PopupHintsManager.h"

namespace {

using gamescreentest::MemoryCfg;

// Each hint's section gives only what is its own; the balloon pictures, text box, button and font
// stand once under [default]. The names must match what SetUp provides: the two bitmaps it writes
// and FONT_HINT. The text box starts at x 10 and is 180 wide, so it ends at 190, inside the
// balloon's 200 pixels.
const char* const kScreenHints = R"([default]
backgroundDL=images/balloon.bmp
backgroundDR=images/balloon.bmp
backgroundUL=images/balloon.bmp
backgroundUR=images/balloon.bmp
donebutton=images/done.bmp
textpos=10,8
textwidth=180
font=FONT_HINT
buttonpos=150,70

[hintpuzzlepieceawarded]
showfirsttime=1
startpos=200,640
endpos=200,300
text=You found a puzzle piece!

[hintpuzzlepieceuse]
showfirsttime=1
text=Drag the piece onto this card.

[hintfirstorbelboard]
showfirsttime=1
balloonIdx=2
text=Click a board.

[hintinformabouttutorial]
showfirsttime=1
text=New here?

[hintyouwin]
showfirsttime=1
text=You finished every board.

[hintexpertmode]
showfirsttime=1
text=Expert mode is open!
)";

// Every test starts with the screen's own cast on the manager, the hints file installed and the
// message box layouts in memory, but no hints manager of its own making and no tree: a test asks
// for those with Hints() and EnterTree(), so it can also check what happens without them.
class GameScriptHints : public gamescreentest::GameScreenTest {
protected:
    void SetUp() override
    {
        // The base comes first: the install folder, the script and the manager used below are its
        // work.
        GameScreenTest::SetUp();
        PlatformFiles::MakeDirectories(install + "/images");
        hinttest::WriteBmp("images/balloon.bmp", 200, 100, 240, 230, 200);
        hinttest::WriteBmp("images/done.bmp", 160, 20, 90, 60, 30);
        Install("cfg/hints.cfg", kScreenHints);
        Resources::RegisterCfgName(u"CFG_HINTS", u"cfg/hints.cfg");
        // A font is registered as its path and size joined by a comma. Hints and boxes have
        // separate names for the same face, so either can be changed alone.
        const wstring16 sans = AsciiTo16(std::string(GAME_DIR) + "/fonts/DejaVuSans.ttf,15");
        Resources::RegisterFontName(u"FONT_HINT", sans);
        Resources::RegisterFontName(u"FONT_BOX", sans);
        MessageBoxes();
        // The screen shows (and animates) the cast the script puts its
        // dialogs on.
        manager->SetCast(script->GetCast());
        RunFor(20);
    }
    void TearDown() override
    {
        // The cast was handed to the manager in SetUp, so its animation cycle is ended before the
        // base takes the screen down.
        if (Cast* cast = script->GetCast()) {
            cast->EndAnimationCycle();
        }
        GameScreenTest::TearDown();
    }
    // Two small layouts: a question and the lose dialog with its medal.
    void MessageBoxes()
    {
        // The first two numbers are the columns and rows of frames. The 3 by 3 tiles must agree
        // with tilecols and tilerows of [bg] below, and the medal's three columns are the frames
        // an icon number picks from.
        Resources::RegisterImageResource(new ImageResource(3, 3, 16, 16, Canvas::FileFormat(), false), u"img_boxtiles");
        Resources::RegisterImageResource(new ImageResource(4, 1, 60, 24, Canvas::FileFormat(), false), u"img_boxbtn");
        Resources::RegisterImageResource(new ImageResource(3, 1, 30, 30, Canvas::FileFormat(), false), u"img_boxmedal");
        ConfigFile* boxes = MemoryCfg(u"CFG_MESSAGEBOX");
        // A box's section names a list in its controls key, and that list's values name the
        // sections of its items: quitconfirmation leads to yesno, then to bg, title, yes and no.
        // Only losecontrols lists losedialogicon, so only the lose dialog has an item 20. The
        // tests find items by the ids set here: 1 yes, 2 no, 20 icon, 21 title.
        auto set = [boxes](const char16* section, const char16* key, const char16* value) {
            boxes->Write(section, key, value);
        };
        set(u"dialog", u"controls", u"0");
        set(u"dialog", u"font", u"FONT_BOX");
        set(u"dialog", u"minsize", u"288,160");
        set(u"bg", u"type", u"background");
        set(u"bg", u"img", u"img_boxtiles");
        set(u"bg", u"tilecols", u"3");
        set(u"bg", u"tilerows", u"3");
        set(u"title", u"type", u"label");
        set(u"title", u"id", u"21");
        set(u"title", u"pin", u"20");
        set(u"title", u"dim", u"200,20");
        set(u"title", u"font", u"FONT_BOX");
        set(u"yes", u"type", u"button");
        set(u"yes", u"img", u"img_boxbtn");
        set(u"yes", u"id", u"1");
        set(u"yes", u"pin", u"9");
        set(u"yes", u"enter", u"1");
        set(u"no", u"type", u"button");
        set(u"no", u"img", u"img_boxbtn");
        set(u"no", u"id", u"2");
        set(u"no", u"exitcode", u"2");
        set(u"no", u"pin", u"10");
        set(u"no", u"esc", u"1");
        set(u"losedialogicon", u"type", u"animation");
        set(u"losedialogicon", u"img", u"img_boxmedal");
        set(u"losedialogicon", u"id", u"20");
        set(u"losedialogicon", u"loops", u"0");
        set(u"losedialogicon", u"pos", u"-1,8");
        set(u"yesno", u"a", u"bg");
        set(u"yesno", u"b", u"title");
        set(u"yesno", u"c", u"yes");
        set(u"yesno", u"d", u"no");
        set(u"losecontrols", u"a", u"bg");
        set(u"losecontrols", u"b", u"losedialogicon");
        set(u"losecontrols", u"c", u"title");
        set(u"losecontrols", u"d", u"yes");
        set(u"losecontrols", u"e", u"no");
        set(u"quitconfirmation", u"controls", u"yesno");
        set(u"quitconfirmation", u"title", u"Leave now?");
        set(u"quitconfirmation", u"text", u"Everything is kept.");
        set(u"losedialog", u"controls", u"losecontrols");
        set(u"losedialog", u"title", u"Not quite!");
        set(u"losedialog", u"text", u"Try again?");
    }
    PopupHintsManager* Hints()
    {
        // Asking for the manager again is expected to keep the one already made, so a test may
        // call this at any point without losing what has been shown.
        script->CreateHintsManager();
        return script->GetPopupHintsManager();
    }
    // The hint the screen's last balloon shows, or "".
    std::string BalloonUp()
    {
        PopupHintsManager* hints = script->GetPopupHintsManager();
        PopupHintsDialog* balloon = hints ? hints->GetCurrentDialog() : nullptr;
        // This reads the manager's current dialog without asking whether it is still open. After a
        // refused hint it can therefore still name the one before, and a test must compare with
        // that name or merely rule the new one out.
        return balloon && balloon->GetHint() ? Debug::WS2S(balloon->GetHint()->name) : "";
    }
    void SetPopupHelp(bool on)
    {
        // The option goes into the player file first, and InitGame then makes the screen take it
        // up; in the other order the screen would go on with the old value.
        script->GetPlayerFile()->Write(u"game", u"showpopuphelp", on ? 1 : 0);
        script->InitGame();
    }
    void Expert() { script->CheatSetGameMode(GameScript::kGameModeExpert); }
};

TEST_F(GameScriptHints, AMessageBoxTakesItsTitleIconAndButtonsAndClosesTheDialogBefore)
{
    Cast* cast = script->GetCast();
    ASSERT_NE(cast, nullptr);
    // The fourth argument is the icon's number, which does nothing here as the layout has no icon
    // item. The last one says whether the box already up is kept: false closes it, true puts the
    // new box over it.
    script->ShowMessageBox(u"quitconfirmation", GameScript::kQuitDialogId, script.get(), 2, -1, -1, false);
    AnimatedDialog* first = script->GetMessageBox();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetID(), GameScript::kQuitDialogId);
    EXPECT_EQ(first->GetListener(), script.get());
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(cast->GetDialog(), first);
    DialogItem* title = first->GetItemByID(21);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), u"Leave now?");
    EXPECT_EQ(first->GetItemByID(20), nullptr) << "a question has no icon";
    // The buttons answer a press 4 pixels inside their edges.
    DialogItem* yes = first->GetItemByID(1);
    ASSERT_NE(yes, nullptr);
    // An item's position is relative to its dialog, while Contains takes screen coordinates, so
    // the two are added.
    const int x = first->GetX() + yes->GetX();
    const int y = first->GetY() + yes->GetY();
    // 2 pixels in from the left and top is still short of the 4-pixel edge, 5 pixels in is past
    // it.
    EXPECT_FALSE(yes->Contains(x + 2, y + 2));
    EXPECT_TRUE(yes->Contains(x + 5, y + 5));
    EXPECT_FALSE(yes->Contains(x + yes->GetW() - 6, y + 5));
    RunFor(500);

    // The lose dialog, over the question: the question closes first.
    script->ShowMessageBox(u"losedialog", 103, script.get(), 1, -1, -1, false);
    AnimatedDialog* lose = script->GetMessageBox();
    ASSERT_NE(lose, first);
    // This must be read before the clock runs on: the question is still closing here, and deletes
    // itself when it has finished.
    EXPECT_TRUE(first->IsClosing());
    EXPECT_EQ(cast->GetDialog(), lose);
    DialogItem* medal = lose->GetItemByID(20);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->GetFrame(), 0) << "icon 1 is the first frame column";
    RunFor(800);
    // The pointer may be stale by now, so it is only looked up in the cast and no longer used as a
    // dialog.
    EXPECT_FALSE(cast->Contains(first)) << "the closed question deleted itself";

    // Kept dialogs: the next box comes over the lose dialog as its child.
    script->ShowMessageBox(u"quitconfirmation", 110, nullptr, 2, -1, -1, true);
    AnimatedDialog* child = script->GetMessageBox();
    EXPECT_FALSE(lose->IsClosing());
    EXPECT_EQ(cast->GetDialog(), child);
    EXPECT_EQ(child->GetPriority(), -1);
    RunFor(500);
    // Detaching only starts the closing. The box needs the time that follows to go, and then the
    // lose dialog under it is the cast's dialog again.
    child->DetachDialog();
    RunFor(800);
    EXPECT_EQ(script->GetMessageBox(), nullptr) << "the field forgets a box that has gone";
    EXPECT_EQ(cast->GetDialog(), lose);
}

TEST_F(GameScriptHints, TheLoseDialogIsWordedForTheGenerationAndTheBoard)
{
    ConfigFile* boxes = Resources::GetCfg(u"CFG_MESSAGEBOX");
    // A refusal must also leave the layout as it was, which the title on the next line shows.
    EXPECT_FALSE(script->PrepareLoseDialog()) << "no family tree, nothing to word";
    EXPECT_EQ(static_cast<wstring16>(boxes->Value(u"losedialog", u"title", u"")), u"Not quite!");

    FamilyTree* tree = EnterTree();
    ChooseBoard(tree);
    // The texts are numbered against the generation: generation 5, for instance, gives 14 - 5 = 9
    // and the title "(Lose9Title)".
    const wstring16 index = AsciiTo16(std::to_string(14 - script->GetCurrentGeneration()));
    // The stored value is read because the test is about which text name was written, not the
    // wording it stands for. A key that was never written shows up as "(missing)".
    auto raw = [boxes](const wstring16& section, const wstring16& key) {
        return boxes->StoredValue(section, key, wstring16(u"(missing)")).Text();
    };
    // A board that is not the tree's current one gets the texts, no offer.
    OrbelBoard* other = Board(u"another", 0);
    script->AddBoard(other);
    // Five losses are enough for an offer on the current board, so the missing checkbox below is
    // due to the board and not to the count.
    other->SetLoseCount(5);
    ASSERT_TRUE(script->PrepareLoseDialog());
    EXPECT_EQ(raw(u"losedialog", u"title"), u"(Lose" + index + u"Title)");
    EXPECT_EQ(raw(u"losedialogcheckbox", u"visible"), u"0");

    OrbelBoard* board = Board(u"sorelle4", 0);
    script->AddBoard(board);
    // No offer comes before the third loss; from then on the help level decides which one it is,
    // and level 5 has none left. The rows share one layout, so their order matters: the last
    // follows two rows with an offer and shows that the checkbox is hidden again.
    struct Row {
        int loseCount;
        int helpLevel;
        const char16* offer;  // null: none
    } rows[] = {
        {1, 0, nullptr},
        {2, 0, nullptr},
        {3, 0, u"(Lose_Add2Minutes)"},
        {7, 4, u"(Lose_PlayWithLotsOfTime)"},
        {8, 5, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.loseCount << " lost, level " << row.helpLevel);
        board->SetLoseCount(row.loseCount);
        board->SetHelpLevel(row.helpLevel);
        ASSERT_TRUE(script->PrepareLoseDialog());
        EXPECT_EQ(raw(u"losedialog", u"title"), u"(Lose" + index + u"Title)");
        const wstring16 text = raw(u"losedialog", u"text");
        // The 6 counts "(Lose" and "_": with index 9 the first 7 characters are "(Lose9_". What
        // follows is left open, so any variant of the text passes.
        EXPECT_EQ(text.substr(0, index.size() + 6), u"(Lose" + index + u"_");
        EXPECT_EQ(raw(u"losedialogicon", u"img"), u"img_lose" + index);
        EXPECT_EQ(raw(u"losedialogcheckbox", u"visible"), row.offer ? u"1" : u"0");
        if (row.offer) {
            EXPECT_EQ(raw(u"losedialogcheckbox", u"str"), row.offer);
        }
    }
}

TEST_F(GameScriptHints, ThePieceHintsShowOncePerPlayerInNormalModeWithPopupHelp)
{
    PopupHintsManager* hints = Hints();
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(Hints(), hints) << "one manager for the whole game";

    // The refusals are tried before the first success. Once the hint has been shown it is refused
    // for that reason alone, and these checks would no longer prove anything about the option or
    // the mode.
    SetPopupHelp(false);
    EXPECT_FALSE(script->ShowPieceAwardedHint());
    SetPopupHelp(true);
    Expert();
    EXPECT_FALSE(script->ShowPieceAwardedHint());
    script->CheatSetGameMode(GameScript::kGameModeNormal);
    EXPECT_TRUE(script->ShowPieceAwardedHint());
    EXPECT_EQ(BalloonUp(), "hintpuzzlepieceawarded");
    EXPECT_EQ(int(double(script->GetPlayerFile()->Value(PopupHintsManager::kShownSection, u"hintpuzzlepieceawarded", 0))),
              1);
    EXPECT_FALSE(script->ShowPieceAwardedHint()) << "the second time the screen goes on at once";

    // The piece-use hint needs the selected card with its puzzle still open.
    TreeSettings();
    ConfigFile* sorelle = Resources::GetCfg(FamilyMemberConfig::ConfigName(u"SorelleVerrow"));
    // Without a back and a piece picture her puzzle has nothing left to place, and the hint would
    // be refused even with her card selected.
    sorelle->Write(u"puzzle", u"back", u"img_pz_sorelle_back");
    sorelle->Write(u"puzzle", u"img1", u"img_pz_sorelle_1");
    FamilyTree* tree = EnterTree();
    script->ShowPieceUseHint();
    EXPECT_EQ(BalloonUp(), "hintpuzzlepieceawarded") << "no card selected";
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    RunFor(200);
    SetPopupHelp(false);
    script->ShowPieceUseHint();
    // The award hint may still be the current balloon, so the check is only that the new hint has
    // not replaced it.
    EXPECT_NE(BalloonUp(), "hintpuzzlepieceuse");
    SetPopupHelp(true);
    script->ShowPieceUseHint();
    EXPECT_EQ(BalloonUp(), "hintpuzzlepieceuse");
}

TEST_F(GameScriptHints, TheTutorialNoticeNeedsTheTutorialCardAndNoBoardPlayed)
{
    FamilyTree* tree = EnterTree();
    PopupHintsManager* hints = Hints();
    ASSERT_NE(hints, nullptr);
    EXPECT_FALSE(script->ShowTutorialInfoHint()) << "the tree names no tutorial member";
    // From here one obstacle is cleared at a time, the rest staying in place: first the member,
    // then the played board, then the option. Each refusal thus has a single cause.
    tree->GetConfig()->Write(u"tree", u"tutorials", u"SorelleVerrow");
    script->GetPlayerFile()->Write(u"stats", u"totalBoards", 1);
    EXPECT_FALSE(script->ShowTutorialInfoHint()) << "a board was played";
    script->GetPlayerFile()->Write(u"stats", u"totalBoards", 0);
    SetPopupHelp(false);
    EXPECT_FALSE(script->ShowTutorialInfoHint());
    SetPopupHelp(true);
    EXPECT_TRUE(script->ShowTutorialInfoHint());
    EXPECT_EQ(BalloonUp(), "hintinformabouttutorial");
    EXPECT_FALSE(script->ShowTutorialInfoHint()) << "once per player";
}

TEST_F(GameScriptHints, TheFirstBoardHintPointsBelowTheFirstBoard)
{
    FamilyTree* tree = EnterTree();
    PopupHintsManager* hints = Hints();
    tree->OnNodeClicked(tree->GetNode(u"SorelleVerrow"));
    RunFor(200);
    // The card's first board is its first preview, out beside the card.
    OrbelBoard* board = tree->GetBoardPreview(1);
    ASSERT_NE(board, nullptr);
    Expert();
    script->ShowFirstBoardHint();
    EXPECT_EQ(BalloonUp(), "");
    script->CheatSetGameMode(GameScript::kGameModeNormal);
    script->ShowFirstBoardHint();
    ASSERT_EQ(BalloonUp(), "hintfirstorbelboard");
    // The preview is high on the left: the balloon stands below it, its
    // tail towards it, whole on the screen.
    ASSERT_LT(board->GetScaledY() + board->GetScaledHeight() / 2, 300);
    // The balloon's side depends on where the preview lies. These two checks hold it in the upper
    // left quarter of the 800 by 600 screen; elsewhere the expectations below would not apply.
    ASSERT_LT(board->GetScaledX() + board->GetScaledWidth() / 2, 400);
    PopupHintsDialog* balloon = hints->GetCurrentDialog();
    const Pt at = balloon->GetEndPoint();
    ASSERT_NE(balloon->GetBackground(), nullptr);
    EXPECT_GE(at.y, board->GetScaledHeight() + board->GetScaledY()) << "below the preview, off it";
    EXPECT_GE(at.x, 0);
    // The end point is the balloon's top left corner. With the 200 by 100 picture from SetUp it
    // may be at most 600 across and 500 down.
    EXPECT_LE(at.x + balloon->GetBackground()->GetW(), 800);
    EXPECT_LE(at.y + balloon->GetBackground()->GetH(), 600);
    EXPECT_FALSE(hints->WasHintShown(u"hintfirstorbelboard"))
        << "shown as a replay: it comes again until a board has been played";
}

TEST_F(GameScriptHints, TheEndOfTheGameHintShowsEvenWithoutPopupHelpAndItsCloseLeaves)
{
    PopupHintsManager* hints = Hints();
    SetPopupHelp(false);
    script->ShowYouWinHint();
    EXPECT_EQ(BalloonUp(), "hintexpertmode") << "expert mode is not complete yet";

    // Closing the final hint saves the game and leaves for the main menu.
    hints->SetCurrentBalloonIndex(0);
    // The final hint is opened by name, since ShowYouWinHint picks the expert one for this player.
    // It has to be the current hint when its close is reported, because that decides where the
    // screen goes.
    ASSERT_TRUE(hints->ShowHintByName(u"hintyouwin", true));
    script->DialogButtonClicked(GameScript::kHintDialogId, 1, 1);
    EXPECT_EQ(script->GetState(), GameScript::kReturnToMainMenu);
}

TEST_F(GameScriptHints, TheAwardHintsCloseLetsTheBarGo)
{
    PopupHintsManager* hints = Hints();
    // Neither the option nor the mode is set here: a new player starts in normal mode with pop-up
    // help on.
    ASSERT_TRUE(script->ShowPieceAwardedHint());
    RunFor(500);
    // Esc closes the balloon as a player would, and the time after it lets the balloon go, which
    // is what the award waits for.
    ASSERT_TRUE(hints->GetCurrentDialog()->EscKeyPressed());
    RunFor(600);
    EXPECT_TRUE(script->Ran(GameScript::kAward)) << "the screen goes on once the hint has gone";
}

}  // namespace

// The award's hint names the member whose card the piece belongs to: its
// placeholder becomes his name's possessive, or any card's without one.
TEST(PieceAwardedHintText, NamesTheCardThePieceBelongsTo)
{
    // The last case has a percent sign but no placeholder and must come back unchanged, name or
    // not, so the text cannot simply be treated as a format string.
    const struct {
        const char16* text;
        const char16* name;
        const char16* shown;
    } cases[] = {
        {u"A piece of %s portrait!", u"Tobren Verrow", u"A piece of Tobren Verrow's portrait!"},
        {u"A piece of %s portrait!", u"", u"A piece of a card's portrait!"},
        {u"No placeholder, 100%", u"Idra", u"No placeholder, 100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameScript::NameIntoText(c.text, c.name), c.shown) << Debug::WS2S(c.text);
}
