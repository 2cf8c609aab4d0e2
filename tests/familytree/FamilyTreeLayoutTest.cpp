/*
 * Checks how FamilyTreeLayout::Read turns a configuration into the numbers, points, colours and
 * fonts that cards are drawn with. A test writes keys into a configuration held in memory, calls
 * Read, and compares the layout's public fields with what it expects. Fonts are looked up by name,
 * so they have to be registered before Read runs. Complaints are checked on two separate channels:
 * font errors through the Debug object given to Read, and out-of-range numbers on standard error.
 * Several tests read into the same layout again, which also shows that a later Read replaces what
 * an earlier one left.
 */
#include <gtest/gtest.h>

#include "FamilyTreeFixture.h"
#include "familytree/FamilyTreeLayout.h"
#include "stage/Font.h"

using treetest::LogCapture;
using treetest::MemoryCfg;

namespace {

// Gives each test fresh registries, an empty configuration and an unread layout. The three card
// fonts are left unset, so a test can choose between valid, missing and unknown ones.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT returns from SetUp at once, so cfg would stay null; gtest then skips the
        // test body but still runs TearDown.
        ASSERT_EQ(TTF_Init(), 0);
        for (const char* name : {"FONT14", "FONT18", "FONT20", "FONT_CARD"})
            Resources::RegisterFontName(AsciiTo16(name), treetest::GameFont("DejaVuSerif.ttf", 16));
        // Registered under its name, so the registry owns it and TearDown must not delete it as
        // well.
        cfg = MemoryCfg(u"CFG_FAMILYTREE");
    }
    void TearDown() override
    {
        Resources::DestroyCfgs();
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        Resources::DestroyFonts();
        TTF_Quit();
    }
    // Names a registered font for the three keys whose absence Read reports as an error. It must
    // be called before Read.
    void SetCardFonts()
    {
        for (const char16* key : {u"fullNameFont", u"lifeSpanFont", u"maidenNameFont"})
            cfg->Write(u"node", key, u"FONT_CARD");
    }

    testsupport::TempDir dir;
    // Built from dir's path, so it has to be declared after dir; destruction then runs in reverse
    // and the folder outlives it.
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
    // The rows copy the layout's fields when the table is built, so it has to stand after Read.
    struct IntRow {
        const char* name;
        int value, expected;
    } ints[] = {
        {"screenBorderHeight", l.screenBorderHeight, 20},
        {"heightAdjustment", l.heightAdjustment, 0},
        {"betweenHeight", l.betweenHeight, 5},
        {"betweenWidth", l.betweenWidth, 5},
        {"selectedDropShadowAlpha", l.selectedDropShadowAlpha, 80},
        {"selectedDropShadowX", l.selectedDropShadowX, 27},
        {"glowFadeInTime", l.glowFadeInTime, 300},
        {"glowClickFadeOutTime", l.glowClickFadeOutTime, 200},
        {"frontTextShadowDistX", l.frontTextShadowDistX, 2},
        {"frontTextShadowAlpha", l.frontTextShadowAlpha, 150},
        {"fullNameSeperatorHeight", l.fullNameSeperatorHeight, 5},
        {"lifeSpanSeperatorHeight", l.lifeSpanSeperatorHeight, 5},
        {"maidenNameSeperatorHeight", l.maidenNameSeperatorHeight, 5},
        {"puzzlePieceAcceptableDelta", l.puzzlePieceAcceptableDelta, 5},
        {"imgPos x", l.imgPos.x, -1234},
        {"back fullNamePriority", l.backFullName.priority, 80},
        {"back fullNameJustify", l.backFullName.justify, 1},
        {"back fullNamePos x", l.backFullName.pos.x, -1234},
        {"birthDate priority", l.backTexts[FamilyTreeLayout::kBirthDate].priority, 100},
        {"bio priority", l.backTexts[FamilyTreeLayout::kBio].priority, 81},
        {"deathDate pos y", l.backTexts[FamilyTreeLayout::kDeathDate].pos.y, 0},
        {"bioTitle pos y", l.backTexts[FamilyTreeLayout::kBioTitle].pos.y, -5678},
    };
    for (const IntRow& r : ints)
        EXPECT_EQ(r.value, r.expected) << r.name;
    struct RealRow {
        const char* name;
        float value, expected;
    } reals[] = {
        {"unselectedScale", l.unselectedScale, 0.25f},
        {"selectedScale", l.selectedScale, 1.0f},
        {"orbelBoardPreviewScale", l.orbelBoardPreviewScale, 0.1f},
        {"orbelBoardPreviewDialogScale", l.orbelBoardPreviewDialogScale, 0.5f},
        {"orbelBoardPreviewSelectedScale", l.orbelBoardPreviewSelectedScale, 0.33f},
        {"orbelBoardPreviewStartScale", l.orbelBoardPreviewStartScale, 0.01f},
    };
    for (const RealRow& r : reals)
        EXPECT_FLOAT_EQ(r.value, r.expected) << r.name;
    EXPECT_FALSE(l.useNodeSelectedDropShadow);
    EXPECT_FALSE(l.maidenNameShowWhenUnselected);
    EXPECT_EQ(l.frontTextShadowColor, Color(255, 255, 255, 255));
    EXPECT_EQ(l.fullNameColor, Color(0, 0, 0, 255));
    EXPECT_EQ(l.backFullName.color, Color(1, 1, 10, 255));
    // Compares font pointers: the alternative fonts fall back to names that SetUp registered, so
    // dropping one there would break these lines.
    EXPECT_EQ(l.fullNameFontAlt, Resources::GetFont(u"FONT20"));
    EXPECT_EQ(l.backFullNameFontSmall, Resources::GetFont(u"FONT18"));
    EXPECT_EQ(l.backFullNameFontSmallest, Resources::GetFont(u"FONT14"));
    // Every text of the back starts without a place of its own.
    for (const FamilyTreeTextStyle& s : l.backTexts)
        EXPECT_EQ(s.pos.x, -1234);
    // A gap of 5 at the default unselected scale of 0.25 gives 1.25; the result keeps its fraction
    // although the gap is a whole number.
    EXPECT_FLOAT_EQ(l.Unselected(l.betweenWidth), 1.25f);
}

