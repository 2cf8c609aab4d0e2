/*
 * Checks the query texts Tracker builds for game and level events, without any network. The tests
 * set g_ms, which Tracker reads through TickSource, and call the event methods; the finished query
 * then arrives at FakeHost::CreateNewWebUpdater, which stores it. The level start sends nothing by
 * itself: its score, lives and time come out with the level end. Product name and version come
 * from the static settings in Debug, set for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TickSource.h"
#include "core/Tracker.h"
#include "core/TrackerHost.h"
#include "core/WebUpdater.h"

namespace {

// A plain global, because the clock hook is a bare function without an object. It has to be set
// before the tracker call that is to see it.
unsigned g_ms;
unsigned Ticks() { return g_ms; }

// Records the web requests the tracker asks for instead of making them.
class FakeHost : public TrackerHost {
public:
    struct Call {
        int mode;
        wstring16 first, second;
    };
    std::vector<Call> calls;
    int GetSessionId() override { return 99; }
    int GetCurrentPlayerId() override { return 7; }
    void CreateNewWebUpdater(int mode, const wstring16& first, const wstring16& second) override
    {
        calls.push_back({mode, first, second});
    }
};

// Cuts at each "&" and leaves the escapes as they are, so order and encoding can both be compared.
// An empty query gives one empty piece.
std::vector<std::string> Pairs(const wstring16& query)
{
    std::vector<std::string> out;
    std::string q = Debug::WS2S(query);
    size_t start = 0;
    while (start <= q.size()) {
        size_t amp = q.find('&', start);
        out.push_back(q.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) {
            break;
        }
        start = amp + 1;
    }
    return out;
}

class TrackerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ms = 0;
        TickSource::SetForTest(&Ticks);
        Debug::SetProductName(u"Orbel Vane - Elderfold");
        Debug::SetProductVersion(u"1.011");
    }
    // The hook is static and outlives the fixture, so the test clock is taken out again.
    void TearDown() override { TickSource::SetForTest(nullptr); }
    FakeHost host;
};

}  // namespace

TEST_F(TrackerFixture, GameStartQueryEncodesItsTexts)
{
    Tracker tracker(&host);
    // Sent as time=12: milliseconds are cut to whole seconds, not rounded.
    g_ms = 12999;
    tracker.TrackerStartGame(u"a&b=c d");
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].mode, WebUpdater::kTrackerEvent);
    EXPECT_EQ(host.calls[0].first, u"cmd=startgame&id=7&session=99&time=12&name=Orbel%20Vane%20-%20Elderfold"
                                   u"&var=a%26b%3Dc%20d&ver=1.011&api=1");
    EXPECT_TRUE(host.calls[0].second.empty());
    // The request made from it is accepted as it is.
    std::string request;
    wstring16 refusal;
    EXPECT_TRUE(WebUpdater::BuildRequest(WebUpdater::kTrackerEvent, host.calls[0].first, u"", &request, &refusal));
}

TEST_F(TrackerFixture, LevelEndQueryHasTwentyTwoValuesInOrder)
{
    Tracker tracker(&host);
    g_ms = 10000;
    tracker.TrackerLevelStart(500, 3);
    // 75500 ms becomes etime=75, so the level time below is 75 - 10 = 65 seconds.
    g_ms = 75500;
    tracker.TrackerLevelEnd(4, 1200, 2, 1, 33, 11, 12, 13, 14, 15, 16, 17, 18, 19, -20);
    ASSERT_EQ(host.calls.size(), 1u);
    std::vector<std::string> expected = {
        "cmd=endlevel", "id=7",      "session=99", "level=4",   "btime=10",  "etime=75",   "bscore=500", "escore=1200",
        "blives=3",     "elives=2",  "endcause=1", "prevtime=33", "pausetime=0", "misc1=11", "misc2=12",  "misc3=13",
        "misc4=14",     "misc5=15",  "misc6=16",   "misc7=17",  "misc8=18",  "misc9=19",   "misc10=-20"};
    std::vector<std::string> got = Pairs(host.calls[0].first);
    EXPECT_EQ(got.size(), 23u);   // the command and 22 values
    EXPECT_EQ(got, expected);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 65);
}

TEST_F(TrackerFixture, PauseTimeIsTheSumOfThePauses)
{
    Tracker tracker(&host);
    g_ms = 10000;
    tracker.TrackerLevelStart(0, 0);
    struct Step {
        unsigned ms;
        bool paused;
    } steps[] = {
        {20000, true}, {25000, false},                  // 5 s
        {30000, false},                                 // a resume without a pause: nothing
        {40000, true}, {41000, true}, {43000, false},   // 3 s, the second pause call ignored
    };
    for (const Step& s : steps) {
        g_ms = s.ms;
        tracker.TrackerLevelPaused(s.paused);
    }
    g_ms = 50000;
    EXPECT_EQ(tracker.GetPauseTotal(), 8);
    // The time at the level's start and the pauses are both taken off, which leaves 32 seconds.
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 50 - 10 - 8);
    tracker.TrackerLevelEnd(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(host.calls.size(), 1u);
    // Position 12, counting the command as 0, is the place the level end query above fixes for the
    // pause time.
    EXPECT_EQ(Pairs(host.calls[0].first)[12], "pausetime=8");

    // A pause still running counts up to now; a new level starts from zero.
    tracker.TrackerLevelPaused(true);
    g_ms = 54000;
    // The open pause began at 50000 ms and so adds 4 seconds to the 8 already summed.
    EXPECT_EQ(tracker.GetPauseTotal(), 12);
    tracker.TrackerLevelStart(0, 0);
    // The pause was never resumed, so a new level has to clear both the sum and the running pause.
    EXPECT_EQ(tracker.GetPauseTotal(), 0);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 0);
}

TEST_F(TrackerFixture, QueryThatDoesNotFitIsNotSent)
{
    Tracker tracker(&host);
    // Each blank grows to "%20", so the length after encoding decides. A query that is too long is
    // dropped whole, not sent cut off.
    tracker.TrackerStartGame(wstring16(400, u' '));   // 1200 characters once encoded
    EXPECT_TRUE(host.calls.empty());
    Tracker orphan(nullptr);
    orphan.TrackerStartGame(u"x");   // no host: nothing happens, nothing breaks
}
