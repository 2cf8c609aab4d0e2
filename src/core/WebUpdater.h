// One HTTP/1.1 GET to the maker's servers on a thread of its own, so the game
// never waits for the network: mode 0 asks the update host about the
// installed version, mode 3 reports a usage event to the tracker host, mode
// 1 asks the update host to send a mail, and is refused unless both
// addresses are the ones the program's configuration registered (nothing
// registers any in this game). Every value is percent-encoded, requests
// are bounded, every network wait has a time-out, and the destructor stops
// the exchange and returns at once. The result fields are read after
// IsRunning has turned false. The framework (the message parent) owns it.
#pragma once

#include <mutex>
#include <string>

#include "core/Thread.h"

class WebUpdater : public Thread {
public:
    enum Mode {
        kUpdateCheck = 0,
        kMailRequest = 1,
        kTrackerEvent = 3,
    };

    static constexpr size_t kRequestBuffer = 1000;   // a request is at most 999 bytes
    static constexpr size_t kReplyBytes = 1024;      // a longer reply is cut here

    // Stores the request and starts the thread at once.
    WebUpdater(MessageHandler* framework, int mode, const wstring16& first, const wstring16& second);
    ~WebUpdater() override;

    int OnExecute() override;
    virtual wstring16 GetUpdaterResponse() const;

    bool IsCompleted() const;
    wstring16 GetErrorText() const;
    wstring16 GetRawReply() const;
    std::string GetPayload() const;

    // The whole request text of a mode, or false with the reason when a
    // value is refused (CR or LF, a query with characters a request target
    // cannot carry, an unknown mode, a request too long).
    static bool BuildRequest(int mode, const wstring16& first, const wstring16& second, std::string* request,
                             wstring16* refusal);
    // Percent-encodes one value of a request (the engine's URL encoding).
    static wstring16 EncodeValue(const wstring16& value);
    // The path of a mode's request, the only part of it that is logged.
    static const char* PathOf(int mode);

    // The servers, port and time-outs; the build's defaults suit the game,
    // tests point them at a local server. Set before any request starts.
    static void SetHosts(const std::string& updateHost, const std::string& trackerHost);
    static void SetPort(unsigned short port);
    // The only sender and recipient a mail request may name; both empty
    // (the default) refuse every mail request.
    static void SetConfiguredMailAddresses(const wstring16& from, const wstring16& to);
    static void SetTimeouts(unsigned connectMs, unsigned receiveMs);

private:
    void Fail(const char16* errorText);
    void HandleReply(const std::string& reply);
    bool Cancelled() const { return !IsRunning(); }
    static bool IsConfiguredMailPair(const wstring16& from, const wstring16& to);

    mutable std::mutex _mutex;   // guards the result fields against early readers
    bool _completed = false;     // a reply was read
    std::string _payload;        // the reply's payload as received
    wstring16 _errorText;        // the short failure text of the last failure
    wstring16 _response;         // the payload widened
    wstring16 _rawReply;         // the whole reply widened, when it had no success marker
    int _mode;
    wstring16 _first;            // mode 3: the query string
    wstring16 _second;

    static std::string _updateHost;
    static std::string _trackerHost;
    static wstring16 _mailFrom;
    static wstring16 _mailTo;
    static unsigned short _port;
    static unsigned _connectTimeoutMs;
    static unsigned _receiveTimeoutMs;
};
