// The sign-in book over the main menu, as the shipped data builds it: the
// list, the name line and its filter, signing in by OK, Return, Cancel and
// a double click, the refusals, the full book, deleting players (the one
// signed in too), the order it saves and the names it reads back.
#include "SignInBookFixture.h"

#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogItem.h"
#include "stage/CastMemberButton.h"

using namespace signintest;

namespace {

using Config = SignInBookDialogConfigFile;

const char* const kAnnAndBob = "[players]\r\nAnn=1\r\nBob=2\r\n[info]\r\nn=3\r\ncurplayer=Ann\r\n";
// Six players, the book shows five: Fay is beyond its last row.
const char* const kSixPlayers =
    "[players]\r\nAnn=1\r\nBob=2\r\nCal=3\r\nDee=4\r\nEd=5\r\nFay=6\r\n[info]\r\nn=7\r\ncurplayer=Ann\r\n";

class SignInBook : public SignInBookTest {
protected:
    // The centre of row r and of a button, on the screen.
    int RowX() const { return ScreenX(Book()->GetLayout()->GetListPos().x + 20); }
    int RowY(int r) const
    {
        const SignInBookDialogConfigFile* layout = Book()->GetLayout();
        return ScreenY(layout->GetListPos().y + r * layout->GetListItemDim().h + layout->GetListItemDim().h / 2);
    }
    void ClickButton(int id)
    {
        CastMemberButton* button = Book()->GetButton(id);
        ASSERT_NE(button, nullptr);
        Click(ScreenX(button->GetX() + button->GetW() / 2), ScreenY(button->GetY() + button->GetH() / 2));
    }
    // The waiting message box is answered with its Enter or Esc key once it
    // has grown to its size.
    void Answer(SDLKey key)
    {
        Frames(40);
        Key(key);
        Frames(20);
    }
    // The book closes and hands over to the game screen.
    void LetItClose() { Frames(40); }
    const wstring16& Current() const { return Players()->GetCurrentPlayer(); }
    std::vector<wstring16> Listed() const { return Players()->GetSortedPlayers(); }
    bool UserFileExists(const std::string& name) const { return testsupport::FileExists(UserFolder() + name); }
    // One row of the screen's pixels as the last frame left them.
    std::vector<Uint32> ScreenRow(int y) const
    {
        std::vector<Uint32> row(size_t(screen->w));
        const auto* pixels = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < screen->w; ++x)
            row[size_t(x)] = reinterpret_cast<const Uint32*>(pixels)[x];
        return row;
    }
};

}  // namespace

// A first start: nobody is listed, the name line has the focus, neither OK
// nor Esc gets past "NameRequired"; a typed name and Return add him, sign
// him in and hand over to the menu.
TEST_F(SignInBook, FirstStartWithNoPlayers)
{
    Start("");
    SignInBookDialog* book = Open();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsVisible());
    EXPECT_EQ(book->GetAlpha(), 255);
    EXPECT_TRUE(RowNames().empty());
    EXPECT_EQ(book->GetSelectedRow(), -1);
    EXPECT_TRUE(book->GetNameInput()->HasFocus());
    EXPECT_FALSE(book->GetCheckmark()->IsVisible());

    for (SDLKey key : {SDLK_RETURN, SDLK_ESCAPE}) {
        Key(key);
        EXPECT_EQ(book->GetMessageCode(), Config::kNameRequired) << key;
        ASSERT_NE(book->GetMessageBox(), nullptr);
        EXPECT_EQ(book->GetMessageBox()->GetItemByID(21)->GetText(), u"Please write your name first.");
        EXPECT_FALSE(book->IsTakingInput());
        Answer(SDLK_RETURN);
        EXPECT_TRUE(book->IsTakingInput()) << key;
    }

    Type("Ann");
    EXPECT_EQ(book->GetNameInput()->GetText(), u"Ann");
    EXPECT_TRUE(book->GetCheckmark()->IsVisible());
    EXPECT_EQ(book->GetCheckmark()->GetX(), book->GetLayout()->GetNewGuestX());
    Key(SDLK_RETURN);
    EXPECT_EQ(book->GetMessageCode(), -1);
    EXPECT_FALSE(book->IsTakingInput());
    EXPECT_EQ(Listed(), std::vector<wstring16>{u"Ann"});
    EXPECT_EQ(Current(), u"Ann");
    EXPECT_EQ(game->GetPlayerFileName(), u"");   // bound when the book hands over
    LetItClose();
    EXPECT_FALSE(book->IsVisible());
    EXPECT_EQ(script->reloads, std::vector<bool>{false});
    EXPECT_EQ(game->GetPlayerName(), u"Ann");
    EXPECT_EQ(game->GetPlayerFileName(), u"Ann.plr");
    EXPECT_NE(PlayerList().find("Ann=1"), std::string::npos) << PlayerList();
}

