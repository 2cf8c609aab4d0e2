/*
 * Runs one HTTP GET on its own thread and sorts the reply by the markers found in it. The
 * constructor starts the thread, which builds the request text, connects, sends, receives and
 * hands the reply on for parsing; a failure at any step ends the run with a short error text. The
 * result fields are written and read under one mutex. Hosts, port, time-outs and mail addresses
 * are static and shared by all updaters, so they must be set before the first one is constructed.
 */
#include "core/WebUpdater.h"

#include <cstdio>

#include "core/StringUtils.h"
#include "platform/PlatformSocket.h"

// Hosts under the reserved ".example" name: nothing answers there unless the
// build points the updater at a real server.
std::string WebUpdater::_updateHost = "update.tolv.example";
std::string WebUpdater::_trackerHost = "tracker.tolv.example";
wstring16 WebUpdater::_mailFrom;
wstring16 WebUpdater::_mailTo;
unsigned short WebUpdater::_port = 80;
unsigned WebUpdater::_connectTimeoutMs = 5000;
unsigned WebUpdater::_receiveTimeoutMs = 10000;

namespace {

bool HasLineBreak(const wstring16& text)
{
    // In a request a line break ends the request line or a header, so a value holding one would
    // change the request's structure.
    return text.find(u'\r') != wstring16::npos || text.find(u'\n') != wstring16::npos;
}

// A query made elsewhere must already be encoded: printable ASCII only, and
// no "#" that would end the request target.
bool IsSafeQuery(const wstring16& query)
{
    for (char16 c : query) {
        // The lower bound also shuts out the space (0x20), which separates the target from the
        // HTTP version.
        if (c < 0x21 || c > 0x7E || c == u'#') {
            return false;
        }
    }
    return true;
}

bool IsSafeHost(const std::string& host)
{
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        // The name goes both into the Host header and to the connect call. A colon is refused, so
        // a port cannot be given here; SetPort is the way.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string Narrow(const wstring16& text)
{
    return Debug::WS2S(text);
}

}  // namespace

WebUpdater::WebUpdater(MessageHandler* framework, int mode, const wstring16& first, const wstring16& second)
    : Thread(framework), _mode(mode), _first(first), _second(second)
{
    SetName(u"WebUpdater");
    // Last: the thread may read every field from here on.
    Start();
}

WebUpdater::~WebUpdater()
{
    // Stopping ends every network wait within a few milliseconds; the thread
    // must be gone before the fields it uses are.
    Stop();
    WaitForExit();
}

void WebUpdater::SetHosts(const std::string& updateHost, const std::string& trackerHost)
{
    _updateHost = updateHost;
    _trackerHost = trackerHost;
}

void WebUpdater::SetConfiguredMailAddresses(const wstring16& from, const wstring16& to)
{
    _mailFrom = from;
    _mailTo = to;
}

bool WebUpdater::IsConfiguredMailPair(const wstring16& from, const wstring16& to)
{
    // The tests for empty come first because two empty addresses would otherwise match the empty
    // defaults.
    return !_mailFrom.empty() && !_mailTo.empty() && from == _mailFrom && to == _mailTo;
}

void WebUpdater::SetPort(unsigned short port)
{
    _port = port;
}

void WebUpdater::SetTimeouts(unsigned connectMs, unsigned receiveMs)
{
    _connectTimeoutMs = connectMs;
    _receiveTimeoutMs = receiveMs;
}

wstring16 WebUpdater::EncodeValue(const wstring16& value)
{
    return StringUtils::URLEncode(value);
}

const char* WebUpdater::PathOf(int mode)
{
    // The update check and the mail request share a path and differ in their parameters. An
    // unknown mode would get that path too, which is why BuildRequest tests the mode first.
    return mode == kTrackerEvent ? "/gametrack/Track" : "/dgu";
}

bool WebUpdater::BuildRequest(int mode, const wstring16& first, const wstring16& second, std::string* request,
                              wstring16* refusal)
{
    // Cleared first so that every refusal leaves it empty; OnExecute goes by that and not by the
    // return value.
    request->clear();
    if (mode != kUpdateCheck && mode != kMailRequest && mode != kTrackerEvent) {
        *refusal = u"Unknown request mode.";
        return false;
    }
    const std::string& host = mode == kTrackerEvent ? _trackerHost : _updateHost;
    wstring16 version = Debug::GetProductVersion();
    wstring16 game = Debug::GetProductNameShort();
    wstring16 dist = Debug::GetProductDistributor();
    // All values are tested whatever the mode, so a line break in the second text refuses even a
    // tracker event that does not use it.
    if (!IsSafeHost(host) || HasLineBreak(first) || HasLineBreak(second) || HasLineBreak(version) ||
        HasLineBreak(game) || HasLineBreak(dist)) {
        *refusal = u"Request value refused.";
        return false;
    }
    char buffer[kRequestBuffer];
    int length = -1;
    if (mode == kUpdateCheck) {
        length = std::snprintf(buffer, sizeof buffer,
                               "GET %s?ver=%s&game=%s&dist=%s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n",
                               PathOf(mode), Narrow(EncodeValue(version)).c_str(), Narrow(EncodeValue(game)).c_str(),
                               Narrow(EncodeValue(dist)).c_str(), host.c_str());
    } else if (mode == kMailRequest) {
        length = std::snprintf(
            buffer, sizeof buffer,
            "GET %s?from=%s&to=%s&game=%s&dist=%s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", PathOf(mode),
            Narrow(EncodeValue(first)).c_str(), Narrow(EncodeValue(second)).c_str(), Narrow(EncodeValue(game)).c_str(),
            Narrow(EncodeValue(dist)).c_str(), host.c_str());
    } else {
        // This text is a whole query with its own "&" and "=", its values already encoded by the
        // caller, so it is checked and then inserted as it stands.
        if (!IsSafeQuery(first)) {
            *refusal = u"Request value refused.";
            return false;
        }
        length = std::snprintf(buffer, sizeof buffer, "GET %s?%s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n",
                               PathOf(mode), Narrow(first).c_str(), host.c_str());
    }
    // snprintf returns the length the full text needs, without the terminator. A result of 999
    // fits the 1000 bytes; 1000 means that the last character was cut off.
    if (length < 0 || size_t(length) >= sizeof buffer) {
        *refusal = u"Request too long.";
        return false;
    }
    request->assign(buffer, size_t(length));
    return true;
}

void WebUpdater::Fail(const char16* errorText)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _completed = false;
    _errorText = errorText;
}

