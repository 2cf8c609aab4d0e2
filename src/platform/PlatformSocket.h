// One outgoing TCP connection for a single request and its reply. Every wait
// (name lookup, connect, send, receive) is bounded by a time-out and checks
// the caller's cancel test every few milliseconds, so the thread that owns
// the exchange can always be told to stop and ends promptly. The socket is
// closed by Close or the destructor on every path.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class PlatformSocket {
public:
    enum Result {
        kOk,
        kSocketFailed,     // no socket could be made
        kLookupFailed,     // the host name did not resolve
        kConnectFailed,    // the server refused or could not be reached
        kSendFailed,
        kReceiveFailed,
        kTimedOut,
        kCancelled,
    };
    // Answers true once the caller wants the exchange abandoned.
    using CancelTest = std::function<bool()>;

    PlatformSocket() = default;
    ~PlatformSocket();
    PlatformSocket(const PlatformSocket&) = delete;
    PlatformSocket& operator=(const PlatformSocket&) = delete;

    // Resolves the host (IPv4) and connects within timeoutMs.
    Result Connect(const std::string& host, unsigned short port, unsigned timeoutMs, const CancelTest& cancelled);
    // Sends every byte within timeoutMs.
    Result SendAll(const std::string& bytes, unsigned timeoutMs, const CancelTest& cancelled);
    // Reads into buffer until the peer closes, capacity bytes have come, or
    // timeoutMs pass; *received counts the bytes kept either way.
    Result ReceiveAll(char* buffer, size_t capacity, size_t* received, unsigned timeoutMs,
                      const CancelTest& cancelled);
    void Close();

    // The system's error number of the last failure, for the log.
    int GetLastError() const { return _lastError; }

private:
    // Waits until the socket is ready for the events, the deadline passes or
    // the caller cancels.
    Result Wait(short events, long long deadlineMs, const CancelTest& cancelled);

    int _fd = -1;
    int _lastError = 0;
};