// Typing while a row is chosen moves the mark to the name line and leaves
// Delete and Cancel off; emptying the line chooses row 0 again.
TEST_F(SignInBook, TypingWithARowSelectedChoosesTheNameLine)
{
    Start(kAnnAndBob);
    SignInBookDialog* book = Open();
    EXPECT_EQ(RowNames(), (std::vector<wstring16>{u"Ann", u"Bob"}));
    Click(RowX(), RowY(1));
    EXPECT_EQ(book->GetSelectedRow(), 1);
    EXPECT_EQ(book->GetCheckmark()->GetX(), book->GetLayout()->GetGuestListX());
    EXPECT_FALSE(book->GetNameInput()->HasFocus());
    EXPECT_TRUE(book->GetButton(SignInBookDialog::kDeleteButtonId)->GetEnabled());

    Type("C");
    EXPECT_TRUE(book->GetNameInput()->HasFocus());
    EXPECT_EQ(book->GetNameInput()->GetText(), u"C");
    EXPECT_EQ(book->GetSelectedRow(), -1);
    EXPECT_EQ(book->GetCheckmark()->GetX(), book->GetLayout()->GetNewGuestX());
    EXPECT_FALSE(book->GetButton(SignInBookDialog::kDeleteButtonId)->GetEnabled());
    EXPECT_TRUE(book->GetButton(SignInBookDialog::kCancelButtonId)->GetEnabled()) << "Cancel can close the book";

    Key(SDLK_BACKSPACE);
    EXPECT_EQ(book->GetNameInput()->GetText(), u"");
    EXPECT_EQ(book->GetSelectedRow(), 0);
    EXPECT_EQ(book->GetCheckmark()->GetX(), book->GetLayout()->GetGuestListX());
    EXPECT_TRUE(book->GetButton(SignInBookDialog::kCancelButtonId)->GetEnabled());
}

// Only letters, digits, "_" and "-" reach the name, at most ten of them:
// no blank, no path or format character.
TEST_F(SignInBook, TheNameLineTakesTenOfItsCharacters)
{
    Start("");
    SignInBookDialog* book = Open();
    Type("Ann Lee!x./_-:1\\2345");
    EXPECT_EQ(book->GetNameInput()->GetText(), u"AnnLeex_-1");
}