// Takes the request through its stages and gives up at the first that fails, without a retry. The
// return value is 1 on every path, so the outcome has to be read from the completed flag and the
// error text.
int WebUpdater::OnExecute()
{
    std::string request;
    wstring16 refusal;
    if (_mode == kMailRequest && !IsConfiguredMailPair(_first, _second)) {
        // A server is never asked to mail an address the program's own
        // configuration did not give.
        refusal = u"Mail request refused.";
    } else {
        BuildRequest(_mode, _first, _second, &request, &refusal);
    }
    // Covers both ways to be refused: the mail pair that was not registered, and a request that
    // BuildRequest turned down.
    if (request.empty()) {
        Fail(refusal.c_str());
        DebugVar2(0, u"Web request not made: %ls", refusal.c_str());
        return 1;
    }
    const std::string host = _mode == kTrackerEvent ? _trackerHost : _updateHost;
    bool verbose = IsVerbose();
    // Every socket call is given this test. It turns true once the thread no longer counts as
    // running, which is how the destructor's Stop breaks off a wait.
    PlatformSocket::CancelTest cancelled = [this]() { return Cancelled(); };
    PlatformSocket socket;

    // The request carries player and session ids: only its path is logged.
    if (verbose) {
        DebugVar2(1, u"Request: %s", PathOf(_mode));
        DebugVar2(1, u"Connect to updater server.");
    }
    PlatformSocket::Result result = socket.Connect(host, _port, _connectTimeoutMs, cancelled);
    switch (result) {
    case PlatformSocket::kOk:
        break;
    case PlatformSocket::kSocketFailed:
        Fail(u"Can't init socket.");
        if (verbose) DebugVar2(1, u"NOT CONNECTED TO INTERNET - Can't Initialize Socket");
        return 1;
    case PlatformSocket::kLookupFailed:
        Fail(u"DNS failure.");
        if (verbose) DebugVar2(1, u"NOT CONNECTED TO INTERNET - DNS failure");
        return 1;
    case PlatformSocket::kCancelled:
        Fail(u"Request cancelled.");
        return 1;
    case PlatformSocket::kTimedOut:
        Fail(u"Socket connect time-out.");
        if (verbose) DebugVar2(1, u"NOT CONNECTED TO INTERNET - socket connect time-out");
        return 1;
    default:
        Fail(u"Socket connect failure.");
        if (verbose) {
            DebugVar2(1, u"NOT CONNECTED TO INTERNET - socket connect fail. Connect() return %d", -socket.GetLastError());
        }
        return 1;
    }

    // Sending has no time-out of its own and shares the one for receiving.
    result = socket.SendAll(request, _receiveTimeoutMs, cancelled);
    if (result != PlatformSocket::kOk) {
        Fail(result == PlatformSocket::kCancelled ? u"Request cancelled." : u"Socket send failure.");
        return 1;
    }

    // One byte more than the reply may hold, for the terminator.
    char reply[kReplyBytes + 1];
    // Starts at 0 so that the terminator lands on the first byte when nothing has arrived.
    size_t received = 0;
    result = socket.ReceiveAll(reply, kReplyBytes, &received, _receiveTimeoutMs, cancelled);
    socket.Close();
    reply[received] = 0;
    // Tested before the byte count: a cancelled exchange is dropped even if part of the reply is
    // there.
    if (result == PlatformSocket::kCancelled) {
        Fail(u"Request cancelled.");
        return 1;
    }
    // An error counts only when no byte came. A connection that ends cleanly without data goes on
    // as an empty reply, which HandleReply marks as completed.
    if (result != PlatformSocket::kOk && received == 0) {
        Fail(result == PlatformSocket::kTimedOut ? u"Socket receive time-out." : u"Socket receive failure.");
        if (verbose) DebugVar2(1, u"NOT CONNECTED TO INTERNET - no reply from the server");
        return 1;
    }
    // A reply cut short by a time-out is still read for its markers. It is
    // text: it ends at its first zero byte.
    HandleReply(std::string(reply));
    return 1;
}

