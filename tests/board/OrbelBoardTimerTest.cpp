// The board's timer, counters, side panel, number display and big texts,
// and the play script's idle hint and pause watch, on a played board.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "ScreenBoardFixture.h"
#include "board/CastMemberNumber.h"
#include "board/OrbelBoardPanel.h"
#include "board/OrbelItem.h"
#include "board/OrbelItemType.h"
#include "board/OrbelTimer.h"
#include "core/ConfigFile.h"
#include "core/GameTime.h"
#include "core/Timer.h"
#include "stage/Cast.h"
#include "stage/CastMemberTextImage.h"
#include "stage/Image.h"
#include "stage/Resources.h"

using namespace boardtest;

namespace {

// A timed board: the timer stands on the board's own screen (the test
// owner keeps no panel), with the shipped art.
std::string Timed(int seconds, const std::string& more = "")
{
    // The extra keys go last, so a key repeated there replaces the one set here, as the time piece
    // test does with allowRefill=1. The 160 ticks are the steps of the tongue that the expected
    // values below are worked out from.
    return PlainDefinition("allowRefill=0\norbelBoardPanelEnabled=1\ntimerEnabled=1\ntime=" + std::to_string(seconds) +
                           "\norbelTimerHeadBackImgName=img_timerheadback\norbelTimerHeadImgName=img_timerhead\n"
                           "orbelTimerBackImgName=img_timerback\norbelTimerTongueImgName=img_timertongue\n"
                           "orbelTimerEyeImgName=img_timereye\norbelTimerTicks=160\n" +
                           more);
}

// The timer of a timed board in play, its countdown stopped and the
// timer told of a start of that length, for the test to report to.
OrbelTimer* StartedTimer(ScreenBoard& b, unsigned duration)
{
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    // A missing timer is handed back as null, and the caller has to assert on it.
    EXPECT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    OrbelTimer* timer = b.Board().GetOrbelTimer();
    if (!timer) return nullptr;
    // With the countdown stopped, the reports that reach the timer are those the test sends, so
    // the time left is exactly what the test says.
    b.Board().StopTimer();
    timer->TimerStarted(100, duration);
    return timer;
}

}  // namespace

// --- the timer ------------------------------------------------------------------

TEST(BoardTimer, TickIntervalIsASecondThenShortensButNeverBelowTheFloor)
{
    // From 7500 ms down the interval is about msLeft / 7.5, cut to a whole number: 3750 gives 500
    // and 1000 gives 133. The floor of 130 is met at 975. 5250 gives 699 although the exact
    // quotient is 700, so a change to exact whole-number arithmetic would break that case.
    struct Case {
        unsigned msLeft;
        int interval;
    } cases[] = {
        {29999, 1000}, {7500, 1000}, {7499, 999}, {5250, 699}, {3750, 500}, {1000, 133}, {975, 130}, {130, 130}, {10, 130},
    };
    for (const Case& c : cases) EXPECT_EQ(OrbelTimer::TockInterval(c.msLeft), c.interval) << c.msLeft;
}

TEST(BoardTimer, TicksFallBelowThirtySecondsFasterAndFasterAndStopNearTheEnd)
{
    ScreenBoard b(Timed(120), "test", 1, true);
    OrbelTimer* timer = StartedTimer(b, 120000);
    ASSERT_NE(timer, nullptr);
    // Drops the sounds made while the board started, so the counts below belong to the reports
    // alone.
    b.Board().ClearSoundLog();
    // The countdown reports every 100 ms; the tocks fall where they are due.
    std::vector<unsigned> tocks;
    // Starts above thirty seconds to show that nothing sounds there: the report at 30000 is still
    // silent and 29900 brings the first tock.
    for (int left = 31000; left >= 0; left -= 100) {
        // The log only grows in this loop, so comparing the count before and after one report
        // tells whether that very report made the tock.
        const int before = Count(b.Board().GetSoundLog(), u"AU_TOCK");
        timer->TimerTicked(100, static_cast<unsigned>(left), 1);
        if (Count(b.Board().GetSoundLog(), u"AU_TOCK") > before) {
            tocks.push_back(static_cast<unsigned>(left));
            // The eye flashes with the tock.
            EXPECT_TRUE(timer->GetEyeFlash() && timer->GetEyeFlash()->IsVisible()) << left;
        } else if (timer->GetEyeFlash()) {
            // A report without a tock must find the eye hidden again; a flash left on from an
            // earlier tock fails here.
            EXPECT_FALSE(timer->GetEyeFlash()->IsVisible()) << left;
        }
    }
    ASSERT_FALSE(tocks.empty());
    EXPECT_EQ(tocks.front(), 29900u);
    EXPECT_EQ(tocks[1], 28800u);   // a second after 29900, at the next report below 28900
    EXPECT_GE(tocks.back(), OrbelTimer::kTockStopMs);
    // Near the end the tocks come at nearly every report, never closer.
    for (size_t i = 1; i < tocks.size(); ++i) EXPECT_GE(tocks[i - 1] - tocks[i], 100u);
    // The minute's warning came once, with the gold shimmer.
    EXPECT_TRUE(timer->MinuteWarned());
    // The first report, at 31000, is already under a minute, and so are the 310 after it; the
    // warning must remember that it was given.
    EXPECT_EQ(Count(b.Board().GetSoundLog(), u"AU_GOLD_SHIMMER"), 1);
}

