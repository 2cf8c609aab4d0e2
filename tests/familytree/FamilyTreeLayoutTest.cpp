#include <gtest/gtest.h>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTreeLayout.h"
#include "stage/Font.h"

using treetest::LogCapture;
using treetest::MemoryCfg;

namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        for (const char* name : {"FONT14", "FONT18", "FONT20", "FONT_CARD"})
            Resources::RegisterFontName(AsciiTo16(name), treetest::GameFont("DejaVuSerif.ttf", 16));
        cfg = MemoryCfg(u"CFG_FAMILYTREE");
    }
    void TearDown() override
    {
        Resources::DestroyCfgs();
        Resources::DestroyFonts();
        TTF_Quit();
    }
    void SetCardFonts()
    {
        for (const char16* key : {u"fullNameFont", u"lifeSpanFont", u"maidenNameFont"})
            cfg->Write(u"node", key, u"FONT_CARD");
    }

    testsupport::TempDir dir;
    testsupport::ScopedDataHome home{dir.Path()};
    ConfigFile* cfg = nullptr;
    FamilyTreeLayout layout;
};

}  // namespace

TEST_F(LayoutTest, AnEmptyConfigurationGivesTheDefaults)
{
    SetCardFonts();
    layout.Read(cfg, nullptr);
    const FamilyTreeLayout& l = layout;
    struct IntRow {
        const char* name;
        int value, expected;
    } ints[] = {
        {"screenBorderHeight", l._screenBorderHeight, 20},
        {"heightAdjustment", l._heightAdjustment, 0},
        {"betweenHeight", l._betweenHeight, 5},
        {"betweenWidth", l._betweenWidth, 5},
        {"selectedDropShadowAlpha", l._selectedDropShadowAlpha, 80},
        {"selectedDropShadowX", l._selectedDropShadowX, 27},
        {"glowFadeInTime", l._glowFadeInTime, 300},
        {"glowClickFadeOutTime", l._glowClickFadeOutTime, 200},
        {"frontTextShadowDistX", l._frontTextShadowDistX, 2},
        {"frontTextShadowAlpha", l._frontTextShadowAlpha, 150},
        {"fullNameSeperatorHeight", l._fullNameSeperatorHeight, 5},
        {"lifeSpanSeperatorHeight", l._lifeSpanSeperatorHeight, 5},
        {"maidenNameSeperatorHeight", l._maidenNameSeperatorHeight, 5},
        {"puzzlePieceAcceptableDelta", l._puzzlePieceAcceptableDelta, 5},
        {"imgPos x", l._imgPos.x, -1234},
        {"back fullNamePriority", l._backFullName._priority, 80},
        {"back fullNameJustify", l._backFullName._justify, 1},
        {"back fullNamePos x", l._backFullName._pos.x, -1234},
        {"birthDate priority", l._backTexts[FamilyTreeLayout::kBirthDate]._priority, 100},
        {"bio priority", l._backTexts[FamilyTreeLayout::kBio]._priority, 81},
        {"deathDate pos y", l._backTexts[FamilyTreeLayout::kDeathDate]._pos.y, 0},
        {"bioTitle pos y", l._backTexts[FamilyTreeLayout::kBioTitle]._pos.y, -5678},
    };
    for (const IntRow& r : ints)
        EXPECT_EQ(r.value, r.expected) << r.name;
    struct RealRow {
        const char* name;
        float value, expected;
    } reals[] = {
        {"unselectedScale", l._unselectedScale, 0.25f},
        {"selectedScale", l._selectedScale, 1.0f},
        {"orbelBoardPreviewScale", l._orbelBoardPreviewScale, 0.1f},
        {"orbelBoardPreviewDialogScale", l._orbelBoardPreviewDialogScale, 0.5f},
        {"orbelBoardPreviewSelectedScale", l._orbelBoardPreviewSelectedScale, 0.33f},
        {"orbelBoardPreviewStartScale", l._orbelBoardPreviewStartScale, 0.01f},
    };
    for (const RealRow& r : reals)
        EXPECT_FLOAT_EQ(r.value, r.expected) << r.name;
    EXPECT_FALSE(l._useNodeSelectedDropShadow);
    EXPECT_FALSE(l._maidenNameShowWhenUnselected);
    EXPECT_EQ(l._frontTextShadowColor, Color(255, 255, 255, 255));
    EXPECT_EQ(l._fullNameColor, Color(0, 0, 0, 255));
    EXPECT_EQ(l._backFullName._color, Color(1, 1, 10, 255));
    EXPECT_EQ(l._fullNameFontAlt, Resources::GetFont(u"FONT20"));
    EXPECT_EQ(l._backFullNameFontSmall, Resources::GetFont(u"FONT18"));
    EXPECT_EQ(l._backFullNameFontSmallest, Resources::GetFont(u"FONT14"));
    // Every text of the back starts without a place of its own.
    for (const FamilyTreeTextStyle& s : l._backTexts)
        EXPECT_EQ(s._pos.x, -1234);
    EXPECT_FLOAT_EQ(l.Unselected(l._betweenWidth), 1.25f);
}