// Each refusal is its own message, and nothing is added.
TEST_F(SignInBook, RefusedNamesEachHaveTheirMessage)
{
    struct Row {
        const char* players;
        const char* typed;
        int message;
        const char16* caption;
    };
    const Row rows[] = {
        {kAnnAndBob, "ann", Config::kNameInUse, u"ann is already in the guest book."},
        {kSixPlayers, "FAY", Config::kNameInUse, u"FAY is already in the guest book."},
        {kSixPlayers, "Gus", Config::kDeleteLastPlayer, u"The guest book is full. Remove Ed to make room?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        Start(row.players);
        SignInBookDialog* book = Open();
        const std::vector<wstring16> before = Listed();
        Type(row.typed);
        Key(SDLK_RETURN);
        EXPECT_EQ(book->GetMessageCode(), row.message);
        ASSERT_NE(book->GetMessageBox(), nullptr);
        EXPECT_EQ(book->GetMessageBox()->GetItemByID(21)->GetText(), row.caption);
        Answer(SDLK_ESCAPE);
        EXPECT_TRUE(book->IsTakingInput());
        EXPECT_TRUE(book->IsVisible());
        EXPECT_EQ(Listed(), before);
        TearDown();
        SetUp();
    }
}

// With the book full, yes deletes the last row's player and his files and
// adds the new name first; the player beyond the rows shown stays listed.
TEST_F(SignInBook, AFullBookMakesRoomForTheNewName)
{
    Start(kSixPlayers);
    for (const char* file : {"Ed.plr", "Ed.plre", "Ed.plrb", "Ed.plreb", "Dee.plr"})
        WriteUserFile(file, "[game]\r\nshowhints=0\r\n");
    SignInBookDialog* book = Open();
    EXPECT_EQ(RowNames(), (std::vector<wstring16>{u"Ann", u"Bob", u"Cal", u"Dee", u"Ed"}));
    Type("Gus");
    Key(SDLK_RETURN);
    ASSERT_EQ(book->GetMessageCode(), Config::kDeleteLastPlayer);
    Answer(SDLK_RETURN);
    LetItClose();
    EXPECT_EQ(Listed(), (std::vector<wstring16>{u"Gus", u"Ann", u"Bob", u"Cal", u"Dee", u"Fay"}));
    EXPECT_EQ(Current(), u"Gus");
    for (const char* file : {"Ed.plr", "Ed.plre", "Ed.plrb", "Ed.plreb"})
        EXPECT_FALSE(UserFileExists(file)) << file;
    EXPECT_TRUE(UserFileExists("Dee.plr"));
    EXPECT_EQ(script->reloads, std::vector<bool>{false});

    // The next opening lists him first and chooses him.
    script->ShowPlayAsDialog(1);
    Frames(40);
    EXPECT_EQ(RowNames(), (std::vector<wstring16>{u"Gus", u"Ann", u"Bob", u"Cal", u"Dee"}));
    EXPECT_EQ(Book()->GetSelectedRow(), 0);
}

// Two presses on a row within 350 ms sign that player in; presses further
// apart only choose the row.
TEST_F(SignInBook, ADoubleClickSignsTheRowsPlayerIn)
{
    Start(kSixPlayers);
    SignInBookDialog* book = Open();
    Click(RowX(), RowY(2));
    Frames(22);
    Click(RowX(), RowY(2));
    EXPECT_TRUE(book->IsTakingInput()) << "presses 400 ms apart";
    EXPECT_EQ(book->GetSelectedRow(), 2);
    Click(RowX(), RowY(3));
    EXPECT_TRUE(book->IsTakingInput()) << "a press on another row";
    Click(RowX(), RowY(3));
    EXPECT_FALSE(book->IsTakingInput());
    EXPECT_EQ(Current(), u"Dee");
    EXPECT_EQ(Listed(), (std::vector<wstring16>{u"Dee", u"Ann", u"Bob", u"Cal", u"Ed", u"Fay"}));
}

// Cancel signs in the first row's player, whichever row is chosen, and
// saves no order; Cancel with only a new name closes the book quietly.
TEST_F(SignInBook, CancelSignsInTheFirstRowsPlayer)
{
    Start("[players]\r\nAnn=1\r\nBob=2\r\n[info]\r\nn=3\r\n");
    SignInBookDialog* book = Open();
    Click(RowX(), RowY(1));
    ClickButton(SignInBookDialog::kCancelButtonId);
    EXPECT_FALSE(book->IsTakingInput());
    EXPECT_EQ(Current(), u"Ann");
    EXPECT_EQ(Listed(), (std::vector<wstring16>{u"Ann", u"Bob"}));
    LetItClose();
    EXPECT_EQ(script->reloads, std::vector<bool>{true});

    // With nobody listed, Cancel closes once a name is typed, adding and
    // signing in nobody.
    TearDown();
    SetUp();
    Start("");
    book = Open();
    Type("Zed");
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(book->IsTakingInput());
    LetItClose();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Current(), u"");
    EXPECT_EQ(script->reloads, std::vector<bool>{true});
}