TEST(BoardTimer, OneStepOfTheTongueIsTheTimeOverTheSteps)
{
    ScreenBoard b(Timed(120), "test", 1, true);
    OrbelTimer* timer = StartedTimer(b, 120000);
    ASSERT_NE(timer, nullptr);
    // 120000 ms over 160 steps is 750 ms a step, so the 60000 ms reported next leave 60000 / 750 =
    // 80 steps of tongue.
    EXPECT_EQ(timer->GetMsPerStep(), 750);
    timer->TimerTicked(100, 60000, 1);
    EXPECT_EQ(timer->GetValue(), 80);
    // A timer shorter than its steps has none to show, and does not divide by zero.
    timer->TimerStarted(100, 100);
    timer->TimerTicked(100, 50, 1);
    EXPECT_EQ(timer->GetValue(), 0);
}

TEST(BoardTimer, TheTimerLengthFollowsTheEasierRetries)
{
    // In mode 1 with help, level 1 doubles the 120 seconds, level 2 gives 2.5 times, level 4 gives
    // 3.5 times and level 5 gives 50 times as much. Level 0, or no help asked for, leaves the
    // length alone, and so does mode 2 at whatever level is tried here.
    struct Case {
        int mode;
        bool help;
        int level;
        int seconds;
    } cases[] = {
        {1, false, 0, 120}, {1, true, 0, 120}, {1, true, 1, 240}, {1, true, 2, 300}, {1, true, 4, 420},
        {1, true, 5, 6000}, {2, true, 3, 120},
    };
    for (const Case& c : cases) {
        ScreenBoard b(PlainDefinition("time=120\n"));
        b.Board().SetHelpRequested(c.help);
        b.Board().SetHelpLevel(c.level);
        b.Owner().mode = c.mode;
        // The board was built before the mode and the help were set, so its definition is loaded
        // again before the length is read.
        b.Board().LoadDefinition(false);
        EXPECT_EQ(b.Board().TimerSeconds(), c.seconds) << c.mode << " " << c.level;
    }
}

