// The engine's own dialogs as the game ships them: the message boxes and
// the in-game menu laid out from the game folder's configurations, art and
// fonts, in the game's alpha-blended mode. Every box has its face, its
// title, its buttons and its keys, fits the screen and keeps every item
// inside its face; both menus hang from under the menu tab. With
// DIALOG_SCENE_SHOT set to a file stem the screen is saved as
// <stem>-messagebox.bmp, <stem>-menu.bmp and <stem>-treemenu.bmp to be looked
// at.
#include "DialogFixture.h"

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/ControlBackground.h"
#include "dialogs/DialogItem.h"
#include "dialogs/MenuDialog.h"
#include "stage/Cast.h"
#include "stage/Resources.h"

namespace fs = std::filesystem;

namespace dialogtest {
namespace {

const char16* const kBoxes[] = {u"restartboard", u"returntofamilytree", u"returntomainmenu", u"quitconfirmation",
                                u"losedialog"};
// The menu tab's lower edge (CFG_ORBEL [menubutton]: 40 high at the top).
constexpr int kMenuTabBottom = 40;

class ShippedDialogsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        _old = fs::current_path();
        fs::current_path(GAME_DIR);
        _configs = std::make_unique<ConfigFile>(u"cfg/configs.cfg");
        for (const char16* section : {u"FirstCfg", u"FirstCfgs", u"Cfgs"})
            Resources::CreateCfgs(_configs.get(), section, nullptr);
        Resources::CreateFonts(Resources::GetCfg(u"CFG_FONTS"), u"Fonts", nullptr);
        Resources::CreateImageResources(Resources::GetCfg(u"CFG_IMAGES"), u"mainmenuimages", nullptr);
        // The game's dialogs are drawn with their alpha.
        CastMemberDialog::EnableAlphaBlendedDialogBackgrounds(true);
        _backdrop.reset(Resources::NewImage(u"img_mainmenu_background"));
        ASSERT_NE(_backdrop, nullptr);
        MainCast().SetBackground(_backdrop.get());
    }
    void TearDown() override
    {
        MainCast().SetBackground(nullptr);
        for (Cast* cast : {manager->GetCast(), manager->GetOwnCast()})
            if (cast)
                cast->DestroyCastMembers();
        _backdrop.reset();
        Resources::DestroyImageResources();
        Resources::DestroyFonts();
        Resources::DestroyCfgs();
        _configs.reset();
        fs::current_path(_old);
        DialogTest::TearDown();
    }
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
    void Shoot(const char* suffix)
    {
        if (const char* shot = std::getenv("DIALOG_SCENE_SHOT"))
            SDL_SaveBMP(screen, (std::string(shot) + suffix).c_str());
    }

private:
    fs::path _old;
    std::unique_ptr<ConfigFile> _configs;
    std::unique_ptr<Image> _backdrop;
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
