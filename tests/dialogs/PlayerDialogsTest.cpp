// The engine's player selection with its name entry and deletion dialogs
// on the shipped data: the list with and without its click-here entry, the
// name rules, the automatic opening, a double click, scrolling, keys, and
// deleting a player with his files.
#include "MenuDialogsFixture.h"

#include "core/File.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/EnterNameDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "stage/CastMemberTextImage.h"

namespace menudialogs {
namespace {

// Drives the player selection with simulated clicks, keys and elapsed time, and reads the outcome
// from the list, the stored players and the menu's welcome line. A test opens the menu on a game
// file and a player file, then shows the list through the script. The name entry and the deletion
// question are fetched from the script once a click or the empty list has brought them up. The
// menu, its cast and the players are fixture state, so a test that needs a second start runs
// TearDown and SetUp in between. This player file, with Ann signed in, serves several of the
// tests.
const char* const kAnnAndBo = "[players]\r\nAnn=1\r\nBo=2\r\n[info]\r\nn=3\r\ncurplayer=Ann\r\n";

class PlayerDialogsTest : public MenuDialogsTest {
protected:
    // Opens the list for whatever variant the script holds at that moment, so a test sets the
    // variant first. The wait lets the dialog settle before anything is clicked by position. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value; a null
    // dialog would still reach the caller.
    PlayAsDialog* ShowPlayers()
    {
        script->ShowPlayAsDialog(script->GetGameVariant());
        RunFor(kSettleMs);
        PlayAsDialog* dialog = script->GetPlayAsDialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Presses a line of the list.
    void ClickLine(PlayAsDialog* dialog, int line)
    {
        DialogItem* list = dialog->GetListboxItem();
        ASSERT_NE(list, nullptr);
        const int y = dialog->GetY() + list->GetY() + (line - list->GetListBoxScrollPos()) * list->GetListBoxLineHeight() +
                      list->GetListBoxLineHeight() / 2;
        Click(dialog->GetX() + list->GetX() + 20, y);
    }
    // Builds a name entry directly, without the player list behind it, so the names it compares
    // against are the ones given here. The names are parted by bars, and location picks the
    // constructor that takes one more string.
    EnterNameDialog* NameEntry(const std::string& names = "Click here to add a new player|Anna", bool location = false)
    {
        std::vector<wstring16> list;
        // The bound is inclusive so that an empty last part counts too: "A|B" gives A and B, "A|"
        // gives A and an empty name, and an empty string gives one empty name. With no bar left,
        // the end of the string takes its place and the next start lies past it, which ends the
        // loop.
        for (size_t at = 0; at <= names.size();) {
            const size_t bar = std::min(names.find('|', at), names.size());
            list.push_back(Debug::S2WS(names.substr(at, bar - at)));
            at = bar + 1;
        }
        ConfigFile* cfg = Resources::GetCfg(u"CFG_ENTERNAME");
        auto* entry = location ? new EnterNameDialog(cfg, MenuCast(), 2, u"", list, u"", nullptr)
                               : new EnterNameDialog(cfg, MenuCast(), 2, u"", list, nullptr);
        entry->Init(cfg, u"dialog");
        entry->Show(0, 0, -1, -1, false, 200);
        RunFor(kSettleMs);
        return entry;
    }
};

TEST_F(PlayerDialogsTest, TheListWithAndWithoutItsClickHereEntry)
{
    Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
    PlayAsDialog* dialog = ShowPlayers();
    EXPECT_FALSE(dialog->UsesAddButton());
    EXPECT_EQ(dialog->GetNameList(), (std::vector<wstring16>{u"Click here to add a new player", u"Ann", u"Bo"}));
    // The click-here line is chosen: nothing to delete yet.
    ASSERT_NE(dialog->GetDeleteButton(), nullptr);
    EXPECT_TRUE(dialog->GetDeleteButton()->GetInactive());
    ClickLine(dialog, 2);
    EXPECT_FALSE(dialog->GetDeleteButton()->GetInactive());
    Shoot("-playas.bmp");
    TearDown();
    SetUp();

    // With the add button the players stand alone.
    const std::string path = dir.Path() + "/playas.cfg";
    testsupport::WriteFile(path, "[Defines]\nUSE_ADD_BUTTON=1\n[playerlist]\nfont=FONT18\ndim=200,100\n");
    Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
    ConfigFile cfg(Debug::S2WS(path));
    // The names are read straight after construction: the list is filled without Init or Show. The
    // configuration is a local, so the dialog is deleted before the scope ends.
    auto* own = new PlayAsDialog(Players(), &cfg, script.get(), MenuCast(), 1, framework.get(), nullptr, u"dialog");
    EXPECT_TRUE(own->UsesAddButton());
    EXPECT_EQ(own->GetNameList(), (std::vector<wstring16>{u"Ann", u"Bo"}));
    Cast::SafeDelete(MenuCast(), own);
}

TEST_F(PlayerDialogsTest, WithNoPlayerTheNameEntryOpensByItself)
{
    Open();
    PlayAsDialog* dialog = ShowPlayers();
    // The single entry is the click-here line.
    EXPECT_EQ(dialog->GetNameList().size(), 1u);
    RunFor(100);
    EXPECT_TRUE(dialog->AutoOpenDone());
    EnterNameDialog* entry = script->GetEnterNameDialog();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(MenuCast()->GetDialog(), entry);
    RunFor(kSettleMs);
    entry->SetTextInputString(u"Sorelle");
    Shoot("-entername.bmp");
}

// Blanks at either end go, so blanks alone are empty; a listed name in
// other capitals is in use; the limit is held to 1..12.
TEST_F(PlayerDialogsTest, NamesAreRefusedWithTheirReasonForTwoSeconds)
{
    Open();
    struct Row {
        const char16* typed;
        bool accepted;
        const char16* reason;
    };
    const Row rows[] = {
        {u"", false, u"Please write a name first."},
        {u"   ", false, u"Please write a name first."},
        {u"anna", false, u"That name is already in the list."},
        {u" ANNA ", false, u"That name is already in the list."},
        {u"Annabel", true, u""},
        {u" Bo ", true, u""},
    };
    EnterNameDialog* entry = NameEntry();
    EXPECT_EQ(entry->GetLimit(), 12);
    EXPECT_EQ(entry->GetInfoLine()->GetText(), u"") << "a new dialog shows an empty line";
    // The dialog is asked directly whether it may close, so it stays open and one entry serves all
    // rows. Names are compared whole: "Annabel" passes although "Anna" is listed, while " ANNA "
    // loses its blanks and then matches Anna.
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.typed));
        entry->SetTextInputString(row.typed);
        EXPECT_EQ(entry->ValidateCloseDialog(1), row.accepted);
        if (!row.accepted) {
            EXPECT_EQ(entry->GetInfoLine()->GetText(), row.reason);
            // Waits out the two seconds, so that a reason seen in the next row is that row's own.
            // The line then holds a single blank, not the empty text of a new dialog.
            RunFor(2100);
            EXPECT_EQ(entry->GetInfoLine()->GetText(), u" ");
        }
    }
    entry->SetTextInputString(u" Bo ");
    EXPECT_EQ(entry->GetTextInputString(), u"Bo");
    Shoot("-entername-refused.bmp");
}