TEST(BoardTimer, AddedTimeGrowsTheTongueAndNeverPassesTheStartedDuration)
{
    ScreenBoard b(Timed(300), "test", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    Timer* countdown = b.Board().GetCountdown();
    OrbelTimer* timer = b.Board().GetOrbelTimer();
    ASSERT_TRUE(countdown && timer && countdown->Started());
    b.RunFor(200);
    // Takes away all but 100000 ms, so the sums below start from a known time and the ten seconds
    // have room under the 300000 the countdown started with.
    countdown->Subtract(static_cast<unsigned>(countdown->GetTimeRemaining() - 100000), true);
    b.Board().AddTimeToTimer(10000);
    // Gives the tongue time to grow while the countdown runs on: 108500 * 160 / 300000 is 57.9,
    // which lies within 1 of the 58 expected.
    b.RunFor(1500);
    // (100000 + 10000) * 160 / 300000, less the time the frames took.
    EXPECT_NEAR(timer->GetValue(), 58, 1);
    EXPECT_NEAR(countdown->GetTimeRemaining(), 110000 - 1500, 100);
    // 600 seconds is twice the whole duration, so the sum would pass it by far; the countdown must
    // hold at 300000.
    b.Board().AddTimeToTimer(600000);
    EXPECT_LE(countdown->GetTimeRemaining(), 300000);
}

TEST(BoardTimer, TimeRunningOutInThePlayersTurnStopsTheInputAndEndsThePlay)
{
    ScreenBoard b(Timed(2), "test", 1, true);
    ASSERT_TRUE(b.RunUntilEntered(OrbelBoardScript::kLimitReached, 20000));
    EXPECT_TRUE(b.Board().IsPlayEnded());
    EXPECT_FALSE(b.Owner().menuButton);
    // Entering kLimitReached alone would not show that the play had got as far as the player's
    // turn before the two seconds ran out.
    EXPECT_TRUE(Entered(b, OrbelBoardScript::kPlayerTurn));
}

// --- the swaps -------------------------------------------------------------------

TEST(BoardCounters, SwapsGrantedFollowTheEasierRetries)
{
    // The help is milder than for the clock: 20 swaps become 30 at level 1, 35 at level 2 and 500
    // at level 5. Mode 2 keeps its 20 even with help.
    struct Case {
        int mode;
        bool help;
        int level;
        int swaps;
    } cases[] = {{1, false, 0, 20}, {1, true, 1, 30}, {1, true, 2, 35}, {1, true, 5, 500}, {2, true, 2, 20}};
    for (const Case& c : cases) {
        ScreenBoard b(PlainDefinition("swapsEnabled=1\nswapsCount=20\n"));
        b.Owner().mode = c.mode;
        b.Board().LoadDefinition(false);
        b.Board().SetHelpRequested(c.help);
        b.Board().SetHelpLevel(c.level);
        // The help is set after the definition was loaded and still counts, because the swaps are
        // granted here and not by the load.
        b.Board().CreateMiniBackSlots();
        EXPECT_EQ(b.Board().GetSwapsLeft(), c.swaps) << c.mode << " " << c.level;
    }
}

TEST(BoardCounters, TheLastSwapStopsTheSwapsButTheTallyDoesNot)
{
    ScreenBoard b(PlainDefinition("swapsEnabled=1\nswapsCount=2\nallowRefill=0\n"));
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    ASSERT_EQ(b.Board().GetSwapsLeft(), 2);
    b.Board().UseSwaps(1, false);
    EXPECT_EQ(b.Board().GetSwapsLeft(), 1);
    EXPECT_TRUE(b.Play().SwapsAllowed());
    // Brings the tally to 0 through UseSwaps, which leaves swapping allowed. One swap is then put
    // back and spent through CountSwapUsed, and it is that call reaching 0 that ends the swapping.
    b.Board().UseSwaps(1, false);
    EXPECT_TRUE(b.Play().SwapsAllowed());
    b.Board().BumpSwaps(1);
    b.Board().CountSwapUsed();
    EXPECT_EQ(b.Board().GetSwapsLeft(), 0);
    EXPECT_FALSE(b.Play().SwapsAllowed());
    // Counts never go below 0.
    b.Board().UseSwaps(5, false);
    EXPECT_EQ(b.Board().GetSwapsLeft(), 0);
    EXPECT_EQ(b.Board().SwapsAdded(), 0);
}

// --- the number display -------------------------------------------------------------

TEST(NumberDisplay, ShowsTheLastThreeDigitsAlignedInItsBox)
{
    ScreenBoard b(PlainDefinition(), "test", 1, true);
    // A digit is 20 wide and the box 100. Set to the right with a spacing of 2, the last digit
    // stands at 100 - 20 = 80 and the one before it at 80 - 2 - 20 = 58. Centred without spacing,
    // two digits take 40, so they start at (100 - 40) / 2 = 30. 1234 loses its first digit, and 0
    // still shows one.
    struct Case {
        int value, justify, spacing;
        std::vector<int> xs;   // the shown digits' places, most significant first
        std::vector<int> frames;
    } cases[] = {
        {42, CastMemberNumber::kRight, 2, {58, 80}, {4, 2}},
        {42, CastMemberNumber::kLeft, 2, {0, 22}, {4, 2}},
        {42, CastMemberNumber::kCentred, 0, {30, 50}, {4, 2}},
        {1234, CastMemberNumber::kLeft, 0, {0, 20, 40}, {2, 3, 4}},
        {0, CastMemberNumber::kLeft, 0, {0}, {0}},
        {7, CastMemberNumber::kRight, 0, {80}, {7}},
    };
    for (const Case& c : cases) {
        auto* number = new CastMemberNumber(&b.App(), b.Screen().GetCast(), u"img_panelnums", Dimension(100, 40), 0, 0, 50, true);
        number->SetSpacing(c.spacing);
        number->SetJustify(c.justify);
        number->SetNumber(c.value);
        ASSERT_EQ(number->CountShown(), static_cast<int>(c.xs.size())) << c.value;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            // GetDigit counts from the units upwards while the table lists the highest digit
            // first, so the index is turned round: for 42, i = 0 asks for digit 1, the 4.
            CastMemberImage* digit = number->GetDigit(static_cast<int>(c.xs.size() - 1 - i));
            EXPECT_EQ(digit->GetX(), c.xs[i]) << c.value << " digit " << i;
            EXPECT_EQ(digit->GetFrame(), c.frames[i]) << c.value << " digit " << i;
            EXPECT_EQ(digit->GetY(), (40 - digit->GetH()) / 2);
        }
        Cast::SafeDelete(number->GetCast(), number);
    }
}