TEST_F(LayoutTest, ReadsTheGivenValuesAsTheirKinds)
{
    SetCardFonts();
    cfg->Write(u"tree", u"screenBorderHeight", u"33.9");
    // The negative value tells truncation from rounding down: -7.8 becomes -7, where a floor would
    // give -8.
    cfg->Write(u"node", u"betweenWidth", u"-7.8");
    cfg->Write(u"node", u"selectedScale", u"0.75");
    // 0.4 truncates to 0 and so reads as off, although the text itself is not zero.
    cfg->Write(u"node", u"useNodeSelectedDropShadow", u"0.4");
    cfg->Write(u"node", u"maidenNameShowWhenUnselected", u"2");
    cfg->Write(u"node", u"imgPos", u"50,48");
    cfg->Write(u"node", u"orbelBoardPreviewDim", u"280,240");
    // Only three parts are given; the alpha is filled in as 255.
    cfg->Write(u"node", u"fullNameColor", u"43,29,20");
    // Only the title's priority is written; the biography's is derived from it, 90 + 1 = 91.
    cfg->Write(u"nodeback", u"bioTitlePriority", u"90");
    cfg->Write(u"nodeback", u"spousePosAdjustment", u"6,0");
    layout.Read(cfg, nullptr);
    // Numbers are truncated toward zero; a flag is on when its truncated
    // number is not zero.
    EXPECT_EQ(layout.screenBorderHeight, 33);
    EXPECT_EQ(layout.betweenWidth, -7);
    EXPECT_FLOAT_EQ(layout.selectedScale, 0.75f);
    EXPECT_FALSE(layout.useNodeSelectedDropShadow);
    EXPECT_TRUE(layout.maidenNameShowWhenUnselected);
    EXPECT_EQ(layout.imgPos, Pt(50, 48));
    EXPECT_EQ(layout.orbelBoardPreviewDim, Dimension(280, 240));
    EXPECT_EQ(layout.fullNameColor, Color(43, 29, 20, 255));
    // The biography is drawn one priority under its title.
    EXPECT_EQ(layout.backTexts[FamilyTreeLayout::kBio].priority, 91);
    EXPECT_EQ(layout.backTexts[FamilyTreeLayout::kSpouse].pos, Pt(6, 0));
}

TEST_F(LayoutTest, EachMissingOrUnknownFontIsOneLoggedError)
{
    // Has to exist before Read so that the log is open. It gathers over the whole test, so the
    // counts below are running totals.
    LogCapture log;
    cfg->Write(u"node", u"fullNameFont", u"FONT_CARD");
    cfg->Write(u"node", u"lifeSpanFont", u"FONT_CARD");
    layout.Read(cfg, log.Opener());
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count("maidenNameFont"), 1);
    EXPECT_EQ(layout.maidenNameFont, nullptr);
    EXPECT_NE(layout.fullNameFont, nullptr);

    // The font is now named but not registered. This second Read adds one error to the first,
    // making two, and the pointer stays null.
    cfg->Write(u"node", u"maidenNameFont", u"FONT_NOBODY");
    layout.Read(cfg, log.Opener());
    EXPECT_EQ(log.Errors(), 2);
    EXPECT_EQ(log.Count("FONT_NOBODY"), 1);
    EXPECT_EQ(layout.maidenNameFont, nullptr);
}

