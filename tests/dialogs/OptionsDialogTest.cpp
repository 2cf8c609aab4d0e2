// The options dialog and its detail dialog on the shipped data: the volume
// mapping, what OK writes and switches, what Esc puts back, the slider
// previews, the more-info child and the switches of the options file.
#include "MenuDialogsFixture.h"

#include <cstdlib>

#include "core/Channel.h"
#include "core/Music.h"
#include "core/Sound.h"
#include "dialogs/HighDetailDialog.h"
#include "dialogs/OptionsDialog.h"

namespace menudialogs {
namespace {

class OptionsTest : public MenuDialogsTest {
protected:
    OptionsDialog* ShowShipped()
    {
        script->ShowOptions();
        OptionsDialog* dialog = script->GetOptionsDialog();
        EXPECT_NE(dialog, nullptr);
        RunFor(kSettleMs);
        return dialog;
    }
    // An options dialog from a file of the test's, over the shipped art.
    OptionsDialog* ShowCustom(const std::string& sections)
    {
        const std::string path = dir.Path() + "/options.cfg";
        testsupport::WriteFile(path, std::string(kCustomBase) + sections);
        _custom = std::make_unique<ConfigFile>(Debug::S2WS(path));
        auto* dialog = new OptionsDialog(framework.get(), script.get(), Settings(), _custom.get(),
                                         Resources::GetCfg(u"CFG_HIGHDETAIL"), MenuCast(), 4, nullptr);
        dialog->Init(_custom.get(), u"dialog");
        dialog->Show(0, 0, -1, -1, false, 200);
        RunFor(kSettleMs);
        _customDialogs.push_back(dialog);
        return dialog;
    }
    // A closed dialog has left its cast: the test deletes what it made.
    void TearDown() override
    {
        for (OptionsDialog* dialog : _customDialogs) {
            Cast::SafeDelete(MenuCast()->Contains(dialog) ? MenuCast() : nullptr, dialog);
        }
        _customDialogs.clear();
        MenuDialogsTest::TearDown();
    }
    static constexpr const char* kCustomBase =
        "[dialog]\ncontrols=list\nminsize=432,384\n[list]\na=bg\n"
        "[bg]\ntype=background\nimg=img_dialogtiles\ntilecols=3\ntilerows=3\nheaderheight=0\n"
        "[soundsslider]\nleftimagename=img_slider_left\nrightimagename=img_slider_right\n"
        "knobimagename=img_slider_knob\npos=192,94\n"
        "[musicslider]\nleftimage=img_slider_left\nrightimagename=img_slider_right\n"
        "knobimagename=img_slider_knob\nleftimagename=img_slider_left\npos=192,142\n"
        "[highdetail]\nuse=0\n"
        "[fullscreen]\nimg=img_checkbox\nstr=Full screen\npos=40,188\nfont=FONT18\n";