// A sign-in book whose animation is damaged (emptied, or cut short before
// the state that hands the screen back) is shown at once and closes at
// once: before, it stayed hidden, or closed without ever handing over, and
// the menu waited for it for ever.
TEST_F(SignInBook, ABookWhoseAnimationIsDamagedOpensAndClosesWithoutIt)
{
    const std::string whole = testsupport::ReadFile("cfg/anims/signinbook.cfg");
    const struct {
        const char* damage;
        std::string text;
    } rows[] = {{"emptied", ""}, {"cut short", whole.substr(0, whole.find("[State101]"))}};
    for (const auto& row : rows) {
        Start(kAnnAndBob);
        WriteUserFile("signinbook.cfg", row.text);
        // The registry owns it from here on, as the files it reads itself.
        Resources::RegisterCfg(new ConfigFile(File::FromNative(UserFolder() + "signinbook.cfg")), u"CFG_SIGN_IN_BOOK");
        SignInBookDialog* book = Open();
        ASSERT_NE(book, nullptr) << row.damage;
        EXPECT_TRUE(book->IsVisible()) << row.damage;
        EXPECT_TRUE(book->IsTakingInput()) << row.damage;
        Key(SDLK_ESCAPE);
        LetItClose();
        EXPECT_FALSE(book->IsVisible()) << row.damage;
        EXPECT_EQ(script->reloads, std::vector<bool>{true}) << row.damage;
        EXPECT_EQ(Current(), u"Ann") << row.damage;
        TearDown();
        SetUp();
    }
}

// Deleting the signed-in player signs him out: his open file is not
// written again after his files went, and the book chooses row 0.
TEST_F(SignInBook, DeletingTheSignedInPlayerSignsHimOut)
{
    for (const char* file : {"Ann.plr", "Ann.plrb"})
        WriteUserFile(file, "[game]\r\nshowhints=1\r\n");
    Start(kAnnAndBob);
    ASSERT_NE(script->GetPlayerFile(), nullptr);
    script->GetPlayerFile()->Write(u"game", u"showhints", 0);
    SignInBookDialog* book = Open();
    ASSERT_EQ(book->GetSelectedRow(), 0);
    ClickButton(SignInBookDialog::kDeleteButtonId);
    ASSERT_EQ(book->GetMessageCode(), Config::kDeletePlayer);
    EXPECT_EQ(book->GetMessageBox()->GetItemByID(21)->GetText(), u"Remove Ann from the guest book?");
    Answer(SDLK_RETURN);
    EXPECT_EQ(RowNames(), std::vector<wstring16>{u"Bob"});
    EXPECT_EQ(book->GetSelectedRow(), 0);
    EXPECT_EQ(Listed(), std::vector<wstring16>{u"Bob"});
    EXPECT_EQ(Current(), u"");
    EXPECT_EQ(script->GetPlayerFile(), nullptr);
    EXPECT_EQ(game->GetPlayerName(), u"");
    EXPECT_EQ(game->GetPlayerFileName(), u"");
    EXPECT_EQ(PlayerList().find("curplayer"), std::string::npos) << PlayerList();
    script.reset();
    for (const char* file : {"Ann.plr", "Ann.plrb", "Ann.plre"})
        EXPECT_FALSE(UserFileExists(file)) << file;
}

