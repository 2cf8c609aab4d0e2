// The engine's own dialogs as the game ships them: the message boxes and
// the in-game menu laid out from the game folder's configurations, art and
// fonts, in the game's alpha-blended mode. Every box has its face, its
// title, its buttons and its keys, fits the screen and keeps every item
// inside its face; both menus hang from under the menu tab. With
// DIALOG_SCENE_SHOT set to a file stem the screen is saved as
// <stem>-messagebox.bmp, <stem>-losedialog.bmp, <stem>-menu.bmp,
// <stem>-treemenu.bmp and <stem>-fields.bmp (a name field, a list with its
// arrows and slider, and a setting's slider on the shipped art) to be
// looked at.
#include "ShippedDataFixture.h"

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/File.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/DialogItem.h"
#include "dialogs/MenuDialog.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace dialogtest {
namespace {

const char16* const kBoxes[] = {u"restartboard", u"returntofamilytree", u"returntomainmenu", u"quitconfirmation",
                                u"losedialog"};
// The menu tab's lower edge (CFG_ORBEL [menubutton]: 40 high at the top).
constexpr int kMenuTabBottom = 40;

class ShippedDialogsTest : public ShippedDataTest {
protected:
    // Every item within the face, nothing cut at its edges.
    static void ExpectItemsInside(CastMemberDialogResizable* dialog)
    {
        for (DialogItem* item : dialog->GetItems()) {
            SCOPED_TRACE(testing::Message() << "item " << item->GetID() << " " << Narrow(item->GetText()));
            const int w = item->GetType() == 1 ? item->GetTextSize().w + item->GetOffsetX() : item->GetW();
            EXPECT_GE(item->GetX(), 0);
            EXPECT_GE(item->GetY(), 0);
            EXPECT_LE(item->GetX() + w, dialog->GetW());
            EXPECT_LE(item->GetY() + item->GetH(), dialog->GetH());
        }
    }
    static void ExpectOnScreen(CastMemberDialog* dialog)
    {
        EXPECT_GE(dialog->GetX(), 0);
        EXPECT_GE(dialog->GetY(), 0);
        EXPECT_LE(dialog->GetX() + dialog->GetW(), 800);
        EXPECT_LE(dialog->GetY() + dialog->GetH(), 600);
    }
};

TEST_F(ShippedDialogsTest, MessageBoxesHaveTheirPartsAndFit)
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_MESSAGEBOX");
    ASSERT_NE(cfg, nullptr);
    for (const char16* section : kBoxes) {
        SCOPED_TRACE(Narrow(section));
        auto* box = new CastMemberDialogResizable(cfg, &MainCast(), 101, nullptr);
        box->Init(cfg, section);
        ASSERT_NE(box->GetBackgroundControl(), nullptr);
        ASSERT_NE(box->GetFaceImage(), nullptr);
        EXPECT_NE(box->GetBackgroundControl()->GetImage(), nullptr);
        // The title goes into item 21 as the game puts it there.
        DialogItem* title = box->GetItemByID(21);
        ASSERT_NE(title, nullptr);
        title->SetText(cfg->Value(section, u"title", u""));
        EXPECT_FALSE(title->GetText().empty());
        DialogItem* yes = box->GetItemByID(1);
        DialogItem* no = box->GetItemByID(2);
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(box->GetEnterKeyItem(), yes);
        EXPECT_EQ(box->GetEscKeyItem(), no);
        ASSERT_GE(box->GetTextItemCount(), 1);
        // The text sits between the title and the buttons.
        const DialogItem* first = box->GetTextItem(0);
        const DialogItem* last = box->GetTextItem(box->GetTextItemCount() - 1);
        EXPECT_GE(first->GetY(), title->GetY() + title->GetH());
        EXPECT_LE(last->GetY() + last->GetH(), yes->GetY());
        EXPECT_GT(no->GetX(), yes->GetX() + yes->GetW());
        ExpectItemsInside(box);
        ExpectOnScreen(box);
        Cast::SafeDelete(&MainCast(), box);
    }
    RunTo(_now + 20);

    auto* box = new CastMemberDialogResizable(cfg, &MainCast(), 102, nullptr);
    box->Init(cfg, u"quitconfirmation");
    box->GetItemByID(21)->SetText(cfg->Value(u"quitconfirmation", u"title", u""));
    box->Show(0, 0, -1, -1, false, 200);
    ASSERT_TRUE(box->IsShown());
    RunTo(_now + 400);
    Shoot("-messagebox.bmp");
    // The parchment shows in the middle of the box, over the menu backdrop.
    const Color middle = stagetest::PixelAt(screen, box->GetX() + box->GetW() / 2, box->GetY() + box->GetH() - 8 - 40 - 6);
    EXPECT_GT(middle.GetR(), 200);
    EXPECT_GT(middle.GetG(), 190);
    box->DetachDialog();
    RunTo(_now + 400);
    Cast::SafeDelete(&MainCast(), box);
    RunTo(_now + 20);