// --- the side panel ---------------------------------------------------------------------

namespace {

std::string PanelCfg(const std::string& closed, const std::string& open)
{
    return "[panel]\nposClosed=" + closed + "\nposOpen=" + open + "\ntimeToOpen=1000\ntimeToClose=800\n";
}

// Writes and registers the config before it builds the panel, which reads its places and times
// from there. The panel stands on the screen's cast, and the tests take it off again with
// SafeDelete while the ScreenBoard is still alive.
OrbelBoardPanel* MakePanel(ScreenBoard& b, const std::string& text)
{
    const std::string path = b.Folder() + "/panel.cfg";
    testsupport::WriteFile(path, text);
    Resources::RegisterCfg(new ConfigFile(Debug::S2WS(path), true), u"CFG_ORBELBOARDPANEL");
    return new OrbelBoardPanel(&b.App(), b.Screen().GetCast());
}

}  // namespace

TEST(BoardPanel, ASlideTakesTheShareOfItsTimeThatItsDistanceAsks)
{
    ScreenBoard b(PlainDefinition());
    OrbelBoardPanel* panel = MakePanel(b, PanelCfg("600,620", "600,20"));
    EXPECT_EQ(panel->GetY(), 620);
    EXPECT_EQ(panel->CloseTime(), 0);
    EXPECT_EQ(panel->OpenTime(), 1000);
    // The rests are 600 apart, at 620 and 20. From 320 there are 300 left either way, half the
    // distance, so opening takes 500 of its 1000 ms and closing 400 of its 800.
    panel->Move(600, 320, true);
    EXPECT_EQ(panel->OpenTime(), 500);
    EXPECT_EQ(panel->CloseTime(), 400);
    // Open, then closed again: it hides once the closing slide is over.
    panel->OpenPanel(&b.Board());
    EXPECT_TRUE(panel->IsVisible());
    b.RunFor(600);
    EXPECT_EQ(panel->GetY(), 20);
    EXPECT_EQ(panel->OpenTime(), 0);
    panel->ClosePanel();
    // Stops the closing slide partway, well short of its 800 ms, so the next opening has to take
    // over a slide that still means to hide the panel.
    b.RunFor(300);
    // An opening that takes over a closing slide is not hidden at its end.
    panel->OpenPanel(&b.Board());
    // Long enough for both the opening and the rest of the abandoned closing to run out, so a hide
    // left over from it would show in the next check.
    b.RunFor(1200);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetY(), 20);
    panel->ClosePanel();
    b.RunFor(1200);
    EXPECT_FALSE(panel->IsVisible());
    Cast::SafeDelete(panel->GetCast(), panel);
}

// Places and times far off are held where they are read and told on
// standard error: the panel opens and closes within a minute, and its
// slide between two held places overflows nothing.
TEST(BoardPanel, AbsurdPlacesAndTimesAreHeldAndTold)
{
    ScreenBoard b(PlainDefinition());
    // Capturing begins before the panel is built because the complaints are made while it reads
    // its config.
    testing::internal::CaptureStderr();
    OrbelBoardPanel* panel = MakePanel(b, "[panel]\nposClosed=-2147483648,2147483647\nposOpen=2147483647,-2147483648\n"
                                          "timeToOpen=2147483647\ntimeToClose=-2147483648\n");
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* told : {"[panel] posClosed=-2147483648,2147483647 is outside",
                             "[panel] posOpen=2147483647,-2147483648 is outside", "[panel] timeToOpen=2147483647 is outside",
                             "[panel] timeToClose=-2147483648 is outside"})
        EXPECT_NE(err.find(told), std::string::npos) << told << "\n" << err;
    EXPECT_LE(panel->OpenTime(), 60000);
    panel->OpenPanel(&b.Board());
    // Just over the minute that an opening may take at most, so the slide must be done.
    b.RunFor(60100);
    EXPECT_EQ(panel->OpenTime(), 0);
    panel->ClosePanel();
    // The closing time asked for was far below zero; it has to be held so short that the panel is
    // gone within 100 ms.
    b.RunFor(100);
    EXPECT_FALSE(panel->IsVisible());
    Cast::SafeDelete(panel->GetCast(), panel);
}