// While the question is open the book takes nothing: a row pressed then
// does not become the one the answer deletes. A box the game closes
// without an answer leaves the book free again.
TEST_F(SignInBook, TheAnswerDeletesThePlayerTheQuestionNamed)
{
    Start(kAnnAndBob);
    SignInBookDialog* book = Open();
    Click(RowX(), RowY(1));
    ClickButton(SignInBookDialog::kDeleteButtonId);
    ASSERT_EQ(book->GetMessageCode(), Config::kDeletePlayer);
    Frames(40);
    Click(RowX(), RowY(0));
    EXPECT_EQ(book->GetSelectedRow(), 1);
    Answer(SDLK_RETURN);
    EXPECT_EQ(Listed(), std::vector<wstring16>{u"Ann"});
    EXPECT_EQ(Current(), u"Ann");

    ClickButton(SignInBookDialog::kDeleteButtonId);
    ASSERT_EQ(book->GetMessageCode(), Config::kDeletePlayer);
    Frames(40);
    book->GetMessageBox()->DetachDialog();
    Frames(20);
    EXPECT_TRUE(book->IsTakingInput());
    EXPECT_EQ(Listed(), std::vector<wstring16>{u"Ann"});
}

// Names and places the list once accepted read back as they were stored,
// through the game's own start: nothing is taken for a display text, a
// define or a random number, and the player is resumed.
TEST_F(SignInBook, StoredNamesReadBackAfterARestart)
{
    const char16* const names[] = {u"(Bob)", u"<Bob>", u"Ann[1,9]", u"Hall <B> [1,9]"};
    for (const char16* name : names) {
        SCOPED_TRACE(Debug::WS2S(name));
        {
            std::filesystem::remove_all(UserFolder());
            std::filesystem::create_directories(UserFolder());
            ConfigFilePlayers players(File::FromNative(UserFolder() + "players.cfg"));
            ASSERT_TRUE(players.AddPlayer(name));
            ASSERT_TRUE(players.SetCurrentPlayer(name));
            ASSERT_TRUE(players.AddLocation(name, wstring16(u"(Marrowby) <") + name + u">"));
        }
        StartAsIs();
        EXPECT_EQ(Current(), name);
        EXPECT_EQ(game->GetPlayerName(), name);
        EXPECT_EQ(Players()->GetCurrentLocation(), wstring16(u"(Marrowby) <") + name + u">");
        Open();
        EXPECT_EQ(RowNames(), std::vector<wstring16>{name});
        TearDown();
        SetUp();
    }
}