    // The lose dialog as the game fills it: a generation's medal, title,
    // text and offer.
    auto* lose = new CastMemberDialogResizable(cfg, &MainCast(), 103, nullptr);
    lose->Init(cfg, u"losedialog");
    lose->GetItemByID(21)->SetText(cfg->Value(u"losedialog", u"title", u""));
    DialogItem* medal = lose->GetItemByID(20);
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->GetFrameWidth(), 96);
    medal->SetFrame(1, 0);
    DialogItem* offer = lose->GetItemByID(5);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->GetVisible()) << "shown only when an offer is made";
    offer->SetText(u"Play again with 10 extra swaps");
    offer->SetVisible(true);
    EXPECT_LE(offer->GetX() + offer->GetFrameWidth() + offer->GetIndent() + offer->GetTextSize().w,
              lose->GetW() - lose->GetMarginRight());
    EXPECT_LE(offer->GetY() + offer->GetH(), lose->GetItemByID(1)->GetY());
    lose->Show(0, 0, -1, -1, false, 200);
    RunTo(_now + 400);
    Shoot("-losedialog.bmp");
}

// Each generation's four consoling texts, written into the lose dialog as
// the game words it, stand on one line: the box is wide enough, and a text
// wrapped early left its last word or two alone on a second line.
TEST_F(ShippedDialogsTest, EveryConsolingTextOfTheLoseDialogStandsOnOneLine)
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_MESSAGEBOX");
    ASSERT_NE(cfg, nullptr);
    cfg->AllowFlushes(false);
    for (int generation = 1; generation <= 13; ++generation) {
        for (int variant = 1; variant <= 4; ++variant) {
            const std::string name = "(Lose" + std::to_string(generation) + "_" + std::to_string(variant) + ")";
            SCOPED_TRACE(name);
            cfg->Write(u"losedialog", u"text", Debug::S2WS(name));
            auto* lose = new CastMemberDialogResizable(cfg, &MainCast(), 103, nullptr);
            lose->Init(cfg, u"losedialog");
            EXPECT_FALSE(lose->GetText().empty());
            EXPECT_EQ(lose->GetText().find(u'\n'), wstring16::npos) << Narrow(lose->GetText());
            ExpectItemsInside(lose);
            ExpectOnScreen(lose);
            Cast::SafeDelete(&MainCast(), lose);
        }
    }
    RunTo(_now + 20);
}