TEST(BoardPanel, RestsAtOneHeightMakeNoDivisionByZero)
{
    ScreenBoard b(PlainDefinition());
    OrbelBoardPanel* panel = MakePanel(b, PanelCfg("0,0", "0,0"));
    EXPECT_EQ(panel->OpenTime(), 0);
    EXPECT_EQ(panel->CloseTime(), 0);
    // There is no distance to slide here, yet opening must still make the panel visible.
    panel->OpenPanel(&b.Board());
    b.RunFor(50);
    EXPECT_TRUE(panel->IsVisible());
    Cast::SafeDelete(panel->GetCast(), panel);
}

TEST(BoardPanel, CountersOfAPanelBoardStandOnThePanel)
{
    OrbelBoardPanel* panel = nullptr;
    // The panel is made in the callback that the ScreenBoard runs while it sets itself up, so that
    // the owner already has it when the board places its counters. Made after this constructor, it
    // would come too late for them.
    ScreenBoard b(Timed(120, "scoresEnabled=1\nscoresPlaceToPanel=1\nscoreText=Score\nscoreRegisteredFont=FONT_PANEL\n"
                             "scoreWidth=150\nscoreLableWidth=150\n"),
                  "test", 1, true, [&](ScreenBoard& s) {
                      panel = new OrbelBoardPanel(&s.App(), s.Screen().GetCast());
                      s.Owner().panel = panel;
                  });
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    ASSERT_NE(b.Board().GetOrbelTimer(), nullptr);
    EXPECT_EQ(b.Board().GetOrbelTimer()->GetCast(), panel->GetPanelCast());
    EXPECT_EQ(b.Owner().panelOpened, 1);
    b.Board().AddToScore(1234);
    bool found = false;
    // Searches the panel's members for the score by its text, which also checks the comma that
    // 1234 gets between its thousands.
    for (CastMember* m : panel->GetPanelCast()->GetCastMembers())
        if (auto* text = dynamic_cast<CastMemberTextImage*>(m)) found |= text->GetText() == u"1,234";
    EXPECT_TRUE(found);
    // The board's members leave the panel with the board.
    b.Board().DeleteAttachedMembers(true);
    b.RunFor(20);
    // The front image belongs to the panel itself and stays; a timer or score left behind would be
    // a second member and fail here.
    for (CastMember* m : panel->GetPanelCast()->GetCastMembers()) EXPECT_EQ(m, panel->GetFrontImage());
    // The ScreenBoard outlives the panel in this test, so its owner has to forget the pointer
    // before the panel is deleted.
    b.Owner().panel = nullptr;
    Cast::SafeDelete(panel->GetCast(), panel);
}

// --- the big texts -----------------------------------------------------------------------