TEST(SignInBookCaption, ThePlaceholderIsReplacedNotFormatted)
{
    struct Row {
        const char16* caption;
        const char16* name;
        const char16* shown;
    };
    const Row rows[] = {
        {u"Remove %s from the guest book?", u"Ann", u"Remove Ann from the guest book?"},
        {u"%ls is here.", u"Ann", u"Ann is here."},
        {u"100% sure, %s? %d %n", u"Ann", u"100% sure, Ann? %d %n"},
        {u"No name here.", u"Ann", u"No name here."},
        {u"%s and %s", u"%s", u"%s and %s"},
        {u"Please write your name first.", u"", u"Please write your name first."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignInBookDialog::FormatCaption(row.caption, row.name), row.shown) << Debug::WS2S(row.caption);
}

TEST(SignInBookRows, APressFindsItsRowAndRowsWithoutHeightTakeNone)
{
    struct Row {
        int x, y;
        Dimension size;
        int rows;
        int expected;
    };
    const Pt pos(50, 96);
    const Row rows[] = {
        {50, 96, Dimension(204, 30), 5, 0},     // the corner of row 0
        {254, 125, Dimension(204, 30), 5, 0},   // the far edge of row 0
        {60, 126, Dimension(204, 30), 5, 1},
        {60, 245, Dimension(204, 30), 5, 4},
        {60, 246, Dimension(204, 30), 5, -1},   // the list's lower edge
        {60, 150, Dimension(204, 30), 1, -1},   // below the only row
        {49, 100, Dimension(204, 30), 5, -1},
        {255, 100, Dimension(204, 30), 5, -1},
        {60, 95, Dimension(204, 30), 5, -1},
        {60, 96, Dimension(204, 0), 5, -1},     // no height: no row
        {60, 96, Dimension(204, 30), 0, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignInBookDialog::RowAt(row.x, row.y, pos, row.size, row.rows), row.expected)
            << row.x << "," << row.y << " h " << row.size.h << " rows " << row.rows;
}

// The question about a player stands over the book even when the book rose
// to the top of its cast (a press on it may start a drag); No, Esc and a
// press beside the box each keep the player and leave the book answering,
// and Yes then deletes him.
TEST_F(SignInBook, TheDeleteQuestionIsDrawnOverTheBookAndOnlyYesDeletes)
{
    enum class Answer { kNo, kEsc, kBeside };
    for (Answer answer : {Answer::kNo, Answer::kEsc, Answer::kBeside}) {
        SCOPED_TRACE(int(answer));
        Start(kAnnAndBob);
        SignInBookDialog* book = Open();
        book->SetPriority(0, false);
        const std::vector<Uint32> before = ScreenRow(300);
        ClickButton(SignInBookDialog::kDeleteButtonId);
        Frames(40);
        CastMemberDialogResizable* box = book->GetMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_LT(box->GetPriority(), book->GetPriority());
        EXPECT_EQ(box->GetItemByID(21)->GetText(), u"Remove Ann from the guest book?");
        // The screen across the box's middle shows the box, not the book.
        ASSERT_LT(box->GetY(), 300);
        ASSERT_GT(box->GetY() + box->GetH(), 300);
        const std::vector<Uint32> after = ScreenRow(300);
        int changed = 0;
        for (int x = box->GetX(); x < box->GetX() + box->GetW(); ++x)
            changed += before[size_t(x)] != after[size_t(x)];
        EXPECT_GT(changed, box->GetW() / 2);
        switch (answer) {
        case Answer::kNo: {
            DialogItem* no = box->GetItemByID(2);
            ASSERT_NE(no, nullptr);
            Click(box->GetX() + no->GetX() + no->GetW() / 2, box->GetY() + no->GetY() + no->GetH() / 2);
            break;
        }
        case Answer::kEsc: Key(SDLK_ESCAPE); break;
        case Answer::kBeside: Click(20, 20); break;
        }
        Frames(40);
        EXPECT_EQ(Listed(), (std::vector<wstring16>{u"Ann", u"Bob"}));
        EXPECT_TRUE(book->IsTakingInput());
        EXPECT_EQ(book->GetMessageCode(), -1);
        // The book answers again: Delete asks once more, and Yes deletes.
        ClickButton(SignInBookDialog::kDeleteButtonId);
        ASSERT_EQ(book->GetMessageCode(), Config::kDeletePlayer);
        Frames(40);
        box = book->GetMessageBox();
        DialogItem* yes = box->GetItemByID(1);
        ASSERT_NE(yes, nullptr);
        Click(box->GetX() + yes->GetX() + yes->GetW() / 2, box->GetY() + yes->GetY() + yes->GetH() / 2);
        Frames(40);
        EXPECT_EQ(Listed(), std::vector<wstring16>{u"Bob"});
        TearDown();
        SetUp();
    }
}

// A name standing in the line leaves Cancel usable: its button and Esc
// close the book, whoever is listed.
TEST_F(SignInBook, WithANameInTheLineCancelAndEscLeave)
{
    for (bool button : {true, false}) {
        SCOPED_TRACE(button);
        Start(kAnnAndBob);
        SignInBookDialog* book = Open();
        Type("Cy");
        ASSERT_TRUE(book->GetButton(SignInBookDialog::kCancelButtonId)->GetEnabled());
        if (button)
            ClickButton(SignInBookDialog::kCancelButtonId);
        else
            Key(SDLK_ESCAPE);
        EXPECT_FALSE(book->IsTakingInput());
        LetItClose();
        EXPECT_EQ(Current(), u"Ann");
        EXPECT_EQ(Listed(), (std::vector<wstring16>{u"Ann", u"Bob"}));
        TearDown();
        SetUp();
    }
}