// A name field with its caret, a list of guests with its arrows and
// slider, and a setting's slider, laid out on the shipped face and art.
TEST_F(ShippedDialogsTest, FieldsListAndSliderOnTheShippedFace)
{
    testsupport::TempDir dir;
    const std::string path = dir.Path() + "/fields.cfg";
    testsupport::WriteFile(path,
                           "[bg]\ntype=background\nimg=img_dialogtiles\ntilecols=3\ntilerows=3\nheaderheight=0\n"
                           "[title]\ntype=label\nstr=Sign the guest book\nfont=FONT20\ncol=90,58,34\npin=20\n"
                           "dim=300,26\nshadowdepth=0\n"
                           "[namelabel]\ntype=label\nstr=Your name:\npos=30,68\nfont=FONT16\ncol=43,29,20\njustify=1\n"
                           "dim=110,22\nshadowdepth=0\n"
                           "[name]\ntype=input\npos=140,62\ndim=220,30\nfont=FONT18\ncol=43,29,20\n"
                           "backcol=250,244,228\nlimit=10\n"
                           "[guests]\ntype=listbox\npos=30,106\ndim=250,160\nfont=FONT16\ntextcol=43,29,20\n"
                           "backcol=250,244,228\nhilightcol=233,185,73\nbuttonwidth=20\nid=30\n"
                           "[up]\ntype=button\nimg=img_scroll_up\npos=260,106\nid=40\nexitcode=0\n"
                           "[down]\ntype=button\nimg=img_scroll_down\npos=260,246\nid=41\nexitcode=0\n"
                           "[thumb]\ntype=slider\nleftimagename=img_listslider_top\n"
                           "rightimagename=img_listslider_bottom\nknobimagename=img_listslider_knob\norientation=0\n"
                           "pos=260,126\nid=42\n"
                           "[volumelabel]\ntype=label\nstr=Sound\npos=30,286\nfont=FONT16\ncol=43,29,20\n"
                           "justify=1\ndim=80,22\nshadowdepth=0\n"
                           "[volume]\ntype=slider\nleftimagename=img_slider_left\nrightimagename=img_slider_right\n"
                           "knobimagename=img_slider_knob\npos=110,288\nid=50\n"
                           "[ok]\ntype=button\nimg=img_btn_ok\nid=1\npin=24\nenter=1\n"
                           "[list]\na=bg\nb=title\nc=namelabel\nd=name\ne=guests\nf=up\ng=down\nh=thumb\n"
                           "i=volumelabel\nj=volume\nk=ok\n"
                           "[book]\ncontrols=list\nmargin=24\nminsize=400,380\n");
    ConfigFile cfg(File::FromNative(path));
    auto* book = new CastMemberDialogResizable(&cfg, &MainCast(), 1, nullptr);
    book->Init(&cfg, u"book");
    DialogItem* list = book->GetListboxItem();
    ASSERT_NE(list, nullptr);
    book->SetUpArrowItem(book->GetItemByID(40));
    book->SetDownArrowItem(book->GetItemByID(41));
    book->SetSliderItem(book->GetItemByID(42));
    list->SetListBoxEntries({u"Sorelle", u"Tobren", u"Idra", u"Anselm", u"Barnaby", u"Rosalind", u"Gideon", u"Fennie",
                             u"Oriane", u"Ixtoval"});
    list->SetListBoxIndex(2);
    list->ListBoxScrollDown();
    EXPECT_EQ(list->GetListBoxNumLines(), 160 / list->GetListBoxLineHeight());
    EXPECT_TRUE(book->UpArrowShown());
    EXPECT_TRUE(book->SliderShown());
    book->Show(0, 0, -1, -1, false, 200);
    ASSERT_TRUE(book->IsShown());
    RunTo(_now + 400);
    for (SDLKey key : {SDLK_s, SDLK_o, SDLK_r, SDLK_e, SDLK_l, SDLK_l, SDLK_e})
        MainCast().KeyDown(key, KMOD_NONE, static_cast<unsigned short>(key), true);
    DialogItem* name = book->GetFocusedTextInput();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), u"sorelle");
    // Shown with its caret on.
    book->DrawCarets(true);
    book->RepaintAll(nullptr);
    RunTo(_now + 30);
    ExpectItemsInside(book);
    ExpectOnScreen(book);
    Shoot("-fields.bmp");
}

TEST_F(ShippedDialogsTest, BothMenusHangUnderTheMenuTab)
{
    ConfigFile* cfg = Resources::GetCfg(u"CFG_MENUDIALOG");
    ASSERT_NE(cfg, nullptr);
    // The game opens the menu at [dialog] pos less its height, its
    // orientation being a column.
    const Pt pos = cfg->ValueAsPoint(u"dialog", u"pos", Pt(0, 0));
    for (const char16* section : {u"dialog", u"famelytreedialog"}) {
        SCOPED_TRACE(Narrow(section));
        auto* menu = new MenuDialog(cfg, &MainCast(), 100, nullptr);
        menu->Init(cfg, section);
        ASSERT_NE(menu->GetFaceImage(), nullptr);
        EXPECT_EQ(pos.y - menu->GetH(), kMenuTabBottom);
        EXPECT_EQ(pos.x, (800 - menu->GetW()) / 2) << "centred under the tab";
        ASSERT_NE(menu->GetEscKeyItem(), nullptr);
        EXPECT_EQ(menu->GetEscKeyItem()->GetID(), 7) << "Esc, and a click outside, resume";
        EXPECT_NE(menu->GetItemByID(1), nullptr);
        EXPECT_NE(menu->GetItemByID(2), nullptr);
        ExpectItemsInside(menu);
        Cast::SafeDelete(&MainCast(), menu);
    }
    RunTo(_now + 20);

    for (const char16* section : {u"dialog", u"famelytreedialog"}) {
        auto* menu = new MenuDialog(cfg, &MainCast(), 100, nullptr);
        menu->Init(cfg, section);
        menu->Show(0, 0, pos.x, pos.y - menu->GetH(), false, 200);
        ASSERT_TRUE(menu->IsShown());
        EXPECT_EQ(menu->GetY(), kMenuTabBottom);
        ExpectOnScreen(menu);
        RunTo(_now + 400);
        Shoot(section == std::u16string(u"dialog") ? "-menu.bmp" : "-treemenu.bmp");
        menu->DetachDialog();
        RunTo(_now + 400);
        Cast::SafeDelete(&MainCast(), menu);
        RunTo(_now + 20);
    }
}

}  // namespace
}  // namespace dialogtest