TEST_F(PlayerDialogsTest, TheLimitAndTheLocationFollowTheirRules)
{
    Open();
    struct Row {
        const char* limit;
        int expected;
    };
    // A limit of 20 is cut to 12, a missing key and 0 both come up to 1, and 8 lies in the range
    // and stays.
    for (const Row& row : {Row{"limit=20\n", 12}, Row{"", 1}, Row{"limit=0\n", 1}, Row{"limit=8\n", 8}}) {
        const std::string path = dir.Path() + "/entername" + std::to_string(row.expected) + row.limit + ".cfg";
        testsupport::WriteFile(path, std::string("[textinput]\nfont=FONT18\ndim=200,30\n") + row.limit);
        ConfigFile cfg(Debug::S2WS(path));
        auto* entry = new EnterNameDialog(&cfg, MenuCast(), 2, u"", {}, nullptr);
        EXPECT_EQ(entry->GetLimit(), row.expected) << row.limit;
        Cast::SafeDelete(MenuCast(), entry);
        RunFor(20);
    }
    // A location of blanks is a location; an empty one is refused.
    const std::string path = dir.Path() + "/location.cfg";
    testsupport::WriteFile(path, "[textinput]\nlimit=10\nfont=FONT18\ndim=200,30\n[textinputlocation]\nfont=FONT18\n"
                                 "dim=200,30\npos=0,40\n[info]\nfont=FONT16\nwidth=300\n"
                                 "[text]\nlocationcannotbeempty=Please write where you are from.\n");
    ConfigFile cfg(Debug::S2WS(path));
    auto* location = new EnterNameDialog(&cfg, MenuCast(), 2, u"", {u"Anna"}, u"", nullptr);
    ASSERT_NE(location->GetLocationInput(), nullptr);
    // The name has to be valid first, so that the refusal can only come from the location. Unlike
    // the name, the location keeps its blanks, and two of them are enough.
    location->SetTextInputString(u"Bo");
    location->GetLocationInput()->SetText(u"");
    EXPECT_FALSE(location->ValidateCloseDialog(1));
    EXPECT_EQ(location->GetInfoLine()->GetText(), u"Please write where you are from.");
    location->GetLocationInput()->SetText(u"  ");
    EXPECT_TRUE(location->ValidateCloseDialog(1));
    Cast::SafeDelete(MenuCast(), location);
}