    std::unique_ptr<ConfigFile> _custom;
    std::vector<OptionsDialog*> _customDialogs;
};

TEST(OptionsVolumeScale, TruncatesBothWays)
{
    struct Row {
        int volume, percent;
    };
    for (const Row& row : {Row{0, 0}, Row{64, 50}, Row{127, 99}, Row{1, 0}, Row{38, 29}}) {
        EXPECT_EQ(OptionsDialog::VolumeToPercent(row.volume), row.percent) << row.volume;
    }
    for (const Row& row : {Row{64, 50}, Row{128, 100}, Row{126, 99}, Row{38, 30}, Row{0, 0}, Row{1, 1}}) {
        EXPECT_EQ(OptionsDialog::PercentToVolume(row.percent), row.volume) << row.percent;
    }
}

// 64 shows 50 and 50 gives 64 again; 100 % gives the mixer 128 and the
// settings 127, kept in memory until OK.
TEST_F(OptionsTest, SlidersStartAtTheSettingsAndApplyAtOnce)
{
    Open("[game]\r\nfullscreen=0\r\nmusicvol=64\r\nsoundsvol=127\r\n");
    OptionsDialog* dialog = ShowShipped();
    ASSERT_NE(dialog->GetItemByID(50), nullptr);
    EXPECT_EQ(dialog->GetItemByID(50)->GetSliderValue(), 99);
    EXPECT_EQ(dialog->GetItemByID(51)->GetSliderValue(), 50);
    const std::string before = UserFile("game.cfg");
    dialog->SliderSet(51, 50);
    EXPECT_EQ(Settings()->GetMusicVolume(), 64);
    dialog->SliderSet(50, 100);
    EXPECT_EQ(framework->soundsVolumes.back(), 128);
    EXPECT_EQ(Settings()->GetSoundsVolume(), 127);
    EXPECT_EQ(framework->musicVolumes.back(), 64) << "the music stays its own";
    EXPECT_TRUE(dialog->SettingsChanged());
    EXPECT_EQ(UserFile("game.cfg"), before);
    // The version line reads as the product says.
    ASSERT_NE(dialog->GetItemByID(20), nullptr);
    EXPECT_EQ(dialog->GetItemByID(20)->GetText(), u"ver " + Debug::GetProductVersion());
}

TEST_F(OptionsTest, OkWritesOnlyWhatChangedAndSwitchesTheScreen)
{
    Open();
    OptionsDialog* dialog = ShowShipped();
    const std::string before = UserFile("game.cfg");
    ClickItem(dialog, 1);
    RunFor(kSettleMs);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(UserFile("game.cfg"), before) << "nothing changed, nothing written";
    EXPECT_TRUE(script->screenModes.empty());

    dialog = ShowShipped();
    ClickItem(dialog, 53);
    EXPECT_TRUE(Settings()->GetFullScreen());
    EXPECT_EQ(UserFile("game.cfg"), before) << "a change waits for OK";
    ClickItem(dialog, 1);
    EXPECT_NE(UserFile("game.cfg").find("fullscreen=1"), std::string::npos) << UserFile("game.cfg");
    EXPECT_EQ(script->screenModes, std::vector<bool>{true});
    EXPECT_FALSE(dialog->SettingsChanged());
}

// Esc puts full screen and high detail back to before the first change and
// writes nothing; the volumes stay, and a later OK with a change writes them.
TEST_F(OptionsTest, EscPutsTheSwitchesBackButNotTheVolumes)
{
    Open();
    OptionsDialog* dialog = ShowShipped();
    const std::string before = UserFile("game.cfg");
    ClickItem(dialog, 53);
    ClickItem(dialog, 53);
    ClickItem(dialog, 53);
    ClickItem(dialog, 52);
    EXPECT_FALSE(framework->GetHighDetail());
    dialog->SliderSet(50, 20);
    Key(SDLK_ESCAPE);
    RunFor(kSettleMs);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(Settings()->GetFullScreen());
    EXPECT_TRUE(Settings()->GetHighDetail());
    EXPECT_TRUE(framework->GetHighDetail());
    EXPECT_EQ(Settings()->GetSoundsVolume(), 25);
    EXPECT_EQ(UserFile("game.cfg"), before);
    EXPECT_TRUE(script->screenModes.empty());

    dialog = ShowShipped();
    dialog->SliderSet(51, 10);
    ClickItem(dialog, 1);
    const std::string written = UserFile("game.cfg");
    EXPECT_NE(written.find("soundsvol=25"), std::string::npos) << written;
    EXPECT_NE(written.find("musicvol=12"), std::string::npos) << written;
    EXPECT_NE(written.find("fullscreen=0"), std::string::npos) << written;
}

// Without an Esc item the key still puts the switches back, but the dialog
// stays with its boxes as they are, and OK then writes nothing.
TEST_F(OptionsTest, WithoutAnEscItemEscPutsBackAndTheDialogStays)
{
    Open();
    OptionsDialog* dialog = ShowCustom("[okbutton]\nimg=img_btn_ok\npos=156,292\nenter=1\n");
    const std::string before = UserFile("game.cfg");
    ClickItem(dialog, 53);
    Key(SDLK_ESCAPE);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(Settings()->GetFullScreen());
    EXPECT_FALSE(dialog->SettingsChanged());
    EXPECT_TRUE(dialog->GetCheckBox(53)) << "the box keeps its look";
    ClickItem(dialog, 1);
    EXPECT_EQ(UserFile("game.cfg"), before);
    EXPECT_TRUE(script->screenModes.empty());
}

TEST_F(OptionsTest, TheFullScreenBoxFollowsTheScreenOrTheSettings)
{
    struct Row {
        const char* keys;
        bool ticked;
    };
    // The screen is windowed while the settings say full screen.
    for (const Row& row : {Row{"reflectreality=1\n", false}, Row{"reflectreality=0\n", true}, Row{"", false}}) {
        SCOPED_TRACE(row.keys);
        Open("[game]\r\nfullscreen=1\r\n");
        manager->SetScreenMode(false);
        RunFor(20);
        ASSERT_FALSE(manager->IsFullScreen());
        OptionsDialog* dialog = ShowCustom(std::string("[fullscreen]\n") + row.keys +
                                           "[okbutton]\nimg=img_btn_ok\npos=156,292\nesc=1\n");
        EXPECT_EQ(dialog->GetCheckBox(53), row.ticked);
        TearDown();
        SetUp();
    }
}

// With immediateaction 0 the box reports only when OK commits it, before
// OK's own report: OK still writes and switches.
TEST_F(OptionsTest, AFullScreenBoxThatWaitsForOkStillSwitches)
{
    Open();
    OptionsDialog* dialog = ShowCustom("[fullscreen]\nimmediateaction=0\n[okbutton]\nimg=img_btn_ok\npos=156,292\n");
    ClickItem(dialog, 53);
    EXPECT_FALSE(Settings()->GetFullScreen());
    EXPECT_FALSE(dialog->SettingsChanged());
    ClickItem(dialog, 1);
    EXPECT_TRUE(Settings()->GetFullScreen());
    EXPECT_NE(UserFile("game.cfg").find("fullscreen=1"), std::string::npos);
    EXPECT_EQ(script->screenModes, std::vector<bool>{true});
}

TEST_F(OptionsTest, TheSoundsSliderCanSetTheMusicTooWithoutItsLoop)
{
    Open();
    OptionsDialog* dialog = ShowCustom("[soundsslider]\nsoundcontrolsmusic=1\n[okbutton]\nimg=img_btn_ok\npos=156,292\n");
    ASSERT_TRUE(dialog->SoundsControlMusic());
    dialog->SliderSet(50, 30);
    EXPECT_EQ(Settings()->GetSoundsVolume(), 38);
    EXPECT_EQ(Settings()->GetMusicVolume(), 38);
    EXPECT_EQ(framework->musicVolumes.back(), 38);
    const auto [x, y] = Middle(dialog, dialog->GetItemByID(50));
    MenuCast()->MouseDown(x, y, 1);
    RunFor(20);
    EXPECT_EQ(dialog->GetPreviewChannel(), nullptr);
    MenuCast()->MouseUp(x, y, 1);
    RunFor(20);
}

// A refused slider sound answers -1, which names no channel of ours: the
// preview keeps none, so its release cannot stop another sound. One that
// plays is kept and stopped on release.
TEST_F(OptionsTest, APreviewChannelIsKeptOnlyForASoundThatPlays)
{
    Open();
    OptionsDialog* dialog = ShowShipped();
    const auto [x, y] = Middle(dialog, dialog->GetItemByID(50));
    Sound::UsePreventNewSoundsFromPlaying(true);
    Sound::Pause();
    MenuCast()->MouseDown(x, y, 1);
    RunFor(20);
    EXPECT_EQ(dialog->GetPreviewChannel(), nullptr);
    MenuCast()->MouseUp(x, y, 1);
    RunFor(20);
    Sound::Resume();
    Sound::UsePreventNewSoundsFromPlaying(false);

    MenuCast()->MouseDown(x, y, 1);
    RunFor(20);
    Channel* preview = dialog->GetPreviewChannel();
    if (preview) {
        EXPECT_TRUE(preview->IsBusy());
    }
    MenuCast()->MouseUp(x, y, 1);
    RunFor(20);
    EXPECT_EQ(dialog->GetPreviewChannel(), nullptr);
    if (preview) {
        EXPECT_FALSE(preview->IsBusy());
    }
}

// The menu music is the preview while it plays: the music slider starts
// none and its release fades nothing.
TEST_F(OptionsTest, TheMusicSliderPreviewsOnlyWithoutOtherMusic)
{
    Open();
    OptionsDialog* dialog = ShowShipped();
    const auto [x, y] = Middle(dialog, dialog->GetItemByID(51));
    const bool playing = Music::IsPlaying();
    MenuCast()->MouseDown(x, y, 1);
    RunFor(20);
    EXPECT_EQ(dialog->MusicPreviewOn(), !playing);
    MenuCast()->MouseUp(x, y, 1);
    RunFor(20);
    EXPECT_FALSE(dialog->MusicPreviewOn());
}

// The "?" opens the detail dialog over the options as a child; its OK
// reaches the options as a report of dialog 6, which changes nothing.
TEST_F(OptionsTest, MoreInfoOpensTheDetailDialogOverTheOptions)
{
    Open();
    OptionsDialog* dialog = ShowShipped();
    const std::string before = UserFile("game.cfg");
    ClickItem(dialog, 54);
    RunFor(kSettleMs);
    HighDetailDialog* detail = script->GetHighDetailDialog();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(MenuCast()->GetDialog(), detail);
    ASSERT_NE(detail->GetItemByID(1), nullptr);
    EXPECT_GT(detail->GetItems().size(), 1u);
    ClickItem(detail, 1);
    RunFor(kSettleMs);
    EXPECT_FALSE(detail->IsShown());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(MenuCast()->GetDialog(), dialog);
    EXPECT_FALSE(dialog->SettingsChanged());
    // A second "?" replaces the first detail dialog.
    ClickItem(dialog, 54);
    RunFor(kSettleMs);
    EXPECT_NE(script->GetHighDetailDialog(), nullptr);
    EXPECT_EQ(UserFile("game.cfg"), before);
}

}  // namespace
}  // namespace menudialogs
