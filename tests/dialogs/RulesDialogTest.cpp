// The rules book: its pages from the configuration, the buttons that turn
// them for one page and for three, the picture's frame per page, the
// shadow depth of the texts, the books the data may get wrong, and the
// shipped book.
#include "MenuDialogsFixture.h"

#include "dialogs/RulesDialog.h"

namespace menudialogs {
namespace {

// Shows rules books made from generated configuration text, turns their pages by clicking, and
// compares title, rule, picture frame and buttons after a turn. Book writes the text, ShowBook
// turns it into a settled dialog, and Expect checks a whole page at once. Item 1 is done, 3 is
// next and 4 is previous. The fixture holds one configuration at a time, so a test that shows a
// second book deletes the first one before it calls ShowBook again. The last test takes the
// shipped book from the script instead.
class RulesTest : public MenuDialogsTest {
protected:
    RulesDialog* ShowBook(const std::string& text)
    {
        const std::string path = dir.Path() + "/rules.cfg";
        testsupport::WriteFile(path, text);
        _cfg = std::make_unique<ConfigFile>(Debug::S2WS(path));
        auto* book = new RulesDialog(_cfg.get(), MenuCast(), 5, nullptr);
        book->Init(_cfg.get(), u"dialog");
        book->Show(0, 0, -1, -1, false, 200);
        RunFor(kSettleMs);
        return book;
    }
    // Writes a book with numbered pages, so that page 2 reads "Title 2" and "Rule 2" and a wrong
    // page shows at once. The extra text goes last because it may name a section again: its keys
    // add to the earlier ones or replace them.
    static std::string Book(int pages, const std::string& more = "")
    {
        std::string text =
            "[dialog]\ncontrols=list\nminsize=480,432\n[list]\na=bg\n"
            "[bg]\ntype=background\nimg=img_dialogtiles\ntilecols=3\ntilerows=3\nheaderheight=0\n"
            "[background]\npages=" + std::to_string(pages) + "\nrulesimg=img_rules\nrulesimgspos=90,70\n"
            "[title]\npos=24,26\nwidth=432\njustify=2\nfont=FONT24\n"
            "[text]\npos=40,240\ndim=400,100\njustify=2\nfont=FONT16\n"
            "[prevbutton]\nimg=img_btn_prev\npos=40,360\n[donebutton]\nimg=img_btn_done\npos=180,360\n"
            "[nextbutton]\nimg=img_btn_next\npos=320,360\n";
        for (int page = 1; page <= pages; ++page) {
            text += "[page" + std::to_string(page) + "]\ntitle=Title " + std::to_string(page) + "\nrule=Rule " +
                    std::to_string(page) + "\n";
        }
        return text + more;
    }
    // A button that is missing counts as inactive here, so a test that cares about the difference
    // looks the item up itself.
    static bool Active(RulesDialog* book, int id)
    {
        DialogItem* item = book->GetItemByID(id);
        return item && !item->GetInactive();
    }
    void Expect(RulesDialog* book, int page, bool prev, bool next)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(book->GetCurrentPage(), page);
        EXPECT_EQ(book->GetTitleItem()->GetText(), u"Title " + Debug::S2WS(std::to_string(page)));
        EXPECT_EQ(book->GetRuleItem()->GetText(), u"Rule " + Debug::S2WS(std::to_string(page)));
        // Pages count from 1 and frames from 0: page 3 shows frame 2.
        EXPECT_EQ(book->GetPictureItem()->GetFrame(), page - 1);
        EXPECT_EQ(Active(book, 4), prev);
        EXPECT_EQ(Active(book, 3), next);
    }

