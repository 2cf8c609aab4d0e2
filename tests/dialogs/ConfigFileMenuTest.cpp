// The main menu configuration read into its records: the start buttons'
// limit, the skin's choice of the music key, the rating titles handed to
// the framework and the texts' switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InstallFolderFixture.h"
#include "app/Framework.h"
#include "stage/Resources.h"
#include "dialogs/ConfigFileMenu.h"

namespace {

class MenuConfigTest : public InstallFolderFixture {
protected:
    void SetUp() override
    {
        InstallFolderFixture::SetUp();
        Install("cfg/vendor.cfg", "[vendor]\r\nname=Tolv\r\n");
        framework = std::make_unique<Framework>();
    }
    void TearDown() override
    {
        framework.reset();
        InstallFolderFixture::TearDown();
    }
    std::unique_ptr<ConfigFileMenu> Read(const std::string& text, ConfigFile* skin = nullptr)
    {
        Install("menu.cfg", text);
        return std::make_unique<ConfigFileMenu>(u"menu.cfg", skin);
    }

    std::unique_ptr<Framework> framework;
};

}  // namespace

TEST_F(MenuConfigTest, AtMostFifteenStartButtons)
{
    std::string text = "[background]\r\nnumstartbuttons=20\r\n";
    for (int i = 1; i <= 20; ++i) {
        text += "[startbutton" + std::to_string(i) + "]\r\npos=" + std::to_string(i) + ",0\r\n";
    }
    auto cfg = Read(text);
    ASSERT_EQ(cfg->GetNumStartButtons(), 15);
    EXPECT_EQ(cfg->GetStartButtons().back()->pos.x, 15);
    EXPECT_EQ(cfg->GetStartButtons().front()->priority, 1);
    EXPECT_EQ(cfg->GetStartButtons().front()->alpha, 255);
}

TEST_F(MenuConfigTest, TheSkinNamesTheKeyOfTheMenuMusic)
{
    struct Row {
        const char* skin;   // nullptr: no skin at all
        const char16* music;
    };
    const Row rows[] = {
        {"[theme]\r\nmusic=altmusic\r\n", u"MUS_ALT"},
        {"[theme]\r\n", u"MUS_MENU"},
        {nullptr, u"MUS_MENU"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.skin ? row.skin : "no skin");
        std::unique_ptr<ConfigFile> skin;
        if (row.skin) {
            Install("skin.cfg", row.skin);
            skin = std::make_unique<ConfigFile>(u"skin.cfg");
        }
        auto cfg = Read("[background]\r\nmusic=MUS_MENU\r\naltmusic=MUS_ALT\r\nfadetime=300\r\n", skin.get());
        EXPECT_EQ(cfg->GetMusicName(), row.music);
        EXPECT_EQ(cfg->GetFadeTime(), 300);
        EXPECT_EQ(cfg->GetMusicFadeInTime(), 500);
    }
}

// Titles are read until the first empty one; a title without a whole range
// is left out and the next one is still read.
TEST_F(MenuConfigTest, RatingTitlesWithoutARangeAreSkipped)
{
    Read("[ratingTitles]\r\ntitle0=Novice\r\ntitlerange0=0,1000\r\ntitle1=Lost\r\ntitlerange1=-1,5\r\n"
         "title2=Master\r\ntitlerange2=1000,3000\r\ntitle4=Unread\r\ntitlerange4=3000,4000\r\n");
    EXPECT_EQ(framework->GetPlayerTitle(500, 0), u"Novice");
    EXPECT_EQ(framework->GetPlayerTitle(1500, 0), u"Master");
    EXPECT_EQ(framework->GetPlayerTitle(500, 1), u"Master");
    EXPECT_EQ(framework->GetPlayerTitle(3500, 0), u"");
}

TEST_F(MenuConfigTest, TextStylesAndTheirSwitches)
{
    auto cfg = Read(
        "[welcome]\r\npos=10,20\r\nwidth=300\r\njustify=1\r\npri=4\r\nwrap=2\r\nuseatasbreak=0.0\r\n"
        "col=1,2,3,4\r\nshadow=2,3\r\n"
        "[alttext1]\r\ntext=Hello\r\nallowinput=1\r\n");
    const ConfigFileMenu::TextStyle& welcome = cfg->GetWelcomeStyle();
    EXPECT_EQ(welcome.pos.x, 10);
    EXPECT_EQ(welcome.width, 300);
    EXPECT_EQ(welcome.justify, 1);
    EXPECT_EQ(welcome.priority, 4);
    EXPECT_TRUE(welcome.wrap);
    EXPECT_FALSE(welcome.useAtAsBreak);
    EXPECT_EQ(welcome.color.GetB(), 3);
    EXPECT_EQ(welcome.shadow.y, 3);
    // A font the registry does not know: no player-name text will be made.
    EXPECT_EQ(welcome.font, nullptr);
    const ConfigFileMenu::TextStyle& alt = cfg->GetAltText1();
    EXPECT_EQ(alt.text, u"Hello");
    EXPECT_EQ(alt.width, 100);
    EXPECT_EQ(alt.justify, 2);
    EXPECT_EQ(alt.priority, 10);
    EXPECT_TRUE(alt.allowInput);
    EXPECT_EQ(cfg->GetAltText2().text, u"");
}

// Required keys that are missing read as "0": no image, so no button later,
// and nothing breaks.
TEST_F(MenuConfigTest, AnEmptyConfigurationGivesRecordsWithoutImages)
{
    auto cfg = Read("");
    EXPECT_EQ(cfg->GetBackgroundImage(), nullptr);
    EXPECT_EQ(cfg->GetQuitButton().image, nullptr);
    EXPECT_EQ(cfg->GetNumStartButtons(), 0);
    EXPECT_TRUE(cfg->GetAnimations().empty());
    EXPECT_EQ(cfg->GetFadeTime(), 0);
    EXPECT_EQ(ConfigFileMenu::GetNumSeparator(), u",");
}
