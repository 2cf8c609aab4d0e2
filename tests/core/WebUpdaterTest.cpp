/*
 * Tests WebUpdater in two halves. The first calls BuildRequest directly and compares request texts
 * and refusals without a connection; the second lets whole updaters talk to a LocalHttpServer on
 * this machine. Hosts, port, time-outs, mail addresses and product texts are static settings, so
 * they have to be in place before an updater is constructed, since construction already starts its
 * request. The tests then wait in Finish for the request to end before they read its results.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "LocalHttpServer.h"
#include "core/WebUpdater.h"

namespace {

// These settings are shared by the process and stay until the next call, so tests that depend on
// them set them first.
void SetProduct(const wstring16& version, const wstring16& shortName, const wstring16& distributor)
{
    Debug::SetProductVersion(version);
    Debug::SetProductNameShort(shortName);
    Debug::SetProductDistributor(distributor);
}

// Waits, bounded, for the request thread to end: at once when it has, at
// most half a minute on a busy machine.
bool Finish(const WebUpdater& updater, unsigned timeoutMs = 30000)
{
    // The unsigned difference stays right even when the tick counter wraps past its largest value.
    for (const Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < timeoutMs;) {
        if (!updater.IsRunning()) {
            return true;
        }
        SDL_Delay(5);
    }
    // Asked once more, so a request that ended during the last delay still counts as finished.
    return !updater.IsRunning();
}

// What follows the request target: the version, the Host line and the blank line.
std::string Tail(const std::string& host)
{
    return " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
}

}  // namespace

TEST(WebUpdaterRequest, EncodeValueTable)
{
    // Values up to 255 take two hex digits and larger units four. The number of the unit is
    // written, not its UTF-8 bytes: 00F8 becomes %F8.
    struct Row {
        wstring16 in;
        wstring16 out;
    } rows[] = {
        {u"", u""},
        {u"a", u"a"},
        {u" ", u"%20"},
        {u"\t", u"%09"},
        {u"~", u"%7E"},
        {u"1.011", u"1.011"},
        {u"a&b=c?d#e/f%g", u"a%26b%3Dc%3Fd%23e%2Ff%25g"},
        {u"\"<>\\^[]`+$,@:;!", u"%22%3C%3E%5C%5E%5B%5D%60%2B%24%2C%40%3A%3B%21"},
        {u"\r\n", u"%0D%0A"},
        {u"T\u00f8lv", u"T%F8lv"},
        {u"\u304b", u"%304B"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(WebUpdater::EncodeValue(r.in), r.out) << Debug::WS2S(r.in);
    }
}

TEST(WebUpdaterRequest, RequestTextsByteForByte)
{
    // Modes 0 and 1 encode each value as they put it into the query. Mode 3 takes a query that is
    // already encoded and passes it on unchanged, so its "&" and "=" keep their meaning.
    struct Row {
        int mode;
        wstring16 version, shortName, dist, first;
        std::string request;
    } rows[] = {
        {0, u"1.011", u"OrbelVane", u"Tolv", u"",
         "GET /dgu?ver=1.011&game=OrbelVane&dist=Tolv" + Tail("update.tolv.example")},
        // Hostile values cannot add parameters or end the target.
        {0, u"1.0&x=1", u"Orbel Vane?", u"T\u00f8lv#frag", u"",
         "GET /dgu?ver=1.0%26x%3D1&game=Orbel%20Vane%3F&dist=T%F8lv%23frag" + Tail("update.tolv.example")},
        {3, u"1.011", u"OrbelVane", u"Tolv", u"cmd=startgame&id=5&name=Orbel%20Vane&api=1",
         "GET /gametrack/Track?cmd=startgame&id=5&name=Orbel%20Vane&api=1" + Tail("tracker.tolv.example")},
        {1, u"1.011", u"Orbel Vane", u"Tolv", u"me+x@example.org&to=victim@example.org",
         "GET /dgu?from=me%2Bx%40example.org%26to%3Dvictim%40example.org&to=you%40example.org&game=Orbel%20Vane"
         "&dist=Tolv" +
             Tail("update.tolv.example")},
    };
    for (const Row& r : rows) {
        SetProduct(r.version, r.shortName, r.dist);
        std::string request;
        wstring16 refusal;
        // The second text is handed over in every row, but only mode 1 puts it into the request.
        ASSERT_TRUE(WebUpdater::BuildRequest(r.mode, r.first, u"you@example.org", &request, &refusal)) << r.request;
        EXPECT_EQ(request, r.request);
    }
}

TEST(WebUpdaterRequest, RefusedRequests)
{
    // A line break is refused outright here, although EncodeValue could escape it. In mode 3,
    // where nothing gets encoded, a blank, a "#" or a non-ASCII unit is refused as well.
    struct Row {
        int mode;
        wstring16 shortName, first, second;
        wstring16 refusal;
    } rows[] = {
        {0, u"Orbel\r\nX-Injected: 1", u"", u"", u"Request value refused."},
        {3, u"OrbelVane", u"cmd=x\r\nHost: elsewhere", u"", u"Request value refused."},
        {3, u"OrbelVane", u"cmd=has space", u"", u"Request value refused."},
        {3, u"OrbelVane", u"cmd=x#fragment", u"", u"Request value refused."},
        {3, u"OrbelVane", u"cmd=\u00e9", u"", u"Request value refused."},
        {3, u"OrbelVane", u"cmd=" + wstring16(1000, u'x'), u"", u"Request too long."},
        {1, u"OrbelVane", u"me@example.org", u"you@example.org\n", u"Request value refused."},
        {2, u"OrbelVane", u"", u"", u"Unknown request mode."},
    };
    for (const Row& r : rows) {
        SetProduct(u"1.011", r.shortName, u"Tolv");
        // Filled beforehand to show that a refusal empties the request, so no caller can send what
        // an earlier call left.
        std::string request = "stale";
        wstring16 refusal;
        EXPECT_FALSE(WebUpdater::BuildRequest(r.mode, r.first, r.second, &request, &refusal)) << r.mode;
        EXPECT_EQ(refusal, r.refusal) << Debug::WS2S(r.first);
        EXPECT_TRUE(request.empty());
    }
    // A host the build was given with a line break is refused as well.
    WebUpdater::SetHosts("update.tolv.example", "tracker\r\nX: 1");
    std::string request;
    wstring16 refusal;
    EXPECT_FALSE(WebUpdater::BuildRequest(3, u"cmd=x", u"", &request, &refusal));
    // The hosts are static too; the next test expects the usual tracker host in its request.
    WebUpdater::SetHosts("update.tolv.example", "tracker.tolv.example");
}

TEST(WebUpdaterRequest, LongestRequestThatFitsIsSent)
{
    SetProduct(u"1", u"g", u"d");
    std::string request;
    wstring16 refusal;
    std::string fixed = "GET /gametrack/Track?" + Tail("tracker.tolv.example");
    // What is left for the query once the fixed parts are taken off. The longest request is one
    // byte shorter than the buffer, so this length fits and one more character is refused.
    size_t room = WebUpdater::kRequestBuffer - 1 - fixed.size();
    EXPECT_TRUE(WebUpdater::BuildRequest(3, wstring16(room, u'q'), u"", &request, &refusal));
    EXPECT_EQ(request.size(), WebUpdater::kRequestBuffer - 1);
    EXPECT_FALSE(WebUpdater::BuildRequest(3, wstring16(room + 1, u'q'), u"", &request, &refusal));
}

namespace {

class LocalExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProduct(u"1.011", u"OrbelVane", u"Tolv");
        // Only hosts and time-outs are common to these tests; each one sets the port of its own
        // server before it constructs an updater.
        WebUpdater::SetHosts("127.0.0.1", "127.0.0.1");
        // Generous: an answering server ends each exchange long before.
        WebUpdater::SetTimeouts(20000, 20000);
    }
};

// No Content-Length is given, so the body ends where the server closes the connection.
std::string Http(const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

}  // namespace

TEST_F(LocalExchange, TrackerRequestArrivesExactlyAndRepliesAreRead)
{
    // The text after the DGU marker decides. "*ok" leaves nothing behind, ":" is followed by a
    // payload, and otherwise the raw reply is kept with an empty payload, even when the marker is
    // absent.
    struct Row {
        std::string reply;
        bool keepsRaw;
        std::string payload;
    } rows[] = {
        {Http("DGU*ok"), false, ""},
        {Http("DGU*err refused"), true, ""},
        {Http("DGU:1.012 is out"), true, "1.012 is out"},
        {Http("nothing here"), true, ""},
        {Http("DGU"), true, ""},   // the reply ends at the marker
    };
    for (const Row& r : rows) {
        LocalHttpServer server(r.reply, false);
        ASSERT_NE(server.Port(), 0);
        WebUpdater::SetPort(server.Port());
        WebUpdater updater(nullptr, WebUpdater::kTrackerEvent, u"cmd=startgame&id=3", u"");
        ASSERT_TRUE(Finish(updater));
        // The Host line names the host alone, without the port the test server listens on.
        EXPECT_EQ(server.Request(), "GET /gametrack/Track?cmd=startgame&id=3" + Tail("127.0.0.1"));
        // Completed means that the exchange ran to its end; it holds for the "*err" reply too.
        EXPECT_TRUE(updater.IsCompleted()) << r.reply;
        EXPECT_TRUE(updater.GetErrorText().empty());
        EXPECT_EQ(updater.GetRawReply(), r.keepsRaw ? Debug::S2WS(r.reply) : wstring16()) << r.reply;
        EXPECT_EQ(updater.GetPayload(), r.payload) << r.reply;
        EXPECT_EQ(updater.GetUpdaterResponse(), Debug::S2WS(r.payload));
    }
}

TEST_F(LocalExchange, ReplyOfExactlyTheBufferSizeIsKeptWholeAndALongerOneIsCut)
{
    std::string head = Http("DGU=");
    for (size_t size : {WebUpdater::kReplyBytes, WebUpdater::kReplyBytes + 300}) {
        // The filler leaves room for one "!", so the reply is exactly size bytes long. In the
        // first round that last byte must survive, which would expose a buffer that loses its
        // final byte; in the second it lies past the cut.
        std::string reply = head + std::string(size - head.size() - 1, 'x') + "!";
        LocalHttpServer server(reply, false);
        WebUpdater::SetPort(server.Port());
        WebUpdater updater(nullptr, WebUpdater::kUpdateCheck, u"", u"");
        ASSERT_TRUE(Finish(updater));
        EXPECT_TRUE(updater.IsCompleted());
        std::string kept = reply.substr(0, WebUpdater::kReplyBytes);
        EXPECT_EQ(updater.GetRawReply(), Debug::S2WS(kept));
        // The head ends with "DGU=", so everything kept after it is payload.
        EXPECT_EQ(updater.GetPayload(), kept.substr(head.size()));
    }
}

TEST_F(LocalExchange, StalledServerTimesOut)
{
    LocalHttpServer server("", true);
    WebUpdater::SetPort(server.Port());
    // The two limits lie far apart, so the time taken shows which of them ended the exchange.
    WebUpdater::SetTimeouts(20000, 300);
    Uint32 start = SDL_GetTicks();
    WebUpdater updater(nullptr, WebUpdater::kTrackerEvent, u"cmd=x", u"");
    ASSERT_TRUE(Finish(updater));
    // Ended by the receive time-out, far before the connect one.
    EXPECT_LT(SDL_GetTicks() - start, 5000u);
    EXPECT_FALSE(updater.IsCompleted());
    EXPECT_EQ(updater.GetErrorText(), u"Socket receive time-out.");
}

TEST_F(LocalExchange, DestructorReturnsPromptlyWhileTheServerStalls)
{
    LocalHttpServer server("", true);
    WebUpdater::SetPort(server.Port());
    // A minute each, so a destructor that sat out a time-out would fail the limit below by far.
    WebUpdater::SetTimeouts(60000, 60000);
    auto updater = std::make_unique<WebUpdater>(nullptr, WebUpdater::kTrackerEvent, u"cmd=x", u"");
    ASSERT_TRUE(server.WaitForClient(30000));
    // The client has connected by now; the pause gives its thread time to reach the wait for a
    // reply.
    SDL_Delay(50);
    EXPECT_TRUE(updater->IsRunning());
    Uint32 start = SDL_GetTicks();
    updater.reset();
    // Within a few of its 10 ms waits; a busy machine may delay each.
    EXPECT_LT(SDL_GetTicks() - start, 2000u);
}

TEST_F(LocalExchange, NoServerIsAConnectFailure)
{
    // Borrowed from a server that is gone again after the block, so nothing should be listening
    // there.
    unsigned short port;
    {
        LocalHttpServer gone("", false);
        port = gone.Port();
    }
    WebUpdater::SetPort(port);
    WebUpdater updater(nullptr, WebUpdater::kUpdateCheck, u"", u"");
    ASSERT_TRUE(Finish(updater));
    EXPECT_FALSE(updater.IsCompleted());
    EXPECT_EQ(updater.GetErrorText(), u"Socket connect failure.");
}

TEST_F(LocalExchange, MailGoesOnlyToTheConfiguredAddresses)
{
    // Both addresses have to equal the configured ones. Empty settings match nothing, not even an
    // empty request, as the second row shows.
    struct Row {
        wstring16 configuredFrom, configuredTo, from, to;
        bool sent;
    } rows[] = {
        {u"", u"", u"me@example.org", u"you@example.org", false},   // nothing configured: never sent
        {u"", u"", u"", u"", false},
        {u"me@example.org", u"you@example.org", u"me@example.org", u"other@example.org", false},
        {u"me@example.org", u"you@example.org", u"me@example.org", u"you@example.org", true},
    };
    for (const Row& r : rows) {
        WebUpdater::SetConfiguredMailAddresses(r.configuredFrom, r.configuredTo);
        // The server would answer properly, so a request that fails here was refused by the
        // updater itself.
        LocalHttpServer server(Http("DGU*ok"), false);
        WebUpdater::SetPort(server.Port());
        WebUpdater updater(nullptr, WebUpdater::kMailRequest, r.from, r.to);
        ASSERT_TRUE(Finish(updater));
        EXPECT_EQ(updater.IsCompleted(), r.sent) << Debug::WS2S(r.to);
        if (r.sent) {
            EXPECT_EQ(server.Request(), "GET /dgu?from=me%40example.org&to=you%40example.org&game=OrbelVane&dist=Tolv" +
                                            Tail("127.0.0.1"));
        } else {
            EXPECT_EQ(updater.GetErrorText(), u"Mail request refused.");
            // The refusal comes before any connection is made, so the server must see no client at
            // all.
            EXPECT_FALSE(server.WaitForClient(50));
        }
    }
    // Put back to empty, which turns mail off again for whatever runs next.
    WebUpdater::SetConfiguredMailAddresses(u"", u"");
}