    std::unique_ptr<ConfigFile> _cfg;
};

TEST_F(RulesTest, AOnePageBookHasOnlyItsDoneButton)
{
    Open();
    RulesDialog* book = ShowBook(Book(1));
    EXPECT_EQ(book->GetPageCount(), 1);
    // The configuration still describes both turning buttons; it is the page count of 1 that keeps
    // them out of the book.
    EXPECT_EQ(book->GetItemByID(3), nullptr);
    EXPECT_EQ(book->GetItemByID(4), nullptr);
    ASSERT_NE(book->GetItemByID(1), nullptr);
    ASSERT_NE(book->GetPictureItem(), nullptr);
    EXPECT_EQ(book->GetPictureItem()->GetFrames(), 1);
    EXPECT_EQ(book->GetTitleItem()->GetText(), u"Title 1");
}

TEST_F(RulesTest, ThreePagesTurnBothWaysWithTheirButtons)
{
    Open();
    RulesDialog* book = ShowBook(Book(3));
    // The frame count follows the number of pages, not the image: the same picture gave one frame
    // in the book of one page.
    EXPECT_EQ(book->GetPictureItem()->GetFrames(), 3);
    Expect(book, 1, false, true);
    ClickItem(book, 3);
    Expect(book, 2, true, true);
    ClickItem(book, 3);
    Expect(book, 3, true, false);
    ClickItem(book, 3);   // inactive: nothing
    Expect(book, 3, true, false);
    ClickItem(book, 4);
    Expect(book, 2, true, true);
    ClickItem(book, 4);
    // The first of these two clicks reaches page 1, where the button goes inactive, and the second
    // does nothing.
    ClickItem(book, 4);
    Expect(book, 1, false, true);
    // Moves off the first page, so that the page read after closing shows that the book does not
    // go back to its start.
    ClickItem(book, 3);
    // Done closes the book where it was.
    ClickItem(book, 1);
    RunFor(kSettleMs);
    EXPECT_FALSE(book->IsShown());
    EXPECT_EQ(book->GetCurrentPage(), 2);
    Cast::SafeDelete(MenuCast(), book);
}

TEST_F(RulesTest, TheTextsShadowDepthComesFromTheConfiguration)
{
    struct Row {
        const char* keys;
        int title, rule;
    };
    // Without the keys both depths are 1. The second row gives title and rule different values, so
    // that mixing up the two sections would show.
    for (const Row& row : {Row{"", 1, 1}, Row{"[title]\ntextshadowdepth=0\n[text]\ntextshadowdepth=3\n", 0, 3}}) {
        SCOPED_TRACE(row.keys);
        Open();
        RulesDialog* book = ShowBook(Book(2, row.keys));
        EXPECT_EQ(book->GetTitleItem()->GetShadowDepth(), row.title);
        EXPECT_EQ(book->GetRuleItem()->GetShadowDepth(), row.rule);
        TearDown();
        SetUp();
    }
}

// A book the data gets wrong still shows and turns: no pages reads as one,
// a picture that is not there leaves the pages without one, an empty rule
// shows a blank.
TEST_F(RulesTest, ABookWithBadDataStillShows)
{
    Open();
    RulesDialog* none = ShowBook(Book(0));
    EXPECT_EQ(none->GetPageCount(), 1);
    EXPECT_EQ(none->GetTitles().size(), 1u);
    ASSERT_NE(none->GetTitleItem(), nullptr);
    // Has to come before the next ShowBook, which replaces the configuration this book was made
    // from.
    Cast::SafeDelete(MenuCast(), none);
    RunFor(20);

    std::string noPicture = Book(2);
    // The 18 is the length of the text searched for, so the two change together.
    noPicture.replace(noPicture.find("rulesimg=img_rules"), 18, "rulesimg=img_nothing");
    // Names page 1 a second time, and the later empty rule wins over "Rule 1". Page 2 keeps its
    // own, which the turn below checks, along with turning when there is no picture to move.
    noPicture += "[page1]\nrule=\n";
    RulesDialog* book = ShowBook(noPicture);
    EXPECT_EQ(book->GetPictureItem(), nullptr);
    ASSERT_NE(book->GetRuleItem(), nullptr);
    EXPECT_EQ(book->GetRuleItem()->GetText(), u" ");
    ClickItem(book, 3);
    EXPECT_EQ(book->GetCurrentPage(), 2);
    EXPECT_EQ(book->GetRuleItem()->GetText(), u"Rule 2");
}

TEST_F(RulesTest, TheShippedBookHasItsSevenPagesInsideItsFace)
{
    Open();
    script->ShowRules();
    RunFor(kSettleMs);
    RulesDialog* book = script->GetRulesDialog();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageCount(), 7);
    ASSERT_NE(book->GetPictureItem(), nullptr);
    EXPECT_EQ(book->GetPictureItem()->GetFrameWidth(), 300);
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(book->GetTitles()[size_t(page - 1)].empty());
        EXPECT_NE(book->GetRules()[size_t(page - 1)], u"0");
        EXPECT_EQ(book->GetPictureItem()->GetFrame(), page - 1);
        for (DialogItem* item : book->GetItems()) {
            EXPECT_GE(item->GetX(), 0);
            // A text can be wider than its item, so the larger width counts: an item at 24 with a
            // width of 10 and a text of 300 reaches 324.
            EXPECT_LE(item->GetX() + std::max(item->GetW(), item->GetTextSize().w), book->GetW());
            EXPECT_LE(item->GetY() + item->GetH(), book->GetH());
        }
        Shoot("-rules" + std::to_string(page) + ".bmp");
        // On page 7 the button is inactive, so the last click leaves the book where it is.
        ClickItem(book, 3);
    }
    EXPECT_EQ(book->GetCurrentPage(), 7);
}

}  // namespace
}  // namespace menudialogs
