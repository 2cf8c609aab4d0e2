// Controls from a configuration: the factory's exact type words, the order
// in which a controls section is read, the button control's item and key
// equivalents, and the settings every control gives its item.
#include "ControlFixture.h"
#include "dialogs/ControlButton.h"
#include "dialogs/ControlKind.h"
#include "dialogs/DialogItem.h"

namespace dialogtest {
namespace {

// The words are compared exactly: "Button" and "0" make no control.
TEST_F(ControlTest, FactoryWords)
{
    struct Case {
        const char* type;   // null: no type key
        int kind;           // -1: no control
    };
    const Case cases[] = {
        {"button", kControlButton},   {"label", kControlLabel},       {"animation", kControlAnimation},
        {"background", kControlBackground}, {"checkbox", kControlCheckBox}, {"radio", kControlRadio},
        {"input", kControlInput},     {"slider", kControlSlider},     {"textbox", kControlTextBox},
        {"radioset", kControlRadioSet}, {"line", kControlLine},       {"listbox", kControlListBox},
        {"Button", -1},               {"0", -1},                      {"buttons", -1},
        {nullptr, -1},
    };
    std::string text;
    for (size_t i = 0; i < std::size(cases); ++i) {
        text += "[c" + std::to_string(i) + "]\n";
        if (cases[i].type)
            text += std::string("type=") + cases[i].type + "\n";
        text += "pos=1,2\n";
    }
    ConfigFile* file = Load(text);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type ? cases[i].type : "(none)");
        std::unique_ptr<Control> control(
            Control::CreateControlFromConfig(file, AsciiTo16("c" + std::to_string(i))));
        if (cases[i].kind < 0) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetKind(), cases[i].kind);
        EXPECT_EQ(control->GetItem(), nullptr) << "made, not yet loaded or added";
    }
}

// The controls section is read in the order of its keys by code unit ("x10"
// before "x2"), whatever the file's order, whether the dialog sorts or not;
// an entry that names no control is skipped but counted.
TEST_F(ControlTest, ControlsSectionOrder)
{
    ConfigFile* file = Load(
        "[controls]\nb=lbl\na=box\nx2=ln\nx10=sld\ny=nothing\n"
        "[lbl]\ntype=label\n[box]\ntype=textbox\n[ln]\ntype=line\n[sld]\ntype=slider\n[nothing]\npos=1,1\n");
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    EXPECT_EQ(dialog->AddControlsFromConfig(file, u"controls"), 5);
    EXPECT_EQ(Kinds(dialog), (std::vector<int>{kControlTextBox, kControlLabel, kControlSlider, kControlLine}));
    auto* unsorted = new CastMemberDialog(&MainCast(), 2, nullptr);
    unsorted->SetSortControls(false);
    EXPECT_EQ(unsorted->AddControlsFromConfig(file, u"controls"), 5);
    EXPECT_EQ(Kinds(unsorted), Kinds(dialog));
}

// Button controls add their buttons; of two with "enter" set the later in
// the read order is the Enter item, and one may be both Enter and Esc.
TEST_F(ControlTest, ButtonControlsAndTheirKeys)
{
    ConfigFile* file = Load(
        "[controls]\nb2=cancel\nb1=ok\nb3=broken\n"
        "[ok]\ntype=button\nimg=img_btn\npos=10,20\nid=1\nenter=1\n"
        "[cancel]\ntype=button\nimg=img_btn\npos=70,20\nid=2\nexitcode=2\nenter=1\nesc=1\n"
        "[broken]\ntype=button\npos=5,5\nid=3\n");
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    EXPECT_EQ(dialog->AddControlsFromConfig(file, u"controls"), 3);
    ASSERT_EQ(dialog->GetControls().size(), 3u) << "a button without its image is still kept";
    ASSERT_EQ(dialog->GetButtons().size(), 2u);
    DialogItem* ok = dialog->GetItemByID(1);
    DialogItem* cancel = dialog->GetItemByID(2);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetX(), 10);
    EXPECT_EQ(ok->GetY(), 20);
    EXPECT_EQ(ok->GetFrameWidth(), 50);
    EXPECT_EQ(ok->GetExit(), 1);
    EXPECT_EQ(cancel->GetExit(), 2);
    EXPECT_EQ(dialog->GetEnterKeyItem(), cancel);
    EXPECT_EQ(dialog->GetEscKeyItem(), cancel);
    auto* broken = static_cast<ControlButton*>(dialog->GetControls()[2]);
    EXPECT_EQ(broken->GetItem(), nullptr);
    EXPECT_EQ(broken->GetW(), 0);
    EXPECT_EQ(static_cast<ControlButton*>(dialog->GetControls()[0])->GetW(), 50);
}

// What every control gives its item: pin, margins, visibility, activity,
// tooltip configuration and the four sounds.
TEST_F(ControlTest, CommonSettingsReachTheItem)
{
    ConfigFile* tips = Load("[tooltip]\nfont=FONT_TIP\n", "tip.cfg");
    services.cfgs[u"CFG_TIP"] = tips;
    ConfigFile* file = Load(
        "[controls]\na=play\n"
        "[play]\ntype=button\nimg=img_btn\npos=3,4\nid=5\npin=10\nnomargins=1\nvisible=0\nenabled=0\n"
        "tooltip=CFG_TIP\nmouseclicksound=AU_CLICK\nmouseoversound=AU_OVER\nmousedownsound=AU_DOWN\n"
        "mouseupsound=AU_UP\n");
    auto* dialog = new CastMemberDialog(&MainCast(), 1, nullptr);
    dialog->AddControlsFromConfig(file, u"controls");
    DialogItem* play = dialog->GetItemByID(5);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetPin(), 10);
    EXPECT_FALSE(play->GetVisible());
    EXPECT_TRUE(play->GetInactive());
    EXPECT_EQ(play->GetTooltipCfg(), tips);
    EXPECT_EQ(play->GetMouseClickSound(), u"AU_CLICK");
    EXPECT_EQ(play->GetMouseOverSound(), u"AU_OVER");
    EXPECT_EQ(play->GetMouseDownSound(), u"AU_DOWN");
    EXPECT_EQ(play->GetMouseUpSound(), u"AU_UP");
    Control* control = dialog->GetControls()[0];
    control->Move(40, 50);
    EXPECT_EQ(play->GetX(), 40);
    // The dialog deleting the item leaves the control without it.
    dialog->RemoveElementFromItems(play);
    EXPECT_EQ(control->GetItem(), nullptr);
    services.cfgs.clear();
}

}  // namespace
}  // namespace dialogtest