// A new name joins the list chosen; with a start waiting, the game starts
// with the new player at once.
TEST_F(PlayerDialogsTest, ANewNameWithAStartWaitingStartsTheGame)
{
    Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
    // Set before the list is shown, because ShowPlayers hands the variant over as it opens the
    // dialog. The same number is expected back as the one pressed start button.
    script->SetGameVariant(1);
    PlayAsDialog* dialog = ShowPlayers();
    ClickLine(dialog, 0);
    RunFor(kSettleMs);
    EnterNameDialog* entry = script->GetEnterNameDialog();
    ASSERT_NE(entry, nullptr);
    entry->SetTextInputString(u"Cato");
    ClickItem(entry, 1);
    RunFor(kSettleMs);
    // ContainsPlayer answers with a string, and an empty one means that the player is not there.
    EXPECT_NE(Players()->ContainsPlayer(u"Cato"), u"");
    EXPECT_EQ(dialog->GetNameList().back(), u"Cato");
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"Cato");
    EXPECT_EQ(script->clicks, std::vector<int>{1}) << "the waiting start button is pressed";
    EXPECT_GE(script->GetState(), MainMenuScript::kStartGame);
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Cato");
    EXPECT_EQ(MenuCast()->GetDialog(), nullptr);
}

// Two presses on one player within 500 ms play him; further apart they
// only choose him.
TEST_F(PlayerDialogsTest, ADoubleClickPlaysTheChosenPlayer)
{
    struct Row {
        unsigned apart;
        bool plays;
    };
    // The rows lie 100 ms to either side of the limit. The time is unsigned, so a row below 40
    // would wrap into a huge wait.
    for (const Row& row : {Row{400, true}, Row{600, false}}) {
        SCOPED_TRACE(row.apart);
        Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
        PlayAsDialog* dialog = ShowPlayers();
        ClickLine(dialog, 2);
        RunFor(row.apart - 40);
        ClickLine(dialog, 2);
        RunFor(kSettleMs);
        EXPECT_EQ(dialog->IsShown(), !row.plays);
        // Choosing a line does not sign the player in: after two slow presses on Bo the list is
        // still open and Ann is still current.
        EXPECT_EQ(Players()->GetCurrentPlayer(), row.plays ? u"Bo" : u"Ann");
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerDialogsTest, TheSliderAndTheKeysScrollTheList)
{
    std::string players = "[players]\r\n";
    for (int i = 0; i < 11; ++i) {
        players += "Player" + std::to_string(i) + "=" + std::to_string(i + 1) + "\r\n";
    }
    Open("[game]\r\nfullscreen=0\r\n", players);
    PlayAsDialog* dialog = ShowPlayers();
    DialogItem* list = dialog->GetListboxItem();
    const int entries = int(dialog->GetNameList().size());
    const int visible = list->GetListBoxNumLines();
    ASSERT_GT(entries, visible);
    const int most = entries - visible;
    // The slider counts from the bottom: 100 is the top of the list and 0 the last scroll
    // position. The division truncates, so with 12 entries and 7 in view, 5 positions remain and
    // the value 50 gives 5 * 50 / 100 = 2.
    for (int value : {100, 50, 0}) {
        dialog->SliderSet(50, value);
        EXPECT_EQ(list->GetListBoxScrollPos(), most * (100 - value) / 100) << value;
    }
    // Down on the last player keeps him.
    for (int i = 0; i < entries + 2; ++i) {
        Key(SDLK_DOWN);
    }
    EXPECT_EQ(list->GetListBoxIndex(), entries - 1);
    EXPECT_EQ(dialog->GetLastClickedIndex(), entries - 1);
    for (int i = 0; i < entries + 2; ++i) {
        Key(SDLK_UP);
    }
    EXPECT_EQ(list->GetListBoxIndex(), 0);
}

// Yes deletes the player and his files; the last one gone, the menu's line
// shows the welcome alone and nobody is signed in.
TEST_F(PlayerDialogsTest, DeletingAPlayerTakesHisFilesAfterYes)
{
    Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
    User("Bo.plr", "[game]\r\nx=1\r\n");
    PlayAsDialog* dialog = ShowPlayers();
    ClickLine(dialog, 2);
    ClickItem(dialog, 100);
    RunFor(kSettleMs);
    DeleteNameDialog* question = script->GetDeleteNameDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetQuestion(), u"Delete Bo?");
    Shoot("-deletename.bmp");
    ClickItem(question, 2);   // no
    RunFor(kSettleMs);
    EXPECT_NE(Players()->ContainsPlayer(u"Bo"), u"");
    EXPECT_EQ(MenuCast()->GetDialog(), dialog);
    EXPECT_FALSE(dialog->GetDeleteButton()->GetInactive());
    // After No the choice is still Bo, so the next press on the delete button needs no new click
    // on his line.
    EXPECT_EQ(dialog->GetListboxItem()->GetListBoxIndex(), 2);
    ClickItem(dialog, 100);
    RunFor(kSettleMs);
    // Makes sure the second question is really on top before it is answered. It is fetched from
    // the script again, not taken from the first pointer.
    ASSERT_EQ(MenuCast()->GetDialog(), script->GetDeleteNameDialog());
    ClickItem(script->GetDeleteNameDialog(), 1);
    RunFor(kSettleMs);
    EXPECT_EQ(Players()->ContainsPlayer(u"Bo"), u"");
    EXPECT_FALSE(testsupport::FileExists(AppData() + "Bo.plr"));
    EXPECT_EQ(dialog->GetNameList(), (std::vector<wstring16>{u"Click here to add a new player", u"Ann"}));
    // Ann was signed in all along, so deleting Bo leaves the welcome line alone.
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Ann");

    ClickLine(dialog, 1);
    ClickItem(dialog, 100);
    RunFor(kSettleMs);
    ClickItem(script->GetDeleteNameDialog(), 1);
    RunFor(kSettleMs);
    // Only the click-here line is left, which cannot be deleted, so the button goes inactive
    // again. The name has to be cleared in the framework as well as in the player list.
    EXPECT_EQ(dialog->GetNameList().size(), 1u);
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome,");
    EXPECT_TRUE(dialog->GetDeleteButton()->GetInactive());
    EXPECT_EQ(framework->GetPlayerName(), u"");
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"");
}

// The signed-in player deleted while another remains: the player list has
// nobody current any more, and the menu's line must not go on naming him.
TEST_F(PlayerDialogsTest, DeletingTheSignedInPlayerResetsTheMenusLine)
{
    Open("[game]\r\nfullscreen=0\r\n", kAnnAndBo);
    // Pins the starting point: without it, a line that never named Ann would pass the last check
    // too.
    ASSERT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome, Ann");
    PlayAsDialog* dialog = ShowPlayers();
    ClickLine(dialog, 1);
    ClickItem(dialog, 100);
    RunFor(kSettleMs);
    ClickItem(script->GetDeleteNameDialog(), 1);
    RunFor(kSettleMs);
    EXPECT_EQ(dialog->GetNameList(), (std::vector<wstring16>{u"Click here to add a new player", u"Bo"}));
    // Bo is not moved up to current player; he stays in the list until somebody chooses him.
    EXPECT_EQ(Players()->GetCurrentPlayer(), u"");
    EXPECT_EQ(script->GetPlayerNameText()->GetText(), u"Welcome,");
}

}  // namespace
}  // namespace menudialogs