TEST(BigText, StandsCentredOnTheScreenOrOnTheBoard)
{
    for (bool onGameCast : {true, false}) {
        ScreenBoard b(PlainDefinition(std::string("useBigTextOnGameCast=") + (onGameCast ? "1" : "0") + "\n"), "test", 1, true,
                      [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
        b.Board().ShowBigText(OrbelBoard::BigText::Go);
        // The slots are numbered by kind: 3 holds Go, and further down 6 holds Ready, 7 TimesUp
        // and 8 NewHighScore.
        CastMemberImage* text = b.Board().GetBigText(3);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetCast(), onGameCast ? b.Screen().GetCast() : b.Board().GetNestedCast());
        // 400 x 100 pictures: on the 800 x 600 screen, or the 560 x 480 board.
        EXPECT_EQ(text->GetX(), onGameCast ? 200 : 80);
        EXPECT_EQ(text->GetY(), onGameCast ? 250 : 190);
    }
}

TEST(BigText, KindsShowTheirPictureAndSoundAndTheGoSavesTheSeed)
{
    ScreenBoard b(PlainDefinition("boardType=boardtype_swaps\n"), "test", 1, true,
                  [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
    // The texts share this one config, and showing a text writes its sound name there over the
    // last one. The value therefore has to be read before another text is shown.
    ConfigFile* bounce = Resources::GetCfg(u"CFG_BIGTEXT_BOUNCE");
    ASSERT_NE(bounce, nullptr);
    b.Board().ShowBigText(OrbelBoard::BigText::Ready);
    CastMemberImage* ready = b.Board().GetBigText(6);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->GetImageResourceKey(), u"img_bigtext_swapsmode");
    EXPECT_EQ(wstring16(bounce->Value(u"Defines", u"SOUND_VALUE", u"")), u"AU_READYSWAPS");
    // Showing a text that still stands must use the same member again and not put a second one
    // over it.
    b.Board().ShowBigText(OrbelBoard::BigText::Ready);
    EXPECT_EQ(b.Board().GetBigText(6), ready);
    b.Board().ShowBigText(OrbelBoard::BigText::Complete);
    EXPECT_EQ(wstring16(bounce->Value(u"Defines", u"SOUND_VALUE", u"")), u"AU_WIN2");
    // Counted from here because the seed may have been saved before. Two calls must add two, so a
    // Go saves the seed even when its picture is already there.
    const int seeds = b.Owner().seedsSaved;
    b.Board().ShowBigText(OrbelBoard::BigText::Go);
    b.Board().ShowBigText(OrbelBoard::BigText::Go);
    EXPECT_EQ(b.Owner().seedsSaved, seeds + 2);
    b.Board().ShowBigText(OrbelBoard::BigText::TimesUp);
    CastMemberImage* timesUp = b.Board().GetBigText(7);
    b.Board().ShowBigText(OrbelBoard::BigText::TimesUp);
    EXPECT_EQ(b.Board().GetBigText(7), timesUp);
    EXPECT_TRUE(b.Board().TimesUpShown());
    // Kinds outside 2 to 8 do nothing.
    const size_t members = b.Screen().GetCast()->GetCastMembers().size();
    b.Board().ShowBigText(1);
    b.Board().ShowBigText(9);
    EXPECT_EQ(b.Screen().GetCast()->GetCastMembers().size(), members);
}

TEST(BigText, TheSoundNameWrittenForTheBounceNeverReachesItsFile)
{
    ScreenBoard b(PlainDefinition(), "test", 1, false, [](ScreenBoard& s) {
        const std::string path = s.Folder() + "/bounce.cfg";
        // This config has a real file behind it, so a write that got through would change
        // something the test can read back.
        testsupport::WriteFile(path, "[Defines]\nSOUND_VALUE=AU_READY\n\n[State6]\nCuePoint=6\n");
        Resources::RegisterCfg(new ConfigFile(Debug::S2WS(path), true), u"CFG_BIGTEXT_BOUNCE");
    });
    const std::string before = testsupport::ReadFile(b.Folder() + "/bounce.cfg");
    b.Board().SetBoardType(u"boardtype_limitedorbels");
    b.Board().ShowBigText(OrbelBoard::BigText::Ready);
    ConfigFile* bounce = Resources::GetCfg(u"CFG_BIGTEXT_BOUNCE");
    EXPECT_EQ(wstring16(bounce->Value(u"Defines", u"SOUND_VALUE", u"")), u"AU_READYLIMITED");
    // Asks for the write outright: if the sound name counted as a change to be saved, it would
    // land in the file now and the comparison with the earlier text would fail.
    bounce->Flush();
    EXPECT_EQ(testsupport::ReadFile(b.Folder() + "/bounce.cfg"), before);
}

TEST(BigText, WithoutItsAnimationThePlayMovesOnAtOnce)
{
    // No bounce animation is registered here: every text hands its cue
    // point back at once, and nothing is left on the screen.
    ScreenBoard b(PlainDefinition());
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    EXPECT_TRUE(Entered(b, OrbelBoardScript::kGo));
    for (int kind = 2; kind <= 8; ++kind) EXPECT_EQ(b.Board().GetBigText(kind), nullptr);
}

TEST(BigText, TheNewHighScoreTextIsForgottenWhenItLeavesAndMadeAgain)
{
    ScreenBoard b(PlainDefinition(), "test", 1, true, [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
    b.Board().ShowBigText(OrbelBoard::BigText::NewHighScore);
    CastMemberImage* first = b.Board().GetBigText(8);
    ASSERT_NE(first, nullptr);
    // Its last cue point: the play removes it.
    ASSERT_TRUE(b.RunUntilEntered(OrbelBoardScript::kAwardShow, 6000));
    // The slot has to be cleared when the member leaves. A pointer kept here would dangle, and the
    // next call could take it for a text that still stands.
    EXPECT_EQ(b.Board().GetBigText(8), nullptr);
    b.Board().ShowBigText(OrbelBoard::BigText::NewHighScore);
    EXPECT_NE(b.Board().GetBigText(8), nullptr);
}

TEST(BigText, ReadyAndGoBounceAndMoveThePlayOn)
{
    ScreenBoard b(PlainDefinition(), "test", 1, true, [](ScreenBoard& s) { s.Owner().gameCast = s.Screen().GetCast(); });
    ASSERT_TRUE(b.RunUntilEntered(OrbelBoardScript::kReady, 20000));
    ASSERT_TRUE(b.RunUntilEntered(OrbelBoardScript::kGo, 5000));
    // Ready is only hidden when Go begins and keeps its slot, unlike the high score text, whose
    // slot is emptied.
    CastMemberImage* ready = b.Board().GetBigText(6);
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->IsVisible());
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn, 5000));
    EXPECT_NE(b.Board().GetBigText(3), nullptr);
}

// --- the play script's frame duties -----------------------------------------------------------

namespace {

std::unique_ptr<ScreenBoard> ReadyBoard(const std::string& keys = "", const std::string& layout = "")
{
    auto b = std::make_unique<ScreenBoard>(PlainDefinition("allowRefill=0\n" + keys, layout));
    EXPECT_TRUE(b->RunUntilState(OrbelBoardScript::kPlayerTurn));
    return b;
}

// Counts the items that pulse: a swap hint gives 2, one for each end, and a move into an empty
// space gives 1. Places without a space or without an item are passed over.
int Hinting(ScreenBoard& b)
{
    int n = 0;
    for (int r = 0; r < OrbelBoard::kRows; ++r)
        for (int c = 0; c < OrbelBoard::kColumns; ++c)
            if (OrbelSpace* s = b.Board().GetSpace(c, r))
                if (s->Item() && s->Item()->IsHinting()) ++n;
    return n;
}

}  // namespace

TEST(PlayDuties, AfterTheHintDelayAMovePulsesAndTheDelayGrows)
{
    auto b = ReadyBoard();
    b->Set({"aab", "ccd"});
    b->Board().ClearSoundLog();
    // The first hint is due between 9000 and 10200 ms: silence up to here, then exactly one sound
    // after the next 1200. The delay that follows must be one to two seconds longer than ten.
    b->RunFor(9000);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_HINT"), 0);
    b->RunFor(1200);
    EXPECT_EQ(Count(b->Board().GetSoundLog(), u"AU_HINT"), 1);
    EXPECT_EQ(Hinting(*b), 2);
    EXPECT_GE(b->Board().HintDelay(), 11000);
    EXPECT_LE(b->Board().HintDelay(), 12000);
}

TEST(PlayDuties, TheOnlyMoveIsHintedEvenWithAMonkeyAndAnEmptyMoveAlone)
{
    // Layout() takes its rows from the top, so entries 10 and 9 are the two lowest rows: four
    // spaces at the bottom and a single one above the first of them. So small a board leaves room
    // for just one swap.
    std::vector<std::string> layout(11, "0000000000000");
    layout[10] = "1111000000000";
    layout[9] = "1000000000000";
    std::vector<std::string> row(11, "0000000000000");
    row[10] = "1111000000000";
    {
        auto b = ReadyBoard("", boardtest::Layout(layout));
        b->Set({"aaMa", "b"});
        ASSERT_EQ(b->Board().GetSwapMoves1().size(), 1u);
        b->RunFor(10500);
        EXPECT_EQ(Hinting(*b), 2);
    }
    {
        auto b = ReadyBoard("", boardtest::Layout(row));
        // No swap makes a run here, but an item can move into the gap, so the hint has a single
        // item to pulse.
        b->Set({"ab.c"});
        ASSERT_TRUE(b->Board().GetSwapMoves1().empty());
        ASSERT_FALSE(b->Board().GetEmptyMoves().empty());
        b->RunFor(10500);
        EXPECT_EQ(Hinting(*b), 1);
    }
}

TEST(PlayDuties, LosingTheFocusPausesUnderThePausedTextAndRegainingItResumes)
{
    auto b = ReadyBoard("", "");
    // Starts the hint clock off zero, so that the 0 read after the pause shows that resuming reset
    // it.
    b->Board().SetHintClock(5);
    // The focus is set for the whole test program and not for this board, so it has to be given
    // back before the test ends. The checks in between are EXPECTs, which do not leave the
    // function early.
    boardtest::SetInputFocus(false);
    b->Frame();
    EXPECT_TRUE(b->Play().IsPaused());
    EXPECT_EQ(b->Board().GetPauseCount(), 1);
    // A window without the focus stays paused, frame after frame.
    b->RunFor(700);
    EXPECT_TRUE(b->Play().IsPaused());
    EXPECT_EQ(b->Board().GetPauseCount(), 1);
    EXPECT_EQ(b->Play().GetPausedImagePhase(), 3);
    boardtest::SetInputFocus(true);
    b->Frame();
    EXPECT_FALSE(b->Play().IsPaused());
    EXPECT_EQ(b->Board().GetPauseCount(), 0);
    EXPECT_EQ(b->Board().HintClock(), 0u);
    EXPECT_FALSE(b->Board().ItemsFadedOut());
}

TEST(PlayDuties, AStoppedClockPausesUntilItRunsAgain)
{
    auto b = ReadyBoard();
    GameTime* clock = b->Play().GetGameTime();
    ASSERT_NE(clock, nullptr);
    // Nothing tells the play to pause. It notices the stopped clock in its next frame, and the
    // restarted one in the frame after that, so a Frame has to follow both calls.
    clock->Stop();
    b->Frame();
    EXPECT_TRUE(b->Play().IsPaused());
    clock->Start();
    b->Frame();
    EXPECT_FALSE(b->Play().IsPaused());
    EXPECT_EQ(b->Board().GetPauseCount(), 0);
}

TEST(BoardTimer, AMatchedTimePieceHoldsTheClockUntilItsTimeHasFlownToTheTimer)
{
    auto rows = Neutral();
    rows[0] = "vvavbcdabcdab";   // swapping the third and fourth makes three time pieces
    // A supply to refill from keeps the play going after the run: without
    // one, nothing on this board could make a run again and it would end.
    ScreenBoard b(Timed(300, "addTime=10\nallowRefill=1\n"), "test", 1, true);
    ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn));
    b.Set(rows);
    Timer* countdown = b.Board().GetCountdown();
    ASSERT_TRUE(countdown && countdown->Running());
    // Makes room under the 300 seconds the countdown started with; near the full time the ten
    // added seconds would be cut off by that limit.
    countdown->Subtract(100000, true);
    b.Frame();
    const int before = countdown->GetTimeRemaining();
    b.Click(2, 0);
    b.Click(3, 0);
    ASSERT_TRUE(b.RunUntilTurnEnds(10000));
    // Lets the time fly to the timer. Even after these 1500 ms the ten seconds outweigh what has
    // run off, so the time left must lie above the earlier reading.
    b.RunFor(1500);
    // The clock runs again, with the piece's ten seconds on it.
    EXPECT_TRUE(countdown->Running());
    EXPECT_GT(countdown->GetTimeRemaining(), before);
}

