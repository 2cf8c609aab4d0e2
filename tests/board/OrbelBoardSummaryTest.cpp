// What the board preview dialog tells of a board: its kind, its limits and
// its goal, read from the board built for the game mode, in the words of
// the display texts.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/OrbelBoardSummary.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "stage/Resources.h"

using namespace boardtest;

namespace {

// Registers the display texts under CFG_STRINGS before a test and drops them after it, so the
// expected words depend on the pairs in SetUp and not on a shipped text file.
class BoardSummary : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* strings = new ConfigFile(u"/nonexistent/strings.cfg", true, false, true);
        strings->AllowFlushes(false);
        // The gaps matter as much as the pairs: there is no text for goal 3 and none for
        // boardtype_strange, and the last two rows of the table expect an empty string because of
        // that.
        const char16* texts[][2] = {
            {u"PreviewKind_standard", u"Free"},
            {u"PreviewKind_timed", u"Clock"},
            {u"PreviewKind_swaps", u"Swaps"},
            {u"PreviewKind_limitedorbels", u"Orbels"},
            {u"PreviewLimits_none", u"None"},
            {u"PreviewLimitSwaps", u"{n} swaps"},
            {u"PreviewLimitOrbels", u"{n} a column"},
            {u"PreviewLimitTime", u"{n} on the clock"},
            {u"PreviewLimitSeparator", u", "},
            {u"PreviewGoal1", u"Gold"},
            {u"PreviewGoal2", u"Silver, gold"},
            {u"PreviewExtraGoal1", u"Sunstone coins"},
            {u"PreviewExtraGoal6", u"{n} moon coins"},
        };
        for (const auto& t : texts)
            strings->Write(u"text", t[0], t[1]);
        Resources::RegisterCfg(strings, u"CFG_STRINGS");
    }
    void TearDown() override { Resources::DestroyCfgs(); }
};

}  // namespace

TEST_F(BoardSummary, TellsTheKindTheLimitsAndTheGoalOfEachKindOfBoard)
{
    // 250 seconds must read 4:10, that is 4 * 60 + 10, and 180 must read 3:00. The row's mode
    // picks between them: mode 1 takes time and mode 2 takes timeExpert, just as with swapsCount
    // and swapsCountExpert.
    const char* timer = "orbelBoardPanelEnabled=1\ntimerEnabled=1\ntime=250\ntimeExpert=180\n";
    // The keys are added to a plain definition and the mode goes to the Fixture. A timer turns a
    // standard board's kind into Clock, but a swaps board stays Swaps and its clock joins the
    // limits after the separator. An empty string means that the summary has nothing to tell.
    const struct Row {
        const char* what;
        std::string keys;
        int mode;
        const char16 *kind, *limits, *goal, *extra;
    } rows[] = {
        {"free play", "boardType=boardtype_standard\n", 1, u"Free", u"None", u"Gold", u""},
        {"a clock", std::string("boardType=boardtype_standard\n") + timer, 1, u"Clock", u"4:10 on the clock", u"Gold",
         u""},
        {"the expert clock", std::string("boardType=boardtype_standard\n") + timer, 2, u"Clock", u"3:00 on the clock",
         u"Gold", u""},
        {"swaps, silver then gold", "boardType=boardtype_swaps\nswapsEnabled=1\nswapsCount=38\nswapsCountExpert=30\n"
                                    "boardGoal=2\n",
         1, u"Swaps", u"38 swaps", u"Silver, gold", u""},
        {"the expert swaps", "boardType=boardtype_swaps\nswapsEnabled=1\nswapsCount=38\nswapsCountExpert=30\n", 2,
         u"Swaps", u"30 swaps", u"Gold", u""},
        {"swaps against the clock", std::string("boardType=boardtype_swaps\nswapsEnabled=1\nswapsCount=38\n") + timer,
         1, u"Swaps", u"38 swaps, 4:10 on the clock", u"Gold", u""},
        {"orbels", "boardType=boardtype_limitedorbels\nmaxItemsToRefillPerRow=20\n", 1, u"Orbels", u"20 a column",
         u"Gold", u""},
        {"moon coins", "boardType=boardtype_standard\nextraGoal=6\nsilverCoinsRequired=12\nitem5type=19\n", 1, u"Free",
         u"None", u"Gold", u"12 moon coins"},
        {"sunstone coins", "boardType=boardtype_standard\nextraGoal=1\nitem5type=1\n", 1, u"Free", u"None", u"Gold",
         u"Sunstone coins"},
        // An extra goal whose coins the board never deals is no goal.
        {"moon coins it never deals", "boardType=boardtype_standard\nextraGoal=6\nsilverCoinsRequired=12\n", 1,
         u"Free", u"None", u"Gold", u""},
        {"a goal no text names", "boardType=boardtype_standard\nboardGoal=3\n", 1, u"Free", u"None", u"", u""},
        {"a type no text names", "boardType=boardtype_strange\n", 1, u"", u"None", u"Gold", u""},
    };
    for (const Row& r : rows) {
        // Names the row in a failure message, since the four checks below look alike for all rows.
        SCOPED_TRACE(r.what);
        Fixture f(PlainDefinition(r.keys), "test", 1, r.mode);
        const OrbelBoardSummary summary(f.Board());
        EXPECT_EQ(summary.Kind(), r.kind);
        EXPECT_EQ(summary.Limits(), r.limits);
        EXPECT_EQ(summary.Goal(), r.goal);
        EXPECT_EQ(summary.ExtraGoal(), r.extra);
    }
}

TEST(BoardSummaryWords, ANumberTakesThePlaceOfItsMarkAndTimeReadsAsMinutesAndSeconds)
{
    // The mark may stand anywhere; the words before and after it are kept.
    EXPECT_EQ(OrbelBoardSummary::WithNumber(u"{n} swaps", u"38"), u"38 swaps");
    EXPECT_EQ(OrbelBoardSummary::WithNumber(u"Swaps: {n}!", u"7"), u"Swaps: 7!");
    // A text without the mark, or with a mark of another kind, stays as written.
    EXPECT_EQ(OrbelBoardSummary::WithNumber(u"Many swaps", u"38"), u"Many swaps");
    EXPECT_EQ(OrbelBoardSummary::WithNumber(u"%d swaps", u"38"), u"%d swaps");
    // Minutes carry no leading zero while seconds fill two digits: 65 is one minute and 5 seconds,
    // so 1:05, and 600 gives 10:00. A time below zero is held at 0:00.
    const struct {
        int seconds;
        const char16* text;
    } times[] = {{0, u"0:00"}, {5, u"0:05"}, {65, u"1:05"}, {600, u"10:00"}, {-3, u"0:00"}};
    for (const auto& t : times)
        EXPECT_EQ(OrbelBoardSummary::ClockTime(t.seconds), t.text) << t.seconds;
}