// Absurd numbers that would size or place the cards off the screen are held
// where they are read, each told on standard error: the tree's cards stay
// cards, the zoomed card fits the screen and its previews stand on it.
TEST_F(LayoutTest, AbsurdScalesGapsAndPreviewPlacesAreHeldAndTold)
{
    SetCardFonts();
    struct Row {
        const char16* key;
        const char16* value;
        const char* told;   // "" when kept
    };
    // Extreme values hit one end of a range. Pairs are held part by part: 2147483647,-2147483648
    // becomes 800,0. The last three rows lie in range and must pass silently.
    const Row rows[] = {
        {u"unselectedScale", u"2147483647", "[node] unselectedScale=2147483647 is outside 0.01 to 0.3; 0.3 is used."},
        {u"selectedScale", u"-2147483648", "[node] selectedScale=-2147483648 is outside 0.5 to 1.2; 0.5 is used."},
        {u"betweenHeight", u"2147483647", "[node] betweenHeight=2147483647 is outside -200 to 200; 200 is used."},
        {u"orbelBoardPreviewScale", u"-3", "[node] orbelBoardPreviewScale=-3 is outside 0.01 to 0.7; 0.01 is used."},
        {u"orbelBoardPreviewVerticalSpacing", u"-2147483648",
         "[node] orbelBoardPreviewVerticalSpacing=-2147483648 is outside -100 to 100; -100 is used."},
        {u"orbelBoardPreviewPos", u"2147483647,-2147483648",
         "[node] orbelBoardPreviewPos=2147483647,-2147483648 is outside 0,0 to 800,600; 800,0 is used."},
        {u"orbelBoardPreviewDim", u"-5,900", "[node] orbelBoardPreviewDim=-5,900 is outside 0,0 to 800,600; 0,600 is used."},
        {u"selectedScale", u"1.0", ""},
        {u"betweenWidth", u"5", ""},
        {u"orbelBoardPreviewPos", u"28,90", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Debug::WS2S(row.key));
        cfg->Write(u"node", row.key, row.value);
        testing::internal::CaptureStderr();
        layout.Read(cfg, nullptr);
        const std::string told = testing::internal::GetCapturedStderr();
        // Searching for an empty text would succeed at position 0, so a silent row instead checks
        // that its key is not mentioned at all.
        if (*row.told)
            EXPECT_NE(told.find(row.told), std::string::npos) << told;
        else
            EXPECT_EQ(told.find(Debug::WS2S(row.key)), std::string::npos) << told;
        // Removes the key so that the next row is judged on its own value alone.
        cfg->DeleteKey(u"node", row.key);
    }
    // The first row had this at 0.3; with its key gone, later reads brought back the default
    // instead of keeping the held value.
    EXPECT_FLOAT_EQ(layout.unselectedScale, 0.25f);
}

// A preview's flight is known by the scale it ends at (home, in the preview
// window, on the card to be played): two of those scales alike as shown,
// such as two absurd ones held to the same bound, would take the flight
// that plays a board for the one home and strand the card that closes after
// the award. All three then take their defaults, told; scales apart stay.
TEST_F(LayoutTest, PreviewScalesHeldAlikeAllTakeTheirDefaults)
{
    SetCardFonts();
    struct Row {
        const char* what;
        const char16* home;
        const char16* window;
        const char16* card;
        float expected[3];   // home, window, card
        bool told;
    };
    // In the second row the window's 0.625 is valid, yet it becomes 0.33 because home and card
    // collide. In the last row 0.05 and 0.02 differ as written but still count as alike.
    const Row rows[] = {
        {"apart", u"0.2", u"0.625", u"0.3", {0.2f, 0.625f, 0.3f}, false},
        {"home and card held to the largest", u"2147483647", u"0.625", u"2147483647", {0.1f, 0.33f, 0.5f}, true},
        {"window and card held to the least", u"0.2", u"-2147483648", u"-2147483648", {0.1f, 0.33f, 0.5f}, true},
        {"two below what the engine shows", u"0.05", u"0.625", u"0.02", {0.1f, 0.33f, 0.5f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cfg->Write(u"node", u"orbelBoardPreviewScale", row.home);
        // The Selected key carries the window's scale and the Dialog key the card's, so the
        // columns must not be matched by the sound of the names.
        cfg->Write(u"node", u"orbelBoardPreviewSelectedScale", row.window);
        cfg->Write(u"node", u"orbelBoardPreviewDialogScale", row.card);
        testing::internal::CaptureStderr();
        layout.Read(cfg, nullptr);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(layout.orbelBoardPreviewScale, row.expected[0]);
        EXPECT_FLOAT_EQ(layout.orbelBoardPreviewSelectedScale, row.expected[1]);
        EXPECT_FLOAT_EQ(layout.orbelBoardPreviewDialogScale, row.expected[2]);
        // Compares found with expected, so the row that stays apart also proves that no such
        // message is printed.
        EXPECT_EQ(told.find("must differ as shown; 0.1, 0.33 and 0.5 are used.") != std::string::npos, row.told)
            << told;
    }
}