void WebUpdater::HandleReply(const std::string& reply)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Completed means that a reply was read, not that it was a good one: it is also set for an
    // error marker or for no marker at all.
    _completed = true;
    _errorText.clear();
    // The search runs over the whole text, HTTP headers included, as they are not split off. On
    // success the raw reply and the payload are left unset.
    if (reply.find("DGU*ok") != std::string::npos) {
        if (_mode == kMailRequest) {
            DebugVar2(0, u"Mail successfully sent from: %ls to: %ls", _first.c_str(), _second.c_str());
        }
        return;
    }
    _rawReply = S2WS(reply);
    // This has to come before the search for the bare "DGU", which it contains; otherwise
    // "DGU*err" would yield the payload "err".
    if (reply.find("DGU*err") != std::string::npos) {
        return;
    }
    size_t marker = reply.find("DGU");
    if (marker == std::string::npos) {
        return;
    }
    // The payload follows the three letters and one separator.
    size_t start = marker + 4;
    // "DGU:1.2" gives "1.2". When the reply ends right after the three letters, start is one past
    // its size and substr would throw, so the payload is empty instead.
    _payload = start <= reply.size() ? reply.substr(start) : std::string();
    _response = S2WS(_payload);
    if (IsVerbose()) {
        DebugVar2(1, u"WEB UPDATER GOT RESPONSE 2 %ls", _response.c_str());
    }
}

wstring16 WebUpdater::GetUpdaterResponse() const
{
    // The copy is made while the lock is held, so the caller gets a text the thread is not writing
    // at that moment.
    std::lock_guard<std::mutex> lock(_mutex);
    return _response;
}

bool WebUpdater::IsCompleted() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // False means either still under way or failed; a failure has an error text as well.
    return _completed;
}

wstring16 WebUpdater::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _errorText;
}

wstring16 WebUpdater::GetRawReply() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _rawReply;
}

std::string WebUpdater::GetPayload() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _payload;
}