TEST_F(LayoutTest, ReadsTheGivenValuesAsTheirKinds)
{
    SetCardFonts();
    cfg->Write(u"tree", u"screenBorderHeight", u"33.9");
    cfg->Write(u"node", u"betweenWidth", u"-7.8");
    cfg->Write(u"node", u"selectedScale", u"0.75");
    cfg->Write(u"node", u"useNodeSelectedDropShadow", u"0.4");
    cfg->Write(u"node", u"maidenNameShowWhenUnselected", u"2");
    cfg->Write(u"node", u"imgPos", u"50,48");
    cfg->Write(u"node", u"orbelBoardPreviewDim", u"280,240");
    cfg->Write(u"node", u"fullNameColor", u"43,29,20");
    cfg->Write(u"nodeback", u"bioTitlePriority", u"90");
    cfg->Write(u"nodeback", u"spousePosAdjustment", u"6,0");
    layout.Read(cfg, nullptr);
    // Numbers are truncated toward zero; a flag is on when its truncated
    // number is not zero.
    EXPECT_EQ(layout._screenBorderHeight, 33);
    EXPECT_EQ(layout._betweenWidth, -7);
    EXPECT_FLOAT_EQ(layout._selectedScale, 0.75f);
    EXPECT_FALSE(layout._useNodeSelectedDropShadow);
    EXPECT_TRUE(layout._maidenNameShowWhenUnselected);
    EXPECT_EQ(layout._imgPos, Pt(50, 48));
    EXPECT_EQ(layout._orbelBoardPreviewDim, Dimension(280, 240));
    EXPECT_EQ(layout._fullNameColor, Color(43, 29, 20, 255));
    // The biography is drawn one priority under its title.
    EXPECT_EQ(layout._backTexts[FamilyTreeLayout::kBio]._priority, 91);
    EXPECT_EQ(layout._backTexts[FamilyTreeLayout::kSpouse]._pos, Pt(6, 0));
}

TEST_F(LayoutTest, EachMissingOrUnknownFontIsOneLoggedError)
{
    LogCapture log;
    cfg->Write(u"node", u"fullNameFont", u"FONT_CARD");
    cfg->Write(u"node", u"lifeSpanFont", u"FONT_CARD");
    layout.Read(cfg, log.Opener());
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count("maidenNameFont"), 1);
    EXPECT_EQ(layout._maidenNameFont, nullptr);
    EXPECT_NE(layout._fullNameFont, nullptr);

    cfg->Write(u"node", u"maidenNameFont", u"FONT_NOBODY");
    layout.Read(cfg, log.Opener());
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(log.Count("FONT_NOBODY"), 1);
    EXPECT_EQ(layout._maidenNameFont, nullptr);
}