// Each of the three chameleons is drawn on a shipped board: the green one
// of most timed boards, the brass one and the silver one, each with its
// own pictures, registered and drawn by the generator.
TEST(BoardTimer, EveryTimerArtSetIsDrawnOnAShippedBoard)
{
    const struct {
        const char* board;
        int art;
        const char16* set;
    } cases[] = {{"aldous2", 1, u""}, {"mirelle3", 2, u"brass"}, {"tibald3", 3, u"silver"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        OrbelBoardPanel* panel = nullptr;
        // The definition text is empty and the board is asked for by name, so it comes from the
        // shipped definitions.
        ScreenBoard b("", c.board, 1, true, [&](ScreenBoard& s) {
            panel = new OrbelBoardPanel(&s.App(), s.Screen().GetCast());
            s.Owner().panel = panel;
        });
        OrbelBoard& board = b.Board();
        EXPECT_EQ(board.TimerArt(), c.art);
        ASSERT_TRUE(b.RunUntilState(OrbelBoardScript::kPlayerTurn, 40000));
        OrbelTimer* timer = board.GetOrbelTimer();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->IsVisible());
        // The set name goes in the middle: an empty one gives img_timerhead, and brass gives
        // img_timerbrasshead.
        const wstring16 head = u"img_timer" + wstring16(c.set) + u"head";
        const wstring16 tongue = u"img_timer" + wstring16(c.set) + u"tongue";
        const wstring16 back = u"img_timer" + wstring16(c.set) + u"back";
        for (const wstring16& name : {head, tongue, back})
            EXPECT_NE(Resources::GetImageResource(name), nullptr) << Debug::WS2S(name);
        ASSERT_NE(timer->GetHead()->GetImage(), nullptr);
        // Compares the resource itself and not its name, so a head drawn from another set's
        // picture fails even if the right one is registered.
        EXPECT_EQ(timer->GetHead()->GetImage()->GetImageResource(), Resources::GetImageResource(head));
        EXPECT_EQ(timer->GetHead()->GetNumFrames(), 5);
        ASSERT_NE(timer->GetTongue()->GetImage(), nullptr);
        EXPECT_EQ(timer->GetTongue()->GetImage()->GetImageResource(), Resources::GetImageResource(tongue));
        EXPECT_GT(timer->GetTongue()->GetW(), 0);
        EXPECT_EQ(board.GetDefinitionValue(u"orbelTimerBackImgName"), back);
        b.Owner().panel = nullptr;
        // The timer stands on the panel's cast, so the board has to give up its members before the
        // panel is deleted with whatever is left on it.
        board.DeleteAttachedMembers(true);
        Cast::SafeDelete(panel->GetCast(), panel);
    }
}
